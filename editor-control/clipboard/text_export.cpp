/*
 * Turns the document's raw UTF-16 units into outgoing text, as clipboard bytes or as an export to
 * a stream. The raw units are copied into a movable block and converted by CTextStore, to
 * code-page bytes or to plain units, and the writers work on that converted copy. WriteExportText
 * picks the route and feeds a single ChunkWriter, directly or through the CSV and blank-separated
 * writers, so a Flush has to follow the last byte. The box-character functions stand apart and
 * only read ruled-line cells.
 */
#include "editor-control/clipboard/text_export.h"

#include <array>
#include <memory>
#include <new>

#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/textstore/text_store.h"
#include "platform/memory/movable_block.h"
#include "platform/settings/ansi_name.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using namespace transfer;

constexpr std::size_t kChunk = 1024;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
constexpr std::uint8_t kQuote = '"';
constexpr std::uint8_t kComma = ',';
constexpr char16_t kByteOrderMark = 0xFEFF;

std::unique_ptr<platform::MovableBlock> BlockOf(std::u16string_view raw) {
  std::unique_ptr<platform::MovableBlock> block = platform::MovableBlock::Create(sizeof(char16_t));
  if (!block || (!raw.empty() && !block->Insert(0, raw.size(), raw.data()))) throw CpErrorCode(kMemory);
  return block;
}

std::vector<std::uint8_t> MultiByteOf(std::u16string_view raw) {
  auto source = BlockOf(raw);
  std::unique_ptr<platform::MovableBlock> target = platform::MovableBlock::Create(1);
  if (!target) throw CpErrorCode(kMemory);
  const std::size_t count = CTextStore::ConvertUnitsToMultiByte(source.get(), target.get());
  std::vector<std::uint8_t> bytes(count);
  if (count > 0 && target->Read(0, count, bytes.data()) != count) throw CpErrorCode(kMemory);
  return bytes;
}

std::u16string PlainUnitsOf(std::u16string_view raw) {
  auto source = BlockOf(raw);
  std::unique_ptr<platform::MovableBlock> target = platform::MovableBlock::Create(sizeof(char16_t));
  if (!target) throw CpErrorCode(kMemory);
  const std::size_t count = CTextStore::ConvertUnitsToPlainText(source.get(), target.get());
  std::u16string units(count, u'\0');
  if (count > 0 && target->Read(0, count, units.data()) != count) throw CpErrorCode(kMemory);
  return units;
}

// Bytes on their way to the stream, written 1024 at a time.
class ChunkWriter {
 public:
  explicit ChunkWriter(platform::Stream& stream) : stream_(stream) {}
  void Put(std::uint8_t byte) {
    // A full buffer goes out when the next byte arrives, not when it fills: after exactly 1024
    // bytes nothing has been written yet. There is no flush on destruction, so the user of the
    // writer must call Flush at the end.
    if (used_ == buffer_.size()) Flush();
    buffer_[used_++] = byte;
  }
  void Put(const std::vector<std::uint8_t>& bytes) {
    for (const std::uint8_t b : bytes) Put(b);
  }
  void Flush() {
    if (used_ == 0) return;
    std::uint32_t written = 0;
    // A short write is a failure even when the stream reports success, as the rest of the buffer
    // would be lost.
    if (platform::Failed(stream_.Write(buffer_.data(), static_cast<std::uint32_t>(used_), &written)) ||
        written != used_) {
      throw CpErrorCode(kWriteFailure);
    }
    used_ = 0;
  }

 private:
  platform::Stream& stream_;
  std::array<std::uint8_t, kChunk> buffer_{};
  std::size_t used_ = 0;
};

bool IsDigit(std::uint8_t b) { return b >= '0' && b <= '9'; }
bool MayOpenNumber(std::uint8_t b) { return IsDigit(b) || b == '+' || b == '-' || b == '.'; }

// Fields end with CR LF; a field whose bytes are not a number is quoted. A
// field that still looks like a number waits in the carry until it ends;
// one longer than the carry is quoted and written on in pieces.
class CsvWriter {
 public:
  // A count below 1 becomes 1; with 0 the test in EndField would never match and no row would end.
  CsvWriter(ChunkWriter& out, int columns) : out_(out), columns_(columns < 1 ? 1 : columns) {}

  void Put(std::uint8_t byte) {
    // A CR is held back until the next byte shows what it is. CR LF ends the field, CR followed by
    // 'a' puts both into the field, and of CR CR the first is content while the second is held in
    // turn.
    if (afterCr_) {
      afterCr_ = false;
      if (byte == kLf) {
        EndField();
        return;
      }
      Content(kCr);
    }
    if (byte == kCr) {
      afterCr_ = true;
      return;
    }
    Content(byte);
  }

  void Finish() {
    // A CR with nothing after it is content. A text that ended with CR LF has no field open here,
    // so no empty field is added.
    if (afterCr_) Content(kCr);
    afterCr_ = false;
    if (started_) EndField();
  }

 private:
  void Content(std::uint8_t byte) {
    if (!started_) {
      started_ = true;
      if (column_ > 0) out_.Put(kComma);
      if (!MayOpenNumber(byte)) {
        quoted_ = true;
        out_.Put(kQuote);
      }
      Take(byte);
      return;
    }
    // A sign or point is accepted only as the first byte. For 12a the carry holds 12 when 'a'
    // arrives; Quote writes the quote and 12, and the rest follows directly, giving "12a".
    if (!quoted_ && !IsDigit(byte)) Quote();
    Take(byte);
  }
  void Take(std::uint8_t byte) {
    if (quoted_) {
      out_.Put(byte);
      return;
    }
    // The 1025th byte of a number forces the quote, which bounds the carry at 1024 bytes.
    if (carry_.size() == kChunk) Quote();
    if (quoted_) {
      out_.Put(byte);
    } else {
      carry_.push_back(byte);
    }
  }
  // The quote goes before what the carry holds.
  void Quote() {
    quoted_ = true;
    out_.Put(kQuote);
    out_.Put(carry_);
    carry_.clear();
  }
  void EndField() {
    if (!started_) {
      // Two line ends in a row: an empty field.
      if (column_ > 0) out_.Put(kComma);
      out_.Put(kQuote);
      out_.Put(kQuote);
    } else {
      out_.Put(carry_);
      if (quoted_) out_.Put(kQuote);
    }
    carry_.clear();
    started_ = quoted_ = false;
    // With three columns the third field makes the count 3: CR LF goes out and the count returns
    // to 0, so the next field gets no comma before it.
    if (++column_ == columns_) {
      out_.Put(kCr);
      out_.Put(kLf);
      column_ = 0;
    }
  }

  ChunkWriter& out_;
  int columns_;
  int column_ = 0;
  bool started_ = false;
  bool quoted_ = false;
  bool afterCr_ = false;
  std::vector<std::uint8_t> carry_;
};

// Runs of blanks (space, tab, the double-byte ideographic space) become one
// comma between fields; line ends stay.
void WriteBlankSeparated(ChunkWriter& out, const std::vector<std::uint8_t>& bytes) {
  bool rowStart = true;
  bool separator = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::uint8_t b = bytes[i];
    // A lead byte at the very end has no second byte and is handled as a single one, which keeps
    // the read at i + 1 in range.
    const bool lead = platform::IsShiftJisLeadByte(b) && i + 1 < bytes.size();
    const bool blank = b == ' ' || b == '\t' || (lead && b == 0x81 && bytes[i + 1] == 0x40);
    if (blank) {
      // The comma is only noted here and written when another byte follows, so blanks at either
      // end of a row leave nothing: " a  b " gives a,b.
      separator = !rowStart;
      i += lead ? 2 : 1;
      continue;
    }
    if (b == kCr || b == kLf) {
      out.Put(b);
      rowStart = true;
      separator = false;
      ++i;
      continue;
    }
    if (separator) out.Put(kComma);
    separator = rowStart = false;
    out.Put(b);
    if (lead) out.Put(bytes[i + 1]);
    i += lead ? 2 : 1;
  }
}

}  // namespace

std::vector<std::uint8_t> AnsiClipboardText(std::u16string_view raw) {
  std::vector<std::uint8_t> bytes = MultiByteOf(raw);
  bytes.insert(bytes.end(), {0x00, 0x00, 0x1A});
  return bytes;
}

std::vector<std::uint8_t> UnicodeClipboardText(std::u16string_view raw) {
  const std::u16string units = PlainUnitsOf(raw);
  std::vector<std::uint8_t> bytes;
  bytes.reserve(units.size() * 2 + 2);
  for (const char16_t u : units) {
    bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(u >> 8));
  }
  bytes.insert(bytes.end(), {0x00, 0x00});
  return bytes;
}

char16_t BoxCharacter(unsigned bits) {
  static constexpr char16_t kByBits[16] = {0x3000, 0x2502, 0x2502, 0x2502, 0x2500, 0x250C, 0x2514, 0x251C,
                                           0x2500, 0x2510, 0x2518, 0x2524, 0x2500, 0x252C, 0x2534, 0x253C};
  return kByBits[bits & 0xF];
}

std::u16string BoxCharacters(const RuledLineCells& cells, std::int32_t first, std::int32_t last) {
  std::u16string out;
  for (std::int32_t cell = first; cell <= last; cell += kGridUnitsPerCell) {
    std::int32_t up = -1;
    std::int32_t down = -1;
    for (std::int32_t u = cell; u < cell + kGridUnitsPerCell; ++u) {
      if (up < 0 && cells.RunsUp(u)) up = u;
      if (down < 0 && cells.RunsDown(u)) down = u;
    }
    unsigned bits = (up >= 0 ? 2u : 0u) | (down >= 0 ? 1u : 0u);
    if (up >= 0 || down >= 0) {
      // When lines run up and down at different units, the leftmost counts as the vertical. With
      // it at unit 6, unit 5 decides the left arm and unit 6 the right one. If it is the cell's
      // first unit, the left arm is asked of the unit before the cell.
      const std::int32_t vertical = up < 0 ? down : down < 0 ? up : std::min(up, down);
      if (cells.Horizontal(vertical - 1)) bits |= 8;
      if (cells.Horizontal(vertical)) bits |= 4;
    } else {
      if (cells.Horizontal(cell) || cells.Horizontal(cell + 1)) bits |= 8;
      if (cells.Horizontal(cell + 2) || cells.Horizontal(cell + 3)) bits |= 4;
    }
    out.push_back(BoxCharacter(bits));
  }
  return out;
}

void WriteExportText(platform::Stream& stream, std::u16string_view raw, int kind, bool unicode, int columns) {
  ChunkWriter out(stream);
  // The kind is not looked at for UTF-16. On the other route an unknown kind is refused before
  // anything is converted or written.
  if (unicode) {
    const std::u16string units = PlainUnitsOf(raw);
    for (const char16_t u : std::u16string(1, kByteOrderMark) + units) {
      out.Put(static_cast<std::uint8_t>(u & 0xFF));
      out.Put(static_cast<std::uint8_t>(u >> 8));
    }
    out.Flush();
    return;
  }
  if (kind != kExportCsv && kind != kExportBlankSeparated && kind != kExportText && kind != kExportFootnotes) {
    throw CpErrorCode(kNotConvertible);
  }
  const std::vector<std::uint8_t> bytes = MultiByteOf(raw);
  if (kind == kExportCsv) {
    CsvWriter csv(out, columns);
    for (const std::uint8_t b : bytes) csv.Put(b);
    csv.Finish();
  } else if (kind == kExportBlankSeparated) {
    WriteBlankSeparated(out, bytes);
  } else {
    out.Put(bytes);
  }
  out.Flush();
}

}  // namespace mavo::ovmavo
