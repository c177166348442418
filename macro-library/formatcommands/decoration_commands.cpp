/*
 * Runs the thirteen character decorations through one routine driven by the table
 * kDecorationKinds. RunDecorationCommand either confirms the ranges that stand, with the kind's
 * dialog if wanted, or shows the stored setting on the status bar and lets the user designate
 * ranges. Both ways meet again to read the dialog data, apply it through the kind's callback and
 * release the ranges. OpenDecorationDialog serves F10 and renews the display after a confirmed
 * dialog. BindKinds gives every row its two library functions with the kind fixed at compile time.
 */
#include "macro-library/formatcommands/decoration_commands.h"

#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/library_names.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/decoration_display.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "platform/com/result.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

enum class DecorationDisplay : std::uint8_t { kNone, kLine, kPattern, kColour, kRotate, kAsideDot };

// One decoration. function and opener are the names bound in the library; dialog is the one
// opened, data the name its stored values are read under. f10Function is handed to the designation
// and also serves as the guidance key of the line and colour displays.
struct DecorationKindRow {
  const char16_t* function;
  const char16_t* opener;
  const char16_t* dialog;
  const char16_t* data;
  const char16_t* f10Function;
  const char16_t* repeatName;
  DecorationDisplay display;
};

// Indexed by kind - 1. The dialog and its data differ for kinds 8 and 13.
constexpr DecorationKindRow kDecorationKinds[kDecorationKindCount] = {
    {u"ASIDEDOT", u"OPENASIDEDOTDIALOG", u"傍点", u"傍点", u"OpenAsideDotDialog", u"AsideDot", DecorationDisplay::kAsideDot},
    {u"XOVTLBOLD", u"OPENBOLDDIALOG", u"強調", u"強調", u"OpenBoldDialog", u"xovTLBold", DecorationDisplay::kNone},
    {u"CHARBORDER", u"OPENCHARBORDERDIALOG", u"文字囲", u"文字囲", u"OpenCharBorderDialog", u"CharBorder",
     DecorationDisplay::kLine},
    {u"ITALIC", u"OPENITALICDIALOG", u"斜体", u"斜体", u"OpenItalicDialog", u"Italic", DecorationDisplay::kNone},
    {u"XOVTLPATTERN", u"OPENPATTERNDIALOG", u"塗潰し", u"塗潰し", u"OpenPatternDialog", u"xovTLPattern",
     DecorationDisplay::kPattern},
    {u"SHADOW", u"OPENSHADOWDIALOG", u"影文字", u"影文字", u"OpenShadowDialog", u"Shadow", DecorationDisplay::kColour},
    {u"STRIKETHROUGH", u"OPENSTRIKETHROUGHDIALOG", u"取消Line", u"取消Line", u"OpenStrikeThroughDialog",
     u"StrikeThrough", DecorationDisplay::kLine},
    {u"UPPERLINE", u"OPENUPPERLINEDIALOG", u"UpprLine", u"UpperLine", u"OpenUpperLineDialog", u"UpperLine",
     DecorationDisplay::kLine},
    {u"CHARCOLOR", u"OPENCHARCOLORDIALOG", u"文字色", u"文字色", u"OpenCharColorDialog", u"CharColor",
     DecorationDisplay::kColour},
    {u"ROTATEANGLE", u"OPENROTATEANGLEDIALOG", u"回転角", u"回転角", u"OpenRotateAngleDialog", u"RotateAngle",
     DecorationDisplay::kRotate},
    {u"XOVTLREVERSE", u"OPENREVERSEDIALOG", u"反転", u"反転", u"OpenReverseDialog", u"xovTLReverse",
     DecorationDisplay::kColour},
    {u"XOVTLOPENFACE", u"OPENOPENFACEDIALOG", u"中抜き", u"中抜き", u"OpenOpenFaceDialog", u"xovTLOpenFace",
     DecorationDisplay::kColour},
    {u"UNDERLINE", u"OPENUNDERLINEDIALOG", u"Undrline", u"Underline", u"OpenUnderLineDialog", u"UnderLine",
     DecorationDisplay::kLine},
};

// The only kind that runs with frame settings of its own.
constexpr std::int32_t kRotationKind = 10;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kDeleteAtEnd = 101;
constexpr std::int32_t kDesignated = 1;

bool IsDecorationKind(std::int32_t kind) { return kind >= 1 && kind <= kDecorationKindCount; }
// The kind must have passed IsDecorationKind, since the index is not checked here: kind 1 is entry
// 0, kind 13 entry 12.
const DecorationKindRow& RowOf(std::int32_t kind) { return kDecorationKinds[static_cast<std::size_t>(kind - 1)]; }

// Bold and italic switch element 3, the others element 4.
std::int32_t CancelFlagElement(std::int32_t kind) { return kind == 2 || kind == 4 ? 3 : 4; }

// Line and colour displays serve several kinds and need the row's names; the pattern, rotation and
// dot displays each belong to a single kind.
void ShowDisplay(const DecorationKindRow& row) {
  switch (row.display) {
    case DecorationDisplay::kNone: return;
    case DecorationDisplay::kLine: ShowLineDecorationSetting(row.data, row.f10Function); return;
    case DecorationDisplay::kPattern: ShowPatternSetting(); return;
    case DecorationDisplay::kColour: ShowColorDecorationSetting(row.data, row.f10Function); return;
    case DecorationDisplay::kRotate: ShowRotateSetting(); return;
    case DecorationDisplay::kAsideDot: ShowAsideDotSetting(); return;
  }
}

// Has to pair each display with the same family as ShowDisplay, or controls would stay on the bar
// after the command.
void HideDisplay(const DecorationKindRow& row) {
  switch (row.display) {
    case DecorationDisplay::kNone: return;
    case DecorationDisplay::kLine: HideLineDecorationSetting(); return;
    case DecorationDisplay::kPattern: HidePatternSetting(); return;
    case DecorationDisplay::kColour: HideColorDecorationSetting(); return;
    case DecorationDisplay::kRotate: HideRotateSetting(); return;
    case DecorationDisplay::kAsideDot: HideAsideDotSetting(); return;
  }
}

// What one run keeps for its way back.
struct DecorationRun {
  // Filled by the dialog step; when true, the normal end sets the window's NeutralMode back to 0.
  bool neutralMode = false;
  // True while there are ranges the error path has to release.
  bool designating = false;
  bool displayShown = false;
};

void DecorateFunction(MacroArgList& args, MacroValue&) {
  RunDecorationCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), ArgLongOr(args, 2));
}

// The kind is a template argument because the library function's signature has no place for it;
// each kind thus gets a function of its own to bind.
template <std::int32_t Kind>
void DecorationFunction(MacroArgList& args, MacroValue&) {
  RunDecorationCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), Kind);
}

template <std::int32_t Kind>
void OpenerFunction(MacroArgList&, MacroValue&) {
  OpenDecorationDialog(Kind);
}

// The sequence runs from 0 to 12 and the kinds from 1 to 13, hence the + 1: the value 7 binds
// UPPERLINE and its opener for kind 8. All the command names are bound first, then all the
// openers.
template <std::int32_t... Kinds>
void BindKinds(std::integer_sequence<std::int32_t, Kinds...>) {
  (static_cast<void>(BindLibraryFunction(RowOf(Kinds + 1).function, &DecorationFunction<Kinds + 1>)), ...);
  (static_cast<void>(BindLibraryFunction(RowOf(Kinds + 1).opener, &OpenerFunction<Kinds + 1>)), ...);
}

}  // namespace

void RunDecorationCommand(const std::u16string& commandName, std::int32_t skipDialog, std::int32_t kind) {
  // Raised outside the try block, so an unknown kind reaches the caller, while runtime errors
  // further down are handled here.
  if (!IsDecorationKind(kind)) platform::MacroRaise(platform::E_INVALIDARG);
  const DecorationKindRow& row = RowOf(kind);
  const AttributeFrameSettings& settings =
      FrameSettingsOf(kind == kRotationKind ? FrameCommand::kDecorationRotation : FrameCommand::kDecoration);
  DecorationRun run;
  bool noTargets = false;
  try {
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountAttributeTargets();
    std::int32_t result = 0;
    bool stopped = false;
    if (targets >= 1) {
      run.designating = true;
      if (!ConfirmAttributeTargets(settings, targets, result)) {
        // The common release below is skipped once the command is stopped, so a refused
        // confirmation has to release here.
        RestoreRangesAfterCommand(kReleaseRestore);
        run.designating = false;
        stopped = true;
      } else if (skipDialog == 0 && !RunAttributeDialogStep(commandName, row.dialog, row.repeatName, true, run.neutralMode)) {
        run.designating = false;
        stopped = true;
      }
    } else {
      noTargets = true;
      // Set before the display is built, so a display that fails halfway is hidden by the handler
      // too.
      run.displayShown = row.display != DecorationDisplay::kNone;
      ShowDisplay(row);
      PrepareAttributeDesignation(settings, row.f10Function);
    }
    if (!stopped) {
      // Indexed by the kind itself, not by kind - 1 as the table is; kind 13 therefore needs a
      // fourteenth slot.
      std::int32_t& unit = FormatCommands().decorationRangeUnits[static_cast<std::size_t>(kind)];
      static_cast<void>(RememberedUnit(unit));
      if (noTargets) {
        run.designating = true;
        result = DesignateAttributeTargets(settings, unit);
      }
      RememberDesignationUnit(settings, unit);
      MacroValue data;
      // Read only after the designation, so values the user changed in the F10 dialog meanwhile
      // are the ones applied.
      ReadAttributeDialogData(row.data, data);
      if (result == kDeleteAtEnd) {
        // Deleting uses the same callback as applying, only with the cancel flag set in this run's
        // data: element 3 for kind 2, element 4 for kind 9. The result then becomes kDesignated to
        // enter the branch below.
        SetAttributeCancelFlag(data, CancelFlagElement(kind));
        result = kDesignated;
      }
      if (result == kDesignated) {
        const AttributeCallback callback = AttributeCallbackOf(AttributeCommandFamily::kDecoration, kind);
        ApplyToAttributeTargets([&] { callback(data); });
      }
      // Runs for every result, so a designation that ended without a choice applies nothing but
      // still gives its ranges back.
      RestoreRangesAfterCommand(kReleaseRestore);
      run.designating = false;
    }
    if (run.neutralMode) EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0));
    RefreshStatusAfterCommand();
    if (noTargets) HideDisplay(row);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    // The display of the designation goes, and the ranges with the undo
    // group the designation opened, on this way back as on the others.
    if (run.displayShown) Quietly([&row] { HideDisplay(row); });
    if (run.designating) Quietly([] { RestoreRangesAfterCommand(kReleaseRestore); });
    RecoverAttributeCommand(true);
  }
}

void OpenDecorationDialog(std::int32_t kind) {
  // An unknown kind is ignored here, where RunDecorationCommand raises.
  if (!IsDecorationKind(kind)) return;
  const DecorationKindRow& row = RowOf(kind);
  // Shows the values just confirmed in place of the old ones; a cancelled dialog leaves the bar as
  // it was. The display is not hidden here but by the running command when it ends.
  if (OpenAttributeDialog(row.dialog) == kDialogConfirmed) ShowDisplay(row);
}

void BindDecorationCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"DECORATE", &DecorateFunction));
  BindKinds(std::make_integer_sequence<std::int32_t, kDecorationKindCount>{});
}

}  // namespace mavo::mavolib
