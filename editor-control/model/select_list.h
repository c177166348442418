#pragma once
// The select list of a document: up to nine search expressions, each a level
// that narrows the main text's paragraphs the panes show to those that
// satisfy it (the summary ranges of the paragraph filter, key 1). The members
// read their arguments and write their results as the automation members
// give them; the levels travel in the document's "AbstractLevel" stream.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CParagraphFilter;
class CTextStore;
class CUndoManager;

// What the list needs of the control.
class SelectListHost {
 public:
  virtual ~SelectListHost() = default;
  // Whether [start, end] of the main text satisfies the expression: 0 when
  // the check ran (satisfied then says so), else its failure code.
  virtual std::int32_t CheckParagraph(const std::u16string& expression, bool useRules, std::int32_t start,
                                      std::int32_t end, bool& satisfied) = 0;
  // A summary display is shown.
  virtual bool SummaryShown() = 0;
  virtual void FireWaitGuidance(std::int32_t mode) = 0;
  // Panes of screen type 1 go to type 0.
  virtual void LeaveOutlineScreen() = 0;
  virtual void RevalidateAllPages() = 0;
  virtual void SetFilterDisplay(bool on) = 0;
  // The caret's range highlights hidden.
  virtual void HideRangeHighlights() = 0;
  // The panes laid out again (and repainted with the caret), the caret shown
  // and its ranges applied again.
  virtual void RelayoutPanes(bool repaint) = 0;
  virtual void SetSelectListFlag(bool on) = 0;
  virtual CUndoManager* UndoLog() = 0;
  virtual CTextStore* MainText() = 0;
};

// Replaces each stored pair 0xFE + letter by a backslash and the operator
// character it stands for, before the text is converted to UTF-16.
[[nodiscard]] std::string ConvertStoredEscapes(std::string_view stored);

class CSelectList {
 public:
  static constexpr int kMaxLevels = 9;
  static constexpr std::size_t kMaxExpression = 256;
  static constexpr std::int32_t kErrorLevelsFull = 0x010101BA;
  static constexpr std::int32_t kErrorNoParagraph = 0x0101067D;
  static constexpr std::int32_t kErrorSummaryShown = 0x0101067E;
  static constexpr std::int32_t kNoParagraph = 0xFFFF;
  // The control's status flag while a level is applied.
  static constexpr std::uint32_t kStatusFlag = 55;

  explicit CSelectList(CParagraphFilter* filter = nullptr) : filter_(filter) {}

  // Bound once, by the first member that reaches the list.
  void SetHost(std::unique_ptr<SelectListHost> host) { host_ = std::move(host); }
  [[nodiscard]] bool HasHost() const { return host_ != nullptr; }
  CParagraphFilter* GetFilter() const { return filter_; }

  void SelectListBuild(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListCancel(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListReplay(automation::MacroArgList& args, automation::MacroValue& result);
  void SelectListGetString(automation::MacroArgList& args, automation::MacroValue& result);
  [[nodiscard]] std::int16_t Level() const { return level_; }
  [[nodiscard]] std::int16_t Count() const { return count_; }
  [[nodiscard]] std::uint16_t UseRulesBits() const { return useRules_; }
  // Entries 1-9 as a file gives them; others are ignored.
  void SetEntryText(int entry, std::u16string text);
  // An entry as older documents keep it: multibyte text whose two-byte codes
  // stand for the rule engine's operators.
  void SetLevelFromOldText(std::string_view multibyte, int level);
  [[nodiscard]] const std::optional<std::u16string>* EntryText(int entry) const;
  void SetCountAndLevel(std::int16_t count, std::int16_t level) {
    count_ = count;
    level_ = level;
  }

  // The end of the paragraph starting at from, or kNoParagraph at or beyond
  // the text's last unit.
  [[nodiscard]] std::int32_t NextParagraph(std::int32_t from);
  // Called by the document's load when a level was applied: the levels are
  // applied again without the rule engine. False without a filter or with no
  // expression at level.
  [[nodiscard]] bool ReapplyAfterLoad(std::int16_t level);

  // The "AbstractLevel" stream. Writing answers 1 (the stream is removed
  // without levels), -1 when it cannot be made, -3 when a write fails;
  // reading 1, -2 when a read fails or the stream holds more than the list
  // can (nothing changes then), -21 for a header of another kind.
  [[nodiscard]] int WriteStream(platform::Storage& storage) const;
  [[nodiscard]] int Load(platform::Stream& stream);

  // Records 106-113.
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

 private:
  [[nodiscard]] bool AnyParagraphMatches(const std::u16string& expression, bool useRules);
  [[nodiscard]] bool ApplyLevel(const std::u16string& expression, bool useRules);
  void DropLevelsAbove(int level);
  // An undo record: the block of 16-bit units, then {data kind, unit count}.
  void RecordUndo(std::uint32_t type, std::uint32_t kind = 0, const std::vector<std::uint16_t>& units = {});
  void AnswerLastError(automation::MacroValue& result) const;

  CParagraphFilter* filter_ = nullptr;
  std::unique_ptr<SelectListHost> host_;
  bool lastParagraph_ = false;
  std::int16_t count_ = 0;
  std::int16_t level_ = 0;
  std::int16_t applying_ = 0;
  std::int32_t lastError_ = 0;
  std::optional<std::u16string> expressions_[kMaxLevels];
  std::uint16_t useRules_ = 0;
};

}  // namespace mavo::ovmavo
