/*
 * Carries a formatting command from its guidance text to the final status refresh, with settings
 * and optional steps deciding the parts that vary. RunFormatCommandFrame counts the targets, takes
 * and checks ranges that stand, and orders the dialog and the designation. The resulting answer
 * code then selects the work, the cancel step or neither. Work runs inside RunInRedrawBracket with
 * the dialog's data. Two flags follow what has been changed in the editor, so that the error
 * handler knows what to undo.
 */
#include "macro-library/formatcommands/format_command_frame.h"

#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/passing_key_mode.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;

namespace {

// Answers of the range call: 1 lets the work run, 101 selects the cancel step, and other values do
// neither.
constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kDeleteAtEnd = 101;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kPluralExecutable = 258;
constexpr std::int32_t kLumpSameChange = 2;

MacroCallArg PromptArg(const FramePromptArg& a) {
  switch (a.kind) {
    case FramePromptArg::Kind::kLong: return MacroCallArg::Long(a.value);
    case FramePromptArg::Kind::kFalse: return MacroCallArg::Bool(false);
    case FramePromptArg::Kind::kEmpty: break;
  }
  return MacroCallArg::Empty();
}

// A zero code must go out as an empty argument, not as the number 0.
MacroCallArg TakeCheckArg(std::int32_t code) { return code != 0 ? MacroCallArg::Long(code) : MacroCallArg::Empty(); }

}  // namespace

std::int32_t TakeStandingRanges(const FormatFrameSettings& s) {
  MacroValue units;
  // units is passed by address, so it has to outlive the call below.
  MakeLongArray(units, {s.unit});
  MacroValue answer;
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(s.unit), MacroCallArg::Array(&units), MacroCallArg::Empty(),
                       MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(), TakeCheckArg(s.takeCheck),
                       MacroCallArg::Empty(), MacroCallArg::Empty()});
  return answer.ToLong();
}

bool JointCheckRefuses() {
  const std::int32_t code =
      EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kPluralExecutable), MacroCallArg::Long(1)});
  // The answer is an error code, not a yes or no: 0 means no objection, and another value is
  // itself the message shown.
  if (code == 0) return false;
  static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty()));
  return true;
}

namespace {

bool EmptyRangeRefused(const FormatFrameSettings& s) {
  if (s.emptyRangeIndex == 0) return CallGlobalBool(u"Exist_EnptyRange?");
  return CallGlobalBool(u"Exist_EnptyRange?", {MacroCallArg::Long(s.emptyRangeIndex)});
}

// The ranges asked one by one; false (the none message shown) when none may
// take the command, some set when only some may.
bool PerRangeAllowed(const FormatFrameSettings& s, std::int32_t targets, bool& some) {
  std::int32_t allowed = 0;
  ForEachEnumeratedRange([&](platform::IUvraObject* range) {
    MacroValue answer;
    static_cast<void>(CallMethodByName(range, u"IsExecutable", &answer, {MacroCallArg::Long(s.perRangeCode)}));
    // Here too 0 means that the range may take the command.
    if (answer.ToLong() == 0) ++allowed;
    return true;
  });
  if (allowed == 0) {
    static_cast<void>(ShowErrorMessageForCode(s.noneMessage, MacroValue::SharedEmpty()));
    return false;
  }
  // With three targets and two allowed, some becomes true and the command goes on; the frame shows
  // someMessage at the end. With none allowed it has already stopped above.
  some = allowed < targets;
  return true;
}

// The checks of ranges that stand; false stops the command.
bool StandingRangesPass(const FormatFrameSettings& s, std::int32_t targets, bool& some) {
  const bool joint = s.jointCheck == FrameJointCheck::kInsteadForTwoOrMore && targets >= 2;
  if (!joint && (s.emptyCheck != FrameEmptyCheck::kFewerThanTwo || targets < 2) && EmptyRangeRefused(s)) return false;
  if (joint && JointCheckRefuses()) return false;
  // Reads the count again because targets was taken before the standing ranges were.
  if (s.jointCheck == FrameJointCheck::kAfterForMoreThanOne && EditorLong(EditorObject::kRanges, u"Count") > 1 &&
      JointCheckRefuses()) {
    return false;
  }
  return s.perRangeCode == 0 || PerRangeAllowed(s, targets, some);
}

}  // namespace

std::int32_t CountFormatTargets() { return CountSelection(); }

std::int32_t DesignateFormatRanges(const FormatFrameSettings& s) {
  MacroValue units;
  MakeLongArray(units, {s.unit});
  MacroValue answer;
  const auto& p = s.prompt;
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(s.unit), MacroCallArg::Array(&units), PromptArg(p[0]), PromptArg(p[1]),
                       PromptArg(p[2]), PromptArg(p[3]), PromptArg(p[4]), PromptArg(p[5]), PromptArg(p[6]),
                       PromptArg(p[7]), PromptArg(p[8]), PromptArg(p[9])});
  return answer.ToLong();
}

// The kAlways branch closes in reverse order of opening. An error from work leaves before the two
// closing puts, so a caller needs a guard that sets Lump and AutoRedraw back.
void RunInRedrawBracket(FrameRedraw redraw, std::int32_t ranges, const std::function<void()>& work) {
  if (redraw == FrameRedraw::kTwoOrMore) {
    LumpedRanges lump(ranges, kLumpSameChange);
    work();
    return;
  }
  EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(false));
  if (ranges >= 2) EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(kLumpSameChange));
  work();
  if (ranges >= 2) EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0));
  EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true));
}

void ReadFormatDialogData(const char16_t* dialog, platform::MacroValueRecord& out) {
  // Without a dialog the record is left as the caller made it.
  if (dialog) ReadAttributeDialogData(dialog, out);
}

void RunFormatCommandFrame(const FormatFrameSettings& s, const std::u16string& commandName, const FormatFrameSteps& steps) {
  bool neutral = false;
  bool designating = false;
  try {
    // Runs before the targets are counted, but already under the guard.
    if (steps.first) steps.first();
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountFormatTargets();
    std::int32_t result = 0;
    bool some = false;
    if (targets > 0) {
      // Set before the call, so a failure halfway through taking the ranges is still recovered as
      // a designation.
      designating = true;
      result = TakeStandingRanges(s);
      if (!StandingRangesPass(s, targets, some)) {
        RestoreRangesAfterCommand(kReleaseRestore);
        designating = false;
        RefreshStatusAfterCommand();
        return;
      }
    }
    // Nothing has been taken at this point, so leaving needs only the status refresh.
    if (targets == 0 && s.emptyCheck == FrameEmptyCheck::kEvenWithoutRanges && EmptyRangeRefused(s)) {
      RefreshStatusAfterCommand();
      return;
    }
    const auto designate = [&] {
      designating = true;
      if (steps.designate) return steps.designate();
      // Kept in a local so that the key mode object lives until the designation has returned.
      const PassingKeyMode keys(s.keyMode);
      return DesignateFormatRanges(s);
    };
    // beforeDialog runs even when no dialog follows. A missing dialog, or dialogOpens saying no,
    // counts as confirmed and leaves the window out of neutral mode.
    const auto dialog = [&] {
      if (steps.beforeDialog) steps.beforeDialog();
      if (!s.dialog || (steps.dialogOpens && !steps.dialogOpens())) return kDialogConfirmed;
      neutral = true;
      EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(1));
      return steps.openDialog ? steps.openDialog() : OpenAttributeDialog(s.dialog);
    };
    std::int32_t answer = kDialogConfirmed;
    // In this order, a dialog that is not confirmed also prevents the designation. If ranges
    // stood, result keeps the answer from taking them: with two targets and answer 1, confirming
    // leads straight to the work.
    if (s.dialogOrder == FrameDialogOrder::kBeforeDesignation) {
      answer = dialog();
      if (steps.afterDialog) steps.afterDialog(answer);
      if (answer == kDialogConfirmed && targets == 0) result = designate();
    } else {
      if (targets == 0) result = designate();
      // -1 differs from kDialogConfirmed, so a designation that did not answer 1 skips the whole
      // block below, including cancel and afterWork. afterDialog is not called in this order.
      answer = result == kDesignated ? dialog() : -1;
    }
    if (answer == kDialogConfirmed) {
      // If the answer is 101 and there is no cancel step, the second test fails as well and the
      // ranges stay unchanged, though afterWork still runs.
      if (result == kDeleteAtEnd && steps.cancel) {
        steps.cancel();
      } else if (result == kDesignated && steps.work) {
        MacroValue data;
        ReadFormatDialogData(s.dialog, data);
        // Counted afresh, since targets is 0 when the user has only now designated the ranges.
        const std::int32_t ranges = EditorLong(EditorObject::kRanges, u"Count");
        RunInRedrawBracket(s.redraw, ranges, [&] { steps.work(data); });
      }
      if (steps.afterWork) steps.afterWork();
      if (some) static_cast<void>(ShowErrorMessageForCode(s.someMessage, MacroValue::SharedEmpty()));
    }
    if (neutral) EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    // Each flag is cleared once its undo is done, so a failure in a later closing step does not
    // make the handler repeat it.
    neutral = false;
    if (designating) RestoreRangesAfterCommand(kReleaseRestore);
    designating = false;
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    RecoverDesignatedCommand(designating, neutral);
  }
}

}  // namespace mavo::mavolib
