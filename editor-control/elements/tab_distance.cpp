/*
 * Measures how far a column is from its next tab stop and replaces tabs with blanks of about that
 * width. ExpandTabs walks a span from front to back and asks ToNextStop about each tab, which
 * takes the stops from the paragraph in the line's text part and caps the distance with
 * BodyExtent.
 */
#include "editor-control/elements/tab_distance.h"

#include <array>
#include <string>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/line_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_id.h"

namespace mavo::ovmavo::tab_distance {
namespace {

constexpr std::int32_t kFootnoteArea = 3;
constexpr std::int32_t kNearest = 10;
constexpr char16_t kTab = 9;
constexpr char16_t kTagStart = 28;
constexpr char16_t kCloseTag = 30;
constexpr std::int32_t kCloseTagLength = 5;

}  // namespace

// Gives 0 when no area is found for the line, which ToNextStop takes as no limit.
std::int32_t BodyExtent(CEditPublic& edit, CEditText& text, std::int32_t line) {
  LayoutAreaFacts area;
  if (!edit.Host().FindAreaOfLine(text.GetFlow(), line, area)) return 0;
  return area.vertical ? area.bottom - area.top : area.right - area.left;
}

bool ToNextStop(CEditPublic& edit, CEditText& text, std::int32_t line, std::int32_t column, std::int32_t& distance) {
  distance = 0;
  CDocumentModel* model = edit.Host().GetDocumentModel();
  AreaRef area;
  if (!model || text.SetLine(line) != line || !text.GetLineAreaCopy(area, line)) return false;
  TextId id;
  switch (area.kind) {
    case AreaRef::kBodyColumn: break;
    case kFootnoteArea: id.kind = TextId::kFootnote; break;
    case AreaRef::kFrameText: id = TextId{TextId::kFrame, area.owner}; break;
    default: return false;
  }
  ModelObjectPtr object;
  if (model->CreateObject(CDocumentModel::kTextPartObject, object, &id) != 1) return false;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return false;
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  if (text.SetLine(line) != line || part->SelectParagraph(text.GetLineStart()) == 0) return false;
  const std::int32_t x = text.Lines().ColumnX(line, column);
  std::int32_t stop = part->GetNextTabStop(x);
  // A stop nearer than 10 is passed over: from x = 195 the stop at 200 is skipped, and one at 300
  // gives 105. With a body extent of 250 the cap below cuts that to 55.
  if (stop - x < kNearest) stop = part->GetNextTabStop(stop);
  distance = stop - x;
  const std::int32_t extent = BodyExtent(edit, text, line);
  if (extent > 0 && x + distance > extent) distance = extent - x;
  return true;
}

bool ExpandTabs(CEditPublic& edit, CEditText& text, std::int32_t position, std::int32_t count, std::int32_t& growth) {
  growth = 0;
  std::int32_t end = position + count;
  for (std::int32_t pos = position; pos < end;) {
    std::array<char16_t, 4> head{};
    if (text.ReadUnits(pos, 1, head.data()) != 1) break;
    if (head[0] == kTagStart) {
      // A header or a part's open tag is stepped over by its own length only.
      if (text.ReadUnits(pos, 4, head.data()) != 4) break;
      // The length sits in units 2 and 3, low half first. A length of 0 still steps one unit, or
      // the loop would never end.
      const std::int32_t length = static_cast<std::int32_t>(head[2] | (static_cast<std::uint32_t>(head[3]) << 16));
      pos += length > 0 ? length : 1;
      continue;
    }
    if (head[0] == kCloseTag) {
      pos += kCloseTagLength;
      continue;
    }
    if (head[0] != kTab) {
      ++pos;
      continue;
    }
    const std::int32_t line = text.SetLineOfPosition(pos);
    const std::int32_t column = line >= 0 ? text.FindColumnOfPosition(pos, false, false) : -1;
    std::int32_t distance = 0;
    if (column < 0 || !ToNextStop(edit, text, line, column, distance)) return false;
    const std::int32_t pitch = text.Lines().GetCharPitch(line);
    if (pitch <= 0) return false;
    // Rounds to the nearest whole blank: 250 at a pitch of 100 gives 3, while 40 gives 0 and the
    // tab just goes.
    const auto spaces = static_cast<std::int32_t>(static_cast<double>(distance) / pitch + 0.5);
    if (text.DeleteSpan(pos, 1, true) != 1) return false;
    if (spaces > 0) {
      const std::u16string blanks(static_cast<std::size_t>(spaces), u' ');
      if (text.InsertUnitsWithAttr(pos, spaces, blanks.data(), CharAttr{}, true) != spaces) return false;
    }
    // One tab replaced by 3 blanks adds 2 units. The end moves by the same amount so that the walk
    // still covers the whole original span.
    growth += spaces - 1;
    end += spaces - 1;
    pos += spaces;
  }
  return true;
}

}  // namespace mavo::ovmavo::tab_distance
