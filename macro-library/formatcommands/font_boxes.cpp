/*
 * Applies a font name or size chosen in the toolbox boxes to the selected ranges and to the input
 * style, and records each as its own macro statement. A commit trims and checks the text, builds
 * one write action and up to two recorded argument sets, then passes them to a shared routine for
 * both targets. Text that fails the check changes no style: the box's display is refreshed and the
 * document window gets the focus. A commit flag of 0 writes no style and passes the focus to the
 * status object. The toolbox reaches all this through slots filled at binding.
 */
#include "macro-library/formatcommands/font_boxes.h"

#include <functional>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/toolbox/toolbox_combos.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "macro-library/formatcommands/font_information.h"
#include "macro-library/formatcommands/range_walk.h"
#include "macro-library/formatcommands/value_args.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/window_system.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStandard[] = u"標準";
constexpr char16_t kStandardMark[] = u"(標準)";
constexpr char16_t kSizeGuidance[] = u"ﾌｫﾝﾄｻｲｽﾞ";
constexpr char16_t kNameGuidance[] = u"ﾌｫﾝﾄ";
constexpr std::int32_t kFontNameBox = 221;
constexpr std::int32_t kFontSizeBox = 222;
constexpr std::int32_t kRecordRangeSize = 840;
constexpr std::int32_t kRecordInputSize = 839;
constexpr std::int32_t kRecordRangeFont = 1668;
constexpr std::int32_t kRecordInputFont = 650;
// Recorded element 1 of 840 for a size, and 1668's element 3 for a
// Japanese (or the standard) font.
constexpr std::int32_t kRecordedFreeSize = 6;
constexpr std::int32_t kRecordedJapaneseFont = 10;
constexpr std::int32_t kStandardMode = 2;
constexpr std::int32_t kNameMode = 3;
constexpr std::int32_t kReleaseRestore = 1;
// The character-information switches of the boxes (1-based).
constexpr std::size_t kNameSwitch = 1, kSizeSwitch = 2, kStyleSwitch = 5;

// Switch numbers count from 1 and the flag array from 0, so switch 2 sets flags[1] and the others
// stay 0.
void ShowOnly(std::size_t switchNumber) {
  CharacterInformationFlags flags{};
  flags[switchNumber - 1] = 1;
  ShowCharacterInformation(flags);
}

// Calls the macro language's own Trim, so box text follows the same blank rules as text in
// scripts.
std::u16string Trimmed(const std::u16string& text) {
  MacroValue trimmed;
  CallGlobalFunction(u"Trim", &trimmed, {MacroCallArg::Text(text.c_str())});
  return ValueText(trimmed);
}

std::int32_t DocumentWindowHandle() { return EditorLong(EditorObject::kWindow, u"WindowHandle"); }

// The focus goes back through the window system, never to a window that is
// not there.
void FocusDocumentWindow() {
  const platform::HWND window = platform::HWND::FromParam(DocumentWindowHandle());
  if (platform::IsWindow(window)) static_cast<void>(platform::SetFocus(window));
}

void HandFocusToStatus() {
  MacroObjectRef status;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kHostMavoStatus, status), u"SetFocus", nullptr,
                                     {MacroCallArg::Long(DocumentWindowHandle())}));
}

// One member written the box's way on a character or input style.
using StyleWrite = std::function<void(IUvraObject* style)>;

// Step 4 of both commits: the ranges that stand confirmed and written; the
// statement recorded only when they were, so that a replay leaves alone
// what the user's run left alone. True when targets existed.
bool WriteToTargets(const StyleWrite& write, const RecordedStatement& record, std::int32_t command) {
  // The result says whether ranges existed, not whether they were written: a refused confirmation
  // also returns true, because the caller must still restore those ranges.
  const std::int32_t targets = CountAttributeTargets();
  if (targets <= 0) return false;
  std::int32_t answer = 0;
  if (!ConfirmAttributeTargets(FrameSettingsOf(FrameCommand::kFontBoxes), targets, answer)) return true;
  // Lives until the function returns, so it covers both the writing and the recording.
  BusyWork busy;
  ApplyToAttributeTargets([&] {
    ForEachRangeCharStyle([&](IUvraObject* style) {
      write(style);
      return true;
    });
  });
  record.Record(command);
  return true;
}

// Steps 4 to 6 of both commits, under the commits' guard.
void CommitToTargetsAndInput(const StyleWrite& write, const RecordedStatement& rangeRecord, std::int32_t rangeCommand,
                             const RecordedStatement& inputRecord, std::int32_t inputCommand) {
  // The input style is written and recorded whatever became of the ranges, even when there were
  // none or the user declined. The ranges are handled first, so an error there leaves the input
  // style as it was.
  const bool targetsExisted = WriteToTargets(write, rangeRecord, rangeCommand);
  MacroObjectRef input;
  write(InputStyleObject(input));
  inputRecord.Record(inputCommand);
  FocusDocumentWindow();
  if (targetsExisted) RestoreRangesAfterCommand(kReleaseRestore);
  RefreshStatusAfterCommand();
}

template <typename Body>
void Guarded(Body body) {
  try {
    body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    RecoverAttributeCommand(false);
  }
}

void SetBoxText(std::int32_t box, const std::u16string& text) {
  CallShellService(ShellServices().setToolBoxControlText, box, text);
}

// Commit flag 0 on "標準": the input style's value with the standard mark.
void ShowStandardSize() {
  MacroObjectRef input;
  MacroValue size;
  static_cast<void>(GetPropertyByName(InputStyleObject(input), u"CharSize", size));
  // The style stores millimetres while the box shows points, hence the division; the mark tells
  // the user that the size comes from the standard.
  SetBoxText(kFontSizeBox, RoundedPointsText(size.ToDouble() / kMillimetresPerPoint) + kStandardMark);
}

void ShowStandardName() {
  MacroObjectRef input;
  MacroValue name;
  static_cast<void>(GetPropertyByName(InputStyleObject(input), u"FontName", name, {MacroCallArg::Long(kNameMode)}));
  SetBoxText(kFontNameBox, ValueText(name) + kStandardMark);
}

bool IsListedFont(FontInfoKind kind, const std::u16string& name) {
  MacroValue index;
  // The font list answers with an index, and 0 means the name is not in it.
  static_cast<void>(CallMethodByName(GetFontInformation(kind), u"GetFontIndex", &index, {MacroCallArg::Text(name.c_str())}));
  return index.ToLong() != 0;
}

void CommitSize(const std::u16string& value) {
  GetCommandGuidance(kSizeGuidance);
  const std::u16string text = Trimmed(value);
  // The word may stand anywhere in the text, so a size shown with the standard mark, such as
  // 10.5(標準), is taken as standard when it is committed again.
  const bool standard = text.find(kStandard) != std::u16string::npos;
  // Empty text doubles as the sign of a rejected size. It is filled at once for the standard, and
  // otherwise only when the value lies within the limits.
  std::u16string sizeText = standard ? std::u16string(kStandard) : std::u16string();
  double millimetres = 0;
  if (!standard) {
    MacroValue points;
    CallGlobalFunction(u"Value", &points, {MacroCallArg::Text(text.c_str())});
    millimetres = points.ToDouble() * kMillimetresPerPoint;
    // The limits are in millimetres and both ends are allowed, so the points are converted before
    // the test. The rounded text serves the recorded statements; the style gets the unrounded
    // millimetres.
    if (millimetres >= kSmallestCharSize && millimetres <= kLargestCharSize) sizeText = RoundedPointsText(points.ToDouble());
  }
  if (sizeText.empty()) {
    ShowOnly(kSizeSwitch);
    FocusDocumentWindow();
    RefreshStatusAfterCommand();
    return;
  }
  // Captures by value, since the same action runs for each range style and then once more for the
  // input style.
  const StyleWrite write = [standard, millimetres](IUvraObject* style) {
    if (standard) {
      static_cast<void>(PutPropertyByName(style, u"CharSize", {MacroCallArg::Long(kStandardMode), MacroCallArg::Bool(true)}));
    } else {
      static_cast<void>(PutPropertyByName(style, u"CharSize", {MacroCallArg::Double(millimetres)}));
    }
  };
  // For the standard, the range statement holds 0 and the input statement has no elements. A size
  // of 12 gives the ranges 6 and the size text, and the input the text alone.
  RecordedStatement ranges, input;
  if (standard) {
    ranges.Long(1, 0);
  } else {
    ranges.Long(1, kRecordedFreeSize);
    ranges.Text(2, sizeText);
    input.Text(1, sizeText);
  }
  CommitToTargetsAndInput(write, ranges, kRecordRangeSize, input, kRecordInputSize);
}

void CommitName(const std::u16string& value) {
  GetCommandGuidance(kNameGuidance);
  std::u16string name = Trimmed(value);
  const bool standard = name == kStandard;
  bool japanese = true;
  // Japanese fonts are looked up first, so a name in both lists counts as Japanese. A name in
  // neither list is cleared, which leads to the rejection below, as does an empty entry.
  if (!standard && !IsListedFont(FontInfoKind::kJapanese, name)) {
    japanese = false;
    if (!IsListedFont(FontInfoKind::kAnsi, name)) name.clear();
  }
  if (name.empty()) {
    ShowOnly(kNameSwitch);
    FocusDocumentWindow();
    RefreshStatusAfterCommand();
    return;
  }
  const StyleWrite write = [standard, name](IUvraObject* style) {
    if (standard) {
      static_cast<void>(PutPropertyByName(style, u"FontName", {MacroCallArg::Long(kStandardMode), MacroCallArg::Bool(true)}));
    } else {
      static_cast<void>(PutPropertyByName(style, u"FontName", {MacroCallArg::Long(kNameMode), MacroCallArg::Text(name.c_str())}));
    }
  };
  RecordedStatement ranges, input;
  ranges.Text(1, name);
  // The standard also takes this branch, because japanese starts out true. Element 3 is then 10,
  // while for an ANSI font it repeats the name.
  if (japanese) {
    ranges.Long(3, kRecordedJapaneseFont);
  } else {
    ranges.Text(3, name);
  }
  if (!standard) input.Text(1, name);
  CommitToTargetsAndInput(write, ranges, kRecordRangeFont, input, kRecordInputFont);
}

void CommitSizeSlot(const std::u16string& size, std::int32_t flag) { CommitFontSizeBox(size, flag); }
// Passes the combo on to match the slot's signature; the commit itself makes no use of it.
void CommitNameSlot(const std::u16string& name, std::int32_t flag, IUvraObject* combo) {
  CommitFontNameBox(name, flag, combo);
}
void CancelSlot(std::int32_t which) { CancelFontBox(which); }

}  // namespace

void CommitFontSizeBox(const std::u16string& value, std::int32_t commit) {
  Guarded([&] {
    // Returning the call ends the lambda here, so a real commit skips the preview and the handover
    // to the status object; CommitSize places the focus itself.
    if (commit != 0) return CommitSize(value);
    if (value == kStandard) ShowStandardSize();
    HandFocusToStatus();
  });
}

void CommitFontNameBox(const std::u16string& text, std::int32_t commit, IUvraObject*) {
  Guarded([&] {
    if (commit != 0) return CommitName(text);
    // Compared untrimmed and in full, so just the bare word brings up the input style's font name.
    // Other text stays in the box as it is.
    if (text == kStandard) ShowStandardName();
    HandFocusToStatus();
  });
}

void CancelFontBox(std::int32_t which) {
  // Has its own handler rather than Guarded: a cancel has written no attributes, so the error is
  // shown and cleared without the attribute recovery.
  try {
    CharacterInformationFlags flags{};
    // The values 1, 2 and 3 stand for the name, size and style switches, the last being switch 5.
    // Another value sets no flag, yet the display call and the focus change still happen.
    if (which == 1) flags[kNameSwitch - 1] = 1;
    if (which == 2) flags[kSizeSwitch - 1] = 1;
    if (which == 3) flags[kStyleSwitch - 1] = 1;
    ShowCharacterInformation(flags);
    FocusDocumentWindow();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    Quietly([] { static_cast<void>(ShowWindowLastError()); });
    platform::MacroClearLastError();
  }
}

void GiveFocusToDocumentWindow() { HandFocusToStatus(); }

void BindFontBoxFunctions() {
  ToolBoxFormatSlots& slots = ToolBoxFormats();
  slots.applyFontSizeToSelection = &CommitSizeSlot;
  slots.applyFontNameToSelection = &CommitNameSlot;
  // Filled with the cancel routine, so calling this slot refreshes the chosen box's display as
  // well as moving the focus.
  slots.focusDocumentWindow = &CancelSlot;
}

}  // namespace mavo::mavolib
