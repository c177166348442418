#pragma once
// The document's summarizer: its settings, its state word, its result list
// and the displays built from it, and the replay of its undo records 121-123.
// The automation face ISummarizerInterface owns it and stands for the
// control, which it reaches through SummarizerHost.

#include <cstdint>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "editor-control/language/summary_text.h"
#include "platform/makers/summary_records.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CDocumentModel;
class CParagraphFilter;
class CSummaryRangeTable;
class CTextStore;
class CUndoManager;

// Where the caret stood before a display changed.
struct SummaryCaretPlace {
  std::uint32_t part = 0;
  std::int32_t line = 0;
};

// The summarizer library's calls as a run makes them. A library or function
// that cannot be bound answers kSummaryBadArgument.
class SummaryLibraryCalls {
 public:
  virtual ~SummaryLibraryCalls() = default;
  virtual std::intptr_t Open(platform::SummaryContext& context, const platform::SummaryOpenParams& params) = 0;
  virtual void Close(platform::SummaryContext& context) = 0;
  virtual void SetScoringOption(const platform::SummaryScoringOption& option) = 0;
  // Without a progress callback the plain execute call is made.
  virtual std::intptr_t Execute(platform::SummaryContext& context, const char* text, std::int32_t breakCount,
                                const std::int32_t* breaks, std::int32_t language,
                                platform::SummaryProgress progress) = 0;
  virtual std::intptr_t AddCharWeight(platform::SummaryContext& context, const std::uint8_t* weights) = 0;
  virtual std::intptr_t AddParagraphWeight(platform::SummaryContext& context,
                                           const platform::SummaryParagraphWeight* records, std::int32_t count) = 0;
  virtual std::int32_t GetSentenceResultCount(platform::SummaryContext& context) = 0;
  // Null for an index without a record.
  virtual const platform::SummarySentenceRecord* GetSentenceResultAt(platform::SummaryContext& context,
                                                                     std::int32_t index) = 0;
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
  // The document the main text belongs to; null without one.
  virtual CDocumentModel* DocumentModel() { return nullptr; }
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
  // Null when the control binds no library.
  virtual SummaryLibraryCalls* Library() = 0;
  virtual void FireProgress(std::int32_t status, std::int32_t percent) = 0;
  // The caret to the main text's start.
  virtual void MoveCaretToMainText() = 0;
  // The first pane shows its paragraphs through the paragraph filter.
  virtual bool FirstPaneFiltered() = 0;
  // The stretches [start, end) of the main text become the caret's ranges, in
  // place of those it had, as one undoable step; internal code.
  virtual int SelectSummaryRanges(const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) = 0;
  // The summary block (its markers, the title line) at the caret's paragraph,
  // and its removal (type 2 keeps the markers); internal codes.
  virtual int InsertSummaryBlock(const std::u16string& title) = 0;
  virtual int DeleteSummaryBlock(std::int32_t type) = 0;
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
  static constexpr int kCodeFailure = 1;
  static constexpr int kCodeNoMemory = 2;
  static constexpr int kCodeLibrary = 3;
  static constexpr int kCodeNothingToShow = 10;
  static constexpr int kCodeDataFile = 14;
  static constexpr int kCodeUndoWrite = 16;
  // A library result as an internal code.
  [[nodiscard]] static int MapLibraryResult(std::intptr_t result);
  // Runs longer than this always report their progress.
  static constexpr std::int32_t kQuietRunLength = 2000;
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

  // The members that run through the operation frame; automation results.
  // levels holds the pattern colours given (none keeps them).
  [[nodiscard]] std::int32_t Highlight(const std::vector<std::uint32_t>& levels);
  [[nodiscard]] std::int32_t Abstract();
  // The highlighted sentences as ranges; sentences parted only by tags and
  // units 6 make one range.
  [[nodiscard]] std::int32_t SelectAll();
  [[nodiscard]] std::int32_t Insert(const std::u16string& title);
  [[nodiscard]] std::int32_t Delete(std::int32_t type);
  // 1 characters of all result sentences, 2 their number, 4 characters and 5
  // number of those the rate selects, -1 another type.
  [[nodiscard]] std::int32_t Count(std::int32_t type);
  void PutRateUnit(std::int16_t unit);
  // Rate answers 0 without result sentences and keeps the stored rate.
  [[nodiscard]] std::int32_t GetRate() const { return resultCount == 0 ? 0 : rate; }
  // kind 0 character colours, 1 pattern colours; level 1-3.
  void PutColor(int kind, std::int32_t level, std::uint32_t color);
  void PutGrayout(bool on, bool given);

  // The painter's colours while the highlight is shown. False for a level
  // outside 1-3 (the painter keeps its own colour).
  [[nodiscard]] bool LevelColor(std::int32_t level, std::uint32_t& color) const;
  // The colour of a character without a level. view: whether the painter
  // gives view settings, with their screen type, paper and character colours.
  // False when grey-out is off.
  struct PaintView {
    bool given = false;
    std::int32_t screenType = 0;
    std::uint32_t paper = 0;
    std::uint32_t character = 0;
  };
  [[nodiscard]] bool GrayColor(const PaintView& view, std::uint32_t& color);

  // The document's "Summarizer" stream. Writing answers 1 (also when no
  // display is shown and the stream is removed), -1 when it cannot be made,
  // -3 when a write fails; the summary ranges travel with it while the
  // abstract is shown. Reading answers 1, -2 when a read fails, -21 for a
  // header of another kind; endUnit bounds the summary ranges.
  [[nodiscard]] int WriteStream(platform::Storage& storage, CSummaryRangeTable* ranges);
  [[nodiscard]] int ReadStream(platform::Stream& stream, CSummaryRangeTable* ranges, std::int32_t endUnit);

  // One entry per run of units with a summary level, in text order.
  struct LevelRun {
    std::int32_t start = 0;
    std::int32_t end = 0;  // after the run's last unit
    std::int32_t number = 0;
  };
  // Internal code: 0, or 2 when memory runs out.
  [[nodiscard]] int FillSummaryArray(std::vector<LevelRun>& out);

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
  [[nodiscard]] int MakeResult();
  // Flags of a run.
  static constexpr int kRunAnalyse = 1;
  static constexpr int kRunCharWeights = 2;
  static constexpr int kRunParagraphWeights = 4;
  static constexpr int kRunProperNouns = 8;
  [[nodiscard]] int Summarize(int runFlags);
  [[nodiscard]] int OpenLibrary(SummaryLibraryCalls& library);
  [[nodiscard]] std::vector<std::int32_t> CollectBreaks();
  // One weight per extracted unit: how far it stands out by size and attributes.
  [[nodiscard]] std::vector<std::uint8_t> CharacterWeights();
  [[nodiscard]] std::vector<platform::SummaryParagraphWeight> ParagraphWeights();
  [[nodiscard]] int ShowHighlight(const std::vector<std::uint32_t>& levels);
  [[nodiscard]] int ShowAbstract();
  [[nodiscard]] int BeginDisplayChange(std::uint32_t undoType, bool endStep);
  [[nodiscard]] int ApplyChange(std::int32_t from, std::int32_t to);
  [[nodiscard]] int WriteLevel(std::int32_t first, std::int32_t last, std::uint32_t level);
  [[nodiscard]] int HideParagraphs();
  // The text positions of the main text's units, tags left out.
  [[nodiscard]] std::vector<std::int32_t> UnitPositions();
  [[nodiscard]] std::int32_t SelectedCount() const { return ConvertRate(rateUnit, kUnitSentences, rate); }
  // The frame every operation runs through; body answers an internal code.
  std::int32_t RunOperation(Operation op, const std::function<int()>& body);
  [[nodiscard]] int PrepareText();
  [[nodiscard]] int Extract();
  [[nodiscard]] bool TextChanged();
  // Command 8.
  [[nodiscard]] int RemoveDisplay();
  void TakeSnapshot();
  void RestoreParagraphs();
  [[nodiscard]] int ClearAllLevels();
  // The 52-byte settings record: the settings from the snapshot or as they
  // are, the display bits and the result flag as they are.
  void EncodeSettings(std::uint8_t* record, bool live, bool bigEndian) const;
  void ApplySettings(const std::uint8_t* record, bool bigEndian);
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
  bool resultWasCurrent_ = false;
  // The operation changed what is shown: the text is laid out again.
  bool redraw_ = false;
  platform::SummaryContext context_;
};

// True when a line of extracted text starts a heading (its breaks part the
// sentences before and after it).
[[nodiscard]] bool StartsHeading(std::u16string_view line);

}  // namespace mavo::ovmavo
