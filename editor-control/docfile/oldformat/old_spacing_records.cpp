// Records that shape a line's text in older bodies: evenly spacing in its
// two forms, regions and fillers.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kEvenSpacing = 7;
constexpr std::uint32_t kEvenSpacingFlags = 0x20D;
constexpr std::uint32_t kOldEvenSpacingFlags = 0x708;
constexpr std::uint16_t kEvenSpacingPartFlags = 3;
constexpr std::int16_t kPartRatio = 1024;
constexpr std::uint32_t kWidthInLayoutUnits = 0x10;
constexpr std::uint8_t kFontEscape = 0x11;
constexpr std::uint8_t kSizeEscape = 0x12;
constexpr char16_t kSpace = 0x20;
// A filler gives at most this many bytes.
constexpr std::int32_t kMostFillBytes = 256;

}  // namespace

// Keeps the record as an element: its tag, one open part, the part's text read as nested items,
// then the close. The record's width is a tenth of the tag's size, so width 12 becomes 120, and
// WriteEvenlySpacingRecord divides by 10 on the way back.
void COldBodyLoader::ReadEvenlySpacingRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr attr = kDefaultCharAttr;
  // The decoration has to be peeked here, before the Seek below moves the reader on to the part's
  // text.
  ApplyDecoration(nullptr, 0, in_.PeekDecoration(), attr);
  PartHead part;
  const std::int32_t partAt = start + static_cast<std::int32_t>(kElementHeadSize);
  ReadPartHeadAt(partAt, end, part);
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  PutElementTag(kEvenSpacing, kEvenSpacingFlags, head.width * 10, {}, attr);
  PutPartOpen(0, kEvenSpacingPartFlags);
  const std::int32_t textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  in_.Seek(textAt);
  // partLength counts the part head too, so the bytes left are those from textAt to the part's
  // end.
  ReadBodyItems(partAt + part.partLength - textAt, partAt + part.partLength);
  PutPartClose();
}

// No element is made for this form. A first pass over a copy of the text finds how many bytes fill
// the wanted width, a second reads just those bytes as ordinary items, and spaces make up the
// remaining cells.
void COldBodyLoader::ReadOldSpacingRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  FlushPendingSpaces();
  if (head.length < kElementHeadExSize) RaiseCodecError();
  const std::int32_t partAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  PartHead part;
  ReadPartHeadAt(partAt, end, part);
  const std::int32_t textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  const std::int32_t textBytes = part.partLength - static_cast<std::int32_t>(kPartHeadSize);
  const std::int32_t cellsWanted = head.width;
  // What of the text fills the width: its bytes b and cells k.
  std::vector<std::uint8_t> text(static_cast<std::size_t>(textBytes));
  CopyBytesAt(textAt, text);
  std::int32_t cells = 0;
  std::int32_t taken = 0;
  // 0 means that no size escape is pending; a character then counts its plain one or two cells.
  int scale = 0;
  while (cells != cellsWanted && taken < textBytes) {
    const std::uint8_t b = text[static_cast<std::size_t>(taken)];
    if (b == kFontEscape || b == kSizeEscape) {
      if (taken + 3 > textBytes) break;
      if (b == kSizeEscape) {
        const int code = text[static_cast<std::size_t>(taken) + 1] & 0xF;
        // The scale is a percentage: a two-byte character takes 1 cell at 50, 2 at 100 and 4 at
        // 200, while a single byte at 50 takes 0.
        scale = code == 1 ? 50 : code == 2 ? 200 : 100;
      }
      taken += 3;
      continue;
    }
    // A nested record counts by the width in its head and is stepped over whole. The lower bound
    // on its length also keeps the loop moving, since a length of 0 would never advance taken.
    if (b == kElementMarker) {
      ElementHead inner;
      if (taken + static_cast<std::int32_t>(kElementHeadSize) > textBytes ||
          DecodeElementHead(&text[static_cast<std::size_t>(taken)], kElementHeadSize, inner) == 0 ||
          inner.length < kElementHeadSize || taken + inner.length > textBytes) {
        RaiseCodecError();
      }
      cells += inner.width;
      taken += inner.length;
      continue;
    }
    const int n = std::max(OldCharLength(b), 1);
    if (taken + n > textBytes) break;
    if (n >= 2) {
      const std::int32_t c = scale > 0 ? scale * 2 / 100 : 2;
      // A wide character that would cross the edge is left out. With 5 cells wanted and three
      // two-cell characters, two are taken for 4 cells and one space fills the fifth.
      if (cells + c > cellsWanted) break;
      cells += c;
    } else {
      cells += scale > 0 ? scale / 100 : 1;
    }
    // A size escape counts for the next character only.
    scale = 0;
    taken += n;
  }
  const std::uint32_t flags = textFlags_;
  // The flag holds just for the nested read. The old flags must be back before the padding loop,
  // which tests them for ruled rows.
  textFlags_ |= kInOldSpacing;
  in_.Seek(textAt);
  if (taken > 0) ReadBodyItems(taken, textAt + textBytes);
  textFlags_ = flags;
  for (std::int32_t i = cells; i < cellsWanted; ++i) {
    if ((textFlags_ & kRuledArrays) != 0) {
      // Inside a ruled row the padding is only counted, not put into the text.
      ++heldSpaces_;
    } else {
      out_.PutDefault(kSpace);
    }
  }
}

// Makes no element: the text is read in place with kInRegion set and regionEnd_ at the part's last
// byte. Flags, end and depth are all put back afterwards, so a region inside another leaves the
// outer one's state intact.
void COldBodyLoader::ReadRegionRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  FlushPendingSpaces();
  const std::int32_t partAt = start + static_cast<std::int32_t>(kElementHeadSize);
  PartHead part;
  ReadPartHeadAt(partAt, end, part);
  const std::int32_t textAt = partAt + static_cast<std::int32_t>(kPartHeadSize);
  // The region's text counts at the level of its record.
  --depth_;
  const std::uint32_t flags = textFlags_;
  const std::int32_t outerEnd = regionEnd_;
  textFlags_ |= kInRegion;
  regionEnd_ = partAt + part.partLength - 1;
  in_.Seek(textAt);
  ReadBodyItems(partAt + part.partLength - textAt, partAt + part.partLength);
  textFlags_ = flags;
  regionEnd_ = outerEnd;
  ++depth_;
}

// Turns a filler into plain text of a fixed byte width. After the long head come extraLength bytes
// of strings, then a part head whose first value is the width, then optionally the byte to fill
// with.
void COldBodyLoader::ReadFillRecord(const ElementHead& head, std::int32_t start) {
  const std::int32_t end = start + head.length;
  CharAttr unused = kDefaultCharAttr;
  const ElementHeadEx ex = ReadLongHead(head, unused);
  // A filler longer than the reader holds gives nothing.
  if (head.length > kMostFillBytes) return;
  const std::int32_t dataAt = start + static_cast<std::int32_t>(kElementHeadExSize);
  const std::int32_t partAt = dataAt + ex.extraLength;
  PartHead part;
  ReadPartHeadAt(partAt, end, part);
  std::vector<std::uint8_t> data(ex.extraLength);
  CopyBytesAt(dataAt, data);
  const std::int32_t width = std::clamp<std::int32_t>(part.values[0], 0, kMostFillBytes);
  // A space fills unless the part has text, of which only the first byte is used.
  std::vector<std::uint8_t> fillByte(1, ' ');
  if (part.partLength > static_cast<std::int32_t>(kPartHeadSize)) {
    CopyBytesAt(partAt + static_cast<std::int32_t>(kPartHeadSize), fillByte);
  }
  // The second of the NUL-separated strings, whole characters up to the width.
  std::string filled;
  // Skips the first string and its NUL. Without any NUL, at ends at the data's size and the result
  // is all fill. For A, NUL, B, C, NUL with width 5 and no fill byte, the text is BC and three
  // spaces.
  std::size_t at = std::find(data.begin(), data.end(), std::uint8_t{0}) - data.begin();
  if (at < data.size()) ++at;
  while (at < data.size() && data[at] != 0) {
    const auto n = static_cast<std::size_t>(std::max(OldCharLength(data[at]), 1));
    if (at + n > data.size() || filled.size() + n > static_cast<std::size_t>(width)) break;
    filled.append(reinterpret_cast<const char*>(&data[at]), n);
    at += n;
  }
  // The loop never passes width, so this only lengthens the text.
  filled.resize(static_cast<std::size_t>(width), static_cast<char>(fillByte[0]));
  FlushPendingSpaces();
  NoteMarkPositions(start + 1);
  const std::u16string units = platform::AnsiToUnicode(filled);
  PutPartText(std::u16string_view(units).substr(0, kMostFillBytes));
}

// Writes the text first, because both heads need lengths known only afterwards. The heads are then
// inserted at start in reverse order: the part head before the text, then the element head before
// the part head.
void COldBodySaver::WriteEvenlySpacingRecord(std::int32_t pos) {
  if ((openMask_ & ~(kOpenRegion | kOpenIndexRange)) != 0) Abort(kCodecCannotWrite);
  CTextElements elements(store_);
  std::uint32_t flags = 0;
  if (!elements.GetElementFlags(pos, flags)) RaiseCodecError();
  const std::int32_t size = elements.GetElementSubtype(pos);
  // A width in layout units counts the laid-out line's pitches.
  const std::int32_t width = (flags & kWidthInLayoutUnits) != 0 ? LaidOutCells(pos, size, false) : size / 10;
  const std::int32_t start = out_.Position();
  // While this bit is set, an evenly spacing element inside the text fails the check at the top.
  openMask_ |= kOpenEvenSpacing;
  std::int32_t textWidth = 0;
  const std::int32_t bytes = WritePartText(elements.FindPart(pos, 0), textWidth);
  openMask_ &= ~kOpenEvenSpacing;
  // Text exactly as wide as the element is accepted; only wider text is refused.
  if (width < textWidth) Abort(kSpacingTooNarrow);
  InsertPartHead(start, bytes, textWidth, 0, kPartRatio);
  const std::int32_t total = static_cast<std::int32_t>(kElementHeadSize + kPartHeadSize) + bytes;
  // The head's length field has 16 bits, so a longer record is refused, not cut.
  if (total > 0xFFFF) Abort(kCodecCannotWrite);
  ElementHead head;
  head.marker = kElementMarker;
  head.headFlags = 4;
  head.length = static_cast<std::uint16_t>(total);
  head.width = static_cast<std::uint16_t>(std::clamp(width, 0, 0xFFFF));
  head.kind = kEvenSpacing;
  head.flags = kOldEvenSpacingFlags;
  std::uint8_t encoded[kElementHeadSize] = {};
  EncodeElementHead(head, encoded);
  CharAttr attr = kDefaultCharAttr;
  static_cast<void>(store_->GetCharAttr(pos, attr));  // none there: the default look
  std::uint32_t words[kElementHeadSize] = {};
  // Only the first byte of the head carries the look; the other words stay zero.
  words[0] = MakeDecorationWordEx(attr);
  out_.InsertAt(start, static_cast<std::int32_t>(kElementHeadSize), encoded, words);
}

}  // namespace mavo::ovmavo::oldformat
