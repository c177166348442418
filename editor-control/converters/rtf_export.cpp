/*
 * Turns a stored document into RTF: fonts, styles and the main text are read from the storage's
 * streams, the text is flattened into a list of items (runs, paragraph properties, breaks,
 * sections), and a writer prints that list. The read order matters, since the table builder takes
 * the style and font tables, and the walk over the text needs the page styles and the loaded
 * store. During the walk the members hold the state in force: page style, column count, paragraph
 * run base and open table. Most items pass through one routing method, which sends them to a
 * collected sequence, a table cell or the main list.
 */
#include "editor-control/converters/rtf_export.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/rtf_export_table_builder.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/streamed_text_store.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

using rtf_export::RtfFontEntry;
using rtf_export::RtfItem;
using rtf_export::RtfPageProps;
using rtf_export::RtfParaProps;
using rtf_export::RtfRunProps;

namespace {

// The storage's streams are opened with no sharing, so a probe handle has to be let go before
// another reader opens the same stream.
constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint16_t kViewStyleBlock = 0x1000;
constexpr int kStreamVersion = 6;
// Upper limit of units read for one run. A longer stretch with equal attributes becomes several
// runs: 300 units give runs of 128, 128 and 44.
constexpr std::int32_t kRunWindow = 128;
// Also used for "no style" when a paragraph's style key is looked up.
constexpr std::uint16_t kNoFont = 0xFFFF;
constexpr std::uint16_t kFirstScriptFont = 0xFFFE;   // -2: the first script's font
constexpr std::uint16_t kSecondScriptFont = 0xFFFD;  // -3: the Roman font
constexpr std::uint16_t kDefaultCharSize = 353;
constexpr std::int32_t kDefaultCharsPerLine = 80;
constexpr std::uint8_t kParagraphStyleType = 2;
// Part and element flags that keep a part's text out of the export.
constexpr std::uint16_t kPartShown = 0x1;
constexpr std::uint16_t kPartNotExported = 0x200;
// Set on an element, this hides the text of its parts whatever the parts' own flags say.
constexpr std::uint32_t kElementPartsHidden = 1u << 22;
constexpr std::uint16_t kUnsetWord = 0xFFFF;

// Paragraph records the export reads.
constexpr std::uint16_t kRecordStyle = 0;
constexpr std::uint16_t kRecordCharSize = 1;
constexpr std::uint16_t kRecordFonts = 3;
constexpr std::uint16_t kRecordHorizontalRatio = 4;
constexpr std::uint16_t kRecordVerticalRatio = 5;
constexpr std::uint16_t kRecordUnderline = 13;
constexpr std::uint16_t kRecordStrike = 15;
constexpr std::uint16_t kRecordBorder = 16;
constexpr std::uint16_t kRecordShading = 17;
constexpr std::uint16_t kRecordShadow = 18;
constexpr std::uint16_t kRecordColour = 20;
constexpr std::uint16_t kRecordShadeColour = 21;
constexpr std::uint16_t kRecordSuperSub = 23;
constexpr std::uint16_t kRecordStyleAlternative = 80;
constexpr std::uint16_t kRecordLineSpacingKind = 32;
constexpr std::uint16_t kRecordSpaceBefore = 34;
constexpr std::uint16_t kRecordSpaceAfter = 35;
constexpr std::uint16_t kRecordAlignment = 36;
constexpr std::uint16_t kRecordIndents = 38;
constexpr std::uint16_t kRecordTabs = 42;
constexpr std::uint16_t kRecordGrid = 144;
// The line kind for which the character pitch comes from the character size. Other kinds divide
// the text width by the characters per line, unless the text stands in columns.
constexpr std::uint8_t kPitchFromSize = 1;

// The system faces that stand for a real face.
struct FaceReplacement {
  std::u16string_view name;
  std::u16string_view replacement;
};
constexpr FaceReplacement kSystemFaces[] = {
    {u"ｼｽﾃﾑ明朝", u"ＭＳ 明朝"},
    {u"ｼｽﾃﾑｺﾞｼｯｸ", u"ＭＳ ゴシック"},
    {u"ｼｽﾃﾑ欧文", u"Times New Roman"},
};

// A name that fills the whole array has no terminator. The search then ends at the array's end, so
// the read stays inside the entry.
std::u16string FaceOf(const platform::TexFontBlock& font) {
  const char16_t* end = std::find(std::begin(font.faceName), std::end(font.faceName), u'\0');
  return {std::begin(font.faceName), end};
}

void SetFace(platform::TexFontBlock& font, std::u16string_view face) {
  // Clearing first removes the tail of a longer old name and leaves the terminator in place after
  // the copy.
  std::fill(std::begin(font.faceName), std::end(font.faceName), u'\0');
  // The entry holds 31 units and its end: a longer name is cut.
  std::copy_n(face.begin(), std::min<std::size_t>(face.size(), std::size(font.faceName) - 1), font.faceName);
}

std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) {
  // The casts come before the shifts because a byte promotes to signed int, and a first byte of
  // 0x80 or more shifted by 24 would not fit there.
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// A read can succeed with fewer bytes than asked for at the end of a stream, so the count is
// compared as well as the result.
bool ReadExactly(platform::Stream& stream, std::uint8_t* out, std::uint32_t n) {
  std::uint32_t got = 0;
  return platform::Succeeded(stream.Read(out, n, &got)) && got == n;
}

// The script class that picks a run's default font: kana go with the
// Japanese text around them, and so do the brackets of ASCII.
int RunClassOf(char16_t unit) {
  // The result indexes the four-font arrays (Japanese, kana, Roman, numeric). Class 1 is folded
  // into 0, so the kana slot is not chosen for a run. Control units take class 0 as well.
  if (unit < 32 || unit == 0xFFFF) return 0;
  const int c = ScriptClassOf(unit);
  if (c == 1) return 0;
  if (c == 2 && std::u16string_view(u"()<>[]{}").find(unit) != std::u16string_view::npos) return 0;
  return c;
}

// The page, its run defaults and fonts of a page-style record of either form.
template <class Record, class Format>
void FillPage(const Record& r, const Format& format, std::int32_t charSize, std::uint16_t lineLength, const std::uint16_t (&fonts)[4],
              std::int32_t colour, auto& style) {
  // The document's record serves as both arguments, while a named page style passes its record and
  // the format inside it. Both forms end up in the same PageStyle fields.
  RtfPageProps& p = style.page;
  p.width = r.PageWidth;
  p.height = r.PageHeight;
  p.top = static_cast<std::int16_t>(r.PageMargins[0]);
  p.bottom = static_cast<std::int16_t>(r.PageMargins[1]);
  p.left = static_cast<std::int16_t>(r.PageMargins[2]);
  p.right = static_cast<std::int16_t>(r.PageMargins[3]);
  p.spreadGap = static_cast<std::int16_t>(r.PageMargins[4]);
  p.spreadKind = r.PageByte3;
  p.vertical = r.PageByte6 == 1 ? 1 : 0;
  // Zero characters per line means unset and becomes 80. The pitch calculation divides by this
  // value.
  p.charactersPerLine = static_cast<std::int16_t>(lineLength == 0 ? kDefaultCharsPerLine : lineLength);
  // Column gaps for one, two and three extra columns; an unset gap keeps the default.
  const std::int32_t gaps[3] = {r.PageSeries[0], r.PageValue7, r.PageValue8};
  for (int i = 0; i < 3; ++i) {
    // The upper bound keeps the value inside the signed 16-bit field it is cast to.
    if (gaps[i] > 0 && gaps[i] < 0x8000) p.columnGaps[i] = static_cast<std::int16_t>(gaps[i]);
  }
  p.lineBetween = r.PageByte7 == 1 ? 1 : 0;
  p.portrait = p.vertical ? (p.width > p.height ? 1 : 0) : (p.height >= p.width ? 1 : 0);
  style.linesPerPage = r.PageValue11;
  style.lineKind = format.LineLengthKind;
  style.charSpaceKind = format.CharSpaceKind;
  style.charSpace = format.CharSpace;
  style.ratios[0] = format.CharHRatio;
  style.ratios[1] = format.CharVRatio;
  // A size that is zero or negative falls back to 353, and colour -1, the mark for unset, becomes
  // 0. Later steps can therefore take the page's run base as complete for these two.
  style.run.size = static_cast<std::uint16_t>(charSize <= 0 ? kDefaultCharSize : charSize);
  style.run.colour = colour == -1 ? 0 : colour;
  std::copy(std::begin(fonts), std::end(fonts), std::begin(style.fonts));
}

}  // namespace

CRtfExport::CRtfExport() = default;
CRtfExport::~CRtfExport() = default;

// ---- Reading the storage ----------------------------------------------------

bool CRtfExport::ReadFonts(platform::Storage& source) {
  // Appends to the font list without clearing it, as the style reader does with its own lists, so
  // one object serves one export. False is returned when the font stream cannot be read.
  CFontTable table;
  if (!table.ReadFontStream(source)) return false;
  std::size_t found = 0;
  // Ids may have gaps. The loop tries each one and stops early once as many fonts were found as
  // the table holds.
  for (std::int32_t id = 0; id < static_cast<std::int32_t>(CFontTable::kMaxFonts) && found < table.GetCount(); ++id) {
    RtfFontEntry entry;
    if (!table.GetLogFont(static_cast<std::int16_t>(id), entry.info)) continue;
    ++found;
    // The number is the font's place in the exported list, and the key is its id in the document.
    // With ids 0, 3 and 7 in use, id 7 gets number 2. Runs refer to fonts by key.
    entry.number = static_cast<std::int32_t>(fonts_.size());
    entry.key = static_cast<std::uint16_t>(id);
    const std::u16string face = FaceOf(entry.info);
    for (const FaceReplacement& system : kSystemFaces) {
      if (face != system.name) continue;
      // The replacement's own description, with the weight and slant read.
      platform::TexFontBlock resolved;
      const std::u16string spec = std::u16string(system.replacement) + u"," + std::u16string(CFontTable::kStandardStyle);
      if (platform::TexResolveFontSpec(spec, platform::kTexStyleByName, &resolved)) {
        resolved.weight = entry.info.weight;
        resolved.italic = entry.info.italic;
        entry.info = resolved;
      }
      // The name is set even when the lookup failed: the entry then keeps its own description
      // under the replacement's name.
      SetFace(entry.info, system.replacement);
    }
    fonts_.push_back(entry);
  }
  return true;
}

// Fills the page styles and text styles. Entry 0 of the page styles is the document's own style,
// which the code that selects a style falls back on, so it has to be pushed before the named ones.
bool CRtfExport::ReadStyles(platform::Storage& source) {
  // Side tables of its own: the page styles' decoration stores live in a
  // store table that goes with them, and the table builder reads them.
  stores_ = std::make_unique<CTextStoreTable>(nullptr);
  styleFonts_ = std::make_unique<CFontTable>();
  styles_ = std::make_unique<CStyleTable>();
  CStyleTable& styles = *styles_;
  if (!styles.ReadStyleDefaults(nullptr, styleFonts_.get(), stores_.get())) return false;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(source.OpenStream(u"DocumentViewStyles", kReadMode, &stream)) || !stream) return false;
  std::uint8_t head[6];
  if (!ReadExactly(*stream, head, 4)) return false;
  for (;;) {
    // Blocks start with a 2-byte id and a 4-byte length, high byte first. The bytes 10 00 00 00 01
    // 2C mean block 0x1000 with 300 bytes. Other blocks are passed over by their length, and a
    // stream that ends before the wanted block fails the export.
    if (!ReadExactly(*stream, head, 6)) return false;
    const std::uint16_t id = Be16(head);
    const std::uint32_t length = Be32(head + 2);
    if (id == kViewStyleBlock) break;
    if (platform::Failed(stream->Seek(length, platform::SeekOrigin::Current))) return false;
  }
  try {
    // The stream now stands on the first byte after the block's header, which is where the loader
    // has to begin.
    CStreamReader in(stream.get());
    std::size_t consumed = 0;
    styles.ResetViewStyle();
    if (styles.LoadViewStyleBlock(in, Be32(head + 2), consumed, kStreamVersion) != 1) return false;
  } catch (const StreamFileError&) {
    return false;
  }
  const DocumentPageStyleRecord& doc = styles.DocumentPageStyle();
  PageStyle base;
  const std::uint16_t docFonts[4] = {doc.JapaneseFont, doc.KanaFont, doc.RomanFont, doc.NumericFont};
  FillPage(doc, doc, doc.CharSize, doc.LineLength, docFonts, doc.CharColor, base);
  pageStyles_.push_back(base);

  // Named page styles are optional; a damaged stream fails the export.
  std::shared_ptr<platform::Stream> probe;
  if (platform::Succeeded(source.OpenStream(u"PageLayoutStyle", kReadMode, &probe)) && probe) {
    // The probe only tells whether the stream exists. It is released here because it was opened
    // without sharing and the style table is about to read from the same storage.
    probe.reset();
    if (styles.ReadPageLayoutStyle(source, kStreamVersion, false) != 1) return false;
    for (std::size_t i = 0; i < styles.PageStyleCount(); ++i) {
      const CPageStyleBuffer* entry = styles.PageStyleAt(i);
      const PageFormatRecord& f = entry->record.Attrs;
      std::uint16_t fonts[4] = {f.JapaneseFont, f.KanaFont, f.RomanFont, f.NumericFont};
      // Fonts the page style leaves unset are the document's.
      for (int c = 0; c < 4; ++c) {
        if (fonts[c] == kNoFont) fonts[c] = base.fonts[c];
      }
      PageStyle style;
      style.key = entry->key;
      FillPage(entry->record, f, f.CharSize, f.LineLength, fonts, f.CharColor, style);
      // The line pitch divides by the lines per page, so a style without a count takes the
      // document's.
      if (style.linesPerPage == 0) style.linesPerPage = base.linesPerPage;
      pageStyles_.push_back(style);
    }
  }
  // Text styles are optional too.
  if (platform::Succeeded(source.OpenStream(u"TextLayoutStyle", kReadMode, &probe)) && probe) {
    probe.reset();
    if (styles.ReadTextLayoutStyle(source, kStreamVersion) != 1) return false;
    for (std::size_t i = 0; i < styles.StyleFormatCount(); ++i) {
      const CStyleEntry* entry = styles.StyleFormatAt(i);
      TextStyle style;
      style.key = entry->key;
      style.paragraph = entry->record.Type == kParagraphStyleType;
      // The record is held through a pointer, so its address stays the same when the vector grows.
      // Style lookups hand that address out.
      style.record = std::make_unique<StyleFormatRecord>(entry->record);
      textStyles_.push_back(std::move(style));
    }
  }
  for (PageStyle& style : pageStyles_) {
    for (std::uint16_t& font : style.fonts) {
      if (font == kFirstScriptFont) font = style.fonts[0];
      if (font == kSecondScriptFont) font = style.fonts[2];
    }
  }
  return true;
}

bool CRtfExport::ReadText(platform::Storage& source) {
  try {
    // The main text's store reads both layouts of "DocumentText": one
    // chunk, and the run table a longer text is saved with.
    text_ = std::make_unique<CStreamedTextStore>(nullptr, 0, false);
  } catch (const std::bad_alloc&) {
    return false;
  }
  std::shared_ptr<platform::Stream> stream;
  // A storage without this stream counts as success with an empty store, and the export then has
  // no text items. A stream that is there but cannot be loaded fails.
  if (platform::Failed(source.OpenStream(u"DocumentText", kReadMode, &stream)) || !stream) return true;
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly)) return false;
  const bool loaded = text_->LoadFromStream(chunked, 0);
  static_cast<void>(chunked.Close(false));  // read only: nothing to write back
  return loaded;
}

// ---- The item list ----------------------------------------------------------

void CRtfExport::SelectPageStyle(std::size_t index) {
  // An index out of range selects the document's style. The paragraph's run base is rebuilt at
  // once, since it was derived from the style just left.
  current_ = index < pageStyles_.size() ? index : 0;
  ResetParagraphRun();
}

// Puts the run base and its fonts back to the page's values. It runs at a new page style, at a
// paragraph's end and before a paragraph's own records are applied, so nothing leaks from one
// paragraph into the next.
void CRtfExport::ResetParagraphRun() {
  paraRun_ = pageStyles_[current_].run;
  std::copy(std::begin(pageStyles_[current_].fonts), std::end(pageStyles_[current_].fonts), std::begin(paraFonts_));
}

// Returns null for an unknown key, and the callers then go on without a style. The record stays
// owned by the list.
const StyleFormatRecord* CRtfExport::FindTextStyle(std::uint16_t key) const {
  for (const TextStyle& style : textStyles_) {
    if (style.key == key) return style.record.get();
  }
  return nullptr;
}

// Lays a style over a run base: only fields the style sets are written, so what page or paragraph
// gave before stays. It serves paragraph styles as well as character styles.
void CRtfExport::OverlayStyleRun(const StyleFormatRecord& s, RtfRunProps& run, std::uint16_t (&fonts)[4]) {
  // The size goes first because relative spacing further down is worked out from it.
  if (s.CharSize != kUnsetInt && s.CharSize > 0) run.size = static_cast<std::uint16_t>(s.CharSize);
  const std::uint16_t own[4] = {s.JapaneseFont, s.KanaFont, s.RomanFont, s.NumericFont};
  for (int c = 0; c < 4; ++c) {
    std::uint16_t font = own[c];
    if (font == kFirstScriptFont) font = own[0];
    if (font == kSecondScriptFont) font = own[2];
    if (font != kNoFont && font != kFirstScriptFont && font != kSecondScriptFont) fonts[c] = font;
  }
  if (s.CharHRatio != kUnsetWord && s.CharHRatio != 0) run.horizontalScale = s.CharHRatio;
  if (s.CharVRatio != kUnsetWord && s.CharVRatio != 0) run.verticalScale = s.CharVRatio;
  if (s.CharColor != -1) run.colour = s.CharColor;
  if (s.CharSpaceKind != kUnsetByte && s.CharSpace != kUnsetInt) {
    run.spacingKind = 1;
    // Kind 0 gives the spacing in 1024ths of the character size: size 353 with 102 gives 353 * 102
    // / 1024 = 35. Other kinds hold a length.
    run.spacing = static_cast<std::int16_t>(s.CharSpaceKind == 0 ? run.size * s.CharSpace / 1024 : s.CharSpace);
  }
  if (s.UnderLine != kUnsetByte) run.underline = s.UnderLine;
  if (s.StrikeThrough != kUnsetByte) run.strike = s.StrikeThrough;
  if (s.CharBorder != kUnsetByte) run.border = s.CharBorder;
  if (s.Shadow != kUnsetWord) run.shadow = static_cast<std::int16_t>(s.Shadow);
  if (s.Pattern != kUnsetWord) run.shading = static_cast<std::uint8_t>(s.Pattern);
  if (s.DecoColor != -1) run.shadeColour = s.DecoColor;
  if (s.BoldEdge != kUnsetInt && s.BoldEdge != 0 && s.BoldEdge != 255) run.outline = static_cast<std::uint8_t>(s.BoldEdge);
}

namespace {

// Line spacing by its kind, over the line pitch.
std::int32_t LineSpacingOf(int kind, std::int32_t value, std::int32_t lp) {
  // Kinds 2 to 6 are fixed fractions of the line pitch, 8 is a length taken as it stands, and 9 is
  // in thousandths. With a pitch of 500, kind 5 gives 333 and kind 9 with value 250 gives 125. A
  // kind not listed gives 0.
  switch (kind) {
    case 2: return lp / 2;
    case 3: return lp / 3;
    case 4: return lp / 4;
    case 5: return 2 * lp / 3;
    case 6: return 3 * lp / 4;
    case 8: return value;
    case 9: return lp * value / 1000;
    default: return 0;
  }
}

}  // namespace

// Fills only the properties whose kind is still unset. It therefore has to run after the
// paragraph's own records were read, which take precedence over the style.
void CRtfExport::FillFromParagraphStyle(const StyleFormatRecord& s, RtfParaProps& para) {
  const std::int32_t lp = LinePitch();
  const std::int32_t cp = CharPitch();
  if (para.alignment == rtf_export::kUnsetKind && s.Alignment != kUnsetByte) para.alignment = s.Alignment;
  if (para.indentKind == rtf_export::kUnsetKind && s.IndentKind != kUnsetByte && s.IndentHead != kUnsetInt) {
    const std::int32_t scale = s.IndentKind == 0 ? cp : 1;
    const std::int32_t end = s.IndentEnd == kUnsetInt ? 0 : s.IndentEnd;
    // The first line's position is absolute like the head indent, but the item stores it relative
    // to the left indent. Without a position of its own the first line starts at the head indent,
    // which gives 0.
    const std::int32_t first = s.IndentHeadShiftPos == kUnsetInt ? s.IndentHead : s.IndentHeadShiftPos;
    para.indentKind = s.IndentKind;
    para.left = static_cast<std::int16_t>(s.IndentHead * scale);
    para.right = static_cast<std::int16_t>(end * scale);
    para.first = static_cast<std::int16_t>((first - s.IndentHead) * scale);
  }
  if (para.spaceBeforeKind == rtf_export::kUnsetKind && s.ParaTopSpaceKind != kUnsetByte && s.ParaTopSpace != kUnsetInt) {
    para.spaceBeforeKind = s.ParaTopSpaceKind;
    para.spaceBefore = s.ParaTopSpaceKind == 0 ? lp * s.ParaTopSpace / 1000 : s.ParaTopSpace;
  }
  if (para.spaceAfterKind == rtf_export::kUnsetKind && s.ParaBottomSpaceKind != kUnsetByte &&
      s.ParaBottomSpace != kUnsetInt) {
    para.spaceAfterKind = s.ParaBottomSpaceKind;
    para.spaceAfter = s.ParaBottomSpaceKind == 0 ? lp * s.ParaBottomSpace / 1000 : s.ParaBottomSpace;
  }
  if (para.lineSpacingKind == rtf_export::kUnsetKind && s.LineSpacingType != kUnsetByte && s.LineSpacingType != 0) {
    para.lineSpacingKind = s.LineSpacingType;
    para.lineSpacing = static_cast<std::int16_t>(LineSpacingOf(s.LineSpacingType, s.LineSpacing, lp));
  }
  if (para.tabKind == rtf_export::kUnsetKind && s.TabCount != kUnsetByte && s.TabCount > 0 &&
      s.TabPositionKind != kUnsetByte) {
    std::vector<std::int32_t> list;
    for (int i = 0; i < std::min<int>(s.TabCount, kMaxTabStops); ++i) {
      list.push_back(s.TabPositionKind == 0 ? s.TabPositions[static_cast<std::size_t>(i)] * cp
                                            : s.TabPositions[static_cast<std::size_t>(i)]);
    }
    // The paragraph item holds only an index, and the positions live in the shared list that the
    // writer receives. The index has to be taken before the list is appended.
    para.tabKind = s.TabPositionKind;
    para.tabCount = static_cast<std::int16_t>(list.size());
    para.tabList = static_cast<std::uint16_t>(tabLists_.size());
    tabLists_.push_back(std::move(list));
  }
}

// The length of a text line in the current page style. Vertical text runs down the page, so its
// lines are measured by the page height. Example: width 12000 less margins of 1000 each gives
// 10000; a two-part spread with gap 400 gives 4800; three columns with gap 300 give (4800 - 600) /
// 3 = 1400.
std::int32_t CRtfExport::GetPageTextWidth() const {
  const RtfPageProps& p = pageStyles_[current_].page;
  std::int32_t width = p.vertical ? p.height - p.top - p.bottom : p.width - p.left - p.right;
  if (p.spreadKind == 1) width = (width - p.spreadGap) / 2;
  if (columns_ > 1) {
    const std::int32_t gap = columns_ == 2 ? p.columnGaps[1] : columns_ == 3 ? p.columnGaps[2] : p.columnGaps[0];
    width = (width - gap * (columns_ - 1)) / columns_;
  }
  // Margins or gaps wider than the page would give zero or less. Callers get at least 1.
  return std::max(width, 1);
}

std::int32_t CRtfExport::CharPitch() const {
  const PageStyle& s = pageStyles_[current_];
  // More than one column passes a nonzero override, which forces the pitch to be taken from the
  // character size: the characters per line describe the full line, not a column.
  return GetCharPitch(s, static_cast<std::uint16_t>(columns_ > 1 ? columns_ : 0));
}

// The width comes from the current page style and not from the argument, so the style passed in
// has to be the current one.
std::int32_t CRtfExport::GetCharPitch(const PageStyle& style, std::uint16_t override) const {
  const RtfPageProps& p = style.page;
  if (style.lineKind != kPitchFromSize && override == 0) {
    return GetPageTextWidth() / std::max<std::int32_t>(p.charactersPerLine, 1);
  }
  // The character size, scaled across the line, with the spacing applied.
  std::int64_t size = style.run.size;
  const std::uint16_t ratio = style.ratios[p.vertical ? 1 : 0];
  if (ratio != 0 && ratio != kUnsetWord) size = size * ratio / 100;
  const std::int64_t spacing = style.charSpace == kUnsetInt ? 0 : style.charSpace;
  switch (style.charSpaceKind) {
    // The pitch is half a character's size, so a full-width character counts as two. Size 353
    // without spacing gives 176. Kind 0 adds thousandths: with 100 it is 353 * 1100 / 2000 = 194.
    // Kind 1 adds a length: with 20 it is 373 / 2 = 186.
    case 0: return static_cast<std::int32_t>(size * (spacing + 1000) / 2000);
    case 1: return static_cast<std::int32_t>((size + spacing) / 2);
    default: return static_cast<std::int32_t>(size / 2);
  }
}

// Distance from line to line: the page's extent across the lines, divided by the lines per page.
// Vertical text stacks its lines along the width. Without a line count the character size stands
// in.
std::int32_t CRtfExport::LinePitch() const {
  const PageStyle& s = pageStyles_[current_];
  const RtfPageProps& p = s.page;
  std::int32_t height = p.vertical ? p.width - p.left - p.right : p.height - p.top - p.bottom;
  if (p.spreadKind == 2) height = (height - p.spreadGap) / 2;
  return s.linesPerPage > 0 ? height / s.linesPerPage : s.run.size;
}

// The item takes a copy of the page and column count in force now, so a caller has to change the
// page style or the columns before adding the item that announces the change.
void CRtfExport::AddItem(int kind) {
  RtfItem item;
  item.kind = kind;
  item.page = pageStyles_[current_].page;
  item.columns = columns_;
  Put(std::move(item));
}

// Routes an item by state. A sequence being collected comes first, then the main list when no
// table is open, and otherwise the item goes to the current cell or is dropped as the table's rows
// make it needless.
void CRtfExport::Put(RtfItem&& item) {
  if (collect_) {
    collect_->push_back(std::move(item));
    return;
  }
  if (!table_.active) {
    items_.push_back(std::move(item));
    return;
  }
  const bool heading = table_.range.heading && table_.row == 0;
  switch (item.kind) {
    case RtfItem::kRun:
    case RtfItem::kNested:
      if (heading || table_.cell < 0) {
        // Text before the table's first cell stays a paragraph of its own.
        items_.push_back(std::move(item));
        ++table_.headingItems;
      } else {
        static_cast<void>(tables_->AddCellItem(table_.row, table_.cell, item));  // out of memory: the text is lost, not the table
      }
      return;
    case RtfItem::kParagraphEnd:
      // Heading text written to the main list needs its paragraph closed once. The counter makes
      // sure that a line end without heading text before it adds no empty paragraph.
      if (heading && table_.headingItems > 0) {
        items_.push_back(std::move(item));
        table_.headingItems = 0;
      }
      return;
    default:
      return;  // the cells' own paragraphs and the rows replace the lines' breaks
  }
}

void CRtfExport::StartTable(std::int32_t position) {
  // The table is laid out over the full text width, so columns end first. The item has to be added
  // before the table becomes active, since a column change is dropped inside a table, and the
  // width measured below depends on the cleared count.
  if (columns_ > 1) {
    columns_ = 0;
    AddItem(RtfItem::kColumnChange);
  }
  // Lines that cannot be read as a table are written as paragraphs.
  CRtfExportTableBuilder::TableRange range;
  if (tables_->AnalyseTable(*text_, position, GetPageTextWidth(), LinePitch(), range) != 1) return;
  table_ = TableState{};
  table_.active = true;
  table_.range = range;
}

// Text in a cell starts from the line's run base, not from the previous cell's, and takes colour,
// bold and italic from the attributes of the ruled-line mark before it.
void CRtfExport::TakeCellLook(std::int32_t mark) {
  paraRun_ = table_.lineRun;
  CharAttr look;
  if (!text_->GetCharAttr(mark, look)) return;
  if (look.charColor != 0xFFFFFFFFu) paraRun_.colour = static_cast<std::int32_t>(look.charColor);
  for (const auto& [shift, flag] : {std::pair{26, RtfRunProps::kBold}, std::pair{28, RtfRunProps::kItalic}}) {
    // Two-bit fields: 3 switches the property off, 1 and 2 switch it on, and 0 leaves what the
    // line gave.
    const std::uint32_t value = (look.flags >> shift) & 3;
    if (value == 3) paraRun_.flags &= ~flag;
    if (value == 1 || value == 2) paraRun_.flags |= flag;
  }
}

bool CRtfExport::FinishTable() {
  // Cleared first, so that the page break added below reaches the main list instead of being
  // dropped as a table line's break.
  table_.active = false;
  for (std::int32_t row = 0; row < table_.range.rows; ++row) tables_->SetRowHeight(row, LinePitch());
  if (tables_->EmitTable(items_, table_.range) != 1) return false;
  if (table_.range.pageBreak) AddItem(RtfItem::kPageBreak);
  return true;
}

void CRtfExport::ApplyCharAttr(const CharAttr& a, const std::uint16_t (&fonts)[4], int scriptClass,
                               RtfRunProps& run) const {
  // The last layer of a run: what the character itself sets wins over style, paragraph and page.
  // Fields with their unset value leave the base alone. The font falls back to the one for the
  // run's script class.
  run.font = a.fontId != kNoFont ? a.fontId : fonts[scriptClass];
  if (a.charSize != 0) run.size = a.charSize;
  if (a.horzRatio != 0) run.horizontalScale = a.horzRatio;
  if (a.vertRatio != 0) run.verticalScale = a.vertRatio;
  if (a.charColor != 0xFFFFFFFFu) run.colour = static_cast<std::int32_t>(a.charColor);
  const auto bits = [&](int shift) { return static_cast<int>((a.flags >> shift) & 3); };
  if (bits(8) == 1 || bits(8) == 2) {
    run.spacingKind = 1;
    // Needs the run's final size, which is why the size is settled above. Value 1 is relative to
    // the size in 1024ths, and value 2 is a length.
    run.spacing = bits(8) == 1 ? static_cast<std::int16_t>(run.size * a.charSpace / 1024) : a.charSpace;
  } else if (bits(22) == 2 || bits(22) == 3) {
    run.spacingKind = 1;
    // An explicit zero, which overrides spacing inherited from the paragraph or style.
    run.spacing = 0;
  }
  const RtfFontEntry* font = nullptr;
  for (const RtfFontEntry& f : fonts_) {
    if (f.key == run.font) font = &f;
  }
  if (bits(26) == 3) {
    run.flags &= ~RtfRunProps::kBold;
  } else if (bits(26) != 0 || (font && font->info.weight > 699)) {
    run.flags |= RtfRunProps::kBold;
  }
  if (bits(28) == 3) {
    run.flags &= ~RtfRunProps::kItalic;
  } else if (bits(28) != 0 || (font && font->info.italic != 0)) {
    run.flags |= RtfRunProps::kItalic;
  }
  // A negative result means the character gives no such decoration, and the paragraph's value
  // stays.
  if (const int underline = CharAttrRef::GivenDecoration(a, 0); underline >= 0) {
    run.underline = static_cast<std::uint8_t>(underline);
  }
  if (const int strike = CharAttrRef::GivenDecoration(a, 2); strike >= 0) run.strike = static_cast<std::uint8_t>(strike);
  if (const int border = CharAttrRef::GivenDecoration(a, 3); border >= 0) run.border = static_cast<std::uint8_t>(border);
  if (a.shadow != 0xFFFF) run.shadow = static_cast<std::int16_t>(a.shadow);
  if (a.boldEdge != 0xFF && a.boldEdge != 0) run.outline = a.boldEdge;
  if (a.pattern != 0xFF) run.shading = a.pattern;
  if (a.decoColor != 0xFFFFFFFFu) run.shadeColour = static_cast<std::int32_t>(a.decoColor);
  if (bits(24) == 2) run.flags |= RtfRunProps::kEmphasisComma;
  if (bits(24) == 3) run.flags |= RtfRunProps::kEmphasisDot;
  if (bits(10) == 3) run.flags |= RtfRunProps::kSuperscript;
  if (bits(10) == 1) run.flags |= RtfRunProps::kSubscript;
}

// Builds one run from the position given and returns how many units it covers, or 0 when nothing
// could be read. The last unit of the store is left out, as in the main walk.
std::int32_t CRtfExport::MakeRun(std::int32_t position, RtfItem& run) {
  const std::int32_t end = text_->Count() - 1;
  const std::int32_t n = std::min(kRunWindow, end - position);
  if (n <= 0) return 0;
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  std::vector<CharAttr> attrs(static_cast<std::size_t>(n));
  if (text_->ReadUnitsAndCharAttrs(position, n, units.data(), attrs.data()) != n) return 0;
  const int scriptClass = RunClassOf(units[0]);
  std::int32_t length = 1;
  // The first unit is taken unseen, so callers deal with controls and tags before calling. The run
  // grows until a break unit or tag, a change of attributes or a change of script class, since one
  // run has one font.
  while (length < n) {
    const char16_t u = units[static_cast<std::size_t>(length)];
    if ((u >= 10 && u <= 14) || u == 16 || u == 18 || u == tag::kOpen || u == tag::kPartClose) break;
    if (!(attrs[static_cast<std::size_t>(length)] == attrs[0]) || RunClassOf(u) != scriptClass) break;
    ++length;
  }
  run.kind = RtfItem::kRun;
  run.run = paraRun_;
  std::uint16_t fonts[4];
  std::copy(std::begin(paraFonts_), std::end(paraFonts_), std::begin(fonts));
  // The character style comes between the paragraph's base and the character's own attributes. A
  // key without a matching style is passed over. The fonts are a local copy, so the paragraph's
  // fonts stay as they are.
  if (!CharAttrRef::HasNoCharStyle(attrs[0])) {
    if (const StyleFormatRecord* style = FindTextStyle(attrs[0].charStyleKey)) OverlayStyleRun(*style, run.run, fonts);
  }
  ApplyCharAttr(attrs[0], fonts, scriptClass, run.run);
  run.units = units.substr(0, static_cast<std::size_t>(length));
  return length;
}

// The paragraph's own records on the current page: alignment, indents,
// spacing, line spacing and tab stops.
bool CRtfExport::AddParagraph(std::int32_t position) {
  CParaRecordBlock block(text_.get());
  // No records at this position means no item and an unchanged run base, which is not an error.
  if (block.AttachAt(position) == 0) return true;
  RtfItem item;
  item.kind = RtfItem::kParagraph;
  RtfParaProps& para = item.para;
  const std::int32_t lp = LinePitch();
  const std::int32_t cp = CharPitch();
  // Room for the largest record read here, the tab stops: two leading units and 32 pairs.
  char16_t data[2 + 2 * 32] = {};
  std::int32_t count = 0;
  if (block.ReadRecord(kRecordAlignment, data, 1, count) == 1 && count == 1) {
    para.alignment = static_cast<std::uint8_t>(data[0] & 0xFF);
  }
  if (block.ReadRecord(kRecordIndents, data, 5, count) == 1 && count == 5) {
    std::int32_t values[5];
    UnpackIndentValues(data, values);
    // Kind 0 counts characters, other kinds are lengths. With a pitch of 176, the values 0, 2, 1,
    // 3 give left 352, right 176 and first line (3 - 2) * 176 = 176.
    const std::int32_t scale = values[0] == 0 ? cp : 1;
    para.indentKind = static_cast<std::uint8_t>(values[0]);
    para.left = static_cast<std::int16_t>(values[1] * scale);
    para.right = static_cast<std::int16_t>(values[2] * scale);
    para.first = static_cast<std::int16_t>((values[3] - values[1]) * scale);
  }
  for (const std::uint16_t code : {kRecordSpaceBefore, kRecordSpaceAfter}) {
    if (block.ReadRecord(code, data, 2, count) != 1 || count != 2) continue;
    bool absolute = false;
    std::int32_t value = 0;
    UnpackFlaggedValue(data, absolute, value);
    // A relative space is in thousandths of the line pitch: 1500 with a pitch of 500 gives 750.
    if (!absolute) value = lp * value / 1000;
    (code == kRecordSpaceBefore ? para.spaceBeforeKind : para.spaceAfterKind) = absolute ? 1 : 0;
    (code == kRecordSpaceBefore ? para.spaceBefore : para.spaceAfter) = value;
  }
  if (block.ReadRecord(kRecordLineSpacingKind, data, 4, count) == 1 && count >= 2) {
    const int kind = data[0] & 0xFF;
    const std::int32_t spacing = LineSpacingOf(kind, static_cast<std::int16_t>(data[1]), lp);
    if (kind != 0) {
      para.lineSpacingKind = static_cast<std::uint8_t>(kind);
      para.lineSpacing = static_cast<std::int16_t>(spacing);
    }
  }
  if (block.ReadRecord(kRecordTabs, data, static_cast<std::int32_t>(std::size(data)), count) == 1 && count >= 2) {
    int form = 0, n = 0;
    std::uint8_t kinds[32];
    std::int32_t positions[32];
    static_cast<void>(UnpackTabStops(data, form, n, kinds, positions, 32));  // the pairs it read are in n
    std::vector<std::int32_t> list;
    for (int i = 0; i < n; ++i) list.push_back(form == 0 ? positions[i] * cp : positions[i]);
    para.tabKind = static_cast<std::uint8_t>(form);
    para.tabCount = static_cast<std::int16_t>(list.size());
    para.tabList = static_cast<std::uint16_t>(tabLists_.size());
    tabLists_.push_back(std::move(list));
  }
  // The paragraph's style: record 0, else the second value of record 80.
  std::uint16_t styleKey = kNoFont;
  if (block.ReadRecord(kRecordStyle, data, 1, count) == 1 && count == 1) styleKey = data[0];
  if (styleKey == kNoFont && block.ReadRecord(kRecordStyleAlternative, data, 2, count) == 1 && count == 2) {
    styleKey = data[1];
  }
  const StyleFormatRecord* style = styleKey != kNoFont ? FindTextStyle(styleKey) : nullptr;
  if (style) FillFromParagraphStyle(*style, para);

  // The run base of the paragraph: the page's, the style's, then its own records.
  ResetParagraphRun();
  if (style) OverlayStyleRun(*style, paraRun_, paraFonts_);
  // Reads a one-unit record as a signed value. The size and ratio checks below can therefore drop
  // zero and negative values with one test.
  const auto one = [&](std::uint16_t code, std::int32_t& out) {
    if (block.ReadRecord(code, data, 1, count) != 1 || count != 1) return false;
    out = static_cast<std::int16_t>(data[0]);
    return true;
  };
  std::int32_t v = 0;
  if (one(kRecordCharSize, v) && v > 0) paraRun_.size = static_cast<std::uint16_t>(v);
  if (one(kRecordHorizontalRatio, v) && v > 0) paraRun_.horizontalScale = static_cast<std::uint16_t>(v);
  if (one(kRecordVerticalRatio, v) && v > 0) paraRun_.verticalScale = static_cast<std::uint16_t>(v);
  if (one(kRecordUnderline, v)) paraRun_.underline = static_cast<std::uint8_t>(v);
  if (one(kRecordStrike, v)) paraRun_.strike = static_cast<std::uint8_t>(v);
  if (one(kRecordBorder, v)) paraRun_.border = static_cast<std::uint8_t>(v);
  if (one(kRecordShading, v)) paraRun_.shading = static_cast<std::uint8_t>(v);
  if (one(kRecordShadow, v)) paraRun_.shadow = static_cast<std::int16_t>(v);
  if (one(kRecordSuperSub, v)) {
    paraRun_.flags |= v == 1 ? RtfRunProps::kSuperscript : RtfRunProps::kSubscript;
  }
  for (const auto& [code, field] : {std::pair{kRecordColour, &RtfRunProps::colour},
                                    std::pair{kRecordShadeColour, &RtfRunProps::shadeColour}}) {
    if (block.ReadRecord(code, data, 2, count) == 1 && count == 2) {
      // The colour is stored low unit first: 0x00FF followed by 0x0012 gives 0x001200FF.
      paraRun_.*field = static_cast<std::int32_t>(data[0] | (static_cast<std::uint32_t>(data[1]) << 16));
    }
  }
  if (block.ReadRecord(kRecordFonts, data, 5, count) == 1 && count == 5) {
    for (int c = 0; c < 4; ++c) {
      if (data[c] != kNoFont && data[c] != kFirstScriptFont && data[c] != kSecondScriptFont) paraFonts_[c] = data[c];
    }
  }
  // Added to the main list directly, so the properties also stand before heading text of an open
  // table.
  items_.push_back(std::move(item));
  return true;
}

// ---- Ruby, fitted and stacked text --------------------------------------------

namespace {
constexpr std::uint16_t kRubyElement = 5;
constexpr std::uint16_t kFittedElement = 7;
constexpr std::uint16_t kStackedElement = 71;
// With this flag the fitted element's subtype is already a length. Without it the subtype counts
// tenths of a character.
constexpr std::uint32_t kWidthInLength = 0x10;
constexpr std::int32_t kStackedTextOffset = 20;
}  // namespace

bool CRtfExport::IsEqElementAt(std::int32_t position) const {
  const CTextElements elements(text_.get());
  if (!elements.IsElementAt(position)) return false;
  const std::uint16_t type = elements.GetElementType(position);
  return type == kRubyElement || type == kFittedElement || type == kStackedElement;
}

void CRtfExport::AddNested(int role, std::uint16_t type, std::uint16_t flags, std::int32_t value) {
  RtfItem item;
  item.kind = RtfItem::kNested;
  item.nested = role;
  item.elementType = type;
  item.partFlags = flags;
  item.value = value;
  Put(std::move(item));
}

// Puts the text of one part as runs, starting behind its opening tag. Elements nested inside are
// skipped whole. True is returned only when the part's closing tag was reached; running out of
// text or an unreadable run gives false.
bool CRtfExport::CollectPartRuns(std::int32_t pos) {
  const CTextElements elements(text_.get());
  const std::int32_t end = text_->Count() - 1;
  while (pos < end) {
    const char16_t unit = text_->GetUnit(pos);
    if (unit == tag::kPartClose) return true;
    if (unit == tag::kOpen) {
      const std::int32_t length = elements.GetElementLength(pos);
      if (length <= 0) return false;
      pos += length;
      continue;
    }
    RtfItem run;
    const std::int32_t length = MakeRun(pos, run);
    if (length <= 0) return false;
    Put(std::move(run));
    pos += length;
  }
  return false;
}

std::int32_t CRtfExport::MakeEqItems(std::int32_t p) {
  // Collected whole first: a sequence that cannot be read leaves nothing behind.
  std::vector<RtfItem> sequence;
  // While this is set, everything passed to Put lands in the local vector. It has to be cleared on
  // every way out, exceptions included, or later items would go to a vector that no longer exists.
  collect_ = &sequence;
  std::int32_t length = 0;
  try {
    length = CollectEqItems(p);
  } catch (...) {
    collect_ = nullptr;
    throw;
  }
  collect_ = nullptr;
  if (length <= 0) return 0;
  // Collecting is over, so the same items now take the normal route into the main list or the
  // current cell.
  for (RtfItem& item : sequence) Put(std::move(item));
  return length;
}

std::int32_t CRtfExport::CollectEqItems(std::int32_t p) {
  const CTextElements elements(text_.get());
  const std::int32_t length = elements.GetElementLength(p);
  const std::int32_t h = elements.GetElementHeaderLength(p);
  if (length <= 0 || h <= 0) return 0;
  const std::uint16_t type = elements.GetElementType(p);
  if (type == kRubyElement) {
    std::uint16_t flags = 0;
    if (!elements.GetPartFlags(p, 0, flags)) return 0;
    // Ruby text is given half the paragraph's character size: 353 gives 176.
    AddNested(RtfItem::kHead, type, flags, paraRun_.size / 2);
    const std::int32_t first = p + h;
    if (!CollectPartRuns(first + tag::kPartOpenLength)) return 0;
    // The second part's tag is expected right where the first part ends. Returning 0 after items
    // were added does no harm, since the caller throws the sequence away.
    const std::int32_t second = elements.GetPartEnd(first);
    AddNested(RtfItem::kSeparator);
    if (second < 0 || !elements.IsPartTagAt(second) || !CollectPartRuns(second + tag::kPartOpenLength)) return 0;
  } else if (type == kFittedElement) {
    std::uint32_t flags = 0;
    static_cast<void>(elements.GetElementFlags(p, flags));  // no flags read: the width counts characters
    const std::int32_t subtype = elements.GetElementSubtype(p);
    // The width in tenths of a character: 25 with a pitch of 176 gives 25 * 176 / 10 = 440.
    AddNested(RtfItem::kHead, type, 0, (flags & kWidthInLength) ? subtype : subtype * CharPitch() / 10);
    if (!CollectPartRuns(p + h + tag::kPartOpenLength)) return 0;
  } else if (type == kStackedElement) {
    AddNested(RtfItem::kHead, type);
    if (!CollectPartRuns(p + h + kStackedTextOffset)) return 0;
  } else {
    return 0;
  }
  AddNested(RtfItem::kClose);
  return length;
}

// Walks the text once from front to back. Each branch moves the position forward by at least one
// unit, falling back to 1 where a stored length is unusable, so damaged tags cannot stall the
// loop.
bool CRtfExport::BuildItems() {
  SelectPageStyle(0);
  const std::int32_t end = text_->Count() - 1;
  CTextElements elements(text_.get());
  std::uint32_t elementFlags = 0;
  std::int32_t pos = 0;
  while (pos < end) {
    // Checked before the unit is looked at, so that the text behind a table goes to the main list
    // and not into its last cell.
    if (table_.active && pos >= table_.range.end && !FinishTable()) return false;
    const char16_t unit = text_->GetUnit(pos);
    if (unit == tag::kOpen) {
      char16_t head[7] = {};
      static_cast<void>(text_->ReadUnits(pos, 7, head));  // short at the end: zeros stay
      // A tag holds its length in two units, low one first.
      const std::int32_t length = static_cast<std::int32_t>(head[2] | (static_cast<std::uint32_t>(head[3]) << 16));
      if (head[1] == tag::kElementKind) {
        if (IsEqElementAt(pos)) {
          if (const std::int32_t whole = MakeEqItems(pos); whole > 0) {
            pos += whole;
            continue;
          }
          // An element whose parts cannot be read gives its text as text.
        }
        // Elements without an RTF form: the shown parts' text is written as text.
        elementFlags = 0;
        static_cast<void>(elements.GetElementFlags(pos, elementFlags));  // none read: every shown part is text
        const std::int32_t header = elements.GetElementHeaderLength(pos);
        // Only the header is passed over. The loop then meets the element's parts one by one and
        // decides for each, using the flags kept from here.
        pos += header > 0 ? header : 1;
        continue;
      }
      if (head[1] == tag::kPartOpenKind) {
        std::uint16_t flags = 0;
        if (!elements.GetPartFlags(pos, -1, flags) || !(flags & kPartShown) || (flags & kPartNotExported) ||
            (elementFlags & kElementPartsHidden)) {
          const std::int32_t partEnd = elements.GetPartEnd(pos);
          // Hidden parts are jumped over to their end. For shown parts only the opening tag is
          // skipped, and the text inside goes through the normal path.
          pos = partEnd > pos ? partEnd : pos + 1;
        } else {
          pos += tag::kPartOpenLength;
        }
        continue;
      }
      if (head[1] == tag::kParagraphBlockKind) {
        CParaRecordBlock block(text_.get());
        std::int32_t gridLength = 0;
        const bool grid = block.AttachAt(pos) != 0 && block.GetRecordLength(kRecordGrid, gridLength) == 1 &&
                          gridLength > 0;
        // A grid record marks the first line of a table. Further lines inside the range found for
        // the open table must not start another.
        if (grid && !(table_.active && pos < table_.range.end)) StartTable(pos);
        if (!AddParagraph(pos)) return false;
        // Starting a table resets its state, so the line's run base is stored after that and after
        // the paragraph's records were applied.
        table_.lineRun = paraRun_;
      } else if (head[1] == tag::kPageControlKind) {
        const std::uint16_t subtype = head[4];
        const auto value = static_cast<std::int32_t>(head[5] | (static_cast<std::uint32_t>(head[6]) << 16));
        if (subtype == 0) {
          columns_ = value;
          AddItem(RtfItem::kColumnChange);
        } else if (subtype == 1) {
          columns_ = 0;
          AddItem(RtfItem::kColumnChange);
        } else if (subtype == 16) {
          std::size_t index = 0;
          // Entry 0 is the document's style and is not searched, since it is the result when no
          // key matches.
          for (std::size_t i = 1; i < pageStyles_.size(); ++i) {
            if (pageStyles_[i].key == value) index = i;
          }
          SelectPageStyle(index);
          AddItem(columns_ > 1 ? RtfItem::kSectionWithColumns : RtfItem::kSection);
        }
        // The tag stands on a line of its own: that line end is the tag's,
        // not a paragraph of the text (the reader makes it again).
        pos += length > 0 ? length : 1;
        if (pos < end && (text_->GetUnit(pos) == 10 || text_->GetUnit(pos) == 13)) ++pos;
        continue;
      }
      if (head[1] == tag::kRuledLineKind && table_.active) {
        std::int32_t row = -1, cell = -1;
        // A mark that belongs to no cell leaves the current row and cell as they were.
        if (tables_->CellAt(pos, row, cell)) {
          table_.row = row;
          table_.cell = cell;
        }
        TakeCellLook(pos);
      }
      pos += length > 0 ? length : 1;
      continue;
    }
    if (unit == tag::kPartClose) {
      pos += tag::kPartCloseLength;
      continue;
    }
    switch (unit) {
      case 2:
      case 4:
      case 6: ++pos; continue;
      case 3:
      case 5: {
        RtfItem space;
        space.kind = RtfItem::kRun;
        space.run = paraRun_;
        // These units stand for a space and skip the character attributes: the space takes the
        // paragraph's run base and its first font.
        space.run.font = paraFonts_[0];
        space.units = u" ";
        Put(std::move(space));
        ++pos;
        continue;
      }
      case 10:
      case 13:
      case 14:
      case 18:
        AddItem(RtfItem::kParagraphEnd);
        // The paragraph's settings end here. Text that follows without a paragraph block of its
        // own uses the page's values.
        ResetParagraphRun();
        ++pos;
        continue;
      case 11: AddItem(RtfItem::kColumnBreak); ++pos; continue;
      case 12: AddItem(RtfItem::kPageBreak); ++pos; continue;
      case 16: AddItem(RtfItem::kLineBreak); ++pos; continue;
      default: break;
    }
    RtfItem run;
    const std::int32_t length = MakeRun(pos, run);
    if (length <= 0) return false;
    Put(std::move(run));
    pos += length;
  }
  // A table that reaches to the end of the text has not been closed by the loop.
  return !table_.active || FinishTable();
}

// ---- The export -------------------------------------------------------------

bool CRtfExport::Export(platform::Storage& source, platform::Stream& target, const std::u16string* title) {
  rtf_export::CRtfOutput out;
  if (!out.Attach(&target)) return false;
  bool ok = false;
  try {
    ok = ReadFonts(source) && ReadStyles(source);
    // The builder is given references to the style and font tables, so they have to be loaded
    // before it is made.
    if (ok) tables_ = std::make_unique<CRtfExportTableBuilder>(*styles_, *styleFonts_);
    ok = ok && ReadText(source) && BuildItems();
  } catch (const std::bad_alloc&) {
    ok = false;
  } catch (const StreamFileError&) {
    ok = false;
  }
  if (ok) {
    // The writer starts only when the whole item list is built, so a source that cannot be read
    // puts no RTF text through it. The checks are chained, and the first failed write stops the
    // rest.
    rtf_export::CRtfWriter writer(out, fonts_, tabLists_);
    // The page settings come from the document's own style, with a flag that tells whether it is
    // the only one. The closing brace ends the group that makes up an RTF document.
    ok = writer.WriteFontTable() && writer.WriteColourTable() && (!title || writer.WriteInfo(*title)) &&
         writer.WritePageSettings(pageStyles_[0].page, pageStyles_.size() == 1) && writer.WriteItems(items_) &&
         out.Write("}", rtf_export::CRtfOutput::kLineEnd);
    // The clipboard's medium ends with a byte 0; readers of files stop at the brace.
    ok = ok && out.WriteRawByte(0);
  }
  out.Detach();
  return ok;
}

}  // namespace mavo::ovmavo
