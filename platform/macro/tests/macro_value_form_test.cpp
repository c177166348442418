// The serialised form documents keep macro values in: every value with a form
// comes back as it went, and bytes that are no form are refused.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/macro_value_form.h"

namespace mavo::platform {
namespace {

// Serialises in two passes: a null buffer asks for the size, then a buffer of exactly that size
// must be filled to the same count.
std::vector<std::uint8_t> Form(const MacroValueRecord& v) {
  const std::int64_t n = SerialiseValue(nullptr, v, 0);
  EXPECT_GE(n, 0);
  // EXPECT_GE does not stop the function, so a refusal of -1 is clamped before it could turn into
  // an enormous unsigned size.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(n < 0 ? 0 : n));
  if (n > 0) {
    EXPECT_EQ(SerialiseValue(out.data(), v, out.size()), n);
  }
  return out;
}

// Asks for one unit more than the text and copies only the text, two bytes per unit. The caller
// owns the string and frees it with MacroFreeString.
MacroValueRecord StringValue(const std::u16string& text) {
  MacroValueRecord v{kTagStringOwned, 0, {}};
  v.payload.string = MacroAllocString(static_cast<std::uint32_t>(text.size()) + 1);
  std::memcpy(v.payload.string->Chars(), text.data(), text.size() * 2);
  return v;
}

TEST(MacroValueForm, EveryValueWithAFormComesBackAsItWent) {
  MacroValueRecord values[6] = {};
  values[0] = {kTagBool, 0, {}};
  values[0].payload.i16 = -1;
  values[1] = {kTagShort, 0, {}};
  values[1].payload.i16 = -1234;
  values[2] = {kTagLong, 0, {}};
  values[2].payload.i32 = -70000;
  values[3] = {kTagDouble, 0, {}};
  values[3].payload.f64 = 2.5e-7;
  values[4] = {kTagDate, 0, {}};
  values[4].payload.i32 = 0x07E90C10;
  values[5] = {kTagByte, 0, {}};
  values[5].payload.byte = 200;
  for (const MacroValueRecord& v : values) {
    const std::vector<std::uint8_t> form = Form(v);
    ASSERT_GE(form.size(), kMacroValueFormHead);
    MacroValueRecord back{};
    ASSERT_TRUE(DeserialiseValue(back, form)) << v.tag;
    EXPECT_EQ(back.tag, v.tag);
    // All eight payload bytes are compared, so for a byte or a short the unused ones must match as
    // well as the value.
    EXPECT_EQ(std::memcmp(&back.payload, &v.payload, 8), 0) << v.tag;
  }
  MacroValueRecord text = StringValue(u"\u6F22\u5B57 and text");
  MacroValueRecord back{};
  ASSERT_TRUE(DeserialiseValue(back, Form(text)));
  ASSERT_EQ(MacroTypeOf(back.tag), kMacroString);
  EXPECT_EQ(std::u16string(back.payload.string->Chars(), back.payload.string->Length()), u"\u6F22\u5B57 and text");
  // Deserialising allocated a string of its own, separate from the one in text, so each is freed
  // once.
  MacroFreeString(back.payload.string);
  // A reference keeps the form of the value it points at.
  MacroValueRecord ref{kTagReference, 0, {}};
  // The reference only points at text, which therefore has to stay alive until both forms are
  // built.
  ref.payload.ref.target = &text;
  EXPECT_EQ(Form(ref), Form(text));
  MacroFreeString(text.payload.string);
}

TEST(MacroValueForm, EmptyHasNoBytesAndValuesWithoutAFormAreRefused) {
  const MacroValueRecord empty{kTagEmpty, 0, {}};
  // Zero means a value with nothing to write, while -1 means a value that cannot be written.
  EXPECT_EQ(SerialiseValue(nullptr, empty, 0), 0);
  // Starts as a long so that the check below shows empty input resetting the tag.
  MacroValueRecord back{kTagLong, 0, {}};
  EXPECT_TRUE(DeserialiseValue(back, {}));
  EXPECT_EQ(back.tag, kTagEmpty);
  const MacroValueRecord object{kTagObjectKind, 0, {}};
  EXPECT_EQ(SerialiseValue(nullptr, object, 0), -1);
  MacroValueRecord longValue{kTagLong, 0, {}};
  // Three bytes after the head cannot hold the four of a long.
  std::uint8_t small[kMacroValueFormHead + 3] = {};
  EXPECT_EQ(SerialiseValue(small, longValue, sizeof small), -1) << "a buffer too small is never overrun";
}

TEST(MacroValueForm, BytesThatAreNoFormAreRefused) {
  MacroValueRecord value{kTagLong, 0, {}};
  value.payload.i32 = 5;
  const std::vector<std::uint8_t> good = Form(value);
  struct Case {
    const char* what;
    std::size_t at;
    std::uint8_t byte;
  } cases[] = {
      {"magic", 0, 'X'}, {"version", 4, 9}, {"type without a form", 6, 16}, {"body past the end", 8, 40},
      {"body of the wrong size", 8, 2},
  };
  for (const Case& c : cases) {
    // Each case damages one byte of a fresh copy, so a refusal can only come from that byte. The
    // last two alter the body size: 40 reaches past the end, while 2 fits the buffer but is not
    // the size of a long.
    std::vector<std::uint8_t> bad = good;
    bad[c.at] = c.byte;
    MacroValueRecord back{};
    EXPECT_FALSE(DeserialiseValue(back, bad)) << c.what;
  }
  std::vector<std::uint8_t> cut(good.begin(), good.begin() + 10);
  MacroValueRecord back{};
  EXPECT_FALSE(DeserialiseValue(back, cut)) << "a head cut short";
  // Spare bytes after the body, as a document's payload keeps them, are no damage.
  std::vector<std::uint8_t> padded = good;
  padded.push_back(0);
  EXPECT_TRUE(DeserialiseValue(back, padded));
  // The extra byte must not disturb the value, which is still 5.
  EXPECT_EQ(back.payload.i32, 5);
}

}  // namespace
}  // namespace mavo::platform
