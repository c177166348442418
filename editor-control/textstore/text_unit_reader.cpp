#include "editor-control/textstore/text_unit_reader.h"

#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

std::int32_t CTextUnitReader::Fill(std::int32_t pos, std::int32_t count) {
  return store_ ? store_->ReadUnits(pos, count, window_) : 0;
}

void CTextUnitReader::SetEnd() {
  window_[0] = kEndUnit;
  count_ = 1;
}

void CTextUnitReader::Refill() {
  start_ += index_;
  index_ = 0;
  count_ = store_ ? Fill(start_, kWindow) : 0;
  if (count_ <= 0) SetEnd();
}

char16_t CTextUnitReader::PeekUnit() {
  if (index_ >= count_) Refill();
  return window_[index_];
}

char16_t CTextUnitReader::NextUnit() {
  const char16_t unit = PeekUnit();
  ++index_;
  return unit;
}

const char16_t* CTextUnitReader::ReadSpan(std::int32_t n) {
  if (n < 0 || n > kWindow) return nullptr;
  if (count_ - index_ < n) Refill();
  if (count_ - index_ < n) return nullptr;
  const char16_t* span = window_ + index_;
  index_ += n;
  return span;
}

}  // namespace mavo::ovmavo
