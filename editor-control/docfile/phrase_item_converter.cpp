/*
 * Turns one phrase item, old byte-coded text with a name and decoration words, into characters and
 * element tags in a text store. Open copies and splits the item, ReadName decodes its name, and
 * Convert walks the body once, after which another Convert needs a new Open. ConvertRange picks a
 * reader by the next byte, and the element readers come back to it through ConvertUpTo for their
 * inner text. They share the read position at_ and the state_ bits that tell characters where they
 * stand. Output goes in just before the store's last unit, and malformed data throws CodecError,
 * which Convert answers as false.
 */
#include "editor-control/docfile/phrase_item_converter.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr std::uint8_t kElementMarker = 0x1E;
constexpr std::uint8_t kLineRecordMarker = 0x1F;
// One code byte and a 16-bit little-endian value.
constexpr std::size_t kEscapeSize = 3;
constexpr std::size_t kWordSize = 4;
// Words with either bit are no decoration of the byte.
constexpr std::uint32_t kWordIgnored = 0x80008000u;
constexpr std::size_t kElementHeadSize = 12;
constexpr std::size_t kShortHeadSize = 4;
constexpr std::size_t kRegionHeadSize = 24;
constexpr std::size_t kElementHeadExSize = 30;
constexpr std::size_t kPartHeadSize = 12;
constexpr std::size_t kMaxButtonData = 256;
constexpr std::size_t kMaxButtonTag = 255;
// Unit 0 takes the leading number, unit 1 stays zero, and the tag fills units 2 to 51: 2 + 50 =
// 52.
constexpr std::int32_t kButtonPayloadUnits = 52;
constexpr std::size_t kButtonTagUnits = 50;
constexpr std::uint16_t kRubyKind = 5;
constexpr std::uint16_t kEvenSpacingKind = 7;
constexpr std::uint16_t kRegionKind = 8;
constexpr std::uint16_t kVariableSpaceKind = 9;
constexpr std::uint16_t kDocumentButtonKind = 34;
constexpr std::uint32_t kRubyFlags = 0x2000205;
constexpr std::uint32_t kEvenSpacingFlags = 0x20D;
constexpr std::uint32_t kVariableSpaceFlags = 0x90000F;
constexpr std::uint32_t kDocumentButtonFlags = 0x110417;
constexpr std::uint32_t kRubyOpenBit = 1u << 10;
constexpr char16_t kVariableSpacePayload[] = {0, 2, 0, 0, 0};
constexpr char16_t kVariableSpaceUnit = 5;

}  // namespace

// The item holds the name field, a 16-bit body length, the body, and then one 32-bit word for each
// body byte. Store and font table are kept by pointer, so both must live until Convert has ended.
bool PhraseItemConverter::Open(const BlockArrayRef& items, std::uint16_t item, CTextStore& store,
                               CFontTable& fonts) {
  state_ = 0;
  at_ = 0;
  const std::uint32_t length = items.GetByteLength(item);
  item_ = {};
  body_ = {};
  if (length < kBodyOffset) return false;
  // The accessor hands out copies; the converter keeps its own.
  owned_.resize(length);
  if (items.ReadBytes(item, 0, length, owned_.data()) != length) return false;
  // The spans point into owned_, so it must not be resized while they are in use.
  item_ = owned_;
  const std::size_t bodyLength = GetLE16(item_.data() + kNameSize);
  if (bodyLength > item_.size() - kBodyOffset) return false;
  body_ = item_.subspan(kBodyOffset, bodyLength);
  // Words the item does not hold count as none.
  const std::size_t wordsAt = kBodyOffset + bodyLength;
  // With a 10-byte body and 25 bytes after it, 25 are kept; they give whole words for body bytes 0
  // to 5, and WordAt answers 0 for the rest.
  words_ = item_.subspan(wordsAt, std::min(item_.size() - wordsAt, bodyLength * kWordSize));
  store_ = &store;
  fonts_ = &fonts;
  // Font numbers belong to one item, so the map starts empty each time.
  fontMap_.Clear();
  fontMap_.SetFontTable(&fonts);
  return true;
}

bool PhraseItemConverter::ReadName(char16_t* dest, std::size_t capacity) {
  if (item_.size() < kNameSize) return false;
  std::span<const std::uint8_t> name = item_.first(kNameSize);
  std::size_t bytes = 0;
  while (bytes < name.size() && name[bytes] != 0) ++bytes;
  // The name ends at its first zero byte or fills the field; dest must have room for at least one
  // unit more than the name has bytes.
  if (bytes >= capacity) return false;
  return oldformat::ConvertOldName(name.first(bytes), dest) > 0;
}

// On malformed data the text inserted so far stays in the store; nothing is rolled back here.
bool PhraseItemConverter::Convert() {
  if (!store_) return false;
  bool ok = true;
  try {
    ConvertRange(body_.size());
  } catch (const CodecError&) {
    ok = false;
  }
  store_ = nullptr;
  fonts_ = nullptr;
  return ok;
}

// Checks and looks ahead without moving at_. Comparing with the remaining size keeps the sum of
// at_ and count from overflowing.
std::span<const std::uint8_t> PhraseItemConverter::Need(std::size_t count) {
  if (count > body_.size() - at_) throw CodecError{};
  return body_.subspan(at_, count);
}

// Answers the bytes passed over, which can exceed count, because Need measures against the body's
// end. ConvertElement sets at_ to its record's end afterwards.
std::size_t PhraseItemConverter::ConvertRange(std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const std::uint8_t next = Need(1)[0];
    std::size_t step = 0;
    if (next == kElementMarker) {
      step = ConvertElement();
    } else if (next == kLineRecordMarker) {
      step = SkipLineRecord();
    } else {
      step = ConvertCharacter();
    }
    done += step;
  }
  return done;
}

std::size_t PhraseItemConverter::ConvertCharacter() {
  const std::size_t start = at_;
  CharAttr attr = kDefaultCharAttr;
  platform::TexFontBlock block{};
  bool hasBlock = false;
  // Escapes apply to the one character after them, since attr starts from the defaults each time.
  // Several may stand in a row, and the last font that resolves wins.
  while (Need(1)[0] == kFontEscape || Need(1)[0] == kSizeEscape) {
    const std::span<const std::uint8_t> escape = Need(kEscapeSize);
    const std::uint16_t value = GetLE16(escape.data() + 1);
    if (escape[0] == kFontEscape) {
      if (const std::uint16_t id = fontMap_.ResolveOldFont(value); id != oldformat::OldFontMap::kNoFont) {
        attr.fontId = id;
        attr.flags |= kCharAttrMayDiffer;
        hasBlock = fontMap_.GetOldFontBlock(value, block) == 1;
      }
    } else if (!(state_ & kInRubyText)) {
      oldformat::ApplySizeWord(value, attr, false);
    }
    at_ += kEscapeSize;
  }
  const std::size_t first = at_;
  const std::span<const std::uint8_t> bytes = Need(oldformat::OldCharLength(Need(1)[0]));
  char16_t unit = u' ';
  const int result = oldformat::ConvertOldChar(bytes, hasBlock ? &block : nullptr, unit);
  at_ += bytes.size();
  // A character that cannot be converted adds nothing, but its bytes still count as read, so the
  // walk goes on behind it.
  if (result < 0) return at_ - start;
  if (result > 0) {
    // An external character takes the font the text library has for it.
    const std::uint16_t id = fontMap_.MapTextLibraryFont(result);
    if (id == oldformat::OldFontMap::kNoFont) {
      unit = u' ';
    } else {
      attr.fontId = id;
      attr.flags |= kCharAttrMayDiffer;
    }
  }
  // The word is looked up at the character's first byte, not at its escapes: with an escape at 4
  // and the character at 7, word 7 applies, bytes 28 to 31 of the words.
  if (const std::uint32_t word = WordAt(first); word != 0 && (word & kWordIgnored) == 0) {
    oldformat::ApplyDecorationWord(bytes, word, attr);
  }
  if (state_ & kInRegion) {
    CharAttrRef(attr).SetSwitch20(true, false);
    CharAttrRef(attr).SetSwitch22(true, false);
  }
  Append(unit, attr);
  return at_ - start;
}

std::uint32_t PhraseItemConverter::WordAt(std::size_t at) const {
  return at * kWordSize + kWordSize <= words_.size() ? GetLE32(words_.data() + at * kWordSize) : 0;
}

std::size_t PhraseItemConverter::ConvertElement() {
  const std::span<const std::uint8_t> bytes = Need(kElementHeadSize);
  Head head;
  head.start = at_;
  head.length = GetLE16(bytes.data() + 2);
  head.width = GetLE16(bytes.data() + 4);
  head.kind = GetLE16(bytes.data() + 6);
  head.flags = GetLE32(bytes.data() + 8);
  // A record shorter than its own head could never be stepped over.
  if (head.length < kElementHeadSize) throw CodecError{};
  // With the whole record inside the body, the readers below can index up to its end.
  Need(head.length);
  switch (head.kind) {
    case kRubyKind: ReadRuby(head); break;
    case kEvenSpacingKind: ReadEvenSpacingElement(head); break;
    case kVariableSpaceKind: ReadVariableSpaceElement(head); break;
    case kDocumentButtonKind: ReadDocumentButtonElement(head); break;
    case kRegionKind:
      if (head.length < kRegionHeadSize) throw CodecError{};
      at_ = head.start + kRegionHeadSize;
      // A region writes no element of its own; its text goes in as ordinary characters that carry
      // two extra switches.
      state_ |= kInRegion;
      ConvertUpTo(head.start + head.length);
      state_ &= ~kInRegion;
      break;
    // Other kinds are stepped over and leave nothing in the store.
    default: break;
  }
  at_ = head.start + head.length;
  return head.length;
}

void PhraseItemConverter::ReadEvenSpacingElement(const Head& head) {
  if (head.length < kRegionHeadSize) throw CodecError{};
  // The width is stored tenfold, so 12 becomes 120. Header, open tag, text and close tag each go
  // in before the last unit, so the order of calls is the order in the store.
  WriteElement(kEvenSpacingKind, kEvenSpacingFlags, static_cast<std::uint16_t>(head.width * 10), nullptr, 0);
  OpenPart(0, 3);
  at_ = head.start + kRegionHeadSize;
  ConvertUpTo(head.start + head.length);
  ClosePart();
}

void PhraseItemConverter::ReadVariableSpaceElement(const Head& head) {
  WriteElement(kVariableSpaceKind, kVariableSpaceFlags, static_cast<std::uint16_t>(head.width * 10),
               kVariableSpacePayload, 5);
  OpenPart(0, 1);
  Append(kVariableSpaceUnit, kDefaultCharAttr);
  ClosePart();
}

// The ruby text's part comes first, the base text's part (value 0 at offset 6)
// last; parts between them are stepped over. The base text is converted
// first, then the ruby text.
void PhraseItemConverter::ReadRuby(const Head& head) {
  const std::size_t end = head.start + head.length;
  std::size_t part = head.start + kElementHeadExSize;
  if (part + kPartHeadSize > end) throw CodecError{};
  const auto partLength = [&](std::size_t at) {
    const std::int16_t n = static_cast<std::int16_t>(GetLE16(body_.data() + at + 2));
    // The length counts the part's own 12-byte head. Refusing less, including values negative as
    // signed 16 bits, keeps the search below moving forward.
    if (n < static_cast<std::int16_t>(kPartHeadSize) || at + static_cast<std::size_t>(n) > end) throw CodecError{};
    return static_cast<std::size_t>(n);
  };
  const std::size_t rubyStart = part + kPartHeadSize;
  const std::size_t rubyEnd = part + partLength(part);
  part = rubyEnd;
  // With the record at 0 and a first part of 20 bytes at 30, the ruby text is 42 to 50. The next
  // part starts at 50, and if its value at 56 is 0, the base text runs from 62 to the record's
  // end.
  while (true) {
    if (part + kPartHeadSize > end) throw CodecError{};
    if (GetLE16(body_.data() + part + 6) == 0) break;
    part += partLength(part);
  }
  const bool open = (head.flags & kRubyOpenBit) != 0;
  WriteElement(kRubyKind, kRubyFlags, 0, nullptr, 0);
  // The open bit adds 2 to the flags of both parts: 1 becomes 3 here, and 128 becomes 130 for the
  // ruby part.
  OpenPart(0, open ? 3 : 1);
  at_ = part + kPartHeadSize;
  ConvertUpTo(end);
  ClosePart();
  OpenPart(1, open ? 130 : 128);
  at_ = rubyStart;
  state_ |= kInRubyText;
  ConvertUpTo(rubyEnd);
  state_ &= ~kInRubyText;
  ClosePart();
}

void PhraseItemConverter::ReadDocumentButtonElement(const Head& head) {
  const std::span<const std::uint8_t> headEx = Need(kElementHeadExSize);
  const std::size_t extraLength = GetLE16(headEx.data() + 28);
  // With 40 bytes of extra data the caption starts 30 + 40 + 12 = 82 bytes into the record.
  // Checking this against the record's length first also keeps the extra data inside it.
  const std::size_t captionStart = head.start + kElementHeadExSize + extraLength + kPartHeadSize;
  if (captionStart > head.start + head.length) throw CodecError{};
  // The fixed data is read into a work area of its own size at most; the rest is stepped over.
  const std::span<const std::uint8_t> extra =
      body_.subspan(head.start + kElementHeadExSize, std::min(extraLength, kMaxButtonData));
  char16_t payload[kButtonPayloadUnits] = {};
  // With fewer than 2 bytes there is no number to read, and the payload stays all zero.
  if (extra.size() >= 2) {
    payload[0] = GetLE16(extra.data());
    const std::string_view text(reinterpret_cast<const char*>(extra.data() + 2), extra.size() - 2);
    std::u16string tag = platform::AnsiToUnicode(text.substr(0, text.find('\0')));
    if (tag.size() > kMaxButtonTag) tag.resize(kMaxButtonTag);
    // At most 50 units of the tag are taken; a shorter one is followed by the zeros of the
    // payload.
    std::copy_n(tag.begin(), std::min(tag.size(), kButtonTagUnits), payload + 2);
  }
  WriteElement(kDocumentButtonKind, kDocumentButtonFlags, 0, payload, kButtonPayloadUnits);
  OpenPart(0, 1);
  at_ = captionStart;
  ConvertUpTo(head.start + head.length);
  ClosePart();
}

void PhraseItemConverter::WriteElement(std::uint16_t kind, std::uint32_t flags, std::uint16_t value,
                                       const char16_t* payload, std::int32_t n) {
  CElementEditor elements(store_, nullptr);
  // Zero units inserted means the store refused the header. Throwing ends the whole conversion, so
  // no part tags follow without their element.
  if (elements.InsertElementHeader(store_->Count() - 1, kind, flags, value, payload, n, &kDefaultCharAttr) == 0) {
    throw CodecError{};
  }
}

void PhraseItemConverter::OpenPart(std::uint16_t part, std::uint16_t flags) {
  CElementEditor elements(store_, nullptr);
  if (elements.InsertPartOpenTag(store_->Count() - 1, part, flags, &kDefaultCharAttr, nullptr) == 0) {
    throw CodecError{};
  }
}

void PhraseItemConverter::ClosePart() {
  CElementEditor elements(store_, nullptr);
  if (elements.InsertPartCloseTag(store_->Count() - 1) == 0) throw CodecError{};
}

void PhraseItemConverter::ConvertUpTo(std::size_t end) {
  // The test keeps the unsigned difference from wrapping when at_ is already at or past end; an
  // empty range converts nothing.
  if (at_ < end) ConvertRange(end - at_);
}

std::size_t PhraseItemConverter::SkipLineRecord() {
  const std::span<const std::uint8_t> head = Need(kShortHeadSize);
  const std::int16_t length = static_cast<std::int16_t>(GetLE16(head.data() + 2));
  // The length includes the 4-byte head, so a smaller or negative value is refused; zero would
  // leave ConvertRange at the same byte forever.
  if (length < static_cast<std::int16_t>(kShortHeadSize)) throw CodecError{};
  Need(static_cast<std::size_t>(length));
  at_ += static_cast<std::size_t>(length);
  return static_cast<std::size_t>(length);
}

void PhraseItemConverter::Append(char16_t unit, const CharAttr& attr) {
  // Count() - 1 is the place before the last unit, so the store must already hold that unit.
  if (store_->InsertUnits(store_->Count() - 1, 1, &unit, &attr) != 1) throw CodecError{};
}

}  // namespace mavo::ovmavo
