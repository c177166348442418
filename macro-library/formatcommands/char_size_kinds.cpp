/*
 * Gives the designated text one of the fixed shapes in kCharSizeKinds, or takes the shape off
 * again for the standard kind. SetCharSizeKind runs the command: it confirms the ranges that stand
 * or lets the user designate some, goes on to ApplyCharSizeKind or RemoveShapes, and then releases
 * the ranges. Both work on the character style of each range through calls by name, and old ratios
 * and base position are cancelled before new ones are set. One statement is recorded once the walk
 * has succeeded. The range unit is kept between runs in FormatCommands().
 */
#include "macro-library/formatcommands/char_size_kinds.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kDeleteAtEnd = 101;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kLumpSameChange = 2;
constexpr std::int32_t kRecordShape = 840;
constexpr std::int32_t kRecordRatios = 676;
constexpr std::int32_t kRecordedVRatio = 6;
constexpr std::int32_t kRecordedHRatio = 7;

// The members' argument counts and the slots this command fills.
constexpr std::size_t kCancelArguments = 26;
constexpr std::size_t kSetArguments = 32;
// Slots count from 0, so the base position, the last argument of both members, stands at 25 of 26
// here and at 31 of 32 below.
constexpr std::size_t kCancelSize = 0, kCancelVRatio = 2, kCancelHRatio = 3, kCancelBasePos = 25;
constexpr std::size_t kSetVRatio = 2, kSetHRatio = 3, kSetBasePos = 31;

// Null for kind 8 and for every other number outside the table; ApplyCharSizeKind then cancels
// without setting a new shape.
const CharSizeKindRow* RowOf(std::int32_t kind) {
  for (const CharSizeKindRow& row : kCharSizeKinds) {
    if (row.kind == kind) return &row;
  }
  return nullptr;
}

void CancelShape(IUvraObject* style, bool size) {
  std::array<MacroCallArg, kCancelArguments> a;
  a.fill(MacroCallArg::Empty());
  a[kCancelSize] = MacroCallArg::Bool(size);
  a[kCancelVRatio] = a[kCancelHRatio] = a[kCancelBasePos] = MacroCallArg::Bool(true);
  static_cast<void>(CallMethodByNameV(style, u"CancelCharAttribute", nullptr, kCancelArguments, a.data()));
}

void SetShape(IUvraObject* style, const CharSizeKindRow* row) {
  std::array<MacroCallArg, kSetArguments> a;
  a.fill(MacroCallArg::Empty());
  if (row) {
    a[kSetVRatio] = MacroCallArg::Long(row->vRatio);
    a[kSetHRatio] = MacroCallArg::Long(row->hRatio);
    // Tests whether a value is there, not whether it is 0: kind 7 sets base position 0, while
    // kinds 1 to 5 leave the slot empty.
    if (row->basePosition) a[kSetBasePos] = MacroCallArg::Long(*row->basePosition);
  }
  static_cast<void>(CallMethodByNameV(style, u"SetCharAttribute", nullptr, kSetArguments, a.data()));
}

// Kind 1 is recorded as 676 with 100 at element 6 and 50 at element 7, kind 6 as 840 with code 9
// at element 1. A null row becomes 840 with code 0.
void RecordShape(const CharSizeKindRow* row) {
  RecordedStatement record;
  if (row && row->recorded == kRecordRatios) {
    record.Long(kRecordedVRatio, row->vRatio);
    record.Long(kRecordedHRatio, row->hRatio);
    record.Record(kRecordRatios);
    return;
  }
  record.Long(1, row ? row->recordedCode : 0);
  record.Record(kRecordShape);
}

// This command holds the redraw and lumps the ranges even for one range.
class LumpedAlways {
 public:
  LumpedAlways() {
    EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false));
    EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(kLumpSameChange));
  }
  // Takes the two settings back in reverse order, so the lumping ends before the window redraws.
  // Each step has its own Quietly, so a failure in the first does not keep the redraw switched
  // off.
  ~LumpedAlways() {
    Quietly([] { EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0)); });
    Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
  }
  LumpedAlways(const LumpedAlways&) = delete;
  LumpedAlways& operator=(const LumpedAlways&) = delete;
};

// Takes the explicit size off too, which ApplyCharSizeKind does only for kinds 6 and 7. An error
// is not caught here but goes up to SetCharSizeKind.
void RemoveShapes() {
  LumpedAlways lump;
  ForEachRangeCharStyle([](IUvraObject* style) {
    CancelShape(style, true);
    return true;
  });
  RecordShape(nullptr);
}

void CharSizeSetFunction(MacroArgList& args, MacroValue&) {
  SetCharSizeKind(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}

}  // namespace

// Catches runtime errors itself, so SetCharSizeKind continues to its normal release after a
// failure here. RecordShape stands after the walk and is skipped when a range fails.
void ApplyCharSizeKind(std::int32_t kind) {
  const CharSizeKindRow* row = RowOf(kind);
  try {
    BusyWork busy;
    ForEachRangeByIndex([&](IUvraObject* range) {
      MacroObjectRef styleHolder;
      IUvraObject* style = GetObjectProperty(range, u"CharStyle", styleHolder);
      // Has to come before SetShape, or it would take the new ratios off again.
      CancelShape(style, row && row->sizeRemoved);
      SetShape(style, row);
      return true;
    });
    RecordShape(row);
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void SetCharSizeKind(const std::u16string& commandName, std::int32_t kind) {
  const bool standard = kind == kStandardShapeKind;
  const AttributeFrameSettings& settings =
      FrameSettingsOf(standard ? FrameCommand::kCharSizeKindEight : FrameCommand::kCharSizeKinds);
  bool designating = false;
  // A stale error of an earlier call would reach the caller's next call by
  // name: the command starts from a clear state.
  platform::MacroClearLastError();
  try {
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountAttributeTargets();
    const bool noTargets = targets == 0;
    std::int32_t result = 0;
    bool stopped = false;
    if (!noTargets) {
      designating = true;
      stopped = !ConfirmAttributeTargets(settings, targets, result);
      if (standard) result = kDeleteAtEnd;
    }
    if (!stopped) {
      std::int32_t& unit = FormatCommands().charSizeRangeUnit;
      static_cast<void>(RememberedUnit(unit));
      if (noTargets) {
        PrepareAttributeDesignation(settings, u"");
        designating = true;
        result = DesignateAttributeTargets(settings, unit);
        // A result of kDeleteAtEnd removes the shapes whatever the kind; for kind 8 a plain
        // designation is turned into it. Any result other than these two changes no text.
        if (standard && result == kDesignated) result = kDeleteAtEnd;
        RememberDesignationUnit(settings, unit);
      }
      if (result == kDeleteAtEnd) {
        RemoveShapes();
      } else if (result == kDesignated) {
        LumpedAlways lump;
        ApplyCharSizeKind(kind);
      }
    }
    // Also reached when the confirmation was refused. The flag is cleared directly afterwards, so
    // a failing status refresh does not report ranges still to be released to the handler.
    RestoreRangesAfterCommand(kReleaseRestore);
    designating = false;
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    RecoverDesignatedCommand(designating, false);
  }
}

void BindCharSizeKindFunctions() {
  static_cast<void>(BindLibraryFunction(u"__CHARSIZESET", &CharSizeSetFunction));
}

}  // namespace mavo::mavolib
