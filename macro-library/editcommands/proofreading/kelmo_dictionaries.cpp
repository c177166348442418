#include "macro-library/editcommands/proofreading/kelmo_dictionaries.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/proofreading/proofreading_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kKelmoDicKey[] = u"\\Common\\Kelmo\\COptionDic2";
constexpr char16_t kKelmoDicRepair[] = u"RepairKelmoDicRegKey";
constexpr char16_t kSpellDicKey[] = u"\\Common\\SpellCheck\\EDicUT\\DicSelect";
constexpr char16_t kSpellDicRepair[] = u"RepairSpellCheckDicRegKey";
constexpr char16_t kSystemDic[] = u"JDicFile";
constexpr char16_t kUserDic[] = u"JUserDicFile";
constexpr char16_t kSystemDicFile[] = u"OKelmo2s.dic";
constexpr char16_t kUserDicFile[] = u"OKelmo2u.dic";
constexpr char16_t kDictionaryFolderKind[] = u"OVDIC";
constexpr std::int32_t kCodeDone = 0;
constexpr std::int32_t kCodeNoFile = -1;

// The spell checker's dictionary values and their defaults; the paths
// marked take the dictionary folder in front.
struct SpellDicDefault {
  const char16_t* name;
  const char16_t* text;  // null for a number
  std::int32_t number;
  bool inFolder;
};
constexpr std::array<SpellDicDefault, 11> kSpellDicDefaults{{
    {u"EWordDic", u"OVEng2.dss", 0, true},
    {u"JWordDicUse", nullptr, 1, false},
    {u"JWordDic", u"OVJpnnm.dss", 0, true},
    {u"UserDic1Use", nullptr, 1, false},
    {u"UserDic1", u"OVEng2u.dss", 0, true},
    {u"UserDic2Use", nullptr, 0, false},
    {u"UserDic2", u"", 0, false},
    {u"UserDic3Use", nullptr, 0, false},
    {u"UserDic3", u"", 0, false},
    {u"DicTgtNo", nullptr, 0, false},
    {u"DicSelect", nullptr, 25, false},
}};

MacroValue gSpellDicCache;
std::array<platform::IUvraObject*, 3> gSlots{};

std::u16string DictionaryFolder() {
  std::u16string folder;
  GetCommonSetupFolder(MacroStringRef(kDictionaryFolderKind), folder);
  return folder;
}


std::u16string TextOf(const MacroValueRecord& array, const char16_t* key) {
  const MacroValueRecord* e = platform::MacroTypeOf(array.tag) == platform::kMacroArray
                                  ? platform::MacroArrayFindKey(array, key)
                                  : nullptr;
  return e ? ValueText(*e) : std::u16string();
}


void ReadKelmoDictionaries(MacroValue& data) { ReadRegistryArrayBin(kKelmoDicKey, MacroStringRef(kKelmoDicRepair), data); }

// The key's data with the user dictionary filled in (written back when it
// had none).
void ReadWithUserDictionary(MacroValue& data) {
  ReadKelmoDictionaries(data);
  if (platform::MacroArrayFindKey(data, kUserDic)) return;
  ProofPutKeyedText(data, kUserDic, DictionaryFolder() + kUserDicFile);
  WriteRegistryArrayBin(kKelmoDicKey, data);
}

// ---- The functions by name ---------------------------------------------------------

void GetKelmoDic(MacroArgList&, MacroValue& result) {
  MacroValue data;
  ReadKelmoDictionaries(data);
  ProofAnswerText(result, TextOf(data, kSystemDic));
}

void SetKelmoDic(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ArgTextOrEmpty(args, 0);
  if (IsExistingFile(path) == 0) return ProofAnswerLong(result, kCodeNoFile);
  MacroValue data;
  data.MakeArray();
  ProofPutKeyedText(data, kSystemDic, path);
  WriteRegistryArrayBin(kKelmoDicKey, data);
  ProofAnswerLong(result, kCodeDone);
}

void RepairKelmoDicRegKey(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  const std::u16string folder = DictionaryFolder();
  MacroValue data;
  data.MakeArray();
  ProofPutKeyedText(data, kSystemDic, folder + kSystemDicFile);
  ProofPutKeyedText(data, kUserDic, folder + kUserDicFile);
  WriteRegistryArrayBin(key.c_str(), data);
}

void GetKelmoUserDic(MacroArgList&, MacroValue& result) {
  MacroValue data;
  ReadWithUserDictionary(data);
  ProofAnswerText(result, TextOf(data, kUserDic));
}

void SetKelmoUserDic(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ArgTextOrEmpty(args, 0);
  if (IsExistingFile(path) == 0) return ProofAnswerLong(result, kCodeNoFile);
  MacroValue data;
  ReadWithUserDictionary(data);
  ProofPutKeyedText(data, kUserDic, path);
  WriteRegistryArrayBin(kKelmoDicKey, data);
  ProofAnswerLong(result, kCodeDone);
}

void GetSpellCheckDic(MacroArgList&, MacroValue& result) {
  MacroValue values;
  ReadSpellCheckDictionaries(values);
  result.Reset();
  platform::MacroCopyValue(result, values);
}

void SetSpellCheckDic(MacroArgList& args, MacroValue& result) {
  MacroValue given;
  TakeArgumentByValue(args, 0, given);
  if (gSpellDicCache.Type() != platform::kMacroArray) {
    gSpellDicCache.Reset();
    gSpellDicCache.MakeArray();
  }
  MacroValue merged, source;
  platform::MacroCopyValue(merged, gSpellDicCache);
  platform::MacroCopyValue(source, Dereferenced(given));
  if (source.Type() == platform::kMacroArray) {
    CallGlobalFunction(u"ArraySrcOR", nullptr, {MacroCallArg::Reference(&merged), MacroCallArg::Array(&source)});
  }
  gSpellDicCache.Reset();
  platform::MacroCopyValue(gSpellDicCache, Dereferenced(merged));
  WriteRegistryArrayBin(kSpellDicKey, gSpellDicCache);
  ProofAnswerLong(result, kCodeDone);
}

void RepairSpellCheckDicRegKey(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  const std::u16string folder = DictionaryFolder();
  MacroValue data;
  data.MakeArray();
  for (const SpellDicDefault& d : kSpellDicDefaults) {
    if (!d.text) {
      ProofPutKeyedLong(data, d.name, d.number);
    } else {
      ProofPutKeyedText(data, d.name, d.inFolder ? folder + d.text : std::u16string(d.text));
    }
  }
  WriteRegistryArrayBin(key.c_str(), data);
}

std::u16string CurrentDirectory() {
  MacroValue folder;
  CallGlobalFunction(u"GetCurrentDirectory", &folder, {MacroCallArg::Long(0)});
  return ValueText(folder);
}

bool FolderExists(const std::u16string& path) { return IsExistingPathOfType(path, kPathTypeFolder) != 0; }

void KelmoFileSelectFolderGet(MacroArgList& args, MacroValue& result) {
  const std::u16string path = ArgTextOrEmpty(args, 0);
  const std::u16string first = ArgTextOrEmpty(args, 1);
  const std::u16string second = ArgTextOrEmpty(args, 2);
  if (path.empty()) {
    if (first.empty()) return ProofAnswerText(result, FolderExists(second) ? second : CurrentDirectory());
    return ProofAnswerText(result, FolderExists(first) ? first : second);
  }
  MacroValue parts;
  CallGlobalFunction(u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())});
  if (parts.Type() == platform::kMacroArray) {
    const std::u16string joined = TextOf(parts, u"Drive") + TextOf(parts, u"Directory");
    if (FolderExists(joined)) return ProofAnswerText(result, joined);
  }
  ProofAnswerText(result, CurrentDirectory());
}

template <ComponentSlot Slot>
void SetSlotFunction(MacroArgList& args, MacroValue&) {
  const MacroValueRecord& given = args.GetCount() > 0 ? Dereferenced(*args.GetArg(0)) : MacroValue::SharedEmpty();
  platform::IUvraObject* object = nullptr;
  if (platform::MacroTypeOf(given.tag) == platform::kMacroObject && given.payload.object != platform::MacroNothing()) {
    object = given.payload.object;
  }
  HoldComponent(Slot, object);
}

template <ComponentSlot Slot>
void GetSlotFunction(MacroArgList&, MacroValue& result) {
  platform::IUvraObject* held = HeldComponent(Slot);
  result.Reset();
  result.SetObject(held ? held : platform::MacroNothing(), automation::kObjectAddRef);
}

}  // namespace

void HoldComponent(ComponentSlot slot, platform::IUvraObject* object) {
  platform::IUvraObject*& held = gSlots[static_cast<std::size_t>(slot)];
  if (object) object->AddRef();
  platform::IUvraObject* previous = held;
  held = object;
  if (previous) previous->Release();
}

platform::IUvraObject* HeldComponent(ComponentSlot slot) { return gSlots[static_cast<std::size_t>(slot)]; }

void ReadSpellCheckDictionaries(MacroValue& values) {
  ReadRegistryArrayBin(kSpellDicKey, MacroStringRef(kSpellDicRepair), values);
  gSpellDicCache.Reset();
  platform::MacroCopyValue(gSpellDicCache, values);
}

void ReleaseComponentSlots() {
  for (ComponentSlot s : {ComponentSlot::kSpellChecker, ComponentSlot::kProofreading, ComponentSlot::kHyphenation}) {
    HoldComponent(s, nullptr);
  }
}

void ResetKelmoDictionariesForTests() {
  ReleaseComponentSlots();
  gSpellDicCache.Reset();
}

void BindKelmoDictionaryFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETKELMODIC", &GetKelmoDic));
  static_cast<void>(BindLibraryFunction(u"SETKELMODIC", &SetKelmoDic));
  static_cast<void>(BindLibraryFunction(u"REPAIRKELMODICREGKEY", &RepairKelmoDicRegKey));
  static_cast<void>(BindLibraryFunction(u"GETKELMOUSERDIC", &GetKelmoUserDic));
  static_cast<void>(BindLibraryFunction(u"SETKELMOUSERDIC", &SetKelmoUserDic));
  static_cast<void>(BindLibraryFunction(u"GETSPELLCHECKDIC", &GetSpellCheckDic));
  static_cast<void>(BindLibraryFunction(u"SETSPELLCHECKDIC", &SetSpellCheckDic));
  static_cast<void>(BindLibraryFunction(u"REPAIRSPELLCHECKDICREGKEY", &RepairSpellCheckDicRegKey));
  static_cast<void>(BindLibraryFunction(u"KELMOFILESELECTFOLDERGET", &KelmoFileSelectFolderGet));
  static_cast<void>(BindLibraryFunction(u"SETSPELLOCX", &SetSlotFunction<ComponentSlot::kSpellChecker>));
  static_cast<void>(BindLibraryFunction(u"GETSPELLOCX", &GetSlotFunction<ComponentSlot::kSpellChecker>));
  static_cast<void>(BindLibraryFunction(u"SETKELMOIF", &SetSlotFunction<ComponentSlot::kProofreading>));
  static_cast<void>(BindLibraryFunction(u"GETKELMOIF", &GetSlotFunction<ComponentSlot::kProofreading>));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENOCX", &SetSlotFunction<ComponentSlot::kHyphenation>));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENOCX", &GetSlotFunction<ComponentSlot::kHyphenation>));
}

}  // namespace mavo::mavolib
