// Inline elements in a line: an element the scan stops at is laid out as a
// whole, its content as unbreakable cells within the element's width; ruby
// gets its base and the room its ruby text needs; variable spaces take their
// declared width.

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/char_layout_format.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/layout/tag_mark_elements.h"
#include "editor-control/model/char_format.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint16_t kRubyElement = 5;
constexpr std::uint16_t kVariableSpaceElement = 9;
constexpr std::uint16_t kCharacterField = 49;
constexpr std::uint16_t kNumeralField = 50;
constexpr std::uint16_t kTimeField = 52;
constexpr std::uint16_t kPageNumberField = 53;
constexpr std::uint16_t kDocumentInformationField = 54;
constexpr char16_t kShowsValue = 0x1;
constexpr std::int32_t kPayloadOffset = 8;
// A character field's merge item follows the payload's first unit.
constexpr std::int32_t kMergeItemUnit = 1;
// Field texts are read from the text part this many units at a time.
constexpr std::int32_t kFieldTextChunk = 64;
constexpr std::uint16_t kRubyBasePart = 0;
constexpr std::uint16_t kRubyTextPart = 1;
constexpr std::uint32_t kShownElement = 0x1;
constexpr std::uint32_t kSkippedElement = 0x4000;
constexpr std::uint32_t kShownThroughFirstPart = 0x100000;
constexpr std::uint32_t kNoPitchCorrection = 0x10;
constexpr std::uint32_t kTakesGivenWidth = 0x1000000;
constexpr std::uint16_t kDistribute = 0x2;
constexpr std::uint16_t kDropSpacing = 0x4;
constexpr std::uint16_t kCentre = 0x8;
constexpr std::uint16_t kEnd = 0x10;
constexpr std::int32_t kFullSquare = platform::kTexFullSquare;
constexpr std::int32_t kPerMille = 1000;
constexpr char16_t kSpace = 32;

std::int32_t Limited(std::int32_t width, std::int32_t maximum) { return std::min(width, maximum); }

bool ShowsValue(CTextElements& elements, std::int32_t position) {
  char16_t first = 0;
  return elements.GetElementPayloadLength(position) > 0 && elements.ReadUnits(position + kPayloadOffset, &first, 1) == 1 &&
         (first & kShowsValue);
}
}  // namespace

CFieldValueSource* CLineComposer::DocumentFieldValues() const {
  const CTextPart* part = GetTextPart();
  CDocumentModel* model = part ? part->GetDocumentModel() : nullptr;
  return model ? model->GetFieldFormatting() : nullptr;
}

std::int32_t CLineComposer::MeasureCharacter(std::int32_t position, char16_t code, std::int16_t font) {
  CTextPart& part = *GetTextPart();
  part.SetPosition(position);
  const CharFormat f = CharLayoutFormat(part);
  platform::TexFontBlock block;
  CFontTable* fonts = part.GetFontTable();
  // a block the library cannot fill measures on the grid below
  if (!fonts || !fonts->GetLogFont(font, block)) static_cast<void>(platform::TexInitialize(&block, nullptr, nullptr));
  std::int32_t factor = kFullSquare;
  // A face that cannot be read measures on the grid.
  static_cast<void>(platform::TexMeasureRun(block, &code, 1, &factor));
  const auto width = static_cast<std::int32_t>(static_cast<std::int64_t>(f.charSize) * factor / kFullSquare);
  return static_cast<std::int32_t>(static_cast<std::int64_t>(width) * f.horzRatio / kPerMille);
}

std::int32_t CLineComposer::FirstLineEndIn(std::int32_t from, std::int32_t to) {
  for (std::int32_t p = SkipTags(from); p < to; p = NextLayoutPosition(p)) {
    if (IsLineEndUnit(UnitAt(p))) return p;
  }
  return to;
}

bool CLineComposer::IsShownElementTag(std::int32_t position) {
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  std::uint32_t flags = 0;
  if (!elements || !elements->IsElementAt(position) || !elements->GetElementFlags(position, flags)) return false;
  const bool shown = ((flags & kShownElement) && !(flags & kSkippedElement)) ||
                     IsUnknownTagMark(elements->GetElementType(position));
  return shown && elements->GetElementEnd(position) > position;
}

void CLineComposer::PlaceElement(std::int32_t position, std::int32_t maximum, const CLineSegment& segment,
                                 std::int32_t segmentIndex) {
  CTextElements& elements = *GetTextPart()->GetElements();
  const std::uint16_t type = elements.GetElementType(position);
  const std::int32_t first = cellIndex_;
  // Flag 0x8 only sends an element to the dispatch by kind: fields carry it
  // too, and their second part is a keyword, not a reading.
  if (type == kRubyElement) {
    ++elementDepth_;
    PlaceRuby(position, maximum, segment, segmentIndex);
    --elementDepth_;
  } else if (type == kVariableSpaceElement) {
    PlaceVariableSpace(position, maximum, segmentIndex);
  } else if (type >= kNumeralField && type <= kTimeField && fieldValueMode_ && ShowsValue(elements, position)) {
    std::u16string text;
    CFieldValueSource* values = fieldValues_ ? fieldValues_ : DocumentFieldValues();
    if (!values || !values->FormatFieldValue(type, position, elements, MergeItemText(position), text)) text.clear();
    text.resize(std::min(text.size(), CFieldValueSource::kMaxValueUnits));
    // Nothing to show still shows as one space.
    if (text.empty()) text = u" ";
    LayoutFieldText(position, maximum, text, type, segmentIndex);
  } else if (type == kCharacterField && fieldValueMode_ && ShowsValue(elements, position)) {
    LayoutFieldText(position, maximum, MergeItemText(position), type, segmentIndex);
  } else {
    std::uint32_t elementFlags = 0;
    static_cast<void>(elements.GetElementFlags(position, elementFlags));  // no element there leaves the flags 0
    const bool outerMark = formatStartMark_;
    formatStartMark_ = outerMark || (elementFlags & kShownThroughFirstPart) != 0;
    ++elementDepth_;
    PlaceElementContent(position, maximum, segment, segmentIndex);
    --elementDepth_;
    formatStartMark_ = outerMark;
    const bool field = type >= kCharacterField && type <= kDocumentInformationField;
    // The page number of a page's own number line is no field the reader
    // fills in: the painters draw no field frame around it.
    const bool pageNumberLine = type == kPageNumberField && context_ && context_->IsSlot0DecorationArea();
    for (std::int32_t i = first; i < cellIndex_; ++i) {
      LayoutCell& cell = *box_->GetCell(i);
      if (field) cell.flags |= LayoutCell::kFieldCell;
      if (pageNumberLine) cell.flags |= LayoutCell::kDecorationPageNumber;
    }
  }
  // Cells tell the element they show; a nested element's cells already tell theirs.
  for (std::int32_t i = first; i < cellIndex_; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (cell.elementKind == 0) cell.elementKind = static_cast<std::int16_t>(type);
  }
  // The first cell keeps its own unit's position: the caret steps out to
  // the element's start through the enclosing elements, and a break before
  // the cell walks back over the element's opening tags.
  if (cellIndex_ > first) box_->GetCell(first)->flags |= LayoutCell::kElementStart;
}

std::u16string CLineComposer::MergeItemText(std::int32_t position) {
  CTextPart& part = *GetTextPart();
  char16_t item = 0;
  if (part.GetElements()->ReadUnits(position + kPayloadOffset + kMergeItemUnit, &item, 1) != 1) return {};
  std::u16string text;
  char16_t chunk[kFieldTextChunk + 1] = {};
  // The work line holds no more cells than this: a longer text is not read on.
  while (static_cast<std::int32_t>(text.size()) < CLineBox::kMaxCapacity) {
    const std::int32_t n = part.GetMergeFieldText(item, static_cast<std::int32_t>(text.size()), chunk,
                                                  kFieldTextChunk + 1);
    text.append(chunk, static_cast<std::size_t>(std::max(n, 0)));
    if (n < kFieldTextChunk) break;
  }
  return text;
}

void CLineComposer::PlaceVariableSpace(std::int32_t position, std::int32_t maximum, std::int32_t segmentIndex) {
  CTextPart& part = *GetTextPart();
  std::uint32_t flags = 0;
  static_cast<void>(part.GetElements()->GetElementFlags(position, flags));  // no element there leaves the flags 0
  std::int32_t width = 0;
  if (!ElementWidth(position, flags & ~kTakesGivenWidth, maximum, width)) width = 0;
  if (!box_->Reserve(cellIndex_ + 1)) return;
  LayoutCell& cell = *box_->GetCell(cellIndex_);
  cell = LayoutCell{};
  cell.position = position;
  cell.depth = elementDepth_;
  cell.code = kSpace;
  cell.width = width;
  cell.height = part.GetVertScaledCharSize();
  cell.x = x_;
  cell.segment = segmentIndex;
  cell.flags = LayoutCell::kNotFullWidth;
  x_ += width;
  ++cellIndex_;
}

CLineComposer::ElementCells CLineComposer::LayoutElementCells(std::int32_t from, std::int32_t to, std::int32_t width,
                                                             CellCut cut, bool dropSpacing, bool fixed,
                                                             const CLineSegment& segment,
                                                             std::int32_t segmentIndex) {
  ElementCells out;
  out.first = cellIndex_;
  const std::int32_t x0 = x_;
  std::int32_t p = SkipTags(from);
  while (p < to && box_->Reserve(cellIndex_ + 1)) {
    const std::int32_t before = cellIndex_;
    const std::int32_t xBefore = x_;
    const std::int32_t correctionBefore = pitchCorrection_;
    std::int32_t next = 0;
    if (IsShownElement(p)) {
      // A nested element counts as one advance.
      PlaceElement(p, kOpen, segment, segmentIndex);
      next = SkipTags(std::max(GetTextPart()->GetElements()->GetElementEnd(p), p + 1));
    } else {
      LayoutCell& cell = *box_->GetCell(cellIndex_);
      cell = LayoutCell{};
      const CharFormat format = SetupCell(cell, p);
      MeasureAndSpace(cell, format, x_, segment);
      cell.x = x_;
      cell.segment = segmentIndex;
      x_ += cell.FullAdvance();
      // The next cell measures on from where this one ends on the grid.
      pitchCorrection_ = ClampedAdd(pitchCorrection_, cell.pitchCorrection);
      ++cellIndex_;
      next = NextLayoutPosition(p);
    }
    if (fixed) {
      for (std::int32_t i = before; i < cellIndex_; ++i) {
        LayoutCell& cell = *box_->GetCell(i);
        if (cell.punctuationAmount > 0) {
          --accumulators_[kPunctCount];
          accumulators_[kPunctTotal] -= cell.punctuationAmount;
          cell.punctuationAmount = 0;
        }
        if (cell.width == 0) cell.flags |= LayoutCell::kFixed;
      }
    }
    if (cut != CellCut::kNone && CutAtWidth(out, x0, width, before, xBefore, cut)) {
      if (cellIndex_ == before) pitchCorrection_ = correctionBefore;
      out.stop = cellIndex_ > before ? next : p;
      break;
    }
    p = next;
  }
  out.count = cellIndex_ - out.first;
  for (std::int32_t i = out.first; i < cellIndex_; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    // A mark's text breaks between its letters as the same text would.
    if (i + 1 < cellIndex_ && cut != CellCut::kFlow) {
      cell.flags |= LayoutCell::kNoBreakAfter | LayoutCell::kSameElementFollows | (fixed ? LayoutCell::kFixed : 0u);
    }
    if (dropSpacing) {
      cell.spaceAfter -= cell.letterSpacing;
      x_ -= cell.letterSpacing;
      cell.letterSpacing = 0;
      cell.flags |= LayoutCell::kNoSpacingAfter;
    }
    if (cell.width != 0) ++out.counted;
  }
  return out;
}

bool CLineComposer::CutAtWidth(ElementCells& cells, std::int32_t x0, std::int32_t width, std::int32_t before,
                               std::int32_t xBefore, CellCut cut) {
  const std::int32_t excess = x_ - x0 - width;
  if (excess <= 0 || cellIndex_ <= before) return false;
  LayoutCell& last = *box_->GetCell(cellIndex_ - 1);
  if (last.spaceAfter < excess && cut == CellCut::kFlow && before == cells.first) {
    // Squeezed into the width it would lie under the text after it; whole,
    // it goes through the line's break rules as the same text would.
    cells.cut = true;
    return true;
  }
  if (last.spaceAfter < excess && before > cells.first) {
    // The cell that crosses the width is dropped; what stays is cut, unless
    // it flows on as the line's text.
    cellIndex_ = before;
    x_ = xBefore;
    if (cut == CellCut::kCut) {
      for (std::int32_t i = cells.first; i < cellIndex_; ++i) box_->GetCell(i)->flags |= LayoutCell::kClipped;
    }
    cells.cut = true;
    return true;
  }
  last.spaceAfter -= std::min(excess, std::max(last.spaceAfter, 0));
  x_ = x0 + std::min(x_ - x0, width);
  return false;
}

bool CLineComposer::ElementWidth(std::int32_t position, std::uint32_t flags, std::int32_t maximum,
                                 std::int32_t& width) {
  width = maximum;
  if (flags & kTakesGivenWidth) return true;
  std::int32_t declared = 0;
  CTextElements& elements = *GetTextPart()->GetElements();
  constexpr std::uint16_t kFirstField = 49;
  constexpr std::uint16_t kLastField = 54;
  constexpr std::int64_t kTenths = 10;
  if (const std::uint16_t type = elements.GetElementType(position); type >= kFirstField && type <= kLastField) {
    // A field's box is given in tenths of the line's character width; 0 takes the width of its text.
    const std::uint16_t tenths = elements.GetElementSubtype(position);
    if (tenths == 0 || tenths == 0xFFFF) return false;
    declared = static_cast<std::int32_t>(tenths * static_cast<std::int64_t>(columnWidth_) / kTenths);
  } else if (!GetTextPart()->GetElementWidth(position, declared)) {
    return false;
  }
  if (!(flags & kNoPitchCorrection)) declared = WidenByPitchRatio(declared, ratioChar_, ratioSpace_);
  width = Limited(std::max(declared, 0), maximum);
  return true;
}

void CLineComposer::LayoutFieldText(std::int32_t position, std::int32_t maximum, const std::u16string& text,
                                    std::uint16_t kind, std::int32_t segmentIndex) {
  CTextPart& part = *GetTextPart();
  CTextElements& elements = *part.GetElements();
  std::uint32_t flags = 0;
  static_cast<void>(elements.GetElementFlags(position, flags));  // no element there leaves the flags 0
  std::int32_t width = maximum;
  const bool hasWidth = ElementWidth(position, flags, maximum, width);
  // The value takes the format of the field's content.
  const std::int32_t content = SkipTags(position + elements.GetElementHeaderLength(position));
  part.SetPosition(content);
  char16_t unit = 0;
  const auto font = CharLayoutFont(part, unit);
  const std::int32_t height = part.GetVertScaledCharSize();
  ElementCells cells;
  cells.first = cellIndex_;
  const std::int32_t x0 = x_;
  for (const char16_t code : text) {
    if (!box_->Reserve(cellIndex_ + 1)) break;
    const std::int32_t before = cellIndex_;
    const std::int32_t xBefore = x_;
    LayoutCell& cell = *box_->GetCell(cellIndex_);
    cell = LayoutCell{};
    cell.position = position;
    cell.depth = elementDepth_;
    cell.code = code;
    cell.font = font;
    cell.width = MeasureCharacter(content, code, font);
    cell.height = height;
    cell.x = x_;
    cell.segment = segmentIndex;
    cell.elementKind = static_cast<std::int16_t>(kind);
    cell.flags = LayoutCell::kNotFullWidth | LayoutCell::kFieldCell | LayoutCell::kGeneratedText |
                 LayoutCell::kFormatStart;
    x_ += cell.width;
    ++cellIndex_;
    if (kind != kCharacterField && CutAtWidth(cells, x0, width, before, xBefore, CellCut::kCut)) break;
  }
  cells.count = cellIndex_ - cells.first;
  for (std::int32_t i = cells.first; i < cellIndex_; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    if (i + 1 < cellIndex_) {
      cell.flags |= LayoutCell::kNoSpacingAfter | LayoutCell::kNoBreakAfter | LayoutCell::kSameElementFollows;
    }
    if (cell.width != 0) ++cells.counted;
  }
  // A later load of the line shows another record's values anew.
  if (box_->MergeRecord() < 0) box_->SetMergeRecord(part.GetCurrentMergeRecord());
  // A field that takes the width it is given is as wide as what it shows, as any element of that kind is.
  if (!hasWidth || (flags & kTakesGivenWidth)) return;
  const std::int32_t free = width - (x_ - x0);
  if (free <= 0) return;
  // An empty value still leaves the field's room.
  if (cells.count == 0) x_ += free;
  else DistributeElementSpace(free, cells, part.GetElementAttributes(position));
}

void CLineComposer::DistributeElementSpace(std::int32_t free, const ElementCells& cells, std::uint16_t attributes) {
  if (free <= 0 || cells.count == 0) return;
  LayoutCell& first = *box_->GetCell(cells.first);
  LayoutCell& last = *box_->GetCell(cells.first + cells.count - 1);
  if ((attributes & kDistribute) && cells.counted > 1) {
    const std::int32_t gaps = cells.counted - 1;
    const std::int32_t share = free / gaps;
    std::int32_t extra = free % gaps;
    std::int32_t given = 0;
    for (std::int32_t i = cells.first; i < cells.first + cells.count && given < gaps; ++i) {
      LayoutCell& cell = *box_->GetCell(i);
      if (cell.width == 0) continue;
      cell.spaceAfter += share + (extra > 0 ? 1 : 0);
      if (extra > 0) --extra;
      ++given;
    }
  } else if ((attributes & kCentre) || (attributes & kDistribute)) {
    first.spaceBefore += free / 2;
    last.spaceAfter += free - free / 2;
  } else if (attributes & kEnd) {
    first.spaceBefore += free;
  } else {
    last.spaceAfter += free;
  }
  // The cells after the first move with the space put before it.
  std::int32_t x = first.x;
  for (std::int32_t i = cells.first; i < cells.first + cells.count; ++i) {
    LayoutCell& cell = *box_->GetCell(i);
    cell.x = x;
    x += cell.FullAdvance();
  }
  x_ = x;
}

void CLineComposer::PlaceElementContent(std::int32_t position, std::int32_t maximum, const CLineSegment& segment,
                                        std::int32_t segmentIndex) {
  CTextPart& part = *GetTextPart();
  CTextElements& elements = *part.GetElements();
  std::uint32_t flags = 0;
  static_cast<void>(elements.GetElementFlags(position, flags));  // no element there leaves the flags 0
  const std::uint16_t attributes = part.GetElementAttributes(position);
  const bool takesGiven = (flags & kTakesGivenWidth) != 0;
  std::int32_t width = maximum;
  const bool hasWidth = ElementWidth(position, flags, maximum, width);
  const std::int32_t x0 = x_;
  const std::int32_t from = position + elements.GetElementHeaderLength(position);
  const bool mark = IsCorrectionMarkElement(elements.GetElementType(position));
  // The pitch ratio does not reach inside an element; a mark's text keeps it,
  // as wide as the same text outside it.
  const std::int32_t ratioChar = ratioChar_, ratioSpace = ratioSpace_;
  if (!mark) ratioChar_ = ratioSpace_ = 0;
  std::int32_t to = elements.GetElementEnd(position);
  if (mark) {
    // The line end goes with the group: the caret finds the mark on its column.
    const std::int32_t lineEnd = FirstLineEndIn(from, to);
    to = std::min(lineEnd < to ? lineEnd + 1 : to, std::max(groupLimit_, from));
  }
  const CellCut cut = mark ? CellCut::kFlow : (attributes & kDistribute) ? CellCut::kNone : CellCut::kCut;
  const ElementCells cells = LayoutElementCells(from, to, width, cut,
                                                (attributes & kDropSpacing) && !(attributes & kDistribute), false,
                                                segment, segmentIndex);
  ratioChar_ = ratioChar;
  ratioSpace_ = ratioSpace;
  // Set after any mark nested in it: the outermost group's end is what stays.
  if (mark) groupEnd_ = cells.cut ? cells.stop : (to < elements.GetElementEnd(position) ? to : -1);
  const std::int32_t content = x_ - x0;
  if (takesGiven || !hasWidth) width = content;
  const std::int32_t free = width - content;
  if (free <= 0) return;
  if (cells.counted > 0) {
    DistributeElementSpace(free, cells, attributes);
  } else if (cells.count > 0) {
    box_->GetCell(cells.first + cells.count - 1)->spaceAfter += free;
    x_ += free;
  } else {
    x_ += free;
  }
}

std::int32_t CLineComposer::MeasureRubyText(std::int32_t from, std::int32_t to) {
  CTextPart& part = *GetTextPart();
  const std::int32_t saved = part.GetPosition();
  std::int32_t width = 0;
  for (std::int32_t p = SkipTags(from); p < to; p = NextLayoutPosition(p)) {
    part.SetPosition(p);
    char16_t unit = 0;
    const auto font = CharLayoutFont(part, unit);
    width += MeasureCharacter(p, UnitAt(p), font) / 2;
  }
  if (saved >= 0) part.SetPosition(saved);
  return width;
}

void CLineComposer::PlaceRuby(std::int32_t position, std::int32_t maximum, const CLineSegment& segment,
                              std::int32_t segmentIndex) {
  CTextPart& part = *GetTextPart();
  CTextElements& elements = *part.GetElements();
  const std::int32_t textPart = elements.FindPart(position, kRubyTextPart);
  const std::int32_t basePart = elements.FindPart(position, kRubyBasePart);
  const std::int32_t rubyText =
      textPart >= 0 ? Limited(MeasureRubyText(textPart + tag::kPartOpenLength,
                                              elements.GetPartEnd(textPart) - tag::kPartCloseLength),
                              maximum)
                    : 0;
  const std::int32_t x0 = x_;
  ElementCells base;
  base.first = cellIndex_;
  if (basePart >= 0) {
    base = LayoutElementCells(basePart + tag::kPartOpenLength, elements.GetPartEnd(basePart) - tag::kPartCloseLength,
                              maximum, CellCut::kCut, false, true, segment, segmentIndex);
    if (base.cut && base.count > 0) {
      box_->GetCell(base.first + base.count - 1)->spaceAfter += maximum - (x_ - x0);
      x_ = x0 + maximum;
    }
  }
  if (base.count == 0) {
    // An empty base leaves the ruby text's room after the cell before.
    if (cellIndex_ > firstCell_) box_->GetCell(cellIndex_ - 1)->spaceAfter += rubyText;
    x_ += rubyText;
    return;
  }
  LayoutCell& first = *box_->GetCell(base.first);
  first.flags |= LayoutCell::kRubyBaseStart;
  box_->CountRuby();
  if (listing_) rubyElements_.push_back(position);
  const std::int32_t baseWidth = x_ - x0 - first.spaceBefore;
  if (baseWidth < rubyText) DistributeElementSpace(rubyText - baseWidth, base, part.GetElementAttributes(position));
}

}  // namespace mavo::ovmavo
