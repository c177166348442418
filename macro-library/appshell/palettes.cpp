/*
 * Keeps the palette object, the current table, the gradation table and the drawing object as
 * process-wide references that the bound macro functions hand out and swap. The registry arrays
 * are the stored form: the init functions read them and fill the objects through calls by name,
 * and the write functions walk the objects and store them again. Palette functions that go through
 * the palette object raise "not available" until an init function has made it. The parts settings
 * live in the registry alone, with no object kept. Tables, entries and gradations are numbered
 * from 1.
 */
#include "macro-library/appshell/palettes.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/menus/shortcut_menus.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/library_names.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kPaletteProgId[] = u"OV.ColorPalette";
constexpr char16_t kGradationProgId[] = u"OV.GradationTable.1";
constexpr char16_t kPaletteKey[] = u"\\Common\\ColorPalette";
constexpr char16_t kGradationKey[] = u"\\Common\\Gradation";
constexpr char16_t kPartsKey[] = u"\\Common\\OVParts";
// The path the palette object reads an entry's colours from.
constexpr char16_t kPaletteObjectPath[] = u"ColorPalette";
// Used in two ways: with a number as the tail of a full key or path, and with a number alone as
// the sub-key inside the array read from the parent key.
constexpr char16_t kPaletteEntry[] = u"\\Palette";
constexpr char16_t kGradationEntry[] = u"\\Gradation";
constexpr char16_t kEntryRepair[] = u"RepairRegistryKey";
constexpr std::int32_t kNotInitialised = -1;

// The current palette has a reference of its own, so it can be replaced without touching the
// palette object. The drawing object has a separate lifetime and is not part of the palette
// release.
KeptObject gColorPalette, gCurrentPalette, gGradationTable, gDrawingObject;
std::int32_t gPaletteState = kNotInitialised;
std::int32_t gGradationState = kNotInitialised;

std::u16string Numbered(const char16_t* head, std::int32_t i) {
  // Decimal digits are ASCII, so widening them one char at a time gives valid UTF-16.
  // Numbered(u"\\Palette", 3) gives \Palette3, with no leading zeros.
  const std::string digits = std::to_string(i);
  return std::u16string(head) + std::u16string(digits.begin(), digits.end());
}

// One entry has two addresses. For 2 this gives \Common\ColorPalette\Palette2, used with the
// registry layer, while EntryPath gives ColorPalette\Palette2, which the table objects take in
// their own registry methods.
std::u16string EntryKey(std::int32_t i) { return std::u16string(kPaletteKey) + Numbered(kPaletteEntry, i); }
std::u16string EntryPath(std::int32_t i) { return std::u16string(kPaletteObjectPath) + Numbered(kPaletteEntry, i); }
std::u16string EntryPathOfText(const std::u16string& number) {
  return std::u16string(kPaletteObjectPath) + kPaletteEntry + number;
}

void TextOf(const MacroValueRecord& value, std::u16string& out) {
  MacroValue view;
  view.CopyView(value);
  MacroStringRef text;
  view.ToString(text);
  // Copied out by length, so the text outlives the temporaries above and is not cut at an embedded
  // null.
  out.assign(text.GetText(), text.GetLength());
}

// The object a call answers, into holder; raises "not available" for none.
IUvraObject* ObjectAnswer(const MacroValue& answer, MacroObjectRef& holder) {
  IUvraObject* object = TakeObject(answer, holder);
  if (!object) RaiseNotAvailable();
  return object;
}

IUvraObject* PaletteObject() {
  // The pointer returned is borrowed from the kept reference; callers must not release it.
  if (!gColorPalette.Get()) RaiseNotAvailable();
  return gColorPalette.Get();
}

// The returned pointer is kept alive by holder, so the caller must keep holder in scope for as
// long as it uses the collection. The same goes for TableNamed and Gradations.
IUvraObject* TableCollection(MacroObjectRef& holder) {
  MacroValue tables;
  static_cast<void>(GetPropertyByName(PaletteObject(), u"Tables", tables));
  return ObjectAnswer(tables, holder);
}

std::int32_t CountOf(IUvraObject* collection) {
  MacroValue count;
  static_cast<void>(GetPropertyByName(collection, u"Count", count));
  return count.ToLong();
}

// The palette object's table of that name (Tables with the name).
IUvraObject* TableNamed(const std::u16string& name, MacroObjectRef& holder) {
  MacroValue table;
  static_cast<void>(GetPropertyByName(PaletteObject(), u"Tables", table, {MacroCallArg::Text(name.c_str())}));
  return ObjectAnswer(table, holder);
}

// The name of the collection's table i; false (the error discarded) when it
// cannot be read.
bool TableNameAt(IUvraObject* collection, std::int32_t i, std::u16string& name) {
  // Fetching the item, taking its object and reading its name all sit inside the try, so one
  // unreadable table costs the callers' loops a single index and not the whole walk.
  try {
    MacroValue table;
    CallDefaultMember(collection, table, {MacroCallArg::Long(i)});
    MacroObjectRef holder;
    IUvraObject* t = ObjectAnswer(table, holder);
    MacroValue got;
    static_cast<void>(GetPropertyByName(t, u"Name", got));
    TextOf(got, name);
    return true;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return false;
  }
}

// Whether a table of that name is in the collection; an error while walking
// it counts as not found.
bool HasTableNamed(const std::u16string& name) {
  // The missing palette object's error is caught here too, so without one the answer is false and
  // nothing is raised. Names are compared exactly, case included.
  try {
    MacroObjectRef tables;
    IUvraObject* collection = TableCollection(tables);
    const std::int32_t n = CountOf(collection);
    for (std::int32_t i = 1; i <= n; ++i) {
      std::u16string text;
      if (TableNameAt(collection, i, text) && text == name) return true;
    }
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
  return false;
}

void AddTableFromRegistry(const std::u16string& name, const std::u16string& path) {
  MacroObjectRef tables;
  IUvraObject* collection = TableCollection(tables);
  // The table is first added under its name, then fetched back by that name, and only then told to
  // read its colours from path; the answer of Add itself is not used.
  static_cast<void>(CallMethodByName(collection, u"Add", nullptr, {MacroCallArg::Text(name.c_str())}));
  MacroValue table;
  CallDefaultMember(collection, table, {MacroCallArg::Text(name.c_str())});
  MacroObjectRef holder;
  IUvraObject* t = ObjectAnswer(table, holder);
  static_cast<void>(CallMethodByName(t, u"ReadFromRegistry", nullptr, {MacroCallArg::Text(path.c_str())}));
}

void TakeCurrentTable(const std::u16string& current) {
  MacroObjectRef holder;
  // Hold runs while holder still owns the table, so the pointer is valid at the moment it is kept.
  gCurrentPalette.Hold(TableNamed(current, holder));
}

void CreatePaletteObject() {
  // The state becomes 1 only at the end of an init function. If the first init raises halfway, the
  // next one therefore makes a fresh object; after a completed init the same object is used again.
  if (gPaletteState != kNotInitialised && gColorPalette.Get()) return;
  IUvraObject* made = CreateEngineObject(kPaletteProgId);
  if (!made) RaiseNotAvailable();
  // The keeper takes the object before the creating reference is given back; in the other order
  // the object could be gone before it was kept.
  gColorPalette.Hold(made);
  made->Release();
}

const MacroValueRecord* EntryOf(const MacroValueRecord& registry, const std::u16string& sub) {
  // A value that is not an array answers null just as a lookup without a result does, so callers
  // have one case to test: EntryName then gives an empty name and ElementLong gives 0.
  if (MacroTypeOf(registry.tag) != kMacroArray) return nullptr;
  return MacroArrayFindKey(registry, sub);
}

void EntryName(const MacroValueRecord& registry, std::int32_t i, std::u16string& name) {
  // Cleared first because a caller may pass the same string on each turn of its loop; an entry
  // that is not found would otherwise keep the previous entry's name.
  name.clear();
  const MacroValueRecord* entry = EntryOf(registry, Numbered(kPaletteEntry, i));
  if (entry) ElementText(*entry, u"Name", name);
}

// ---- Palettes ------------------------------------------------------------------

void InitColorPalette(MacroArgList&, MacroValue&) {
  // The object must exist before the lookups below, which all go through it.
  CreatePaletteObject();
  MacroValue registry;
  ReadRegistryArrayEx(kPaletteKey, registry);
  std::u16string current;
  ElementText(registry, u"Current", current);
  const std::int32_t n = GetArrayLong(registry, u"Count");
  std::u16string name, number;
  // The loop leaves name and number on the entry it stopped at. With Current "B" and entries A, B
  // and C it stops at 2, so the table comes from ColorPalette\Palette2.
  for (std::int32_t i = 1; i <= n; ++i) {
    EntryName(registry, i, name);
    const std::string digits = std::to_string(i);
    number.assign(digits.begin(), digits.end());
    if (name == current) break;
  }
  // A table already in the collection under that name is not read again, so a repeated call does
  // not overwrite its colours in memory.
  if (!HasTableNamed(current)) AddTableFromRegistry(name, EntryPathOfText(number));
  TakeCurrentTable(current);
  gPaletteState = 1;
}

void InitAllColorPalette(MacroArgList&, MacroValue&) {
  CreatePaletteObject();
  MacroValue registry;
  ReadRegistryArrayEx(kPaletteKey, registry);
  const std::int32_t n = GetArrayLong(registry, u"Count");
  for (std::int32_t i = 1; i <= n; ++i) {
    std::u16string name;
    EntryName(registry, i, name);
    // Entries whose name already has a table are passed over, so after INITCOLORPALETTE this adds
    // the remaining ones and leaves the loaded table as it is.
    if (!HasTableNamed(name)) AddTableFromRegistry(name, EntryPath(i));
  }
  std::u16string current;
  ElementText(registry, u"Current", current);
  // Taken after the loop, since the current table may be one of those just added.
  TakeCurrentTable(current);
  gPaletteState = 1;
}

void SetKeptObject(MacroValue& result, const KeptObject& kept) {
  result.Reset();
  // The result gets a reference of its own, so a macro letting go of it does not end the kept one.
  // Before an init function has run, the kept pointer is null and is passed on as it is, without
  // raising.
  result.SetObject(kept.Get(), automation::kObjectAddRef);
}

void GetColorPalette(MacroArgList&, MacroValue& result) { SetKeptObject(result, gColorPalette); }
void GetCurrentPalette(MacroArgList&, MacroValue& result) { SetKeptObject(result, gCurrentPalette); }
void GetGradationTable(MacroArgList&, MacroValue& result) { SetKeptObject(result, gGradationTable); }

void SetCurrentPalette(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* table = TakeObject(*args.GetArg(0), holder);
  // Raised before Hold, so a wrong argument leaves the former table current. On success only the
  // kept reference changes; the registry's Current value follows when WRITECURRENTPALETTENAME
  // runs.
  if (!table) MacroRaise(kMacroErrorTypeMismatch);
  gCurrentPalette.Hold(table);
}

void WriteColorPalette(MacroArgList&, MacroValue&) {
  // With no palette object there is nothing to write, and the call returns quietly where
  // PaletteObject would raise.
  if (!gColorPalette.Get()) return;
  MacroObjectRef tables;
  IUvraObject* collection = TableCollection(tables);
  const std::int32_t n = CountOf(collection);
  for (std::int32_t i = 1; i <= n; ++i) {
    std::u16string name;
    // A skipped table still uses up its number, so the tables after it keep theirs: if table 2
    // cannot be read, table 3 still goes to ColorPalette\Palette3. Count and Current are not
    // written here but by their own functions.
    if (!TableNameAt(collection, i, name)) continue;
    MacroObjectRef holder;
    IUvraObject* named = TableNamed(name, holder);
    const std::u16string path = EntryPath(i);
    static_cast<void>(CallMethodByName(named, u"WriteToRegistry", nullptr, {MacroCallArg::Text(path.c_str())}));
  }
}

// Writes one value of the palette key; the key's other values stay.
void WritePaletteValue(const char16_t* name, const MacroValueRecord& value) {
  MacroValue values;
  values.MakeArray();
  MacroValue copy;
  MacroCopyValue(copy, value);
  MacroArray::SetByKey(values, name, copy);
  WriteRegistryArray(kPaletteKey, values);
}

void WriteCurrentPaletteName(MacroArgList&, MacroValue&) {
  if (!gCurrentPalette.Get()) RaiseNotAvailable();
  MacroValue name;
  // The name is asked of the kept table at the time of the call and turned into text, so Current
  // is stored as a string whatever type the host answers with.
  static_cast<void>(GetPropertyByName(gCurrentPalette.Get(), u"Name", name));
  std::u16string text;
  TextOf(name, text);
  MacroValue value;
  MacroStringRef s(text.c_str());
  value.SetString(s);
  WritePaletteValue(u"Current", value);
}

void WritePaletteCount(MacroArgList&, MacroValue&) {
  MacroObjectRef tables;
  MacroValue count;
  // Counts the tables in the palette object, not the entries in the registry; RegistryPaletteCount
  // reads the stored number instead.
  count.SetLong(CountOf(TableCollection(tables)));
  WritePaletteValue(u"Count", count);
}

std::int32_t RegistryPaletteCount() {
  MacroValue registry;
  ReadRegistryArrayEx(kPaletteKey, registry);
  return GetArrayLong(registry, u"Count");
}

void DeleteColorPalette(MacroArgList& args, MacroValue&) {
  MacroStringRef wanted;
  args.GetArg(0)->ToString(wanted);
  const MacroStringRef repair(kEntryRepair);
  MacroObjectRef tables;
  const std::int32_t tableCount = CountOf(TableCollection(tables));
  // Stays -1 until an entry's stored name equals the wanted one. The loop condition tests it too,
  // so the first match ends the search, and without a match nothing is written.
  std::int32_t k = -1;
  for (std::int32_t i = 1; i <= tableCount && k < 0; ++i) {
    MacroValue entry;
    ReadRegistryArray(EntryKey(i).c_str(), repair, entry);
    std::u16string name;
    ElementText(entry, u"Name", name);
    if (name == std::u16string(wanted.GetText(), wanted.GetLength())) k = i;
  }
  if (k < 0) return;
  const std::int32_t n = RegistryPaletteCount();
  // Closes the gap by moving each later entry down one, lowest first, so that an entry is read
  // before its own key is written over. With 5 entries and k = 2, entry 3 goes to 2, 4 to 3 and 5
  // to 4; then key 5 is deleted and Count becomes 4.
  for (std::int32_t j = k + 1; j <= n; ++j) {
    MacroValue entry;
    ReadRegistryArray(EntryKey(j).c_str(), repair, entry);
    WriteRegistryArray(EntryKey(j - 1).c_str(), entry);
  }
  MacroObjectRef registry;
  IUvraObject* host = RequireHostObject(kHostRegistry, registry);
  // Key n is the one to drop in both cases: either its content has just moved to n - 1, or it is
  // the wanted entry itself (k = n) and the loop above did not run.
  static_cast<void>(CallMethodByName(host, u"OVRegDelKey", nullptr, {MacroCallArg::Text(EntryKey(n).c_str())}));
  MacroValue count;
  count.SetLong(n - 1);
  WritePaletteValue(u"Count", count);
}

void GetPaletteNameFromNumber(MacroArgList& args, MacroValue& result) {
  const std::int32_t n = args.GetArg(0)->ToLong();
  MacroValue entry;
  // Only the registry read is covered: its error becomes an empty result, while an error in
  // converting the argument passes out to the macro.
  try {
    const MacroStringRef repair(kEntryRepair);
    ReadRegistryArray(EntryKey(n).c_str(), repair, entry);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    result.Reset();
    return;
  }
  std::u16string name;
  ElementText(entry, u"Name", name);
  MacroStringRef s(name.c_str());
  result.Reset();
  result.SetString(s);
}

void GetPaletteCount(MacroArgList&, MacroValue& result) {
  const std::int32_t n = RegistryPaletteCount();
  result.Reset();
  result.SetLong(n);
}

void GetPosition(MacroArgList& args, MacroValue& result) {
  MacroStringRef wanted;
  args.GetArg(0)->ToString(wanted);
  const std::u16string name(wanted.GetText(), wanted.GetLength());
  MacroObjectRef tables;
  IUvraObject* collection = TableCollection(tables);
  const std::int32_t n = CountOf(collection);
  // Emptied before the search, so a name that matches no table answers an empty value and not 0. A
  // match answers its position, counted from 1.
  result.Reset();
  for (std::int32_t i = 1; i <= n; ++i) {
    std::u16string tableName;
    if (!TableNameAt(collection, i, tableName)) continue;
    if (tableName == name) {
      result.SetLong(i);
      return;
    }
  }
}

// ---- Gradations ------------------------------------------------------------------

IUvraObject* Gradations(MacroObjectRef& holder) {
  // The kept table is used without a test, so callers must see to it first: InitGradation has just
  // made it, and WriteGradation returns early when there is none.
  MacroValue list;
  static_cast<void>(GetPropertyByName(gGradationTable.Get(), u"Gradations", list));
  return ObjectAnswer(list, holder);
}

std::int32_t ElementLong(const MacroValueRecord* array, const char16_t* key) {
  return array ? GetArrayLong(*array, key) : 0;
}

void InitGradation(MacroArgList&, MacroValue&) {
  // Made anew on each call, unlike the palette object, so a second init does not append its
  // entries to the list the first one filled.
  IUvraObject* made = CreateEngineObject(kGradationProgId);
  if (!made) RaiseNotAvailable();
  gGradationTable.Hold(made);
  made->Release();
  MacroValue registry;
  ReadRegistryArrayEx(kGradationKey, registry);
  const std::int32_t n = GetArrayLong(registry, u"Count");
  MacroObjectRef holder;
  IUvraObject* list = Gradations(holder);
  for (std::int32_t i = 1; i <= n; ++i) {
    const MacroValueRecord* e = EntryOf(registry, Numbered(kGradationEntry, i));
    // TYPE is stored one lower than the number the object uses: a stored 0 is added as 1, and
    // WriteGradation takes the 1 off again. An entry that is not in the array reads as 0
    // throughout and is still added, as type 1 at point 0, 0 with angle 0, so the list keeps the
    // positions given by Count.
    static_cast<void>(CallMethodByName(
        list, u"Add", nullptr,
        {MacroCallArg::Long(ElementLong(e, u"TYPE") + 1), MacroCallArg::Long(ElementLong(e, u"PointX")),
         MacroCallArg::Long(ElementLong(e, u"PointY")), MacroCallArg::Long(ElementLong(e, u"Angle"))}));
  }
  gGradationState = 1;
}

std::int32_t LongProperty(IUvraObject* object, const char16_t* name) {
  MacroValue v;
  static_cast<void>(GetPropertyByName(object, name, v));
  return v.ToLong();
}

void WriteGradation(MacroArgList&, MacroValue&) {
  if (!gGradationTable.Get()) return;
  MacroValue registry;
  ReadRegistryArrayEx(kGradationKey, registry);
  {
    MacroObjectRef reg;
    IUvraObject* host = RequireHostObject(kHostRegistry, reg);
    const std::int32_t old = GetArrayLong(registry, u"Count");
    // The old entries go first, up to the stored count. If the list shrank from 5 to 3, writing
    // alone would leave Gradation4 and Gradation5 behind.
    for (std::int32_t i = 1; i <= old; ++i) {
      const std::u16string key = std::u16string(kGradationKey) + Numbered(kGradationEntry, i);
      static_cast<void>(CallMethodByName(host, u"OVRegDelKey", nullptr, {MacroCallArg::Text(key.c_str())}));
    }
  }
  // Read again after the deletions, because the first array still holds the old entries and would
  // bring them back when the whole array is written below.
  ReadRegistryArrayEx(kGradationKey, registry);
  MacroObjectRef holder;
  IUvraObject* list = Gradations(holder);
  const std::int32_t n = CountOf(list);
  SetArrayElement(registry, MacroCallArg::Long(n), {MacroCallArg::Text(u"Count")});
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroValue item;
    CallDefaultMember(list, item, {MacroCallArg::Long(i)});
    MacroObjectRef itemHolder;
    IUvraObject* g = ObjectAnswer(item, itemHolder);
    const std::u16string sub = Numbered(kGradationEntry, i);
    // The first part of a two-part path: the entry's sub-key, then the field inside it. The
    // object's CenterX, CenterY and SlantAngle go to the PointX, PointY and Angle that
    // InitGradation reads.
    const MacroCallArg at = MacroCallArg::Text(sub.c_str());
    SetArrayElement(registry, MacroCallArg::Long(LongProperty(g, u"GradationType") - 1), {at, MacroCallArg::Text(u"TYPE")});
    SetArrayElement(registry, MacroCallArg::Long(LongProperty(g, u"CenterX")), {at, MacroCallArg::Text(u"PointX")});
    SetArrayElement(registry, MacroCallArg::Long(LongProperty(g, u"CenterY")), {at, MacroCallArg::Text(u"PointY")});
    SetArrayElement(registry, MacroCallArg::Long(LongProperty(g, u"SlantAngle")), {at, MacroCallArg::Text(u"Angle")});
  }
  const MacroStringRef whole;
  WriteRegistryValueEx(kGradationKey, whole, registry);
}

// ---- Parts settings ----------------------------------------------------------------

void PutLong(MacroValueRecord& array, const char16_t* name, std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  MacroArray::SetByKey(array, name, v);
}

void PutText(MacroValueRecord& array, const char16_t* name, const char16_t* text) {
  MacroValue v;
  MacroStringRef s(text);
  v.SetString(s);
  MacroArray::SetByKey(array, name, v);
}

// Sub-keys are nested arrays under names with a leading backslash, the same form in which the
// palette entries are looked up. Each inner array is filled completely before it goes into its
// parent, so the result does not depend on whether SetByKey copies.
void BuildPartsDefaults(MacroValue& parts) {
  parts.Reset();
  parts.MakeArray();
  PutLong(parts, u"DisplayMethod", 1);
  PutLong(parts, u"PositionX", 0);
  PutLong(parts, u"PositionY", 0);
  MacroValue file;
  file.MakeArray();
  PutText(file, u"CurrentPath", u"");
  MacroValue history;
  history.MakeArray();
  PutLong(history, u"Visible", 1);
  PutLong(history, u"Count", 5);
  // All nine path slots are made, empty, although Count starts at 5.
  for (std::int32_t i = 1; i <= 9; ++i) PutText(history, Numbered(u"Path", i).c_str(), u"");
  MacroArray::SetByKey(file, u"\\History", history);
  MacroArray::SetByKey(parts, u"\\File", file);
  MacroValue filer;
  filer.MakeArray();
  PutLong(filer, u"DisplayMethod", 2);
  PutLong(filer, u"DirectoryListRatio", 30);
  PutLong(filer, u"NameListRatio", 24);
  PutLong(filer, u"SizeListRatio", 15);
  PutLong(filer, u"TimeListRatio", 18);
  PutLong(filer, u"TitleListRatio", 24);
  PutLong(filer, u"VisibleFolderTree", 0);
  // Japanese for "date modified". It is stored as data, so translating it here would change the
  // registry value.
  PutText(filer, u"SortTarget", u"更新日時");
  PutLong(filer, u"SortOrder", 2);
  MacroArray::SetByKey(parts, u"\\Filer", filer);
}

void InitPartsProperty(MacroArgList&, MacroValue& result) {
  result.Reset();
  // A runtime error from this read is taken to mean that the settings are not there yet. The
  // defaults are then written and read back, so the result comes from the registry layer either
  // way; an error in that second part passes out.
  try {
    ReadRegistryArrayEx(kPartsKey, result);
    return;
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
  }
  MacroValue defaults;
  BuildPartsDefaults(defaults);
  const MacroStringRef whole;
  WriteRegistryValueEx(kPartsKey, whole, defaults);
  ReadRegistryArrayEx(kPartsKey, result);
}

// Writes no defaults, unlike INITPARTSPROPERTY: an error from the read goes to the caller.
void GetRegistryParts(MacroArgList&, MacroValue& result) { ReadRegistryArrayEx(kPartsKey, result); }

void SetRegistryParts(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  // Argument 0 names the value under the parts key and argument 1 is what to store there.
  args.GetArg(0)->ToString(name);
  MacroValue value;
  TakeArgumentByValue(args, 1, value);
  WriteRegistryValueEx(kPartsKey, name, value);
}

// ---- The shared drawing object ---------------------------------------------------------

void GetOvDraw(MacroArgList&, MacroValue& result) {
  result.Reset();
  // With nothing kept the result stays empty, and no error is raised.
  if (gDrawingObject.Get()) result.SetObject(gDrawingObject.Get(), automation::kObjectAddRef);
}

void SetOvDraw(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  IUvraObject* object = TakeObject(*args.GetArg(0), holder);
  // An argument without an object clears the kept one, where SETCURRENTPALETTE raises a type
  // mismatch.
  if (object) {
    gDrawingObject.Hold(object);
  } else {
    gDrawingObject.Reset();
  }
}

// The host's pop-up menu bar of that name (the file-view parts' bars made
// when missing), with a reference for the result.
void GetPartsPopupMBarObject(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  holder.Attach(GetPartsPopupMenuBar(ValueText(*args.GetArg(0))), false);
  if (!holder.Get()) platform::MacroRaise(platform::DISP_E_BADINDEX);
  result.Reset();
  // The holder lets go of its reference on return, so the result has to take one of its own.
  result.SetObject(holder.Get(), automation::kObjectAddRef);
}

}  // namespace

void ReleasePaletteObjects() {
  gColorPalette.Reset();
  gGradationTable.Reset();
  gCurrentPalette.Reset();
  // With the state set back, the next init function makes a new palette object.
  gPaletteState = kNotInitialised;
  gGradationState = kNotInitialised;
}

void ReleaseDrawingSettingsObject() { gDrawingObject.Reset(); }

void BindPaletteFunctions() {
  // Some functions are bound twice, under a plain and an APLIB_COL name; both names reach the same
  // function and so the same kept objects.
  const struct {
    const char16_t* name;
    LibraryFunction function;
  } names[] = {
      {u"INITCOLORPALETTE", &InitColorPalette},
      {u"APLIB_COLINITCOLORPALETTE", &InitColorPalette},
      {u"INITALLCOLORPALETTE", &InitAllColorPalette},
      {u"INITGRADATION", &InitGradation},
      {u"APLIB_COLINITGRADATION", &InitGradation},
      {u"GETCOLORPALETTE", &GetColorPalette},
      {u"GETGRADATIONTABLE", &GetGradationTable},
      {u"APLIB_COLGETGRADATIONTABLE", &GetGradationTable},
      {u"GETCURRENTPALETTE", &GetCurrentPalette},
      {u"APLIB_COLGETCURRENTPALETTE", &GetCurrentPalette},
      {u"SETCURRENTPALETTE", &SetCurrentPalette},
      {u"WRITECOLORPALETTE", &WriteColorPalette},
      {u"WRITECURRENTPALETTENAME", &WriteCurrentPaletteName},
      {u"WRITEPALETTECOUNT", &WritePaletteCount},
      {u"WRITEGRADATION", &WriteGradation},
      {u"DELETECOLORPALETTE", &DeleteColorPalette},
      {u"GETPALETTENAMEFROMNUMBER", &GetPaletteNameFromNumber},
      {u"GETPALETTECOUNT", &GetPaletteCount},
      {u"GETPOSITION", &GetPosition},
      {u"INITPARTSPROPERTY", &InitPartsProperty},
      {u"GETREGISTRYPARTS", &GetRegistryParts},
      {u"SETREGISTRYPARTS", &SetRegistryParts},
      {u"GETOVDRAW", &GetOvDraw},
      {u"SETOVDRAW", &SetOvDraw},
      {u"GETPARTSPOPUPMBAROBJECT", &GetPartsPopupMBarObject},
  };
  // The bind answers are ignored, so a name that reports failure does not keep the later ones from
  // being bound.
  for (const auto& n : names) static_cast<void>(BindLibraryFunction(n.name, n.function));
}

}  // namespace mavo::mavolib
