#include "editor-control/shell/control_class_table.h"

#include "editor-control/shell/automation/macro_arg_list.h"
#include "editor-control/shell/automation/macro_value.h"
#include "editor-control/shell/vantor_control.h"
#include "platform/macro/uvra_tables.h"

#include <algorithm>
#include <array>

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;
using namespace platform;

void CVantorControl::MemberEstablishSession(MacroArgList& args, MacroValue& result) {
  MacroValue record;
  record.CopyViewDeref(args.GetCount() > 0 ? *args.GetArg(0) : MacroValue::SharedEmpty());
  result.SetLong(EstablishSession(record));
}

void CVantorControl::MemberSetInquireInstructionResult(MacroArgList& args, MacroValue&) {
  SetInquireInstructionResult(args.GetArg(0)->ToLong());
}

void CVantorControl::MemberDisposeKeyEvent(MacroArgList&, MacroValue&) { keyEventDisposed_ = 1; }

void CVantorControl::MemberGetLastError(MacroArgList&, MacroValue& result) { result.SetLong(TakeLastError()); }

void CVantorControl::MemberGetMacroRecording(MacroArgList&, MacroValue& result) { result.SetBool(macroRecording_ != 0); }

void CVantorControl::MemberPutMacroRecording(MacroArgList& args, MacroValue&) {
  SetMacroRecording(args.GetArg(args.GetCount() - 1)->ToBool());
}

void CVantorControl::MemberGetWindowHandle(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(Window().id()));
}

namespace {

constexpr std::uint32_t kMin0 = 0;
constexpr std::uint32_t kMin1 = 1;
constexpr UvraParams kNoParams{0, 0, nullptr};
constexpr UvraParams kOneAnyParam{1, 1, nullptr};
constexpr UvraParam kLongValue{0x11, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kLongValueRecords[] = {&kLongValue};
constexpr UvraParams kOneLongParam{1, 1, kLongValueRecords};
constexpr UvraParam kBoolValue{0x11, kUvraTypeBool, 0, {nullptr, nullptr}};
constexpr const UvraParam* kBoolValueRecords[] = {&kBoolValue};
constexpr UvraParams kOneBoolParam{1, 1, kBoolValueRecords};

constexpr std::uint8_t kTypesNone[] = {kUvraTypeNone};
constexpr std::uint8_t kTypesLong[] = {kUvraTypeLong};
constexpr std::uint8_t kTypesBool[] = {kUvraTypeBool};
constexpr std::uint8_t kTypesAnyToLong[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutLong[] = {kUvraTypeNone, kUvraTypeLong};
constexpr std::uint8_t kTypesPutBool[] = {kUvraTypeNone, kUvraTypeBool};

template <void (CVantorControl::*F)(MacroArgList&, MacroValue&)>
constexpr UvraMemberFn Member = &automation::UvraThunk<CVantorControl, F>;

constexpr UvraEntry kEstablish{Member<&CVantorControl::MemberEstablishSession>, &kMin1, &kOneAnyParam,
                               kTypesAnyToLong};
constexpr UvraEntry kInquireResult{Member<&CVantorControl::MemberSetInquireInstructionResult>, &kMin1,
                                   &kOneLongParam, kTypesPutLong};
constexpr UvraEntry kDispose{Member<&CVantorControl::MemberDisposeKeyEvent>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kGetLastError{Member<&CVantorControl::MemberGetLastError>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGetRecording{Member<&CVantorControl::MemberGetMacroRecording>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutRecording{Member<&CVantorControl::MemberPutMacroRecording>, &kMin0, &kOneBoolParam,
                                  kTypesPutBool};
constexpr UvraEntry kGetWindow{Member<&CVantorControl::MemberGetWindowHandle>, &kMin0, &kNoParams, kTypesLong};

constexpr auto kNameEstablish = MakeUvraName(u"EstablishSession");
constexpr auto kNameInquireResult = MakeUvraName(u"SetInquireInstructionResult");
constexpr auto kNameDispose = MakeUvraName(u"DisposeKeyEvent");
constexpr auto kNameLastError = MakeUvraName(u"LastError");
constexpr auto kNameRecording = MakeUvraName(u"MacroRecording");
constexpr auto kNameWindow = MakeUvraName(u"WindowHandle");

constexpr UvraMember kMembers[] = {
    {&kNameEstablish.head, 0, &kEstablish, nullptr, kUvraKindMethod},
    {&kNameInquireResult.head, 0, &kInquireResult, nullptr, kUvraKindMethod},
    {&kNameDispose.head, 0, &kDispose, nullptr, kUvraKindMethod},
    {&kNameLastError.head, 0, &kGetLastError, nullptr, kUvraKindProperty},
    {&kNameRecording.head, 0, &kGetRecording, &kPutRecording, kUvraKindProperty},
    {&kNameWindow.head, 0, &kGetWindow, nullptr, kUvraKindProperty},
};

constexpr auto kIndex = [] {
  std::array<UvraIndexEntry, 6> index{{
      {&kNameEstablish.head, 1},
      {&kNameInquireResult.head, 2},
      {&kNameDispose.head, 3},
      {&kNameLastError.head, 4},
      {&kNameRecording.head, 5},
      {&kNameWindow.head, 6},
  }};
  std::sort(index.begin(), index.end(), [](const UvraIndexEntry& a, const UvraIndexEntry& b) {
    return UvraSortKey(a.name->hash) < UvraSortKey(b.name->hash);
  });
  return index;
}();
static_assert(std::adjacent_find(kIndex.begin(), kIndex.end(), [](const auto& a, const auto& b) {
                return a.name->hash == b.name->hash;
              }) == kIndex.end());

constexpr std::int32_t kNoSpecials[kUvraSpecialCount] = {-1, -1, -1, -1, -1, -1, -1};
// IOVMavo.
constexpr IID kControlIid{0x1F6C3A90, 0x7B25, 0x4E41, {0x9D, 0x02, 0x6A, 0xC8, 0x31, 0xE5, 0x4B, 0x77}};
constexpr UvraClassInfo kControlClass{&kControlIid, 1, kIndex.data(), kIndex.size(), kNoSpecials,
                                      kUvraSpecialCount, kMembers, 6, nullptr, 0};

}  // namespace

const UvraClassInfo& ControlClassInfo() { return kControlClass; }

}  // namespace mavo::ovmavo
