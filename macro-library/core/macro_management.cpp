/*
 * Offers macros a group of global functions that add macros to a system or document collection,
 * check and correct their names, convert format names and codes, load settings and serve the
 * document buttons. The host's objects are reached by property and method names, and local
 * references hold the objects met on the way until the function ends. Several functions turn host
 * errors into a code, which AnswerCode hands back, while others let them pass to the calling
 * macro. The one value kept between calls is the document button parameter: DOCBUTCLICK and
 * SETCSTBT write it, GETCSTBT reads it, and ReleaseDocumentButtonParameter empties it.
 */
#include "macro-library/core/macro_management.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/char_width.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kDocumentMacros[] = u"DocumentMacros";
constexpr char16_t kDocument[] = u"Document";
constexpr char16_t kCount[] = u"Count";
constexpr char16_t kAdd[] = u"Add";
constexpr char16_t kScript[] = u"Script";
constexpr char16_t kComments[] = u"Comments";
constexpr char16_t kLastError[] = u"LastError";
constexpr char16_t kCode[] = u"Code";
constexpr char16_t kCheckMacroName[] = u"MAVO_CheckMacroName";
constexpr char16_t kDebugMsgBox[] = u"DebugMsgBox";
constexpr char16_t kRecordQuestion[] = u"RecordCIDQuestion";
constexpr char16_t kConstraintError[] = u"ConstraintError";
constexpr char16_t kSyntaxError[] = u"SyntaxError";
constexpr char16_t kSystemCurrent[] = u"SystemCurrent";
constexpr char16_t kElements[] = u"Elements";
constexpr char16_t kWorkPlace[] = u"WorkPlace";
constexpr char16_t kLoadSettings[] = u"LoadSettings";
constexpr char16_t kSettingElement0[] = u"Project_Setting";
constexpr char16_t kSettingElement1[] = u"Project_Setting1";
constexpr char16_t kBadSetting[] = u"不正なセッティングＩＤです";
constexpr char16_t kRegGetArray[] = u"OVRegGetAArray";
constexpr char16_t kToolKey[] = u"\\Common\\SETUP\\FileGroupSelection";
constexpr char16_t kToolEntry[] = u"5950";
constexpr char16_t kButtonChange[] = u"文書ﾎﾞﾀﾝ割付変更";
constexpr char16_t kButtonRun[] = u"文書ﾎﾞﾀﾝ実行";
constexpr std::int32_t kButtonChangeMark = 2;
constexpr std::int32_t kDefaultAddFlags = 1;
constexpr std::int32_t kSystemTarget = 1;
constexpr std::int32_t kQuestionCommand = 221;
constexpr std::int32_t kQuestionShift = 3;

// The five names the engine runs by themselves, in their one spelling.
constexpr std::u16string_view kAutoNames[][2] = {
    {u"AUTOEXEC", u"AutoExec"}, {u"AUTONEW", u"AutoNew"}, {u"AUTOQUIT", u"AutoQuit"},
    {u"AUTOEXIT", u"AutoExit"}, {u"AUTOLOAD", u"AutoLoad"},
};

// Made at the first use and shared by reference, so a change through one caller is seen by the
// next. The variable outlives its content, which ReleaseDocumentButtonParameter can let go
// earlier.
MacroValue& DocumentButtonParameter() {
  static MacroValue parameter;
  return parameter;
}

// Success is an empty result and not the number 0; only a code other than 0 is answered as a long.
void AnswerCode(std::int32_t code, MacroValue& result) {
  result.Reset();
  if (code != 0) result.SetLong(code);
}

std::u16string ArgText(const MacroArgList& args, std::uint32_t i) { return ValueText(*args.GetArg(i)); }

// The collection of the document of the window with the caption, or of the
// current document; null when there is none.
IUvraObject* DocumentMacrosOf(const std::u16string& caption, MacroObjectRef& document, MacroObjectRef& macros) {
  // The caller supplies the references that hold the objects, so the plain pointer returned here
  // is to be used only while those are in scope.
  if (caption.empty()) return GetObjectProperty(TakeGlobalObject(kHostDocument, document), kDocumentMacros, macros);
  MacroObjectRef window;
  window.Attach(FindWindowByCaption(caption), false);
  return GetObjectProperty(GetObjectProperty(window.Get(), kDocument, document), kDocumentMacros, macros);
}

// The name check of the host; its failure is the engine's error code.
std::int32_t CheckName(IUvraObject* macros, const std::u16string& name) {
  try {
    CallGlobalFunction(kCheckMacroName, nullptr, {MacroCallArg::Object(macros), MacroCallArg::Text(name.c_str())});
  } catch (const MacroRuntimeError&) {
    MacroObjectRef engine, error;
    // The code is read from the engine's LastError object, so this must come before
    // MacroClearLastError.
    const std::int32_t code =
        GetLongProperty(GetObjectProperty(TakeGlobalObject(kHostMacroEngine, engine), kLastError, error), kCode);
    platform::MacroClearLastError();
    return code;
  }
  return 0;
}

// The check, then the add with the comments before the script; a kept code
// of the check survives an add that fails on the script's syntax.
std::int32_t CheckAndAdd(IUvraObject* macros, const MacroArgList& args, std::uint32_t flagsArg) {
  if (!macros) return kMessageMacroNotAdded;
  const std::u16string name = ArgText(args, 0);
  std::int32_t code = CheckName(macros, name);
  // An omitted flags argument counts as 1. This stands outside the try, so an error in the
  // conversion goes to the calling macro and not into the code.
  const std::int32_t flags = args.IsArgEmpty(flagsArg) ? kDefaultAddFlags : args.GetArg(flagsArg)->ToLong();
  try {
    MacroValue made;
    static_cast<void>(CallMethodByName(macros, kAdd, &made, {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(flags)}));
    MacroObjectRef macro;
    IUvraObject* m = TakeObject(made, macro);
    const std::u16string comments = ArgText(args, 2);
    const std::u16string script = ArgText(args, 1);
    // Putting the script can raise a syntax error. By then the macro is in the collection and has
    // its comments, and nothing here takes it out again.
    static_cast<void>(PutPropertyByName(m, kComments, {MacroCallArg::Text(comments.c_str())}));
    static_cast<void>(PutPropertyByName(m, kScript, {MacroCallArg::Text(script.c_str())}));
  } catch (const MacroRuntimeError& e) {
    // Replaces the code of the name check, unless the script's syntax was the cause.
    if (!IsErrorOfClass(e, kSyntaxError)) code = kMessageMacroNotAdded;
    platform::MacroClearLastError();
  }
  return code;
}

// ---- By-name functions ------------------------------------------------------

void MavoAddMac(MacroArgList& args, MacroValue& result) {
  std::int32_t code = 0;
  MacroObjectRef document, macrosRef, windows, made;
  IUvraObject* macros = nullptr;
  if (args.GetArg(1)->ToLong() == kSystemTarget) {
    macros = GetSystemMacros();
  } else if (GetLongProperty(TakeGlobalObject(kHostWindows, windows), kCount) != 0) {
    macros = GetObjectProperty(TakeGlobalObject(kHostDocument, document), kDocumentMacros, macrosRef);
  }
  if (!macros) {
    code = kMessageMacroNotAdded;
  } else {
    try {
      const std::u16string name = ArgText(args, 0);
      MacroValue answer;
      static_cast<void>(CallMethodByName(macros, kAdd, &answer,
                                         {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(args.GetArg(2)->ToLong())}));
      IUvraObject* m = TakeObject(answer, made);
      const std::u16string script = ArgText(args, 3);
      const std::u16string comments = ArgText(args, 4);
      static_cast<void>(PutPropertyByName(m, kScript, {MacroCallArg::Text(script.c_str())}));
      static_cast<void>(PutPropertyByName(m, kComments, {MacroCallArg::Text(comments.c_str())}));
    } catch (const MacroRuntimeError& e) {
      // Other errors leave the function here, before argument 5 or the result is written.
      if (!IsErrorOfClass(e, kConstraintError)) throw;
      code = kMessageMacroNotAdded;
      // The error may come from the puts, after the add has given an object; dropping it keeps the
      // result empty whenever a code is reported.
      made.Release();
      platform::MacroClearLastError();
    }
  }
  // A count above 5 means that the sixth argument is there. On success it gets an empty value,
  // which wipes a code left from an earlier call.
  if (args.GetCount() > 5) {
    MacroValue written;
    if (code != 0) written.SetLong(code);
    args.CopyArg(5, written);
  }
  result.Reset();
  if (made.Get()) result.SetObject(made.Get(), automation::kObjectAddRef);
}

// The system form has no window caption, so the flags are argument 3.
void MavoAddSMac(MacroArgList& args, MacroValue& result) { AnswerCode(CheckAndAdd(LoadedSystemMacros(), args, 3), result); }

// Argument 3 is the window caption, with empty text for the current document, which moves the
// flags to argument 4. Both references live here because CheckAndAdd works on the borrowed
// collection.
void MavoAddDMac(MacroArgList& args, MacroValue& result) {
  MacroObjectRef document, macros;
  AnswerCode(CheckAndAdd(DocumentMacrosOf(ArgText(args, 3), document, macros), args, 4), result);
}

void MavoCheckSMacName(MacroArgList& args, MacroValue& result) {
  AnswerCode(CheckName(GetSystemMacros(), ArgText(args, 0)), result);
}

void MavoCheckDMacName(MacroArgList& args, MacroValue& result) {
  MacroObjectRef document, macros;
  // Argument 1 is the caption. Without a collection the host's check is not called, and the answer
  // is the same code as for a failed add.
  IUvraObject* collection = DocumentMacrosOf(ArgText(args, 1), document, macros);
  AnswerCode(collection ? CheckName(collection, ArgText(args, 0)) : kMessageMacroNotAdded, result);
}

// A name in any width and case of the five automatic names gets their one
// spelling; any other text is written back as it was.
void MavoCorrectMacName(MacroArgList& args, MacroValue&) {
  const MacroValueRecord* value = args.GetArg(0);
  // A variable passed by reference is followed one step to its value. What is not a string after
  // that is left alone.
  if (platform::MacroTypeOf(value->tag) == platform::kMacroReference && value->payload.ref.target) {
    value = value->payload.ref.target;
  }
  if (platform::MacroTypeOf(value->tag) != platform::kMacroString) return;
  const std::u16string text = ValueText(*value);
  std::u16string folded;
  // Converted one character at a time, since one full-width character can become two half-width
  // ones, such as a voiced katakana and its mark; hence the buffer of two. For example, "ａｕｔｏＮｅｗ"
  // folds to "AUTONEW", matches the second row and is written back as "AutoNew".
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t out[2];
    const int n = platform::ConvertWidth(&text[i], 1, platform::kWidthToHalf, out);
    for (int k = 0; k < n; ++k) folded.push_back(platform::UvraUpper(out[k]));
  }
  std::u16string_view answer = text;
  for (const auto& names : kAutoNames) {
    if (folded == names[0]) {
      answer = names[1];
      break;
    }
  }
  // The view may point into text or into the name table; the copy gives it the c_str that
  // MacroStringRef is built from.
  const std::u16string kept(answer);
  MacroValue written;
  written.SetString(MacroStringRef(kept.c_str()));
  args.CopyArg(0, written);
}

// A name that is not in the table answers -1.
void ConvertMacroNameToType(MacroArgList& args, MacroValue& result) { result.SetLong(FormatCodeOfName(ArgText(args, 0))); }

// A code that is not in the table answers an empty string.
void ConvertTypeToMacroName(MacroArgList& args, MacroValue& result) {
  const std::u16string name(FormatNameOfCode(args.GetArg(0)->ToLong()));
  result.SetString(MacroStringRef(name.c_str()));
}

void MavoChangeSetting(MacroArgList& args, MacroValue&) {
  const std::int32_t kind = args.GetArg(0)->ToLong();
  // Kind 0 takes the first element, kinds 1 and 2 share the second. Any other number shows the
  // message and ends without loading settings.
  const char16_t* element = kind == 0 ? kSettingElement0 : (kind == 1 || kind == 2) ? kSettingElement1 : nullptr;
  if (!element) {
    CallGlobalFunction(kDebugMsgBox, nullptr, {MacroCallArg::Text(kBadSetting)});
    return;
  }
  MacroObjectRef projects, system, elements, found;
  // Read from the inside out: the projects object, its SystemCurrent, then Elements. The
  // collection's default member picks the element by name, and the text of its Script property is
  // what LoadSettings receives.
  IUvraObject* all = GetObjectProperty(
      GetObjectProperty(TakeGlobalObject(kHostProjects, projects), kSystemCurrent, system), kElements, elements);
  MacroValue item;
  CallDefaultMember(all, item, {MacroCallArg::Text(element)});
  const std::u16string script = GetTextProperty(TakeObject(item, found), kScript);
  MacroObjectRef application, workPlace;
  static_cast<void>(CallMethodByName(GetObjectProperty(TakeGlobalObject(kHostApplication, application), kWorkPlace, workPlace),
                                     kLoadSettings, nullptr, {MacroCallArg::Text(script.c_str())}));
}

void MavoCheckMacTool(MacroArgList&, MacroValue& result) {
  bool answer = true;
  try {
    MacroObjectRef registry;
    MacroValue read;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostRegistry, registry), kRegGetArray, &read,
                                       {MacroCallArg::Text(kToolKey)}));
    MacroValue entry;
    // The array has two dimensions, the key first and then the entry name. An element that cannot
    // be fetched answers false, just as one holding false does.
    answer = GetArrayElement(read, entry, {MacroCallArg::Text(kToolKey), MacroCallArg::Text(kToolEntry)}) &&
             entry.ToBool();
  } catch (const MacroRuntimeError&) {
    // An error on the way counts as true, so it is removed from the engine and does not reach the
    // macro.
    platform::MacroClearLastError();
    answer = true;
  }
  result.SetBool(answer ? 1 : 0);
}

void XovCheckEscortName(MacroArgList& args, MacroValue& result) {
  const std::u16string name = ArgText(args, 0);
  bool found = false;
  // The comparison is exact, so a name in another case or width is not found.
  for (const std::u16string_view form : kEscortFormNames) found = found || name == form;
  result.SetBool(found ? 1 : 0);
}

void MavoSaveSystemMacro(MacroArgList& args, MacroValue& result) {
  // Nothing to save before the collection is made.
  if (!GetSystemMacrosIfMade()) {
    result.SetLong(0);
    return;
  }
  // The argument is passed on as a number and the save's own answer becomes the result.
  result.SetLong(SaveSystemMacroFile(args.GetArg(0)->ToLong()));
}

// This is more than a query: each call runs LoadMacroFileList and answers what that returns.
void MavoCheckMacroFileVersion(MacroArgList&, MacroValue& result) { result.SetLong(LoadMacroFileList()); }

// Replaces the whole parameter; nothing of the former value is merged into the new one.
void SetDocumentButton(const MacroValueRecord& value) {
  MacroValue& parameter = DocumentButtonParameter();
  parameter.Reset();
  platform::MacroCopyValue(parameter, value);
}

// With a true argument 2 the array holds just the mark 2 at index 1, and arguments 0 and 1 are not
// read. Otherwise index 1 gets the name and index 2 the number: ("A", 3, false) stores "A" and 3
// and picks the run command.
void DocButClick(MacroArgList& args, MacroValue&) {
  MacroValue array;
  array.MakeArray();
  const char16_t* command = kButtonRun;
  if (args.GetArg(2)->ToBool()) {
    SetArrayElement(array, MacroCallArg::Long(kButtonChangeMark), {MacroCallArg::Long(1)});
    command = kButtonChange;
  } else {
    MacroValue name, number;
    name.CopyViewDeref(*args.GetArg(0));
    number.CopyViewDeref(*args.GetArg(1));
    const std::u16string text = ValueText(name);
    SetArrayElement(array, MacroCallArg::Text(text.c_str()), {MacroCallArg::Long(1)});
    SetArrayElement(array, MacroCallArg::Long(number.ToLong()), {MacroCallArg::Long(2)});
  }
  // Stored before the command starts, so that GETCSTBT already answers the new array while it
  // runs.
  SetDocumentButton(array);
  RunCommandWhenEnabled(command, 1);
}

// Sets the parameter from argument 0 without starting a command.
void SetCstBt(MacroArgList& args, MacroValue&) {
  MacroValue value;
  value.CopyViewDeref(*args.GetArg(0));
  SetDocumentButton(value);
}

// Reading does not use the parameter up: it stays until it is next set or released.
void GetCstBt(MacroArgList&, MacroValue& result) {
  result.Reset();
  platform::MacroCopyValue(result, DocumentButtonParameter());
}

}  // namespace

// Searches in table order with an exact comparison, so the first of two equal names would win.
std::int32_t FormatCodeOfName(std::u16string_view name) {
  for (const FormatName& row : kFormatNameTable) {
    if (row.name == name) return row.code;
  }
  return -1;
}

// If two names shared a code, the earlier row would be answered, and a name turned into a code and
// back could come out as the other one.
std::u16string_view FormatNameOfCode(std::int32_t code) {
  for (const FormatName& row : kFormatNameTable) {
    if (row.code == code) return row.name;
  }
  return {};
}

void RecordCIDQuestion(std::int32_t a, std::int32_t b) {
  // Only the pair a = 221, b = 3 calls the host function; (3, 221) or (221, 0) does nothing.
  if (b == kQuestionShift && a == kQuestionCommand) CallGlobalFunction(kRecordQuestion, nullptr);
}

// The variable itself remains, so a later DOCBUTCLICK or SETCSTBT can fill it again.
void ReleaseDocumentButtonParameter() { DocumentButtonParameter().Reset(); }

// Macros reach the functions by these names, and the functions read their arguments by position.
// Changing a name or the order of arguments therefore changes what existing macros must write.
void BindMacroManagementFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_ADDMAC", &MavoAddMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_ADDSMAC", &MavoAddSMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_ADDDMAC", &MavoAddDMac));
  static_cast<void>(BindLibraryFunction(u"MAVO_CHECKSMACNAME", &MavoCheckSMacName));
  static_cast<void>(BindLibraryFunction(u"MAVO_CHECKDMACNAME", &MavoCheckDMacName));
  static_cast<void>(BindLibraryFunction(u"MAVO_CORRECTMACNAME", &MavoCorrectMacName));
  static_cast<void>(BindLibraryFunction(u"MAVO_CONVERTMACRONAMETOTYPE", &ConvertMacroNameToType));
  static_cast<void>(BindLibraryFunction(u"MAVO_CONVERTTYPETOMACRONAME", &ConvertTypeToMacroName));
  static_cast<void>(BindLibraryFunction(u"MAVO_CHANGESETTING", &MavoChangeSetting));
  static_cast<void>(BindLibraryFunction(u"MAVO_CHECKMACTOOL", &MavoCheckMacTool));
  static_cast<void>(BindLibraryFunction(u"XOVCHECKESCORTNAME", &XovCheckEscortName));
  static_cast<void>(BindLibraryFunction(u"MAVO_SAVESYSTEMMACRO", &MavoSaveSystemMacro));
  static_cast<void>(BindLibraryFunction(u"MAVO_CHECKMACROFILEVERSION", &MavoCheckMacroFileVersion));
  static_cast<void>(BindLibraryFunction(u"DOCBUTCLICK", &DocButClick));
  static_cast<void>(BindLibraryFunction(u"SETCSTBT", &SetCstBt));
  static_cast<void>(BindLibraryFunction(u"GETCSTBT", &GetCstBt));
}

}  // namespace mavo::mavolib
