#pragma once
// Drawing of text that is not document glyphs, and of the glyph runs the
// collectors gather: marks, edit marks, line numbers, mark lines with their
// labels and leaders, all through the text object and the canvas's font cache.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/gci_text.h"
#include "editor-control/rendering/ruled_line_drawing.h"

namespace mavo::ovmavo {

// A run of characters in one font at one vertical position.
struct TextRun {
  CharFontSpec spec;
  std::int32_t key = 0;  // the font cache key of the run's font
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::u16string codes;
  std::vector<std::int32_t> offsets;  // from x, one per character and one after the last
};

// Draws one stored run in its text font under a copy mode.
void DrawRunText(CGciCanvas& canvas, const TextRun& run, const FontCacheContext& context);
void DrawMark(CGciCanvas& canvas, GciPoint position, char16_t code, const CGciText& text);
// The edit-mark font (its vertical form in vertical writing).
void SelectEditMarkFont(CGciText& text, bool vertical);

// Edit-mark codes.
inline constexpr char16_t kMarkIndent = 112;
inline constexpr char16_t kMarkIndentEnd = 113;

struct IndentMark {
  GciPoint position;
  std::int32_t kind = 0;  // 1 red, else magenta
};
struct IndentMarkLine {
  bool displayIndentMark = false;
  bool excluded = false;  // the layout leaves the line out
  std::vector<IndentMark> marks;
  std::optional<GciPoint> firstSpecial;
  std::optional<GciPoint> secondSpecial;
  std::int32_t referenceWidth = 0;
  std::int32_t referenceSize = 0;
  std::int32_t top = 0;
  std::int32_t metrics = 0;  // the sum of the three vertical metrics
  bool vertical = false;
};
void DrawIndentMarks(CGciCanvas& canvas, const IndentMarkLine& line);

// Mark lines: what the painter knows of the pane and the document.
struct TileExtent {
  std::int32_t id = 0;
  std::int32_t width = 0;  // device pixels
};
class MarkLineSource {
 public:
  virtual ~MarkLineSource() = default;
  // The pane's tiles with ids 410, 408, 407 and 405 that exist, in that order.
  virtual std::vector<TileExtent> Tiles() const = 0;
  [[nodiscard]] virtual std::int32_t SheetId() const = 0;
  virtual std::u16string PageStyleName(std::int32_t key) const = 0;
  virtual std::u16string GroupingFileName(std::int32_t index) const = 0;
  virtual COLORREF CharColour() const = 0;
};

inline constexpr std::size_t kMarkLabelBuffer = 50;
// The label of a mark line; empty for a kind that draws nothing. Labels longer
// than the buffer (less its terminator) are cut.
std::u16string MarkLineLabel(std::int32_t kind, std::int32_t value, const MarkLineSource& source);
struct MarkLineGeometry {
  std::int32_t top = 0;
  std::int32_t height = 0;
};
void DrawMarkLine(CGciCanvas& canvas, const MarkLineGeometry& line, std::int32_t kind, std::int32_t value,
                  const MarkLineSource& source);

// The line-number cell is in device pixels; text is the painter's, built once.
void DrawLineNumber(CGciCanvas& canvas, std::int32_t number, std::int32_t lineTop, std::int32_t referenceSize,
                    std::int32_t cellWidth, std::int32_t cellHeight, COLORREF colour, std::optional<CGciText>& text);

struct LeaderRun {
  char16_t character = u'・';
  std::int32_t alignment = 1;  // 0, 1 or 2
  GciRect box;
  std::optional<CharFontSpec> spec;
  std::int32_t lineKind = 1;
  COLORREF colour = 0;  // 0: the view's character colour
};
// The advance when the text library cannot measure the character.
inline constexpr std::int32_t kLeaderDefaultAdvance = 353;
void DrawLeader(CGciCanvas& canvas, const LeaderRun& run, const FontCacheContext& context);
void DrawLeaderLine(CGciCanvas& canvas, const LeaderRun& run, COLORREF charColour);

// Unites the boxes of characters of layout kind 2 and outlines them.
class CRunOutlineCollector {
 public:
  void Add(std::int32_t layoutKind, const GciRect& box);
  void Draw(CGciCanvas& canvas, COLORREF colour);

 private:
  GciRect box_;
};

}  // namespace mavo::ovmavo
