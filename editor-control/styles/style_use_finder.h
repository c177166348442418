#pragma once
// Walks the lines of one text part and stops at the first line that uses a
// style format of a short key list: by its paragraph style (the paragraph
// kind) or by the character style of a column's first unit (the character
// kind). A format is deleted only when no text part uses it. Made on the
// stack by whoever asks.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CEditText;

class CStyleUseFinder {
 public:
  static constexpr std::int32_t kAllLines = -1;
  static constexpr std::int32_t kNoKeyFound = -1;

  CStyleUseFinder() = default;
  virtual ~CStyleUseFinder() = default;
  CStyleUseFinder(const CStyleUseFinder&) = delete;
  CStyleUseFinder& operator=(const CStyleUseFinder&) = delete;

  // The keys end with 0 (or with the end of the list); the lines from first
  // to last (kAllLines: to the part's end) are laid out from first on. 1.
  [[nodiscard]] int Begin(CEditText& text, const std::uint16_t* keys, std::int32_t first, std::int32_t last);
  // 1 with the current line on the next line that uses a key; 0 at the end,
  // the current line then -1.
  [[nodiscard]] int FindNext();

  [[nodiscard]] std::int32_t CurrentLine() const { return line_; }
  // The key the last match found; kNoKeyFound before one.
  [[nodiscard]] std::int32_t FoundKey() const { return found_; }

 protected:
  [[nodiscard]] virtual bool Matches(std::int32_t line) = 0;
  // Whether key is in the list; records it as found when it is.
  [[nodiscard]] bool Take(std::uint32_t key);
  CEditText& Text() { return *text_; }

 private:
  CEditText* text_ = nullptr;
  std::vector<std::uint16_t> keys_;
  std::int32_t line_ = -1;
  std::int32_t last_ = kAllLines;
  std::int32_t found_ = kNoKeyFound;
  bool matched_ = false;
};

// Paragraph style formats: a paragraph's first line carries its style key.
class CParaStyleUseFinder final : public CStyleUseFinder {
 protected:
  [[nodiscard]] bool Matches(std::int32_t line) override;
};

// Character style formats: only the first unit of each column is read, and
// of an element its head, its own first unit and the first unit of its content.
class CCharStyleUseFinder final : public CStyleUseFinder {
 protected:
  [[nodiscard]] bool Matches(std::int32_t line) override;

 private:
  [[nodiscard]] bool RecordMatches(std::int32_t position);
};

}  // namespace mavo::ovmavo
