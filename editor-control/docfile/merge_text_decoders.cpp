/*
 * Turns the bytes or units of a merge source into field values, in three forms: record text with
 * nested tagged elements, plain or delimited Shift-JIS text, and the units of a current document.
 * Each decoder loops over single elements and moves its position only when the element can be
 * handled, so a call that stops early reports what it consumed and is given the rest again.
 * Separators go through SeparatorEndsRecord, which counts fields and chooses between a field end
 * and a record end. Open levels, bytes still to skip, the open quote and the counters live in
 * members between calls, so ResetDecoders has to run before an unrelated source.
 */
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "editor-control/docfile/merge_char_codes.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_elements.h"
#include "platform/text/char_width.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kWideSpace = 0x3000;
constexpr char16_t kDownTriangle = 0x25BC;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kFf = 0x0C;
constexpr std::uint8_t kEof = 0x1A;

// The second range holds the one-byte codes that lie between the two lead-byte ranges below, so no
// byte passes both tests.
bool IsPrintableSingle(std::uint8_t b) { return (b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF); }
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// A code above 0xFF is converted as two bytes, high byte first, a smaller one as a single byte.
// Only the first unit of the conversion is kept, and a space stands in when there is none, so a
// code gives exactly one unit.
char16_t FromCodePage(std::uint16_t code) {
  char bytes[2] = {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::u16string text = code > 0xFF ? platform::AnsiToUnicode(std::string_view(bytes, 2))
                                          : platform::AnsiToUnicode(std::string_view(bytes + 1, 1));
  return text.empty() ? char16_t{0x20} : text[0];
}

// A unit written as kMergeUnitEscape and its four hex digits.
bool EscapedUnit(const std::uint8_t* p, std::size_t avail, char16_t& unit) {
  // All digits must be present and upper case; on any failure unit stays untouched and the caller
  // treats the first byte as an ordinary one. The digits 3, 0, 4, 2 build up as 3, 48, 772, 12354,
  // which is 0x3042.
  if (avail < kMergeUnitEscapeLength || p[0] != kMergeUnitEscape) return false;
  unsigned value = 0;
  for (std::size_t i = 1; i < kMergeUnitEscapeLength; ++i) {
    const std::uint8_t c = p[i];
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return false;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  unit = static_cast<char16_t>(value);
  return true;
}

// What one element of the record text gives, in both forms; width is its
// width in half-width cells (the bytes of the byte form).
struct Piece {
  std::size_t consumed = 0;
  char16_t units[2] = {};
  std::size_t unitCount = 0;
  std::uint8_t bytes[2] = {};
  std::size_t byteCount = 0;
  // Written ahead of the separator or the characters, and added to width only once they have been
  // written.
  std::size_t fillerSpaces = 0;
  std::size_t width = 0;
  bool separator = false;
  bool sizeTag = false;  // 0x11 and 0x12: no width, the half-width state kept
  bool openLevel = false;
  std::uint16_t levelTotal = 0;
  std::uint8_t levelTarget = 0;
  std::uint32_t skipAfter = 0;  // of consumed, bytes past the input's end

  // The code sets the byte form and the width: two cells above 0xFF, else one. Unit and code need
  // not name the same character, so a caller can give the byte form a substitute.
  void Unit(char16_t u, std::uint16_t code) {
    units[0] = u;
    unitCount = 1;
    if (code > 0xFF) {
      bytes[0] = static_cast<std::uint8_t>(code >> 8);
      bytes[1] = static_cast<std::uint8_t>(code & 0xFF);
      byteCount = 2;
    } else {
      bytes[0] = static_cast<std::uint8_t>(code);
      byteCount = 1;
    }
    width = byteCount;
  }
  // 0x8140 is the wide space in Shift-JIS; its two bytes keep the columns of the byte form where a
  // double-width character stood.
  void WideSpace() { Unit(kWideSpace, 0x8140); }
  void Space() { Unit(u' ', 0x20); }
};

// Total of the record's nested head: where its content (or the record
// that decides its filler) starts.
std::size_t ElementHeaderLength(const std::uint8_t* p, std::uint8_t flags) {
  // The header length depends on the flags. With 0x04 but not 0x01 it is fixed at 12; with both,
  // bit 0 of byte 12 selects the stored length, and otherwise flag 0x02 adds a variable part, so a
  // word of 10 at offset 28 gives 40. The caller makes sure the longer head is in the input before
  // coming here with both flags and without 0x80.
  if (flags & 0x80) return GetLE16(p + 6) != 0 ? GetLE16(p + 2) : 12;
  if (flags & 0x04) {
    if (!(flags & 0x01)) return 12;
    if (p[12] & 1) return GetLE16(p + 2);
    if (flags & 0x02) return static_cast<std::size_t>(GetLE16(p + 28)) + 30;
    return 30;
  }
  return GetLE16(p + 2);
}

}  // namespace

// Restarts the count within the current record; the number of records counted so far is left
// alone.
void CMergeSourceReader::SetFieldCount(std::uint16_t fieldsPerRecord) {
  fieldsPerRecord_ = fieldsPerRecord;
  counting_ = fieldsPerRecord != 0;
  fieldCounter_ = 0;
}

bool CMergeSourceReader::SetLineBreakMarker(std::span<const std::uint8_t> marker) {
  // A refused marker leaves the previous one in force. An empty one is accepted and turns the
  // marker test off, since the decoder tests only for a length above 0.
  if (marker.size() > kMaxMarker) return false;
  marker_.fill(0);
  std::copy(marker.begin(), marker.end(), marker_.begin());
  markerLength_ = static_cast<std::uint16_t>(marker.size());
  return true;
}

// The settings (kind, delimited, field count, marker) and the splitter's state are kept; only what
// belongs to the text being read is cleared.
void CMergeSourceReader::ResetDecoders() {
  fieldCounter_ = 0;
  recordCounter_ = 0;
  depth_ = 0;
  levels_ = {};
  skipNextFe_ = false;
  halfState_ = 0;
  pendingSkip_ = 0;
  inTagSkip_ = false;
  quote_ = 0;
}

bool CMergeSourceReader::SeparatorEndsRecord() {
  if (!counting_) return false;
  // With 3 fields per record the first two separators return false and the third returns true,
  // sets the counter back to 0 and counts the record. Each call counts, so it may run only when
  // its separator is certain to be written.
  if (++fieldCounter_ < fieldsPerRecord_) return false;
  fieldCounter_ = 0;
  ++recordCounter_;
  return true;
}

std::size_t CMergeSourceReader::MissingFieldSteps() const {
  // With 5 fields per record and 2 already ended, 3 steps are left: two field ends and the record
  // end. In other modes a line end is a single separator, whatever the counter says.
  if (counting_ && DelimitedMode() && fieldCounter_ < fieldsPerRecord_) {
    return static_cast<std::size_t>(fieldsPerRecord_ - fieldCounter_);
  }
  return 1;
}

MergeDecodeResult CMergeSourceReader::DecodeRecordText(std::span<const std::uint8_t> in, std::span<char16_t> out) {
  return DecodeRecordForm(in, out.data(), nullptr, out.size());
}

MergeDecodeResult CMergeSourceReader::DecodeRecordTextBytes(std::span<const std::uint8_t> in,
                                                           std::span<std::uint8_t> out) {
  return DecodeRecordForm(in, nullptr, out.data(), out.size());
}

bool CMergeSourceReader::FinishLevels(std::span<const std::uint8_t> in, std::size_t& pos, std::uint8_t* bytes,
                                      std::size_t& produced, std::size_t room) {
  while (depth_ > 0) {
    Level& level = levels_[depth_];
    // The element's input ran out before its width was reached. With a target of 10 and 6 cells
    // produced, the byte form gets 4 spaces; the unit form writes nothing and just counts the
    // width as reached.
    if (level.consumed >= level.total && level.produced < level.target) {
      const std::size_t missing = static_cast<std::size_t>(level.target - level.produced);
      if (bytes) {
        // The byte form keeps the columns: the missing width as spaces.
        if (room - produced < missing) return false;
        std::memset(bytes + produced, ' ', missing);
        produced += missing;
      }
      level.produced = level.target;
    }
    // Input and width are both still open, so the decoder has to read the next element of this
    // level.
    if (level.produced < level.target) return true;
    // The width is reached but the element has input left, which is passed over. With 10 bytes
    // left and 4 in the buffer, consumed grows by 4 and the call returns false; the next call
    // skips the other 6.
    const std::size_t rest = level.total > level.consumed ? level.total - level.consumed : 0;
    const std::size_t take = std::min(rest, in.size() - pos);
    pos += take;
    level.consumed = static_cast<std::uint16_t>(level.consumed + take);
    if (take < rest) return false;
    // The copy is needed because the slot is cleared before the enclosing level is charged.
    const Level closed = level;
    level = Level{};
    --depth_;
    if (depth_ > 0) {
      Level& outer = levels_[depth_];
      // The enclosing level is charged with the closed one's full length, header included, because
      // the header was charged to the inner level when it opened. The sums stop at the field's
      // maximum, as a wrapped counter would make a finished level look unfinished. The loop then
      // tests whether this level is complete too.
      outer.consumed = static_cast<std::uint16_t>(std::min<std::uint32_t>(0xFFFF, outer.consumed + closed.total));
      outer.produced = static_cast<std::uint8_t>(std::min<std::uint32_t>(0xFF, outer.produced + closed.target));
    }
  }
  return true;
}

// The order of a round matters: finish an earlier skip, close completed levels, try the line-break
// marker, read one element into a Piece, check the room, write, and only then move the position
// and the level counters.
MergeDecodeResult CMergeSourceReader::DecodeRecordForm(std::span<const std::uint8_t> in, char16_t* units,
                                                       std::uint8_t* bytes, std::size_t room) {
  MergeDecodeResult result;
  std::size_t pos = 0;
  std::size_t& produced = result.produced;
  const bool wide = units != nullptr;
  const bool oldKinds = kind_ == 5 || kind_ == 6;

  auto damaged = [&] {
    result.consumed = pos;
    result.status = kMergeDecodeDamaged;
    return result;
  };

  // Three free places cover everything an element can give except filler spaces: at most two
  // units, two bytes or one separator. The room check further down is therefore decided by filler
  // alone.
  while (room - std::min(room, produced) > 2) {
    // These bytes belong to the element that ended the last call and are charged to the level that
    // is now innermost, which is the one that element opened if it opened any.
    if (pendingSkip_ > 0) {
      const std::size_t take = std::min<std::size_t>(pendingSkip_, in.size() - pos);
      pos += take;
      pendingSkip_ -= static_cast<std::uint32_t>(take);
      if (depth_ > 0) levels_[depth_].consumed = static_cast<std::uint16_t>(levels_[depth_].consumed + take);
      if (pendingSkip_ > 0) break;
    }
    // Runs before the test for the end of the input, so that a level completed by the last byte
    // still gets its padding and is closed.
    if (!FinishLevels(in, pos, bytes, produced, room)) break;
    if (pos >= in.size()) break;

    const std::uint8_t* p = in.data() + pos;
    const std::size_t avail = in.size() - pos;
    // An element cut by the end of the input waits for the next call; only
    // at the very start of the input (the source's end) does a lone byte
    // stand on its own.
    auto cut = [&](std::size_t need) { return avail < need; };

    if (wide && markerLength_ > 0) {
      const std::size_t n = std::min<std::size_t>(markerLength_, avail);
      // A partial match at the end of the input waits for more bytes; at the very start it is read
      // as ordinary text. A full match gives a line feed and is charged to the level's input but
      // not to its width.
      if (std::memcmp(p, marker_.data(), n) == 0) {
        if (n < markerLength_ && pos > 0) break;
        if (n == markerLength_) {
          units[produced++] = u'\n';
          pos += n;
          if (depth_ > 0) levels_[depth_].consumed = static_cast<std::uint16_t>(levels_[depth_].consumed + n);
          continue;
        }
      }
    }

    Piece piece;
    const std::uint8_t b0 = p[0];
    const bool twoBytes = b0 == 0xFE || b0 == 0xFD || IsLeadByte(b0);
    if (twoBytes && cut(2) && pos > 0) break;
    if (twoBytes && !cut(2)) {
      const std::uint8_t b1 = p[1];
      const std::uint16_t code = static_cast<std::uint16_t>((b0 << 8) | b1);
      piece.consumed = 2;
      if (b0 == 0xFE) {
        // Must come before the bit test, because 0x50 also has bit 0x10 set and would turn into a
        // wide space.
        if (b1 == 0x50) {
          piece.Unit(kDownTriangle, 0x81A5);
        } else if (b1 & 0x10) {
          piece.WideSpace();
        } else if (b1 == 0x42) {
          // 0x42 separates fields at any depth and does not use up a pending skip. The remaining
          // codes are swallowed once after a 0x1F element that asked for it, give spaces inside a
          // level, and separate fields outside one.
          piece.separator = true;
        } else if (skipNextFe_) {
          skipNextFe_ = false;
        } else if (depth_ > 0) {
          const Level& level = levels_[depth_];
          // Two spaces at most, and no more than the level still lacks: with a target of 9 and 8
          // produced it is one.
          piece.fillerSpaces = level.target > level.produced ? std::min(2, level.target - level.produced) : 0;
        } else {
          piece.separator = true;
        }
      } else if (b0 == 0xFD) {
        // The mapping to 32 takes one cell; a code without a mapping becomes a wide space and so
        // keeps its two cells.
        const std::uint16_t mapped = MapBoxDrawingCode(code);
        if (mapped == 32) piece.Space();
        else if (mapped != kNoMappedCode) piece.Unit(FromCodePage(mapped), mapped);
        else piece.WideSpace();
      } else if (IsUserDefinedCode(code) >= 0) {
        // The unit keeps the code itself; a byte text has no place for it.
        piece.Unit(static_cast<char16_t>(code), 0x8140);
      } else if (IsDoubleByteLead(code)) {
        // A two-byte code that passes none of these tests leaves the piece empty: its bytes are
        // passed over and nothing is written.
        piece.Unit(FromCodePage(code), code);
        // halfState_ is 1 from the size tag on, 2 after the next element and 0 after the one that
        // follows. Both elements count as one cell if they are double-byte characters, but only
        // the second is converted to half width.
        if (wide && halfState_ == 2) {
          char16_t half[2] = {};
          const int n = platform::ConvertWidth(piece.units, 1, platform::kWidthToHalf, half);
          piece.units[0] = half[0];
          // A voiced kana has no single half-width form: U+30AC becomes U+FF76 and the mark
          // U+FF9E, so the second unit has to be kept as well.
          if (n == 2 && (half[1] == 0xFF9E || half[1] == 0xFF9F)) {
            piece.units[1] = half[1];
            piece.unitCount = 2;
          }
        }
        if (wide && halfState_ != 0) piece.width = 1;
        if (halfState_ == 2) halfState_ = 0;
      }
    } else if (b0 == 0x1C) {
      // The rule for every cut element: later in the input the call ends and the element is
      // presented again from its start; at the start of the input it is damaged, since stopping
      // there would make no progress.
      if (cut(3)) {
        if (pos > 0) break;
        return damaged();
      }
      piece.WideSpace();
      piece.consumed = 3;
    } else if ((b0 == 0x12 || b0 == 0x11) && (oldKinds || !wide)) {
      if (cut(3)) {
        if (pos > 0) break;
        return damaged();
      }
      oldformat::SizeSpec size;
      // Only a relative size with the half-width code, in the unit form, starts the half-width
      // state; other size tags are just passed over.
      if (b0 == 0x12 && wide && oldformat::DecodeSizeWord(p + 1, 2, size) == 2 && !size.absolute &&
          size.widthCode == oldformat::kSizeCodeHalf) {
        halfState_ = 1;
      }
      piece.consumed = 3;
      piece.sizeTag = true;
    } else if (b0 == oldformat::kElementMarker) {
      if (cut(oldformat::kElementHeadSize)) {
        if (pos > 0) break;
        return damaged();
      }
      oldformat::ElementHead head;
      if (oldformat::DecodeElementHead(p, avail, head) == 0) return damaged();
      const std::uint8_t flags = head.headFlags;
      if (head.length < oldformat::kElementHeadSize) return damaged();
      std::size_t headerLength = 0;
      // A kind 9 element becomes one tab and is passed over in its full length, without opening a
      // level.
      if (head.kind == 9) {
        piece.Unit(u'\t', 0x09);
        headerLength = head.length;
      } else {
        // With these flags the header length depends on bytes beyond the basic head, so they must
        // be in the input before ElementHeaderLength reads them.
        if (!(flags & 0x80) && (flags & 0x05) == 0x05 && cut(oldformat::kElementHeadExSize)) {
          if (pos > 0) break;
          return damaged();
        }
        headerLength = ElementHeaderLength(p, flags);
        // The length comes from the input; one shorter than the head would place the next read
        // inside the head itself, and a zero would never move on.
        if (headerLength < oldformat::kElementHeadSize) return damaged();
        // A short head (flag 0x80) at the end of the data has no byte 12 to look at.
        const bool filler = (flags & 0x04) && !((flags & 0x01) && avail > oldformat::kElementHeadSize && (p[12] & 1));
        const std::uint32_t tagFlags = GetLE32(p + 8);
        if (filler && (tagFlags & 0x3000)) {
          if (cut(headerLength + 12)) {
            if (pos > 0) break;
            return damaged();
          }
          const std::uint8_t* record = p + headerLength;
          // The record holds the content's width. With an element width of 10 and a content width
          // of 4 the gap is 6; flag 0x1000 halves it, so 3 spaces go in front, and the byte form
          // gets the other 3 from FinishLevels when the level closes.
          if (GetLE16(record + 6) == 0 && GetLE16(record + 4) < GetLE16(p + 4)) {
            std::size_t gap = static_cast<std::size_t>(GetLE16(p + 4) - GetLE16(record + 4));
            if (tagFlags & 0x1000) gap /= 2;
            piece.fillerSpaces = gap;
          }
        }
        if (!(flags & 0x80)) {
          // Slot 0 of levels_ stands for no level, so the deepest valid index is kMaxLevels; the
          // test has to precede the increment made after writing.
          if (depth_ >= kMaxLevels) return damaged();
          piece.openLevel = true;
          // The total spans the whole element, header included, which is why the header bytes are
          // later charged to this new level.
          piece.levelTotal = head.length;
          piece.levelTarget = p[4];
        }
      }
      // A header of 40 bytes with 25 in the input consumes 25 now and leaves 15 for pendingSkip_
      // in the next call.
      piece.consumed = std::min(headerLength, avail);
      piece.skipAfter = static_cast<std::uint32_t>(headerLength - piece.consumed);
    } else if (b0 == 0x1F) {
      if (cut(5)) {
        if (pos > 0) break;
        return damaged();
      }
      const std::uint16_t length = GetLE16(p + 2);
      // Five bytes are read from this element, so a smaller length contradicts the element itself.
      if (length < 5) return damaged();
      if ((oldKinds || !wide) && p[4] == 3) skipNextFe_ = true;
      piece.consumed = std::min<std::size_t>(length, avail);
      piece.skipAfter = static_cast<std::uint32_t>(length - piece.consumed);
    } else if (b0 == 0x09) {
      piece.Unit(u'\t', 0x09);
      piece.consumed = 1;
    } else {
      if (IsPrintableSingle(b0)) piece.Unit(FromCodePage(b0), b0);
      else piece.Space();
      piece.consumed = 1;
    }

    // Write what the element gives, or wait for room.
    const std::size_t free = room - produced;
    // The byte form reserves two bytes because a comma and CR LF can only be told apart by
    // counting the field, which must not happen before the room is certain.
    std::size_t separatorSize = 0;
    if (piece.separator) separatorSize = wide ? 1 : 2;
    const std::size_t need = piece.fillerSpaces + (wide ? piece.unitCount : piece.byteCount) + separatorSize;
    if (need > free) {
      // Filler that does not fit into a completely empty buffer, with nothing consumed, would fail
      // the same way on each call, so it counts as damage.
      if (produced == 0 && pos == 0) return damaged();
      break;
    }
    if (piece.fillerSpaces > 0) {
      for (std::size_t i = 0; i < piece.fillerSpaces; ++i) {
        if (wide) units[produced++] = u' ';
        else bytes[produced++] = ' ';
      }
      piece.width += piece.fillerSpaces;
    }
    if (piece.separator) {
      // Called after the room check, as an element presented again would otherwise be counted
      // twice.
      const bool recordEnd = SeparatorEndsRecord();
      if (wide) {
        units[produced++] = recordEnd ? kMergeRecordEnd : kMergeFieldEnd;
      } else if (recordEnd) {
        bytes[produced++] = kCr;
        bytes[produced++] = kLf;
      } else {
        bytes[produced++] = ',';
      }
    }
    if (wide) {
      for (std::size_t i = 0; i < piece.unitCount; ++i) units[produced++] = piece.units[i];
    } else {
      for (std::size_t i = 0; i < piece.byteCount; ++i) bytes[produced++] = piece.bytes[i];
    }
    pos += piece.consumed;
    pendingSkip_ = piece.skipAfter;

    // Opened before charging, so the header bytes and the leading filler go to the new level and
    // not to the one around it.
    if (piece.openLevel) levels_[++depth_] = Level{piece.levelTotal, 0, piece.levelTarget, 0};
    if (depth_ > 0) {
      Level& level = levels_[depth_];
      level.consumed = static_cast<std::uint16_t>(std::min<std::size_t>(0xFFFF, level.consumed + piece.consumed));
      if (!piece.sizeTag) {
        level.produced = static_cast<std::uint8_t>(std::min<std::size_t>(0xFF, level.produced + piece.width));
      }
    }
    // A size tag leaves the state it has just set; any other element moves it one step on.
    if (!piece.sizeTag) halfState_ = halfState_ == 1 ? 2 : 0;
  }
  result.consumed = pos;
  return result;
}

bool CMergeSourceReader::EndLine(std::span<char16_t> out, std::size_t& produced) {
  // A short line is padded to a whole record; a padding longer than the room
  // goes on in the next call, the line end still unread.
  std::size_t steps = MissingFieldSteps();
  // Each step advances fieldCounter_, so the next call works out only what is left: with 5 fields,
  // 1 ended and room for 3, three field ends go out now and the record end follows in the next
  // call.
  while (steps > 0 && produced < out.size()) {
    out[produced++] = SeparatorEndsRecord() ? kMergeRecordEnd : kMergeFieldEnd;
    --steps;
  }
  if (steps > 0) return false;
  // A quote left open does not reach past the end of its line.
  quote_ = 0;
  return true;
}

MergeDecodeResult CMergeSourceReader::DecodeDelimitedText(std::span<const std::uint8_t> in,
                                                          std::span<char16_t> out) {
  MergeDecodeResult result;
  std::size_t pos = 0;
  std::size_t& produced = result.produced;
  const bool delimited = DelimitedMode();

  auto separators = [&](std::size_t steps) {
    for (std::size_t i = 0; i < steps; ++i) out[produced++] = SeparatorEndsRecord() ? kMergeRecordEnd : kMergeFieldEnd;
  };

  while (pos < in.size() && out.size() - produced > 2) {
    const std::uint8_t* p = in.data() + pos;
    const std::size_t avail = in.size() - pos;
    const std::uint8_t b0 = p[0];
    // Look-ahead past the input's end waits for more, except at its start.
    const bool more = avail > 1;
    // The meaning of these bytes depends on the one after them, so as the last byte of the input
    // they are left for the next call.
    if (!more && pos > 0 && (b0 == kCr || b0 == kLf || b0 == kFf || IsLeadByte(b0) ||
                             (delimited && (b0 == ',' || b0 == quote_)))) {
      break;
    }
    if (b0 == kMergeUnitEscape && avail < kMergeUnitEscapeLength && pos > 0) break;
    const std::uint8_t b1 = more ? p[1] : 0;
    char16_t escaped = 0;

    if ((b0 == kCr || b0 == kFf) && b1 == kLf) {
      if (avail < 3 && pos > 0) break;
      // A line end directly before the 0x1A end mark gives no separator, so the end of the file
      // does not add an empty field or record.
      if (avail >= 3 && p[2] == kEof) {
        pos += 3;
        continue;
      }
      if (!EndLine(out, produced)) break;
      pos += 2;
    } else if (b0 == kCr || b0 == kLf) {
      if (b1 == kEof) {
        pos += 2;
        continue;
      }
      if (!EndLine(out, produced)) break;
      pos += 1;
    } else if (b0 == kFf) {
      if (avail < 3 && pos > 0) break;
      // A form feed is a single separator without padding, and a CR LF right behind it is taken
      // along so that it does not end a line as well.
      separators(1);
      pos += (avail >= 3 && p[1] == kCr && p[2] == kLf) ? 3 : 1;
    } else if (IsLeadByte(b0) && more) {
      out[produced++] = FromCodePage(static_cast<std::uint16_t>((b0 << 8) | b1));
      pos += 2;
    } else if (EscapedUnit(p, avail, escaped)) {
      out[produced++] = escaped;
      pos += kMergeUnitEscapeLength;
    } else if (b0 == kEof) {
      pos += 1;
    } else if (IsPrintableSingle(b0) && delimited) {
      if (quote_ == '\'' || quote_ == '"') {
        // Quote and comma together close the field: "ab","c" gives a, b, a field end and c. A
        // quote before a line end or the end of the data closes it too, and the separator then
        // comes from the line end. Any other quote is part of the text.
        if (b0 == quote_ && b1 == ',') {
          separators(1);
          quote_ = 0;
          pos += 2;
          continue;
        }
        if (b0 == quote_ && (b1 == kCr || b1 == kEof || !more)) {
          quote_ = 0;
          pos += 1;
          continue;
        }
        out[produced++] = FromCodePage(b0);
        pos += 1;
      } else if (quote_ == ',') {
        // Inside an unquoted field only the comma has a meaning; quotes are copied as text.
        if (b0 == ',') {
          separators(1);
          quote_ = 0;
        } else {
          out[produced++] = FromCodePage(b0);
        }
        pos += 1;
      } else if (b0 == '\'' || b0 == '"') {
        quote_ = b0;
        pos += 1;
      } else if (b0 == ',') {
        if (b1 == kEof) {
          pos += 2;
          continue;
        }
        // A comma where a field would start ends an empty field, or follows a quoted one that is
        // already closed.
        separators(1);
        pos += 1;
      } else {
        // The first ordinary character marks the field as unquoted, so quotes later in it do not
        // open a quoted part.
        quote_ = ',';
        out[produced++] = FromCodePage(b0);
        pos += 1;
      }
    } else {
      out[produced++] = IsPrintableSingle(b0) ? FromCodePage(b0) : u' ';
      pos += 1;
    }
  }
  result.consumed = pos;
  return result;
}

// A pass without output that needs no reader state, so a caller can find the count before
// decoding. For a line "a,b" followed by "c,d,e" it sees 2 and then 3 fields and returns 3. An
// empty line counts as one field, an empty text as 0.
std::uint16_t CMergeSourceReader::CountDelimitedFields(std::span<const std::uint8_t> text) {
  std::size_t best = 0;
  std::size_t separators = 0;
  bool lineHasContent = false;
  std::uint8_t quote = 0;
  auto endLine = [&] {
    best = std::max(best, separators + 1);
    separators = 0;
    lineHasContent = false;
    quote = 0;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const std::uint8_t b0 = text[pos];
    const std::uint8_t b1 = pos + 1 < text.size() ? text[pos + 1] : 0;
    if ((b0 == kCr || b0 == kFf) && b1 == kLf) {
      endLine();
      pos += 2;
    } else if (b0 == kCr || b0 == kLf) {
      endLine();
      pos += 1;
    } else if (b0 == kFf) {
      ++separators;
      pos += 1;
    } else if (IsLeadByte(b0) && pos + 1 < text.size()) {
      lineHasContent = true;
      pos += 2;
    } else if (b0 == kEof) {
      pos += 1;
    } else {
      lineHasContent = true;
      if (quote == '\'' || quote == '"') {
        if (b0 == quote && b1 == ',') {
          ++separators;
          quote = 0;
          pos += 2;
          continue;
        }
        if (b0 == quote) quote = 0;
      } else if (quote == ',') {
        if (b0 == ',') {
          ++separators;
          quote = 0;
        }
      } else if (b0 == '\'' || b0 == '"') {
        quote = b0;
      } else if (b0 == ',') {
        ++separators;
      } else {
        quote = ',';
      }
      pos += 1;
    }
  }
  // The last line may lack a line end; it is counted only if it holds something, so a final line
  // break adds no line.
  if (lineHasContent || separators > 0) endLine();
  return static_cast<std::uint16_t>(std::min<std::size_t>(best, 0xFFFF));
}

MergeDecodeResult CMergeSourceReader::DecodeStoreUnits(std::span<const char16_t> in, std::span<char16_t> out) {
  MergeDecodeResult result;
  std::size_t pos = 0;
  std::size_t& produced = result.produced;
  while (pos < in.size() && out.size() - produced > 2) {
    if (pendingSkip_ > 0) {
      const std::size_t take = std::min<std::size_t>(pendingSkip_, in.size() - pos);
      pos += take;
      pendingSkip_ -= static_cast<std::uint32_t>(take);
      continue;
    }
    const char16_t u = in[pos];
    if (u == tag::kOpen || u == tag::kPartClose) {
      const std::size_t avail = in.size() - pos;
      int kind = 0;
      std::int32_t length = 0;
      const bool valid = GetTagKindAndLength(in.data() + pos, avail, kind, length);
      // A part-open tag needs a longer head than other tags because its flags unit is read below.
      const bool headCut = u == tag::kPartClose ? avail < static_cast<std::size_t>(tag::kPartCloseLength)
                                                : avail < static_cast<std::size_t>(tag::kTagHeadUnits) ||
                                                      (kind == tag::kPartOpenKind && valid &&
                                                       avail < static_cast<std::size_t>(tag::kPartOpenLength));
      if (headCut || !valid) {
        // A cut head waits for the rest; one that cannot be read even at the
        // start of the input is damaged.
        if (headCut && pos > 0) break;
        result.status = kMergeDecodeDamaged;
        break;
      }
      if (u == tag::kPartClose) {
        // A single flag, not a depth: the first part close brings the text back. A part whose flag
        // bit 0 is clear has its text left out until then.
        inTagSkip_ = false;
      } else if (kind == tag::kPartOpenKind && (in[pos + tag::kPartFlagsOffset] & 1) == 0) {
        inTagSkip_ = true;
      }
      // An element's payload may run past the input: it is passed over as
      // it comes.
      const std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(length), avail);
      pendingSkip_ = static_cast<std::uint32_t>(static_cast<std::size_t>(length) - take);
      pos += take;
      continue;
    }
    // Separators count even inside a left-out part, which keeps the fields aligned. A unit 12 in
    // the input is not a record end by itself; the field count decides what is written.
    if ((u >= 10 && u <= 14) || u == 16 || u == 18) {
      out[produced++] = SeparatorEndsRecord() ? kMergeRecordEnd : kMergeFieldEnd;
    } else if (u == u'\t' && !inTagSkip_) {
      out[produced++] = u;
    } else if (u >= 32 && u != 0xFFFF && !inTagSkip_) {
      // Units below 32 other than the tab and the separators, and 0xFFFF, are consumed without
      // output.
      out[produced++] = u;
    }
    ++pos;
  }
  result.consumed = pos;
  return result;
}

}  // namespace mavo::ovmavo
