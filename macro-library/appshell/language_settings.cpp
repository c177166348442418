/*
 * Serves two registry keys, each stored as one array, through the same pair of helpers: ReadWhole
 * fetches a key and refreshes its cache, and Merge lays the caller's array over the cached one and
 * writes the whole result back. A LanguageKey ties together the key path, the repair function's
 * name and the cache slot. The registry layer is given that name on each read, and the repair
 * functions here answer it by writing a full set of defaults. Getters go to the registry every
 * time; in this code only Merge reads the caches.
 */
#include "macro-library/appshell/language_settings.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kThesaurusKey[] = u"\\Common\\Thesaurus";
constexpr char16_t kTovroRuleKey[] = u"\\Common\\TovroRule";
// Resolved by the runtime to this library's own repair functions.
constexpr char16_t kThesaurusRepair[] = u"RepairThesaurusRegKey";
constexpr char16_t kTovroRuleRepair[] = u"RepairRegKeyTOVRO";
constexpr char16_t kDictionaryFolderKind[] = u"OVDic";
constexpr char16_t kStandardThesaurus[] = u"Qdsame3.dsi";
constexpr std::int32_t kDictionarySlots = 10;

struct MatchOption {
  const char16_t* name;
  std::int32_t on;
};

// The defaults that RepairRegKeyTovro writes, 17 options on and 5 off. The order has no meaning
// for the lookup, since each value is stored under its name.
constexpr MatchOption kMatchOptions[] = {
    {u"MatchCase", 1},         {u"MatchCode", 1},         {u"MatchKanaHiraKata", 1}, {u"MatchKanaMinTyo", 1},
    {u"MatchKanjNewOld", 1},   {u"MatchKanaSmlLrg", 1},   {u"MatchKanaDiZi", 1},     {u"MatchKanaVaBa", 1},
    {u"MatchKanaTliti", 1},    {u"MatchKanaDliZi", 1},    {u"MatchRepeat", 1},       {u"IgnoreKanaTyouon", 0},
    {u"IgnoreDelimiter", 0},   {u"IgnoreSpace", 0},       {u"MatchKanaNewOld", 1},   {u"MatchKanaFyuHyu", 1},
    {u"MatchKanaSheSe", 1},    {u"MatchKanaEiyaEia", 1},  {u"MatchKanaKusaKisa", 1}, {u"MatchKanaFoHo", 1},
    {u"MatchAlphKatuyou", 0},  {u"MatchAlphEiBei", 0},
};
static_assert(std::size(kMatchOptions) == 22);

struct LanguageKey {
  const char16_t* key;
  const char16_t* repair;
  KeptSetting cache;
};

constexpr LanguageKey kThesaurus{kThesaurusKey, kThesaurusRepair, KeptSetting::kThesaurus};
constexpr LanguageKey kTovroRule{kTovroRuleKey, kTovroRuleRepair, KeptSetting::kTovroRule};

// The value is read into a local first, so a read that throws leaves both the cache and the
// caller's result as they were. The cache is replaced on every call, even when it already held an
// array.
void ReadWhole(const LanguageKey& which, MacroValue& result) {
  MacroValue local;
  const MacroStringRef repair(which.repair);
  ReadRegistryArrayBin(which.key, repair, local);
  MacroValue& cache = KeptSettingValue(which.cache);
  cache.Reset();
  local.Validate();
  MacroCopyValue(cache, local);
  result.Reset();
  MacroCopyValue(result, local);
}

// A setter before its getter would merge into nothing and the replacing
// write would drop every stored value: the key is read first then.
void Merge(const LanguageKey& which, MacroArgList& args) {
  MacroValue given;
  given.CopyViewDeref(ResolvedValue(*args.GetArg(0)));
  given.Validate();
  MacroValue& cache = KeptSettingValue(which.cache);
  if (cache.Type() != kMacroArray) {
    MacroValue ignored;
    ReadWhole(which, ignored);
  }
  // The merge works on copies: ArraySrcOR gets the first by reference and leaves the merged array
  // in it. The cache is replaced only after that call returns, so a merge that throws does not
  // disturb it. The write then takes the whole cache, because it replaces everything stored under
  // the key.
  MacroValue a, b;
  MacroCopyValue(a, cache);
  MacroCopyValue(b, given);
  CallGlobalFunction(u"ArraySrcOR", nullptr, {MacroCallArg::Reference(&a), MacroCallArg::Array(&b)});
  cache.Reset();
  MacroCopyValue(cache, ResolvedValue(a));
  WriteRegistryArrayBin(which.key, cache);
}

void PutLong(MacroValueRecord& array, const char16_t* name, std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  MacroArray::SetByKey(array, name, v);
}

void PutText(MacroValueRecord& array, const char16_t* name, const std::u16string& text) {
  MacroValue v;
  MacroStringRef s(text.c_str());
  v.SetString(s);
  MacroArray::SetByKey(array, name, v);
}

void KeyArg(MacroArgList& args, MacroStringRef& key) { args.GetArg(0)->ToString(key); }

void GetThesaurusReg(MacroArgList&, MacroValue& result) { ReadWhole(kThesaurus, result); }
void SetThesaurusReg(MacroArgList& args, MacroValue&) { Merge(kThesaurus, args); }
void GetRegDataTovroRule(MacroArgList&, MacroValue& result) { ReadWhole(kTovroRule, result); }
void SetRegDataTovroRule(MacroArgList& args, MacroValue&) { Merge(kTovroRule, args); }

// The key to rewrite comes as the first argument, not from kThesaurus. All ten slots are written,
// the unused ones as empty texts, so REGDIC1 to REGDIC10 exist after a repair, in step with
// REGDICCOUNT.
void RepairThesaurusRegKey(MacroArgList& args, MacroValue&) {
  MacroStringRef key;
  KeyArg(args, key);
  const MacroStringRef kind(kDictionaryFolderKind);
  std::u16string folder;
  GetCommonSetupFolder(kind, folder);
  MacroValue defaults;
  defaults.MakeArray();
  // The file name is joined on directly, so the folder text has to bring its own closing
  // separator.
  PutText(defaults, u"REGDIC1", folder + kStandardThesaurus);
  for (std::int32_t i = 2; i <= kDictionarySlots; ++i) {
    const std::string digits = std::to_string(i);
    PutText(defaults, (u"REGDIC" + std::u16string(digits.begin(), digits.end())).c_str(), u"");
  }
  // USEDIC holds the name of a slot, not a path; GetThesaurusUseDic depends on this.
  PutText(defaults, u"USEDIC", u"REGDIC1");
  PutLong(defaults, u"REGDICCOUNT", kDictionarySlots);
  WriteRegistryArrayBin(key.GetText(), defaults);
}

void RepairRegKeyTovro(MacroArgList& args, MacroValue&) {
  MacroStringRef key;
  KeyArg(args, key);
  MacroValue defaults;
  defaults.MakeArray();
  for (const MatchOption& option : kMatchOptions) PutLong(defaults, option.name, option.on);
  WriteRegistryArrayBin(key.GetText(), defaults);
}

// The path of the dictionary in use; an empty text when "USEDIC" names no
// value.
void GetThesaurusUseDic(MacroArgList&, MacroValue& result) {
  MacroValue values;
  ReadWhole(kThesaurus, values);
  // Two lookups in the same array: after a repair USEDIC gives "REGDIC1", and the element of that
  // name gives the path of the standard dictionary. With an empty USEDIC the second lookup is
  // skipped and the path stays empty.
  std::u16string used, path;
  ElementText(values, u"USEDIC", used);
  if (!used.empty()) ElementText(values, used, path);
  MacroStringRef s(path.c_str());
  result.Reset();
  result.SetString(s);
}

}  // namespace

void ReadTovroRuleSettings(MacroValue& result) { ReadWhole(kTovroRule, result); }

// The next setter finds no array in its cache and reads the key again before it merges.
void ReleaseLanguageSettingsCaches() {
  KeptSettingValue(KeptSetting::kThesaurus).Reset();
  KeptSettingValue(KeptSetting::kTovroRule).Reset();
}

void BindLanguageSettingsFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETTHESAURUSREG", &GetThesaurusReg));
  static_cast<void>(BindLibraryFunction(u"SETTHESAURUSREG", &SetThesaurusReg));
  // This name and the one for the other repair function must stay the same, apart from case, as
  // kThesaurusRepair and kTovroRuleRepair, by which the runtime finds them.
  static_cast<void>(BindLibraryFunction(u"REPAIRTHESAURUSREGKEY", &RepairThesaurusRegKey));
  static_cast<void>(BindLibraryFunction(u"GETTHESAURUSUSEDIC", &GetThesaurusUseDic));
  static_cast<void>(BindLibraryFunction(u"GETREGDATATOVRORULE", &GetRegDataTovroRule));
  static_cast<void>(BindLibraryFunction(u"SETREGDATATOVRORULE", &SetRegDataTovroRule));
  static_cast<void>(BindLibraryFunction(u"REPAIRREGKEYTOVRO", &RepairRegKeyTovro));
}

}  // namespace mavo::mavolib
