// The checks the chart and formatting commands make on a macro's values,
// over each value type: an object without a default member fails the gate
// of the type checks, a by-reference value is checked by what it refers
// to, and an array is counted and copied whole.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/argument_checks.h"
#include "macro-library/tests/counted_object.h"
#include "macro-library/tests/fake_object.h"
#include "platform/com/default_member_type_info.h"
#include "platform/com/dispatch.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {
namespace {

using automation::MacroValue;
using namespace platform;

// An object whose type information names its default member, or says it
// has none.
class TypedObject final : public testing::CountedObject {
 public:
  explicit TypedObject(bool withDefault) : withDefault_(withDefault) {}
  HRESULT GetTypeInfoCount(std::uint32_t* count) override {
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(std::uint32_t, std::uint32_t, void** info) override {
    *info = MakeDefaultMemberTypeInfo(withDefault_ ? std::optional<std::u16string>(u"Value") : std::nullopt);
    return S_OK;
  }

 private:
  bool withDefault_;
};

MacroValue Text(const char16_t* text) {
  MacroValue v;
  const automation::MacroStringRef s(text);
  v.SetString(s);
  return v;
}

MacroValue Long(std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  return v;
}

MacroValue Object(IUvraObject* object) {
  MacroValue v;
  v.SetObject(object, automation::kObjectAddRef);
  return v;
}

MacroValue ReferenceTo(MacroValueRecord& target) {
  MacroValue v;
  v.tag = kTagReference;
  v.payload.ref.target = &target;
  v.payload.ref.flags = 0;
  return v;
}

MacroValue ArrayOf(std::initializer_list<std::int32_t> numbers) {
  MacroValue v;
  v.MakeArray();
  std::int32_t i = 1;
  for (std::int32_t n : numbers) {
    MacroValue e = Long(n);
    automation::MacroArray::SetByIndex(v, i++, e);
  }
  return v;
}

std::string Checks(const MacroValueRecord& v) {
  std::string s;
  s += ResolveDefaultValue(v) ? 'R' : '-';
  s += IsEmptyArgument(v) ? 'E' : '-';
  s += IsNumericArgument(v) ? 'N' : '-';
  s += IsStringArgument(v) ? 'S' : '-';
  s += IsVariableArgument(v, 1) ? 'V' : '-';
  s += IsVariableArgument(v, 2) ? 'B' : '-';
  return s;
}

TEST(ArgumentChecks, EachValueTypeAnswersItsChecks) {
  TypedObject withDefault(true), withoutDefault(false);
  testing::FakeObject plain;  // no type information at all
  MacroValue empty;
  MacroValue number = Long(42);
  MacroValue text = Text(u"文字");
  struct Case {
    const char* what;
    MacroValue value;
    const char* expected;
  } cases[] = {
      {"empty", MacroValue(), "RE----"},
      {"long", Long(42), "R-N---"},
      {"double", MacroValue(), "R-N---"},
      {"text", Text(u"文字"), "R--S--"},
      {"array", ArrayOf({1}), "R-----"},
      {"object with a default", Object(&withDefault), "R---V-"},
      {"object without a default", Object(&withoutDefault), "----V-"},
      {"object without type information", Object(&plain), "R---V-"},
      {"reference to empty", ReferenceTo(empty), "RE----"},
      {"reference to a number", ReferenceTo(number), "R-N---"},
      {"reference to a text", ReferenceTo(text), "R--S--"},
  };
  cases[2].value.SetDouble(2.5);
  for (const Case& c : cases) EXPECT_EQ(Checks(c.value), c.expected) << c.what;
}

// An array answers as one, by reference too; an object is asked for its
// default value, which must be an array; an object without a default member
// and every other value are none.
TEST(ArgumentChecks, AnArrayIsOneOrAnObjectWhoseDefaultValueIsOne) {
  testing::FakeObject listing, single;
  listing.Add(u"Value", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    MacroValue a = ArrayOf({1, 2});
    MacroResetValue(r);
    MacroMoveValue(r, a);
  });
  single.Add(u"Value", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    MacroResetValue(r);
    r.tag = kTagLong;
    r.payload.i32 = 5;
  });
  TypedObject withoutDefault(false);
  MacroValue array = ArrayOf({7});
  struct Case {
    const char* what;
    MacroValue value;
    bool expected;
  } cases[] = {
      {"array", ArrayOf({1, 2, 3}), true},          {"reference to an array", ReferenceTo(array), true},
      {"long", Long(3), false},                      {"text", Text(u"配列"), false},
      {"empty", MacroValue(), false},                {"object whose default is an array", Object(&listing), true},
      {"object whose default is a long", Object(&single), false},
      {"object without a default", Object(&withoutDefault), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsArrayArgument(c.value), c.expected) << c.what;
}

TEST(ArgumentChecks, ArraysAreCountedForTheArrayTypesAndCopiedWhole) {
  MacroValue array = ArrayOf({10, 20, 30});
  MacroValue text = Text(u"abc");
  EXPECT_EQ(GetArrayElementCount(array, kMacroArray), 3);
  EXPECT_EQ(GetArrayElementCount(array, 18), 3);
  EXPECT_EQ(GetArrayElementCount(text, kMacroString), 0);
  EXPECT_EQ(GetArrayElementCount(array, kMacroString), 0);

  MacroValue copy;
  ASSERT_TRUE(CopyArrayArgument(array, copy));
  MacroValue reference = ReferenceTo(array);
  MacroValue viaReference;
  ASSERT_TRUE(CopyArrayArgument(reference, viaReference));
  // The copies are arrays of their own: a change to the source leaves them.
  MacroValue changed = Long(99);
  automation::MacroArray::SetByIndex(array, 2, changed);
  for (const MacroValue* v : {&copy, &viaReference}) {
    ASSERT_EQ(v->Type(), kMacroArray);
    EXPECT_EQ(MacroArrayCount(*v), 3u);
    EXPECT_EQ(static_cast<const MacroValue*>(MacroArrayFindIndex(*v, 2))->ToLong(), 20);
  }

  MacroValue untouched = Long(7);
  EXPECT_FALSE(CopyArrayArgument(text, untouched));
  MacroValue toText = ReferenceTo(text);
  EXPECT_FALSE(CopyArrayArgument(toText, untouched));
  EXPECT_EQ(untouched.ToLong(), 7);
}

}  // namespace
}  // namespace mavo::mavolib
