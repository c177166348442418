#include "editor-control/layout/pagination_context.h"

namespace mavo::ovmavo {

CPaginationContext::CPaginationContext(CTextPart* areaPart, std::int32_t width, std::int32_t height)
    : areaPart_(areaPart), width_(width), height_(height) {}

void CPaginationContext::SetColumnSize(std::int32_t width, std::int32_t height) {
  width_ = width;
  height_ = height;
}

void CPaginationContext::OnFormatStart(std::int32_t start) {
  currentLine_ = start;
  ++formatStarts_;
}

void CPaginationContext::OnFormatEnd(std::int32_t) {}

ContentRect CPaginationContext::GetContentSize() const { return ContentRect{0, 0, width_, height_}; }

int CPaginationContext::GetLineIntervalsFresh(std::int32_t line, const LineRange& range, const LineRange& fitRange,
                                              std::vector<LineInterval>& out) {
  out.clear();
  currentLine_ = line;
  if (range.top >= height_ || fitRange.bottom > height_) return -1;
  out.push_back(LineInterval{0, width_, 0});
  return 1;
}

int CPaginationContext::FitLine(const LineRange& extent) {
  state_ = kSideNone;
  if (extent.top >= height_) {
    CloseArea(0);
    return -2;
  }
  if (extent.bottom > height_) {
    CloseArea(0);
    return -1;
  }
  return 1;
}

// One area that does not continue: there is nothing to hand on.
void CPaginationContext::CloseArea(int) { state_ = kSideNone; }

}  // namespace mavo::ovmavo
