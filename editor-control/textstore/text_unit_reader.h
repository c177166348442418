#pragma once
// Forward reading of a text in windows of 128 units, for parsers that walk a
// text unit by unit (paragraph records, scans). Once the text ends every
// further step yields the end unit. Made on the stack; the store is not owned.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;

class CTextUnitReaderBase {
 public:
  virtual ~CTextUnitReaderBase() = default;
  // Loads count units from pos into the window; answers the units loaded.
  [[nodiscard]] virtual std::int32_t Fill(std::int32_t pos, std::int32_t count) = 0;
  // Leaves the window holding the end unit alone.
  virtual void SetEnd() = 0;
};

class CTextUnitReader : public CTextUnitReaderBase {
 public:
  static constexpr std::int32_t kWindow = 128;

  CTextUnitReader(CTextStore* store, std::int32_t start) : store_(store), start_(start) {}

  [[nodiscard]] std::int32_t Fill(std::int32_t pos, std::int32_t count) override;
  void SetEnd() override;

  char16_t PeekUnit();
  char16_t NextUnit();
  // The next n units, consumed; null when fewer than n are left in the text
  // or n is more than one window. A span never crosses a refill.
  const char16_t* ReadSpan(std::int32_t n);
  // Text position of the next unit.
  [[nodiscard]] std::int32_t Position() const { return start_ + index_; }

 private:
  void Refill();

  CTextStore* store_;
  char16_t window_[kWindow] = {};
  std::int32_t start_;
  std::int32_t index_ = 0;
  std::int32_t count_ = 0;
};

}  // namespace mavo::ovmavo
