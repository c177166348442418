// Small services of the edit text and its line table that the caret, the
// redraw plan, the style engines and the control's hyperlink event call.

#include <algorithm>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_small_services.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {

namespace {
constexpr std::uint16_t kHyperlinkElement = 72;
constexpr std::int32_t kAddressPart = 1;
constexpr std::int32_t kSubAddressPart = 2;
// The part's open and close tags around its text.
constexpr std::int32_t kPartTagUnits = 12;
// What the draft screen adds below a line's advance.
constexpr std::int32_t kDraftLineSpace = 50;

// The text of one part of an element; empty when the part is absent or too
// short to hold text.
std::u16string ReadPartText(const CTextElements& elements, std::int32_t element, std::int32_t id) {
  const std::int32_t length = elements.GetPartLength(element, id) - kPartTagUnits;
  const std::int32_t part = elements.FindPart(element, static_cast<std::uint16_t>(id));
  if (length <= 0 || part < 0) return {};
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  const std::int32_t read = elements.ReadUnits(elements.GetPartContentStart(part), text.data(), length);
  text.resize(static_cast<std::size_t>(std::clamp(read, 0, length)));
  return text;
}
}  // namespace

bool CEditText::IsParagraphStart() { return line_ >= 0 && GetParagraphFirstLine(line_) == line_; }

bool CEditText::GetHyperlinkAtColumn(std::int32_t column, HyperlinkAtColumn& out) {
  CTextStoreAccess* access = GetAccess();
  if (!access || !access->GetStore()) return false;
  CTextElements elements(access->GetStore());
  bool found = false;
  // From the column's last unit to its first: the one nearest the start wins.
  for (std::int32_t i = GetColumnUnitCount(column) - 1; i >= 0; --i) {
    const std::int32_t position = GetColumnPosition(column, i, false);
    if (position < 0 || !elements.IsElementAt(position) || elements.GetElementType(position) != kHyperlinkElement) {
      continue;
    }
    out.position = position;
    try {
      out.address = ReadPartText(elements, position, kAddressPart);
      out.subAddress = ReadPartText(elements, position, kSubAddressPart);
    } catch (const std::bad_alloc&) {
      out.address.clear();
      out.subAddress.clear();
      return false;
    }
    found = true;
  }
  return found;
}

void CEditText::FlagCaretAfterAttributeChange() {
  CEditCaret* caret = engine_ ? engine_->GetCaret() : nullptr;
  if (caret) caret->FlagPositionChange(GetPartNumber());
}

bool CLineTable::GetLineGeometry(std::int32_t line, LineGeometry& out) {
  LineGeometryCache* cache = engine_ ? &engine_->LineGeometry() : nullptr;
  if (cache && cache->flow == flow_ && cache->Line() == line && line >= 0) {
    out = cache->record;
    return true;
  }
  if (!flow_ || !EnsureLine(line)) return false;
  const CLayoutLine* record = flow_->GetLine(line);
  if (!record) return false;
  const std::int32_t extent = std::max(record->SpaceBefore() + record->height, record->GetLineSpan() - 1);
  out = {line,
         0,
         record->top,
         std::max(record->columnWidth - 1, 0),
         record->top + extent,
         record->GetDraftAdvance() + kDraftLineSpace,
         record->draftPosition};
  if (cache && cache->Line() != LineGeometryCache::kOff) {
    cache->flow = flow_;
    cache->record = out;
  }
  return true;
}

std::int32_t CLineTable::GetLineMetric(std::int32_t line, int which) {
  LineGeometry g{};
  if (!GetLineGeometry(line, g)) return 0;
  return which == 0 ? g[4] : g[5] + g[6] - 1;
}

int FireSgmlTagClicked(CEditPublic& engine) {
  constexpr std::uint32_t kMarkupClicks = 0x40;
  CDocumentModel* model = engine.Host().GetDocumentModel();
  TextStoreOwner* owner = model ? model->GetControl() : nullptr;
  if (!owner || (owner->GetDocumentStateFlags() & kMarkupClicks) == 0) return 0;
  engine.Host().FireSgmlTagClicked(3, 8, 8);
  return 1;
}

std::int32_t InsertSgmlItem(CEditPublic& engine, std::int32_t position, platform::Storage& item) {
  EditCommandWorkers* workers = engine.Host().GetCommandWorkers();
  const std::int32_t inserted = workers ? workers->InsertDroppedSgmlItem(position, item) : -1;
  if (inserted == -1) return -1;
  CEditText text(&engine);
  // the library inserts without laying out: its lines are laid out here
  if (inserted > 0 && text.SelectPart(0) == 1 && text.SetLineOfPosition(position) >= 0) {
    static_cast<void>(text.RelayoutFromLine(text.GetCurrentLine()));  // extended to the highest changed line
  }
  return inserted;
}

}  // namespace mavo::ovmavo
