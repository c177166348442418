#pragma once
// What one paint walk over a page reads: the view settings it paints by (a
// copy the walk may change), which kinds of content it draws, and the record
// every view unit and painter of the page shares. The sheet or the print job
// fills them; units and painters own nothing in them.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/print_settings.h"

namespace mavo::ovmavo {

class CALayoutInterface;
class CALayoutManager;
class CFrameTable;
class CSmIFace;
class DiagramSource;
class RuledLineAccessor;
class TagElementSource;

// Screen type indexes.
inline constexpr std::int32_t kPaintDraft = 0;
inline constexpr std::int32_t kPaintImage = 1;
inline constexpr std::int32_t kPaintPrint = 2;

// Bits of the current screen's second flag word.
inline constexpr std::uint32_t kShowBetweenLines = 0x2;
inline constexpr std::uint32_t kExcludedItems = 0x4;
inline constexpr std::uint32_t kShowText = 0x08;
inline constexpr std::uint32_t kShowDrawingObjects = 0x20;
inline constexpr std::uint32_t kShowRuledLines = 0x400;
// Bits of the current flag word.
inline constexpr std::uint32_t kShowCharAttributes = 0x40;
inline constexpr std::uint32_t kShowIndentMarks = 0x100;
inline constexpr std::uint32_t kShowCommentLines = 0x400;
inline constexpr std::uint32_t kKeisenAsPrint = 0x4000;
inline constexpr std::uint32_t kDrawingMarkers = 0x2000;
inline constexpr std::uint32_t kShowNullKeisenLines = 0x80000;
inline constexpr std::uint32_t kScreenVariant = 0x10000000;
inline constexpr std::uint32_t kClippedInRed = 0x20000000;
// Bits of the page-image display word.
inline constexpr std::uint32_t kShowMarginLines = 0x1;
inline constexpr std::uint32_t kShowCropMarks = 0x2;
inline constexpr std::uint32_t kShowPaper = 0x4;
inline constexpr std::uint32_t kShowShadow = 0x200;
inline constexpr std::uint32_t kEdgeFlagShown = 0x800;
inline constexpr std::uint32_t kShowFrameLinks = 0x1000;
// The page-image flag word's background bit and the option word's pair bit.
inline constexpr std::uint32_t kPaintBackground = 0x1000;
inline constexpr std::uint32_t kOptionPairs = 0x1;

// Frame-display blocks: embedded object, layout box, insert (merge field), figure.
enum PaintFrameBlock : int { kPaintOleFrames = 0, kPaintLayoutFrames = 1, kPaintInsertFrames = 2, kPaintFigures = 3 };
inline constexpr std::uint32_t kFrameShow = 0x1;
inline constexpr std::uint32_t kFrameBorder = 0x4;
inline constexpr std::uint32_t kFrameForceText = 0x8;
inline constexpr std::uint32_t kFrameFigures = 0x10;

struct PaintFrameDisplay {
  std::uint32_t flags = 0x1D;
  COLORREF lineColour = 0x404040;
  std::int32_t kind = 0;
};

struct PaintGrid {
  std::int32_t pattern = 1;
  std::int32_t lineKind = 2;
  std::int32_t unit = 0;
  COLORREF colour = 0xC0C0C0;
  std::int32_t hInterval = 2000;
  std::int32_t vInterval = 2000;
  std::int32_t pitchHInterval = 10;
  std::int32_t pitchVInterval = 10;
  std::int32_t hDivide = 4;
  std::int32_t vDivide = 4;
  std::int32_t pitchHDivide = 4;
  std::int32_t pitchVDivide = 4;
  std::int32_t displayGrid = 0;
  std::int32_t snapMode = 0;
  std::int32_t adjustMargin = 0;
};

// The pane's page-decoration display bits: slots 1-2 and 5-6 (the first two
// kinds) have 0x1 and 0x8, slots 7-8 and 3-4 (the other two) 0x2 and 0x4.
// Slot 0, the page number, has none: it is always shown.
inline constexpr std::uint32_t kAllDecorationsShown = 0xF;
[[nodiscard]] constexpr std::uint32_t DecorationDisplayBit(std::int32_t slot) {
  switch (slot) {
    case 1: case 2: return 0x1;
    case 3: case 4: return 0x4;
    case 5: case 6: return 0x8;
    case 7: case 8: return 0x2;
    default: return 0;
  }
}

// The view settings as painting reads them: the current screen's words and
// the page-image block of the screen shown, by the settings' own names.
struct PaintSettings {
  std::int32_t screenType = kPaintImage;
  std::int32_t secondScreenOption = 0;
  std::uint32_t flags = 0x3FF81FFF;
  std::uint32_t flags2 = 0x42F;
  std::uint32_t attributeDisplay = 0xFFF;
  COLORREF betweenLineColour = 0xC0C0C0;
  std::int32_t keisenWidthRate = 100;
  COLORREF charColour = 0;
  COLORREF backColour = kWhite;
  COLORREF nullKeisenColour = 0xC0C0C0;
  COLORREF markerColour = 0xFF00FF;
  std::int32_t arrowAngle = 300;
  std::int32_t arrowLength = -1;
  std::int32_t zoom = 100;
  // Page-image block.
  std::uint32_t imageFlags = 0x3FF81FFF;
  std::uint32_t displayWord = 0xA54;
  std::uint32_t optionWord = 1;
  COLORREF paperColour = kWhite;
  std::int32_t shadowWidth = 96;
  COLORREF marginLineColour = 0xC0C0C0;
  std::int32_t marginLinePattern = 0;
  COLORREF tomboColour = 0xC0C0C0;
  std::int32_t tomboPattern = 0;
  PaintFrameDisplay frames[4];
  std::uint32_t draftDisplayWord = 0x42;
  std::int32_t mergeRecord = 0;
  std::uint32_t decorationFlags = kAllDecorationsShown;
  PaintGrid grid;

  [[nodiscard]] bool Has(std::uint32_t bits) const { return (flags & bits) != 0; }
  [[nodiscard]] bool Has2(std::uint32_t bits) const { return (flags2 & bits) != 0; }
  void Set2(std::uint32_t bits, bool on) { flags2 = on ? (flags2 | bits) : (flags2 & ~bits); }
  void SetDisplay(std::uint32_t bits, bool on) { displayWord = on ? (displayWord | bits) : (displayWord & ~bits); }
  [[nodiscard]] bool DisplayGrid() const { return grid.displayGrid == 1; }
  [[nodiscard]] bool DisplayBetweenLine() const { return Has2(kShowBetweenLines); }
  [[nodiscard]] bool DisplayMarginLine() const { return (displayWord & kShowMarginLines) != 0; }
  [[nodiscard]] bool DisplayTombo() const { return (displayWord & kShowCropMarks) != 0; }
  [[nodiscard]] bool DisplayFrameLink() const { return (displayWord & kShowFrameLinks) != 0; }
  [[nodiscard]] bool DisplayCharAttribute() const { return Has(kShowCharAttributes); }
  [[nodiscard]] bool DisplayIndentMark() const { return Has(kShowIndentMarks); }
  [[nodiscard]] bool DisplayCommentLine() const { return Has(kShowCommentLines); }
  [[nodiscard]] bool DisplayNullKeisen() const { return Has(kShowNullKeisenLines); }
  [[nodiscard]] bool KeisenDisplayType() const { return Has(kKeisenAsPrint); }
  [[nodiscard]] bool IsPaperDisplay() const { return (displayWord & kShowPaper) != 0; }
  [[nodiscard]] bool IsShadowDisplay() const { return (displayWord & kShowShadow) != 0; }
  [[nodiscard]] bool IsDecorationShown(std::int32_t slot) const {
    const std::uint32_t bit = DecorationDisplayBit(slot);
    return bit == 0 || (decorationFlags & bit) != 0;
  }
};

// Which kinds of content a walk paints; a screen form and a print form.
class CDrawOptions {
 public:
  // The screen: everything, the other areas unless the page painter paints the text.
  CDrawOptions(const PaintSettings& settings, bool pagePainter)
      : mergeRecord(settings.mergeRecord), otherAreas(pagePainter ? 0 : 1) {}
  // A printed paper: subject 0 both, 1 only marked text, 2 only content.
  CDrawOptions(std::int32_t pageOffset, std::int32_t mergeRecord, std::int32_t printSubject, std::int32_t fillRange)
      : pageOffset(pageOffset),
        mergeRecord(mergeRecord),
        markedText(printSubject == 2 ? 0 : 1),
        content(printSubject == 1 ? 0 : 1),
        fillRange(fillRange) {}
  virtual ~CDrawOptions() = default;

  std::int32_t pageOffset = 1;
  std::int32_t mergeRecord = 0;
  std::int32_t markedText = 1;
  std::int32_t content = 1;
  std::int32_t fillRange = 1;
  std::int32_t decoration = 1;       // kind-9 areas of index other than 0
  std::int32_t pageNumberArea = 1;   // kind-9 areas of index 0
  std::int32_t otherAreas = 1;
};

// A printed paper's options, from the print's settings: the first printed
// page shows InitialPageNumber.
class CPrintDrawOptions final : public CDrawOptions {
 public:
  explicit CPrintDrawOptions(const PrintSettingsRecord& settings);
  // A page index plus this base is the number the page shows.
  [[nodiscard]] static std::int32_t PageNumberBase(const PrintSettingsRecord& settings);
};

// Tells whether a page (by number) is painted.
class PageFilter {
 public:
  virtual ~PageFilter() = default;
  [[nodiscard]] virtual bool Accepts(std::int32_t page) const = 0;
};

// The pages first to last (0-based, both painted).
class CPageRangeFilter final : public PageFilter {
 public:
  void SetRange(std::int32_t first, std::int32_t last) {
    first_ = first;
    last_ = std::max(first, last);
  }
  [[nodiscard]] bool Accepts(std::int32_t page) const override { return first_ <= page && page <= last_; }

 private:
  std::int32_t first_ = 0;
  std::int32_t last_ = 10000;
};

// The document's summarizer as it stands when a line is drawn: its colours
// replace the characters' own while its highlight shows. Null without one.
class SummaryPaintSource {
 public:
  virtual ~SummaryPaintSource() = default;
  [[nodiscard]] virtual CSmIFace* Summarizer() const = 0;
};

// The zoom the control's edit-mode object holds while the zoom tool runs.
class EditModeZoomSource {
 public:
  virtual ~EditModeZoomSource() = default;
  // False while no such object is there.
  [[nodiscard]] virtual bool HeldZoom(std::int32_t& zoom) const = 0;
};

// What painting reads of the document beside its layout.
struct PaintDocument {
  CALayoutManager* layout = nullptr;
  CFrameTable* frames = nullptr;
  std::int32_t editMode = 0;
  const EditModeZoomSource* modeZoom = nullptr;
  // The document's option flags (256 its colour table, 512 no page painter).
  std::uint32_t options = 0;
  // The page offset fields and page numbers read while a line is drawn.
  std::int32_t currentPageOffset = 1;
  bool hasDrawingHost = false;
  RuledLineAccessor* ruledLines = nullptr;
  const DiagramSource* diagrams = nullptr;
  const TagElementSource* elements = nullptr;
  const std::vector<COLORREF>* colourTable = nullptr;
  const SummaryPaintSource* summary = nullptr;
};

struct PaintContext {
  PaintDocument* control = nullptr;
  void* sheet = nullptr;  // null when printing
  CGciCanvas* canvas = nullptr;
  CALayoutInterface* cursor = nullptr;
  PaintSettings* settings = nullptr;
  CDrawOptions* options = nullptr;
  const PageFilter* pageFilter = nullptr;
  const AreaRect* clip = nullptr;
  const AreaRect* deviceClip = nullptr;
  std::int32_t partial = 0;
  std::int32_t edgeFlags = 15;
  std::int32_t gridHidden = 0;
};

// 1 when the print screen shows a page range (or an outline filter) and the
// document lets the page painter paint the text.
[[nodiscard]] int UsesPagePainter(const PaintSettings& settings, std::int32_t rangeFirst, std::int32_t rangeLast,
                    std::uint32_t rangeFlag, const PaintDocument* document);

}  // namespace mavo::ovmavo
