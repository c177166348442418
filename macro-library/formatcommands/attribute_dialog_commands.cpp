/*
 * Runs the character and the paragraph attribute dialog as commands. CharAttributeSet and
 * ParaAttributeSet fill a FormatFrameSteps with lambdas and leave their order to
 * RunFormatCommandFrame. Presets travel through the dialog's stored data: PresetAttributeDialog
 * writes element 3, and ApplyArgument later reads element (3, 1) from the data that the work step
 * is given. The workers that change the ranges get one argument array, built either from the
 * dialog's data or, for cancelling, from switches that are all on.
 */
#include "macro-library/formatcommands/attribute_dialog_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_arrays.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/char_attribute_workers.h"
#include "macro-library/formatcommands/format_command_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/para_attribute_workers.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr char16_t kCharDialog[] = u"属性01";
constexpr char16_t kParaDialog[] = u"属性02";
// The dialog's answer that hands over to the attribute list, the system
// library that list lives in, and the list's button argument per dialog.
constexpr std::int32_t kAttributeListAnswer = 3;
constexpr std::int32_t kAttributeListLibrary = 4;
constexpr std::int32_t kCharListButton = 2;
constexpr std::int32_t kParaListButton = 1;
constexpr std::int32_t kCharSizeToolBoxCommand = 222;
constexpr char16_t kStandardMark[] = u"(標準)";
constexpr std::int32_t kRemoveMode = 2;

constexpr FormatFrameSettings kCharSettings{
    1, 263, 0, FrameEmptyCheck::kFewerThanTwo, FrameJointCheck::kInsteadForTwoOrMore, 0, 0, 0, kCharDialog,
    FrameDialogOrder::kBeforeDesignation, FrameRedraw::kTwoOrMore, kAttributeKeyMode, {}};

// ParaAttributeSet sets no designate step, so the paragraph designation is described here instead,
// by key mode 706 and the ten prompt arguments. The character settings leave that list empty and
// use kCharDesignation.
constexpr FormatFrameSettings kParaSettings{
    3, 0, 2, FrameEmptyCheck::kFewerThanTwo, FrameJointCheck::kInsteadForTwoOrMore, 0, 0, 0, kParaDialog,
    FrameDialogOrder::kBeforeDesignation, FrameRedraw::kAlways, 706,
    {PromptLong(0), PromptLong(0), PromptLong(0), PromptLong(1), PromptLong(254), kPromptEmpty, kPromptEmpty,
     kPromptEmpty, kPromptEmpty, kPromptFalse}};

// The character designation as the attribute commands make it: key mode
// 540 with no F10 function and a blank F10 caption, units 1, 2 and 5 from
// the remembered one, the Del key at the end point taken.
constexpr AttributeFrameSettings kCharDesignation{
    FrameCommand::kFontDialog, FrameConfirmation::kPluralRangeQuestion, FrameEmptyRangeCheck::kOneTarget,
    FramePluralReport::kErrorMessageForCode, true, true, kAttributeKeyMode, FrameF10Function::kEmptyText,
    FrameF10Blank::kEmptyText, {1, 2, 5}, 3, 0, 0, 2, 1, kAttributeCommandType, false,
    FrameAccepts::kDesignatedOrDelete, true};

}  // namespace

void PresetAttributeDialog(const char16_t* dialog, const std::function<void(MacroValue& extra)>& change) {
  MacroValue data;
  ReadAttributeDialogData(dialog, data);
  // Data that is not an array means nothing usable was kept, so a new array is begun.
  if (data.Type() != platform::kMacroArray) {
    data.Reset();
    data.MakeArray();
  }
  if (!HasAttr(data, {1})) SetAttrText(data, {1}, dialog);
  MacroValue extra;
  // HasAttr comes first, so AttrElement is asked for element 3 only when there is one.
  if (HasAttr(data, {3}) && platform::MacroTypeOf(AttrElement(data, {3}).tag) == platform::kMacroArray) {
    platform::MacroCopyValue(extra, AttrElement(data, {3}));
  } else {
    extra.MakeArray();
  }
  // change sees only element 3 and works on a copy that already holds the earlier presets.
  // Elements it does not touch go back as they were: a change that sets {1} to 2 leaves elements 2
  // and 11 alone.
  change(extra);
  SetAttr(data, {3}, extra);
  StoreDialogData(data);
}

namespace {

// "OpenDialog" with the attribute list's round trips: the list's library
// loaded the first time it is asked for.
std::int32_t OpenWithAttributeList(const char16_t* dialog, std::int32_t button) {
  std::int32_t answer = OpenAttributeDialog(dialog);
  // An answer other than 3 returns before the list's library is loaded.
  if (answer != kAttributeListAnswer) return answer;
  AcquireSystemLibrary(kAttributeListLibrary);
  // Each answer 3 calls the list and then opens the dialog again. For the answers 3, 3, 0 the
  // library is acquired once, GetButtonOfAtt is called twice and 0 is returned.
  while (answer == kAttributeListAnswer) {
    CallGlobalFunction(u"GetButtonOfAtt", nullptr, {MacroCallArg::Long(button)});
    answer = OpenAttributeDialog(dialog);
  }
  return answer;
}

// The worker's argument: the dialog's data whose element 1 is the text of
// its preset element (3, 1), which decides whether anything is applied.
void ApplyArgument(const MacroValueRecord& data, MacroValue& out) {
  // Element 1 is overwritten below, so the work is done on a copy and the caller's data keeps the
  // dialog's name there.
  platform::MacroCopyValue(out, data);
  if (out.Type() != platform::kMacroArray) {
    out.Reset();
    out.MakeArray();
  }
  // A missing element (3, 1) gives an empty text. In the paragraph command it is the element that
  // the preset argument is written to before the dialog opens.
  const std::u16string apply = HasAttr(data, {3, 1}) ? AttrText(data, {3, 1}) : std::u16string();
  SetAttrText(out, {1}, apply);
}

// Builds what a dialog with each switch ticked would deliver: for flags = 3 the argument is
// (empty, (true, true, true)). flags must match the number of switches the worker knows, which is
// why each caller passes its own constant.
void CancelAll(std::int32_t flags, void (*worker)(const MacroValueRecord&)) {
  MacroValue argument;
  argument.MakeArray();
  SetAttrEmpty(argument, {1});
  for (std::int32_t i = 1; i <= flags; ++i) SetAttrBool(argument, {2, i}, true);
  worker(argument);
}

// The character size of the current paragraph's style in the tool box's
// size boxes, unless the style takes it away.
void ShowParagraphCharSize() {
  // Each holder keeps one object on the way from the document to the character style, and so has
  // to last until the final property is read.
  MacroObjectRef document, current, style, chars;
  platform::IUvraObject* paragraph = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"CurrentParagraph", current);
  platform::IUvraObject* characters = GetObjectProperty(GetObjectProperty(paragraph, u"Style", style), u"CharStyle", chars);
  MacroValue removed;
  // With the argument 2, CharSize answers whether the size is taken away; without an argument it
  // gives the size itself. The first question decides whether the second is asked.
  static_cast<void>(GetPropertyByName(characters, u"CharSize", removed, {MacroCallArg::Long(kRemoveMode)}));
  if (removed.ToBool()) return;
  MacroValue size;
  static_cast<void>(GetPropertyByName(characters, u"CharSize", size));
  SetToolBoxControlText(kCharSizeToolBoxCommand,
                        PointText(size.ToDouble()) + kStandardMark);
}

void CharAttributeSetFunction(MacroArgList& args, MacroValue&) { CharAttributeSet(ArgTextOrEmpty(args, 0)); }
void ParaAttributeSetFunction(MacroArgList& args, MacroValue&) {
  // Arguments count from 0, so this is the second one, the preset number.
  ParaAttributeSet(ArgTextOrEmpty(args, 0), args.GetArgNamed(1)->ToLong());
}

}  // namespace

void CharAttributeSet(const std::u16string& commandName) {
  // A reference to the remembered unit in FormatCommands(). The designate step writes through it,
  // so the next run starts from the unit last used.
  std::int32_t& unit = FormatCommands().charAttributeRangeUnit;
  if (unit == 0) unit = 1;
  FormatFrameSteps steps;
  steps.beforeDialog = [] {
    PresetAttributeDialog(kCharDialog, [](MacroValue& extra) {
      SetAttrLong(extra, {2}, 0);
      SetAttrBool(extra, {11}, false);
    });
  };
  steps.openDialog = [] { return OpenWithAttributeList(kCharDialog, kCharListButton); };
  steps.designate = [&unit] {
    // The order matters: the key mode must be set before the user designates, and the unit can be
    // remembered only after the designation has settled it.
    PrepareAttributeDesignation(kCharDesignation, u"");
    const std::int32_t answer = DesignateAttributeTargets(kCharDesignation, unit);
    RememberDesignationUnit(kCharDesignation, unit);
    return answer;
  };
  // Used for a designation ended with the Del key. The data goes through the same kind of argument
  // as the work step, but to the cancelling worker.
  steps.cancel = [] { CancelAll(kCharCancelFlags, &CancelCharAttributesOnRanges); };
  steps.work = [](MacroValueRecord& data) {
    MacroValue argument;
    ApplyArgument(data, argument);
    SetCharAttributesFromDialog(argument);
  };
  RunFormatCommandFrame(kCharSettings, commandName, steps);
}

void ParaAttributeSet(const std::u16string& commandName, std::int32_t preset) {
  FormatFrameSteps steps;
  // preset is captured by value in both lambdas, so the step does not depend on this call's
  // parameter. It goes in as the first step, where the character command uses beforeDialog.
  steps.first = [preset] { PresetAttributeDialog(kParaDialog, [preset](MacroValue& extra) { SetAttrLong(extra, {1}, preset); }); };
  steps.openDialog = [] { return OpenWithAttributeList(kParaDialog, kParaListButton); };
  steps.cancel = [] { CancelAll(kParaCancelFlags, &CancelParaAttributesOnRanges); };
  steps.work = [](MacroValueRecord& data) {
    MacroValue argument;
    ApplyArgument(data, argument);
    SetParaAttributesFromDialog(argument);
  };
  // The paragraph's style may have a new character size now, so the tool box is brought in line
  // after the work.
  steps.afterWork = [] { ShowParagraphCharSize(); };
  RunFormatCommandFrame(kParaSettings, commandName, steps);
}

void BindAttributeDialogCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"CHARATTRSET", &CharAttributeSetFunction));
  static_cast<void>(BindLibraryFunction(u"PARAATTRSET", &ParaAttributeSetFunction));
}

}  // namespace mavo::mavolib
