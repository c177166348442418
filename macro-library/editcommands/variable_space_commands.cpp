/*
 * Runs the four macro commands that insert, change, resize and delete a variable space in the
 * editor. Each bound function unpacks the macro arguments and runs its command inside
 * RunElementCommand; edits to the document go through RunElementWorker, and the matching statement
 * is recorded once the worker reports success. Insertion and change share the dialog Space01,
 * whose stored values are turned into a SpaceValues and are read again when recording. The shared
 * designation state tells the two uses of the dialog apart through commandStatus, which is
 * therefore set before the dialog opens. Resizing is handed over to the width designation.
 */
#include "macro-library/editcommands/variable_space_commands.h"

#include <cmath>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/designation_queries.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/width_designation.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kSpaceType = 8;
constexpr std::int32_t kSecondPositionType = 106;
constexpr std::int32_t kInsertStatus = 1;
constexpr std::int32_t kChangeStatus = 2;
constexpr std::int32_t kTwoPositionMode = 1;
constexpr std::int32_t kTwoPositionUnit = 2;
constexpr std::int32_t kRelativeUnit = 1;
constexpr std::int32_t kShowMessage = 1;
constexpr std::int32_t kButtonSetOwn = 1;
constexpr std::int32_t kAnswerRetry = 2;
constexpr std::int32_t kRecordPosition = 945;
constexpr std::int32_t kRecordInsert = 1019;
constexpr std::int32_t kRecordChange = 1021;
constexpr std::int32_t kRecordDelete = 1194;
constexpr char16_t kSpaceDialog[] = u"Space01";
// Must equal the text of a row of kKinds in width_designation.cpp, half-width kana included;
// DesignateWidthRange makes no width manager for a text it doesn't find.
constexpr char16_t kSpaceWidthKind[] = u"ｽﾍﾟｰｽ";
constexpr char16_t kPositionGuidance[] = u"つめの位置を指定してください";

// DialogSpace and ChangeVariableSpace fill this by position, so moving or inserting a member can
// put values in the wrong place without an error.
struct SpaceValues {
  std::int32_t kind = 0;
  std::int32_t colour = 0;
  std::int32_t position = 0;
  double width = 0.0;
  std::int32_t unit = 1;
};

// Entry 4, the way the width is given, is not carried along; InsertVariableSpace and RecordSpace
// read it from the dialog values themselves.
SpaceValues DialogSpace(const MacroValue& values) {
  return {LeaderKindFromListIndex(DialogValueLong(values, 1)), DialogValueLong(values, 2), DialogValueLong(values, 3),
          DialogValueDouble(values, 5), VariableSpaceUnitCode(DialogValueLong(values, 6))};
}

// Records an insertion or a change. Besides v it reads the dialog's stored values again, so these
// must still be the ones the command ran with.
void RecordSpace(std::int32_t command, const SpaceValues& v) {
  if (!IsMacroRecording()) return;
  MacroValue values;
  ElementDialogValues(kSpaceDialog, values);
  // With two positions the width comes from the points in the text, so width and unit are passed
  // as null.
  const bool sized = DialogValueLong(values, 4) != kTwoPositionMode;
  MacroValue width, unit, kind, colour, position;
  // Rounds to one decimal: 12.36 becomes 124.1, is cut to 124 and recorded as 12.4.
  DoubleValue(width, std::trunc(10.0 * v.width + 0.5) / 10.0);
  // The unit is recorded in two classes: 2, 3 and 4 become 1, anything else becomes 101.
  LongValue(unit, v.unit == 2 || v.unit == 3 || v.unit == 4 ? 1 : 101);
  LongValue(kind, v.kind);
  TextValue(colour, FormatRgbText(static_cast<std::uint32_t>(v.colour)));
  LongValue(position, v.position);
  // Kind 0 has no leader to colour or place, so both arguments are passed as null.
  const bool coloured = v.kind != 0;
  RecordElementStatement(command, {{1, sized ? &width : nullptr},
                                   {2, sized ? &unit : nullptr},
                                   {3, &kind},
                                   {4, coloured ? &colour : nullptr},
                                   {5, coloured ? &position : nullptr}});
}

// Puts one space in at the current point. Both ways of inserting end here, so an insertion is
// recorded in one place, and only if the editor's answer counts as done.
void InsertSpaceAtPoint(const SpaceValues& v) {
  const bool done = RunElementWorker([&] {
    ReleaseRanges();
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertVariableSpace", &answer,
               {MacroCallArg::Long(v.kind), MacroCallArg::Long(v.colour), MacroCallArg::Long(v.position),
                MacroCallArg::Double(v.width), MacroCallArg::Long(v.unit)});
    return InsertionDone(answer);
  });
  if (done) RecordSpace(kRecordInsert, v);
}

// The dialog values are read once, before the first point, so all points of one command get the
// same space.
void InsertSpaceAtPoints(const MacroValue& values) {
  const SpaceValues v = DialogSpace(values);
  InsertAtEachPoint(kSpaceType, [&] {
    // A refused point shows its message and inserts nothing.
    if (CheckEditForCommand(kSpaceType, kShowMessage) == 0) InsertSpaceAtPoint(v);
  });
}

// Asks for a first and a second position and inserts the space from them. The window's Modal
// setting is saved on entry and put back before each first question and after the loop, because
// the second question runs with the window modal.
void InsertSpaceByTwoPoints(const MacroValue& values) {
  ReleaseRanges();
  const bool modal = EditorBool(EditorObject::kWindow, u"Modal");
  const std::u16string first = u"１" + std::u16string(kPositionGuidance);
  const std::u16string second = u"２" + std::u16string(kPositionGuidance);
  for (;;) {
    SetWindowModal(modal);
    // An answer of 0 ends the command; nothing has been recorded for this round yet.
    if (AskElementPoint(first, kPointTypeWait) == 0) break;
    MacroValue two;
    LongValue(two, 2);
    RecordElementStatement(kRecordPosition, {{1, &two}});
    // A result other than 0 is an error code. Retry goes back to the first position, and any other
    // answer to the message ends the command.
    const std::int32_t rc = EditorCallLong(EditorObject::kEdit, u"PointForVariableSpace");
    if (rc != 0) {
      if (ShowErrorMessage(static_cast<std::uint32_t>(rc), nullptr, kButtonSetOwn, false) == kAnswerRetry) continue;
      break;
    }
    SetWindowModal(true);
    const std::int32_t answer = AskElementPoint(second, kPointTypeWait, 1, kSecondPositionType);
    if (answer == 0) break;
    // An answer that is neither 0 nor a taken point starts again from the first position; 100 also
    // drops the reference point first.
    if (IsPointTaken(answer)) {
      SpaceValues v = DialogSpace(values);
      // Overrides the dialog's unit for the editor call. The recorded statement is unaffected,
      // since RecordSpace leaves the unit out in this mode.
      v.unit = kTwoPositionUnit;
      InsertSpaceAtPoint(v);
      break;
    }
    if (answer == 100) ForgetReferPoint();
  }
  SetWindowModal(modal);
  ForgetReferPoint();
  ClearGuidance();
}

// With direct 0 the dialog is shown first and a nonzero result from it stops the command; any
// other value of direct skips the dialog and inserts with the values already stored for it.
void InsertVariableSpace(const std::u16string& name, std::int32_t direct) {
  GetCommandGuidance(name.c_str());
  Designation().commandStatus = kInsertStatus;
  static_cast<void>(SetStopClearHelpId(1));
  const std::int32_t stop = direct == 0 ? OpenElementDialog(kSpaceDialog) : 0;
  if (stop != 0) {
    // A stopped command is stored for repeating without a function name, a completed one with
    // InsertVariableSpace.
    StoreRepeatEntry(name, nullptr);
  } else {
    StoreRepeatEntry(name, u"InsertVariableSpace");
    MacroValue values;
    ElementDialogValues(kSpaceDialog, values);
    if (DialogValueLong(values, 4) == kTwoPositionMode) {
      RunElementCommand([&] { InsertSpaceByTwoPoints(values); }, [] { ClearGuidance(); });
    } else {
      InsertSpaceAtPoints(values);
    }
  }
  static_cast<void>(SetStopClearHelpId(0));
  RefreshStatusAfterCommand();
}

// Puts just the properties that differ from the old ones. An old width of -1 marks the form the
// space did not have: with oldRelative 120 and oldAbsolute -1, a new relative 120 writes nothing,
// while an absolute 120 differs from -1 and is written to AbsWidth.
void ChangeSpaceValues(IUvraObject* space, const SpaceValues& old, double oldAbsolute, double oldRelative,
                       const SpaceValues& now) {
  const bool done = RunElementWorker([&] {
    if (now.kind != old.kind) static_cast<void>(PutPropertyByName(space, u"Kind", {MacroCallArg::Long(now.kind)}));
    if (now.colour != old.colour) {
      static_cast<void>(PutPropertyByName(space, u"COLOR", {MacroCallArg::Long(now.colour)}));
    }
    if (now.position != old.position) {
      static_cast<void>(PutPropertyByName(space, u"Position", {MacroCallArg::Long(now.position)}));
    }
    if (now.unit == kRelativeUnit) {
      if (now.width != oldRelative) {
        static_cast<void>(PutPropertyByName(space, u"RelWidth", {MacroCallArg::Double(now.width)}));
      }
    } else if (now.width != oldAbsolute) {
      static_cast<void>(PutPropertyByName(space, u"AbsWidth", {MacroCallArg::Double(now.width)}));
    }
    // True whether or not a property was put, so recording doesn't depend on a difference.
    return true;
  });
  if (done) RecordSpace(kRecordChange, now);
}

void ChangeVariableSpace(const std::u16string& name) {
  GetCommandGuidance(name.c_str());
  ReleaseRanges();
  MacroObjectRef space;
  const std::int32_t answer = FindElementAtCaret(u"VariableSpace", FirstChangePoint(), space);
  if (answer == 1) {
    IUvraObject* s = space.Get();
    // Width and unit keep their defaults here; the old width travels in the two doubles below.
    SpaceValues old{GetLongProperty(s, u"Kind"), GetLongProperty(s, u"COLOR"), GetLongProperty(s, u"Position")};
    double oldRelative = -1.0;
    double oldAbsolute = -1.0;
    MacroValue relative;
    static_cast<void>(GetPropertyByName(s, u"RelWidth", relative));
    // An empty RelWidth means the space has an absolute width, and only then is AbsWidth read.
    if (relative.Type() != platform::kMacroEmpty) {
      oldRelative = relative.ToDouble();
    } else {
      MacroValue absolute;
      static_cast<void>(GetPropertyByName(s, u"AbsWidth", absolute));
      oldAbsolute = absolute.ToDouble();
    }
    Designation().commandStatus = kChangeStatus;
    if (OpenElementDialog(kSpaceDialog) == 0) {
      MacroValue values;
      ElementDialogValues(kSpaceDialog, values);
      ChangeSpaceValues(s, old, oldAbsolute, oldRelative, DialogSpace(values));
    }
  }
  if (Designation().shortcutSelected != 0) static_cast<void>(SetKeyMode(kNormalKeyMode));
  RefreshStatusAfterCommand();
}

void ChangeVariableSpaceWidth(const std::u16string& name) {
  GetCommandGuidance(name.c_str());
  ReleaseRanges();
  static_cast<void>(SetStopClearHelpId(1));
  MacroObjectRef space;
  // ChangeWidthCommand groups the undo and shows runtime errors itself, so a raise in the
  // designation does not skip the lines below.
  if (FindElementAtCaret(u"VariableSpace", FirstChangePoint(), space) == 1) ChangeWidthCommand(kSpaceWidthKind);
  if (Designation().shortcutSelected != 0) static_cast<void>(SetKeyMode(kNormalKeyMode));
  static_cast<void>(SetStopClearHelpId(0));
  RefreshStatusAfterCommand();
}

// Deletes the space found at the point asked for. Any answer but 1 from the search leaves the
// document alone and just refreshes the status.
void CancelVariableSpace(const std::u16string& name) {
  GetCommandGuidance(name.c_str());
  MacroObjectRef space;
  const std::int32_t answer = FindElementAtCaret(u"VariableSpace", AskElementPoint(u"", kPointTypeBySetting), space);
  if (answer == 1) {
    const bool done = RunElementWorker([] {
      ReleaseRanges();
      EditorCall(EditorObject::kEdit, u"Delete", nullptr, {MacroCallArg::Long(1), MacroCallArg::Long(2)});
      return true;
    });
    if (done) RecordElementStatement(kRecordDelete, {});
  }
  RefreshStatusAfterCommand();
}

void InsertVariableSpaceFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { InsertVariableSpace(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); },
                    [] {
                      // Repeats the reset that InsertVariableSpace does near its end, which a
                      // raise out of its body would skip.
                      static_cast<void>(SetStopClearHelpId(0));
                      ClearGuidance();
                    });
}

void ChangeVariableSpaceFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { ChangeVariableSpace(ArgTextOrEmpty(args, 0)); }, [] { RefreshStatusAfterCommand(); });
}

void ChangeVariableSpaceWidthFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { ChangeVariableSpaceWidth(ArgTextOrEmpty(args, 0)); },
                    [] {
                      static_cast<void>(SetStopClearHelpId(0));
                      RefreshStatusAfterCommand();
                    });
}

void CancelVariableSpaceFunction(MacroArgList& args, MacroValue&) {
  RunElementCommand([&] { CancelVariableSpace(ArgTextOrEmpty(args, 0)); }, [] { RefreshStatusAfterCommand(); });
}

}  // namespace

std::int32_t VariableSpaceUnitCode(std::int32_t listIndex) {
  // The fallback 1 equals kRelativeUnit, so ChangeSpaceValues writes the width for list index 4 to
  // RelWidth and for 0 to 3 to AbsWidth.
  return listIndex >= 0 && listIndex <= 3 ? listIndex + 2 : 1;
}

void BindVariableSpaceCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"INSERTVARIABLESPACE", &InsertVariableSpaceFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGEVARIABLESPACE", &ChangeVariableSpaceFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGEVARIABLESPACEWIDTH", &ChangeVariableSpaceWidthFunction));
  static_cast<void>(BindLibraryFunction(u"CANCELVARIABLESPACE", &CancelVariableSpaceFunction));
}

}  // namespace mavo::mavolib
