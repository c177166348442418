/*
 * Builds a member table at compile time from two properties and the classic command names, and
 * puts it behind a single object made on demand. GETMAVOMACROFOLDER makes the object at its first
 * call and fills the two forward targets before a macro gets it. A call on it is then looked up by
 * name in each target in turn, and comes back to the table's own entry when neither has the name.
 * The module's reference lies in gFolder until ReleaseMacroFolder; the target pointers are
 * borrowed, so the cache must hold those objects as long as the folder forwards to them.
 */
#include "macro-library/core/macro_folder.h"

#include <array>
#include <string>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_folder_data.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using automation::MemberSpec;
using platform::IUvraObject;
using platform::MacroArgFrame;
using platform::MacroValueRecord;

// SpecOf indexes this table with counts derived from the constant, so a row added without raising
// the constant would be left out.
static_assert(sizeof(kMacroFolderCommands) / sizeof(kMacroFolderCommands[0]) == kMacroFolderCommandCount);

namespace {

constexpr char16_t kOldStyleInitialize[] = u"STD_Initialize";
constexpr char16_t kMacroInitialize[] = u"TM7_Initialize";

CMavoMacroFolder* gFolder = nullptr;  // the module's one folder, with a reference

// APPLICATION and PARENT: the runtime's application object.
void GetApplication(void*, MacroArgFrame&, MacroValueRecord& result) {
  MacroObjectRef application;
  application.Attach(GetApplicationObject(), false);
  MacroValue& value = static_cast<MacroValue&>(result);
  value.Reset();
  value.SetObject(application.Get(), automation::kObjectAddRef);
}

// The classic commands' own entry: the work is the forward targets'.
void DoNothing(void*, MacroArgFrame&, MacroValueRecord&) {}

constexpr std::uint8_t kAnyValues[kMacroFolderMostParameters + 1] = {
    25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25,
    25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25};
// A list written too short would be filled up with zeros, so testing the last element proves the
// full length as well as the type.
static_assert(kAnyValues[kMacroFolderMostParameters] == platform::kUvraTypeAnyValue);

// One parameter list and entry per declared count: none required.
template <std::size_t... N>
constexpr std::array<platform::UvraParams, sizeof...(N)> MakeParams(std::index_sequence<N...>) {
  return {{platform::UvraParams{0, static_cast<std::uint16_t>(N), nullptr}...}};
}
// Index and parameter count are the same number here: kParamsByCount[3] is {0, 3, nullptr}, up to
// three arguments with none required.
constexpr auto kParamsByCount = MakeParams(std::make_index_sequence<kMacroFolderMostParameters + 1>());

template <std::size_t... N>
constexpr std::array<platform::UvraEntry, sizeof...(N)> MakeEntries(std::index_sequence<N...>) {
  return {{platform::UvraEntry{&DoNothing, &automation::kMin0, &kParamsByCount[N], kAnyValues}...}};
}
constexpr auto kEntryByCount = MakeEntries(std::make_index_sequence<kMacroFolderMostParameters + 1>());

constexpr platform::UvraEntry kApplicationEntry{&GetApplication, &automation::kMin0, &automation::kNoParams,
                                                automation::kTypesObject};

// Row i carries member number i + 1. The two properties take rows 0 and 1, so the first command is
// row 2 (member 3) and the last, command 701, is row 703 (member 704).
constexpr MemberSpec SpecOf(std::size_t i) {
  if (i == 0) return {u"APPLICATION", &kApplicationEntry, nullptr, platform::kUvraKindProperty};
  if (i == 1) return {u"PARENT", &kApplicationEntry, nullptr, platform::kUvraKindProperty};
  const MacroFolderCommand& c = kMacroFolderCommands[i - 2];
  return {c.name, &kEntryByCount[c.parameters], nullptr, platform::kUvraKindMethod};
}

template <std::size_t... I>
struct FolderSpecs {
  static constexpr MemberSpec rows[] = {SpecOf(I)...};
};
// Declared without a body: it is used only inside decltype, to turn the index sequence into the
// pack I.
template <std::size_t... I>
FolderSpecs<I...> FolderSpecsOf(std::index_sequence<I...>);
using Specs = decltype(FolderSpecsOf(std::make_index_sequence<kMacroFolderMemberCount>()));

// The parameter count of a command is an index into kEntryByCount, whose last index is 54.
constexpr bool CountsFit() {
  for (const MacroFolderCommand& c : kMacroFolderCommands) {
    if (c.parameters > kMacroFolderMostParameters) return false;
  }
  return true;
}
static_assert(CountsFit());

// {7A3D0E30-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kMacroFolderIid{0x7A3D0E30, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};
using FolderClass = automation::MemberClass<Specs::rows, kMacroFolderIid>;
static_assert(FolderClass::info.memberCount == kMacroFolderMemberCount);

void GetMavoMacroFolder(MacroArgList&, MacroValue& result) {
  if (!gFolder) {
    gFolder = new CMavoMacroFolder();
    gFolder->InitForwardTargets();
  }
  result.Reset();
  result.SetObject(gFolder->GetDispatch(), automation::kObjectAddRef);
}

}  // namespace

const platform::UvraClassInfo& MacroFolderClassInfo() { return FolderClass::info; }

std::u16string_view MacroFolderMemberName(std::int32_t member) {
  // Tested as a signed number before the cast, so 0 and negative numbers give an empty name and
  // cannot wrap to a large index.
  if (member < 1 || static_cast<std::size_t>(member) > kMacroFolderMemberCount) return {};
  return Specs::rows[static_cast<std::size_t>(member) - 1].name;
}

CMavoMacroFolder::CMavoMacroFolder() : CAutomationTarget(&FolderClass::info), lock_(LibraryLifetime()) {}

// The targets are the cache's, not released here.
CMavoMacroFolder::~CMavoMacroFolder() {
  // A folder that a macro held past ReleaseMacroFolder may die after a new one was made; the
  // comparison keeps the new one's pointer.
  if (gFolder == this) gFolder = nullptr;
}

// The old-style object comes first because the macro object's initialisation takes it as argument.
// An object already in the cache is used as it stands, without a second initialisation.
void CMavoMacroFolder::InitForwardTargets() {
  if (!(oldStyleFunctions_ = CachedOldStyleFunctionObject())) {
    oldStyleFunctions_ = GetOldStyleFunctionObject();
    static_cast<void>(CallMethodByName(oldStyleFunctions_, kOldStyleInitialize, nullptr));
  }
  if (!(macroFunctions_ = CachedMacroFunctionObject())) {
    macroFunctions_ = GetMacroFunctionObject();
    static_cast<void>(CallMethodByName(macroFunctions_, kMacroInitialize, nullptr,
                                       {MacroCallArg::Object(oldStyleFunctions_)}));
  }
}

void CMavoMacroFolder::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                    MacroArgFrame& args, MacroValueRecord& result) {
  // A call by number names its member by the folder's own table.
  std::u16string wanted = name && *name ? std::u16string(name) : std::u16string(MacroFolderMemberName(member));
  MacroArgList& callerArgs = static_cast<MacroArgList&>(args);
  MacroArgList copied(static_cast<std::uint16_t>(callerArgs.GetCount()));
  for (std::uint32_t i = 0; i < callerArgs.GetCount(); ++i) copied.Slot(i)->CopyViewDeref(*callerArgs.Slot(i));
  for (IUvraObject* target : {macroFunctions_, oldStyleFunctions_}) {
    if (!target || wanted.empty()) continue;
    // Member numbers differ from object to object, so the target is asked for its own number of
    // the name.
    const std::int32_t id = target->MemberNumberOfName(wanted.c_str());
    if (id == platform::kUvraNoMember) continue;
    // The answer is collected apart from the caller's result, which stays untouched when the
    // target raises.
    MacroValue local;
    {
      ObjectCallScope flag;
      target->InvokeMember(id, wanted.c_str(), platform::kInvokeMethod, copied, local);
    }
    platform::MacroResetValue(result);
    platform::MacroMoveValue(result, local);
    return;
  }
  CAutomationTarget::InvokeMember(member, name, flags, args, result);
}

void BindMacroFolderFunctions() { static_cast<void>(BindLibraryFunction(u"GETMAVOMACROFOLDER", &GetMavoMacroFolder)); }

void ReleaseMacroFolder() {
  // The module's reference goes; a macro that still holds the folder keeps it.
  CMavoMacroFolder* folder = gFolder;
  // Cleared before the release, which may run the destructor at once; a later GETMAVOMACROFOLDER
  // then makes a new folder.
  gFolder = nullptr;
  if (folder) folder->ExternalRelease();
}

}  // namespace mavo::mavolib
