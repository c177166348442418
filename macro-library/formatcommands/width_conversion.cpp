/*
 * Converts character widths by handing six dialog values to the ConvertCode method of the ranges.
 * ConvertCharacterWidth works in one of two orders: targets that already stand are checked before
 * the dialog opens, otherwise the dialog comes first and the user designates only after confirming
 * it. The dialog's stored data links the parts, being read once for the conversion and again for
 * the recorded statements. NeutralMode is on from before the dialog until after the work and has
 * to be turned off again on an error as well.
 */
#include "macro-library/formatcommands/width_conversion.h"

#include <optional>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kConversionDialog[] = u"全半変換";
constexpr std::int32_t kRecordConversion = 846;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kReleaseRestore = 1;

// The six values in ConvertCode's order.
void ConvertCodeArgs(const MacroValueRecord& data, std::array<MacroCallArg, 6>& args,
                     std::array<std::u16string, 6>& keep) {
  // Text arguments point into keep, so it needs one string for each argument; a shared one would
  // be overwritten by the next text. The second argument (i = 1) takes dialog element 5, the fifth
  // (i = 4) element 2.
  for (std::size_t i = 0; i < args.size(); ++i) args[i] = ValueAsArg(DialogValue(data, kConvertCodeElements[i]), keep[i]);
}

// The statement of one converted range, from what the dialog stores now.
void RecordConversion() {
  if (!IsMacroRecording()) return;
  MacroValue stored;
  ReadAttributeDialogData(kConversionDialog, stored);
  RecordedStatement record;
  for (std::size_t i = 0; i < kConvertCodeElements.size(); ++i) {
    const MacroValue& v = static_cast<const MacroValue&>(DialogValue(stored, kConvertCodeElements[i]));
    // Statement elements follow ConvertCode's order, counted from 1, not the dialog's: i = 1 reads
    // dialog element 5 and records it as element 2.
    const auto element = static_cast<std::int32_t>(i + 1);
    switch (v.Type()) {
      // An empty value is left out, but the elements after it keep their own numbers.
      case platform::kMacroEmpty: break;
      case platform::kMacroBool: record.Bool(element, v.ToBool()); break;
      case platform::kMacroDouble: record.Double(element, v.ToDouble()); break;
      case platform::kMacroString: record.Text(element, ValueText(v)); break;
      // Unlisted types are recorded as integers here, whereas ValueAsArg passes them on as text.
      default: record.Long(element, v.ToLong()); break;
    }
  }
  record.Record(kRecordConversion);
}

void ZenHanConvertFunction(MacroArgList& args, MacroValue&) { ConvertCharacterWidth(ArgTextOrEmpty(args, 0)); }

}  // namespace

// Runtime errors from the walk are caught here, so the caller carries on with giving back the
// ranges and turning neutral mode off.
void ApplyWidthConversion(const MacroValueRecord& dialogData) {
  try {
    BusyWork busy;
    std::array<MacroCallArg, 6> values;
    // Filled once and used for the whole walk, so it has to outlive the last ConvertCode call, not
    // just the filling of values.
    std::array<std::u16string, 6> keep;
    ConvertCodeArgs(ResolvedValue(dialogData), values, keep);
    ForEachRangeByIndex([&](IUvraObject* range) {
      MacroValue answer;
      static_cast<void>(CallMethodByNameV(range, u"ConvertCode", &answer, 6, values.data()));
      RecordConversion();
      if (answer.ToLong() == 0) return true;
      CallGlobalFunction(u"ErrorMsgBoxEx", nullptr, {MacroCallArg::Long(answer.ToLong())});
      // Ends the walk. Ranges converted before this one keep their change; nothing is rolled back
      // here.
      return false;
    });
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void ConvertCharacterWidth(const std::u16string& commandName) {
  const AttributeFrameSettings& settings = FrameSettingsOf(FrameCommand::kWidthConversion);
  bool designating = false;
  try {
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountAttributeTargets();
    // Remembers how things stood at the start. Ranges designated later do not alter it, and it
    // decides which of the two releases below applies.
    const bool noTargets = targets == 0;
    std::int32_t result = 0;
    bool refused = false;
    if (!noTargets) {
      // Raised before the check, so that an error inside it still counts as ranges in hand.
      designating = true;
      refused = !ConfirmAttributeTargets(settings, targets, result);
    }
    if (!refused) {
      // A refusal skips this whole block, so neutral mode is never turned on for it and needs no
      // turning off.
      EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(1));
      if (OpenAttributeDialog(kConversionDialog) == kDialogConfirmed) {
        std::int32_t& unit = FormatCommands().widthConversionRangeUnit;
        static_cast<void>(RememberedUnit(unit));
        if (noTargets) {
          PrepareAttributeDesignation(settings, u"");
          designating = true;
          result = DesignateAttributeTargets(settings, unit);
          RememberDesignationUnit(settings, unit);
        }
        // The code comes from the check of the standing targets or from the designation just made.
        // Any other value skips the conversion but not the clean-up after it.
        if (result == kDesignated) {
          MacroValue data;
          ReadAttributeDialogData(kConversionDialog, data);
          ApplyToAttributeTargets([&] { ApplyWidthConversion(data); });
        }
        // Ranges designated in this run are given back while neutral mode is still on. A dialog
        // that was not confirmed never gets here, as nothing was designated yet.
        if (noTargets) {
          RestoreRangesAfterCommand(kReleaseRestore);
          designating = false;
        }
      }
      EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    }
    // Standing targets were taken before the dialog, so they are given back after a refusal and an
    // unconfirmed dialog too, and only once neutral mode is off.
    if (!noTargets) {
      RestoreRangesAfterCommand(kReleaseRestore);
      designating = false;
    }
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // Neutral mode left on would block the caret and every later command.
    RecoverDesignatedCommand(designating, true);
  }
}

void BindWidthConversionFunctions() {
  static_cast<void>(BindLibraryFunction(u"ZENHANCONVERT", &ZenHanConvertFunction));
}

}  // namespace mavo::mavolib
