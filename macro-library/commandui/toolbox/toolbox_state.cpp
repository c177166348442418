/*
 * Keeps the state that the tool-box code shares while the program runs and offers it twice, as C++
 * functions to the library and as named functions to macros, both working on the one struct behind
 * State(). The start-up fills a table of records numbered from 1 and a read table keyed by shown
 * name; flags and a count beside them tell how far the reading has come. ResetToolBarTables has to
 * run before a fill and ReleaseToolBoxState before the runtime goes. Lookups take a table that is
 * not an array as empty, so they also work before the first reset.
 */
#include "macro-library/commandui/toolbox/toolbox_state.h"

#include <new>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox/record_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// ReleaseToolBoxState writes these start values back by hand. A field added here needs a line
// there too, and one in ResetToolBarTables if it belongs to a single reading of the file.
struct ToolBoxState {
  // A record from the start-up holds "ORG", the element's name in the file, "Name", the name
  // shown, "ID", the bar's number, and mostly "Visible" and "Fixed". Records stored by macros may
  // have fewer keys.
  MacroValue table;  // 1-based records
  MacroValue read;   // truth values by tool-box name
  std::u16string permission;
  bool modified = false, readDone = false, fontList = false, styleList = false, userIcons = false;
  // -1 until ResetToolBarTables first runs, then the number of bars shown from images whose
  // contents wait. The two must stay apart: at 0 DecrementImageToolBoxCount sets the read flag, at
  // -1 it does nothing.
  std::int32_t imageCount = -1;
  bool listBusy = false;
  std::int32_t standardIndex = 0;
  bool newSource = false, dropped = false;
  platform::IUvraObject* droppedControl = nullptr;  // not counted
  std::int32_t buttonWidth = 0, buttonAutoSize = 1;
  bool customMode = false;
  platform::IUvraObject* customTarget = nullptr;  // not counted
  std::int32_t savedHint = 0;
  bool urlEntered = false;
};

// Never destroyed with the statics: the unload empties it while the runtime
// lives.
ToolBoxState& State() {
  // Placement new into static storage means that no destructor runs at exit. The values would
  // otherwise be freed after the runtime they belong to, so ReleaseToolBoxState has to empty them
  // in time.
  alignas(ToolBoxState) static unsigned char storage[sizeof(ToolBoxState)];
  static ToolBoxState* state = new (storage) ToolBoxState;
  return *state;
}

bool IsArray(const MacroValueRecord& value) { return IsRecordArray(value); }

// Null when the table is no array, the index has no entry or the entry is not itself an array. The
// pointer leads into the table, so writing through it changes the stored record; the cast is sound
// because the table itself is not const. Do not keep it across a call that replaces the table.
MacroValueRecord* RecordAt(std::int32_t index) {
  MacroValue& table = State().table;
  if (!IsArray(table)) return nullptr;
  const MacroValueRecord* found = platform::MacroArrayFindIndex(table, index);
  return found && IsArray(*found) ? const_cast<MacroValueRecord*>(found) : nullptr;
}

// The views are copied because the call takes texts that end in a null unit. An empty answer
// counts as not equal. FindToolBarIndex passes mode 1 and TBX_GETEXISTNAME mode 3, so one lookup
// should not be swapped for the other.
bool ExactText(std::u16string_view a, std::u16string_view b, std::int32_t mode) {
  const std::u16string first(a), second(b);
  MacroValue answer;
  CallGlobalFunction(u"Exact", &answer,
                     {MacroCallArg::Text(first.c_str()), MacroCallArg::Text(second.c_str()), MacroCallArg::Long(mode)});
  return answer.Type() != platform::kMacroEmpty && answer.ToBool();
}

// ---- Argument and result helpers ----------------------------------------------

std::int32_t LongArg(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToLong(); }
bool BoolArg(MacroArgList& args, std::uint32_t i) { return args.GetArg(i)->ToBool(); }
std::u16string TextArg(MacroArgList& args, std::uint32_t i) { return ValueText(ResolvedValue(*args.GetArg(i))); }

void AnswerBool(MacroValue& result, bool flag) {
  result.Reset();
  result.SetBool(flag ? 1 : 0);
}

void AnswerLong(MacroValue& result, std::int32_t n) {
  result.Reset();
  result.SetLong(n);
}

// The string is built before the result is reset, so the text may even be a view into the result's
// old value.
void AnswerText(MacroValue& result, std::u16string_view text) {
  MacroStringRef s;
  s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
  result.Reset();
  result.SetString(s);
}

// The result is emptied first, so the value must not be the result itself or a part of it.
void AnswerCopy(MacroValue& result, const MacroValueRecord& value) {
  result.Reset();
  CopyInto(result, value);
}

// A null pointer is answered as the runtime's Nothing. A real object is given with a reference of
// its own, which matters because the controls in the state are held without a count: the macro's
// later release then takes back only what was added here.
void AnswerObject(MacroValue& result, platform::IUvraObject* object) {
  result.Reset();
  result.SetObject(object ? object : platform::MacroNothing(), automation::kObjectAddRef);
}

// Stores a record at the index of the table, the table made when empty.
void StoreRecord(std::int32_t index, const MacroValueRecord& record) {
  // A table that is no array, as before the first reset or after the release, is made afresh, so
  // storing works at any time.
  MacroValue& table = State().table;
  if (!IsArray(table)) MakeEmptyArray(table);
  CopyInto(*platform::MacroArraySlotByIndex(table, index), record);
}

// TBX_SETORGNAMETOTABLE / TBX_SETIDTOTABLE: through a copy of the whole table.
void SetThroughCopy(std::int32_t index, const char16_t* key, MacroValue& value) {
  MacroValue copy;
  CopyToolBoxRecords(copy);
  if (!IsArray(copy)) MakeEmptyArray(copy);
  MacroValueRecord* slot = platform::MacroArraySlotByIndex(copy, index);
  // An index without a record gets a new one that holds just the key being set.
  if (!IsArray(*slot)) {
    MacroValue record;
    record.MakeArray();
    platform::MacroMoveValue(*slot, record);
  }
  MacroArray::SetByKey(*slot, key, value);
  State().table.Reset();
  CopyInto(State().table, copy);
}

// The rest of the table once record k is taken out, through the library's
// own names as the engine calls them.
void RemoveRecord(std::int32_t k) {
  // Later records move down by one: with four records and k = 2, records 1, 3 and 4 become 1, 2
  // and 3. Their "ID" values are copied unchanged, so a bar keeps its number while its index
  // shifts. A k outside the table removes nothing.
  MacroValue whole;
  CallGlobalFunction(u"TBX_GetTest", &whole);
  MacroValue rest;
  rest.MakeArray();
  if (IsArray(whole)) {
    const std::int32_t n = static_cast<std::int32_t>(platform::MacroArrayCount(whole));
    for (std::int32_t i = 1, to = 1; i <= n; ++i) {
      // Leaves out the copy and the step of to alike, which is what closes the gap.
      if (i == k) continue;
      if (const MacroValueRecord* record = platform::MacroArrayFindIndex(whole, i)) {
        CopyInto(*platform::MacroArraySlotByIndex(rest, to), *record);
      }
      ++to;
    }
  }
  CallGlobalFunction(u"TBX_SetTest", nullptr, {MacroCallArg::Array(&rest)});
}

// A name the runtime's text check refuses: empty, or holding a control unit.
bool PassesTextCheck(std::u16string_view name) {
  if (name.empty()) return false;
  for (const char16_t unit : name) {
    if (unit < 0x20 || unit == 0x7F) return false;
  }
  return true;
}

void Bind(std::u16string_view name, LibraryFunction function) {
  static_cast<void>(BindLibraryFunction(name, function));
}

// The handlers take their arguments by position, from 0, and leave the work to the functions below
// where there is one, so macros and C++ callers get the same answers. Tool-box indexes stay
// 1-based for macros too.
void BindTables() {
  Bind(u"TBX_GETPERMISSION", [](MacroArgList&, MacroValue& r) { AnswerText(r, State().permission); });
  Bind(u"TBX_SETORGNAMETOTABLE", [](MacroArgList& a, MacroValue&) {
    MacroValue name;
    const std::u16string text = TextArg(a, 1);
    MacroStringRef s;
    s.AppendChars(text.data(), static_cast<std::uint32_t>(text.size()));
    name.SetString(s);
    SetThroughCopy(LongArg(a, 0), u"ORG", name);
  });
  Bind(u"TBX_SETIDTOTABLE", [](MacroArgList& a, MacroValue&) {
    MacroValue id;
    id.SetLong(LongArg(a, 1));
    SetThroughCopy(LongArg(a, 0), u"ID", id);
  });
  Bind(u"TBX_GETIDFROMNAME", [](MacroArgList& a, MacroValue& r) { AnswerLong(r, GetToolBarIdByName(TextArg(a, 0))); });
  // Answers 1 or 0 for the first record of that name and -1 when there is none, so a macro can
  // tell a movable bar from an unknown one. Names are compared unit by unit here, not through
  // ExactText.
  Bind(u"TBX_GETFIXEDVALUE", [](MacroArgList& a, MacroValue& r) {
    const std::u16string name = TextArg(a, 0);
    MacroValue copy;
    CopyToolBoxRecords(copy);
    std::int32_t answer = -1;
    const std::int32_t n = GetToolBoxTableCount();
    for (std::int32_t i = 1; i <= n && answer == -1; ++i) {
      const MacroValueRecord* record = IsArray(copy) ? platform::MacroArrayFindIndex(copy, i) : nullptr;
      if (record && KeyText(*record, u"Name") == name) answer = KeyBool(*record, u"Fixed") ? 1 : 0;
    }
    AnswerLong(r, answer);
  });
  Bind(u"TBX_SETTOOLBOXTABLE", [](MacroArgList& a, MacroValue&) {
    SetToolBoxTableEntry(LongArg(a, 0), ResolvedValue(*a.GetArg(1)));
  });
  Bind(u"TBX_INFOINIT", [](MacroArgList&, MacroValue&) { ResetToolBarTables(); });
  // Replaces the whole table with whatever value is given. If that is not an array, the count
  // becomes 0 and lookups find nothing until the next record is stored.
  Bind(u"TBX_SETTEST", [](MacroArgList& a, MacroValue&) {
    State().table.Reset();
    CopyInto(State().table, ResolvedValue(*a.GetArg(0)));
  });
  Bind(u"TBX_GETTEST", [](MacroArgList&, MacroValue& r) { AnswerCopy(r, State().table); });
  Bind(u"GETTOOLBOXGROUPCOUNT", [](MacroArgList&, MacroValue& r) { AnswerLong(r, GetToolBoxTableCount()); });
  Bind(u"GETTOOLBOXGROUPNAME", [](MacroArgList& a, MacroValue& r) { AnswerText(r, GetToolBoxGroupName(LongArg(a, 0))); });
  Bind(u"TBX_GETEXISTNAME", [](MacroArgList& a, MacroValue& r) {
    const std::u16string name = TextArg(a, 0);
    const std::int32_t n = GetToolBoxTableCount();
    bool found = false;
    for (std::int32_t i = 1; i <= n && !found; ++i) found = ExactText(GetToolBoxGroupName(i), name, 3);
    AnswerBool(r, found);
  });
  // Changes the shown name only. "ORG" keeps the element's name, so GetToolBoxTableName still
  // answers the old one; an index without a record is ignored.
  Bind(u"SETTOOLBOXGROUPNAME", [](MacroArgList& a, MacroValue&) {
    if (MacroValueRecord* record = RecordAt(LongArg(a, 0))) SetKeyText(*record, u"Name", TextArg(a, 1));
  });
  Bind(u"GETTOOLBOXGROUPVISIBLE", [](MacroArgList& a, MacroValue& r) { AnswerBool(r, GetToolBoxGroupVisible(LongArg(a, 0))); });
  Bind(u"SETTOOLBOXGROUPVISIBLE", [](MacroArgList& a, MacroValue&) { SetToolBoxGroupVisible(LongArg(a, 0), BoolArg(a, 1)); });
  // The new record goes one past the count, so a table of three answers 4. It has neither "ORG"
  // nor "ID": GetToolBoxTableName falls back to "Name", and the other two keys come through
  // TBX_SETORGNAMETOTABLE and TBX_SETIDTOTABLE.
  Bind(u"ADDTOOLBOXTABLE", [](MacroArgList& a, MacroValue& r) {
    const std::int32_t n = GetToolBoxTableCount() + 1;
    MacroValue record;
    record.MakeArray();
    SetKeyText(record, u"Name", TextArg(a, 0));
    SetKeyBool(record, u"Visible", BoolArg(a, 1));
    StoreRecord(n, record);
    AnswerLong(r, n);
  });
  Bind(u"GETTOOLBOXINDEX", [](MacroArgList& a, MacroValue& r) { AnswerLong(r, FindToolBarIndex(TextArg(a, 0))); });
  Bind(u"TBX_TABLEREMOVE", [](MacroArgList& a, MacroValue&) { RemoveRecord(LongArg(a, 0)); });
  Bind(u"TBX_GETEXISTKANA", [](MacroArgList& a, MacroValue& r) { AnswerBool(r, IsUnacceptableToolBoxName(TextArg(a, 0))); });
}

void BindReadTable() {
  // Both names share one handler, so setting an entry and changing its value are the same act.
  const auto setRead = [](MacroArgList& a, MacroValue&) { SetToolBarReadEntry(TextArg(a, 0), BoolArg(a, 1)); };
  Bind(u"TBX_SETREADTABLE", setRead);
  Bind(u"TBX_SETREADTBLVALUE", setRead);
  Bind(u"TBX_GETREADTABLE", [](MacroArgList&, MacroValue& r) { AnswerCopy(r, State().read); });
  Bind(u"TBX_GETREADTBLVALUE", [](MacroArgList& a, MacroValue& r) { AnswerBool(r, IsToolBoxRead(TextArg(a, 0))); });
}

void BindFlags() {
  Bind(u"TBX_GETICONOPENFLG", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().userIcons); });
  Bind(u"TBX_SETICONOPENFLG", [](MacroArgList& a, MacroValue&) { State().userIcons = BoolArg(a, 0); });
  Bind(u"TBX_INCIMGTBXCOUNT", [](MacroArgList&, MacroValue&) { CountToolBarBuilt(); });
  Bind(u"TBX_DECIMGTBXCOUNT", [](MacroArgList&, MacroValue&) { DecrementImageToolBoxCount(); });
  Bind(u"TBX_GETIMGTBXCOUNT", [](MacroArgList&, MacroValue& r) { AnswerLong(r, State().imageCount); });
  // Sets the flag directly and leaves the image count alone; DecrementImageToolBoxCount can still
  // set it again later.
  Bind(u"TBX_SETREADFLAG", [](MacroArgList& a, MacroValue&) { State().readDone = BoolArg(a, 0); });
  Bind(u"TBX_GETREADFLAG", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().readDone); });
  Bind(u"TBX_SETFNTLSTENTRYFLG", [](MacroArgList& a, MacroValue&) { State().fontList = BoolArg(a, 0); });
  Bind(u"TBX_GETFNTLSTENTRYFLG", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().fontList); });
  Bind(u"TBX_GETPRSTYLLSTENTRYFLG", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().styleList); });
  Bind(u"TBX_SETMODIFY", [](MacroArgList& a, MacroValue&) { State().modified = BoolArg(a, 0); });
  Bind(u"TBX_GETMODIFY", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().modified); });
  Bind(u"GETOPERATIONCOUNT", [](MacroArgList&, MacroValue& r) { AnswerLong(r, OperationCount()); });
  Bind(u"TBX_SETSTDLSTINDEX", [](MacroArgList& a, MacroValue&) { State().standardIndex = LongArg(a, 0); });
  Bind(u"TBX_GETSTDLSTINDEX", [](MacroArgList&, MacroValue& r) { AnswerLong(r, State().standardIndex); });
  Bind(u"TBX_SETSRCNEW", [](MacroArgList& a, MacroValue&) { State().newSource = BoolArg(a, 0); });
  // Touches the flag only. The control stays as SetDroppedControl left it, and TBX_GETDROPOBJ goes
  // on answering it.
  Bind(u"TBX_SETFDROP", [](MacroArgList& a, MacroValue&) { State().dropped = BoolArg(a, 0); });
  Bind(u"TBX_GETFDROP", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().dropped); });
  Bind(u"TBX_GETDROPOBJ", [](MacroArgList&, MacroValue& r) { AnswerObject(r, State().droppedControl); });
  Bind(u"TBX_SETTBTNWIDTH", [](MacroArgList& a, MacroValue&) { State().buttonWidth = LongArg(a, 0); });
  Bind(u"TBX_GETTBTNWIDTH", [](MacroArgList&, MacroValue& r) { AnswerLong(r, State().buttonWidth); });
  Bind(u"TBX_SETTBTNAUTOSIZE", [](MacroArgList& a, MacroValue&) { State().buttonAutoSize = LongArg(a, 0); });
  Bind(u"TBX_GETTBTNAUTOSIZE", [](MacroArgList&, MacroValue& r) { AnswerLong(r, State().buttonAutoSize); });
  Bind(u"SETTBXCSTMMODE", [](MacroArgList& a, MacroValue&) { State().customMode = BoolArg(a, 0); });
  Bind(u"GETTBXCSTMMODE", [](MacroArgList&, MacroValue& r) { AnswerBool(r, State().customMode); });
  // The target is held without a count, as the drop handler holds its control.
  Bind(u"SETCSTMTGTBTN", [](MacroArgList& a, MacroValue&) {
    MacroObjectRef holder;
    State().customTarget = ArgumentObject(ResolvedValue(*a.GetArg(0)), holder);
  });
  Bind(u"GETCSTMTGTBTN", [](MacroArgList&, MacroValue& r) { AnswerObject(r, State().customTarget); });
}

}  // namespace

// Prepares for a new reading of the file. Both tables become empty arrays and the image count goes
// to 0, which marks counting as begun. The permission, the drop and customize targets, the button
// settings and the hint mode are kept, as they do not depend on the file being read.
void ResetToolBarTables() {
  ToolBoxState& s = State();
  MakeEmptyArray(s.table);
  MakeEmptyArray(s.read);
  RememberLastGuidance(u"");
  s.modified = s.readDone = s.fontList = s.styleList = s.userIcons = s.listBusy = false;
  s.imageCount = 0;
}

// Puts the fields back to their start values, so a second call does no harm. The tables become
// empty values and not empty arrays, since an array would again need the runtime. The struct
// itself stays usable afterwards.
void ReleaseToolBoxState() {
  ToolBoxState& s = State();
  s.table.Reset();
  s.read.Reset();
  std::u16string().swap(s.permission);  // clear() would keep the text's block past the unload
  s.modified = s.readDone = s.fontList = s.styleList = s.userIcons = s.listBusy = false;
  s.imageCount = -1;
  s.standardIndex = 0;
  s.newSource = s.dropped = s.customMode = s.urlEntered = false;
  s.droppedControl = s.customTarget = nullptr;
  s.buttonWidth = 0;
  s.buttonAutoSize = 1;
  s.savedHint = 0;
}

// This is the live table and not a copy, so it changes with later stores; CopyToolBoxRecords gives
// a copy that stands still.
const MacroValueRecord& ToolBoxTable() { return State().table; }

void SetToolBoxTableEntry(std::int32_t index, const MacroValueRecord& record) { StoreRecord(index, record); }

std::int32_t GetToolBoxTableCount() {
  const MacroValue& table = State().table;
  return IsArray(table) ? static_cast<std::int32_t>(platform::MacroArrayCount(table)) : 0;
}

void CopyToolBoxRecords(MacroValue& out) {
  out.Reset();
  CopyInto(out, State().table);
}

// Answers the name the element has in the file where there is one. For a record with "ORG" A and
// "Name" B this gives A, while GetToolBoxGroupName gives the shown name B. An "ORG" that is not a
// string is passed over.
std::u16string GetToolBoxTableName(std::int32_t index) {
  const MacroValueRecord* record = RecordAt(index);
  if (!record) return {};
  const MacroValueRecord* org = KeyOf(*record, u"ORG");
  if (org && platform::MacroTypeOf(org->tag) == platform::kMacroString) return ValueText(*org);
  return KeyText(*record, u"Name");
}

std::u16string GetToolBoxGroupName(std::int32_t index) {
  const MacroValueRecord* record = RecordAt(index);
  return record ? KeyText(*record, u"Name") : std::u16string();
}

// False for a hidden bar and for an index without a record alike.
bool GetToolBoxGroupVisible(std::int32_t index) {
  const MacroValueRecord* record = RecordAt(index);
  return record && KeyBool(*record, u"Visible");
}

void SetToolBoxGroupVisible(std::int32_t index, bool visible) {
  if (MacroValueRecord* record = RecordAt(index)) SetKeyBool(*record, u"Visible", visible);
}

// Compares shown names and answers a 1-based index, 0 for none; of two equal names the first wins.
// Each comparison is a call into the macro library, so a search costs up to one call per record.
std::int32_t FindToolBarIndex(std::u16string_view name) {
  const std::int32_t n = GetToolBoxTableCount();
  for (std::int32_t i = 1; i <= n; ++i) {
    if (ExactText(name, GetToolBoxGroupName(i), 1)) return i;
  }
  return 0;
}

// The number is the record's "ID", which need not be its index: the bar at index 2 may well have
// number 5. An unknown name gives 0.
std::int32_t GetToolBarIdByName(std::u16string_view name) {
  const std::int32_t i = FindToolBarIndex(name);
  const MacroValueRecord* record = i < 1 ? nullptr : RecordAt(i);
  return record ? KeyLong(*record, u"ID") : 0;
}

// Lays the states out by bar number and not by table index: records 1 and 2 with "ID" 3 and 1 give
// entries 3 and 1. That is the layout in which VisibleOf looks up a saved state at start-up. "ORG"
// and "ID" are left out, and if two records share a number the later one overwrites the earlier.
void BuildToolBarStateTable(MacroValue& out) {
  MakeEmptyArray(out);
  MacroValue copy;
  CopyToolBoxRecords(copy);
  if (!IsArray(copy)) return;
  platform::MacroArrayVisit(copy, [&out](std::int32_t, std::u16string_view, const MacroValueRecord& record) {
    MacroValueRecord* entry = platform::MacroArraySlotByIndex(out, KeyLong(record, u"ID"));
    if (!IsArray(*entry)) {
      MacroValue made;
      made.MakeArray();
      platform::MacroMoveValue(*entry, made);
    }
    SetKeyText(*entry, u"Name", KeyText(record, u"Name"));
    SetKeyBool(*entry, u"Visible", KeyBool(record, u"Visible"));
    SetKeyBool(*entry, u"Fixed", KeyBool(record, u"Fixed"));
  });
}

// An entry of false is stored as well. It marks a bar that is known but not yet read, which
// HasToolBoxReadEntry can tell from an unknown one.
void SetToolBarReadEntry(std::u16string_view name, bool read) {
  MacroValue& table = State().read;
  if (!IsArray(table)) MakeEmptyArray(table);
  SetKeyBool(table, std::u16string(name).c_str(), read);
}

// False both for a bar not yet read and for a name without an entry; ask HasToolBoxReadEntry where
// the difference matters.
bool IsToolBoxRead(std::u16string_view name) {
  const MacroValue& table = State().read;
  return IsArray(table) && KeyBool(table, name);
}

bool HasToolBoxReadEntry(std::u16string_view name) {
  const MacroValue& table = State().read;
  return IsArray(table) && platform::MacroArrayFindKey(table, name) != nullptr;
}

const MacroValueRecord& ToolBoxReadTable() { return State().read; }

const std::u16string& GetToolBoxPermission() { return State().permission; }
void SetToolBoxPermission(std::u16string text) { State().permission = std::move(text); }
void SetToolBoxModified() { State().modified = true; }
bool IsToolBoxModified() { return State().modified; }
void SetToolBoxReadDone(bool done) { State().readDone = done; }
bool IsToolBoxReadDone() { return State().readDone; }
bool IsUserIconOpened() { return State().userIcons; }
void SetUserIconOpened(bool opened) { State().userIcons = opened; }
std::int32_t ImageToolBoxCount() { return State().imageCount; }
// Relies on ResetToolBarTables having set the count to 0; counting up from the start value -1
// would come out one short.
void CountToolBarBuilt() { ++State().imageCount; }

// With two bars shown from images the count goes from 2 to 1 and then to 0, and only that last
// step sets the read flag. A call at 0 sets the flag too, as nothing is waiting, and a call at -1,
// before any reset, changes nothing.
void DecrementImageToolBoxCount() {
  ToolBoxState& s = State();
  if (s.imageCount > 0) {
    if (--s.imageCount == 0) s.readDone = true;
  } else if (s.imageCount == 0) {
    s.readDone = true;
  }
}

void SetFontListEntryFlag(bool entered) { State().fontList = entered; }
bool IsFontListEntered() { return State().fontList; }
// Flag and pointer are set together. No reference is taken, so whoever reports the drop must see
// that the pointer does not outlive the control.
void SetDroppedControl(bool dropped, platform::IUvraObject* control) {
  State().dropped = dropped;
  State().droppedControl = control;
}
bool IsControlDropped() { return State().dropped; }
platform::IUvraObject* DroppedControl() { return State().droppedControl; }
// Leaves the pointer in place, so DroppedControl still answers after the flag is cleared.
void ClearDroppedFlag() { State().dropped = false; }
void SetCustomizeTarget(platform::IUvraObject* control) { State().customTarget = control; }
void SetToolBoxListBusy(bool busy) { State().listBusy = busy; }
bool IsToolBoxListBusy() { return State().listBusy; }
bool GetToolBoxCustomMode() { return State().customMode; }
std::int32_t SavedHintMode() { return State().savedHint; }
void SetSavedHintMode(std::int32_t mode) { State().savedHint = mode; }
void SetUrlListEntered(bool entered) { State().urlEntered = entered; }
bool IsUrlListEntered() { return State().urlEntered; }
bool IsNewSource() { return State().newSource; }

// True means refused. Besides empty names and control units it refuses five punctuation marks and
// U+FF66 to U+FF9F, the half-width katakana; full-width katakana pass. "Tools:2" is refused for
// its colon, "Tools 2" is accepted.
bool IsUnacceptableToolBoxName(std::u16string_view name) {
  if (!PassesTextCheck(name)) return true;
  for (const char16_t unit : name) {
    if (unit == u'\\' || unit == u'/' || unit == u':' || unit == u'.' || unit == u'!') return true;
    if (unit >= 0xFF66 && unit <= 0xFF9F) return true;
  }
  return false;
}

void BindToolBoxStateFunctions() {
  BindTables();
  BindReadTable();
  BindFlags();
}

}  // namespace mavo::mavolib
