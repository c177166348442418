/*
 * Keeps the values of dialogs in a table in memory, keyed by dialog name, and mirrors them in the
 * registry. A dialog's array holds its name at 1, its values at 2 and extra data at 3; the table
 * entry has no name inside, so values sit at 1 and extra data at 2. Store shifts the elements
 * down, merges them into the entry and writes the values to the registry; Restore shifts them up
 * again, reading the values from the registry when the entry's first element calls for it. Macro
 * functions and C++ callers share both paths.
 */
#include "macro-library/commandui/dialogs/dialog_data.h"

#include <string>
#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/dialog_data_table.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/shared_helpers.h"
#include "platform/macro/macro_dispatch.h"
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

constexpr char16_t kMergeFunction[] = u"ArraySrcOR";
constexpr char16_t kFrameDecorationDialog[] = u"枠飾り";
constexpr char16_t kPreloadKey[] = u"\\MAVO\\8.0\\USER\\SYSTEM\\ANYDIALOG_ADD";

// Which keys a dialog's values go under, and who repairs them.
struct DialogKeys {
  // Joined directly to the dialog's name, so a separator, where one is needed, has to be part of
  // the prefix.
  const char16_t* prefix;
  KeyRepair repair;
};
// The two kinds differ in registry prefix and repair alone. They share one table, so a user dialog
// and a common dialog of the same name would share an entry.
constexpr DialogKeys kUserDialogs{kDialogDataKey, KeyRepair::kDialog};
constexpr DialogKeys kCommonDialogs{kCommonDialogDataKey, KeyRepair::kCommonDialog};

bool IsArray(const MacroValueRecord& value) { return MacroTypeOf(value.tag) == kMacroArray; }

// The table, made an array when nothing built it yet: a store still keeps.
MacroValueRecord& Table() {
  MacroValueRecord& table = DialogDataCache();
  if (!IsArray(table)) static_cast<MacroValue&>(table).MakeArray();
  return table;
}

// Unlike Table(), this does not create the table: null means no table or no such entry. The
// pointer leads into the table, so look the name up again after PutEntry, as Store does.
const MacroValueRecord* Entry(std::u16string_view name) {
  const MacroValueRecord& table = DialogDataCache();
  if (!IsArray(table)) return nullptr;
  return MacroArrayFindKey(table, name);
}

// Element 1 of a dialog's array, by value, as text.
std::u16string DialogName(const MacroValueRecord& dialog) {
  const MacroValueRecord* first = MacroArrayFindIndex(dialog, 1);
  if (!first) return {};
  MacroValue view;
  view.CopyViewDeref(*first);
  view.Validate();
  MacroStringRef text;
  view.ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

// Whether an entry's first element sends its restore to the registry: the
// start's mark, or values stored there (an array that holds any); an empty
// array (a read that found nothing) and a value with no truth (a text, an
// object) do not.
bool LivesInRegistry(const MacroValueRecord& mark) {
  if (IsArray(mark)) return MacroArrayCount(mark) > 0;
  try {
    return MacroRoutinesFor(mark.tag).toBool(mark);
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return false;
  }
}

void PutCopy(MacroValueRecord& array, std::int32_t index, const MacroValueRecord& value) {
  // The reference is followed before copying, so the array receives the value itself and not a
  // link to the caller's variable.
  MacroValue copy;
  MacroCopyValue(copy, ResolvedValue(value));
  MacroArray::SetByIndex(array, index, copy);
}

void PutEntry(const std::u16string& name, MacroValueRecord& entry) {
  MacroValue moved;
  MacroCopyValue(moved, entry);
  MacroArray::SetByKey(Table(), name.c_str(), moved);
}

// A dialog value that is not an array is emptied in place and nothing is stored. That reaches the
// caller's own value, through a reference too; SetData therefore passes a copy.
void Store(MacroValueRecord& dialogValue, const DialogKeys& keys) {
  MacroValueRecord& dialog = const_cast<MacroValueRecord&>(ResolvedValue(dialogValue));
  if (!IsArray(dialog)) {
    MacroResetValue(dialog);
    return;
  }
  const std::u16string name = DialogName(dialog);
  MacroValue record;
  record.MakeArray();
  // Index 2 becomes 1 and index 3 becomes 2. An element the dialog lacks is left out of the record
  // instead of being put in as empty.
  if (const MacroValueRecord* values = MacroArrayFindIndex(dialog, 2)) PutCopy(record, 1, *values);
  if (const MacroValueRecord* extra = MacroArrayFindIndex(dialog, 3)) PutCopy(record, 2, *extra);
  if (const MacroValueRecord* kept = Entry(name)) {
    MacroValue merged;
    // The merge works on a copy, and the table changes only when PutEntry replaces the entry. If
    // the merge throws, the old entry is still whole.
    MacroCopyValue(merged, *kept);
    if (!IsArray(merged)) {
      merged.Reset();
      merged.MakeArray();
    }
    CallGlobalFunction(kMergeFunction, nullptr, {MacroCallArg::Reference(&merged), MacroCallArg::Reference(&record)});
    // The merge is written into its first argument.
    MacroValue result;
    MacroCopyValue(result, ResolvedValue(merged));
    PutEntry(name, result);
  } else {
    PutEntry(name, record);
  }
  // Read back from the table so that the registry gets the merged values, not just those handed
  // in. For "罫線01" the key is the prefix followed by 罫線01, and it receives element 1; the extra
  // data at element 2 stays in memory.
  const MacroValueRecord* stored = Entry(name);
  const MacroValueRecord* values = stored && IsArray(*stored) ? MacroArrayFindIndex(*stored, 1) : nullptr;
  if (!values) return;
  MacroValue copy;
  MacroCopyValue(copy, *values);
  const std::u16string key = keys.prefix + name;
  WriteRegistryArrayBin(key.c_str(), copy);
}

// The caller's value is only tested for being an array; the results go into working, whose element
// 1 names the dialog. Without a table entry working stays as given, even if the registry holds
// values for that name.
void Restore(const MacroValueRecord& caller, MacroValueRecord& working, const DialogKeys& keys) {
  if (!IsArray(ResolvedValue(caller))) return;
  MacroValueRecord& w = const_cast<MacroValueRecord&>(ResolvedValue(working));
  if (!IsArray(w)) return;
  const std::u16string name = DialogName(w);
  const MacroValueRecord* kept = Entry(name);
  if (!kept || !IsArray(*kept)) return;
  if (const MacroValueRecord* extra = MacroArrayFindIndex(*kept, 2)) PutCopy(w, 3, *extra);
  const MacroValueRecord* mark = MacroArrayFindIndex(*Entry(name), 1);
  // When the mark says no, working keeps the values it came with at element 2, though the extra
  // data has already been filled in.
  if (!mark || !LivesInRegistry(*mark)) return;
  const std::u16string key = keys.prefix + name;
  MacroValue read;
  ReadKeyElement(key.c_str(), keys.repair, read);
  PutCopy(w, 2, read);
  // The values just read replace the mark in the table. If the read gave an empty array,
  // LivesInRegistry answers no next time and the registry is not asked again; a filled array leads
  // to a fresh read on the next restore.
  MacroValue entry;
  MacroCopyValue(entry, *Entry(name));
  PutCopy(entry, 1, read);
  PutEntry(name, entry);
}

// ---- By name -------------------------------------------------------------------

void GetData(MacroArgList& args, MacroValue& result, const DialogKeys& keys) {
  // The argument is taken by value and copied, so the macro gets a new array and its own stays
  // unchanged. An argument that is not an array gives an empty array.
  MacroValue given;
  TakeArgumentByValue(args, 0, given);
  const MacroValueRecord& dialog = ResolvedValue(given);
  MacroValue working;
  if (IsArray(dialog)) {
    MacroCopyValue(working, dialog);
    Restore(dialog, working, keys);
  } else {
    working.MakeArray();
  }
  result.Reset();
  MacroCopyValue(result, working);
}

void SetData(MacroArgList& args, const DialogKeys& keys) {
  MacroValue given;
  TakeArgumentByValue(args, 0, given);
  MacroValue dialog;
  MacroCopyValue(dialog, ResolvedValue(given));
  Store(dialog, keys);
}

void GetDialogDataFunction(MacroArgList& args, MacroValue& result) { GetData(args, result, kUserDialogs); }
void SetDialogDataFunction(MacroArgList& args, MacroValue&) { SetData(args, kUserDialogs); }
void GetCommonDialogDataFunction(MacroArgList& args, MacroValue& result) { GetData(args, result, kCommonDialogs); }
void SetCommonDialogDataFunction(MacroArgList& args, MacroValue&) { SetData(args, kCommonDialogs); }

void DeleteDialogDataFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  const std::u16string text(name.GetText(), name.GetLength());
  ForgetDialogDataEntry(text.c_str(), args.GetArg(1)->ToLong());
}

}  // namespace

void StoreDialogData(MacroValueRecord& dialog) { Store(dialog, kUserDialogs); }
void StoreCommonDialogData(MacroValueRecord& dialog) { Store(dialog, kCommonDialogs); }

void RestoreDialogData(const MacroValueRecord& caller, MacroValueRecord& working) {
  Restore(caller, working, kUserDialogs);
}
void RestoreCommonDialogData(const MacroValueRecord& caller, MacroValueRecord& working) {
  Restore(caller, working, kCommonDialogs);
}

// Sends {1: "枠飾り"} through the GetDialogData function and takes answer(2)(1), the first of the
// dialog's values. If a level is missing or is not an array, out stays empty, so callers need no
// error path for a dialog that was never stored.
void GetFrameDecorationValue(MacroValue& out) {
  out.Reset();
  MacroValue request;
  request.MakeArray();
  MacroValue name;
  const MacroStringRef text(kFrameDecorationDialog);
  name.SetString(text);
  MacroArray::SetByIndex(request, 1, name);
  MacroValue answer;
  CallGlobalFunction(u"GetDialogData", &answer, {MacroCallArg::Array(&request)});
  if (!IsArray(answer)) return;
  const MacroValueRecord* values = MacroArrayFindIndex(answer, 2);
  if (!values || !IsArray(*values)) return;
  if (const MacroValueRecord* first = MacroArrayFindIndex(*values, 1)) MacroCopyValue(out, *first);
}

// Adds the dialog named in the registry to the host's dialogs and removes it at once. A failure
// while reading the name means no preload; failures after that go on to the caller.
void PreloadRegisteredDialog() {
  std::u16string name;
  try {
    MacroValue answer;
    {
      MacroObjectRef registry;
      IUvraObject* host = RequireHostObject(kHostRegistry, registry);
      static_cast<void>(
          CallMethodByName(host, u"OVRegGetString", &answer, {MacroCallArg::Text(kPreloadKey), MacroCallArg::Text(u"")}));
    }
    MacroStringRef text;
    answer.ToString(text);
    name.assign(text.GetText(), text.GetLength());
  } catch (const MacroRuntimeError&) {
    MacroClearLastError();
    return;
  }
  if (name.empty()) return;
  MacroObjectRef dialogs;
  IUvraObject* host = RequireHostObject(kHostDialogs, dialogs);
  MacroValue count;
  static_cast<void>(GetPropertyByName(host, u"Count", count));
  // With dialogs already present nothing is added, so the Remove below cannot hit one that was
  // there before.
  if (count.ToLong() != 0) return;
  const MacroCallArg none = MacroCallArg::Empty();
  MacroValue form;
  static_cast<void>(CallMethodByName(host, u"Add", &form,
                                     {MacroCallArg::Text(name.c_str()), none, none, none, none, none, none}));
  // Gives up this function's hold on the form before the host is told to remove it.
  form.Reset();
  static_cast<void>(CallMethodByName(host, u"Remove", nullptr, {MacroCallArg::Text(name.c_str())}));
}

namespace {

// The window activation's step that hands the frame setup its decoration.
void FrameDecorationDialogDataService(MacroValueRecord& out) {
  // The value is fetched in full before out is cleared, so an error thrown on the way leaves out
  // as it was.
  MacroValue value;
  GetFrameDecorationValue(value);
  MacroResetValue(out);
  MacroCopyValue(out, value);
}

}  // namespace

// Both dialog kinds are bound here along with the activation slot. ReadKeisenSettings in
// compat_mode.cpp calls GETDIALOGDATA by this very name, so a renamed binding has to be changed
// there too.
void BindDialogDataStoreFunctions() {
  ShellServices().frameDecorationDialogData = &FrameDecorationDialogDataService;
  static_cast<void>(BindLibraryFunction(u"GETDIALOGDATA", &GetDialogDataFunction));
  static_cast<void>(BindLibraryFunction(u"SETDIALOGDATA", &SetDialogDataFunction));
  static_cast<void>(BindLibraryFunction(u"GETDIALOGDATA_COM", &GetCommonDialogDataFunction));
  static_cast<void>(BindLibraryFunction(u"SETDIALOGDATA_COM", &SetCommonDialogDataFunction));
  static_cast<void>(BindLibraryFunction(u"DELETEDIALOGDATA", &DeleteDialogDataFunction));
}

}  // namespace mavo::mavolib
