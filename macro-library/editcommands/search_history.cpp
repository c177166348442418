/*
 * Keeps the search and replace histories in the stored search dialog data and serves the dialogs'
 * controls: filling lists, putting marks into the text box, opening a sub-dialog and switching
 * buttons. SearchDialogData reads the stored array when built, and changes stay in that copy until
 * Store. Each history is a ring of ten slots plus the number of the newest, read by
 * ReadStringHistory and rewritten whole by AddStringHistory. The bound functions find dialog and
 * control by name, and DialogControl passes a dialog that is not open on as null.
 */
#include "macro-library/editcommands/search_history.h"

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "macro-library/editcommands/search_marks.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kSearchPrefix[] = u"Search";
constexpr char16_t kReplacePrefix[] = u"Replace";
// Behind a prefix these make the stored keys: SearchStringHistoryNum holds the newest slot's
// number, SearchStringHistory3 the text of slot 3.
constexpr char16_t kHistoryNum[] = u"StringHistoryNum";
constexpr char16_t kHistory[] = u"StringHistory";
// Serves both as the stored key and as the name of the dialog's property.
constexpr char16_t kDirection[] = u"Direction";
constexpr char16_t kTextBox[] = u"UnicodeCombo1";
constexpr char16_t kPatternDialog[] = u"検索02";
constexpr char16_t kSelectionDialog[] = u"検索05";
constexpr std::int32_t kMarkShiftState = 2;
constexpr std::int32_t kNormalFunctionMode = 1;
constexpr std::int32_t kScreenTypeOutline = 3;
// SearchLimit returns one of these two, and a kind is enabled when it reaches the limit: 0 admits
// kinds from 0 up, 99 holds back those below 99.
constexpr std::int32_t kLimitNone = 0;
constexpr std::int32_t kLimitAll = 99;

constexpr const char16_t* kStyleNames[] = {
    u"ｱﾝﾀﾞｰﾗｲﾝ", u"取消ﾗｲﾝ", u"ｱｯﾊﾟｰﾗｲﾝ", u"文字囲", u"塗りつぶし", u"飾り色", u"文字色",
    u"回転角",   u"傍点",    u"反転",     u"中抜き", u"影文字",     u"ﾌｫﾝﾄ",   u"斜体",
    u"太字",     u"文字ｻｲｽﾞ", u"拡大率",  u"行送り調整", u"字間",   u"ﾍﾞｰｽ位置ｼﾌﾄ"};
// The order has to follow the direction numbers 0, 1 and 2, because SaveDirectionFunction gets the
// direction by taking one from the position.
constexpr const char16_t* kDirectionNames[] = {u"文書末", u"文書頭", u"全文書"};
// The marks a list of the level offers, in list order; the first three
// are also SRC_SELECT_MARK's numbers 1-3, all seven its 1-7.
constexpr char16_t kListedMarks[] = {0xFA7B, 0xFA7A, 0xFA77, 0xFA73, 0xFA74, 0xFA75, 0xFA79};

// Digits and a minus sign are plain ASCII, so widening them one by one gives valid UTF-16.
std::u16string DecimalText(std::int64_t n) {
  const std::string s = std::to_string(n);
  return std::u16string(s.begin(), s.end());
}

std::u16string Key(std::u16string_view prefix, std::u16string_view name) { return std::u16string(prefix) + std::u16string(name); }

std::u16string SlotKey(std::u16string_view prefix, std::int32_t slot) {
  return Key(prefix, kHistory) + DecimalText(slot);
}

// A slot 1-10 step places after n, wrapping past 10.
std::int32_t SlotAfter(std::int32_t n, std::int32_t step) {
  // The sum is made in 64 bits so that it cannot overflow. The remainder lies between -9 and 9,
  // and adding ten to 0 or less gives 1 to 10 for any n. So 9 with step 1 gives 0 and then 10, and
  // 3 with step -5 gives -2 and then 8.
  const std::int64_t s = (static_cast<std::int64_t>(n) + step) % static_cast<std::int64_t>(kHistorySlots);
  return static_cast<std::int32_t>(s <= 0 ? s + static_cast<std::int64_t>(kHistorySlots) : s);
}

// Null means either that values is no array or that the key is missing; the readers treat both as
// absent.
const MacroValueRecord* FindValue(const MacroValueRecord& values, std::u16string_view key) {
  if (platform::MacroTypeOf(values.tag) != platform::kMacroArray) return nullptr;
  return platform::MacroArrayFindKey(values, key);
}

void PutLongProperty(IUvraObject* object, const char16_t* name, std::int32_t n) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Long(n)}));
}

void PutBoolProperty(IUvraObject* object, const char16_t* name, bool on) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Bool(on)}));
}

void PutTextProperty(IUvraObject* object, const char16_t* name, const std::u16string& text) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Text(text.c_str())}));
}

// Old entries are removed first, so filling a list again does not double it.
void FillList(IUvraObject* list, const std::vector<std::u16string>& entries) {
  static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
  for (const std::u16string& e : entries) static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(e.c_str())}));
}

// The control is reached through its dialog, so callers keep both holders in scope while they use
// the pointer. The result is null when the dialog is not open.
IUvraObject* NamedControl(const std::u16string& dialog, const std::u16string& control, MacroObjectRef& dialogHolder,
                          MacroObjectRef& holder) {
  return DialogControl(OpenDialogObject(dialog, dialogHolder), control.c_str(), holder);
}

// The text box's caret index (the second of GetCaretPosition's answers).
std::int32_t CaretIndex(IUvraObject* box) {
  MacroValue line, index;
  static_cast<void>(CallMethodByName(box, u"GetCaretPosition", nullptr,
                                     {MacroCallArg::Reference(&line), MacroCallArg::Reference(&index)}));
  return index.ToLong();
}

std::u16string BoxText(IUvraObject* box) {
  MacroValue text;
  static_cast<void>(CallMethodByName(box, u"GetUnicodeText", &text));
  return Utf16TextOf(text);
}

void SetBoxText(IUvraObject* box, const std::u16string& text) {
  static_cast<void>(CallMethodByName(box, u"SetUnicodeText", nullptr, {MacroCallArg::Text(text.c_str())}));
}

void SetCaret(IUvraObject* box, std::int32_t index) {
  static_cast<void>(CallMethodByName(box, u"SetCaretPosition", nullptr, {MacroCallArg::Long(0), MacroCallArg::Long(index)}));
}

// The mark into the box at its caret; focus and an empty selection between
// the two writes when asked.
void InsertMarkIntoBox(IUvraObject* box, char16_t mark, bool dispel, bool focus) {
  // Caret and text are both read before the box is rewritten, since the new text is built from
  // them.
  const std::int32_t at = CaretIndex(box);
  const std::u16string text = BoxText(box);
  if (dispel) {
    MacroObjectRef application, workPlace;
    static_cast<void>(CallMethodByName(
        GetObjectProperty(TakeGlobalObject(kHostApplication, application), u"WorkPlace", workPlace), u"Dispel", nullptr));
  }
  // With abc in the box and the caret at 1, the box gets a, the mark, then bc. The mark is one
  // UTF-16 unit, so the caret ends at 2, just behind it.
  SetBoxText(box, InsertAtPosition(text, std::u16string(1, mark), at));
  if (focus) {
    static_cast<void>(CallMethodByName(box, u"SetFocus", nullptr));
    PutLongProperty(box, u"SelLength", 0);
  }
  SetCaret(box, at + 1);
}

// ---- The functions by name ---------------------------------------------------------

void AddHistoryFunction(MacroArgList& args, MacroValue&) {
  // A second argument other than 0 chooses the replace history.
  AddStringHistory(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1) != 0);
}

// Lists a history from newest to oldest. Modes from 2 up take the search history and lower ones
// the replace history; mode 2 also shortens each text with CutBeforeMarkAbove.
void EntryHistoryFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t mode = ArgLongOr(args, 2);
  const SearchDialogData data;
  const StringHistory history = ReadStringHistory(data, mode >= 2 ? kSearchPrefix : kReplacePrefix);
  std::vector<std::u16string> entries;
  for (std::int32_t step = 0; step < static_cast<std::int32_t>(kHistorySlots); ++step) {
    // Stepping back wraps below slot 1: with 3 as the newest, the order is 3, 2, 1, 10, 9 and so
    // on down to 4.
    std::u16string text = history.slots[static_cast<std::size_t>(SlotAfter(history.newest, -step))];
    if (mode == 2) text = CutBeforeMarkAbove(text, 2);
    // Tested after the cut, so a text cut down to nothing is left out like an unused slot.
    if (!text.empty()) entries.push_back(std::move(text));
  }
  MacroObjectRef dialog, list;
  FillList(NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, list), entries);
}

void EntryStyleFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog, list;
  FillList(NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, list),
           std::vector<std::u16string>(std::begin(kStyleNames), std::end(kStyleNames)));
}

void EntryDirectionFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef dialog, list;
  FillList(NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, list),
           std::vector<std::u16string>(std::begin(kDirectionNames), std::end(kDirectionNames)));
}

void EntryMarkFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t level = ArgLongOr(args, 2);
  // Level 3 and above offers all seven marks, level 2 the first three, and anything lower just the
  // first.
  const std::size_t count = level > 2 ? 7 : level > 1 ? 3 : 1;
  std::vector<std::u16string> entries;
  for (std::size_t i = 0; i < count; ++i) {
    // The result is used directly, so a mark added to kListedMarks must also be in the table
    // FindSearchMark searches.
    const SearchMark* mark = FindSearchMark(kListedMarks[i]);
    entries.push_back(std::u16string(1, mark->code) + mark->listText);
  }
  MacroObjectRef dialog, list;
  FillList(NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, list), entries);
}

// Turns a key into a mark; the arguments are dialog, control, key, shift state and level. A key
// without a mark, or a mark above the level, changes nothing.
void ShortMarkFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t key = ArgLongOr(args, 2);
  if (ArgLongOr(args, 3) != kMarkShiftState || key == 0) return;
  const std::int32_t level = ArgLongOr(args, 4);
  const auto marks = SearchMarks();
  const auto found = std::find_if(marks.begin(), marks.end(), [key](const SearchMark& m) { return m.key == key; });
  if (found == marks.end() || found->level > level) return;
  MacroObjectRef dialog, box;
  IUvraObject* b = NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, box);
  if (!b) return;
  InsertMarkIntoBox(b, found->code, true, false);
}

// Inserts a mark by number, and only when the fourth argument is 1. Unlike the key version it
// tests no level, and it gives the box the focus.
void SelectMarkFunction(MacroArgList& args, MacroValue&) {
  if (ArgLongOr(args, 3) != 1) return;
  const std::int32_t number = ArgLongOr(args, 2);
  // Guards the index below: number 1 takes element 0 and number 7 element 6.
  if (number < 1 || number > static_cast<std::int32_t>(std::size(kListedMarks))) return;
  MacroObjectRef dialog, box;
  IUvraObject* b = NamedControl(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), dialog, box);
  if (!b) return;
  InsertMarkIntoBox(b, kListedMarks[number - 1], false, true);
}

void InsertStringFunction(MacroArgList& args, MacroValue& result) {
  SetUtf16Text(result, InsertAtPosition(ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), ArgLongOr(args, 2)));
}

// Opens a sub-dialog and puts the text found afterwards in the parent's TextBack property into the
// parent's box. The text goes in at the caret, or replaces the selection when the selection dialog
// was opened with text selected.
void PatternDialogFunction(MacroArgList& args, MacroValue&) {
  const std::u16string parentName = ArgTextOrEmpty(args, 0);
  const std::u16string subName = ArgTextOrEmpty(args, 1);
  MacroObjectRef parentHolder, boxHolder;
  IUvraObject* parent = OpenDialogObject(parentName, parentHolder);
  IUvraObject* box = DialogControl(parent, kTextBox, boxHolder);
  // Caret and selection are noted before the modal dialog runs, as the box may lose them while it
  // is open.
  const std::int32_t caret = CaretIndex(box);
  const std::int32_t start = GetLongProperty(box, u"SelStart");
  const std::int32_t end = start + GetLongProperty(parent, u"M_SelLength");
  if (subName == kPatternDialog) {
    SearchDialogData data;
    // The 0 is stored before the sub-dialog is created, so a dialog that reads the stored data
    // finds it.
    MacroValue zero;
    zero.SetLong(0);
    automation::MacroArray::SetByIndex(data.Extra(), 1, zero);
    data.Store();
  }
  // Cleared so that text left from an earlier run cannot pass for this one's answer.
  PutTextProperty(parent, u"TextBack", u"");
  MacroValue made;
  CallGlobalFunction(u"DialogsAdd", &made, {MacroCallArg::Text(subName.c_str())});
  MacroObjectRef subHolder;
  IUvraObject* sub = TakeObject(made, subHolder);
  PutTextProperty(sub, u"ParentDialogName", parentName);
  bool replaceSelection = false;
  if (subName == kSelectionDialog) {
    const std::u16string selected = GetTextProperty(parent, u"M_SelText");
    if (!selected.empty()) {
      MacroObjectRef edit;
      PutTextProperty(DialogControl(sub, u"EditText1", edit), u"Text", CutBeforeMarkAbove(selected, 0));
      // Stays false for an empty selection, and the answer is then inserted at the caret.
      replaceSelection = true;
    }
  }
  MacroValue confirmed;
  static_cast<void>(CallMethodByName(sub, u"DoModal", &confirmed));
  // Without confirmation the box keeps its text, and neither its caret nor its focus is set.
  if (!confirmed.ToBool()) return;
  const std::u16string text = BoxText(box);
  const std::u16string back = GetTextProperty(parent, u"TextBack");
  // The text is read again after the dialog, so the positions noted earlier are held within its
  // present length; substr throws for a start beyond the end.
  const auto clamp = [&text](std::int32_t i) { return static_cast<std::size_t>(std::clamp<std::int32_t>(i, 0, static_cast<std::int32_t>(text.size()))); };
  const std::size_t from = clamp(replaceSelection ? start : caret);
  // Keeps the end from falling before the start. For abcdef with start 2 and length 3, from is 2
  // and to is 5, so the answer X gives abXf with the caret at 3. Inserted at caret 2 without a
  // selection, it gives abXcdef.
  const std::size_t to = std::max(from, clamp(replaceSelection ? end : caret));
  SetBoxText(box, text.substr(0, from) + back + text.substr(to));
  static_cast<void>(CallMethodByName(box, u"SetFocus", nullptr));
  PutLongProperty(box, u"SelLength", 0);
  SetCaret(box, static_cast<std::int32_t>(from + back.size()));
}

void SaveDirectionFunction(MacroArgList& args, MacroValue&) {
  // Positions count from 1 and directions from 0, so position 3 becomes 2, the whole document.
  const std::int32_t direction = ArgLongOr(args, 0) - 1;
  SearchDialogData data;
  data.PutLong(kDirection, direction);
  data.Store();
  const std::u16string dialog = ArgTextOrEmpty(args, 1);
  // The direction has been stored by now; a dialog name just adds the update of that dialog's own
  // property.
  if (dialog.empty()) return;
  MacroObjectRef holder;
  PutLongProperty(OpenDialogObject(dialog, holder), kDirection, direction);
}

// Disables three buttons while the editor is outside its normal function mode and restores them
// once it is back. The answer is true outside normal mode, but false in normal mode or while an
// error dialog is open.
void ButtonsEnabledFunction(MacroArgList& args, MacroValue& result) {
  static_cast<void>(result.SetBool(0));
  if (CallGlobalBool(u"GetErrorDialogOpened")) return;
  MacroObjectRef dialogHolder;
  IUvraObject* dialog = OpenDialogObject(ArgTextOrEmpty(args, 0), dialogHolder);
  MacroObjectRef holders[3];
  IUvraObject* buttons[3];
  for (std::uint32_t i = 0; i < 3; ++i) {
    const std::u16string name = u"CommandButton" + DecimalText(ArgLongOr(args, i + 1));
    buttons[i] = DialogControl(dialog, name.c_str(), holders[i]);
  }
  if (GetFunctionMode() == kNormalFunctionMode) {
    // The first button stands for all three: if it is enabled, there is nothing to restore.
    if (GetBoolProperty(buttons[0], u"Enabled")) return;
    PutBoolProperty(buttons[0], u"Enabled", true);
    PutBoolProperty(buttons[2], u"Enabled", true);
    // The second button may have been off before, so it gets back the state saved in P_Enabled
    // while the other two are simply enabled.
    PutBoolProperty(buttons[1], u"Enabled", GetBoolProperty(dialog, u"P_Enabled"));
    return;
  }
  static_cast<void>(result.SetBool(1));
  // An already disabled first button means the state was saved earlier. Saving again would put
  // false into P_Enabled, and the second button would stay off for good.
  if (!GetBoolProperty(buttons[0], u"Enabled")) return;
  PutBoolProperty(dialog, u"P_Enabled", GetBoolProperty(buttons[1], u"Enabled"));
  for (IUvraObject* b : buttons) PutBoolProperty(b, u"Enabled", false);
}

// The order of the tests counts: the outline case answers before field, function and correction
// mode are looked at and so overrides them, but it does not override the first test for kind 3.
std::int32_t SearchLimit(std::int32_t kind) {
  MacroObjectRef cursorHolder, panesHolder;
  IUvraObject* cursor = TakeGlobalObject(u"Cursor", cursorHolder);
  IUvraObject* panes = TakeGlobalObject(u"Panes", panesHolder);
  MacroValue got;
  static_cast<void>(CallMethodByName(cursor, u"GetText", &got));
  if (got.ToLong() != 1 && kind == 3) return kLimitAll;
  if (GetLongProperty(panes, u"ScreenType") == kScreenTypeOutline &&
      (GetBoolProperty(panes, u"PickOutContents") || GetLongProperty(panes, u"RankDisplay") > 0 ||
       EditorLong(EditorObject::kDocument, u"SelectListCount") > 0)) {
    return kLimitNone;
  }
  // Field mode does not hold back kind 2, and correction mode below holds back kind 1 alone.
  if (kind != 2 && EditorBool(EditorObject::kDocument, u"FieldMode")) return kLimitAll;
  if (GetFunctionMode() != kNormalFunctionMode) return kLimitAll;
  if (EditorBool(EditorObject::kDocument, u"CorrectionMode") && kind == 1) return kLimitAll;
  return kLimitNone;
}

void IsEnabledFunction(MacroArgList& args, MacroValue& result) {
  const std::int32_t kind = ArgLongOr(args, 0);
  // Kind 1 against a limit of 0 gives true; kind 3 against 99 gives false.
  static_cast<void>(result.SetBool(kind >= SearchLimit(kind) ? 1 : 0));
}

}  // namespace

// The stored array has its name at index 1, keyed values at 2 and extra values at 3. If no array
// was read, one with just the name is made, and the other two parts are added when Values or Extra
// first needs them.
SearchDialogData::SearchDialogData() {
  ReadNamedDialogData(kSearchDialogData, data_);
  if (data_.Type() != platform::kMacroArray) {
    data_.Reset();
    data_.MakeArray();
    MacroValue again;
    SetUtf16Text(again, kSearchDialogData);
    automation::MacroArray::SetByIndex(data_, 1, again);
  }
}

// Creates the keyed part when it is missing, so it serves the writers; the const readers look it
// up without creating anything.
platform::MacroValueRecord& SearchDialogData::Values() {
  MacroValueRecord* values = platform::MacroArraySlotByIndex(data_, 2);
  if (platform::MacroTypeOf(values->tag) != platform::kMacroArray) {
    MacroValue fresh;
    fresh.MakeArray();
    automation::MacroArray::SetByIndex(data_, 2, fresh);
    // Fetched again because SetByIndex has replaced the element and the earlier pointer may no
    // longer lead to it.
    values = platform::MacroArraySlotByIndex(data_, 2);
  }
  return *values;
}

// Works like Values for index 3, but the caller writes the elements itself and then has to call
// Store.
platform::MacroValueRecord& SearchDialogData::Extra() {
  MacroValueRecord* extra = platform::MacroArraySlotByIndex(data_, 3);
  if (platform::MacroTypeOf(extra->tag) != platform::kMacroArray) {
    MacroValue fresh;
    fresh.MakeArray();
    automation::MacroArray::SetByIndex(data_, 3, fresh);
    extra = platform::MacroArraySlotByIndex(data_, 3);
  }
  return *extra;
}

// Tells an absent key from one that holds 0 or an empty text, which Long and Text cannot do.
bool SearchDialogData::Has(std::u16string_view key) const {
  const MacroValueRecord* values = platform::MacroArrayFindIndex(data_, 2);
  return values && FindValue(*values, key);
}

std::int32_t SearchDialogData::Long(std::u16string_view key) const {
  const MacroValueRecord* values = platform::MacroArrayFindIndex(data_, 2);
  const MacroValueRecord* v = values ? FindValue(*values, key) : nullptr;
  return v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
}

std::u16string SearchDialogData::Text(std::u16string_view key) const {
  const MacroValueRecord* values = platform::MacroArrayFindIndex(data_, 2);
  const MacroValueRecord* v = values ? FindValue(*values, key) : nullptr;
  return v ? Utf16TextOf(*v) : std::u16string();
}

void SearchDialogData::PutLong(std::u16string_view key, std::int32_t value) {
  MacroValue v;
  v.SetLong(value);
  // A string view need not end in a null character, so a terminated copy is made for the call.
  const std::u16string k(key);
  automation::MacroArray::SetByKey(Values(), k.c_str(), v);
}

void SearchDialogData::PutText(std::u16string_view key, std::u16string_view text) {
  MacroValue v;
  SetUtf16Text(v, text);
  const std::u16string k(key);
  automation::MacroArray::SetByKey(Values(), k.c_str(), v);
}

// Hands over the whole array, with the parts this object has not changed as they were when it was
// built.
void SearchDialogData::Store() { StoreDialogData(data_); }

StringHistory ReadStringHistory(const SearchDialogData& data, std::u16string_view prefix) {
  StringHistory history;
  // A missing number reads as 0, which SlotAfter still turns into a valid slot.
  history.newest = data.Long(Key(prefix, kHistoryNum));
  // Slots are indexed 1 to 10 as in the stored keys, so element 0 is not filled.
  for (std::int32_t slot = 1; slot <= static_cast<std::int32_t>(kHistorySlots); ++slot) {
    history.slots[static_cast<std::size_t>(slot)] = data.Text(SlotKey(prefix, slot));
  }
  return history;
}

std::u16string SearchHistoryKey(std::int32_t slot) { return SlotKey(kSearchPrefix, slot); }

// With no number stored the key ends in 0, a slot that AddStringHistory does not write.
std::u16string NewestSearchText(const SearchDialogData& data) {
  return data.Text(SlotKey(kSearchPrefix, data.Long(Key(kSearchPrefix, kHistoryNum))));
}

// Makes text the newest entry and drops an earlier copy, so a repeated text moves up and does not
// appear twice. An empty search text is ignored, while an empty replace text is stored.
void AddStringHistory(const std::u16string& text, bool replace) {
  if (!replace && text.empty()) return;
  const std::u16string_view prefix = replace ? kReplacePrefix : kSearchPrefix;
  SearchDialogData data;
  const StringHistory old = ReadStringHistory(data, prefix);
  std::vector<std::u16string> kept;
  // Runs from the oldest entry to the newest: with 3 as the newest, slots 4 to 10 are read, then 1
  // to 3. Empty slots drop out, which closes the gaps.
  for (std::int32_t step = 1; step <= static_cast<std::int32_t>(kHistorySlots); ++step) {
    const std::u16string& t = old.slots[static_cast<std::size_t>(SlotAfter(old.newest, step))];
    if (!t.empty() && t != text) kept.push_back(t);
  }
  std::int32_t position = 1;
  if (kept.size() == kHistorySlots) {
    // The new text becomes slot 1 and the newest. Slot 2 then holds the oldest and slot 10 the one
    // before the new text, so the ring's order holds.
    kept.front() = text;  // all ten were kept: the oldest gives way
  } else {
    kept.push_back(text);
    // Four kept texts put the new one in slot 5, nine put it in slot 10.
    position = static_cast<std::int32_t>(kept.size());
  }
  data.PutLong(Key(prefix, kHistoryNum), position);
  for (std::size_t n = 1; n <= kHistorySlots; ++n) {
    // Slots beyond the kept texts are blanked, so that copies from the former layout do not
    // remain.
    data.PutText(SlotKey(prefix, static_cast<std::int32_t>(n)), n <= kept.size() ? kept[n - 1] : std::u16string());
  }
  data.Store();
}

IUvraObject* OpenDialogObject(const std::u16string& name, MacroObjectRef& holder) {
  MacroObjectRef dialogs;
  IUvraObject* all = TakeGlobalObject(u"Dialogs", dialogs);
  if (!all) return nullptr;
  MacroValue got;
  try {
    CallDefaultMember(all, got, {MacroCallArg::Text(name.c_str())});
  } catch (const platform::MacroRuntimeError&) {
    // A dialog that is not open is an expected case here, so the recorded error is cleared and
    // later code does not take it for its own.
    platform::MacroClearLastError();
    return nullptr;
  }
  return TakeObject(got, holder);
}

IUvraObject* DialogControl(IUvraObject* dialog, const char16_t* name, MacroObjectRef& holder) {
  // Lets callers chain this onto OpenDialogObject without first testing whether the dialog is
  // open.
  if (!dialog) return nullptr;
  return GetObjectProperty(dialog, u"Controls", holder, {MacroCallArg::Text(name)});
}

std::u16string InsertAtPosition(const std::u16string& text, const std::u16string& insert, std::int32_t position) {
  // Positions outside the text go to the nearest end: for a text of three units, -1 inserts in
  // front and 9 appends. Negative values have to be caught before the unsigned cast, which would
  // make them huge.
  if (position <= 0) return insert + text;
  if (static_cast<std::size_t>(position) >= text.size()) return text + insert;
  return text.substr(0, static_cast<std::size_t>(position)) + insert + text.substr(static_cast<std::size_t>(position));
}

// Macros call the functions by exactly these names, so a spelling such as SRC_ENTRY_HISTRY cannot
// be changed without changing its callers.
void BindSearchHistoryFunctions() {
  static_cast<void>(BindLibraryFunction(u"ADDSTRINGHISTORY", &AddHistoryFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ENTRY_HISTRY", &EntryHistoryFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ENTRY_STYLE", &EntryStyleFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ENTRY_DIRE", &EntryDirectionFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ENTRY_MARK", &EntryMarkFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_SHORT_MARK", &ShortMarkFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_SELECT_MARK", &SelectMarkFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_INSERTSTRING", &InsertStringFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_RUKINO_OPEN", &PatternDialogFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_SAVE_DIRE", &SaveDirectionFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_BTN_ENABLED", &ButtonsEnabledFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ISENABLED", &IsEnabledFunction));
}

}  // namespace mavo::mavolib
