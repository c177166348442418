/*
 * Turns a flat list of document items into RTF text and puts the bytes on a stream. The writer
 * picks the control words and converts lengths and colours, and the output object under it escapes
 * the bytes, stages them and sends them on. A failed or short write marks the output unhealthy,
 * and later writes return false until a stream is attached again. The font table goes first,
 * because it opens the document group, and the colour table must keep the order that the colour
 * numbers of runs, borders and cells count on. Items are written in list order, since table state
 * and held page breaks carry over from one to the next.
 */
#include "editor-control/converters/rtf_output.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::rtf_export {

namespace {

constexpr std::size_t kStageBytes = 512;
// Room for the longest addition of one loop step in Write: a double-byte character as two escapes
// of four bytes each.
constexpr std::size_t kStageReserve = 8;
constexpr char kHex[] = "0123456789abcdef";

// Shift-JIS ranges. 0xA0 to 0xDF is left out because single-byte katakana lie there and must not
// swallow the next byte.
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool IsTrailByte(std::uint8_t b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Four characters per byte, with lower-case hex digits: 0x8A becomes \'8a.
void AppendEscape(std::string& out, std::uint8_t b) {
  out += "\\'";
  out += kHex[b >> 4];
  out += kHex[b & 0xF];
}

// Widths in twips of the character border kinds 1-15, and of the table
// border width indexes 0-14.
constexpr std::array<int, 15> kBorderWidths = {10, 30, 45, 10, 30, 45, 10, 10, 30, 10, 30, 10, 30, 10, 10};

// Expects 1 to 15, which WriteRunProps checks; 0 would fall into the second test and come out as a
// thick line.
const char* UnderlineWord(int kind) {
  if (kind == 1) return "\\ul";
  if (kind <= 3) return "\\ulth";
  if (kind <= 6) return "\\uld";
  if (kind == 7) return "\\uldb";
  if (kind <= 9) return "\\uldashd";
  if (kind <= 11) return "\\uldashdd";
  if (kind <= 14) return "\\ulwave";
  return "\\uld";
}

// Kinds that share a word differ by width: 1, 2 and 3 are all \brdrs, with 10, 30 and 45 twips
// from kBorderWidths[kind - 1].
const char* CharBorderWord(int kind) {
  if (kind <= 3) return "\\brdrs";
  if (kind <= 6) return "\\brdrdash";
  if (kind == 7) return "\\brdrdb";
  if (kind <= 9) return "\\brdrdashd";
  if (kind <= 11) return "\\brdrdashdd";
  if (kind <= 13) return "\\brdrwavy";
  if (kind == 14) return "\\brdrwavydb";
  return "\\brdrdashdotstr";
}

// The family sits in the upper four bits, as in a Windows LOGFONT; the low two bits are the pitch,
// which the font table writes as \fprq.
const char* FamilyWord(std::uint8_t pitchAndFamily) {
  switch (pitchAndFamily >> 4) {
    case 1: return "\\froman";
    case 2: return "\\fswiss";
    case 3: return "\\fmodern";
    case 4: return "\\fscript";
    case 5: return "\\fdecor";
    default: return "\\fnil";
  }
}

// A face name that fills the whole array has no terminator, so the search is bounded by the
// array's end.
std::u16string FaceOf(const platform::TexFontBlock& font) {
  const char16_t* end = std::find(std::begin(font.faceName), std::end(font.faceName), u'\0');
  return {std::begin(font.faceName), end};
}

}  // namespace

// Hundredths of a mm to twips. The length is rounded to tenths of a point and then doubled, so
// results are always even: 2540 (one inch) gives 1440, and 100 gives 2 * 28 = 56. The 64-bit
// product keeps large lengths from overflowing.
std::int32_t Twips(std::int32_t length) {
  return static_cast<std::int32_t>(2 * ((static_cast<std::int64_t>(length) * 720 + 1270) / 2540));
}

// Hundredths of a mm to half points. The added 1270 is a tenth of the divisor, just enough to lift
// sizes that were cut to whole units: 370 gives 267670 / 12700 = 21, or 10.5 points, where the
// bare quotient would be 20.
std::int32_t HalfPoints(std::int32_t height) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(height) * 720 + 1270) / 12700);
}

// Goes through whole tenths of a point, then cuts to whole quarters: 100 gives 28, then 112 / 10 =
// 11.
std::int32_t QuarterPoints(std::int32_t spacing) {
  return static_cast<std::int32_t>((static_cast<std::int64_t>(spacing) * 720 + 1270) / 2540 * 4 / 10);
}

// Maps a colour with red in its low byte to the nearest of the 27 entries that WriteColourTable
// writes, red counting fastest. 0x0000FF gives 1 + 2 = 3, and 0xFF0000 gives 1 + 9 * 2 = 19. The
// result is never 0, the automatic colour. A value of -1 would come out as 27, white, so the run
// and border writers test for it first.
std::int32_t ColourNumber(std::int32_t colour) {
  const auto q = [](std::uint32_t x) { return x <= 64 ? 0 : x <= 192 ? 1 : 2; };
  const auto c = static_cast<std::uint32_t>(colour);
  return 1 + q(c & 0xFF) + 3 * q((c >> 8) & 0xFF) + 9 * q((c >> 16) & 0xFF);
}

// ---- Bytes ------------------------------------------------------------------

bool CRtfOutput::Attach(platform::Stream* stream) {
  // A null stream is refused and leaves the current stream and its state as they were.
  if (!stream) return false;
  stream_ = stream;
  healthy_ = true;
  return true;
}

void CRtfOutput::Detach() { stream_ = nullptr; }

// Needs an attached stream when there is something to write; the callers check that. The stage is
// emptied even on failure, so nothing is sent twice.
bool CRtfOutput::Flush(std::string& staged) {
  if (staged.empty()) return healthy_;
  if (healthy_) {
    std::uint32_t written = 0;
    // A stream that takes fewer bytes than offered counts as failed, even if it reports success.
    healthy_ = platform::Succeeded(stream_->Write(staged.data(), static_cast<std::uint32_t>(staged.size()), &written)) &&
               written == staged.size();
  }
  staged.clear();
  return healthy_;
}

// Takes bytes already in the code page. The stage is local to the call, so on success everything
// has reached the stream when it returns, and raw bytes or further calls cannot overtake it.
bool CRtfOutput::Write(std::string_view bytes, std::uint32_t flags) {
  if (!stream_) return false;
  if (!healthy_) return false;
  std::string staged;
  staged.reserve(kStageBytes);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // An escape never straddles a flush.
    if (staged.size() + kStageReserve >= kStageBytes && !Flush(staged)) return false;
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    // The pair test comes before the backslash test because a trail byte may be 0x5C: 0x83 0x5C
    // must become \'83\'5c, not an escaped backslash after a lone byte.
    if (i + 1 < bytes.size() && IsLeadByte(b) && IsTrailByte(static_cast<std::uint8_t>(bytes[i + 1]))) {
      AppendEscape(staged, b);
      AppendEscape(staged, static_cast<std::uint8_t>(bytes[++i]));
    } else if (b >= 0x80) {
      AppendEscape(staged, b);
    } else if ((flags & kEscape) && (b == '\\' || b == '{' || b == '}')) {
      // Only document text asks for this. Control words and group braces come through the same
      // method without kEscape and must stay as they are.
      staged += '\\';
      staged += static_cast<char>(b);
    } else {
      staged += static_cast<char>(b);
    }
  }
  // Goes on after the loop, so an empty string with kLineEnd writes just the line end. RTF readers
  // skip it, so it adds nothing to the text.
  if (flags & kLineEnd) staged += "\r\n";
  return Flush(staged);
}

bool CRtfOutput::WriteWide(std::u16string_view text, std::uint32_t flags, const platform::TexFontBlock* font) {
  // The bytes are the system's code page (Shift-JIS), which a reader takes
  // through the run's font's character set: under a font of another set,
  // a byte past ASCII would read as another character, so it goes as \uN.
  constexpr std::uint8_t kShiftJisCharSet = 128;
  // Without a font the text is taken as system bytes; the font names and the title are written
  // that way.
  const bool systemBytes = !font || font->charSet == kShiftJisCharSet;
  std::string bytes;
  bool announced = false;
  for (const char16_t unit : text) {
    const std::string converted =
        systemBytes || unit < 0x80 ? platform::UnicodeToAnsi(std::u16string_view(&unit, 1)) : std::string("?");
    // A converted "?" stands for a character the code page lacks, unless the unit really is a
    // question mark.
    if (converted != "?" || unit == u'?') {
      bytes += converted;
      continue;
    }
    // The bytes gathered so far go out first to keep the text in order. The line end flag is held
    // back for the last write, or it would fall in the middle of the text.
    if (!Write(bytes, flags & kEscape)) return false;
    bytes.clear();
    std::string word = announced ? "" : "\\uc1";
    announced = true;
    word += "\\u" + std::to_string(static_cast<std::int16_t>(unit)) + "?";
    if (!Write(word)) return false;
  }
  return Write(bytes, flags);
}

bool CRtfOutput::WriteNumber(std::int32_t value, std::uint32_t flags) { return Write(std::to_string(value), flags); }

// Adds no space after the number. If text follows, the caller must write a space first, or a
// leading digit would be read as part of the number.
bool CRtfOutput::WriteWord(std::string_view word, std::int32_t value) {
  return Write(word) && WriteNumber(value);
}

// Puts one byte on the stream with no escaping, under the same health rule as Write.
bool CRtfOutput::WriteRawByte(std::uint8_t byte) {
  if (!stream_ || !healthy_) return false;
  std::string staged(1, static_cast<char>(byte));
  return Flush(staged);
}

// ---- Header -----------------------------------------------------------------

bool CRtfWriter::WriteFontTable() {
  // The brace before \rtf1 is still open when this returns: the closing brace below ends only the
  // font table.
  if (!out_.Write("{\\rtf1\\ansi\\deff0{\\fonttbl")) return false;
  for (const RtfFontEntry& f : fonts_) {
    // The space after \fcharset ends its number, so a face name that starts with a digit is not
    // read into it.
    if (!out_.WriteWord("{\\f", f.number) || !out_.Write(FamilyWord(f.info.pitchAndFamily)) ||
        !out_.WriteWord("\\fprq", f.info.pitchAndFamily & 3) || !out_.WriteWord("\\fcharset", f.info.charSet) ||
        !out_.Write(" ") || !out_.WriteWide(FaceOf(f.info), 0) || !out_.Write(";}")) {
      return false;
    }
  }
  return out_.Write("}", CRtfOutput::kLineEnd);
}

bool CRtfWriter::WriteColourTable() {
  // The first semicolon is entry 0, the automatic colour, which makes the loops start at entry 1.
  // Red has to be the innermost loop for ColourNumber to fit: entry 6 = 1 + 2 + 3 * 1 is red 255,
  // green 128, blue 0.
  if (!out_.Write("{\\colortbl;")) return false;
  constexpr int kLevels[] = {0, 128, 255};
  for (int blue : kLevels) {
    for (int green : kLevels) {
      for (int red : kLevels) {
        if (!out_.WriteWord("\\red", red) || !out_.WriteWord("\\green", green) || !out_.WriteWord("\\blue", blue) ||
            !out_.Write(";")) {
          return false;
        }
      }
    }
  }
  return out_.Write("}", CRtfOutput::kLineEnd);
}

bool CRtfWriter::WriteInfo(std::u16string_view title) {
  if (!out_.Write("{\\info{\\title")) return false;
  // An empty title still gives a \title group, just without content.
  if (!title.empty() && (!out_.Write(" ") || !out_.WriteWide(title, 0))) return false;
  return out_.Write("}}", CRtfOutput::kLineEnd);
}

namespace {

struct Margins {
  std::int32_t top, bottom, left, right;
};

// A vertical page keeps its margins turned with the sheet.
Margins MarginsOf(const RtfPageProps& p) {
  // In Margins order: the page's right margin becomes the written top, its left the bottom, its
  // top the left and its bottom the right.
  if (p.vertical) return {p.right, p.left, p.top, p.bottom};
  return {p.top, p.bottom, p.left, p.right};
}

}  // namespace

bool CRtfWriter::WritePageSettings(const RtfPageProps& p, bool onlyStyle) {
  std::int32_t w = p.vertical ? p.height : p.width;
  std::int32_t h = p.vertical ? p.width : p.height;
  // Compares the page's own sides, before any turning, and only when onlyStyle is set.
  const bool twoOnOne =
      onlyStyle && ((p.spreadKind == 1 && p.height < p.width) || (p.spreadKind == 2 && p.width < p.height));
  // Halves the longer written side in place. A horizontal page 29700 wide and 21000 high with
  // spread kind 1 is written as 14850 by 21000, along with \twoonone.
  if (twoOnOne) (w > h ? w : h) /= 2;
  const Margins m = MarginsOf(p);
  if (!out_.WriteWord("\\paperw", Twips(w)) || !out_.WriteWord("\\paperh", Twips(h)) ||
      !out_.WriteWord("\\margt", Twips(m.top)) || !out_.WriteWord("\\margb", Twips(m.bottom)) ||
      !out_.WriteWord("\\margl", Twips(m.left)) || !out_.WriteWord("\\margr", Twips(m.right))) {
    return false;
  }
  if (twoOnOne && !out_.Write("\\twoonone")) return false;
  if (!out_.Write(p.vertical ? "\\vertdoc" : "\\horzdoc", CRtfOutput::kLineEnd)) return false;
  if (!out_.Write("\\sectd")) return false;
  // Has to follow \sectd, which resets the section's properties and would undo it.
  if (!p.portrait && !out_.Write("\\lndscpsxn")) return false;
  return out_.Write("\\pard", CRtfOutput::kLineEnd);
}

// ---- Items ------------------------------------------------------------------

const RtfFontEntry* CRtfWriter::FontOf(std::uint16_t key) const {
  // Null when no entry has the key; callers then leave \f out or write the text as for no font.
  for (const RtfFontEntry& f : fonts_) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

// Relies on a \plain just before it, so values that mean "not set" are skipped: font 0xFFFF, size
// 0, colour -1.
bool CRtfWriter::WriteRunProps(const RtfRunProps& r) {
  if (r.font != 0xFFFF) {
    if (const RtfFontEntry* f = FontOf(r.font); f && !out_.WriteWord("\\f", f->number)) return false;
  }
  std::int32_t size = r.size;
  std::int32_t scale = r.horizontalScale;
  // \super and \sub make the reader shrink the text itself, so the full size is kept and the scale
  // dropped; otherwise it would shrink twice.
  if ((r.flags & (RtfRunProps::kSuperscript | RtfRunProps::kSubscript)) && r.horizontalScale == 50 &&
      r.verticalScale == 50) {
    if (!out_.Write(r.flags & RtfRunProps::kSuperscript ? "\\super" : "\\sub")) return false;
    scale = 0;
  } else if (r.verticalScale != 0) {
    // \charscalex scales only the width, so the height goes into the font size and the width is
    // taken relative to it. Size 370 at 100 across and 200 up becomes size 740 with scale 50. A
    // horizontal scale of 0 counts as 100.
    scale = (r.horizontalScale != 0 ? r.horizontalScale : 100) * 100 / r.verticalScale;
    size = r.verticalScale * size / 100;
  }
  if (size != 0 && !out_.WriteWord("\\fs", HalfPoints(size))) return false;
  if (scale != 0 && !out_.WriteWord("\\charscalex", scale)) return false;
  if (r.colour != -1 && !out_.WriteWord("\\cf", ColourNumber(r.colour))) return false;
  // The same spacing in quarter points and in twips: 100 gives \expnd11 and \expndtw56.
  if (r.spacingKind == 1 &&
      (!out_.WriteWord("\\expnd", QuarterPoints(r.spacing)) || !out_.WriteWord("\\expndtw", Twips(r.spacing)))) {
    return false;
  }
  if ((r.flags & RtfRunProps::kBold) && !out_.Write("\\b")) return false;
  if ((r.flags & RtfRunProps::kItalic) && !out_.Write("\\i")) return false;
  if (r.underline >= 1 && r.underline <= 15 && (!out_.Write("\\ul") || !out_.Write(UnderlineWord(r.underline)))) {
    return false;
  }
  // 7 and 14 are the double kinds, as in CharBorderWord; any other kind but 0 is a single line.
  if (r.strike == 7 || r.strike == 14) {
    if (!out_.Write("\\striked1")) return false;
  } else if (r.strike != 0 && !out_.Write("\\strike")) {
    return false;
  }
  if (r.shadow != -1 && r.shadow != 0 && !out_.Write("\\shad")) return false;
  if (r.outline != 0 && !out_.Write("\\outl")) return false;
  if (r.flags & RtfRunProps::kEmphasisDot) {
    if (!out_.Write("\\accdot")) return false;
  } else if ((r.flags & RtfRunProps::kEmphasisComma) && !out_.Write("\\acccomma")) {
    return false;
  }
  static constexpr const char* kPatterns[] = {"\\chbgdcross", "\\chbgcross", "\\chbgdkdcross", "\\chbgbdiag",
                                              "\\chbgfdiag",  "\\chbgdkfdiag", "\\chbgdkcross"};
  // 101 to 107 pick a pattern by index; 1 to 100 are percentages, written in hundredths, so 25
  // gives \chshdng2500.
  if (r.shading >= 101 && r.shading <= 107) {
    if (!out_.Write(kPatterns[r.shading - 101])) return false;
  } else if (r.shading >= 1 && r.shading <= 100 && !out_.WriteWord("\\chshdng", r.shading * 100)) {
    return false;
  }
  if (r.shading != 0 && r.shadeColour != -1 && !out_.WriteWord("\\chcfpat", ColourNumber(r.shadeColour))) return false;
  if (r.border >= 1 && r.border <= 15) {
    if (!out_.Write("\\chbrdr") || !out_.Write(CharBorderWord(r.border)) ||
        !out_.WriteWord("\\brdrw", kBorderWidths[r.border - 1])) {
      return false;
    }
    // The border has no colour of its own here and shares the shading colour.
    if (r.shadeColour != -1 && !out_.WriteWord("\\brdrcf", ColourNumber(r.shadeColour))) return false;
  }
  return true;
}

bool CRtfWriter::WriteParaProps(const RtfParaProps& p) {
  static constexpr const char* kAlignments[] = {"\\ql", "\\qc", "\\qr", "\\qd", "\\qd"};
  // 3 and 4 both become \qd; larger values write nothing and leave the reader's default.
  if (p.alignment <= 4 && !out_.Write(kAlignments[p.alignment])) return false;
  if (p.first != 0 && !out_.WriteWord("\\fi", Twips(p.first))) return false;
  if (p.left != 0 && !out_.WriteWord("\\li", Twips(p.left))) return false;
  if (p.right != 0 && !out_.WriteWord("\\ri", Twips(p.right))) return false;
  // Presence is told by the kind, not the value, so a set spacing of 0 is still written, unlike an
  // indent of 0.
  if (p.spaceBeforeKind != kUnsetKind && !out_.WriteWord("\\sb", Twips(p.spaceBefore))) return false;
  if (p.spaceAfterKind != kUnsetKind && !out_.WriteWord("\\sa", Twips(p.spaceAfter))) return false;
  if (p.lineSpacingKind != kUnsetKind) {
    const std::int32_t t = Twips(p.lineSpacing);
    // A negative \sl means an exact line height: 635 gives \sl-360. Zero would mean automatic, so
    // it goes as -1.
    if (!out_.WriteWord("\\sl", t == 0 ? -1 : -t) || !out_.WriteWord("\\slmult", 0)) return false;
  }
  if (p.tabKind != kUnsetKind && p.tabList < tabs_.size()) {
    const std::vector<std::int32_t>& list = tabs_[p.tabList];
    // Bounded by both the list and the count: a count of 5 with 3 stops writes 3, and a negative
    // count writes none.
    const std::size_t n = std::min<std::size_t>(list.size(), static_cast<std::size_t>(std::max<int>(p.tabCount, 0)));
    for (std::size_t i = 0; i < n; ++i) {
      if (!out_.WriteWord("\\tx", Twips(list[i]))) return false;
    }
  }
  return true;
}

// Writes page settings, columns or both. Without settings there is no \sectd, so the page
// properties already in force carry on.
bool CRtfWriter::WriteSection(const RtfPageProps& p, std::int32_t columns, bool settings, bool withColumns,
                              bool pageBreak) {
  // The first section needs no break before it: a "\sect" there would give
  // the reader an empty paragraph that the document never had.
  if (pageBreak && !out_.Write("{\\sect}")) return false;
  if (settings) {
    const Margins m = MarginsOf(p);
    if (!out_.Write("\\sectd") || !out_.Write(pageBreak ? "\\sbkpage" : "\\sbknone") ||
        !out_.WriteWord("\\pgwsxn", Twips(p.vertical ? p.height : p.width)) ||
        !out_.WriteWord("\\pghsxn", Twips(p.vertical ? p.width : p.height)) ||
        !out_.WriteWord("\\margtsxn", Twips(m.top)) || !out_.WriteWord("\\margbsxn", Twips(m.bottom)) ||
        !out_.WriteWord("\\marglsxn", Twips(m.left)) || !out_.WriteWord("\\margrsxn", Twips(m.right)) ||
        !out_.WriteWord("\\stextflow", p.vertical ? 4 : 0) || !out_.Write("", CRtfOutput::kLineEnd)) {
      return false;
    }
    if (!p.portrait && !out_.Write("\\lndscpsxn", CRtfOutput::kLineEnd)) return false;
  }
  if (withColumns) {
    // Without settings the section break type has not been written yet; \sbknone lets the new
    // columns go on on the same page.
    if (!settings && !out_.Write("\\sbknone")) return false;
    const std::int32_t count = std::max(columns, 1);
    if (!out_.WriteWord("\\cols", count)) return false;
    if (count > 1) {
      // Slot 1 holds the gap for two columns, slot 2 for three, and slot 0 for any larger count.
      const std::int32_t gap = count == 2 ? p.columnGaps[1] : count == 3 ? p.columnGaps[2] : p.columnGaps[0];
      if (!out_.WriteWord("\\colsx", Twips(gap))) return false;
      if (p.lineBetween && !out_.Write("\\linebetcol")) return false;
    }
  }
  return true;
}

// ---- Table rows and cells ------------------------------------------------------

bool CRtfWriter::WriteBorder(const RtfBorderDef& b) {
  // Counts from 0, unlike the character border kinds: style s has the word of kind s + 1. Style
  // and width past the end take the last entry.
  static constexpr const char* kStyles[] = {"\\brdrs",      "\\brdrs",      "\\brdrs",      "\\brdrdash",
                                            "\\brdrdash",   "\\brdrdash",   "\\brdrdb",     "\\brdrdashd",
                                            "\\brdrdashd",  "\\brdrdashdd", "\\brdrdashdd", "\\brdrwavy",
                                            "\\brdrwavy",   "\\brdrwavydb", "\\brdrdashdotstr"};
  if (!out_.Write(kStyles[std::min<std::size_t>(b.style, std::size(kStyles) - 1)]) ||
      !out_.WriteWord("\\brdrw", kBorderWidths[std::min<std::size_t>(b.width, kBorderWidths.size() - 1)])) {
    return false;
  }
  // A negative spacing means none is given. The value is written unconverted, so it must already
  // be in RTF units.
  if (b.spacing >= 0 && !out_.WriteWord("\\brsp", b.spacing)) return false;
  return b.colour == -1 || out_.WriteWord("\\brdrcf", ColourNumber(b.colour));
}

// Each flag lets one property through; the gap, left position and height are written unconverted.
// Once a write fails, ok stops the ones after it.
bool CRtfWriter::WriteRowDefinition(const RtfRowDef& r) {
  using R = RtfRowDef;
  bool ok = true;
  if (r.flags & R::kStart) ok = ok && out_.Write("\\trowd");
  if (r.flags & R::kGap) ok = ok && out_.WriteWord("\\trgaph", r.gap);
  if (r.flags & R::kAlignment) ok = ok && out_.Write(r.alignment == 1 ? "\\trqr" : r.alignment == 2 ? "\\trqc" : "\\trql");
  if (r.flags & R::kDirection) ok = ok && out_.Write(r.direction == 1 ? "\\rtlrow" : "\\ltrrow");
  const std::pair<std::uint32_t, std::pair<const char*, const RtfBorderDef*>> borders[] = {
      {R::kTop, {"\\trbrdrt", &r.top}},
      {R::kBottom, {"\\trbrdrb", &r.bottom}},
      {R::kLeft, {"\\trbrdrl", &r.left}},
      {R::kRight, {"\\trbrdrr", &r.right}},
      {R::kInsideHorizontal, {"\\trbrdrh", &r.insideHorizontal}},
      {R::kInsideVertical, {"\\trbrdrv", &r.insideVertical}},
  };
  for (const auto& [bit, word] : borders) {
    if (r.flags & bit) ok = ok && out_.Write(word.first) && WriteBorder(*word.second);
  }
  if (r.flags & R::kLeftPosition) ok = ok && out_.WriteWord("\\trleft", r.leftPosition);
  if (r.flags & R::kHeight) ok = ok && out_.WriteWord("\\trrh", r.height);
  if (r.flags & R::kHeader) ok = ok && out_.Write("\\trhdr");
  if (r.flags & R::kKeep) ok = ok && out_.Write("\\trkeep");
  return ok && out_.Write("", CRtfOutput::kLineEnd);
}

// \cellx closes a cell's definition in RTF, so the right edge has to stay last: properties after
// it would belong to the next cell.
bool CRtfWriter::WriteCellDefinition(const RtfCellDef& c) {
  using C = RtfCellDef;
  static constexpr const char* kPatterns[] = {"\\clbgdcross", "\\clbgcross",  "\\clbgdkdcross", "\\clbgbdiag",
                                              "\\clbgfdiag",  "\\clbgdkfdiag", "\\clbgdkcross"};
  bool ok = true;
  if (c.flags & C::kMergeFirst) ok = ok && out_.Write("\\clvmgf");
  if (c.flags & C::kMerged) ok = ok && out_.Write("\\clvmrg");
  const std::pair<std::uint32_t, std::pair<const char*, const RtfBorderDef*>> borders[] = {
      {C::kTop, {"\\clbrdrt", &c.top}},
      {C::kLeft, {"\\clbrdrl", &c.left}},
      {C::kBottom, {"\\clbrdrb", &c.bottom}},
      {C::kRight, {"\\clbrdrr", &c.right}},
  };
  for (const auto& [bit, word] : borders) {
    if (c.flags & bit) ok = ok && out_.Write(word.first) && WriteBorder(*word.second);
  }
  if (c.flags & C::kShading) {
    // The shading value goes out as it is, without the factor of 100 that run shading gets.
    ok = ok && out_.WriteWord("\\clcfpat", ColourNumber(c.foreground)) &&
         out_.WriteWord("\\clcbpat", ColourNumber(c.background)) && out_.WriteWord("\\clshdng", c.shading);
  }
  if (c.flags & C::kPattern) {
    ok = ok && out_.Write(kPatterns[std::min<std::size_t>(c.pattern, std::size(kPatterns) - 1)]) &&
         out_.WriteWord("\\clcfpat", ColourNumber(c.foreground)) &&
         out_.WriteWord("\\clcbpat", ColourNumber(c.background));
  }
  if (c.flags & C::kRightEdge) ok = ok && out_.WriteWord("\\cellx", c.rightEdge) && out_.Write("", CRtfOutput::kLineEnd);
  return ok;
}

bool CRtfWriter::WriteRunText(const RtfItem& run) {
  const RtfFontEntry* f = FontOf(run.run.font);
  return out_.WriteWide(run.units, CRtfOutput::kEscape, f ? &f->info : nullptr);
}

// The group keeps the properties from leaking into what follows. The space ends the last control
// word, so text that starts with a digit or a space stays whole.
bool CRtfWriter::WriteRun(const RtfItem& run) {
  return out_.Write("{\\plain") && WriteRunProps(run.run) && out_.Write(" ") && WriteRunText(run) && out_.Write("}");
}

namespace {

constexpr std::uint16_t kRubyElement = 5;
constexpr std::uint16_t kFittedElement = 7;
constexpr std::uint16_t kStackedElement = 71;
constexpr std::int32_t kFittedSpaceWidth = 185;

}  // namespace

// Expects a head at first, then base runs, then optionally a separator with ruby runs, then a
// closing item. count receives the number of items used, so the caller can skip them.
bool CRtfWriter::WriteEqField(const std::vector<RtfItem>& items, std::size_t first, std::size_t& count) {
  const RtfItem& head = items[first];
  std::vector<const RtfItem*> base, ruby;
  std::size_t i = first + 1;
  for (; i < items.size() && items[i].nested == RtfItem::kNotNested; ++i) base.push_back(&items[i]);
  if (i < items.size() && items[i].nested == RtfItem::kSeparator) {
    for (++i; i < items.size() && items[i].nested == RtfItem::kNotNested; ++i) ruby.push_back(&items[i]);
  }
  // Includes the item that stopped the loops, unless the list ended. Head at 4, two base runs,
  // separator, one ruby run and end marker at 9 give 6.
  count = std::min(i + 1, items.size()) - first;
  // The doubled backslash is RTF for a literal one, so the field's instruction itself reads \o.
  if (!out_.Write("{\\field{\\*\\fldinst eq \\\\o")) return false;
  bool ok = true;
  if (head.elementType == kRubyElement) {
    const std::uint16_t f = head.partFlags;
    const char* alignment = (f & 0x2) ? "\\\\ad" : (f & 0x8) ? "\\\\ac" : (f & 0x10) ? "\\\\ar" : "\\\\al";
    std::int32_t tallest = 0;
    for (const RtfItem* r : base) tallest = std::max<std::int32_t>(tallest, r->run.size);
    // Whole points, less one: a tallest base run of 370 gives 10 - 1 = 9.
    const std::int32_t raise = static_cast<std::int32_t>((static_cast<std::int64_t>(tallest) * 720 + 1270) / 25400) - 1;
    ok = out_.Write(alignment) && out_.Write("(\\\\s\\\\up ") && out_.WriteNumber(raise) && out_.Write("(");
    for (const RtfItem* r : ruby) {
      const RtfFontEntry* font = FontOf(r->run.font);
      // The ruby size comes from the head's value, not from the run; of the run only the font and
      // the text are used.
      ok = ok && out_.WriteWord("{\\plain\\fs", HalfPoints(head.value)) &&
           (!font || out_.WriteWord("\\f", font->number)) && out_.Write(" ") && WriteRunText(*r) && out_.Write("}");
    }
    ok = ok && out_.Write("),");
    for (const RtfItem* r : base) ok = ok && WriteRun(*r);
    ok = ok && out_.Write(")");
  } else if (head.elementType == kFittedElement) {
    // A width of 1850 gives 10 spaces; a negative one gives none.
    const std::string spaces(static_cast<std::size_t>(std::max(head.value / kFittedSpaceWidth, 0)), ' ');
    ok = out_.Write("\\\\ad({\\fs21 ") && out_.Write(spaces) && out_.Write("},");
    for (const RtfItem* r : base) ok = ok && WriteRun(*r);
    ok = ok && out_.Write(")");
  } else if (head.elementType == kStackedElement) {
    // The sum of the characters' heights. The raise starts at half of it and drops by one height
    // per character: three characters of 370 total 1110 and get 15, 5 and -5 points.
    std::int64_t total = 0;
    for (const RtfItem* r : base) total += static_cast<std::int64_t>(r->run.size) * static_cast<std::int64_t>(r->units.size());
    std::int64_t e = total;
    ok = out_.Write("(");
    std::size_t left = 0;
    for (const RtfItem* r : base) left += r->units.size();
    for (const RtfItem* r : base) {
      for (const char16_t unit : r->units) {
        const auto raise = static_cast<std::int32_t>(((e - total / 2) * 720 + 1270) / 2540 / 10);
        // A copy of the run with a single unit, so each stacked character keeps the run's
        // properties.
        RtfItem one = *r;
        one.units.assign(1, unit);
        // left counts the characters still to come; the last one closes both its own parenthesis
        // and the one around the whole stack.
        ok = ok && out_.Write("\\\\s\\\\up") && out_.WriteNumber(raise) && out_.Write("(") && WriteRun(one) &&
             out_.Write(--left == 0 ? "))" : "),");
        e -= r->run.size;
      }
    }
    // Without base runs the loop closed nothing, so the opening parenthesis is closed here.
    if (left == 0 && base.empty()) ok = ok && out_.Write(")");
  }
  // The result holds the base text, so that a reader that does not work
  // the field out still shows it; our own reader skips an "eq" result.
  ok = ok && out_.Write("}{\\fldrslt ");
  for (const RtfItem* r : base) ok = ok && WriteRun(*r);
  return ok && out_.Write("}}");
}

bool CRtfWriter::WriteItems(const std::vector<RtfItem>& items) {
  bool inTable = false;
  // Other readers drop a \page right after a row: the page break goes on
  // the next paragraph as \pagebb instead.
  bool afterRow = false;
  bool breakBefore = false;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const RtfItem& item = items[i];
    bool ok = true;
    // The break is only noted, so several in a row after one table give a single break.
    if (item.kind == RtfItem::kPageBreak && afterRow) {
      breakBefore = true;
      continue;
    }
    // Paragraph properties and resets do not release a held break. It goes out with the first run
    // or paragraph end, after any \pard that would have cleared \pagebb.
    if (item.kind == RtfItem::kRun || item.kind == RtfItem::kParagraphEnd || item.kind == RtfItem::kRowDefinition) {
      afterRow = false;
      // Another table right after the break has no paragraph to carry it.
      const char* word = item.kind == RtfItem::kRowDefinition ? "\\page" : "\\pagebb";
      if (breakBefore && !out_.Write(word)) return false;
      breakBefore = false;
    }
    switch (item.kind) {
      case RtfItem::kRun:
        if (inTable) {
          // In a cell the properties stay outside the braces, so they also hold for the cell mark
          // that follows; an empty run writes them for just that purpose.
          ok = out_.Write("\\plain") && WriteRunProps(item.run) && out_.Write(" ") &&
               (item.units.empty() || (out_.Write("{") && WriteRunText(item) && out_.Write("}")));
        } else {
          ok = WriteRun(item);
        }
        break;
      case RtfItem::kParagraph: ok = WriteParaProps(item.para); break;
      // Only a section item that opens the list goes without a break.
      case RtfItem::kSection: ok = WriteSection(item.page, 1, true, false, i != 0); break;
      case RtfItem::kColumnChange: ok = WriteSection(item.page, item.columns, false, true, i != 0); break;
      case RtfItem::kSectionWithColumns: ok = WriteSection(item.page, item.columns, true, true, i != 0); break;
      case RtfItem::kParagraphEnd:
        // \pard also clears \intbl, so inside a table it has to be given again for the next
        // paragraph to stay in the cell.
        ok = inTable ? out_.Write("{\\par }\\pard\\intbl") : out_.Write("\\par", CRtfOutput::kLineEnd) && out_.Write("\\pard");
        break;
      case RtfItem::kPageBreak: ok = out_.Write("\\page", CRtfOutput::kLineEnd) && out_.Write("\\pard"); break;
      case RtfItem::kColumnBreak: ok = out_.Write("\\column"); break;
      case RtfItem::kLineBreak: ok = out_.Write("\\line"); break;
      case RtfItem::kRowDefinition:
        ok = WriteRowDefinition(item.row);
        inTable = true;
        break;
      case RtfItem::kCellDefinition: ok = WriteCellDefinition(item.cell); break;
      case RtfItem::kRowEnd:
        // The \pard takes the following text out of the table; a further row sets inTable again
        // with its own definition.
        ok = out_.Write("{\\row }\\pard", CRtfOutput::kLineEnd);
        inTable = false;
        afterRow = true;
        break;
      case RtfItem::kCellEnd: ok = out_.Write("{\\cell }"); break;
      case RtfItem::kParagraphReset: ok = out_.Write(inTable ? "\\pard\\intbl" : "\\pard"); break;
      case RtfItem::kNested:
        if (item.nested == RtfItem::kHead) {
          std::size_t used = 1;
          ok = WriteEqField(items, i, used);
          // The loop's own step adds the last one: a field of 6 items moves i by 5 here. Nested
          // items other than a head write nothing by themselves.
          i += used - 1;
        }
        break;
      default: break;
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace mavo::ovmavo::rtf_export
