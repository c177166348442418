// Chart number-format codes from outside (the chart server, a macro): the
// input as UTF-16 is read into a value array, which is written back as a
// code. Every walk over a code must end, whatever its brackets and quotes.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "macro-library/charts/number_format_reader.h"
#include "macro-library/charts/number_format_writer.h"

using namespace mavo;
using namespace mavo::mavolib;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string code;
  for (std::size_t i = 0; i + 1 < size; i += 2) code.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const auto values = FormatCodeToArray(code, PlainFormatRuntime());
  fuzzing::Require(SplitFormatSections(code).size() >= 1, "a code without a section");
  if (values) {
    std::u16string written;
    FormatArrayToCode(*values, written);
    // What the writer makes is a code the reader walks too.
    static_cast<void>(FormatCodeToArray(written, PlainFormatRuntime()));
  }
  return 0;
}
