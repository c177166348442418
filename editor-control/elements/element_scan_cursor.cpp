#include "editor-control/elements/element_scan_cursor.h"

#include <algorithm>

#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kTextEnd = 0xFFFF;
constexpr char16_t kUnit14 = 14;
constexpr std::int32_t kKindUnit = 4;

}  // namespace

CElementScanCursor::CElementScanCursor(std::vector<std::int16_t> kinds, std::int32_t value)
    : kinds_(std::move(kinds)), value_(value) {}

void CElementScanCursor::Attach(CTextStore* store) {
  store_ = store;
  static_cast<void>(SetWindow(windowStart_));  // an empty text leaves an empty window
}

bool CElementScanCursor::SetWindow(std::int32_t start) {
  windowStart_ = start;
  windowCount_ = 0;
  if (!store_ || start < 0 || start >= store_->Count()) return false;
  windowCount_ = std::max(store_->ReadUnits(start, kWindowUnits, window_.data()), 0);
  return windowCount_ > 0;
}

char16_t CElementScanCursor::GetUnit(std::int32_t index) {
  if (index < windowStart_ || index >= windowStart_ + windowCount_) {
    if (!SetWindow(index)) return kTextEnd;
  }
  return window_[static_cast<std::size_t>(index - windowStart_)];
}

int CElementScanCursor::Step(bool elements) {
  if (position_ < 0) return 0;
  const char16_t u = GetUnit(position_);
  if (u == kTextEnd && (!store_ || position_ >= store_->Count() - 1)) {
    position_ = -1;
    return 0;
  }
  std::int32_t length = 1;
  if (u == tag::kOpen || u == tag::kPartClose) {
    // An open tag's length follows its kind; a close tag's follows the 30.
    const std::int32_t at = u == tag::kOpen ? position_ + 2 : position_ + 1;
    length = static_cast<std::int32_t>(GetUnit(at) | (static_cast<std::uint32_t>(GetUnit(at + 1)) << 16));
    if (elements && u == tag::kOpen && GetUnit(position_ + 1) == tag::kElementKind) {
      const auto kind = static_cast<std::int16_t>(GetUnit(position_ + kKindUnit));
      if (std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end()) {
        foundKind_ = kind;
        return 1;
      }
    }
    // A damaged length steps one unit, never back or in place.
    if (length < 1) length = 1;
  } else if (!elements && u == kUnit14) {
    return 1;
  }
  position_ = store_ && length > store_->Count() - position_ ? store_->Count() - 1 : position_ + length;
  return -1;
}

void CElementScanCursor::SkipPlainUnits(bool elements) {
  // What a step takes a look at: a tag, the end, and for the unit walk a 14.
  const auto stops = [elements](char16_t u) {
    return u == tag::kOpen || u == tag::kPartClose || u == kTextEnd || (!elements && u == kUnit14);
  };
  while (position_ >= windowStart_ && position_ < windowStart_ + windowCount_) {
    const char16_t* from = window_.data() + (position_ - windowStart_);
    const char16_t* end = window_.data() + windowCount_;
    const char16_t* stop = std::find_if(from, end, stops);
    position_ += static_cast<std::int32_t>(stop - from);
    if (stop != end || !SetWindow(position_)) return;
  }
}

int CElementScanCursor::FindNextElement() {
  int answer = -1;
  do {
    SkipPlainUnits(true);
  } while ((answer = Step(true)) < 0);
  return answer;
}

int CElementScanCursor::FindNextUnit14() {
  int answer = -1;
  do {
    SkipPlainUnits(false);
  } while ((answer = Step(false)) < 0);
  return answer;
}

}  // namespace mavo::ovmavo
