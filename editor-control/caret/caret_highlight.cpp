// The highlight of IEdit.Hilight: the run from the caret to the end of the
// note or correction mark its column ends with, shown in reverse video until
// it is switched off.

#include <cstdint>
#include <memory>
#include <new>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/correction_marks.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_region.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {
namespace {

constexpr int kHighlighted = 1;
constexpr int kRemoved = 2;
constexpr int kNoneToRemove = 0;
constexpr int kNoRegion = -1;
constexpr int kNoElement = -2;

bool IsHighlightedKind(std::uint16_t type) {
  return type == element_type::kNote || type == correction::kInsertionMark || type == correction::kDeletionMark;
}

}  // namespace

int CEditCaret::SwitchHighlight(int on) {
  if (on != 1) {
    if (!highlight_) return kNoneToRemove;
    static_cast<void>(highlight_->Hide());  // a region never shown has nothing on the screen
    highlight_.reset();
    return kRemoved;
  }
  // The element the caret's column ends with: the innermost one its units open.
  if (!engine_ || !text_) return kNoElement;  // a caret without a document has no column
  std::int32_t start = -1;
  if (text_->SelectPart(GetPartNumber()) && text_->SetLine(location_.line) == location_.line) {
    const std::int32_t units = text_->GetColumnUnitCount(location_.column);
    if (units > 0) start = text_->GetColumnPosition(location_.column, units - 1, false);
  }
  if (start < 0 || !IsHighlightedKind(text_->GetElementTypeAt(start))) return kNoElement;
  std::int32_t length = 0;
  int unitClass = 0;
  static_cast<void>(text_->GetElementAt(start, length, unitClass));  // a length of 0 is checked next
  CEditLocation from = location_;
  CEditLocation to;
  if (length <= 0 || !to.SetFromPosition(*text_, start + length, true)) return kNoElement;
  if (!highlight_) {
    try {
      auto region = std::make_unique<CReverseRegion>(engine_);
      if (!region->AttachText(nullptr)) return kNoRegion;
      highlight_ = std::move(region);
    } catch (const std::bad_alloc&) {
      return kNoRegion;
    }
  }
  if (from.position < 0) from.position = start;
  highlight_->Reset();
  highlight_->ResetCache();
  // A run that cannot be measured leaves the region empty; the highlight stands all the same.
  static_cast<void>(highlight_->Compute(CReverseRegion::kRuns, from, to));
  return kHighlighted;
}

}  // namespace mavo::ovmavo
