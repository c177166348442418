/*
 * Draws the bare text of one paper. PaintPaper starts a walk that moves the caller's layout cursor
 * down through the items; at each horizontal line it selects a font, reads the segments' units
 * from the flow's text store and lets PlaceUnits turn them into visible characters with start
 * offsets. The characters then go to the canvas at the mapped baseline. PlaceUnits touches neither
 * canvas nor layout, so it can be called alone.
 */
#include "editor-control/rendering/print_plain_painter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kTagStart = 28;
constexpr std::int32_t kDefaultCharSize = 370;
// A walk that runs this long is a broken layout, not a long paper.
constexpr std::int64_t kMaxSteps = 4'000'000;

// Units below U+1100, such as Latin letters and digits, and the half-width katakana U+FF61 to
// U+FF9F take half the character size.
bool IsHalfWidth(char16_t c) { return c < 0x1100 || (c >= 0xFF61 && c <= 0xFF9F); }

class PaperWalk {
 public:
  PaperWalk(CGciCanvas& canvas, CALayoutManager& manager, CALayoutInterface& layout)
      : canvas_(canvas), manager_(manager), layout_(layout) {}

  void Children() {
    // One step count serves all levels of the recursion, so once it passes the limit each level
    // stops in turn.
    if (++steps_ > kMaxSteps || !layout_.Down()) return;
    do {
      if (layout_.GetItemKind() == kItemLine) {
        Line();
      } else {
        Children();
      }
    } while (++steps_ <= kMaxSteps && layout_.Next());
  }

 private:
  void Line() {
    const CLayoutLine* line = layout_.GetLineRecord();
    CLayoutArea* area = layout_.GetArea();
    if (!line || !area || layout_.IsVertical()) return;
    // The line's text is the store of the flow's text part.
    CTextFlow* flow = area->GetFlow();
    CTextPart* part = flow ? flow->GetAreaTextPart() : nullptr;
    CTextStore* store = part ? part->GetStore() : nullptr;
    if (!store) return;
    const std::int32_t size = line->charSize > 0 ? line->charSize : kDefaultCharSize;
    CGciText font;
    font.InitKind(0, size);
    font.SetPlacement(kPlacementBaseline);
    if (!canvas_.SelectFont(&font)) return;
    for (std::int32_t s = 0; s < line->SegmentCount(); ++s) {
      const CLineSegment* segment = line->GetSegment(s);
      const CLineSegment* next = s + 1 < line->SegmentCount() ? line->GetSegment(s + 1) : nullptr;
      if (!segment || segment->start < 0) continue;
      // A segment ends where the next begins, the last one at the line's end: starts 10 and 25 in
      // a line ending at 40 give 10 to 25 and 25 to 40. The store's count caps either end.
      const std::int32_t end = std::min(next && next->start >= 0 ? next->start : line->endPosition, store->Count());
      if (end <= segment->start) continue;
      std::u16string units(static_cast<std::size_t>(end - segment->start), u'\0');
      // A short read cuts the buffer, so no null units are left at its end.
      units.resize(static_cast<std::size_t>(store->ReadUnits(segment->start, end - segment->start, units.data())));
      std::u16string shown;
      std::vector<std::int32_t> offsets;
      // The last line of a paragraph keeps its natural spacing.
      const bool justify = !line->HasParagraphEnd() && !(segment->flags & CLineSegment::kParagraphEnd);
      CPlainPaperPainter::PlaceUnits(units, size, segment->textRight - segment->textLeft, justify, shown, offsets);
      if (shown.empty()) continue;
      std::int32_t x = 0, y = 0;
      layout_.MapPoint(segment->textLeft, line->top + line->spaceBefore + line->ascent, x, y);
      static_cast<void>(canvas_.DrawText(x, y, 0, nullptr, shown.data(), shown.size(), offsets.data(), nullptr, 0));
    }
    static_cast<void>(canvas_.RestoreFont());  // the next line selects its own
  }

  CGciCanvas& canvas_;
  CALayoutManager& manager_;
  CALayoutInterface& layout_;
  std::int64_t steps_ = 0;
};

}  // namespace

void CPlainPaperPainter::PlaceUnits(const std::u16string& units, std::int32_t charSize, std::int32_t width,
                                    bool justify, std::u16string& shown, std::vector<std::int32_t>& offsets) {
  shown.clear();
  offsets.clear();
  std::vector<std::int32_t> widths;
  std::int64_t total = 0;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t c = units[i];
    if (c == kTagStart) {
      // A tag carries its length in its third and fourth units.
      if (i + 3 >= units.size()) break;
      const std::uint32_t length = units[i + 2] | (static_cast<std::uint32_t>(units[i + 3]) << 16);
      // The loop's own increment adds the final unit: a tag of length 4 at index 5 leaves 8 here
      // and the scan goes on at 9. A length of 0 counts as 1.
      i += std::max<std::uint32_t>(length, 1) - 1;
      continue;
    }
    if (c < 0x20 || c == 0xFFFF) continue;
    const std::int32_t w = IsHalfWidth(c) ? charSize / 2 : charSize;
    shown.push_back(c);
    widths.push_back(w);
    total += w;
  }
  // Two full-width characters of size 370 total 740: justified to 1000 the second starts at 500,
  // squeezed to 600 it starts at 300. Both cases imply a total above 0, so the division below
  // holds.
  const bool shrink = total > width && width > 0;
  const bool spread = justify && total > 0 && total < width && shown.size() > 1;
  std::int64_t at = 0;
  for (std::size_t i = 0; i < widths.size(); ++i) {
    offsets.push_back(static_cast<std::int32_t>(shrink || spread ? at * width / total : at));
    at += widths[i];
  }
}

int CPlainPaperPainter::PaintPaper(CGciCanvas& canvas, CALayoutManager& manager, CALayoutInterface& layout,
                                   std::int32_t, const AreaRect&, const PaperPaintOptions&) {
  PaperWalk(canvas, manager, layout).Children();
  return 1;
}

}  // namespace mavo::ovmavo
