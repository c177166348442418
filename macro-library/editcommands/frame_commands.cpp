/*
 * Runs the numbered frame commands of SELECTFRAMEQ: it checks the current selection, lets the user
 * designate frames where needed, verifies the result and then does the work named in the command's
 * table row. The checks share one code: 1 goes on, 2 designates, 0 stops. While a run waits for
 * the user, ONSELECTFRAMEPOINT and ONFRAMERECTSTATUSCHANGED supply the answer through PutAnswer.
 * FrameRun holds the state of one run, while the copy settings and the picture changer outlive it.
 * The end of a run, normal or raised, puts back the function mode, the frame select mode and the
 * link display.
 */
#include "macro-library/editcommands/frame_commands.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/album_commands.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/frame_setup_commands.h"
#include "macro-library/editcommands/frame_values.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// The frame messages of module 0x0103; each can ask to designate again.
constexpr std::uint32_t kNoPictureControl = 0x010313C3;
constexpr std::uint32_t kNotDesignable = 0x010313C4;
constexpr std::uint32_t kOtherKindLinked = 0x010313C5;
constexpr std::uint32_t kNoBoxAtCaret = 0x010313C6;
constexpr std::uint32_t kNoFrameObject = 0x010313C7;
constexpr std::uint32_t kNotALayoutBox = 0x010313C8;
constexpr std::uint32_t kOneFrameOnly = 0x010313CA;

constexpr std::int32_t kWaitId = 133;
constexpr std::int32_t kFrameFunctionMode = 6;
constexpr std::int32_t kFramesSelectedKeyMode = 614;
constexpr std::int32_t kPlacingKeyMode = 705;
constexpr std::int32_t kLayoutBoxType = 101;
constexpr std::int32_t kEmbeddedControlType = 103;
constexpr std::int32_t kMessageButtons = 1;
// Passed to IsExecutable and IsSelectable in place of a command number, to ask about making two or
// more copies. It does not clash with command 29 of the table, because commands above 28 are not
// put to those two methods under their own number.
constexpr std::int32_t kDuplicateCheck = 29;
constexpr char16_t kDefaultGuidance[] = u"枠を指定してください";

constexpr std::int32_t kRecordDesignation = 709;
constexpr std::int32_t kRecordFrameTaken = 707;
constexpr std::int32_t kRecordBoxAtCaret = 783;
constexpr std::int32_t kRecordNotRun = 22;

// What a command does once its frames are selected.
enum class Work {
  kSelectionMethod,  // a member of the frame selection, recorded as the row says
  kDialog,           // a dialog, and for some a change after it
  kPlaced,           // a temporary frame the user places
  kPicture,
  kAlbum,
  kGlobal,  // a global function of the host
  kVerb,
  // Ends in the same message as a number that has no row.
  kRefused,
};

struct FrameCommand {
  Work work;
  const char16_t* name;      // the member, dialog or global function
  const char16_t* guidance;  // of a placed frame
  std::int32_t record;       // 0: nothing recorded
  std::int32_t recordValue;  // element 1 of the statement, 0 for none
};

// Commands 1-39 in order.
constexpr FrameCommand kFrameCommands[] = {
    {Work::kSelectionMethod, u"Link", nullptr, 701, 0},
    {Work::kSelectionMethod, u"SplitLink", nullptr, 710, 0},
    {Work::kSelectionMethod, u"ReleaseLink", nullptr, 704, 0},
    {Work::kSelectionMethod, u"Link", nullptr, 701, 0},
    {Work::kSelectionMethod, u"SplitLink", nullptr, 710, 0},
    {Work::kSelectionMethod, u"ReleaseLink", nullptr, 704, 0},
    {Work::kSelectionMethod, u"Link", nullptr, 701, 0},
    {Work::kSelectionMethod, u"SplitLink", nullptr, 710, 0},
    {Work::kSelectionMethod, u"ReleaseLink", nullptr, 704, 0},
    {Work::kSelectionMethod, u"SendToBack", nullptr, 694, 2},
    {Work::kSelectionMethod, u"BringToFront", nullptr, 694, 1},
    {Work::kSelectionMethod, u"SendBackword", nullptr, 694, 4},
    {Work::kSelectionMethod, u"BringForword", nullptr, 694, 3},
    {Work::kSelectionMethod, u"SendBehindText", nullptr, 694, 6},
    {Work::kSelectionMethod, u"BringInFrontOfText", nullptr, 694, 5},
    {Work::kSelectionMethod, u"Cut", nullptr, 0, 0},
    {Work::kSelectionMethod, u"Copy", nullptr, 1218, 0},
    {Work::kSelectionMethod, u"Delete", nullptr, 1194, 0},
    {Work::kDialog, u"挿入02", nullptr, 0, 0},
    {Work::kDialog, u"Styl変更", nullptr, 0, 0},
    {Work::kDialog, u"Styl変更", nullptr, 0, 0},
    {Work::kDialog, u"Styl変更", nullptr, 0, 0},
    {Work::kDialog, u"枠飾り", nullptr, 0, 0},
    {Work::kDialog, u"挿入05", nullptr, 0, 0},
    {Work::kPlaced, u"CreateMoveFrame", u"移動先を指定してください", 0, 0},
    {Work::kPlaced, u"CreateDuplicateFrame", u"コピー先を指定してください", 0, 0},
    {Work::kPlaced, u"CreateResizeFrame", u"大きさを指定してください", 0, 0},
    {Work::kPlaced, u"CreateZoomFrame", u"大きさを指定してください", 0, 0},
    {Work::kPicture, u"図の変更", nullptr, 0, 0},
    {Work::kDialog, u"Styl変更", nullptr, 0, 0},
    {Work::kDialog, u"枠飾り", nullptr, 0, 0},
    {Work::kDialog, u"挿入02", nullptr, 0, 0},
    {Work::kAlbum, u"Album2", nullptr, 0, 0},
    {Work::kGlobal, u"ExecuteAviChg", nullptr, 0, 0},
    {Work::kGlobal, u"ExecuteJavChg", nullptr, 0, 0},
    {Work::kGlobal, u"ExecuteMaqChg", nullptr, 0, 0},
    {Work::kGlobal, u"ExecutePlgChg", nullptr, 0, 0},
    {Work::kRefused, nullptr, nullptr, 0, 0},
    {Work::kVerb, u"DoVerb", nullptr, 0, 0},
};
constexpr std::int32_t kFrameCommandCount = sizeof kFrameCommands / sizeof kFrameCommands[0];
// CommandRow takes row command - 1, so a row added or lost would shift the commands after it. The
// check stops that at build time, but two swapped rows would still pass.
static_assert(kFrameCommandCount == 39);

// The embedded control a command works on, and the message when the frame
// holds another.
struct ObjectCheck {
  std::int32_t command;
  const char16_t* progId;
  std::uint32_t message;
};
// Rows are found by their command number, so their order is free. An object command without a row,
// such as 38, is answered with kNoFrameObject.
constexpr ObjectCheck kObjectChecks[] = {
    {29, u"OV.PictureCtrl.1", kNoPictureControl},        {39, u"OV.Chart.1", kNoFrameObject},
    {34, u"OV.MovieCtrl.1", 0x010313D6},                 {35, u"OV.ImitateJavaCtrl.1", 0x010313D8},
    {36, u"OV.ImitateMarqueeCtrl.1", 0x010313D7},        {37, u"OV.ImitatePlugInCtrl.1", 0x010313D9},
};

// Kept between runs and read by command 26 alone. The defaults stand for one copy with the layout
// document flag on.
struct FrameSettings {
  std::int32_t copyCount = 1;
  bool layoutDocumentCopy = true;
};
FrameSettings gSettings;
// Null until SetPictureChanger is called; command 29 raises if it is still null once its dialog is
// answered with 0.
PictureChanger gPictureChanger = nullptr;

bool Between(std::int32_t v, std::int32_t low, std::int32_t high) { return v >= low && v <= high; }
// True for the link command of each frame kind: 1 with kind 0, 4 with kind 1, 7 with kind 2. One
// selected frame is then a beginning and not yet a selection to run on. A mixed pair such as 4
// with kind 0 does not count.
bool NeedsSecondFrame(std::int32_t cmd, std::int32_t kind) {
  return (cmd == 1 && kind == 0) || (cmd == 4 && kind == 1) || (cmd == 7 && kind == 2);
}
bool IsObjectCommand(std::int32_t cmd, std::int32_t kind) {
  return kind == 3 && (cmd == 29 || Between(cmd, 34, 39));
}
// Leaves out 25 and 26 on purpose: moving and duplicating accept several frames, as
// CheckCurrentSelection shows.
bool IsOneFrameCommand(std::int32_t cmd) { return Between(cmd, 19, 24) || Between(cmd, 27, 29); }
// Commands 4 to 6 belong to kind 1 and 7 to 9 to kind 2. Command 5 with kind 0 is a mismatch, with
// kind 1 it is not; commands 1 to 3 pass with any kind.
bool IsOtherKindLink(std::int32_t cmd, std::int32_t kind) {
  return (Between(cmd, 4, 6) && kind != 1) || (Between(cmd, 7, 9) && kind != 2);
}
bool IsCaretBoxCommand(std::int32_t cmd) { return Between(cmd, 30, 32); }
// What remains designable is 1 to 29, 33 to 37 and 39. Commands 30 to 32 take the box at the
// caret, so pointing at a frame is refused for them.
bool IsNotDesignable(std::int32_t cmd) { return cmd <= 0 || IsCaretBoxCommand(cmd) || cmd == 38 || cmd >= 40; }
const FrameCommand* CommandRow(std::int32_t cmd) {
  return Between(cmd, 1, kFrameCommandCount) ? &kFrameCommands[cmd - 1] : nullptr;
}
// 30, 31, 32 run as 20, 23, 19.
std::int32_t CaretBoxCommandAs(std::int32_t cmd) { return cmd == 30 ? 20 : cmd == 31 ? 23 : 19; }

// Turns the message box's answer into the flow code: 2 or 3 becomes 2 (designate again), any other
// becomes 0. It does not return 1, so a caller passing the result on can't run the command by way
// of a message. A box that raises counts as 0.
std::int32_t AskFrameMessage(std::uint32_t number) {
  try {
    const std::int32_t answer = ShowErrorMessage(number, nullptr, kMessageButtons, false);
    return answer == 2 || answer == 3 ? 2 : 0;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    return 0;
  }
}

IUvraObject* DocumentObject(MacroObjectRef& holder) { return TakeGlobalObject(kHostDocument, holder); }

void PutFrameSelectMode(std::int32_t mode) {
  MacroObjectRef document;
  static_cast<void>(PutPropertyByName(DocumentObject(document), u"FrameSelectMode", {MacroCallArg::Long(mode)}));
}

std::int32_t FrameSelectMode() {
  MacroObjectRef document;
  return GetLongProperty(DocumentObject(document), u"FrameSelectMode");
}

void RecordEmpty(std::int32_t command) {
  StatementArray s;
  s.Record(command);
}

// One run of SELECTFRAMEQ: the command, the kind of frame it designates
// (0 any), the frame selection and the current page's image setup.
struct FrameRun {
  std::int32_t cmd = 0;
  std::int32_t kind = 0;
  std::u16string guidance;
  MacroObjectRef fs;
  MacroObjectRef img;

  IUvraObject* Fs() const { return fs.Get(); }
  void ReadSelections() {
    fs.Release();
    static_cast<void>(ActiveFrameSelections(fs));
  }
  std::int32_t Count() const { return GetLongProperty(Fs(), u"Count"); }
  // Counts from 1. The returned pointer is borrowed from holder, which must outlive its use; it is
  // null when there is no selection.
  IUvraObject* Item(std::int32_t i, MacroObjectRef& holder) const {
    MacroValue item;
    if (Fs()) static_cast<void>(CallMethodByName(Fs(), u"Item", &item, {MacroCallArg::Long(i)}));
    return TakeObject(item, holder);
  }
  // 0 means the editor allows the command. Any other value is the number of the message to show,
  // which is why callers hand it to AskFrameMessage.
  std::int32_t IsExecutable(std::int32_t command) const {
    MacroValue code;
    static_cast<void>(CallMethodByName(Fs(), u"IsExecutable", &code, {MacroCallArg::Long(command)}));
    return code.ToLong();
  }
  void Release() const { static_cast<void>(CallMethodByName(Fs(), u"Release", nullptr)); }
  bool LinksShown() const { return GetLongProperty(img.Get(), u"DisplayFrameLink") != 0; }
  void ShowLinks(std::int32_t on) const {
    static_cast<void>(PutPropertyByName(img.Get(), u"DisplayFrameLink", {MacroCallArg::Long(on)}));
  }
};

void ReadImageSetup(MacroObjectRef& img) {
  MacroObjectRef window, panes, page;
  IUvraObject* p = GetObjectProperty(GetObjectProperty(TakeGlobalObject(kHostWindow, window), u"Panes", panes),
                                     u"CurrentPage", page);
  static_cast<void>(GetObjectProperty(p, u"ImageSetup", img));
}

void PutAutoRedraw(bool on) {
  MacroObjectRef window;
  static_cast<void>(PutPropertyByName(TakeGlobalObject(kHostWindow, window), u"AutoRedraw", {MacroCallArg::Bool(on)}));
}

// Asked for command 26 with two or more copies. With a count of 1, or for another command, the
// answer is 0, the same as allowed.
std::int32_t CheckDuplicateCount(const FrameRun& run, std::int32_t cmd) {
  return cmd == 26 && gSettings.copyCount >= 2 ? run.IsExecutable(kDuplicateCheck) : 0;
}

// Gives 1 when the frame is an embedded control with the ProgID of the command's row. For command
// 29, a chart control brings the row's own message, and a frame that is no embedded control brings
// kNoFrameObject.
std::int32_t CheckObjectForCommand(IUvraObject* frame, std::int32_t cmd) {
  const ObjectCheck* row = nullptr;
  for (const ObjectCheck& c : kObjectChecks) {
    if (c.command == cmd) row = &c;
  }
  if (row && GetLongProperty(frame, u"ObjectType") == kEmbeddedControlType &&
      GetTextProperty(frame, u"ProgID") == row->progId) {
    return 1;
  }
  return AskFrameMessage(row && GetLongProperty(frame, u"ObjectType") == kEmbeddedControlType ? row->message
                                                                                                 : kNoFrameObject);
}

// The frame of the run's kind at the pointed place, into holder.
IUvraObject* PointedFrame(FrameRun& run, MacroObjectRef& holder) {
  const char16_t* member = run.kind == 1 ? u"LayoutBox" : run.kind == 2 ? u"MergeField" : run.kind == 3 ? u"OleObject" : nullptr;
  if (!member) {
    member = u"frame";
    // A kind outside 1 to 3 is set to 0 in the run itself, so the later checks that look at the
    // kind also see a plain frame.
    run.kind = 0;
  }
  MacroObjectRef present;
  return GetObjectProperty(TakeGlobalObject(u"Present", present), member, holder);
}

// The wait id is set just around the wait. The answer is the one the two notice functions put: 0
// cancels, 1 takes the frame and ends, 2 takes it and goes on.
std::int32_t WaitForFrameAnswer(const std::u16string& guidance) {
  ShowGuidanceText(guidance);
  SetGrayoutQueueIds({kWaitId});
  const std::int32_t answer = WaitForAnswer();
  ResetGrayoutQueueIds({kWaitId});
  return answer;
}

// The frame at the pointed place taken into the selection; the answer that
// goes on (2), ends (1) or stops (0).
std::int32_t TakePointedFrame(FrameRun& run, IUvraObject* p, std::int32_t ans, bool& taken) {
  if (IsObjectCommand(run.cmd, run.kind)) {
    ans = CheckObjectForCommand(p, run.cmd);
    // An object command works on a single control, so a matching frame is taken just while nothing
    // is selected. A second one brings the message instead.
    if (ans == 1 && run.Count() == 0) {
      static_cast<void>(CallMethodByName(p, u"Select", nullptr, {MacroCallArg::Bool(false)}));
      taken = true;
    } else if (ans == 1) {
      ans = AskFrameMessage(kOneFrameOnly);
    }
    return ans;
  }
  static_cast<void>(CallMethodByName(p, u"Select", nullptr, {MacroCallArg::Bool(false)}));
  taken = true;
  const std::int32_t m = run.Count();
  // A link's first frame gives a count of 1 and the answer 2, whatever the user answered, so the
  // loop waits for another. With the second frame the count is 2 and the user's own answer
  // decides.
  if (m == 1 && NeedsSecondFrame(run.cmd, run.kind)) return 2;
  // A command for one frame ends as soon as it has that frame, even if the user answered 2 to add
  // more.
  if (m == 1 && IsOneFrameCommand(run.cmd) && ans != 0) return 1;
  if (m > 1 && ans != 0 && IsOtherKindLink(run.cmd, run.kind)) {
    // The frame of the other kind goes back out of the selection.
    static_cast<void>(CallMethodByName(p, u"Select", nullptr, {MacroCallArg::Bool(true)}));
    // Cleared again so that the loop records no statement for a frame that was put back.
    taken = false;
    return AskFrameMessage(kOtherKindLinked);
  }
  return ans;
}

std::int32_t DesignateFramesLoop(FrameRun& run) {
  for (;;) {
    std::int32_t ans = WaitForFrameAnswer(run.guidance);
    if (ans == 0) {
      // Marks a wait the user cancelled. The stops that come from a message also return 0 but do
      // not set this here.
      SetQueryResult(1);
      return 0;
    }
    if (run.Count() < 1) run.ReadSelections();
    ClearGuidance();
    MacroObjectRef pointed;
    IUvraObject* p = PointedFrame(run, pointed);
    if (!p) {
      // An empty place just beeps and the wait starts over. Command 29 shows its message instead,
      // and the answer to it decides between waiting again and stopping.
      if (run.cmd != 29) {
        BeepDefault();
        continue;
      }
      ans = AskFrameMessage(kNoPictureControl);
      if (ans == 2) continue;
      return ans;
    }
    if (GetBoolProperty(p, u"Selected") && ans == 2) {
      // Answer 2 on a selected frame takes it back out.
      static_cast<void>(PutPropertyByName(p, u"Selected", {MacroCallArg::Bool(false)}));
      continue;
    }
    // The editor is asked about the pointed frame before it is selected, so a refused frame does
    // not enter the selection. As with IsExecutable, 0 allows and another value is a message
    // number.
    if (Between(run.cmd, 1, 28)) {
      MacroValue code;
      static_cast<void>(CallMethodByName(p, u"IsSelectable", &code, {MacroCallArg::Long(run.cmd)}));
      // The question about several copies follows just when the plain one was allowed, so the
      // first refusal is the one shown.
      if (code.ToLong() == 0 && run.cmd == 26 && gSettings.copyCount > 1) {
        static_cast<void>(CallMethodByName(p, u"IsSelectable", &code, {MacroCallArg::Long(kDuplicateCheck)}));
      }
      if (code.ToLong() != 0) {
        ans = AskFrameMessage(static_cast<std::uint32_t>(code.ToLong()));
        // Otherwise the answer is 0 here, which skips the taking below and leaves the loop with a
        // stop.
        if (ans == 2) continue;
      }
    }
    bool taken = false;
    if (ans == 1 || ans == 2) ans = TakePointedFrame(run, p, ans, taken);
    if (taken) {
      StatementArray s;
      // Element 4 tells whether another frame follows. Three frames taken with the answers 2, 2
      // and 1 are recorded with 1, 1 and 0.
      s.Long(4, ans == 2 ? 1 : 0);
      s.Record(kRecordFrameTaken);
    }
    if (ans != 2) return ans;
  }
}

std::int32_t DesignateFrames(FrameRun& run) {
  try {
    // The links are shown for the link commands 1 to 9 and hidden for the rest. EndFrameCommand
    // hides them again.
    run.ShowLinks(Between(run.cmd, 1, 9) ? 1 : 0);
    // Refused before the select mode is switched on and the designation is recorded, so neither
    // has to be undone.
    if (IsNotDesignable(run.cmd)) {
      static_cast<void>(AskFrameMessage(kNotDesignable));
      return 0;
    }
    // Left on when this returns, also after a raise. RunFrameCommandBody finds it on, notes that
    // in selectModeFound and switches it off.
    PutFrameSelectMode(1);
    RecordEmpty(kRecordDesignation);
    return DesignateFramesLoop(run);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    return 0;
  }
}

// The selection as the command starts: 1 runs, 2 designates, 0 stops.
std::int32_t CheckCurrentSelection(FrameRun& run) {
  // No designation follows here: an answer of 2 goes back to RunFrameCommandBody, which reads the
  // selection again and then designates.
  if (!run.Fs()) return AskFrameMessage(kNoFrameObject);
  const std::int32_t n = run.Count();
  const std::int32_t cmd = run.cmd;
  std::int32_t res = 1;
  if (n == 1) {
    MacroObjectRef first;
    if (NeedsSecondFrame(cmd, run.kind)) {
      res = 2;
    } else if (IsObjectCommand(cmd, run.kind)) {
      res = CheckObjectForCommand(run.Item(1, first), cmd);
    } else if (IsCaretBoxCommand(cmd)) {
      res = AskFrameMessage(kNotDesignable);
    }
  } else if (n > 1) {
    if (Between(cmd, 1, 18) || cmd == 25 || cmd == 26) {
      // Several frames under a link command of the other kind, such as command 5 with kind 0, stop
      // the run without a message.
      res = IsOtherKindLink(cmd, run.kind) ? 0 : 1;
    } else if (IsOneFrameCommand(cmd)) {
      res = AskFrameMessage(kOneFrameOnly);
    }
  }
  // Only a selection the command goes on with is asked of the editor: a
  // link waiting for its second frame is checked once that frame is taken
  // (the editor refuses a link of one frame), and a selection the user
  // chose to designate afresh is let go.
  if (n >= 1 && res == 1 && Between(cmd, 1, 28)) {
    std::int32_t code = run.IsExecutable(cmd);
    // A code of 0 is not final for command 26, where the number of copies can still be refused.
    if (code == 0) code = CheckDuplicateCount(run, cmd);
    if (code != 0) {
      if (AskFrameMessage(static_cast<std::uint32_t>(code)) == 2) {
        res = 2;
        run.Release();
      } else {
        res = 0;
      }
    }
  }
  // With frames selected the function ends in this block. What follows starts from an empty
  // selection.
  if (n >= 1) {
    if (res != 2) return res;
    // A link keeps the one selected frame as its first.
    if (cmd != 1 && cmd != 4 && cmd != 7) run.Release();
    return DesignateFrames(run);
  }
  if (IsCaretBoxCommand(cmd) && run.kind == 1) {
    MacroObjectRef present, box, first;
    IUvraObject* lb = GetObjectProperty(TakeGlobalObject(u"Present", present), u"LayoutBox", box);
    // The box at the caret is needed, and a first item must not exist although the count was 0.
    // Either case ends in the same message.
    if (!lb || run.Item(1, first)) {
      static_cast<void>(AskFrameMessage(kNoBoxAtCaret));
      return 0;
    }
    static_cast<void>(CallMethodByName(lb, u"Select", nullptr, {MacroCallArg::Bool(false)}));
    RecordWithLongs(kRecordBoxAtCaret, {2});
    // The editor is asked under the number whose work the caret command shares: 30 asks as 20, 31
    // as 23 and 32 as 19.
    const std::int32_t alt = CaretBoxCommandAs(cmd);
    const std::int32_t code = run.IsExecutable(alt);
    if (code == 0) return 1;
    res = AskFrameMessage(static_cast<std::uint32_t>(code));
    run.Release();
    if (res != 2) return res;
    // The run changes its number because 30 to 32 would be refused by DesignateFrames, while 19,
    // 20 and 23 can be designated. The rest of the run, from verification to the choice of the
    // row, then uses the new number.
    run.cmd = alt;
    return DesignateFrames(run);
  }
  if (IsNotDesignable(cmd)) {
    static_cast<void>(AskFrameMessage(kNotDesignable));
    return 0;
  }
  return DesignateFrames(run);
}

// The selection verified once more before the command runs.
std::int32_t VerifySelection(FrameRun& run) {
  const std::int32_t cmd = run.cmd;
  if (Between(cmd, 1, 28)) {
    const std::int32_t code = run.IsExecutable(cmd);
    // The frames stay selected when this message is answered with 2, whereas a refused number of
    // copies below releases them first.
    if (code != 0) return AskFrameMessage(static_cast<std::uint32_t>(code)) == 2 ? 2 : 0;
    if (const std::int32_t dup = CheckDuplicateCount(run, cmd); dup != 0) {
      if (AskFrameMessage(static_cast<std::uint32_t>(dup)) != 2) return 0;
      run.Release();
      return 2;
    }
    return 1;
  }
  if (Between(cmd, 29, 32) || Between(cmd, 34, 39)) {
    if (run.Count() != 1) return AskFrameMessage(kOneFrameOnly);
    MacroObjectRef first;
    IUvraObject* f = run.Item(1, first);
    if (IsObjectCommand(cmd, run.kind)) return CheckObjectForCommand(f, cmd);
    if (IsCaretBoxCommand(cmd) && run.kind == 1) {
      return GetLongProperty(f, u"ObjectType") == kLayoutBoxType ? 1 : AskFrameMessage(kNotALayoutBox);
    }
    // Reached with one frame when the kind does not fit the command, such as command 29 with a
    // kind other than 3.
    static_cast<void>(AskFrameMessage(kNotDesignable));
    return 0;
  }
  if (cmd == 33) {
    const std::int32_t n = run.Count();
    // Every item has to be obtainable, because RegisterFramesInAlbum later calls a method on each
    // one. One that is missing stops the whole command, so no part of the selection is registered.
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef item;
      if (!run.Item(i, item)) return 0;
    }
    return 1;
  }
  static_cast<void>(AskFrameMessage(kNotDesignable));
  return 0;
}

// Returns 1 only if the user answered 1 and Reflect accepted the place; the temporary frame is
// then deleted. A cancelled wait sets the query result and gives 0. Without a frame there is no
// wait, but the select mode, key mode and guidance are still put back.
std::int32_t PlaceTemporaryFrame(IUvraObject* frame, const char16_t* guidance) {
  std::int32_t result = 0;
  try {
    static_cast<void>(SetKeyMode(kPlacingKeyMode));
    if (frame) {
      const std::int32_t ans = WaitForFrameAnswer(guidance);
      if (ans == 1) {
        MacroValue placed;
        static_cast<void>(CallMethodByName(frame, u"Reflect", &placed));
        if (placed.ToBool()) {
          static_cast<void>(CallMethodByName(frame, u"Delete", nullptr));
          result = 1;
        } else {
          static_cast<void>(AskFrameMessage(static_cast<std::uint32_t>(placed.ToLong())));
        }
      } else {
        SetQueryResult(1);
      }
    }
    PutFrameSelectMode(0);
    static_cast<void>(SetKeyMode(kFramesSelectedKeyMode));
    ClearGuidance();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    Quietly([] { static_cast<void>(SetTolvFunctionMode(kFrameFunctionMode)); });
    return 0;
  }
  return result;
}

std::int32_t OpenFrameDialog(const char16_t* name) {
  return CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(name), MacroCallArg::Empty()});
}

void RegisterFramesInAlbum(FrameRun& run, const char16_t* dialog) {
  const std::int32_t n = run.Count();
  for (std::int32_t i = 1; i <= n; ++i) {
    // Each frame gets a leaf name and a dialog of its own: three selected frames make three leaves
    // and open the dialog three times, whatever it answers.
    const std::u16string name = NewAlbumLeafName();
    MacroObjectRef item, held;
    MacroValue content;
    static_cast<void>(CallMethodByName(run.Item(i, item), u"GetLeafContent", &content));
    AddAlbumLeaf(name, TakeObject(content, held));
    static_cast<void>(OpenFrameDialog(dialog));
  }
}

std::int32_t RunDialogCommand(std::int32_t cmd, const FrameCommand& row) {
  const std::int32_t answer = OpenFrameDialog(row.name);
  // An answer other than 0 skips the change below, but the command still counts as run.
  if (answer != 0) return 1;
  if (cmd == 19 || cmd == 32) {
    MacroValue data, values;
    ReadNamedDialogData(row.name, data);
    // The layout box values are element 2 of the dialog's data, while the merge box below is given
    // the data whole.
    ElementAt(data, {2}, values);
    ChangeLayoutBox(values);
  } else if (cmd == 24) {
    MacroValue data;
    ReadNamedDialogData(row.name, data);
    ChangeMergeBox(data);
  }
  return 1;
}

std::int32_t RunSelectedCommand(FrameRun& run) {
  const std::int32_t cmd = run.cmd;
  const FrameCommand* row = CommandRow(cmd);
  if (!row || row->work == Work::kRefused) return AskFrameMessage(kNotDesignable);
  switch (row->work) {
    case Work::kSelectionMethod: {
      MacroValue code;
      static_cast<void>(CallMethodByName(run.Fs(), row->name, &code));
      // A code other than 0 is shown as a message, but the result stays 1 and the statement below
      // is still recorded.
      if (code.ToLong() != 0) static_cast<void>(AskFrameMessage(static_cast<std::uint32_t>(code.ToLong())));
      if (row->record != 0) {
        StatementArray s;
        // Element 1 tells apart commands that share a statement: SendToBack and BringToFront both
        // record 694, with 2 and 1. Cut has record 0 and leaves no statement.
        if (row->recordValue != 0) s.Long(1, row->recordValue);
        s.Record(row->record);
      }
      return 1;
    }
    // The number passed on is the shared one, so command 32 arrives as 19 and gets the layout box
    // change after its dialog.
    case Work::kDialog: return RunDialogCommand(IsCaretBoxCommand(cmd) ? CaretBoxCommandAs(cmd) : cmd, *row);
    case Work::kPlaced: {
      MacroValue made;
      // Duplication is the one placed command that takes arguments: the number of copies and the
      // layout document flag.
      if (cmd == 26) {
        static_cast<void>(CallMethodByName(run.Fs(), row->name, &made,
                                           {MacroCallArg::Long(gSettings.copyCount),
                                            MacroCallArg::Bool(gSettings.layoutDocumentCopy)}));
      } else {
        static_cast<void>(CallMethodByName(run.Fs(), row->name, &made));
      }
      MacroObjectRef frame;
      return PlaceTemporaryFrame(TakeObject(made, frame), row->guidance);
    }
    case Work::kPicture: {
      if (OpenFrameDialog(row->name) != 0) return 1;
      if (!gPictureChanger) RaiseShellServiceNotDone();
      MacroValue data;
      ReadNamedDialogData(row->name, data);
      // Lives until the return, so it spans the whole picture change and ends even if the change
      // raises.
      BusyWork busy;
      static_cast<void>(gPictureChanger(data));
      return 1;
    }
    case Work::kAlbum: RegisterFramesInAlbum(run, row->name); return 1;
    case Work::kGlobal: CallGlobalFunction(row->name, nullptr); return 1;
    case Work::kVerb: {
      MacroObjectRef first;
      static_cast<void>(CallMethodByName(run.Item(1, first), row->name, nullptr));
      return 1;
    }
    case Work::kRefused: break;
  }
  return AskFrameMessage(kNotDesignable);
}

std::int32_t RunFrameCommandBody(FrameRun& run, bool& selectModeFound) {
  std::int32_t res = CheckCurrentSelection(run);
  // The first check may have designated frames, so the selection object is taken anew before it is
  // verified.
  run.ReadSelections();
  // Ends with a verified selection or a stop. Command 10 with nothing selected designates within
  // the first check, comes back with 1, is verified and leaves the loop; a 2 from the verification
  // designates once more.
  while (res == 1 || res == 2) {
    if (res == 2) {
      res = DesignateFrames(run);
      continue;
    }
    res = VerifySelection(run);
    if (res == 1) break;
  }
  // A command that stopped still leaves its own statement in the macro.
  if (res == 0) RecordEmpty(kRecordNotRun);
  if (FrameSelectMode() != 0) {
    selectModeFound = true;
    PutFrameSelectMode(0);
  }
  if (res != 1) return res;
  // With the links shown, redrawing stops until EndFrameCommand has hidden them. Both places ask
  // LinksShown, so nothing between them may switch the links off, or redrawing would stay off.
  if (run.LinksShown()) PutAutoRedraw(false);
  return RunSelectedCommand(run);
}

void EndFrameCommand(FrameRun& run, bool selectModeFound) {
  // Frames designated during the run are let go, while a selection that was there beforehand and
  // needed no designation is kept.
  if (selectModeFound) run.Release();
  // Read after the release, so the key mode fits what is still selected.
  static_cast<void>(SetKeyMode(run.Count() <= 0 ? kNormalKeyMode : kFramesSelectedKeyMode));
  PutFrameSelectMode(0);
  static_cast<void>(SetTolvFunctionMode(1));
  ClearGuidance();
  if (run.LinksShown()) {
    run.ShowLinks(0);
    PutAutoRedraw(true);
  }
}

std::int32_t RunFrameCommand(std::int32_t cmd, std::int32_t kind, const std::u16string& guidance) {
  FrameRun run;
  run.cmd = cmd;
  run.kind = kind;
  run.guidance = guidance.empty() ? std::u16string(kDefaultGuidance) : guidance;
  bool selectModeFound = false;
  try {
    static_cast<void>(SetTolvFunctionMode(kFrameFunctionMode));
    run.ReadSelections();
    ReadImageSetup(run.img);
    const std::int32_t res = RunFrameCommandBody(run, selectModeFound);
    EndFrameCommand(run, selectModeFound);
    return res;
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    // Each step has its own Quietly call, so that a raise in one does not keep the next from being
    // tried. Unlike the normal end, this path releases the selection whether or not frames were
    // designated.
    Quietly([] { ClearGuidance(); });
    Quietly([] { static_cast<void>(SetTolvFunctionMode(1)); });
    Quietly([] { PutFrameSelectMode(0); });
    Quietly([&] {
      if (run.LinksShown()) {
        run.ShowLinks(0);
        PutAutoRedraw(true);
      }
    });
    Quietly([&] { run.Release(); });
    return 0;
  }
}

void SelectFrameFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(RunFrameCommand(ArgLongOr(args, 0), ArgLongOr(args, 1), ArgTextOrEmpty(args, 2)));
}

// A notice that raised: shown, and the wait answered as cancelled.
void NoticeFailed() {
  platform::MacroClearLastError();
  Quietly([] { static_cast<void>(ShowWindowLastError()); });
  Quietly([] { PutAnswer(0); });
  Quietly([] { ResetGrayoutQueueIds({kWaitId}); });
}

void SelectFramePointFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t answer = ArgLongOr(args, 0);
  try {
    SetGrayoutQueueIds({kWaitId});
    // Any value but 1 and 2 counts as a cancel, so the waiting command gets one of the three
    // answers it handles.
    PutAnswer(answer == 1 || answer == 2 ? answer : 0);
    ResetGrayoutQueueIds({kWaitId});
  } catch (const platform::MacroRuntimeError&) {
    NoticeFailed();
  }
}

// A rectangle the user changed outside a placement is recorded as the
// current command's statement.
void RecordRectangleCommand() {
  MacroValue id;
  CallLibraryFunction(u"GETCOMMANDID", id);
  // A negative id or a recorder that is off leaves nothing to record.
  if (id.ToLong() < 0 || !IsMacroRecording()) return;
  constexpr std::int32_t kStatementMark = -2147483647;
  CallGlobalFunction(u"RecrodMacro", nullptr, {MacroCallArg::Long(kStatementMark)});
  MacroObjectRef status;
  MacroValue number;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"GetMacroFuncNo", &number,
                                     {MacroCallArg::Long(id.ToLong()), MacroCallArg::Long(3)}));
  // The mark above has already gone out by now; a number of 0 adds nothing after it.
  if (number.ToLong() != 0) CallGlobalFunction(u"RecrodMacro", nullptr, {MacroCallArg::Long(number.ToLong())});
}

void FrameRectStatusFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t state = ArgLongOr(args, 0);
  try {
    SetGrayoutQueueIds({kWaitId});
    // 0 and 1 answer the wait of PlaceTemporaryFrame as cancelled and placed. Other states are
    // changes outside a placement and are recorded instead.
    if (state == 0 || state == 1) {
      // The waiting placement resets the id.
      PutAnswer(state);
      return;
    }
    RecordRectangleCommand();
    ResetGrayoutQueueIds({kWaitId});
  } catch (const platform::MacroRuntimeError&) {
    NoticeFailed();
  }
}

void GetFrameCopyCountFunction(MacroArgList&, MacroValue& result) { result.SetLong(gSettings.copyCount); }
// Stored as given. A value below 2 makes command 26 skip the extra check for several copies.
void SetFrameCopyCountFunction(MacroArgList& args, MacroValue&) { gSettings.copyCount = ArgLongOr(args, 0); }
void GetLayoutDocumentCopyFunction(MacroArgList&, MacroValue& result) {
  result.SetBool(gSettings.layoutDocumentCopy ? 1 : 0);
}
void SetLayoutDocumentCopyFunction(MacroArgList& args, MacroValue&) {
  // A call without an argument switches the flag off; it does not bring back the default of true.
  gSettings.layoutDocumentCopy = args.GetCount() > 0 && args.GetArg(0)->ToBool();
}

}  // namespace

void EnterFrameSelectMode() { PutFrameSelectMode(1); }
void LeaveFrameSelectMode() { PutFrameSelectMode(0); }

void SetPictureChanger(PictureChanger changer) { gPictureChanger = changer; }

// Puts the copy settings back to their defaults but leaves the picture changer in place.
void ResetFrameCommandsForTests() { gSettings = FrameSettings{}; }

void BindFrameCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"SELECTFRAMEQ", &SelectFrameFunction));
  static_cast<void>(BindLibraryFunction(u"ONSELECTFRAMEPOINT", &SelectFramePointFunction));
  static_cast<void>(BindLibraryFunction(u"ONFRAMERECTSTATUSCHANGED", &FrameRectStatusFunction));
  static_cast<void>(BindLibraryFunction(u"GETFRAMECOPYCOUNT", &GetFrameCopyCountFunction));
  static_cast<void>(BindLibraryFunction(u"SETFRAMECOPYCOUNT", &SetFrameCopyCountFunction));
  static_cast<void>(BindLibraryFunction(u"GETLAYDOCCOPY", &GetLayoutDocumentCopyFunction));
  static_cast<void>(BindLibraryFunction(u"SETLAYDOCCOPY", &SetLayoutDocumentCopyFunction));
  ShellServiceSlots& s = ShellServices();
  // Through these slots the shell can leave and re-enter the frame select mode. They switch the
  // mode alone and do not touch the selection or a run in progress.
  s.endFrameSelection = &LeaveFrameSelectMode;
  s.restartFrameSelection = &EnterFrameSelectMode;
}

}  // namespace mavo::mavolib
