/*
 * Holds the common course of commands that put attributes on ranges, and the helpers that other
 * attribute commands borrow from it. RunAttributeCommandFrame confirms the ranges that stand or
 * has the user designate some, applies the change with the ranges lumped, then gives the ranges
 * back. An AttributeFrameSettings row steers the checks, key mode and arguments along the way, and
 * the caller's remembered unit is updated through a reference. Confirmation and designation open
 * an undo group, so once either has begun, each way out has to pass through
 * RestoreRangesAfterCommand.
 */
#include "macro-library/formatcommands/attribute_frame.h"

#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

// Ranges.IsExecutable's question for two or more ranges.
constexpr std::int32_t kPluralExecutable = 258;
constexpr std::int32_t kF10 = 10;
constexpr std::int32_t kDesignated = 1;
constexpr std::int32_t kDeleteAtEnd = 101;
constexpr std::int32_t kReleaseRestore = 1;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kDialogCancelled = 1;

// Asks about the standing ranges with unit 1 as both the starting unit and the one allowed unit.
// The command type goes along only on the route through CallPluralRange.
std::int32_t Confirm(const AttributeFrameSettings& settings) {
  MacroValue first;
  MakeLongArray(first, {1});
  if (settings.confirmation == FrameConfirmation::kPluralRangeDirect) {
    MacroValue answer;
    CallLibraryFunction(u"PLURALRANGEQ", answer, {MacroCallArg::Long(1), MacroCallArg::Array(&first)});
    return answer.ToLong();
  }
  return CallPluralRange({MacroCallArg::Long(1), MacroCallArg::Array(&first), MacroCallArg::Empty(),
                          MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Empty(),
                          MacroCallArg::Long(settings.commandType)});
}

bool EmptyRangeRefused(const AttributeFrameSettings& settings, std::int32_t targets) {
  switch (settings.emptyRangeCheck) {
    case FrameEmptyRangeCheck::kNone: return false;
    case FrameEmptyRangeCheck::kAlways: return CallGlobalBool(u"Exist_ENPTYRANGE?");
    // With two or more targets the empty-range question is not asked at all, since && stops at the
    // count.
    case FrameEmptyRangeCheck::kOneTarget: return targets == 1 && CallGlobalBool(u"Exist_EnptyRange?");
  }
  return false;
}

// A non-zero code of the plural check, shown as the settings say.
bool PluralRefused(const AttributeFrameSettings& settings, std::int32_t targets) {
  // A single range skips the check, whatever the settings say about reporting.
  if (settings.pluralReport == FramePluralReport::kNone || targets < 2) return false;
  const std::int32_t code =
      settings.pluralSecondArgument
          ? EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kPluralExecutable), MacroCallArg::Long(1)})
          : EditorCallLong(EditorObject::kRanges, u"IsExecutable", {MacroCallArg::Long(kPluralExecutable)});
  // Code 0 means that the command may run on these ranges; another code is reported and refuses
  // the command.
  if (code == 0) return false;
  if (settings.pluralReport == FramePluralReport::kErrorMsgBoxEx) {
    CallGlobalFunction(u"ErrorMsgBoxEx", nullptr, {MacroCallArg::Long(code)});
  } else {
    static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(code), MacroValue::SharedEmpty()));
  }
  return true;
}

// The caption call takes all four texts of the key at once, so the three that should stay are read
// first and passed back along with the blank one.
void BlankF10Caption(FrameF10Blank blank) {
  if (blank == FrameF10Blank::kNone) return;
  MacroValue captions;
  GetFunctionKeyCaptions(kF10, captions);
  std::u16string texts[4];
  // Array elements count from 1 and texts from 0, so i = 1 reads element 2. texts[0] stays unused
  // because the blank takes its place.
  for (std::int32_t i = 1; i < 4; ++i) {
    MacroValue element;
    static_cast<void>(GetArrayElement(captions, element, {MacroCallArg::Long(i + 1)}));
    texts[i] = ValueText(element);
  }
  const MacroCallArg first = blank == FrameF10Blank::kEmptyValue ? MacroCallArg::Empty() : MacroCallArg::Text(u"");
  MacroObjectRef bar;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostStatusBar, bar), u"SetFunctionKeyCaption", nullptr,
                                     {first, MacroCallArg::Text(texts[1].c_str()), MacroCallArg::Text(texts[2].c_str()),
                                      MacroCallArg::Text(texts[3].c_str()), MacroCallArg::Long(kF10),
                                      MacroCallArg::Long(kF10)}));
}

// The designation's key mode lasts for the designation: normal editing's
// mode again, and F10 runs no function, once the user has answered.
void EndDesignationKeys() {
  CallGlobalFunction(u"SetKeyTableAssignEx", nullptr, {MacroCallArg::Long(kNormalKeyMode), MacroCallArg::Text(u"")});
}

// A setting without a value becomes an empty argument, which keeps the later arguments in their
// positions.
MacroCallArg OptionalLong(const std::optional<std::int32_t>& v) {
  return v ? MacroCallArg::Long(*v) : MacroCallArg::Empty();
}

}  // namespace

// An unknown command gets the first row instead of an error, so the table must not be empty. The
// reference points into the table itself.
const AttributeFrameSettings& FrameSettingsOf(FrameCommand command) {
  for (const AttributeFrameSettings& row : kAttributeFrameSettings) {
    if (row.command == command) return row;
  }
  return kAttributeFrameSettings[0];
}

std::int32_t CountAttributeTargets() { return CountSelection(); }

bool ConfirmAttributeTargets(const AttributeFrameSettings& settings, std::int32_t targets, std::int32_t& result) {
  // The confirmation runs before the checks, so the ranges are already taken when false comes
  // back, and the caller has to restore them in that case too. result is filled either way;
  // AcceptsDesignation judges it later.
  result = Confirm(settings);
  if (EmptyRangeRefused(settings, targets)) return false;
  return !PluralRefused(settings, targets);
}

// The key mode set here stays until DesignateAttributeTargets ends it, so the two calls belong
// together, in this order.
void PrepareAttributeDesignation(const AttributeFrameSettings& settings, const std::u16string& f10Function) {
  CallGlobalFunction(u"SetKeyTableAssignEx", nullptr,
                     {MacroCallArg::Long(settings.keyMode), MacroCallArg::Text(f10Function.c_str())});
  BlankF10Caption(settings.f10Blank);
}

std::int32_t DesignateAttributeTargets(const AttributeFrameSettings& settings, std::int32_t& rememberedUnit) {
  if (rememberedUnit == 0) rememberedUnit = 1;
  // Only the first unitCount entries are real: units {1, 2, 0} with a count of 2 allow 1 and 2.
  std::vector<std::int32_t> units(settings.units.begin(), settings.units.begin() + settings.unitCount);
  MacroValue allowed;
  allowed.MakeArray();
  for (std::size_t i = 0; i < units.size(); ++i) {
    MacroValue e;
    e.SetLong(units[i]);
    // Macro arrays count from 1, so units[0] becomes element 1.
    automation::MacroArray::SetByIndex(allowed, static_cast<std::int32_t>(i + 1), e);
  }
  if (settings.unitThroughEngine) CallGlobalFunction(u"SetRangeUnit", nullptr, {MacroCallArg::Long(rememberedUnit)});
  MacroValue answer;
  try {
    CallLibraryFunction(u"PLURALRANGEQ", answer,
                        {MacroCallArg::Long(rememberedUnit), MacroCallArg::Array(&allowed),
                         OptionalLong(settings.startType), OptionalLong(settings.releaseFirst),
                         OptionalLong(settings.invalidateContinuation), OptionalLong(settings.delKeyEnabled),
                         MacroCallArg::Long(settings.commandType), MacroCallArg::Empty(), MacroCallArg::Empty(),
                         MacroCallArg::Empty(), MacroCallArg::Empty(), MacroCallArg::Bool(settings.keisenLineEnabled)});
  } catch (const platform::MacroRuntimeError&) {
    // The key mode must not outlast a failed designation. Quietly keeps a second error here from
    // replacing the first, which is then thrown on to the caller's recovery.
    Quietly([] { EndDesignationKeys(); });
    throw;
  }
  EndDesignationKeys();
  return answer.ToLong();
}

void RememberDesignationUnit(const AttributeFrameSettings& settings, std::int32_t& rememberedUnit) {
  // Read from the same side that DesignateAttributeTargets gave the unit to: through the global
  // functions, or through this library's own GetRangeUnit.
  rememberedUnit = settings.unitThroughEngine ? CallGlobalLong(u"GetRangeUnit") : GetRangeUnit();
}

bool AcceptsDesignation(const AttributeFrameSettings& settings, std::int32_t result) {
  // 1 passes for every command, 101 only where the settings take the Del key.
  // RunAttributeCommandFrame hands the code on to apply, which can tell the two apart.
  return result == kDesignated || (result == kDeleteAtEnd && settings.accepts == FrameAccepts::kDesignatedOrDelete);
}

void ApplyToAttributeTargets(const std::function<void()>& apply) {
  constexpr std::int32_t kLumpSameChange = 2;
  // Needs a name: an unnamed object would end on this line, before apply runs. As a local it also
  // ends when apply throws.
  LumpedRanges lump(EditorLong(EditorObject::kRanges, u"Count"), kLumpSameChange);
  apply();
}

std::int32_t OpenAttributeDialog(const char16_t* dialogName) {
  return CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(dialogName), MacroCallArg::Empty()});
}

void ReadAttributeDialogData(const char16_t* dataName, platform::MacroValueRecord& out) {
  MacroValue request, name;
  request.MakeArray();
  name.SetString(automation::MacroStringRef(dataName));
  automation::MacroArray::SetByIndex(request, 1, name);
  // out is treated as a MacroValue, so callers have to pass one, though the parameter shows the
  // record type. Its old content is dropped before the call fills it.
  static_cast<MacroValue&>(out).Reset();
  CallGlobalFunction(u"GetDialogData", &out, {MacroCallArg::Array(&request)});
}

// Switches on one element of the data's element 2: for element 5, (2, 5) becomes true and the
// other switches stay. MacroArrayFindIndex gives a const pointer, so a copy is changed and put
// back. Data that is no array is left alone.
void SetAttributeCancelFlag(platform::MacroValueRecord& data, std::int32_t element) {
  if (platform::MacroTypeOf(data.tag) != platform::kMacroArray) return;
  MacroValue copy;
  if (const platform::MacroValueRecord* values = platform::MacroArrayFindIndex(data, 2);
      values && platform::MacroTypeOf(values->tag) == platform::kMacroArray) {
    platform::MacroCopyValue(copy, *values);
  } else {
    copy.MakeArray();
  }
  MacroValue flag;
  flag.SetBool(1);
  automation::MacroArray::SetByIndex(copy, element, flag);
  automation::MacroArray::SetByIndex(data, 2, copy);
}

void StoreAttributeRepeatCommand(const std::u16string& commandName, const char16_t* repeatName) {
  // The command is an array keyed by the command's name: with a repeat name its value is an array
  // holding that name as element 1, without one the value stays empty.
  MacroValue command, inner;
  command.MakeArray();
  if (repeatName) {
    MacroValue name;
    name.SetString(automation::MacroStringRef(repeatName));
    inner.MakeArray();
    automation::MacroArray::SetByIndex(inner, 1, name);
  }
  automation::MacroArray::SetByKey(command, commandName.c_str(), inner);
  StoreRepeatCommand(command);
}

bool RunAttributeDialogStep(const std::u16string& commandName, const char16_t* dialogName,
                            const char16_t* repeatName, bool rangesStand, bool& neutralMode) {
  // Reported before the mode is switched, so a caller whose dialog throws already knows that
  // neutral mode has to be reset. This function does not reset it on any return.
  neutralMode = true;
  EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(1));
  const std::int32_t answer = OpenAttributeDialog(dialogName);
  if (answer == kDialogConfirmed) {
    StoreAttributeRepeatCommand(commandName, repeatName);
    return true;
  }
  // A cancelled dialog still leaves the command to repeat, without a repeat name.
  if (answer == kDialogCancelled) StoreAttributeRepeatCommand(commandName, nullptr);
  // Any other answer stops too; the ranges the confirmation took and its
  // undo group go back as after a cancel, so that nothing stays held.
  if (rangesStand) RestoreRangesAfterCommand(kReleaseRestore);
  return false;
}

void RecoverAttributeCommand(bool resetNeutralMode) {
  // Each step runs under its own Quietly, so one that fails does not keep the later ones from
  // bringing back lumping, redraw and the guidance panel.
  platform::MacroClearLastError();
  Quietly([] { EditorPut(EditorObject::kRanges, u"Lump", MacroCallArg::Long(0)); });
  Quietly([] { EditorPut(EditorObject::kWindow, u"AutoRedraw", MacroCallArg::Bool(true)); });
  if (resetNeutralMode) Quietly([] { EditorPut(EditorObject::kWindow, u"NeutralMode", MacroCallArg::Long(0)); });
  Quietly([] { ShowGuidancePanel(); });
  Quietly([] { static_cast<void>(ShowWindowLastError()); });
  platform::MacroClearLastError();
}

void RecoverDesignatedCommand(bool designating, bool resetNeutralMode) {
  platform::MacroClearLastError();
  // designating must be true only while ranges are still held; otherwise they would be restored
  // twice.
  if (designating) Quietly([] { RestoreRangesAfterCommand(kReleaseRestore); });
  RecoverAttributeCommand(resetNeutralMode);
}

// For errors caught inside an apply step: it reports them but leaves lumping, redraw and the
// ranges alone, because the surrounding command carries on and puts those back itself.
void ShowApplyFailure() {
  platform::MacroClearLastError();
  Quietly([] { ShowGuidancePanel(); });
  Quietly([] { static_cast<void>(ShowWindowLastError()); });
  platform::MacroClearLastError();
}

void RunAttributeCommandFrame(const AttributeFrameSettings& settings, const std::u16string& commandName,
                              std::int32_t& rememberedUnit, const AttributeFrameSteps& steps) {
  bool designating = false;
  try {
    GetCommandGuidance(commandName.c_str());
    const std::int32_t targets = CountAttributeTargets();
    std::int32_t result = 0;
    bool go = true;
    // Set before the confirmation or designation starts, because either may throw after it has
    // opened the undo group.
    designating = true;
    if (targets >= 1) {
      // A command without a dialog step goes straight on. The dialog is reached only when the
      // checks let the ranges through, and only for ranges that stood beforehand.
      go = ConfirmAttributeTargets(settings, targets, result) && (!steps.dialog || steps.dialog());
    } else {
      if (steps.prepare) steps.prepare();
      PrepareAttributeDesignation(settings, u"");
      result = DesignateAttributeTargets(settings, rememberedUnit);
    }
    if (go) {
      RememberDesignationUnit(settings, rememberedUnit);
      if (AcceptsDesignation(settings, result) && steps.apply) {
        // result goes along, so that apply can tell setting (1) from taking off (101).
        ApplyToAttributeTargets([&] { steps.apply(result); });
      }
    }
    // Reached after a refusal as well, since the confirmation took the ranges before the checks
    // said no.
    RestoreRangesAfterCommand(kReleaseRestore);
    // Cleared before the status refresh, so that an error there does not restore the ranges again.
    designating = false;
    RefreshStatusAfterCommand();
  } catch (const platform::MacroRuntimeError&) {
    // The undo group the confirmation or designation opened closes and the
    // ranges go, so that the document is not left mid-command.
    RecoverDesignatedCommand(designating, false);
  }
}

}  // namespace mavo::mavolib
