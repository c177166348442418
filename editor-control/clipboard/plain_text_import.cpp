#include "editor-control/clipboard/plain_text_import.h"

#include <algorithm>
#include <array>
#include <memory>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "editor-control/clipboard/plain_text_units.h"
#include "editor-control/textstore/text_store.h"
#include "platform/settings/ansi_name.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kBatch = 256;
// A unit read from the input, or the end of the input, which no 16-bit unit
// can stand for: a U+FFFF in the text must not cut off what follows it.
using Unit = std::int32_t;
constexpr Unit kEndOfInput = -1;
constexpr Unit kTab = kPlainTextTab;
constexpr Unit kLineFeed = kPlainTextLineFeed;
constexpr Unit kPageBreak = kPlainTextPageBreak;
constexpr Unit kReturn = kPlainTextReturn;

std::uint32_t ReadBytes(platform::Stream& stream, std::uint8_t* buffer, std::uint32_t count) {
  std::uint32_t read = 0;
  if (platform::Failed(stream.Read(buffer, count, &read))) throw TextImportError();
  return read;
}

// A decoder fills out with at most kBatch units; none means the input ended.
using Decoder = std::function<void(std::u16string& out)>;

Decoder Utf16Decoder(platform::Stream& stream, bool bigEndian) {
  return [&stream, bigEndian](std::u16string& out) {
    out.clear();
    std::array<std::uint8_t, 2 * kBatch> bytes;
    // Little-endian input comes in reads of at most 128 bytes.
    const std::uint32_t step = bigEndian ? static_cast<std::uint32_t>(bytes.size()) : 128;
    std::uint32_t have = 0;
    while (have < bytes.size()) {
      const std::uint32_t got = ReadBytes(stream, bytes.data() + have, std::min<std::uint32_t>(step, bytes.size() - have));
      if (got == 0) break;
      have += got;
    }
    // A last odd byte names no unit.
    out.resize(have / 2);
    for (std::uint32_t i = 0; i + 1 < have; i += 2) {
      out[i / 2] = bigEndian ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                             : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    }
  };
}

struct AnsiState {
  bool carried = false;
  std::uint8_t lead = 0;
};

Decoder AnsiDecoder(platform::Stream& stream) {
  auto state = std::make_shared<AnsiState>();
  return [&stream, state](std::u16string& out) {
    out.clear();
    std::array<std::uint8_t, kBatch> bytes;
    std::uint32_t have = 0;
    if (state->carried) bytes[have++] = state->lead;
    const std::uint32_t got = ReadBytes(stream, bytes.data() + have, static_cast<std::uint32_t>(bytes.size() - have));
    if (got == 0 && state->carried) throw TextImportError();
    have += got;
    state->carried = false;
    std::uint32_t whole = 0;
    while (whole < have) {
      const bool lead = platform::IsShiftJisLeadByte(bytes[whole]);
      if (lead && whole + 1 == have) {
        // A lead byte without its trail waits for the next read.
        state->carried = true;
        state->lead = bytes[whole];
        break;
      }
      whole += lead ? 2 : 1;
    }
    out = platform::AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(bytes.data()), whole));
  };
}

// Unicode clipboard text: units up to the first 0, never past the block.
Decoder UnicodeBlockDecoder(std::span<const std::uint8_t> block) {
  auto read = std::make_shared<std::size_t>(0);
  return [block, read](std::u16string& out) {
    out.clear();
    while (out.size() < kBatch && *read + 1 < block.size()) {
      const auto unit = static_cast<char16_t>(block[*read] | (block[*read + 1] << 8));
      if (unit == 0) return;
      out.push_back(unit);
      *read += 2;
    }
  };
}

// Code page clipboard text: bytes up to the first 0, never past the block;
// a double-byte character that does not fit the batch waits for the next.
Decoder AnsiBlockDecoder(std::span<const std::uint8_t> block) {
  auto read = std::make_shared<std::size_t>(0);
  return [block, read](std::u16string& out) {
    out.clear();
    const std::size_t from = *read;
    std::size_t at = from;
    while (at < block.size() && block[at] != 0) {
      const std::size_t width = platform::IsShiftJisLeadByte(block[at]) ? 2 : 1;
      // A lead byte that the block or the text ends cuts no character in two.
      if (width == 2 && (at + 1 >= block.size() || block[at + 1] == 0)) break;
      if (at - from + width > kBatch) break;
      at += width;
    }
    *read = at;
    out = platform::AnsiToUnicode(std::string_view(reinterpret_cast<const char*>(block.data() + from), at - from));
  };
}

class TextUnitSource {
 public:
  explicit TextUnitSource(Decoder decoder) : decoder_(std::move(decoder)) {}
  Unit Next() {
    const Unit unit = Peek();
    if (unit != kEndOfInput) ++read_;
    return unit;
  }
  Unit Peek() {
    if (read_ >= buffer_.size() && !ended_) Refill();
    return read_ < buffer_.size() ? Unit{buffer_[read_]} : kEndOfInput;
  }
  // The units decoded and not read yet; Peek decodes more when none are.
  std::u16string_view Held() const { return std::u16string_view(buffer_).substr(std::min(read_, buffer_.size())); }
  void Skip(std::size_t n) { read_ += n; }

 private:
  void Refill() {
    read_ = 0;
    // A read that ends on a carried lead byte decodes nothing yet.
    for (int tries = 0; tries < 2; ++tries) {
      decoder_(buffer_);
      if (!buffer_.empty()) return;
    }
    ended_ = true;
  }

  Decoder decoder_;
  std::u16string buffer_;
  std::size_t read_ = 0;
  bool ended_ = false;
};

class TextUnitSink {
 public:
  TextUnitSink(CTextStore& store, std::int32_t position) : store_(store), position_(position) {}
  void Put(char16_t unit) {
    if (held_ == kBatch) Flush();
    buffer_[held_++] = unit;
  }
  // The same as putting each unit in turn.
  void PutAll(std::u16string_view units) {
    while (!units.empty()) {
      if (held_ == kBatch) Flush();
      const std::size_t n = std::min(units.size(), kBatch - held_);
      std::copy_n(units.data(), n, buffer_.data() + held_);
      held_ += n;
      units.remove_prefix(n);
    }
  }
  void Flush() {
    if (held_ == 0) return;
    const auto count = static_cast<std::int32_t>(held_);
    if (store_.InsertUnitsDefault(position_, count, buffer_.data()) != count) throw std::bad_alloc();
    position_ += count;
    held_ = 0;
  }

 private:
  CTextStore& store_;
  std::int32_t position_;
  std::array<char16_t, kBatch> buffer_;
  std::size_t held_ = 0;
};

Unit ReadNormalizedUnit(TextUnitSource& source, bool noPageBreak) {
  for (;;) {
    const Unit unit = source.Next();
    switch (unit) {
      case kTab:
      case kLineFeed:
      case kEndOfInput: return unit;
      case kReturn:
        if (source.Peek() == kLineFeed) static_cast<void>(source.Next());  // CR LF is one line end
        return kLineFeed;
      case kPageBreak:
        if (source.Peek() == kLineFeed) static_cast<void>(source.Next());  // the page break ends the line
        return noPageBreak ? kLineFeed : kPageBreak;
      default:
        if (IsLeftOutOfPlainText(static_cast<char32_t>(unit))) continue;
        return unit;
    }
  }
}

// A unit the normalisation gives back as it is, without looking further.
bool KeptAsItIs(char16_t unit) {
  return unit == kTab || unit == kLineFeed || (unit >= 0x20 && !IsLeftOutOfPlainText(unit));
}

std::int32_t CopyPlainText(TextUnitSource& source, CTextStore& store, std::int32_t position, bool noPageBreak) {
  TextUnitSink sink(store, position);
  std::int32_t count = 0;
  while (source.Peek() != kEndOfInput) {
    // Most of a text goes over in the decoder's batches as they are.
    const std::u16string_view held = source.Held();
    const auto kept = static_cast<std::size_t>(std::find_if_not(held.begin(), held.end(), KeptAsItIs) - held.begin());
    if (kept > 0) {
      sink.PutAll(held.substr(0, kept));
      source.Skip(kept);
      count += static_cast<std::int32_t>(kept);
      continue;
    }
    const Unit unit = ReadNormalizedUnit(source, noPageBreak);
    if (unit == kEndOfInput) break;
    sink.Put(static_cast<char16_t>(unit));
    ++count;
  }
  sink.Flush();
  return count;
}

// Runs an import; on any failure what it inserted goes again.
template <typename F>
std::int32_t Undoable(CTextStore& store, std::int32_t position, F&& run) {
  const std::int32_t before = store.Count();
  try {
    return run();
  } catch (...) {
    const std::int32_t grown = store.Count() - before;
    if (grown > 0) static_cast<void>(store.DeleteUnits(position, grown));  // the error passed on is what counts
    throw;
  }
}

std::int32_t ImportUtf16(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak,
                         bool bigEndian) {
  if (!stream || !store) throw TextImportError();
  return Undoable(*store, position, [&] {
    TextUnitSource source(Utf16Decoder(*stream, bigEndian));
    if (source.Next() != 0xFEFF) throw TextImportError();
    return CopyPlainText(source, *store, position, noPageBreak);
  });
}

std::int32_t ImportBlock(Decoder decoder, CTextStore* store, std::int32_t position, bool noPageBreak) {
  if (!store) throw TextImportError();
  return Undoable(*store, position, [&] {
    TextUnitSource source(std::move(decoder));
    return CopyPlainText(source, *store, position, noPageBreak);
  });
}

// Comma-separated values.

constexpr Unit kComma = u',';
constexpr Unit kDoubleQuote = u'"';
constexpr Unit kSingleQuote = u'\'';
constexpr Unit kIdeographicSpace = 0x3000;

bool IsRowEnd(Unit unit) { return unit == kLineFeed || unit == kPageBreak || unit == kEndOfInput; }

// The next unit as the normalisation would give it, the dropped controls
// consumed on the way; nothing else is consumed.
Unit PeekSignificantUnit(TextUnitSource& source, bool noPageBreak) {
  for (;;) {
    const Unit unit = source.Peek();
    switch (unit) {
      case kEndOfInput:
      case kTab:
      case kLineFeed: return unit;
      case kReturn: return kLineFeed;
      case kPageBreak: return noPageBreak ? kLineFeed : kPageBreak;
      default:
        if (!IsLeftOutOfPlainText(static_cast<char32_t>(unit))) return unit;
        static_cast<void>(source.Next());  // a dropped control
    }
  }
}

struct CsvFieldEnd {
  bool comma = false;
  Unit rowEnd = kLineFeed;  // with !comma: the line feed or page break that ends the row
};

CsvFieldEnd ParseCsvField(TextUnitSource& source, TextUnitSink& sink, std::int32_t& count, bool noPageBreak) {
  const auto put = [&](Unit unit) {
    sink.Put(static_cast<char16_t>(unit));
    ++count;
  };
  for (Unit unit = PeekSignificantUnit(source, noPageBreak);
       unit == kTab || unit == u' ' || unit == kIdeographicSpace; unit = PeekSignificantUnit(source, noPageBreak)) {
    static_cast<void>(source.Next());  // a leading blank
  }
  Unit quote = 0;
  bool started = false;
  for (;;) {
    const Unit unit = ReadNormalizedUnit(source, noPageBreak);
    if (IsRowEnd(unit)) return {false, unit == kPageBreak ? kPageBreak : kLineFeed};
    if (!started) {
      started = true;
      if (unit == kDoubleQuote || unit == kSingleQuote) {
        quote = unit;
        continue;
      }
      if (unit == kComma) return {true, kLineFeed};
      put(unit);
      continue;
    }
    if (quote == 0) {
      if (unit == kComma) return {true, kLineFeed};
      put(unit);
      continue;
    }
    if (unit != quote) {
      put(unit);
      continue;
    }
    const Unit next = PeekSignificantUnit(source, noPageBreak);
    if (next == kComma) {
      static_cast<void>(source.Next());  // the comma just peeked is there
      return {true, kLineFeed};
    }
    if (IsRowEnd(next)) {
      static_cast<void>(ReadNormalizedUnit(source, noPageBreak));  // the row's end, CR LF as one
      return {false, next == kPageBreak ? kPageBreak : kLineFeed};
    }
    put(unit);  // a quote inside the field stays
  }
}

std::int32_t ParseCsv(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak,
                      Unit separator) {
  if (!stream || !store) throw TextImportError();
  TextUnitSource source(AnsiDecoder(*stream));
  TextUnitSink sink(*store, position);
  std::int32_t count = 0;
  while (PeekSignificantUnit(source, noPageBreak) != kEndOfInput) {
    for (;;) {
      const CsvFieldEnd end = ParseCsvField(source, sink, count, noPageBreak);
      sink.Put(static_cast<char16_t>(end.comma ? separator : end.rowEnd));
      ++count;
      if (!end.comma) break;
    }
  }
  sink.Flush();
  return count;
}

}  // namespace

std::int32_t ImportUnicodeGlobal(std::span<const std::uint8_t> block, CTextStore* store, std::int32_t position,
                                 bool noPageBreak) {
  return ImportBlock(UnicodeBlockDecoder(block), store, position, noPageBreak);
}

std::int32_t ImportAnsiGlobal(std::span<const std::uint8_t> block, CTextStore* store, std::int32_t position,
                              bool noPageBreak) {
  return ImportBlock(AnsiBlockDecoder(block), store, position, noPageBreak);
}

std::int32_t ImportCsvAsLines(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  return ParseCsv(stream, store, position, noPageBreak, kLineFeed);
}

std::int32_t ImportCsvAsTabs(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  return ParseCsv(stream, store, position, noPageBreak, kTab);
}

std::int32_t ImportUtf16BE(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  return ImportUtf16(stream, store, position, noPageBreak, true);
}

std::int32_t ImportUtf16LE(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  return ImportUtf16(stream, store, position, noPageBreak, false);
}

std::int32_t ImportAnsiText(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  if (!stream || !store) throw TextImportError();
  return Undoable(*store, position, [&] {
    TextUnitSource source(AnsiDecoder(*stream));
    return CopyPlainText(source, *store, position, noPageBreak);
  });
}

std::int32_t ImportPlainText(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak) {
  if (!stream || !store) throw TextImportError();
  std::uint8_t first = 0;
  if (ReadBytes(*stream, &first, 1) == 0) return 0;
  if (platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) throw TextImportError();
  if (first == 0xFE) return ImportUtf16BE(stream, store, position, noPageBreak);
  if (first == 0xFF) return ImportUtf16LE(stream, store, position, noPageBreak);
  return ImportAnsiText(stream, store, position, noPageBreak);
}

}  // namespace mavo::ovmavo
