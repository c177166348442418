/*
 * Checks macro values, strings, argument frames and arrays from outside, through results, raw
 * tags, payload addresses and raised error codes. The conversion tests are tables: a builder fills
 * a fresh value, the conversion runs inside CatchRaised, and the result is compared when no error
 * is expected. The ownership tests read the tag's top bits, 0x80000000 for an owned payload and
 * 0x40000000 for a borrowed one, and compare pointers to tell a copy from a share. Several checks
 * depend on ASan to notice a leak or a bad free. Frames and the error context are shared state, so
 * those tests compare against a known starting point.
 */
#include "editor-control/automation/macro_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/tests/raise.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::automation {
namespace {

using namespace platform;
using test::CatchRaised;

// Copies by the stored length instead of stopping at a NUL, so a wrong length fails a comparison
// just as a wrong character does.
std::u16string Text(const MacroStringRef& s) { return {s.GetText(), s.GetLength()}; }

// Builders of source values for the conversion tables.
using Build = std::function<void(MacroValue&)>;
// Builders fill a value passed by reference because MacroValue cannot be copied into a table row.
// Each row keeps the recipe, and the loop runs it on a new value.
Build Empty() {
  return [](MacroValue& v) { v.InitEmpty(); };
}
// The argument is captured by value, here and in the builders below, since the lambda runs after
// this function has returned.
Build Bool(int b) {
  return [=](MacroValue& v) { v.SetBool(b); };
}
Build Short(std::int16_t n) {
  return [=](MacroValue& v) { v.SetShort(n); };
}
Build Long(std::int32_t n) {
  return [=](MacroValue& v) { v.SetLong(n); };
}
Build Double(double d) {
  return [=](MacroValue& v) { v.SetDouble(d); };
}
// Captures the pointer, not the characters, so the text must outlive the builder; the callers pass
// literals. The local string dies when the lambda ends, which is fine because SetString gives the
// value its own copy of an owned string, while empty text lives in static storage.
Build Str(const char16_t* text) {
  return [=](MacroValue& v) {
    MacroStringRef s(text);
    v.SetString(s);
  };
}
Build Array() {
  return [](MacroValue& v) { v.MakeArray(); };
}
// A null object does not make an empty value: it becomes the runtime's Nothing object, so
// conversions raise a type mismatch where an empty value would give 0 or empty text.
Build Nothing() {
  return [](MacroValue& v) { v.SetObject(nullptr, kObjectAddRef); };
}

// An error of 0 means the conversion must not raise; expected is compared just for those rows.
struct LongCase {
  const char* what;
  Build build;
  std::int32_t expected;
  HRESULT error;
};

// Doubles round to the nearest integer with ties to even, and the range check applies to the
// rounded number: 2147483647.4 becomes 2147483647 and fits, while 2147483648.0 overflows. Text is
// parsed as a number first, so "4.6" gives 5. An empty value is 0, but empty text is a type
// mismatch.
TEST(MacroValueConversion, ToLongFollowsTheTypeCode) {
  const LongCase cases[] = {
      {"empty", Empty(), 0, 0},
      {"bool 5", Bool(5), 1, 0},
      {"short", Short(-7), -7, 0},
      {"long max", Long(2147483647), 2147483647, 0},
      {"double ties to even down", Double(2.5), 2, 0},
      {"double ties to even up", Double(3.5), 4, 0},
      {"negative tie", Double(-2.5), -2, 0},
      {"double just inside", Double(2147483647.4), 2147483647, 0},
      {"double past long", Double(2147483648.0), 0, DISP_E_OVERFLOW},
      {"double below long", Double(-2147483649.0), 0, DISP_E_OVERFLOW},
      {"padded text", Str(u" 42 "), 42, 0},
      {"signed text", Str(u"+17"), 17, 0},
      {"fraction text rounds", Str(u"4.6"), 5, 0},
      {"huge text", Str(u"1e999"), 0, DISP_E_OVERFLOW},
      {"word", Str(u"abc"), 0, DISP_E_TYPEMISMATCH},
      {"empty text", Str(u""), 0, DISP_E_TYPEMISMATCH},
      {"full-width digit", Str(u"\uFF11"), 0, DISP_E_TYPEMISMATCH},
      {"array", Array(), 0, DISP_E_TYPEMISMATCH},
      {"nothing", Nothing(), 0, DISP_E_TYPEMISMATCH},
  };
  for (const auto& c : cases) {
    MacroValue v;
    c.build(v);
    // No row expects -1, so a result that was not assigned cannot pass for a converted one.
    std::int32_t got = -1;
    // CatchRaised reports code 0 when nothing was raised, so one comparison covers both the
    // succeeding and the failing rows.
    auto raised = CatchRaised([&] { got = v.ToLong(); });
    EXPECT_EQ(raised.code, c.error) << c.what;
    if (!c.error) {
      EXPECT_EQ(got, c.expected) << c.what;
    }
  }
}

// The limits are tested on both sides because plain narrowing would wrap without notice: 40000 cut
// to 16 signed bits reads as 40000 - 65536 = -25536.
TEST(MacroValueConversion, ToShortRaisesOverflowOutsideSixteenBits) {
  const LongCase cases[] = {
      {"lowest", Long(-32768), -32768, 0},
      {"highest", Long(32767), 32767, 0},
      {"one above", Long(32768), 0, DISP_E_OVERFLOW},
      {"40000", Long(40000), 0, DISP_E_OVERFLOW},
      {"one below", Long(-32769), 0, DISP_E_OVERFLOW},
      {"text", Str(u"-300"), -300, 0},
  };
  for (const auto& c : cases) {
    MacroValue v;
    c.build(v);
    std::int32_t got = -1;
    auto raised = CatchRaised([&] { got = v.ToShort(); });
    EXPECT_EQ(raised.code, c.error) << c.what;
    if (!c.error) {
      EXPECT_EQ(got, c.expected) << c.what;
    }
  }
}

// Numbers are true when non-zero. Text may be a truth word or a number, so "true" and "2" are both
// true, and text that is neither raises a type mismatch.
TEST(MacroValueConversion, ToBoolAndToDouble) {
  struct Case {
    const char* what;
    Build build;
    bool b;
    double d;
    HRESULT error;
  } cases[] = {
      {"empty", Empty(), false, 0, 0},
      {"zero double", Double(0.0), false, 0, 0},
      {"long", Long(-3), true, -3, 0},
      {"true word", Str(u"true"), true, 0, 0},
      {"number text", Str(u"2"), true, 2, 0},
      {"exponent text", Str(u"1e3"), true, 1000, 0},
      {"other word", Str(u"maybe"), false, 0, DISP_E_TYPEMISMATCH},
      {"array", Array(), false, 0, DISP_E_TYPEMISMATCH},
  };
  for (const auto& c : cases) {
    MacroValue v;
    c.build(v);
    bool b = false;
    auto raised = CatchRaised([&] { b = v.ToBool(); });
    EXPECT_EQ(raised.code, c.error) << c.what;
    if (!c.error) {
      EXPECT_EQ(b, c.b) << c.what;
    }
  }
  // The upper-case word has to be recognised as false; it must neither count as true for being
  // non-empty nor raise as an unknown word.
  MacroValue f;
  Str(u"FALSE")(f);
  EXPECT_FALSE(f.ToBool());
  MacroValue s;
  Str(u" 2.25")(s);
  EXPECT_EQ(s.ToDouble(), 2.25);
}

TEST(MacroValueConversion, ToStringGivesTheValueAsText) {
  struct Case {
    const char* what;
    Build build;
    std::u16string text;
    HRESULT error;
  } cases[] = {
      {"empty", Empty(), u"", 0},
      {"bool", Bool(1), u"True", 0},
      {"short", Short(-12), u"-12", 0},
      {"long", Long(2147483647), u"2147483647", 0},
      {"double", Double(2.5), u"2.5", 0},
      {"string", Str(u"abc"), u"abc", 0},
      {"array", Array(), u"", DISP_E_TYPEMISMATCH},
      {"nothing", Nothing(), u"", DISP_E_TYPEMISMATCH},
  };
  for (const auto& c : cases) {
    MacroValue v;
    c.build(v);
    // Starts with old text so that the empty row proves the output is replaced, not left as it
    // was.
    MacroStringRef out(u"old");
    auto raised = CatchRaised([&] { v.ToString(out); });
    EXPECT_EQ(raised.code, c.error) << c.what;
    if (!c.error) {
      EXPECT_EQ(Text(out), c.text) << c.what;
    }
  }
}

// The source is borrowed static text, yet the result is an owned copy, so the receiver can change
// or release it without touching the shared string.
TEST(MacroValueConversion, ToStringClonesAStringValue) {
  MacroStringRef shared;  // the static empty string
  MacroValue v;
  v.SetString(shared);
  MacroStringRef out;
  v.ToString(out);
  EXPECT_EQ(out.state, kStringOwned);
  EXPECT_NE(out.string, shared.string);
}

// A reference stores the address of its target and conversions read through it. The target is
// declared first so that it outlives the reference.
TEST(MacroValueConversion, ReferenceConvertsItsTarget) {
  MacroValue target;
  target.SetLong(9);
  MacroValue ref;
  ref.SetReference(&target);
  EXPECT_EQ(ref.tag, 0x40A00016u);
  EXPECT_EQ(ref.payload.ref.target, &target);
  EXPECT_EQ(ref.ToLong(), 9);
  MacroStringRef out;
  ref.ToString(out);
  EXPECT_EQ(Text(out), u"9");
}

TEST(MacroValueSetters, WriteTheTagsTheRuntimeExpects) {
  MacroValue v;
  EXPECT_EQ(v.tag, 0x400001u);
  // Any non-zero input is stored as 1, and the stored byte is also the return value.
  EXPECT_EQ(v.SetBool(5), 1);
  EXPECT_EQ(v.tag, 0x400002u);
  EXPECT_EQ(v.payload.byte, 1);
  v.SetShort(-2);
  EXPECT_EQ(v.tag, 0x400004u);
  v.SetLong(-2);
  EXPECT_EQ(v.tag, 0x400005u);
  v.SetDouble(0.5);
  EXPECT_EQ(v.tag, 0x400007u);
  v.MakeArray();
  EXPECT_EQ(v.tag, 0x80800013u);
  // The array tag has the owned bit set, so Reset must free the array before it writes the empty
  // tag.
  v.Reset();
  EXPECT_EQ(v.tag, 0x400001u);
}

TEST(MacroValueSetters, SharedStringIsReferencedAndNeverFreed) {
  // The stored count includes the NUL: two characters give 3.
  static StaticMacroString<2> fixed{{3}, {u'o', u'k', 0}};
  MacroStringRef shared;
  // Replaces the pointer but keeps the shared state, so the holder's destructor does not try to
  // free the static record.
  shared.string = &fixed.head;  // state 1 over a static string
  MacroValue v;
  v.SetString(shared);
  EXPECT_EQ(v.tag, 0x4080000Eu);
  EXPECT_EQ(v.payload.string, &fixed.head);
  v.Clear();  // borrowed: nothing to free (a free of a static would fault under ASan)
  v.Reset();

  MacroStringRef owned(u"ok");
  // SetString does not release what it overwrites, so the value has to hold nothing owned at this
  // point. An owned source is copied, and the value and the holder then each free their own
  // string.
  v.SetString(owned);
  EXPECT_EQ(v.tag, 0x8080000Eu);
  EXPECT_NE(v.payload.string, owned.string);
  EXPECT_EQ(v.payload.string->CompareWithText(u"ok"), 0);
}

TEST(MacroValueSetters, NullObjectIsTheBorrowedNothingObject) {
  MacroValue v;
  v.SetObject(nullptr, kObjectAddRef);
  EXPECT_EQ(v.tag, 0x40880010u);
  EXPECT_EQ(v.payload.object, MacroNothing());
  MacroObjectRef holder;
  holder.FromValue(v);
  EXPECT_EQ(holder.Get(), nullptr);  // Nothing says it is not a live object
}

// Traces one tag: 0x8080000E in the owner, 0x0080000E in the view, 0x4080000E after Deref. Without
// the owned bit the view's destructor leaves the string alone, and the owner must outlive the view
// because both point at the same payload.
TEST(MacroValueViews, CopyViewDropsOwnershipAndDerefBorrows) {
  MacroStringRef s(u"abc");
  MacroValue owner;
  owner.SetString(s);
  MacroValue view;
  view.CopyView(owner);
  EXPECT_EQ(view.tag, 0x0080000Eu);  // indirect: neither borrowed nor owned
  view.Deref();
  EXPECT_EQ(view.tag, 0x4080000Eu);
  EXPECT_EQ(view.payload.string, owner.payload.string);
}

TEST(MacroValueViews, ValidationRaisesForAReferenceToNothing) {
  MacroValue bad;
  // Storing a null target is accepted; the error comes later, when the checked view tries to use
  // it.
  bad.SetReference(nullptr);
  MacroValue view;
  auto raised = CatchRaised([&] { view.ViewCheckedDeref(bad); });
  EXPECT_EQ(raised.code, kMacroErrorInvalidValue);
  // Reuses the view after the failed call to show that the error does not stick to it.
  MacroValue plain;
  plain.SetLong(1);
  EXPECT_EQ(CatchRaised([&] { view.ViewCheckedDeref(plain); }).code, 0);
}

// ---- Strings ---------------------------------------------------------------

TEST(MacroStringRefTest, EmptyTextSharesTheStaticEmptyString) {
  MacroStringRef a(u"");
  EXPECT_EQ(a.state, kStringShared);
  EXPECT_EQ(a.string, SharedEmptyMacroString());
  // A null pointer is taken as empty text.
  MacroStringRef b(nullptr);
  EXPECT_EQ(b.string, SharedEmptyMacroString());
  MacroStringRef c(u"x");
  EXPECT_EQ(c.state, kStringOwned);
  EXPECT_EQ(c.GetString()->count, 2u);
  // Release puts the holder back in the shared state, so it can be used again and the destructor
  // has nothing left to free.
  c.Release();
  EXPECT_EQ(c.state, kStringShared);
}

// Count is cut to what remains, so (4, 10) gives the last two characters. A start at or past the
// end gives empty text, and a negative start moves to 0 with the count unchanged: (-1, 2) gives
// "ab".
TEST(MacroStringRefTest, MidLeftRightClampToTheString) {
  const MacroStringRef s(u"abcdef");
  struct Case {
    int start, count;
    std::u16string expected;
  } mids[] = {{0, 3, u"abc"}, {4, 10, u"ef"}, {6, 1, u""}, {7, 1, u""}, {2, 0, u""}, {-1, 2, u"ab"}};
  for (const auto& c : mids) {
    MacroStringRef out(u"old");
    s.Mid(out, c.start, c.count);
    EXPECT_EQ(Text(out), c.expected) << c.start << "," << c.count;
  }
  MacroStringRef out;
  s.Left(out, 2);
  EXPECT_EQ(Text(out), u"ab");
  s.Left(out, 99);
  EXPECT_EQ(Text(out), u"abcdef");
  s.Right(out, 2);
  EXPECT_EQ(Text(out), u"ef");
  s.Right(out, 99);
  EXPECT_EQ(Text(out), u"abcdef");
}

// A needle reaching past the end is not found; one that fits where it
// matches is.
TEST(MacroStringRefTest, FindNeedsTheWholeNeedleInsideTheText) {
  MacroStringRef s(u"xyab");
  // The 'b' at index 3 matches, but the 'c' would have to sit at index 4, where the text has
  // already ended.
  EXPECT_EQ(s.Find(u"bc", 3), -1);
  EXPECT_EQ(s.Find(u"ab", 2), 2);
  EXPECT_EQ(s.Find(u"ab", 3), -1);
}

// Inside the text the character is replaced (a shared text is copied, its
// other holders keep theirs); outside it nothing is written.
TEST(MacroStringRefTest, SetCharAtWritesOnlyInsideTheText) {
  MacroStringRef original(u"文書abc");
  MacroStringRef s(original);
  EXPECT_TRUE(s.SetCharAt(0, u'報'));
  EXPECT_TRUE(s.SetCharAt(4, u'C'));
  EXPECT_EQ(Text(s), u"報書abC");
  EXPECT_EQ(Text(original), u"文書abc");
  // 5 is the position of the NUL, which must not be overwritten. 1 << 30 catches a range check
  // done on byte offsets: at two bytes a character it is 2^31, past a signed 32-bit number.
  for (std::int32_t outside : {5, 6, -1, 1 << 30}) {
    EXPECT_FALSE(s.SetCharAt(outside, u'!')) << outside;
  }
  EXPECT_EQ(Text(s), u"報書abC");
  MacroStringRef empty;
  // The empty string is one static record used by many holders, so a write here would show up in
  // all of them.
  EXPECT_FALSE(empty.SetCharAt(0, u'a'));
  EXPECT_EQ(empty.GetLength(), 0u);
}

TEST(MacroStringRefTest, FindCompareAndAppend) {
  MacroStringRef s(u"abcabc");
  EXPECT_EQ(s.Find(u"ca", 0), 2);
  EXPECT_EQ(s.Find(u"abc", 1), 3);
  EXPECT_EQ(s.Find(u"x", 0), -1);
  // A start far past the end is answered with -1, like any other miss.
  EXPECT_EQ(s.Find(u"a", 99), -1);
  EXPECT_EQ(s.FindChar(u'c', 3), 5);
  EXPECT_EQ(s.FindChar(u'z', 0), -1);
  // The results run in opposite senses: EqualsText gives 1 for a match, CompareText gives 0.
  EXPECT_EQ(s.EqualsText(u"abcabc"), 1);
  EXPECT_EQ(s.EqualsText(u"ABCABC"), 0);
  EXPECT_EQ(s.CompareText(u"ABCABC", 1), 0);
  // Names (mode 2) fold the case of full-width letters too, never the width.
  MacroStringRef wide(u"ｇｅｎｅｒａｌ");
  EXPECT_EQ(wide.CompareText(u"ＧＥＮＥＲＡＬ", 2), 0);
  EXPECT_NE(wide.CompareText(u"ＧＥＮＥＲＡＬ", 1), 0);
  EXPECT_NE(wide.CompareText(u"GENERAL", 2), 0);
  EXPECT_EQ(s.CompareText(u"ABCABC", 2), 0);
  EXPECT_LT(s.CompareText(u"abcabd", 2), 0);
  EXPECT_EQ(TextEqualsMacroStringRef(u"abcab", s), 0);

  MacroStringRef t;  // shared empty: appending makes it owned
  t.AppendChar(u'x');
  EXPECT_EQ(t.state, kStringOwned);
  t.AppendText(u"yz").AppendString(s);
  // The count limits the append to "12": 3 + 6 + 2 characters make 11, and the NUL brings the
  // stored count to 12.
  t.AppendChars(u"12345", 2);
  EXPECT_EQ(Text(t), u"xyzabcabc12");
  EXPECT_EQ(t.GetString()->count, 12u);
  // Source and destination are the same string, so the append must not read from a buffer it has
  // already freed or lengthened; 11 characters become 22.
  t.CatString(t);
  EXPECT_EQ(Text(t), u"xyzabcabc12xyzabcabc12");
  t.FillRepeat(u'-', 3);
  EXPECT_EQ(Text(t), u"---");
  t.AssignChar(u'q');
  EXPECT_EQ(Text(t), u"q");
}

// ---- Argument frames ---------------------------------------------------------

TEST(MacroArgListTest, MissingArgumentsReadAsEmptyAndFramesNest) {
  // The stack outlives the test, so positions are measured from where it stood at the start, not
  // from 0.
  const std::uint32_t top = MacroStack().top;
  {
    MacroArgList outer(2);
    outer.Slot(0)->SetLong(5);
    EXPECT_EQ(outer.base, top);
    EXPECT_EQ(MacroStack().top, top + 2);
    // The address is compared, not just the tag: an argument past the count reads as the one
    // shared empty value.
    EXPECT_EQ(outer.GetArg(3), &MacroValue::SharedEmpty());
    EXPECT_EQ(outer.GetArg(3)->tag, 0x400001u);
    EXPECT_EQ(outer.IsArgEmpty(1), 1);
    EXPECT_EQ(outer.IsArgEmpty(3), 1);
    EXPECT_EQ(outer.IsArgEmpty(0), 0);
    {
      MacroArgList inner(3);
      EXPECT_EQ(inner.base, top + 2);
      MacroStringRef s(u"owned");
      inner.Slot(2)->SetString(s);  // released when the frame pops
    }
    EXPECT_EQ(MacroStack().top, top + 2);
    // After the cut, slot 1 lies past the count and reads as empty, like an argument that was not
    // passed.
    outer.Truncate(1);
    EXPECT_EQ(outer.GetCount(), 1u);
    EXPECT_EQ(outer.GetArg(1)->tag, 0x400001u);
  }
  EXPECT_EQ(MacroStack().top, top);
}

TEST(MacroArgListTest, ConversionErrorNamesTheArgumentAndTheContextComesBack) {
  // The context is shared between calls, so it is cleared first; otherwise the check for 0 at the
  // end could see an older value.
  MacroCurrentErrorContext() = {0, 0};
  MacroArgList args(2);
  MacroValue bad;
  bad.SetReference(nullptr);
  args.Slot(1)->CopyView(bad);
  MacroValue view;
  auto raised = CatchRaised([&] { args.ViewArgChecked(view, 1, kTagCheckMask); });
  EXPECT_EQ(raised.code, kMacroErrorInvalidValue);
  // Reported argument numbers start at 1, so slot 1 is named as argument 2.
  EXPECT_EQ(raised.argument, 2u);
  EXPECT_EQ(MacroCurrentErrorContext().argument, 0u);
}

TEST(MacroArgListTest, CopyArgWritesThroughAReference) {
  // Declared before the frame because slot 0 points at it and must not outlive it.
  MacroValue callerVariable;
  MacroArgList args(2);
  args.Slot(0)->SetReference(&callerVariable);
  MacroStringRef s(u"out");
  MacroValue result;
  result.SetString(s);
  args.CopyArg(0, result);
  // The result lands in the caller's variable as an owned copy, while the slot goes on being a
  // reference.
  EXPECT_EQ(callerVariable.tag, 0x8080000Eu);
  EXPECT_EQ(callerVariable.payload.string->CompareWithText(u"out"), 0);
  args.CopyArg(1, result);  // a plain slot takes its own copy
  EXPECT_EQ(args.Slot(1)->tag, 0x8080000Eu);
  // Index 2 equals the slot count. Writing there raises an error, whereas reading a missing
  // argument with GetArg yields the shared empty value.
  EXPECT_EQ(CatchRaised([&] { args.CopyArg(2, result); }).code, DISP_E_PARAMNOTFOUND);
}

// ---- Arrays -------------------------------------------------------------------

TEST(MacroArrayTest, ElementsByIndexFromTheLowerBoundAndByKey) {
  MacroValue array;
  array.MakeArray();
  const std::int32_t lb = MacroArrayLowerBound(array);
  EXPECT_EQ(lb, 1);
  for (int i = 0; i < 3; ++i) {
    MacroValue v;
    v.SetLong(10 * i);
    MacroArray::SetByIndex(array, lb + i, v);
  }
  MacroStringRef s(u"val");
  MacroValue owned;
  owned.SetString(s);
  MacroArray::SetByKey(array, u"Name", owned);
  EXPECT_EQ(owned.tag, 0x400001u);  // moved in
  // Three indexed elements and one keyed element share a single count.
  EXPECT_EQ(MacroArrayCount(array), 4u);
  // Index 2 is the second element counting from the lower bound 1, and so holds 10 * 1.
  EXPECT_EQ(MacroArrayFindIndex(array, 2)->payload.i32, 10);
  EXPECT_EQ(MacroArrayFindIndex(array, 0), nullptr);
  EXPECT_EQ(MacroArrayFindKey(array, u"Name")->payload.string->CompareWithText(u"val"), 0);
  EXPECT_EQ(MacroArrayFindKey(array, u"name"), MacroArrayFindKey(array, u"Name"));
  EXPECT_EQ(MacroArrayFindKey(array, u"Names"), nullptr);
}

// One key in two spellings is one element: a put under the second spelling
// replaces the value and the first spelling stays; only ASCII letters fold.
TEST(MacroArrayTest, KeysMatchWithoutAsciiCaseAndKeepTheirFirstSpelling) {
  MacroValue array;
  array.MakeArray();
  const auto put = [&](const char16_t* key, std::int32_t n) {
    MacroValue v;
    v.SetLong(n);
    MacroArray::SetByKey(array, key, v);
  };
  // The first three puts are one element that ends up holding 3; the three non-ASCII keys below
  // add one each, which makes the count 4.
  put(u"MatchKanaTliti", 1);
  put(u"MatchKanaTliTi", 2);
  put(u"MATCHKANATLITI", 3);
  put(u"\uFF21", 4);  // full-width A and a are two keys
  put(u"\uFF41", 5);
  put(u"\uFA7B", 6);
  EXPECT_EQ(MacroArrayCount(array), 4u);
  ASSERT_NE(MacroArrayFindKey(array, u"matchkanatliti"), nullptr);
  EXPECT_EQ(MacroArrayFindKey(array, u"matchkanatliti")->payload.i32, 3);
  EXPECT_EQ(MacroArrayFindKey(array, u"\uFF21")->payload.i32, 4);
  EXPECT_EQ(MacroArrayFindKey(array, u"\uFF41")->payload.i32, 5);
  std::vector<std::u16string> keys;
  // The visitor receives a view of the key, so the text is copied into a string before it is kept.
  MacroArrayVisit(array, [&](std::int32_t, std::u16string_view key, const MacroValueRecord&) { keys.emplace_back(key); });
  EXPECT_NE(std::find(keys.begin(), keys.end(), u"MatchKanaTliti"), keys.end());
  EXPECT_EQ(std::find(keys.begin(), keys.end(), u"MATCHKANATLITI"), keys.end());
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool same;
  };
  // '[' and '{', like '@' and '`', differ by 0x20 just as 'A' and 'a' do. Folding that bit without
  // checking for a letter would make them the same key.
  for (const Case& c : {Case{u"UseTovro", u"usetovro", true}, Case{u"Direction", u"Direction", true},
                        Case{u"Direction", u"Directio", false}, Case{u"Z", u"z", true}, Case{u"[", u"{", false},
                        Case{u"@", u"`", false}, Case{u"\uFF21", u"\uFF41", false}}) {
    EXPECT_EQ(MacroSameKey(c.a, c.b), c.same);
  }
}

TEST(MacroArrayTest, OverwriteReleasesAndBorrowedSourcesAreCopied) {
  MacroValue array;
  array.MakeArray();
  MacroStringRef first(u"first");
  MacroValue v;
  v.SetString(first);
  MacroArray::SetByIndex(array, 1, v);
  static StaticMacroString<1> fixed{{2}, {u'z', 0}};
  MacroStringRef shared;
  shared.string = &fixed.head;
  // The first put moved the string out and left v empty, so setting it again leaks nothing.
  v.SetString(shared);
  MacroArray::SetByIndex(array, 1, v);  // the old owned string is released (ASan sees a leak otherwise)
  const MacroValueRecord* e = MacroArrayFindIndex(array, 1);
  // A borrowed source cannot be handed over, so the array stores an owned copy that does not
  // depend on the source's lifetime.
  EXPECT_EQ(e->tag, 0x8080000Eu);  // the array owns a copy
  EXPECT_NE(e->payload.string, &fixed.head);
  EXPECT_EQ(MacroArrayCount(array), 1u);
}

// A put does not turn an empty value into an array; the target must have been made one with
// MakeArray.
TEST(MacroArrayTest, NonArrayTargetsRaiseTypeMismatch) {
  struct Case {
    const char* what;
    Build build;
  } cases[] = {{"empty", Empty()}, {"long", Long(1)}, {"string", Str(u"a")}};
  for (const auto& c : cases) {
    MacroValue target;
    c.build(target);
    MacroValue v;
    v.SetLong(1);
    EXPECT_EQ(CatchRaised([&] { MacroArray::SetByIndex(target, 1, v); }).code, DISP_E_TYPEMISMATCH) << c.what;
    EXPECT_EQ(CatchRaised([&] { MacroArray::SetByKey(target, u"k", v); }).code, DISP_E_TYPEMISMATCH) << c.what;
    EXPECT_EQ(CatchRaised([&] { static_cast<void>(MacroArrayLowerBound(target)); }).code, DISP_E_TYPEMISMATCH) << c.what;
  }
}

TEST(MacroArrayTest, CopyIsDeep) {
  MacroValue array;
  array.MakeArray();
  MacroStringRef s(u"x");
  MacroValue v;
  v.SetString(s);
  MacroArray::SetByKey(array, u"k", v);
  MacroValue copy;
  MacroCopyValue(copy, array);
  EXPECT_EQ(copy.tag, 0x80800013u);
  // The array and the string inside it must both be new. If either were shared, the two owned
  // values would free it twice when the test ends.
  EXPECT_NE(copy.payload.array, array.payload.array);
  EXPECT_NE(MacroArrayFindKey(copy, u"k")->payload.string, MacroArrayFindKey(array, u"k")->payload.string);
}

}  // namespace
}  // namespace mavo::automation
