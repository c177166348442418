/*
 * Switches off fixed groups of character attributes on the designated ranges. Each command pairs a
 * compile-time pattern of switches with a statement number and a range unit kept in the shared
 * format command state, and RunCancelCommand hands all of it to the common attribute frame. The
 * frame's apply step does the cancelling and then records it, unless a range refused.
 */
#include "macro-library/formatcommands/cancel_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_state.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_dispatch.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

using CancelPattern = std::array<bool, kCancelCharAttributeArguments>;

// Relies on the order of CharCancelSlot: every slot from kUnderLine to kShadowColor, both
// included, is switched on. A slot added between the two joins the decorations by itself.
constexpr CancelPattern DecorationPattern() {
  CancelPattern p{};
  for (auto slot = static_cast<std::size_t>(CharCancelSlot::kUnderLine);
       slot <= static_cast<std::size_t>(CharCancelSlot::kShadowColor); ++slot) {
    p[slot] = true;
  }
  return p;
}

// The slots are named one by one here, so this pattern does not depend on their being neighbours.
constexpr CancelPattern FontPattern() {
  CancelPattern p{};
  p[static_cast<std::size_t>(CharCancelSlot::kFont)] = true;
  p[static_cast<std::size_t>(CharCancelSlot::kItalic)] = true;
  p[static_cast<std::size_t>(CharCancelSlot::kBold)] = true;
  return p;
}

constexpr CancelPattern kDecorationPattern = DecorationPattern();
constexpr CancelPattern kFontPattern = FontPattern();

constexpr std::int32_t kRecordDecorationCancel = 675;
constexpr std::int32_t kRecordFontCancel = 847;
// The recorded decoration cancel numbers its twenty switches its own way:
// elements 5 to 16 are the decorations.
constexpr std::int32_t kRecordedSwitches = 20;
constexpr std::int32_t kFirstRecordedDecoration = 5;
constexpr std::int32_t kLastRecordedDecoration = 16;

// Passes every switch by position, with false for the slots outside the pattern, so the array's
// order has to be the method's parameter order.
void CancelWith(IUvraObject* style, const CancelPattern& pattern) {
  std::array<MacroCallArg, kCancelCharAttributeArguments> args;
  for (std::size_t i = 0; i < pattern.size(); ++i) args[i] = MacroCallArg::Bool(pattern[i]);
  static_cast<void>(CallMethodByNameV(style, u"CancelCharAttribute", nullptr, static_cast<std::uint32_t>(args.size()),
                                      args.data()));
}

// Answers false when a range refused (the window's last error is shown).
bool CancelOnRanges(const CancelPattern& pattern) {
  const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
  BusyWork busy;
  if (count >= 2) {
    // The walk's answer decides: on false the window's last error is shown first and cleared
    // afterwards, and the caller records nothing.
    if (ForEachDesignatedCharStyle([&pattern](IUvraObject* style) { CancelWith(style, pattern); })) return true;
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
    return false;
  }
  // Below two ranges the style is reached through item 1 directly, which presumes that one range
  // exists.
  MacroValue first;
  EditorCall(EditorObject::kRanges, u"Item", &first, {MacroCallArg::Long(1)});
  MacroObjectRef range, style;
  CancelWith(GetObjectProperty(TakeObject(first, range), u"CharStyle", style), pattern);
  return true;
}

void RunCancelCommand(const std::u16string& commandName, FrameCommand command, std::int32_t& unit,
                      const CancelPattern& pattern, std::int32_t recordNumber) {
  AttributeFrameSteps steps;
  // The step captures the parameters and locals by reference, so it must not be kept or run after
  // this function has returned.
  steps.apply = [&](std::int32_t) {
    if (!CancelOnRanges(pattern)) return;
    RecordedStatement record;
    // Only the decoration cancel fills in elements: 1 to 4 false, 5 to 16 true, 17 to 20 false.
    // The font cancel is recorded by its number alone.
    if (recordNumber == kRecordDecorationCancel) {
      for (std::int32_t e = 1; e <= kRecordedSwitches; ++e) {
        record.Bool(e, e >= kFirstRecordedDecoration && e <= kLastRecordedDecoration);
      }
    }
    record.Record(recordNumber);
  };
  RunAttributeCommandFrame(FrameSettingsOf(command), commandName, unit, steps);
}

void DecorationCancelFunction(MacroArgList& args, MacroValue&) { CancelDecorations(ArgTextOrEmpty(args, 0)); }
void FontCancelFunction(MacroArgList& args, MacroValue&) { CancelFonts(ArgTextOrEmpty(args, 0)); }

}  // namespace

void CancelDecorations(const std::u16string& commandName) {
  // The unit is passed by reference into the shared state, and each of the two commands has its
  // own, so one does not disturb the other's.
  RunCancelCommand(commandName, FrameCommand::kDecorationCancel, FormatCommands().decorationCancelRangeUnit,
                   kDecorationPattern, kRecordDecorationCancel);
}

void CancelFonts(const std::u16string& commandName) {
  RunCancelCommand(commandName, FrameCommand::kFontCancel, FormatCommands().fontCancelRangeUnit, kFontPattern,
                   kRecordFontCancel);
}

void BindCancelCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"DECODEL", &DecorationCancelFunction));
  static_cast<void>(BindLibraryFunction(u"DELFNT", &FontCancelFunction));
}

}  // namespace mavo::mavolib
