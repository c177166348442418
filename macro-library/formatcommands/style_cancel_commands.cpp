/*
 * Takes chosen attributes off characters or paragraphs by way of the shared format command frame.
 * Each cancel describes itself in a settings record and a set of steps, then hands both to
 * RunFormatCommandFrame; the settings ask for the dialog before the designation, and the work step
 * receives the dialog's data. The character cancel designates with a step of its own and keeps its
 * unit in the shared FormatCommands state between calls, while the paragraph cancel has a fixed
 * unit and relies on the settings.
 */
#include "macro-library/formatcommands/style_cancel_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/attribute_frame_settings.h"
#include "macro-library/formatcommands/char_attribute_workers.h"
#include "macro-library/formatcommands/format_command_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/para_attribute_workers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kParagraphKeyMode = 706;
constexpr std::int32_t kParagraphUnit = 3;
constexpr std::int32_t kCharacterUnit = 1;
constexpr std::int32_t kStartLineCommand = 254;

FormatFrameSettings CharacterFrame() {
  FormatFrameSettings s{};
  s.unit = kCharacterUnit;
  s.takeCheck = kAttributeCommandType;
  s.emptyRangeIndex = 0;
  s.emptyCheck = FrameEmptyCheck::kFewerThanTwo;
  s.jointCheck = FrameJointCheck::kInsteadForTwoOrMore;
  s.dialog = u"文属解除";
  s.dialogOrder = FrameDialogOrder::kBeforeDesignation;
  s.redraw = FrameRedraw::kTwoOrMore;
  s.keyMode = kAttributeKeyMode;
  // The prompt stays empty because CancelCharacterStyle supplies its own designate step.
  s.prompt.fill(kPromptEmpty);
  return s;
}

FormatFrameSettings ParagraphFrame() {
  FormatFrameSettings s{};
  s.unit = kParagraphUnit;
  s.takeCheck = 0;
  s.emptyRangeIndex = 2;
  s.emptyCheck = FrameEmptyCheck::kFewerThanTwo;
  s.jointCheck = FrameJointCheck::kInsteadForTwoOrMore;
  s.dialog = u"段属解除";
  s.dialogOrder = FrameDialogOrder::kBeforeDesignation;
  s.redraw = FrameRedraw::kAlways;
  s.keyMode = kParagraphKeyMode;
  // No designate step goes with this frame, so the prompt is filled here. The places count: the
  // command number sits fifth and the false value tenth, with the unused ones between them marked
  // empty.
  s.prompt = {PromptLong(0), PromptLong(0), PromptLong(0), PromptLong(1), PromptLong(kStartLineCommand),
              kPromptEmpty,  kPromptEmpty,  kPromptEmpty,  kPromptEmpty,  kPromptFalse};
  return s;
}

// The worker takes the dialog's data as a copy of its own.
template <void (*Worker)(const platform::MacroValueRecord&)>
void CancelWithCopy(platform::MacroValueRecord& data) {
  // The worker is a template argument, so each instance is a plain function whose address can be
  // put straight into the work step.
  MacroValue copy;
  platform::MacroCopyValue(copy, data);
  Worker(copy);
}

void CharStyleCancelFunction(MacroArgList& args, MacroValue&) { CancelCharacterStyle(ArgTextOrEmpty(args, 0)); }
void ParagraphStyleCancelFunction(MacroArgList& args, MacroValue&) { CancelParagraphStyle(ArgTextOrEmpty(args, 0)); }

}  // namespace

void CancelCharacterStyle(const std::u16string& commandName) {
  // A reference into the shared state, not a copy: what the steps write to it is still there at
  // the next call.
  std::int32_t& unit = FormatCommands().charCancelRangeUnit;
  const AttributeFrameSettings& keys = FrameSettingsOf(FrameCommand::kCharStyleCancel);
  FormatFrameSteps steps;
  steps.first = [&unit] {
    // Zero means that no unit has been remembered yet; the first use starts with characters.
    if (unit == 0) unit = 1;
  };
  steps.designate = [&unit, &keys] {
    PrepareAttributeDesignation(keys, u"");
    const std::int32_t answer = DesignateAttributeTargets(keys, unit);
    // The unit is remembered whatever the designation answered, so it is kept even when the user
    // gives up.
    RememberDesignationUnit(keys, unit);
    return answer;
  };
  steps.work = &CancelWithCopy<&CancelCharAttributesOnRanges>;
  // The command's own end comes before the frame's; the frame's then finds
  // nothing left to finish.
  steps.afterWork = [] { RestoreRangesAfterCommand(kReleaseRestore); };
  RunFormatCommandFrame(CharacterFrame(), commandName, steps);
}

void CancelParagraphStyle(const std::u16string& commandName) {
  FormatFrameSteps steps;
  steps.work = &CancelWithCopy<&CancelParaAttributesOnRanges>;
  RunFormatCommandFrame(ParagraphFrame(), commandName, steps);
}

void BindStyleCancelFunctions() {
  static_cast<void>(BindLibraryFunction(u"CHARSTYLECANCEL", &CharStyleCancelFunction));
  static_cast<void>(BindLibraryFunction(u"PARAGRAPHSTYLECANCEL", &ParagraphStyleCancelFunction));
}

}  // namespace mavo::mavolib
