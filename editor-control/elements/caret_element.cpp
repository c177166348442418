/*
 * Resolves a place in the document to the inline element in its cell. The lookups that start from
 * an edit build a temporary CEditText on the place's page area, then let FindInCell walk the
 * cell's units from last to first. The walk chosen decides how far back an element may stand and
 * still count. A place without an area, or a text that cannot be attached, gives the same answer
 * as a cell without the element.
 */
#include "editor-control/elements/caret_element.h"

#include <memory>
#include <vector>
#include <new>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo::caret_element {

CTextStore* StoreOf(CEditText& text) { return text.GetAccess() ? text.GetAccess()->GetStore() : nullptr; }

// Collects the positions of the cell's units first and then searches them backwards, so of several
// elements of the kind the last one wins. SetLine must succeed before any column is read, since
// the column calls work on the current line.
std::int32_t FindInCell(CEditText& text, const CEditLocation& at, std::uint16_t kind, CellWalk walk) {
  CTextStore* store = StoreOf(text);
  if (!store || text.SetLine(at.line) != at.line) return -1;
  const CTextElements elements(store);
  // The element headers before the cell's shown unit, then the shown unit
  // itself when an element is drawn as one cell of its own.
  std::vector<std::int32_t> units;
  const std::int32_t count = text.GetColumnUnitCount(at.column);
  for (std::int32_t i = 0; i < count; ++i) units.push_back(text.GetColumnPosition(at.column, i, false));
  const std::int32_t shown = text.GetColumnPosition(at.column, -1, false);
  // The shown unit may already be the last one collected; adding it twice would make the walk
  // visit it twice.
  if (shown >= 0 && elements.IsElementAt(shown) && (units.empty() || units.back() != shown)) units.push_back(shown);
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    const std::int32_t position = *it;
    const bool header = position >= 0 && elements.IsElementAt(position);
    if (!header) {
      if (walk == CellWalk::kEveryUnit) continue;
      return -1;
    }
    std::uint32_t flags = 0;
    const bool counted = walk != CellWalk::kEveryUnit ||
                         (elements.GetElementFlags(position, flags) && (flags & kNotAtCaret) == 0);
    if (counted && elements.GetElementType(position) == kind) return position;
    // The last unit was a header but of another kind, and this walk looks no further.
    if (walk == CellWalk::kLastUnit) return -1;
  }
  return -1;
}

namespace {

std::unique_ptr<CEditText> TextAt(CEditPublic& edit, const CEditLocation& at) {
  const AreaRef area = at.GetArea(edit);
  if (area.IsEmpty()) return nullptr;
  auto text = std::unique_ptr<CEditText>(new (std::nothrow) CEditText(&edit));
  return text && text->AttachToArea(area, at.page) ? std::move(text) : nullptr;
}

}  // namespace

bool HasElementAt(CEditPublic& edit, const CEditLocation& at, std::uint16_t kind) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  return text && FindInCell(*text, at, kind, CellWalk::kEveryUnit) >= 0;
}

std::uint16_t NearestKindAt(CEditPublic& edit, const CEditLocation& at, std::initializer_list<std::uint16_t> kinds) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  if (!text) return 0;
  std::uint16_t nearest = 0;
  std::int32_t last = -1;
  for (const std::uint16_t kind : kinds) {
    const std::int32_t position = FindInCell(*text, at, kind, CellWalk::kHeadersBack);
    // A kind that is not found gives -1 and never passes this test. With kinds at 40 and 53 the
    // one at 53 is kept, whatever the order of the list.
    if (position > last) {
      last = position;
      nearest = kind;
    }
  }
  return nearest;
}

std::int64_t ReadIdAt(CEditPublic& edit, const CEditLocation& at, std::uint16_t kind) {
  std::unique_ptr<CEditText> text = TextAt(edit, at);
  const std::int32_t pos = text ? FindInCell(*text, at, kind, CellWalk::kHeadersBack) : -1;
  if (pos < 0) return -1;
  const CTextElements elements(StoreOf(*text));
  if (elements.GetElementPayloadLength(pos) < 2) return -1;
  // Widened without sign, so an identifier of 0xFFFFFFFF comes back as 4294967295 and stays
  // distinct from the -1 for none.
  return static_cast<std::uint32_t>(elements.ReadElementId(pos));
}

CharAttr InputRecord(CEditPublic* edit) {
  CEditSetup* setup = edit ? edit->GetSetup() : nullptr;
  CInputStyle* input = setup ? setup->GetInputStyle() : nullptr;
  if (!input) return CharAttr{};
  CharAttr record = input->Record();
  if (record.fontId != CInputStyle::kNoFont && input->Slots().fonts[0] == CInputStyle::kNoFont) {
    record.fontId = CInputStyle::kNoFont;
  }
  return record;
}

}  // namespace mavo::ovmavo::caret_element
