/*
 * Carries out what the host's status and input events ask for: status-bar texts, commands run by
 * display name, macro recording and the password inquiry. Handlers look an event's number up in
 * small tables, and a number without an entry usually means that nothing is done. The work itself
 * goes to bound shell services, library functions or members of the host's objects, so the
 * handlers keep no state of their own. Where a handler also records a macro step, it does so after
 * the checks that can turn the event down.
 */
#include "macro-library/appshell/status_handlers.h"

#include <iterator>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/host_objects.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/compat_mode.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

// Tables of these are searched by number, so rows need no order and numbers may be left out.
struct NumberedText {
  std::int32_t number;
  const char16_t* text;
};

// The right-hand key hints of the operations that take one.
constexpr NumberedText kOperationGuidance[] = {
    {1, u"DEL:解除"},
    {2, u"SHIFT:対称"},
    {3, u"SHIFT:対称 CTRL:ズーム(縦横独立)"},
    {10, u"TAB:中罫 DEL:消去"},
    {20, u"CTRL:同始点"},
    {21, u"SHIFT:縦横"},
    {22, u"SHIFT:反対側"},
    {23, u"SHIFT:正方形"},
    {24, u"SHIFT:縦横 CTRL:複写"},
    {25, u"SHIFT:自由"},
    {26, u"SHIFT:縦方向"},
    {27, u"SHIFT:相似形"},
    {28, u"CTRL:連続"},
    {29, u"CTRL:閉じる"},
    {30, u"SHIFT:縦横 CTRL:閉じる"},
    {31, u"SHIFT:線移動 CTRL:線コピー"},
};

// The commands (display names) each event runs when they are enabled.
constexpr NumberedText kRangeDesignation[] = {
    {1, u"範囲先指定(文字単位)"}, {2, u"範囲先指定(行単位)"}, {3, u"範囲先指定(段落)"},
    {4, u"範囲先指定(ﾍﾟｰｼﾞ)"},   {6, u"範囲先指定(単語)"},
};
constexpr NumberedText kDemandedJobs[] = {{1, u"ﾘﾝｸの設定"}, {2, u"ｵﾌﾞｼﾞｪｸﾄの変換"}};
// Slots that do no more than run a command. The slots needing code of their own have the constants
// below, and OnMessageSlotClicked looks here before it tests for 7 and 10.
constexpr NumberedText kSlotCommands[] = {
    {3, u"注釈行表示切替"}, {4, u"目次行絞込"}, {5, u"ﾌｨｰﾙﾄﾞﾓｰﾄﾞ切替"}, {6, u"添削ﾓｰﾄﾞ切替"}};

constexpr std::int32_t kCommandByDisplayName = 1;
constexpr std::int32_t kEnterKey = 13;
constexpr std::int32_t kDrawModeHelp = 11;
constexpr std::int32_t kSlotSelectListCancel = 1, kSlotNothing = 2, kSlotReleaseRanges = 7, kSlotRuredOff = 10;
constexpr std::int32_t kSelectListCancelQuery = 3;
constexpr std::int32_t kRecordedRangeUnit = 1119, kRecordedRangeModeUnit = 1133;
constexpr std::int32_t kRecordedSelectListCancel = 474, kRecordedRangeRelease = 1127;

constexpr char16_t kHelpCommandMessage[] = u"OVHelpCommand";
constexpr char16_t kRangeControl[] = u"RANGE";
constexpr char16_t kRangeFallbackControl[] = u"Bef_Range2";
constexpr char16_t kMenuHelpControl[] = u"OV_MENU_HELP";
constexpr char16_t kControls[] = u"Controls";
constexpr char16_t kVisible[] = u"Visible";
constexpr char16_t kCaption[] = u"Caption";
constexpr char16_t kStatusBar[] = u"StatusBar";

HostEventServiceSlots& E() { return HostEventServices(); }

// Taking the table by reference keeps its length, so no end marker is needed. Null means the
// number has no row, which callers use to do nothing or something else.
template <std::size_t N>
const char16_t* TextOf(const NumberedText (&table)[N], std::int32_t number) {
  for (const NumberedText& row : table) {
    if (row.number == number) return row.text;
  }
  return nullptr;
}

// The control of the application's status bar, into holder.
IUvraObject* StatusBarControl(const char16_t* name, MacroObjectRef& holder) {
  // These two holders end with this function; the control found lives on through the caller's
  // holder.
  MacroObjectRef application, bar;
  IUvraObject* app = TakeGlobalObject(kHostApplication, application);
  IUvraObject* statusBar = GetObjectProperty(app, kStatusBar, bar);
  MacroValue got;
  static_cast<void>(GetPropertyByName(statusBar, kControls, got, {MacroCallArg::Text(name)}));
  return TakeObject(got, holder);
}

// Records the command with an array of arguments: the given element at index 1, or an empty array
// when element is null.
void RecordWithArray(std::int32_t command, const MacroCallArg* element) {
  MacroValue array;
  array.MakeArray();
  if (element) SetArrayElement(array, *element, {MacroCallArg::Long(1)});
  RecordMacroCommand(command, array);
}

}  // namespace

const char16_t* OperationGuidanceText(std::int32_t number) { return TextOf(kOperationGuidance, number); }

// Three outcomes: 0 blanks the right-hand text, a number in the table shows its hint, and any
// other hides the control. So 21 shows the hint for SHIFT, while 5, which has no row, hides it.
void ShowOperationGuidance(std::int32_t number) {
  if (number == 0) return CallShellService(E().setRightStatusText, std::u16string());
  if (const char16_t* text = TextOf(kOperationGuidance, number)) {
    return CallShellService(E().setRightStatusText, std::u16string(text));
  }
  CallShellService(E().hideRightStatusControl);
}

void HandleApplicationKeyEvent(std::int32_t key, std::int32_t shift) {
  const std::int32_t windows = HostWindowCount();
  MacroObjectRef application;
  const bool embedded = GetBoolProperty(TakeGlobalObject(u"APPLICATION", application), u"RunEmbedded");
  // With no window open, or when run embedded, the library handles the key itself. Otherwise Enter
  // is the one key answered, and it puts the window's state to 0.
  if (windows == 0 || embedded) return HandleKeyEvent(key, shift, nullptr);
  if (key != kEnterKey) return;
  MacroObjectRef window;
  PutLongMember(TakeGlobalObject(kHostWindow, window), u"WindowState", 0);
}

void OnDrawEditModeChanged(std::int32_t mode) {
  if (mode == kDrawModeHelp) CallShellService(E().popHelpId);
}

// The button pressed is not returned to the caller. It goes to the status object together with the
// window handle, which tells whose question was answered.
void AnswerInquireInstruction(std::int32_t message, std::int32_t buttons, std::int32_t windowHandle) {
  const std::int32_t pressed = ShowErrorMessage(static_cast<std::uint32_t>(message), nullptr, buttons, false);
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"SetInquireInstructionResult", nullptr,
                                     {MacroCallArg::Long(pressed), MacroCallArg::Long(windowHandle)}));
}

// Unit 5 has no command, so it is passed over like any unknown unit.
void OnEnterRangeMode(std::int32_t unit) {
  if (const char16_t* command = TextOf(kRangeDesignation, unit)) RunCommandIfEnabled(command, kCommandByDisplayName);
}

void OnRangeUnitChanged(std::int32_t unit, std::int32_t record) {
  std::u16string text;
  CallShellService(E().rangeUnitTextOf, unit, text);
  // A unit without a text ends the change here: no control is altered, nothing is recorded and the
  // unit is not set.
  if (text.empty()) return;
  MacroObjectRef range;
  const bool shown = GetBoolProperty(StatusBarControl(kRangeControl, range), kVisible);
  // The text goes to the RANGE control while that is visible, and to the fallback control
  // otherwise.
  CallShellService(ShellServices().setStatusControlText, shown ? kRangeControl : kRangeFallbackControl, text);
  MacroObjectRef document;
  IUvraObject* d = TakeGlobalObject(kHostDocument, document);
  // The member's presence is tested before RangeMode is read below, because the current document
  // may not have it.
  if (record == 1 && IsMacroRecording() && IsHostObjectPresent(d, u"RangeMode")) {
    const MacroCallArg element = MacroCallArg::Long(unit);
    // The unit is recorded as element 1, under 1133 when RangeMode is nonzero and under 1119 when
    // it is 0.
    RecordWithArray(GetLongProperty(d, u"RangeMode") != 0 ? kRecordedRangeModeUnit : kRecordedRangeUnit, &element);
  }
  // Comes last, so the recording above has read RangeMode as it was before the unit was set.
  CallShellService(E().setRangeUnit, unit);
}

void RunDemandedJob(std::int32_t command) {
  if (const char16_t* job = TextOf(kDemandedJobs, command)) RunCommandIfEnabled(job, kCommandByDisplayName);
}

void OnMessageSlotClicked(std::int32_t slot) {
  if (slot == kSlotSelectListCancel) {
    MacroValue enabled;
    CallLibraryFunction(u"SRC_ISENABLED", enabled, {MacroCallArg::Long(kSelectListCancelQuery)});
    // A cancel that is not available now just beeps: the document is not called and nothing is
    // recorded.
    if (!enabled.ToBool()) return BeepDefault();
    MacroObjectRef document;
    static_cast<void>(CallMethodByName(TakeGlobalObject(kHostDocument, document), u"CancelSelectList", nullptr));
    // Recorded after the call, so a cancel that ends in an exception leaves no step in the macro.
    if (IsMacroRecording()) RecordWithArray(kRecordedSelectListCancel, nullptr);
    return;
  }
  if (slot == kSlotNothing) return;
  if (const char16_t* command = TextOf(kSlotCommands, slot)) return RunCommandIfEnabled(command, kCommandByDisplayName);
  // Releases the document's ranges without first asking whether that is enabled, unlike the select
  // list above.
  if (slot == kSlotReleaseRanges) {
    MacroObjectRef document, ranges;
    IUvraObject* r = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"Ranges", ranges);
    static_cast<void>(CallMethodByName(r, u"Release", nullptr));
    if (IsMacroRecording()) RecordWithArray(kRecordedRangeRelease, nullptr);
    return;
  }
  // The compatibility mode's slot turns the mode off, whatever it is now.
  if (slot == kSlotRuredOff) SetRuredMode(0);
}

void OnMoveCursorStatusChanged(std::int32_t status) {
  // The query result is the reverse of the status: 0 answers 1 and anything else answers 0.
  // Revolve below gets the status unchanged.
  SetQueryResult(status == 0 ? 1 : 0);
  MacroObjectRef application, workPlace;
  PutLongMember(GetObjectProperty(TakeGlobalObject(kHostApplication, application), kHostWorkPlace, workPlace),
                u"Revolve", status);
}

// The first of the three numbers is not used. The other two are passed on for the help command,
// and any other message is ignored.
void ReceiveMessage(const std::u16string& message, std::int32_t, std::int32_t second, std::int32_t third) {
  if (message != kHelpCommandMessage) return;
  CallShellService(E().runHelpCommandMessage, second, third);
}

void InquireDocumentPassword(const MacroValueRecord& document) {
  MacroValue answer;
  // The bound service is preferred. Without one the library's own function is called, which gets
  // answer by reference and fills it in.
  if (E().inquirePassword) {
    E().inquirePassword(document, answer);
  } else {
    MacroValue ignored;
    CallLibraryFunction(u"FILERMANAGEPASSWORD", ignored,
                        {MacroCallArg::Reference(const_cast<MacroValueRecord*>(&document)),
                         MacroCallArg::Reference(&answer), MacroCallArg::Long(0)});
  }
  // Stays false unless a password was given and the change succeeded, so an answer that is not a
  // string is reported in the same way as a refused password.
  bool outcome = false;
  if (answer.Type() == platform::kMacroString) {
    MacroObjectRef holder;
    MacroStringRef text;
    answer.ToString(text);
    MacroValue changed;
    // Copied by length into a string of its own, which gives the call below a terminated text.
    const std::u16string password(text.GetText(), text.GetLength());
    if (CallMethodByName(ArgumentObject(document, holder), u"ChangePassword", &changed,
                         {MacroCallArg::Text(password.c_str())})) {
      // ChangePassword answers 0 for success, so the number is turned round into a truth value.
      outcome = changed.ToLong() == 0;
    }
  }
  MacroObjectRef current;
  // Written whatever happened above, and to the host's current document, which is looked up afresh
  // instead of being taken from the argument.
  PutBoolMember(TakeGlobalObject(kHostDocument, current), u"xovCheckPasswordResult", outcome);
}

void ShowUnknownTagInStatusBar(const std::u16string& text) {
  MacroObjectRef help;
  IUvraObject* control = StatusBarControl(kMenuHelpControl, help);
  // The caption is put before the control is made visible, so it does not appear with an earlier
  // text.
  static_cast<void>(PutPropertyByName(control, kCaption, {MacroCallArg::Text(text.c_str())}));
  PutBoolMember(control, kVisible, true);
}

}  // namespace mavo::mavolib
