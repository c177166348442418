#pragma once
// The attribute command frame every character attribute command runs: the
// targets counted, ranges that stand confirmed and checked, or the user
// asked for ranges in the command's key mode; the attribute applied range
// by range with the window's redraw held for two or more; the selection
// restored once and the status refreshed. Its steps are here one by one
// for the commands with steps of their own between them, and whole.

#include <cstdint>
#include <functional>
#include <string>

#include "macro-library/formatcommands/attribute_frame_settings.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

// Ranges.Count, plus 1 while the caret's selection counts as a range.
[[nodiscard]] std::int32_t CountAttributeTargets();

// Steps 3.1 to 3.3 for targets that exist: result becomes the
// confirmation's answer. False when a check refused them (its message
// shown).
[[nodiscard]] bool ConfirmAttributeTargets(const AttributeFrameSettings& settings, std::int32_t targets,
                                           std::int32_t& result);
// Steps 4.2 and 4.3: the key mode with the F10 function (empty for none)
// and the blanked F10 caption.
void PrepareAttributeDesignation(const AttributeFrameSettings& settings, const std::u16string& f10Function);
// Steps 4.4 and 4.5: the designation offering the remembered unit (0
// becomes 1); its answer. The key mode goes back to normal editing's as the
// designation ends, whichever way.
[[nodiscard]] std::int32_t DesignateAttributeTargets(const AttributeFrameSettings& settings,
                                                     std::int32_t& rememberedUnit);
// Step 4.6: the unit the designation ended in becomes the remembered one.
void RememberDesignationUnit(const AttributeFrameSettings& settings, std::int32_t& rememberedUnit);
[[nodiscard]] bool AcceptsDesignation(const AttributeFrameSettings& settings, std::int32_t result);
// Step 5: apply once, lumped and without redraw for two or more ranges.
void ApplyToAttributeTargets(const std::function<void()>& apply);

// The attribute dialogs the commands open and read back.
// "OpenDialog" with the dialog's name and one omitted argument: 0 confirmed,
// 1 cancelled.
[[nodiscard]] std::int32_t OpenAttributeDialog(const char16_t* dialogName);
// What "GetDialogData" answers for the data name, into out.
void ReadAttributeDialogData(const char16_t* dataName, platform::MacroValueRecord& out);
// The settings (element 2) replaced by a copy whose element is true: the
// callback then takes the attribute off.
void SetAttributeCancelFlag(platform::MacroValueRecord& data, std::int32_t element);
// The repeat command of the command name: the repeat name, or empty (null).
void StoreAttributeRepeatCommand(const std::u16string& commandName, const char16_t* repeatName);

// The dialog step of the decoration and font commands: the window put in
// neutral mode (neutralMode then true) and the dialog opened; confirmed, the
// repeat command becomes the repeat name, cancelled, it is emptied. False
// when the command stops there: ranges that stand then go with their undo
// group, also on an answer other than those two.
[[nodiscard]] bool RunAttributeDialogStep(const std::u16string& commandName, const char16_t* dialogName,
                                          const char16_t* repeatName, bool rangesStand, bool& neutralMode);

// The hooks of a command that runs the frame whole.
struct AttributeFrameSteps {
  // 3.4: false stops the command (the selection is still restored).
  std::function<bool()> dialog;
  // 4.1, before the designation.
  std::function<void()> prepare;
  // 5: the work on every designated range, with the designation's result.
  std::function<void(std::int32_t result)> apply;
};

// The whole frame, for the rows that designate, under one guard: a failure
// clears the runtime's error, puts the lump and redraw back, shows the
// guidance panel and the window's last error, and gives the selection back
// when a designation had begun.
void RunAttributeCommandFrame(const AttributeFrameSettings& settings, const std::u16string& commandName,
                              std::int32_t& rememberedUnit, const AttributeFrameSteps& steps);

// The way back after a failure in any attribute command: the runtime's error
// cleared, Ranges.Lump 0, Window.AutoRedraw true (and NeutralMode 0 when
// asked), the guidance panel, and the window's last error shown.
void RecoverAttributeCommand(bool resetNeutralMode);
// The same for a command that may have confirmed or designated ranges: they
// go first, with the undo group the designation opened.
void RecoverDesignatedCommand(bool designating, bool resetNeutralMode);
// The way back of a routine that works on the ranges for a command: the
// runtime's error cleared, the guidance panel and the window's last error.
void ShowApplyFailure();

}  // namespace mavo::mavolib
