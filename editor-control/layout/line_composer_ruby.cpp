// What a loaded line lays out apart into the composer's second work line,
// for painting: the reading of one ruby base, at half size over its base,
// and the text a unit 6 stands for (a run set across a vertical line).

#include <algorithm>
#include <climits>

#include "editor-control/layout/char_layout_format.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/char_format.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {
// Fills the composer's second line box from a line already loaded into another box, either with a
// ruby reading or with the content behind a unit 6. The box methods check their own state and pass
// on to the composer, which finds the nth base or unit among the loaded cells, walks the matching
// element part in the text and makes one cell per character. Horizontal placement comes from the
// base or unit cell, vertical placement from the line's character alignment. Both loads share that
// one box, so each replaces what the other left there.
constexpr std::uint16_t kRubyElement = 5;
constexpr std::uint16_t kRubyTextPart = 1;
// A unit 6 sits in an element's first part and stands for its second.
constexpr std::uint16_t kUnitContentPart = 1;
constexpr char16_t kSeparateContentUnit = 6;
constexpr std::uint16_t kDistribute = 0x2;
constexpr std::uint16_t kCentre = 0x8;
constexpr std::uint16_t kEnd = 0x10;
constexpr std::int32_t kPerMille = 1000;
// A glyph's own base line lies at 900/1024 of its height.
constexpr std::int64_t kBaseLineNum = 900;
constexpr std::int64_t kBaseLineDen = 1024;
// Elements nest no deeper than this.
constexpr int kMaxNesting = 64;

// Multiplies in 64 bits so that a large size cannot overflow before the division, which drops the
// fraction: 250 at 1500 per mille gives 375.
std::int32_t Scale(std::int32_t value, std::int32_t perMille) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(value) * perMille / kPerMille);
}
// The distance from a glyph's top down to its base line, rounded down: a height of 200 gives 175.
std::int32_t BaseLinePart(std::int32_t height) {
  return static_cast<std::int32_t>(height * kBaseLineNum / kBaseLineDen);
}
}  // namespace

// Works only on a box that holds a loaded line. The second box itself is turned away, since
// loading would clear the cells being read. A null answer covers both a failure and an empty
// reading.
CLineBox* CLineBox::LoadRubyText(std::int32_t n) {
  if (!owner_ || loadKind_ != kLoadedLine || loadedLine_ < 0) return nullptr;
  CLineBox* ruby = owner_->GetSecondLineBox();
  if (!ruby || ruby == this) return nullptr;
  return owner_->LoadRubyText(loadedLine_, *this, n) > 0 ? ruby : nullptr;
}

CLineBox* CLineBox::LoadUnitContent(std::int32_t n) {
  if (!owner_ || loadKind_ != kLoadedLine || loadedLine_ < 0) return nullptr;
  CLineBox* content = owner_->GetSecondLineBox();
  if (!content || content == this) return nullptr;
  return owner_->LoadUnitContent(loadedLine_, *this, n) > 0 ? content : nullptr;
}

// With a null out it only measures, adding up count, advance and height; unit is read only when
// out is given and must then be valid. Returns false when no character was counted.
bool CLineComposer::LayoutUnitContent(std::int32_t position, CLineBox* out, const LayoutCell* unit,
                                      UnitContent& content) {
  content = UnitContent{};
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  if (!elements) return false;
  const std::int32_t element = elements->FindEnclosingElement(position);
  const std::int32_t run = element >= 0 ? elements->FindPart(element, kUnitContentPart) : -1;
  // The content part has to start after the unit, so a unit that does not stand ahead of it gets
  // no content.
  if (run <= 0 || run <= position) return false;
  // The walk moves the part's position to look up each character's font and format; it is put back
  // at the end.
  const std::int32_t saved = part->GetPosition();
  const std::int32_t end = elements->GetPartEnd(run) - tag::kPartCloseLength;
  for (std::int32_t p = SkipTags(run + tag::kPartOpenLength); p < end; p = NextLayoutPosition(p)) {
    part->SetPosition(p);
    char16_t code = 0;
    const auto font = CharLayoutFont(*part, code);
    const CharFormat f = CharLayoutFormat(*part);
    code = UnitAt(p);
    const std::int32_t w = MeasureCharacter(p, code, font);
    const std::int32_t h = Scale(f.charSize, f.vertRatio);
    if (out) {
      // When no further cell can be had the walk ends, and count still matches the cells already
      // filled.
      if (!out->Reserve(content.count + 1)) break;
      LayoutCell& cell = *out->GetCell(content.count);
      cell = LayoutCell{};
      cell.position = p;
      cell.code = code;
      cell.font = font;
      cell.x = unit->x + unit->spaceBefore + content.advance;
      cell.width = w;
      cell.height = h;
      cell.rotation = f.rotation;
      cell.baseShift = f.baseShift;
      cell.depth = unit->depth;
      cell.segment = unit->segment;
      cell.elementKind = unit->elementKind;
      cell.flags = LayoutCell::kFixed;
    }
    content.advance += w;
    content.height = std::max(content.height, h);
    ++content.count;
  }
  if (saved >= 0) part->SetPosition(saved);
  return content.count > 0;
}

// Returns the number of cells laid, 0 when the unit has no content, or -1 when the arguments do
// not fit or there is no nth unit. On -1 the second box keeps what it held.
std::int32_t CLineComposer::LoadUnitContent(std::int32_t lineIndex, CLineBox& workLine, std::int32_t n) {
  const CLayoutLine* line = GetLine(lineIndex);
  CLineBox* content = GetSecondLineBox();
  if (!GetTextPart() || !line || !content || content == &workLine || workLine.LoadedLine() != lineIndex || n < 0) {
    return -1;
  }
  std::int32_t found = -1;
  for (std::int32_t i = 0, seen = 0; i < workLine.TextCellCount() && found < 0; ++i) {
    const LayoutCell& cell = *workLine.GetCell(i);
    // seen advances only for a unit 6 that is not generated text, so n = 1 picks the second such
    // unit in the line.
    if (cell.code == kSeparateContentUnit && !(cell.flags & LayoutCell::kGeneratedText) && seen++ == n) found = i;
  }
  if (found < 0) return -1;
  const LayoutCell unit = *workLine.GetCell(found);
  content->Clear();
  content->SetLoadKind(CLineBox::kLoadedUnitContent);
  content->SetLoadedLine(lineIndex);
  UnitContent laid;
  static_cast<void>(LayoutUnitContent(unit.position, content, &unit, laid));  // laid.count says what was laid
  content->SetCellCount(laid.count);
  content->SetTextCellCount(laid.count);
  if (laid.count == 0) return 0;
  // The last cell gets neither flag, which ends the chain there.
  for (std::int32_t i = 0; i + 1 < laid.count; ++i) {
    content->GetCell(i)->flags |= LayoutCell::kNoBreakAfter | LayoutCell::kSameElementFollows;
  }
  // The content's base line within the unit's box, by the line's character
  // alignment: at the glyphs' own base line, through the middle, or at the top.
  std::int32_t baseLine = unit.glyphTop;
  switch (line->charAlignment) {
    case 0: baseLine += BaseLinePart(unit.height); break;
    case 1: baseLine += unit.height / 2; break;
    default: break;
  }
  std::int32_t top = INT32_MAX;
  std::int32_t bottom = INT32_MIN;
  for (std::int32_t i = 0; i < laid.count; ++i) {
    LayoutCell& cell = *content->GetCell(i);
    // With alignment 0, a unit at top 50 and 200 high has its base line at 50 + 175 = 225. A
    // content cell 100 high without a shift then starts at 225 - 87 = 138.
    cell.baseLine = baseLine + cell.baseShift;
    switch (line->charAlignment) {
      case 0: cell.glyphTop = cell.baseLine - BaseLinePart(cell.height); break;
      case 1: cell.glyphTop = cell.baseLine - cell.height / 2; break;
      default: cell.glyphTop = cell.baseLine; break;
    }
    top = std::min(top, cell.glyphTop);
    bottom = std::max(bottom, cell.glyphTop + cell.height);
  }
  content->SetExtent(top, bottom);
  return laid.count;
}

// Climbs from the position through the enclosing elements and returns the innermost ruby, or -1
// when there is none within 64 levels.
std::int32_t CLineComposer::FindRubyOfBase(std::int32_t position) {
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  if (!elements) return -1;
  std::int32_t p = position;
  for (int depth = 0; depth < kMaxNesting; ++depth) {
    p = elements->FindEnclosingElement(p);
    if (p < 0) return -1;
    if (elements->GetElementType(p) == kRubyElement) return p;
  }
  return -1;
}

// Adds to the spacing already in the cells and does nothing without cells or free room. The
// remainder goes out one unit at a time from the front: 10 over three cells makes four gaps of 3,
// 3, 2 and 2, so the sum is exact.
void CLineComposer::SpreadRubyCells(CLineBox& ruby, std::int32_t free) {
  // One share more than cells: before the first cell, between each two and
  // after the last, so that the reading spans its base evenly.
  const std::int32_t count = ruby.CellCount();
  if (count <= 0 || free <= 0) return;
  const std::int32_t gaps = count + 1;
  const std::int32_t share = free / gaps;
  std::int32_t extra = free % gaps;
  const auto next = [&] {
    const std::int32_t s = share + (extra > 0 ? 1 : 0);
    if (extra > 0) --extra;
    return s;
  };
  ruby.GetCell(0)->spaceBefore += next();
  for (std::int32_t i = 0; i < count; ++i) ruby.GetCell(i)->spaceAfter += next();
}

// Returns the number of reading cells, 0 when there is no reading or none of it fits, or -1 when
// the base or its ruby element is not found.
std::int32_t CLineComposer::LoadRubyText(std::int32_t lineIndex, CLineBox& workLine, std::int32_t n) {
  CTextPart* part = GetTextPart();
  const CLayoutLine* line = GetLine(lineIndex);
  CLineBox* ruby = GetSecondLineBox();
  if (!part || !part->GetElements() || !line || !ruby || ruby == &workLine || workLine.LoadedLine() != lineIndex ||
      n < 0) {
    return -1;
  }
  std::int32_t first = -1;
  for (std::int32_t i = 0, seen = 0; i < workLine.CellCount() && first < 0; ++i) {
    if ((workLine.GetCell(i)->flags & LayoutCell::kRubyBaseStart) && seen++ == n) first = i;
  }
  if (first < 0) return -1;
  // The base runs on for as long as a cell says that the next one belongs to the same element.
  std::int32_t last = first;
  while (last + 1 < workLine.CellCount() && (workLine.GetCell(last)->flags & LayoutCell::kSameElementFollows)) ++last;
  const LayoutCell& base = *workLine.GetCell(first);
  const LayoutCell& baseEnd = *workLine.GetCell(last);
  std::int32_t baseTop = INT32_MAX;
  for (std::int32_t i = first; i <= last; ++i) baseTop = std::min(baseTop, workLine.GetCell(i)->glyphTop);
  const std::int32_t element = FindRubyOfBase(base.position);
  if (element < 0) return -1;
  CTextElements& elements = *part->GetElements();
  const std::int32_t textPart = elements.FindPart(element, kRubyTextPart);

  // Cleared only once the base and its element are known, so an answer of -1 leaves the box
  // untouched.
  ruby->Clear();
  ruby->SetLoadKind(CLineBox::kLoadedRubyText);
  ruby->SetLoadedLine(lineIndex);
  if (textPart < 0) {
    ruby->SetCellCount(0);
    return 0;
  }
  const CLineSegment* segment = line->GetSegment(base.segment);
  const std::int32_t room = segment ? segment->textRight - segment->textLeft : kOpen;
  const std::int32_t saved = part->GetPosition();
  // The reading at half size, as far as it fits the segment.
  std::int32_t count = 0;
  std::int32_t width = 0;
  const std::int32_t end = elements.GetPartEnd(textPart) - tag::kPartCloseLength;
  for (std::int32_t p = SkipTags(textPart + tag::kPartOpenLength); p < end; p = NextLayoutPosition(p)) {
    part->SetPosition(p);
    char16_t unit = 0;
    const auto font = CharLayoutFont(*part, unit);
    const CharFormat f = CharLayoutFormat(*part);
    const char16_t code = UnitAt(p);
    // Each width is halved on its own and rounded down, so two characters of 15 take 14 together,
    // not 15.
    const std::int32_t w = MeasureCharacter(p, code, font) / 2;
    // The first character that would pass the segment's width ends the reading; the rest is left
    // out.
    if (width + w > room || !ruby->Reserve(count + 1)) break;
    LayoutCell& cell = *ruby->GetCell(count);
    cell = LayoutCell{};
    cell.position = p;
    cell.code = code;
    cell.font = font;
    cell.width = w;
    cell.height = Scale(f.charSize, f.vertRatio) / 2;
    cell.rotation = f.rotation;
    cell.baseShift = f.baseShift;
    cell.depth = base.depth;
    cell.segment = base.segment;
    cell.elementKind = static_cast<std::int16_t>(kRubyElement);
    cell.flags = LayoutCell::kFixed;
    width += w;
    ++count;
  }
  if (saved >= 0) part->SetPosition(saved);
  ruby->SetCellCount(count);
  if (count == 0) return 0;
  for (std::int32_t i = 0; i + 1 < count; ++i) {
    ruby->GetCell(i)->flags |= LayoutCell::kNoBreakAfter | LayoutCell::kSameElementFollows;
  }

  const std::uint16_t attributes = part->GetElementAttributes(element);
  // Negative when the reading is wider than its base. A base from 100 to 180 with a reading of 60
  // leaves 20.
  const std::int32_t free = baseEnd.x + baseEnd.width - base.x - width;
  std::int32_t offset = 0;
  // Distribution needs spare room and at least two cells; otherwise it falls back to centring. A
  // centred reading 20 too wide gets an offset of -10 and overhangs both sides equally. With none
  // of the three bits set it starts at the base's left edge.
  if (free > 0 && (attributes & kDistribute) && count > 1) {
    SpreadRubyCells(*ruby, free);
  } else if ((attributes & kCentre) || (attributes & kDistribute)) {
    offset = free / 2;
  } else if (attributes & kEnd) {
    offset = free;
  }

  // The reading stands on the base's top, by the line's character alignment.
  const std::int32_t size = line->charSize;
  std::int32_t rubyBase = baseTop;
  switch (line->charAlignment) {
    // For a size of 200 this is 87 - 100 = -13. A cell 100 high then starts 87 above that, at
    // baseTop - 100, so its lower edge meets the top of the base.
    case 0: rubyBase += BaseLinePart(size / 2) - size / 2; break;
    case 1: rubyBase -= size / 4; break;
    default: rubyBase -= size / 2; break;
  }
  std::int32_t x = base.x + offset;
  std::int32_t top = INT32_MAX;
  std::int32_t bottom = INT32_MIN;
  for (std::int32_t i = 0; i < count; ++i) {
    LayoutCell& cell = *ruby->GetCell(i);
    // The cell's own leading space is added here, while x itself moves on by the full advance, so
    // x must not include that space beforehand.
    cell.x = x + cell.spaceBefore;
    x += cell.FullAdvance();
    cell.baseLine = rubyBase + cell.baseShift;
    cell.glyphTop = line->charAlignment == 0 ? cell.baseLine - BaseLinePart(cell.height) : cell.baseLine - cell.height;
    top = std::min(top, cell.glyphTop);
    bottom = std::max(bottom, cell.glyphTop + cell.height);
  }
  ruby->SetExtent(top, bottom);
  ruby->SetTextCellCount(count);
  return count;
}

}  // namespace mavo::ovmavo
