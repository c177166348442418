/*
 * Maps command numbers to the tool-bar controls that show them, and pushes values, texts and icons
 * to those controls. FillToolBoxBindings writes the command numbers into one static table, whose
 * control lists are reached through ToolBoxBindings. The setters look their command up through
 * FindToolBoxControlEntry, which finds nothing until the init-complete flag is set, so earlier
 * updates are dropped without an error.
 */
#include "macro-library/commandui/toolbox_control_table.h"

#include <array>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {

// The position here is the position in the binding table, so the order shows to anyone who walks
// ToolBoxBindings by index. The array size is fixed by kToolBoxBindingCount: too many numbers do
// not compile, too few leave zeros at the end.
constexpr std::array<std::int32_t, kToolBoxBindingCount> kBoundCommands{
    384, 385, 386, 387, 388, 389, 392, 393, 395, 396, 403, 404,
    409, 416, 426, 425, 427, 428, 429, 433, 439, 450, 799, 209,
    221, 222, 219, 220, 35, 121, 122, 126, 127, 142, 143, 144,
    149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
    161, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173,
    174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 402,
    473, 405, 406, 410, 411, 412, 417, 418, 419, 420, 434, 435,
    440, 441, 442, 443, 199, 545, 592, 588, 589, 590, 591, 597,
    593, 595, 596, 598, 594, 555, 563, 566, 565, 561, 562, 574,
    572, 571, 576, 577, 575, 573, 578, 579, 585, 583, 581, 569,
    584, 582, 580, 586, 668, 689, 686, 687, 684, 685, 705, 790,
    791, 792, 793, 794, 795, 798, 796,
};

// Each number here is also in kBoundCommands, but not the other way round: the text commands 209,
// 221 and 222, for example, are left out. Keep both lists in step when a command is removed.
constexpr std::array<std::int32_t, kToolBoxResetCount> kResetCommands{
    384, 385, 386, 387, 388, 389, 392, 393, 395, 396, 403, 404,
    409, 416, 426, 425, 433, 450, 705, 219, 220, 35, 121, 122,
    126, 127, 142, 143, 144, 149, 150, 151, 152, 153, 154, 155,
    156, 157, 158, 159, 160, 161, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180,
    181, 182, 183, 184, 402, 473, 405, 406, 410, 411, 412, 417,
    418, 419, 420, 434, 435, 440, 441, 442, 443, 199, 545, 592,
    588, 589, 590, 591, 597, 593, 595, 596, 598, 594, 555, 563,
    566, 565, 561, 562, 574, 572, 571, 576, 577, 575, 573, 578,
    579, 585, 583, 581, 569, 584, 582, 580, 586, 668, 686, 687,
    684, 685,
};

// Built at the first call and kept for the whole run, so spans and entry pointers into it stay
// valid. Until it is filled, the commands are 0 and the lists empty.
std::array<ToolBoxBinding, kToolBoxBindingCount>& Bindings() {
  static std::array<ToolBoxBinding, kToolBoxBindingCount> bindings{};
  return bindings;
}

}  // namespace

std::span<ToolBoxBinding> ToolBoxBindings() { return Bindings(); }

std::span<const std::int32_t> ToolBoxResetCommands() { return kResetCommands; }

void FillToolBoxBindings() {
  auto& bindings = Bindings();
  // Each entry is replaced whole, so filling again also empties the control lists; controls have
  // to be added after this call.
  for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i] = {kBoundCommands[i], {}};
}

namespace {

constexpr std::int32_t kFontNameCommand = 221;
constexpr std::int32_t kFontSizeCommand = 222;
constexpr std::int32_t kParagraphStyleCommand = 209;

using automation::MacroObjectRef;
using automation::MacroValue;

// The command's controls once the table is in use; none before.
const std::vector<platform::IUvraObject*>* ReadyControls(std::int32_t command) {
  const ToolBoxBinding* entry = FindToolBoxControlEntry(command);
  return entry ? &entry->controls : nullptr;
}

}  // namespace

bool IsToolBoxReady() { return InitCompleteFlag() != 0; }

// A linear search that returns the first match, or null before the table is ready and for a number
// not in it.
ToolBoxBinding* FindToolBoxControlEntry(std::int32_t command) {
  if (!IsToolBoxReady()) return nullptr;
  for (ToolBoxBinding& binding : Bindings()) {
    if (binding.command == command) return &binding;
  }
  return nullptr;
}

// Gives 0 in three cases: table not ready, command unknown, or no control in its list.
std::int32_t HasToolBoxControl(std::int32_t command) {
  const auto* controls = ReadyControls(command);
  return controls && !controls->empty() ? 1 : 0;
}

void SetToolBoxControlValue(std::int32_t command, std::int32_t value, platform::IUvraObject* extra) {
  const auto* controls = ReadyControls(command);
  if (!controls) return;
  for (platform::IUvraObject* control : *controls) {
    static_cast<void>(PutPropertyByName(control, u"Value", {MacroCallArg::Long(value)}));
  }
  // The extra control is set to 0 after the others get their value. It is left untouched when the
  // command has no entry, because of the return above, but an entry with an empty list still gets
  // here.
  if (extra) static_cast<void>(PutPropertyByName(extra, u"Value", {MacroCallArg::Long(0)}));
}

void SetToolBoxControlText(std::int32_t command, const std::u16string& text) {
  const auto* controls = ReadyControls(command);
  if (!controls) return;
  for (platform::IUvraObject* control : *controls) {
    // The font-name control takes its text as "TextString", needs a redisplay call and has a caret
    // call with one argument; the others take "Text" and two arguments. The caret goes to the
    // start after the new text is in.
    if (command == kFontNameCommand) {
      PutTextMember(control, "TextString", text);
      static_cast<void>(CallMethodByName(control, u"CareerRedisp", nullptr));
      static_cast<void>(CallMethodByName(control, u"SetCaretPosition", nullptr, {MacroCallArg::Long(0)}));
    } else {
      PutTextMember(control, "Text", text);
      static_cast<void>(
          CallMethodByName(control, u"SetCaretPosition", nullptr, {MacroCallArg::Long(0), MacroCallArg::Long(0)}));
    }
  }
}

void SetToolBoxControlIcon(std::int32_t command, const std::u16string& name) {
  const auto* controls = ReadyControls(command);
  // Leaves before the status object is asked, so a command without controls costs no macro calls.
  if (!controls || controls->empty()) return;
  MacroObjectRef status;
  IUvraObject* mavoStatus = TakeGlobalObject(kHostMavoStatus, status);
  MacroValue icon, hint;
  // Icon name and hint are worked out once from the same name and then given to each control.
  static_cast<void>(CallMethodByName(mavoStatus, u"ConvertName", &icon,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(1), MacroCallArg::Long(2)}));
  static_cast<void>(CallMethodByName(mavoStatus, u"GetToolHint", &hint, {MacroCallArg::Text(name.c_str())}));
  const std::u16string iconName = ValueText(icon), hintText = ValueText(hint);
  for (platform::IUvraObject* control : *controls) {
    PutTextMember(control, "IconName", iconName);
    PutTextMember(control, "HintText", hintText);
    // Comes last, so the redraw sees both the new icon and the new hint.
    static_cast<void>(CallMethodByName(control, u"Refresh", nullptr));
  }
}

// Of these three only the font name, 221, takes the "TextString" path; size and paragraph style go
// through "Text".
void SetFontNameText(const std::u16string& text) { SetToolBoxControlText(kFontNameCommand, text); }
void SetFontSizeText(const std::u16string& text) { SetToolBoxControlText(kFontSizeCommand, text); }
void SetParagraphStyleText(const std::u16string& text) { SetToolBoxControlText(kParagraphStyleCommand, text); }

void SetDecorationButton(std::int32_t command, platform::IUvraObject* inputStyle, const char16_t* property) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(inputStyle, property, value, {MacroCallArg::Long(2)}));
  // The sense is turned round: a property of 0 sets the button's value to 1, and a nonzero one
  // such as 1 or -1 sets it to 0.
  SetToolBoxControlValue(command, value.ToLong() == 0 ? 1 : 0, nullptr);
}

}  // namespace mavo::mavolib
