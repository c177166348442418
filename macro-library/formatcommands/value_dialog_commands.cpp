/*
 * Runs eight formatting commands through one shared routine, RunFormatCommandFrame, telling them
 * apart by a settings record and a few callbacks. Five of them find their settings, worker and
 * repeat name in the kKinds table by number; the line length and the two paragraph commands use
 * fixed settings. Macro calls come in through small functions that unpack the arguments and are
 * registered under library names at the end. The change itself is made in the work callback, so
 * when it happens is up to the frame and its settings.
 */
#include "macro-library/formatcommands/value_dialog_commands.h"

#include <array>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/library_names.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_frame.h"
#include "macro-library/formatcommands/range_attribute_workers.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

constexpr std::int32_t kDesignationKeyMode = 706;
constexpr std::int32_t kDialogCancelled = 1;
constexpr std::uint32_t kSomeRefuse = 0x10310CE;

// The rows are constant and last as long as the program, which lets the callbacks hold a bare
// pointer to one.
struct ValueDialogKind {
  std::int32_t kind;
  // The repeat command's argument; null stores it empty.
  const char16_t* repeatName;
  // False: the dialog opens whatever the switch says.
  bool switchSkipsDialog;
  FormatFrameSettings frame;
  void (*worker)(const platform::MacroValueRecord& dialogData);
};

// Ten prompt arguments, of which at most two are set: index 4 takes the check unless it is 0,
// index 9 a false value. Kind 2 passes 263 and true and sets both; kind 5 passes 0 and false and
// leaves all ten at their defaults.
constexpr std::array<FramePromptArg, 10> DesignationArgs(std::int32_t check, bool falseLast) {
  std::array<FramePromptArg, 10> a{};
  if (check != 0) a[4] = PromptLong(check);
  if (falseLast) a[9] = kPromptFalse;
  return a;
}

// Fills in what the five dialog kinds share. The values go into FormatFrameSettings by position,
// so their order must follow its members. kSomeRefuse is given only along with a per-range check:
// kind 1 passes 252 and gets the code, kind 2 passes 0 and gets 0.
constexpr FormatFrameSettings ValueFrame(std::int32_t unit, std::int32_t takeCheck, std::int32_t emptyIndex,
                                         FrameJointCheck joint, std::int32_t perRange, std::uint32_t none,
                                         const char16_t* dialog, std::int32_t designationCheck, bool falseLast) {
  return {unit,     takeCheck,   emptyIndex,
          FrameEmptyCheck::kAlways, joint, perRange, none, perRange != 0 ? kSomeRefuse : 0u, dialog,
          FrameDialogOrder::kBeforeDesignation, FrameRedraw::kTwoOrMore, kDesignationKeyMode,
          DesignationArgs(designationCheck, falseLast)};
}

// Rows are found by their first field, not by position, so the gap at 3 does no harm. Where a row
// has a check, the same number appears twice: 252 in kind 1 as the per-range and the designation
// check, 263 in kind 2 as the take and the designation check.
const ValueDialogKind kKinds[] = {
    {1, u"IndentSet", true,
     ValueFrame(3, 0, 2, FrameJointCheck::kNone, 252, 0x1011068, u"Indent", 252, false), &ApplyIndent},
    {2, nullptr, false,
     ValueFrame(1, 263, 1, FrameJointCheck::kAfterForMoreThanOne, 0, 0, u"属性09", 263, true), &ApplyCharSpace},
    {4, nullptr, false, ValueFrame(1, 263, 1, FrameJointCheck::kNone, 0, 0, u"属性10", 263, true),
     &ApplyBaseShift},
    {5, u"LineSpacingFree", true, ValueFrame(3, 0, 2, FrameJointCheck::kNone, 0, 0, u"改行01", 0, false),
     &ApplyLineSpacingValue},
    {6, u"LineSpacingSum", true,
     ValueFrame(3, 0, 2, FrameJointCheck::kNone, 250, 0x10110CC, u"改行02", 250, false), &ApplyWholeLineSpacing},
};

// Here the dialog follows the designation, unlike in the ValueFrame rows. The two checks divide
// the work by count: emptiness for fewer than two ranges, the joint check in its place for two or
// more.
constexpr FormatFrameSettings kLineLengthFrame{
    3, 0, 2, FrameEmptyCheck::kFewerThanTwo, FrameJointCheck::kInsteadForTwoOrMore, 0, 0, 0, u"行文字",
    FrameDialogOrder::kAfterDesignation, FrameRedraw::kAlways, kDesignationKeyMode, {}};

// Names no dialog: the value arrives as the command's argument, and the work callbacks leave the
// data record unread.
constexpr FormatFrameSettings kParagraphValueFrame{
    3, 0, 2, FrameEmptyCheck::kEvenWithoutRanges, FrameJointCheck::kNone, 0, 0, 0, nullptr,
    FrameDialogOrder::kBeforeDesignation, FrameRedraw::kTwoOrMore, kDesignationKeyMode, {}};

// As in the four functions after it, the kind is fixed here, while the command name and the dialog
// switch are the call's first and second arguments.
void IndentSetFunction(MacroArgList& args, MacroValue&) { RunValueDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), 1); }
void CharSpaceSetFunction(MacroArgList& args, MacroValue&) {
  RunValueDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), 2);
}
void BaseShiftSetFunction(MacroArgList& args, MacroValue&) {
  RunValueDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), 4);
}
void LineSpacingFreeFunction(MacroArgList& args, MacroValue&) {
  RunValueDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), 5);
}
void LineSpacingSumFunction(MacroArgList& args, MacroValue&) {
  RunValueDialogCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1), 6);
}
void LineLengthFunction(MacroArgList& args, MacroValue&) { LineLengthCommand(ArgTextOrEmpty(args, 0)); }
void LineSpacingTypeFunction(MacroArgList& args, MacroValue&) {
  LineSpacingTypeCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}
void BasePositionFunction(MacroArgList& args, MacroValue&) {
  BasePositionCommand(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1));
}

}  // namespace

void RunValueDialogCommand(const std::u16string& commandName, std::int32_t dialogSwitch, std::int32_t kind) {
  const ValueDialogKind* row = nullptr;
  for (const ValueDialogKind& k : kKinds) {
    // The numbers in the table differ, so at most one row matches and the loop needs no early end.
    if (k.kind == kind) row = &k;
  }
  // Kind 3 and the others have no command.
  if (!row) return;
  FormatFrameSteps steps;
  // Kind 1 with switch 1 skips its dialog and with 0 opens it; kind 2 opens it with either.
  steps.dialogOpens = [row, dialogSwitch] { return !row->switchSkipsDialog || dialogSwitch == 0; };
  // commandName is held by reference, so this callback must not be kept beyond the run of the
  // frame. Answer 0 stores the row's repeat name, which is null for kinds 2 and 4; a cancel stores
  // null; another answer leaves the stored command alone.
  steps.afterDialog = [row, &commandName](std::int32_t answer) {
    if (answer == 0) StoreAttributeRepeatCommand(commandName, row->repeatName);
    if (answer == kDialogCancelled) StoreAttributeRepeatCommand(commandName, nullptr);
  };
  steps.work = [row](platform::MacroValueRecord& data) { row->worker(data); };
  RunFormatCommandFrame(row->frame, commandName, steps);
}

void LineLengthCommand(const std::u16string& commandName) {
  // Only work is set; dialogOpens and afterDialog stay at their defaults, so no repeat command is
  // stored from here.
  FormatFrameSteps steps;
  steps.work = [](platform::MacroValueRecord& data) { ApplyLineLength(data); };
  RunFormatCommandFrame(kLineLengthFrame, commandName, steps);
}

void LineSpacingTypeCommand(const std::u16string& commandName, std::int32_t type) {
  FormatFrameSteps steps;
  steps.work = [type](platform::MacroValueRecord&) { ApplyLineSpacingType(type); };
  RunFormatCommandFrame(kParagraphValueFrame, commandName, steps);
}

void BasePositionCommand(const std::u16string& commandName, std::int32_t position) {
  FormatFrameSteps steps;
  steps.work = [position](platform::MacroValueRecord&) { ApplyBasePosition(position); };
  RunFormatCommandFrame(kParagraphValueFrame, commandName, steps);
}

// The bound functions are private to this unit, so macro calls reach them only through these
// names.
void BindValueDialogCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"INDENTSET", &IndentSetFunction));
  static_cast<void>(BindLibraryFunction(u"CHARSPACESET", &CharSpaceSetFunction));
  static_cast<void>(BindLibraryFunction(u"BASESHIFTSET", &BaseShiftSetFunction));
  static_cast<void>(BindLibraryFunction(u"LINESPACINGFREE", &LineSpacingFreeFunction));
  static_cast<void>(BindLibraryFunction(u"LINESPACINGSUM", &LineSpacingSumFunction));
  static_cast<void>(BindLibraryFunction(u"XOVTLLINELENGTH", &LineLengthFunction));
  static_cast<void>(BindLibraryFunction(u"__LINESPACING", &LineSpacingTypeFunction));
  static_cast<void>(BindLibraryFunction(u"__BASEPOSITIONSET", &BasePositionFunction));
}

}  // namespace mavo::mavolib
