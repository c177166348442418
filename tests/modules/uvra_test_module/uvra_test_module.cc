// A module with one automation class, driven by name only, for the tests of
// the host's macro engine. (Named .cc so the per-folder globs leave it to its
// own target.)

#include "tests/modules/uvra_test_module/uvra_test_module.h"

#include <algorithm>
#include <array>
#include <new>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "platform/com/class_factory.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_loader.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

using namespace mavo::platform;
using namespace mavo::automation;
using namespace mavo::tests::uvratest;

namespace {

ModuleLifetime gModule;
std::int32_t gLiveObjects = 0;

// Counts an automation object alive, for the module and for LiveObjects.
struct LiveToken {
  LiveToken() { ++gLiveObjects; }
  ~LiveToken() { --gLiveObjects; }
  ModuleObjectToken module{gModule};
};

const MacroValue& LastArg(MacroArgList& args) { return *args.GetArg(args.GetCount() - 1); }

class CTestCell : public CAutomationTarget {
 public:
  CTestCell();
  void GetValue(MacroArgList&, MacroValue& result) { result.SetLong(m_value); }
  void PutValue(MacroArgList& args, MacroValue&) { m_value = LastArg(args).ToLong(); }

 private:
  LiveToken m_live;
  std::int32_t m_value = 0;
};

class CTestEnum final : public ComObject<MacroEnumerator> {
 protected:
  std::uint32_t ItemCount() override { return 3; }
  void GetItem(std::uint32_t i, MacroValueRecord& out) override {
    MacroValue& v = static_cast<MacroValue&>(out);
    if (i == 0) {
      MacroStringRef alpha(u"alpha");
      v.SetString(alpha);  // an owned handle's string is cloned: the item owns it
    } else if (i == 1) {
      v.SetLong(2);
    } else {
      v.SetDouble(3.5);
    }
  }
  MacroEnumerator* NewEnumerator() override { return new (std::nothrow) CTestEnum; }

 private:
  ModuleObjectToken m_module{gModule};
};

class CUvraTest : public CAutomationTarget {
 public:
  CUvraTest();
  ~CUvraTest() override {
    if (m_child) m_child->ExternalRelease();
  }
  // For the class factory.
  HRESULT QueryInterface(const IID& iid, void** out) { return ExternalQueryInterface(iid, out); }
  std::uint32_t Release() { return ExternalRelease(); }

  void Add(MacroArgList& args, MacroValue& result) {
    const std::int32_t a = args.GetArg(0)->ToLong();
    const std::int32_t b = args.GetArg(1)->ToLong();
    if (!args.IsArgEmpty(2)) {
      MacroValue product;
      product.SetLong(a * b);
      args.CopyArg(2, product);
    }
    result.SetLong(a + b);
  }
  void GetName(MacroArgList&, MacroValue& result) { result.SetString(m_name); }
  void PutName(MacroArgList& args, MacroValue&) { LastArg(args).ToString(m_name); }
  void GetScale(MacroArgList&, MacroValue& result) { result.SetShort(m_scale); }
  void PutScale(MacroArgList& args, MacroValue&) { m_scale = LastArg(args).ToShort(); }
  void GetChild(MacroArgList&, MacroValue& result) {
    if (!m_child) m_child = new CTestCell;
    m_child->GetDispatch()->AddRef();
    result.SetObject(m_child->GetDispatch(), kObjectHandOver);
  }
  void MakeChild(MacroArgList&, MacroValue& result) {
    auto* cell = new CTestCell;
    result.SetObject(cell->GetDispatch(), kObjectHandOver);  // the new object's first reference
  }
  void Echo(MacroArgList& args, MacroValue& result) { MacroCheckedAssign(result, *args.GetArg(0)); }
  void TypeOf(MacroArgList& args, MacroValue& result) { result.SetLong(std::int32_t(args.GetArg(0)->Type())); }
  void GetItems(MacroArgList&, MacroValue& result) {
    result.MakeArray();
    MacroStringRef one(u"one"), two(u"two");
    MacroValue v;
    v.SetString(one);
    MacroArray::SetByIndex(result, 1, v);
    v.SetString(two);
    MacroArray::SetByIndex(result, 2, v);
    v.SetLong(3);
    MacroArray::SetByKey(result, u"three", v);
  }
  void GetNewEnum(MacroArgList&, MacroValue& result) {
    auto* e = new CTestEnum;
    MacroSetEnumeratorValue(result, e);
    e->Release();
  }
  void GetLiveObjects(MacroArgList&, MacroValue& result) { result.SetLong(gLiveObjects); }

 private:
  LiveToken m_live;
  MacroStringRef m_name{u"Test"};
  std::int16_t m_scale = 1;
  CTestCell* m_child = nullptr;
};

// ---- Tables -----------------------------------------------------------------

constexpr std::uint32_t kMin0 = 0;
constexpr std::uint32_t kMin1 = 1;
constexpr std::int32_t kTen = 10;
constexpr UvraParams kNoParams{0, 0, nullptr};
constexpr UvraParams kOneAnyParam{1, 1, nullptr};
constexpr std::uint8_t kTypesLong[] = {kUvraTypeLong};
constexpr std::uint8_t kTypesShort[] = {kUvraTypeShort};
constexpr std::uint8_t kTypesString[] = {kUvraTypeString};
constexpr std::uint8_t kTypesObject[] = {kUvraTypeObject};
constexpr std::uint8_t kTypesAny[] = {kUvraTypeAny};
constexpr std::uint8_t kTypesEnum[] = {kUvraTypeEnumerator};
constexpr std::uint8_t kTypesPutLong[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesPutShort[] = {kUvraTypeNone, kUvraTypeShort};
constexpr std::uint8_t kTypesPutString[] = {kUvraTypeNone, kUvraTypeString};
constexpr std::uint8_t kTypesAnyToAny[] = {kUvraTypeAny, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesAnyToLong[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesAdd[] = {kUvraTypeLong, kUvraTypeLong, kUvraTypeLong, kUvraTypeAnyValue};

constexpr UvraParam kStringValue{0x11, kUvraTypeString, 0, {nullptr, nullptr}};
constexpr const UvraParam* kStringValueRecords[] = {&kStringValue};
constexpr UvraParams kPutStringParams{1, 1, kStringValueRecords};

constexpr UvraRange kScaleRange{15, 1, 100, 0};
constexpr UvraParam kScaleValue{0x13, kUvraTypeShort, 0, {&kScaleRange, nullptr}};
constexpr const UvraParam* kScaleRecords[] = {&kScaleValue};
constexpr UvraParams kPutScaleParams{1, 1, kScaleRecords};

constexpr UvraParam kLongValue{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kLongValueRecords[] = {&kLongValue};
constexpr UvraParams kPutLongParams{1, 1, kLongValueRecords};

constexpr UvraParam kAddA{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr UvraParam kAddB{0x31, kUvraTypeLong, 1, {&kTen, nullptr}};
constexpr const UvraParam* kAddRecords[] = {&kAddA, &kAddB, nullptr};  // the output has no record
constexpr UvraParams kAddParams{1, 3, kAddRecords};

template <void (CUvraTest::*F)(MacroArgList&, MacroValue&)>
constexpr UvraMemberFn Test = &UvraThunk<CUvraTest, F>;

constexpr UvraEntry kAdd{Test<&CUvraTest::Add>, &kMin1, &kAddParams, kTypesAdd};
constexpr UvraEntry kGetName{Test<&CUvraTest::GetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutName{Test<&CUvraTest::PutName>, &kMin0, &kPutStringParams, kTypesPutString};
constexpr UvraEntry kGetScale{Test<&CUvraTest::GetScale>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutScale{Test<&CUvraTest::PutScale>, &kMin0, &kPutScaleParams, kTypesPutShort};
constexpr UvraEntry kGetChild{Test<&CUvraTest::GetChild>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kMakeChild{Test<&CUvraTest::MakeChild>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kEcho{Test<&CUvraTest::Echo>, &kMin1, &kOneAnyParam, kTypesAnyToAny};
constexpr UvraEntry kTypeOf{Test<&CUvraTest::TypeOf>, &kMin1, &kOneAnyParam, kTypesAnyToLong};
constexpr UvraEntry kGetItems{Test<&CUvraTest::GetItems>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kGetNewEnum{Test<&CUvraTest::GetNewEnum>, &kMin0, &kNoParams, kTypesEnum};
constexpr UvraEntry kGetLive{Test<&CUvraTest::GetLiveObjects>, &kMin0, &kNoParams, kTypesLong};

constexpr auto kNameAdd = MakeUvraName(u"Add");
constexpr auto kNameName = MakeUvraName(u"Name");
constexpr auto kNameScale = MakeUvraName(u"Scale");
constexpr auto kNameChild = MakeUvraName(u"Child");
constexpr auto kNameMakeChild = MakeUvraName(u"MakeChild");
constexpr auto kNameEcho = MakeUvraName(u"Echo");
constexpr auto kNameTypeOf = MakeUvraName(u"TypeOf");
constexpr auto kNameItems = MakeUvraName(u"Items");
constexpr auto kNameLive = MakeUvraName(u"LiveObjects");
constexpr auto kNameNewEnum = MakeUvraName(u"_NewEnum");

constexpr std::int32_t kDispidNewEnum = -4;

constexpr UvraMember kTestMembers[] = {
    {&kNameAdd.head, 0, &kAdd, nullptr, kUvraKindMethod},
    {&kNameName.head, 0, &kGetName, &kPutName, kUvraKindProperty},
    {&kNameScale.head, 0, &kGetScale, &kPutScale, kUvraKindProperty},
    {&kNameChild.head, 0, &kGetChild, nullptr, kUvraKindProperty},
    {&kNameMakeChild.head, 0, &kMakeChild, nullptr, kUvraKindMethod},
    {&kNameEcho.head, 0, &kEcho, nullptr, kUvraKindMethod},
    {&kNameTypeOf.head, 0, &kTypeOf, nullptr, kUvraKindMethod},
    {&kNameItems.head, 0, &kGetItems, nullptr, kUvraKindProperty},
    {&kNameLive.head, 0, &kGetLive, nullptr, kUvraKindProperty},
};
constexpr UvraStockMember kTestStock[] = {
    {kDispidNewEnum, &kNameNewEnum.head, 0, &kGetNewEnum, nullptr, kUvraKindProperty},
};

// The index sorted by signed hash, as the lookup's binary search needs.
constexpr auto kTestIndex = [] {
  std::array<UvraIndexEntry, 10> index{{
      {&kNameAdd.head, 1},
      {&kNameName.head, 2},
      {&kNameScale.head, 3},
      {&kNameChild.head, 4},
      {&kNameMakeChild.head, 5},
      {&kNameEcho.head, 6},
      {&kNameTypeOf.head, 7},
      {&kNameItems.head, 8},
      {&kNameLive.head, 9},
      {&kNameNewEnum.head, kDispidNewEnum},
  }};
  std::sort(index.begin(), index.end(), [](const UvraIndexEntry& a, const UvraIndexEntry& b) {
    return UvraSortKey(a.name->hash) < UvraSortKey(b.name->hash);
  });
  return index;
}();
static_assert(std::adjacent_find(kTestIndex.begin(), kTestIndex.end(), [](const auto& a, const auto& b) {
                return a.name->hash == b.name->hash;
              }) == kTestIndex.end());

constexpr std::int32_t kTestSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, kDispidNewEnum, -1, -1};
constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
constexpr IID kTestIid{0x3E9B7A12, 0x1C4D, 0x4F2A, {0x8B, 0x61, 0x52, 0x0D, 0x9E, 0x3A, 0x77, 0x14}};
constexpr UvraClassInfo kTestClass{&kTestIid,   1, kTestIndex.data(), kTestIndex.size(), kTestSpecials,
                                   kUvraSpecialCount, kTestMembers,  9,  kTestStock,        1};

constexpr UvraEntry kGetValue{&UvraThunk<CTestCell, &CTestCell::GetValue>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutValue{&UvraThunk<CTestCell, &CTestCell::PutValue>, &kMin0, &kPutLongParams, kTypesPutLong};
constexpr auto kNameValue = MakeUvraName(u"Value");
constexpr UvraMember kCellMembers[] = {{&kNameValue.head, 0, &kGetValue, &kPutValue, kUvraKindProperty}};
constexpr UvraIndexEntry kCellIndex[] = {{&kNameValue.head, 1}};
constexpr UvraClassInfo kCellClass{nullptr, 1, kCellIndex, 1, kNoSpecials, kUvraSpecialCount, kCellMembers, 1,
                                   nullptr, 0};

CTestCell::CTestCell() : CAutomationTarget(&kCellClass) {}
CUvraTest::CUvraTest() : CAutomationTarget(&kTestClass) {}

std::string OwnPath() { return ModulePathOf(reinterpret_cast<const void*>(&DllRegisterServer)); }

}  // namespace

extern "C" HRESULT DllGetClassObject(const GUID* clsid, const GUID* iid, void** out) {
  return ServeClassObject<CUvraTest>(kClsid, clsid, iid, out, gModule);
}

extern "C" HRESULT DllCanUnloadNow() { return gModule.CanUnloadNow(); }

extern "C" HRESULT DllRegisterServer() {
  ControlClassRegistration reg;
  reg.modulePath = OwnPath();
  reg.clsid = kClsid;
  reg.progId = kProgId;
  reg.typeName = kTypeName;
  reg.typeLibId = kLibId;
  return Failed(RegisterControlClass(reg)) ? SELFREG_E_CLASS : S_OK;
}

extern "C" HRESULT DllUnregisterServer() { return Failed(UnregisterClass(kClsid, kProgId)) ? SELFREG_E_CLASS : S_OK; }
