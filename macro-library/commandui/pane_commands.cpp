/*
 * Carries out the macro commands that split, link, unlink and delete the panes of the host window.
 * The by-name functions unpack their arguments and pass them to SplitPane, LinkPanes or
 * UnlinkPanes, which work on the host's Pane and Panes objects by member name. When the pane isn't
 * clear from the count, the user is asked to point at one, and the pane that is current afterwards
 * is taken. While a macro is recorded, the link commands also write their statements. The link
 * mode and the last splitter live in PaneState between calls.
 */
#include "macro-library/commandui/pane_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/files/load_services.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;

namespace {

constexpr char16_t kPane[] = u"Pane";
constexpr char16_t kPanes[] = u"Panes";
constexpr char16_t kForbidJumpPane[] = u"ForbidJumpPane";
constexpr char16_t kPointPrompt[] = u"XOVTLPOINTQQ";
constexpr char16_t kSplitGuidance[] = u"実行位置を指定してください";
constexpr char16_t kLinkDialog[] = u"連動01";

constexpr std::int32_t kSplitKeyMode = 15;
constexpr std::int32_t kPointKeyMode = 704;
// Recorded with two values: 1 and the mode for a link, 0 and the mode for a release. Releasing
// everything is thus recorded as 327 with 0 and 3.
constexpr std::int32_t kLinkCommand = 327;
constexpr std::int32_t kDesignationStartCommand = 329;
constexpr std::int32_t kFirstPaneCommand = 330;
constexpr std::int32_t kReleaseAll = 3;
constexpr std::int32_t kHorizontal = 1;
constexpr std::int32_t kVertical = 0;

// linkMode is only stored until the next split, which copies it to the new splitter. The splitter
// is held so that a later direction command can still reach it.
struct PaneState {
  std::int32_t linkMode = 0;
  KeptObject splitter;
};
PaneState& State() { return ModuleState<PaneState>(); }

// Copies the text out with its length, because the MacroStringRef it is read from ends with this
// function.
std::u16string TextArg(MacroArgList& args, std::uint16_t i) {
  MacroStringRef text;
  args.GetArg(i)->ToString(text);
  return std::u16string(text.GetText(), text.GetLength());
}

void Record(std::int32_t command, std::initializer_list<std::int32_t> values) {
  RecordedStatement(values).Record(command);
}

// The point prompt of the editing commands: 1 or 2 when the user pointed
// at a place, anything else when cancelled.
bool PointedAtPane(MacroCallArgs args) {
  MacroValue answer;
  CallLibraryFunction(kPointPrompt, answer, args);
  const std::int32_t n = answer.ToLong();
  return n == 1 || n == 2;
}

// Fetches the global pane afresh at each call, so it acts on the pane that is current at that
// moment.
void ForbidJump(bool on) {
  MacroObjectRef pane;
  PutBoolMember(TakeGlobalObject(kPane, pane), kForbidJumpPane, on);
}

// While a designation is recorded the pane may not be jumped from; the
// forbidding ends with the designation, however it ends.
template <typename Body>
void DesignatingPane(bool recording, Body body) {
  // The caller reads the recording state once and passes it in, so the forbidding and its end
  // depend on the same value even if recording stops during the body.
  if (recording) ForbidJump(true);
  try {
    body();
  } catch (const MacroRuntimeError&) {
    if (recording) ForbidJump(false);
    throw;
  }
  // A body that returns early, as after a cancelled prompt, still comes here, since its return
  // leaves only the lambda.
  if (recording) ForbidJump(false);
}

// The pane the user works in, as the pane object of the collection that has
// its name: the global stands for whichever pane is current, so two panes
// are told apart by the objects behind it.
IUvraObject* CurrentPane(MacroObjectRef& holder) {
  // The returned pointer is borrowed from holder and is good only while holder keeps it. Pass an
  // empty holder: the fallback to the global pane is taken only when holder has nothing, so an
  // object left in it would pass for the current pane.
  MacroObjectRef global, panes;
  IUvraObject* pane = TakeGlobalObject(kPane, global);
  const std::u16string name = GetTextProperty(pane, u"Name");
  if (!name.empty()) {
    ForEachHostItem(TakeGlobalObject(kPanes, panes), [&](IUvraObject* item) {
      // True goes on to the next pane; false ends the walk at the first pane with the name.
      if (GetTextProperty(item, u"Name") != name) return true;
      holder.Attach(item, true);
      return false;
    });
  }
  if (!holder.Get() && pane) holder.Attach(pane, true);
  return holder.Get();
}

// The failures of a link command are shown as the window's last error,
// after the status is refreshed; a room that is not built yet is "not done".
template <typename Body>
void LinkCommand(const std::u16string& command, Body body) {
  try {
    GetCommandGuidance(command.c_str());
    body();
    RefreshStatusAfterCommand();
  } catch (const MacroRuntimeError& e) {
    // The code is read from the caught exception, so clearing the runtime's last error first loses
    // nothing. The status is refreshed before the rethrow, so it happens on that way out too.
    platform::MacroClearLastError();
    RefreshStatusAfterCommand();
    if (e.code() == platform::E_NOTIMPL) throw;
    static_cast<void>(ShowWindowLastError());
  }
}

// Compares addresses, which tells panes apart only for pointers that CurrentPane or PaneItem took
// from the Panes collection.
bool SameObject(IUvraObject* a, IUvraObject* b) { return a == b; }

// Panes(i), the collection's item (its default member) asked by name.
void PaneItem(IUvraObject* panes, std::int32_t i, MacroValue& out) {
  static_cast<void>(CallMethodByName(panes, u"Item", &out, {MacroCallArg::Long(i)}));
}

// Links two panes the user points at, one after the other. When recorded, a complete designation
// leaves three statements in this order: 329 at the start, 330 once the first pane is known, and
// 327 with 1 and the mode after the link is made.
void LinkDesignated(const std::u16string& command, std::int32_t mode) {
  const bool recording = IsMacroRecording();
  static_cast<void>(SetKeyMode(kPointKeyMode));
  DesignatingPane(recording, [&] {
    if (recording) Record(kDesignationStartCommand, {});
    bool pointed = PointedAtPane({MacroCallArg::Empty(), MacroCallArg::Long(1)});
    if (!pointed) return;
    MacroObjectRef first, second;
    static_cast<void>(CurrentPane(first));
    if (recording) Record(kFirstPaneCommand, {});
    // Pointing at the first pane again doesn't link it to itself: the guidance and key mode are
    // set anew and the user is asked once more, until another pane is pointed at or the prompt is
    // cancelled.
    do {
      GetCommandGuidance(command.c_str());
      static_cast<void>(SetKeyMode(kPointKeyMode));
      pointed = PointedAtPane({MacroCallArg::Empty(), MacroCallArg::Long(1)});
      // Emptied before each look, or CurrentPane could hand back the pane of the round before.
      second.Release();
      static_cast<void>(CurrentPane(second));
    } while (pointed && SameObject(second.Get(), first.Get()));
    if (!pointed) return;
    static_cast<void>(
        CallMethodByName(first.Get(), u"Link", nullptr, {MacroCallArg::Object(second.Get()), MacroCallArg::Long(mode)}));
    if (recording) Record(kLinkCommand, {1, mode});
  });
}

// The number of panes chooses the way. With more than two the user points at both, with exactly
// two the current pane is linked to the other one, and with fewer nothing is linked or recorded.
void LinkPanes(const std::u16string& command, std::int32_t mode) {
  LinkCommand(command, [&] {
    MacroObjectRef panesRef;
    IUvraObject* panes = TakeGlobalObject(kPanes, panesRef);
    const std::int32_t count = GetLongProperty(panes, u"Count");
    if (count > 2) return LinkDesignated(command, mode);
    if (count != 2) return;
    MacroObjectRef currentRef, otherRef;
    IUvraObject* current = CurrentPane(currentRef);
    MacroValue other;
    PaneItem(panes, 1, other);
    IUvraObject* pane = TakeObject(other, otherRef);
    // Panes(1) is tried as the other pane. If it is the current one, the other must be Panes(2);
    // for example, with the user in the second pane Panes(1) is kept.
    if (SameObject(pane, current)) {
      PaneItem(panes, 2, other);
      pane = TakeObject(other, otherRef);
    }
    static_cast<void>(
        CallMethodByName(current, u"Link", nullptr, {MacroCallArg::Object(pane), MacroCallArg::Long(mode)}));
    // Recorded only after the Link call has returned, so a link that raises leaves no statement.
    if (IsMacroRecording()) Record(kLinkCommand, {1, mode});
  });
}

void UnlinkPanes(const std::u16string& command, std::int32_t mode) {
  LinkCommand(command, [&] {
    MacroObjectRef panesRef, paneRef;
    IUvraObject* panes = TakeGlobalObject(kPanes, panesRef);
    // Mode 3 is asked of the whole collection and needs no pane, so it comes before the count is
    // looked at.
    if (mode == kReleaseAll) {
      static_cast<void>(CallMethodByName(panes, u"ReleaseLink", nullptr));
      if (IsMacroRecording()) Record(kLinkCommand, {0, kReleaseAll});
      return;
    }
    if (GetLongProperty(panes, u"Count") == 2) {
      static_cast<void>(CallMethodByName(CurrentPane(paneRef), u"ReleaseLink", nullptr, {MacroCallArg::Long(mode)}));
      if (IsMacroRecording()) Record(kLinkCommand, {0, mode});
      return;
    }
    // Any count other than 2 comes here, and the user points at the pane to release. The pane is
    // looked up after the prompt, because pointing is what changes the current one.
    const bool recording = IsMacroRecording();
    static_cast<void>(SetKeyMode(kPointKeyMode));
    DesignatingPane(recording, [&] {
      if (!PointedAtPane({MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                          MacroCallArg::Empty()})) {
        return;
      }
      static_cast<void>(CallMethodByName(CurrentPane(paneRef), u"ReleaseLink", nullptr, {MacroCallArg::Long(mode)}));
      if (recording) Record(kLinkCommand, {0, mode});
    });
  });
}

// Starts a split and keeps the splitter that the pane's Split property returns. This doesn't run
// inside LinkCommand, so a macro error goes on to the caller.
void SplitPane(const std::u16string& command, std::int32_t kind) {
  GetCommandGuidance(command.c_str());
  static_cast<void>(SetKeyMode(kSplitKeyMode));
  ShowGuidanceText(kSplitGuidance);
  MacroObjectRef paneRef, splitterRef;
  MacroValue made;
  static_cast<void>(GetPropertyByName(CurrentPane(paneRef), u"Split", made, {MacroCallArg::Long(kind)}));
  IUvraObject* splitter = TakeObject(made, splitterRef);
  // The link mode is put on the splitter before it is held; if that raises, the state still has
  // the splitter of the split before.
  PutLongMember(splitter, u"Link", State().linkMode);
  State().splitter.Hold(splitter);
}

// The splitter's direction; before any split there is none to set.
void SetSplitDirection(std::int32_t direction) {
  try {
    // A macro error ends here and is shown as the window's last error, so the macro that asked for
    // the direction goes on.
    PutLongMember(State().splitter.Get(), u"Direction", direction);
  } catch (const MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

// ---- By name -----------------------------------------------------------------------------------

void SplitPaneFunction(MacroArgList& args, MacroValue&) { SplitPane(TextArg(args, 0), args.GetArg(1)->ToLong()); }
void HorizontalSplitPane(MacroArgList&, MacroValue&) { SetSplitDirection(kHorizontal); }
void VerticalSplitPane(MacroArgList&, MacroValue&) { SetSplitDirection(kVertical); }
void GetSplitter(MacroArgList&, MacroValue& result) {
  // The macro gets a reference of its own, so its splitter outlives a later split or a release of
  // the state.
  result.SetObject(State().splitter.Get(), automation::kObjectAddRef);
}
void SetLinkMode(MacroArgList& args, MacroValue&) { State().linkMode = args.GetArg(0)->ToLong(); }
void LinkSplitPane(MacroArgList& args, MacroValue&) { LinkPanes(TextArg(args, 0), args.GetArg(1)->ToLong()); }
void ReleaseLinkSplitPane(MacroArgList& args, MacroValue&) { UnlinkPanes(TextArg(args, 0), args.GetArg(1)->ToLong()); }
void OpenPaneLinkDialog(MacroArgList&, MacroValue&) {
  CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(kLinkDialog), MacroCallArg::Empty()});
}

}  // namespace

// A pane's Delete answers whether the pane went (true). The walk stops at
// the first pane that stays, and answers why: the window's last error, or
// a failure of its own when the window names none. Taking the true of a
// deleted pane for a failure would stop after the first and show a message
// for a removal that worked.
std::int32_t DeleteExtraPanes() {
  MacroObjectRef panesRef, windowRef;
  IUvraObject* panes = TakeGlobalObject(kPanes, panesRef);
  IUvraObject* window = TakeGlobalObject(kHostWindow, windowRef);
  const std::int32_t count = GetLongProperty(panes, u"Count");
  PutBoolMember(window, u"AutoRedraw", false);
  std::int32_t answer = 0;
  // Runs from the end because deleting a pane moves those behind it down. With four panes it
  // deletes 4, 3 and 2 and leaves the first; if 3 stays, 2 is not tried. With one pane or none the
  // loop doesn't run and the answer is 0.
  for (std::int32_t i = count; i >= 2 && answer == 0; --i) {
    MacroValue item;
    PaneItem(panes, i, item);
    MacroObjectRef paneRef;
    MacroValue deleted;
    static_cast<void>(CallMethodByName(TakeObject(item, paneRef), u"Delete", &deleted));
    if (deleted.ToBool()) continue;
    // A refusal ends the loop through its condition and not by a return, so repainting is switched
    // on again below.
    answer = GetLongProperty(window, u"LastError");
    if (answer == 0) answer = static_cast<std::int32_t>(platform::E_FAIL);
  }
  PutBoolMember(window, u"AutoRedraw", true);
  return answer;
}

void BindPaneCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SPLITPANE", &SplitPaneFunction));
  static_cast<void>(BindLibraryFunction(u"HORIZONTALSPLITPANE", &HorizontalSplitPane));
  static_cast<void>(BindLibraryFunction(u"VERTICALSPLITPANE", &VerticalSplitPane));
  static_cast<void>(BindLibraryFunction(u"GETSPLITTER", &GetSplitter));
  static_cast<void>(BindLibraryFunction(u"SETLINKMODE", &SetLinkMode));
  static_cast<void>(BindLibraryFunction(u"LINKSPLITPANE", &LinkSplitPane));
  static_cast<void>(BindLibraryFunction(u"RELEASELINKSPLITPANE", &ReleaseLinkSplitPane));
  static_cast<void>(BindLibraryFunction(u"OPENPANELINKDIALOG", &OpenPaneLinkDialog));
  // Also hands the function to the load services, so code there can call it through the pointer
  // instead of by name.
  LoadServices().deleteExtraPanes = &DeleteExtraPanes;
}

void ReleasePaneCommandState() {
  State().splitter.Reset();
  State().linkMode = 0;
}

}  // namespace mavo::mavolib
