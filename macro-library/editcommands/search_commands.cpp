/*
 * Runs text and style searches in the active document and binds them, with their repeat, messages
 * and checks, as macro functions. The text, style, repeat and stored-text searches all call
 * SRC_String_Style by name, which fills a SearchRequest and hands it to RunSearch. RunSearch
 * places the caret, searches, then jumps to the hit or puts the caret back. The direction travels
 * by reference along this chain, since a whole-document search comes back as one towards the end.
 * The outcome lies in the document's SearchResult, whose Status has to be read before another
 * search runs.
 */
#include "macro-library/editcommands/search_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/search_history.h"
#include "macro-library/editcommands/search_marks.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// ShowNotFound picks one of these three by direction; the quiet whole search has none.
constexpr std::uint32_t kNotFoundTowardsHead = 0x10305DC;
constexpr std::uint32_t kNotFoundTowardsEnd = 0x10305DD;
constexpr std::uint32_t kNotFoundWhole = 0x10305DE;
constexpr std::uint32_t kWildWithRules = 0x10305DF;
constexpr std::uint32_t kAskRanges = 0x1030644;
constexpr std::uint32_t kBlockRange = 0x1030645;
// CheckRangeFunction goes on for this answer and stops for every other.
constexpr std::int32_t kAnswerGoOn = 21;
// The Unit value by which MsgBlockFunction recognises a block among the ranges.
constexpr std::int32_t kBlockUnit = 5;
// Given to the document's SearchString in place of 0 or 1 when the whole document was asked for.
// SearchStyle is not given this value.
constexpr std::int32_t kNextCharWhole = 2;
// RunSearch sets this caret type after jumping to a hit; RepeatSearch sets the normal one after a
// text search.
constexpr std::int32_t kCaretTypeFound = 3;
constexpr std::int32_t kCaretTypeNormal = 1;
// Command numbers for the macro recorder. The Selected variants stand for a repeat that first
// selects the previous hit.
constexpr std::int32_t kRecordText = 472;
constexpr std::int32_t kRecordTextSelected = 487;
constexpr std::int32_t kRecordStyle = 473;
constexpr std::int32_t kRecordStyleSelected = 489;
constexpr std::int32_t kRecordMark = 1396;
constexpr char16_t kSearchDialog[] = u"検索01";
constexpr char16_t kReplaceDialog[] = u"検索11";
constexpr char16_t kJumpDialog[] = u"Jump06";

// One rule setting under two spellings: the key in the array GetRegDataTovroRule returns, and the
// document property it is written to. Some differ, such as MatchKanaDliZi and MatchDliZi, so one
// cannot stand in for the other.
struct TovroRule {
  const char16_t* key;
  const char16_t* property;
  std::int32_t wildOrder;  // SRC_MSG_WILD's order; 0: not tested
};

// In the order the document's flags are set.
constexpr std::array<TovroRule, 22> kTovroRules{{
    {u"MatchCase", u"MatchCase", 0},
    {u"MatchCode", u"MatchCode", 0},
    {u"MatchKanaHiraKata", u"MatchKanaHiraKata", 0},
    {u"MatchKanaMinTyo", u"MatchKanaMinTyo", 0},
    {u"MatchKanjNewOld", u"MatchKanjNewOld", 0},
    {u"MatchKanaSmlLrg", u"MatchKanaSmlLrg", 2},
    {u"MatchKanaDiZi", u"MatchKanaDiZi", 3},
    {u"MatchKanaVaBa", u"MatchKanaVaBa", 4},
    {u"MatchKanaTliti", u"MatchKanaTliTi", 5},
    {u"MatchKanaDliZi", u"MatchDliZi", 6},
    {u"MatchRepeat", u"MatchRepeat", 1},
    {u"IgnoreKanaTyouon", u"IgnoreKanaTyouon", 7},
    {u"IgnoreDelimiter", u"IgnoreDelimiter", 8},
    {u"IgnoreSpace", u"IgnoreSpace", 9},
    {u"MatchKanaNewOld", u"MatchKanaNewOld", 0},
    {u"MatchKanaFyuHyu", u"MatchKanaFyuHyu", 0},
    {u"MatchKanaSheSe", u"MatchKanaSheSe", 0},
    {u"MatchKanaEiyaEia", u"MatchKanaEiyaEia", 0},
    {u"MatchKanaKusaKisa", u"MatchKanaKusaKisa", 0},
    {u"MatchKanaFoHo", u"MatchKanaFoHo", 0},
    {u"MatchAlphKatuyou", u"MatchAlphKatuyou", 0},
    {u"MatchAlphEiBei", u"MatchAlphEiBei", 0},
}};
// SRC_MSG_WILD reads its fifth setting under this spelling; keyed elements
// match without case, so it finds the stored "MatchKanaTliti".
constexpr char16_t kWildTliTiKey[] = u"MatchKanaTliTi";

// RunSearch compares two of these to learn whether the caret moved during a search.
struct CaretPlace {
  std::int32_t page = 0, row = 0, column = 0;
  bool operator==(const CaretPlace&) const = default;
};

CaretPlace ReadCaret() {
  return {EditorLong(EditorObject::kCursor, u"Page"), EditorLong(EditorObject::kCursor, u"Row"),
          EditorLong(EditorObject::kCursor, u"Column")};
}

// Editor codes are signed and message codes unsigned; the cast passes the same bits on.
void ShowCode(std::int32_t code) {
  static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty()));
}

// The document's SearchResult into holder.
IUvraObject* SearchResultObject(MacroObjectRef& holder) {
  MacroValue result;
  EditorCall(EditorObject::kDocument, u"SearchResult", &result);
  // The local result ends with this call, so the caller's holder has to stay in scope while the
  // returned pointer is used.
  return TakeObject(result, holder);
}

// Gives a macro variable passed by reference its new number. A plain value, or a reference without
// a target, is left alone, so callers can write back without testing how the macro passed the
// argument.
void WriteLongThrough(const MacroValueRecord& argument, std::int32_t n) {
  if (platform::MacroTypeOf(argument.tag) != platform::kMacroReference || !argument.payload.ref.target) return;
  MacroValue v;
  v.SetLong(n);
  platform::MacroResetValue(*argument.payload.ref.target);
  platform::MacroMoveValue(*argument.payload.ref.target, v);
}

// A missing argument yields the shared empty value, so callers can bind the result without a null
// test.
const MacroValueRecord& RawArg(MacroArgList& args, std::uint32_t i) {
  const MacroValue* v = args.GetArg(i);
  return v ? *v : MacroValue::SharedEmpty();
}

// The status of the call itself is dropped and the method's own answer returned; the callers here
// take 0 as success.
std::int32_t CallMethodLong(IUvraObject* object, const char16_t* method) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(object, method, &answer));
  return answer.ToLong();
}

// The emptiness test has to come first because GetArg's pointer is dereferenced. An empty argument
// counts as false.
bool ArgFlag(MacroArgList& args, std::uint32_t i) { return !args.IsArgEmpty(i) && args.GetArg(i)->ToBool(); }

// SRC_CURSORJUMP: the caret placed for the next search.
std::int32_t PlaceCaretForSearch(bool selectPrevious, std::int32_t& direction, std::int32_t& next) {
  // Becomes 0 towards the head and 1 otherwise, whatever the caller passed in.
  next = direction != kSearchTowardsHead ? 1 : 0;
  std::int32_t result = 0;
  MacroObjectRef holder;
  if (direction == kSearchWhole) {
    // If the previous hit cannot be selected, its code is returned with the direction still whole
    // and without the jump to the start.
    if (selectPrevious) result = CallMethodLong(SearchResultObject(holder), u"Select");
    if (result == 0) {
      // A whole search runs from the start towards the end, so the caller's direction changes from
      // 2 to 0.
      direction = kSearchTowardsEnd;
      // Set for JumpStart alone and cleared straight after; left at 1 it would carry over to later
      // jumps.
      EditorPut(EditorObject::kCursor, u"xovDisableJumpBack", MacroCallArg::Long(1));
      EditorCall(EditorObject::kCursor, u"JumpStart", nullptr);
      EditorPut(EditorObject::kCursor, u"xovDisableJumpBack", MacroCallArg::Long(0));
    }
    return result;
  }
  // While a range is being selected, the search leaves from the side it faces: the range's start
  // towards the head, its end otherwise.
  if (EditorBool(EditorObject::kCursor, u"AsSelectRange")) {
    EditorCall(EditorObject::kCursor, direction == kSearchTowardsHead ? u"xovStartOfRange" : u"xovEndOfRange", nullptr);
  }
  if (selectPrevious) result = CallMethodLong(SearchResultObject(holder), u"Select");
  return result;
}

// Takes kind, text, direction, rule use, highlight, select previous, style, left, top, width and
// height, in that order. Arguments the kind does not need still hold their place.
void StringStyleFunction(MacroArgList& args, MacroValue& result) {
  SearchRequest r;
  r.kind = ArgLongOr(args, 0);
  r.text = ArgTextOrEmpty(args, 1);
  std::int32_t direction = ArgLongOr(args, 2);
  r.useTovro = ArgFlag(args, 3);
  r.hilite = ArgLongOr(args, 4);
  r.selectPrevious = ArgFlag(args, 5);
  r.style = ArgLongOr(args, 6);
  r.left = ArgLongOr(args, 7);
  r.top = ArgLongOr(args, 8);
  r.width = ArgLongOr(args, 9);
  r.height = ArgLongOr(args, 10);
  const std::int32_t code = RunSearch(r, direction);
  // RunSearch may have changed the direction, 2 or 3 becoming 0, so it goes back through the third
  // argument.
  WriteLongThrough(RawArg(args, 2), direction);
  result.SetLong(code);
}

// SEARCH_STRING and SEARCH_STYLE go through SRC_String_Style by name.
struct ShownPlace {
  // All zeros mean that no place is given, and RunSearch then jumps to the hit with the highlight
  // alone.
  std::int32_t left = 0, top = 0, width = 0, height = 0;
};

// Reads four arguments in a row, so a first of 5 takes arguments 5 to 8.
ShownPlace PlaceArgs(MacroArgList& args, std::uint32_t first) {
  return {ArgLongOr(args, first), ArgLongOr(args, first + 1), ArgLongOr(args, first + 2), ArgLongOr(args, first + 3)};
}

// Calls the search by its macro name and not RunSearch directly, so whatever is bound to that name
// runs. The argument order must match the one StringStyleFunction reads.
std::int32_t CallStringStyle(std::int32_t kind, const std::u16string& text, std::int32_t& direction, bool useTovro,
                             std::int32_t hilite, bool selectPrevious, std::int32_t style, const ShownPlace& place = {}) {
  MacroValue dir, answer;
  // The direction sits in a macro value passed by reference, so the search's write-back lands in
  // dir and is read out after the call.
  dir.SetLong(direction);
  CallGlobalFunction(u"SRC_String_Style", &answer,
                     {MacroCallArg::Long(kind), MacroCallArg::Text(text.c_str()), MacroCallArg::Reference(&dir),
                      MacroCallArg::Bool(useTovro), MacroCallArg::Long(hilite), MacroCallArg::Bool(selectPrevious),
                      MacroCallArg::Long(style), MacroCallArg::Long(place.left), MacroCallArg::Long(place.top),
                      MacroCallArg::Long(place.width), MacroCallArg::Long(place.height)});
  direction = dir.ToLong();
  return answer.ToLong();
}

std::int32_t SearchString(const std::u16string& pattern, std::int32_t& direction, bool useTovro, bool selectPrevious) {
  return CallStringStyle(0, pattern, direction, useTovro, 1, selectPrevious, 0);
}

// Arguments are pattern, direction, rule use, highlight and select previous, then the place from
// index 5.
void SearchStringFunction(MacroArgList& args, MacroValue& result) {
  std::int32_t direction = ArgLongOr(args, 1);
  const std::int32_t code = CallStringStyle(0, ArgTextOrEmpty(args, 0), direction, ArgFlag(args, 2), ArgLongOr(args, 3),
                                            ArgFlag(args, 4), 0, PlaceArgs(args, 5));
  WriteLongThrough(RawArg(args, 1), direction);
  result.SetLong(code);
}

// Arguments are style, direction, highlight and select previous, then the place from index 4. The
// text is empty and the rules are off because RunSearch uses neither for a style.
void SearchStyleFunction(MacroArgList& args, MacroValue& result) {
  std::int32_t direction = ArgLongOr(args, 1);
  const std::int32_t code =
      CallStringStyle(1, u"", direction, false, ArgLongOr(args, 2), ArgLongOr(args, 3) != 0, ArgLongOr(args, 0), PlaceArgs(args, 4));
  WriteLongThrough(RawArg(args, 1), direction);
  result.SetLong(code);
}

// Returns the placing code without showing a message. The incoming next has no effect, since
// PlaceCaretForSearch sets it before anything else.
void CursorJumpFunction(MacroArgList& args, MacroValue& result) {
  std::int32_t direction = ArgLongOr(args, 1);
  std::int32_t next = ArgLongOr(args, 2);
  const std::int32_t code = PlaceCaretForSearch(ArgFlag(args, 0), direction, next);
  WriteLongThrough(RawArg(args, 1), direction);
  WriteLongThrough(RawArg(args, 2), next);
  result.SetLong(code);
}

// Page, row and column reach the macro through its three reference arguments; no function result
// is set.
void GetCursorFunction(MacroArgList& args, MacroValue&) {
  const CaretPlace at = ReadCaret();
  WriteLongThrough(RawArg(args, 0), at.page);
  WriteLongThrough(RawArg(args, 1), at.row);
  WriteLongThrough(RawArg(args, 2), at.column);
}

// Builds the recorded argument array, elements 1 to 3. The last two depend on the command: a style
// search records 0 and the direction, a text search the direction and the rule setting.
void RecordSearch(std::int32_t command, MacroValue& first, std::int32_t second, std::int32_t third) {
  if (!IsMacroRecording()) return;
  MacroValue array, b, c;
  array.MakeArray();
  automation::MacroArray::SetByIndex(array, 1, first);
  b.SetLong(second);
  automation::MacroArray::SetByIndex(array, 2, b);
  c.SetLong(third);
  automation::MacroArray::SetByIndex(array, 3, c);
  RecordMacroCommand(command, array);
}

// The text of the open search dialog's box, else "".
std::u16string OpenDialogText() {
  MacroObjectRef dialog, box;
  IUvraObject* d = OpenDialogObject(kSearchDialog, dialog);
  // With both dialogs open, the search dialog's text is the one used.
  if (!d) d = OpenDialogObject(kReplaceDialog, dialog);
  if (!d) return u"";
  MacroValue text;
  static_cast<void>(CallMethodByName(DialogControl(d, u"UnicodeCombo1", box), u"GetUnicodeText", &text));
  return Utf16TextOf(text);
}

// Kinds 2 and 4 search towards the head, 5 the whole document without a not-found message, and the
// others towards the end; 3 and 4 first select the previous hit. The stored LastCommand then
// decides between a style search (2 or 4) and a text search (1 or 3).
void RepeatSearch(std::int32_t kind) {
  std::int32_t direction = kind == 2 || kind == 4 ? kSearchTowardsHead : kind == 5 ? kSearchWholeQuiet : kSearchTowardsEnd;
  const bool selectPrevious = kind == 3 || kind == 4;
  const SearchDialogData data;
  const std::int32_t last = data.Long(u"LastCommand");
  if (last == 2 || last == 4) {
    const std::int32_t style = data.Long(u"Style");
    static_cast<void>(CallStringStyle(1, u"", direction, false, 1, selectPrevious, style));
    MacroValue first;
    first.SetLong(style);
    // The direction is taken after the search has run: for kind 5, 3 goes in, 0 comes back and 1
    // is recorded. Kind 2 records 2.
    RecordSearch(selectPrevious ? kRecordStyleSelected : kRecordStyle, first, 0, direction + 1);
    return;
  }
  if (last != 1 && last != 3) return;
  // Text in an open dialog goes before the history, so an edit that has not been searched for yet
  // is the one repeated.
  std::u16string text = OpenDialogText();
  if (text.empty()) {
    const std::u16string key = SearchHistoryKey(data.Long(u"SearchStringHistoryNum"));
    if (!data.Has(key)) return;
    text = data.Text(key);
    if (text.empty()) return;
  }
  MacroValue pattern;
  CallGlobalFunction(u"ConvertFormula", &pattern, {MacroCallArg::Text(text.c_str())});
  const std::u16string converted = Utf16TextOf(pattern);
  const std::int32_t useTovro = data.Long(u"UseTovro");
  MacroValue ignored;
  // The answer is ignored, so the search runs even after the warning was shown. The text is passed
  // unconverted, since the check compares it with the stored history.
  CallGlobalFunction(u"SRC_Msg_Wild", &ignored, {MacroCallArg::Text(text.c_str())});
  static_cast<void>(SearchString(converted, direction, useTovro != 0, selectPrevious));
  // A hit has left the caret type at kCaretTypeFound. The normal type is put back whether or not
  // the text was found.
  EditorPut(EditorObject::kCursor, u"Type", MacroCallArg::Long(kCaretTypeNormal));
  MacroValue first;
  SetUtf16Text(first, converted);
  RecordSearch(selectPrevious ? kRecordTextSelected : kRecordText, first, direction + 1, useTovro);
}

void SetSearchStringFunction(MacroArgList& args, MacroValue&) { RepeatSearch(ArgLongOr(args, 0)); }

// Writes a value for each rule, 0 when its key is absent or the rules are no array. A rule missing
// from the stored data is thus switched off and not left as it was.
void SetTovroRuleDataFunction(MacroArgList&, MacroValue&) {
  MacroValue rules;
  CallGlobalFunction(u"GetRegDataTovroRule", &rules);
  MacroObjectRef windowHolder, documentHolder;
  IUvraObject* document = GetObjectProperty(TakeGlobalObject(u"Window", windowHolder), u"Document", documentHolder);
  for (const TovroRule& rule : kTovroRules) {
    const MacroValueRecord* v = platform::MacroTypeOf(Dereferenced(rules).tag) == platform::kMacroArray
                                    ? platform::MacroArrayFindKey(Dereferenced(rules), rule.key)
                                    : nullptr;
    const std::int32_t on = v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
    static_cast<void>(PutPropertyByName(document, rule.property, {MacroCallArg::Long(on)}));
  }
}

void MarkSetFunction(MacroArgList& args, MacroValue&) {
  // The argument may be a reference to the array. Elements (3, 1) and (3, 2) hold the mark's
  // number and its comment.
  const MacroValueRecord& data = Dereferenced(RawArg(args, 0));
  MacroValue mark, comment;
  static_cast<void>(GetArrayElement(data, mark, {MacroCallArg::Long(3), MacroCallArg::Long(1)}));
  static_cast<void>(GetArrayElement(data, comment, {MacroCallArg::Long(3), MacroCallArg::Long(2)}));
  const std::int32_t number = mark.ToLong();
  const std::u16string text = Utf16TextOf(comment);
  const std::int32_t code = EditorCallLong(EditorObject::kCursor, u"Mark",
                                           {MacroCallArg::Long(number), MacroCallArg::Text(text.c_str())});
  if (code != 0) {
    MacroValue ignored;
    CallGlobalFunction(u"ErrorMsgBoxEx", &ignored, {MacroCallArg::Long(code)});
    return;
  }
  // Reached only after the editor has accepted the mark, so a failed one is not recorded.
  if (!IsMacroRecording()) return;
  MacroValue array, n, t;
  array.MakeArray();
  n.SetLong(number);
  automation::MacroArray::SetByIndex(array, 1, n);
  SetUtf16Text(t, text);
  automation::MacroArray::SetByIndex(array, 2, t);
  RecordMacroCommand(kRecordMark, array);
}

// Shows the message for directions 0 to 2; other numbers show nothing.
void ErrFoundFunction(MacroArgList& args, MacroValue&) { ShowNotFound(ArgLongOr(args, 0)); }

// The dialog SRC_MSG_WILD warns for: "Jump06" before "検索01" before "検索11".
IUvraObject* WildDialog(MacroObjectRef& holder) {
  MacroObjectRef dialogsHolder;
  IUvraObject* dialogs = TakeGlobalObject(u"Dialogs", dialogsHolder);
  const std::int32_t count = GetLongProperty(dialogs, u"Count");
  // These two dialogs are just noted during the scan, because "Jump06" may still come later in the
  // collection. It alone ends the loop at once.
  bool search = false, replace = false;
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    static_cast<void>(CallMethodByName(dialogs, u"Item", &item, {MacroCallArg::Long(i)}));
    MacroObjectRef itemHolder;
    const std::u16string name = GetTextProperty(TakeObject(item, itemHolder), u"Name");
    if (name == kJumpDialog) return OpenDialogObject(kJumpDialog, holder);
    search = search || name == kSearchDialog;
    replace = replace || name == kReplaceDialog;
  }
  if (search) return OpenDialogObject(kSearchDialog, holder);
  if (replace) return OpenDialogObject(kReplaceDialog, holder);
  return nullptr;
}

// Warns when a text holding the any-character mark is searched with matching rules on. Each early
// return means the warning does not apply; true means the message was shown.
bool WildWarning(const std::u16string& text) {
  if (text.find(kAnyCharacterMark) == std::u16string::npos) return false;
  const SearchDialogData data;
  const std::int32_t useTovro = data.Long(u"UseTovro");
  if (useTovro == 0) return false;
  MacroObjectRef holder;
  IUvraObject* dialog = WildDialog(holder);
  if (!dialog) return false;
  // Last_Tovro, set below after a warning, keeps the same text from being warned about again while
  // it is the newest in the history.
  if (text == NewestSearchText(data) && GetLongProperty(dialog, u"Last_Tovro") != 0) return false;
  MacroValue rules;
  CallGlobalFunction(u"GetRegDataTovroRule", &rules);
  const MacroValueRecord& table = Dereferenced(rules);
  if (platform::MacroTypeOf(table.tag) != platform::kMacroArray) return false;
  bool on = false;
  // Goes through the rules by wildOrder and stops at the first one that is on. MatchRepeat is
  // tested first, although it stands eleventh in the table.
  for (std::int32_t order = 1; order <= 9 && !on; ++order) {
    for (const TovroRule& rule : kTovroRules) {
      if (rule.wildOrder != order) continue;
      const MacroValueRecord* v = platform::MacroArrayFindKey(table, order == 5 ? kWildTliTiKey : rule.key);
      // Each order has to belong to a single rule: the inner loop runs on after a match, so a
      // second rule with the same order would overwrite this answer.
      on = v && static_cast<const MacroValue*>(v)->ToLong() != 0;
    }
  }
  if (!on) return false;
  ShowCode(static_cast<std::int32_t>(kWildWithRules));
  static_cast<void>(PutPropertyByName(dialog, u"Last_Tovro", {MacroCallArg::Long(useTovro)}));
  return true;
}

void MsgWildFunction(MacroArgList& args, MacroValue& result) {
  static_cast<void>(result.SetBool(WildWarning(ArgTextOrEmpty(args, 0)) ? 1 : 0));
}

// Answers true, after showing a message, when at least one range is a block.
void MsgBlockFunction(MacroArgList&, MacroValue& result) {
  const bool added = EditorBool(EditorObject::kCursor, u"AsSelectRange");
  // The range still being selected is added so that the loop sees it too. RestoreSelectRange below
  // depends on the same flag, read once here, so the two calls stay paired.
  if (added) EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
  bool block = false;
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  for (std::int32_t i = 1; i <= count && !block; ++i) {
    MacroValue range;
    EditorCall(EditorObject::kRanges, u"Item", &range, {MacroCallArg::Long(i)});
    MacroObjectRef holder;
    block = GetLongProperty(TakeObject(range, holder), u"Unit") == kBlockUnit;
  }
  if (block) ShowCode(static_cast<std::int32_t>(kBlockRange));
  if (added) EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
  static_cast<void>(result.SetBool(block ? 1 : 0));
}

// With no ranges and none being selected, the answer is true without a question.
void CheckRangeFunction(MacroArgList&, MacroValue& result) {
  bool goOn = true;
  if (EditorLong(EditorObject::kRanges, u"Count") != 0 || EditorBool(EditorObject::kCursor, u"AsSelectRange")) {
    goOn = ShowErrorMessage(kAskRanges, nullptr, 1, false) == kAnswerGoOn;
  }
  static_cast<void>(result.SetBool(goOn ? 1 : 0));
}

// ---- The file commands' search of a stored text -------------------------------

void ResetStoredTextSearch() {
  MacroValue ignored;
  CallGlobalFunction(u"SetTovroRuleData", &ignored);
}

// The answer is the found flag: 0 when the text is not in the document.
std::int32_t SearchStoredText(const std::u16string& text, std::int32_t& code, std::int32_t hilite, std::int32_t selectPrevious) {
  // Here code goes in as the direction and comes back as the search ran it. The search's result
  // code is dropped because it is 0 on a hit and on a plain miss alike; Status tells them apart.
  static_cast<void>(CallStringStyle(0, ConvertFormula(text), code, false, hilite, selectPrevious != 0, 0));
  MacroObjectRef holder;
  return GetLongProperty(SearchResultObject(holder), u"Status");
}

// The text plays no part: the message depends on the direction alone, and 2 picks the one for the
// whole document.
void StoredTextNotFound(const std::u16string&) {
  MacroValue ignored;
  CallGlobalFunction(u"SRC_Err_Found", &ignored, {MacroCallArg::Long(kSearchWhole)});
}

}  // namespace

// The order of steps matters: note the caret, place it, search, read Status, then jump or restore.
// A plain miss returns 0 just as a hit does, so a caller who must know the difference reads Status
// afterwards.
std::int32_t RunSearch(const SearchRequest& r, std::int32_t& direction) {
  // A quiet search becomes a plain whole search here, and the flag suppresses just the not-found
  // message. Error codes are still shown.
  const bool quiet = direction == kSearchWholeQuiet;
  if (quiet) direction = kSearchWhole;
  const std::int32_t asked = direction;
  EditorCall(EditorObject::kCursor, u"SaveJumpBack", nullptr);
  // Read before the placing below, which may move the caret.
  const CaretPlace kept = ReadCaret();
  std::int32_t result = 0;
  std::int32_t next = 0;
  // Without a highlight, selectPrevious has no effect, next stays 0, and the caret moves
  // beforehand for a whole search alone.
  if (r.hilite != 0) {
    result = PlaceCaretForSearch(r.selectPrevious, direction, next);
  } else if (direction == kSearchWhole) {
    direction = kSearchTowardsEnd;
    EditorCall(EditorObject::kCursor, u"JumpStart", nullptr);
  }
  // After a failed placing the search is skipped, and control goes on to the restore and the
  // message.
  if (result == 0) {
    if (r.kind == 0) {
      // This tests asked because direction has already become 0 for a whole search.
      if (asked == kSearchWhole) next = kNextCharWhole;
      result = EditorCallLong(EditorObject::kDocument, u"SearchString",
                              {MacroCallArg::Text(r.text.c_str()), MacroCallArg::Long(direction), MacroCallArg::Bool(r.useTovro),
                               MacroCallArg::Long(next), MacroCallArg::Bool(true)});
    } else {
      result = EditorCallLong(EditorObject::kDocument, u"SearchStyle",
                              {MacroCallArg::Long(r.style), MacroCallArg::Empty(), MacroCallArg::Long(direction),
                               MacroCallArg::Long(next), MacroCallArg::Bool(true)});
    }
  }
  MacroObjectRef holder;
  IUvraObject* found = SearchResultObject(holder);
  // Status is read even when the search was skipped and may then belong to an earlier one. The
  // test of result below keeps such an old hit from being jumped to.
  const bool hit = GetLongProperty(found, u"Status") != 0;
  if (result != 0 || !hit) {
    // A caret that has not moved needs no restoring. While a range is being selected, the caret
    // goes to the side opposite the one PlaceCaretForSearch chose, and kept is not used.
    if (!(ReadCaret() == kept)) {
      if (EditorBool(EditorObject::kCursor, u"AsSelectRange")) {
        EditorCall(EditorObject::kCursor, direction == kSearchTowardsHead ? u"xovEndOfRange" : u"xovStartOfRange", nullptr);
      } else {
        EditorCall(EditorObject::kCursor, u"Jump", nullptr,
                   {MacroCallArg::Long(kept.page), MacroCallArg::Long(kept.row), MacroCallArg::Long(kept.column)});
      }
    }
  } else {
    MacroValue answer;
    if (r.left == 0 && r.top == 0 && r.width == 0 && r.height == 0) {
      static_cast<void>(CallMethodByName(found, u"Jump", &answer, {MacroCallArg::Long(r.hilite)}));
    } else {
      static_cast<void>(CallMethodByName(found, u"Jump", &answer,
                                         {MacroCallArg::Long(r.hilite), MacroCallArg::Long(r.left), MacroCallArg::Long(r.top),
                                          MacroCallArg::Long(r.width), MacroCallArg::Long(r.height)}));
    }
    // From here result is the code of the jump, so a hit that cannot be jumped to is reported as
    // an error.
    result = answer.ToLong();
    EditorPut(EditorObject::kCursor, u"Type", MacroCallArg::Long(kCaretTypeFound));
  }
  // Done on hit, miss and error alike, and before a message box can appear.
  EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true));
  if (result != 0) {
    ShowCode(result);
  } else if (!hit && !quiet) {
    // Passing asked gives a whole search its own message; direction would give the one for the
    // end.
    ShowNotFound(asked);
  }
  return result;
}

// Direction 3, the quiet search, falls through to 0 and shows nothing.
void ShowNotFound(std::int32_t direction) {
  const std::uint32_t code = direction == kSearchTowardsEnd    ? kNotFoundTowardsEnd
                             : direction == kSearchTowardsHead ? kNotFoundTowardsHead
                             : direction == kSearchWhole       ? kNotFoundWhole
                                                               : 0;
  if (code != 0) static_cast<void>(ShowErrorMessageForCode(code, MacroValue::SharedEmpty()));
}

// The functions above reach one another through these names, so binding has to come before use:
// both SEARCH functions need SRC_STRING_STYLE, and the repeat needs SRC_MSG_WILD as well.
void BindSearchCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SRC_STRING_STYLE", &StringStyleFunction));
  static_cast<void>(BindLibraryFunction(u"SEARCH_STRING", &SearchStringFunction));
  static_cast<void>(BindLibraryFunction(u"SEARCH_STYLE", &SearchStyleFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_CURSORJUMP", &CursorJumpFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_GETCURSOR", &GetCursorFunction));
  static_cast<void>(BindLibraryFunction(u"SETSEARCHSTRING", &SetSearchStringFunction));
  static_cast<void>(BindLibraryFunction(u"SETTOVRORULEDATA", &SetTovroRuleDataFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTEMARKSET", &MarkSetFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_ERR_FOUND", &ErrFoundFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_MSG_WILD", &MsgWildFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_MSG_BLOCK", &MsgBlockFunction));
  static_cast<void>(BindLibraryFunction(u"SRC_CHK_RANGE", &CheckRangeFunction));
  // The slots offer the stored-text search as plain C++ functions, which still go through the
  // macro names inside.
  ShellServiceSlots& s = ShellServices();
  s.resetStringSearch = &ResetStoredTextSearch;
  s.searchStringForward = &SearchStoredText;
  s.searchNotFound = &StoredTextNotFound;
}

}  // namespace mavo::mavolib
