#pragma once
// The storage library's file-name object as documents keep it in their
// streams: a name written relative to the document's own file name when it
// lies in the same folder, so a folder moved as a whole keeps its links.

#include <cstddef>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;

inline constexpr std::size_t kMaxFileNameUnits = 32767;

// A 32-bit unit count, then the units. Raises StreamFileError when a write falls short.
void WriteFileNameObject(CStreamBuffer& out, std::u16string_view name, std::u16string_view base);
// Raises StreamFileError on short data or a count beyond kMaxFileNameUnits.
std::u16string ReadFileNameObject(CStreamReaderBase& in, std::u16string_view base);
// The part after the last folder separator (the whole name without one).
std::u16string_view FileNamePart(std::u16string_view name);

}  // namespace mavo::ovmavo
