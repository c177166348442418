#include <algorithm>

#include "editor-control/layout/layout_interface.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/font_table.h"

namespace mavo::ovmavo {

const ComposedLine* CALayoutInterface::ComposeLine(std::int32_t flags) {
  static_cast<void>(flags);  // field values and print-only text come with the display line loading
  if (kind_ != kItemLine || !flow_) return nullptr;
  CLineComposer* composer = flow_->GetComposer();
  CLayoutLine* line = flow_->GetLine(line_);
  if (!composer || !line || !composer->GetTextPart()) return nullptr;
  // Fields show what is true on the page being drawn; a change moved the line's positions.
  static_cast<void>(composer->RefreshFieldsOfLine(line_));
  const std::int32_t start = line->StartPosition();
  const std::int32_t end = line->endPosition;
  // Composing for the eyes must leave the laid-out record as pagination left it.
  const CLayoutLine saved = *line;
  const std::int32_t got = composer->FormatLine(line_);
  *line = saved;
  if (got < 0) return nullptr;
  auto out = std::make_unique<ComposedLine>();
  out->top = saved.top;
  out->height = saved.spaceBefore + saved.height;
  out->vertical = vertical_;
  out->referenceSize = saved.charSize;
  CFontTable* fonts = composer->GetTextPart()->GetFontTable();
  const CLineBox* box = composer->GetLineBox();
  for (std::int32_t i = 0; box; ++i) {
    const LayoutCell* cell = box->GetCell(i);
    if (!cell || cell->position < start || (end >= 0 && cell->position >= end)) break;
    ComposedSegment s;
    s.code = static_cast<char16_t>(cell->code);
    s.textPosition = cell->position;
    s.elementCode = cell->elementKind;
    s.x = cell->x;
    s.width = cell->width;
    s.height = cell->height > 0 ? cell->height : saved.height;
    s.y = saved.spaceBefore + std::max(saved.height - s.height, 0);
    s.leading = cell->spaceBefore;
    s.trailing = cell->spaceAfter;
    s.rotation = cell->rotation;
    s.layoutFlags = cell->flags;
    // a block the library cannot fill measures on the grid
    if (!fonts || !fonts->GetLogFont(cell->font, s.font)) static_cast<void>(platform::TexInitialize(&s.font, nullptr, nullptr));
    out->segments.push_back(s);
  }
  composed_ = std::move(out);
  return composed_.get();
}

bool CALayoutInterface::GetPaperRect(AreaRect& out) const {
  const PageStyleValues s =
      manager_->ReadPageStyle(manager_->GetPageStyleNumber(manager_->GetPaperFirstPage(paper_)));
  out = AreaRect{0, 0, s.width, s.height};
  return s.width > 0 && s.height > 0;
}

bool CALayoutInterface::GetPageBodyRect(AreaRect& out) const {
  return page_ >= 0 && manager_->GetBodyRect(page_, out);
}

std::int32_t CALayoutInterface::GetPageStyleNumber() const {
  return page_ >= 0 ? manager_->GetPageStyleNumber(page_) : -1;
}

int CALayoutInterface::PrepareKind9Area() {
  if (!IsKind9Area() || !flow_ || !manager_->GetPage(page_)) return 0;
  static_cast<void>(manager_->LayoutPageDecorations(page_));  // a failed layout leaves the area empty
  return 1;
}

std::int32_t CALayoutInterface::GetLineIndexInPage() const {
  if (kind_ != kItemLine || !area_) return -1;
  return line_ - area_->GetFirstLine();
}

std::int32_t CALayoutInterface::GetPageLastLineIndex() const {
  if (!area_) return -1;
  return std::min(lastLine_, flowEnd_ - 1) - area_->GetFirstLine();
}

int CALayoutInterface::IsContinuationLine() const {
  return kind_ == kItemLine && flow_ ? flow_->IsContinuationLine(line_) : 0;
}

}  // namespace mavo::ovmavo
