// The code page conversions of outside text: Shift-JIS (lenient and strict)
// and UTF-8 to UTF-16, and the way back, which must give what was read.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/text/codepage.h"

using namespace mavo;
using namespace mavo::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string lenient = AnsiToUnicode(bytes);
  if (const auto strict = AnsiToUnicodeStrict(bytes)) {
    fuzzing::Require(*strict == lenient, "strict and lenient Shift-JIS readings differ");
    fuzzing::Require(AnsiToUnicode(UnicodeToAnsi(*strict)) == *strict, "Shift-JIS text does not round-trip");
  }
  const std::u16string wide = Utf8ToUtf16(bytes);
  fuzzing::Require(Utf8ToUtf16(Utf16ToUtf8(wide)) == wide, "UTF-8 text does not round-trip");
  (void)UnicodeToAnsi(wide);
  return 0;
}
