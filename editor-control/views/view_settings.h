#pragma once
// All display options of a pane: the record-wide values and one block per
// screen (draft, page image, print). Copied and applied as a whole.

#include <cstdint>

namespace mavo::ovmavo {

// Screen codes of the record's screen type.
inline constexpr std::int32_t kScreenDraft = 0;
inline constexpr std::int32_t kScreenImage = 1;
inline constexpr std::int32_t kScreenPrint = 2;

// Display flag bits of a screen block.
inline constexpr std::uint32_t kShowVScrollBar = 0x1;
inline constexpr std::uint32_t kShowHScrollBar = 0x2;
inline constexpr std::uint32_t kShowReturnMark = 0x10;
inline constexpr std::uint32_t kShowCharAttribute = 0x40;
inline constexpr std::uint32_t kShowTabMark = 0x80;
inline constexpr std::uint32_t kShowIndentMark = 0x100;
inline constexpr std::uint32_t kShowSpaceMark = 0x200;
inline constexpr std::uint32_t kShowKeisenAsPrint = 0x4000;
// Set in all blocks while the control's redraw is off: the draft view leaves
// out its anchor marks and drawing objects.
inline constexpr std::uint32_t kRedrawSuspended = 0x20000;
inline constexpr std::uint32_t kShowSyncButton = 0x100000;
inline constexpr std::uint32_t kShowSplitButton = 0x200000;
inline constexpr std::uint32_t kShowMessageSlot = 0x400000;
inline constexpr std::uint32_t kShowPageFeed = 0x800000;
inline constexpr std::uint32_t kShowColumnBreakMark = 0x1000000;
inline constexpr std::uint32_t kShowXreturnMark = 0x2000000;
inline constexpr std::uint32_t kShowLineBreakMark = 0x4000000;
inline constexpr std::uint32_t kShowAlignMark = 0x8000000;
inline constexpr std::uint32_t kImageVariant = 0x10000000;

// Selectors of the per-screen setters: draft, page image, current, all three, print.
inline constexpr std::int32_t kSelectDraft = 0;
inline constexpr std::int32_t kSelectImage = 1;
inline constexpr std::int32_t kSelectCurrent = 2;
inline constexpr std::int32_t kSelectAll = 3;
inline constexpr std::int32_t kSelectPrint = 4;

struct ScreenViewSettings {
  std::uint32_t flags = 0;             // the kShow* bits
  std::uint32_t betweenLineFlags = 0;  // bit 1 between-lines display
  std::int32_t specialZoom = 104;
  std::uint32_t marginDisplay = 0;  // page image and print: bit 1 margin area
  std::uint32_t marginLine = 0;     // bit 0 margin line
  std::uint32_t oleFrameDisplay = 0;
  std::uint32_t atlasFrameDisplay = 0;
  std::int32_t zoom = 100;             // percent
  std::int32_t backColorType = 1;      // 1 the system colour, else backColor
  std::int32_t charColorType = 1;
  std::uint32_t backColor = 0xFFFFFF;  // page image and print: the paper colour
  std::uint32_t charColor = 0;
  std::int32_t rulerUnit = 0;          // 0 mm, 1 inch, 2 point, 3 character
  std::uint32_t betweenLineColor = 0xC0C0C0;
  std::uint32_t nullKeisenColor = 0xC0C0C0;
  // Page image and print: the other frame blocks, margin lines, crop marks and paper spacing.
  std::uint32_t layoutFrameDisplay = 0x1D;
  std::uint32_t insertFrameDisplay = 0x1D;
  std::uint32_t marginLineColor[2] = {0xC0C0C0, 0xC0C0C0};
  std::int32_t marginLinePattern[2] = {0, 0};
  std::uint32_t tomboColor[2] = {0xC0C0C0, 0xC0C0C0};
  std::int32_t tomboPattern[2] = {0, 0};
  std::int32_t hPaperSpace = 250;
  std::int32_t vPaperSpace = 250;
  std::int32_t keisenWidthRate = 100;  // percent
  std::int32_t multiPageNumber = 1;    // page image and print: papers side by side
  bool caretFreeze = false;
};

// The layout grid, one block for all screens.
struct GridSettings {
  std::int32_t pattern = 1;  // 0-based
  std::int32_t style = 2;
  std::int32_t unit = 0;     // 0-based
  std::uint32_t color = 0xC0C0C0;
  std::int32_t hInterval = 2000;  // hundredths
  std::int32_t vInterval = 2000;
  std::int32_t lcHInterval = 10;
  std::int32_t lcVInterval = 10;
  std::int32_t hSnapDivide = 4;
  std::int32_t vSnapDivide = 4;
  std::int32_t lcHSnapDivide = 4;
  std::int32_t lcVSnapDivide = 4;
  std::int32_t display = 0;
  std::int32_t snapMode = 0;
  std::int32_t adjustMargin = 0;
};

// Draft flag bits.
inline constexpr std::uint32_t kDraftLinePitch = 0x1;
inline constexpr std::uint32_t kDraftLineNumber = 0x4;
inline constexpr std::uint32_t kDraftPageDivide = 0x20;
inline constexpr std::uint32_t kDraftFigureMark = 0x40;

struct ViewSettings {
  std::int32_t screenType = kScreenDraft;
  std::int32_t fullScreen = 0;
  std::int32_t pickOutContents = -1;  // 1 on, -1 off
  std::int32_t charInfoDisplay = 1;
  std::int32_t rankDisplayLevel = -1;
  std::uint32_t draftFlags = 0;  // bit 0 line pitch, 2 line number, 5 page-divide line, 6 figure mark
  std::int32_t gridDisplay = 0;
  std::int32_t linePitchUnit = 0;  // draft, 0-based
  GridSettings grid;
  std::int32_t printScreenFlag = 0;  // 1 while the print view mode is on
  std::uint32_t summaryFlags = 0;     // bit 0 the summary display
  std::uint32_t pageRangeFlags = 0;   // bit 0: the page painter is used when no page range is set
  // The draft footnote area: its height in pixels and whether it is shown.
  std::int32_t footnoteHeight = 0;
  bool footnoteShown = false;
  ScreenViewSettings draft;
  ScreenViewSettings image;
  ScreenViewSettings print;

  ScreenViewSettings& Current() { return screenType == kScreenImage ? image : screenType == kScreenPrint ? print : draft; }
  const ScreenViewSettings& Current() const {
    return screenType == kScreenImage ? image : screenType == kScreenPrint ? print : draft;
  }
  // The page-image block, or the print block while print is current.
  const ScreenViewSettings& PageScreen() const { return screenType == kScreenPrint ? print : image; }

  // The screen block a selector names (3 and others read the current one).
  ScreenViewSettings& Screen(std::int32_t selector);
  const ScreenViewSettings& Screen(std::int32_t selector) const;
  // Sets or clears bits in the blocks a selector names (3: all three).
  void SetFlag(std::int32_t selector, std::uint32_t bits, bool on);
  // The display switches the automation members and the redraw switch set.
  void SetRedrawSuspended(bool on, std::int32_t screen) { SetFlag(screen, kRedrawSuspended, on); }
  void SetDisplaySyncButton(bool on, std::int32_t screen) { SetFlag(screen, kShowSyncButton, on); }
  void SetDisplaySplitButton(bool on, std::int32_t screen) { SetFlag(screen, kShowSplitButton, on); }
  void SetDisplayMessageSlot(bool on, std::int32_t screen) { SetFlag(screen, kShowMessageSlot, on); }
  // Draft filtered by outline rank, contents extraction or summary.
  [[nodiscard]] bool IsOutlineFiltered() const {
    return rankDisplayLevel != -1 || pickOutContents != -1 || (summaryFlags & 1u) != 0;
  }

  // The user's settings sections, each value defaulted when absent.
  void ReadRegistry();
};

}  // namespace mavo::ovmavo
