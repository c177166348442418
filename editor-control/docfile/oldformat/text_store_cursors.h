#pragma once
// Buffered reader and writer of a text store's units with their character
// records: the model side of the older body conversions. Failures of the
// store raise the codec error; neither owns the store.

#include <cstdint>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {
class CTextStore;
}

namespace mavo::ovmavo::oldformat {

class TextStoreReader {
 public:
  static constexpr std::int32_t kBufferSize = 32;

  bool Attach(CTextStore* store, std::int32_t position);
  [[nodiscard]] std::int32_t Position() const { return base_ + index_; }
  std::int32_t Seek(std::int32_t position);
  std::int32_t Advance(std::int32_t n) {
    index_ += n;
    return n;
  }
  void Reset();
  [[nodiscard]] const char16_t* PeekUnit();
  [[nodiscard]] const CharAttr* PeekAttr();
  // Up to n units from the position on (fewer at the store's end); no advance.
  [[nodiscard]] std::int32_t CopyUnits(char16_t* out, std::int32_t n);
  // n contiguous buffered entries at the position (n at most kBufferSize).
  [[nodiscard]] const char16_t* NeedUnits(std::int32_t n);
  [[nodiscard]] const CharAttr* NeedAttrs(std::int32_t n);

 private:
  void Refill();
  void NeedBuffered(std::int32_t n);
  [[nodiscard]] std::int32_t Left() const;

  CTextStore* store_ = nullptr;
  std::int32_t base_ = 0;
  std::int32_t index_ = 0;
  std::int32_t count_ = 0;
  char16_t units_[kBufferSize] = {};
  CharAttr attrs_[kBufferSize] = {};
};

class TextStoreWriter {
 public:
  static constexpr std::int32_t kBufferSize = 32;

  // A negative position means before the store's end unit.
  bool Attach(CTextStore* store, std::int32_t position);
  CTextStore* Detach();
  [[nodiscard]] std::int32_t Position() const { return position_ + count_; }
  std::int32_t Seek(std::int32_t position);
  [[nodiscard]] std::uint16_t StoreNumber() const;

  void Put(char16_t unit, const CharAttr& attr);
  void PutDefault(char16_t unit) { Put(unit, kDefaultCharAttr); }
  void PutRun(const char16_t* units, const CharAttr* attrs, std::int32_t n);
  void PutDefaultRun(const char16_t* units, std::int32_t n);
  void Flush();
  [[nodiscard]] std::int32_t ReadUnitsAt(std::int32_t position, std::int32_t n, char16_t* out);
  [[nodiscard]] std::int32_t ReadAttrsAt(std::int32_t position, std::int32_t n, CharAttr* out);
  void DeleteAt(std::int32_t position, std::int32_t n);

 private:
  [[nodiscard]] CTextStore& Store() const;
  [[nodiscard]] std::int32_t BeforeEnd() const;

  CTextStore* store_ = nullptr;
  std::int32_t position_ = 0;
  std::int32_t count_ = 0;
  char16_t units_[kBufferSize] = {};
  CharAttr attrs_[kBufferSize] = {};
};

}  // namespace mavo::ovmavo::oldformat
