#pragma once
// The document's summarizer: its settings, its state word and the replay of
// its undo records 121-123. The automation face ISummarizerInterface reads
// and writes it; the control hears of its display state through the host.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CUndoManager;

// What the summarizer needs of the control.
class SummarizerHost {
 public:
  virtual ~SummarizerHost() = default;
  virtual void SetSummaryStatusFlag(std::uint32_t flag, bool on) = 0;
  // Closes the open undo step.
  virtual void EndUndoStep() = 0;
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
  static constexpr std::uint32_t kStatusEnable = 0x40000000;
  static constexpr std::uint32_t kDisplayBits = kHighlightShown | kAbstractShown | kAbstractWhole;
  // The control's status flags that follow the display state.
  static constexpr std::uint32_t kFlagAbstractShown = 71;
  static constexpr std::uint32_t kFlagSummaryShown = 72;
  // Status answers.
  static constexpr std::int32_t kStatusNotReady = 999;
  // The summarizer command that removes a shown display.
  static constexpr std::int32_t kRemoveDisplay = 8;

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
  // A summarizer command; 0 when it did not run.
  [[nodiscard]] int RunCommand(std::int32_t command);

  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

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
  void Mirror();

  SummarizerHost* host_ = nullptr;
  std::uint32_t flags_ = kTextMayHaveChanged | kStatusEnable;
};

}  // namespace mavo::ovmavo
