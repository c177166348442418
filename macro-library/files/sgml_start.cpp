/*
 * Starts the editor on the SGML document named by a request. A start takes over an untouched
 * window or makes one, runs the SGML project's macro function, registers the report target, lets
 * the SGML object preload the document and then refreshes the caption; a step that fails ends it.
 * The entry function holds the SGML system library around all this, and after a failure closes the
 * window and may quit the application. Whether it quits depends on a window count shared by the
 * module, which has to be marked before the start opens a window.
 */
#include "macro-library/files/sgml_start.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_services.h"
#include "macro-library/commandui/screen_settings.h"
#include "macro-library/commandui/system_libraries.h"
#include "macro-library/commandui/toolbox/screen_controls.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/load_commands.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kSgmlSystemLibrary = 14;
constexpr std::int32_t kNoAutomaticMacro = 0;
constexpr std::int32_t kPreloadFollowUpBits = 0x0F;
constexpr std::int32_t kScreenTypeEdit = 1;
constexpr std::int32_t kScreenTypeNew = 2;
constexpr std::uintptr_t kReportStartFailed = 100;
constexpr std::int32_t kLoadFlags = 1;
constexpr std::int32_t kNoBaseline = -1;

// The mark stays until it is set again, so it also applies to later starts.
std::int32_t gWindowBaseline = kNoBaseline;

IUvraObject* Global(const char16_t* name, MacroObjectRef& holder) { return TakeGlobalObject(name, holder); }

// The current window holds an untouched new document of its own.
bool IsReusableEmptyWindow() {
  // Without a window there is no current window or document to ask, so the count is tested first.
  if (HostWindowCount() < 1) return false;
  MacroObjectRef windowHolder, documentHolder;
  IUvraObject* window = Global(kHostWindow, windowHolder);
  IUvraObject* document = Global(kHostDocument, documentHolder);
  return GetBoolProperty(document, u"IsEmpty") && GetBoolProperty(document, u"xovIsNew") &&
         !GetBoolProperty(window, u"RunEmbedded") && !GetBoolProperty(document, u"xovKEB");
}

// The pointer is meant for use while the caller's two holders live, since they hold the document
// and its SGML object.
IUvraObject* SgmlObject(MacroObjectRef& documentHolder, MacroObjectRef& sgmlHolder) {
  return GetObjectProperty(Global(kHostDocument, documentHolder), u"SGML", sgmlHolder);
}

// A null object answers false, so callers can test for a member without a null check of their own.
bool Knows(IUvraObject* object, const char16_t* member) {
  return object && object->MemberNumberOfName(member) >= 0;
}

// Looks up the current document on each call, so after a load it marks the document that is now in
// the window.
void SetDocumentTrue(const char16_t* property) {
  MacroObjectRef document;
  static_cast<void>(PutPropertyByName(Global(kHostDocument, document), property, {MacroCallArg::Bool(true)}));
}

// With a path: the DTD loaded into the window under its file name, and the
// document verified when asked; false without a path.
bool OpenSgmlDtd(const std::u16string& path, bool verify) {
  if (path.empty()) return false;
  std::u16string name = path;
  MacroValue parts, file;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())}));
  // The name falls back to the whole path when the split gives no array or no FILE element.
  if (IsArrayValue(parts) && GetArrayElement(parts, file, {MacroCallArg::Text(u"FILE")})) name = ValueText(file);
  MacroValue data, params;
  data.MakeArray();
  params.MakeArray();
  PutElementText(params, 1, path);
  // Elements 3 to 8 are set to false one by one; 2 and 9 are left unset.
  for (std::int32_t i = 3; i <= 8; ++i) {
    MacroValue no;
    no.SetBool(0);
    PutElement(params, i, no);
  }
  PutElementText(params, 10, name);
  PutElement(data, 3, params);
  static_cast<void>(LoadDocumentIntoWindow(data, kLoadFlags, false));
  if (verify) {
    MacroObjectRef documentHolder, sgmlHolder;
    // The SGML object is fetched after the load, so the check runs on the document just loaded and
    // not on the one before it.
    IUvraObject* sgml = SgmlObject(documentHolder, sgmlHolder);
    if (Knows(sgml, u"VERIFY")) static_cast<void>(CallMethodByName(sgml, u"VERIFY", nullptr));
  }
  return true;
}

// The editor's preload of the document and what its answer asks for next;
// -1 when the SGML object has no preload or the answer names no follow-up.
std::int32_t PreloadSgmlDocument(const SgmlStartRequest& r) {
  MacroObjectRef documentHolder, sgmlHolder;
  IUvraObject* sgml = SgmlObject(documentHolder, sgmlHolder);
  MacroValue answer;
  // The two calls differ in the document type, which PreLoadEx does not take: with that form
  // r.docType has no effect on the preload.
  if (Knows(sgml, u"PreLoadEx2")) {
    static_cast<void>(CallMethodByName(sgml, u"PreLoadEx2", &answer,
                                       {MacroCallArg::Text(r.document.c_str()), MacroCallArg::Text(r.dsf.c_str()),
                                        MacroCallArg::Text(r.dtd.c_str()), MacroCallArg::Text(r.docType.c_str()),
                                        MacroCallArg::Long(r.flags)}));
  } else if (Knows(sgml, u"PreLoadEx")) {
    static_cast<void>(CallMethodByName(sgml, u"PreLoadEx", &answer,
                                       {MacroCallArg::Text(r.document.c_str()), MacroCallArg::Text(r.dsf.c_str()),
                                        MacroCallArg::Text(r.dtd.c_str()), MacroCallArg::Long(r.flags)}));
  } else {
    return -1;
  }
  const std::int32_t code = answer.ToLong();
  if (code < 0) return code;
  // The low four bits choose the follow-up, while the whole code is returned for the caption. An
  // answer of 0x12 gives 0x12 & 0x0F = 2, a new document, and 0x12 goes back. Low bits of 3 to 15
  // match no case and end the start with -1.
  switch (code & kPreloadFollowUpBits) {
    case kSgmlPreloadReady:
      ChangeScreenType(kScreenTypeEdit);
      SetDocumentTrue(u"xovProhibitSaveBackup");
      SetDocumentTrue(u"Saved");
      return code;
    case kSgmlPreloadOpenDtd:
      // DTDPath is read before the load puts another document in the window. An empty path loads
      // nothing, yet the start still counts as done because the answer is dropped.
      static_cast<void>(OpenSgmlDtd(GetTextProperty(sgml, u"DTDPath"), true));
      ChangeScreenType(kScreenTypeEdit);
      SetDocumentTrue(u"Saved");
      return code;
    case kSgmlPreloadNewDocument: {
      ChangeScreenType(kScreenTypeNew);
      SetDocumentTrue(u"xovProhibitSaveBackup");
      SetDocumentTrue(u"Saved");
      // The current window becomes current again.
      MacroObjectRef windows, window;
      static_cast<void>(PutPropertyRefByName(Global(kHostWindows, windows), u"Current",
                                             {MacroCallArg::Object(Global(kHostWindow, window))}));
      return code;
    }
    default:
      return -1;
  }
}

bool StartInWindow(const SgmlStartRequest& r) {
  // A new window is made only when the current one cannot be taken over, which keeps the start
  // from leaving an empty window beside the document.
  if (!IsReusableEmptyWindow() && !NewEditorWindow(kNoAutomaticMacro, nullptr)) return false;
  MacroValue project;
  CallGlobalFunction(u"SGMLProjectStart", &project);
  // The macro function has to answer an object; any other type ends the start before a target is
  // registered or a document loaded.
  if (project.Type() != platform::kMacroObject) return false;
  // Registered ahead of the preload. This is the one failure reported to the target from here; the
  // others just give false.
  if (!SetDocumentReportTarget(static_cast<std::uint32_t>(r.flags), r.reportTo, r.reportId)) {
    static_cast<void>(BroadcastReportMessage(r.reportTo, kReportStartFailed, r.reportId));
    return false;
  }
  const std::int32_t code = PreloadSgmlDocument(r);
  if (code < 0) return false;
  // The window takes the document's name (numbered when the answer says
  // so); the DTD opened in its place named the window already.
  static_cast<void>(RefreshDocumentCaption(0, code));
  return true;
}

}  // namespace

// The library is acquired once and released once on either way out, by return or by exception, and
// the two calls must stay paired.
bool SgmlProjectStart(const SgmlStartRequest& request) {
  AcquireSystemLibraryKind(kSgmlSystemLibrary);
  // The window of a start that did not come about goes again, and with it
  // the application when no window is left (unless the start began with none).
  const auto giveUp = [] {
    MacroObjectRef window, application;
    if (HostWindowCount() > 0) static_cast<void>(CallMethodByName(Global(kHostWindow, window), u"Close", nullptr));
    // With a baseline of 0 the program had no window before the start, so it keeps running without
    // one. With -1 or 2 it quits once the count is 0.
    if (HostWindowCount() == 0 && gWindowBaseline != 0) {
      static_cast<void>(CallMethodByName(Global(kHostApplication, application), u"Quit", nullptr));
    }
  };
  bool ready = false;
  try {
    ready = StartInWindow(request);
    if (!ready) giveUp();
    // Runs after a failed start as well, and while the library is still held.
    CallGlobalFunction(u"SGMLClear", nullptr);
  } catch (...) {
    // If the clearing throws after a good start, ready is already true and the document's window
    // stays open.
    if (!ready) {
      try {
        giveUp();
      } catch (...) {
        // The first error is the one the start reports.
      }
    }
    ReleaseSystemLibraryKind(kSgmlSystemLibrary);
    throw;
  }
  ReleaseSystemLibraryKind(kSgmlSystemLibrary);
  return ready;
}

// Must run before the start makes its window, or that window would be counted. A set flag with no
// window open gives 0, which differs from the -1 of no mark.
void SetSgmlWindowBaseline(std::int32_t flag) { gWindowBaseline = flag != 0 ? HostWindowCount() : kNoBaseline; }
std::int32_t SgmlWindowBaseline() { return gWindowBaseline; }
void ResetSgmlStartForTests() { gWindowBaseline = kNoBaseline; }

void BindSgmlStartServices() {
  // The shell reaches the mark and the start through these two pointers, so they have to be bound
  // before it handles an SGML start.
  ShellServices().markSgmlStart = &SetSgmlWindowBaseline;
  ShellServices().startSgmlDocument = &SgmlProjectStart;
}

}  // namespace mavo::mavolib
