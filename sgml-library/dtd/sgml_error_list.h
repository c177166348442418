#pragma once
// The library's last error list: a kind and the parser's error block,
// {count; count pairs of position and code} in 32-bit words. Codes from 1000
// up are errors, below warnings. Owned by the library object.

#include <cstdint>

#include "platform/memory/global_block.h"

namespace mavo::sgml {

inline constexpr std::int16_t kErrorsNone = 0;
inline constexpr std::int16_t kErrorsOfDtd = 1;
inline constexpr std::int16_t kErrorsOfDocument = 2;
inline constexpr std::int32_t kFirstErrorCode = 1000;

class SGMLErrorList {
 public:
  SGMLErrorList() = default;
  ~SGMLErrorList() { platform::GlobalFree(block_); }
  SGMLErrorList(const SGMLErrorList&) = delete;
  SGMLErrorList& operator=(const SGMLErrorList&) = delete;

  // Takes the block (none is allowed); the old one goes unless it is the same.
  void SetErrors(platform::HGLOBAL block, std::int16_t kind);
  [[nodiscard]] std::int16_t GetKind() const { return kind_; }
  // Records in the block; 0 without one.
  [[nodiscard]] std::int32_t GetCount() const;
  // 0 outside 0..count-1 or without a block.
  [[nodiscard]] std::int32_t GetPosition(std::int32_t index) const;
  [[nodiscard]] std::int32_t GetCode(std::int32_t index) const;
  // Kind 1: the records from 1000 up; kind 2: all; 0 for another kind.
  [[nodiscard]] std::int32_t CountErrors(std::int16_t kind) const;
  [[nodiscard]] std::int32_t CountWarnings() const;

 private:
  [[nodiscard]] std::int32_t Word(std::int32_t index, std::int32_t field) const;

  platform::HGLOBAL block_ = nullptr;
  std::int16_t kind_ = kErrorsNone;
};

}  // namespace mavo::sgml
