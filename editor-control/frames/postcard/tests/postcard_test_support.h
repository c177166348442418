#pragma once
// Helpers of the postcard tests: readable UTF-8 of the model's texts and a
// character conversion that records its calls.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/frames/postcard/postcard_text.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::testing {

inline std::string Utf8(std::u16string_view s) { return platform::Utf16ToUtf8(s); }

// Leaves texts as they are; the call numbered failAt (from 0) answers -3.
struct RecordingConversion final : PostcardTextServices {
  std::vector<std::uint32_t> calls;
  int failAt = -1;
  int ConvertText(std::u16string&, std::uint32_t options) override {
    calls.push_back(options);
    return static_cast<int>(calls.size()) - 1 == failAt ? -3 : 0;
  }
};

}  // namespace mavo::ovmavo::testing
