// Values between Lua and the macro runtime, both ways.

#include <lauxlib.h>
#include <lua.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/script/lua_binding.h"
#include "host/script/script_engine.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::host {
namespace {

using namespace platform;

// Takes values from Lua expressions into macro records with ToMacroValue and from records back to
// Lua with PushMacroValue, checking tags, payloads, error codes and stack height. On the way in,
// Eval leaves a value on top of the stack, the conversion reads it at index -1 into an empty
// record, and the test pops it. On the way back, Describe turns the pushed value into text and
// pops it. Owned payloads are released by the tests themselves.
MacroValueRecord Empty() {
  MacroValueRecord v{};
  v.tag = kTagEmpty;
  return v;
}

// Goes by the stored length, so a NUL inside the text survives. The tag is not looked at: the
// record must already hold a string.
std::u16string Text(const MacroValueRecord& v) {
  return {v.payload.string->Chars(), v.payload.string->Length()};
}

class LuaValues : public ::testing::Test {
 protected:
  // Evaluates a Lua expression onto the stack.
  void Eval(const std::string& expression) {
    // The "return " prefix makes the expression a chunk whose value stays on the stack, even for
    // nil; the caller pops it.
    ASSERT_EQ(luaL_dostring(L, ("return " + expression).c_str()), LUA_OK) << lua_tostring(L, -1);
  }
  // Describes the value on top of the stack with a Lua function, and pops it.
  std::string Describe(const char* describe) {
    // Setting the global takes the value off the stack, so the describing chunk reads it as v.
    lua_setglobal(L, "v");
    EXPECT_EQ(luaL_dostring(L, describe), LUA_OK) << lua_tostring(L, -1);
    // Copied before the pop, since Lua may free the string once it is off the stack.
    std::string s = lua_tostring(L, -1);
    lua_pop(L, 1);
    return s;
  }
  ScriptEngine engine;
  // Must stay declared after engine: members are initialised in declaration order, and this one
  // calls engine.State().
  lua_State* L = engine.State();
};

TEST_F(LuaValues, LuaScalarsBecomeTheRuntimeTypes) {
  // Only the column that fits the tag's type is compared; a bool uses i32, checked against
  // payload.byte. For nil the tag is the whole check.
  struct Case {
    const char* lua;
    std::uint32_t tag;
    std::int32_t i32;
    double f64;
    std::u16string text;
  } cases[] = {
      {"nil", 0x400001, 0, 0, u""},
      {"true", 0x400002, 1, 0, u""},
      {"false", 0x400002, 0, 0, u""},
      {"42", 0x400005, 42, 0, u""},
      {"-2147483648", 0x400005, -2147483647 - 1, 0, u""},
      {"2147483647", 0x400005, 2147483647, 0, u""},
      {"2147483648", 0x400007, 0, 2147483648.0, u""},  // past 32 bits
      {"-2147483649", 0x400007, 0, -2147483649.0, u""},
      {"3.0", 0x400007, 0, 3.0, u""},  // a float stays a double
      {"0.5", 0x400007, 0, 0.5, u""},
      {"''", 0x4080000E, 0, 0, u""},  // the shared empty string
      {"'h\\u{E9}llo'", 0x8080000E, 0, 0, u"h\u00E9llo"},
      {"'\\u{65E5}\\u{1F600}'", 0x8080000E, 0, 0, u"\u65E5\U0001F600"},  // a surrogate pair
      {"'a\\0b'", 0x8080000E, 0, 0, std::u16string(u"a\0b", 3)},
      {"'x\\xFFy'", 0x8080000E, 0, 0, u"x\uFFFDy"},  // bytes that are no UTF-8
  };
  for (const Case& c : cases) {
    Eval(c.lua);
    MacroValueRecord v = Empty();
    ASSERT_EQ(ToMacroValue(L, -1, v, false), S_OK) << c.lua;
    lua_pop(L, 1);
    EXPECT_EQ(v.tag, c.tag) << c.lua;
    switch (MacroTypeOf(c.tag)) {
      case kMacroBool: EXPECT_EQ(v.payload.byte, c.i32) << c.lua; break;
      case kMacroLong: EXPECT_EQ(v.payload.i32, c.i32) << c.lua; break;
      case kMacroDouble: EXPECT_EQ(v.payload.f64, c.f64) << c.lua; break;
      case kMacroString: EXPECT_EQ(Text(v), c.text) << c.lua; break;
      default: break;
    }
    if (v.tag & kTagOwned) MacroClearPayload(v);
  }
}

TEST_F(LuaValues, TablesBecomeArraysFromIndexOneAndByKey) {
  Eval("{10, 'b', x = true, [5] = {7}, [0] = 'zero', [-3] = 'neg'}");
  MacroValueRecord v = Empty();
  ASSERT_EQ(ToMacroValue(L, -1, v, false), S_OK);
  lua_pop(L, 1);
  ASSERT_EQ(v.tag, 0x80800013u);
  // Indexes 1, 2, 5, 0 and -3 plus the key x make six; the nested table counts once, and the gap
  // at 3 and 4 adds nothing.
  EXPECT_EQ(MacroArrayCount(v), 6u);
  // The runtime's lower bound is 1, so Lua's index is the array's.
  EXPECT_EQ(MacroArrayFindIndex(v, 1)->payload.i32, 10);
  EXPECT_EQ(Text(*MacroArrayFindIndex(v, 2)), u"b");
  EXPECT_EQ(Text(*MacroArrayFindIndex(v, 0)), u"zero");
  EXPECT_EQ(Text(*MacroArrayFindIndex(v, -3)), u"neg");
  EXPECT_EQ(MacroArrayFindKey(v, u"x")->tag, 0x400002u);
  // Points at the record inside v's array, so it is read before v is cleared.
  const MacroValueRecord* nested = MacroArrayFindIndex(v, 5);
  ASSERT_EQ(MacroTypeOf(nested->tag), kMacroArray);
  EXPECT_EQ(MacroArrayFindIndex(*nested, 1)->payload.i32, 7);
  EXPECT_EQ(MacroArrayFindIndex(v, 3), nullptr);
  MacroClearPayload(v);
}

TEST_F(LuaValues, BytesBecomeAByteStringAndComeBackAsAString) {
  Eval("Bytes('a\\0b')");
  MacroValueRecord v = Empty();
  ASSERT_EQ(ToMacroValue(L, -1, v, false), S_OK);
  lua_pop(L, 1);
  ASSERT_EQ(MacroTypeOf(v.tag), kMacroDataBlock);
  const auto bytes = MacroDataBlockBytes(v.payload.data.block);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), std::string("a\0b", 3));
  ASSERT_EQ(PushMacroValue(L, v), S_OK);
  // %q writes the NUL as the two characters \0. Describe copies up to the first NUL, so the raw
  // value would come back as just "a".
  EXPECT_EQ(Describe("return string.format('%q', v)"), "\"a\\0b\"");
  MacroClearPayload(v);
  EXPECT_NE(luaL_dostring(L, "return Bytes({})"), LUA_OK) << "only a string";
  // Drops the error message the failed chunk left.
  lua_pop(L, 1);
}

TEST_F(LuaValues, ValuesWithoutARuntimeFormAreRefused) {
  struct Case {
    const char* lua;
    bool allowReference;
    HRESULT code;
  } cases[] = {
      {"print", true, DISP_E_TYPEMISMATCH},
      {"coroutine.create(print)", true, DISP_E_TYPEMISMATCH},
      {"io.stdout", true, DISP_E_TYPEMISMATCH},  // a userdata of another kind
      {"{[1.5] = 1}", true, E_INVALIDARG},
      {"{[true] = 1}", true, E_INVALIDARG},
      {"{[2147483648] = 1}", true, E_INVALIDARG},  // becomes index 2^31, past 32 bits
      {"{[-2147483648] = 1, [2147483647] = 2}", true, S_OK},  // both ends of 32 bits
      {"{1, {print}}", true, DISP_E_TYPEMISMATCH},
      {"(function() local t = {} t[1] = t return t end)()", true, E_INVALIDARG},
      {"ByRef(1)", false, DISP_E_TYPEMISMATCH},
      {"{ByRef(1)}", true, DISP_E_TYPEMISMATCH},  // a reference never lives in an array
      {"ByRef(1)", true, S_OK},
  };
  for (const Case& c : cases) {
    Eval(c.lua);
    // Measured with the evaluated value on it: a conversion must leave the stack at this height
    // even when it fails midway, as in {1, {print}}.
    const int top = lua_gettop(L);
    MacroValueRecord v = Empty();
    EXPECT_EQ(ToMacroValue(L, -1, v, c.allowReference), c.code) << c.lua;
    EXPECT_EQ(lua_gettop(L), top) << c.lua;
    if (Failed(c.code)) {
      // A refused value leaves the record empty, with no half-built array for the caller to
      // release.
      EXPECT_EQ(v.tag, 0x400001u) << c.lua;
    }
    if (v.tag & kTagOwned) MacroClearPayload(v);
    lua_pop(L, 1);
  }
}

TEST_F(LuaValues, RuntimeValuesAsLuaSeesThem) {
  // The keys are sorted because pairs gives no fixed order. math.type tells integer from float and
  // gives nil for anything but a number, where type steps in.
  constexpr char kDescribe[] =
      "if type(v) == 'table' then local keys = {} for k, x in pairs(v) do keys[#keys + 1] = "
      "tostring(k) .. '=' .. tostring(x) end table.sort(keys) return 'table:' .. table.concat(keys, ',') end "
      "return (math.type(v) or type(v)) .. ':' .. tostring(v)";
  auto str = [](std::u16string_view s) {
    MacroValueRecord v = Empty();
    v.tag = kTagStringOwned;
    // Asks for one unit more than the text, then copies only the text at two bytes a unit: two
    // characters such as those below ask for 3 units and copy 4 bytes.
    v.payload.string = MacroAllocString(std::uint32_t(s.size() + 1));
    std::memcpy(v.payload.string->Chars(), s.data(), s.size() * 2);
    return v;
  };
  MacroValueRecord array = Empty();
  MacroMakeArray(array);
  array.tag = kTagArrayOwned;
  MacroValueRecord e = str(u"a");
  MacroMoveValue(*MacroArraySlotByIndex(array, 1), e);
  // Starts e afresh after the move, so nothing of the moved string is carried into the next
  // element.
  e = Empty();
  e.tag = kTagLong;
  e.payload.i32 = 3;
  MacroMoveValue(*MacroArraySlotByKey(array, u"k"), e);
  e = Empty();
  e.tag = kTagBool;
  MacroMoveValue(*MacroArraySlotByIndex(array, 2), e);

  // The reference case holds this record's address, so it must outlive the loop; Lua is to see the
  // value -0.25, not a reference.
  MacroValueRecord target = Empty();
  target.tag = kTagDouble;
  target.payload.f64 = -0.25;

  struct Case {
    const char* what;
    MacroValueRecord value;
    std::string lua;
  } cases[] = {
      {"empty", Empty(), "nil:nil"},
      {"bool", {kTagBool, 0, {.byte = 1}}, "boolean:true"},
      {"byte", {kTagByte, 0, {.byte = 200}}, "integer:200"},
      {"short", {kTagShort, 0, {.i16 = -5}}, "integer:-5"},
      {"long", {kTagLong, 0, {.i32 = -2147483647 - 1}}, "integer:-2147483648"},
      {"double", {kTagDouble, 0, {.f64 = 2.5}}, "float:2.5"},
      {"string", str(u"\u65E5\u672C"), "string:\xE6\x97\xA5\xE6\x9C\xAC"},
      {"empty string", str(u""), "string:"},
      {"Nothing", {kTagObjectKind | kTagBorrowed, 0, {.object = MacroNothing()}}, "nil:nil"},
      {"array", array, "table:1=a,2=false,k=3"},
      {"reference", {kTagReference, 0, {.ref = {&target, 0, 0}}}, "float:-0.25"},
  };
  for (Case& c : cases) {
    ASSERT_EQ(PushMacroValue(L, c.value), S_OK) << c.what;
    EXPECT_EQ(Describe(kDescribe), c.lua) << c.what;
    // The array case shares its payload with the local array record, so this one release covers
    // both; array must not be cleared again.
    if (c.value.tag & kTagOwned) MacroClearPayload(c.value);
  }

  // A reference to itself has no value at its end and must be refused, not followed forever.
  MacroValueRecord self = Empty();
  self.tag = kTagReference;
  self.payload.ref.target = &self;
  MacroValueRecord unknownType = Empty();
  unknownType.tag = 0x400008;
  const int top = lua_gettop(L);
  EXPECT_EQ(PushMacroValue(L, self), E_INVALIDARG);
  EXPECT_EQ(PushMacroValue(L, unknownType), DISP_E_BADVARTYPE);
  // Neither refused push may leave a value behind.
  EXPECT_EQ(lua_gettop(L), top);
}

TEST_F(LuaValues, ErrorTextNamesTheCode) {
  EXPECT_EQ(MacroErrorText(DISP_E_UNKNOWNNAME), "unknown name (0x80020006)");
  // A code without a known name still shows its number, after the plain word "error".
  EXPECT_EQ(MacroErrorText(MakeResult(0x80001234)), "error (0x80001234)");
}

}  // namespace
}  // namespace mavo::host
