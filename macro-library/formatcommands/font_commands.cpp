/*
 * Runs the five font and size dialog commands through one procedure, with a table row supplying
 * what differs between them. A script call arrives through a bound wrapper, which turns its
 * arguments into a command name, a skip flag and a kind. RunFontDialogCommand then takes the
 * ranges that stand, shows the dialog unless told to skip it, designates ranges if none stood, and
 * applies the kind's callback with the stored dialog data. The range unit is kept per kind between
 * runs in FormatCommands(), and runtime errors raised during the run are caught here.
 */
#include "macro-library/formatcommands/font_commands.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/library_names.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// One command's fixed data. dialog is the one opened and data the one read afterwards;
// cancelElement is the element of that data flagged when a designation ends with 101.
struct FontCommandRow {
  const char16_t* function;
  const char16_t* dialog;
  // The three font kinds read what the all-fonts dialog stores.
  const char16_t* data;
  const char16_t* repeatName;
  std::int32_t cancelElement;
};

// Indexed by kind - 1.
constexpr FontCommandRow kFontCommands[kFontCommandKindCount] = {
    {u"JAPANFNT", u"属性03", u"属性06", u"JapanFnt", 5},
    {u"ROMANFNT", u"属性04", u"属性06", u"RomanFnt", 5},
    {u"ALLFNT", u"属性06", u"属性06", u"AllFnt", 5},
    {u"FREESIZE", u"属性07", u"属性07", u"FreeSize", 4},
    {u"CHARRATIO", u"属性08", u"属性08", u"CharRatio", 4},
};

constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kDeleteAtEnd = 101;
constexpr std::int32_t kDesignated = 1;

// Needs a kind from 1 to 5, which RunFontDialogCommand checks first; 0 would wrap to a huge index.
const FontCommandRow& RowOf(std::int32_t kind) { return kFontCommands[static_cast<std::size_t>(kind - 1)]; }

// What the error handler and the closing steps must know about how far the run got.
struct FontRun {
  bool neutralMode = false;
  bool designating = false;
};

void Restore(FontRun& run) {
  RestoreRangesAfterCommand(kReleaseRestore);
  run.designating = false;
}

void FontSizeFunction(MacroArgList& args, MacroValue&) {
  RunFontDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2));
}

// Fixes the kind at compile time, so these names take two arguments where FONTSIZE takes the kind
// as its third.
template <std::int32_t Kind>
void FontKindFunction(MacroArgList& args, MacroValue&) {
  RunFontDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), Kind);
}

}  // namespace

void RunFontDialogCommand(const std::u16string& commandName, std::int32_t skipDialog, std::int32_t kind) {
  // Stands outside the try block, so a bad kind reaches the calling script as an error, unlike
  // failures further down.
  if (kind < 1 || kind > kFontCommandKindCount) platform::MacroRaise(platform::E_INVALIDARG);
  const FontCommandRow& row = RowOf(kind);
  const AttributeFrameSettings& settings = FrameSettingsOf(FrameCommand::kFontDialog);
  FontRun run;
  try {
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountAttributeTargets();
    std::int32_t result = 0;
    bool stopped = false;
    const bool rangesStand = targets >= 1;
    if (rangesStand) {
      run.designating = true;
      if (!ConfirmAttributeTargets(settings, targets, result)) {
        Restore(run);
        stopped = true;
      }
    }
    if (!stopped && skipDialog == 0 &&
        !RunAttributeDialogStep(commandName, row.dialog, row.repeatName, rangesStand, run.neutralMode)) {
      run.designating = false;
      stopped = true;
    }
    if (!stopped && !rangesStand) PrepareAttributeDesignation(settings, u"");
    if (!stopped) {
      // This array is indexed by the kind itself, the command table by kind - 1: FREESIZE, kind 4,
      // uses unit slot 4 and row 3. The reference lets RememberedUnit turn a stored 0 into 1 in
      // place.
      std::int32_t& unit = FormatCommands().fontCommandRangeUnits[static_cast<std::size_t>(kind)];
      static_cast<void>(RememberedUnit(unit));
      if (!rangesStand) {
        run.designating = true;
        result = DesignateAttributeTargets(settings, unit);
      }
      RememberDesignationUnit(settings, unit);
      MacroValue data;
      ReadAttributeDialogData(row.data, data);
      // Deleting goes through the same callback as setting. For FREESIZE, 101 flags element 4 of
      // the data and becomes 1, so the test below passes.
      if (result == kDeleteAtEnd) {
        SetAttributeCancelFlag(data, row.cancelElement);
        result = kDesignated;
      }
      if (result == kDesignated) {
        const AttributeCallback callback = AttributeCallbackOf(AttributeCommandFamily::kFontAndSize, kind);
        ApplyToAttributeTargets([&] { callback(data); });
      }
      Restore(run);
    }
    // Also reached when the dialog step stopped the command, since the window may have been made
    // neutral by then.
    if (run.neutralMode) EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // Passes true whatever run.neutralMode holds, so a step that raised before setting the flag is
    // covered too.
    RecoverDesignatedCommand(run.designating, true);
  }
}

void BindFontCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"FONTSIZE", &FontSizeFunction));
  static_cast<void>(BindLibraryFunction(RowOf(1).function, &FontKindFunction<1>));
  static_cast<void>(BindLibraryFunction(RowOf(2).function, &FontKindFunction<2>));
  static_cast<void>(BindLibraryFunction(RowOf(3).function, &FontKindFunction<3>));
  static_cast<void>(BindLibraryFunction(RowOf(4).function, &FontKindFunction<4>));
  static_cast<void>(BindLibraryFunction(RowOf(5).function, &FontKindFunction<5>));
}

}  // namespace mavo::mavolib
