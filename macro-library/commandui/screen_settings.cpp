/*
 * Applies the choices of the grid, screen detail, zoom and page dialogs to the current pane, and
 * changes the screen type and magnification. Each EXECUTE function reads its dialog's values
 * through DialogValues, holds the window's repainting off, writes the members of the pane's draft,
 * image or print setup and, while recording is on, records a matching statement. The two CHANGE
 * functions take the type or code directly and show their own failures through ShowingFailures.
 * Dialog choices, setup members and recorded statements number the same thing differently, so
 * values pass through the recoding functions and tables on the way.
 */
#include "macro-library/commandui/screen_settings.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/appshell/shell_calls.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/commandui/screen_settings_tables.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::MacroRuntimeError;
using namespace screen_tables;

namespace {

constexpr char16_t kPane[] = u"Pane";
constexpr char16_t kPanes[] = u"Panes";
constexpr char16_t kCursor[] = u"Cursor";
constexpr char16_t kRanges[] = u"Ranges";
constexpr char16_t kAutoRedraw[] = u"AutoRedraw";
constexpr char16_t kZoom[] = u"Zoom";
constexpr char16_t kZoomSpecial[] = u"ZoomSpecial";
constexpr char16_t kMultiPageNumber[] = u"MultiPageNumber";
constexpr char16_t kScreenType[] = u"ScreenType";

constexpr std::int32_t kGridCommand = 353;
constexpr std::int32_t kScreenDetailCommand = 253;
constexpr std::int32_t kDraftZoomCommand = 260;
constexpr std::int32_t kImageZoomCommand = 261;
constexpr std::int32_t kPrintZoomCommand = 262;
constexpr std::int32_t kPrintPagesCommand = 282;
constexpr std::int32_t kImagePagesCommand = 321;
constexpr std::int32_t kScreenTypeCommand = 336;

constexpr std::int32_t kFixedGridPattern = 4;
constexpr std::int32_t kRelativeGridUnit = 4;
constexpr std::int32_t kSideBySideZoom = 7;
constexpr std::int32_t kSideBySideRecorded = 16;
constexpr std::int32_t kDrawingMode = 10;
constexpr std::int32_t kRevolvingMode = 12;
constexpr std::int32_t kRevolvingTolvMode = 402;
constexpr std::int32_t kNoteTextKind = 20;
constexpr std::int32_t kNoteArea = 33;
constexpr std::int32_t kLargestRecordedZoom = 800;
constexpr std::int32_t kBusyScreenChange = 1;
constexpr std::int32_t kRecordedDecimalsKind = 7;

// ---- The dialog's values -------------------------------------------------------------

// Element 3 of a dialog's data, read as v[1], v[2], ... (a missing element
// reads as empty, so 0).
class DialogValues {
 public:
  explicit DialogValues(const MacroValueRecord& argument) {
    static_cast<void>(GetArrayElement(Dereferenced(argument), values_, {MacroCallArg::Long(3)}));
  }
  [[nodiscard]] std::int32_t L(std::int32_t n) const { return At(n).ToLong(); }
  [[nodiscard]] double D(std::int32_t n) const { return At(n).ToDouble(); }
  // Is1 accepts only the number 1, so a 2 counts as off, while Truth uses the value's own
  // conversion to bool. The two are not interchangeable.
  [[nodiscard]] bool Is1(std::int32_t n) const { return L(n) == 1; }
  [[nodiscard]] bool Truth(std::int32_t n) const { return At(n).ToBool(); }

 private:
  [[nodiscard]] MacroValue At(std::int32_t n) const {
    MacroValue got;
    static_cast<void>(GetArrayElement(values_, got, {MacroCallArg::Long(n)}));
    return got;
  }
  MacroValue values_;
};

const MacroValueRecord& FirstArgument(MacroArgList& args) { return *args.GetArg(0); }

// ---- Objects -------------------------------------------------------------------------------

// The current pane or its collection; "not available" when no window holds one.
IUvraObject* RequirePaneObject(const char16_t* name, const char16_t* member, MacroObjectRef& holder) {
  // The test runs before the callers write to a setup, so without a window a command stops with
  // the setups unchanged.
  IUvraObject* object = TakeGlobalObject(name, holder);
  if (!IsHostObjectPresent(object, member)) RaiseNotAvailable();
  return object;
}
IUvraObject* CurrentPane(MacroObjectRef& holder) { return RequirePaneObject(kPane, u"DraftSetup", holder); }
IUvraObject* CurrentPanes(MacroObjectRef& holder) { return RequirePaneObject(kPanes, kScreenType, holder); }

// Null marks a type outside the three; callers use that both to pick a setup and to decide whether
// a change is recorded.
const char16_t* SetupName(std::int32_t type) {
  switch (type) {
    case kDraftScreen: return u"DraftSetup";
    case kImageScreen: return u"ImageSetup";
    case kPrintScreen: return u"PrintSetup";
    default: return nullptr;
  }
}

IUvraObject* SetupOf(IUvraObject* pane, std::int32_t type, MacroObjectRef& holder) {
  const char16_t* name = SetupName(type);
  return name ? GetObjectProperty(pane, name, holder) : nullptr;
}

void PutBool(IUvraObject* o, const char16_t* name, bool v) { PutBoolMember(o, name, v); }
void PutLong(IUvraObject* o, const char16_t* name, std::int32_t v) { PutLongMember(o, name, v); }
void PutDouble(IUvraObject* o, const char16_t* name, double v) {
  static_cast<void>(PutPropertyByName(o, name, {MacroCallArg::Double(v)}));
}

// A plain switch without a count of nested holders: RefreshRanges ends by setting it to true, even
// if its caller still wanted repainting held.
void SetAutoRedraw(bool on) {
  MacroObjectRef window;
  PutBoolMember(TakeGlobalObject(kHostWindow, window), kAutoRedraw, on);
}

// The four EXECUTE commands hold the window's repainting off while they
// write. A failing member ends the command with its error, but never leaves
// the window without repainting.
// The screen detail switches it back on itself before its last steps.
enum class RedrawBack { kAtEnd, kByBody };
template <typename Body>
void WithRedrawHeld(Body body, RedrawBack back = RedrawBack::kAtEnd) {
  SetAutoRedraw(false);
  try {
    body();
  } catch (const MacroRuntimeError&) {
    // A second failure here is swallowed so that the rethrow below still carries the first one,
    // which tells what went wrong in the body.
    try {
      SetAutoRedraw(true);
    } catch (const MacroRuntimeError&) {
    }
    throw;
  }
  if (back == RedrawBack::kAtEnd) SetAutoRedraw(true);
}

// Writes a long on a member and tells whether it changed.
bool PutLongChanged(IUvraObject* o, const char16_t* name, std::int32_t v) {
  // The old value has to be read before the write. The answer compares it with the requested
  // value, so writing 2 over 2 gives false though the write is still made.
  const std::int32_t before = GetLongProperty(o, name);
  PutLong(o, name, v);
  return before != v;
}
bool PutBoolChanged(IUvraObject* o, const char16_t* name, bool v) {
  const bool before = GetBoolProperty(o, name);
  PutBool(o, name, v);
  return before != v;
}

void ShowCaret() {
  MacroObjectRef cursor;
  static_cast<void>(CallMethodByName(TakeGlobalObject(kCursor, cursor), u"Appear", nullptr, {MacroCallArg::Long(1)}));
}

// Ranges.xovModifyRange with repainting off, when there are ranges or the
// caret selects.
void RefreshRanges() {
  MacroObjectRef ranges, cursor;
  IUvraObject* r = TakeGlobalObject(kRanges, ranges);
  if (GetLongProperty(r, u"Count") <= 0 && !GetBoolProperty(TakeGlobalObject(kCursor, cursor), u"AsSelectRange")) {
    return;
  }
  SetAutoRedraw(false);
  static_cast<void>(CallMethodByName(r, u"xovModifyRange", nullptr));
  SetAutoRedraw(true);
}

// ---- Recording -------------------------------------------------------------------------------


template <std::size_t N>
std::optional<std::int32_t> Recoded(const std::array<std::int32_t, N>& table, std::int32_t choice) {
  // Choices count from 1 and table positions from 0: choice 1 reads entry 0 and choice N the last
  // one. Anything else answers no value, which callers can tell from a recorded code of 0.
  if (choice < 1 || choice > static_cast<std::int32_t>(N)) return std::nullopt;
  return table[static_cast<std::size_t>(choice - 1)];
}

// Whether recording is allowed in the current function mode: a revolving
// command records only when the work place revolves.
bool WorkPlaceRevolves() {
  MacroObjectRef application, place;
  application.Attach(GetApplicationObject(), false);
  return GetLongProperty(GetObjectProperty(application.Get(), kHostWorkPlace, place), u"Revolve") == 1;
}

std::int32_t ZoomCommandOf(std::int32_t type) {
  switch (type) {
    case kDraftScreen: return kDraftZoomCommand;
    case kImageScreen: return kImageZoomCommand;
    default: return kPrintZoomCommand;
  }
}

// ---- Zoom choices ---------------------------------------------------------------------------

void ApplyDraftZoom(IUvraObject* setup, std::int32_t choice, std::int32_t zoom) {
  // Choice 1 is a free percentage and needs special mode 0 beside it. Other choices set the mode
  // alone and ignore zoom: choice 3 gives mode 101.
  if (choice == 1) {
    PutLong(setup, kZoomSpecial, 0);
    PutLong(setup, kZoom, zoom);
    return;
  }
  PutLong(setup, kZoomSpecial, DraftZoomSpecial(choice));
}

void ApplyImageZoom(IUvraObject* setup, std::int32_t choice, std::int32_t zoom) {
  // As in the draft, but the percentage is written before the mode is cleared. The print setup
  // goes through here too, so its choices carry the image numbering: choice 12 gives mode 1.
  if (choice == 1) {
    PutLong(setup, kZoom, zoom);
    PutLong(setup, kZoomSpecial, 0);
    return;
  }
  PutLong(setup, kZoomSpecial, ImageZoomSpecial(choice));
}

// A colour pair of a setup: the type asked when the colour is not the
// standard one, then whether it is.
void ApplyColour(IUvraObject* setup, const char16_t* member, bool standard, std::int32_t colour) {
  // Each write passes a selector and a value: 2 carries the colour, 1 the standard flag. Colour
  // 255 gives (2, 255) and then (1, 0); a standard colour gives only (1, 1) and the number is
  // ignored.
  if (!standard) static_cast<void>(PutPropertyByName(setup, member, {MacroCallArg::Long(2), MacroCallArg::Long(colour)}));
  static_cast<void>(PutPropertyByName(setup, member, {MacroCallArg::Long(1), MacroCallArg::Long(standard ? 1 : 0)}));
}

// ---- Grid ----------------------------------------------------------------------------------------

std::int32_t RecodedGridPattern(std::int32_t pattern) {
  // Patterns 1 to 3 are recorded one higher and 4, the fixed one, as 1, which is also what an
  // unknown pattern gets.
  switch (pattern) {
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    default: return 1;
  }
}

// An interval as the statement records it: in the dialog's unit for the
// millimetre-like units 2 and 3, rounded to the box's decimals.
double RecordedInterval(double value, std::int32_t unit) {
  if (unit != 2 && unit != 3) return value;
  // The conversion counts units one lower than the dialog does, so dialog unit 3 is converted and
  // rounded as 2. Units such as 1 and 4 have returned above unchanged.
  const double converted = ConvertUnitValue(0, value, unit - 1);
  MacroValue rounded;
  CallGlobalFunction(u"Round", &rounded,
                     {MacroCallArg::Double(converted), MacroCallArg::Long(GetUnitDecimals(unit - 1, kRecordedDecimalsKind))});
  return rounded.ToDouble();
}

void ApplyGrid(const DialogValues& v) {
  MacroObjectRef paneRef, setupRef, gridRef;
  IUvraObject* setup = GetObjectProperty(CurrentPane(paneRef), u"ImageSetup", setupRef);
  IUvraObject* grid = GetObjectProperty(setup, u"Grid", gridRef);
  PutBool(setup, u"DisplayGrid", v.Is1(1));
  PutLong(grid, u"Pattern", v.L(2));
  // Margin adjustment follows the dialog only in the last branch; the fixed pattern and the
  // relative unit force it on.
  std::int32_t margin = v.L(4);
  // The fixed pattern brings its own intervals, 2 horizontally and 1 vertically with snap
  // divisions of 1, and ignores the dialog's values 5, 6, 8 and 9.
  if (v.L(2) == kFixedGridPattern) {
    PutLong(grid, u"LCHInterval", 2);
    PutLong(grid, u"LCVInterval", 1);
    PutLong(grid, u"LCHSnapDivide", 1);
    PutLong(grid, u"LCVSnapDivide", 1);
    PutLong(grid, u"Unit", kRelativeGridUnit);
    margin = 1;
  } else if (v.L(7) == kRelativeGridUnit) {
    // The relative unit uses the LC members with whole numbers; other units use HInterval and
    // VInterval, which are written as doubles.
    PutLong(grid, u"LCHInterval", v.L(5));
    PutLong(grid, u"LCVInterval", v.L(6));
    PutLong(grid, u"LCHSnapDivide", v.L(8));
    PutLong(grid, u"LCVSnapDivide", v.L(9));
    margin = 1;
  } else {
    PutDouble(grid, u"HInterval", v.D(5));
    PutDouble(grid, u"VInterval", v.D(6));
    PutLong(grid, u"HSnapDivide", v.L(8));
    PutLong(grid, u"VSnapDivide", v.L(9));
  }
  PutLong(grid, u"Unit", v.L(7));
  PutLong(grid, u"Color", v.L(3));
  PutLong(grid, u"SnapMode", v.L(10));
  PutBool(grid, u"IsAdjustMargin", margin == 1);
  if (!IsMacroRecording()) return;
  // The statement has its own order: dialog value 7, the unit, becomes element 4, value 4, the
  // margin, becomes element 10, and values 8, 9 and 10 move down to 7, 8 and 9. It is filled from
  // the dialog's values, not from what the grid now holds.
  RecordedStatement s;
  s.Bool(1, v.Is1(1));
  s.Long(2, RecodedGridPattern(v.L(2)));
  s.Long(3, v.L(3));
  s.Long(4, v.L(7));
  s.Double(5, RecordedInterval(v.D(5), v.L(7)));
  s.Double(6, RecordedInterval(v.D(6), v.L(7)));
  s.Long(7, v.L(8));
  s.Long(8, v.L(9));
  s.Long(9, v.L(10));
  s.Long(10, v.Is1(4) ? 1 : 2);
  s.Long(11, 0);
  s.Record(kGridCommand);
}

// ---- Screen detail -----------------------------------------------------------------------------

struct DetailBlocks {
  // Set from dialog values 12, 28 and 50. Each flag decides both whether that setup is written and
  // whether its rows are recorded, so a block the command left alone stays out of the statement.
  bool draft;
  bool image;
  bool print;
};

// Returns whether the ranges must be refreshed.
bool ApplyPaneSwitches(IUvraObject* pane, IUvraObject* panes, const DialogValues& v) {
  bool refresh = PutLongChanged(panes, kScreenType, v.L(1));
  PutBool(pane, u"DisplayHScrollBar", v.Is1(3));
  PutBool(pane, u"DisplayVScrollBar", v.Is1(2));
  // One dialog switch drives a group of members: 5 the indent and align marks, 6 the tab and space
  // marks, 4 the return and break marks.
  for (const char16_t* name : {u"DisplayIndentMark", u"DisplayAlignMark"}) PutBool(pane, name, v.Is1(5));
  for (const char16_t* name : {u"DisplayTabMark", u"DisplaySpaceMark"}) PutBool(pane, name, v.Is1(6));
  for (const char16_t* name : {u"DisplayReturnMark", u"DisplayPageFeed", u"DisplayColumnBreakMark",
                               u"DisplayXreturnMark", u"DisplayLineBreakMark"}) {
    PutBool(pane, name, v.Is1(4));
  }
  PutBool(pane, u"DisplayCharAttribute", v.Is1(8));
  PutLong(pane, u"KeisenDisplayType", v.Is1(9) ? 2 : 1);
  SetCharInformationDisplay(v.Is1(10));
  SetFunctionKeyBarDisplay(v.Is1(11) ? 1 : 0);
  return refresh;
}

bool ApplyDraftBlock(IUvraObject* setup, const DialogValues& v) {
  ApplyColour(setup, u"BackColor", v.Truth(14), v.L(15));
  ApplyColour(setup, u"CharColor", v.Truth(16), v.L(17));
  ApplyDraftZoom(setup, v.L(13), v.L(45));
  // A unit or colour that belongs to a switch is written only when the switch is on, and before
  // it. Switched off, the setup keeps its last one. The line colour and the pitch unit below
  // follow the same rule.
  if (v.Is1(18)) PutLong(setup, u"RulerUnit", v.L(19));
  PutBool(setup, u"DisplayHRuler", v.Is1(18));
  // A change of the comment line is the one draft change that asks for the ranges to be refreshed.
  const bool refresh = PutBoolChanged(setup, u"DisplayCommentLine", v.Is1(20));
  PutBool(setup, u"DisplayPageDivideLine", v.Is1(21));
  PutBool(setup, u"DisplayLineAttribute", v.Is1(22));
  PutBool(setup, u"DisplayLineNumber", v.Is1(23));
  if (v.Is1(24)) PutLong(setup, u"BetweenLineColor", v.L(25));
  PutBool(setup, u"DisplayBetweenLine", v.Is1(24));
  if (v.Is1(26)) PutLong(setup, u"LinePitchUnit", v.L(27));
  PutBool(setup, u"DisplayLinePitch", v.Is1(26));
  PutBool(setup, u"DisplayFigureMark", v.Is1(44));
  return refresh;
}

// The pages side by side of a setup, the caret shown again when they changed.
void ApplyPageCount(IUvraObject* setup, std::int32_t pages) {
  if (PutLongChanged(setup, kMultiPageNumber, pages)) ShowCaret();
}

void ApplyImageBlock(IUvraObject* setup, const DialogValues& v) {
  ApplyColour(setup, u"BackColor", v.Truth(31), v.L(32));
  ApplyColour(setup, u"CharColor", v.Truth(33), v.L(34));
  ApplyImageZoom(setup, v.L(29), v.L(30));
  PutBool(setup, u"DisplayVRuler", v.Is1(38));
  PutBool(setup, u"DisplayHRuler", v.Is1(37));
  ApplyPageCount(setup, v.L(43));
  if (v.L(37) != 0 || v.L(38) != 0) PutLong(setup, u"RulerUnit", v.L(39));
  // Value 43 is the page count, not a switch: the margin area is set only for a single page, and
  // with 2 or more the setup keeps what it had.
  if (v.Is1(43)) PutBool(setup, u"DisplayMarginArea", v.Is1(47));
  // Values 40 to 42 drive the margin line and the tombo together, so the dialog gives both the
  // same switch, pattern and colour.
  if (v.Is1(40)) {
    PutLong(setup, u"MarginLinePattern", v.L(41));
    PutLong(setup, u"TomboPattern", v.L(41));
    PutLong(setup, u"MarginLineColor", v.L(42));
    PutLong(setup, u"TomboColor", v.L(42));
  }
  PutBool(setup, u"DisplayMarginLine", v.Is1(40));
  PutBool(setup, u"DisplayTombo", v.Is1(40));
  PutBool(setup, u"DisplayOLEFrame", v.Is1(35));
  PutBool(setup, u"DisplayAtlasFrame", v.Is1(36));
  if (v.Is1(48)) {
    PutBool(setup, u"DisplayBetweenLine", true);
    PutLong(setup, u"BetweenLineColor", v.L(49));
  } else {
    PutBool(setup, u"DisplayBetweenLine", false);
  }
}

void ApplyPrintBlock(IUvraObject* setup, const DialogValues& v) {
  ApplyImageZoom(setup, v.L(55), v.L(56));
  PutBool(setup, u"DisplayVRuler", v.Is1(57));
  PutBool(setup, u"DisplayHRuler", v.Is1(58));
  ApplyPageCount(setup, v.L(59));
  if (v.L(57) != 0 || v.L(58) != 0) PutLong(setup, u"RulerUnit", v.L(60));
}

bool BlockApplied(Block block, const DetailBlocks& blocks) {
  switch (block) {
    case Block::kDraft: return blocks.draft;
    case Block::kImage: return blocks.image;
    case Block::kPrint: return blocks.print;
    // Rows tied to no block are recorded whatever the three flags say.
    default: return true;
  }
}

bool ElementWanted(const RecordedElement& row, const DialogValues& v, const RecordedStatement& s) {
  switch (row.when) {
    case When::kValueIsOne: return v.Is1(row.a);
    case When::kValueIsZero: return v.L(row.a) == 0;
    // Looks at the statement built so far, not at the dialog, so a row with this condition works
    // only if the row that writes element a stands before it in the table.
    case When::kElementIs100: return s.Has(row.a) && s.At(row.a) == kOtherCode;
    case When::kEitherNonZero: return v.L(row.a) != 0 || v.L(row.b) != 0;
    default: return true;
  }
}

void RecordScreenDetail(const DialogValues& v, const DetailBlocks& blocks) {
  RecordedStatement s;
  for (const RecordedElement& row : kScreenDetailRecording) {
    if (!BlockApplied(row.block, blocks) || !ElementWanted(row, v, s)) continue;
    const std::int32_t value = v.L(row.value);
    switch (row.source) {
      case Source::kValue: s.Long(row.element, value); break;
      case Source::kColourText: s.Text(row.element, FormatRgbText(static_cast<std::uint32_t>(value))); break;
      // 1 and 2 are swapped between the dialog and the statement; other types pass through as they
      // are.
      case Source::kScreenType: s.Long(row.element, value == 1 ? 2 : value == 2 ? 1 : value); break;
      case Source::kZero: s.Long(row.element, 0); break;
      case Source::kDraftZoom:
      case Source::kImageZoom: {
        // A choice outside the tables has no code: the element stays unset.
        const auto code = row.source == Source::kDraftZoom ? RecordedDraftZoom(value) : RecordedImageZoom(value);
        if (code) s.Long(row.element, *code);
        break;
      }
    }
  }
  s.Record(kScreenDetailCommand);
}

void ApplyScreenDetail(const DialogValues& v) {
  MacroObjectRef paneRef, panesRef;
  IUvraObject* pane = CurrentPane(paneRef);
  IUvraObject* panes = CurrentPanes(panesRef);
  const DetailBlocks blocks{v.Truth(12), v.Truth(28), v.Truth(50)};
  bool refresh = ApplyPaneSwitches(pane, panes, v);
  if (blocks.draft) {
    MacroObjectRef setup;
    // The call stands on the left of || so that the block is applied even when refresh is already
    // true.
    refresh = ApplyDraftBlock(SetupOf(pane, kDraftScreen, setup), v) || refresh;
  }
  if (PutBoolChanged(panes, u"PickOutContents", v.Is1(46))) refresh = true;
  if (blocks.image) {
    MacroObjectRef setup;
    ApplyImageBlock(SetupOf(pane, kImageScreen, setup), v);
  }
  if (blocks.print) {
    MacroObjectRef setup;
    ApplyPrintBlock(SetupOf(pane, kPrintScreen, setup), v);
  }
  // Repainting is back on before the last steps because RefreshRanges switches it off and on
  // itself. Recording stands last, so a step that raises leaves no statement.
  SetAutoRedraw(true);
  SetFullScreen(v.Is1(7));
  if (refresh) RefreshRanges();
  if (IsMacroRecording()) RecordScreenDetail(v, blocks);
}

// ---- Magnification and pages ---------------------------------------------------------------------

void ApplyImageZoomSet(const DialogValues& v) {
  MacroObjectRef paneRef, panesRef, setupRef;
  IUvraObject* pane = CurrentPane(paneRef);
  const std::int32_t type = GetLongProperty(CurrentPanes(panesRef), kScreenType);
  IUvraObject* setup = SetupOf(pane, type, setupRef);
  // No setup object for a screen type outside the three: nothing to write
  // and nothing to record.
  if (!setup) return;
  PutLong(setup, kZoomSpecial, 0);
  PutLong(setup, kZoom, v.L(1));
  bool allowed = true;
  // The zoom has been written by now whatever the mode; in the revolving mode only the recording
  // depends on whether the work place revolves.
  if (GetFunctionMode() == kRevolvingMode) {
    static_cast<void>(SetTolvFunctionMode(kRevolvingTolvMode));
    allowed = WorkPlaceRevolves();
  }
  if (!allowed || !IsMacroRecording()) return;
  RecordedStatement s;
  s.Long(1, kOtherCode);
  s.Long(2, 0);
  s.Long(3, v.L(1));
  s.Record(ZoomCommandOf(type));
}

void ApplyMultiPageSet(const DialogValues& v) {
  MacroObjectRef paneRef, panesRef, setupRef;
  IUvraObject* pane = CurrentPane(paneRef);
  IUvraObject* panes = CurrentPanes(panesRef);
  const bool print = GetLongProperty(panes, kScreenType) == kPrintScreen;
  IUvraObject* setup = SetupOf(pane, print ? kPrintScreen : kImageScreen, setupRef);
  // Has to be read before the write. The old count comes from the setup while the new one goes to
  // the panes object, so PutLongChanged, which reads and writes one object, does not fit here.
  const std::int32_t before = GetLongProperty(setup, kMultiPageNumber);
  PutLong(panes, kMultiPageNumber, v.L(1));
  if (v.L(1) != before) ShowCaret();
  if (v.Is1(2)) {
    PutLong(setup, kZoomSpecial, kSideBySideZoom);
  } else if (GetLongProperty(setup, kZoomSpecial) == kSideBySideZoom) {
    // Only the side-by-side mode is taken back; another special mode in force stays.
    PutLong(setup, kZoomSpecial, 0);
  }
  if (!IsMacroRecording()) return;
  // The page count and the side-by-side zoom are separate statements. Two pages with the option on
  // in the print screen record 282 with 2, then 262 with 16, 0, 100.
  RecordedStatement pages;
  pages.Long(1, v.L(1));
  pages.Record(print ? kPrintPagesCommand : kImagePagesCommand);
  if (!v.Is1(2)) return;
  RecordedStatement zoom;
  zoom.Long(1, kSideBySideRecorded);
  zoom.Long(2, 0);
  zoom.Long(3, 100);
  zoom.Record(print ? kPrintZoomCommand : kImageZoomCommand);
}

// The code and percentage a magnification records.
MagnificationRow RecordedMagnification(std::int32_t type, std::int32_t code, std::int32_t zoom) {
  const auto find = [code](const auto& table) -> MagnificationRow {
    const auto* row = std::find_if(table.begin(), table.end(), [code](const MagnificationRow& r) { return r.code == code; });
    // A code missing from the table is recorded as kOtherCode, with the setup's zoom as its
    // percentage.
    return row == table.end() ? MagnificationRow{code, kOtherCode, kZoomOfSetup} : *row;
  };
  MagnificationRow row = type == kDraftScreen ? find(kDraftMagnification) : find(kImageMagnification);
  // The marker stands for the setup's own zoom, held to the largest recorded one: 1000 is recorded
  // as 800, 150 as 150. Rows with a percentage of their own keep it.
  if (row.percent == kZoomOfSetup) row.percent = std::min(zoom, kLargestRecordedZoom);
  return row;
}

// Shows what failed and clears it; a room that is not built yet is said as
// "not done" after the same.
template <typename Body>
void ShowingFailures(Body body, bool panelAgain) {
  try {
    body();
  } catch (const MacroRuntimeError& e) {
    platform::MacroClearLastError();
    // ChangeScreenType asks for the panel because its busy guidance is still up when its body
    // fails halfway.
    if (panelAgain) ShowGuidancePanel();
    if (e.code() == platform::E_NOTIMPL) throw;
    static_cast<void>(ShowWindowLastError());
  }
}

void ChangeScreenMagnification(const std::u16string& command, std::int32_t type, std::int32_t code) {
  ShowingFailures(
      [&] {
        GetCommandGuidance(command.c_str());
        MacroObjectRef paneRef, setupRef;
        // A type outside the three works on the print setup, though nothing is recorded for it
        // further down.
        IUvraObject* setup = SetupOf(CurrentPane(paneRef), SetupName(type) ? type : kPrintScreen, setupRef);
        // The code is a ZoomSpecial value here, not a dialog choice, and is written only when it
        // differs.
        if (GetLongProperty(setup, kZoomSpecial) != code) PutLong(setup, kZoomSpecial, code);
        bool allowed = true;
        if (GetFunctionMode() == kRevolvingMode) {
          // The mode is switched just for the question whether the work place revolves, then put
          // back. The status refresh is left to the other function modes.
          const std::int32_t saved = GetTolvFunctionMode();
          static_cast<void>(SetTolvFunctionMode(kRevolvingTolvMode));
          allowed = WorkPlaceRevolves();
          static_cast<void>(SetTolvFunctionMode(saved));
        } else {
          RefreshStatusAfterCommand();
        }
        CallShellService(ShellServices().changeTbxScreenMode);
        // A screen type outside the three records nothing.
        if (!allowed || !IsMacroRecording() || !SetupName(type)) return;
        // The zoom is read after the new mode has been written, so the percentage is the one the
        // setup reports under that mode.
        const MagnificationRow row = RecordedMagnification(type, code, GetLongProperty(setup, kZoom));
        RecordedStatement s;
        s.Long(1, row.recorded);
        s.Long(2, 0);
        s.Long(3, row.percent);
        s.Record(ZoomCommandOf(type));
      },
      false);
}

std::int32_t RecordedScreenType(std::int32_t type) {
  switch (type) {
    case kDraftScreen: return 2;
    case kImageScreen: return 1;
    case kPrintScreen: return 3;
    default: return 0;
  }
}

// ---- By name ---------------------------------------------------------------------------------------

void ExecuteGridDetailSet(MacroArgList& args, MacroValue&) {
  const DialogValues v(FirstArgument(args));
  WithRedrawHeld([&] { ApplyGrid(v); });
}

void ExecuteScreenDetailSet(MacroArgList& args, MacroValue&) {
  const DialogValues v(FirstArgument(args));
  // kByBody because ApplyScreenDetail switches repainting on itself before full screen and the
  // refresh; after a failure the wrapper still does it.
  WithRedrawHeld([&] { ApplyScreenDetail(v); }, RedrawBack::kByBody);
}

void ExecuteImageZoomSet(MacroArgList& args, MacroValue&) {
  const DialogValues v(FirstArgument(args));
  WithRedrawHeld([&] { ApplyImageZoomSet(v); });
}

void ExecuteMultiPageSet(MacroArgList& args, MacroValue&) {
  const DialogValues v(FirstArgument(args));
  WithRedrawHeld([&] { ApplyMultiPageSet(v); });
}

void ChangeScreenTypeFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t type = args.GetArg(0)->ToLong();
  static_cast<void>(args.GetArg(1)->ToBool());
  ChangeScreenType(type);
}

void ChangeScreenMagnificationFunction(MacroArgList& args, MacroValue&) {
  MacroStringRef name;
  args.GetArg(0)->ToString(name);
  const std::int32_t type = args.GetArg(1)->ToLong();
  const std::int32_t code = args.GetArg(2)->ToLong();
  ChangeScreenMagnification(std::u16string(name.GetText(), name.GetLength()), type, code);
}

}  // namespace

std::optional<std::int32_t> RecordedDraftZoom(std::int32_t choice) { return Recoded(kDraftRecordedZoom, choice); }
std::optional<std::int32_t> RecordedImageZoom(std::int32_t choice) { return Recoded(kImageRecordedZoom, choice); }

std::int32_t DraftZoomSpecial(std::int32_t choice) {
  // Choices 2 and 9 have modes of their own, 3 and 1; the rest follow the offset, so 3 gives 101
  // and 10 gives 108. Choice 1 is the free percentage, which ApplyDraftZoom handles without coming
  // here.
  switch (choice) {
    case 2: return 3;
    case 9: return 1;
    default: return choice + 98;
  }
}

std::int32_t ImageZoomSpecial(std::int32_t choice) {
  // Choice 2 is mode 9, choices 3 to 11 give 100 to 108, and from 12 on the modes start again at
  // 1, so 13 gives 2.
  if (choice == 2) return 9;
  if (choice > 11) return choice - 11;
  return choice + 97;
}

void ChangeScreenType(std::int32_t type) {
  ShowingFailures(
      [type] {
        ShowBusyGuidance(kBusyScreenChange);
        MacroObjectRef cursorRef, panesRef;
        IUvraObject* cursor = TakeGlobalObject(kCursor, cursorRef);
        std::int32_t textKind = 0;
        // The kind of text at the caret is asked before the screen type changes, and only for the
        // draft, the one type that uses the answer below.
        if (type == kDraftScreen) {
          MacroValue kind;
          static_cast<void>(CallMethodByName(cursor, u"GetText", &kind));
          textKind = kind.ToLong();
        }
        IUvraObject* panes = CurrentPanes(panesRef);
        if (GetFunctionMode() == kDrawingMode) {
          // In the drawing mode the figure mode is ended and the document mode cancelled before
          // the type changes, and the figure check runs after it. The type has to be written
          // between them.
          CallGlobalFunction(u"FigureModeEnd", nullptr, {MacroCallArg::Bool(true)});
          CancelDocumentMode();
          PutLong(panes, kScreenType, type);
          CallGlobalFunction(u"FigureStartCheck2", nullptr, {MacroCallArg::Bool(true)});
        } else {
          SetAutoRedraw(false);
          PutLong(panes, kScreenType, type);
          SetAutoRedraw(true);
        }
        if (IsMacroRecording()) {
          RecordedStatement s;
          s.Long(1, RecordedScreenType(type));
          s.Record(kScreenTypeCommand);
        }
        if (type == kDraftScreen && textKind == kNoteTextKind) {
          MacroObjectRef paneRef;
          IUvraObject* pane = CurrentPane(paneRef);
          // The note area is set before the jump into the note text. An area of 0 becomes 33; one
          // that is already set is kept.
          if (GetLongProperty(pane, u"FootnoteArea") == 0) PutLong(pane, u"FootnoteArea", kNoteArea);
          static_cast<void>(CallMethodByName(cursor, u"JumpText", nullptr, {MacroCallArg::Long(kNoteTextKind)}));
        }
        RefreshRanges();
        CallShellService(ShellServices().changeTbxScreenMode);
        CallShellService(ShellServices().changeTbxScreenType);
        ShowGuidancePanel();
      },
      true);
}

void BindScreenSettingsFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEGRIDDETAILSET", &ExecuteGridDetailSet));
  static_cast<void>(BindLibraryFunction(u"EXECUTESCREENDETAILSET", &ExecuteScreenDetailSet));
  static_cast<void>(BindLibraryFunction(u"EXECUTEIMAGEZOOMSET", &ExecuteImageZoomSet));
  static_cast<void>(BindLibraryFunction(u"EXECUTEMULTIPAGESET", &ExecuteMultiPageSet));
  static_cast<void>(BindLibraryFunction(u"CHANGESCREENTYPE", &ChangeScreenTypeFunction));
  static_cast<void>(BindLibraryFunction(u"CHANGESCREENMAGNIFICATION", &ChangeScreenMagnificationFunction));
}

}  // namespace mavo::mavolib
