/*
 * Carries out the print command: it asks about pending jobs, opens the print dialog, and prints
 * label sheets, designated ranges or pages. One process-wide table of named arguments links the
 * steps. InitializeTable fills it, the dialog's macros read and change it through
 * GETPRINTDIALOGARGS and PUTPRINTDIALOGARGS, and PrintFromDialog takes a copy once the dialog has
 * closed. Printing follows only when that copy has RetStatus 1. The window is modal from before
 * the dialog opens until printing ends, on the error way too.
 */
#include "macro-library/editcommands/print_commands.h"

#include <algorithm>
#include <limits>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kPrintDialog[] = u"印刷01";
constexpr char16_t kInitializeFunction[] = u"InitializePrintDialog";
constexpr std::uint32_t kAskPendingJobs = 0x1030A37;
constexpr std::uint32_t kPrintDialogFailed = 0x1030A2E;
// The one code PrintRanges handles itself, by asking for the ranges again.
constexpr std::int32_t kRangePrintFailed = 0x1010A30;
constexpr std::int32_t kPrintStopped = 0x1010A28;
constexpr std::int32_t kAnswerStop = 20;
constexpr std::int32_t kDeletePendingJobs = 1;
constexpr std::int32_t kLabelPaper = 2;
constexpr std::int32_t kPrintPages = 1;
constexpr std::int32_t kPrintCaretPage = 2;
constexpr std::int32_t kPrintRanges = 3;
constexpr std::int32_t kRangeUnitLine = 2;
constexpr std::int32_t kRecordRange = 1653;
constexpr std::int32_t kRecordLabels = 1654;
constexpr std::int32_t kRecordPages = 1655;

// Made at first use and freed when the library is released, never by a
// static destructor.
MacroValue* gTable = nullptr;

// Callers can rely on getting an array: a missing value is made here, and a value of another type
// is replaced by an empty array. The reference is good until ReleasePrintArguments.
MacroValue& Table() {
  if (!gTable) gTable = new MacroValue();
  if (gTable->Type() != platform::kMacroArray) {
    gTable->Reset();
    gTable->MakeArray();
  }
  return *gTable;
}

void PutLong(MacroValue& table, const char16_t* key, std::int32_t n) {
  MacroValue v;
  v.SetLong(n);
  automation::MacroArray::SetByKey(table, key, v);
}

void PutText(MacroValue& table, const char16_t* key, const std::u16string& text) {
  MacroValue v;
  SetUtf16Text(v, text);
  automation::MacroArray::SetByKey(table, key, v);
}

// A missing key reads as 0. So a table without RetStatus prints nothing, and one without IsTack is
// not treated as label paper.
std::int32_t LongOf(const MacroValueRecord& table, const char16_t* key) {
  const MacroValueRecord* v = platform::MacroArrayFindKey(table, key);
  return v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
}

// A field counted from 1 where the table counts from 0.
std::int32_t PlusOne(std::int32_t n) { return n == std::numeric_limits<std::int32_t>::max() ? n : n + 1; }

// Does nothing unless a macro is being recorded. The values are recorded by position, so their
// order in each call is part of the recorded command.
void RecordLongs(std::int32_t command, std::initializer_list<std::int32_t> values) {
  if (!IsMacroRecording()) return;
  MacroValue args;
  MakeLongArray(args, values);
  RecordMacroCommand(command, args);
}

// Values 1-3 of the stored "印刷01": background print, PostScript and
// gradation modes.
void StoredDialogValues(std::int32_t (&values)[3]) {
  MacroValue data;
  ReadNamedDialogData(kPrintDialog, data);
  // Item 2 of the stored data must itself be an array. If the data, the list or one of its values
  // is missing, the value concerned becomes 0.
  const MacroValueRecord* list = data.Type() == platform::kMacroArray ? platform::MacroArrayFindIndex(data, 2) : nullptr;
  for (std::int32_t i = 0; i < 3; ++i) {
    const MacroValueRecord* v = list && platform::MacroTypeOf(list->tag) == platform::kMacroArray
                                    ? platform::MacroArrayFindIndex(*list, i + 1)
                                    : nullptr;
    values[i] = v ? static_cast<const MacroValue*>(v)->ToLong() : 0;
  }
}

// Writes the shape StoredDialogValues reads: item 1 is the dialog's name, item 2 the three modes
// in the order background, PostScript, gradation. Changing the order here means changing it there
// and in InitializeTable.
void StoreDialogValues(const MacroValueRecord& table) {
  MacroValue data, name, values;
  data.MakeArray();
  SetUtf16Text(name, kPrintDialog);
  automation::MacroArray::SetByIndex(data, 1, name);
  MakeLongArray(values, {LongOf(table, u"BackGroundPrint"), LongOf(table, u"PostScriptMode"), LongOf(table, u"GradationMode")});
  automation::MacroArray::SetByIndex(data, 2, values);
  CallGlobalFunction(u"SetDialogData", nullptr, {MacroCallArg::Array(&data)});
}

void InitializeTable(IUvraObject* dialog) {
  std::int32_t stored[3];
  StoredDialogValues(stored);
  MacroValue& t = Table();
  // Starting from an empty array drops every key of the last print, among them RetStatus, which is
  // not set again here. A dialog that closes without putting it therefore prints nothing.
  t.Reset();
  t.MakeArray();
  PutLong(t, u"From", 1);
  PutLong(t, u"To", 10000);
  PutLong(t, u"Copies", 1);
  PutLong(t, u"TackSealPosition", 1);
  PutLong(t, u"FromRecord", 1);
  PutLong(t, u"ToRecord", 10000);
  for (const char16_t* key : {u"SimplePrint", u"ReversePrint", u"FieldPrint", u"ObjectPage", u"PrintToFile", u"FillRangeMode"}) {
    PutLong(t, key, 0);
  }
  PutLong(t, u"BackGroundPrint", stored[0]);
  PutLong(t, u"PostScriptMode", stored[1]);
  PutLong(t, u"GradationMode", stored[2]);
  MacroValue setupValue;
  EditorCall(EditorObject::kDocument, u"PageSetup", &setupValue);
  MacroObjectRef setupHolder;
  IUvraObject* setup = TakeObject(setupValue, setupHolder);
  // Runs before the paper name, start page and other properties of the page setup are read below.
  static_cast<void>(CallMethodByName(setup, u"__Initialize", nullptr));
  // The paper's item: label paper has its columns and rows of labels; a
  // paper the information lacks is plain paper.
  const std::u16string paper = GetTextProperty(setup, u"__PaperName");
  MacroValue item;
  try {
    CallDefaultMember(GetPaperInformationsObject(), item, {MacroCallArg::Text(paper.c_str())});
  } catch (const platform::MacroRuntimeError&) {
    // The raise is swallowed and item stays empty, so an unknown paper name does not keep the
    // dialog from being set up.
    platform::MacroClearLastError();
  }
  MacroObjectRef itemHolder;
  IUvraObject* paperItem = TakeObject(item, itemHolder);
  if (GetLongProperty(paperItem, u"Type") == kLabelPaper) {
    PutLong(t, u"IsTack", 1);
    // Multiplied in 64 bits and then clamped, since the counts come from outside. 2 columns by 6
    // rows give 12; 100000 by 100000 would overflow 32 bits and becomes 2147483647; a negative
    // product becomes 0.
    const std::int64_t labels =
        static_cast<std::int64_t>(GetLongProperty(paperItem, u"HCount")) * GetLongProperty(paperItem, u"VCount");
    PutLong(t, u"TackSealMax", static_cast<std::int32_t>(std::clamp<std::int64_t>(labels, 0, std::numeric_limits<std::int32_t>::max())));
  } else {
    PutLong(t, u"IsTack", 0);
  }
  MacroObjectRef documentHolder;
  const std::u16string merge = GetTextProperty(TakeGlobalObject(u"Document", documentHolder), u"PrintMergeFileName");
  PutLong(t, u"IsInsertFile", merge.empty() ? 0 : 1);
  // The key exists only when there is a merge file, so a reader should test IsInsertFile first.
  if (!merge.empty()) PutText(t, u"InsertFileName", merge);
  // Ranges already designated when the dialog opens preselect range printing. Mode 2, the caret's
  // page, is not chosen here and has to come from the dialog's macros.
  PutLong(t, u"PrintMode", EditorLong(EditorObject::kRanges, u"Count") > 0 ? kPrintRanges : kPrintPages);
  PutLong(t, u"InitialPageNumber", GetLongProperty(setup, u"__StartPageNumber"));
  MacroObjectRef decosHolder;
  IUvraObject* decos = GetObjectProperty(setup, u"__PageDecos", decosHolder);
  MacroValue first;
  static_cast<void>(CallMethodByName(decos, u"Item", &first, {MacroCallArg::Long(0)}));
  MacroObjectRef firstHolder;
  // A first page decoration with a non-zero position counts as page numbering already present, and
  // both page number entries start from that answer.
  const std::int32_t numbered = GetLongProperty(TakeObject(first, firstHolder), u"__Position") != 0 ? 1 : 0;
  PutLong(t, u"IsAddPageNumber", numbered);
  PutLong(t, u"AddPageNumber", numbered);
  PutLong(t, u"IsObjectPage", GetBoolProperty(setup, u"__DoubleLeaf") ? 0 : 1);
  PutLong(t, u"FillRangeMode", 0);
  // Comes last, when the table is complete, so that a dialog reading its arguments on reload finds
  // the new values.
  static_cast<void>(CallMethodByName(dialog, u"Reload", nullptr));
}

// Each pass asks for the ranges, prints the first one and restores the selection. Only
// kRangePrintFailed leads to another pass; any other code, including 0, goes back to the caller.
std::int32_t PrintRanges(const MacroValueRecord& a) {
  // Passed to the range prompt: 0 on the first pass, 1 on each pass after a failed print.
  std::int32_t retry = 0;
  for (;;) {
    MacroValue units;
    MakeLongArray(units, {kRangeUnitLine});
    const std::int32_t answer =
        CallPluralRange({MacroCallArg::Long(kRangeUnitLine), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
                         MacroCallArg::Long(retry), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                         MacroCallArg::Empty()});
    std::int32_t code = 0;
    // With any other answer nothing is printed or recorded, code stays 0 and the function returns
    // it.
    if (answer == 1) {
      MacroValue range;
      EditorCall(EditorObject::kRanges, u"Item", &range, {MacroCallArg::Long(1)});
      MacroObjectRef holder;
      MacroValue result;
      static_cast<void>(CallMethodByName(
          TakeObject(range, holder), u"PrintOut", &result,
          {MacroCallArg::Long(LongOf(a, u"Copies")), MacroCallArg::Long(LongOf(a, u"SimplePrint")),
           MacroCallArg::Long(LongOf(a, u"FieldPrint")), MacroCallArg::Long(LongOf(a, u"FillRangeMode")),
           MacroCallArg::Long(LongOf(a, u"FromRecord")), MacroCallArg::Long(LongOf(a, u"ToRecord")),
           MacroCallArg::Long(LongOf(a, u"PrintToFile"))}));
      code = result.ToLong();
      // FieldPrint is recorded one higher than it was passed to PrintOut: 0 in the table becomes 1
      // in the record.
      RecordLongs(kRecordRange, {LongOf(a, u"Copies"), LongOf(a, u"SimplePrint"), PlusOne(LongOf(a, u"FieldPrint")),
                                 LongOf(a, u"FromRecord"), LongOf(a, u"ToRecord"), LongOf(a, u"PrintToFile")});
    }
    // Runs on every pass, whether or not something was printed, and before an error message is
    // shown.
    RestoreRangesAfterCommand(1);
    if (code != kRangePrintFailed) return code;
    // Returning 0 after the cancel keeps PrintWithArguments from showing the same error a second
    // time.
    if (ShowPrintingError(code) == kAnswerCancel) return 0;
    retry = 1;
  }
}

// Label paper goes first, so PrintMode has no effect while IsTack is set. Without it, mode 3
// prints ranges, and every other mode, 0 included, prints pages.
std::int32_t PrintWithArguments(const MacroValueRecord& a) {
  std::int32_t code = 0;
  if (LongOf(a, u"IsTack") != 0) {
    code = EditorCallLong(EditorObject::kDocument, u"TackPrintOut",
                          {MacroCallArg::Long(LongOf(a, u"From")), MacroCallArg::Long(LongOf(a, u"To")),
                           MacroCallArg::Long(LongOf(a, u"Copies")), MacroCallArg::Long(LongOf(a, u"SimplePrint")),
                           MacroCallArg::Long(LongOf(a, u"FieldPrint")), MacroCallArg::Long(LongOf(a, u"FillRangeMode")),
                           MacroCallArg::Long(LongOf(a, u"FromRecord")), MacroCallArg::Long(LongOf(a, u"ToRecord")),
                           MacroCallArg::Long(LongOf(a, u"TackSealPosition")), MacroCallArg::Long(LongOf(a, u"PrintToFile"))});
    RecordLongs(kRecordLabels, {LongOf(a, u"From"), LongOf(a, u"To"), LongOf(a, u"Copies"), LongOf(a, u"SimplePrint"),
                                PlusOne(LongOf(a, u"FieldPrint")), LongOf(a, u"FromRecord"), LongOf(a, u"ToRecord"),
                                LongOf(a, u"TackSealPosition"), LongOf(a, u"PrintToFile")});
  } else if (LongOf(a, u"PrintMode") == kPrintRanges) {
    code = PrintRanges(a);
  } else {
    std::int32_t from = LongOf(a, u"From"), to = LongOf(a, u"To");
    // The caret's page replaces the dialog's bounds: with the caret on page 7, both become 7 and
    // From and To in the table are ignored.
    if (LongOf(a, u"PrintMode") == kPrintCaretPage) from = to = EditorLong(EditorObject::kCursor, u"Page");
    code = EditorCallLong(
        EditorObject::kDocument, u"PrintOut",
        {MacroCallArg::Long(from), MacroCallArg::Long(to), MacroCallArg::Long(LongOf(a, u"Copies")),
         MacroCallArg::Long(LongOf(a, u"SimplePrint")), MacroCallArg::Long(LongOf(a, u"InitialPageNumber")),
         MacroCallArg::Long(LongOf(a, u"AddPageNumber")), MacroCallArg::Long(LongOf(a, u"ObjectPage")),
         MacroCallArg::Long(LongOf(a, u"ReversePrint")), MacroCallArg::Long(LongOf(a, u"FieldPrint")),
         MacroCallArg::Long(LongOf(a, u"FillRangeMode")), MacroCallArg::Long(LongOf(a, u"FromRecord")),
         MacroCallArg::Long(LongOf(a, u"ToRecord")), MacroCallArg::Long(LongOf(a, u"BackGroundPrint")), MacroCallArg::Long(0),
         MacroCallArg::Long(0), MacroCallArg::Long(LongOf(a, u"PrintToFile"))});
    // Records the bounds really used, so a print of the caret's page is recorded with that page's
    // number. ObjectPage and FieldPrint are both recorded one higher than printed.
    RecordLongs(kRecordPages, {from, to, LongOf(a, u"Copies"), LongOf(a, u"SimplePrint"), LongOf(a, u"InitialPageNumber"),
                               LongOf(a, u"AddPageNumber"), PlusOne(LongOf(a, u"ObjectPage")), LongOf(a, u"ReversePrint"),
                               PlusOne(LongOf(a, u"FieldPrint")), LongOf(a, u"FromRecord"), LongOf(a, u"ToRecord"),
                               LongOf(a, u"PrintToFile")});
  }
  // The one place where label and page errors are shown, and range errors other than the retried
  // one.
  if (code != 0) static_cast<void>(ShowPrintingError(code));
  return code;
}

void PrintFromDialog() {
  SetWindowModal(true);
  try {
    MacroValue options, library;
    options.MakeArray();
    // Names, but for its case, the function bound as INITIALIZEPRINTDIALOG, which fills the
    // argument table.
    SetUtf16Text(library, kInitializeFunction);
    automation::MacroArray::SetByKey(options, u"LIBRARY", library);
    MacroValue answer;
    CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(kPrintDialog), MacroCallArg::Array(&options)});
    // A true answer skips storing and printing alike; the window then just leaves the modal state.
    if (!answer.ToBool()) {
      MacroObjectRef application, workPlace;
      static_cast<void>(CallMethodByName(
          GetObjectProperty(TakeGlobalObject(kHostApplication, application), u"WorkPlace", workPlace), u"Dispel", nullptr));
      MacroValue copy;
      // From here on the work uses a copy, so a later put into the shared table does not change
      // the print under way.
      CopyPrintArguments(copy);
      // The three modes are stored before RetStatus is looked at, so they are kept even when the
      // dialog asks for no print.
      StoreDialogValues(copy);
      MacroValue printOptions;
      printOptions.MakeArray();
      PutLong(printOptions, u"PostScriptMode", LongOf(copy, u"PostScriptMode"));
      PutLong(printOptions, u"GradationMode", LongOf(copy, u"GradationMode"));
      // PostScript and gradation modes are not among the PrintOut arguments. They reach the
      // printer through this property, which must therefore be set before printing starts.
      static_cast<void>(PutPropertyByName(GetPrinterSetupObject(), u"xovPrintOptions", {MacroCallArg::Array(&printOptions)}));
      if (LongOf(copy, u"RetStatus") == 1) static_cast<void>(PrintWithArguments(copy));
    }
    SetWindowModal(false);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowErrorMessage(kPrintDialogFailed, nullptr, 1, false));
    // The modal phase ends on this way too, or the window would stay modal
    // and grey every later command.
    Quietly([] { SetWindowModal(false); });
  }
}

// Errors end here and are shown, so none of the runtime errors reach the macro that called
// FILEPRINT.
void FilePrint(const std::u16string& command) {
  try {
    GetCommandGuidance(command.c_str());
    bool goOn = true;
    if (EditorLong(EditorObject::kDocument, u"PrintingObjectCount") >= 1) {
      const std::int32_t answer = ShowErrorMessage(kAskPendingJobs, nullptr, 1, false);
      // Cancel deletes the pending jobs and prints nothing; answer 20 leaves the jobs and prints
      // nothing; every other answer goes on to the dialog.
      if (answer == kAnswerCancel) {
        EditorCall(EditorObject::kDocument, u"PrintingObjectDelete", nullptr, {MacroCallArg::Long(kDeletePendingJobs)});
        goOn = false;
      } else if (answer == kAnswerStop) {
        goOn = false;
      }
    }
    // The dialog opens only when the printer setup has a list of names. The status refresh below
    // runs in either case.
    if (goOn && !IsPropertyEmpty(GetPrinterSetupObject(), u"NameList")) PrintFromDialog();
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

void FilePrintFunction(MacroArgList& args, MacroValue&) { FilePrint(ArgTextOrEmpty(args, 0)); }

void InitializeFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef holder;
  const MacroValue* given = args.GetArg(0);
  // Without an argument the table is still filled; a null then stands for the dialog.
  InitializeTable(given ? ArgumentObject(*given, holder) : nullptr);
}

void GetArgsFunction(MacroArgList&, MacroValue& result) { CopyPrintArguments(result); }

void PutArgsFunction(MacroArgList& args, MacroValue&) {
  const std::u16string key = ArgTextOrEmpty(args, 0);
  // An empty key is ignored. A key given without a value is still stored, with an empty value.
  if (key.empty()) return;
  MacroValue value;
  const MacroValue* given = args.GetArg(1);
  // Dereferenced first, so that the table gets the value itself and not a reference to the macro's
  // variable.
  if (given) platform::MacroCopyValue(value, Dereferenced(*given));
  automation::MacroArray::SetByKey(Table(), key.c_str(), value);
}

void ErrorMessageFunction(MacroArgList& args, MacroValue& result) { result.SetLong(ShowPrintingError(ArgLongOr(args, 0))); }

}  // namespace

void CopyPrintArguments(MacroValue& out) {
  // Whatever out held is dropped first. The call also creates the table when there is none yet.
  out.Reset();
  platform::MacroCopyValue(out, Table());
}

std::int32_t ShowPrintingError(std::int32_t code) {
  // The stop code 0x1010A28 is reported as an alert without a question, so 0 stands in for an
  // answer.
  if (code == kPrintStopped) {
    AlertMessageForCode(static_cast<std::uint32_t>(code), nullptr);
    return 0;
  }
  return ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, 1, false);
}

void BindPrintCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILEPRINT", &FilePrintFunction));
  static_cast<void>(BindLibraryFunction(u"INITIALIZEPRINTDIALOG", &InitializeFunction));
  static_cast<void>(BindLibraryFunction(u"GETPRINTDIALOGARGS", &GetArgsFunction));
  static_cast<void>(BindLibraryFunction(u"PUTPRINTDIALOGARGS", &PutArgsFunction));
  static_cast<void>(BindLibraryFunction(u"PRINTINGERRORMSG", &ErrorMessageFunction));
}

void ReleasePrintArguments() {
  delete gTable;
  // Cleared after the delete, so a second release does nothing and the next use makes a new table.
  gTable = nullptr;
}

}  // namespace mavo::mavolib
