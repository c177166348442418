/*
 * Turns commands into statement lines in the recorder dialog's editor and rewrites the latest line
 * when a command repeats. RecordMacroCommand compares the cursor with the remembered line,
 * BuildStatement updates the shared state and gets the text, and InsertLine then edits the editor
 * according to that state, so the three steps must stay in this order. The state is a single
 * static object without locking. The two recording flags are kept beside it but are not tested by
 * RecordMacroCommand; callers ask IsMacroRecording first where it matters.
 */
#include "macro-library/core/macro_recorder.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kMacroExecuteFunction[] = u"MAVO_IsMacroExecute";
constexpr char16_t kDialogsObject[] = u"Dialogs";
constexpr char16_t kWindowsObject[] = u"Windows";
constexpr char16_t kRecorderDialog[] = u"RECMACRO";
constexpr char16_t kRecorderEditor[] = u"TextEditor1";
constexpr char16_t kRecorderProgId[] = u"OV.MavoMacRec.1";
// Command types for which BuildStatement merges repeats. Other types get one line per command,
// apart from typed text, which has its own merging.
constexpr std::int32_t kTypeRepeatable = 1;
constexpr std::int32_t kTypeRepeatableWithNumber = 32;

// One instance lives for the whole process. The value -1 in lastCommand, lastArgument and mark
// means none.
struct Recorder {
  std::int32_t recordFlag = 0;
  std::int32_t discontinueFlag = 0;
  IUvraObject* object = nullptr;  // owned
  std::int32_t lastCommand = -1;
  std::int32_t lastArgument = -1;
  // Also the signal to InsertLine: above 1 the previous line is deleted and replaced, at 1 a new
  // line is added.
  std::int32_t repeatCount = 1;
  // The line holding the latest statement. Each statement ends with a newline, so an undisturbed
  // cursor stands at lastLine + 1, column 1.
  std::int32_t lastLine = 0;
  std::int32_t mark = -1;
  // The text gathered on the current typed-text line. It has meaning while lastCommand is
  // kRecordTypedText.
  std::u16string typedText;
};

Recorder& State() {
  static Recorder recorder;
  return recorder;
}

// While this is null, or answers null, SwitchRecording changes neither the flags nor the windows.
OperationObjectQuery gOperationObject = nullptr;

// Follows one level of reference, since by-name callers may pass the argument array by reference.
// A reference without a target is returned as it is.
const MacroValueRecord& Target(const MacroValueRecord& v) {
  if (platform::MacroTypeOf(v.tag) == platform::kMacroReference && v.payload.ref.target) return *v.payload.ref.target;
  return v;
}

bool IsArray(const MacroValueRecord& v) { return platform::MacroTypeOf(v.tag) == platform::kMacroArray; }

std::int32_t LongOf(IUvraObject* object, const char16_t* property) {
  MacroValue v;
  if (!GetPropertyByName(object, property, v)) return 0;
  return v.ToLong();
}

void PutLong(IUvraObject* object, const char16_t* property, std::int32_t value) {
  static_cast<void>(PutPropertyByName(object, property, {MacroCallArg::Long(value)}));
}

// The n-th element in the array's element order, null past its end.
const MacroValueRecord* InOrder(const MacroValueRecord& array, std::uint32_t n) {
  // n counts from 0 and ignores the elements' own keys, so n = 1 finds the second element whatever
  // its index or name. The result points into the array, which must stay unchanged while it is
  // used.
  const MacroValueRecord* found = nullptr;
  std::uint32_t k = 0;
  platform::MacroArrayVisit(array, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
    if (k++ == n) found = &e;
  });
  return found;
}

bool MacroIsRunning() {
  MacroValue running;
  CallGlobalFunction(kMacroExecuteFunction, &running);
  return running.ToBool();
}

// The recorder dialog's editor, or null when the dialog is not open.
IUvraObject* OpenEditor(MacroObjectRef& dialogs, MacroObjectRef& dialog, MacroObjectRef& editor) {
  // The caller supplies all three holders, so the returned editor pointer is borrowed and stays
  // valid as long as they do.
  dialogs.Attach(GetGlobalObject(kDialogsObject), false);
  if (!dialogs.Get()) return nullptr;
  MacroValue found;
  CallDefaultMember(dialogs.Get(), found, {MacroCallArg::Text(kRecorderDialog)});
  if (!TakeObject(found, dialog)) return nullptr;
  MacroValue control;
  if (!GetPropertyByName(dialog.Get(), u"Controls", control, {MacroCallArg::Text(kRecorderEditor)})) return nullptr;
  return TakeObject(control, editor);
}

// The statement of command with an arguments array.
void MakeStatement(std::int32_t command, MacroValueRecord& arguments, MacroStringRef& statement) {
  Recorder& r = State();
  MacroValue text;
  // The array goes to the recorder object as a writable reference. That is why BuildStatement
  // copies a const argument array before passing it on.
  static_cast<void>(CallMethodByName(r.object, u"MakeRecordString", &text,
                                     {MacroCallArg::Long(command), MacroCallArg::Reference(&arguments)}));
  text.ToString(statement);
}

// A new array: element 1 the first value, element 2 the second when given.
void NumberArray(MacroValue& array, std::int32_t first, const std::int32_t* second) {
  array.MakeArray();
  MacroValue v;
  v.SetLong(first);
  automation::MacroArray::SetByIndex(array, 1, v);
  if (!second) return;
  MacroValue w;
  w.SetLong(*second);
  automation::MacroArray::SetByIndex(array, 2, w);
}

void TextArray(MacroValue& array, const std::u16string& text) {
  array.MakeArray();
  MacroValue v;
  MacroStringRef s(text.c_str());
  v.SetString(s);
  automation::MacroArray::SetByIndex(array, 1, v);
}

bool MarkCommand(std::int32_t command, IUvraObject* editor, std::int32_t line) {
  Recorder& r = State();
  if (command == kRecordBeginGroup) {
    // A second begin inside an open group keeps the first mark, so a discard goes back to the
    // outermost start.
    if (r.mark < 0) r.mark = line;
    return true;
  }
  if (command == kRecordKeepGroup) {
    r.mark = -1;
    return true;
  }
  if (command != kRecordDiscardGroup) return false;
  if (r.mark >= 0) {
    PutLong(editor, u"SelectStartLine", r.mark);
    PutLong(editor, u"SelectEndLine", line);
    static_cast<void>(CallMethodByName(editor, u"Delete", nullptr));
    // The removed lines may include the latest statement. Clearing lastCommand and the count keeps
    // the next command from merging with a line that is gone.
    r.lastLine = r.mark;
    r.mark = -1;
    r.lastCommand = -1;
    r.repeatCount = 1;
  }
  return true;
}

// Begins a fresh line in the bookkeeping. With the count back at 1, InsertLine leaves the previous
// line alone.
void StartLine(std::int32_t command, std::int32_t line) {
  Recorder& r = State();
  r.lastCommand = command;
  r.lastLine = line;
  r.repeatCount = 1;
}

// Steps 6 of the recording: the statement by the command's type.
void BuildStatement(std::int32_t command, std::int32_t type, const MacroValueRecord& given, std::int32_t line,
                    bool moved, MacroStringRef& statement) {
  Recorder& r = State();
  const MacroValueRecord& args = Target(given);
  if (type == kTypeRepeatable) {
    // Repeats replace the same line with a higher count: three calls in a row ask for statements
    // with 1, 2 and 3, and one line remains. lastLine stays put because the replacement lands
    // where the old line was.
    if (command == r.lastCommand) {
      ++r.repeatCount;
    } else {
      StartLine(command, line);
    }
    MacroValue array;
    NumberArray(array, r.repeatCount, nullptr);
    MakeStatement(command, array, statement);
    return;
  }
  if (type == kTypeRepeatableWithNumber) {
    std::int32_t n = -1;
    bool found = false;
    // The number is taken from the second element of an array with at most two, and just from
    // integer types. Otherwise n stays -1 and the command starts a new line even when it repeats.
    if (IsArray(args) && platform::MacroArrayCount(args) <= 2) {
      const MacroValueRecord* second = InOrder(args, 1);
      const std::uint32_t t = second ? platform::MacroTypeOf(second->tag) : 0;
      if (t == platform::kMacroByte || t == platform::kMacroShort || t == platform::kMacroLong) {
        n = static_cast<const MacroValue*>(second)->ToLong();
        found = true;
      }
    }
    // Both command and number must match. The numbers 3, 3, 5 give the arrays {1, 3}, {2, 3} and
    // {1, 5}: the second replaces the first line and the third starts another.
    if (found && command == r.lastCommand && n == r.lastArgument) {
      ++r.repeatCount;
    } else {
      StartLine(command, line);
      r.lastArgument = n;
    }
    MacroValue array;
    NumberArray(array, r.repeatCount, &n);
    MakeStatement(command, array, statement);
    return;
  }
  if (command == kRecordTypedText) {
    bool taken = false, longArray = false;
    std::u16string piece;
    if (IsArray(args) && platform::MacroArrayCount(args) > 0) {
      if (const MacroValueRecord* first = InOrder(args, 0)) {
        MacroStringRef s;
        static_cast<const MacroValue*>(first)->ToString(s);
        piece.assign(s.GetText(), s.GetLength());
        taken = true;
      }
      // More than two elements mark an array after which the merged line is closed; see the use of
      // lastLine below.
      longArray = platform::MacroArrayCount(args) > 2;
    }
    // Text joins the current line if the last statement was typed text too and the cursor has not
    // moved.
    if (taken && !moved && r.lastCommand == kRecordTypedText) {
      // Not a real count: any value above 1 makes InsertLine replace the line with the longer
      // text.
      r.repeatCount = 2;
      // The limit is in UTF-16 units. With 250 gathered, a piece of 6 makes 256 and still joins; a
      // piece of 7 would make 257, so it starts a new line holding those 7.
      if (r.typedText.size() + piece.size() > kRecordTypedTextLimit) {
        r.lastLine = line;
        r.repeatCount = 1;
        r.typedText.clear();
      }
      r.typedText += piece;
      MacroValue array;
      TextArray(array, r.typedText);
      MakeStatement(command, array, statement);
      if (longArray) r.lastLine = -1;
      return;
    }
    // First piece of a line: the whole argument array goes into the statement, while typedText
    // keeps its first element for later joining, or is empty if there was none.
    StartLine(kRecordTypedText, line);
    r.typedText = piece;
    MacroValue copy;
    platform::MacroCopyValue(copy, args);
    MakeStatement(command, copy, statement);
    return;
  }
  StartLine(command, line);
  MacroValue copy;
  platform::MacroCopyValue(copy, args);
  MakeStatement(command, copy, statement);
}

void InsertLine(IUvraObject* editor, const MacroStringRef& statement, bool moved) {
  Recorder& r = State();
  // Replaces the previous statement by selecting from its line to the next one and deleting. This
  // cannot meet moved, because a moved cursor always leads through StartLine, which sets the count
  // to 1.
  if (r.repeatCount > 1) {
    const std::int32_t previous = [&] {
      MacroValue m;
      static_cast<void>(CallMethodByName(editor, u"PreviousLine", &m));
      return m.ToLong();
    }();
    PutLong(editor, u"SelectStartLine", previous);
    PutLong(editor, u"SelectEndLine", previous + 1);
    static_cast<void>(CallMethodByName(editor, u"Delete", nullptr));
  }
  if (moved) {
    // After a move the statement goes to the end of the text, not to the cursor. If the last line,
    // say 5, is empty it is used and lastLine is 5; if it has text, a line break is added first
    // and lastLine becomes 6.
    r.lastLine = LongOf(editor, u"LineCount");
    PutLong(editor, u"CursorLine", r.lastLine);
    PutLong(editor, u"CursorColumn", 1);
    MacroValue current;
    static_cast<void>(CallMethodByName(editor, u"CursorLineString", &current));
    MacroStringRef s;
    current.ToString(s);
    if (s.GetLength() > 0) {
      ++r.lastLine;
      static_cast<void>(CallMethodByName(editor, u"EndOfLine", nullptr));
      static_cast<void>(CallMethodByName(editor, u"InsertString", nullptr, {MacroCallArg::Text(u"\n")}));
    }
  }
  MacroStringRef line(statement);
  line.AppendChar(u'\n');
  static_cast<void>(CallMethodByName(editor, u"InsertString", nullptr, {MacroCallArg::String(line)}));
}

// ---- The by-name functions ---------------------------------------------------

void RecordMacro(MacroArgList& args, MacroValue&) {
  const std::int32_t command = args.GetArg(0)->ToLong();
  // Any count other than two, including a third argument, records the command with an empty array.
  if (args.GetCount() == 2) {
    RecordMacroCommand(command, *args.GetArg(1));
    return;
  }
  MacroValue empty;
  empty.MakeArray();
  RecordMacroCommand(command, empty);
}

void ResetRecordMacro(MacroArgList&, MacroValue&) {
  Recorder& r = State();
  r.lastCommand = -1;
  r.lastArgument = -1;
  r.lastLine = 0;
  r.mark = -1;
  r.repeatCount = 1;
}

void SetRecordMacroFlag(MacroArgList& args, MacroValue&) { State().recordFlag = args.GetArg(0)->ToBool() ? 1 : 0; }
void GetRecordMacroFlag(MacroArgList&, MacroValue& result) { result.SetBool(State().recordFlag); }
void SetDiscontinueFlag(MacroArgList& args, MacroValue&) {
  State().discontinueFlag = args.GetArg(0)->ToBool() ? 1 : 0;
}
void GetDiscontinueFlag(MacroArgList&, MacroValue& result) { result.SetBool(State().discontinueFlag); }

void SwitchRecording(bool on) {
  if (!gOperationObject || !gOperationObject()) return;
  Recorder& r = State();
  // Both flags change together, so IsMacroRecording answers on afterwards. They are set before the
  // windows are told and stay set even if the host has no Windows object.
  r.discontinueFlag = on ? 0 : 1;
  r.recordFlag = on ? 1 : 0;
  MacroObjectRef windows;
  windows.Attach(GetGlobalObject(kWindowsObject), false);
  if (!windows.Get()) return;
  const std::int32_t count = LongOf(windows.Get(), u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    CallDefaultMember(windows.Get(), item, {MacroCallArg::Long(i)});
    MacroObjectRef window;
    if (TakeObject(item, window)) static_cast<void>(PutPropertyByName(window.Get(), u"MacroRecording", {MacroCallArg::Bool(on)}));
  }
}

void StartRecording(MacroArgList&, MacroValue&) { SwitchRecording(true); }
void StopRecording(MacroArgList&, MacroValue&) { SwitchRecording(false); }

}  // namespace

bool IsMacroRecording() { return State().recordFlag == 1 && State().discontinueFlag == 0; }

void RecordMacroCommand(std::int32_t command, const MacroValueRecord& arguments) {
  // Commands carried out by a running macro are not the user's own and would be recorded beside
  // the macro's call, so they are dropped, as are those made while the object call flag is 1.
  if (MacroIsRunning() || ObjectCallFlag() == 1) return;
  MacroObjectRef dialogs, dialog, editorRef;
  IUvraObject* editor = OpenEditor(dialogs, dialog, editorRef);
  if (!editor) return;
  const std::int32_t line = LongOf(editor, u"CursorLine");
  const std::int32_t column = LongOf(editor, u"CursorColumn");
  // Comes before the recorder object is created, since group commands need the editor and the mark
  // but no statement.
  if (MarkCommand(command, editor, line)) return;
  Recorder& r = State();
  if (!r.object) r.object = CreateEngineObject(kRecorderProgId);
  MacroValue typeValue;
  static_cast<void>(CallMethodByName(r.object, u"GetMacroType", &typeValue, {MacroCallArg::Long(command)}));
  std::int32_t type = typeValue.ToLong();
  const bool moved = line != r.lastLine + 1 || column != 1;
  // Type 0 switches off merging by count, because the previous line is no longer known to be the
  // one just above the cursor.
  if (moved) type = 0;
  MacroStringRef statement;
  BuildStatement(command, type, arguments, line, moved, statement);
  InsertLine(editor, statement, moved);
}

void SetOperationObjectQuery(OperationObjectQuery query) { gOperationObject = query; }

void StopMacroRecording() { SwitchRecording(false); }
void StartMacroRecording() { SwitchRecording(true); }

void BindMacroRecorderFunctions() {
  static_cast<void>(BindLibraryFunction(u"RECORDMACRO", &RecordMacro));
  static_cast<void>(BindLibraryFunction(u"RESETRECORDMACRO", &ResetRecordMacro));
  static_cast<void>(BindLibraryFunction(u"SETRECORDMACROFLG", &SetRecordMacroFlag));
  static_cast<void>(BindLibraryFunction(u"GETRECORDMACROFLG", &GetRecordMacroFlag));
  static_cast<void>(BindLibraryFunction(u"SETDISCONTINUERECORDFLG", &SetDiscontinueFlag));
  static_cast<void>(BindLibraryFunction(u"GETDISCONTINUERECORDFLG", &GetDiscontinueFlag));
  static_cast<void>(BindLibraryFunction(u"KIROKU", &StartRecording));
  static_cast<void>(BindLibraryFunction(u"CHUSHI", &StopRecording));
}

void ReleaseMacroRecorder() {
  IUvraObject* held = State().object;
  // Cleared before the release, so code run by the release finds no object here. The next recorded
  // command creates a new one.
  State().object = nullptr;
  if (held) held->Release();
}

MacroRecorderState MacroRecorderStateForTests() {
  const Recorder& r = State();
  // The values follow the field order of MacroRecorderState. All are of one type, so a swapped
  // pair would still compile.
  return {r.recordFlag, r.discontinueFlag, r.lastCommand, r.lastArgument, r.repeatCount, r.lastLine, r.mark};
}

void ResetMacroRecorderForTests() {
  // The object is released first, because assigning a fresh Recorder would overwrite the owned
  // pointer.
  ReleaseMacroRecorder();
  State() = Recorder{};
}

}  // namespace mavo::mavolib
