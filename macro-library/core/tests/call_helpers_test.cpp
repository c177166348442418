/*
 * Checks the helpers that call members, global functions and array elements by name, using fake
 * objects that log each call and count their references. Arguments travel as descriptors, become
 * runtime values on the value stack, and a result the caller discards goes into a pooled
 * temporary. The tests therefore look past the answer at what is left behind: stack top,
 * temporaries, reference counts and last error. Globals and the function finder belong to the
 * whole process, so a test that sets them also removes them. The last tests cover the growth of
 * the pool itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

std::u16string TextOf(const MacroValueRecord& v) {
  MacroStringRef s;
  static_cast<const MacroValue&>(v).ToString(s);
  return {s.GetText(), s.GetLength()};
}

// "Answer" writes 42 into its result; "Echo" answers its argument count and
// first argument; "Raise" raises a type mismatch.
FakeObject& Answering(FakeObject& o) {
  o.Add(u"Answer", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetLong(42); });
  o.Add(u"Echo", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    auto& list = static_cast<MacroArgList&>(a);
    // Packs two facts into one number: 2 arguments with 5 as the first give 2 * 100 + 5 = 205.
    static_cast<MacroValue&>(r).SetLong(static_cast<std::int32_t>(list.GetCount()) * 100 + list.GetArg(0)->ToLong());
  });
  o.Add(u"Raise", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { MacroRaise(DISP_E_TYPEMISMATCH); });
  return o;
}

TEST(CallHelpers, AnUnknownNameAnswersZeroAndOnlyTheMethodCallEmptiesAGivenResult) {
  FakeObject o;
  Answering(o);
  MacroValue got;
  // The 7 is a marker: reading it back later shows that the helper did not touch the result.
  got.SetLong(7);
  EXPECT_EQ(GetPropertyByName(&o, u"Missing", got), 0);
  EXPECT_EQ(got.ToLong(), 7);  // kept
  EXPECT_EQ(CallMethodByName(&o, u"Missing", &got), 0);
  EXPECT_EQ(got.Type(), kMacroEmpty);  // emptied even so
  got.SetLong(7);
  EXPECT_EQ(GetPropertyByNameA(&o, "Missing", nullptr, got), 0);
  EXPECT_EQ(got.ToLong(), 7);
  EXPECT_EQ(CallMethodByNameA(&o, "Missing", nullptr, &got), 0);
  EXPECT_EQ(got.ToLong(), 7);  // the ANSI forms leave it
  // An unknown name is settled by the lookup, so no call may reach the object.
  EXPECT_TRUE(o.calls.empty());
}

TEST(CallHelpers, AKnownNameIsCalledInAnyCaseWithItsFlagsAndArguments) {
  FakeObject o;
  Answering(o);
  MacroValue got;
  ASSERT_EQ(CallMethodByName(&o, u"echo", &got, {MacroCallArg::Long(5), MacroCallArg::Text(u"x")}), 1);
  EXPECT_EQ(got.ToLong(), 205);
  // The name differs from the registered one in case alone. This read is logged as
  // kInvokeMethodOrGet, so a member written as a method answers it too.
  ASSERT_EQ(GetPropertyByName(&o, u"ANSWER", got), 1);
  EXPECT_EQ(got.ToLong(), 42);
  ASSERT_EQ(PutPropertyByName(&o, u"Answer", {MacroCallArg::Long(1)}), 1);
  ASSERT_EQ(PutPropertyRefByName(&o, u"Answer", {MacroCallArg::Object(&o)}), 1);
  ASSERT_EQ(CallMethodByName(&o, u"Echo", nullptr), 1);  // with no arguments the list is empty
  ASSERT_EQ(o.calls.size(), 5u);
  // The expected flags and argument counts stand in the order of the five calls above, one column
  // for each call.
  const std::uint32_t flags[] = {kInvokeMethod, kInvokeMethodOrGet, kInvokePut, kInvokePutRef, kInvokeMethod};
  const std::uint32_t counts[] = {2, 0, 1, 1, 0};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(o.calls[i].flags, flags[i]) << i;
    EXPECT_EQ(o.calls[i].count, counts[i]) << i;
  }
  // The descriptor's object was borrowed and the value's reference given back.
  EXPECT_EQ(o.refs, 1u);
}

TEST(CallHelpers, AMemberErrorPassesOnAfterTheValueStackIsPopped) {
  FakeObject o;
  Answering(o);
  // The top is noted before any argument is pushed; an error that left its arguments behind would
  // show as a higher top at the end.
  const std::uint32_t top = MacroStack().top;
  MacroValue got;
  // Two ways out are tried: with an argument and a given result, and with no result, where the
  // helper has a pooled temporary to clear as the error passes through.
  EXPECT_THROW(static_cast<void>(CallMethodByName(&o, u"Raise", &got, {MacroCallArg::Long(1)})), MacroRuntimeError);
  EXPECT_THROW(static_cast<void>(CallMethodByName(&o, u"Raise", nullptr)), MacroRuntimeError);
  EXPECT_EQ(MacroStack().top, top);
  // The discarded result's temporary is empty again.
  EXPECT_EQ(MacroTypeOf(AcquireTempValues(1)->tag), kMacroEmpty);
}

TEST(CallHelpers, ADiscardedResultLeavesTheFirstTemporaryEmpty) {
  FakeObject o;
  Answering(o);
  ASSERT_EQ(CallMethodByName(&o, u"Answer", nullptr), 1);
  // The temporary held 42 during the call. Left there, the value would live on in the pool, and an
  // object in its place would keep its reference.
  EXPECT_EQ(MacroTypeOf(AcquireTempValues(1)->tag), kMacroEmpty);
}

// A name of 63 characters is converted whole; a longer one is refused, never cut.
TEST(CallHelpers, AnAnsiNameOfSixtyThreeCharactersIsCalledAndALongerOneIsUnknown) {
  FakeObject o;
  const std::string name63(63, 'N');
  o.Add(std::u16string(63, u'N'), [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    static_cast<MacroValue&>(r).SetLong(63);
  });
  // This member has exactly the first 63 characters of the longer name. If the name were cut to
  // fit, the call would land here and be logged, so the single logged call at the end proves the
  // refusal.
  o.Add(std::u16string(63, u'L'), [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
  MacroValue got;
  EXPECT_EQ(CallMethodByNameA(&o, name63.c_str(), nullptr, &got), 1);
  EXPECT_EQ(got.ToLong(), 63);
  const std::string name64 = std::string(63, 'L') + "X";
  EXPECT_EQ(CallMethodByNameA(&o, name64.c_str(), nullptr, &got), 0);
  EXPECT_EQ(o.calls.size(), 1u);
}

TEST(CallHelpers, AListTheCalleeGrewIsCutBackToItsCount) {
  FakeObject o;
  o.Add(u"Grow", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    auto& list = static_cast<MacroArgList&>(a);
    // The list is on top of the stack during the call, so it can grow in place: the stack is
    // extended to three slots from the list's base before count says 3.
    list.Truncate(1);  // stands for the runtime appending: the top frame grows
    MacroStackGrow(MacroStack(), list.base + 3);
    list.count = 3;
  });
  MacroArgList list(1);
  list.Slot(0)->SetLong(9);
  ASSERT_EQ(PutPropertyByNameA(&o, "Grow", list), 1);
  // The caller's list must come back as it went in, one argument with its 9, or a second call with
  // it would pass the two added slots too.
  EXPECT_EQ(list.GetCount(), 1u);
  EXPECT_EQ(list.GetArg(0)->ToLong(), 9);
}

TEST(CallHelpers, AGlobalObjectTheRuntimeLacksIsNullWithTheErrorClear) {
  FakeObject o;
  ASSERT_EQ(MacroApp().AddGlobal(u"Known", &o), S_OK);
  EXPECT_EQ(GetGlobalObject(u"NoSuchGlobal"), nullptr);
  // The failed lookup must not leave its error behind, or a later check of the last error would
  // blame the wrong call.
  EXPECT_EQ(MacroLastError().code, S_OK);
  IUvraObject* known = GetGlobalObject(u"known");
  EXPECT_EQ(known, &o);
  // The object starts with 1 reference, AddGlobal takes one and GetGlobalObject adds one for the
  // caller, which makes 3. The caller has to release its own.
  EXPECT_EQ(o.refs, 3u);  // the runtime's and the caller's
  known->Release();
  // This form adds no reference, so the count stays at 2 and the pointer must not be released; it
  // is good while the global stays registered.
  EXPECT_EQ(FindGlobalObjectA("KNOWN"), &o);
  EXPECT_EQ(o.refs, 2u);  // borrowed
  EXPECT_TRUE(MacroApp().RemoveGlobal(u"Known"));
}

TEST(CallHelpers, AGlobalFunctionIsCalledByNameAndItsErrorPassesOn) {
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view name) -> MacroGlobalFunction {
    if (name == u"Twice") {
      return [](MacroArgFrame& a, MacroValueRecord& r) {
        static_cast<MacroValue&>(r).SetLong(2 * static_cast<MacroArgList&>(a).GetArg(0)->ToLong());
      };
    }
    if (name == u"Fails") return [](MacroArgFrame&, MacroValueRecord&) { MacroRaise(E_INVALIDARG); };
    // An empty function tells the runtime that this layer does not know the name.
    return {};
  });
  MacroValue got;
  got.SetLong(5);
  CallGlobalFunction(u"Twice", &got, {MacroCallArg::Long(21)});
  EXPECT_EQ(got.ToLong(), 42);
  EXPECT_THROW(CallGlobalFunction(u"Fails", nullptr), MacroRuntimeError);
  EXPECT_EQ(MacroTypeOf(AcquireTempValues(1)->tag), kMacroEmpty);
  // A global function nobody knows raises an error, whereas an unknown member name just answers 0.
  EXPECT_THROW(CallGlobalFunction(u"Unknown", &got), MacroRuntimeError);
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
}

// Each descriptor becomes the runtime's value of its type; a type the runtime
// cannot form leaves the slot as it was.
TEST(CallHelpers, EachDescriptorBecomesTheValueOfItsType) {
  FakeObject o;
  MacroValue array;
  array.MakeArray();
  MacroValue element;
  element.SetLong(4);
  automation::MacroArray::SetByIndex(array, 1, element);
  MacroValue target;
  // Built by hand to give the payload more bits than a byte holds: of 0x1234 the low byte 0x34 is
  // kept, which shows as 52.
  MacroCallArg byte;
  byte.type = 3;
  byte.payload.scalar = 0x1234;
  MacroCallArg date;
  date.type = 10;
  date.subKind = 1;
  date.payload.scalar = 0x0C07DA1F;
  // The same payload with another subKind, so the untouched slot can be blamed on the subKind
  // alone.
  MacroCallArg otherDate = date;
  otherDate.subKind = 3;
  MacroCallArg unknown;
  unknown.type = 17;
  const struct {
    MacroCallArg arg;
    std::uint32_t type;  // 0: the slot untouched
    const char* shows;
  } cases[] = {
      {MacroCallArg::Empty(), kMacroEmpty, ""},
      {MacroCallArg::Bool(true), kMacroBool, "True"},
      {byte, kMacroByte, "52"},
      {MacroCallArg::Short(-3), kMacroShort, "-3"},
      {MacroCallArg::Long(70000), kMacroLong, "70000"},
      {MacroCallArg::Double(2.5), kMacroDouble, "2.5"},
      {MacroCallArg::Text(u"かな"), kMacroString, "かな"},
      {MacroCallArg::Text(u""), kMacroString, ""},
      {date, kMacroDate, ""},
      {otherDate, 0, ""},
      {unknown, 0, ""},
  };
  for (const auto& c : cases) {
    MacroValue v;
    // The slot starts with a value none of the cases produces, so a descriptor that forms nothing
    // is seen by the -99 still there.
    v.SetLong(-99);
    CallArgToValue(v, c.arg);
    if (c.type == 0) {
      EXPECT_EQ(v.ToLong(), -99);
      continue;
    }
    ASSERT_EQ(v.Type(), c.type) << c.arg.type;
    if (c.type == kMacroDate) {
      // The date is compared by its raw payload, which must arrive bit for bit.
      EXPECT_EQ(v.payload.i32, 0x0C07DA1F);
    } else if (c.type == kMacroDouble) {
      EXPECT_EQ(v.ToDouble(), 2.5);
    } else if (c.type != kMacroEmpty) {
      EXPECT_EQ(Utf16ToUtf8(TextOf(v)), c.shows) << c.arg.type;
    }
  }
  MacroValue object, nothing, copy, ref, none;
  CallArgToValue(object, MacroCallArg::Object(&o));
  EXPECT_EQ(o.refs, 2u);  // the value's own reference
  CallArgToValue(nothing, MacroCallArg::Object(nullptr));
  // A null object still becomes an object value, the runtime's Nothing, not an empty one; the
  // Object23 descriptor further down turns null into empty.
  EXPECT_EQ(nothing.payload.object, MacroNothing());
  CallArgToValue(copy, MacroCallArg::Array(&array));
  automation::MacroArray::SetByIndex(array, 1, element);  // the copy is its own
  ASSERT_EQ(copy.Type(), kMacroArray);
  EXPECT_EQ(MacroArrayFindIndex(copy, 1)->payload.i32, 4);
  CallArgToValue(ref, MacroCallArg::Reference(&target));
  EXPECT_EQ(ref.Type(), kMacroReference);
  // The reference keeps the address of target and no copy, so target has to outlive it.
  EXPECT_EQ(ref.payload.ref.target, &target);
  CallArgToValue(none, MacroCallArg::Object23(nullptr));
  EXPECT_EQ(none.Type(), kMacroEmpty);
  // Resetting the value gives back the reference it took, and the count returns to the 1 the
  // object began with.
  object.Reset();
  EXPECT_EQ(o.refs, 1u);
}

TEST(CallHelpers, TheDefaultMemberIsMemberZeroCalledAsAMethod) {
  FakeObject o;
  // The empty name registers the default member, which is called without any lookup by name.
  o.Add(u"", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    static_cast<MacroValue&>(r).SetLong(static_cast<MacroArgList&>(a).GetArg(0)->ToLong() + 1);
  });
  MacroValue got;
  got.SetLong(5);
  CallDefaultMember(&o, got, {MacroCallArg::Long(41)});
  // 41 + 1 replaces the 5 that was in the result.
  EXPECT_EQ(got.ToLong(), 42);
  ASSERT_EQ(o.calls.size(), 1u);
  EXPECT_EQ(o.calls[0].flags, kInvokeMethod);
}

TEST(CallHelpers, TheApplicationObjectIsTheRuntimesGlobalApplication) {
  FakeObject app;
  // With no such global registered, the answer is null rather than an error.
  EXPECT_EQ(PeekApplicationObject(), nullptr);
  ASSERT_EQ(MacroApp().AddGlobal(u"APPLICATION", &app), S_OK);
  IUvraObject* got = GetApplicationObject();
  EXPECT_EQ(got, &app);
  // Own reference, the runtime's and the caller's make 3. The Peek form below borrows, so the
  // count stays at 2 after the release.
  EXPECT_EQ(app.refs, 3u);
  got->Release();
  EXPECT_EQ(PeekApplicationObject(), &app);
  EXPECT_EQ(app.refs, 2u);
  EXPECT_TRUE(MacroApp().RemoveGlobal(u"Application"));
}

TEST(CallHelpers, AnAnsiGlobalFunctionCallKeepsAGivenResultAndItsList) {
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [](std::u16string_view name) -> MacroGlobalFunction {
    if (name != u"Count") return {};
    return [](MacroArgFrame& a, MacroValueRecord& r) {
      static_cast<MacroValue&>(r).SetLong(static_cast<std::int32_t>(a.count));
    };
  });
  MacroArgList list(2);
  MacroValue got;
  CallGlobalFunctionA("Count", &list, &got);
  EXPECT_EQ(got.ToLong(), 2);
  // A null list is called as an empty one, so the function counts 0 arguments.
  CallGlobalFunctionA("Count", nullptr, &got);
  EXPECT_EQ(got.ToLong(), 0);
  // The limit of 63 characters holds here too, but a longer name raises an error instead of
  // answering 0.
  EXPECT_THROW(CallGlobalFunctionA(std::string(64, 'C').c_str(), nullptr, &got), MacroRuntimeError);
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
}

// Gives each test an array whose element 1 is an inner array with 3 under the key "k" and whose
// element 2 is the plain long 7. The long is there for paths that try to go on through something
// that is not an array.
class ArrayFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    array_.MakeArray();
    MacroValue inner;
    inner.MakeArray();
    MacroValue leaf;
    leaf.SetLong(3);
    automation::MacroArray::SetByKey(inner, u"k", leaf);
    automation::MacroArray::SetByIndex(array_, 1, inner);
    MacroValue number;
    number.SetLong(7);
    automation::MacroArray::SetByIndex(array_, 2, number);
  }
  MacroValue array_;
};

TEST_F(ArrayFixture, ArrayPathsAreFoundOnlyThroughArrays) {
  // An empty path names the array itself, which exists.
  EXPECT_EQ(ArrayPathExists(array_, {}), 1);
  EXPECT_EQ(ArrayPathExists(array_, {MacroCallArg::Long(1), MacroCallArg::Text(u"k")}), 1);
  EXPECT_EQ(ArrayPathExists(array_, {MacroCallArg::Long(1), MacroCallArg::Text(u"other")}), 0);
  // The first element a long: there is no path through it.
  EXPECT_EQ(ArrayPathExists(array_, {MacroCallArg::Long(2), MacroCallArg::Long(1)}), 0);
  // A long may end a path; it is just going further through it that fails.
  EXPECT_EQ(ArrayPathExists(array_, {MacroCallArg::Long(2)}), 1);
}

TEST_F(ArrayFixture, AnElementIsReadByItsPathAndAnAbsentOneAnswersZeroWithTheErrorClear) {
  MacroValue got;
  ASSERT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(1), MacroCallArg::Text(u"k")}), 1);
  EXPECT_EQ(got.ToLong(), 3);
  // Index 9 is absent from a real array, so the 3 read before is cleared. When the source is no
  // array at all, as below, the result is left alone.
  EXPECT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(9)}), 0);
  EXPECT_EQ(got.Type(), kMacroEmpty);
  EXPECT_EQ(MacroLastError().code, S_OK);
  // Not an array: 0, the result untouched.
  MacroValue number;
  number.SetLong(5);
  got.SetLong(11);
  EXPECT_EQ(GetArrayElement(number, got, {MacroCallArg::Long(1)}), 0);
  EXPECT_EQ(got.ToLong(), 11);
}

TEST_F(ArrayFixture, AnElementIsStoredByItsPathAndAStringIndexMakesAKeyedElement) {
  // The inner array has no key "name" yet; storing through the path creates it, while the store
  // after this one replaces the existing 7 by 8.
  SetArrayElement(array_, MacroCallArg::Text(u"new"), {MacroCallArg::Long(1), MacroCallArg::Text(u"name")});
  SetArrayElement(array_, MacroCallArg::Long(8), {MacroCallArg::Long(2)});
  MacroValue got;
  ASSERT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(1), MacroCallArg::Text(u"name")}), 1);
  EXPECT_EQ(TextOf(got), u"new");
  ASSERT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(2)}), 1);
  EXPECT_EQ(got.ToLong(), 8);
  // A path through an absent element makes it an array; through a long it is refused, the long kept.
  SetArrayElement(array_, MacroCallArg::Long(4), {MacroCallArg::Long(3), MacroCallArg::Long(1)});
  ASSERT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(3), MacroCallArg::Long(1)}), 1);
  EXPECT_EQ(got.ToLong(), 4);
  EXPECT_THROW(SetArrayElement(array_, MacroCallArg::Long(5), {MacroCallArg::Long(2), MacroCallArg::Long(1)}),
               MacroRuntimeError);
  // Reading 8 again shows that the refused store did not turn the long into an array before it
  // raised.
  ASSERT_EQ(GetArrayElement(array_, got, {MacroCallArg::Long(2)}), 1);
  EXPECT_EQ(got.ToLong(), 8);
}

// The files the settings name are read through the registered files' group,
// which needs the host's Registry: without one they are "not available",
// never an empty path, and so is the list of the macro file they name.
TEST(CallHelpers, TheFilesTheSettingsNameAndTheMacroListNeedTheHostsRegistry) {
  MacroStringRef path;
  // Turns a raised runtime error into its code, and a normal return into S_OK, so each call can be
  // compared in one line.
  const auto code = [](auto&& f) {
    try {
      f();
    } catch (const MacroRuntimeError& e) {
      return e.code();
    }
    return S_OK;
  };
  EXPECT_EQ(code([&] { GetGeneralFilesText(u"MACRO", path); }), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(code([&] { GetMacroFilePath(path); }), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(code([] { static_cast<void>(LoadMacroFileList()); }), CLASS_E_CLASSNOTAVAILABLE);
}

// The pool: the first call needing 3 gets 3; after 2, a call needing 5
// grows it to 5, and a later 3 reuses that block.
TEST(TempValuePool, StartsAtTheFirstCallsNeedAndGrowsOnlyWhenACallNeedsMore) {
  // The pool outlives a test, so its block is dropped first; the answer is asserted because the
  // capacities below mean nothing if it was kept.
  ASSERT_TRUE(ResetTempValuesForTests());
  static_cast<void>(AcquireTempValues(3));
  EXPECT_EQ(TempValueCapacity(), 3u);
  ASSERT_TRUE(ResetTempValuesForTests());
  MacroValueRecord* two = AcquireTempValues(2);
  EXPECT_EQ(TempValueCapacity(), 2u);
  // A smaller need gets the same block from its start, so two calls in a row share slots and the
  // first one's values are not kept apart.
  EXPECT_EQ(AcquireTempValues(1), two);
  MacroValueRecord* five = AcquireTempValues(5);
  EXPECT_EQ(TempValueCapacity(), 5u);
  EXPECT_EQ(AcquireTempValues(3), five);
  EXPECT_EQ(TempValueCapacity(), 5u);
}

TEST(TempValuePool, ABlockACallStillWritesIntoIsNotFreedWhenAnInnerCallGrowsThePool) {
  ASSERT_TRUE(ResetTempValuesForTests());
  {
    // While this guard lives, blocks handed out stay allocated even when the pool moves on to a
    // larger one.
    TempValuesInUse outer;
    MacroValueRecord* slot = AcquireTempValues(2);
    static_cast<MacroValue*>(slot)->SetLong(1);
    MacroValueRecord* grown = AcquireTempValues(8);  // an inner call's need
    EXPECT_NE(grown, slot);
    // The reset refuses as long as a guard is alive, since it would free a block still being
    // written.
    EXPECT_FALSE(ResetTempValuesForTests());
    // The outer call's slot is still its own to read, write and clear.
    EXPECT_EQ(static_cast<MacroValue*>(slot)->ToLong(), 1);
    static_cast<MacroValue*>(slot)->SetLong(2);
    // The outer call clears its slot while the guard still holds the old block; after the guard is
    // gone the slot may no longer be touched.
    MacroResetValue(*slot);
  }
  // The larger block is the one the pool goes on with, and with no guard left the reset works
  // again.
  EXPECT_EQ(TempValueCapacity(), 8u);
  EXPECT_TRUE(ResetTempValuesForTests());
}

}  // namespace
}  // namespace mavo::mavolib
