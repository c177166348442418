// Geometry of a text part: margins, the column a line runs in, characters per
// line, character pitch and spacing, line pitch and line feed. Settings can be
// odd (a zero character size, no characters per line); every division guards
// its divisor so that such a page still lays out, and nothing derived from a
// guard is ever kept in a page style.

#include <algorithm>
#include <limits>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/common/layout_length_bounds.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_part_fields.h"
#include "editor-control/model/text_part_rules.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

// Turns page, area, paragraph and frame settings into lengths, pitches and counts. Lookups run
// from the most specific record that gives a value down to the document page style; the area kinds
// at the end put their own answers in through the GetArea methods and their own margins. Column
// length comes first, since spacing, pitch and characters per line are derived from it and from
// the paragraph's character size. Results are cached under bits of layoutState_, so a change of
// block or base length must drop them. A value with form 1 is mostly a length, and form 0 a share
// of the character size or a number of characters.
enum Margin { kTop, kBottom, kLeft, kRight, kGap };

constexpr std::int32_t kSideBySide = 1;
constexpr std::int32_t kStacked = 2;
constexpr std::int32_t kPerMille = 1000;
constexpr std::int32_t kSpacingUnit = 1024;
constexpr std::int32_t kPercentToPerMille = 10;
constexpr std::uint8_t kVerticalFlow = 1;
constexpr std::uint16_t kUnsetLines = 0x8000;
constexpr std::int32_t kFootnoteDefaultLines = 40;
constexpr std::int32_t kNoPageStyle = 0;
// Layout blocks with gap and spacing settings of their own: n + 1 columns.
constexpr int kTwoColumnBlock = 1;
constexpr int kThreeColumnBlock = 2;
// The side of a spread a mirrored decoration entry changes on.
constexpr std::int32_t kFirstSide = 0;
constexpr std::int32_t kSecondSide = 1;
constexpr std::int32_t kMirrorTopBottom = 1;

// Unit classes.
constexpr char16_t kTabUnit = 9;
constexpr char16_t kFirstControl = 32;

// Placements of a decoration entry.
constexpr int kPlaceTop = 0;
constexpr int kPlaceBottom = 1;
constexpr int kPlaceLeft = 2;
constexpr int kPlaceRight = 3;

// Here 0x8000 alone means unset; 0xFFFF passes as a given count, unlike in U16Set.
bool LinesSet(std::uint16_t v) { return v != kUnsetLines; }

// Lengths from a file can be anything; products are taken in 64 bits and
// kept within what a length can hold.
std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::int64_t Wide(std::int32_t v) { return v; }

// The product is taken in 64 bits and the division drops the fraction: a size of 105 at 950 per
// mille gives 99.
std::int32_t Scale(std::int32_t size, std::int32_t perMille) { return Clamp32(Wide(size) * perMille / kPerMille); }

}  // namespace

// --- margins and the column ----------------------------------------------------------------

std::int32_t CTextPart::GetTopMargin() {
  return PageField([](const auto& r) { return r.PageMargins[kTop]; }, [](std::int32_t v) { return IntSet(v); });
}

// Stacked columns use the top margin at the bottom as well, which agrees with GetTextAreaSize
// counting it twice.
std::int32_t CTextPart::GetBottomMargin() {
  const int i = GetColumnType() == kStacked ? kTop : kBottom;
  return PageField([i](const auto& r) { return r.PageMargins[i]; }, [](std::int32_t v) { return IntSet(v); });
}

std::int32_t CTextPart::GetLeftMargin() {
  return PageField([](const auto& r) { return r.PageMargins[kLeft]; }, [](std::int32_t v) { return IntSet(v); });
}

// Columns side by side use the left margin on the right as well, for the same reason as in
// GetBottomMargin.
std::int32_t CTextPart::GetRightMargin() {
  const int i = GetColumnType() == kSideBySide ? kLeft : kRight;
  return PageField([i](const auto& r) { return r.PageMargins[i]; }, [](std::int32_t v) { return IntSet(v); });
}

std::int32_t CTextPart::GetColumnGap() {
  return PageField([](const auto& r) { return r.PageMargins[kGap]; }, [](std::int32_t v) { return IntSet(v); });
}

CTextPart::Margins CTextPart::GetMargins() {
  return Margins{GetTopMargin(), GetBottomMargin(), GetLeftMargin(), GetRightMargin(), GetColumnGap()};
}

bool CTextPart::IsVertical() {
  return PageField([](const auto& r) { return r.PageByte6; }, ByteSet) == kVerticalFlow;
}

void CTextPart::GetPageSize(std::int32_t& width, std::int32_t& height) {
  // Width and height are looked up separately, so a page style may give one and leave the other to
  // the document.
  width = PageField([](const auto& r) { return r.PageWidth; }, IntSet);
  height = PageField([](const auto& r) { return r.PageHeight; }, IntSet);
  // Within a sound paper, so that the lines a page holds are counted on the
  // page the layout makes and the printer prints.
  width = SoundPaperLength(width, kDefaultPaperWidth);
  height = SoundPaperLength(height, kDefaultPaperHeight);
}

// The document's value is returned even when it is unset. That matches neither column type, and
// the page is then measured as a single column.
std::int32_t CTextPart::GetColumnType() {
  return PageField([](const auto& r) { return r.PageByte3; }, ByteSet);
}

// Gives the size of one column, not of the whole text area, when there are two. Side by side, a
// page 21000 wide with a left margin of 2000 and a gap of 1000 gives (21000 - 4000 - 1000) / 2 =
// 8000. Margins larger than the page give a negative size.
void CTextPart::GetTextAreaSize(std::int32_t& width, std::int32_t& height) {
  std::int32_t pageWidth = 0, pageHeight = 0;
  GetPageSize(pageWidth, pageHeight);
  const std::int32_t type = GetColumnType();
  const std::int32_t left = GetLeftMargin(), top = GetTopMargin(), gap = GetColumnGap();
  width = Clamp32(type == kSideBySide ? (Wide(pageWidth) - 2 * Wide(left) - gap) / 2
                                      : Wide(pageWidth) - left - GetRightMargin());
  height = Clamp32(type == kStacked ? (Wide(pageHeight) - 2 * Wide(top) - gap) / 2
                                    : Wide(pageHeight) - top - GetBottomMargin());
}

// A positive base replaces the column length taken from the page; zero or less returns to the
// page. The caches must go because pitch, spacing and line length are derived from this length.
void CTextPart::SetLineLengthBase(std::int32_t base) {
  lengthBase_ = base;
  DropSettingsCaches();
}

std::int32_t CTextPart::GetColumnLength() {
  if (lengthBase_ > 0) return lengthBase_;
  if (layoutState_ & kColumnLengthCached) return columnLength_;
  std::int32_t width = 0, height = 0;
  GetTextAreaSize(width, height);
  // In vertical flow a line runs down the page, so its length is the height of the area.
  // LineStackExtent takes the other dimension, and a base length does not affect it.
  columnLength_ = IsVertical() ? height : width;
  layoutState_ |= kColumnLengthCached;
  return columnLength_;
}

std::int32_t CTextPart::LineStackExtent() {
  std::int32_t width = 0, height = 0;
  GetTextAreaSize(width, height);
  return IsVertical() ? width : height;
}

// A block out of range returns 0 and changes nothing; the block already selected returns 1 and
// keeps its caches. On a real change the state is zeroed first and the two flags are set
// afterwards, as they would otherwise be lost. The line kind's source is reset before
// GetParaLineKind is asked again.
int CTextPart::SetLayoutBlock(int block) {
  if (block < 0 || block >= kLayoutBlockCount) return 0;
  if (block == layoutBlock_) return 1;
  layoutBlock_ = block;
  layoutState_ = 0;
  ClearGeometry();
  sources_[static_cast<int>(ParaAttr::kLineKind)] = para_source::kNone;
  if (GetParaLineKind() == 1) layoutState_ |= kSpacedLayout;
  if (block != 0) layoutState_ |= kLayoutBlockSelected;
  return 1;
}

std::int32_t CTextPart::GetBlockLength() {
  ComputeBlockMetrics();
  return blockLength_;
}

// Block n has n + 1 columns with n gaps between them. For block 2, a length of 10000 and a gap of
// 500, this is (10000 - 1000) / 3 = 3000. A column that would be negative becomes 0.
std::int32_t CTextPart::BlockColumnLength() {
  const std::int64_t gaps = static_cast<std::int64_t>(layoutBlock_) * GetBlockLength();
  const std::int64_t column = (GetColumnLength() - gaps) / (layoutBlock_ + 1);
  return column > 0 ? static_cast<std::int32_t>(column) : 0;
}

void CTextPart::ComputeBlockMetrics() {
  if (layoutState_ & kBlockMetricsCached) return;
  // The flag is set before the work is done because BlockColumnLength below comes back here
  // through GetBlockLength; set at the end, it would let the two call each other without end. For
  // the same reason blockLength_ must be stored before BlockColumnLength is called.
  layoutState_ |= kBlockMetricsCached;
  std::int32_t gap = kUnsetInt, spacing = kUnsetInt;
  if (layoutBlock_ == kTwoColumnBlock) {
    gap = PageField([](const auto& r) { return r.PageValue7; }, IntSet);
    spacing = PageField([](const auto& r) { return r.PageValue9; }, IntSet);
  } else if (layoutBlock_ == kThreeColumnBlock) {
    gap = PageField([](const auto& r) { return r.PageValue8; }, IntSet);
    spacing = PageField([](const auto& r) { return r.PageValue10; }, IntSet);
  }
  // A block without a gap of its own takes the page's general one, and 0 if that is unset too.
  // Block 0 needs nothing more than this gap, so its pitch and count stay 0.
  if (!IntSet(gap)) gap = PageField([](const auto& r) { return r.PageSeries[0]; }, IntSet);
  blockLength_ = IntSet(gap) ? gap : 0;
  blockPitch_ = blockChars_ = 0;
  if (layoutBlock_ == 0) return;
  const std::int32_t column = BlockColumnLength();
  const std::int32_t s = GetHorzScaledCharSize();
  if (IntSet(spacing)) {
    // Spacing is in 1024ths on top of a basic pitch of half the size. A size of 400 with spacing
    // 256 gives 400 x 1280 / 2048 = 250; spacing 0 gives 200.
    blockPitch_ = static_cast<std::int32_t>(static_cast<std::int64_t>(s) * (spacing + kSpacingUnit) /
                                            (2 * kSpacingUnit));
  } else {
    // A block with no spacing of its own keeps the page's grid.
    const std::int32_t chars = GetPageCharsPerLine();
    // The whole column length is divided here, not the block's narrower column, so 10000 with 40
    // characters gives 250 in any block. Without a count one character spans the block's column.
    blockPitch_ = chars > 0 ? GetColumnLength() / chars : column;
  }
  // A pitch of nothing still gives a line of one character.
  blockChars_ = blockPitch_ > 0 ? column / blockPitch_ : 1;
}

// Returns 1 when the right style was already in force and 0 when a switch was tried, even if the
// key turned out to be unknown. Without a model or control the page counts as having no style.
int CTextPart::UsePageStyleOfPage(std::int32_t page) {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  const std::int32_t key = control ? control->PageStyleNumberOf(page) : kNoPageStyle;
  const bool current = key == kNoPageStyle ? pageStyle_ == nullptr : pageStyle_ && key == pageStyleKey_;
  if (current) return 1;
  static_cast<void>(UsePageStyle(key));  // an unknown key leaves the style as it was
  return 0;
}

std::int32_t CTextPart::GetStartPage() { return PageField([](const auto& r) { return r.PageByte5; }, ByteSet); }

std::int32_t CTextPart::GetPageAutoExpand() {
  return PageField([](const auto& r) { return r.PageByte9; }, ByteSet);
}

// Reads another page style without putting it in force. The document's values are written first,
// so the outputs are filled even when an unknown key makes the result false. Unlike GetPageSize,
// it returns the lengths as the records give them.
bool CTextPart::GetPageStyleSize(std::int32_t key, std::int32_t& width, std::int32_t& height,
                                 std::int32_t& columnType) {
  width = docPageStyle_->PageWidth;
  height = docPageStyle_->PageHeight;
  columnType = docPageStyle_->PageByte3;
  if (key == kNoPageStyle) return true;
  const CPageStyleBuffer* style = styles_ ? styles_->FindPageStyleByKey(static_cast<std::uint16_t>(key)) : nullptr;
  if (!style) return false;
  if (IntSet(style->record.PageWidth)) width = style->record.PageWidth;
  if (IntSet(style->record.PageHeight)) height = style->record.PageHeight;
  if (ByteSet(style->record.PageByte3)) columnType = style->record.PageByte3;
  return true;
}

// --- page-level metrics ------------------------------------------------------------------------

std::int32_t CTextPart::PageStyleCharSize() const {
  // The PageStyle methods leave the area format out; the GetPage methods for size and ratios ask
  // the area first and then come here.
  return part_rules::RecordCharSize(PageFormatField([](const auto& r) { return r.CharSize; }, IntSet));
}

std::int32_t CTextPart::PageStyleHorzRatio() const {
  // Ratios are stored in percent and used per mille: 98 becomes 980.
  return PageFormatField([](const auto& r) { return r.CharHRatio; }, U16Set) * kPercentToPerMille;
}

std::int32_t CTextPart::PageStyleCharsPerLine() const {
  return PageFormatField([](const auto& r) { return r.LineLength; }, U16Set);
}

std::int32_t CTextPart::PageStyleLayoutMode() const {
  return PageFormatField([](const auto& r) { return r.LineLengthKind; }, ByteSet);
}

// The kind of line length decides for the whole grid. A page style that leaves it unset has its
// other grid fields passed over by GridField, even those it gives, so that one grid is not mixed
// from two records by accident of what is set.
bool CTextPart::GridFromPageStyle() const { return pageStyle_ && ByteSet(pageStyle_->Attrs.LineLengthKind); }

template <class Get, class IsSet>
auto CTextPart::GridField(Get get, IsSet isSet) const {
  if (GridFromPageStyle()) return PageFormatField(get, isSet);
  return get(*docPageStyle_);
}

std::int32_t CTextPart::GetPageCharSize() {
  const PageFormatRecord* area = GetAreaFormat();
  return area && IntSet(area->CharSize) ? part_rules::RecordCharSize(area->CharSize) : PageStyleCharSize();
}

std::int32_t CTextPart::GetPageHorzRatio() {
  const PageFormatRecord* area = GetAreaFormat();
  return area && U16Set(area->CharHRatio) ? area->CharHRatio * kPercentToPerMille : PageStyleHorzRatio();
}

std::int32_t CTextPart::GetPageVertRatio() {
  const PageFormatRecord* area = GetAreaFormat();
  if (area && U16Set(area->CharVRatio)) return area->CharVRatio * kPercentToPerMille;
  return PageFormatField([](const auto& r) { return r.CharVRatio; }, U16Set) * kPercentToPerMille;
}

// An area part answers first, and an unset byte from it hands the question to the page style.
std::int32_t CTextPart::GetLineModeKind() {
  if (IsAreaPart()) {
    const std::int32_t kind = GetAreaLineKind();
    if (kind != kUnsetByte) return kind;
  }
  return PageStyleLayoutMode();
}

std::int32_t CTextPart::GetPageCharsPerLine() {
  if (IsAreaPart()) {
    const std::int32_t chars = GetAreaCharsPerLine();
    // Zero is a valid answer from an area; a negative count alone means it has none.
    if (chars >= 0) return chars;
  }
  return PageStyleCharsPerLine();
}

std::int32_t CTextPart::GetPageLinesPerPage() {
  return PageField([](const auto& r) { return r.PageValue11; }, LinesSet);
}

std::int32_t CTextPart::GetPageAlignment() {
  const PageFormatRecord* area = GetAreaFormat();
  if (area && ByteSet(area->Alignment)) return area->Alignment;
  return PageFormatField([](const auto& r) { return r.Alignment; }, ByteSet);
}

// The height of a line of text, with the area's size and vertical ratio preferred over the page's.
std::int32_t CTextPart::ScaleExtent() { return Scale(GetPageCharSize(), GetPageVertRatio()); }

// The inverse of the pitch formula: finds the spacing that spreads chars over the column. For 40
// characters in 8000 at size 320 the cell is 2 x 8000 / 40 = 400, and (400 - 320) x 1024 / 320 =
// 256. GetCharPitch turns this back into 320 x 1280 / 2048 = 200, which is 8000 / 40.
FormValue CTextPart::SpacingFromChars(std::int32_t chars, std::int32_t columnLength, std::int32_t size) const {
  // No characters or no size leave nothing to spread.
  if (chars <= 0 || size <= 0) return FormValue{0, 0};
  const std::int64_t cell = 2 * static_cast<std::int64_t>(columnLength) / chars;
  return FormValue{0, static_cast<std::int32_t>((cell - size) * kSpacingUnit / size)};
}

// Outside layout mode 0 the spacing is read directly from the grid; in mode 0 it is worked out
// from the number of characters per line.
FormValue CTextPart::PageStyleGridPitchSpec() {
  if (PageStyleLayoutMode() != 0) {
    return FormValue{GridField([](const auto& r) { return r.CharSpaceKind; }, ByteSet),
                     GridField([](const auto& r) { return r.CharSpace; }, IntSet)};
  }
  return SpacingFromChars(GridField([](const auto& r) { return r.LineLength; }, U16Set), GetColumnLength(),
                          Scale(PageStyleCharSize(), PageStyleHorzRatio()));
}

FormValue CTextPart::GetGridPitchSpec() {
  FormValue area;
  if (IsAreaPart() && GetAreaCharSpacing(area)) return area;
  return PageStyleGridPitchSpec();
}

// Spreads n lines over the stacking extent and returns the space between them as a length. With an
// extent of 24000, a line height of 400 and 40 lines, this is 24000 / 40 - 400 = 200. May write to
// a style record: a count worked out here is stored through linesField, and later calls, like
// GetPageLinesPerPage, then read it as a given count.
FormValue CTextPart::GridLinePitch(std::int32_t defaultLines) {
  const bool inForce = GridFromPageStyle();
  const std::int32_t h = LineStackExtent();
  // The line height follows the record the grid is taken from: page or area sizes when the page
  // style's grid is in force or a default count is passed, else the document's own size.
  const std::int32_t e = inForce || defaultLines ? ScaleExtent() : Scale(GetDocCharSize(), GetDocVertRatio());
  std::uint16_t* linesField = inForce ? &pageStyle_->PageValue11 : &docPageStyle_->PageValue11;
  // A page style that leaves its count unset counts the document's lines.
  if (inForce && *linesField == kUnsetLines) linesField = &docPageStyle_->PageValue11;
  std::int32_t n = *linesField;
  if (n == 0 && defaultLines) n = defaultLines;
  if (n == 0) {
    const std::int32_t kind = GridField([](const auto& r) { return r.ParaPairKind; }, ByteSet);
    const std::int32_t value = GridField([](const auto& r) { return r.ParaPairValue; }, IntSet);
    // For a height of 400 and a value of 500 per mille the space is 200, so the feed is 600 and an
    // extent of 24000 holds 40 lines.
    const std::int32_t g = kind == 1 ? value : Scale(value, e);
    // Only a count the page really gives is kept; a page with no room for
    // one line, or a pitch of nothing, is laid out as one line.
    // A count the 16-bit field cannot hold is used but not kept.
    const std::int64_t feed = Wide(g) + e;
    if (feed > 0 && h / feed > 0) {
      n = static_cast<std::int32_t>(h / feed);
      if (n < kUnsetLines) *linesField = static_cast<std::uint16_t>(n);
    }
  }
  // 0x8000 is both the unset mark and a possible computed count. Read from the field it means no
  // count and becomes 1; computed above it was not stored, so the field differs and the count
  // stands.
  if (n <= 0 || (n == kUnsetLines && *linesField == kUnsetLines)) n = 1;
  return FormValue{1, Clamp32(Wide(h) / n - e)};
}

// The order is area, then the explicit space of a nonzero layout mode, then the line count.
// Passing 0 means there is no default count, so GridLinePitch may work one out.
FormValue CTextPart::GetLinePitchSpec() {
  FormValue area;
  if (IsAreaPart() && GetAreaLinePitchSpec(area)) return area;
  if (PageStyleLayoutMode() != 0) {
    return FormValue{GridField([](const auto& r) { return r.ParaPairKind; }, ByteSet),
                     GridField([](const auto& r) { return r.ParaPairValue; }, IntSet)};
  }
  return GridLinePitch(0);
}

// --- line metrics ----------------------------------------------------------------------------------

std::int32_t CTextPart::GetHorzScaledCharSize() {
  // Size and ratio are those of the paragraph, so direct sizes on single characters do not shift
  // the grid.
  const CharFormat& f = GetParaCharFormat();
  return Scale(f.charSize, f.horzRatio);
}

std::int32_t CTextPart::GetVertScaledCharSize() {
  const CharFormat& f = GetParaCharFormat();
  return Scale(f.charSize, f.vertRatio);
}

// A paragraph record or style that gives a count wins even inside a layout block. The record must
// have the characters bit without the spacing bit, because with the spacing bit lineLength holds a
// spacing, not a count.
std::int32_t CTextPart::GetCharsPerLine() {
  if (layoutState_ & kCharsPerLineCached) return charsPerLine_;
  std::int32_t chars = -1;
  if (hasParaRecord_ && (paraProps_->presentMask & (para_mask::kLineLengthChars | para_mask::kLineLengthSpacing)) ==
                            para_mask::kLineLengthChars) {
    chars = paraProps_->lineLength;
  } else if (paraStyle_ && paraStyle_->LineLengthKind == 0 && U16Set(paraStyle_->LineLength)) {
    chars = paraStyle_->LineLength;
  } else if (layoutBlock_ != 0) {
    ComputeBlockMetrics();
    chars = blockChars_;
  } else {
    chars = GetPageCharsPerLine();
  }
  charsPerLine_ = chars;
  layoutState_ |= kCharsPerLineCached;
  return charsPerLine_;
}

// Half the size plus the spacing is the pitch. Size 400 with form 0 and value 256 gives 200 + 50 =
// 250, so 8000 holds 32 characters. The result is at least 1, also for a zero or negative pitch or
// a column shorter than one character.
std::int32_t CTextPart::CharsFromSpacing(const FormValue& spacing, std::int32_t columnLength) {
  const std::int32_t s = GetHorzScaledCharSize();
  const std::int64_t pitch = spacing.form == 1 ? s / 2 + spacing.value
                                               : s / 2 + static_cast<std::int64_t>(s) * spacing.value / 2048;
  if (pitch <= 0) return 1;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(columnLength / pitch));
}

// Unlike in GetCharsPerLine, a layout block goes before the paragraph record and style.
FormValue CTextPart::GetCharSpacing() {
  if (layoutState_ & kSpacingCached) return spacing_;
  FormValue out;
  const std::int32_t length = GetColumnLength();
  const std::int32_t s = GetHorzScaledCharSize();
  const std::uint32_t m = hasParaRecord_ ? paraProps_->presentMask : 0;
  const std::uint32_t lineBits = m & (para_mask::kLineLengthChars | para_mask::kLineLengthSpacing);
  if (layoutBlock_ != 0) {
    ComputeBlockMetrics();
    // No size leaves nothing to spread.
    out = s > 0 ? FormValue{0, static_cast<std::int32_t>((2 * static_cast<std::int64_t>(blockPitch_) - s) *
                                                         kSpacingUnit / s)}
                : FormValue{0, 0};
  } else if (lineBits == para_mask::kLineLengthChars) {
    out = SpacingFromChars(paraProps_->lineLength, length, s);
  } else if (lineBits != 0) {
    // Both bits: the record's form is carried by the first.
    out = FormValue{(m & para_mask::kLineLengthChars) ? 1 : 0, paraProps_->lineLength};
  } else if (paraStyle_ && paraStyle_->LineLengthKind == 0 && U16Set(paraStyle_->LineLength)) {
    out = SpacingFromChars(paraStyle_->LineLength, length, s);
  } else if (paraStyle_ && ByteSet(paraStyle_->LineLengthKind) && ByteSet(paraStyle_->CharSpaceKind)) {
    out = FormValue{paraStyle_->CharSpaceKind, paraStyle_->CharSpace};
  } else {
    out = GetGridPitchSpec();
  }
  spacing_ = out;
  layoutState_ |= kSpacingCached;
  return spacing_;
}

// With line kind 1 the spacing sets the pitch and the count follows from it in GetLineLength. With
// other kinds the count sets the pitch, and what the division drops is left over at the end of the
// line. Inside a layout block the block's pitch holds for both.
std::int32_t CTextPart::GetCharPitch() {
  if (layoutState_ & kCharPitchCached) return charPitch_;
  const std::int32_t length = GetColumnLength();
  if (layoutBlock_ != 0) {
    ComputeBlockMetrics();
    charPitch_ = blockPitch_;
  } else if (GetParaLineKind() == 1) {
    const std::int32_t s = GetHorzScaledCharSize();
    const FormValue spacing = GetCharSpacing();
    charPitch_ = spacing.form == 1
                     ? s / 2 + spacing.value
                     : static_cast<std::int32_t>(static_cast<std::int64_t>(s) * (spacing.value + kSpacingUnit) /
                                                 (2 * kSpacingUnit));
  } else {
    const std::int32_t chars = GetCharsPerLine();
    // No characters per line: one character fills the line.
    charPitch_ = chars > 0 ? length / chars : length;
  }
  layoutState_ |= kCharPitchCached;
  return charPitch_;
}

std::int32_t CTextPart::GetLineLength() {
  if (layoutState_ & kLineLengthCached) return lineLength_;
  if (GetParaLineKind() == 1) {
    const std::int32_t pitch = GetCharPitch();
    const std::int32_t length = layoutBlock_ != 0 ? BlockColumnLength() : GetColumnLength();
    // A pitch of nothing still gives a line of one character.
    lineLength_ = pitch > 0 ? length / pitch : 1;
  } else {
    lineLength_ = GetCharsPerLine();
  }
  layoutState_ |= kLineLengthCached;
  return lineLength_;
}

// For a column of 8010 and 40 characters the pitch is 200, so 8000 is used and 10 is the rest.
// Line kind 1 reports the whole column as used and a fixed rest of 1. With a count of 0 nothing is
// used and the rest is the whole column.
void CTextPart::GetLineExtent(std::int32_t& used, std::int32_t& rest) {
  const std::int32_t length = layoutBlock_ != 0 ? BlockColumnLength() : GetColumnLength();
  if (GetParaLineKind() == 1) {
    used = length;
    rest = 1;
    return;
  }
  used = Clamp32(Wide(GetCharsPerLine()) * GetCharPitch());
  rest = Clamp32(Wide(length) - used);
}

// A kind other than 0 is handed on unchanged for the caller to interpret. Kind 0 or unset yields a
// finished length in form 0: a size of 400 with a line space of 500 per mille gives 600.
FormValue CTextPart::LineFeedFrom(std::int32_t kind, std::int32_t value) {
  if (kind != 0 && kind != kUnsetByte) return FormValue{kind, value};
  const std::int32_t size = GetVertScaledCharSize();
  const FormValue space = GetParaLineSpace();
  const std::int32_t extra = space.form == 1 ? space.value : Scale(size, space.value);
  return FormValue{0, Clamp32(Wide(size) + extra)};
}

FormValue CTextPart::ComputeLineFeed() {
  if (hasParaRecord_ && paraProps_->lineSpacingType != kUnsetByte) {
    return LineFeedFrom(paraProps_->lineSpacingType, paraProps_->lineSpacing);
  }
  if (paraStyle_ && ByteSet(paraStyle_->LineSpacingType)) {
    return LineFeedFrom(paraStyle_->LineSpacingType, paraStyle_->LineSpacing);
  }
  return LineFeedFrom(kUnsetByte, 0);
}

// Whether a level applies is decided by its first spacing type, even though the second pair is
// read, so both pairs come from the same level. If the second type is unset, LineFeedFrom builds
// the ordinary feed.
FormValue CTextPart::ComputeLineFeed2() {
  if (layoutState_ & kLineFeed2Cached) return lineFeed2_;
  if (hasParaRecord_ && paraProps_->lineSpacingType != kUnsetByte) {
    lineFeed2_ = LineFeedFrom(paraProps_->lineSpacingType2, paraProps_->lineSpacing2);
  } else if (paraStyle_ && ByteSet(paraStyle_->LineSpacingType)) {
    lineFeed2_ = LineFeedFrom(paraStyle_->LineSpacing2Type, paraStyle_->LineSpacing2);
  } else {
    lineFeed2_ = LineFeedFrom(kUnsetByte, 0);
  }
  layoutState_ |= kLineFeed2Cached;
  return lineFeed2_;
}

// Chooses the level as ComputeLineFeed2 does, but returns the raw rule. An unset mode becomes 0,
// which LineGapOf treats as the full line space.
void CTextPart::GetLineSpacingRule(bool lastLine, std::int32_t& mode, std::int32_t& value) {
  mode = 0;
  value = 0;
  if (hasParaRecord_ && paraProps_->lineSpacingType != kUnsetByte) {
    mode = lastLine ? paraProps_->lineSpacingType2 : paraProps_->lineSpacingType;
    value = lastLine ? paraProps_->lineSpacing2 : paraProps_->lineSpacing;
  } else if (paraStyle_ && ByteSet(paraStyle_->LineSpacingType)) {
    mode = lastLine ? paraStyle_->LineSpacing2Type : paraStyle_->LineSpacingType;
    value = lastLine ? paraStyle_->LineSpacing2 : paraStyle_->LineSpacing;
  }
  if (mode == kUnsetByte) mode = 0;
}

std::int32_t CTextPart::GetLineGap() {
  std::int32_t kind = 0, value = 0;
  GetLineSpacingRule(false, kind, value);
  return LineGapOf(kind, value, GetParaLineSpaceLength());
}

std::int32_t CTextPart::LineSpacingPerMille() {
  std::int32_t kind = 0, value = 0;
  GetLineSpacingRule(false, kind, value);
  // The value of kind 9 is already per mille and needs no line space to be measured against.
  if (kind == 9) return value;
  const std::int32_t feed = GetParaLineSpaceLength();
  // Kinds without a fraction, and a line space that cannot be divided by, count as the full space.
  if (kind < 1 || kind > 8 || feed <= 0) return 1000;
  // 1000 x gap / feed to the nearest, halves away from zero.
  const std::int64_t scaled = std::int64_t{1000} * LineGapOf(kind, value, feed);
  // Half the divisor is added before the division to round. Kind 8 with value 250 and a line space
  // of 400 gives (250000 + 200) / 400 = 625.
  const std::int64_t half = feed / 2;
  return Clamp32(scaled >= 0 ? (scaled + half) / feed : (scaled - half) / feed);
}

// p is the paragraph's line space as a length, and most kinds take a fixed part of it: for 200,
// kind 5 gives 133 and kind 6 gives 150. Kind 8 ignores p and gives the value as a length; unknown
// kinds give all of p.
std::int32_t CTextPart::LineGapOf(std::int32_t kind, std::int32_t value, std::int32_t p) {
  switch (kind) {
    case 1:
    case 7: return 0;
    case 2: return p / 2;
    case 3: return p / 3;
    case 4: return p / 4;
    case 5: return Clamp32(2 * Wide(p) / 3);
    case 6: return Clamp32(3 * Wide(p) / 4);
    case 8: return value;
    case 9: return Scale(p, value);
    default: return p;
  }
}

FormValue CTextPart::GetDefaultTabInterval() {
  const PageFormatRecord* area = GetAreaFormat();
  // The area's interval counts when both its kind and its value are set, so that a value is not
  // read in the wrong unit.
  if (area && ByteSet(area->TabPairKind) && IntSet(area->TabPairValue)) {
    return FormValue{area->TabPairKind, area->TabPairValue};
  }
  return FormValue{PageFormatField([](const auto& r) { return r.TabPairKind; }, ByteSet),
                   PageFormatField([](const auto& r) { return r.TabPairValue; }, IntSet)};
}

// Looks for a stop beyond x among the paragraph's own stops, then falls back to the regular
// interval. A record that states a tab form hides the style's stops even if its own list is empty.
// Stops must be in ascending order for the search and for the test against the last one.
std::int32_t CTextPart::GetNextTabStop(std::int32_t x) {
  const std::int32_t p = GetCharPitch();
  std::vector<std::int32_t> stops;
  std::int32_t form = 0;
  const int recordForm = hasParaRecord_ ? (paraProps_->presentMask & para_mask::kTabsOff       ? 0
                                           : paraProps_->presentMask & (para_mask::kTabsOff << 1) ? 1
                                                                                                  : -1)
                                        : -1;
  if (recordForm >= 0) {
    form = recordForm;
    stops.assign(paraProps_->tabPosition, paraProps_->tabPosition + std::clamp<int>(paraProps_->tabCount, 0, kParaMaxTabs));
  } else if (paraStyle_ && ByteSet(paraStyle_->TabCount)) {
    form = ByteSet(paraStyle_->TabPositionKind) ? paraStyle_->TabPositionKind : 0;
    stops.assign(paraStyle_->TabPositions.begin(), paraStyle_->TabPositions.begin() + UsedTabCount(*paraStyle_));
  }
  // Stops counted in characters need a pitch to place them.
  const bool usable = !stops.empty() && (form != 0 || p > 0);
  if (usable) {
    // For stops in characters x is rounded to the nearest character first. With a pitch of 200, x
    // = 790 counts as character 4, so a stop at 4 is passed over and one at 10 gives 2000.
    const std::int32_t probe = form == 0 ? (x + p / 2) / p : x;
    if (probe < stops.back()) {
      const auto next = std::upper_bound(stops.begin(), stops.end(), probe);
      if (next != stops.end()) return form == 0 ? Clamp32(Wide(*next) * p) : *next;
    }
  }
  const FormValue interval = GetDefaultTabInterval();
  const std::int32_t d = interval.form == 0 ? Clamp32(Wide(interval.value) * p) : interval.value;
  // Without a usable interval x comes back unchanged, so a caller cannot count on moving forward.
  // Otherwise a position already on a multiple goes to the next one: x = 1600 with an interval of
  // 800 gives 2400.
  if (d <= 0) return x;
  return Clamp32(Wide(d) * (x / d + 1));
}

// --- lengths --------------------------------------------------------------------------------------------

std::int32_t CTextPart::GetScaledParaTopSpace() {
  // Form 1 is a length. Otherwise the value is in 1024ths of the character size without its
  // ratios, and 512 rounds the result: 400 x 301 gives 118.
  const FormValue v = GetParaTopSpace();
  if (v.form == 1) return v.value;
  return static_cast<std::int32_t>((static_cast<std::int64_t>(GetParaCharFormat().charSize) * v.value + 512) / 1024);
}

std::int32_t CTextPart::GetScaledParaBottomSpace() {
  const FormValue v = GetParaBottomSpace();
  if (v.form == 1) return v.value;
  return static_cast<std::int32_t>((static_cast<std::int64_t>(GetParaCharFormat().charSize) * v.value + 512) / 1024);
}

// Indexes other than 2 and 3 give 0. An indent of 2 characters at a pitch of 250 is 500.
std::int32_t CTextPart::GetIndentLength(int i) {
  if (i != 2 && i != 3) return 0;
  const FormValue v = GetParaIndent(i);
  return v.form == 1 ? v.value : Clamp32(Wide(v.value) * GetCharPitch());
}

std::int32_t CTextPart::GetParaLineSpaceLength() {
  const FormValue v = GetParaLineSpace();
  return v.form == 1 ? v.value : Scale(GetVertScaledCharSize(), v.value);
}

std::int32_t CTextPart::GetPageTabIntervalLength(std::int32_t page) {
  // The style must be switched before the interval and pitch are read. It stays in force
  // afterwards, so later calls on this part measure with the same page.
  UsePageStyleOfPage(page);
  const FormValue v = GetDefaultTabInterval();
  return v.form != 0 ? v.value : Clamp32(Wide(v.value) * GetCharPitch());
}

// These getters read the document page style directly, past any page style in force and any area
// format. The frame part further down replaces several of them with its own settings.
std::int32_t CTextPart::GetDocCharSize() { return part_rules::RecordCharSize(docPageStyle_->CharSize); }
std::int32_t CTextPart::GetDocHorzRatio() { return docPageStyle_->CharHRatio * kPercentToPerMille; }
std::int32_t CTextPart::GetDocVertRatio() { return docPageStyle_->CharVRatio * kPercentToPerMille; }
std::int32_t CTextPart::GetDocLayoutMode() { return docPageStyle_->LineLengthKind; }
std::int32_t CTextPart::GetDocCharsPerLine() { return docPageStyle_->LineLength; }
std::int32_t CTextPart::GetDocLinesPerPage() { return docPageStyle_->PageValue11; }
// Taken from a pair of fields separate from the one GetDefaultTabInterval reads.
FormValue CTextPart::GetDocTabInterval() { return {docPageStyle_->DocTabPairKind, docPageStyle_->DocTabPairValue}; }

std::int32_t CTextPart::GetDocLinePitch() {
  const std::int32_t value = docPageStyle_->ParaPairValue;
  return docPageStyle_->ParaPairKind == 1 ? value : Scale(GetDocCharSize(), value);
}

// --- units -------------------------------------------------------------------------------------------------

int CTextPart::ClassifyTextUnit(char16_t unit) {
  // Codes 10 to 14, 16 and 18 are class 3. The end unit is tested before the general range, so it
  // keeps class 4 wherever it lies; other codes below 32, such as 15, are class 1.
  if (unit == kTabUnit) return 2;
  if ((unit >= 10 && unit <= 14) || unit == 16 || unit == 18) return 3;
  if (unit == kEndUnit) return 4;
  return unit < kFirstControl ? 1 : 0;
}

// Remembers one unit, valid for the same position and change stamp, so an edit to the store makes
// it stale. A position outside the text, or no store, gives 0.
char16_t CTextPart::GetUnitUncached(std::int32_t pos) {
  if (!store_ || pos < 0 || pos >= store_->Count()) return 0;
  const std::uint64_t stamp = store_->ChangeStamp();
  if (pos == unitCachePos_ && stamp == unitCacheStamp_) return unitCache_;
  unitCache_ = store_->GetUnit(pos);
  unitCachePos_ = pos;
  // After the read, as the run's: the read may bring a streamed run in.
  unitCacheStamp_ = store_->ChangeStamp();
  return unitCache_;
}

// --- area kinds --------------------------------------------------------------------------------------

std::int32_t CFootnoteTextPart::GetTopMargin() { return hasArea_ ? docPageStyle_->PageValue1 : 0; }

// Answers in both modes, so the general rules in GetLinePitchSpec are not reached for footnotes.
// Because the default count is nonzero, GridLinePitch takes 40 lines for a count of 0 and does not
// store anything in a style.
bool CFootnoteTextPart::GetAreaLinePitchSpec(FormValue& out) {
  if (PageStyleLayoutMode() != 0) {
    out = FormValue{GridField([](const auto& r) { return r.ParaPairKind; }, ByteSet),
                    GridField([](const auto& r) { return r.ParaPairValue; }, IntSet)};
    return true;
  }
  out = GridLinePitch(kFootnoteDefaultLines);
  return true;
}

std::int32_t CFootnoteTextPart::GetAreaCharsPerLine() { return PageStyleCharsPerLine(); }

bool CFootnoteTextPart::GetAreaCharSpacing(FormValue& out) {
  if (PageStyleLayoutMode() == 1) {
    out = PageStyleGridPitchSpec();
    return true;
  }
  // Outside mode 1 the count and size come from the page style wherever it gives them, without the
  // condition GridField puts on the grid.
  out = SpacingFromChars(PageStyleCharsPerLine(), GetColumnLength(), Scale(PageStyleCharSize(), PageStyleHorzRatio()));
  return true;
}

// The first placement gives distanceA_, the opposite one distanceB_, and a placement on the other
// axis 0. An entry at the bottom thus has distanceA_ as its bottom margin, distanceB_ as its top
// margin and none at the sides.
std::int32_t CPageDecoTextPart::MarginFor(int placementA, int placementB) const {
  if (placement_ == placementA) return distanceA_;
  if (placement_ == placementB) return distanceB_;
  return 0;
}

std::int32_t CPageDecoTextPart::GetTopMargin() { return MarginFor(kPlaceTop, kPlaceBottom); }
std::int32_t CPageDecoTextPart::GetBottomMargin() { return MarginFor(kPlaceBottom, kPlaceTop); }
std::int32_t CPageDecoTextPart::GetLeftMargin() { return MarginFor(kPlaceLeft, kPlaceRight); }
std::int32_t CPageDecoTextPart::GetRightMargin() { return MarginFor(kPlaceRight, kPlaceLeft); }
// Entries at the sides run vertically whatever the flow of the page, so their lines follow the
// height.
bool CPageDecoTextPart::IsVertical() { return placement_ == kPlaceLeft || placement_ == kPlaceRight; }

bool CPageDecoTextPart::GetAreaLinePitchSpec(FormValue& out) {
  // A fixed line space in form 0, and fixed character spacing below, keep these entries
  // independent of the page's grid.
  out = FormValue{0, kFixedLineSpace};
  return true;
}

bool CPageDecoTextPart::GetAreaCharSpacing(FormValue& out) {
  out = FormValue{0, kFixedCharSpacing};
  return true;
}

// Uses the entry's own size and ratio where set. The basic half pitch is scaled by the ratio,
// while the spacing share is taken from the unscaled size.
std::int32_t CPageDecoTextPart::GetAreaCharsPerLine() {
  const std::int32_t s = IntSet(area_.CharSize) ? part_rules::RecordCharSize(area_.CharSize) : PageStyleCharSize();
  const std::int32_t ratio = U16Set(area_.CharHRatio) ? area_.CharHRatio * kPercentToPerMille : PageStyleHorzRatio();
  const std::int64_t pitch = Scale(s, ratio) / 2 + static_cast<std::int64_t>(s) * kFixedCharSpacing / 2048;
  // Without a pitch the page's own count decides.
  if (pitch <= 0) return -1;
  return static_cast<std::int32_t>(GetColumnLength() / pitch);
}

void CFrameTextPart::GetTextAreaSize(std::int32_t& width, std::int32_t& height) {
  // A frame measures its own box less its insets; paper size and column settings play no part.
  width = width_ - left_ - right_;
  height = height_ - top_ - bottom_;
}

std::int32_t CFrameTextPart::GetAreaLineKind() {
  if (!ByteSet(area_.LineLengthKind)) return kUnsetByte;
  // Kinds other than 0 are folded into 1, the value the line metrics test for.
  return area_.LineLengthKind == 0 ? 0 : 1;
}

std::int32_t CFrameTextPart::GetAreaCharsPerLine() {
  // A count is meaningful for kind 0 alone; an unset kind is nonzero as well and so gives -1,
  // which passes the question to the page style.
  if (area_.LineLengthKind != 0 || !U16Set(area_.LineLength)) return -1;
  return area_.LineLength;
}

// Returns the side the entry is shown on without changing placement_, so its margins still follow
// the stored placement. The swap happens when the start page value is 0 or 1 and equals the
// current page side. With mirror_ 1 top and bottom change places, with other nonzero values left
// and right; a placement on the other axis stays.
std::int32_t CPageDecoTextPart::GetEntryPlacement() {
  if (mirror_ == 0) return placement_;
  const std::int32_t start = GetStartPage();
  if ((start != kFirstSide && start != kSecondSide) || start != GetPageSide()) return placement_;
  const int a = mirror_ == kMirrorTopBottom ? kPlaceTop : kPlaceLeft;
  const int b = mirror_ == kMirrorTopBottom ? kPlaceBottom : kPlaceRight;
  if (placement_ == a) return b;
  if (placement_ == b) return a;
  return placement_;
}

std::int32_t CFrameTextPart::GetPageAutoExpand() {
  return autoExpand_ != kUnsetByte ? autoExpand_ : CTextPart::GetPageAutoExpand();
}

// For a frame the document-level questions are answered from its own area first, and the document
// fills in what the area leaves unset.
std::int32_t CFrameTextPart::GetDocCharSize() {
  return IntSet(area_.CharSize) ? part_rules::RecordCharSize(area_.CharSize) : CTextPart::GetDocCharSize();
}

std::int32_t CFrameTextPart::GetDocHorzRatio() {
  return U16Set(area_.CharHRatio) ? area_.CharHRatio * kPercentToPerMille : CTextPart::GetDocHorzRatio();
}

std::int32_t CFrameTextPart::GetDocVertRatio() {
  return U16Set(area_.CharVRatio) ? area_.CharVRatio * kPercentToPerMille : CTextPart::GetDocVertRatio();
}

std::int32_t CFrameTextPart::GetDocLayoutMode() { return area_.LineLengthKind; }

std::int32_t CFrameTextPart::GetDocCharsPerLine() {
  return U16Set(area_.LineLength) ? area_.LineLength : CTextPart::GetDocCharsPerLine();
}

std::int32_t CFrameTextPart::GetDocLinePitch() {
  if (!ByteSet(area_.ParaPairKind)) return CTextPart::GetDocLinePitch();
  // GetDocCharSize here is the frame's own version, so a space per mille follows the frame's size
  // even when the document's differs.
  return area_.ParaPairKind == 1 ? area_.ParaPairValue : Scale(GetDocCharSize(), area_.ParaPairValue);
}

// A frame whose layout counts its lines spreads that many over its own
// height: the document's count of lines per page says nothing of a box, and
// a chain's next box starts where the count ends.
bool CFrameTextPart::GetAreaLinePitchSpec(FormValue& out) {
  // Without a line count the page's rules apply. With 20 lines in an extent of 6000 and a line
  // height of 200, the space is 300 - 200 = 100; it is negative when the lines do not fit.
  if (lineCount_ <= 0) return false;
  out = FormValue{1, Clamp32(Wide(LineStackExtent()) / lineCount_ - ScaleExtent())};
  return true;
}

bool CFrameTextPart::GetAreaCharSpacing(FormValue& out) {
  // The kind decides alone; once it is set, the value is passed on as it stands.
  if (!ByteSet(area_.CharSpaceKind)) return false;
  out = FormValue{area_.CharSpaceKind, area_.CharSpace};
  return true;
}

}  // namespace mavo::ovmavo
