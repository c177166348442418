/*
 * Builds a document from what an RTF reader hands over (fonts, runs of text, sections, rows and
 * cells) and writes it as the streams of a storage. Fonts are converted first, since a run looks
 * its font up by number. Body text passes through AddBodyUnits, which settles a pending section
 * break, sends table text to the table builder and writes a new paragraph's records before the
 * text goes in. These steps share writePos_, which has to move with everything inserted into the
 * body. WriteStreams comes last and relies on the page, fonts and flags gathered on the way.
 */
#include "editor-control/converters/rtf_document_builder.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/rtf_table_builder.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/fonts/text_library.h"
#include "platform/print/page_layout.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint32_t kStreamMode = platform::STGM_CREATE | platform::STGM_WRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr char16_t kDocumentTextStream[] = u"DocumentText";
constexpr char16_t kPastePropertyStream[] = u"PasteProperty";
constexpr char16_t kViewStylesStream[] = u"DocumentViewStyles";
constexpr std::uint16_t kViewStreamFormat = 1;
constexpr std::uint16_t kViewStreamKind = 2;
constexpr int kNewestVersion = 6;
// Text and element methods give 0 for success, the stream writers 1; both use these two codes for
// their failures.
constexpr int kWriteFailure = -3;
constexpr int kMemoryFailure = -7;
constexpr int kReaderCannotApply = 5;

constexpr std::int32_t kMinimumCharSize = 141;
constexpr std::uint32_t kWithoutKerning = 0x4000;
constexpr std::uint32_t kWithKerning = 0x8000;
constexpr std::uint32_t kSpacingGiven = 0x200;
constexpr std::uint32_t kSpacingField = 0x300;
constexpr int kSuperSubShift = 10;
constexpr int kAccentShift = 24;
constexpr std::uint8_t kHighlightShading = 100;
// Added to a pattern's number to keep it apart from the shading percentages that share the byte:
// pattern 3 is stored as 103.
constexpr std::uint8_t kPatternShading = 100;
constexpr std::uint16_t kShadowOn = 1;
constexpr std::uint8_t kOutlineOn = 1;

// The colours highlight numbers name, blue-green-red.
constexpr std::uint32_t kDefaultColours[20] = {
    0x000000, 0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF, 0x800000,
    0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0, 0x000000, 0x000000, 0x000000};
constexpr std::int32_t kHighlightLimit = 17;
constexpr std::int32_t kHighlightFallback = 8;

// Paragraph records a paragraph start writes.
constexpr std::uint16_t kRecordLineSpacingFixed = 32;
constexpr std::uint16_t kRecordLineSpacing = 33;
constexpr std::uint16_t kRecordSpaceBefore = 34;
constexpr std::uint16_t kRecordSpaceAfter = 35;
constexpr std::uint16_t kRecordAlignment = 36;
constexpr std::uint16_t kRecordIndents = 38;
constexpr std::uint16_t kRecordTabs = 42;
constexpr std::int32_t kRightTabMargin = 1000;
constexpr int kRecordDataUnits = 500;  // the 1000-byte record buffer

constexpr char16_t kLineEnd = 10;
constexpr char16_t kPageEnd = 12;

// Half-points to hundredths of a millimetre. The 36 rounds the division by 72, while the halving
// cuts: 24 half-points give 60996 / 72 = 847, then 423. The 64-bit product keeps a huge size from
// overflowing.
std::int32_t ConvertedFontSize(std::int32_t halfPoints) {
  return static_cast<std::int32_t>(((static_cast<std::int64_t>(halfPoints) * 2540 + 36) / 72) / 2);
}

// The decoration kind of a border style at a width.
int BorderKind(std::int32_t style, std::int32_t width) {
  // The width picks one of three steps for styles 1 to 4: style 2 at width 30 gives 1 + 1 = 2,
  // style 4 at width 40 gives 4 + 2 = 6. Styles 8, 10 and 12 have two steps, and a style not
  // listed gives 0.
  const int step = width <= 20 ? 0 : width <= 37 ? 1 : 2;
  if (style >= 1 && style <= 3) return 1 + step;
  if (style == 4) return 4 + step;
  if (style == 7 || style == 14 || style == 15) return style;
  if (style == 8) return width <= 20 ? 8 : 9;
  if (style == 10) return width <= 20 ? 10 : 11;
  if (style == 12) return width <= 20 ? 12 : 13;
  return 0;
}

// Holds a value to the range of a signed 16-bit field, where a plain cast would wrap 40000 to
// -25536.
std::int32_t Clamp16(std::int32_t v) { return std::clamp<std::int32_t>(v, -32768, 32767); }

}  // namespace

CRtfDocumentBuilder::CRtfDocumentBuilder()
    : text_(std::make_unique<CTextStore>(nullptr, 0, false)),
      fonts_(std::make_unique<CFontTable>()),
      table_(std::make_unique<CRtfTableBuilder>(*this)) {}

// Stands here, where the headers of the held types are included, because unique_ptr needs a
// complete type to delete.
CRtfDocumentBuilder::~CRtfDocumentBuilder() = default;

// ---- Fonts and colours ----------------------------------------------------

int CRtfDocumentBuilder::ConvertFonts(const std::vector<RtfFontEntry>& fonts) {
  // All fonts are registered before converted_ is replaced, so a failure part way leaves the old
  // list in use.
  if (fonts.empty()) return kReaderCannotApply;
  std::vector<ConvertedFont> converted;
  for (const RtfFontEntry& font : fonts) {
    platform::TexFontBlock block{};
    block.charSet = static_cast<std::uint8_t>(font.charSet);
    block.pitchAndFamily = static_cast<std::uint8_t>(font.family * 16 + font.pitch);
    // A long face name is cut one unit short, so the zero already in the empty block still ends
    // it.
    const std::size_t n = std::min(font.name.size(), std::size(block.faceName) - 1);
    std::copy_n(font.name.begin(), n, block.faceName);
    const std::u16string_view standard = CFontTable::kStandardStyle;
    std::copy(standard.begin(), standard.end(), block.styleName);
    std::int16_t id = -1;
    if (!fonts_->RegisterFont(id, block)) return kReaderCannotApply;
    ConvertedFont entry{static_cast<std::uint16_t>(id), font.number, font.charSet};
    platform::TexFontBlock registered{};
    // A font given with charset 0 takes the one its registered font reports; another charset stays
    // as the file gave it.
    if (font.charSet == 0 && fonts_->GetFontInfoBlock(id, registered)) entry.charSet = registered.charSet;
    converted.push_back(entry);
  }
  // Only fonts the text uses (and the two defaults) stay marked.
  fonts_->ResetUsedMarks(false);
  converted_ = std::move(converted);
  fontsConverted_ = true;
  return 0;
}

int CRtfDocumentBuilder::CharSetOf(std::int32_t rtfFont) const {
  for (const ConvertedFont& font : converted_) {
    if (font.number == rtfFont) return font.charSet;
  }
  return -1;
}

// Marks the font as used on each successful lookup, so the runs converted after ConvertFonts add
// to the marks it reset. A number the list lacks gives 0xFFFF.
std::uint16_t CRtfDocumentBuilder::FindFont(std::int32_t rtfFont) {
  for (const ConvertedFont& font : converted_) {
    if (font.number != rtfFont) continue;
    static_cast<void>(fonts_->MarkUsedFont(static_cast<std::int16_t>(font.id)));  // a mark of a font just registered
    return font.id;
  }
  return 0xFFFF;
}

// An index out of range takes entry 0, and an empty table gives 0, so callers need no range check
// of their own.
std::uint32_t CRtfDocumentBuilder::ColourAt(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= colours_.size()) index = 0;
  return colours_.empty() ? 0 : colours_[static_cast<std::size_t>(index)];
}

// Lays the run's properties over the default attributes. Underline, strikeout, border, highlight,
// shading and pattern all write the one decoColor, so their order here is their precedence: an
// underlined run with a highlight ends with the highlight's colour.
CharAttr CRtfDocumentBuilder::ConvertCharacterProperties(const RtfCharProps& p) {
  CharAttr a = kDefaultCharAttr;
  CharAttrRef ref(a);
  const std::uint16_t fontId = FindFont(p[rtf::kChF]);
  std::int32_t underline = p[rtf::kChUl];
  if (p[rtf::kChUlw] != 0 && underline == 0) underline = 1;
  a.charStyleKey = 0xFFFF;
  std::int32_t size = ConvertedFontSize(p[rtf::kChFs]);
  a.fontId = fontId;

  // The ratios stay within 50 to 200, so a scale beyond that is split between the ratios and the
  // size. At 40 the ratios are 80 and 200 with half the size: the height comes back to 100 and the
  // width is 40. At 300 they are 150 and 50 with double the size. Scales below 25 and above 400
  // come out as 25 and 400.
  if (const std::int32_t s = p[rtf::kChCharscalex]; s != 0) {
    if (s < 25) {
      a.horzRatio = 50, a.vertRatio = 200, size /= 2;
    } else if (s < 50) {
      a.horzRatio = static_cast<std::uint8_t>(2 * s), a.vertRatio = 200, size /= 2;
    } else if (s <= 200) {
      a.horzRatio = static_cast<std::uint8_t>(s);
    } else if (s <= 400) {
      a.horzRatio = static_cast<std::uint8_t>(s / 2), a.vertRatio = 50, size *= 2;
    } else {
      a.horzRatio = 200, a.vertRatio = 50, size *= 2;
    }
  }
  if (p[rtf::kChShad] != 0 || p[rtf::kChEmbo] != 0) a.shadow = kShadowOn;
  a.charColor = ColourAt(p[rtf::kChCf]);
  ref.SetSwitch26(p[rtf::kChB] != 0);
  ref.SetSwitch28(p[rtf::kChI] != 0);
  a.flags |= p[rtf::kChKerning] != 0 ? kWithKerning : kWithoutKerning;
  if (p[rtf::kChOutl] != 0) {
    a.openFaceEdge = kOutlineOn;
    a.flags |= kCharAttrMayDiffer;
  }
  if (underline != 0) {
    ref.SetUnderline(underline == 2 ? 1 : underline);
    a.decoColor = a.charColor;
  }
  if (p[rtf::kChStrike] == 1) {
    ref.SetStrikeout(1);
    a.decoColor = a.charColor;
  } else if (p[rtf::kChStriked] == 1) {
    ref.SetStrikeout(7);
    a.decoColor = a.charColor;
  }
  if (const RtfBorder& border = p.border; border.style != 0) {
    ref.SetDecorationField3(BorderKind(border.style, border.width));
    a.decoColor = ColourAt(border.colour);
  }
  std::int32_t spacing = 0;
  if (const std::int32_t t = p[rtf::kChExpndtw]; t != 0) {
    // Twips win over quarter-points when both are given. 20 twips give 50836 / 72 = 706, then 706
    // / 20 = 35; 4 quarter-points give 141 / 4 = 35 as well.
    spacing = static_cast<std::int32_t>(((static_cast<std::int64_t>(t) * 2540 + 36) / 72) / 20);
  } else if (const std::int32_t q = p[rtf::kChExpnd]; q != 0) {
    spacing = static_cast<std::int32_t>(((static_cast<std::int64_t>(q) * 2540 + 36) / 72) / 4);
  }
  if (spacing != 0) {
    a.charSpace = static_cast<std::int16_t>(Clamp16(spacing));
    a.flags = (a.flags & ~kSpacingField) | kSpacingGiven | kCharAttrMayDiffer;
  }
  // A two-bit field: 1 becomes 3, 2 stays 2 and any other value becomes 1, so the field is never
  // 0.
  const std::uint32_t accent = p[rtf::kChAcc] == 1 ? 3u : p[rtf::kChAcc] == 2 ? 2u : 1u;
  a.flags = (a.flags & ~(3u << kAccentShift)) | (accent << kAccentShift);
  const std::int32_t supersub = p[rtf::kChSupersub];
  if (supersub != 0 || p[rtf::kChUp] == 1 || p[rtf::kChDn] == 1) {
    a.horzRatio = 50, a.vertRatio = 50;
    // Lowered text wins when a run is marked both ways. The field takes 1 for lowered and 3 for
    // raised.
    const bool sub = supersub == 2 || p[rtf::kChDn] == 1;
    a.flags = (a.flags & ~(3u << kSuperSubShift)) | ((sub ? 1u : 3u) << kSuperSubShift);
  }
  if (std::int32_t h = p[rtf::kChHighlight]; h != 0) {
    // Keeps the lookup within entries 1 to 16 of the table; a number outside them takes entry 8.
    if (h >= kHighlightLimit || h < 0) h = kHighlightFallback;
    a.pattern = kHighlightShading;
    a.decoColor = kDefaultColours[h];
  }
  if (const std::int32_t s = p[rtf::kChChshdng]; s != 0) {
    // Hundredths of a percent to percent: 2500 is stored as 25. It replaces a highlight set above,
    // and a pattern below replaces it in turn.
    a.pattern = static_cast<std::uint8_t>(s / 100);
    a.decoColor = ColourAt(p[rtf::kChChcfpat]);
  }
  if (const std::int32_t pattern = p[rtf::kChChpat]; pattern != 0) {
    a.pattern = static_cast<std::uint8_t>(pattern + kPatternShading);
    a.decoColor = ColourAt(p[rtf::kChChcfpat]);
  }
  // The floor comes after the scaling above, so a size halved for a narrow scale meets it too. The
  // ceiling is what the 16-bit field holds.
  a.charSize = static_cast<std::uint16_t>(std::clamp<std::int32_t>(size, kMinimumCharSize, 0xFFFF));
  a.flags |= kCharAttrMayDiffer;
  return a;
}

// ---- Text -----------------------------------------------------------------

bool CRtfDocumentBuilder::InsertUnits(std::u16string_view units, const CharAttr& attr) {
  return InsertUnits(units, std::vector<CharAttr>(units.size(), attr));
}

bool CRtfDocumentBuilder::InsertUnits(std::u16string_view units, const std::vector<CharAttr>& attrs) {
  if (units.empty()) return true;
  const auto n = static_cast<std::int32_t>(units.size());
  // A reference to the current target's position, so adding n moves the real one. It moves only
  // when the whole run went in.
  std::int32_t& at = TargetPosition();
  if (TargetText().InsertUnits(at, n, units.data(), attrs.data()) != n) return false;
  at += n;
  return true;
}

// Converts the properties once and gives them to each unit of the run. Body text left empty by the
// filters still goes on to AddBodyUnits, where it can settle a section break or start a paragraph.
int CRtfDocumentBuilder::AddText(std::u16string_view units, const RtfCharProps& props, bool tableMode) {
  // The text ends at its first zero unit. The units that build elements are
  // never a file's text: one would open an element that is not there and
  // take the text after it for its parts.
  std::u16string text(units.substr(0, std::min(units.find(u'\0'), units.size())));
  std::erase_if(text, [](char16_t u) { return u >= tag::kOpen && u <= tag::kTrailerEnd; });
  const CharAttr attr = ConvertCharacterProperties(props);
  if (inNote_) {
    // A note is one paragraph of the footnote store: a page or column break
    // in it is one of its own lines, and a return would end it.
    constexpr char16_t kNoteEnd = 13;
    std::erase(text, kNoteEnd);
    std::replace_if(text.begin(), text.end(), [](char16_t u) { return u == 11 || u == kPageEnd; }, kLineEnd);
    return InsertUnits(text, attr) ? 0 : kMemoryFailure;
  }
  return AddBodyUnits(text, std::vector<CharAttr>(text.size(), attr), tableMode);
}

int CRtfDocumentBuilder::AddBodyUnits(std::u16string_view units, const std::vector<CharAttr>& attrs, bool tableMode) {
  // Taken before the section break and the paragraph records move writePos_. Read later, it would
  // be false for the first paragraph too, which would then get a page end in front of it.
  const bool documentStart = writePos_ == 0;
  // Has to come before the paragraph check: a column change sets paragraphStart_ again, so that
  // the text after its tag gets records.
  if (sectionPending_) {
    if (const int code = HandleSectionBreak(); code != 0) return code;
  }
  if (tableMode) {
    // Returns before the paragraph check, so a paragraph start that is still waiting is left for
    // the next body text.
    return table_->AppendText(units, attrs) ? 0 : kMemoryFailure;
  }
  if (paragraphStart_) {
    // The records go in first and move writePos_, so a page end lands behind them and in front of
    // the text.
    WriteParagraphRecords();
    // \pagebb: the paragraph begins a page, as a \page before it would.
    const bool breakBefore = formatting_.state && formatting_.state->para[rtf::kPaPagebb] != 0 && !documentStart;
    if (breakBefore && !InsertUnits(std::u16string(1, kPageEnd), kDefaultCharAttr)) return kMemoryFailure;
  }
  return InsertUnits(units, attrs) ? 0 : kMemoryFailure;
}

void CRtfDocumentBuilder::StartParagraph() {
  // Inside a note, neither the body's flag nor its boundaries may move.
  if (inNote_) return;
  paragraphStart_ = true;
  RecordBoundary();
}

// Keeps the last two positions, the older one first: calls at 0, 40 and 95 leave 40 and 95, with
// the count held at 2.
void CRtfDocumentBuilder::RecordBoundary() {
  boundaries_[0] = boundaries_[1];
  boundaries_[1] = writePos_;
  boundaryCount_ = std::min(boundaryCount_ + 1, 2);
}

void CRtfDocumentBuilder::WriteParagraphRecords() {
  // Cleared before anything can fail, so a paragraph whose block cannot be made goes on without
  // records instead of trying again at each run.
  paragraphStart_ = false;
  if (!formatting_.state) return;
  const RtfParaProps& para = formatting_.state->para;
  CParaRecordBlock block(text_.get());
  std::int32_t length = 0;
  if (!block.InsertEmptyBlock(writePos_, length)) return;
  writePos_ += length;
  std::vector<char16_t> data(kRecordDataUnits, 0);
  const std::vector<CharAttr> attrs(kRecordDataUnits, kDefaultCharAttr);
  // Writes the first n units of data as one record. This can change the block's length, so
  // writePos_ follows by delta to stay behind the block. A record that cannot be set is left out
  // and the text goes on.
  auto store = [&](std::uint16_t code, int n) {
    std::int32_t delta = 0;
    if (block.SetRecordWithCharAttrs(code, data.data(), attrs.data(), n, delta)) writePos_ += delta;
  };
  const std::int32_t sl = para[rtf::kPaSl];
  const std::int32_t slmult = para[rtf::kPaSlmult];
  // Widened to 64 bits before the sign is dropped, as the lowest 32-bit value has no positive
  // counterpart in 32 bits.
  const std::int32_t spacing = TwipsToHmm(std::abs(static_cast<std::int64_t>(sl)));
  for (std::size_t r = 0; r < rtf::kParaRecordRowCount; ++r) {
    const rtf::ParaRecordRow& row = rtf::kParaRecordRows[r];
    if (!row.written) continue;
    // Clears what the last row left behind: the fixed spacing stores four units but fills only two
    // of them.
    std::fill(data.begin(), data.end(), 0);
    switch (row.code) {
      case kRecordLineSpacingFixed:
        // The value in slmult picks the record: 1 skips this one and 0 skips the next, so either
        // leaves a single line-spacing record.
        if (sl == 0 || slmult == 1) break;
        data[0] = 8;
        data[1] = static_cast<char16_t>(spacing);
        store(kRecordLineSpacingFixed, 4);
        break;
      case kRecordLineSpacing:
        if (sl == 0 || slmult == 0) break;
        store(kRecordLineSpacing, PackFlaggedValue(data.data(), true, spacing));
        break;
      case kRecordSpaceBefore:
      case kRecordSpaceAfter: {
        const std::int32_t value = para[row.code == kRecordSpaceBefore ? rtf::kPaSb : rtf::kPaSa];
        if (value == 0) break;
        store(static_cast<std::uint16_t>(row.code), PackFlaggedValue(data.data(), true, TwipsToHmm(value)));
        break;
      }
      case kRecordAlignment: {
        std::int32_t alignment = para[rtf::kPaAlign];
        // 4 is treated as 0, and 0 writes no record at all.
        if (alignment == 4) alignment = 0;
        if (alignment == 0) break;
        data[0] = static_cast<char16_t>(alignment);
        store(kRecordAlignment, 1);
        break;
      }
      case kRecordIndents: {
        const std::int32_t left = TwipsToHmm(para[rtf::kPaLi]);
        const std::int32_t right = TwipsToHmm(para[rtf::kPaRi]);
        // The first line is given relative to the left indent, so the two are added to measure it
        // from the margin: 720 and -360 give 360 twips.
        const std::int32_t first = TwipsToHmm(static_cast<std::int64_t>(para[rtf::kPaLi]) + para[rtf::kPaFi]);
        if (para[rtf::kPaLi] == 0 && para[rtf::kPaRi] == 0 && para[rtf::kPaLi] + para[rtf::kPaFi] == 0) break;
        store(kRecordIndents, PackIndentValues(data.data(), 1, left, right, first, right));
        break;
      }
      case kRecordTabs:
        WriteTabRecord(block, data, attrs);
        break;
      default:
        break;
    }
  }
}

void CRtfDocumentBuilder::WriteTabRecord(CParaRecordBlock& block, std::vector<char16_t>& data,
                                         const std::vector<CharAttr>& attrs) {
  const RtfTabs& tabs = formatting_.state->tabs;
  const RtfSectProps& sect = formatting_.state->sect;
  // The width of the text in twips: 12240 less two margins of 1800 is 8640. A tab of kind 1 beyond
  // 8640 - 1000 = 7640 is pulled back to there, so one at 9000 lands at 7640. Where the text is no
  // wider than 1000, positions are not pulled back.
  const std::int64_t edge = static_cast<std::int64_t>(sect[rtf::kSePgwsxn]) - sect[rtf::kSeMarglsxn] -
                            sect[rtf::kSeMargrsxn];
  std::vector<std::int32_t> seen;
  std::uint8_t kinds[kRtfTabCount] = {};
  std::int32_t positions[kRtfTabCount] = {};
  int n = 0;
  for (const RtfTab& tab : tabs) {
    // An entry with neither a position nor a bar ends the list. Of several tabs given at one
    // position, the first is kept.
    if (tab.position == 0 && tab.bar == 0) break;
    if (std::find(seen.begin(), seen.end(), tab.position) != seen.end()) continue;
    seen.push_back(tab.position);
    std::int64_t position = tab.position;
    if (tab.kind == 1 && position > edge - kRightTabMargin && edge - kRightTabMargin > 0) {
      position = edge - kRightTabMargin;
    }
    kinds[n] = static_cast<std::uint8_t>(tab.kind);
    positions[n] = Clamp16(TwipsToHmm(position));
    ++n;
  }
  if (n == 0) return;
  const int length = PackTabStops(data.data(), 1, n, kinds, positions);
  std::int32_t delta = 0;
  if (block.SetRecordWithCharAttrs(kRecordTabs, data.data(), attrs.data(), length, delta)) writePos_ += delta;
}

// ---- Sections -------------------------------------------------------------

// A page the layout can use: its body holds a line and a character, and no
// side is longer than a paper can be. A file's page that is none of these
// takes the document's page, or the reader's default page.
CRtfDocumentBuilder::PageState CRtfDocumentBuilder::UsablePage(PageState page, const PageState& fallback) {
  // Cuts the sides of the local copy, so a usable page comes back already within the limit.
  for (std::int32_t* v : {&page.width, &page.height, &page.left, &page.right, &page.top, &page.bottom}) {
    *v = std::min(*v, kLongestPageSide);
  }
  // Measured as a single page, since two on one would not change the counts. Margins wider than
  // the page count 0 lines or characters and fail the test below.
  const RtfPageGeometry g = ComputePageRecord(page, false);
  if (page.width > 0 && page.height > 0 && g.linesPerPage >= 1 && g.charactersPerLine >= 1) return page;
  return fallback;
}

// Size and margins are fixed but the direction is the caller's, so a page that falls back keeps
// its text direction.
CRtfDocumentBuilder::PageState CRtfDocumentBuilder::DefaultPage(std::int32_t direction) {
  return {kDefaultPageWidth, kDefaultPageHeight, kDefaultSideMargin, kDefaultSideMargin, kDefaultEndMargin,
          kDefaultEndMargin, direction};
}

// Reads formatting_.state, so the caller has to make sure there is one. Tries the section's own
// page, then the document's, then the default, each in the section's direction. Margins lose their
// sign, since the geometry subtracts them from the page.
CRtfDocumentBuilder::PageState CRtfDocumentBuilder::SectionPage() const {
  const RtfSectProps& s = formatting_.state->sect;
  std::int32_t direction = s[rtf::kSeStextflow];
  if (direction == 10) direction = s[rtf::kSeDirection];
  const PageState page{s[rtf::kSePgwsxn], s[rtf::kSePghsxn], std::abs(s[rtf::kSeMarglsxn]),
                       std::abs(s[rtf::kSeMargrsxn]), std::abs(s[rtf::kSeMargtsxn]), std::abs(s[rtf::kSeMargbsxn]),
                       direction};
  PageState document = page_;
  document.direction = direction;
  return UsablePage(page, UsablePage(document, DefaultPage(direction)));
}

// Measures the section's page when there is formatting state, else the last page set, and gives at
// least 1.
std::int32_t CRtfDocumentBuilder::LinesAPageHolds() const {
  const bool twoOnOne = formatting_.doc && (*formatting_.doc)[rtf::kDocTwoonone] != 0;
  const PageState page = formatting_.state ? SectionPage() : page_;
  return std::max(ComputePageRecord(page, twoOnOne).linesPerPage, 1);
}

void CRtfDocumentBuilder::ComputeViewRecord() {
  // The work is done once. Without document properties viewComputed_ stays unset, so a later call
  // can still do it.
  if (viewComputed_ || !formatting_.doc) return;
  viewComputed_ = true;
  const RtfDocProps& d = *formatting_.doc;
  // page_ starts as the document's page and then moves from section to section, while view_ keeps
  // the document's own geometry.
  page_ = UsablePage({d[rtf::kDocPaperw], d[rtf::kDocPaperh], std::abs(d[rtf::kDocMargl]), std::abs(d[rtf::kDocMargr]),
                      std::abs(d[rtf::kDocMargt]), std::abs(d[rtf::kDocMargb]), d[rtf::kDocDirection]},
                     DefaultPage(d[rtf::kDocDirection]));
  view_ = ComputePageRecord(page_, d[rtf::kDocTwoonone] != 0);
  view_.defaultTab = TwipsToHmm(d[rtf::kDocDeftab]);
  // The two default fonts of the view, registered and kept whether text uses them or not.
  auto defaultFont = [this](std::u16string_view face) {
    std::int16_t id = -1;
    // 0xFFFF stands for a font that could not be registered; the rest of the view is still used.
    if (!fonts_->FindOrRegisterBySpec(id, face) || id < 0) return std::uint16_t{0xFFFF};
    static_cast<void>(fonts_->MarkUsedFont(id));  // a font just registered is there to mark
    return static_cast<std::uint16_t>(id);
  };
  view_.japaneseFont = defaultFont(CFontTable::kDefaultJapaneseSpec);
  view_.romanFont = defaultFont(CFontTable::kDefaultRomanSpec);
}

// Writes what a new section changes: a page tag when its page differs from page_, else a page end
// for some kinds, and then a column tag. The flag is cleared first, so a break is tried once even
// if it fails.
int CRtfDocumentBuilder::HandleSectionBreak() {
  sectionPending_ = false;
  if (!formatting_.state) return 0;
  // Sets page_ before the comparison below, so a first section on the document's own page writes
  // no page tag.
  ComputeViewRecord();
  const PageState section = SectionPage();
  if (!(section == page_)) {
    page_ = section;
    // Goes into the tag and becomes the key of the style made below, which ties the text to its
    // page.
    const std::int32_t number = nextPageStyle_++;
    CPageControlTags tags(text_.get());
    std::int32_t length = 0;
    if (!tags.InsertTag(writePos_, CPageControlTags::kPageBreak, static_cast<std::uint32_t>(number), 0, nullptr, 0,
                        length)) {
      return kMemoryFailure;
    }
    writePos_ += length;
    if (!InsertUnits(std::u16string(1, kLineEnd), kDefaultCharAttr)) return kMemoryFailure;
    resultFlags_ |= kWroteBreak;
    CreatePageStyle(number);
  } else if (!firstSection_) {
    // Reached when the page stays the same and a section came before. Kinds 0, 3 and 4 break the
    // page; other kinds run on.
    const std::int32_t kind = formatting_.state->sect[rtf::kSeSbk];
    if (kind == 0 || kind == 3 || kind == 4) {
      if (!InsertUnits(std::u16string(1, kPageEnd), kDefaultCharAttr)) return kMemoryFailure;
      resultFlags_ |= kWroteBreak;
    }
  }
  firstSection_ = false;
  const std::int32_t columns = formatting_.state->sect[rtf::kSeCols];
  // One column after one column needs no tag. Other cases write one, even two columns after two.
  if (columns == 1 && columns_ == 1) return 0;
  // The tag brings a line end with it, so the text after it has to start as a paragraph and write
  // its records.
  paragraphStart_ = true;
  columns_ = columns;
  CPageControlTags tags(text_.get());
  std::int32_t length = 0;
  const std::uint16_t subtype = columns == 1 ? CPageControlTags::kSingleColumn : CPageControlTags::kColumnCount;
  // The tag carries the columns beyond the first: 3 columns pass 2, a single column passes 0.
  if (!tags.InsertTag(writePos_, subtype, static_cast<std::uint32_t>(columns - 1), 0, nullptr, 0, length)) {
    return kMemoryFailure;
  }
  writePos_ += length;
  if (!InsertUnits(std::u16string(1, kLineEnd), kDefaultCharAttr)) return kMemoryFailure;
  resultFlags_ |= kWroteBreak;
  return 0;
}

// ---- Ruby and fitted text ---------------------------------------------------

bool CRtfDocumentBuilder::TakeBaseText(std::int32_t baseLength, bool tableMode, std::u16string& units,
                                       std::vector<CharAttr>& attrs) {
  // Table text was handed to the table builder, so the base is taken back from there. A note's
  // text is in the store even in table mode.
  if (tableMode && !inNote_) return table_->TakeLastText(baseLength, units, attrs);
  // A note's base text is the note's, never its head before it.
  std::int32_t& at = TargetPosition();
  // A length beyond the text at hand is cut: with 5 units before the position, 8 becomes 5. A
  // negative one becomes 0.
  baseLength = std::clamp<std::int32_t>(baseLength, 0, inNote_ ? at - noteStart_ : at);
  units.assign(static_cast<std::size_t>(baseLength), u'\0');
  attrs.assign(static_cast<std::size_t>(baseLength), kDefaultCharAttr);
  const std::int32_t start = at - baseLength;
  CTextStore& text = TargetText();
  if (baseLength > 0) {
    // Read before it is deleted, because the caller puts the units and their attributes back
    // inside the element.
    if (text.ReadUnitsAndCharAttrs(start, baseLength, units.data(), attrs.data()) != baseLength) return false;
    if (text.DeleteUnits(start, baseLength) != baseLength) return false;
  }
  // Steps back to where the base began, so the element goes in at the same place.
  at = start;
  return true;
}

// Puts head, base and tail in with one call. The base keeps its own attributes; head and tail,
// ruby text included, take the default. The attributes have to match the units one for one.
int CRtfDocumentBuilder::InsertElement(std::u16string_view head, std::u16string_view base,
                                       const std::vector<CharAttr>& baseAttrs, std::u16string_view tail,
                                       bool tableMode) {
  std::u16string units(head);
  units += base;
  units += tail;
  std::vector<CharAttr> attrs(head.size(), kDefaultCharAttr);
  attrs.insert(attrs.end(), baseAttrs.begin(), baseAttrs.end());
  attrs.insert(attrs.end(), tail.size(), kDefaultCharAttr);
  if (tableMode && !inNote_) return table_->AppendText(units, attrs) ? 0 : kMemoryFailure;
  return InsertUnits(units, attrs) ? 0 : kMemoryFailure;
}

// Takes the base out of the text and puts it back as part 0 of an element, with the ruby text as
// part 1. The 12, 7 or 5 near the start of each control run equals the run's own count of units,
// so a unit added to a run has to change that number too.
int CRtfDocumentBuilder::InsertRubyElement(std::u16string_view ruby, std::int32_t baseLength, int alignment,
                                           bool tableMode) {
  static constexpr char16_t kPartFlags[4] = {9, 1, 17, 19};
  const char16_t flags = kPartFlags[std::clamp(alignment, 0, 3)];
  std::u16string base;
  std::vector<CharAttr> baseAttrs;
  if (!TakeBaseText(baseLength, tableMode, base, baseAttrs)) return kMemoryFailure;
  const std::u16string head = {tag::kOpen, 0, 12, 0, 5, 0, 0x205, 0x200, 12, 0, 0, tag::kTrailerEnd,
                               tag::kOpen, 1, 7, 0, 0, flags, tag::kPartOpenEnd};
  // All four flag values are odd, so adding 127 clears bit 0 and sets bit 7: 9 becomes 136 and 17
  // becomes 144.
  std::u16string tail = {tag::kPartClose, 5, 0, 1, tag::kTrailerEnd,
                         tag::kOpen, 1, 7, 0, 1, static_cast<char16_t>(flags + 127), tag::kPartOpenEnd};
  tail += ruby;
  tail += std::u16string{tag::kPartClose, 5, 0, 1, tag::kTrailerEnd};
  return InsertElement(head, base, baseAttrs, tail, tableMode);
}

// Wraps the base as the only part of an element whose opening run holds the width. The width is
// converted as a font size is: 100 gives 254036 / 72 = 3528, then 1764.
int CRtfDocumentBuilder::InsertFittedTextElement(std::int32_t baseLength, std::int32_t width, bool tableMode) {
  const auto subtype =
      static_cast<char16_t>(((static_cast<std::int64_t>(width) * 2540 + 36) / 72) / 2);
  std::u16string base;
  std::vector<CharAttr> baseAttrs;
  if (!TakeBaseText(baseLength, tableMode, base, baseAttrs)) return kMemoryFailure;
  const std::u16string head = {tag::kOpen, 0, 12, 0, 7, subtype, 0x21D, 0, 12, 0, 0, tag::kTrailerEnd,
                               tag::kOpen, 1, 7, 0, 0, 3, tag::kPartOpenEnd};
  const std::u16string tail = {tag::kPartClose, 5, 0, 1, tag::kTrailerEnd};
  return InsertElement(head, base, baseAttrs, tail, tableMode);
}

// ---- Tables -----------------------------------------------------------------

RtfBorderDef CRtfDocumentBuilder::MakeBorderDef(const RtfBorder& border) const {
  // Style and width are held to a byte, so a width of 300 becomes 255 instead of wrapping to 44.
  // The colour index is turned into its colour here.
  RtfBorderDef def;
  def.style = static_cast<std::uint8_t>(std::clamp(border.style, 0, 255));
  def.width = static_cast<std::uint8_t>(std::clamp(border.width, 0, 255));
  def.spacing = border.spacing;
  def.colour = static_cast<std::int32_t>(ColourAt(border.colour));
  return def;
}

RtfRowDef CRtfDocumentBuilder::MakeRowDef(const RtfRowState& row) const {
  RtfRowDef def;
  def.flags = RtfRowDef::kStart;
  def.gap = row.gap;
  if (row.gap != 0) def.flags |= RtfRowDef::kGap;
  def.alignment = static_cast<std::uint8_t>(std::clamp(row.alignment, 0, 255));
  def.direction = static_cast<std::uint8_t>(std::clamp(row.direction, 0, 255));
  const std::pair<const RtfBorder*, RtfBorderDef*> borders[] = {
      {&row.top, &def.top},   {&row.bottom, &def.bottom}, {&row.right, &def.right},
      {&row.left, &def.left}, {&row.insideHorizontal, &def.insideHorizontal}, {&row.insideVertical, &def.insideVertical}};
  // Runs in step with borders: entry i of both is the same side, so a change to one list needs the
  // same change in the other. A border is copied in any case, and its flag tells whether it has a
  // style.
  const std::uint32_t present[] = {RtfRowDef::kTop,  RtfRowDef::kBottom,           RtfRowDef::kRight,
                                   RtfRowDef::kLeft, RtfRowDef::kInsideHorizontal, RtfRowDef::kInsideVertical};
  for (std::size_t i = 0; i < std::size(borders); ++i) {
    *borders[i].second = MakeBorderDef(*borders[i].first);
    if (borders[i].first->style != 0) def.flags |= present[i];
  }
  def.leftPosition = row.leftPosition;
  if (row.leftPosition != 0) def.flags |= RtfRowDef::kLeftPosition;
  def.height = row.height;
  if (row.height != 0) def.flags |= RtfRowDef::kHeight;
  if (row.keep) def.flags |= RtfRowDef::kKeep;
  return def;
}

RtfCellDef CRtfDocumentBuilder::MakeCellDef(const RtfCellRecord& cell) const {
  RtfCellDef def;
  const std::pair<const RtfBorder*, RtfBorderDef*> borders[] = {
      {&cell.top, &def.top}, {&cell.left, &def.left}, {&cell.bottom, &def.bottom}, {&cell.right, &def.right}};
  const std::uint32_t present[] = {RtfCellDef::kTop, RtfCellDef::kLeft, RtfCellDef::kBottom, RtfCellDef::kRight};
  for (std::size_t i = 0; i < std::size(borders); ++i) {
    *borders[i].second = MakeBorderDef(*borders[i].first);
    if (borders[i].first->style != 0) def.flags |= present[i];
  }
  def.pattern = static_cast<std::uint8_t>(std::clamp(cell.pattern, 0, 255));
  if (cell.pattern != 0) def.flags |= RtfCellDef::kPattern;
  def.foreground = static_cast<std::int32_t>(ColourAt(cell.patternColour));
  def.background = static_cast<std::int32_t>(ColourAt(cell.backgroundColour));
  // A shading below 100 becomes 0 here but still sets its flag, which looks at the unscaled value.
  def.shading = cell.shading / 100;
  if (cell.shading != 0) def.flags |= RtfCellDef::kShading;
  def.rightEdge = cell.rightBoundary;
  // Follows boundaryGiven and not the value, so a right edge of 0 still counts as given.
  if (cell.boundaryGiven) def.flags |= RtfCellDef::kRightEdge;
  if (cell.verticalMerge == 1) def.flags |= RtfCellDef::kMergeFirst;
  if (cell.verticalMerge == 2) def.flags |= RtfCellDef::kMerged;
  return def;
}

// A note holds no table: its cells stand on one line of it, a tab apart.
void CRtfDocumentBuilder::EndCell(const RtfCellRecord& cell, int alignment) {
  if (inNote_) {
    static_cast<void>(InsertUnits(u"\t", kDefaultCharAttr));  // a tab lost to memory loses no text
    return;
  }
  table_->EndCell(MakeCellDef(cell), alignment);
}

int CRtfDocumentBuilder::EndRow(const RtfRowState& row) {
  if (inNote_) return InsertUnits(std::u16string(1, kLineEnd), kDefaultCharAttr) ? 0 : kMemoryFailure;
  const int code = table_->EndRow(MakeRowDef(row));
  // Done for a failed row too; the row's code is handed on afterwards.
  table_->Reset();
  RecordBoundary();
  return code;
}

// ---- Streams ------------------------------------------------------------------

int CRtfDocumentBuilder::WriteTextStream(platform::Storage& storage, const char16_t* name, CTextStore& text) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(name, kStreamMode, &stream)) || !stream) return kMemoryFailure;
  CChunkedStream chunked;
  bool ok = chunked.Open(stream.get(), false, CChunkedStream::kWritable) && text.SaveUnits(chunked, 0);
  // Close stands first in the condition so that it runs even when saving failed.
  ok = chunked.Close(true) && ok;
  return ok ? 1 : kWriteFailure;
}

// Writes the streams in turn and stops at the first failure with its code. 1 means that all were
// written and the storage was committed.
int CRtfDocumentBuilder::WriteStreams(platform::Storage& storage) {
  // Covers a file in which no section break computed the view. It also registers the two default
  // fonts, so it has to run before the font stream is saved.
  ComputeViewRecord();
  PlaceFootnoteLinks();
  if (const int code = WriteTextStream(storage, kDocumentTextStream, *text_); code != 1) return code;
  std::shared_ptr<platform::Stream> stream;
  // Styles are made only where a section changes the page; a file without such a section gets no
  // page style stream.
  if (!pageStyles_.empty()) {
    if (const int code = WritePageStyles(storage); code != 1) return code;
  }
  if (const int code = WriteViewStyles(storage); code != 1) return code;
  if (!fonts_->SaveFontStream(storage)) return kWriteFailure;
  if (const int code = WriteFootnoteStreams(storage); code != 1) return code;
  if (platform::Failed(storage.CreateStream(kPastePropertyStream, kStreamMode, &stream)) || !stream) {
    return kMemoryFailure;
  }
  std::uint16_t words[13] = {};
  // 2 when the text holds a table or a break, else 0; words[7] looks at the table alone.
  words[0] = (resultFlags_ & (kWroteTable | kWroteBreak)) != 0 ? 2 : 0;
  words[5] = 1;
  words[6] = 3;
  words[7] = (resultFlags_ & kWroteTable) != 0 ? 1 : 0;
  try {
    CStreamWriter writer(stream.get());
    for (const std::uint16_t word : words) writer.WriteUInt16(word);
    writer.Flush();
  } catch (const StreamFileError&) {
    return kWriteFailure;
  }
  // The stream is let go before the commit, which is reached only when the writes above succeeded.
  stream.reset();
  return platform::Succeeded(storage.Commit(0)) ? 1 : kWriteFailure;
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

namespace {
// Page geometry counts lines and characters by these pitches, in the unit TwipsToHmm gives.
constexpr std::int32_t kLinePitch = 592;
constexpr std::int32_t kCharacterPitch = 375;
constexpr std::int32_t kVerticalDirection = 4;

// A negative extent (margins wider than the page) counts no line and no character.
std::int32_t Count(std::int32_t extent, std::int32_t pitch) { return extent > 0 ? extent / pitch : 0; }
}  // namespace

// The document form of a page: its geometry, and the view's default tab and fonts.
void CRtfDocumentBuilder::FillPageRecord(const RtfPageGeometry& page, DocumentPageStyleRecord& r) const {
  // Initialised on each call, since WritePageStyles fills the same record again for each style.
  InitPageStyleRecord(r, true, false, false);
  r.PageWidth = page.width;
  r.PageHeight = page.height;
  r.PageMargins[0] = page.top;
  r.PageMargins[1] = page.bottom;
  r.PageMargins[2] = page.left;
  r.PageMargins[3] = page.right;
  r.PageMargins[4] = page.gap;
  r.PageByte3 = static_cast<std::uint8_t>(page.twoOnOneLayout);
  // The notes of a file that has them print at the foot of their pages,
  // the one place pages here gather notes (a file may want them right under
  // the text, or at a section's or the document's end); numbered on through
  // the document unless they restart on each page.
  if (FootnoteCount() > 0) {
    const RtfDocProps* d = formatting_.doc;
    constexpr std::int32_t kRestartEachPage = 1;
    constexpr std::uint8_t kAtPageFoot = 1;
    r.PageFlag4 = 1;
    r.FootnotePosition = kAtPageFoot;
    // 0 restarts the numbers on each page and 1 runs them on; without document properties they run
    // on.
    r.FootnoteNumbering = d && (*d)[rtf::kDocFtnrestart] == kRestartEachPage ? 0 : 1;
  }
  r.PageByte6 = static_cast<std::uint8_t>(page.direction);
  r.LineLength = static_cast<std::uint16_t>(std::clamp(page.charactersPerLine, 0, 0xFFFF));
  r.PageValue11 = static_cast<std::uint16_t>(std::clamp(page.linesPerPage, 0, 0xFFFF));
  // A size no paper of the printer has keeps the default paper.
  static_cast<void>(platform::SetPaperBySize(page.width, page.height,
                                             std::span<std::uint8_t, platform::kPaperBlockSize>(r.PrinterBlock)));
  r.TabPairKind = 1;
  // The tab and the fonts come from view_ whichever page is filled in, so ComputeViewRecord has to
  // run first.
  r.TabPairValue = view_.defaultTab;
  r.JapaneseFont = view_.japaneseFont;
  r.KanaFont = kSameAsJapaneseFont;
  r.RomanFont = view_.romanFont;
  r.NumericFont = kSameAsRomanFont;
}

// Each style is filled in the document form, copied to the list form and handed to a style table
// made for this call, which writes the stream.
int CRtfDocumentBuilder::WritePageStyles(platform::Storage& storage) {
  auto document = std::make_unique<DocumentPageStyleRecord>();
  CStyleTable styles;
  for (const RtfPageStyle& style : pageStyles_) {
    FillPageRecord(style.geometry, *document);
    auto buffer = std::make_unique<CPageStyleBuffer>();
    CopyDocumentFormToListForm(*document, buffer->record, false);
    buffer->name = style.name;
    buffer->key = static_cast<std::uint16_t>(style.number);
    buffer->used = true;
    styles.AppendLoadedPageStyle(std::move(buffer));
  }
  const int written = styles.WritePageLayoutStyle(storage, kNewestVersion);
  return written == 1 ? 1 : written == -1 ? kMemoryFailure : kWriteFailure;
}

// Writes two header words and then view_, which is the document's own page and not the last
// section's.
int CRtfDocumentBuilder::WriteViewStyles(platform::Storage& storage) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  FillPageRecord(view_, *record);
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(kViewStylesStream, kStreamMode, &stream)) || !stream) {
    return kMemoryFailure;
  }
  CStyleTable styles;
  try {
    CStreamWriter out(stream.get());
    out.WriteUInt16(kViewStreamFormat);
    out.WriteUInt16(kViewStreamKind);
    out.Flush();
    std::size_t length = 0;
    if (styles.SaveViewStyleBlock(out, length, kNewestVersion, *record) != 1) return kWriteFailure;
    out.Flush();
  } catch (const StreamFileError&) {
    return kWriteFailure;
  }
  return 1;
}

// Gives a name of 12 units: 7 becomes "PageStyle 7 " and 12 becomes "PageStyle12 ". Only the last
// two digits of the number are used.
std::u16string RtfPageStyleName(std::int32_t number) {
  std::u16string name = u"PageStyle";
  const std::int32_t tens = (number / 10) % 10;
  name += number < 10 ? u' ' : static_cast<char16_t>(u'0' + tens);
  name += static_cast<char16_t>(u'0' + number % 10);
  name += u' ';
  return name;
}

// Turns a page in twips into its converted size, margins and counts. With direction 0, a converted
// width of 21000 and side margins of 3000 leave 15000 / 375 = 40, doubled to 80 characters a line;
// a height of 29700 less 3500 and 3000 leaves 23200 / 592 = 39 lines.
RtfPageGeometry CRtfDocumentBuilder::ComputePageRecord(const PageState& page, bool twoOnOne) {
  RtfPageGeometry g;
  std::int32_t w = TwipsToHmm(page.width), h = TwipsToHmm(page.height);
  std::int32_t l = TwipsToHmm(page.left), r = TwipsToHmm(page.right);
  std::int32_t t = TwipsToHmm(page.top), b = TwipsToHmm(page.bottom);
  // Vertical text turns the page: width and height swap and the margins move round by one side,
  // the right one becoming the top and the top one the left. The new values are worked out first,
  // as assigning them one by one would overwrite margins still needed.
  if (page.direction == kVerticalDirection) {
    std::swap(w, h);
    const std::int32_t top = r, right = b, left = t, bottom = l;
    t = top, r = right, l = left, b = bottom;
  }
  if (page.direction == 0) {
    g.linesPerPage = Count(h - t - b, kLinePitch);
    g.charactersPerLine = Count(w - l - r, kCharacterPitch) * 2;
  } else {
    // Directions other than 0 stack their lines across the width and run their characters along
    // the height.
    g.linesPerPage = Count(w - r - l, kLinePitch);
    g.charactersPerLine = Count(h - b - t, kCharacterPitch) * 2;
  }
  if (twoOnOne) {
    // The counts above were taken before the sheet doubles, so they are those of one page. A page
    // higher than wide, but less than twice as high, doubles its width: 21000 by 29700 becomes
    // 42000 by 29700, with the two side margins as the gap. Other pages double their height.
    if (w < h && h < 2 * w) {
      w *= 2, g.twoOnOneLayout = 1, g.gap = r + l;
    } else {
      h *= 2, g.twoOnOneLayout = 2, g.gap = b + t;
    }
  }
  g.width = w, g.height = h, g.top = t, g.bottom = b, g.left = l, g.right = r;
  // Taken after the doubling, so it describes the whole sheet; equal sides count as landscape.
  g.landscape = h <= w;
  // 4 is stored as 1, its page having been turned above; other directions pass through.
  g.direction = page.direction == kVerticalDirection ? 1 : page.direction;
  return g;
}

// Keeps the section's page under the number that its tag carries in the text. SectionPage needs
// formatting_.state, which HandleSectionBreak has checked by then.
void CRtfDocumentBuilder::CreatePageStyle(std::int32_t number) {
  ComputeViewRecord();
  const bool twoOnOne = formatting_.doc && (*formatting_.doc)[rtf::kDocTwoonone] != 0;
  pageStyles_.push_back({number, RtfPageStyleName(number), ComputePageRecord(SectionPage(), twoOnOne)});
}

}  // namespace mavo::ovmavo
