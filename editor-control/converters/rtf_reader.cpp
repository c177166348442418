/*
 * The code reads an RTF stream once, front to back, and hands a document builder its text, fonts,
 * colours, table cells and footnotes. Run takes byte after byte: braces save and restore state_,
 * text is gathered into runs, and a backslash leads through ReadControl, LookUp and Execute to a
 * property, a character or a destination. Destinations such as the font table, the style sheet and
 * fields run loops of their own on the same input until their group closes. They all share the
 * put-back bytes, the group stack and depth_, so a loop must leave these matched for the one that
 * called it. PassText refuses text until the builder has a font table, so that table has to come
 * before the content.
 */
#include "editor-control/converters/rtf_reader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "editor-control/converters/rtf_document_builder.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

namespace {

using namespace rtf_code;

constexpr std::size_t kInputBufferSize = 1000;
// Room for bytes put back to be read again; UnreadByte drops a byte past it. The callers here put
// back two at a time at most, such as a backslash and the letter after it.
constexpr std::size_t kPushBackLimit = 7;

// The kind column of the keyword table, by which Execute chooses the handler. A field part does
// nothing there, because ReadField looks out for those words itself.
enum Kind : std::int32_t {
  kKindCharacter = 1,
  kKindQuote = 2,
  kKindDestination = 3,
  kKindProperty = 4,
  kKindSpecial = 5,
  kKindIgnored = 6,
  kKindFieldPart = 7,
  kKindInformation = 8,
  kKindShapePart = 9,
};

// The index of a keyword of kind destination. Several words share one index and are then told
// apart by their default value or name; an index that RunDestination has no case for makes it skip
// the whole group.
enum Destination : std::int32_t {
  kSkipFollowingText = 0,
  kFontTable = 1,
  kColourTable = 2,
  kStyleSheet = 11,
  kCharacterSet = 13,
  kField = 14,
  kTable = 15,
  kFootnote = 17,
  kTabs = 21,
  kBorders = 22,
  kFramePosition = 23,
  kNoEffect = 25,
  kTableOfContents = 26,
  kUnicode = 29,
  kShape = 30,
};

// The record column of the property table: which part of the group state, or the document record,
// holds the field.
enum Record : std::int32_t { kRecordChar = 0, kRecordPara = 1, kRecordSect = 2, kRecordDoc = 3, kRecordAssoc = 4 };
// A special row runs RunAction, and a flag row replaces the field's low byte. A row with another
// action stores the whole value.
enum Action : std::int32_t { kActionSpecial = 0, kActionFlag = 1 };
enum FieldPart : std::int32_t { kInstruction = 1, kResult = 2 };
// Kinds of field by what is done with them. kFieldIndex is also the fallback for a name the table
// lacks, and its result is not shown.
enum FieldKind : int { kFieldIndex = 0, kFieldFormula = 1, kFieldEquation = 2, kFieldSymbol = 8 };
enum ShapePart : std::int32_t { kShapeText = 0, kShapeInstruction = 1, kShapeResult = 2 };

// RTF gives font sizes in half points, so this is 12 points. SetCharDefaults and WithAssociated
// both use it, the latter to tell that a size was not set.
constexpr std::int32_t kDefaultFontSize = 24;
// The script field's value after \dbch.
constexpr std::int32_t kDoubleByteRun = 2;
constexpr std::int32_t kDefaultShift = 6;
// Half points again, so 10.5 points: the size given to break characters in place of the run's own.
constexpr std::int32_t kBreakFontSize = 21;
constexpr std::int32_t kQuoteFont = 10000;
constexpr std::int32_t kFieldWordLimit = 48;
// Item numbers of the font table's words, which the keyword table keeps in the default value
// column. ReadFontTable uses them to find the field that a parameter fills. The family words cover
// 10 to 17 and are stored as 0 to 7.
constexpr int kItemFontNumber = 0;
constexpr int kItemCharSet = 2;
constexpr int kItemPitch = 3;
constexpr int kItemFontName = 4;
constexpr int kItemEmbedded = 5;
constexpr int kItemCodePage = 6;
constexpr int kItemFaceName = 7;
constexpr int kItemAltName = 8;
constexpr int kItemFamilyFirst = 10;
constexpr int kItemFamilyLast = 17;
constexpr int kStyleItemBasedOn = 5;
constexpr int kStyleItemNext = 6;

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
// The lead byte ranges of Shift-JIS. The scanning loops take the byte after a lead byte unseen,
// because a trail byte may equal a delimiter: in 0x83 0x5C the second byte has the value of a
// backslash and would otherwise begin a control word.
bool IsLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The code set of a font's character set, as the system names it.
const char* CodeSetOf(int charSet) {
  // The cases are the Windows character set numbers that \fcharset gives. A number without a case
  // yields null, and ConvertToUnits then decodes with the ANSI code page.
  switch (charSet) {
    case 0: return "windows-1252";
    case 128: return "windows-31j";
    case 129: return "windows-949";
    case 134: return "windows-936";
    case 136: return "windows-950";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return nullptr;
  }
}

constexpr int kSymbolCharSet = 2;
// Bytes in a symbol font have no code page; they are moved into the private use area, so 0xB7
// becomes U+F0B7.
constexpr char16_t kSymbolArea = 0xF000;

std::u16string ToUnits16(std::string_view text) { return platform::AnsiToUnicode(text); }

// A number of a field instruction: decimal, or hexadecimal after "0x", with an optional sign.
bool ParseNumber(const std::string& s, std::size_t& p, std::int32_t& out) {
  // Reads from p and leaves p behind the last digit; without a digit it returns false and sets out
  // to 0, though p may have passed a sign or prefix. Thus "-12" gives -12 and "0x1F" gives 31.
  bool negative = false;
  if (p < s.size() && s[p] == '-') {
    negative = true;
    ++p;
  }
  std::int64_t value = 0;
  bool any = false;
  if (p + 1 < s.size() && s[p] == '0' && (s[p + 1] == 'x' || s[p + 1] == 'X')) {
    p += 2;
    for (int d; p < s.size() && (d = HexValue(static_cast<unsigned char>(s[p]))) >= 0; ++p, any = true) {
      // The value stops at INT32_MAX, so a long row of digits cannot overflow, and its negative
      // still fits 32 bits.
      value = std::min<std::int64_t>(value * 16 + d, INT32_MAX);
    }
  } else {
    for (; p < s.size() && IsDigit(static_cast<unsigned char>(s[p])); ++p, any = true) {
      value = std::min<std::int64_t>(value * 10 + (s[p] - '0'), INT32_MAX);
    }
  }
  out = static_cast<std::int32_t>(negative ? -value : value);
  return any;
}

void SkipSpaces(const std::string& s, std::size_t& p) {
  while (p < s.size() && s[p] == ' ') ++p;
}

bool StartsWith(const std::string& s, std::size_t p, std::string_view what) {
  // p may equal the length of s but not exceed it: std::string::compare throws for a start past
  // the end. The callers check the length before they step forward.
  return s.compare(p, what.size(), what) == 0;
}

}  // namespace

CRtfReader::CRtfReader(platform::Stream& source, CRtfDocumentBuilder& builder)
    : source_(source), builder_(builder), buffer_(kInputBufferSize) {
  // The letter index: each group starts where its first entry stands.
  for (std::size_t g = 0; g < rtf::kLetterGroupCount; ++g) {
    // A group whose first entry is not found starts at the table's end, which leaves LookUp an
    // empty range for it.
    letterStart_[g] = rtf::kKeywordCount;
    for (std::size_t k = 0; k < rtf::kKeywordCount; ++k) {
      if (std::strcmp(rtf::kKeywords[k].name, rtf::kLetterFirst[g]) == 0) {
        letterStart_[g] = k;
        break;
      }
    }
  }
  // The end of the last group. LookUp reads the start of the following group as its limit, so the
  // index needs one element more than there are groups.
  letterStart_[rtf::kLetterGroupCount] = rtf::kKeywordCount;
  doc_[rtf::kDocDeftab] = 720;
  doc_[rtf::kDocHyphcaps] = 1;
  doc_[rtf::kDocLinestart] = 1;
  doc_[rtf::kDocFtnstart] = 1;
  doc_[rtf::kDocAftnstart] = 1;
  // Lengths are in twips, 1440 to the inch: 12240 by 15840 is paper of 8.5 by 11 inches. It holds
  // until the document gives its own size.
  doc_[rtf::kDocPaperw] = 12240;
  doc_[rtf::kDocPaperh] = 15840;
  doc_[rtf::kDocMargl] = 1800;
  doc_[rtf::kDocMargr] = 1800;
  doc_[rtf::kDocMargt] = 1400;
  doc_[rtf::kDocMargb] = 1400;
  doc_[rtf::kDocPgnstart] = 1;
  doc_[rtf::kDocRevprop] = 3;
  doc_[rtf::kDocRevbar] = 3;
  // The document record must be filled before these two calls, since the character defaults copy
  // its language and the section defaults its paper and margins.
  SetCharDefaults(state_.chars, state_.assoc);
  SetSectionDefaults(state_.sect);
  // The builder receives the addresses of the live records. They must therefore last as long as it
  // uses them, and PopGroup assigns into state_ instead of putting another object in its place.
  builder_.Watch({&state_, &doc_});
}

CRtfReader::~CRtfReader() = default;

// Overwrites both records whole, with the default font and document language known at the time of
// the call. After \deff a later \plain takes the new font, while records filled earlier keep the
// old one.
void CRtfReader::SetCharDefaults(RtfCharProps& chars, RtfAssocProps& assoc) const {
  chars = RtfCharProps{};
  chars[rtf::kChFs] = kDefaultFontSize;
  chars[rtf::kChF] = defaultFont_;
  chars[rtf::kChLang] = doc_[rtf::kDocDeflang];
  chars[rtf::kChUp] = kDefaultShift;
  chars[rtf::kChDn] = kDefaultShift;
  assoc = RtfAssocProps{};
  assoc[rtf::kAchAfs] = kDefaultFontSize;
  assoc[rtf::kAchAup] = kDefaultShift;
  assoc[rtf::kAchAdn] = kDefaultShift;
}

// A new section starts from the document's paper, margins, gutter and direction as they stand now.
// Document words that come later reach it through FollowDocumentGeometry.
void CRtfReader::SetSectionDefaults(RtfSectProps& sect) const {
  sect = RtfSectProps{};
  sect[rtf::kSeCols] = 1;
  sect[rtf::kSeColsx] = 720;
  sect[rtf::kSePgwsxn] = doc_[rtf::kDocPaperw];
  sect[rtf::kSePghsxn] = doc_[rtf::kDocPaperh];
  sect[rtf::kSeMarglsxn] = doc_[rtf::kDocMargl];
  sect[rtf::kSeMargrsxn] = doc_[rtf::kDocMargr];
  sect[rtf::kSeMargtsxn] = doc_[rtf::kDocMargt];
  sect[rtf::kSeMargbsxn] = doc_[rtf::kDocMargb];
  sect[rtf::kSeGuttersxn] = doc_[rtf::kDocGutter];
  sect[rtf::kSeDirection] = doc_[rtf::kDocDirection];
  sect[rtf::kSeLinemod] = 1;
  sect[rtf::kSeLinex] = 360;
  sect[rtf::kSeLinestarts] = 1;
  sect[rtf::kSeHeadery] = 720;
  sect[rtf::kSeFootery] = 720;
  sect[rtf::kSePgnstarts] = 1;
  sect[rtf::kSePgnx] = 720;
  sect[rtf::kSePgny] = 720;
  sect[rtf::kSeStextflow] = 10;
}

// Bytes are read unsigned: a byte 0xFF is text like any other, and only the
// real end of the input ends it.
int CRtfReader::ReadByte() {
  // Put-back bytes come first, the last one put back before the others. Callers that return two
  // bytes therefore put back the second one first.
  if (!pushedBack_.empty()) {
    const int byte = pushedBack_.back();
    pushedBack_.pop_back();
    return byte;
  }
  if (readPos_ >= fill_) {
    // Once a read has failed or brought nothing, the stream is not asked again. Nested loops can
    // each meet the end and get the same answer.
    if (ended_) return kEnd;
    std::uint32_t got = 0;
    if (platform::Failed(source_.Read(buffer_.data(), static_cast<std::uint32_t>(buffer_.size()), &got)) || got == 0) {
      ended_ = true;
      return kEnd;
    }
    fill_ = got;
    readPos_ = 0;
  }
  return buffer_[readPos_++];
}

void CRtfReader::UnreadByte(int byte) {
  // The end is not put back and need not be, because ReadByte reports it again by itself. This
  // makes PeekByte harmless at the end of the input.
  if (byte == kEnd || pushedBack_.size() >= kPushBackLimit) return;
  pushedBack_.push_back(byte);
}

int CRtfReader::PeekByte() {
  const int byte = ReadByte();
  UnreadByte(byte);
  return byte;
}

int CRtfReader::PushGroup() {
  try {
    stack_.push_back(state_);
    unicodeSkipStack_.push_back(unicodeSkip_);
  } catch (const std::bad_alloc&) {
    return kNoGroupMemory;
  }
  // The new group inherits all formatting, but its text is ordinary text again whatever the outer
  // group was reading.
  state_.destination = 0;
  ++depth_;
  return kOk;
}

// Closes a group and brings back the state saved at its opening. The members outside
// RtfGroupState, such as tableMode_ and the cell counters, keep their values across the brace.
int CRtfReader::PopGroup() {
  if (stack_.empty()) {
    // A closing brace without an opening one. The negative depth records the fault also for
    // callers that drop the returned code.
    depth_ = -1;
    return kUnmatchedClose;
  }
  state_ = stack_.back();
  stack_.pop_back();
  unicodeSkip_ = unicodeSkipStack_.back();
  unicodeSkipStack_.pop_back();
  --depth_;
  // The footnote's group closed: what follows is the body's again.
  if (footnoteDepth_ > 0 && depth_ < footnoteDepth_) {
    footnoteDepth_ = 0;
    // The first failure is kept for Run to report, and the group still counts as closed. Skipping
    // and field loops, which call this too, thus keep their braces matched.
    if (const int code = builder_.EndFootnote(); code != 0 && footnoteFailure_ == 0) footnoteFailure_ = code;
  }
  return kOk;
}

// The main loop. It returns kOk once the outermost group has closed, and otherwise the first code
// that is not kOk.
int CRtfReader::Run() {
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) break;
    // Raw bytes after \bin are tested before anything else, because a brace, backslash or line end
    // among them is data.
    if (state_.destination == 1) {
      if (const int code = PassRawByte(c); code != kOk) return code;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    int code = kOk;
    if (c == '{') {
      code = PushGroup();
    } else if (c == '}') {
      code = PopGroup();
      // The brace that closes the outermost group ends the reading; bytes after it are not looked
      // at.
      if (code == kOk && depth_ == 0) break;
    } else if (c == '\\') {
      const int next = PeekByte();
      if (next == '\'') {
        // The backslash goes back so that ReadTextRun sees the escape from its start. It can then
        // join neighbours: \'82\'a0 is one double-byte character and must be decoded as one piece.
        UnreadByte('\\');
        code = ReadTextRun(state_.chars[rtf::kChF]);
        code = code == kTextReady ? PassText(units_, state_.chars) : code == kNothingCollected ? kOk : code;
      } else {
        code = ReadControl();
      }
    } else if (state_.destination == 0) {
      // The first byte is part of the run, so it is put back for ReadTextRun to judge, as it may
      // be a lead byte.
      UnreadByte(c);
      code = ReadTextRun(state_.chars[rtf::kChF]);
      code = code == kTextReady ? PassText(units_, state_.chars) : code == kNothingCollected ? kOk : code;
    }
    if (code != kOk) return code;
    if (footnoteFailure_ != 0) return footnoteFailure_;
    if (depth_ < 0) return kUnmatchedClose;
  }
  if (footnoteFailure_ != 0) return footnoteFailure_;
  // The input ended between tokens. Groups still open are reported, while input that never opened
  // a group ends at depth 0 and counts as read.
  return depth_ < 0 ? kUnmatchedClose : depth_ > 0 ? kOpenGroups : kOk;
}

// Passes one byte of \bin data on as a character and counts it. After \bin3 the third byte sets
// the destination back to 0, so the fourth is read as RTF again.
int CRtfReader::PassRawByte(int byte) {
  const int code = PassCharacter(static_cast<char16_t>(byte));
  if (--rawBytesLeft_ <= 0) state_.destination = 0;
  return code;
}

// Reads the two digits after \' into value, so "a0" gives 160. In this method kNotLowerCase means
// that the input ended, and callers turn it into their own end code. kBadHexDigit means the escape
// is spoilt, and the bytes read for it are gone.
int CRtfReader::ReadHexDigits(int& value) {
  const int high = ReadByte();
  if (high == kEnd) return kNotLowerCase;
  const int h = HexValue(high);
  if (h < 0) return kBadHexDigit;
  const int low = ReadByte();
  if (low == kEnd) return kNotLowerCase;
  const int l = HexValue(low);
  if (l < 0) return kBadHexDigit;
  value = h * 16 + l;
  state_.destination = 0;
  return kHexReady;
}

// Gathers text up to the next brace or control word, leaving the raw bytes in bytes_ and their
// decoded form in units_. Both are overwritten by the next call. For A\'82\'a0\b it collects the
// bytes 41 82 A0 and puts \b back. kBadTable means that bytes were found but decoded to nothing;
// field readers still use bytes_ then.
int CRtfReader::ReadTextRun(std::int32_t font) {
  bytes_.clear();
  units_.clear();
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return kEndOfInput;
    if (IsLeadByte(c)) {
      // The trail byte belongs to the character, whatever it is.
      const int trail = ReadByte();
      if (trail == kEnd) return kEndOfInput;
      bytes_ += static_cast<char>(c);
      bytes_ += static_cast<char>(trail);
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    if (c == ';') {
      // In body text a semicolon is a character like others. In a table, marked by kNoFont, it may
      // end the entry.
      if (font != kNoFont) {
        bytes_ += ';';
        continue;
      }
      // A semicolon ends a table's text when a brace or backslash follows: "Arial;}" leaves the
      // semicolon for NextToken. One in the middle, as in "a;b", stays in the name.
      const int next = PeekByte();
      // A run that would end before its first byte takes the semicolon, so the reading moves on.
      if ((next == '}' || next == '\\') && !bytes_.empty()) {
        UnreadByte(c);
        break;
      }
      bytes_ += ';';
      continue;
    }
    if (c == '{' || c == '}') {
      UnreadByte(c);
      break;
    }
    if (c != '\\') {
      bytes_ += static_cast<char>(c);
      continue;
    }
    const int next = ReadByte();
    if (next == kEnd) return kEndOfInput;
    if (IsLetter(next)) {
      // The letter goes back first and the backslash second, so that they are read again in their
      // original order.
      UnreadByte(next);
      UnreadByte('\\');
      break;
    }
    if (next == '\'') {
      int value = 0;
      const int code = ReadHexDigits(value);
      if (code == kNotLowerCase) return kEndOfInput;
      // An escaped line feed or carriage return is dropped like a plain one, and an escape with a
      // bad digit adds nothing.
      if (code == kHexReady && value != 10 && value != 13) bytes_ += static_cast<char>(value);
      continue;
    }
    if (next == '*' || next == ':') {
      UnreadByte(next);
      UnreadByte('\\');
      break;
    }
    Word symbol;
    symbol.name.assign(1, static_cast<char>(next));
    symbol.symbol = true;
    bool badFirst = false;
    // A control symbol that the table lists as a character joins the run as one byte, so it does
    // not split the text. Other known symbols add nothing, and after an unknown one the text that
    // follows is skipped.
    const rtf::KeywordEntry* entry = LookUp(symbol, badFirst);
    if (!entry) {
      if (SkipText() == kEndOfInput) return kEndOfInput;
    } else if (entry->kind == kKindCharacter && entry->index != 0) {
      bytes_ += static_cast<char>(entry->index);
    }
  }
  if (bytes_.empty()) return kNothingCollected;
  units_ = ConvertToUnits(bytes_, font);
  return units_.empty() ? kBadTable : kTextReady;
}

// Decodes in order of preference: a symbol font's bytes go to the private use area, then the code
// set of the font's character set is tried, and the ANSI code page takes what is left. kNoFont
// goes straight to the last, as does text that the code set fails to decode.
std::u16string CRtfReader::ConvertToUnits(const std::string& bytes, std::int32_t font) const {
  const int charSet = font == kNoFont ? -1 : builder_.CharSetOf(font);
  if (charSet == kSymbolCharSet) {
    std::u16string out;
    for (const char b : bytes) out += static_cast<char16_t>(kSymbolArea + static_cast<unsigned char>(b));
    return out;
  }
  if (const char* codeSet = charSet < 0 ? nullptr : CodeSetOf(charSet)) {
    if (auto decoded = platform::DecodeCodeSet(codeSet, bytes)) return *decoded;
  }
  return ToUnits16(bytes);
}

// After a backslash: a control symbol (one byte that is not a letter) or a
// word with its parameter. Letters past the limit are dropped, so a word
// too long for the table is one it does not know; digits past it likewise.
int CRtfReader::ReadWord(Word& word) {
  word = Word{};
  int c = ReadByte();
  if (c == kEnd) return kEndOfInput;
  if (!IsLetter(c)) {
    word.name.assign(1, static_cast<char>(c));
    word.symbol = true;
    return kOk;
  }
  bool tooLong = false;
  for (; IsLetter(c); c = ReadByte()) {
    if (word.name.size() < kWordLimit) {
      word.name += static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  // The added sign cannot occur in a name read from letters. It keeps a shortened word from
  // matching an entry that equals its first letters.
  if (tooLong) word.name += '#';
  bool negative = false;
  if (c == '-') {
    negative = true;
    c = ReadByte();
  }
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; IsDigit(c); c = ReadByte()) {
    // Digits past the limit are consumed without changing the value. Consuming them matters, since
    // they would otherwise show up as text.
    if (digits++ < kWordLimit) value = std::min<std::int64_t>(value * 10 + (c - '0'), INT32_MAX);
  }
  if (digits > 0) {
    // \b and \b0 differ by this mark alone: a missing parameter is not the same as 0. A minus sign
    // with no digit after it is consumed and leaves the word without a parameter.
    word.hasParam = true;
    word.param = static_cast<std::int32_t>(negative ? -value : value);
  }
  // One space after a word is its delimiter and belongs to it. Anything else is put back, so \b  x
  // with two spaces keeps one space as text.
  if (c != ' ') UnreadByte(c);
  return kOk;
}

// Searches just the entries of the word's group: 0 holds the symbols and 1 to 26 the letters, so
// "bin" looks in group 2. The comparison minds case. badFirst tells a word that begins with a
// capital from one that is merely unknown; ReadControl fails on the first and passes over the
// second.
const rtf::KeywordEntry* CRtfReader::LookUp(const Word& word, bool& badFirst) const {
  badFirst = false;
  const char first = word.name.empty() ? '\0' : word.name[0];
  std::size_t group = 0;
  if (!word.symbol) {
    if (first < 'a' || first > 'z') {
      badFirst = true;
      return nullptr;
    }
    group = static_cast<std::size_t>(first - 'a') + 1;
  }
  for (std::size_t k = letterStart_[group]; k < letterStart_[group + 1]; ++k) {
    if (word.name == rtf::kKeywords[k].name) return &rtf::kKeywords[k];
  }
  return nullptr;
}

// The table's own value is used when the word has no parameter, and also when the entry demands it
// with passDefault, whatever number the word carries.
std::int32_t CRtfReader::ValueOf(const rtf::KeywordEntry& entry, const Word& word) {
  return entry.passDefault != 0 || !word.hasParam ? entry.defaultValue : word.param;
}

// Reads one word or symbol after the backslash, which the caller has already consumed, and carries
// it out.
int CRtfReader::ReadControl() {
  Word word;
  if (const int code = ReadWord(word); code != kOk) return code;
  bool badFirst = false;
  const rtf::KeywordEntry* entry = LookUp(word, badFirst);
  if (badFirst) return kNotLowerCase;
  // The mark set by \* is taken and cleared before the lookup, so it applies to the very next word
  // and to no other.
  const bool star = starPending_;
  starPending_ = false;
  if (!entry) {
    // A destination marked ignorable that the table lacks: its whole group goes.
    if (star) {
      static_cast<void>(SkipGroup(depth_));  // the skipping handlers report no code
      return kOk;
    }
    // Before any content, text after an unknown word belongs to the header and is dropped. Once
    // textSeen_ is set the word alone is passed over and its text is read as content.
    if (!textSeen_) static_cast<void>(SkipText());  // an end of input here ends the main loop
    return kOk;
  }
  // A group marked ignorable whose word cannot be applied where it stands
  // (document information, a shape's part outside a shape) is passed over
  // as the mark asks, not taken as damage.
  if (star && (entry->kind == kKindInformation || entry->kind == kKindShapePart)) {
    static_cast<void>(SkipGroup(depth_));  // the skipping handlers report no code
    return kOk;
  }
  return Execute(*entry, word);
}

int CRtfReader::Execute(const rtf::KeywordEntry& entry, const Word& word) {
  switch (entry.kind) {
    case kKindCharacter:
      return PassCharacter(static_cast<char16_t>(entry.index));
    case kKindQuote: {
      // A quote is a double-byte character whose two bytes are packed in the index; an index of
      // 0x8167 would give the bytes 81 and 67. It keeps the size of the current run but takes
      // default looks and kQuoteFont as its font.
      RtfCharProps props;
      RtfAssocProps assoc;
      SetCharDefaults(props, assoc);
      props[rtf::kChFs] = state_.chars[rtf::kChFs];
      props[rtf::kChF] = kQuoteFont;
      const char pair[2] = {static_cast<char>(entry.index >> 8), static_cast<char>(entry.index & 0xFF)};
      return PassText(ToUnits16(std::string_view(pair, 2)), props);
    }
    case kKindDestination:
      return RunDestination(entry, word);
    case kKindProperty:
      return ApplyProperty(entry, word, state_, false);
    case kKindSpecial:
      if (word.name == "bin") {
        rawBytesLeft_ = word.hasParam ? word.param : 0;
        // A missing, zero or negative count leaves the text destination in place, so no byte is
        // taken as raw.
        if (rawBytesLeft_ > 0) state_.destination = 1;
      } else if (word.name == "'") {
        state_.destination = 2;
      } else if (word.name == "*") {
        starPending_ = true;
      }
      return kOk;
    case kKindIgnored:
      if (!textSeen_) static_cast<void>(SkipText());  // an end of input ends the main loop
      return kOk;
    case kKindFieldPart:
      return kOk;
    case kKindInformation:
    case kKindShapePart:
      // Such a word has no meaning where it stands, and the code ends the reading. ReadControl has
      // already dealt with the words marked by \*, which pass without a fault.
      return kCannotApply;
    default:
      return kOk;
  }
}

// Drops plain text up to the next brace or control word, which is put back. kTextReady here means
// just that the skip stopped before the end of the input.
int CRtfReader::SkipText() {
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return kEndOfInput;
    if (IsLeadByte(c)) {
      if (ReadByte() == kEnd) return kEndOfInput;
      continue;
    }
    if (c == ';') {
      if (PeekByte() == '}') {
        // In the font table and the style sheet the final semicolon also ends the entry, so it
        // goes back for their loops to see. Elsewhere it is dropped with the text.
        if (inFontTable_ || inStyleSheet_) UnreadByte(c);
        return kTextReady;
      }
      continue;
    }
    if (c == '{' || c == '}') {
      UnreadByte(c);
      return kTextReady;
    }
    if (c != '\\') continue;
    const int next = ReadByte();
    if (next == kEnd) return kEndOfInput;
    if (IsLetter(next) || next == '*' || next == ':') {
      UnreadByte(next);
      UnreadByte('\\');
      return kTextReady;
    }
    if (next == '\'') {
      int value = 0;
      if (ReadHexDigits(value) == kNotLowerCase) return kEndOfInput;
    }
  }
}

// Skips until the group at the given depth has closed, its brace included; a negative depth means
// the current group. Called at depth 3, it returns at depth 2. Formatting is then that of the
// outer group.
int CRtfReader::SkipGroup(std::int32_t depth) {
  const std::int32_t target = depth < 0 ? depth_ : depth;
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return kEndOfInput;
    if (IsLeadByte(c)) {
      if (ReadByte() == kEnd) return kEndOfInput;
    } else if (c == '{') {
      // Inner braces go through PushGroup and PopGroup although their content is dropped. Plain
      // counting would leave the saved states out of step with depth_.
      if (const int code = PushGroup(); code != kOk) return code;
    } else if (c == '}') {
      if (const int code = PopGroup(); code != kOk) return code;
      if (depth_ < target) return kOk;
    } else if (c == '\\') {
      // An escaped brace or backslash is no delimiter; a word or escape is nothing here.
      if (ReadByte() == kEnd) return kEndOfInput;
    }
  }
}

// Delivers the next piece of a table for the loops below. A brace has already been carried out
// when its token arrives, so callers compare depth_ with the depth they began at to see whether
// their group closed. Text is left in bytes_ and units_.
CRtfReader::Token CRtfReader::NextToken(Word& word, int& code) {
  code = kOk;
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) {
      code = kEndOfInput;
      return Token::kEnd;
    }
    if (c == '\r' || c == '\n') continue;
    if (c == '{') {
      code = PushGroup();
      return code == kOk ? Token::kOpen : Token::kFailed;
    }
    if (c == '}') {
      code = PopGroup();
      return code == kOk ? Token::kClose : Token::kFailed;
    }
    if (c == ';') return Token::kSemicolon;
    // An escape \' starts text, not a word, and falls through to the text run.
    if (c == '\\' && PeekByte() != '\'') {
      code = ReadWord(word);
      return code == kOk ? Token::kWord : Token::kFailed;
    }
    UnreadByte(c);
    code = ReadTextRun(kNoFont);
    if (code == kTextReady) {
      code = kOk;
      return Token::kText;
    }
    if (code == kNothingCollected) continue;
    // Input that ends inside a text run arrives here as kFailed with kEndOfInput. Callers
    // therefore treat kEnd and kFailed alike and look at the code.
    return Token::kFailed;
  }
}

// ---- Properties -----------------------------------------------------------

const RtfStyleEntry* CRtfReader::FindStyle(std::int32_t kind, std::int32_t number) const {
  // Until the whole style sheet has been read no style is found. Afterwards the first entry with
  // the kind (0 paragraph, 1 character) and number is taken. The pointer stays valid as long as
  // styles_ does not grow.
  if (!styleSheetRead_) return nullptr;
  for (const RtfStyleEntry& style : styles_) {
    if (style.kind == kind && style.number == number) return &style;
  }
  return nullptr;
}

// Stores the value of a property word in the record named by its row of the property table. The
// target is the live state or, for the style sheet, the body of a style.
int CRtfReader::ApplyProperty(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target,
                              bool styleSheet) {
  const auto n = static_cast<std::size_t>(entry.index);
  const rtf::PropertyRow* row = nullptr;
  // The index normally equals the row's position, which the id confirms. If it does not, the whole
  // table is searched for the id.
  if (n < rtf::kPropertyCount && rtf::kProperties[n].id == entry.index) {
    row = &rtf::kProperties[n];
  } else {
    for (const rtf::PropertyRow& candidate : rtf::kProperties) {
      if (candidate.id == entry.index) row = &candidate;
    }
  }
  if (!row) return kCannotApply;
  if (row->action == kActionSpecial) return RunAction(row->field, entry, word, target);
  std::int32_t* field = nullptr;
  switch (row->record) {
    case kRecordChar: field = &target.chars[row->field]; break;
    case kRecordPara: field = &target.para[row->field]; break;
    case kRecordAssoc: field = &target.assoc[row->field]; break;
    // A style has no section or document properties of its own, so such words are accepted in the
    // style sheet and change nothing.
    case kRecordSect: field = styleSheet ? nullptr : &target.sect[row->field]; break;
    case kRecordDoc: field = styleSheet ? nullptr : &doc_[row->field]; break;
    default: return kCannotApply;
  }
  if (!field) return kOk;
  if (row->action == kActionFlag) {
    // A bare flag word means 1, whatever the table's default. Just the low byte is replaced: a
    // field of 0x101 given 0 becomes 0x100.
    const std::int32_t value = word.hasParam ? ValueOf(entry, word) : 1;
    *field = static_cast<std::int32_t>((static_cast<std::uint32_t>(*field) & ~0xFFu) | (static_cast<std::uint32_t>(value) & 0xFFu));
  } else {
    *field = ValueOf(entry, word);
  }
  // Section fields are marked as the section's own, and document fields are copied to sections
  // without such a mark. Together the two steps let a document's paper size arrive late without
  // undoing a section's own.
  if (row->record == kRecordSect) MarkOwnSectionGeometry(row->field);
  if (row->record == kRecordDoc) FollowDocumentGeometry(row->field);
  return kOk;
}

namespace {

// The section's page geometry and the document property each one starts from.
constexpr std::pair<int, int> kSectionGeometry[] = {
    {rtf::kSePgwsxn, rtf::kDocPaperw},   {rtf::kSePghsxn, rtf::kDocPaperh},   {rtf::kSeMarglsxn, rtf::kDocMargl},
    {rtf::kSeMargrsxn, rtf::kDocMargr},  {rtf::kSeMargtsxn, rtf::kDocMargt},  {rtf::kSeMargbsxn, rtf::kDocMargb},
    {rtf::kSeGuttersxn, rtf::kDocGutter}, {rtf::kSeDirection, rtf::kDocDirection}};

}  // namespace

// Sets the bit at the field's position in kSectionGeometry: the page width is bit 0 and the left
// margin bit 2. Other section fields set none. \sectd clears the bits, and there is one set for
// the reader, not one per group.
void CRtfReader::MarkOwnSectionGeometry(int sectionField) {
  for (std::size_t i = 0; i < std::size(kSectionGeometry); ++i) {
    if (kSectionGeometry[i].first == sectionField) ownSectionGeometry_ |= 1u << i;
  }
}

// Many writers give the paper only as document properties, without \sectd
// after them: a section that set no size of its own prints on the
// document's paper, not on the size the reader started with.
void CRtfReader::FollowDocumentGeometry(int documentField) {
  for (std::size_t i = 0; i < std::size(kSectionGeometry); ++i) {
    const auto [section, document] = kSectionGeometry[i];
    if (document != documentField || (ownSectionGeometry_ & (1u << i)) != 0) continue;
    state_.sect[section] = doc_[document];
    // Saved states are changed as well. Otherwise the next closing brace would bring back the size
    // from before the document word.
    for (RtfGroupState& saved : stack_) saved.sect[section] = doc_[document];
  }
}

// Carries out the words that do more than store one value. Some work on target, which may be a
// style's body, while \pard, \plain and \sectd reset the live state_.
int CRtfReader::RunAction(int action, const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target) {
  const std::int32_t value = ValueOf(entry, word);
  switch (action) {
    case rtf::kActionCs: {
      const RtfStyleEntry* style = FindStyle(1, value);
      if (!style) return kCannotApply;
      if (style->additive) {
        RtfCharProps neutral;
        RtfAssocProps neutralAssoc;
        SetCharDefaults(neutral, neutralAssoc);
        // An additive character style passes on the fields that differ from the defaults. A style
        // that sets bold alone has size 24, equal to the neutral record, so a run of size 28 stays
        // at 28 and becomes bold.
        for (int f = 0; f < rtf::kChFieldCount; ++f) {
          if (style->body.chars[f] != neutral[f]) target.chars[f] = style->body.chars[f];
        }
        for (int f = 0; f < rtf::kAchFieldCount; ++f) {
          if (style->body.assoc[f] != neutralAssoc[f]) target.assoc[f] = style->body.assoc[f];
        }
      } else {
        target.chars = style->body.chars;
        target.assoc = style->body.assoc;
      }
      // Set after the copy, because copying the style's record overwrites this number too.
      target.chars.charStyle = value;
      return kOk;
    }
    case rtf::kActionS: {
      const RtfStyleEntry* style = FindStyle(0, value);
      if (!style) return kCannotApply;
      // The paragraph style replaces the character, paragraph, tab and frame records whole.
      // Formatting words before \s in the same paragraph are lost, and those after it stand over
      // the style.
      target.chars = style->body.chars;
      target.assoc = style->body.assoc;
      target.para = style->body.para;
      target.tabs = style->body.tabs;
      target.framePosition = style->body.framePosition;
      target.para.paraStyle = value;
      return kOk;
    }
    case rtf::kActionIntbl:
      target.para.inTable = 1;
      // The table mode is not saved with groups. It holds across braces until \row or another
      // \intbl changes it.
      tableMode_ = word.hasParam ? word.param : 1;
      return kOk;
    case rtf::kActionPar: {
      // The break is passed before the new paragraph starts, so it still belongs to the paragraph
      // it ends.
      const int code = PassCharacter(u'\n');
      builder_.StartParagraph();
      return code;
    }
    case rtf::kActionLine:
      return PassCharacter(16);
    case rtf::kActionPard:
      textSeen_ = true;
      state_.para = RtfParaProps{};
      state_.tabs = RtfTabs{};
      state_.borders = RtfBorders{};
      state_.framePosition = RtfFramePosition{};
      tabIndex_ = 0;
      // Without a chosen side, border words that follow are ignored by ApplyBorderWord until a
      // side is named again.
      currentBorder_ = nullptr;
      return kOk;
    case rtf::kActionPlain:
      textSeen_ = true;
      SetCharDefaults(state_.chars, state_.assoc);
      return kOk;
    case rtf::kActionDeff:
      defaultFont_ = value;
      return kOk;
    case rtf::kActionNextfile:
      return ReadTextOfRun(nextFile_);
    case rtf::kActionTemplate:
      return ReadTextOfRun(templateName_);
    case rtf::kActionFchars:
      return ReadTextOfRun(lineStartChars_);
    case rtf::kActionLchars:
      return ReadTextOfRun(lineEndChars_);
    case rtf::kActionSect:
      builder_.BreakSection();
      return kOk;
    case rtf::kActionSectd:
      textSeen_ = true;
      // The section drops its own geometry and takes the document's, so later document words may
      // change it again.
      ownSectionGeometry_ = 0;
      SetSectionDefaults(state_.sect);
      return kOk;
    case rtf::kActionChbrdr:
      currentBorder_ = &target.chars.border;
      return kOk;
    default:
      break;
  }
  // The paragraph border sides: the record of that side, or the first empty one.
  const std::int32_t side = entry.defaultValue;
  // The remaining actions are border sides 1 to 7. The target has ten border records and a side
  // takes one at most, so an empty one can be found for a new side.
  if (side < 1 || side > 7) return kCannotApply;
  RtfBorder* found = nullptr;
  for (RtfBorder& border : target.borders) {
    if (border.side == side) {
      found = &border;
      break;
    }
  }
  for (RtfBorder& border : target.borders) {
    if (found) break;
    if (border.side == 0) {
      border.side = side;
      found = &border;
    }
  }
  // Width, colour and style words that follow name no side; they go to the record remembered here.
  currentBorder_ = found;
  return kOk;
}

// Stores the text after a word, in the ANSI code page. If there is none, out keeps its old value
// and the call still succeeds; the one code passed on is the end of the input.
int CRtfReader::ReadTextOfRun(std::u16string& out) {
  const int code = ReadTextRun(kNoFont);
  if (code == kTextReady) out = units_;
  return code == kEndOfInput ? kEndOfInput : kOk;
}

// Builds one tab from several words. Kind and leader come first and stay in the current record;
// the position completes the tab and moves on. So \tqr\tx5000 fills one record, and a following
// \tx6000 the next. The table's values 151 to 153 become kinds 1 to 3, and 161 to 166 leaders 1 to
// 6.
void CRtfReader::ApplyTab(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target) {
  RtfTab& tab = target.tabs[static_cast<std::size_t>(tabIndex_)];
  const std::int32_t d = entry.defaultValue;
  if (d >= 151 && d <= 153) {
    tab.kind = d - 150;
  } else if (d >= 161 && d <= 166) {
    tab.leader = d - 160;
  } else if (d == 170 || d == 171) {
    if (d == 170) {
      tab.position = word.hasParam ? word.param : 0;
    } else {
      tab.kind = 4;
      tab.bar = word.hasParam ? word.param : 0;
    }
    // The index stops at 30, inside the array of 32. Further tabs overwrite that record.
    if (tabIndex_ < kRtfTabAdvances) ++tabIndex_;
  }
}

// Changes the border that currentBorder_ points to, be it of a paragraph, a run, a row or a cell.
// Three values name a measure taken from the parameter; the others are styles counted from 40, so
// 41 is style 1.
void CRtfReader::ApplyBorderWord(const rtf::KeywordEntry& entry, const Word& word) {
  if (!currentBorder_) return;
  const std::int32_t param = word.hasParam ? word.param : 0;
  switch (entry.defaultValue) {
    case 58: currentBorder_->width = param; break;
    case 60: currentBorder_->spacing = param; break;
    case 70: currentBorder_->colour = param; break;
    default: currentBorder_->style = entry.defaultValue - 40; break;
  }
}

// Sorts the frame words into the 14 fields of the record. Words that choose an option store their
// offset, so 91 puts 1 in field 2. Words that give a measure store their parameter: 131 to 133 go
// to fields 9 to 11, and 140 and 141 to fields 12 and 13.
void CRtfReader::ApplyFramePosition(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target) {
  const std::int32_t d = entry.defaultValue;
  const std::int32_t param = word.hasParam ? word.param : 0;
  RtfFramePosition& f = target.framePosition;
  if (d == 80 || d == 81) f[static_cast<std::size_t>(d - 80)] = param;
  else if (d >= 90 && d <= 92) f[2] = d - 90;
  else if (d >= 100 && d <= 104) f[3] = d - 100;
  else if (d == 150 || d == 151) f[4] = param;
  else if (d >= 110 && d <= 112) f[5] = d - 110;
  else if (d >= 121 && d <= 125) f[6] = d - 120;
  else if (d == 152 || d == 153) f[7] = param;
  else if (d == 130) f[8] = 1;
  else if (d >= 131 && d <= 133) f[static_cast<std::size_t>(d - 122)] = param;
  else if (d == 140 || d == 141) f[static_cast<std::size_t>(d - 128)] = param;
}

// ---- Destinations ---------------------------------------------------------

int CRtfReader::RunDestination(const rtf::KeywordEntry& entry, const Word& word) {
  switch (entry.index) {
    case kSkipFollowingText:
    case kTableOfContents:
      static_cast<void>(SkipText());  // the skipping handlers report no code
      return kOk;
    case kFontTable:
      // The font table's other words share this destination. Met outside the table, they do
      // nothing.
      return entry.defaultValue == 0 && word.name != "fttruetype" ? ReadFontTable() : kOk;
    case kColourTable:
      return word.name == "colortbl" ? ReadColourTable() : kOk;
    case kStyleSheet:
      return word.name == "stylesheet" ? ReadStyleSheet() : kOk;
    case kCharacterSet:
    case kNoEffect:
      return kOk;
    case kField:
      ReadField();
      return kOk;
    case kTable:
      return RunTableWord(entry, word);
    case kTabs:
      ApplyTab(entry, word, state_);
      return kOk;
    case kBorders:
      ApplyBorderWord(entry, word);
      return kOk;
    case kFramePosition:
      ApplyFramePosition(entry, word, state_);
      return kOk;
    case kUnicode:
      RunUnicode(entry, word);
      return kOk;
    case kShape:
      ReadShape();
      return kOk;
    case kFootnote:
      return ReadFootnote();
    default:
      static_cast<void>(SkipGroup(depth_));  // the skipping handlers report no code
      return kOk;
  }
}

// The rest of the group is the footnote's text, read as the body's is;
// the group's close ends it. A footnote inside one is passed over.
int CRtfReader::ReadFootnote() {
  const int code = builder_.BeginFootnote(tableMode_ != 0);
  if (code == CRtfDocumentBuilder::kNoFootnoteHere) {
    static_cast<void>(SkipGroup(depth_));  // the skipping handlers report no code
    return kOk;
  }
  if (code != 0) return code;
  // Remembers the depth of the group that holds the note; PopGroup compares against it to end the
  // footnote.
  footnoteDepth_ = depth_;
  return kOk;
}

// Reads entries until the group of the table closes. An entry ends at its semicolon and not at a
// brace, so fonts with a group each and fonts listed in one group are read alike.
int CRtfReader::ReadFontTable() {
  const std::int32_t base = depth_;
  inFontTable_ = true;
  RtfFontEntry entry;
  bool seen = false;
  bool nextIsAltName = false;
  int code = kOk;
  for (bool done = false; !done;) {
    Word word;
    int tokenCode = kOk;
    switch (NextToken(word, tokenCode)) {
      case Token::kSemicolon:
        // A semicolon with nothing before it adds no font.
        if (seen) fonts_.push_back(entry);
        entry = RtfFontEntry{};
        seen = false;
        while (PeekByte() == ';') static_cast<void>(ReadByte());  // consecutive ones end one entry
        break;
      case Token::kOpen:
        break;
      case Token::kClose:
        done = depth_ < base;
        break;
      case Token::kText: {
        std::u16string name = ToUnits16(bytes_);
        name.resize(std::min(name.size(), kRtfNameUnits));
        (nextIsAltName ? entry.altName : entry.name) = name;
        nextIsAltName = false;
        seen = true;
        break;
      }
      case Token::kWord: {
        bool badFirst = false;
        const rtf::KeywordEntry* keyword = LookUp(word, badFirst);
        if (!keyword) {
          if (SkipText() == kEndOfInput) done = true;
          break;
        }
        // Besides the table's own words, property words are let through, and their default value
        // is taken as the item number. Words of other kinds and destinations are ignored.
        if (keyword->kind != kKindDestination && keyword->kind != kKindProperty) break;
        if (keyword->kind == kKindDestination && keyword->index != kFontTable) break;
        const int item = keyword->defaultValue;
        const std::int32_t param = word.hasParam ? word.param : 0;
        seen = true;
        if (item == kItemFontNumber) entry.number = param;
        else if (item == kItemCharSet) entry.charSet = param;
        else if (item == kItemPitch) entry.pitch = param;
        else if (item == kItemCodePage) entry.codePage = param;
        else if (item == kItemAltName) nextIsAltName = true;
        else if (item >= kItemFamilyFirst && item <= kItemFamilyLast) entry.family = item - kItemFamilyFirst;
        else if (item == kItemEmbedded) done = SkipGroup(depth_) != kOk || depth_ < base;
        else if (item == kItemFontName) {
          // The text of this word is not the font's name. Its semicolon is removed with it, or the
          // entry would end too early.
          if (SkipText() == kEndOfInput) done = true;
          if (PeekByte() == ';') static_cast<void>(ReadByte());  // the entry's end, already seen
        } else if (item == kItemFaceName) {
          nextIsAltName = false;
        }
        break;
      }
      case Token::kEnd:
      case Token::kFailed:
        // The table ends here; what follows is read as content.
        done = true;
        // Damaged or cut-off text merely ends the table and the fonts read so far are used. Brace
        // and memory faults are passed on, since the group stack no longer matches then.
        if (tokenCode == kUnmatchedClose || tokenCode == kNoGroupMemory) code = tokenCode;
        break;
    }
  }
  inFontTable_ = false;
  if (code != kOk) return code;
  // Without a single font the builder gets no table, and PassText could take no text.
  if (fonts_.empty()) return kCannotApply;
  return builder_.ConvertFonts(fonts_);
}

// Each semicolon ends a colour, an empty one included, because \cf refers to colours by position.
// In ;\red255\green0\blue0; entry 0 is 0 and entry 1 is 0x0000FF, as red stands in the low byte.
int CRtfReader::ReadColourTable() {
  const std::int32_t base = depth_;
  std::vector<std::uint32_t> colours;
  std::uint32_t red = 0, green = 0, blue = 0;
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return kEndOfInput;
    if (c == ';') {
      colours.push_back(blue << 16 | green << 8 | red);
      red = green = blue = 0;
    } else if (c == ' ' || c == '\r' || c == '\n') {
      continue;
    } else if (c == '\\') {
      Word word;
      if (const int code = ReadWord(word); code != kOk) return code;
      // Keeps the low byte, so that a larger number cannot spill into the next component.
      const std::uint32_t value = static_cast<std::uint32_t>(word.hasParam ? word.param : 0) & 0xFFu;
      if (word.name == "red") red = value;
      else if (word.name == "green") green = value;
      else if (word.name == "blue") blue = value;
    } else if (c == '{') {
      const int code = PushGroup();
      return code != kOk ? code : kBadTable;
    } else if (c == '}') {
      if (const int code = PopGroup(); code != kOk) return code;
      // The brace must have closed the table's own group, which leaves depth_ one lower than at
      // the start.
      if (depth_ != base - 1) return kBadTable;
      break;
    } else {
      UnreadByte(c);
      static_cast<void>(ReadTextRun(kNoFont));  // text here is an error whatever it holds
      return kBadTable;
    }
  }
  if (!colours.empty()) builder_.SetColours(std::move(colours));
  return kOk;
}

// Reads the shortcut key of a style until the key group closes: modifier words set flags, \fn
// gives a function key, and of plain text the first unit is the key. The closing brace is consumed
// here, so the caller's loop does not see it.
int CRtfReader::ReadKeyCode(RtfStyleEntry& style) {
  const std::int32_t base = depth_;
  for (;;) {
    Word word;
    int code = kOk;
    switch (NextToken(word, code)) {
      case Token::kClose:
        if (depth_ < base) return kOk;
        break;
      case Token::kWord:
        if (word.name == "shift") style.shift = true;
        else if (word.name == "ctrl") style.control = true;
        else if (word.name == "alt") style.alt = true;
        else if (word.name == "fn") style.functionKey = word.hasParam ? word.param : 0;
        break;
      case Token::kText:
        if (!units_.empty()) style.keyCharacter = units_[0];
        break;
      case Token::kEnd:
      case Token::kFailed:
        return code;
      default:
        break;
    }
  }
}

// Reads the style entries, ended by semicolons like the fonts. Formatting words go through
// ApplyProperty as in the body, but into the body of the style.
int CRtfReader::ReadStyleSheet() {
  const std::int32_t base = depth_;
  inStyleSheet_ = true;
  // A style starts from the default character properties and not from the run in force. The
  // additive case of \cs depends on this when it looks for differences from the defaults.
  auto fresh = [this] {
    RtfStyleEntry style;
    style.body.chars = state_.chars;
    SetCharDefaults(style.body.chars, style.body.assoc);
    style.body.sect = state_.sect;
    return style;
  };
  RtfStyleEntry style = fresh();
  bool seen = false;
  int code = kOk;
  for (bool done = false; !done;) {
    Word word;
    int tokenCode = kOk;
    switch (NextToken(word, tokenCode)) {
      case Token::kSemicolon:
        if (seen) styles_.push_back(style);
        style = fresh();
        seen = false;
        break;
      case Token::kOpen:
        break;
      case Token::kClose:
        done = depth_ < base;
        break;
      case Token::kText: {
        std::u16string name = units_;
        name.resize(std::min(name.size(), kRtfNameUnits));
        style.name = name;
        break;
      }
      case Token::kWord: {
        bool badFirst = false;
        const rtf::KeywordEntry* keyword = LookUp(word, badFirst);
        if (!keyword) {
          if (SkipText() == kEndOfInput) done = true;
          break;
        }
        const std::int32_t param = word.hasParam ? word.param : 0;
        // Here \s and \cs number the style being defined. They must be caught before
        // ApplyProperty, which would look the style up and fail because the sheet is not finished.
        if (keyword->kind == kKindProperty && (word.name == "s" || word.name == "cs")) {
          style.kind = word.name == "cs" ? 1 : 0;
          style.number = param;
          // The number comes with no base style, and \sbasedon after it sets one. The base is only
          // recorded; its properties are not merged into the style here.
          style.basedOn = kRtfNoBaseStyle;
          seen = true;
        } else if (keyword->kind == kKindProperty) {
          if (const int applied = ApplyProperty(*keyword, word, style.body, true); applied != kOk) code = applied;
          seen = true;
        } else if (keyword->kind == kKindDestination && keyword->index == kStyleSheet) {
          if (word.name == "additive") style.additive = true;
          else if (keyword->defaultValue == kStyleItemBasedOn) style.basedOn = param;
          else if (keyword->defaultValue == kStyleItemNext) style.next = param;
          else if (word.name == "keycode") code = ReadKeyCode(style);
          seen = true;
        } else if (keyword->kind == kKindDestination && keyword->index == kTabs) {
          ApplyTab(*keyword, word, style.body);
          seen = true;
        } else if (keyword->kind == kKindDestination && keyword->index == kBorders) {
          ApplyBorderWord(*keyword, word);
          seen = true;
        } else if (keyword->kind == kKindDestination && keyword->index == kFramePosition) {
          ApplyFramePosition(*keyword, word, style.body);
          seen = true;
        } else if (keyword->kind == kKindDestination && keyword->index != kCharacterSet &&
                   keyword->index != kNoEffect) {
          // A destination with no use in a style is dropped together with the rest of its group.
          code = SkipGroup(depth_);
        }
        if (code != kOk) done = true;
        break;
      }
      case Token::kEnd:
      case Token::kFailed:
        code = tokenCode;
        done = true;
        break;
    }
  }
  inStyleSheet_ = false;
  // From here on FindStyle answers, so \s and \cs in the text can be applied.
  styleSheetRead_ = true;
  return code;
}

// Handles the words of table rows, told apart by the default value. A row's cells are first
// defined from \trowd to the last \cellx; the text then follows, with \cell closing each cell and
// \row the row.
int CRtfReader::RunTableWord(const rtf::KeywordEntry& entry, const Word& word) {
  const std::int32_t d = entry.defaultValue;
  const std::int32_t param = word.hasParam ? word.param : 0;
  // The cell being defined stands just behind the finished ones. It is null when the row has the
  // most cells allowed, and further cell words are then ignored.
  RtfCellRecord* cell = cellCount_ < kRtfMaxCells ? &cells_[cellCount_] : nullptr;
  switch (d) {
    case 10:
      textSeen_ = true;
      // \trowd clears the row and all its cells, so nothing of the former definition carries over.
      row_ = RtfRowState{};
      for (RtfCellRecord& c : cells_) c = RtfCellRecord{};
      cellCount_ = 0;
      currentCell_ = 0;
      return kOk;
    case 20: row_.gap = param; return kOk;
    case 30: case 31: case 32: row_.alignment = d - 30; return kOk;
    case 40: case 41: row_.direction = d - 40; return kOk;
    case 50: currentBorder_ = &row_.top; return kOk;
    case 51: currentBorder_ = &row_.bottom; return kOk;
    case 52: currentBorder_ = &row_.left; return kOk;
    case 53: currentBorder_ = &row_.right; return kOk;
    case 54: currentBorder_ = &row_.insideHorizontal; return kOk;
    case 55: currentBorder_ = &row_.insideVertical; return kOk;
    case 60: row_.leftPosition = param; return kOk;
    case 70: row_.height = param; return kOk;
    case 80: row_.header = true; return kOk;
    case 90: row_.keep = true; return kOk;
    case 170:
      if (cell) {
        // The right boundary finishes a cell: its borders and shading were given before it. After
        // \cellx2000\cellx4000 there are two cells, and the next cell word starts the third.
        cell->rightBoundary = param;
        cell->boundaryGiven = true;
        ++cellCount_;
      }
      return kOk;
    case 171: {
      // An empty text goes to the builder before the row is closed.
      const int code = PassText(std::u16string(), state_.chars);
      if (code != kOk) return code;
      const int built = builder_.EndRow(row_);
      // Counting begins again at the first cell while the definition stays, so a following row
      // without \trowd uses the same cells.
      currentCell_ = 0;
      tableMode_ = 0;
      return built;
    }
    case 172:
      // A \cell beyond the defined cells is ignored, which keeps currentCell_ from passing
      // cellCount_.
      if (currentCell_ < cellCount_) {
        std::int32_t alignment = state_.para[rtf::kPaAlign];
        if (alignment == 4) alignment = 0;
        builder_.EndCell(cells_[currentCell_], alignment);
        ++currentCell_;
      }
      return kOk;
    default:
      break;
  }
  if (!cell) return kOk;
  if (d >= 101 && d <= 104) {
    cell->diagonalKind = d - 100;
    currentBorder_ = &cell->diagonal;
  } else if (d == 111 || d == 112) {
    cell->horizontalMerge = d - 110;
  } else if (d >= 130 && d <= 133) {
    // The order follows the values 130 to 133: top, left, bottom, right.
    RtfBorder* sides[] = {&cell->top, &cell->left, &cell->bottom, &cell->right};
    currentBorder_ = sides[d - 130];
  } else if (d == 140) {
    cell->patternColour = param;
  } else if (d == 150) {
    cell->backgroundColour = param;
  } else if (d == 160) {
    cell->shading = param;
  } else if (d >= 181 && d <= 187) {
    cell->pattern = d - 180;
  } else if (d >= 200 && d <= 204) {
    cell->textFlow = d - 200;
  } else if (d == 211 || d == 212) {
    cell->verticalMerge = d - 210;
  } else if (d >= 230 && d <= 232) {
    cell->verticalAlignment = d - 230;
  }
  return kOk;
}

// u passes its unit and skips the fallback that follows it: exactly as many
// characters as the group's uc says (a hexadecimal escape or a byte each).
void CRtfReader::RunUnicode(const rtf::KeywordEntry& entry, const Word& word) {
  const std::int32_t param = word.hasParam ? word.param : 0;
  switch (entry.defaultValue) {
    case 0: {
      SkipUnicodeFallback(unicodeSkip_);
      // RTF writes the unit as a signed 16-bit number, so larger ones come negative: -4064 gives
      // 0xF020.
      const std::u16string unit(1, static_cast<char16_t>(static_cast<std::uint32_t>(param) & 0xFFFFu));
      static_cast<void>(PassText(unit, state_.chars));  // the Unicode words report no code
      return;
    }
    case 1:
      // A negative count is taken as 0. The value is saved by PushGroup, so a change inside a
      // group ends with it.
      unicodeSkip_ = std::max(param, 0);
      return;
    case 3: {
      // The first part of upr is the text for readers without Unicode; ud after it holds the same text.
      // A damaged alternative is skipped as far as it goes; the next token reports the end.
      const int c = ReadByte();
      if (c == '{') {
        if (PushGroup() == kOk) static_cast<void>(SkipGroup(depth_));  // skipped as far as it goes
      } else {
        UnreadByte(c);
        static_cast<void>(SkipText());  // as above
      }
      return;
    }
    default:
      return;
  }
}

void CRtfReader::SkipUnicodeFallback(std::int32_t count) {
  while (count > 0) {
    const int c = ReadByte();
    if (c == kEnd) return;
    if (c == '{' || c == '}') {
      UnreadByte(c);
      return;
    }
    if (c == '\r' || c == '\n') continue;
    if (c == '\\') {
      const int next = ReadByte();
      if (next == '\'') {
        int value = 0;
        if (ReadHexDigits(value) == kNotLowerCase) return;
      } else if (IsLetter(next)) {
        // A control word ends the fallback: it is read as content.
        UnreadByte(next);
        UnreadByte('\\');
        return;
      }
    }
    --count;
  }
}

// Reads a shape for the text of its box alone. That text enters the document as ordinary content,
// and the rest of the shape is skipped to the end of its group.
void CRtfReader::ReadShape() {
  const std::int32_t base = depth_;
  for (;;) {
    Word word;
    int code = kOk;
    const Token token = NextToken(word, code);
    if (token == Token::kEnd || token == Token::kFailed) return;
    if (token == Token::kClose && depth_ < base) return;
    if (token != Token::kWord) continue;
    if (word.name == "shptxt") {
      ReadResultText(depth_);
      static_cast<void>(SkipGroup(base));  // an unclosed group ends the input: the caller's next token sees it
      return;
    }
    if (word.name == "shprslt") {
      // The result holds the shape again for readers that do not know shapes. Skipping it whole
      // keeps the text from appearing twice.
      if (SkipGroup(depth_) != kOk || depth_ < base) return;
    } else if (word.name == "shpinst") {
      // Just the text is skipped and not the group, because \shptxt stands inside it.
      if (SkipText() == kEndOfInput) return;
    }
  }
}

// ---- Fields ---------------------------------------------------------------

// What a field's loops do alike with a byte: line ends are not content, and
// braces open and close groups; the loop ends with the input, a group fault
// or the closing of the group it reads (below depth).
CRtfReader::GroupStep CRtfReader::StepGroup(int c, std::int32_t depth) {
  if (c == kEnd) return GroupStep::kEnded;
  if (c == '\r' || c == '\n') return GroupStep::kHandled;
  if (c == '{') return PushGroup() == kOk ? GroupStep::kHandled : GroupStep::kEnded;
  if (c == '}') return PopGroup() != kOk || depth_ < depth ? GroupStep::kEnded : GroupStep::kHandled;
  return GroupStep::kOther;
}

// Reads a field: the first word of the instruction decides its kind, and the kind decides what
// becomes of the result. An equation builds its output from the instruction, so its result is
// skipped. A symbol replaces the result, and kinds other than the index have the result read as
// text. The method reports no code; faults show in the input's end or in depth_.
void CRtfReader::ReadField() {
  const std::int32_t base = depth_;
  std::string instruction;
  int kind = kFieldIndex;
  std::int32_t instructionDepth = -1;
  bool processed = true;
  for (;;) {
    const int c = ReadByte();
    if (const GroupStep step = StepGroup(c, base); step != GroupStep::kOther) {
      if (step == GroupStep::kEnded) return;
      continue;
    }
    if (c == '\\') {
      const int next = PeekByte();
      if (IsLetter(next) || next == '*' || next == ':') {
        Word word;
        if (ReadWord(word) != kOk) return;
        bool badFirst = false;
        const rtf::KeywordEntry* entry = LookUp(word, badFirst);
        if (!entry) {
          if (SkipText() == kEndOfInput) return;
        } else if (entry->kind == kKindProperty) {
          static_cast<void>(ApplyProperty(*entry, word, state_, false));  // the field reader reports no code
        } else if (entry->kind == kKindFieldPart && entry->index == kInstruction) {
          instruction.clear();
          instructionDepth = depth_;
          processed = false;
        } else if (entry->kind == kKindFieldPart && entry->index == kResult) {
          const std::int32_t resultDepth = depth_;
          // An instruction that never yielded a name leaves processed false, and its result is
          // skipped as well.
          if (!processed || kind == kFieldIndex || kind == kFieldEquation) {
            if (SkipGroup(resultDepth) != kOk) return;
          } else if (kind == kFieldSymbol) {
            ReadSymbolResult(resultDepth);
          } else {
            ReadResultText(resultDepth);
          }
          if (depth_ < base) return;
        }
        continue;
      }
    }
    UnreadByte(c);
    const int code = ReadTextRun(state_.chars[rtf::kChF]);
    if (code == kEndOfInput) return;
    if (code != kTextReady && code != kBadTable) continue;
    // Appends what still fits under the limit. With the instruction full the count is 0 and the
    // text is dropped, so the subtraction cannot go below zero.
    instruction.append(bytes_, 0, kInstructionLimit - std::min(instruction.size(), kInstructionLimit));
    if (processed) continue;
    std::size_t p = 0;
    SkipSpaces(instruction, p);
    if (p >= instruction.size()) continue;
    std::string name;
    for (std::size_t q = p; q < instruction.size() && IsLetter(static_cast<unsigned char>(instruction[q])) &&
                            name.size() < static_cast<std::size_t>(kFieldWordLimit);
         ++q) {
      name += instruction[q];
    }
    if (name.empty()) {
      // An instruction that begins with an equals sign is a formula and has no name.
      kind = instruction[p] == '=' ? kFieldFormula : kFieldIndex;
    } else {
      bool equal = false, prefix = false;
      // The search starts at entry 1 and ends at the entry without a name.
      for (std::size_t k = 1; rtf::kFieldNames[k].name; ++k) {
        const std::string_view candidate = rtf::kFieldNames[k].name;
        if (candidate == name) {
          kind = rtf::kFieldNames[k].kind;
          equal = true;
          break;
        }
        prefix = prefix || candidate.starts_with(name);
      }
      // Formatting may split a name over runs. "SYM" is the beginning of a longer name, so the
      // kind stays open until the next run has added "BOL".
      if (!equal && prefix) continue;  // the name may go on in the next run
      if (!equal) kind = kFieldIndex;
    }
    processed = true;
    if (kind == kFieldEquation || kind == kFieldSymbol) {
      std::string rest = instruction.substr(p + name.size());
      if (!CollectInstruction(instructionDepth, rest)) return;
      if (kind == kFieldEquation) {
        RunEquation(rest);
      } else {
        RunSymbol(rest);
      }
    } else if (SkipGroup(instructionDepth) != kOk) {
      return;
    }
    if (depth_ < base) return;
  }
}

// The rest of an instruction group: its text (at most the instruction's
// limit), with the control words in it carried out as they come.
bool CRtfReader::CollectInstruction(std::int32_t depth, std::string& text) {
  // text may already hold the beginning, taken by ReadField. False means that the input ended or a
  // group or control word failed; on true the instruction's closing brace is still unread.
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return false;
    if (c == '\r' || c == '\n') continue;
    if (c == '{') {
      if (PushGroup() != kOk) return false;
      continue;
    }
    if (c == '}') {
      // The instruction group stays open while its text is worked on, so its formatting holds.
      if (depth_ <= depth) {
        UnreadByte(c);
        return true;
      }
      if (PopGroup() != kOk) return false;
      continue;
    }
    if (c == '\\') {
      // Words and the symbols that end a text run are carried out; other symbols are the instruction's text.
      const int next = PeekByte();
      if (IsLetter(next) || next == '*' || next == ':') {
        if (ReadControl() != kOk) return false;
        continue;
      }
    }
    UnreadByte(c);
    const int code = ReadTextRun(state_.chars[rtf::kChF]);
    if (code == kEndOfInput) return false;
    if (code == kTextReady || code == kBadTable) {
      text.append(bytes_, 0, kInstructionLimit - std::min(text.size(), kInstructionLimit));
    }
  }
}

// Reads the group at the given depth as body text until it closes, for a field's result and for
// the text of a shape.
void CRtfReader::ReadResultText(std::int32_t depth) {
  bool dropping = false;
  for (;;) {
    const int c = ReadByte();
    if (const GroupStep step = StepGroup(c, depth); step != GroupStep::kOther) {
      if (step == GroupStep::kEnded) return;
      continue;
    }
    if (c == '\\' && PeekByte() != '\'') {
      // After a fault no more text is passed on, but reading continues to the end of the group.
      // Stopping at once would leave its braces to the caller.
      if (ReadControl() != kOk) dropping = true;
      continue;
    }
    UnreadByte(c);
    const int code = ReadTextRun(state_.chars[rtf::kChF]);
    if (code == kEndOfInput) return;
    if (code == kNothingCollected || dropping) continue;
    if (code != kTextReady || PassText(units_, state_.chars) != kOk) dropping = true;
  }
}

// Reads the result group to its close and drops its text, then passes the character that RunSymbol
// prepared. By then the group's formatting has been undone, so the character takes the looks of
// the field around it.
void CRtfReader::ReadSymbolResult(std::int32_t depth) {
  for (;;) {
    const int c = ReadByte();
    if (c == kEnd) return;
    if (c == '{') {
      if (PushGroup() != kOk) return;
    } else if (c == '}') {
      if (PopGroup() != kOk) return;
      if (depth_ < depth) break;
    } else if (c == '\\' && PeekByte() != '\'') {
      if (ReadControl() != kOk) return;
    } else if (c != '\r' && c != '\n') {
      UnreadByte(c);
      if (ReadTextRun(state_.chars[rtf::kChF]) == kEndOfInput) return;
    }
  }
  if (symbolCode_ != 0) {
    std::int32_t font = defaultFont_;
    // With no font given the default font is used. A named font must be in the font table, or
    // nothing is written.
    bool found = !symbolFontGiven_;
    for (const RtfFontEntry& entry : fonts_) {
      if (symbolFontGiven_ && entry.name == symbolFont_) {
        font = entry.number;
        found = true;
        break;
      }
    }
    if (found) {
      RtfCharProps props = state_.chars;
      props[rtf::kChF] = font;
      const std::u16string units = ConvertToUnits(std::string(1, static_cast<char>(symbolCode_)), font);
      if (!units.empty()) static_cast<void>(PassText(units, props));  // the field reader reports no code
    }
  }
  // Cleared so that a later result cannot repeat this symbol.
  symbolCode_ = 0;
  symbolFont_.clear();
  symbolFontGiven_ = false;
}

// Takes the character code and the first font name from the instruction: 183 \f "Symbol" \s 10
// gives code 183 and the font Symbol.
void CRtfReader::RunSymbol(const std::string& arguments) {
  std::size_t p = 0;
  SkipSpaces(arguments, p);
  std::int32_t code = 0;
  symbolCode_ = 0;
  symbolFont_.clear();
  symbolFontGiven_ = false;
  // The low byte is the character, so 61623, which is 0xF0B7, also gives 183. With a low byte of 0
  // there is no symbol, and symbolCode_ stays 0.
  if (!ParseNumber(arguments, p, code) || (code & 0xFF) == 0) return;
  symbolCode_ = static_cast<std::uint8_t>(code & 0xFF);
  while (p < arguments.size()) {
    if (StartsWith(arguments, p, "\\f")) {
      p += 2;
      SkipSpaces(arguments, p);
      if (p >= arguments.size() || arguments[p] != '"') continue;
      const std::size_t close = arguments.find('"', p + 1);
      // A name without its closing quote runs to the end of the instruction.
      const std::string name = arguments.substr(p + 1, close == std::string::npos ? std::string::npos : close - p - 1);
      if (!symbolFontGiven_) {
        symbolFont_ = ToUnits16(name);
        symbolFont_.resize(std::min(symbolFont_.size(), kRtfNameUnits));
        symbolFontGiven_ = true;
      }
      p = close == std::string::npos ? arguments.size() : close + 1;
    } else {
      ++p;  // the size and other switches change nothing
    }
  }
}

// Passes bytes on as text in the current run's font and returns the number of units, which
// RunEquation adds up as the length of the base text. Nothing decoded or a refusal by the builder
// gives -1.
int CRtfReader::OutputBytes(const std::string& bytes) {
  const std::u16string units = ConvertToUnits(bytes, state_.chars[rtf::kChF]);
  if (units.empty() || PassText(units, state_.chars) != kOk) return -1;
  return static_cast<int>(units.size());
}

// The overstrike form of EQ: ruby over a base text, or a base text fitted
// evenly to a width. Anything it does not accept ends its output.
void CRtfReader::RunEquation(const std::string& s) {
  std::size_t p = 0;
  SkipSpaces(s, p);
  if (!StartsWith(s, p, "\\o")) return;
  p += 2;
  int alignment = 0;
  for (;;) {
    SkipSpaces(s, p);
    if (!StartsWith(s, p, "\\a") || p + 2 >= s.size()) break;
    const char which = s[p + 2];
    const int value = which == 'c' ? 0 : which == 'l' ? 1 : which == 'r' ? 2 : which == 'd' ? 3 : -1;
    // An unknown letter leaves p at the switch. The test for the opening parenthesis then fails,
    // and the equation has no output.
    if (value < 0) break;
    alignment = value;
    p += 3;
  }
  SkipSpaces(s, p);
  if (p >= s.size() || s[p] != '(') return;
  ++p;
  const std::int32_t fontSize = state_.chars[rtf::kChFs];
  std::string ruby;
  int rubyArgument = -1;
  bool rubyOver = false;
  std::int32_t width = -1;
  std::int32_t base = 0;
  auto output = [&](const std::string& text) {
    if (text.empty()) return true;
    const int n = OutputBytes(text);
    if (n < 0) return false;
    // base counts the units that went to the builder, which is how the ruby or the fitted text
    // learns how much text it covers.
    base += n;
    return true;
  };
  for (int argument = 0;; ++argument) {
    // An argument of spaces alone is fitted text as wide as they are.
    std::size_t q = p;
    std::int32_t spaces = 0;
    while (q < s.size()) {
      if (s[q] == ' ') {
        ++q;
      } else if (static_cast<unsigned char>(s[q]) == 0x81 && q + 1 < s.size() && static_cast<unsigned char>(s[q + 1]) == 0x40) {
        q += 2;
      } else {
        break;
      }
      ++spaces;
    }
    if (spaces > 0 && q < s.size() && (s[q] == ',' || s[q] == ')')) {
      // Half the font size for each space: six plain spaces at size 21 give 6 * 21 / 2 = 63.
      width = spaces * fontSize / 2;
      p = q;
    }
    while (p < s.size() && s[p] != ',' && s[p] != ')') {
      if (StartsWith(s, p, "\\s")) {
        p += 2;
        const bool raise = StartsWith(s, p, "\\up");
        if (!raise && (p + 3 > s.size() || s[p] != '\\')) return;
        p += 3;
        const std::size_t open = s.find('(', p);
        if (open == std::string::npos) return;
        const std::size_t close = s.find(')', open + 1);
        if (close == std::string::npos) return;
        const std::string text = s.substr(open + 1, close - open - 1);
        p = close + 1;
        if (raise && argument < 2 && !rubyOver) {
          // Raised text in a second argument means this is no ruby. The stored text and the new
          // one both go out as ordinary text, and rubyOver stops any later ruby. More raised text
          // in the same argument is joined to the ruby instead.
          if (rubyArgument >= 0 && rubyArgument != argument) {
            if (!output(ruby) || !output(text)) return;
            ruby.clear();
            rubyOver = true;
          } else {
            ruby.append(text, 0, kInstructionLimit - std::min(ruby.size(), kInstructionLimit));
            rubyArgument = argument;
          }
        } else {
          if (!raise) {
            // The waiting ruby goes out first, so the text keeps its order in the instruction.
            if (!output(ruby)) return;
            ruby.clear();
            rubyOver = true;
          }
          if (!output(text)) return;
        }
      } else if (StartsWith(s, p, "\\d")) {
        p += 2;
        SkipSpaces(s, p);
        if (!StartsWith(s, p, "\\fo")) return;
        p += 3;
        SkipSpaces(s, p);
        if (p < s.size() && s[p] == '"') {
          const std::size_t close = s.find('"', p + 1);
          if (close == std::string::npos) return;
          // The quoted string serves as a measure, half the font size for each byte of it.
          width = static_cast<std::int32_t>(close - p - 1) * fontSize / 2;
          p = close + 1;
        } else if (!ParseNumber(s, p, width)) {
          return;
        }
        SkipSpaces(s, p);
        if (!StartsWith(s, p, "()")) return;
        p += 2;
      } else if (s[p] == '\\') {
        return;
      } else {
        std::size_t end = p;
        while (end < s.size() && end - p < kTextPieceLimit && s[end] != ',' && s[end] != ')' && s[end] != '\\') {
          // A double-byte character is stepped over whole, since its trail byte could equal a
          // backslash and would end the piece in the middle of the character.
          end += IsLeadByte(static_cast<unsigned char>(s[end])) && end + 1 < s.size() ? 2 : 1;
        }
        if (!output(s.substr(p, end - p))) return;
        p = end;
      }
    }
    if (p >= s.size()) return;
    const char separator = s[p++];
    // The element is made after the second argument, once the base text is with the builder and
    // counted. Fitted text needs a width and the alignment 3; a waiting ruby goes before it.
    if (argument == 1) {
      const bool tableMode = tableMode_ != 0;
      if (!ruby.empty()) {
        const std::u16string units = ConvertToUnits(ruby, state_.chars[rtf::kChF]);
        static_cast<void>(builder_.InsertRubyElement(units, base, alignment, tableMode));  // no code from fields
        ruby.clear();
      } else if (width >= 0 && alignment == 3) {
        static_cast<void>(builder_.InsertFittedTextElement(base, width, tableMode));  // no code from fields
      }
    }
    if (separator == ')') break;
  }
  static_cast<void>(output(s.substr(p)));  // what stands after the arguments is ordinary text
}

// ---- Text to the builder ------------------------------------------------

int CRtfReader::PassCharacter(char16_t code) {
  if (tableMode_ != 0 && (code == 11 || code == 12)) return kOk;
  if (code == 0) return PassText(std::u16string(), state_.chars);
  if (code == 10 || code == 11 || code == 12 || code == 16) {
    // Break characters get the default looks at a fixed size instead of those of the run around
    // them.
    RtfCharProps props;
    RtfAssocProps assoc;
    SetCharDefaults(props, assoc);
    props[rtf::kChFs] = kBreakFontSize;
    return PassText(std::u16string(1, code), props);
  }
  return PassText(std::u16string(1, code), state_.chars);
}

// The one way by which text reaches the builder. Hidden text, capitals and the table state are
// settled here, so callers need not look at them.
int CRtfReader::PassText(std::u16string units, const RtfCharProps& props) {
  if (!builder_.HasFontTable()) return kCannotApply;
  textSeen_ = true;
  // Hidden text succeeds without output. The live state is tested and not props, so breaks and
  // quotes inside hidden text are left out too.
  if (state_.chars[rtf::kChV] != 0) return kOk;
  if (state_.chars[rtf::kChCaps] != 0 || state_.chars[rtf::kChScaps] != 0) {
    for (char16_t& unit : units) unit = platform::ToUpperUnit(unit);
  }
  const bool tableMode = tableMode_ != 0;
  // Text with no defined cell to hold it is dropped. After the last \cell of a row of two cells
  // currentCell_ is 2, so what stands before \row goes nowhere.
  if (tableMode && currentCell_ >= cellCount_) return kOk;
  // The addresses are compared, not the values: the associated looks are laid over the live run
  // alone, while breaks, quotes and symbols come with records of their own.
  if (&props != &state_.chars || props[rtf::kChDbch] != kDoubleByteRun) return builder_.AddText(units, props, tableMode);
  return builder_.AddText(units, WithAssociated(props, state_.assoc), tableMode);
}

// Writers give the looks of a double-byte run in the associated record
// (\dbch\ab\afs21): where \dbch selects the run, what that record sets
// stands over the plain record.
RtfCharProps CRtfReader::WithAssociated(const RtfCharProps& chars, const RtfAssocProps& assoc) {
  // Works on a copy, so state_ keeps the plain looks for the next run that is not double-byte. A
  // size equal to the default counts as not set: with \afs21 the run gets 21, and without it the
  // plain \fs stays.
  RtfCharProps out = chars;
  if (assoc[rtf::kAchAfs] != kDefaultFontSize && assoc[rtf::kAchAfs] > 0) out[rtf::kChFs] = assoc[rtf::kAchAfs];
  constexpr std::pair<int, int> kFlags[] = {
      {rtf::kAchAb, rtf::kChB}, {rtf::kAchAi, rtf::kChI}, {rtf::kAchAstrike, rtf::kChStrike},
      {rtf::kAchAoutl, rtf::kChOutl}, {rtf::kAchAshad, rtf::kChShad}};
  for (const auto& [from, to] : kFlags) {
    // A zero cannot be told from a flag that was never given, so the associated record can add
    // bold or italic but not take it away.
    if (assoc[from] != 0) out[to] = assoc[from];
  }
  return out;
}

}  // namespace mavo::ovmavo
