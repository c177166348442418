/*
 * Covers two things: how a global function name is resolved through the script, host and library
 * layers, and how error codes map to error classes. Finders are installed per layer with
 * MacroSetFunctionFinder and asked by MacroCallGlobal, which returns a failure code and fills
 * MacroLastError when no layer answers. The class tests compare lookups by index, name and code,
 * then catch raised errors to see which class they carry.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

#include <set>

namespace mavo::platform {
namespace {

// A layer that answers one name with a long of its own.
MacroFunctionFinder Answering(std::u16string name, std::int32_t answer) {
  // Name and answer are captured by copy because the finder outlives this call. The return type is
  // spelled out since an empty function, meaning the name is not here, comes from a bare {}.
  return [name, answer](std::u16string_view asked) -> MacroGlobalFunction {
    // Equal lengths keep name[i] in range in the loop below.
    if (asked.size() != name.size()) return {};
    for (std::size_t i = 0; i < asked.size(); ++i) {
      if (UvraUpper(asked[i]) != UvraUpper(name[i])) return {};
    }
    return [answer](MacroArgFrame& args, MacroValueRecord& result) {
      result.tag = kTagLong;
      // Adding the argument count shows that the arguments arrived: 200 with two of them gives
      // 202.
      result.payload.i32 = answer + static_cast<std::int32_t>(args.count);
    };
  };
}

class MacroFunctions : public ::testing::Test {
 protected:
  // Installed finders outlast a test, so each layer is emptied or the next test would still find
  // these names.
  void TearDown() override {
    for (auto layer : {MacroFunctionLayer::kScript, MacroFunctionLayer::kHost, MacroFunctionLayer::kLibrary}) {
      MacroSetFunctionFinder(layer, {});
    }
  }
  std::int32_t Call(std::u16string_view name, std::uint32_t count = 0) {
    // Two records are all there is, so count must not exceed 2.
    MacroValueRecord args[2] = {{kTagLong, 0, {}}, {kTagLong, 0, {}}};
    MacroValueRecord result{kTagEmpty, 0, {}};
    // -1 stands for failure, so no finder used here may answer with it.
    if (Failed(MacroCallGlobal(name, args, count, result))) return -1;
    return result.payload.i32;
  }
};

TEST_F(MacroFunctions, TheScriptsFunctionComesFirstThenTheHostsThenTheLibrarys) {
  MacroSetFunctionFinder(MacroFunctionLayer::kLibrary, Answering(u"GETREGEDITSETUP", 300));
  EXPECT_EQ(Call(u"GetRegEditSetup"), 300);
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, Answering(u"GetRegEditSetup", 200));
  EXPECT_EQ(Call(u"getregeditsetup", 2), 202);
  MacroSetFunctionFinder(MacroFunctionLayer::kScript, Answering(u"GETREGEDITSETUP", 100));
  EXPECT_EQ(Call(u"GETREGEDITSETUP"), 100);
  // An empty finder takes the layer out, and the same name falls through to the host's 200.
  MacroSetFunctionFinder(MacroFunctionLayer::kScript, {});
  EXPECT_EQ(Call(u"GetRegEditSetup"), 200);
}

TEST_F(MacroFunctions, ANameNoLayerHasIsAnUnknownNameWithItsClass) {
  EXPECT_EQ(Call(u"Nowhere"), -1);
  EXPECT_EQ(MacroLastError().code, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(MacroLastError().member, u"Nowhere");
  EXPECT_FALSE(MacroLastError().errorClass.empty());
  MacroClearLastError();
  EXPECT_EQ(MacroLastError().code, S_OK);
}

TEST(MacroErrorClasses, TheObjectErrorIndexesEachSelectAClassAndTheElementClassIsItsOwn) {
  std::set<std::u16string_view> names;
  for (std::int32_t index : {2, 4, 5, 6, 7, 9, 11}) {
    const MacroErrorClass* c = MacroErrorClassByIndex(index);
    ASSERT_NE(c, nullptr) << index;
    EXPECT_EQ(c->index, index);
    // Both lookups must lead to the same object, not merely to equal ones.
    EXPECT_EQ(MacroErrorClassByName(c->name), c);
    names.insert(c->name);
  }
  // A set drops duplicates, so seven entries mean seven distinct names.
  EXPECT_EQ(names.size(), 7u);
  for (std::int32_t index : {0, 1, 3, 8, 10, 12}) EXPECT_EQ(MacroErrorClassByIndex(index), nullptr) << index;
  EXPECT_EQ(names.count(MacroElementErrorClass().name), 0u);
  EXPECT_EQ(&MacroErrorClassOfCode(DISP_E_BADINDEX), &MacroElementErrorClass());
}

TEST(MacroErrorClasses, AnAbsentElementRaisesTheElementClass) {
  MacroValueRecord array{kTagEmpty, 0, {}};
  MacroMakeArray(array);
  array.tag = kTagArrayOwned;
  MacroValueRecord index{kTagLong, 0, {}};
  // Nothing was stored in the new array, so element 3 is absent.
  index.payload.i32 = 3;
  try {
    static_cast<void>(MacroArrayElement(array, index));
    ADD_FAILURE() << "no error";
  } catch (const MacroRuntimeError& e) {
    EXPECT_EQ(e.errorClass().name, MacroElementErrorClass().name);
  }
  MacroResetValue(array);
}

TEST(MacroErrorClasses, TheStandardErrorsByNumberAreArgumentErrors) {
  const struct {
    std::uint32_t number;
    HRESULT code;
  } cases[] = {{kMacroErrorWrongArgumentCount, DISP_E_BADPARAMCOUNT}, {kMacroErrorInvalidArgumentValue, E_INVALIDARG}};
  for (const auto& c : cases) {
    try {
      MacroRaiseStandardError(c.number);
    } catch (const MacroRuntimeError& e) {
      EXPECT_EQ(e.code(), c.code) << c.number;
      EXPECT_EQ(e.errorClass().index, 2) << c.number;
    }
  }
  // The effect a macro ends with is no runtime error.
  try {
    throw MacroEffect(5);
  } catch (const MacroRuntimeError&) {
    // This handler stands first so that an effect derived from the runtime error would land here
    // and fail the test.
    ADD_FAILURE() << "an effect caught as an error";
  } catch (const MacroEffect& e) {
    EXPECT_EQ(e.code(), 5);
  }
}

}  // namespace
}  // namespace mavo::platform
