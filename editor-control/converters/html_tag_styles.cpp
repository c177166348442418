/*
 * Ties a fixed set of markup tag names to paragraph and character styles, for import and for
 * recognition. Two tables hold each tag's name, face, weight, slant and size. The import side
 * turns a table row into a style record, adds it to the style table under the tag's name and
 * writes the key, plus direct formatting, into the text; the look tests compare an existing style
 * with the same row. A font is registered before its record is added, because the record stores
 * the font's id. A style already present under a tag's name is used as it stands.
 */
#include "editor-control/converters/html_tag_styles.h"

#include <array>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

namespace {

constexpr std::u16string_view kGothic = u"ＭＳ ゴシック";
constexpr std::u16string_view kMincho = u"ＭＳ 明朝";
// Marks a missing style key and, in a record's font field, a font that is not set.
constexpr std::uint16_t kNoKey = 0xFFFF;
// In the kana, roman and numeric slots this means the font in JapaneseFont, so one id serves the
// whole record.
constexpr std::uint16_t kSameAsFirstFont = 0xFFFE;
constexpr std::uint8_t kParagraphStyle = 2;
constexpr std::uint8_t kCharacterStyle = 1;
constexpr std::uint32_t kFaceItalic = 0x20000;
constexpr std::uint32_t kFaceBold = 0x40000;
constexpr std::int32_t kGap = 71;
constexpr std::int32_t kWideLineGap = 141;
constexpr std::int32_t kIndentStep = 925;
constexpr std::uint8_t kAbsolute = 1;
constexpr std::uint8_t kExactLineSpacing = 8;

// Paragraph records the import writes.
constexpr std::uint16_t kRecordStyle = 0;
constexpr std::uint16_t kRecordLineSpace = 33;
constexpr std::uint16_t kRecordAlignment = 36;
constexpr std::uint16_t kRecordIndents = 38;

// One row of the tables below. Rows are found by tag code minus the first code, so their order
// must follow the codes.
struct Look {
  std::u16string_view name;
  std::u16string_view face;  // empty: no font of its own
  bool bold;
  bool italic;
  std::int32_t size;  // 0: none
};

// Paragraph tags by code 3-11.
constexpr std::array<Look, 9> kParaLooks = {{
    {u"H1", kGothic, true, false, 741},
    {u"H2", kGothic, true, false, 617},
    {u"H3", kGothic, true, false, 494},
    {u"H4", kGothic, true, false, 370},
    {u"H5", kGothic, true, false, 296},
    {u"H6", kGothic, true, false, 222},
    {u"ADDRESS", kMincho, false, true, 0},
    {u"DD", {}, false, false, 0},
    {u"DT", {}, false, false, 0},
}};

// Phrase tags by code 1-9.
constexpr std::array<Look, 9> kPhraseLooks = {{
    {u"CITE", kMincho, false, true, 0},
    {u"CODE", kGothic, false, false, 0},
    {u"DFN", kMincho, false, true, 0},
    {u"EM", kMincho, false, true, 0},
    {u"KBD", kGothic, false, false, 0},
    {u"SAMP", kGothic, false, false, 0},
    {u"STRONG", kMincho, true, false, 0},
    {u"TT", kGothic, false, false, 0},
    {u"VAR", kGothic, false, false, 0},
}};

// Character sizes for size codes 1 to 7. The headings use the first six in reverse: H1 is 741,
// code 6, and H6 is 222, code 1.
constexpr std::array<std::int32_t, 7> kSizes = {222, 296, 370, 494, 617, 741, 1111};

// The kind must lie between H1 and DT; P has no row here, so callers deal with it first.
const Look& ParaLook(int kind) { return kParaLooks[static_cast<std::size_t>(kind - html_tag::kH1)]; }
const Look& PhraseLook(int kind) { return kPhraseLooks[static_cast<std::size_t>(kind - html_tag::kCite)]; }

// Starts from a record with nothing set, so a tag's style carries just the properties its look
// names.
StyleFormatRecord UnsetRecord(std::uint8_t type) {
  StyleFormatRecord r{};
  static_cast<void>(InitStyleFormatRecord(r));  // answers -1: the record is unset by design
  r.Type = type;
  return r;
}

// A look's font on every script of the record.
void SetLookFont(StyleFormatRecord& r, CFontTable& fonts, const Look& look) {
  if (look.face.empty()) return;
  std::int16_t id = -1;
  // A false answer can still leave a usable id, that of the face found by name, so the id is
  // tested and not the result.
  static_cast<void>(RegisterHtmlFont(fonts, look.face, look.bold, look.italic, id));  // the plain face when unresolved
  if (id < 0) return;
  r.JapaneseFont = static_cast<std::uint16_t>(id);
  r.KanaFont = r.RomanFont = r.NumericFont = kSameAsFirstFont;
}

// The pitch follows the character size, nothing added.
void SetPitchFollowsSize(StyleFormatRecord& r) {
  r.CharSpaceKind = kAbsolute;
  r.CharSpace = 0;
}

void SetGaps(StyleFormatRecord& r) {
  r.LineSpacingType = kExactLineSpacing;
  r.LineSpacing = kGap;
  r.ParaBottomSpaceKind = kAbsolute;
  r.ParaBottomSpace = kGap;
}

// Any answer other than kAdded becomes kNoKey, which callers treat as failure.
std::uint16_t AddStyle(CStyleTable& styles, const StyleFormatRecord& r, std::u16string_view name) {
  std::uint16_t key = kNoKey;
  return styles.AddStyleFormat(r, name, &key) == CStyleTable::kAdded ? key : kNoKey;
}

std::uint16_t KeyOf(CStyleTable& styles, std::u16string_view name) {
  const CStyleEntry* entry = styles.GetStyleFormatByName(std::u16string(name));
  return entry ? entry->key : kNoKey;
}

// A paragraph style as the import makes it when a paragraph asks for it.
StyleFormatRecord ParaRecordFor(int kind, CFontTable& fonts) {
  // Differs from what CreateHtmlTagStyles makes: headings get gaps and a pitch here, and DD gets
  // its indents. Since an existing name wins, this form is used for a tag only if no style of that
  // name was there before.
  StyleFormatRecord r = UnsetRecord(kParagraphStyle);
  if (kind == html_tag::kP) {
    SetGaps(r);
  } else if (kind <= html_tag::kH6) {
    SetLookFont(r, fonts, ParaLook(kind));
    r.CharSize = ParaLook(kind).size;
    SetGaps(r);
    SetPitchFollowsSize(r);
  } else if (kind == html_tag::kAddress) {
    SetLookFont(r, fonts, ParaLook(kind));
  } else if (kind == html_tag::kDd) {
    r.IndentKind = 0;
    r.IndentHead = r.IndentEnd = 0;
    r.IndentHeadShiftPos = r.IndentEndShiftPos = 4;
  }
  // DT matches no branch and keeps the unset record, so its style exists in name alone.
  return r;
}

// The record's fonts as one face, with its style code; false when the
// scripts name different fonts or none.
bool OneFace(const StyleFormatRecord& r, CFontTable& fonts, std::u16string& face, std::uint32_t& style) {
  const std::uint16_t first = r.JapaneseFont;
  if (first == kNoKey || first == kSameAsFirstFont) return false;
  for (const std::uint16_t other : {r.KanaFont, r.RomanFont, r.NumericFont}) {
    // A script set to follow the first font counts as equal; one different id is enough to refuse,
    // as the style then has no single face to compare.
    if (other != first && other != kSameAsFirstFont) return false;
  }
  if (!fonts.GetFaceName(static_cast<std::int16_t>(first), face)) return false;
  style = fonts.GetFaceStyleCode(static_cast<std::int16_t>(first));
  return true;
}

}  // namespace

// The inverse of the table: the row number plus the code of H1. The match is exact and
// case-sensitive, and P yields nothing because it has no row.
std::optional<int> GetHtmlParaKindOfName(std::u16string_view name) {
  for (std::size_t i = 0; i < kParaLooks.size(); ++i) {
    if (kParaLooks[i].name == name) return html_tag::kH1 + static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> GetHtmlPhraseKindOfName(std::u16string_view name) {
  for (std::size_t i = 0; i < kPhraseLooks.size(); ++i) {
    if (kPhraseLooks[i].name == name) return html_tag::kCite + static_cast<int>(i);
  }
  return std::nullopt;
}

std::int32_t HtmlSizeOfCode(std::int32_t code) {
  // A code outside 1 to 7 falls back to the size of code 3, which is 370.
  return code >= 1 && code <= 7 ? kSizes[static_cast<std::size_t>(code - 1)] : kSizes[2];
}

// Picks the nearest code, with limits about midway between neighbouring sizes: 296 and 370 meet at
// 333, so 333 gives 2 and 334 gives 3. Every size in kSizes returns to its own code; anything
// below 260, zero included, gives 1 and anything above 926 gives 7.
std::int32_t HtmlCodeOfSize(std::int32_t size) {
  if (size < 260) return 1;
  if (size < 334) return 2;
  if (size < 433) return 3;
  if (size < 557) return 4;
  if (size <= 679) return 5;
  if (size <= 926) return 6;
  return 7;
}

bool IsHtmlPlainParaKind(std::int32_t kind) { return kind == html_tag::kP || (kind >= 12 && kind <= 19); }

bool RegisterHtmlFont(CFontTable& fonts, std::u16string_view face, bool bold, bool italic, std::int16_t& id) {
  std::u16string spec(face);
  spec += u',';
  // The style is passed by its Japanese name after the comma, to suit the by-name lookup below.
  spec += bold && italic ? u"太字 斜体" : bold ? u"太字" : italic ? u"斜体" : u"標準";
  platform::TexFontBlock block;
  if (platform::TexResolveFontSpec(spec, platform::kTexStyleByName, &block) && fonts.RegisterFont(id, block)) {
    return true;
  }
  // Without a registered styled face, a font already in the table under the plain name is offered
  // through id, or -1 if there is none. The result stays false so that callers can tell the two
  // cases apart.
  if (!fonts.FindFontByName(face, id)) id = -1;
  return false;
}

int CreateHtmlTagStyles(CStyleTable& styles, CFontTable& fonts) {
  for (int kind = html_tag::kH1; kind <= html_tag::kDt; ++kind) {
    const Look& look = ParaLook(kind);
    // A style the document already has is left alone, which also makes a second call harmless.
    if (styles.GetStyleFormatByName(std::u16string(look.name))) continue;
    StyleFormatRecord r = UnsetRecord(kParagraphStyle);
    SetLookFont(r, fonts, look);
    if (look.size != 0) r.CharSize = look.size;
    if (kind == html_tag::kAddress) SetPitchFollowsSize(r);
    // Stops at the first failure; styles added before it remain in the table.
    if (AddStyle(styles, r, look.name) == kNoKey) return 0;
  }
  for (const Look& look : kPhraseLooks) {
    if (styles.GetStyleFormatByName(std::u16string(look.name))) continue;
    StyleFormatRecord r = UnsetRecord(kCharacterStyle);
    SetLookFont(r, fonts, look);
    if (AddStyle(styles, r, look.name) == kNoKey) return 0;
  }
  return 1;
}

std::uint16_t GetHtmlParaStyleKey(CStyleTable& styles, CFontTable& fonts, const HtmlParaStyle& para) {
  const int kind = para.kind;
  if (kind != html_tag::kP && (kind < html_tag::kH1 || kind > html_tag::kDt)) return kNoKey;
  const std::u16string_view name = kind == html_tag::kP ? std::u16string_view(u"P") : ParaLook(kind).name;
  // Look up before adding, so repeated paragraphs of one tag share a single style.
  if (const std::uint16_t key = KeyOf(styles, name); key != kNoKey) return key;
  return AddStyle(styles, ParaRecordFor(kind, fonts), name);
}

std::uint16_t GetHtmlPhraseStyleKey(CStyleTable& styles, CFontTable& fonts, int phrase) {
  if (phrase < html_tag::kCite || phrase > html_tag::kVar) return kNoKey;
  const Look& look = PhraseLook(phrase);
  if (const std::uint16_t key = KeyOf(styles, look.name); key != kNoKey) return key;
  StyleFormatRecord r = UnsetRecord(kCharacterStyle);
  SetLookFont(r, fonts, look);
  return AddStyle(styles, r, look.name);
}

int ApplyHtmlParagraphFormat(CTextStore& text, std::uint16_t styleKey, const HtmlParaStyle& para,
                             std::int32_t position, std::int32_t& inserted) {
  inserted = 0;
  const bool plain = IsHtmlPlainParaKind(para.kind);
  // A plain, left-aligned paragraph with no indents or wide spacing needs no record block. It
  // returns success with inserted at 0, and the style key is not written.
  if (plain && para.alignment == html_tag::kLeft && para.leftIndent == 0 && para.rightIndent == 0 &&
      para.wideSpacing == 0) {
    return 1;
  }
  // A plain paragraph whose alignment is none of the three known values is also left as it is,
  // even if it has indents or wide spacing.
  if (plain && para.alignment != html_tag::kCentre && para.alignment != html_tag::kLeft &&
      para.alignment != html_tag::kRight) {
    return 1;
  }
  CParaRecordBlock block(&text);
  // Reuses the block at the position or creates one; the records below need it to exist.
  if (block.Locate(position) == 0 && block.InsertEmptyBlock(position, inserted) == 0) return 0;
  std::int32_t delta = 0;
  const auto set = [&](std::uint16_t code, const char16_t* data, std::int32_t length) {
    if (block.SetRecord(code, data, length, delta) == 0) return false;
    // Each record can change the length of the text, so the changes are summed for the caller, who
    // must shift later positions by the total. On a failure midway, inserted still covers the
    // records already set.
    inserted += delta;
    return true;
  };
  if (styleKey != kNoKey) {
    const char16_t key = styleKey;
    if (!set(kRecordStyle, &key, 1)) return 0;
  }
  char16_t alignment = 0xFFFF;
  if (para.alignment == html_tag::kCentre) alignment = 1;
  if (para.alignment == html_tag::kLeft) alignment = 0;
  if (para.alignment == html_tag::kRight) alignment = 2;
  if (alignment != 0xFFFF && !set(kRecordAlignment, &alignment, 1)) return 0;
  if (para.leftIndent > 0 || para.rightIndent > 0) {
    // Indents count in steps: a leftIndent of 2 gives 2 * 925 = 1850. Both sides are written even
    // if just one is set, the other as 0.
    const std::int32_t left = para.leftIndent * kIndentStep, right = para.rightIndent * kIndentStep;
    char16_t data[5];
    const int n = PackIndentValues(data, 1, left, right, left, right);
    if (!set(kRecordIndents, data, n)) return 0;
  }
  if (para.wideSpacing != 0) {
    char16_t data[2];
    const int n = PackFlaggedValue(data, true, kWideLineGap);
    if (!set(kRecordLineSpace, data, n)) return 0;
  }
  return 1;
}

// Merges the tag state into the attributes of the one character at the position, then writes them
// back once at the end. Attributes the state doesn't mention keep their values.
int ApplyHtmlCharStyle(CTextStore& text, CStyleTable& styles, CFontTable& fonts, const HtmlCharStyle& c,
                       std::int32_t position, std::u16string_view paraStyleName) {
  const bool anyFlag = c.bold || c.cite || c.code || c.dfn || c.em || c.italic || c.kbd || c.samp || c.strike ||
                       c.strong || c.superscript || c.subscript || c.tt || c.underline || c.var;
  if (!anyFlag && c.sizeCode == 0 && c.colour == -1 && !c.faces) return 1;
  CharAttr a;
  if (!text.GetCharAttr(position, a)) return 0;
  CharAttrRef ref(a);
  bool bold = c.bold != 0, italic = c.italic != 0;
  if (c.strike) ref.SetStrikeout(1);
  if (c.underline) ref.SetUnderline(1);
  if (c.superscript || c.subscript) {
    a.horzRatio = a.vertRatio = 50;
    // If both are set, superscript wins.
    ref.SetSwitch10(c.superscript ? 2 : 0);
  }
  if (c.sizeCode != 0) a.charSize = static_cast<std::uint16_t>(HtmlSizeOfCode(c.sizeCode));
  if (c.colour != -1) a.charColor = a.decoColor = static_cast<std::uint32_t>(c.colour);
  if (c.faces) {
    std::u16string_view rest = *c.faces;
    // Walks the comma-separated list and takes the first face that registers. With "A,B" and A not
    // resolved, B is used; if none registers, the character's font is unchanged.
    while (!rest.empty()) {
      const std::size_t comma = rest.find(u',');
      const std::u16string_view face = rest.substr(0, comma);
      rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
      std::int16_t id = -1;
      if (face.empty() || !RegisterHtmlFont(fonts, face, false, false, id)) continue;
      a.fontId = static_cast<std::uint16_t>(id);
      // A face of its own hides the paragraph style's look: the look's style stays.
      if (paraStyleName == u"ADDRESS") italic = true;
      if (const auto kind = GetHtmlParaKindOfName(paraStyleName); kind && *kind <= html_tag::kH6) bold = true;
      break;
    }
  }
  const std::pair<std::int32_t, int> phrases[] = {{c.var, html_tag::kVar},   {c.tt, html_tag::kTt},
                                                  {c.strong, html_tag::kStrong}, {c.samp, html_tag::kSamp},
                                                  {c.kbd, html_tag::kKbd},   {c.em, html_tag::kEm},
                                                  {c.dfn, html_tag::kDfn},   {c.code, html_tag::kCode},
                                                  {c.cite, html_tag::kCite}};
  // A character holds one style key, so the first phrase present in the order above wins: with
  // both EM and CODE set, EM is taken. The loop ends there even if no key could be had.
  for (const auto& [present, phrase] : phrases) {
    if (!present) continue;
    if (const std::uint16_t key = GetHtmlPhraseStyleKey(styles, fonts, phrase); key != kNoKey) a.charStyleKey = key;
    // VAR and TT come before STRONG and would hide it, so its weight is kept as direct bold.
    if (c.strong && (phrase == html_tag::kVar || phrase == html_tag::kTt)) bold = true;
    break;
  }
  // Set last, because the face list and the phrase choice above can still turn bold or italic on.
  if (bold) ref.SetSwitch26(true);
  if (italic) ref.SetSwitch28(true);
  return text.WriteCharAttrs(position, 1, &a) == 1 ? 1 : 0;
}

HtmlTextArea GetImportTextArea(const DocumentPageStyleRecord& p) {
  HtmlTextArea area;
  const bool vertical = p.PageByte6 == 1;
  area.width = p.PageWidth - p.PageMargins[2] - p.PageMargins[3];
  // Two columns share the width: the margin at index 2 is taken from both sides and the one at
  // index 4 is the space between them. Index 3 plays no part in this case.
  if (p.PageByte3 == 1) area.width = (p.PageWidth - 2 * p.PageMargins[2] - p.PageMargins[4]) / 2;
  area.height = p.PageHeight - p.PageMargins[0] - p.PageMargins[1];
  // The same split for the height, with the margin at index 0 counted twice.
  if (p.PageByte3 == 2) area.height = (p.PageHeight - 2 * p.PageMargins[0] - p.PageMargins[4]) / 2;
  const bool grid = p.LineLengthKind != 0;
  if (grid && p.CharSize > 0) {
    // The advance is half the character size plus the spacing, which is either an absolute amount
    // or a share of the size in 2048ths. With size 370 and no spacing the pitch is 185, so a width
    // of 17000 holds 91 characters. Vertical text divides the height instead, and a pitch of zero
    // or less gives 0.
    const std::int32_t pitch =
        p.CharSpaceKind == kAbsolute ? p.CharSize / 2 + p.CharSpace : p.CharSize * p.CharSpace / 2048 + p.CharSize / 2;
    area.charactersPerLine = pitch > 0 ? (vertical ? area.height : area.width) / pitch : 0;
  } else {
    area.charactersPerLine = p.LineLength;
  }
  return area;
}

// Tells whether a style still looks like its tag. DD and DT have no look of their own and pass at
// once, while P and other kinds fail.
bool HasHtmlParaLook(int kind, const StyleFormatRecord& style, CFontTable& fonts) {
  if (kind == html_tag::kDd || kind == html_tag::kDt) return true;
  std::u16string face;
  std::uint32_t code = 0;
  if (kind >= html_tag::kH1 && kind <= html_tag::kH6) {
    // A heading needs face, weight and exact size together: a bold style of the right face at 600
    // does not pass as H2, whose size is 617.
    return OneFace(style, fonts, face, code) && face == kGothic && (code & kFaceBold) &&
           style.CharSize == ParaLook(kind).size;
  }
  if (kind == html_tag::kAddress) return OneFace(style, fonts, face, code) && face == kMincho && (code & kFaceItalic);
  return false;
}

bool HasHtmlPhraseLook(int kind, const StyleFormatRecord& style, CFontTable& fonts) {
  if (kind < html_tag::kCite || kind > html_tag::kVar) return false;
  std::u16string face;
  std::uint32_t code = 0;
  if (!OneFace(style, fonts, face, code)) return false;
  const Look& look = PhraseLook(kind);
  if (face != look.face) return false;
  // Just the trait the tag stands for is tested, so a bold italic style in the right face still
  // passes as STRONG. Tags with neither trait, such as CODE, pass on the face alone.
  if (look.bold) return (code & kFaceBold) != 0;
  if (look.italic) return (code & kFaceItalic) != 0;
  return true;
}

}  // namespace mavo::ovmavo
