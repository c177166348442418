#include "macro-library/core/help.h"

#include <array>
#include <span>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/makers/help_command_library.h"
#include "platform/makers/maker_library.h"
#include "platform/memory/byte_order.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroTypeOf;

namespace {

// ---- Names and numbers --------------------------------------------------------

constexpr char16_t kMainHelpFile[] = u"MAVO.HLP";
constexpr char16_t kFindHelpFile[] = u"OVFFIND.HLP";
constexpr char16_t kMiscTable[] = u"OVMISC.TBL";
constexpr char16_t kContextWindow[] = u">proc1";
constexpr char16_t kHelpFileMember[] = u"helpFile";
constexpr char16_t kHelpIdDiagnostic[] = u"HelpIDが異常その３　LIB_MHLP.MTX, SetHelpID";
constexpr char16_t kPointCaption[] = u"実行位置を指定した後、[OK]を押してください。";
constexpr char16_t kRangeCaption[] = u"枠または範囲を指定した後、[OK]を押してください。";
constexpr char16_t kRangeDialogLabel[] = u"Static1";
constexpr char16_t kContentsCommand[] = u"NS()";
constexpr std::int32_t kContentsTopic = 6024;

// The help method's commands.
constexpr std::int32_t kHelpContext = 1;
constexpr std::int32_t kHelpContextPopup = 8;
constexpr std::int32_t kHelpTab = 15;
constexpr std::int32_t kHelpCommand = 258;
constexpr std::int32_t kHelpPartialKey = 261;

// The file kinds SETHELPFILE and OPENMAVOVIEWERHELP take.
constexpr std::int32_t kFileKindFind = 1;
constexpr std::int32_t kFileKindMisc = 2;

constexpr std::uint32_t kRefusedMessage = 0x1032293;
constexpr std::uint32_t kBusyMessage = 0x1032294;

// Dialogs.Add's window kind for the range dialog.
constexpr std::int32_t kRangeDialogKind = 4;
constexpr std::int32_t kExecutePointTypeOne = 1;
constexpr std::int32_t kExecutePointTypeTwo = 2;
// The range unit EXIST_ENPTYRANGEQ asks about.
constexpr std::int32_t kRangeUnitFive = 5;

// The parameter block: command id, designation kind, three dialog records.
constexpr std::size_t kParamDesignation = 4;
constexpr std::size_t kParamFirstRecord = 8;
constexpr std::size_t kRecordSize = 76;
constexpr std::size_t kRecordCount = 3;
constexpr std::size_t kRecordText = 4;
constexpr std::size_t kRecordTextUnits = 32;
constexpr std::size_t kRecordFlag = 68;
constexpr std::size_t kRecordNumber = 72;
static_assert(kParamFirstRecord + kRecordCount * kRecordSize == platform::kHelpCommandParamSize);

// One dialog record of the block, read field by field.
struct DialogRecord {
  std::uint32_t value = 0;
  std::u16string text;
  std::uint32_t flag = 0;
  std::uint32_t number = 0;
  [[nodiscard]] bool IsEnd() const { return value == 0 && flag == 0 && number == 0 && text.empty(); }
};

DialogRecord ReadRecord(std::span<const std::uint8_t> bytes) {
  DialogRecord r;
  r.value = platform::GetLe32(&bytes[0]);
  for (std::size_t i = 0; i < kRecordTextUnits; ++i) {
    const std::uint16_t unit = platform::GetLe16(&bytes[kRecordText + 2 * i]);
    if (unit == 0) break;
    r.text.push_back(static_cast<char16_t>(unit));
  }
  r.flag = platform::GetLe32(&bytes[kRecordFlag]);
  r.number = platform::GetLe32(&bytes[kRecordNumber]);
  return r;
}

// ---- Module state ----------------------------------------------------------------

struct HelpState {
  std::array<std::int32_t, kHelpIdSlots> slots{};
  std::int32_t top = 0;
  std::int32_t lastId = 0;
  MacroValue helpFiles;  // keyed by dialog name; empty until first used
  KeptObject commander;
  std::int32_t pendingCommand = 0;
  std::int32_t commandRunning = 0;
  std::int32_t errorShowing = 0;
  std::int32_t helpWindow = 0;  // 0: none waits
  std::int32_t rangeKind = 0;
  platform::HelpCommandParamBlock param{};
  std::size_t cursor = 0;
  std::array<KeptObject, kHelpDialogSlots> dialogs;
  std::int32_t dialogCount = 0;
};

HelpState& State() { return ModuleState<HelpState>(); }

// An argument given by reference reads as what it refers to.
const MacroValueRecord& Dereferenced(const MacroValueRecord& value) {
  if (MacroTypeOf(value.tag) == platform::kMacroReference && value.payload.ref.target) return *value.payload.ref.target;
  return value;
}

// The application object into holder, or null.
IUvraObject* TakeApplication(MacroObjectRef& holder) {
  holder.Attach(GetApplicationObject(), false);
  return holder.Get();
}

bool FunctionModeSuspended() { return CallHelpService(HelpServices().functionModeSuspended) == 1; }

bool HelpWindowExists(std::int32_t window) {
  return window != 0 && platform::IsWindow(platform::HWND(static_cast<std::uint32_t>(window)));
}

void TellHelpViewer(std::int32_t window, std::int32_t command) {
  if (!HelpWindowExists(window)) return;
  platform::SendMessage(platform::HWND(static_cast<std::uint32_t>(window)), platform::WM_COMMAND,
                        static_cast<platform::WPARAM>(command), 0);
}

// ---- The application's help ---------------------------------------------------------

void CallHelp(IUvraObject* application, const std::u16string& file, std::int32_t command, const MacroCallArg& data) {
  static_cast<void>(
      CallMethodByName(application, u"Help", nullptr, {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(command), data}));
}

void StartHelp() {
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  static_cast<void>(CallMethodByName(app.Get(), u"RegisterMessage", nullptr, {MacroCallArg::Text(kHelpCommandMessage)}));
  HelpState& s = State();
  if (s.commander.Get()) return;
  s.commander.Adopt(CreateEngineObject(kHelpCommanderProgId));
  if (!s.commander.Get()) return;
  const std::int32_t window = GetLongProperty(app.Get(), u"hWnd");
  static_cast<void>(CallMethodByName(s.commander.Get(), u"HLPCMD_SetHWND", nullptr,
                                     {MacroCallArg::Long(1), MacroCallArg::Long(window)}));
}

// The help method on the application, with the help started first.
void OpenHelp(const std::u16string& file, std::int32_t command, const MacroCallArg& data) {
  StartHelp();
  MacroObjectRef app;
  if (TakeApplication(app)) CallHelp(app.Get(), file, command, data);
}

std::u16string SharedFolderFile(const char16_t* name) {
  std::u16string folder;
  CallHelpService(HelpServices().sharedLibraryFolder, folder);
  return folder + name;
}

std::u16string ApplicationPath() {
  MacroObjectRef app;
  return TakeApplication(app) ? GetTextProperty(app.Get(), u"Path") : std::u16string();
}

// A value as a file kind: an integer, or a text (the file itself), or
// neither (missing).
enum class FileArgument { kMissing, kKind, kText };

FileArgument FileArgumentOf(const MacroValueRecord& given, std::int32_t& kind, std::u16string& text) {
  const MacroValueRecord& value = Dereferenced(given);
  switch (MacroTypeOf(value.tag)) {
    case platform::kMacroShort:
    case platform::kMacroLong:
      kind = static_cast<const MacroValue&>(value).ToLong();
      return FileArgument::kKind;
    case platform::kMacroString:
      text = ValueText(value);
      return FileArgument::kText;
    default:
      return FileArgument::kMissing;
  }
}

// A dialog argument: an object's Name, or the text itself.
std::u16string DialogName(const MacroValueRecord& given) {
  MacroObjectRef holder;
  if (IUvraObject* dialog = ArgumentObject(given, holder)) return GetTextProperty(dialog, u"Name");
  return ValueText(Dereferenced(given));
}

void SetHelpFileFor(const std::u16string& name, const std::u16string& file) {
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  HelpState& s = State();
  if (s.helpFiles.Type() != platform::kMacroArray) {
    s.helpFiles.Reset();
    s.helpFiles.MakeArray();
  }
  MacroValue current;
  static_cast<void>(GetPropertyByName(app.Get(), kHelpFileMember, current));
  MacroValue kept;
  platform::MacroCopyValue(kept, current);
  automation::MacroArray::SetByKey(s.helpFiles, name.c_str(), kept);
  static_cast<void>(PutPropertyByName(app.Get(), kHelpFileMember, {MacroCallArg::Text(file.c_str())}));
}

// The table without the name's entry (keys compare without case).
void ForgetHelpFileEntry(const std::u16string& name) {
  HelpState& s = State();
  MacroValue rest;
  rest.MakeArray();
  platform::MacroArrayVisit(s.helpFiles, [&](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
    if (!key.empty() && platform::UvraSameName(key, name)) return;
    MacroValueRecord* slot = key.empty() ? platform::MacroArraySlotByIndex(rest, index)
                                         : platform::MacroArraySlotByKey(rest, key);
    platform::MacroCopyValue(*slot, e);
  });
  s.helpFiles.Reset();
  platform::MacroMoveValue(s.helpFiles, rest);
}

void RestoreHelpFile(const std::u16string& name) {
  HelpState& s = State();
  // A name SETHELPFILE never switched has no file to give back: the
  // application keeps the file it has.
  if (s.helpFiles.Type() != platform::kMacroArray) return;
  const MacroValueRecord* kept = platform::MacroArrayFindKey(s.helpFiles, name);
  if (!kept) return;
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  MacroValue file;
  platform::MacroCopyValue(file, *kept);
  static_cast<void>(PutPropertyByName(app.Get(), kHelpFileMember, {MacroCallArg::Reference(&file)}));
  ForgetHelpFileEntry(name);
}

// ---- Help commands ---------------------------------------------------------------------

// Reads the viewer's parameters through the help-command library: false when
// the library, its entry or a command is missing.
bool ReadHelpCommandParam(platform::HelpCommandParamBlock& block) {
  block.fill(0);
  const platform::MakerLibraryHandle library = platform::LoadProgramFolderLibrary(platform::kHelpCommandLibraryName);
  if (library == 0) return false;
  const platform::MakerFunction entry = platform::GetMakerFunction(library, platform::kGetHelpCommandParam);
  std::intptr_t answer = 0;
  if (entry) {
    const std::intptr_t args[] = {reinterpret_cast<std::intptr_t>(block.data())};
    answer = entry(args, 1);
  }
  static_cast<void>(platform::FreeMakerLibrary(library));
  return answer != 0;
}

void ShowHelpMessage(std::uint32_t number) {
  if (MessageBoxShowing() != 0) {
    BeepDefault();
    return;
  }
  HelpState& s = State();
  s.errorShowing = 1;
  try {
    static_cast<void>(ShowErrorMessageForCode(number, MacroValue::SharedEmpty()));
  } catch (...) {
    s.errorShowing = 0;
    throw;
  }
  s.errorShowing = 0;
}

// Starts the command the block names; the pending command and the viewer's
// window are forgotten again when starting it fails.
void StartHelpCommand(std::int32_t helpWindow) {
  HelpState& s = State();
  const std::int32_t id = static_cast<std::int32_t>(platform::GetLe32(&s.param[0]));
  const std::int32_t kind = static_cast<std::int32_t>(platform::GetLe32(&s.param[kParamDesignation]) & 0xFF);
  s.pendingCommand = id;
  s.cursor = 0;
  try {
    if (kind != 0) {
      s.helpWindow = helpWindow;
      CallHelpService(HelpServices().runHelpCommandWithDesignation, id, kind);
      return;
    }
    CallHelpService(HelpServices().runHelpCommand, id);
  } catch (...) {
    s.pendingCommand = 0;
    s.helpWindow = 0;
    throw;
  }
  s.pendingCommand = 0;
  s.helpWindow = 0;
}

void PopDialog() {
  HelpState& s = State();
  if (s.dialogCount <= 0) return;
  --s.dialogCount;
  s.dialogs[static_cast<std::size_t>(s.dialogCount)].Reset();
}

void PutDialogsCheck(bool on) {
  MacroObjectRef dialogs;
  dialogs.Attach(GetGlobalObject(kHostDialogs), false);
  if (dialogs.Get()) static_cast<void>(PutPropertyByName(dialogs.Get(), u"CheckHCmdDlg", {MacroCallArg::Bool(on)}));
}

void RegisterHelpDialog(const MacroValueRecord& given) {
  HelpState& s = State();
  if (s.commandRunning != 1 || MessageBoxShowing() != 0 || s.pendingCommand == 0 || !s.commander.Get()) return;
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  MacroObjectRef holder;
  IUvraObject* dialog = ArgumentObject(given, holder);
  // The stack holds six dialogs: a seventh is not taken.
  if (!dialog || s.dialogCount >= kHelpDialogSlots) return;
  PutDialogsCheck(true);
  s.dialogs[static_cast<std::size_t>(s.dialogCount++)].Hold(dialog);
}

void OperateHelpDialog() {
  HelpState& s = State();
  if (s.dialogCount <= 0 || s.commandRunning != 1 || MessageBoxShowing() != 0) return;
  if (s.pendingCommand == 0 || !s.commander.Get()) return;
  DialogRecord record;
  if (s.cursor < kRecordCount) {
    record = ReadRecord(std::span<const std::uint8_t>(s.param).subspan(kParamFirstRecord + s.cursor * kRecordSize,
                                                                         kRecordSize));
  }
  if (record.IsEnd()) {
    s.pendingCommand = 0;
    PopDialog();
    return;
  }
  std::fill_n(s.param.begin() + static_cast<std::ptrdiff_t>(kParamFirstRecord + s.cursor * kRecordSize), kRecordSize, 0);
  ++s.cursor;
  PutDialogsCheck(false);
  IUvraObject* dialog = s.dialogs[static_cast<std::size_t>(s.dialogCount - 1)].Get();
  try {
    static_cast<void>(CallMethodByName(
        s.commander.Get(), u"HLPCMD_OperateDialog", nullptr,
        {MacroCallArg::Object(dialog), MacroCallArg::Bool(record.flag != 0),
         MacroCallArg::Long(static_cast<std::int32_t>(record.number)), MacroCallArg::Text(record.text.c_str()),
         MacroCallArg::Long(static_cast<std::int32_t>(record.value))}));
  } catch (...) {
    PopDialog();
    throw;
  }
  PopDialog();
}

// Whether the user designated what the pending command needs.
bool HasDesignation(std::int32_t kind) {
  MacroObjectRef windows, ranges, cursor, frames;
  IUvraObject* w = TakeGlobalObject(kHostWindows, windows);
  if (!w || GetLongProperty(w, u"Count") <= 0) return false;
  std::int32_t designated = 0;
  if (IUvraObject* r = TakeGlobalObject(u"Ranges", ranges)) designated = GetLongProperty(r, u"Count");
  if (IUvraObject* c = TakeGlobalObject(u"Cursor", cursor); c && GetBoolProperty(c, u"AsSelectRange")) ++designated;
  if (designated == 0 && kind == kHelpDesignationFrameOrRange) {
    if (IUvraObject* f = TakeGlobalObject(u"FrameSelections", frames)) designated = GetLongProperty(f, u"Count");
  }
  return designated != 0;
}

void HelpRangeDialogOk(const MacroValueRecord& given) {
  MacroObjectRef holder;
  IUvraObject* dialog = ArgumentObject(given, holder);
  if (dialog) static_cast<void>(CallMethodByName(dialog, u"Hide", nullptr));
  HelpState& s = State();
  // With no command pending (cancelled, or ended meanwhile) there is
  // nothing to run: the dialog only goes.
  if (s.pendingCommand == 0) {
    if (dialog) static_cast<void>(CallMethodByName(dialog, u"Close", nullptr));
    return;
  }
  const bool point = s.rangeKind == kHelpDesignationPoint;
  const bool designated = HasDesignation(s.rangeKind);
  // A position is asked without a range; a frame or a range with one.
  if (point == designated) {
    BeepDefault();
    if (dialog) static_cast<void>(CallMethodByName(dialog, u"Show", nullptr));
    return;
  }
  const std::int32_t type = CallHelpService(HelpServices().executePointType);
  const bool switchType = point && type == kExecutePointTypeOne;
  if (switchType) CallHelpService(HelpServices().setExecutePointType, kExecutePointTypeTwo);
  try {
    CallHelpService(HelpServices().runHelpCommand, s.pendingCommand);
  } catch (...) {
    if (switchType) CallHelpService(HelpServices().setExecutePointType, type);
    s.pendingCommand = 0;
    ReleaseHelpWindow();
    throw;
  }
  if (switchType) CallHelpService(HelpServices().setExecutePointType, type);
  s.pendingCommand = 0;
  ReleaseHelpWindow();
  if (dialog) static_cast<void>(CallMethodByName(dialog, u"Close", nullptr));
}

void HelpRangeDialogCancel() {
  State().pendingCommand = 0;
  ReleaseHelpWindow();
}

// ---- By name -----------------------------------------------------------------------------

void SetHelpIdFunction(MacroArgList& args, MacroValue&) { PushHelpId(args.GetArg(0)->ToLong()); }
void ResetHelpIdFunction(MacroArgList&, MacroValue&) { PopHelpId(); }

void GetHelpIdFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ReadHelpId(platform::UvraSameName(ValueText(Dereferenced(*args.GetArg(0))), u"NEW")));
}
void ClearHelpIdFunction(MacroArgList&, MacroValue&) { ClearHelpId(); }

void OpenContentsFunction(MacroArgList&, MacroValue&) {
  StartHelp();
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  CallHelp(app.Get(), kMainHelpFile, kHelpCommand, MacroCallArg::Text(kContentsCommand));
  CallHelp(app.Get(), kMainHelpFile, kHelpContext, MacroCallArg::Long(kContentsTopic));
}

void OpenSearchFunction(MacroArgList& args, MacroValue&) {
  const std::u16string text = args.GetCount() == 1 ? ValueText(Dereferenced(*args.GetArg(0))) : std::u16string();
  OpenHelp(kMainHelpFile, kHelpPartialKey, MacroCallArg::Text(text.c_str()));
}

void OpenTroubleFunction(MacroArgList&, MacroValue&) { OpenHelp(kMainHelpFile, kHelpTab, MacroCallArg::Long(0)); }

void OpenViewerHelpFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t context = args.GetArg(0)->ToLong();
  std::int32_t kind = 0;
  std::u16string file;
  switch (FileArgumentOf(*args.GetArg(1), kind, file)) {
    case FileArgument::kText:
      break;
    case FileArgument::kKind:
      file = kind == kFileKindFind ? SharedFolderFile(kFindHelpFile)
             : kind == kFileKindMisc ? SharedFolderFile(kMiscTable)
                                     : std::u16string(kMainHelpFile);
      break;
    case FileArgument::kMissing:
      file = kMainHelpFile;
      break;
  }
  OpenHelp(file + kContextWindow, kHelpContext, MacroCallArg::Long(context));
}

void OpenPopupHelpFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t context = args.GetArg(0)->ToLong();
  StartHelp();
  MacroObjectRef app;
  if (!TakeApplication(app)) return;
  CallHelp(app.Get(), GetTextProperty(app.Get(), kHelpFileMember), kHelpContextPopup, MacroCallArg::Long(context));
}

void SetHelpFileFunction(MacroArgList& args, MacroValue&) {
  const std::u16string name = DialogName(*args.GetArg(0));
  std::int32_t kind = 0;
  std::u16string file;
  if (FileArgumentOf(*args.GetArg(1), kind, file) != FileArgument::kText) {
    file = kind == kFileKindFind   ? SharedFolderFile(kFindHelpFile)
           : kind == kFileKindMisc ? SharedFolderFile(kMiscTable)
                                   : ApplicationPath() + kMainHelpFile;
  }
  SetHelpFileFor(name, file);
}

void RestoreHelpFileFunction(MacroArgList& args, MacroValue&) { RestoreHelpFile(DialogName(*args.GetArg(0))); }
void StartHelpFunction(MacroArgList&, MacroValue&) { StartHelp(); }
void ControlMeFunction(MacroArgList& args, MacroValue&) { RegisterHelpDialog(*args.GetArg(0)); }
void StartOperateFunction(MacroArgList&, MacroValue&) { OperateHelpDialog(); }
void RangeDialogOkFunction(MacroArgList& args, MacroValue&) { HelpRangeDialogOk(*args.GetArg(0)); }
void RangeDialogCancelFunction(MacroArgList&, MacroValue&) { HelpRangeDialogCancel(); }

// The commands the index asks about and the message each shows.
struct EmptyRangeQuestion {
  std::int32_t command;
  std::uint32_t message;
};
constexpr EmptyRangeQuestion kEmptyRangeQuestions[] = {{255, 0x10110FE}, {254, 0x1011130}};

void ExistEmptyRangeFunction(MacroArgList& args, MacroValue& result) {
  result.SetBool(0);
  const std::int32_t index = args.GetArg(0)->ToLong();
  if (index < 1 || index > static_cast<std::int32_t>(std::size(kEmptyRangeQuestions))) return;
  const EmptyRangeQuestion& q = kEmptyRangeQuestions[index - 1];
  MacroObjectRef ranges, first;
  IUvraObject* r = TakeGlobalObject(u"Ranges", ranges);
  if (!r || GetLongProperty(r, u"Count") <= 0) return;
  MacroValue item;
  static_cast<void>(CallMethodByName(r, u"Item", &item, {MacroCallArg::Long(1)}));
  IUvraObject* range = TakeObject(item, first);
  if (!range || GetLongProperty(range, u"Unit") != kRangeUnitFive) return;
  MacroValue executable;
  static_cast<void>(CallMethodByName(range, u"IsExecutable", &executable, {MacroCallArg::Long(q.command)}));
  if (executable.Type() == platform::kMacroEmpty || !executable.ToBool()) return;
  static_cast<void>(ShowErrorMessageForCode(q.message, MacroValue::SharedEmpty()));
  result.SetBool(1);
}

}  // namespace

// ---- The help-id stack ----------------------------------------------------------------------

void PushHelpId(std::int32_t id) {
  if (FunctionModeSuspended()) return;
  HelpState& s = State();
  ++s.top;
  s.lastId = id;
  if (s.top > kHelpIdSlots - 1) {
    CallGlobalFunction(u"DebugMsgBox", nullptr, {MacroCallArg::Text(kHelpIdDiagnostic)});
    s.top = kHelpIdSlots - 1;
  }
  s.slots[static_cast<std::size_t>(s.top)] = id;
}

void PopHelpId() {
  if (FunctionModeSuspended()) return;
  HelpState& s = State();
  s.slots[static_cast<std::size_t>(s.top)] = 0;
  if (s.top > 0) --s.top;
}

std::int32_t ReadHelpId(bool newest) {
  const HelpState& s = State();
  return newest ? s.slots[static_cast<std::size_t>(s.top)] : s.lastId;
}

void ClearHelpId() {
  HelpState& s = State();
  s.top = 0;
  s.slots[0] = 0;
}

// ---- Help commands ---------------------------------------------------------------------------

void RunHelpCommandMessage(std::int32_t helpWindow) {
  HelpState& s = State();
  if (!s.commander.Get()) return;
  if (s.pendingCommand != 0) {
    ShowHelpCommandBusy();
    return;
  }
  TellHelpViewer(helpWindow, kHelpViewerCommandStarted);
  if (CallHelpService(HelpServices().isApplicationModal)) {
    ShowHelpCommandBusy();
    if (s.errorShowing == 0) TellHelpViewer(helpWindow, kHelpViewerCommandDone);
    return;
  }
  {
    MacroObjectRef app;
    if (TakeApplication(app)) static_cast<void>(PutPropertyByName(app.Get(), u"Active", {MacroCallArg::Bool(true)}));
  }
  if (ReadHelpCommandParam(s.param)) StartHelpCommand(helpWindow);
  if (s.helpWindow == 0) TellHelpViewer(helpWindow, kHelpViewerCommandDone);
}

void OpenHelpRangeDialog(std::int32_t kind) {
  HelpState& s = State();
  s.commandRunning = 0;
  s.rangeKind = kind;
  try {
    MacroObjectRef dialogs, dialogHolder, labelHolder;
    IUvraObject* d = TakeGlobalObject(kHostDialogs, dialogs);
    if (!d) return;
    MacroValue made;
    static_cast<void>(CallMethodByName(
        d, u"Add", &made,
        {MacroCallArg::Text(kHelpRangeDialog), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
         MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Long(kRangeDialogKind), MacroCallArg::Empty()}));
    IUvraObject* dialog = TakeObject(made, dialogHolder);
    if (!dialog) return;
    IUvraObject* label =
        GetObjectProperty(dialog, u"Controls", labelHolder, {MacroCallArg::Text(kRangeDialogLabel)});
    const char16_t* caption = kind == kHelpDesignationPoint         ? kPointCaption
                              : kind == kHelpDesignationFrameOrRange ? kRangeCaption
                                                                     : nullptr;
    if (label && caption) static_cast<void>(PutPropertyByName(label, u"Caption", {MacroCallArg::Text(caption)}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
  }
}

void ShowHelpCommandRefused() { ShowHelpMessage(kRefusedMessage); }

void ShowHelpCommandBusy() {
  MacroObjectRef app;
  if (TakeApplication(app)) static_cast<void>(PutPropertyByName(app.Get(), u"Active", {MacroCallArg::Bool(true)}));
  ShowHelpMessage(kBusyMessage);
}

std::int32_t PendingHelpCommand() { return State().pendingCommand; }
void SetPendingHelpCommand(std::int32_t id) { State().pendingCommand = id; }
void SetHelpCommandRunning(std::int32_t running) { State().commandRunning = running; }

void ReleaseHelpWindow() {
  HelpState& s = State();
  const std::int32_t window = s.helpWindow;
  s.helpWindow = 0;
  TellHelpViewer(window, kHelpViewerCommandDone);
}

void ReleaseHelpObjects() {
  HelpState& s = State();
  while (s.dialogCount > 0) PopDialog();
  s.commander.Reset();
  s.helpFiles.Reset();
}

void ForgetHelpFileTable() { State().helpFiles.Reset(); }

void ResetHelpForTests() {
  ReleaseHelpObjects();
  HelpState& s = State();
  s.slots.fill(0);
  s.top = s.lastId = 0;
  s.pendingCommand = s.commandRunning = s.errorShowing = s.helpWindow = s.rangeKind = 0;
  s.param.fill(0);
  s.cursor = 0;
}

void BindHelpFunctions() {
  const std::pair<const char16_t*, LibraryFunction> functions[] = {
      {u"SETHELPID", &SetHelpIdFunction},
      {u"RESETHELPID", &ResetHelpIdFunction},
      {u"GETHELPID", &GetHelpIdFunction},
      {u"CLEARHELPID", &ClearHelpIdFunction},
      {u"OPENHELPCONTENTS", &OpenContentsFunction},
      {u"OPENHELPSEARCHSTRING", &OpenSearchFunction},
      {u"OPENHELPTROUBLE", &OpenTroubleFunction},
      {u"OPENMAVOVIEWERHELP", &OpenViewerHelpFunction},
      {u"APLIB_HLPOPENVIEWERHELP", &OpenViewerHelpFunction},
      {u"OPENMAVOPOPUPHELP", &OpenPopupHelpFunction},
      {u"SETHELPFILE", &SetHelpFileFunction},
      {u"RESTOREHELPFILE", &RestoreHelpFileFunction},
      {u"APLIB_HLPCONTROLSELFDIALOG", &RestoreHelpFileFunction},
      {u"STARTHELP", &StartHelpFunction},
      {u"CONTROLME", &ControlMeFunction},
      {u"STARTOPERATEDLG", &StartOperateFunction},
      {u"MAVOLIB_HCMDRANGEDLGOK", &RangeDialogOkFunction},
      {u"MAVOLIB_HCMDRANGEDLGCANCEL", &RangeDialogCancelFunction},
      {u"EXIST_ENPTYRANGEQ", &ExistEmptyRangeFunction},
  };
  for (const auto& [name, function] : functions) static_cast<void>(BindLibraryFunction(name, function));
}

}  // namespace mavo::mavolib
