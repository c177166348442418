#pragma once
// What one search looks for and what it found: a driver fills it, hands it to
// the search engine and reads the outcome back. Lives for one driver call.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CEditPublic;
class CFontTable;
class CStyleTable;
class SearchRuleCalls;
class TextStoreOwner;

// Where the caret stands when a search starts from it.
struct SearchCaretPlace {
  std::uint16_t part = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::int32_t position = -1;  // -1: the caret's column holds no text
};

class CSrhCondition {
 public:
  static constexpr std::size_t kMaxCaptureUnits = 512;
  static constexpr int kMaxCaptures = 128;
  static constexpr std::size_t kMaxCaptureLength = 3;

  [[nodiscard]] bool SetSearchString(std::u16string_view text);
  [[nodiscard]] bool SetMatchedTerm(std::u16string_view text);
  [[nodiscard]] bool SetMatchedText(std::u16string_view text);
  [[nodiscard]] bool SetElementText(std::u16string_view text);
  // Copies count NUL-terminated strings; the packed text is cut at 512 units.
  void SetCaptures(std::uint16_t count, std::u16string_view packed);
  void SetPageRowColumn(std::int32_t page, std::int32_t row, std::int32_t column);

  void SetDirection(int d) { direction_ = d; }
  void SetNextCharMode(std::int32_t m) { nextCharMode_ = m; }
  void SetUseRules(bool on) { useRules_ = on; }
  void SetStyleKind(std::int32_t k) { styleKind_ = k; }
  void SetStyleDetail(std::int32_t d) { styleDetail_ = d; }
  void SetEditPublic(CEditPublic* e) { edit_ = e; }
  void SetControl(TextStoreOwner* c) { control_ = c; }
  void SetRuleEngine(SearchRuleCalls* calls, std::intptr_t handle) {
    rules_ = calls;
    handle_ = handle;
  }
  void SetStopEnabled(bool on) { stopEnabled_ = on; }
  void SetStyleTable(CStyleTable* styles) { styles_ = styles; }
  void SetFontTable(CFontTable* fonts) { fonts_ = fonts; }
  void SetCaret(const SearchCaretPlace& caret) { caret_ = caret; }

  const std::u16string& SearchString() const { return expression_; }
  const std::u16string& MatchedTerm() const { return term_; }
  const std::u16string& MatchedText() const { return text_; }
  const std::u16string& ElementText() const { return element_; }
  [[nodiscard]] int Direction() const { return direction_; }
  [[nodiscard]] std::int32_t NextCharMode() const { return nextCharMode_; }
  [[nodiscard]] bool UseRules() const { return useRules_; }
  [[nodiscard]] std::int32_t StyleKind() const { return styleKind_; }
  [[nodiscard]] std::int32_t StyleDetail() const { return styleDetail_; }
  [[nodiscard]] std::int32_t FoundStyleKind() const { return foundStyleKind_; }
  [[nodiscard]] std::int32_t FoundStyleDetail() const { return foundStyleDetail_; }
  [[nodiscard]] bool Found() const { return found_; }
  [[nodiscard]] std::int32_t ErrorPosition() const { return errorPosition_; }
  [[nodiscard]] std::int32_t Start() const { return start_; }
  [[nodiscard]] std::int32_t Length() const { return length_; }
  [[nodiscard]] std::int32_t End() const { return end_; }
  [[nodiscard]] std::uint16_t Part() const { return part_; }
  CEditPublic* EditPublic() const { return edit_; }
  TextStoreOwner* Control() const { return control_; }
  SearchRuleCalls* Rules() const { return rules_; }
  [[nodiscard]] std::intptr_t RuleHandle() const { return handle_; }
  [[nodiscard]] std::uint16_t CaptureCount() const { return captureCount_; }
  const std::u16string& Captures() const { return captures_; }
  [[nodiscard]] std::int32_t Page() const { return page_; }
  [[nodiscard]] std::int32_t Row() const { return row_; }
  [[nodiscard]] std::int32_t Column() const { return column_; }
  [[nodiscard]] bool StopEnabled() const { return stopEnabled_; }
  CStyleTable* StyleTable() const { return styles_; }
  CFontTable* FontTable() const { return fonts_; }
  const SearchCaretPlace& Caret() const { return caret_; }

  // The outcome, as the engines write it.
  void SetFound(bool f) { found_ = f; }
  void SetErrorPosition(std::int32_t p) { errorPosition_ = p; }
  void SetMatch(std::uint16_t part, std::int32_t start, std::int32_t end, std::int32_t length) {
    part_ = part;
    start_ = start;
    end_ = end;
    length_ = length;
  }
  void SetFoundStyle(std::int32_t kind, std::int32_t detail) {
    foundStyleKind_ = kind;
    foundStyleDetail_ = detail;
  }
  // Nothing found: empty strings, no captures, no error.
  void ClearOutcome();

 private:
  std::u16string expression_, term_, text_, element_;
  int direction_ = 0;
  std::int32_t nextCharMode_ = 0;
  bool useRules_ = true;
  std::int32_t styleKind_ = 0, styleDetail_ = 0;
  std::int32_t foundStyleKind_ = 0, foundStyleDetail_ = 0;
  bool found_ = false;
  std::int32_t errorPosition_ = 0;
  std::int32_t start_ = 0, length_ = 0;
  CEditPublic* edit_ = nullptr;
  TextStoreOwner* control_ = nullptr;
  SearchRuleCalls* rules_ = nullptr;
  std::intptr_t handle_ = 0;
  std::uint16_t captureCount_ = 0;
  std::u16string captures_;
  std::uint16_t part_ = 0;
  std::int32_t end_ = 0;
  std::int32_t page_ = 0, row_ = 0, column_ = 0;
  bool stopEnabled_ = false;
  SearchCaretPlace caret_;
  CStyleTable* styles_ = nullptr;  // names the styles a tag refers to; may be null
  CFontTable* fonts_ = nullptr;    // face styles of fonts for the italic and bold runs; may be null
};

}  // namespace mavo::ovmavo
