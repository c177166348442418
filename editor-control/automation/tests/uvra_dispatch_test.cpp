/*
 * Tests that macro calls by name or by number reach C++ members through hand-written member
 * tables. Two small targets, a cell and a sheet that keeps one cell as its child, are followed by
 * constant tables giving their members' numbers, types, defaults and ranges. A call finds its
 * member's number in the class's index, has its arguments checked against the parameter records,
 * and enters the member through a thunk. The fixture owns one sheet reference per test, and a
 * counter of live cells shows whether references balance. The constructors are defined after the
 * tables, since they name them while the tables need the classes complete.
 */
#include "editor-control/automation/uvra_dispatch.h"

#include <gtest/gtest.h>

#include <string>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::automation {
namespace {

using namespace platform;

// ---- A cell: one long property --------------------------------------------------

int g_liveCells = 0;

class CTestCell : public CAutomationTarget {
 public:
  // The body stands below the tables because it names kCellClass, whose entries in turn take the
  // address of this class's members. The constructor there and the destructor here keep
  // g_liveCells in step, so a count of 0 proves that no cell is still alive.
  CTestCell();
  ~CTestCell() override { --g_liveCells; }
  void GetValue(MacroArgList&, MacroValue& result) { result.SetLong(m_value); }
  // A put's new value is the last argument in the frame, so it is found from the count rather than
  // at a fixed place. The declared type in kTypesPutLong has it converted to a long before this
  // runs.
  void PutValue(MacroArgList& args, MacroValue&) { m_value = args.GetArg(args.GetCount() - 1)->ToLong(); }

 private:
  std::int32_t m_value = 0;
};

// ---- A sheet: Add, Name, Scale, Child, Count (base 1) ----------------------------

class CTestSheet : public CAutomationTarget {
 public:
  CTestSheet();
  ~CTestSheet() override {
    // Gives up the sheet's own reference instead of deleting the child, because a macro value may
    // still hold the cell and must be able to outlive the sheet.
    if (m_child) m_child->ExternalRelease();
  }
  // Add(a, [b = 10], [out]): a + b; a * b into out when given.
  void Add(MacroArgList& args, MacroValue& result) {
    // Reads its arguments without checking them, relying on the table: kAddParams requires a, and
    // the record of b supplies 10 when the caller leaves it out.
    std::int32_t a = args.GetArg(0)->ToLong();
    std::int32_t b = args.GetArg(1)->ToLong();
    // The third argument is optional and has no default, so it is tested before it is written.
    // With a = 2 and b = 10 the caller's variable receives 20, while the result is 12.
    if (!args.IsArgEmpty(2)) {
      MacroValue product;
      product.SetLong(a * b);
      args.CopyArg(2, product);
    }
    result.SetLong(a + b);
  }
  void GetName(MacroArgList&, MacroValue& result) { result.SetString(m_name); }
  // Same rule as the cell's put: the value comes last in the frame. The text is read straight into
  // m_name, which replaces the old name.
  void PutName(MacroArgList& args, MacroValue&) { args.GetArg(args.GetCount() - 1)->ToString(m_name); }
  void GetScale(MacroArgList&, MacroValue& result) { result.SetShort(m_scale); }
  void PutScale(MacroArgList& args, MacroValue&) { m_scale = args.GetArg(args.GetCount() - 1)->ToShort(); }
  // The child is made on first request, kept, and handed out with a new reference.
  void GetChild(MacroArgList&, MacroValue& result) {
    // The reference that comes with new is the one the sheet keeps and its destructor releases.
    if (!m_child) m_child = new CTestCell;
    m_child->GetDispatch()->AddRef();
    // Hand-over means the value takes the reference added just above instead of adding another.
    // After the first request the cell therefore counts 2, the sheet's and the value's; without
    // the AddRef, resetting the value would use up the sheet's own.
    result.SetObject(m_child->GetDispatch(), kObjectHandOver);
  }
  void GetCount(MacroArgList&, MacroValue& result) { result.SetLong(5); }

  // Lends the pointer without adding a reference, so tests can read the count undisturbed. It is
  // null until GetChild has run once.
  CTestCell* Child() const { return m_child; }

 private:
  MacroStringRef m_name{u"Sheet"};
  std::int16_t m_scale = 1;
  CTestCell* m_child = nullptr;
};

// Tables, as a generator would write them.
constexpr std::uint32_t kMin0 = 0;
constexpr std::uint32_t kMin1 = 1;
// A default is stored as a pointer to its value, so the 10 for Add's second argument needs an
// object that lives as long as the table.
constexpr std::int32_t kTen = 10;
constexpr UvraParams kNoParams{0, 0, nullptr};
// In these lists the result's type comes first and the arguments' types follow. Gets therefore
// have one entry, puts start with none and then give the value's type, and Add lists a long
// result, two long arguments and an output of any type.
constexpr std::uint8_t kTypesLong[] = {kUvraTypeLong};
constexpr std::uint8_t kTypesShort[] = {kUvraTypeShort};
constexpr std::uint8_t kTypesString[] = {kUvraTypeString};
constexpr std::uint8_t kTypesObject[] = {kUvraTypeObject};
constexpr std::uint8_t kTypesPutLong[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesPutShort[] = {kUvraTypeNone, kUvraTypeShort};
constexpr std::uint8_t kTypesPutString[] = {kUvraTypeNone, kUvraTypeString};
constexpr std::uint8_t kTypesAdd[] = {kUvraTypeLong, kUvraTypeLong, kUvraTypeLong, kUvraTypeAnyValue};

constexpr UvraParam kStringValue{0x11, kUvraTypeString, 0, {nullptr, nullptr}};
constexpr const UvraParam* kStringValueRecords[] = {&kStringValue};
constexpr UvraParams kPutStringParams{1, 1, kStringValueRecords};

// The lower limit of 1 is what refuses a Scale of 0 with E_INVALIDARG. The type conversion comes
// before the range: 40000 does not fit in a short and is reported as an overflow.
constexpr UvraRange kScaleRange{15, 1, 100, 0};
constexpr UvraParam kScaleValue{0x13, kUvraTypeShort, 0, {&kScaleRange, nullptr}};
constexpr const UvraParam* kScaleRecords[] = {&kScaleValue};
constexpr UvraParams kPutScaleParams{1, 1, kScaleRecords};

constexpr UvraParam kAddA{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr UvraParam kAddB{0x31, kUvraTypeLong, 1, {&kTen, nullptr}};
constexpr const UvraParam* kAddRecords[] = {&kAddA, &kAddB, nullptr};  // the output has no record
// One argument is required and three are accepted: Add with none answers DISP_E_PARAMNOTOPTIONAL,
// Add with four DISP_E_BADPARAMCOUNT.
constexpr UvraParams kAddParams{1, 3, kAddRecords};

constexpr UvraParam kLongValue{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kLongValueRecords[] = {&kLongValue};
constexpr UvraParams kPutLongParams{1, 1, kLongValueRecords};

// Turns a member of the sheet, fixed at compile time, into a plain function pointer of the one
// type the tables hold. Each member gets a thunk of its own, so nothing has to be looked up at run
// time.
template <void (CTestSheet::*F)(MacroArgList&, MacroValue&)>
constexpr UvraMemberFn Sheet = &UvraThunk<CTestSheet, F>;

constexpr UvraEntry kAdd{Sheet<&CTestSheet::Add>, &kMin1, &kAddParams, kTypesAdd};
constexpr UvraEntry kGetName{Sheet<&CTestSheet::GetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutName{Sheet<&CTestSheet::PutName>, &kMin0, &kPutStringParams, kTypesPutString};
constexpr UvraEntry kGetScale{Sheet<&CTestSheet::GetScale>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutScale{Sheet<&CTestSheet::PutScale>, &kMin0, &kPutScaleParams, kTypesPutShort};
constexpr UvraEntry kGetChild{Sheet<&CTestSheet::GetChild>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetCount{Sheet<&CTestSheet::GetCount>, &kMin0, &kNoParams, kTypesLong};

// The member table and the index both point at the heads of these objects, so the names must have
// static storage and cannot be temporaries.
constexpr auto kNameAdd = MakeUvraName(u"Add");      // 0x00444444
constexpr auto kNameName = MakeUvraName(u"Name");    // 0x454D4152
constexpr auto kNameScale = MakeUvraName(u"Scale");  // 0x4C41439D
constexpr auto kNameChild = MakeUvraName(u"Child");  // 0x4C49488C
constexpr auto kNameCount = MakeUvraName(u"Count");  // 0x4E554F9C

// A record's place fixes its member's number: counting from the base of 1, Add is 1, Name 2, Scale
// 3, Child 4 and Count 5. Inserting a record renumbers those behind it, and the index must follow.
// A null second entry on a property makes it read-only, so a put to Count answers
// DISP_E_MEMBERNOTFOUND.
constexpr UvraMember kSheetMembers[] = {
    {&kNameAdd.head, 0, &kAdd, nullptr, kUvraKindMethod},
    {&kNameName.head, 0, &kGetName, &kPutName, kUvraKindProperty},
    {&kNameScale.head, 0, &kGetScale, &kPutScale, kUvraKindProperty},
    {&kNameChild.head, 0, &kGetChild, nullptr, kUvraKindProperty},
    {&kNameCount.head, 0, &kGetCount, nullptr, kUvraKindProperty},
};
constexpr UvraIndexEntry kSheetIndex[] = {
    {&kNameAdd.head, 1}, {&kNameName.head, 2}, {&kNameScale.head, 3}, {&kNameChild.head, 4}, {&kNameCount.head, 5},
};
// The lookup by name depends on the index order, so a misplaced entry stops the build here. The
// entries rise by the values noted beside the names above; that the member numbers rise with them
// is a coincidence of this table.
static_assert(UvraIndexIsSorted(kSheetIndex));
// Each slot holds -1, which stands for no member, so neither class offers a special member.
constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
constexpr IID kSheetIid{0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
// The base of 1 and the two counts of 5 must agree with the index and the member table above; they
// are written by hand and not derived from the arrays.
constexpr UvraClassInfo kSheetClass{&kSheetIid,  1, kSheetIndex, 5, kNoSpecials, kUvraSpecialCount,
                                    kSheetMembers, 5, nullptr,     0};

constexpr UvraEntry kGetValue{&UvraThunk<CTestCell, &CTestCell::GetValue>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutValue{&UvraThunk<CTestCell, &CTestCell::PutValue>, &kMin0, &kPutLongParams, kTypesPutLong};
constexpr auto kNameValue = MakeUvraName(u"Value");
constexpr UvraMember kCellMembers[] = {{&kNameValue.head, 0, &kGetValue, &kPutValue, kUvraKindProperty}};
constexpr UvraIndexEntry kCellIndex[] = {{&kNameValue.head, 1}};
constexpr UvraClassInfo kCellClass{nullptr, 1, kCellIndex, 1, kNoSpecials, kUvraSpecialCount, kCellMembers, 1,
                                   nullptr, 0};

CTestCell::CTestCell() : CAutomationTarget(&kCellClass) { ++g_liveCells; }
CTestSheet::CTestSheet() : CAutomationTarget(&kSheetClass) {}

// ---- Helpers --------------------------------------------------------------------

struct SheetFixture : ::testing::Test {
  // Runs after the test's own values are gone, so the fixture's reference is the last one on the
  // sheet. Releasing it destroys the sheet and with it the child; a cell still alive here means a
  // test or the runtime kept a reference too many.
  void TearDown() override {
    sheet->ExternalRelease();
    EXPECT_EQ(g_liveCells, 0);
  }
  IUvraObject& obj() { return *sheet->GetDispatch(); }
  // Allocated with new because its life is ruled by its reference count, which starts at 1 for the
  // fixture. A test may release and replace it, but must leave a live sheet for TearDown.
  CTestSheet* sheet = new CTestSheet;
};

MacroValue Long(std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  return v;
}

// Copies the characters with their length into a string of its own, since the text held by s ends
// with this function.
std::u16string Text(const MacroValueRecord& v) {
  MacroStringRef s;
  static_cast<const MacroValue&>(v).ToString(s);
  return {s.GetText(), s.GetLength()};
}

// Calls a method with values the caller still owns. The frame has room for eight arguments.
HRESULT Call(IUvraObject& o, std::u16string_view name, std::initializer_list<const MacroValueRecord*> args,
             MacroValue& result) {
  MacroValueRecord frame[8];
  std::uint32_t n = 0;
  for (const MacroValueRecord* a : args) frame[n++] = *a;  // views: the runtime copies them in
  return MacroCallByName(o, name, kInvokeMethod, frame, n, result);
}

// ---- Tests --------------------------------------------------------------------

TEST_F(SheetFixture, PropertiesGetAndPutByNameInAnyCase) {
  // The same member is reached as name, NAME and Name, so what is put under one spelling must come
  // back under another.
  MacroValue r;
  ASSERT_EQ(MacroGetProperty(obj(), u"name", r), S_OK);
  EXPECT_EQ(Text(r), u"Sheet");
  MacroStringRef tab(u"Tab");
  MacroValue v;
  v.SetString(tab);
  ASSERT_EQ(MacroPutProperty(obj(), u"NAME", v), S_OK);
  ASSERT_EQ(MacroGetProperty(obj(), u"Name", r), S_OK);
  EXPECT_EQ(Text(r), u"Tab");
  // A long is converted to the declared string before the member sees it.
  ASSERT_EQ(MacroPutProperty(obj(), u"Name", Long(42)), S_OK);
  ASSERT_EQ(MacroGetProperty(obj(), u"Name", r), S_OK);
  EXPECT_EQ(Text(r), u"42");
  ASSERT_EQ(MacroGetProperty(obj(), u"Count", r), S_OK);
  // The tag is compared along with the number, so that a 5 of another type would not pass.
  EXPECT_EQ(r.tag, 0x400005u);
  EXPECT_EQ(r.payload.i32, 5);
}

TEST_F(SheetFixture, ErrorsCarryTheCodeAndTheArgument) {
  // The cases below keep pointers to these values, so they have to live until the loop is done.
  MacroValue text;
  MacroStringRef abc(u"abc");
  text.SetString(abc);
  MacroValue ref;
  MacroValue target;
  ref.SetReference(&target);
  MacroValue one = Long(1), big = Long(40000), zero = Long(0);
  // One failing call with the code and argument number it must leave behind. Arguments count from
  // 1; 0 means that the error belongs to no single argument.
  struct Case {
    const char* what;
    std::u16string name;
    std::uint32_t flags;
    std::vector<const MacroValueRecord*> args;
    HRESULT code;
    std::uint32_t argument;
  } cases[] = {
      {"unknown member", u"Nope", kInvokeGet, {}, DISP_E_UNKNOWNNAME, 0},
      {"read-only put", u"Count", kInvokePut, {&one}, DISP_E_MEMBERNOTFOUND, 0},
      {"put without value", u"Scale", kInvokePut, {}, DISP_E_PARAMNOTOPTIONAL, 0},
      {"overflow", u"Scale", kInvokePut, {&big}, DISP_E_OVERFLOW, 1},
      {"below range", u"Scale", kInvokePut, {&zero}, E_INVALIDARG, 1},
      {"wrong type", u"Scale", kInvokePut, {&text}, DISP_E_TYPEMISMATCH, 1},
      {"missing required", u"Add", kInvokeMethod, {}, DISP_E_PARAMNOTOPTIONAL, 0},
      {"too many", u"Add", kInvokeMethod, {&one, &one, &ref, &one}, DISP_E_BADPARAMCOUNT, 0},
      {"first wrong", u"Add", kInvokeMethod, {&text}, DISP_E_TYPEMISMATCH, 1},
      {"second wrong", u"Add", kInvokeMethod, {&one, &text}, DISP_E_TYPEMISMATCH, 2},
  };
  for (const auto& c : cases) {
    MacroValueRecord frame[8];
    for (std::size_t i = 0; i < c.args.size(); ++i) frame[i] = *c.args[i];
    MacroValue r;
    // A value the call must clear: if a failure left the result alone, the tag check below would
    // still see the long 77.
    r.SetLong(77);  // emptied on failure
    HRESULT hr = MacroCallByName(obj(), c.name, c.flags, frame, std::uint32_t(c.args.size()), r);
    EXPECT_EQ(hr, c.code) << c.what;
    EXPECT_EQ(MacroLastError().code, c.code) << c.what;
    EXPECT_EQ(MacroLastError().argument, c.argument) << c.what;
    // The name is recorded as the caller gave it, even when no member has it, as with Nope.
    EXPECT_EQ(MacroLastError().member, c.name) << c.what;
    EXPECT_EQ(r.tag, 0x400001u) << c.what;
  }
  MacroValue r;
  ASSERT_EQ(MacroGetProperty(obj(), u"Scale", r), S_OK);
  // Scale still has its initial 1, although four of the cases tried to put it.
  EXPECT_EQ(r.payload.i16, 1);  // no failed put got through
  // The failed calls have given back what they took from the macro stack; anything left would pile
  // up over a run.
  EXPECT_EQ(MacroStack().top, 0u);
}

TEST_F(SheetFixture, OptionalArgumentTakesItsDefaultAndOutputReachesTheCaller) {
  MacroValue r, two = Long(2), three = Long(3), empty;
  // One argument leaves b to its default, 2 + 10 = 12; with both given the default stays out of
  // it, 2 + 3 = 5.
  ASSERT_EQ(Call(obj(), u"Add", {&two}, r), S_OK);
  EXPECT_EQ(r.payload.i32, 12);
  ASSERT_EQ(Call(obj(), u"Add", {&two, &three}, r), S_OK);
  EXPECT_EQ(r.payload.i32, 5);

  MacroValue out, ref;
  ref.SetReference(&out);
  // An empty value in the middle counts as left out, so b is 10 again: the result is 2 + 10 = 12
  // and the output 2 * 10 = 20. This is how a caller reaches the third argument without giving the
  // second.
  ASSERT_EQ(Call(obj(), u"Add", {&two, &empty, &ref}, r), S_OK);
  EXPECT_EQ(r.payload.i32, 12);
  EXPECT_EQ(out.tag, 0x400005u);
  EXPECT_EQ(out.payload.i32, 20);

  MacroValue text;
  MacroStringRef seven(u"7");
  text.SetString(seven);
  // The text becomes 7 before Add runs, giving 7 + 3 = 10 and 7 * 3 = 21, and the output's earlier
  // 20 is overwritten.
  ASSERT_EQ(Call(obj(), u"Add", {&text, &three, &ref}, r), S_OK);  // "7" converts to the declared long
  EXPECT_EQ(r.payload.i32, 10);
  EXPECT_EQ(out.payload.i32, 21);
}

TEST_F(SheetFixture, ChildIsKeptAndHandedOutWithANewReference) {
  MacroValue first, second;
  ASSERT_EQ(MacroGetProperty(obj(), u"Child", first), S_OK);
  EXPECT_EQ(first.tag, 0x80880010u);
  CTestCell* cell = sheet->Child();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(first.payload.object, cell->GetDispatch());
  EXPECT_EQ(cell->RefCount(), 2u);  // the parent's and the value's
  ASSERT_EQ(MacroGetProperty(obj(), u"Child", second), S_OK);
  // The second request must find the kept cell and not make a new one, so the object is the same
  // and the count alone rises.
  EXPECT_EQ(second.payload.object, first.payload.object);
  EXPECT_EQ(cell->RefCount(), 3u);
  second.Reset();
  EXPECT_EQ(cell->RefCount(), 2u);

  // Reached by name through the value it came in.
  ASSERT_EQ(MacroPutProperty(*first.payload.object, u"Value", Long(31)), S_OK);
  MacroValue v;
  ASSERT_EQ(MacroGetProperty(*first.payload.object, u"value", v), S_OK);
  EXPECT_EQ(v.payload.i32, 31);

  // The value outlives the parent: the child lives until it is released.
  sheet->ExternalRelease();
  // The old sheet is gone and has dropped its reference, taking the cell from 2 to 1. The fixture
  // gets a new sheet because TearDown releases whatever this pointer holds.
  sheet = new CTestSheet;
  EXPECT_EQ(g_liveCells, 1);
  EXPECT_EQ(cell->RefCount(), 1u);
  // Drops the last reference, which destroys the cell; the raw pointer cell must not be used after
  // this.
  first.Reset();
  EXPECT_EQ(g_liveCells, 0);
}

TEST_F(SheetFixture, ChildPassedAsArgumentKeepsItsCount) {
  MacroValue child;
  ASSERT_EQ(MacroGetProperty(obj(), u"Child", child), S_OK);
  CTestCell* cell = sheet->Child();
  MacroValue r;
  // Wrong type for a long: the frame's reference to the child is dropped with it.
  EXPECT_EQ(Call(obj(), u"Add", {&child}, r), DISP_E_TYPEMISMATCH);
  // The sheet's reference and the one in child remain. A count of 3 would mean the failed call
  // kept its copy, a count of 1 that it released a reference it did not own.
  EXPECT_EQ(cell->RefCount(), 2u);
}

TEST_F(SheetFixture, DispatchStyleEntryAndSlots) {
  IUvraObject& o = obj();
  const char16_t* names[] = {u"scale"};
  std::int32_t id = 0;
  ASSERT_EQ(o.GetIDsOfNames(kSheetIid, names, 1, 0, &id), S_OK);
  // The numbers are those of the member table, so Scale, its third record, is 3. An unknown name
  // must overwrite the old id with -1, so the caller cannot go on with a stale number.
  EXPECT_EQ(id, 3);
  const char16_t* unknown[] = {u"Missing"};
  EXPECT_EQ(o.GetIDsOfNames(kSheetIid, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
  EXPECT_EQ(id, -1);

  MacroValueRecord big = Long(40000);
  MacroDispParams params{&big, 1};
  MacroExcepInfo excep{};
  std::uint32_t argErr = 99;
  // The two error places count differently: argErr is the position from 0, the exception record's
  // argument is the number from 1. Starting argErr at 99 shows that it was really written.
  EXPECT_EQ(o.Invoke(3, kSheetIid, 0, kInvokePut, &params, nullptr, &excep, &argErr), DISP_E_OVERFLOW);
  EXPECT_EQ(argErr, 0u);
  EXPECT_EQ(excep.argument, 1u);

  EXPECT_EQ(o.MemberKind(1), 1);
  EXPECT_EQ(o.MemberKind(2), 0);
  EXPECT_EQ(o.MemberKind(0), -1);  // base 1
  // Slot 2 exists but holds -1, while 7 lies past the seven slots; both have to give the same
  // answer.
  EXPECT_EQ(o.MemberOfIndex(2), -1);
  EXPECT_EQ(o.MemberOfIndex(7), -1);
  EXPECT_EQ(o.IsCollection(), 0);
  EXPECT_EQ(o.IsDispatchHelper(), 1);
  // GetOwner returns an untyped pointer to the base class, so the sheet is cast to that base
  // before the addresses are compared.
  EXPECT_EQ(o.GetOwner(), static_cast<CAutomationTarget*>(sheet));
  EXPECT_EQ(o.IsValid(), &o);

  void* asked = nullptr;
  ASSERT_EQ(o.QueryInterface(kSheetIid, &asked), S_OK);
  EXPECT_EQ(asked, &o);
  EXPECT_EQ(sheet->RefCount(), 2u);
  IUvraObject* found = QueryUvraObject(static_cast<IUvraObject*>(asked));  // releases what it is given
  EXPECT_EQ(found, &o);
  // The count is still 2 because the reference from QueryInterface was released and found brought
  // one of its own, which the next line gives back.
  EXPECT_EQ(sheet->RefCount(), 2u);
  found->Release();

  MacroValue self;
  o.ToValue(self);
  EXPECT_EQ(self.tag, 0x80880010u);
  EXPECT_EQ(sheet->RefCount(), 2u);
}

}  // namespace
}  // namespace mavo::automation
