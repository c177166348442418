/*
 * Opens a file on a document-file object and turns the status it answers, together with the
 * caller's purpose given as a mode, into one result number. The pairs are data in kStatusTable:
 * ManageDocumentFile looks one up through OutcomeOf and carries out the Act found there. A missing
 * file can lead through OpenWithListedExtensions back into ManageDocumentFile, one call for each
 * extension tried, and gCheck carries the quiet and reported flags across those nested calls.
 */
#include "macro-library/files/document_open_check.h"

#include <array>
#include <initializer_list>
#include <span>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_kinds.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/path_helpers.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kDocumentFileProgId[] = u"OV.Document.1";
constexpr std::uint32_t kMessageEmptyName = 0x010307D5;
// Answers an empty name in modes 5 and 23; the other modes that test the name use the number
// above.
constexpr std::uint32_t kMessageEmptyNameSgml = 0x010307E5;
constexpr std::uint32_t kMessageNoListedFile = 0x01030834;
constexpr std::uint32_t kMessageUnreadable = 0x01030848;
constexpr std::uint32_t kMessageDrive = 0x010307D2;
constexpr std::uint32_t kMessageAskWhich = 0x010307E6;
constexpr std::int32_t kPathUnusable = 3;
// A kind for the object's Open method, not the mode 42 of the tables below.
constexpr std::int32_t kDirectOpenKind = 42;
constexpr std::int32_t kButtonCancel = 4;
// Tells OpenWithListedExtensions to try the next extension. It has to differ from the other
// results, or the loop would run on past a real answer.
constexpr std::int32_t kRetryMissing = -10;

// A type of its own: ModuleState keeps one state per type.
struct SharedFileSlot {
  KeptObject kept;
};
KeptObject& SharedDocumentFile() { return ModuleState<SharedFileSlot>().kept; }

// The chain's flags: a retry's nested calls inherit both, so that one
// chain reports at most one message.
struct CheckState {
  // Set by the modes from 1001 up: a message comes back as the result instead of in a box.
  bool quiet = false;
  // Set by the first message of a chain; it then holds back the later ones.
  bool reported = false;
};
// A check in any mode but the two retry modes rewrites both flags, so a nested call must use a
// retry mode to keep the chain's state.
CheckState gCheck;

// What a status does in a mode.
enum class Act : std::uint8_t {
  kResult,          // the result is a
  kMessage,         // message a
  kContentCheck,    // 0, or message 0x01030848 for a file the editor cannot read
  kSamePathA,       // 21 or 22 by the document shown
  kRetryMessage,    // the listed extensions; message a when none was found
  kRetryResult,     // the listed extensions; result b when none was found
  kReopen,          // closed and opened again; result a
  kReopenSamePathB, // reopened: 22 when that fails, else 22 or 23 by the document shown
  kReopenEither,    // reopened: a when that fails, else b
  kCloseWarn,       // closed; quiet: message a as the result; else reopened, a shown, result b
  kAlertClose,      // a shown, closed, result -1
  kAskWhich,        // the question 0x010307E6: 22 for its cancel, else 23
  kFolderMessage,   // 0x010307D6 for an existing folder, else 0x010307E3
  kCloseAtEnd,      // -1, the file closed at the end
  kPasswordAnswer,  // 61 for a file with a password, else 0
};
// a holds a message number or a result, depending on the act; b is the second result of the acts
// that have two.
struct Outcome {
  Act act = Act::kResult;
  std::uint32_t a = 0;
  std::int32_t b = 0;
};
struct ModeOutcome {
  std::int32_t mode;
  Outcome outcome;
};
struct StatusRow {
  std::array<std::int32_t, 3> statuses;  // 0-padded after the first; a row's first is its own
  // Only a view: the arrays below have static storage and so outlive the table that points at
  // them.
  std::span<const ModeOutcome> modes;
  // Taken when modes has no entry for the mode; with an empty list it answers for every mode.
  Outcome others;
};

// A negative result survives the unsigned field: R(-1) stores 0xFFFFFFFF, and the cast in
// ManageDocumentFile makes it -1 again.
constexpr Outcome R(std::int32_t n) { return {Act::kResult, static_cast<std::uint32_t>(n), 0}; }
constexpr Outcome M(std::uint32_t m) { return {Act::kMessage, m, 0}; }
constexpr Outcome Do(Act act, std::uint32_t a = 0, std::int32_t b = 0) { return {act, a, b}; }
// Matches every mode, so an entry placed after it in a list would not be reached.
constexpr std::int32_t kAny = 0x7FFFFFFF;

// For status 0. Mode 4, for one, has no entry and takes the row's plain 0 without the content
// check.
constexpr ModeOutcome kOpened[] = {
    {1, Do(Act::kContentCheck)}, {3, Do(Act::kContentCheck)}, {11, Do(Act::kContentCheck)},
    {121, Do(Act::kContentCheck)}, {2, Do(Act::kSamePathA)}, {5, M(0x010307DD)}, {6, Do(Act::kPasswordAnswer)},
    {22, R(21)}, {23, R(21)}, {32, R(21)}, {42, R(21)},
};
// For statuses 1 and -13. Modes 1, 4 and 21 go on to the listed extensions; 11 and 121 answer
// kRetryMissing, which ends one try but not the search.
constexpr ModeOutcome kMissing[] = {
    {1, Do(Act::kRetryMessage, kMessageNoListedFile)}, {4, Do(Act::kRetryMessage, kMessageNoListedFile)},
    {21, Do(Act::kRetryResult, 0, 14)}, {2, R(0)}, {5, R(0)}, {22, R(0)}, {32, R(0)}, {42, R(0)},
    {6, R(63)}, {11, R(kRetryMissing)}, {121, R(kRetryMissing)}, {23, M(0x010307DE)}, {24, R(14)},
};
constexpr ModeOutcome kMinus24[] = {{3, M(0x010307D8)}, {5, M(0x0103080D)}};
// The 15 given here is not among the answers OpenWithListedExtensions accepts as found.
constexpr ModeOutcome kMinus23[] = {{21, Do(Act::kReopen, 15)}, {121, Do(Act::kReopen, 15)}};
constexpr ModeOutcome kMinus22[] = {{3, M(0x010307D0)}, {11, M(0x010307D0)}, {121, M(0x010307D0)},
                                    {5, M(0x010307D4)}, {23, M(0x010307D4)}};
constexpr ModeOutcome kMinus21[] = {{5, M(0x010307D4)}, {23, M(0x010307D4)}, {6, R(63)}};
// For statuses -17 and -14. Mode 21 closes and reopens the file and answers 16 if that fails, 11
// if it works; mode 22 warns and answers 51, or returns the message number when quiet.
constexpr ModeOutcome kMinus17[] = {
    {1, M(0x0103084F)}, {3, M(0x0103084F)}, {11, M(0x0103084F)},
    {2, Do(Act::kReopenSamePathB)}, {42, Do(Act::kReopenSamePathB)}, {4, R(0)},
    {5, Do(Act::kFolderMessage)}, {6, R(-1)},
    {21, Do(Act::kReopenEither, 16, 11)}, {121, Do(Act::kReopenEither, 16, 11)},
    {22, Do(Act::kCloseWarn, 0x0103083F, 51)}, {24, R(16)}, {32, Do(Act::kAlertClose, 0x0103083F)},
};
// The 13 here and the 12 of the next table are given after a reopen in the same five modes, and
// both count as found for a listed extension.
constexpr ModeOutcome kMinus16[] = {
    {1, Do(Act::kReopen, 13)}, {3, Do(Act::kReopen, 13)}, {11, Do(Act::kReopen, 13)},
    {21, Do(Act::kReopen, 13)}, {121, Do(Act::kReopen, 13)}, {2, Do(Act::kReopen, 24)},
    {4, R(0)}, {6, R(0)}, {24, R(0)}, {5, M(0x010307DD)},
    {22, Do(Act::kCloseWarn, 0x01030840, 52)}, {42, Do(Act::kCloseWarn, 0x01030840, 52)},
    {23, R(21)}, {32, Do(Act::kAskWhich)},
};
constexpr ModeOutcome kMinus15[] = {
    {1, Do(Act::kReopen, 12)}, {3, Do(Act::kReopen, 12)}, {11, Do(Act::kReopen, 12)},
    {21, Do(Act::kReopen, 12)}, {121, Do(Act::kReopen, 12)},
    {2, M(0x010307E2)}, {22, M(0x010307E2)}, {32, M(0x010307E2)}, {42, M(0x010307E2)},
    {4, R(0)}, {23, R(0)}, {5, M(0x010307E3)}, {6, R(62)},
};
constexpr ModeOutcome kMinus5[] = {{3, M(0x010307CF)}, {5, M(0x010307D6)}, {32, M(0x010307D6)}, {6, R(62)}, {23, R(0)}};
// Shared by the rows for -4, -3 and -2: mode 6 gets 64 from each, while the other modes get the
// message of their own row.
constexpr ModeOutcome kMinus4[] = {{6, R(64)}};
constexpr ModeOutcome kMinus29[] = {{kAny, Do(Act::kCloseAtEnd)}};
// For a status that no row holds: mode 6 makes it 63, and a mode not listed, such as 4, gets
// message 0x010307EE.
constexpr ModeOutcome kOther[] = {
    {1, M(0x01030849)}, {3, M(0x01030849)}, {21, M(0x01030849)}, {2, M(0x01030870)}, {22, M(0x01030870)},
    {42, M(0x01030870)}, {5, M(0x0103080C)}, {6, R(63)}, {23, M(0x010307DE)}, {32, R(-1)},
};

// One row per status the object answers; a status of no row takes the last.
constexpr StatusRow kStatusTable[] = {
    {{0, 0, 0}, kOpened, R(0)},
    {{1, -13, 0}, kMissing, M(0x010307D8)},
    {{-33, 0, 0}, {}, M(0x01030955)},
    {{-29, 0, 0}, kMinus29, R(-1)},
    {{-28, 0, 0}, {}, M(0x01030953)},
    {{-27, 0, 0}, {}, M(0x01030954)},
    {{-25, 0, 0}, {}, M(kMessageDrive)},
    {{-24, 0, 0}, kMinus24, M(0x010307D1)},
    {{-23, 0, 0}, kMinus23, M(0x01030874)},
    {{-22, 0, 0}, kMinus22, R(1)},
    {{-21, -20, -1}, kMinus21, M(0x010307D0)},
    {{-17, -14, 0}, kMinus17, R(-1)},
    {{-16, 0, 0}, kMinus16, R(-1)},
    {{-15, 0, 0}, kMinus15, R(-1)},
    {{-11, 0, 0}, {}, M(0x01030958)},
    {{-6, 0, 0}, {}, M(0x0103000A)},
    {{-5, 0, 0}, kMinus5, R(2)},
    {{-4, 0, 0}, kMinus4, M(0x010307DE)},
    {{-3, 0, 0}, kMinus4, M(0x010307DC)},
    {{-2, 0, 0}, kMinus4, M(0x010307D3)},
};
// Its statuses are not compared; OutcomeOf starts from this row and keeps it when the table has no
// match.
constexpr StatusRow kOtherStatus{{0, 0, 0}, kOther, M(0x010307EE)};

bool RowHolds(const StatusRow& row, std::int32_t status) {
  if (row.statuses[0] == status) return true;
  // The test for 0 keeps the padding from matching; without it the row for -33 would also hold
  // status 0.
  return status != 0 && (row.statuses[1] == status || row.statuses[2] == status);
}

// Status -13 in mode 24 finds the row of 1 and -13, then its entry for 24, and gives 14. Status -5
// in mode 4 finds its row but no entry, and gives that row's 2.
Outcome OutcomeOf(std::int32_t status, std::int32_t mode) {
  const StatusRow* row = &kOtherStatus;
  for (const StatusRow& r : kStatusTable) {
    if (RowHolds(r, status)) {
      row = &r;
      break;
    }
  }
  for (const ModeOutcome& m : row->modes) {
    if (m.mode == mode || m.mode == kAny) return m.outcome;
  }
  return row->others;
}

bool ModeIn(std::int32_t mode, std::initializer_list<std::int32_t> modes) {
  for (std::int32_t m : modes) {
    if (m == mode) return true;
  }
  return false;
}

// third is a whole argument and not a number because a reopen passes it empty, while the first
// open passes 0 or 1.
std::int32_t OpenFile(IUvraObject* file, const std::u16string& path, std::int32_t kind, const MacroCallArg& third) {
  MacroValue status;
  static_cast<void>(CallMethodByName(file, u"Open", &status, {MacroCallArg::Text(path.c_str()), MacroCallArg::Long(kind), third}));
  return status.ToLong();
}

// Uses kind 0 whatever kind the first open had: mode 21, which begins with kind 1, ends on a file
// opened with kind 0.
std::int32_t Reopen(IUvraObject* file, const std::u16string& path) {
  static_cast<void>(CallMethodByName(file, u"Close", nullptr));
  return OpenFile(file, path, 0, MacroCallArg::Empty());
}

void CloseFile(IUvraObject* file) { static_cast<void>(CallMethodByName(file, u"Close", nullptr)); }

// The host's window is embedded elsewhere, or the document is the KEB's.
bool EmbeddedOrKeb() {
  MacroObjectRef window, document;
  return GetBoolProperty(TakeGlobalObject(kHostWindow, window), u"RunEmbedded") ||
         GetBoolProperty(TakeGlobalObject(kHostDocument, document), u"xovKEB");
}

// The document shown holds the opened file, and whether it may be edited.
void ShownDocument(IUvraObject* file, bool& samePath, bool& editable) {
  MacroObjectRef document, information;
  IUvraObject* info = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"Information", information);
  // The documents are compared by the file's path handle, so no path text is needed here.
  const std::int32_t handle = GetLongProperty(file, u"xovPathHandle");
  MacroValue same;
  static_cast<void>(CallMethodByName(info, u"xovIsSamePath", &same, {MacroCallArg::Long(handle)}));
  samePath = same.ToLong() != 0;
  editable = GetBoolProperty(info, u"Editable");
}

// Gives 22 only when the same file is shown and is not editable; the same file shown editable, or
// another file, gives 21. An embedded window or a KEB document is not compared at all.
std::int32_t SamePathA(IUvraObject* file) {
  if (EmbeddedOrKeb()) return 21;
  bool same = false, editable = false;
  ShownDocument(file, same, editable);
  return same && !editable ? 22 : 21;
}

// Singles out the opposite case to SamePathA: 23 for the same file shown editable, otherwise 22.
std::int32_t SamePathB(IUvraObject* file) {
  if (EmbeddedOrKeb()) return 22;
  bool same = false, editable = false;
  ShownDocument(file, same, editable);
  if (!editable) return 22;
  return same ? 23 : 22;
}

bool NameIsEmpty(const MacroValueRecord& options) {
  // Empty options carry no name to test, which is not the same as an empty name. LoadDocument
  // passes such options.
  if (MacroTypeOf(ResolvedValue(options).tag) == kMacroEmpty) return false;
  MacroValue name;
  static_cast<void>(ArrayElement(options, 2, name));
  return ValueText(name).empty();
}

void ShowDriveMessage(const std::u16string& path) {
  MacroValue parts;
  CallGlobalFunction(u"SplitPath", &parts, {MacroCallArg::Text(path.c_str())});
  std::u16string drive;
  MacroValue d;
  // Without an array or a DRIVE entry the drive stays empty, and the message is still shown.
  if (parts.Type() == kMacroArray && GetArrayElement(parts, d, {MacroCallArg::Text(u"DRIVE")})) drive = ValueText(d);
  MacroValue inserts;
  MakeInsertArray(inserts, u"DRIVE", drive);
  static_cast<void>(ShowErrorMessage(kMessageDrive, &inserts, 1, false));
}

// ---- By-name functions --------------------------------------------------------

void FilerManageOvDocument(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* file = ArgumentObject(*args.GetArg(0), holder);
  const std::u16string path = ArgumentText(args, 1);
  const std::int32_t mode = args.GetArg(2)->ToLong();
  MacroValue options;
  // Anything but an array leaves options empty, so the name test does not apply and the extension
  // search has no list.
  if (IsArrayValue(*args.GetArg(3))) CopyArgumentValue(args, 3, options);
  const bool direct = args.GetArg(4)->ToBool();
  std::u16string found;
  const std::int32_t answer = ManageDocumentFile(file, path, mode, found, options, nullptr, direct);
  result.Reset();
  // The macro gets a plain number or, when a listed extension fitted, an array with the completed
  // path at 1 and the number at 2. It has to test which one came back.
  if (found.empty()) return result.SetLong(answer);
  result.MakeArray();
  MacroValue first, second;
  SetText(first, found);
  second.SetLong(answer);
  automation::MacroArray::SetByIndex(result, 1, first);
  automation::MacroArray::SetByIndex(result, 2, second);
}

void GetOvDocument(MacroArgList&, MacroValue& result) {
  IUvraObject* file = GetSharedDocumentFile();
  result.Reset();
  // The kept slot goes on owning the object, so the result takes a reference of its own.
  result.SetObject(file, automation::kObjectAddRef);
}

}  // namespace

// Made on first use and then kept. Callers borrow one and the same object, so they must be done
// with one file before another is opened on it.
IUvraObject* GetSharedDocumentFile() {
  KeptObject& kept = SharedDocumentFile();
  if (kept.Get()) return kept.Get();
  IUvraObject* made = nullptr;
  try {
    made = CreateEngineObject(kDocumentFileProgId);
  } catch (const MacroRuntimeError&) {
    // The engine's error is cleared so that a failed creation ends in the not-available error
    // raised below.
    MacroClearLastError();
  }
  if (!made) RaiseNotAvailable();
  kept.Adopt(made);
  return made;
}

// The slot owns the object, so a pointer got earlier from GetSharedDocumentFile must not be used
// after this.
void ReleaseSharedDocumentFile() { SharedDocumentFile().Reset(); }

std::u16string GetFileExtension(const std::u16string& path) {
  const std::size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos) return {};
  // A trailing dot is told apart from no dot: "name." gives a single dot, "name" an empty text and
  // "name.abc" gives abc.
  if (dot + 1 == path.size()) return u".";
  return path.substr(dot + 1);
}

// An act that only sets a message leaves the result at -1, or makes it the message number in a
// quiet mode. foundPath is written by the extension search alone, so callers pass it in empty.
std::int32_t ManageDocumentFile(IUvraObject* file, const std::u16string& path, std::int32_t mode,
                                std::u16string& foundPath, const MacroValueRecord& options, std::int32_t* errorOut,
                                bool direct) {
  if (!file) RaiseNotAvailable();
  // 1. The mode's preparation.
  if (mode == 1001 || mode == 1002 || (mode >= 1021 && mode <= 1024)) {
    // The quiet modes have no entries of their own: once the offset is off, the tables see the
    // base mode and only the flag remembers the difference.
    gCheck.quiet = true;
    mode -= kQuietModeOffset;
  } else if (mode != kCheckRetry && mode != kCheckRetrySgml) {
    gCheck.quiet = false;
  }
  bool contentChecks = true;
  // Mode 7 is kCheckMacroOpen without the test whether the editor can read the file; the tables
  // know no 7.
  if (mode == 7) {
    mode = kCheckMacroOpen;
    contentChecks = false;
  }
  std::int32_t result = -1;
  std::uint32_t pending = 0;
  if (mode != kCheckRetry && mode != kCheckRetrySgml) gCheck.reported = false;
  // 2. An empty name the options carry ends the check at once.
  const bool namedModes = ModeIn(mode, {1, 2, 4, 21, 22, 24, 42});
  // Ends before the file object is touched. Modes 3, 6 and 32 are not in the test and go on with
  // an empty name.
  if ((namedModes || mode == 5 || mode == 23) && NameIsEmpty(options)) {
    const std::uint32_t message = namedModes ? kMessageEmptyName : kMessageEmptyNameSgml;
    if (gCheck.quiet) return static_cast<std::int32_t>(message);
    AlertMessageForCode(message, nullptr);
    return -1;
  }
  // 3, 4. The open.
  const std::int32_t kind = ModeIn(mode, {2, 5, 21, 22, 32, 42, 121}) ? 1 : 0;
  // The two lists differ in 21 and 121. Mode 21 calls Open with 1 and 1, mode 22 with 1 and 0,
  // mode 1 with 0 and 1.
  const std::int32_t third = ModeIn(mode, {2, 5, 22, 32, 42}) ? 0 : 1;
  std::int32_t status = 0;
  if (direct) {
    // A direct open has its own kind and skips CheckPathType; only the third argument still
    // follows the mode.
    status = OpenFile(file, path, kDirectOpenKind, MacroCallArg::Long(third));
  } else {
    MacroValue type;
    static_cast<void>(CallMethodByName(GetDocumentUtility(), u"CheckPathType", &type, {MacroCallArg::Text(path.c_str())}));
    // An unusable path is not opened but counted as status -1, which shares its row with -21 and
    // -20 and gives 63 in mode 6.
    status = type.ToLong() == kPathUnusable ? -1 : OpenFile(file, path, kind, MacroCallArg::Long(third));
  }
  // 5. What the status means for this purpose.
  bool closeAtEnd = false;
  const Outcome outcome = OutcomeOf(status, mode);
  switch (outcome.act) {
    case Act::kResult:
      result = static_cast<std::int32_t>(outcome.a);
      break;
    case Act::kMessage:
      pending = outcome.a;
      break;
    case Act::kContentCheck:
      result = 0;
      // Asked only after the open has succeeded, as both questions go to the file object.
      if (contentChecks && !direct && (IsProtectedSonvikFile(file) || !CanLoadDocumentFile(file, 1))) {
        pending = kMessageUnreadable;
      }
      break;
    case Act::kSamePathA:
      result = SamePathA(file);
      break;
    case Act::kRetryMessage:
    case Act::kRetryResult:
      result = OpenWithListedExtensions(file, path, options, foundPath, mode, errorOut, direct);
      // foundPath, not result, tells whether the search succeeded. It is also empty when a
      // candidate existed but was refused; mode 21 then answers 14 in place of the refusal's
      // number.
      if (foundPath.empty()) {
        if (outcome.act == Act::kRetryMessage) {
          pending = outcome.a;
        } else {
          result = outcome.b;
        }
      }
      break;
    case Act::kReopen:
      // The status of this reopen is not looked at; the table alone fixes the result.
      static_cast<void>(Reopen(file, path));
      result = static_cast<std::int32_t>(outcome.a);
      break;
    case Act::kReopenSamePathB:
      result = Reopen(file, path) != 0 ? 22 : SamePathB(file);
      break;
    case Act::kReopenEither:
      result = Reopen(file, path) != 0 ? static_cast<std::int32_t>(outcome.a) : outcome.b;
      break;
    case Act::kCloseWarn:
      // A quiet caller gets the message number and a closed file; any other gets the warning, a
      // reopened file and 51 or 52. Neither way goes through pending, so reported stays as it was.
      CloseFile(file);
      if (gCheck.quiet) {
        result = static_cast<std::int32_t>(outcome.a);
      } else {
        static_cast<void>(OpenFile(file, path, 0, MacroCallArg::Empty()));
        AlertMessageForCode(outcome.a, nullptr);
        result = outcome.b;
      }
      break;
    case Act::kAlertClose:
      AlertMessageForCode(outcome.a, nullptr);
      CloseFile(file);
      result = -1;
      break;
    case Act::kAskWhich:
      result = ShowErrorMessage(kMessageAskWhich, nullptr, 1, false) == kButtonCancel ? 22 : 23;
      break;
    case Act::kFolderMessage:
      pending = IsExistingFolder(path) ? 0x010307D6 : 0x010307E3;
      break;
    case Act::kCloseAtEnd:
      result = -1;
      closeAtEnd = true;
      break;
    case Act::kPasswordAnswer:
      result = GetLongProperty(file, u"HasPassword") != 0 ? 61 : 0;
      break;
  }
  // 6. One message a chain.
  bool delivered = false;
  // Say mode 1 finds no letter, and letter.abc is refused with a message. The nested check has set
  // reported, so the outer kMessageNoListedFile is dropped here and the user sees one box, the one
  // with the cause.
  if (pending != 0 && !gCheck.reported) {
    gCheck.reported = true;
    delivered = true;
    // errorOut and quiet work apart: errorOut takes the number and holds back the box, while quiet
    // also makes the number the result.
    if (errorOut) *errorOut = static_cast<std::int32_t>(pending);
    if (gCheck.quiet) {
      result = static_cast<std::int32_t>(pending);
    } else if (!errorOut) {
      if (pending != kMessageDrive) {
        static_cast<void>(ShowErrorMessage(pending, nullptr, 1, false));
      } else if (mode == kCheckBeforeLoad || mode == 32) {
        ShowDriveMessage(path);
      } else {
        // The remaining modes show nothing for the drive; the 2 is the caller's sign.
        result = 2;
      }
    }
  }
  // 7. What is refused is not left open.
  if (delivered || closeAtEnd || result == 1 || result == 2) CloseFile(file);
  return result;
}

std::int32_t OpenWithListedExtensions(IUvraObject* file, const std::u16string& path, const MacroValueRecord& options,
                                      std::u16string& foundPath, std::int32_t mode, std::int32_t* errorOut,
                                      bool direct) {
  foundPath.clear();
  MacroValue list;
  if (!IsArrayValue(options) || !ArrayElement(options, 3, list) || !IsArrayValue(list)) return -1;
  // Empty options give a nested check no list of its own, so the search stays one level deep.
  const MacroValue none;
  for (std::int32_t i = 1, n = ArrayCount(list); i <= n; ++i) {
    MacroValue extension;
    static_cast<void>(ArrayElement(list, i, extension));
    // One object serves all the tries, so it lets go of the last file before the next open.
    CloseFile(file);
    const std::u16string candidate = path + u"." + ValueText(extension);
    std::u16string scratch;
    const std::int32_t answer = ManageDocumentFile(file, candidate, mode == 21 ? kCheckRetrySgml : kCheckRetry, scratch,
                                                   none, errorOut, direct);
    // Only a missing file moves the loop on. For letter with the list abc, xyz: letter.abc answers
    // -10, letter.xyz answers 12, so foundPath becomes letter.xyz and 12 is returned.
    if (answer == kRetryMissing) continue;
    // Another answer, such as 15 or -1, ends the search with no path even if extensions remain.
    if (answer == 0 || answer == 11 || answer == 12 || answer == 13) foundPath = candidate;
    return answer;
  }
  return -1;
}

void BindDocumentOpenCheckFunctions() {
  static_cast<void>(BindLibraryFunction(u"FILERMANAGEOVDOCUMENT", &FilerManageOvDocument));
  static_cast<void>(BindLibraryFunction(u"GETOVDOCUMENT", &GetOvDocument));
}

}  // namespace mavo::mavolib
