/*
 * Decides whether a file is of a wanted version, whether it can be loaded for a given purpose, and
 * which password opens it. Each question has an overload for an object, which holds the rules, and
 * one for a macro value, which resolves the value and opens a path in the shared document file
 * first. The by-name handlers copy their argument and call the value overloads. The password
 * dialogs exchange their data with this code through the filer globals FullName, Password and
 * KEBExec, so these must be set before a dialog opens and cleared after it.
 */
#include "macro-library/files/document_kinds.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_open_check.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_text.h"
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

constexpr std::int32_t kNewestVersion = 8;
constexpr std::int32_t kCaseBlind = 1;
constexpr std::int32_t kExactIgnoringCase = 2;
// The message box answer that shows the password dialog once more; any other answer ends the loop.
constexpr std::int32_t kButtonAgain = 2;
constexpr char16_t kOwnApplication[] = u"OV Mavo";
constexpr char16_t kPasswordDialog[] = u"Password";
constexpr char16_t kConfirmDialog[] = u"Pass確認";
constexpr char16_t kGlobalKebExec[] = u"KEBExec";
constexpr char16_t kGlobalFullName[] = u"FullName";
constexpr char16_t kGlobalPassword[] = u"Password";

// The file a path or an object names: the shared object opened for a path
// (and closed again by the holder), an object as it is.
class OpenedFile {
 public:
  // Borrowed: the holder closes the file but does not release the object. The opened flag may be
  // set only by code that called Open itself, or a file held for another caller would be closed.
  IUvraObject* file = nullptr;
  bool opened = false;
  ~OpenedFile() {
    if (opened) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
  }
};

void SetGlobal(const char16_t* key, const MacroValue& value) {
  MacroValue k;
  SetText(k, key);
  SetFilerGlobal(k, value);
}

void SetGlobalText(const char16_t* key, const std::u16string& text) {
  MacroValue v;
  SetText(v, text);
  SetGlobal(key, v);
}

void SetGlobalBool(const char16_t* key, bool on) {
  MacroValue v;
  v.SetBool(on ? 1 : 0);
  SetGlobal(key, v);
}

// The typed password is read once and not left behind for any macro to read.
std::u16string TakeTypedPassword() {
  MacroValue k, v;
  SetText(k, kGlobalPassword);
  GetFilerGlobal(k, v);
  const std::u16string typed = ValueText(v);
  SetGlobal(kGlobalPassword, MacroValue());
  return typed;
}

// An answer of 0 means the dialog was confirmed; the callers treat all other values as cancelled.
std::int32_t OpenDialog(const char16_t* name) {
  MacroValue answer;
  CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(name), MacroCallArg::Text(u"")});
  return answer.ToLong();
}

// Each output is written only when the record has that element, so the caller must set defaults
// first; with an empty name and 0, a file without a record matches no application.
void ConvertRecord(IUvraObject* file, std::u16string& application, std::int32_t& major) {
  MacroValue record;
  static_cast<void>(GetPropertyByName(file, u"xovBeforeConvertType", record));
  MacroValue v;
  if (GetArrayElement(record, v, {MacroCallArg::Text(u"APPLICATION")})) application = ValueText(v);
  MacroValue m;
  if (GetArrayElement(record, m, {MacroCallArg::Text(u"MAJOR")})) major = m.ToLong();
}

// Asks the file object whether the editor at version 8 can read it; only an answer of exactly 1
// counts as yes.
bool EditorReadsAnyway(IUvraObject* file) {
  MacroValue answer;
  static_cast<void>(CallMethodByName(file, u"xovIsEnableRead", &answer,
                                     {MacroCallArg::Text(kOwnApplication), MacroCallArg::Long(8), MacroCallArg::Long(0)}));
  return answer.ToLong() == 1;
}

bool SameText(const std::u16string& a, const char16_t* b, std::int32_t mode) {
  const MacroStringRef s(a.c_str());
  return s.CompareText(b, mode) == 0;
}

// The password dialog until the typed text is right, the user gives up or
// cancels; right is the test of a typed text.
template <typename Right>
void AskPassword(IUvraObject* file, const std::u16string& fullName, MacroValue& result, Right right) {
  for (;;) {
    // The name is set again in each round, before the dialog that shows it opens.
    SetGlobalText(kGlobalFullName, fullName);
    if (OpenDialog(kPasswordDialog) != 0) {
      // A cancelled dialog may have left typed text in the global, so it is emptied here; on the
      // other way out TakeTypedPassword does that.
      SetGlobal(kGlobalPassword, MacroValue());
      result.Reset();
      result.SetLong(1);
      return;
    }
    const std::u16string typed = TakeTypedPassword();
    if (right(typed)) {
      // The document is closed before the text is returned. The result is then a string, while
      // cancelling gives the number 1 and giving up after a wrong password gives 2, so callers can
      // tell the cases apart by type.
      static_cast<void>(CallMethodByName(file, u"xovDocClose", nullptr));
      SetResultText(result, typed);
      return;
    }
    if (ShowErrorMessage(kMessageWrongPassword, nullptr, 1, false) != kButtonAgain) {
      result.Reset();
      result.SetLong(2);
      return;
    }
  }
}

// ---- By-name functions --------------------------------------------------------

void IsMavoFile(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  // The macro's arguments 1 to 3 are the highest version, the exact flag and the lowest version,
  // in the order the function takes them.
  const std::int32_t answer =
      IsMavoFileOfVersion(value, args.GetArg(1)->ToLong(), args.GetArg(2)->ToBool(), args.GetArg(3)->ToLong());
  result.Reset();
  result.SetBool(answer);
}

void IsMavoCanLoadFile(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  const std::int32_t answer = CanLoadDocumentFile(value, args.GetArg(1)->ToLong());
  result.Reset();
  result.SetBool(answer);
}

// Passes false, so KEBExec stays off while the dialogs of this call are shown.
void FilerManagePassword(MacroArgList& args, MacroValue& result) {
  MacroValue value;
  CopyArgumentValue(args, 0, value);
  MacroValue answer;
  ManageDocumentPassword(value, answer, false);
  result.Reset();
  MacroMoveValue(result, answer);
}

// Compares the typed text with the first argument and needs no file. The answer is 0 for a match
// and 1 both for a cancelled dialog and for giving up.
void FilerManageConfirmPw(MacroArgList& args, MacroValue& result) {
  const std::u16string expected = ArgumentText(args, 0);
  std::int32_t answer = 1;
  while (OpenDialog(kConfirmDialog) == 0) {
    if (TakeTypedPassword() == expected) {
      answer = 0;
      break;
    }
    if (ShowErrorMessage(kMessageWrongPassword, nullptr, 1, false) != kButtonAgain) break;
  }
  // Runs on each way out of the loop, so a cancelled dialog leaves no password in the global
  // either.
  SetGlobal(kGlobalPassword, MacroValue());
  result.Reset();
  result.SetLong(answer);
}

}  // namespace

// The lowest version is tested before the exact flag, so it limits both kinds of check. A highest
// version of -1 stands for 8, but only without the exact flag: with -1 and a minimum of 5, version
// 6 passes and version 4 does not.
std::int32_t IsMavoFileOfVersion(IUvraObject* file, std::int32_t maxVersion, bool exact, std::int32_t minVersion) {
  const std::u16string type = GetTextProperty(file, u"TYPE");
  if (type.size() < 4 || type.find(u"Mavo") == std::u16string::npos) return 0;
  const std::int32_t version = ParseVersionNumber(type);
  if (version < minVersion) return 0;
  if (exact) return version == maxVersion ? 1 : 0;
  return version <= (maxVersion == -1 ? kNewestVersion : maxVersion) ? 1 : 0;
}

std::int32_t IsMavoFileOfVersion(const MacroValueRecord& value, std::int32_t maxVersion, bool exact,
                                 std::int32_t minVersion) {
  const MacroValueRecord& v = ResolvedValue(value);
  if (MacroTypeOf(v.tag) == kMacroEmpty) return 0;
  if (IsObjectValue(v)) {
    MacroObjectRef holder;
    return IsMavoFileOfVersion(ArgumentObject(v, holder), maxVersion, exact, minVersion);
  }
  const std::u16string path = ValueText(v);
  if (path.empty()) return 0;
  OpenedFile opened;
  opened.file = GetSharedDocumentFile();
  // The shared object may already hold a file. If it is the same path, compared without regard to
  // case, it is examined as it stands and left open; for a different one the answer is 0.
  const std::u16string held = GetTextProperty(opened.file, u"FullName");
  if (!held.empty()) {
    // Another caller's file stays where it is.
    if (!EngineExact(held, path, kExactIgnoringCase)) return 0;
  } else {
    MacroValue status;
    static_cast<void>(CallMethodByName(opened.file, u"Open", &status,
                                       {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(0), MacroCallArg::Long(0)}));
    // Set before the status is looked at, so the holder calls Close after a failed open too.
    opened.opened = true;
    if (status.ToLong() != 0) return 0;
  }
  return IsMavoFileOfVersion(opened.file, maxVersion, exact, minVersion);
}

// Purpose 3 needs at least major version 5, the others 3. An own file of major 4 is therefore
// accepted at once for purpose 1, but for purpose 3 it depends on what EditorReadsAnyway says, as
// does a version above 8.
std::int32_t CanLoadDocumentFile(IUvraObject* file, std::int32_t purpose) {
  const std::int32_t lowest = purpose == 3 ? 5 : 3;
  std::u16string application;
  std::int32_t major = 0;
  ConvertRecord(file, application, major);
  if (application == kOwnApplication) {
    if (major >= lowest && major <= kNewestVersion) return 1;
    return EditorReadsAnyway(file) ? 1 : 0;
  }
  if (application == u"Text") {
    // For purpose 4 a text file counts only with the extension TXT in any case; purpose 5 refuses
    // text, and the remaining purposes take it.
    if (purpose == 4) return SameText(GetFileExtension(GetTextProperty(file, u"FullName")), u"TXT", kCaseBlind) ? 1 : 0;
    return purpose == 5 ? 0 : 1;
  }
  if (application == u"OV Bivel") return purpose == 1 || purpose == 2 ? 1 : 0;
  if (SameText(application, u"HTML", kCaseBlind)) return purpose == 4 || purpose == 5 ? 0 : 1;
  // Reached by applications not named above, including an empty name. Purpose 3 takes them unseen,
  // 1, 2 and 4 ask the file object, and other purposes refuse.
  if (purpose == 3) return 1;
  if (purpose == 1 || purpose == 2 || purpose == 4) return EditorReadsAnyway(file) ? 1 : 0;
  return 0;
}

std::int32_t CanLoadDocumentFile(const MacroValueRecord& value, std::int32_t purpose) {
  const MacroValueRecord& v = ResolvedValue(value);
  if (MacroTypeOf(v.tag) == kMacroEmpty) return 0;
  if (IsObjectValue(v)) {
    MacroObjectRef holder;
    return CanLoadDocumentFile(ArgumentObject(v, holder), purpose);
  }
  OpenedFile opened;
  opened.file = GetSharedDocumentFile();
  const std::u16string path = ValueText(v);
  MacroValue status;
  static_cast<void>(CallMethodByName(opened.file, u"Open", &status,
                                     {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(0), MacroCallArg::Long(0)}));
  opened.opened = true;
  if (status.ToLong() != 0) return 0;
  return CanLoadDocumentFile(opened.file, purpose);
}

// Both conditions must hold: the application name is matched exactly, and HasPassword is read only
// after it fits.
std::int32_t IsProtectedSonvikFile(IUvraObject* file) {
  std::u16string application;
  std::int32_t major = 0;
  ConvertRecord(file, application, major);
  return application == u"OV Sonvik" && GetBoolProperty(file, u"HasPassword") ? 1 : 0;
}

// A string result means the file may be opened with that text, and it is empty when no password is
// needed. A number means it may not: 1 for cancelled, 2 for given up, and -1 from the value
// overload when the file cannot be opened.
void ManageDocumentPassword(IUvraObject* file, MacroValue& result, bool forEditTool) {
  const std::u16string fullName = GetTextProperty(file, u"FullName");
  // An object without a name holds no file, so it gets the empty text before any global is
  // touched.
  if (fullName.empty()) return SetResultText(result, u"");
  SetGlobalBool(kGlobalKebExec, forEditTool);
  // The flag goes back whatever the dialogs raise.
  struct KebExecReset {
    ~KebExecReset() { SetGlobalBool(kGlobalKebExec, false); }
  } reset;
  if (GetBoolProperty(file, u"HasPassword")) {
    AskPassword(file, fullName, result, [file](const std::u16string& typed) {
      MacroValue right;
      static_cast<void>(CallMethodByName(file, u"CheckPassword", &right, {MacroCallArg::Text(typed.c_str())}));
      return right.ToLong() == 1;
    });
    // AskPassword closes the document itself when the text was right, so Close is called here only
    // for a numeric result.
    if (result.Type() != kMacroString) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
    return;
  }
  // Highest and lowest are both 3 with the exact flag, so only version 3 files take this way,
  // where the document utility tests the password by path instead of the file object.
  if (IsMavoFileOfVersion(file, 3, true, 3)) {
    IUvraObject* utility = GetDocumentUtility();
    const auto oxw = [utility, &fullName](const std::u16string& typed) {
      MacroValue answer;
      static_cast<void>(CallMethodByName(utility, u"CheckPasswordOXW", &answer,
                                         {MacroCallArg::Text(fullName.c_str()), MacroCallArg::Text(typed.c_str())}));
      return answer.ToLong();
    };
    // An empty password is tried first: an answer of 0 or below ends with an empty text and no
    // dialog. Only a positive answer leads to the question, and there the typed text must give
    // exactly 0.
    if (oxw(u"") <= 0) return SetResultText(result, u"");
    AskPassword(file, fullName, result, [&oxw](const std::u16string& typed) { return oxw(typed) == 0; });
    if (result.Type() != kMacroString) static_cast<void>(CallMethodByName(file, u"Close", nullptr));
    return;
  }
  SetResultText(result, u"");
}

void ManageDocumentPassword(const MacroValueRecord& value, MacroValue& result, bool forEditTool) {
  const MacroValueRecord& v = ResolvedValue(value);
  if (IsObjectValue(v)) {
    MacroObjectRef holder;
    return ManageDocumentPassword(ArgumentObject(v, holder), result, forEditTool);
  }
  OpenedFile opened;
  opened.file = GetSharedDocumentFile();
  const std::u16string path = ValueText(v);
  MacroValue status;
  static_cast<void>(CallMethodByName(opened.file, u"Open", &status, {MacroCallArg::Text(path.c_str())}));
  if (status.ToLong() != 0) {
    result.Reset();
    result.SetLong(-1);
    return;
  }
  // From here on the holder closes the file when the function ends, whatever the dialogs answer or
  // raise.
  opened.opened = true;
  ManageDocumentPassword(opened.file, result, forEditTool);
}

void BindDocumentKindFunctions() {
  static_cast<void>(BindLibraryFunction(u"ISMAVOFILE", &IsMavoFile));
  static_cast<void>(BindLibraryFunction(u"ISMAVOCANLOADFILE", &IsMavoCanLoadFile));
  static_cast<void>(BindLibraryFunction(u"FILERMANAGEPASSWORD", &FilerManagePassword));
  static_cast<void>(BindLibraryFunction(u"FILERMANAGECONFIRMPW", &FilerManageConfirmPw));
}

}  // namespace mavo::mavolib
