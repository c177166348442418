/*
 * Turns a path text or a load description into one LoadRequest and carries it through
 * LoadDocument, whose steps depend on their order. A request without a file object goes through
 * ManageDocumentFile, which opens the shared document file; that object then answers the questions
 * on type, password and read-only state, while the editor itself loads by path. Once the editor
 * has answered, the file object is closed whether the load worked or not. The pending HTML load
 * type and the service slots are module state that outlives a request.
 */
#include "macro-library/files/document_load.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_state.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/installed_components.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/type_names.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr std::uint32_t kMessageReadOnlyCopy = 0x01030842;
constexpr std::uint32_t kMessageReadOnlyFile = 0x01030843;
constexpr std::uint32_t kMessageResultTwenty = 0x01052722;
constexpr std::int32_t kEditToolReplace = 0x10;
// Has the value of kEditToolReplace but is a bit of xovFileSystemInfo, not of the edit-tool mode,
// so the two are not interchangeable.
constexpr std::int32_t kSystemReadOnly = 0x10;
// These three are the modes LoadDocument picks itself. With errorOut the caller's mode request is
// passed on as it is, so 0 or 1 can reach the editor too.
constexpr std::int32_t kModeReadOnly = 3;
constexpr std::int32_t kModeNormal = 4;
constexpr std::int32_t kModeEditTool = 2;
constexpr std::int32_t kHtmlAsText = 2;
constexpr std::int32_t kHtmlTypeGrayId = 229;
constexpr std::int32_t kFormatInitialized = 7;
constexpr std::int32_t kDescriptionElements = 9;
constexpr char16_t kLoadCodeList[] = u"MavoV8.0Load";
// Compared with the type code of the document after the load; a code not listed here runs no auto
// macro.
constexpr std::int32_t kAutoLoadCodes[] = {0, 1, 50, 51, 60, 61, 70, 71};

// A type of its own: ModuleState keeps one state per type.
struct PendingHtmlLoadType {
  std::u16string text;
};
std::u16string& HtmlLoadType() { return ModuleState<PendingHtmlLoadType>().text; }

LoadServiceSlots gLoadServices;

// What a load description says, its defaults those of a plain path.
struct LoadRequest {
  std::u16string path;
  IUvraObject* file = nullptr;  // the object handed in or the checked shared one
  MacroObjectRef fileHolder;
  std::u16string password;
  // True for a non-empty password only: an empty element 2 counts as not given, so
  // ManageDocumentPassword is still asked.
  bool passwordGiven = false;
  std::int32_t type = 0;
  std::u16string typeText;
  bool typeIsText = false;
  std::int32_t form = 0;
  std::int32_t fast = 1;
  std::int32_t forced = 0;
  std::int32_t modeRequest = 0;
  std::u16string codeSet;
  MacroValue working;  // the copy the recent files get
};

// A missing element and an empty one both give the fallback, so a description may be short. A 0
// that is present is kept: Fast given as 0 stays 0 although its default is 1.
std::int32_t ElementLong(const MacroValueRecord& array, std::int32_t i, std::int32_t fallback) {
  MacroValue v;
  if (!ArrayElement(array, i, v) || v.Type() == kMacroEmpty) return fallback;
  return v.ToLong();
}

// Elements 1 to 9 of the description, element 2 blanked and element 1 the path.
void MakeWorkingCopy(const MacroValueRecord& spec, LoadRequest& r) {
  r.working.Reset();
  r.working.MakeArray();
  for (std::int32_t i = 1; i <= kDescriptionElements; ++i) {
    MacroValue v;
    if (!ArrayElement(spec, i, v)) continue;
    MacroValue copy;
    MacroCopyValue(copy, v);
    PutElement(r.working, i, copy);
  }
  // These two puts must follow the loop, which has just copied the caller's own element 1, perhaps
  // an object, and the password into the same slots. The recent files get neither.
  PutElementText(r.working, 1, r.path);
  PutElementText(r.working, 2, u"");
}

// After the open check of a plain path: path, empty text, LoadFileType,
// Form, Fast, Forced, the mode request, false, TextCodeSet.
void RebuildWorkingCopy(LoadRequest& r) {
  // Starts afresh because ReadSpec left either a bare text or a copy made before the check, and
  // the mode request may have become 1 since then.
  r.working.Reset();
  r.working.MakeArray();
  PutElementText(r.working, 1, r.path);
  PutElementText(r.working, 2, u"");
  if (r.typeIsText) {
    PutElementText(r.working, 3, r.typeText);
  } else {
    PutElementLong(r.working, 3, r.type);
  }
  PutElementLong(r.working, 4, r.form);
  PutElementLong(r.working, 5, r.fast);
  PutElementLong(r.working, 6, r.forced);
  PutElementLong(r.working, 7, r.modeRequest);
  MacroValue no;
  no.SetBool(0);
  PutElement(r.working, 8, no);
  PutElementText(r.working, 9, r.codeSet);
}

void ReadSpec(const MacroValueRecord& spec, LoadRequest& r) {
  // A text leaves the struct's defaults in force: type 0, form 0, fast 1, no password and no code
  // set.
  if (!IsArrayValue(spec)) {
    r.path = ValueText(ResolvedValue(spec));
    r.working.Reset();
    SetText(r.working, r.path);
    return;
  }
  MacroValue first;
  static_cast<void>(ArrayElement(spec, 1, first));
  // An object handed in sets r.file, and that makes LoadDocument skip the open check. Its holder
  // lives in the request because first ends with this function.
  if (IsObjectValue(first)) {
    r.file = ArgumentObject(first, r.fileHolder);
    r.path = GetTextProperty(r.file, u"FullName");
  } else {
    r.path = ValueText(first);
  }
  MacroValue password;
  if (ArrayElement(spec, 2, password)) r.password = ValueText(password);
  r.passwordGiven = !r.password.empty();
  MacroValue type;
  // A type given as text stays a text for the editor and for the recent files; the code from
  // LoadTypeCode is not sent in its place.
  if (ArrayElement(spec, 3, type) && type.Type() == kMacroString) {
    r.typeIsText = true;
    r.typeText = ValueText(type);
    r.type = LoadTypeCode(r.typeText);
  } else {
    r.type = ElementLong(spec, 3, 0);
  }
  r.form = ElementLong(spec, 4, 0);
  r.fast = ElementLong(spec, 5, 1);
  r.forced = ElementLong(spec, 6, 0);
  r.modeRequest = ElementLong(spec, 7, 0);
  MacroValue codeSet;
  // Anything but a text is passed over and leaves the code set empty, which LoadDocument later
  // fills with the default.
  if (ArrayElement(spec, 9, codeSet) && codeSet.Type() == kMacroString) r.codeSet = ValueText(codeSet);
  MakeWorkingCopy(spec, r);
}

void Report(std::uint32_t message, std::int32_t* errorOut) {
  if (errorOut) {
    *errorOut = static_cast<std::int32_t>(message);
  } else {
    static_cast<void>(ShowErrorMessage(message, nullptr, 1, false));
  }
}

bool IsTemplate(IUvraObject* file) {
  // The word counts anywhere in TYPE, in this exact case. The length test only spares the search
  // for texts shorter than its eight letters.
  const std::u16string type = GetTextProperty(file, u"TYPE");
  return type.size() >= 8 && type.find(u"Template") != std::u16string::npos;
}

// The last component of the document's own full name (with Direct).
std::u16string DirectCaptionName(IUvraObject* document) {
  MacroObjectRef information;
  const std::u16string full = GetTextProperty(GetObjectProperty(document, u"Information", information), u"FullName");
  MacroValue parts;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"GetPathArray", &parts, {MacroCallArg::Text(full.c_str())}));
  // The parts count from 1, so the last one stands at the index equal to the count; an empty array
  // gives an empty name.
  const std::int32_t n = ArrayCount(parts);
  MacroValue last;
  return n > 0 && ArrayElement(parts, n, last) ? ValueText(last) : std::u16string();
}

void OpenFrameEditDialog() {
  MacroValue options;
  options.MakeArray();
  MacroValue modal, lock;
  modal.SetBool(0);
  lock.SetBool(1);
  automation::MacroArray::SetByKey(options, u"Modal", modal);
  automation::MacroArray::SetByKey(options, u"Lock", lock);
  CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(u"HtmFrmEd"), MacroCallArg::Array(&options), MacroCallArg::Empty()});
}

bool RunsAutoLoad(std::int32_t code) {
  for (std::int32_t c : kAutoLoadCodes) {
    if (c == code) return true;
  }
  return false;
}

// ---- By-name functions --------------------------------------------------------

void FilerNewLoad(MacroArgList& args, MacroValue& result) {
  MacroValue spec;
  CopyArgumentValue(args, 0, spec);
  // Without errorOut the load shows its own messages, and kLoadModeDecide leaves the mode to the
  // description: a non-zero element 7 means read only.
  const std::int32_t answer = LoadDocument(spec, nullptr, kLoadModeDecide, false, kHtmlReadTypeKeep);
  result.Reset();
  result.SetLong(answer);
}

// The text stays until it is replaced, cleared or released; GetHtmlLoadType does not use it up.
void MavoSetHtmlLoadType(MacroArgList& args, MacroValue&) { HtmlLoadType() = ArgumentText(args, 0); }

}  // namespace

// Returned by reference, so the slots a caller fills are the very ones LoadDocument calls.
LoadServiceSlots& LoadServices() { return gLoadServices; }

bool IsBackupFileName(const std::u16string& path) {
  const std::u16string ext = GetFileExtension(path);
  // Besides bak, a leading dollar sign is enough: plan.$ab counts as a backup, plan.ab$ does not.
  // The test for empty guards front().
  return EngineExact(ext, u"bak", 2) || (!ext.empty() && ext.front() == u'$');
}

bool IsReadOnlyLoadCandidate(IUvraObject* file) {
  if (IsBackupFileName(GetTextProperty(file, u"FullName"))) return true;
  MacroValue record;
  static_cast<void>(GetPropertyByName(file, u"xovBeforeConvertType", record));
  MacroValue application, major;
  static_cast<void>(GetArrayElement(record, application, {MacroCallArg::Text(u"APPLICATION")}));
  static_cast<void>(GetArrayElement(record, major, {MacroCallArg::Text(u"MAJOR")}));
  // Both parts must fit: major version 9 of this application is a candidate, 8 is not, and a high
  // number from another application is not either.
  return ValueText(application) == u"OV Mavo" && major.ToLong() > 8;
}

bool IsHtmlSourceFile(IUvraObject* file) {
  std::u16string application;
  FileApplication(file, application);
  const MacroStringRef text(application.c_str());
  return text.CompareText(u"HTML", 1) == 0;
}

void GetDefaultTextCodeSet(std::u16string& out) {
  IUvraObject* utility = GetDocumentUtility();
  MacroValue list;
  static_cast<void>(CallMethodByName(utility, u"GetCodeNameList", &list,
                                     {MacroCallArg::Long(1), MacroCallArg::Text(kLoadCodeList)}));
  MacroValue first;
  std::u16string name;
  // Index 0 is the first entry of this list, unlike the description arrays, which count from 1. If
  // there is none, the lookup runs with an empty name.
  if (GetArrayElement(list, first, {MacroCallArg::Long(0)})) name = ValueText(first);
  MacroValue found;
  static_cast<void>(CallMethodByName(utility, u"LookUpCodeNameByName", &found,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1), MacroCallArg::Text(kLoadCodeList)}));
  out = ValueText(found);
}

void ClearHtmlLoadType() { HtmlLoadType().clear(); }
void GetHtmlLoadType(std::u16string& out) { out = HtmlLoadType(); }

// Returns 0 for a loaded document, also where the editor answered 1 to 19. Otherwise it returns
// the open check's code, 1 when no password text was got, 2 for a converter that is off or for the
// editor's 20, or else the editor's own number.
std::int32_t LoadDocument(const MacroValueRecord& spec, std::int32_t* errorOut, std::int32_t loadMode, bool direct,
                          std::int16_t htmlReadType) {
  MacroObjectRef windowHolder, documentHolder;
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowHolder);
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentHolder);
  // 1. The edit-tool flags apply to the first load only.
  const bool embedded = GetBoolProperty(window, u"RunEmbedded");
  const bool keb = GetBoolProperty(document, u"xovKEB");
  const std::int32_t editTool = EditToolMode();
  const bool replacing = (editTool & kEditToolReplace) != 0;
  // Cleared before anything can return, so that a refused or cancelled load does not pass its
  // edit-tool mode to the next one. The local copy serves the rest of this call.
  if (editTool != 0) SetEditToolMode(0);
  // 2. The description.
  LoadRequest r;
  ReadSpec(spec, r);
  // 3. The open check of a plain path.
  if (!r.file && !replacing) {
    // Runs for a plain text and also for a description with a text in element 1. A non-zero answer
    // ends the load and goes back as it came; zero makes the shared object the file of this
    // request.
    IUvraObject* shared = GetSharedDocumentFile();
    std::u16string scratch;
    const MacroValue none;
    const std::int32_t checked = ManageDocumentFile(shared, r.path, kCheckBeforeLoad, scratch, none, errorOut, direct);
    if (checked != 0) return checked;
    r.file = shared;
    // Request 1 later becomes mode 3 under kLoadModeDecide, or stays 1 when errorOut is given. It
    // is set before the rebuild so that the recent files' copy carries it too.
    if (GetLongProperty(shared, u"xovFileSystemInfo") & kSystemReadOnly) r.modeRequest = 1;
    RebuildWorkingCopy(r);
  }
  // 4.
  if (editTool != 0) r.form = 1;
  if (r.path.empty() && r.file) r.path = GetTextProperty(r.file, u"FullName");
  // 5. A file nothing here converts.
  if (!direct && r.file && IsFileConverterDisabled(r.file)) {
    // Closed here because this return comes before the Close of step 17. Only errorOut learns the
    // message; without it the answer 2 is all the caller gets.
    static_cast<void>(CallMethodByName(r.file, u"Close", nullptr));
    if (errorOut) *errorOut = static_cast<std::int32_t>(kMessageConverterOff);
    return 2;
  }
  // 6, 7. The template test and the password.
  const bool isTemplate = !direct && r.file && IsTemplate(r.file);
  if (!direct && r.file && !r.passwordGiven) {
    MacroValue answer;
    ManageDocumentPassword(r.file, answer, editTool > 0);
    // A text, even an empty one, means go on. The long answers for cancelled, wrong and not opened
    // all end the load with 1.
    if (answer.Type() != kMacroString) return 1;
    r.password = ValueText(answer);
  } else if (direct || !r.file) {
    if (!r.passwordGiven) r.password.clear();
  }
  // 8. The load mode: a backup or a newer file is only read.
  std::int32_t mode = 0;
  bool askReadOnly = false;
  // An edit tool settles the mode first and skips the read-only test below.
  if (editTool != 0) {
    mode = kModeEditTool;
  } else if (errorOut) {
    // With errorOut the loadMode argument is not looked at. A request of 0 goes through as 0
    // without the candidate test, which is made for 1 and 4 only.
    mode = r.modeRequest;
    askReadOnly = (mode == 1 || mode == kModeNormal) && r.file;
  } else {
    // An explicit loadMode wins over the request: loadMode 4 with request 1 gives 4, while
    // kLoadModeDecide with request 1 gives 3.
    mode = loadMode != kLoadModeDecide ? loadMode : (r.modeRequest != 0 ? kModeReadOnly : kModeNormal);
    askReadOnly = mode != kModeReadOnly && !direct && r.file;
  }
  if (askReadOnly && IsReadOnlyLoadCandidate(r.file)) {
    mode = kModeReadOnly;
    AlertMessageForCode(kMessageReadOnlyCopy, nullptr);
  }
  // 9. The HTML read type.
  if (htmlReadType != kHtmlReadTypeKeep) {
    static_cast<void>(PutPropertyByName(document, u"xovHtmlReadType", {MacroCallArg::Short(htmlReadType)}));
  }
  MacroObjectRef statusHolder;
  if (IUvraObject* status = TakeGlobalObject(kHostMavoStatus, statusHolder)) {
    MacroValue queued;
    static_cast<void>(CallMethodByName(status, u"GetGrayoutQueue", &queued, {MacroCallArg::Long(kHtmlTypeGrayId)}));
    // Comes after the caller's own read type and so overrides it: a non-zero queue answer leaves
    // the property at 2.
    if (queued.ToLong() != 0) {
      static_cast<void>(PutPropertyByName(document, u"xovHtmlReadType", {MacroCallArg::Short(kHtmlAsText)}));
    }
  }
  // 10. The notice for a read-only file.
  if (!direct && r.file && mode == kModeNormal && GetBoolProperty(r.file, u"ReadOnly") && r.forced != 0 &&
      (!isTemplate || r.form != 0)) {
    // Only a notice, the mode stays 4. It needs a non-zero Forced, and a template needs a non-zero
    // Form as well.
    AlertMessageForCode(kMessageReadOnlyFile, nullptr);
  }
  // 11, 12.
  MacroObjectRef cursor;
  if (!direct) cursor.Attach(BeginFileWait(1), false);
  if (r.file) static_cast<void>(CallMethodByName(r.file, u"xovDocClose", nullptr));
  // Filled in after the working copy was made, so the recent files keep an empty code set and not
  // the default found now.
  if (r.codeSet.empty()) GetDefaultTextCodeSet(r.codeSet);
  if (r.file) {
    MacroObjectRef application, workPlace;
    static_cast<void>(CallMethodByName(
        GetObjectProperty(TakeGlobalObject(kHostApplication, application), u"WorkPlace", workPlace), u"Dispel", nullptr));
  }
  // 13. The editor's load; it takes the file by its path.
  MacroValue answer;
  if (replacing) {
    // A replacement sends only the path and the mode; password, type and code set have no place in
    // this call.
    static_cast<void>(CallMethodByName(document, u"xovReplaceDocumentInformation", &answer,
                                       {MacroCallArg::Text(r.path.c_str()), MacroCallArg::Empty(), MacroCallArg::Long(mode)}));
  } else {
    const MacroCallArg type = r.typeIsText ? MacroCallArg::Text(r.typeText.c_str()) : MacroCallArg::Long(r.type);
    // keb was read before step 15 can set xovKEB. An edit tool's first load in a window that is
    // not embedded therefore goes through Load, and one that finds the property set through
    // LoadCopy.
    static_cast<void>(CallMethodByName(
        document, embedded || keb ? u"LoadCopy" : u"Load", &answer,
        {MacroCallArg::Text(r.path.c_str()), MacroCallArg::Text(r.password.c_str()), type,
         MacroCallArg::Text(r.codeSet.c_str()), MacroCallArg::Long(r.form), MacroCallArg::Long(r.fast),
         MacroCallArg::Long(r.forced), MacroCallArg::Long(mode), MacroCallArg::Bool(false)}));
  }
  // Overwritten at its own length as soon as the editor has answered; nothing below reads the
  // password.
  r.password.assign(r.password.size(), u'\0');
  std::int32_t result = answer.ToLong();
  // Written before the flag bit is cleared, so the caller has the raw answer unless a message
  // number replaces it below.
  if (errorOut) *errorOut = result;
  EndLoadWait(cursor);
  // 14. The flag bit is reported once and the load goes on.
  if ((result & kResultFlagBit) && result < 0xFFFF) {
    // A result of 0x800A is reported, becomes 10 and then counts as loaded with notes. The upper
    // bound in the test leaves larger values, message numbers among them, as they came.
    result &= ~kResultFlagBit;
    Report(kMessageResultFlag, errorOut);
  }
  const bool loaded = result >= 0 && result <= 19;
  if (loaded) {
    // 15.
    if (editTool != 0) static_cast<void>(PutPropertyByName(document, u"xovKEB", {MacroCallArg::Bool(true)}));
    bool numbered = true;
    // For 0 and 10 the mode decides, and a template with form 0 is not numbered even when read
    // only. Results 1 to 9 and 11 to 19 keep the true set above.
    if (result == 0 || result == 10) numbered = isTemplate && r.form == 0 ? false : mode == kModeReadOnly;
    const std::u16string name = direct ? DirectCaptionName(document) : GetTextProperty(document, u"Name");
    if (editTool == 0 && !keb) CallShellService(gLoadServices.setDocumentWindowCaption, name, numbered);
    if (result >= 10 && !errorOut) static_cast<void>(ShowErrorMessage(kMessageLoadedWithNotes, nullptr, 1, false));
    result = 0;
  } else if (result == 20) {
    // 16.
    result = 2;
    // Unlike the failures below, 20 shows no box when errorOut is missing; the returned 2 is then
    // the only sign.
    if (errorOut) *errorOut = static_cast<std::int32_t>(kMessageResultTwenty);
  } else if (!errorOut) {
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(result), nullptr, 1, false));
  }
  // 17.
  if (r.file) static_cast<void>(CallMethodByName(r.file, u"Close", nullptr));
  if (direct) CallShellService(gLoadServices.closeDialUpConnections);
  // 18.
  if (loaded) {
    if (editTool == 0) CallShellService(gLoadServices.addRecentFile, static_cast<const MacroValueRecord&>(r.working));
    if (!direct) {
      CallShellService(ShellServices().changeTbxScreenMode);
      CallShellService(ShellServices().changeTbxScreenType);
      CallShellService(ShellServices().setTbxCtrlTableParaStyle);
      CallShellService(gLoadServices.refreshPostcardToolBox, 2);
      CallShellService(gLoadServices.showDocumentNameInToolBox);
      CallShellService(gLoadServices.refreshHyperlinkButtons);
    }
    if (GetBoolProperty(document, u"xovIsFrameHtmlFile")) {
      // This return leaves out the auto macro, FormatInitialized and the search dialogs of step
      // 19.
      OpenFrameEditDialog();
      return result;
    }
    if (!direct) {
      // Asked of the loaded document and not taken from r.type, which may still be the default 0.
      const std::int32_t code = DocumentTypeCode(GetTextProperty(document, u"Type"));
      if (RunsAutoLoad(code) && editTool == 0) RunAutoMacro(kAutoLoad);
      if (code != kTypeText) static_cast<void>(PutPropertyByName(window, u"FormatInitialized", {MacroCallArg::Long(kFormatInitialized)}));
    }
  }
  // 19.
  CallShellService(ShellServices().openSummarizeSearchDialog, 1, 1);
  // Both dialogs are called after a failed load as well.
  CallShellService(ShellServices().openSgmlSearchDialog, 1);
  return result;
}

// The swap hands the buffer over to a temporary that frees it; clear alone may keep the memory.
void ReleaseDocumentLoadState() { std::u16string().swap(HtmlLoadType()); }

void BindDocumentLoadFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERNEWLOAD", &FilerNewLoad));
  static_cast<void>(BindLibraryFunction(u"MAVO_SETHTMLLOADTYPE", &MavoSetHtmlLoadType));
}

}  // namespace mavo::mavolib
