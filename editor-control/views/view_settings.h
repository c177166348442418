#pragma once
// All display options of a pane: the common block, one record per screen
// (draft, page image, print), the grid and the option word. A value: readers
// copy it, change the copy and hand it back to the pane or the manager.

#include <cstddef>
#include <cstdint>

namespace mavo::ovmavo {

class BigEndianReader;
class BigEndianWriter;

// Screen codes of the record's screen type.
inline constexpr std::int32_t kScreenDraft = 0;
inline constexpr std::int32_t kScreenImage = 1;
inline constexpr std::int32_t kScreenPrint = 2;

// Display flag bits of a screen record.
inline constexpr std::uint32_t kShowVScrollBar = 0x1;
inline constexpr std::uint32_t kShowHScrollBar = 0x2;
inline constexpr std::uint32_t kShowVRuler = 0x4;  // draft: the line attribute column
inline constexpr std::uint32_t kShowHRuler = 0x8;
inline constexpr std::uint32_t kShowReturnMark = 0x10;
inline constexpr std::uint32_t kShowCharAttribute = 0x40;
inline constexpr std::uint32_t kShowTabMark = 0x80;
inline constexpr std::uint32_t kShowIndentMark = 0x100;
inline constexpr std::uint32_t kShowSpaceMark = 0x200;
inline constexpr std::uint32_t kShowCommentLine = 0x400;
inline constexpr std::uint32_t kShowRulerCaretMark = 0x800;
inline constexpr std::uint32_t kPrintScreenShown = 0x1000;
inline constexpr std::uint32_t kShowKeisenAsPrint = 0x4000;
// Set in every record while the control's drawing is off: sheets, bars and
// feedback paint nothing, scrolls move no pixels.
inline constexpr std::uint32_t kRedrawSuspended = 0x20000;
inline constexpr std::uint32_t kShowNullKeisen = 0x80000;
inline constexpr std::uint32_t kShowSyncButton = 0x100000;
inline constexpr std::uint32_t kShowSplitButton = 0x200000;
inline constexpr std::uint32_t kShowMessageSlot = 0x400000;
inline constexpr std::uint32_t kShowPageFeed = 0x800000;
inline constexpr std::uint32_t kShowColumnBreakMark = 0x1000000;
inline constexpr std::uint32_t kShowXreturnMark = 0x2000000;
inline constexpr std::uint32_t kShowLineBreakMark = 0x4000000;
inline constexpr std::uint32_t kShowAlignMark = 0x8000000;
inline constexpr std::uint32_t kImageVariant = 0x10000000;

// Display flags 2.
inline constexpr std::uint32_t kShowBetweenLine = 0x2;

// Display word (page image and print).
inline constexpr std::uint32_t kShowMarginLine = 0x1;
inline constexpr std::uint32_t kShowTombo = 0x2;
inline constexpr std::uint32_t kShowMarginLine2 = 0x10;
inline constexpr std::uint32_t kShowTombo2 = 0x40;
inline constexpr std::uint32_t kShowAnchorMark = 0x80;
inline constexpr std::uint32_t kMultiPageSuppressed = 0x100;
inline constexpr std::uint32_t kShowFrameLink = 0x1000;
// Display word 2.
inline constexpr std::uint32_t kPageBit = 0x1;
inline constexpr std::uint32_t kShowMarginArea = 0x2;
inline constexpr std::uint32_t kActivateOleFrame = 0x10;

// Frame display flags.
inline constexpr std::uint32_t kFrameShown = 0x1;
inline constexpr std::uint32_t kFrameLineShown = 0x4;

// Draft flag bits.
inline constexpr std::uint32_t kDraftLinePitch = 0x1;
inline constexpr std::uint32_t kDraftLineNumber = 0x4;
inline constexpr std::uint32_t kDraftFootnotePart = 0x8;
inline constexpr std::uint32_t kDraftSideArea = 0x10;
inline constexpr std::uint32_t kDraftPageDivide = 0x20;
inline constexpr std::uint32_t kDraftFigureMark = 0x40;

// Selectors every accessor takes: draft, page image, current, all three, print.
inline constexpr std::int32_t kSelectDraft = 0;
inline constexpr std::int32_t kSelectImage = 1;
inline constexpr std::int32_t kSelectCurrent = 2;
inline constexpr std::int32_t kSelectAll = 3;
inline constexpr std::int32_t kSelectPrint = 4;

// Base of every block; version 2 is the stored form's version. The stored
// form is a sub-block of the document's view settings: id, length, content.
class CSettingsBlock {
 public:
  virtual ~CSettingsBlock() = default;
  // Every field back to what a default-constructed block of the same kind has.
  virtual void Reset() = 0;
  // Bytes of the stored content for the block's version, extension included.
  [[nodiscard]] virtual std::size_t GetStreamSize() const = 0;
  // A reader that runs out stops there: the fields after keep their values.
  virtual void Read(BigEndianReader& in) = 0;
  virtual void Write(BigEndianWriter& out) const = 0;
  [[nodiscard]] virtual std::int32_t GetBlockId() const = 0;
  // False when nothing was read; the caller then upgrades an older block.
  [[nodiscard]] virtual bool ReadExtension(BigEndianReader&) { return true; }
  virtual void WriteExtension(BigEndianWriter&) const {}
  virtual void UpgradeOldVersion() {}

  // The version is how the block is stored, not a setting: equal blocks of
  // different versions are equal.
  bool operator==(const CSettingsBlock&) const { return true; }

  std::int32_t version = 2;

 protected:
  CSettingsBlock() = default;
  CSettingsBlock(const CSettingsBlock&) = default;
  CSettingsBlock& operator=(const CSettingsBlock&) = default;
};

class CViewSettingsCommon final : public CSettingsBlock {
 public:
  void Reset() override { *this = CViewSettingsCommon(); }
  [[nodiscard]] std::size_t GetStreamSize() const override { return 8; }
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] std::int32_t GetBlockId() const override { return 3; }

  std::int32_t screenType = kScreenImage;
  std::int32_t fullScreen = 0;
  std::int32_t printScreenFlag = 0;
  std::int32_t charInfoDisplay = 1;
  std::int32_t oldRecordFlag = 0;
};

class CScreenSettings : public CSettingsBlock {
 public:
  [[nodiscard]] std::size_t GetStreamSize() const override { return kBaseSize + GetExtensionSize(); }
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] bool ReadExtension(BigEndianReader& in) override;
  void WriteExtension(BigEndianWriter& out) const override;
  // The stored bytes of the version-2 extension of the record's own fields.
  [[nodiscard]] virtual std::size_t GetExtensionSize() const { return version == 2 ? 12 : 0; }
  bool operator==(const CScreenSettings&) const = default;

  std::int32_t zoom = 100;  // percent
  std::int32_t backColorType = 1;  // 1: the system window colour
  std::int32_t charColorType = 1;  // 1: the system window-text colour
  std::int32_t rulerUnit = 0;      // 0 mm, 1 inch, 2 point, 3 character
  std::int32_t figureLengthB = -1;
  std::int32_t figureLengthA = 300;
  std::uint32_t backColor = 0xFFFFFF;
  std::uint32_t charColor = 0;
  std::uint32_t figureColor = 0xFF00FF;
  std::uint32_t nullKeisenColor = 0xC0C0C0;
  std::uint32_t flags = 0x3FF81FFF;
  std::int32_t keisenWidthRate = 100;  // percent
  std::uint32_t flags2 = 0x42F;
  std::uint32_t betweenLineColor = 0xC0C0C0;
  std::uint32_t flags3 = 0xFFF;

 protected:
  static constexpr std::size_t kBaseSize = 48;
  CScreenSettings() = default;
  // The base fields as a record of any zoom.
  void WriteBase(BigEndianWriter& out, std::int32_t storedZoom) const;
};

class CDraftScreenSettings final : public CScreenSettings {
 public:
  void Reset() override { *this = CDraftScreenSettings(); }
  [[nodiscard]] std::size_t GetStreamSize() const override { return kBaseSize + 28 + GetExtensionSize(); }
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] bool ReadExtension(BigEndianReader& in) override;
  void WriteExtension(BigEndianWriter& out) const override;
  void UpgradeOldVersion() override;
  [[nodiscard]] std::size_t GetExtensionSize() const override { return version == 2 ? 12 + 16 : 0; }
  [[nodiscard]] std::int32_t GetBlockId() const override { return 1; }
  bool operator==(const CDraftScreenSettings&) const = default;
  // Rank filter, contents extraction or summary display on.
  [[nodiscard]] bool IsOutlineFiltered() const { return rankDisplayLevel != -1 || pickOutContents != -1 || (summaryFlags & 1u) != 0; }

  std::int32_t linePitchUnit = 0;
  std::int32_t sideAreaAtTop = 0;  // nonzero: the side area is a band at the top
  std::int32_t sideColumnWidth = 0;
  std::int32_t footnoteHeight = 0;  // pixels; 0 again when the outline views are rebuilt
  std::int32_t bandLineCount = 5;
  std::uint32_t draftFlags = 0x42;
  std::int32_t zoomCode = 0;
  std::int32_t rankDisplayLevel = -1;
  std::int32_t pickOutContents = -1;  // 1 on, -1 off
  std::uint32_t summaryFlags = 0;
};

struct FrameDisplay {
  bool operator==(const FrameDisplay&) const = default;
  std::uint32_t flags = 0x1D;
  std::uint32_t lineColor = 0x404040;
  std::int32_t kind = 0;
  std::uint32_t secondColor = 0xFF0000;
  std::int32_t value = 0;
};

struct ColorPattern {
  bool operator==(const ColorPattern&) const = default;
  std::uint32_t color = 0xC0C0C0;
  std::int32_t pattern = 0;
};

// Frame display blocks, in stored order.
enum FrameBlock : int { kOleFrames = 0, kLayoutFrames = 1, kInsertFrames = 2, kAtlasFrames = 3 };

class CImageScreenSettings : public CScreenSettings {
 public:
  CImageScreenSettings();
  void Reset() override;
  [[nodiscard]] std::size_t GetStreamSize() const override { return kBaseSize + 156 + GetExtensionSize(); }
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] bool ReadExtension(BigEndianReader& in) override;
  void WriteExtension(BigEndianWriter& out) const override;
  void UpgradeOldVersion() override;
  [[nodiscard]] std::size_t GetExtensionSize() const override { return version == 2 ? 12 + 4 : 0; }
  [[nodiscard]] std::int32_t GetBlockId() const override { return 2; }
  bool operator==(const CImageScreenSettings&) const = default;

  FrameDisplay frames[4];
  ColorPattern marginLine;  // first sets: the page painter's
  ColorPattern tombo;
  ColorPattern marginLine2;  // second sets: the frame view unit's
  ColorPattern tombo2;
  ColorPattern fifth{0xFFFFFF, 0};
  std::uint32_t paperColor = 0xFFFFFF;
  std::uint32_t furtherColor = 0x808080;
  std::int32_t furtherValue = 96;
  std::int32_t zoomCode = 2;
  std::int32_t hPaperSpace = 250;
  std::int32_t vPaperSpace = 250;
  std::int32_t multiPageNumber = 1;
  std::int32_t paperColorType = 0;  // 1: the system window colour
  std::uint32_t displayWord = 0xA54;
  std::uint32_t displayWord2 = 1;
};

class CPrintScreenSettings final : public CImageScreenSettings {
 public:
  CPrintScreenSettings();
  // Shared with the page-image record: takes the page-image defaults.
  void Reset() override { CImageScreenSettings::Reset(); }
  [[nodiscard]] std::int32_t GetBlockId() const override { return 6; }
};

class CGridSettings final : public CSettingsBlock {
 public:
  void Reset() override { *this = CGridSettings(); }
  [[nodiscard]] std::size_t GetStreamSize() const override { return 52; }
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] std::int32_t GetBlockId() const override { return 0; }
  bool operator==(const CGridSettings&) const = default;

  std::int32_t pattern = 1;  // 0-based; 3 the second snapping rule
  std::int32_t style = 2;
  std::int32_t unit = 0;  // 0-based; 3 counts lines and characters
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

class CViewSettingsOption final : public CSettingsBlock {
 public:
  void Reset() override { *this = CViewSettingsOption(); }
  [[nodiscard]] std::size_t GetStreamSize() const override { return 4; }
  // Reading drops the word: the merge record shown is never the document's.
  void Read(BigEndianReader& in) override;
  void Write(BigEndianWriter& out) const override;
  [[nodiscard]] std::int32_t GetBlockId() const override { return 4; }

  std::int32_t option = 0;  // the current mail-merge record
};

class ViewSettings {
 public:
  ViewSettings();
  ViewSettings(const ViewSettings& other);
  ViewSettings& operator=(const ViewSettings& other);

  CViewSettingsCommon common;
  CDraftScreenSettings draft;
  CImageScreenSettings image;
  CGridSettings grid;
  CViewSettingsOption option;
  CPrintScreenSettings print;
  // Outside the stored blocks: the page-range flag word (bit 0 read by the
  // page painter test when no range is set) and the caret-freeze switch.
  std::uint32_t pageRangeFlags = 0;
  bool caretFreeze = false;
  // Which page decorations the pane shows: 0x1 and 0x8 the first two kinds,
  // 0x2 and 0x4 the other two.
  std::uint32_t decorationFlags = 0xF;

  [[nodiscard]] std::int32_t ScreenType() const { return common.screenType; }
  // 0 draft, 1 page image, 2 print; other values change nothing.
  void SetScreenType(std::int32_t index);
  void SetPrintScreenFlag(bool on);
  [[nodiscard]] bool IsOutlineFiltered() const { return draft.IsOutlineFiltered(); }
  // Fills the record from the user's settings sections; a missing section or
  // value takes its default. Never fails.
  void ReadUserSettings();
  // The settings a pane shows alike: the char information display, the
  // old-record flag and the stored versions do not take part.
  [[nodiscard]] bool Equals(const ViewSettings& other) const;
  // The current record again after the common block was read in place.
  void FollowScreenType() { current_ = RecordOfType(common.screenType); }

  CScreenSettings& Current() { return *current_; }
  const CScreenSettings& Current() const { return *current_; }
  // The record a selector names for reading (0, 1, 4; others the current one).
  CScreenSettings& GetScreenSettings(std::int32_t selector);
  const CScreenSettings& GetScreenSettings(std::int32_t selector) const;
  // The page-image or print record an image-only getter reads.
  const CImageScreenSettings& GetImageSettings(std::int32_t selector) const;
  CImageScreenSettings& GetImageSettings(std::int32_t selector);

  // Runs change on every record the selector names: base rule (3 all three)
  // or image-only rule (0 none, 3 page image and print).
  template <class Change>
  void ForScreens(std::int32_t selector, Change change);
  template <class Change>
  void ForImageScreens(std::int32_t selector, Change change);

  // ---- Setters (value, selector) ------------------------------------------
  void SetZoom(std::int32_t zoom, std::int32_t selector);
  void SetBackColorType(std::int32_t type, std::int32_t selector);
  void SetCharColorType(std::int32_t type, std::int32_t selector);
  void SetBackColor(std::uint32_t color, std::int32_t selector);
  void SetCharColor(std::uint32_t color, std::int32_t selector);
  void SetNullKeisenColor(std::uint32_t color, std::int32_t selector);
  void SetRulerUnit(std::int32_t unit, std::int32_t selector);
  void StoreKeisenWidthRate(std::int32_t rate, std::int32_t selector);
  void SetBetweenLineColor(std::uint32_t color, std::int32_t selector);
  // One bit of display flags, 2 or 3; nonzero sets.
  void SetDisplayFlag(std::uint32_t bit, std::int32_t value, std::int32_t selector);
  void SetDisplayFlag2(std::uint32_t bit, std::int32_t value, std::int32_t selector);
  void SetDisplayFlag3(std::uint32_t bit, std::int32_t value, std::int32_t selector);
  void SetDisplayVScrollBar(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowVScrollBar, v, s); }
  void SetDisplayHScrollBar(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowHScrollBar, v, s); }
  void SetDisplayVRuler(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowVRuler, v, s); }
  void SetDisplayHRuler(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowHRuler, v, s); }
  void SetDisplayCommentLine(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowCommentLine, v, s); }
  void SetRedrawSuspended(std::int32_t v, std::int32_t s) { SetDisplayFlag(kRedrawSuspended, v, s); }
  void SetDisplaySyncButton(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowSyncButton, v, s); }
  void SetDisplaySplitButton(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowSplitButton, v, s); }
  void SetDisplayMessageSlot(std::int32_t v, std::int32_t s) { SetDisplayFlag(kShowMessageSlot, v, s); }
  void SetScreenVariantFlag(std::int32_t v, std::int32_t s) { SetDisplayFlag(kImageVariant, v, s); }
  void SetDisplayBetweenLine(std::int32_t v, std::int32_t s) { SetDisplayFlag2(kShowBetweenLine, v, s); }

  // Image-only setters.
  void SetImageZoomCode(std::int32_t code, std::int32_t selector);
  void SetPaperColorType(std::int32_t type, std::int32_t selector);
  void SetPaperColor(std::uint32_t color, std::int32_t selector);
  void SetPaperSpace(std::int32_t h, std::int32_t v, std::int32_t selector);
  void SetMultiPageNumber(std::int32_t n, std::int32_t selector);
  void SetDisplayWord(std::uint32_t bit, std::int32_t value, std::int32_t selector);
  void SetDisplayWord2(std::uint32_t bit, std::int32_t value, std::int32_t selector);
  void SetMultiPageSuppressed(std::int32_t v, std::int32_t s) { SetDisplayWord(kMultiPageSuppressed, v, s); }
  void SetDisplayMarginLine(std::int32_t v, std::int32_t s) { SetDisplayWord(kShowMarginLine, v, s); }
  void SetDisplayTombo(std::int32_t v, std::int32_t s) { SetDisplayWord(kShowTombo, v, s); }
  void SetDisplayMarginLine2(std::int32_t v, std::int32_t s) { SetDisplayWord(kShowMarginLine2, v, s); }
  void SetDisplayTombo2(std::int32_t v, std::int32_t s) { SetDisplayWord(kShowTombo2, v, s); }
  void SetDisplayFrameLink(std::int32_t v, std::int32_t s) { SetDisplayWord(kShowFrameLink, v, s); }
  void SetDisplayMarginArea(std::int32_t v, std::int32_t s) { SetDisplayWord2(kShowMarginArea, v, s); }
  void SetActivateOleFrame(std::int32_t v, std::int32_t s) { SetDisplayWord2(kActivateOleFrame, v, s); }
  // Both sets of margin lines or crop marks.
  void SetMarginLineColor(std::uint32_t color, std::int32_t selector);
  void SetMarginLinePattern(std::int32_t pattern, std::int32_t selector);
  void SetTomboColor(std::uint32_t color, std::int32_t selector);
  void SetTomboPattern(std::int32_t pattern, std::int32_t selector);
  void SetFrameDisplay(FrameBlock block, const FrameDisplay& display, std::int32_t selector);
  // The colour behind the pages of the screen shown.
  void SetBackOrPaperColor(std::uint32_t color, std::int32_t selector);

  // ---- Getters --------------------------------------------------------------
  [[nodiscard]] std::uint32_t GetCharColor(std::int32_t selector) const;
  [[nodiscard]] std::uint32_t GetBackColor(std::int32_t selector) const;
  [[nodiscard]] std::uint32_t GetPaperColorValue(std::int32_t selector) const;
  [[nodiscard]] std::uint32_t GetPaperColor(std::int32_t selector) const;
  [[nodiscard]] std::int32_t GetImageZoomCode(std::int32_t selector) const { return GetImageSettings(selector).zoomCode; }
  [[nodiscard]] std::int32_t GetMultiPageNumber(std::int32_t selector) const { return GetImageSettings(selector).multiPageNumber; }
  [[nodiscard]] bool IsMultiPageSuppressed(std::int32_t selector) const {
    return (GetImageSettings(selector).displayWord & kMultiPageSuppressed) != 0;
  }
  // Null for selectors 0 and 3.
  const FrameDisplay* GetFrameDisplay(FrameBlock block, std::int32_t selector) const;

 private:
  CScreenSettings* RecordOfType(std::int32_t type);
  CScreenSettings* current_;
};

template <class Change>
void ViewSettings::ForScreens(std::int32_t selector, Change change) {
  switch (selector) {
    case kSelectDraft: change(static_cast<CScreenSettings&>(draft)); return;
    case kSelectImage: change(static_cast<CScreenSettings&>(image)); return;
    case kSelectCurrent: change(*current_); return;
    case kSelectAll:
      change(static_cast<CScreenSettings&>(draft));
      change(static_cast<CScreenSettings&>(image));
      change(static_cast<CScreenSettings&>(print));
      return;
    case kSelectPrint: change(static_cast<CScreenSettings&>(print)); return;
    default: return;
  }
}

template <class Change>
void ViewSettings::ForImageScreens(std::int32_t selector, Change change) {
  switch (selector) {
    case kSelectImage: change(static_cast<CImageScreenSettings&>(image)); return;
    case kSelectCurrent:
      change(common.screenType == kScreenPrint ? static_cast<CImageScreenSettings&>(print) : image);
      return;
    case kSelectAll:
      change(static_cast<CImageScreenSettings&>(image));
      change(static_cast<CImageScreenSettings&>(print));
      return;
    case kSelectPrint: change(static_cast<CImageScreenSettings&>(print)); return;
    default: return;
  }
}

}  // namespace mavo::ovmavo
