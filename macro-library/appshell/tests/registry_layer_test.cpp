/*
 * Checks two helpers of the registry layer: the filter that prepares a value for writing and the
 * reading of an array element as a long. The filter is fetched by its script name and called with
 * an argument list, the way a macro reaches it, while the element reader is called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

// REGWRITEDATAFILTER as the runtime calls it, with values a script cannot
// form itself (a short, a byte).
std::string Filtered(const MacroValueRecord& value, std::int32_t mode) {
  const LibraryFunction filter = BoundLibraryFunction(u"REGWRITEDATAFILTER");
  EXPECT_NE(filter, nullptr);
  // EXPECT_NE does not stop the function, so this return keeps a null pointer from being called.
  if (!filter) return "unbound";
  MacroArgList args(2);
  MacroCopyValue(*args.Slot(0), value);
  args.Slot(1)->SetLong(mode);
  MacroValue result;
  filter(args, result);
  // A long shows as "long 7"; other results show their type number and text, which tells a
  // converted value from one passed through.
  if (result.Type() == kMacroLong) return "long " + std::to_string(result.ToLong());
  MacroStringRef text;
  result.ToString(text);
  return std::to_string(result.Type()) + " " + Utf16ToUtf8(std::u16string_view(text.GetText(), text.GetLength()));
}

TEST(RegistryLayer, TheWriteFilterTurnsEveryIntegerTypeIntoALong) {
  MacroValue shortSeven, byte;
  shortSeven.SetShort(7);
  byte.InitEmpty();
  // The tag and the payload have to be set together, since the tag decides which payload member is
  // read.
  byte.tag = kTagByte;
  byte.payload.byte = 200;
  EXPECT_EQ(Filtered(shortSeven, 0), "long 7");
  EXPECT_EQ(Filtered(shortSeven, 1), "long 7");
  EXPECT_EQ(Filtered(byte, 1), "long 200");
  MacroValue half;
  half.SetDouble(2.5);
  // A double is no integer type and passes through with its fraction; 14 is its type number.
  EXPECT_EQ(Filtered(half, 0), "14 2.5");
}

TEST(RegistryLayer, AnElementAsALongIsZeroWhenTheArrayLacksIt) {
  MacroValue array;
  array.MakeArray();
  MacroValue twelve;
  MacroStringRef text(u"12");
  twelve.SetString(text);
  MacroArray::SetByKey(array, u"Count", twelve);
  MacroValue on;
  on.SetBool(1);
  MacroArray::SetByKey(array, u"On", on);
  // The element is the text "12", so the lookup converts it to the number 12.
  EXPECT_EQ(GetArrayLong(array, u"Count"), 12);
  EXPECT_EQ(GetArrayLong(array, u"count"), 12);  // keys match without regard to ASCII case
  // Compared with zero because the long that stands for true need not be 1.
  EXPECT_EQ(GetArrayLong(array, u"On") != 0, true);
  EXPECT_EQ(GetArrayLong(array, u"Missing"), 0);
  MacroValue notArray;
  notArray.SetLong(5);
  // A value that is no array also answers 0, so a caller cannot tell it from a missing element or
  // a stored zero.
  EXPECT_EQ(GetArrayLong(notArray, u"Count"), 0);
}

}  // namespace
}  // namespace mavo::mavolib
