/*
 * Keeps the proofreading styles: a list of seven named slots, the current style's name with the
 * re-creation flags, and the check items of each style, all held in registry keys. Reads refresh a
 * shared cache, and changes are merged into that cache before the whole element is written back,
 * so the cache has to be loaded before a change. The list must be cached before a style's items
 * can be read, because names are checked against it. Keep copies the state into a backup, and Undo
 * rebuilds the keys and the cache from it. Default values come from BuildKelmoDefaults, which the
 * repair functions use as well.
 */
#include "macro-library/editcommands/proofreading/kelmo_styles.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/toolbox/toolbox_timers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/proofreading/kelmo_style_defaults.h"
#include "macro-library/editcommands/proofreading/proofreading_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

// Head, name and tail make the key of a style's items: 手紙 gives
// \Common\Kelmo\KelmoStyle\手紙\Current.
constexpr char16_t kStyleKeyHead[] = u"\\Common\\Kelmo\\KelmoStyle\\";
constexpr char16_t kCurrentTail[] = u"\\Current";
constexpr char16_t kFlagsKey[] = u"\\Common\\Kelmo\\Flags";
// Names of macro functions bound at the end of the file; they are called by this text, so a
// renamed binding must be changed here too.
constexpr char16_t kRepair[] = u"RepairKelmoRegKey";
constexpr char16_t kRepair2[] = u"RepairKelmoRegKey2";
// Keys of the cache's elements. KelmoStyle and Styles are also names that BuildKelmoDefaults
// answers with something other than check items.
constexpr char16_t kCacheStyleData[] = u"KelmoStyle";
constexpr char16_t kCacheList[] = u"Styles";
constexpr char16_t kCacheStyle[] = u"Style";
// The same text as kCacheStyle in another array: here it is the element of the style data that
// holds the current style's name, there the cached items of a style.
constexpr char16_t kCurrentStyle[] = u"Style";
constexpr char16_t kConfirm[] = u"Confirm";
constexpr char16_t kOtherName[] = u"その他";
constexpr char16_t kDefaultName[] = u"Default";
// Slots are numbered from 1 to 7; index 0 is not used.
constexpr std::int32_t kSlots = 7;
constexpr std::int32_t kCodeDone = 0;
// Given for a name that cannot be used, one already in the list when adding, and one not in the
// list when setting.
constexpr std::int32_t kCodeRefused = -1;
// Adding gives this when no slot is free, deleting when the name is unusable or not in the list.
constexpr std::int32_t kCodeFullOrMissing = -2;
constexpr std::int32_t kCodeLastStyle = -3;

// The built-in names in the order the re-creation flag is looked at, and
// the default list's order.
constexpr std::array<const char16_t*, 4> kBuiltInNames = {u"論文・報告書", u"公用文", u"手紙", u"全部"};
// The table's columns by name; anything else takes the last one.
constexpr std::array<const char16_t*, 4> kColumnNames = {u"論文・報告書", u"手紙", u"公用文", u"全部"};

// The cache holds the style data, the slot list and the items of the style last read or written.
// The backup holds the style data, the list and one element for each kept style, under its name.
MacroValue gCache;
MacroValue gBackup;

// Makes the array on first use and again after a reset, so callers can store into it without a
// check.
MacroValue& Cache() {
  if (gCache.Type() != platform::kMacroArray) {
    gCache.Reset();
    gCache.MakeArray();
  }
  return gCache;
}

// The pointer is borrowed from the array and must not be used after that array is reset. Null
// means that the value is no array or has no such key.
const MacroValueRecord* Element(const MacroValueRecord& array, std::u16string_view key) {
  const MacroValueRecord& a = Dereferenced(array);
  if (platform::MacroTypeOf(a.tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayFindKey(a, key);
}

void Store(MacroValueRecord& array, std::u16string_view key, const MacroValueRecord& value) {
  ProofPutKeyed(array, key, Dereferenced(value));
}

void PutIndexText(MacroValueRecord& array, std::int32_t index, std::u16string_view text) {
  MacroValue v;
  SetUtf16Text(v, text);
  MacroArray::SetByIndex(array, index, v);
}


bool IsBuiltIn(std::u16string_view name) {
  for (const char16_t* b : kBuiltInNames) {
    if (name == b) return true;
  }
  return false;
}

// A style name becomes a path component of its keys: an empty one, one with
// a separator and the names of the keys beside the styles would reach keys
// that are not the style's.
bool UsableStyleName(std::u16string_view name) {
  if (name.empty() || name.find(u'\\') != std::u16string_view::npos) return false;
  for (std::u16string_view reserved : {u"Styles", u"Current", u"KelmoStyle"}) {
    if (platform::MacroSameKey(name, reserved)) return false;
  }
  return true;
}

std::u16string StyleKey(std::u16string_view name) { return std::u16string(kStyleKeyHead) + std::u16string(name); }
std::u16string StyleItemsKey(std::u16string_view name) { return StyleKey(name) + kCurrentTail; }

// The slot's name of the cached list ("" for a free or missing slot).
std::u16string Slot(std::int32_t i) {
  // Looks only at the cache and reads no key, so callers count on LoadList having stored the list.
  const MacroValueRecord* list = Element(Cache(), kCacheList);
  if (!list) return {};
  const MacroValueRecord* s = platform::MacroArrayFindIndex(Dereferenced(*list), i);
  return s ? ValueText(*s) : std::u16string();
}

// Compares the exact text. It guards the reading and setting of items and the choice of the
// current style, so that no key is built from a name outside the list.
bool Listed(std::u16string_view name) {
  if (!UsableStyleName(name)) return false;
  for (std::int32_t i = 1; i <= kSlots; ++i) {
    if (Slot(i) == name) return true;
  }
  return false;
}

void DeleteKey(const std::u16string& key) {
  automation::MacroObjectRef registry;
  static_cast<void>(CallMethodByName(RequireHostObject(kHostRegistry, registry), u"OVRegDelKey", nullptr,
                                     {MacroCallArg::Text(key.c_str())}));
}

void Read(const std::u16string& key, const char16_t* repair, MacroValue& out) {
  ReadRegistryArrayBin(key.c_str(), MacroStringRef(repair), out);
}

// "ArraySrcOR": the source's elements over a copy of the base.
void Merged(const MacroValueRecord* base, const MacroValueRecord& source, MacroValue& out) {
  MacroValue a, b;
  if (base && platform::MacroTypeOf(Dereferenced(*base).tag) == platform::kMacroArray) {
    platform::MacroCopyValue(a, Dereferenced(*base));
  } else {
    a.MakeArray();
  }
  platform::MacroCopyValue(b, Dereferenced(source));
  CallGlobalFunction(u"ArraySrcOR", nullptr, {MacroCallArg::Reference(&a), MacroCallArg::Array(&b)});
  out.Reset();
  platform::MacroCopyValue(out, Dereferenced(a));
}

// The change merged into the cache's element, stored and written to the key.
void MergeStoreWrite(std::u16string_view element, const MacroValueRecord& change, const std::u16string& key) {
  MacroValue merged;
  Merged(Element(Cache(), element), change, merged);
  Store(Cache(), element, merged);
  WriteRegistryArrayBin(key.c_str(), merged);
}

void ReadStyleData(const std::u16string& name, MacroValue& result);

void LoadCurrentStyleData(MacroValue& read) {
  Read(kKelmoStyleKey, kRepair, read);
  // The key also stands as the parent of the list's key, so it may be there
  // without its values: that is a key to repair as a missing one is.
  if (!Element(read, kCurrentStyle)) {
    CallGlobalFunction(kRepair, nullptr, {MacroCallArg::Text(kKelmoStyleKey)});
    Read(kKelmoStyleKey, kRepair, read);
  }
  // Stored after the repair, so defaults built during the repair still look at the flags of the
  // earlier cache, if there are any.
  Store(Cache(), kCacheStyleData, read);
}

void LoadList(MacroValue& list);

// The name is read from its key on each call, while the list is loaded only if the cache has none.
// The answer is empty when the name is missing even after the repair.
std::u16string CurrentStyle() {
  MacroValue read;
  LoadCurrentStyleData(read);
  if (!Element(Cache(), kCacheList)) {
    MacroValue list;
    LoadList(list);
  }
  const MacroValueRecord* s = Element(read, kCurrentStyle);
  return s ? ValueText(*s) : std::u16string();
}

void LoadList(MacroValue& list) {
  Read(kKelmoStylesKey, kRepair, list);
  // The list goes into the cache before the loop below, since ReadStyleData gives nothing for a
  // name that Listed cannot find there.
  Store(Cache(), kCacheList, list);
  // The style data carries the re-creation flags, which BuildKelmoDefaults needs when the loop
  // completes a built-in style's items.
  if (!Element(Cache(), kCacheStyleData)) {
    MacroValue read;
    LoadCurrentStyleData(read);
  }
  for (std::int32_t i = 1; i <= kSlots; ++i) {
    const MacroValueRecord* s = platform::MacroArrayFindIndex(list, i);
    const std::u16string name = s ? ValueText(*s) : std::u16string();
    if (name.empty() || Element(Cache(), name)) continue;
    // The items are dropped here. The call is made for its effects: it fills up the style's key
    // and leaves these items as the cached ones.
    MacroValue items;
    ReadStyleData(name, items);
  }
}

// Only names in the default list keep their own defaults; others are replaced by Default, which
// selects the last column. So 手紙 gets 140 for LimitSentence and a user's own style gets 0. A
// built-in style whose flag is 1 gets zeros too, through BuildKelmoDefaults.
void DefaultData(const std::u16string& name, MacroValue& result) {
  MacroValue list;
  BuildKelmoDefaults(kCacheList, list);
  bool found = false;
  platform::MacroArrayVisit(list, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
    if (ValueText(e) == name) found = true;
  });
  BuildKelmoDefaults(found ? name : std::u16string(kDefaultName), result);
}

// The style's items as read (the cache's "Style"); items its key lacks are
// written to the key with their defaults for the next read.
void ReadStyleData(const std::u16string& name, MacroValue& result) {
  // For an unlisted name the result stays reset and is not an array.
  result.Reset();
  if (!Listed(name)) return;
  MacroValue read;
  Read(StyleItemsKey(name), kRepair, read);
  Store(Cache(), kCacheStyle, read);
  MacroValue defaults;
  DefaultData(name, defaults);
  MacroValue completed;
  // A separate copy takes the added defaults, so that read, which is both cached and returned,
  // stays as the key had it. If the key of 全部 lacks Tani, 1 is written for it, but this call's
  // result still has no Tani.
  Merged(nullptr, read, completed);
  bool added = false;
  platform::MacroArrayVisit(defaults, [&](std::int32_t, std::u16string_view key, const MacroValueRecord& e) {
    if (key.empty() || Element(read, key)) return;
    Store(completed, key, e);
    added = true;
  });
  // A key that already has all the items is not written again.
  if (added) WriteRegistryArrayBin(StyleItemsKey(name).c_str(), completed);
  platform::MacroCopyValue(result, read);
}

// The search ends at the first free slot, so a name behind a gap would not be noticed as a
// duplicate. It relies on names standing without gaps from slot 1, which DeleteStyle keeps by
// moving the later ones up.
std::int32_t AddStyle(const std::u16string& name, bool asRecreated) {
  if (!UsableStyleName(name)) return kCodeRefused;
  std::int32_t free = 0;
  for (std::int32_t i = 1; i <= kSlots && free == 0; ++i) {
    const std::u16string s = Slot(i);
    if (s == name) return kCodeRefused;
    if (s.empty()) free = i;
  }
  if (free == 0) return kCodeFullOrMissing;
  MacroValue change;
  change.MakeArray();
  PutIndexText(change, free, name);
  // The list is stored before the items are read, because ReadStyleData accepts only listed names.
  MergeStoreWrite(kCacheList, change, kKelmoStylesKey);
  MacroValue items;
  if (asRecreated) {
    // Passes the second repair function, which fills the key with zeros and flags a built-in name
    // as re-created, where ReadStyleData would pass the first one with the style's own defaults.
    Read(StyleItemsKey(name), kRepair2, items);
    Store(Cache(), kCacheStyle, items);
  } else {
    ReadStyleData(name, items);
  }
  return kCodeDone;
}

// The merge starts from the cached items, which are those of the style last read or written. A
// caller that gives only some items should therefore read the same style first. A value that is no
// array counts as no change.
std::int32_t SetStyleData(const std::u16string& name, const MacroValueRecord& items) {
  if (!Listed(name)) return kCodeRefused;
  MacroValue given;
  if (platform::MacroTypeOf(Dereferenced(items).tag) == platform::kMacroArray) {
    platform::MacroCopyValue(given, Dereferenced(items));
  } else {
    given.MakeArray();
  }
  MergeStoreWrite(kCacheStyle, given, StyleItemsKey(name));
  return kCodeDone;
}

std::int32_t DeleteStyle(const std::u16string& name) {
  static_cast<void>(CurrentStyle());
  MacroValue list;
  LoadList(list);
  if (!UsableStyleName(name)) return kCodeFullOrMissing;
  std::array<std::u16string, kSlots + 1> slots;
  for (std::int32_t i = 1; i <= kSlots; ++i) {
    const MacroValueRecord* s = platform::MacroArrayFindIndex(list, i);
    slots[static_cast<std::size_t>(i)] = s ? ValueText(*s) : std::u16string();
  }
  // An empty second slot means that at most one style is left, and the last one is never deleted.
  // The test comes before the search, so even a name not in the list gets this code then.
  if (slots[2].empty()) return kCodeLastStyle;
  bool met = false;
  // From the match on, each slot takes the name of the next one: A, B, C without B becomes A, C, C
  // and then, as the empty slot 4 moves up, A, C and an empty slot 3. Slot 7 has no successor and
  // is cleared after the loop.
  for (std::int32_t i = 1; i <= kSlots; ++i) {
    if (!met && slots[static_cast<std::size_t>(i)] == name) met = true;
    if (met && i < kSlots) slots[static_cast<std::size_t>(i)] = slots[static_cast<std::size_t>(i + 1)];
  }
  if (!met) return kCodeFullOrMissing;
  slots[kSlots].clear();
  // The items' key lies below the style's key, so it is deleted first.
  DeleteKey(StyleItemsKey(name));
  DeleteKey(StyleKey(name));
  MacroValue shifted;
  shifted.MakeArray();
  // All seven slots are put in, empty ones too. The merge keeps base elements that the change
  // lacks, so without the empty text the last name would stay in its old slot as well.
  for (std::int32_t i = 1; i <= kSlots; ++i) PutIndexText(shifted, i, slots[static_cast<std::size_t>(i)]);
  MergeStoreWrite(kCacheList, shifted, kKelmoStylesKey);
  return kCodeDone;
}

// Starts from a new array, so names from an earlier Keep do not linger. The style data is loaded
// first so that the flags are cached when the list's styles are completed.
void Keep() {
  gBackup.Reset();
  gBackup.MakeArray();
  MacroValue read;
  LoadCurrentStyleData(read);
  Store(gBackup, kCacheStyleData, read);
  MacroValue list;
  LoadList(list);
  Store(gBackup, kCacheList, list);
  for (std::int32_t i = 1; i <= kSlots; ++i) {
    const MacroValueRecord* s = platform::MacroArrayFindIndex(list, i);
    const std::u16string name = s ? ValueText(*s) : std::u16string();
    if (name.empty()) break;
    MacroValue items;
    ReadStyleData(name, items);
    // Styles lie beside the list and the style data in the backup. UsableStyleName refuses the
    // names Styles and KelmoStyle, so a style added by AddStyle cannot overwrite those two.
    Store(gBackup, name, items);
  }
}

// The kept list's names up to its first free slot.
std::vector<std::u16string> KeptNames() {
  std::vector<std::u16string> names;
  const MacroValueRecord* list = Element(gBackup, kCacheList);
  for (std::int32_t i = 1; list && i <= kSlots; ++i) {
    const MacroValueRecord* s = platform::MacroArrayFindIndex(Dereferenced(*list), i);
    const std::u16string name = s ? ValueText(*s) : std::u16string();
    if (name.empty()) break;
    names.push_back(name);
  }
  return names;
}

// Without an earlier Keep this changes nothing. The backup is only read, so the same state can be
// restored again.
void Undo() {
  const MacroValueRecord* kept = Element(gBackup, kCacheStyleData);
  if (!kept) return;
  DeleteKey(kKelmoStyleKey);
  gCache.Reset();
  MacroValue blank;
  // Blank style data and seven empty slots come first: AddStyle then fills the slots from 1 in the
  // kept order, and no re-creation flag turns a built-in style's defaults into zeros.
  BuildKelmoDefaults(u"Blank_Style", blank);
  WriteRegistryArrayBin(kKelmoStyleKey, blank);
  Store(Cache(), kCacheStyleData, blank);
  BuildKelmoDefaults(u"Blank_Styles", blank);
  WriteRegistryArrayBin(kKelmoStylesKey, blank);
  Store(Cache(), kCacheList, blank);
  const std::vector<std::u16string> names = KeptNames();
  for (const std::u16string& name : names) static_cast<void>(AddStyle(name, false));
  // The kept current name and flags replace the blank ones once the styles are listed again.
  WriteRegistryArrayBin(kKelmoStyleKey, *Element(gBackup, kCacheStyleData));
  Store(Cache(), kCacheStyleData, *Element(gBackup, kCacheStyleData));
  // The items come last, because SetStyleData refuses a name that is not yet in the list.
  for (const std::u16string& name : names) {
    if (const MacroValueRecord* items = Element(gBackup, name)) static_cast<void>(SetStyleData(name, *items));
  }
}


void SetResultValue(MacroValue& result, const MacroValueRecord& value) {
  result.Reset();
  platform::MacroCopyValue(result, Dereferenced(value));
}

// ---- The functions by name ---------------------------------------------------------

void GetKelmoStyle(MacroArgList&, MacroValue& result) {
  ProofAnswerText(result, CurrentStyle());
}

// Only the name is in the change; the merge carries over the re-creation flags stored in the same
// element.
void SetKelmoStyle(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgTextOrEmpty(args, 0);
  if (!Listed(name)) return ProofAnswerLong(result, kCodeRefused);
  MacroValue change;
  change.MakeArray();
  ProofPutKeyedText(change, kCurrentStyle, name);
  MergeStoreWrite(kCacheStyleData, change, kKelmoStyleKey);
  ProofAnswerLong(result, kCodeDone);
}

void GetKelmoStyles(MacroArgList&, MacroValue& result) {
  MacroValue list;
  LoadList(list);
  SetResultValue(result, list);
}

// This and the next function both add a name. They differ in the repair passed for the items' key:
// the style's own defaults here, zeros and a flag there.
void SetKelmoStyles(MacroArgList& args, MacroValue& result) { ProofAnswerLong(result, AddStyle(ArgTextOrEmpty(args, 0), false)); }
void AddKelmoStyles(MacroArgList& args, MacroValue& result) { ProofAnswerLong(result, AddStyle(ArgTextOrEmpty(args, 0), true)); }

void GetKelmoStyleData(MacroArgList& args, MacroValue& result) {
  MacroValue items;
  ReadStyleData(ArgTextOrEmpty(args, 0), items);
  SetResultValue(result, items);
}

void SetKelmoStyleData(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgTextOrEmpty(args, 0);
  MacroValue items;
  TakeArgumentByValue(args, 1, items);
  ProofAnswerLong(result, SetStyleData(name, items));
}

void KelmoStylesDel(MacroArgList& args, MacroValue& result) { ProofAnswerLong(result, DeleteStyle(ArgTextOrEmpty(args, 0))); }

void GetKelmoStyleDefaultData(MacroArgList& args, MacroValue& result) {
  MacroValue d;
  DefaultData(ArgTextOrEmpty(args, 0), d);
  SetResultValue(result, d);
}

void RepairKelmoRegKey(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  // The name is the last path part before \Current: \Common\Kelmo\KelmoStyle\手紙\Current gives 手紙.
  // A key without that tail is kept whole, so one ending in \Styles gives Styles and gets the
  // default list.
  std::u16string cut = key.substr(0, key.find(kCurrentTail));
  const std::size_t last = cut.rfind(u'\\');
  const std::u16string name = last == std::u16string::npos ? cut : cut.substr(last + 1);
  MacroValue defaults;
  BuildKelmoDefaults(name, defaults);
  WriteRegistryArrayBin(key.c_str(), defaults);
}

void RepairKelmoRegKey2(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  const std::size_t tail = key.find(kCurrentTail);
  const std::u16string before = key.substr(0, tail);
  const std::size_t last = before.rfind(u'\\');
  const std::u16string name = last == std::u16string::npos ? before : before.substr(last + 1);
  // Only built-in names need the flag, since other names have zeros as their defaults anyway. With
  // it set to 1, later calls of BuildKelmoDefaults give zeros for that name too.
  if (IsBuiltIn(name)) {
    // The flag joins what the key holds, never replaces it.
    if (!Element(Cache(), kCacheStyleData)) {
      MacroValue read;
      LoadCurrentStyleData(read);
    }
    MacroValue change;
    change.MakeArray();
    ProofPutKeyedLong(change, name, 1);
    MergeStoreWrite(kCacheStyleData, change, kKelmoStyleKey);
  }
  MacroValue zeros;
  BuildKelmoDefaults(kOtherName, zeros);
  WriteRegistryArrayBin(key.c_str(), zeros);
}

void KelmoStyleKeep(MacroArgList&, MacroValue&) { Keep(); }
void KelmoStyleUndo(MacroArgList&, MacroValue&) { Undo(); }

// The flag goes both to SetKelmoConfirm and to the key, so the two stay in step.
void SetKelmoConfirmFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t flag = ArgLongOr(args, 0);
  SetKelmoConfirm(flag);
  MacroValue values;
  values.MakeArray();
  ProofPutKeyedLong(values, kConfirm, flag);
  WriteRegistryArrayBin(kFlagsKey, values);
}

// Writes Confirm as 1 to the key named by the caller; it does not call SetKelmoConfirm.
void RepairKelmoFlagsRegKey(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  MacroValue values;
  values.MakeArray();
  ProofPutKeyedLong(values, kConfirm, 1);
  WriteRegistryArrayBin(key.c_str(), values);
}

}  // namespace

void BuildKelmoDefaults(const std::u16string& given, MacroValue& result) {
  result.Reset();
  result.MakeArray();
  std::u16string name = given;
  // Flags count only once the style data is cached. A built-in name whose flag is 1 is treated as
  // その他, which has no column of its own and so gets the zeros of the last one.
  if (const MacroValueRecord* flags = Element(Cache(), kCacheStyleData); flags && IsBuiltIn(name)) {
    const MacroValueRecord* flag = Element(*flags, name);
    MacroValue v;
    if (flag) platform::MacroCopyValue(v, Dereferenced(*flag));
    if (flag && v.ToLong() == 1) name = kOtherName;
  }
  if (name == kCacheStyleData) {
    // The first built-in style is the current one by default, and the four flags start at 0,
    // meaning not re-created.
    ProofPutKeyedText(result, kCurrentStyle, kBuiltInNames[0]);
    for (const char16_t* b : kBuiltInNames) ProofPutKeyedLong(result, b, 0);
  } else if (name == kCacheList) {
    for (std::int32_t i = 1; i <= kSlots; ++i) {
      // Slots 1 to 4 take the built-in names; 5 to 7 are written as empty text, so that the list
      // has all its slots.
      PutIndexText(result, i, i <= 4 ? kBuiltInNames[static_cast<std::size_t>(i - 1)] : u"");
    }
  } else if (name == u"Blank_Style") {
    ProofPutKeyedText(result, kCurrentStyle, u"");
    for (const char16_t* b : kBuiltInNames) Store(result, b, MacroValue::SharedEmpty());
  } else if (name == u"Blank_Styles") {
    for (std::int32_t i = 1; i <= kSlots; ++i) PutIndexText(result, i, u"");
  } else {
    // Starts at 4, the index of the last column, and stays there for an unknown name. 公用文 is found
    // at 2, so its OkuriGana is 2.
    std::size_t column = kColumnNames.size();
    for (std::size_t c = 0; c < kColumnNames.size(); ++c) {
      if (name == kColumnNames[c]) column = c;
    }
    for (const KelmoItemDefault& item : kKelmoItemDefaults) ProofPutKeyedLong(result, item.name, item.values[column]);
  }
}

void ResetKelmoStylesForTests() {
  gCache.Reset();
  gBackup.Reset();
}

// The repair functions have to be bound as well, since LoadCurrentStyleData calls the first of
// them by name.
void BindKelmoStyleFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETKELMOSTYLE", &GetKelmoStyle));
  static_cast<void>(BindLibraryFunction(u"SETKELMOSTYLE", &SetKelmoStyle));
  static_cast<void>(BindLibraryFunction(u"GETKELMOSTYLES", &GetKelmoStyles));
  static_cast<void>(BindLibraryFunction(u"SETKELMOSTYLES", &SetKelmoStyles));
  static_cast<void>(BindLibraryFunction(u"ADDKELMOSTYLES", &AddKelmoStyles));
  static_cast<void>(BindLibraryFunction(u"GETKELMOSTYLEDATA", &GetKelmoStyleData));
  static_cast<void>(BindLibraryFunction(u"SETKELMOSTYLEDATA", &SetKelmoStyleData));
  static_cast<void>(BindLibraryFunction(u"KELMOSTYLESDEL", &KelmoStylesDel));
  static_cast<void>(BindLibraryFunction(u"GETKELMOSTYLEDEFAULTDATA", &GetKelmoStyleDefaultData));
  static_cast<void>(BindLibraryFunction(u"REPAIRKELMOREGKEY", &RepairKelmoRegKey));
  static_cast<void>(BindLibraryFunction(u"REPAIRKELMOREGKEY2", &RepairKelmoRegKey2));
  static_cast<void>(BindLibraryFunction(u"KELMOSTYLEKEEP", &KelmoStyleKeep));
  static_cast<void>(BindLibraryFunction(u"KELMOSTYLEUNDO", &KelmoStyleUndo));
  static_cast<void>(BindLibraryFunction(u"SETKELMOCONFIRM", &SetKelmoConfirmFunction));
  static_cast<void>(BindLibraryFunction(u"REPAIRKELMOFLAGSREGKEY", &RepairKelmoFlagsRegKey));
}

}  // namespace mavo::mavolib
