#pragma once
// A member called by name with text and number arguments, as a script calls it.

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_records.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

// An argument of a member call: text, a number, or left out.
struct Arg {
  enum Kind { kNone, kText, kNumber } kind = kNone;
  std::u16string text;
  std::int32_t number = 0;
  Arg() = default;
  Arg(const char16_t* t) : kind(kText), text(t) {}  // NOLINT: reads as the call it stands for
  Arg(std::u16string t) : kind(kText), text(std::move(t)) {}  // NOLINT
  Arg(int n) : kind(kNumber), number(n) {}  // NOLINT
};

MacroValue CallMember(platform::IUvraObject& object, std::u16string_view name, const std::vector<Arg>& args) {
  std::vector<MacroValue> values(args.size());
  std::vector<MacroStringRef> texts(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i].kind == Arg::kText) {
      texts[i].AppendChars(args[i].text.data(), static_cast<std::uint32_t>(args[i].text.size()));
      values[i].SetString(texts[i]);
    } else if (args[i].kind == Arg::kNumber) {
      values[i].SetLong(args[i].number);
    }
  }
  MacroValue r;
  EXPECT_EQ(platform::MacroCallByName(object, name, platform::kInvokeMethod, values.data(), static_cast<std::uint32_t>(values.size()), r),
            platform::S_OK);
  return r;
}

}  // namespace
}  // namespace mavo::ovmavo
