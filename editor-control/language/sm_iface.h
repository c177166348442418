#pragma once
// The document's summarizer: its settings, its state word, its result list
// and the displays built from it, and the replay of its undo records 121-123.
// The automation face ISummarizerInterface owns it and stands for the
// control, which it reaches through SummarizerHost.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/language/summary_text.h"

namespace mavo::ovmavo {

class CParagraphFilter;
class CTextStore;
class CUndoManager;

// Where the caret stood before a display changed.
struct SummaryCaretPlace {
  std::uint32_t part = 0;
  std::int32_t line = 0;
};

// What the summarizer needs of the control.
class SummarizerHost {
 public:
  virtual ~SummarizerHost() = default;
  virtual void SetSummaryStatusFlag(std::uint32_t flag, bool on) = 0;
  // Closes the open undo step.
  virtual void EndUndoStep() = 0;
  // Null while the control has none.
  virtual CUndoManager* UndoLog() = 0;
  virtual CTextStore* MainTextStore() = 0;
  // The paragraph filter of the document's rank display state; null when it
  // cannot be made.
  virtual CParagraphFilter* SummaryFilter() = 0;
  virtual void FireWaitGuidance(std::int32_t mode) = 0;
  virtual void FireSummarizeStatusChanged() = 0;
  virtual std::uint32_t DocumentStateFlags() = 0;
  virtual void SetDocumentStateFlags(std::uint32_t flags) = 0;
  // False when the control has no caret.
  virtual bool GetCaretPlace(SummaryCaretPlace& out) = 0;
  virtual void RestoreCaretPlace(const SummaryCaretPlace& place) = 0;
  // So that the text's length is final before it is read.
  virtual void LayOutMainTextToEnd() = 0;
  virtual void RevalidateAllPages() = 0;
  // The panes' paragraph-filter display of the summary.
  virtual void SetParagraphFilterDisplay(bool on) = 0;
  // The main text's lines again, the caret at the text's start, the ranges
  // refreshed and the views redrawn.
  virtual void RelayoutMainText() = 0;
};

// One sentence of the result list, in units of the extracted text.
struct SummarySentence {
  std::int32_t start = 0;
  std::int32_t length = 0;
  friend bool operator==(const SummarySentence&, const SummarySentence&) = default;
};

class CSmIFace {
 public:
  // Bits of the state word.
  static constexpr std::uint32_t kResultCurrent = 0x1;
  static constexpr std::uint32_t kTextMayHaveChanged = 0x2;
  static constexpr std::uint32_t kEditAccessRebuilt = 0x4;
  static constexpr std::uint32_t kLibraryOpen = 0x8;
  static constexpr std::uint32_t kRunning = 0x10;
  static constexpr std::uint32_t kHighlightShown = 0x100;
  static constexpr std::uint32_t kAbstractShown = 0x200;
  static constexpr std::uint32_t kResultFromLibrary = 0x800;
  static constexpr std::uint32_t kAbstractWhole = 0x1000;
  static constexpr std::uint32_t kSnapshotValid = 0x2000;
  static constexpr std::uint32_t kSelectAllLast = 0x4000;
  static constexpr std::uint32_t kStatusEnable = 0x40000000;
  static constexpr std::uint32_t kDisplayBits = kHighlightShown | kAbstractShown | kAbstractWhole;
  // The control's status flags that follow the display state.
  static constexpr std::uint32_t kFlagAbstractShown = 71;
  static constexpr std::uint32_t kFlagSummaryShown = 72;
  // Status answers.
  static constexpr std::int32_t kStatusNotReady = 999;

  // Operations of the frame.
  enum Operation : int {
    kOpHighlight = 1,
    kOpSelectAll = 2,
    kOpInsert = 3,
    kOpAbstract = 4,
    kOpSetRateUnit = 5,
    kOpCount = 6,
    kOpRemoveDisplay = 8,
    kOpDelete = 9,
    kOpIsExecutable = 10,
    kOpSetColor = 11,
  };
  // Internal result codes; AutomationResult maps them.
  static constexpr int kCodeDone = 0;
  static constexpr int kCodeNoMemory = 2;
  static constexpr int kCodeUndoWrite = 16;
  [[nodiscard]] static std::int32_t AutomationResult(int code);

  // Rate units.
  static constexpr std::int16_t kUnitPercent = 1;
  static constexpr std::int16_t kUnitSentences = 2;
  static constexpr std::int16_t kUnitCharacters = 3;

  // The undo record of a display change: the state block, then a 4-byte block.
  static constexpr std::uint32_t kUndoHighlight = 121;
  static constexpr std::uint32_t kUndoAbstract = 122;
  static constexpr std::uint32_t kUndoRemoveDisplay = 123;
  static constexpr std::size_t kSettingsRecordSize = 52;
  static constexpr std::size_t kStateBlockHead = kSettingsRecordSize + 4;

  // The strings in member order: DataPath, then the library files.
  enum Text {
    kDataPath,
    kLanguageFile,
    kLexiconsFile,
    kEnglishLanguageFile,
    kEnglishLexiconsFile,
    kDictionaryFile,
    kTextCount
  };
  // The 16- and 32-bit settings kept as they are given.
  enum Setting { kRespectCharacter, kRespectParagraph, kDialogTop, kDialogLeft, kSettingCount };
  static constexpr int kLevels = 3;

  CSmIFace() = default;
  ~CSmIFace();
  CSmIFace(const CSmIFace&) = delete;
  CSmIFace& operator=(const CSmIFace&) = delete;

  void SetHost(SummarizerHost* host) { host_ = host; }

  // ORs bits in (2 clears 4; 0x100 clears 0x200 and 0x1000; 0x200 or 0x1000
  // clear 0x100) and lets the control's flags follow; 1.
  int SetFlags(std::uint32_t bits);
  void ClearFlags(std::uint32_t bits);
  // 1 when any of the bits is set.
  [[nodiscard]] int TestFlag(std::uint32_t bits) const { return (flags_ & bits) != 0 ? 1 : 0; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  [[nodiscard]] bool DisplayShown() const { return (flags_ & kDisplayBits) != 0; }
  // 999 until reporting is enabled and a result exists; 1 highlight, 2 abstract, else 0.
  [[nodiscard]] std::int32_t Status() const;
  // Only 0 counts, and only while a display is shown: the undo step closes and
  // the display goes.
  void PutStatus(std::int32_t value);
  // A relayout of the text: unless an operation of ours caused it, the text
  // must be compared before it is used again.
  void OnTextRelaidOut();
  // The document lets the summarizer go: a shown display goes first.
  void Teardown();

  // The rate in another unit (k for the displays is the rate in sentences);
  // -1 for a unit outside 1-3.
  [[nodiscard]] std::int32_t ConvertRate(std::int16_t from, std::int16_t to, std::int32_t value) const;

  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // The result list and what the displays keep of it.
  [[nodiscard]] const std::vector<SummarySentence>& Results() const { return results_; }
  void SetResults(std::vector<SummarySentence> results);
  [[nodiscard]] std::int32_t AppliedCount() const { return appliedCount_; }
  void SetAppliedCount(std::int32_t n) { appliedCount_ = n; }
  [[nodiscard]] const SummaryExtraction& Extraction() const { return extraction_; }

  // The settings, as the automation face keeps them.
  std::u16string texts[kTextCount];
  std::int32_t resultCount = 0;
  std::int16_t language = 3;
  std::int16_t rateUnit = 1;
  std::int32_t rate = 50;
  std::uint32_t colors[2][kLevels] = {{0, 0, 0}, {0x0000FFFF, 0x0000FFFF, 0x0000FFFF}};
  std::uint32_t grayColor = 0x00C0C0C0;
  bool grayout = true;
  std::int32_t settings[kSettingCount] = {};
  std::int16_t respectProperNoun = 0;

 private:
  // The settings in force when the display last changed.
  struct Snapshot {
    std::int16_t rateUnit = 1;
    std::int32_t rate = 50;
    std::int16_t respectCharacter = 0;
    std::int16_t respectParagraph = 0;
    std::int16_t respectProperNoun = 0;
    std::int16_t language = 3;
    std::uint32_t colors[2][kLevels] = {};
    std::uint32_t grayColor = 0;
    std::int16_t grayout = 1;
  };

  void Mirror();
  // The frame every operation runs through; body answers an internal code.
  template <typename Body>
  std::int32_t RunOperation(Operation op, Body body);
  [[nodiscard]] int PrepareText();
  [[nodiscard]] int Extract();
  [[nodiscard]] bool TextChanged();
  // Command 8.
  [[nodiscard]] int RemoveDisplay();
  void TakeSnapshot();
  void RestoreParagraphs();
  [[nodiscard]] int ClearAllLevels();
  [[nodiscard]] std::vector<std::uint8_t> StateBlock() const;
  void ApplyStateBlock(const std::vector<std::uint8_t>& block);
  [[nodiscard]] bool WriteUndoRecord(CUndoManager* log, std::uint32_t type, const std::vector<std::uint8_t>& block);

  SummarizerHost* host_ = nullptr;
  std::uint32_t flags_ = kTextMayHaveChanged | kStatusEnable;
  std::vector<SummarySentence> results_;
  std::int32_t appliedCount_ = 0;
  SummaryExtraction extraction_;
  Snapshot snapshot_;
  SummaryCaretPlace caretBefore_;
  bool caretKnown_ = false;
};

}  // namespace mavo::ovmavo
