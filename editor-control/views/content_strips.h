#pragma once
// Where each page's text lies when an outline-filtered print screen shows
// the text end to end across pages: per paper, each page's body (source)
// and the run of the main flow its strip shows (destination). Made for one
// painting call and grown paper by paper.

#include <cstdint>
#include <functional>
#include <vector>

#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CDrawOptions;
class CGciCanvas;
class ViewSettings;
struct PaintDocument;
struct PaintSettings;

struct ContentStripEntry {
  std::vector<AreaRect> sources;       // the page's body on the paper
  std::vector<AreaRect> destinations;  // (0, start, across, end) in flow positions
  std::int32_t vertical = 0;
  std::int32_t lineOffset = 0;
};

class CContentStripTable {
 public:
  // Comment lines take strip length only when the screen shows them.
  CContentStripTable(CALayoutManager& layout, bool commentLinesShown)
      : layout_(layout), commentLinesShown_(commentLinesShown) {}
  // The comment-line display bit of the screen the settings show.
  [[nodiscard]] static bool CommentLinesShown(const ViewSettings& settings);

  // Entries for every paper from the next one to compute up to paper.
  void ComputeStripsUpTo(std::int32_t paper);
  // False when the paper has no entry.
  [[nodiscard]] bool GetStrips(std::int32_t paper, std::vector<AreaRect>& sources,
                               std::vector<AreaRect>& destinations) const;
  [[nodiscard]] std::int32_t GetStripVertical(std::int32_t paper) const;
  [[nodiscard]] std::int32_t GetStripLineOffset(std::int32_t paper) const;
  [[nodiscard]] std::int32_t EntryCount() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] std::int32_t NextPaper() const { return next_; }

  // The end of the last line of the main flow that fits the destination,
  // walked from its start; -1 when none fits. Each line that fits is told
  // with its distance from the destination's start.
  using FittingLine = std::function<void(std::int32_t line, std::int32_t along)>;
  [[nodiscard]] std::int32_t WalkLines(const AreaRect& destination, std::int32_t lineOffset,
                                       const FittingLine& fits = nullptr) const;

  // The text of the paper's strips onto the canvas, whose origin is the
  // paper's: each strip's lines stacked from its body's start. clip is in
  // paper coordinates.
  void PaintPaperStrips(std::int32_t paper, CGciCanvas& canvas, PaintDocument& document,
                        const PaintSettings& settings, const CDrawOptions& options, const AreaRect& clip);

 private:
  [[nodiscard]] const ContentStripEntry* Entry(std::int32_t paper) const;
  // The main text's direction and line offset at a page's first line.
  void ReadTextAt(std::int32_t page, ContentStripEntry& entry) const;

  CALayoutManager& layout_;
  bool commentLinesShown_;
  std::vector<ContentStripEntry> entries_;
  std::int32_t next_ = 0;
};

}  // namespace mavo::ovmavo
