/*
 * Keeps one error block from the parser and reads its records in place, without unpacking them.
 * The reads of positions and codes go through Word, which checks the index against GetCount, so
 * the size check there guards them all.
 */
#include "sgml-library/dtd/sgml_error_list.h"

#include <cstring>

namespace mavo::sgml {

void SGMLErrorList::SetErrors(platform::HGLOBAL block, std::int16_t kind) {
  if (block != block_) platform::GlobalFree(block_);
  block_ = block;
  kind_ = kind;
}

std::int32_t SGMLErrorList::GetCount() const {
  // The count takes 4 bytes and a record 8. A block of 20 bytes has room for (20 - 4) / 8 = 2
  // records, so a stored count of 5 is answered as 2.
  const std::size_t bytes = platform::GlobalSize(block_);
  if (bytes < sizeof(std::int32_t)) return 0;
  std::int32_t n = 0;
  std::memcpy(&n, platform::GlobalLock(block_), sizeof n);
  // A count the block cannot hold is cut to what it holds.
  const auto room = static_cast<std::int32_t>((bytes - sizeof(std::int32_t)) / (2 * sizeof(std::int32_t)));
  return n < 0 ? 0 : (n > room ? room : n);
}

std::int32_t SGMLErrorList::Word(std::int32_t index, std::int32_t field) const {
  if (index < 0 || index >= GetCount()) return 0;
  std::int32_t v = 0;
  const auto* bytes = static_cast<const std::uint8_t*>(platform::GlobalLock(block_));
  // Record 1, field 1 is word 1 + 2 * 1 + 1 = 4, at byte 16.
  std::memcpy(&v, bytes + sizeof(std::int32_t) * (1 + 2 * static_cast<std::size_t>(index) + field), sizeof v);
  return v;
}

std::int32_t SGMLErrorList::GetPosition(std::int32_t index) const { return Word(index, 0); }

std::int32_t SGMLErrorList::GetCode(std::int32_t index) const { return Word(index, 1); }

std::int32_t SGMLErrorList::CountErrors(std::int16_t kind) const {
  if (kind != kind_ || !block_) return 0;
  if (kind == kErrorsOfDocument) return GetCount();
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < GetCount(); ++i) n += GetCode(i) >= kFirstErrorCode ? 1 : 0;
  return kind == kErrorsOfDtd ? n : 0;
}

std::int32_t SGMLErrorList::CountWarnings() const {
  // Only a DTD list is split by code; in a list of kind 2 the records all count as errors, so it
  // has no warnings.
  if (kind_ != kErrorsOfDtd) return 0;
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < GetCount(); ++i) n += GetCode(i) < kFirstErrorCode ? 1 : 0;
  return n;
}

}  // namespace mavo::sgml
