/*
 * Answers what a piece of text looks like by laying its sources over each other: a cell's
 * attributes, the paragraph's or character's own record, the named style, and for some values the
 * page. A store is attached first, then ReadParagraph, ReadChar or ReadCellAttr copies one
 * position's data into the reader, and the getters work on those copies. The getters return 1 with
 * a value or 0 when no level gives one. Page style and column choices are kept apart from the
 * attached text and feed the widths and indents. The rest scans ranges, decodes placeholder and
 * space elements, and edits the store, above all by taking an element's markup off its text.
 */
#include "editor-control/converters/text_format_reader.h"

#include <algorithm>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/html_tag_styles.h"
#include "editor-control/converters/text_item_walker.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/keisen_tags.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// Marks both a missing style key and a missing font, so a font answer of 0xFFFF is treated as
// none.
constexpr std::uint16_t kNoKey = 0xFFFF;
constexpr std::uint16_t kFirstScriptFont = 0xFFFE;   // -2
constexpr std::uint16_t kSecondScriptFont = 0xFFFD;  // -3
constexpr std::uint8_t kUnsetParaByte = 0xFF;
// Bits of the face style code that the font table gives for a font. Bold and italic of a style are
// read from its face through these.
constexpr std::uint32_t kFaceItalic = 0x20000;
constexpr std::uint32_t kFaceBold = 0x40000;
// Bits of a paragraph record's presentMask. They tell both that the indents are given and in which
// unit they are counted.
constexpr std::uint32_t kIndentChars = 0x4000;
constexpr std::uint32_t kIndentLength = 0x8000;
constexpr std::uint32_t kLineSpaceRelative = 0x100;
constexpr std::uint32_t kLineSpaceAbsolute = 0x200;
constexpr std::uint8_t kExactLineSpacing = 8;
// A gap that was never set. It has to become 0 before the column arithmetic, where it would swamp
// the width.
constexpr std::int32_t kUnsetGap = 0x7FFFFFFF;
constexpr std::int32_t kGapShrink = 100;
// A cell's alignment is a unit of the mark itself, six units after its start, and not part of the
// character attributes.
constexpr std::int32_t kCellAlignmentOffset = 6;
constexpr std::uint8_t kNoCellShading = 255;

// Switches are two-bit fields in flags, named by their lowest bit: 10 position, 12 offset kind, 26
// bold, 28 italic. With flags 0x0C000000 the bold switch is 3.
int Switch(const CharAttr& a, int shift) { return static_cast<int>((a.flags >> shift) & 3); }

// A switch's answer: 1 or 2 on, 3 off, 0 not given.
bool SwitchGiven(const CharAttr& a, int shift, bool& on) {
  const int v = Switch(a, shift);
  if (v == 0) return false;
  on = v != 3;
  return true;
}

// A style's font of a script: -2 and -3 stand for the first and the second
// (Roman) script's.
std::uint16_t StyleFontOf(const StyleFormatRecord& s, int script) {
  const std::uint16_t fonts[4] = {s.JapaneseFont, s.KanaFont, s.RomanFont, s.NumericFont};
  std::uint16_t font = fonts[script];
  if (font == kFirstScriptFont) font = fonts[0];
  if (font == kSecondScriptFont) font = fonts[2];
  return font == kFirstScriptFont || font == kSecondScriptFont ? kNoKey : font;
}

// Unset and 0 both mean no decoration. Code that has to tell an explicit off from not given must
// not use this.
bool DecorationSet(std::uint8_t kind) { return kind != kUnsetByte && kind != 0; }

}  // namespace

// Both tables are held by reference and must outlive the reader.
CTextFormatReader::CTextFormatReader(CStyleTable& styles, CFontTable& fonts) : styles_(styles), fonts_(fonts) {}

CTextFormatReader::~CTextFormatReader() = default;

// Forgets what was read from the previous text. The page style, the column count and the sub-text
// setting stay. The store remains the caller's, and null is accepted: the reads then answer 0.
int CTextFormatReader::Attach(CTextStore* store) {
  store_ = store;
  hasPara_ = false;
  para_.Clear();
  // The keys are reset together with the styles because a style is loaded again only when its key
  // changes. A key kept here without its style would leave the next paragraph of that style
  // without one.
  paraStyleKey_ = charStyleKey_ = kNoKey;
  paraStyle_.reset();
  charStyle_.reset();
  paraStyleName_.clear();
  charStyleName_.clear();
  paraHtmlKind_ = charHtmlKind_ = -1;
  unit_ = 0;
  charHasAttributes_ = false;
  char_ = CharAttr{};
  hasCell_ = false;
  cellAlignment_ = kNoAlignment;
  return 1;
}

// Both -1 and 0 mean the document's own page. The key is not checked here: where the table gives
// no record for it, the getters use the document's page.
int CTextFormatReader::SetPageStyle(std::int32_t key) {
  pageStyle_ = key == -1 ? 0 : key;
  return 1;
}

// Chooses which part of a page record the size and ratios are taken from: FormatPart when on,
// otherwise Attrs.
int CTextFormatReader::SetSubTextDefaults(bool on) {
  subTextDefaults_ = on;
  return 1;
}

// Turns an index from 0 into a count that is at least 1: index 1 gives two columns, while 0 and -1
// both give one.
int CTextFormatReader::SetColumn(std::int32_t index) {
  columns_ = std::max(index + 1, 1);
  return 1;
}

// Loads the paragraph at position and its style. Position -1 drops the paragraph's own record but
// not the style loaded last. A position outside the text answers 0 and leaves the previous
// paragraph in force. hasRecord tells whether a record block was found, so a return of 1 with
// hasRecord false is a plain paragraph and no failure.
int CTextFormatReader::ReadParagraph(std::int32_t position, bool& hasRecord) {
  hasRecord = false;
  if (position == -1) {
    hasPara_ = false;
    para_.Clear();
    return 1;
  }
  if (!store_ || position < 0 || position >= store_->Count()) return 0;
  para_.Clear();
  CParaRecordBlock block(store_);
  hasPara_ = block.Locate(position) == 1;
  if (hasPara_) static_cast<void>(block.Parse(para_));  // an empty block leaves the record cleared
  hasRecord = hasPara_;
  std::uint16_t key = para_.styleKey;
  // The record has a second place for a style key, used when the first is unset: with no styleKey
  // and a value80b of 12 the key is 12.
  if (key == kNoKey && para_.value80b != -1) key = static_cast<std::uint16_t>(para_.value80b);
  // Neighbouring paragraphs often share a style, so the copy, the name and the HTML kind are kept
  // while the key is the same. A style changed in the table under the same key is therefore not
  // picked up until the key changes or Attach is called.
  if (key != paraStyleKey_) {
    paraStyleKey_ = key;
    paraStyle_.reset();
    paraStyleName_.clear();
    paraHtmlKind_ = -1;
    // An unknown key leaves no style, but the key is remembered, so the table is not searched
    // again for it.
    if (const CStyleEntry* entry = key != kNoKey ? styles_.FindStyleFormatByKey(key) : nullptr) {
      paraStyle_ = std::make_unique<StyleFormatRecord>(entry->record);
      paraStyleName_ = entry->name;
      // The name alone does not make a tag. The style must also still have the look of that tag,
      // so one that was restyled under a tag's name is written out by its looks instead of losing
      // them.
      if (const auto kind = GetHtmlParaKindOfName(entry->name); kind && HasHtmlParaLook(*kind, entry->record, fonts_)) {
        paraHtmlKind_ = *kind;
      }
    }
  }
  return 1;
}

// Loads one unit with its attributes and style. The unit is kept as well because the style's font
// is chosen by its script, so this must come before the character getters.
int CTextFormatReader::ReadChar(std::int32_t position) {
  if (!store_ || position < 0 || position >= store_->Count()) return 0;
  if (!store_->GetUnitAndCharAttr(position, unit_, char_)) return 0;
  charHasAttributes_ = !(char_ == kDefaultCharAttr);
  // The record has its own test for having no style, so its key is not trusted until that test has
  // passed.
  const std::uint16_t key = CharAttrRef::HasNoCharStyle(char_) ? kNoKey : char_.charStyleKey;
  if (key != charStyleKey_) {
    charStyleKey_ = key;
    charStyle_.reset();
    charStyleName_.clear();
    charHtmlKind_ = -1;
    if (const CStyleEntry* entry = key != kNoKey ? styles_.FindStyleFormatByKey(key) : nullptr) {
      charStyle_ = std::make_unique<StyleFormatRecord>(entry->record);
      charStyleName_ = entry->name;
      if (const auto kind = GetHtmlPhraseKindOfName(entry->name);
          kind && HasHtmlPhraseLook(*kind, entry->record, fonts_)) {
        charHtmlKind_ = *kind;
      }
    }
  }
  return 1;
}

// The cell is cleared before anything else, so a failed read leaves no cell and the paragraph
// getters go back to the paragraph's own values.
int CTextFormatReader::ReadCellAttr(std::int32_t position) {
  hasCell_ = false;
  cellAlignment_ = kNoAlignment;
  if (position == -1) return 1;
  if (!store_ || position < 0 || position >= store_->Count() || !store_->GetCharAttr(position, cell_)) return 0;
  hasCell_ = true;
  // A position less than six units from the end still gives its attributes, just no alignment.
  if (position + kCellAlignmentOffset < store_->Count()) {
    const char16_t code = store_->GetUnit(position + kCellAlignmentOffset);
    // Alignments fit in a byte. A larger unit here, such as 0x3042 from plain text, counts as none
    // instead of being cut down to its low byte.
    cellAlignment_ = code <= 0xFF ? static_cast<std::uint8_t>(code) : kNoAlignment;
  }
  return 1;
}

// ---- Page levels --------------------------------------------------------------

const PageFormatRecord* CTextFormatReader::ChosenPageFormat() const {
  if (pageStyle_ == 0) return nullptr;
  const PageStyleRecord* record = styles_.GetPageStyleRecord(static_cast<std::uint16_t>(pageStyle_));
  if (!record) return nullptr;
  return subTextDefaults_ ? &record->FormatPart : &record->Attrs;
}

// The chosen page comes first, then the document's sub-text part when that setting is on, then the
// document's main size. A level that is unset or not positive is passed over, and 0 means that
// none gave a size.
std::int32_t CTextFormatReader::PageCharSize() const {
  if (const PageFormatRecord* f = ChosenPageFormat(); f && f->CharSize != kUnsetInt && f->CharSize > 0) {
    return f->CharSize;
  }
  const DocumentPageStyleRecord& d = styles_.DocumentPageStyle();
  if (subTextDefaults_ && d.FormatPart.CharSize != kUnsetInt && d.FormatPart.CharSize > 0) return d.FormatPart.CharSize;
  return d.CharSize != kUnsetInt && d.CharSize > 0 ? d.CharSize : 0;
}

std::uint32_t CTextFormatReader::FaceStyleOf(std::uint16_t font) const {
  return font == kNoKey ? 0 : fonts_.GetFaceStyleCode(static_cast<std::int16_t>(font));
}

// The width in which a line of text runs, for one column when several are set.
std::int32_t CTextFormatReader::GetTextWidth() const {
  const DocumentPageStyleRecord& d = styles_.DocumentPageStyle();
  const PageStyleRecord* chosen =
      pageStyle_ != 0 ? styles_.GetPageStyleRecord(static_cast<std::uint16_t>(pageStyle_)) : nullptr;
  // A generic lambda, because page styles and the document's page are different record types with
  // the same field names. When PageByte6 is 1 the lines run along the height, so the height and
  // the other pair of margins count.
  const auto widthOf = [](const auto& r) {
    const bool vertical = r.PageByte6 == 1;
    std::int32_t w = vertical ? r.PageHeight - r.PageMargins[0] - r.PageMargins[1]
                              : r.PageWidth - r.PageMargins[2] - r.PageMargins[3];
    if (r.PageByte3 == 1) w /= 2;
    return w;
  };
  const std::int32_t width = chosen ? widthOf(*chosen) : widthOf(d);
  if (columns_ <= 1) return width;
  std::int32_t gap = chosen ? chosen->PageSeries[0] : d.PageSeries[0];
  if (gap == kUnsetGap) gap = 0;
  // There is one gap fewer than there are columns: 13000 wide with two columns and a gap of 500
  // gives 12500 / 2 = 6250.
  std::int32_t column = (width - gap * (columns_ - 1)) / columns_;
  // Where the gaps alone are wider than the page, each is cut by 100, but not below 0. Width 1000
  // with three columns and gaps of 550 gives -33, and with gaps of 450 it gives 100 / 3 = 33.
  if (column < 0) column = (width - std::max(gap - kGapShrink, 0) * (columns_ - 1)) / columns_;
  // With several columns the result is at least 1, even where the shortened gaps do not fit
  // either.
  return std::max(column, 1);
}

// ---- The paragraph -----------------------------------------------------------

int CTextFormatReader::GetParaSize(std::int32_t& out) const {
  if (hasPara_ && para_.charSize != 0) return out = para_.charSize, 1;
  if (paraStyle_ && paraStyle_->CharSize != kUnsetInt && paraStyle_->CharSize > 0) return out = paraStyle_->CharSize, 1;
  const std::int32_t page = PageCharSize();
  if (page > 0) return out = page, 1;
  return 0;
}

// The two ratios are taken as a pair from one level and never mixed: an own record with 50 and 0
// answers 50 and 0. A style or page needs both to be set. Unlike the size, a chosen page with
// unset ratios does not fall back to the document's.
int CTextFormatReader::GetParaRatios(std::int32_t& horizontal, std::int32_t& vertical) const {
  if (hasPara_ && (para_.horzRatio != 0 || para_.vertRatio != 0)) {
    horizontal = para_.horzRatio;
    vertical = para_.vertRatio;
    return 1;
  }
  if (paraStyle_ && paraStyle_->CharHRatio != 0xFFFF && paraStyle_->CharVRatio != 0xFFFF) {
    horizontal = paraStyle_->CharHRatio;
    vertical = paraStyle_->CharVRatio;
    return 1;
  }
  const PageFormatRecord* f = ChosenPageFormat();
  const DocumentPageStyleRecord& d = styles_.DocumentPageStyle();
  const std::uint16_t h = f ? f->CharHRatio : d.CharHRatio, v = f ? f->CharVRatio : d.CharVRatio;
  if (h == 0xFFFF || v == 0xFFFF) return 0;
  horizontal = h;
  vertical = v;
  return 1;
}

// The unset colour is all ones at each level, written as 0xFFFFFFFF in the cell and as -1 in the
// signed fields. The page has no say in the colour.
int CTextFormatReader::GetParaColour(std::int32_t& out) const {
  if (hasCell_ && cell_.charColor != 0xFFFFFFFFu) return out = static_cast<std::int32_t>(cell_.charColor), 1;
  if (hasPara_ && para_.charColor != -1) return out = para_.charColor, 1;
  if (paraStyle_ && paraStyle_->CharColor != -1) return out = paraStyle_->CharColor, 1;
  return 0;
}

// Scripts are 0 Japanese, 1 kana, 2 Roman and 3 numeric. The paragraph's font for a script covers
// the style's for that script alone, so the four answers may come from different levels.
int CTextFormatReader::GetParaScriptFont(int script, std::uint16_t& out) const {
  if (script < 0 || script > 3) return 0;
  if (hasPara_ && para_.scriptFont[script] != -1) return out = static_cast<std::uint16_t>(para_.scriptFont[script]), 1;
  if (paraStyle_) {
    if (const std::uint16_t font = StyleFontOf(*paraStyle_, script); font != kNoKey) return out = font, 1;
  }
  return 0;
}

// Gives a font only when the four scripts agree. One script without a font is enough for 0, and
// the caller then has to ask script by script.
int CTextFormatReader::GetParaFont(std::uint16_t& out) const {
  std::uint16_t first = kNoKey;
  if (GetParaScriptFont(0, first) == 0) return 0;
  for (int script = 1; script < 4; ++script) {
    std::uint16_t other = kNoKey;
    if (GetParaScriptFont(script, other) == 0 || other != first) return 0;
  }
  out = first;
  return 1;
}

// An explicit switch on the cell wins, on or off. Otherwise bold is a property of the face, and
// the first script's font stands for the whole paragraph.
int CTextFormatReader::GetParaBold(bool& on) const {
  if (hasCell_ && SwitchGiven(cell_, 26, on)) return 1;
  std::uint16_t font = kNoKey;
  if (GetParaScriptFont(0, font) == 0) return 0;
  on = (FaceStyleOf(font) & kFaceBold) != 0;
  return 1;
}

// Works as GetParaBold does, with switch 28 and the italic bit of the face.
int CTextFormatReader::GetParaItalic(bool& on) const {
  if (hasCell_ && SwitchGiven(cell_, 28, on)) return 1;
  std::uint16_t font = kNoKey;
  if (GetParaScriptFont(0, font) == 0) return 0;
  on = (FaceStyleOf(font) & kFaceItalic) != 0;
  return 1;
}

// A 0 in the paragraph's record is an explicit off and hides the style's line. The unset value
// alone lets the style answer.
int CTextFormatReader::GetParaStrike(bool& on) const {
  if (hasPara_ && para_.strikeThrough != kUnsetParaByte) return on = para_.strikeThrough != 0, 1;
  if (paraStyle_ && paraStyle_->StrikeThrough != kUnsetByte) return on = paraStyle_->StrikeThrough != 0, 1;
  return 0;
}

int CTextFormatReader::GetParaUnderline(bool& on) const {
  if (hasPara_ && para_.underLine != kUnsetParaByte) return on = para_.underLine != 0, 1;
  if (paraStyle_ && paraStyle_->UnderLine != kUnsetByte) return on = paraStyle_->UnderLine != 0, 1;
  return 0;
}

// Decorations are the looks HTML has no tag of its own for (over lines,
// boxes, shading); underline and strike-through have theirs.
int CTextFormatReader::GetParaDecoration(bool& on) const {
  on = (hasPara_ && (DecorationSet(para_.overLine) || DecorationSet(para_.charBorder))) ||
       (paraStyle_ && (DecorationSet(paraStyle_->UpperLine) || DecorationSet(paraStyle_->CharBorder)));
  return on ? 1 : 0;
}

// The first level that gives a value decides, and a value above 4 from it is refused without
// trying the next.
int CTextFormatReader::GetParaAlignment(std::int32_t& raw, std::int32_t& code) const {
  std::uint8_t value = kNoAlignment;
  if (hasCell_ && cellAlignment_ != kNoAlignment) {
    value = cellAlignment_;
  } else if (hasPara_ && para_.alignment != kUnsetParaByte) {
    value = para_.alignment;
  } else if (paraStyle_ && paraStyle_->Alignment != kUnsetByte) {
    value = paraStyle_->Alignment;
  }
  // Also catches the case where no level gave one, since the start value lies above the range.
  if (value > 4) return 0;
  raw = value;
  // Values 3 and 4 have no code of their own here and go out as left. Callers that need the
  // difference can use raw.
  code = value == 1 ? html_tag::kCentre : value == 2 ? html_tag::kRight : html_tag::kLeft;
  return 1;
}

int CTextFormatReader::GetParaIndents(std::int32_t (&out)[4]) const {
  const DocumentPageStyleRecord& d = styles_.DocumentPageStyle();
  // The width of one character cell: a text width of 13000 with 40 characters to the line gives
  // 325. A line length of 0 is taken as 1 to keep the division valid.
  const std::int32_t pitch = GetTextWidth() / std::max<std::int32_t>(d.LineLength == 0 ? 1 : d.LineLength, 1);
  // The four indents share one unit. With both bits set, characters win: an indent of 2 at a pitch
  // of 325 becomes 650.
  if (hasPara_ && (para_.presentMask & (kIndentChars | kIndentLength))) {
    const std::int32_t scale = (para_.presentMask & kIndentChars) ? pitch : 1;
    for (int i = 0; i < 4; ++i) out[i] = para_.indent[i] * scale;
    return 1;
  }
  // The style's head indent decides whether its indents count at all. The other three may be unset
  // and are then 0.
  if (paraStyle_ && paraStyle_->IndentKind != kUnsetByte && paraStyle_->IndentHead != kUnsetInt) {
    const StyleFormatRecord& s = *paraStyle_;
    const std::int32_t scale = s.IndentKind == 0 ? pitch : 1;
    const std::int32_t values[4] = {s.IndentHead, s.IndentEnd, s.IndentHeadShiftPos, s.IndentEndShiftPos};
    for (int i = 0; i < 4; ++i) out[i] = (values[i] == kUnsetInt ? 0 : values[i]) * scale;
    return 1;
  }
  return 0;
}

// An absolute gap is given as it is, and wins when both bits are set. A relative one is in 1024ths
// of the paragraph's size, so 512 at size 500 gives 250, and without a size there is no answer. A
// style answers only with exact spacing.
int CTextFormatReader::GetParaLineGap(std::int32_t& out) const {
  if (hasPara_ && (para_.presentMask & (kLineSpaceRelative | kLineSpaceAbsolute))) {
    if (para_.presentMask & kLineSpaceAbsolute) return out = para_.lineSpace, 1;
    std::int32_t size = 0;
    if (GetParaSize(size) == 0) return 0;
    out = size * para_.lineSpace / 1024;
    return 1;
  }
  if (paraStyle_ && paraStyle_->LineSpacingType == kExactLineSpacing && paraStyle_->LineSpacing != kUnsetInt) {
    return out = paraStyle_->LineSpacing, 1;
  }
  return 0;
}

// ---- The character -----------------------------------------------------------

int CTextFormatReader::GetCharSize(std::int32_t& out) const {
  if (char_.charSize != 0) return out = char_.charSize, 1;
  if (charStyle_ && charStyle_->CharSize != kUnsetInt && charStyle_->CharSize > 0) return out = charStyle_->CharSize, 1;
  return 0;
}

int CTextFormatReader::GetCharRatios(std::int32_t& horizontal, std::int32_t& vertical) const {
  if (char_.horzRatio != 0 || char_.vertRatio != 0) {
    horizontal = char_.horzRatio;
    vertical = char_.vertRatio;
    return 1;
  }
  if (charStyle_ && charStyle_->CharHRatio != 0xFFFF && charStyle_->CharVRatio != 0xFFFF) {
    horizontal = charStyle_->CharHRatio;
    vertical = charStyle_->CharVRatio;
    return 1;
  }
  return 0;
}

int CTextFormatReader::GetCharColour(std::int32_t& out) const {
  if (char_.charColor != 0xFFFFFFFFu) return out = static_cast<std::int32_t>(char_.charColor), 1;
  if (charStyle_ && charStyle_->CharColor != -1) return out = charStyle_->CharColor, 1;
  return 0;
}

// The character's own font holds whatever its script is. A style has one font per script, so there
// the class of the unit read last picks the entry.
int CTextFormatReader::GetCharFont(std::uint16_t& out) const {
  if (char_.fontId != kNoKey) return out = char_.fontId, 1;
  if (charStyle_) {
    if (const std::uint16_t font = StyleFontOf(*charStyle_, ScriptClassOf(unit_)); font != kNoKey) return out = font, 1;
  }
  return 0;
}

// Bold comes from the switch or from the face of the style's font. The character's own fontId is
// not looked at here.
int CTextFormatReader::GetCharBold(bool& on) const {
  if (SwitchGiven(char_, 26, on)) return 1;
  if (!charStyle_) return 0;
  const std::uint16_t font = StyleFontOf(*charStyle_, ScriptClassOf(unit_));
  if (font == kNoKey) return 0;
  on = (FaceStyleOf(font) & kFaceBold) != 0;
  return 1;
}

int CTextFormatReader::GetCharItalic(bool& on) const {
  if (SwitchGiven(char_, 28, on)) return 1;
  if (!charStyle_) return 0;
  const std::uint16_t font = StyleFontOf(*charStyle_, ScriptClassOf(unit_));
  if (font == kNoKey) return 0;
  on = (FaceStyleOf(font) & kFaceItalic) != 0;
  return 1;
}

int CTextFormatReader::GetCharStrike(bool& on) const {
  // A negative kind means not given and passes on to the style, while 0 is an explicit off and
  // ends the search. Index 2 is strike-through and 0 underline.
  if (const int kind = CharAttrRef::GivenDecoration(char_, 2); kind >= 0) return on = kind != 0, 1;
  if (charStyle_ && charStyle_->StrikeThrough != kUnsetByte) return on = charStyle_->StrikeThrough != 0, 1;
  return 0;
}

int CTextFormatReader::GetCharUnderline(bool& on) const {
  if (const int kind = CharAttrRef::GivenDecoration(char_, 0); kind >= 0) return on = kind != 0, 1;
  if (charStyle_ && charStyle_->UnderLine != kUnsetByte) return on = charStyle_->UnderLine != 0, 1;
  return 0;
}

int CTextFormatReader::GetCharDecoration(bool& on) const {
  constexpr int kOverLine = 1;
  constexpr int kBorder = 3;
  // Comparing with > 0 treats not given and explicit off alike. The shading pattern counts here
  // for characters, though the paragraph's check has none.
  on = CharAttrRef::GivenDecoration(char_, kOverLine) > 0 || CharAttrRef::GivenDecoration(char_, kBorder) > 0 ||
       DecorationSet(char_.pattern) ||
       (charStyle_ && (DecorationSet(charStyle_->UpperLine) || DecorationSet(charStyle_->CharBorder)));
  return on ? 1 : 0;
}

// The stored position is one higher than the mode because 0 is kept for not given: 1 to 3 give
// modes 0 to 2. The offset kind is shifted the same way, and kinds 0 and 3 mean no offset. Callers
// must check hasOffset first, since offset is filled from the record even when it is false.
int CTextFormatReader::GetCharPosition(std::int32_t& mode, bool& hasOffset, std::int32_t& offsetKind,
                                       std::int32_t& offset) const {
  const int position = Switch(char_, 10);
  const int kind = Switch(char_, 12);
  if (position != 0) {
    mode = position - 1;
    hasOffset = kind == 1 || kind == 2;
    offsetKind = hasOffset ? kind - 1 : 0;
    offset = char_.baseShift;
    return 1;
  }
  if (charStyle_ && charStyle_->BasePosition != kUnsetByte) {
    mode = charStyle_->BasePosition;
    hasOffset = charStyle_->BaseShiftKind != kUnsetByte;
    offsetKind = hasOffset ? charStyle_->BaseShiftKind : 0;
    offset = hasOffset ? charStyle_->BaseShift : 0;
    return 1;
  }
  return 0;
}

// A superscript is half size both ways, has no size of its own and sits at one height. That height
// can be written in three ways, where each step of the mode is made up for by 25 of offset: mode 0
// with none, mode 1 with 25, mode 2 with 50.
bool CTextFormatReader::IsSuperscript() const {
  std::int32_t h = 0, v = 0, size = 0, mode = 0, kind = 0, offset = 0;
  bool hasOffset = false;
  if (GetCharRatios(h, v) == 0 || h != 50 || v != 50 || GetCharSize(size) == 1) return false;
  if (GetCharPosition(mode, hasOffset, kind, offset) == 0) return false;
  return (mode == 0 && !hasOffset) || (mode == 1 && hasOffset && kind == 0 && offset == 25) ||
         (mode == 2 && hasOffset && kind == 0 && offset == 50);
}

// The same test for the lower position: mode 0 with -50, mode 1 with -25, or mode 2 with no offset
// or one of 0.
bool CTextFormatReader::IsSubscript() const {
  std::int32_t h = 0, v = 0, size = 0, mode = 0, kind = 0, offset = 0;
  bool hasOffset = false;
  if (GetCharRatios(h, v) == 0 || h != 50 || v != 50 || GetCharSize(size) == 1) return false;
  if (GetCharPosition(mode, hasOffset, kind, offset) == 0) return false;
  return (mode == 0 && hasOffset && kind == 0 && offset == -50) ||
         (mode == 1 && hasOffset && kind == 0 && offset == -25) || (mode == 2 && (!hasOffset || offset == 0));
}

// ---- The text ----------------------------------------------------------------

int CTextFormatReader::HasVisibleText(std::int32_t first, std::int32_t last) const {
  if (!store_) return 0;
  CTextItemWalker walker(*store_, nullptr);
  if (walker.SetPosition(first) == 0) return 0;
  while (walker.GetPosition() <= last) {
    // Elements 65 and 66 are themselves markup. The walker steps into a 65, so the text in its
    // part is then judged unit by unit.
    const bool markup = walker.IsBreakUnit() || walker.IsElementOfType48() ||
                        (walker.IsElementTag() && (walker.GetElementType() == 65 || walker.GetElementType() == 66)) ||
                        walker.GetUnitCode() == tag::kPartClose ||
                        (walker.IsTag() && (walker.GetTagKind() == tag::kParagraphBlockKind ||
                                            walker.GetTagKind() == tag::kPageControlKind ||
                                            walker.GetTagKind() == tag::kPartOpenKind));
    // The end unit is an ordinary unit to the walker, so it is ruled out by its position.
    if (!markup) return walker.GetPosition() < store_->Count() - 1 ? 1 : 0;
    if (walker.MoveNext() == 0) return 0;
  }
  return 0;
}

// Reading a mark also makes it the reader's current cell: the paragraph getters use its colour,
// switches and alignment until ReadCellAttr(-1), another cell or Attach. The outputs are set to
// none first, so they are defined when the answer is 0.
int CTextFormatReader::GetCellFormat(std::int32_t mark, std::uint8_t& alignment, std::uint32_t& colour,
                                     std::uint8_t& shading) {
  alignment = kNoAlignment;
  shading = kNoCellShading;
  colour = 0;
  // The tests run from left to right and ReadCellAttr comes last, so a position that is no ruled
  // line tag does not disturb the current cell.
  if (!store_ || store_->GetUnit(mark) != tag::kOpen || mark + 1 >= store_->Count() ||
      store_->GetUnit(mark + 1) != tag::kRuledLineKind || ReadCellAttr(mark) == 0) {
    return 0;
  }
  alignment = cellAlignment_;
  colour = cell_.decoColor;
  shading = cell_.pattern;
  return 1;
}

int CTextFormatReader::GetCellsFormat(const std::vector<CellParagraph>& paragraphs, std::uint8_t& alignment,
                                      std::uint32_t& colour, std::uint8_t& shading) {
  if (paragraphs.empty()) return 0;
  // The first paragraph stands in when none has visible text.
  const CellParagraph* chosen = &paragraphs.front();
  const CKeisenTags marks(store_);
  for (const CellParagraph& p : paragraphs) {
    // Text starts after the mark. Counting at least one unit keeps the start past the mark's
    // position even when no length is given.
    const std::int32_t text = p.mark + std::max(marks.GetTagLength(p.mark), 1);
    // textEnd is exclusive while HasVisibleText takes an inclusive end. An empty cell has textEnd
    // equal to text and is passed over.
    if (p.textEnd > text && HasVisibleText(text, p.textEnd - 1) == 1) {
      chosen = &p;
      break;
    }
  }
  return GetCellFormat(chosen->mark, alignment, colour, shading);
}

namespace {

constexpr std::uint16_t kPlaceholderElement = 73;
constexpr std::int32_t kObjectItem = 1;
constexpr std::int32_t kPlaceholderPayload = 6;
constexpr std::uint16_t kVariableSpaceElement = 9;
constexpr std::uint32_t kVariableSpaceFlag = 0x8;
constexpr std::uint32_t kWidthAsLength = 0x10;
constexpr std::int32_t kStoredWidthScale = 10;

}  // namespace

// Reads three 32-bit values, each stored as two units with the low half first: units 7 and 0 give
// 7, units 3 and 2 give 0x20003. A payload of fewer than six units is no placeholder, and payload
// is left untouched on a 0.
int CTextFormatReader::IsPlaceholderAt(std::int32_t position, std::int32_t (&payload)[3]) const {
  if (!store_) return 0;
  const CTextElements elements(store_);
  if (!elements.IsElementAt(position) || elements.GetElementType(position) != kPlaceholderElement) return 0;
  char16_t units[kPlaceholderPayload] = {};
  if (elements.ReadElementPayload(position, units, kPlaceholderPayload) < kPlaceholderPayload) return 0;
  for (int i = 0; i < 3; ++i) {
    payload[i] = static_cast<std::int32_t>(units[2 * i] | (static_cast<std::uint32_t>(units[2 * i + 1]) << 16));
  }
  return 1;
}

// last is inclusive, so the search gets last + 1 as its bound. Placeholders of other kinds are
// passed over by their header length, or by one unit if there is none, so the loop moves on in
// each round.
int CTextFormatReader::HasObjectPlaceholder(std::int32_t first, std::int32_t last) const {
  if (!store_) return 0;
  const CTextElements elements(store_);
  for (std::int32_t pos = first; pos <= last && elements.FindElementOfType(pos, last + 1, kPlaceholderElement);) {
    std::int32_t payload[3] = {};
    if (pos > last) break;
    if (IsPlaceholderAt(pos, payload) == 1 && payload[0] == kObjectItem) return 1;
    const std::int32_t header = elements.GetElementHeaderLength(pos);
    pos += header > 0 ? header : 1;
  }
  return 0;
}

// The element's subtype holds the width, and its flags tell the unit: 935 in tenths gives 93, and
// 1870 as a length over a pitch of 187 gives 10. Both round down. A pitch of 0 or less is refused
// before the division, and width is not set on a 0.
int CTextFormatReader::GetVariableSpaceWidth(std::int32_t position, std::int32_t pitch, std::int32_t& width) const {
  if (!store_) return 0;
  const CTextElements elements(store_);
  std::uint32_t flags = 0;
  if (!elements.IsElementAt(position) || elements.GetElementType(position) != kVariableSpaceElement ||
      !elements.GetElementFlags(position, flags) || !(flags & kVariableSpaceFlag)) {
    return 0;
  }
  const std::int32_t stored = elements.GetElementSubtype(position);
  if (flags & kWidthAsLength) {
    if (pitch <= 0) return 0;
    width = stored / pitch;
  } else {
    width = stored / kStoredWidthScale;
  }
  return 1;
}

namespace {

constexpr std::uint16_t kStackedText = 71;
constexpr std::uint16_t kHtmlPartsFirst = 74;
constexpr std::uint16_t kHtmlPartsLast = 75;
constexpr std::uint16_t kFieldFirst = 49;
constexpr std::uint16_t kFieldLast = 50;
constexpr std::uint16_t kPartShown = 1;
constexpr std::int32_t kPartTags = tag::kPartOpenLength + tag::kPartCloseLength;

// A unit of a field's text takes the field's look where it has none of its own.
void TakeElementLook(const CharAttr& element, CharAttr& unit) {
  if (unit.charSize == 0) unit.charSize = element.charSize;
  if (unit.horzRatio == 0) unit.horzRatio = element.horzRatio;
  if (unit.vertRatio == 0) unit.vertRatio = element.vertRatio;
  // Position, offset kind, bold and italic. A switch is copied only where the unit has 0 there, so
  // adding the bits gives the element's value and an explicit off stays.
  for (const int shift : {10, 12, 26, 28}) {
    if (Switch(unit, shift) == 0 && Switch(element, shift) != 0) {
      unit.flags |= element.flags & (3u << shift);
      unit.flags |= kCharAttrMayDiffer;
      // The shift has a meaning only together with its kind, so the two are copied together.
      if (shift == 12) unit.baseShift = element.baseShift;
    }
  }
}

}  // namespace

// Turns an element into plain text in place and returns how many units went, so callers can
// correct positions behind it. For an element at 1 with 13 header units, a shown part of one
// letter and a hidden part of 13 units, the answer is 13 + 12 + 13 = 38, and the letter is at 1.
std::int32_t CTextFormatReader::StripElementMarkup(std::int32_t pos) {
  if (!store_) return 0;
  const CTextElements elements(store_);
  ElementInfo info;
  if (!elements.IsElementAt(pos) || !elements.ReadElementInfo(pos, info)) return 0;
  const std::int32_t header = elements.GetElementHeaderLength(pos);
  const std::int32_t length = elements.GetElementLength(pos);
  // Type, lengths and look are read before the first delete because they are found through the
  // header, which goes first.
  CharAttr look;
  if (header <= 0 || length < header || !store_->GetCharAttr(pos, look)) return 0;
  if (store_->DeleteUnits(pos, header) != header) return 0;
  std::int32_t removed = header;
  // The exclusive end of the parts once the header is gone. It has to shrink with each later
  // delete, or the loop would run into the text after the element.
  std::int32_t end = pos + length - header;
  const std::uint16_t type = info.type;
  // Stacked text keeps its first part whatever the flags say. The deletes run from back to front,
  // so the positions still needed stay valid: later parts, then the close tag, then the open tag.
  if (type == kStackedText) {
    const std::int32_t firstEnd = elements.GetPartEnd(pos);
    if (firstEnd < 0 || firstEnd > end) return 0;
    if (store_->DeleteUnits(firstEnd, end - firstEnd) != end - firstEnd) return 0;
    removed += end - firstEnd;
    if (store_->DeleteUnits(firstEnd - tag::kPartCloseLength, tag::kPartCloseLength) != tag::kPartCloseLength ||
        store_->DeleteUnits(pos, tag::kPartOpenLength) != tag::kPartOpenLength) {
      return 0;
    }
    return removed + kPartTags;
  }
  const bool htmlParts = type >= kHtmlPartsFirst && type <= kHtmlPartsLast;
  // Without the parts flag whatever follows the header is left as it is, part tags included. The
  // HTML types always have their parts handled.
  if (!(info.flags & tag::kHasParts) && !htmlParts) return removed;
  std::int32_t p = pos;
  while (p < end && elements.IsPartTagAt(p)) {
    const std::int32_t part = elements.GetPartLength(p);
    std::uint16_t partFlags = 0;
    // A part shorter than its own two tags would give a negative content length below.
    if (part < kPartTags || !elements.GetPartFlags(p, -1, partFlags)) return 0;
    if (!htmlParts && !(partFlags & kPartShown)) {
      if (store_->DeleteUnits(p, part) != part) return 0;
      removed += part;
      end -= part;
      // p stays: the next part has moved up to this position.
      continue;
    }
    const std::int32_t content = part - kPartTags;
    // The close tag goes first, since removing the open tag would move it. Afterwards the content
    // starts at p.
    if (store_->DeleteUnits(p + part - tag::kPartCloseLength, tag::kPartCloseLength) != tag::kPartCloseLength ||
        store_->DeleteUnits(p, tag::kPartOpenLength) != tag::kPartOpenLength) {
      return 0;
    }
    // A field's text stood under the look of its header, which is now gone, so the look is written
    // into the units themselves.
    if ((type == kFieldFirst || type == kFieldLast) && content > 0) {
      std::vector<CharAttr> records(static_cast<std::size_t>(content));
      if (store_->ReadCharAttrs(p, content, records.data()) != content) return 0;
      for (CharAttr& r : records) TakeElementLook(look, r);
      if (store_->WriteCharAttrs(p, content, records.data()) != content) return 0;
    }
    removed += kPartTags;
    end -= kPartTags;
    // The tags are gone, so the next part begins right behind the content.
    p += content;
  }
  return removed;
}

// This and the calls below go straight to the attached store and answer 0 or false without one.
// Changes made through them do not refresh the paragraph, character or cell read earlier, which
// are copies.
char16_t CTextFormatReader::GetUnit(std::int32_t position) const { return store_ ? store_->GetUnit(position) : 0; }

std::int32_t CTextFormatReader::ReadUnits(std::int32_t position, std::int32_t count, char16_t* out) const {
  return store_ ? store_->ReadUnits(position, count, out) : 0;
}

std::int32_t CTextFormatReader::WriteUnits(std::int32_t position, std::int32_t count, const char16_t* units) {
  return store_ ? store_->WriteUnits(position, count, units) : 0;
}

std::int32_t CTextFormatReader::WriteCharAttrs(std::int32_t position, std::int32_t count, const CharAttr* records) {
  return store_ ? store_->WriteCharAttrs(position, count, records) : 0;
}

std::int32_t CTextFormatReader::InsertUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                            const CharAttr* records) {
  return store_ ? store_->InsertUnits(position, count, units, records) : 0;
}

std::int32_t CTextFormatReader::DeleteUnits(std::int32_t position, std::int32_t count) {
  return store_ ? store_->DeleteUnits(position, count) : 0;
}

// Reads into the caller's record and leaves the reader's current character as it is.
bool CTextFormatReader::GetCharAttr(std::int32_t position, CharAttr& out) const {
  return store_ && store_->GetCharAttr(position, out);
}

}  // namespace mavo::ovmavo
