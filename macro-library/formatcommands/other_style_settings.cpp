#include "macro-library/formatcommands/other_style_settings.h"

#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/format_command_frame.h"
#include "macro-library/formatcommands/range_walk.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kPerRangeCode = 251;
constexpr std::uint32_t kNoRangeMessage = 0x1011234;
constexpr std::uint32_t kSomeRangesMessage = 0x10310CE;
constexpr std::int32_t kParagraphKeyMode = 706;
constexpr std::int32_t kSetMode = 1;
constexpr std::int32_t kRemoveMode = 2;
constexpr std::int32_t kCharacterUnit = 1;

const StyleOtherKind* KindRow(std::int32_t kind) {
  if (kind < 1 || kind > kStyleOtherKindCount) return nullptr;
  return &kStyleOtherKinds[kind - 1];
}

FormatFrameSettings FrameOf(const StyleOtherKind* row) {
  FormatFrameSettings s{};
  s.unit = row ? row->unit : kCharacterUnit;
  s.takeCheck = row ? row->takeCheck : 0;
  s.emptyRangeIndex = 2;
  s.emptyCheck = FrameEmptyCheck::kAlways;
  s.jointCheck = row && row->jointCheck ? FrameJointCheck::kAfterForMoreThanOne : FrameJointCheck::kNone;
  s.perRangeCode = row && row->perRange ? kPerRangeCode : 0;
  s.noneMessage = kNoRangeMessage;
  s.someMessage = kSomeRangesMessage;
  s.dialog = nullptr;
  s.dialogOrder = FrameDialogOrder::kBeforeDesignation;
  s.redraw = FrameRedraw::kAlways;
  s.keyMode = kParagraphKeyMode;
  s.prompt.fill(kPromptEmpty);
  if (row && row->designateCheck != 0) s.prompt[4] = PromptLong(row->designateCheck);
  if (row && row->designateFalse) s.prompt[9] = kPromptFalse;
  return s;
}

void Change(IUvraObject* object, const StyleOtherKind& row, const char16_t* member) {
  switch (row.operation) {
    case StyleOtherOperation::kSet:
      static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Long(kSetMode)}));
      return;
    case StyleOtherOperation::kRemove:
      static_cast<void>(PutPropertyByName(object, member, {MacroCallArg::Long(kRemoveMode), MacroCallArg::Bool(true)}));
      return;
    case StyleOtherOperation::kCancel: {
      std::vector<MacroCallArg> args(static_cast<std::size_t>(row.cancelArguments), MacroCallArg::Empty());
      args[static_cast<std::size_t>(row.cancelSwitch - 1)] = MacroCallArg::Bool(true);
      static_cast<void>(
          CallMethodByNameV(object, member, nullptr, static_cast<std::uint32_t>(args.size()), args.data()));
      return;
    }
  }
}

void ChangeRange(IUvraObject* range, const StyleOtherKind& row) {
  if (row.perRange) {
    MacroValue code;
    static_cast<void>(CallMethodByName(range, u"IsExecutable", &code, {MacroCallArg::Long(kPerRangeCode)}));
    if (code.ToLong() != 0) return;
  }
  MacroObjectRef first, second;
  const char16_t* part = row.target == StyleOtherTarget::kCharStyle ? u"CharStyle" : u"Paragraph";
  IUvraObject* object = GetObjectProperty(range, part, first);
  Change(object, row, row.member);
  if (row.target == StyleOtherTarget::kParagraphThenCharStyle) {
    Change(GetObjectProperty(object, u"CharStyle", second), row, row.secondMember);
  }
}

void Record(const StyleOtherKind& row) {
  if (!IsMacroRecording()) return;
  if (row.recordValue < 0) {
    RecordMacroCommand(row.record, MacroValue::SharedEmpty());
    return;
  }
  RecordWithLongs(row.record, {row.recordValue});
}

// The pass over the ranges; its failure is its own: the ranges changed
// before it stay changed and nothing is recorded.
void Work(const StyleOtherKind& row) {
  try {
    ShowBusyGuidance(1);
    MacroValue walker;
    EditorCall(EditorObject::kRanges, u"_NewEnum", &walker);
    ForEachEnumeratedObject(walker, [&](IUvraObject* range) {
      ChangeRange(range, row);
      return true;
    });
    Record(row);
    ShowGuidancePanel();
  } catch (const platform::MacroRuntimeError&) {
    ShowApplyFailure();
  }
}

void SetStylesOtherFunction(MacroArgList& args, MacroValue&) { SetStylesOther(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); }

}  // namespace

void SetStylesOther(const std::u16string& commandName, std::int32_t kind) {
  const StyleOtherKind* row = KindRow(kind);
  FormatFrameSteps steps;
  steps.dialogOpens = [] { return false; };
  steps.work = [row](platform::MacroValueRecord&) {
    if (row) Work(*row);
  };
  RunFormatCommandFrame(FrameOf(row), commandName, steps);
}

void BindOtherStyleSettingsFunctions() {
  static_cast<void>(BindLibraryFunction(u"SETSTYLESOTHER", &SetStylesOtherFunction));
}

}  // namespace mavo::mavolib
