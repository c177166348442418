/*
 * Turns a save dialog's data into a call of the save-as worker, or of the ranges' own SaveAs, and
 * records the save when the macro recorder runs. Both routes take the parameter array at element 3
 * of the data, whose first element is a path or a document-file object. Such an object gets
 * xovDocClose before the save and Close after it. The document route reads what it will record
 * before the worker runs, while the ranges route records from the parameters it already holds. In
 * both, the recording is written after the save has answered 0.
 */
#include "macro-library/files/save_as_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/save_as.h"
#include "macro-library/files/type_names.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kSaveDialog[] = u"filesave";
constexpr std::int32_t kYes = 5;
constexpr std::int32_t kTypeLink1 = 11;
constexpr std::int32_t kTypeRtf = 15;
constexpr std::int32_t kTypeRtfWritten = 102;
constexpr std::int32_t kTypeUnicodeText = 0x8000;
constexpr char16_t kUnicodeCodeSet[] = u"Unicode";

// An element 3 that is present but no array also gives false.
bool DataParams(const MacroValueRecord& data, MacroValue& params) {
  return ArrayElement(data, 3, params) && IsArrayValue(params);
}

// The reset matters because callers reuse one value for several elements: without it an absent
// element could pass for the one read before it.
void Element(const MacroValueRecord& array, std::int32_t i, MacroValue& out) {
  out.Reset();
  static_cast<void>(ArrayElement(array, i, out));
}

// The recorded type: a name's code, 102 as 15.
std::int32_t RecordedType(const MacroValueRecord& type) {
  MacroValue v;
  v.CopyViewDeref(type);
  // The name is turned into its code before the test for 102, so a type given as a name and one
  // given as a number end up recorded alike.
  const std::int32_t code = v.Type() == kMacroString ? DocumentTypeCode(ValueText(v)) : v.ToLong();
  return code == kTypeRtfWritten ? kTypeRtf : code;
}

// These types are recorded without a title, a mode or the visual settings.
bool IsPlainTextType(std::int32_t type) { return (type >= 10 && type <= 13) || type == kTypeRtf; }
// A different question from the plain-text test, and the sets overlap: type 10 passes both, so it
// is recorded without a title but with its code set.
bool TakesCodeSet(std::int32_t type) { return type == 10 || type == 11 || type == 12 || type == kTypeHtml; }

void PutBool(MacroValue& array, std::int32_t i, bool b) {
  MacroValue v;
  v.SetBool(b ? 1 : 0);
  PutElement(array, i, v);
}

// What a document save-as records, read from its parameters before the save.
struct SaveAsRecording {
  std::u16string path;
  std::u16string title;
  std::int32_t type = 0;
  // Recorded as 1 or 2: a parameter 6 of 0 or none gives 1, other numbers give 2.
  std::int32_t mode = 1;
  bool readOnly = false;
  std::int32_t linkItem = 0;
  bool visual = false;
  std::int32_t visualPage = 0;
  std::u16string codeSet;

  // Copies what it needs into the struct's own strings and numbers, so Record does not look at the
  // parameters again after the save. For a document-file object the path is its fullname property,
  // read here before RunFilerSaveAs calls Close on it.
  void Read(const MacroValueRecord& params) {
    MacroValue v;
    Element(params, 1, v);
    MacroObjectRef holder;
    IUvraObject* file = IsObjectValue(v) ? ArgumentObject(v, holder) : nullptr;
    path = file ? GetTextProperty(file, u"fullname") : ValueText(v);
    title = ElementAsText(params, 2);
    Element(params, 5, v);
    type = RecordedType(v);
    mode = ElementAsLong(params, 6) != 0 ? 2 : 1;
    readOnly = ElementAsBool(params, 7);
    linkItem = ElementAsLong(params, 8);
    visual = ElementAsBool(params, 9);
    visualPage = ElementAsLong(params, 10);
    Element(params, 13, v);
    // A code set counts when it is a string; another type leaves it empty, and Record then omits
    // it.
    codeSet = v.Type() == kMacroString ? ValueText(v) : std::u16string();
  }

  // The recorded positions are not the ones Read takes: the type moves from 5 to 4, the mode from
  // 6 to 5, the read-only flag from 7 to 6 and the code set from 13 to 10. Position 3 stays unset.
  // A save as type 10 with a code set thus fills elements 1, 4, 6 and 10.
  void Record() const {
    MacroValue array;
    array.MakeArray();
    const bool plain = IsPlainTextType(type);
    PutElementText(array, 1, path);
    if (!plain) PutElementText(array, 2, title);
    // 0x8000 is recorded in two parts: kTypeText here and the Unicode code set at element 10,
    // whatever code set the parameters named.
    PutElementLong(array, 4, type == kTypeUnicodeText ? kTypeText : type);
    if (!plain) PutElementLong(array, 5, mode);
    PutBool(array, 6, readOnly);
    if (type == kTypeLink1) PutElementLong(array, 7, linkItem);
    if (!plain) {
      PutBool(array, 8, visual);
      if (visual) PutElementLong(array, 9, visualPage);
    }
    if (type == kTypeUnicodeText) {
      PutElementText(array, 10, kUnicodeCodeSet);
    } else if (TakesCodeSet(type) && !codeSet.empty()) {
      PutElementText(array, 10, codeSet);
    }
    RecordMacroCommand(kRecordDocumentSaveAs, array);
  }
};

// The order is fixed: xovDocClose, the values for the recording, the worker, the recording, Close.
// The flag record must be exactly 1 to record; with 0, which the save in the current format
// passes, the same save runs unrecorded.
std::int32_t RunFilerSaveAs(const MacroValueRecord& params, IUvraObject* docFile, std::int32_t record) {
  if (docFile) static_cast<void>(CallMethodByName(docFile, u"xovDocClose", nullptr));
  const bool recording = IsMacroRecording() && record == 1;
  SaveAsRecording recorded;
  if (recording) recorded.Read(params);
  MacroValue answer;
  CallGlobalFunction(u"FilerSaveAs", &answer, {MacroCallArg::Array(&params)});
  const std::int32_t result = answer.ToLong();
  // A declined or failed save leaves nothing in the recorded macro.
  if (recording && result == 0) recorded.Record();
  if (docFile) static_cast<void>(CallMethodByName(docFile, u"Close", nullptr));
  return result;
}

// The ranges save-as's ten parameters.
struct RangesSave {
  // Stays empty when the target came as a document-file object; SaveRangesToFile then asks the
  // object for its path.
  std::u16string target;
  IUvraObject* docFile = nullptr;
  MacroObjectRef holder;
  std::u16string title, password, keyword, typeName, codeSet;
  std::int32_t typeCode = 0;
  bool readOnly = false, extract = false, makeBackup = false;
  std::int32_t linkItem = 0;

  void Read(const MacroValueRecord& params) {
    MacroValue v;
    Element(params, 1, v);
    docFile = IsObjectValue(v) ? ArgumentObject(v, holder) : nullptr;
    if (!docFile) target = ValueText(v);
    title = ElementAsText(params, 2);
    password = ElementAsText(params, 3);
    keyword = ElementAsText(params, 4);
    Element(params, 5, v);
    // Name and code are both kept, whichever was given: the save prefers the name, the recording
    // needs the code. A code without a known name leaves typeName empty, and SaveAs is then given
    // the number.
    if (v.Type() == kMacroString) {
      typeName = ValueText(v);
      typeCode = DocumentTypeCode(typeName);
    } else {
      typeCode = v.ToLong();
      typeName = DocumentTypeName(typeCode).value_or(u"");
    }
    readOnly = ElementAsBool(params, 6);
    linkItem = ElementAsLong(params, 7);
    extract = ElementAsBool(params, 8);
    makeBackup = ElementAsBool(params, 9);
    Element(params, 10, v);
    codeSet = v.Type() == kMacroString ? ValueText(v) : std::u16string();
  }

  // The path is passed in because target may be empty. The password is left out of the recorded
  // array, so element 3 stays unset. Type 0x8000 is split as in the document recording, into
  // kTypeText and the Unicode code set, and 102 is recorded as 15.
  void Record(const std::u16string& path) const {
    MacroValue array;
    array.MakeArray();
    std::int32_t type = typeCode == kTypeRtfWritten ? kTypeRtf : typeCode;
    std::u16string set = codeSet;
    if (type == kTypeUnicodeText) {
      type = kTypeText;
      set = kUnicodeCodeSet;
    }
    PutElementText(array, 1, path);
    PutElementText(array, 2, title);
    PutElementLong(array, 4, type);
    PutElementLong(array, 5, readOnly ? 1 : 0);
    if (linkItem != 0) PutElementLong(array, 6, linkItem);
    if (TakesCodeSet(type) && !set.empty()) PutElementText(array, 7, set);
    RecordMacroCommand(kRecordRangesSaveAs, array);
  }
};

// Leaves in result what the editor's SaveAs answered, not the message number that ReportSaveResult
// makes of it. The file object's path is read before xovDocClose.
void SaveRangesToFile(RangesSave& s, MacroValue& result) {
  MacroObjectRef cursor, documentHolder, rangesHolder;
  cursor.Attach(BeginFileWait(1), false);
  std::u16string path = s.target;
  if (s.docFile) {
    path = GetTextProperty(s.docFile, u"FullName");
    static_cast<void>(CallMethodByName(s.docFile, u"xovDocClose", nullptr));
  }
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  // The backup choice is not among the arguments of SaveAs below, so it has to be on the document
  // before that call.
  static_cast<void>(PutPropertyByName(document, u"xovMakeBackFile", {MacroCallArg::Bool(s.makeBackup)}));
  IUvraObject* ranges = TakeGlobalObject(u"Ranges", rangesHolder);
  if (!ranges) ranges = GetObjectProperty(document, u"Ranges", rangesHolder);
  if (!ranges) {
    // No document, no ranges: nothing can be written.
    EndLoadWait(cursor);
    // The raise leaves the function, so the wait and the file object must be let go ahead of it.
    if (s.docFile) static_cast<void>(CallMethodByName(s.docFile, u"Close", nullptr));
    RaiseNotAvailable();
  }
  // The editor takes the target by its path.
  result.Reset();
  static_cast<void>(CallMethodByName(
      ranges, u"SaveAs", &result,
      {MacroCallArg::Text(path.c_str()), MacroCallArg::Text(s.title.c_str()), MacroCallArg::Text(s.password.c_str()),
       MacroCallArg::Text(s.keyword.c_str()),
       s.typeName.empty() ? MacroCallArg::Long(s.typeCode) : MacroCallArg::Text(s.typeName.c_str()),
       s.codeSet.empty() ? MacroCallArg::Empty() : MacroCallArg::Text(s.codeSet.c_str()), MacroCallArg::Bool(s.readOnly),
       MacroCallArg::Long(s.linkItem), MacroCallArg::Bool(s.extract)}));
  // The wait ends before ReportSaveResult, which may show a message.
  EndLoadWait(cursor);
  if (s.docFile) static_cast<void>(CallMethodByName(s.docFile, u"Close", nullptr));
  if (ReportSaveResult(result) == 0 && IsMacroRecording()) s.Record(path);
}

void SaveRangesFromDialogData(const MacroValueRecord& data, MacroValue& result) {
  MacroValue params;
  static_cast<void>(DataParams(data, params));
  RangesSave s;
  s.Read(params);
  // The question comes before the wait and before the file is touched. An answer other than 5
  // gives up: the file object is closed and the result is -1, with nothing written.
  if (s.readOnly && ShowErrorMessage(kMessageSaveReadOnly, nullptr, 1, false) != kYes) {
    if (s.docFile) static_cast<void>(CallMethodByName(s.docFile, u"Close", nullptr));
    result.Reset();
    result.SetLong(kSaveCancelled);
    return;
  }
  SaveRangesToFile(s, result);
}

// ---- By-name functions --------------------------------------------------------

void ExecuteDocumentSaveAs(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  // The second argument is the record flag: 1 lets a successful save be recorded.
  const std::int32_t answer = SaveAsFromDialogData(data, args.GetArg(1)->ToLong());
  result.Reset();
  result.SetLong(answer);
}

void ExecuteRangesSaveAs(MacroArgList& args, MacroValue& result) {
  MacroValue data;
  CopyArgumentValue(args, 0, data);
  SaveRangesFromDialogData(data, result);
}

}  // namespace

// The title is set first because the dialog is opened under the common name filesave and is not
// told the title in the call.
std::int32_t SaveAsThroughDialog(const char16_t* title, std::int32_t record) {
  SetFileDialogType(title);
  MacroValue answer;
  CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(kSaveDialog), MacroCallArg::Empty()});
  // The data is fetched after an answer of 0; other answers end here with -1.
  if (answer.ToLong() != 0) return kSaveCancelled;
  // Both titles keep their data under the save-as dialog's name.
  MacroValue names, name, data;
  names.MakeArray();
  SetText(name, kSaveAsDialogTitle);
  PutElement(names, 1, name);
  CallGlobalFunction(u"GetDialogData", &data, {MacroCallArg::Array(&names)});
  return SaveAsFromDialogData(data, record);
}

// The holder lives to the end of the function, past the worker and the final Close, as docFile is
// used throughout RunFilerSaveAs.
std::int32_t SaveAsFromDialogData(const MacroValueRecord& data, std::int32_t record) {
  MacroValue params, first;
  static_cast<void>(DataParams(data, params));
  Element(params, 1, first);
  MacroObjectRef holder;
  IUvraObject* docFile = IsObjectValue(first) ? ArgumentObject(first, holder) : nullptr;
  return RunFilerSaveAs(params, docFile, record);
}

// For a caller that will not save after all. Data without element 3, or with a path in place of an
// object, needs nothing; an object gets the same two calls in the same order as around a save.
void CloseDialogDocument(const MacroValueRecord& data) {
  MacroValue params, first;
  if (!ArrayElement(data, 3, params)) return;
  Element(params, 1, first);
  if (!IsObjectValue(first)) return;
  MacroObjectRef holder;
  IUvraObject* file = ArgumentObject(first, holder);
  static_cast<void>(CallMethodByName(file, u"xovDocClose", nullptr));
  static_cast<void>(CallMethodByName(file, u"Close", nullptr));
}

void BindSaveAsCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEDOCUMENTSAVEAS", &ExecuteDocumentSaveAs));
  static_cast<void>(BindLibraryFunction(u"EXECUTERANGESSAVEAS", &ExecuteRangesSaveAs));
}

}  // namespace mavo::mavolib
