#pragma once
// Outside text into document text: a stream in UTF-16 (either byte order,
// with its mark) or in the Japanese ANSI code page, normalised (CR LF, CR and
// LF each one line feed; other controls dropped) and inserted with default
// character attributes in batches. Each import answers the units inserted.

#include <cstdint>
#include <span>
#include <stdexcept>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CTextStore;

// The import could not read its input (a missing stream or store, a UTF-16
// file without its mark, a double-byte character cut by the end).
class TextImportError : public std::runtime_error {
 public:
  TextImportError() : std::runtime_error("plain-text import: input cannot be read") {}
};

// The first byte chooses: 0xFE big-endian, 0xFF little-endian UTF-16, any
// other the ANSI code page. An empty stream answers 0. On an error the units
// inserted so far are removed and the error passed on (std::bad_alloc when
// the store refuses an insertion).
[[nodiscard]] std::int32_t ImportPlainText(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak);
[[nodiscard]] std::int32_t ImportUtf16BE(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak);
[[nodiscard]] std::int32_t ImportUtf16LE(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak);
[[nodiscard]] std::int32_t ImportAnsiText(platform::Stream* stream, CTextStore* store, std::int32_t position, bool noPageBreak);

// Clipboard text in a memory block: UTF-16 units (little-endian) or code
// page bytes, read up to the first 0 or the block's end, whichever comes
// first. On an error the units inserted so far are removed.
[[nodiscard]] std::int32_t ImportUnicodeGlobal(std::span<const std::uint8_t> block, CTextStore* store,
                                               std::int32_t position, bool noPageBreak);
[[nodiscard]] std::int32_t ImportAnsiGlobal(std::span<const std::uint8_t> block, CTextStore* store,
                                            std::int32_t position, bool noPageBreak);

// A comma-separated file in the code page: each field a line of its own
// (AsLines) or the fields of a row apart by tabs (AsTabs), each row ended by
// a line feed (a page break when it ended with one). Errors are passed on
// without removing what was inserted: the caller's undo step covers it.
[[nodiscard]] std::int32_t ImportCsvAsLines(platform::Stream* stream, CTextStore* store, std::int32_t position,
                                            bool noPageBreak);
[[nodiscard]] std::int32_t ImportCsvAsTabs(platform::Stream* stream, CTextStore* store, std::int32_t position,
                                           bool noPageBreak);

}  // namespace mavo::ovmavo
