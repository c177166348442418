#pragma once
// Code conversion over a range: the characters of six classes (Roman letters,
// spaces, digits, symbols, kana, kanji and the rest) go to their half-width or
// full-width forms. Made for one call; owns its work buffers.

#include <array>
#include <cstdint>

#include "editor-control/editing/edit_text.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CRangeUnit;
class CUndoManager;

// IRange.ConvertCode's six options in order; 1 half width, 2 full width, else leave.
struct ConvertCodeOptions {
  std::int16_t roman = 0;
  std::int16_t space = 0;
  std::int16_t numeric = 0;
  std::int16_t symbol = 0;
  std::int16_t kana = 0;
  std::int16_t kanji = 0;
};

class CCharClassText : public CEditText {
 public:
  // Classes of Classify.
  static constexpr int kOther = 0;
  static constexpr int kRoman = 1;
  static constexpr int kDigit = 2;
  static constexpr int kKana = 3;
  static constexpr int kSymbol = 4;
  static constexpr int kSpace = 5;
  static constexpr int kWordOther = 6;
  static constexpr std::int32_t kMaxIn = 514;
  static constexpr std::int32_t kMaxOut = 1028;
  static constexpr char16_t kNoPrevious = 39;

  explicit CCharClassText(CEditPublic* engine) : CEditText(engine) {}

  // 1 converted, 0 failed (every line converted by the call taken back) or nothing to do.
  [[nodiscard]] int Run(CRangeUnit& range, const ConvertCodeOptions& options);
  // The class of the character at units (available units from there) and the units it takes.
  [[nodiscard]] static int Classify(const char16_t* units, std::int32_t available, char16_t previous, int& used,
                                    bool wordMode);
  // Converts plain characters in[0..n) with their records into the output
  // buffer; false when the output would pass kMaxOut.
  [[nodiscard]] bool ConvertCharacters(const char16_t* in, const CharAttr* records, std::int32_t n, char16_t previous);
  void SetOptions(const ConvertCodeOptions& options) { options_ = options; }
  [[nodiscard]] std::int32_t OutCount() const { return outCount_; }
  const char16_t* OutUnits() const { return outUnits_.data(); }
  const CharAttr* OutRecords() const { return outRecords_.data(); }
  void ResetOutput() { outCount_ = 0; }

 private:
  [[nodiscard]] int OptionOf(int charClass) const;
  // Converts the span [start, end) of the current line; false when it fails.
  [[nodiscard]] bool ConvertSpan(std::int32_t start, std::int32_t end);
  [[nodiscard]] bool ConvertRun(std::int32_t start, std::int32_t n);
  [[nodiscard]] CUndoManager* UndoLog();

  ConvertCodeOptions options_;
  std::array<char16_t, kMaxIn> inUnits_{};
  std::array<CharAttr, kMaxIn> inRecords_{};
  std::array<char16_t, kMaxOut> outUnits_{};
  std::array<CharAttr, kMaxOut> outRecords_{};
  std::int32_t outCount_ = 0;
};

}  // namespace mavo::ovmavo
