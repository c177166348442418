/*
 * Runs the paste, move, copy and clip commands by calling the host's edit and range objects, with
 * the clipboard carrying the content from source to destination. A bound function unpacks its
 * macro arguments and hands them to a command, which designates ranges, cuts or copies them and,
 * for a move or copy, asks for a destination point and pastes there. The designation calls return
 * answer codes that decide whether the work goes on, is asked again or is dropped. Two range
 * units, one for moving and copying and one for clipping, are kept in globals that the steps of a
 * command share.
 */
#include "macro-library/editcommands/paste_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/point_designation.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kPasteTimesDialog[] = u"貼付回数";
constexpr char16_t kTargetControl[] = u"FUNC2_1";
constexpr char16_t kOverwrite[] = u"上書";
constexpr std::int32_t kPasteCommand = 501;
constexpr std::int32_t kFigureFunctionMode = 10;
constexpr std::int32_t kClipEmpty = 0;
constexpr std::int32_t kClipBlock = 2;
constexpr std::int32_t kClipFigure = 3;
constexpr std::int32_t kClipPointKeys = 4;
constexpr std::int32_t kPointKeyMode = 704;
constexpr std::int32_t kPasteKeyMode = 525;
constexpr std::int32_t kMoveKeyMode = 531;
constexpr std::int32_t kClipKeyMode = 529;
constexpr std::int32_t kAheadKeyMode = 527;
constexpr std::int32_t kTransferCut = 1;
constexpr std::int32_t kTransferCopy = 2;
constexpr std::int32_t kLumpOneByOne = 1;
constexpr std::int32_t kRecordCut = 1223;
constexpr std::int32_t kRecordCopy = 1218;
constexpr std::int32_t kRecordAhead = 1124;
constexpr std::int32_t kOverwriteCursor = 2;
constexpr std::int32_t kNormalCursor = 1;
constexpr std::int32_t kButtonSetRetry = 1;
constexpr std::int32_t kAnswerRetry = 2;
constexpr std::int32_t kFigureLibrary = 7;

// Holds the caller's unit when a move or copy starts, then the unit the designation ended with.
// PreparePasteMode may still change it to the block unit, and later steps test that value.
std::int32_t gMoveUnit = 0;
std::int32_t gClipUnit = 0;


// Zero means the host call succeeded, so a caller can pass its result straight in without testing
// it first.
void ShowCode(std::int32_t code) {
  if (code != 0) static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty()));
}

// Puts the paste count back to 1 in both places that hold it, the document's PasteSetup and the
// stored dialog values, so that a count chosen for one paste does not carry over into the next.
// With kind 2 the stored list becomes the dialog's name, {1} and {2}.
void ResetPasteTimes(std::int32_t kind) {
  MacroObjectRef document, setup;
  static_cast<void>(PutPropertyByName(GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"PasteSetup", setup),
                                      u"Times", {MacroCallArg::Long(1)}));
  // The values are a list, as every dialog's: the one value is the times.
  MacroValue data, name, one, kinds;
  data.MakeArray();
  const MacroStringRef text(kPasteTimesDialog);
  name.SetString(text);
  // List slots are numbered from 1, and PasteSpecialFromDialog reads its dialog's list the same
  // way.
  automation::MacroArray::SetByIndex(data, 1, name);
  MakeLongArray(one, {1});
  automation::MacroArray::SetByIndex(data, 2, one);
  MakeLongArray(kinds, {kind});
  automation::MacroArray::SetByIndex(data, 3, kinds);
  StoreDialogData(data);
}

void PutCursorType(std::int32_t type) { EditorPut(EditorObject::kCursor, u"Type", MacroCallArg::Long(type)); }

// Goes with a block paste. The text stays in the status bar until kTargetControl is hidden, which
// the transfer and PasteAtPoint each do after their paste.
void ShowOverwrite() {
  StoreGuidanceText(u"");
  SetStatusControlText(kTargetControl, kOverwrite);
}

// Turns the host's check into a designation answer, so that PasteAtPoint can treat a paste at the
// caret like a pointed one. Code 0 gives done, an error answered with retry gives ask again, and
// any other reply to the message gives cancelled.
std::int32_t TestPasteExecutable() {
  const std::int32_t code = EditorCallLong(EditorObject::kEdit, u"IsExecutable", {MacroCallArg::Long(kPasteCommand)});
  if (code == 0) return kDesignationDone;
  const std::int32_t answer = ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kButtonSetRetry, false);
  return answer == kAnswerRetry ? kDesignationAskAgain : kDesignationCancelled;
}

// Handles its own runtime errors, so the caller goes on to its closing steps even when the paste
// failed. The replacing form expects the selection to have been added to the ranges already, as
// PasteAtPoint does.
void PasteClipboard(bool replace) {
  try {
    std::int32_t code = 0;
    {
      // The inner scope ends the busy state before ShowCode can put up a message.
      BusyWork busy;
      code = EditorCallLong(EditorObject::kEdit, replace ? u"xovReplacePaste" : u"Paste");
    }
    ShowCode(code);
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { ShowGuidancePanel(); });
    static_cast<void>(ShowWindowLastError());
  }
}

// The drawing object the figure commands hold is not built yet: a figure
// pastes nothing and says so.
[[noreturn]] void PasteFigure() { RaiseShellServiceNotDone(); }

// Message 0 asks for a move destination and 1 for a copy destination; any other value, such as the
// -1 from PasteAtPoint, leaves the request's message as it was created. Point type 1 makes the
// designation wait for the user whatever the general setting says.
std::int32_t DesignatePaste(std::int32_t message) {
  PointRequest request;
  if (message == 0) request.message = u"移動先を指定してください";
  if (message == 1) request.message = u"コピー先を指定してください";
  request.pointType = 1;
  MacroValue type;
  type.SetLong(kPasteCommand);
  // The request holds only a pointer, so type has to live until RunPointDesignation returns.
  request.commandType = &type;
  return RunPointDesignation(request);
}

// A block on the clipboard turns gMoveUnit into the block unit even when the ranges were
// designated in another one. The change is never undone here: the caller tests the unit afterwards
// to know whether the overwrite text has to be hidden.
void PreparePasteMode() {
  if (EditorCallLong(EditorObject::kEdit, u"xovClipDataCheck") == kClipBlock) gMoveUnit = kBlockUnit;
  if (gMoveUnit == kBlockUnit) {
    static_cast<void>(SetKeyMode(kPointKeyMode));
    PutCursorType(kOverwriteCursor);
    ShowOverwrite();
  } else {
    static_cast<void>(SetKeyMode(kPasteKeyMode));
  }
}

// The source is the document active when the destination is asked for; the
// destination may lie in another window.
bool PasteAtDestination(MacroObjectRef& source, std::int32_t message, std::int32_t keepSourceRanges) {
  PreparePasteMode();
  MacroObjectRef window;
  GetObjectProperty(TakeGlobalObject(kHostWindow, window), u"Document", source);
  const std::int32_t answer = DesignatePaste(message);
  // On this return nothing has been pasted, but source is already filled, and the caller needs it
  // to undo the cut or copy.
  if (answer != kDesignationDone && answer != kDesignationContinued) return false;
  // Zero comes only from a copy that began without a selection; the ranges designated during the
  // command are then dropped from the source document. A copy of ranges that were already selected
  // keeps them, and a move passes 1.
  if (keepSourceRanges == 0) {
    MacroObjectRef ranges;
    static_cast<void>(CallMethodByName(GetObjectProperty(source.Get(), u"Ranges", ranges), u"Release", nullptr,
                                       {MacroCallArg::Long(kReleaseDesignated)}));
  }
  MacroObjectRef active;
  // Documents are told apart by name. Ranges are released before the paste when the destination is
  // in another document; in the same document they stay as the step above left them.
  if (GetTextProperty(source.Get(), u"Name") != GetTextProperty(TakeGlobalObject(kHostDocument, active), u"Name")) {
    ReleaseRanges();
  }
  PasteClipboard(false);
  return true;
}

// Starts from the unit held for this kind of command and writes back the one the designation ended
// with. The write happens whatever the answer was, so a cancelled designation can change the unit
// too.
std::int32_t DesignateForTransfer(bool clip) {
  MacroValue units;
  MakeLongArray(units, {1, 2, 3, 4, 5});
  const std::int32_t answer =
      CallPluralRange({MacroCallArg::Long(clip ? gClipUnit : gMoveUnit), MacroCallArg::Reference(&units), MacroCallArg::Empty(),
                       MacroCallArg::Empty(), MacroCallArg::Long(2), MacroCallArg::Empty(), MacroCallArg::Empty(),
                       MacroCallArg::Empty(), MacroCallArg::Bool(true)});
  (clip ? gClipUnit : gMoveUnit) = GetRangeUnit();
  return answer;
}

// Returns the host's code, 0 for success. With a kind other than 1 or 2 neither call is made and 0
// comes back, so a transfer then goes on to paste what the clipboard already holds.
std::int32_t CutOrCopyRanges(std::int32_t kind) {
  try {
    GroupUndo(true);
    std::int32_t code = 0;
    {
      BusyWork busy;
      LumpedRanges lump(EditorLong(EditorObject::kRanges, u"Count"), kLumpOneByOne);
      if (kind == kTransferCut) code = EditorCallLong(EditorObject::kRanges, u"Cut");
      if (kind == kTransferCopy) code = EditorCallLong(EditorObject::kRanges, u"Copy");
    }
    GroupUndo(false);
    return code;
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { ShowGuidancePanel(); });
    // The error may have come before the normal close, so the undo group opened above is closed
    // here.
    Quietly([] { GroupUndo(false); });
    static_cast<void>(ShowWindowLastError());
    return 0;
  }
}

// The window that shows the document, found among the host's windows.
IUvraObject* WindowOfDocument(IUvraObject* document, MacroObjectRef& holder) {
  MacroObjectRef windows;
  IUvraObject* list = TakeGlobalObject(kHostWindows, windows);
  const std::int32_t count = GetLongProperty(list, u"Count");
  // The host's collection is numbered from 1, so the last item is count itself.
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue item;
    CallDefaultMember(list, item, {MacroCallArg::Long(i)});
    MacroObjectRef w, d;
    IUvraObject* window = TakeObject(item, w);
    // Documents are compared as objects here, not by name, so two documents with the same name are
    // not confused.
    if (window && GetObjectProperty(window, u"Document", d) == document) {
      // w lets go of the window when this pass ends, so holder has to keep it for the returned
      // pointer to stay usable.
      holder.Attach(window, true);
      return window;
    }
  }
  return nullptr;
}

// Moves or copies in one path: designate the source, cut or copy it, designate the destination,
// paste. The destination is asked for only after the first designation is done and the cut or copy
// gave code 0. When no destination is given, the source document is told to undo, so that a move
// does not leave the content cut out.
void TransferDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind, bool move) {
  try {
    // Stays at 1 through all the prompts of the command and goes back to 0 as its last step.
    static_cast<void>(SetStopClearHelpId(1));
    GetCommandGuidance(command.c_str());
    ResetPasteTimes(kind);
    // Counted before the designation, so it tells whether the user came with ranges already
    // selected. With 0 they must still be designated, and the key mode for that is set.
    const std::int32_t selected = CountSelection();
    std::int32_t keepSource = 1;
    if (selected == 0) {
      static_cast<void>(SetKeyMode(kMoveKeyMode));
      if (!move) keepSource = 0;
    }
    gMoveUnit = unit;
    MacroObjectRef start, startDocument;
    // start holds the host's current window first and then the window that was found. w points to
    // the latter, so start has to live as long as w is used.
    IUvraObject* w = WindowOfDocument(GetObjectProperty(TakeGlobalObject(kHostWindow, start), u"Document", startDocument), start);
    // Set on the source window for the whole transfer and put back to 0 through the same w, even
    // when the user pointed at a destination in another window.
    static_cast<void>(PutPropertyByName(w, u"NeutralMode", {MacroCallArg::Long(1)}));
    GroupUndo(true);
    std::int32_t restore = 1;
    if (DesignateForTransfer(false) == kDesignationDone) {
      const std::int32_t code = CutOrCopyRanges(kind);
      if (code != 0) {
        ShowCode(code);
      } else {
        RecordWithLongs(move ? kRecordCut : kRecordCopy);
        // Read before the destination is asked for; a different caption afterwards shows that the
        // user has gone to another window.
        const std::u16string caption0 = GetTextProperty(w, u"Caption");
        MacroObjectRef source;
        if (!PasteAtDestination(source, move ? 0 : 1, move ? 1 : keepSource)) {
          MacroObjectRef now;
          const bool otherWindow = GetTextProperty(TakeGlobalObject(kHostWindow, now), u"Caption") != caption0;
          // Visible is set on the source window before the undo and on the editor's current window
          // after it. When the captions match, both steps are left out.
          if (otherWindow) static_cast<void>(PutPropertyByName(w, u"Visible", {MacroCallArg::Bool(true)}));
          // Giving no destination is the one case that passes 0 to RestoreRangesAfterCommand. A
          // cancelled source designation or a refused cut still passes 1.
          restore = 0;
          {
            // A move that began with three selected ranges passes 3; a copy, or a move whose
            // ranges were designated during the command, passes 0.
            LumpedRanges lump(move ? selected : 0, kLumpOneByOne);
            static_cast<void>(CallMethodByName(source.Get(), u"xovUndoInternal", nullptr));
          }
          if (otherWindow) EditorPut(EditorObject::kWindow, u"Visible", MacroCallArg::Bool(true));
        }
        // Tests the unit as PreparePasteMode left it, which is the same condition under which the
        // overwrite text was shown. This runs after a paste and after a cancelled destination
        // alike.
        if (gMoveUnit == kBlockUnit) static_cast<void>(HideStatusBarControlChecked(kTargetControl));
      }
    }
    RestoreRangesAfterCommand(restore);
    GroupUndo(false);
    static_cast<void>(PutPropertyByName(w, u"NeutralMode", {MacroCallArg::Long(0)}));
    ResetPasteTimes(kind);
    RefreshStatusAfterCommand();
    static_cast<void>(SetStopClearHelpId(0));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

// Serves the F7 and F8 answers of SelectRangesAhead: the ranges just designated go straight to the
// clipboard and no destination is asked for. A host error code is shown, and only a success is
// recorded.
void CopyOrCutNow(bool cut) {
  try {
    std::int32_t code = 0;
    {
      BusyWork busy;
      GroupUndo(true);
      code = EditorCallLong(EditorObject::kRanges, cut ? u"Cut" : u"Copy");
      // Has to follow the cut or copy, which works on these ranges. They are released even when
      // the host returned an error code.
      ReleaseRanges();
      GroupUndo(false);
    }
    if (code != 0) {
      ShowCode(code);
    } else {
      RecordWithLongs(cut ? kRecordCut : kRecordCopy);
    }
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { GroupUndo(false); });
    Quietly([] { ShowGuidancePanel(); });
    static_cast<void>(ShowWindowLastError());
  }
}


void EditPasteFunction(MacroArgList& args, MacroValue&) { PasteAtPoint(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }
void SelFormPasteFunction(MacroArgList& args, MacroValue&) { PasteSpecialFromDialog(*args.GetArg(0)); }
void MoveFunction(MacroArgList& args, MacroValue&) { MoveDesignatedContents(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2)); }
void CopyFunction(MacroArgList& args, MacroValue&) { CopyDesignatedContents(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2)); }
void ClipFunction(MacroArgList& args, MacroValue&) { ClipDesignatedContents(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2)); }
void AheadFunction(MacroArgList& args, MacroValue&) { SelectRangesAhead(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }

void OpenPasteTimes() {
  MacroValue ignored;
  CallGlobalFunction(u"OpenDialog", &ignored, {MacroCallArg::Text(kPasteTimesDialog), MacroCallArg::Empty()});
}
void OpenPasteTimesFunction(MacroArgList&, MacroValue&) { OpenPasteTimes(); }
// Does nothing while the range unit is the block unit; OPENPASTETIMESDIALOG opens the same dialog
// without that test.
void PasteTimesFunction(MacroArgList&, MacroValue&) {
  if (GetRangeUnit() != kBlockUnit) OpenPasteTimes();
}

}  // namespace

// The user is asked to point only when pointMode is not 0 and the ExecutePointType setting is 1;
// otherwise the paste goes to the caret or replaces the selection. An empty clipboard ends the
// command without a message, though a selection has by then been added or released.
void PasteAtPoint(const std::u16string& command, std::int32_t pointMode) {
  try {
    GetCommandGuidance(command.c_str());
    GroupUndo(true);
    if (GetFunctionMode() == kFigureFunctionMode) PasteFigure();
    const std::int32_t n = EditorLong(EditorObject::kRanges, u"Count");
    const bool selecting = EditorBool(EditorObject::kCursor, u"AsSelectRange");
    const std::int32_t unit = EditorLong(EditorObject::kDocument, u"UnitRange");
    bool replace = false;
    // A selection is replaced only if it is no designated range yet, is not a block, and pointMode
    // is 0. With n = 0 and such a selection, pointMode 0 adds it as a range and sets replace;
    // pointMode 1 releases it and a plain Paste follows.
    if (n == 0 && selecting && unit != kBlockUnit && pointMode == 0) {
      EditorCall(EditorObject::kRanges, u"Add", nullptr);
      replace = true;
    } else if (n > 0 || selecting) {
      ReleaseRanges();
    }
    const std::int32_t kind = EditorCallLong(EditorObject::kEdit, u"xovClipDataCheck");
    if (kind == kClipFigure) {
      MacroValue ignored;
      CallGlobalFunction(u"LoadCommandLibrary", &ignored, {MacroCallArg::Long(kFigureLibrary)});
      try {
        if (CallGlobalBool(u"FigureStartCheck")) PasteFigure();
      } catch (const platform::MacroRuntimeError&) {
        // The rethrow skips the normal unload below, so the library is unloaded here before the
        // outer handler shows the error.
        Quietly([] { CallGlobalFunction(u"UnLoadCommandLibrary", nullptr, {MacroCallArg::Long(kFigureLibrary)}); });
        throw;
      }
      CallGlobalFunction(u"UnLoadCommandLibrary", &ignored, {MacroCallArg::Long(kFigureLibrary)});
    } else if (kind != kClipEmpty) {
      std::int32_t pointType = GetGeneralOperationSetting(u"ExecutePointType");
      ResetPasteTimes(0);
      std::int32_t answer = kDesignationCancelled;
      // A retry at the caret sets pointType and pointMode to 1, and nothing sets them back, so
      // from then on each pass asks the user to point. The first answer other than ask again ends
      // the loop.
      for (;;) {
        if (pointMode == 0 || pointType != 1) {
          answer = TestPasteExecutable();
          // The paste will not happen at the selection, so the range added above is given up.
          // replace must be cleared with it, or a point designated next would be pasted at with
          // the replacing call.
          if (answer != kDesignationDone && replace) {
            ReleaseRanges();
            replace = false;
          }
          if (answer == kDesignationAskAgain) {
            pointType = 1;
            pointMode = 1;
            continue;
          }
          break;
        }
        // In correction mode the point key mode applies whatever the clipboard holds, and even a
        // block gets no overwrite cursor or text.
        if (EditorBool(EditorObject::kDocument, u"CorrectionMode")) {
          static_cast<void>(SetKeyMode(kPointKeyMode));
        } else if (kind == kClipBlock) {
          static_cast<void>(SetKeyMode(kPointKeyMode));
          ShowOverwrite();
          PutCursorType(kOverwriteCursor);
        } else {
          static_cast<void>(SetKeyMode(kind == kClipPointKeys ? kPointKeyMode : kPasteKeyMode));
        }
        answer = DesignatePaste(-1);
        if (answer != kDesignationAskAgain) break;
      }
      // Continued counts as a given point just as done does; any other answer leaves the document
      // without a paste.
      if (answer == kDesignationDone || answer == kDesignationContinued) PasteClipboard(replace);
      if (kind == kClipBlock) static_cast<void>(HideStatusBarControlChecked(kTargetControl));
      ResetPasteTimes(0);
    }
    GroupUndo(false);
    HideCommandHistory();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // Each closing step is wrapped on its own, so that a failure in one does not keep the next
    // from running.
    Quietly([] { PutCursorType(kNormalCursor); });
    Quietly([] { ResetPasteTimes(0); });
    Quietly([] { GroupUndo(false); });
    Quietly([] { HideCommandHistory(); });
    static_cast<void>(ShowWindowLastError());
  }
}

// Expects a list whose third element is itself the list of choices. A value of another shape
// raises no error here: the missing choices are read as empty values.
void PasteSpecialFromDialog(const platform::MacroValueRecord& dialogData) {
  try {
    const platform::MacroValueRecord& data = Dereferenced(dialogData);
    const platform::MacroValueRecord* found =
        platform::MacroTypeOf(data.tag) == platform::kMacroArray ? platform::MacroArrayFindIndex(data, 3) : nullptr;
    const platform::MacroValueRecord& v = found ? Dereferenced(*found) : MacroValue::SharedEmpty();
    // Clears out first, so a choice that is not in the list leaves it empty.
    const auto element = [&v](std::int32_t i, MacroValue& out) {
      out.Reset();
      if (platform::MacroTypeOf(v.tag) != platform::kMacroArray) return;
      if (const platform::MacroValueRecord* e = platform::MacroArrayFindIndex(v, i)) platform::MacroCopyValue(out, *e);
    };
    MacroValue first, icon, file, index, label, format;
    element(1, first);
    element(2, icon);
    element(6, format);
    const bool asIcon = icon.ToBool();
    if (asIcon) {
      element(3, file);
      element(4, index);
      element(5, label);
    }
    // The arguments below are built from these strings' character pointers, so both have to live
    // until the call returns.
    const std::u16string fileName = asIcon ? ValueText(file) : std::u16string();
    const std::u16string labelText = asIcon ? ValueText(label) : std::u16string();
    MacroValue code;
    // The second argument is true only for a first choice of 2; a 1 there gives false. File, index
    // and label are passed only when pasting as an icon and are left empty otherwise.
    EditorCall(EditorObject::kEdit, u"PasteSpecial", &code,
               {MacroCallArg::Empty(), MacroCallArg::Bool(first.ToLong() == 2), MacroCallArg::Bool(asIcon),
                asIcon ? MacroCallArg::Text(fileName.c_str()) : MacroCallArg::Empty(),
                asIcon ? MacroCallArg::Long(index.ToLong()) : MacroCallArg::Empty(),
                asIcon ? MacroCallArg::Text(labelText.c_str()) : MacroCallArg::Empty(), MacroCallArg::Long(format.ToLong())});
    if (code.ToLong() != 0) {
      static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code.ToLong()), nullptr, kButtonSetConfirm, false));
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

void MoveDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind) {
  TransferDesignatedContents(command, unit, kind, true);
}

void CopyDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind) {
  TransferDesignatedContents(command, unit, kind, false);
}

// Ends once the ranges are cut or copied: no destination is asked for and nothing is pasted. Its
// unit is kept apart from that of moving and copying, so neither command changes the other's.
void ClipDesignatedContents(const std::u16string& command, std::int32_t unit, std::int32_t kind) {
  try {
    GetCommandGuidance(command.c_str());
    if (CountSelection() == 0) static_cast<void>(SetKeyMode(kClipKeyMode));
    gClipUnit = unit;
    if (DesignateForTransfer(true) == kDesignationDone) {
      const std::int32_t code = CutOrCopyRanges(kind);
      if (code != 0) {
        ShowCode(code);
      } else {
        RecordWithLongs(kRecordCopy);
      }
    }
    RestoreRangesAfterCommand(1);
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
  }
}

// Designates ranges and leaves them standing for a later command, unless the user ends with F7,
// which cuts them at once, F8, which copies them, or F10, which releases them.
void SelectRangesAhead(const std::u16string& command, std::int32_t unit) {
  try {
    GetCommandGuidance(command.c_str());
    static_cast<void>(HideStatusBarControlChecked(u"Bef_Range1"));
    static_cast<void>(HideStatusBarControlChecked(u"Bef_Range2"));
    static_cast<void>(SetKeyMode(kAheadKeyMode));
    MacroValue units;
    // Offers unit 6 in place of the 5 that DesignateForTransfer offers.
    MakeLongArray(units, {1, 2, 3, 4, 6});
    const std::int32_t answer =
        CallPluralRange({MacroCallArg::Long(unit), MacroCallArg::Reference(&units), MacroCallArg::Long(2), MacroCallArg::Empty(),
                         MacroCallArg::Empty(), MacroCallArg::Long(2), MacroCallArg::Empty(), MacroCallArg::Bool(true)});
    RestoreRangesAfterCommand(0);
    // Recorded before CopyOrCutNow adds its own record, so that the selection comes ahead of the
    // cut or copy that uses it.
    if (answer == kDesignationDone || answer == kDesignationKeyF7 || answer == kDesignationKeyF8) {
      RecordWithLongs(kRecordAhead);
    }
    if (answer == kDesignationKeyF7) CopyOrCutNow(true);
    if (answer == kDesignationKeyF8) CopyOrCutNow(false);
    if (answer == kDesignationKeyF10) ReleaseRanges();
    // Tested after the key answers, since those may have released the ranges. Both controls were
    // hidden at the start, so the text appears only if something is still selected.
    if (IsRangeSelected()) SetStatusControlText(u"Bef_Range1", u"範囲");
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { RefreshStatusAfterCommand(); });
    static_cast<void>(ShowWindowLastError());
  }
}

void ResetPasteCommandsForTests() {
  gMoveUnit = 0;
  gClipUnit = 0;
}

void BindPasteCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EDITPASTE", &EditPasteFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTESELFORMPASTE", &SelFormPasteFunction));
  static_cast<void>(BindLibraryFunction(u"MOVECONTENTS", &MoveFunction));
  static_cast<void>(BindLibraryFunction(u"COPYCONTENTS", &CopyFunction));
  static_cast<void>(BindLibraryFunction(u"CLIPCONTENTS", &ClipFunction));
  static_cast<void>(BindLibraryFunction(u"ADVANCEDSELECTRANGE", &AheadFunction));
  static_cast<void>(BindLibraryFunction(u"PASTETIMESFUNCTION", &PasteTimesFunction));
  static_cast<void>(BindLibraryFunction(u"OPENPASTETIMESDIALOG", &OpenPasteTimesFunction));
}

}  // namespace mavo::mavolib
