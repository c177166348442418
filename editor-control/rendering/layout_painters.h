#pragma once
// Painters walk the laid-out items under a layout cursor and draw each line
// they meet without building view units: the draft view's text painter, the
// page text painter that flows the lines of one text area into a target
// rectangle, and the side columns' line number and line pitch painters.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/layout/layout_area.h"
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/view_keisen.h"

namespace mavo::ovmavo {

class CALayoutInterface;
class CALayoutManager;
struct ComposedLine;

// Bands of a line: draw its marks, its separator, its ruled lines.
inline constexpr std::uint32_t kBandMarks = 1;
inline constexpr std::uint32_t kBandSeparator = 2;
inline constexpr std::uint32_t kBandRuled = 4;

// The line-number label: "~" and four blanks for a continuation line, else
// index + 1 right-aligned in five columns.
std::u16string FormatLineNumberLabel(bool continuation, std::int32_t lineIndex);
// The pitch label in unit 0 millimetres, 1 inches, 2 points.
std::u16string FormatLinePitchLabel(std::int32_t pitch, std::int32_t unit);
// Digits of value right-aligned in columns (at most 30), padded with "0" or blanks.
std::u16string FormatColumns(std::int64_t value, std::int32_t columns, bool zeroPad);

// Base band test: 7 when the line overlaps [top, bottom), 2 when it only touches it.
[[nodiscard]] std::uint32_t BaseLineBands(std::int32_t lineTop, std::int32_t lineBottom, std::int32_t top, std::int32_t bottom);

// What the painters know of the line being drawn.
struct PainterLine {
  std::int32_t top = 0;
  std::int32_t height = 0;
  bool continuation = false;
  bool hasParagraphRecord = true;
  std::uint32_t paragraphFlags = 0;
  bool paragraphRuled = false;
  bool hasBorders = false;
  std::int32_t indexInPage = 0;
  std::int32_t lastIndexInPage = 0;
  bool markLine = false;
  std::int32_t typeWord = 0;
  std::int32_t pitch = 0;
  bool notNumbered = false;
  [[nodiscard]] std::int32_t Foot() const { return top + height; }
};

struct PainterSetup {
  PaintDocument* control = nullptr;
  CALayoutManager* layout = nullptr;
  const PaintSettings* settings = nullptr;
  CGciCanvas* canvas = nullptr;
  // The sheet's deferred layer flags and their phase (0 hide, 1 none, 2 show only).
  std::uint32_t layerFlags = 0;
  std::int32_t phase = 1;
  bool hideDrawingObjects = false;
};

class CViewPainter {
 public:
  explicit CViewPainter(const PainterSetup& setup);
  virtual ~CViewPainter() = default;
  CViewPainter(const CViewPainter&) = delete;
  CViewPainter& operator=(const CViewPainter&) = delete;

  // Walks the cursor over rect (the caller makes the cursor over the rectangle).
  virtual void Paint(CALayoutInterface& cursor, const AreaRect& rect, const AreaRect& deviceRect, bool deviceTest);
  virtual void FillBackground(const AreaRect& rect);
  virtual void BeginPaint(const AreaRect& rect);
  virtual void EndPaint();
  virtual void WalkItems(CALayoutInterface& cursor) = 0;
  virtual void DrawLine(CALayoutInterface& cursor, const PainterLine& line) = 0;
  virtual void DrawBetweenLine(const PainterLine& line);
  virtual void ApplyLayerFilter();
  [[nodiscard]] virtual std::uint32_t GetLineBands(const PainterLine& line) const;
  [[nodiscard]] bool IsHiddenParagraph(std::uint32_t paragraphFlags) const;

  const PaintSettings& Settings() const { return settings_; }
  // What the line under the cursor is, for the walks.
  static PainterLine ReadLine(const CALayoutInterface& cursor);

 protected:
  PainterSetup setup_;
  PaintSettings settings_;
  AreaRect rect_;
  AreaRect deviceRect_;
  AreaRect requested_;
  bool deviceTest_ = false;
};

class CTextPainter : public CViewPainter {
 public:
  using CViewPainter::CViewPainter;
  void Paint(CALayoutInterface& cursor, const AreaRect& rect, const AreaRect& deviceRect, bool deviceTest) override;
  void EndPaint() override;
  void WalkItems(CALayoutInterface& cursor) override;
  void DrawLine(CALayoutInterface& cursor, const PainterLine& line) override;
  [[nodiscard]] std::uint32_t GetLineBands(const PainterLine& line) const override;
  void DrawRangeBoxes(const PainterLine& line);
  virtual void DrawLineMarks(CALayoutInterface& cursor, const PainterLine& line);
  void DrawRuledLines(CALayoutInterface& cursor, const PainterLine& line);
  void FlushBorders();
  [[nodiscard]] std::int32_t LargestLineEnd() const { return largestEnd_; }

 protected:
  // Where the ruled lines of the cursor's line go on the canvas.
  [[nodiscard]] virtual RowMapping RowPlacement(const CALayoutInterface& cursor, const PainterLine& line) const;

  const ComposedLine* composed_ = nullptr;
  CBorderCollector collector_;
  bool bordersPending_ = false;
  std::int32_t largestEnd_ = 0;
};

// Flows the main text's lines of one run of draft positions into a target
// rectangle: each line a line's extent and the gap after the one before,
// from the source's start.
class CPageTextPainter final : public CTextPainter {
 public:
  CPageTextPainter(const PainterSetup& setup, const CDrawOptions& options) : CTextPainter(setup), options_(options) {}
  // target: what to paint, in flow positions along its top and bottom (its
  // left and right run across); area: the run of draft positions (left,
  // start, across, end); source: where the text lies, its start (its left
  // when vertical, else its top) the flow's first position.
  void DrawArea(const AreaRect& target, const AreaRect& area, bool vertical, const AreaRect& source,
                std::int32_t gap);
  void BeginPaint(const AreaRect& rect) override;
  void DrawLine(CALayoutInterface& cursor, const PainterLine& line) override;
  void DrawLineMarks(CALayoutInterface& cursor, const PainterLine& line) override;
  // Target and source positions of the lines flowed, from the start of the flow.
  const std::vector<std::int32_t>& TargetPositions() const { return targets_; }
  const std::vector<std::int32_t>& SourcePositions() const { return sources_; }

 protected:
  [[nodiscard]] RowMapping RowPlacement(const CALayoutInterface& cursor, const PainterLine& line) const override;

 private:
  // The canvas point where the current line's flow position starts: its
  // top left, or its top right when the flow runs from right to left.
  [[nodiscard]] GciPoint FlowOrigin() const;
  // The target in canvas coordinates.
  [[nodiscard]] AreaRect CanvasClip() const;

  CDrawOptions options_;
  std::vector<std::int32_t> targets_;
  std::vector<std::int32_t> sources_;
  bool vertical_ = false;
  AreaRect target_;
  AreaRect source_;
  std::int32_t gap_ = 0;
  std::int32_t flow_ = 0;
  std::int32_t sourceEnd_ = 0;
};

class CLineLabelPainter : public CViewPainter {
 public:
  using CViewPainter::CViewPainter;
  void WalkItems(CALayoutInterface& cursor) override;
  void DrawLine(CALayoutInterface& cursor, const PainterLine& line) override;
  // Empty: no label for this line.
  virtual std::u16string FormatLabel(const PainterLine& line) const = 0;
};

class CLineNumberPainter final : public CLineLabelPainter {
 public:
  using CLineLabelPainter::CLineLabelPainter;
  std::u16string FormatLabel(const PainterLine& line) const override {
    return FormatLineNumberLabel(line.continuation, line.indexInPage);
  }
};

class CLinePitchPainter final : public CLineLabelPainter {
 public:
  CLinePitchPainter(const PainterSetup& setup, std::int32_t unit) : CLineLabelPainter(setup), unit_(unit) {}
  std::u16string FormatLabel(const PainterLine& line) const override;

 private:
  std::int32_t unit_;
};

}  // namespace mavo::ovmavo
