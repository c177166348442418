#include "macro-library/editcommands/contents_commands.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kLevels = 6;
constexpr std::int32_t kLevelStride = 10;
constexpr std::int32_t kCharacterUnit = 4;
constexpr std::int32_t kCharacterUnitCode = 101;
constexpr std::int32_t kPositionRecordedAsZero = 3;
constexpr std::int32_t kRecordContents = 987;
constexpr std::int32_t kLumpEach = 1;
constexpr std::int32_t kBusyWait = 1;

// values(2, i): element i of the dialog's control values.
void ControlValue(const MacroValueRecord& values, std::int32_t i, MacroValue& out) {
  out.Reset();
  static_cast<void>(GetArrayElement(values, out, {MacroCallArg::Long(2), MacroCallArg::Long(i)}));
}

std::int32_t ControlLong(const MacroValueRecord& values, std::int32_t i) {
  MacroValue v;
  ControlValue(values, i, v);
  return v.ToLong();
}

double ControlNumber(const MacroValueRecord& values, std::int32_t i) {
  MacroValue v;
  ControlValue(values, i, v);
  return v.ToDouble();
}

std::u16string ControlText(const MacroValueRecord& values, std::int32_t i) {
  MacroValue v;
  ControlValue(values, i, v);
  return Utf16TextOf(v);
}

// Puts a member and raises what the member raises: the contents command
// lets its errors pass to the macro.
void Put(IUvraObject* object, const char16_t* name, const MacroCallArg& value) {
  if (!object) platform::MacroRaise(platform::E_POINTER);
  static_cast<void>(PutPropertyByName(object, name, {value}));
}

void RecordAt(MacroValue& record, std::int32_t row, std::int32_t level, const MacroCallArg& value) {
  SetArrayElement(record, value, {MacroCallArg::Long(row), MacroCallArg::Long(level)});
}

// The right space as the dialog shows it: converted from millimetres into
// the unit and rounded to that unit's decimals.
double RightSpaceInUnit(double millimetres, std::int32_t unit) {
  const double y = ConvertUnitValue(0, millimetres, unit);
  const std::int32_t decimals = GetUnitDecimals(unit, 0);
  if (decimals < 0) return y;
  const double scale = std::pow(10.0, decimals);
  return std::round(y * scale) / scale;
}

void CreateContents(const MacroValueRecord& values) {
  MacroObjectRef windowsHolder, windowHolder, documentHolder, entriesHolder, formatsHolder;
  IUvraObject* windows = TakeGlobalObject(kHostWindows, windowsHolder);
  MacroValue windowValue;
  if (!windows) platform::MacroRaise(platform::E_POINTER);
  CallDefaultMember(windows, windowValue, {MacroCallArg::Long(ControlLong(values, 1))});
  IUvraObject* window = TakeObject(windowValue, windowHolder);
  IUvraObject* document = GetObjectProperty(window, u"Document", documentHolder);
  IUvraObject* entries = GetObjectProperty(document, u"ContentEntries", entriesHolder);
  IUvraObject* formats = GetObjectProperty(entries, u"ContentFormats", formatsHolder);
  const bool recording = IsMacroRecording();
  MacroValue record;
  record.MakeArray();
  if (recording) {
    const std::u16string caption = GetTextProperty(window, u"Caption");
    SetArrayElement(record, MacroCallArg::Text(caption.c_str()), {MacroCallArg::Long(1)});
  }
  MacroObjectRef currentHolder;
  MacroValue width;
  static_cast<void>(GetPropertyByName(TakeGlobalObject(kHostDocument, currentHolder), u"AverageStandardFontWidth", width));
  const double fontWidth = width.ToDouble();
  for (std::int32_t level = 1; level <= kLevels; ++level) {
    const std::int32_t b = 2 + kLevelStride * (level - 1);
    MacroValue formatValue;
    if (!formats) platform::MacroRaise(platform::E_POINTER);
    // The collection's default member is its Item.
    static_cast<void>(CallMethodByName(formats, u"Item", &formatValue, {MacroCallArg::Long(level)}));
    MacroObjectRef formatHolder;
    IUvraObject* format = TakeObject(formatValue, formatHolder);
    const char16_t* first[] = {u"DisplayContent", u"PageNumberPosition", u"LeaderKind", u"LeaderColor", u"LeaderPosition"};
    for (std::int32_t k = 0; k < 5; ++k) Put(format, first[k], MacroCallArg::Long(ControlLong(values, b + k)));
    const std::int32_t unit = ControlLong(values, b + 7);
    double right = unit == kCharacterUnit ? ControlNumber(values, b + 6) : ControlNumber(values, b + 5);
    if (unit == kCharacterUnit) right *= fontWidth;
    Put(format, u"RightSpace", MacroCallArg::Double(right));
    Put(format, u"PageNumberSize", MacroCallArg::Long(ControlLong(values, b + 8)));
    const std::u16string style = ControlText(values, b + 9);
    Put(format, u"ParagraphStyle", MacroCallArg::Text(style.c_str()));
    if (!recording) continue;
    RecordAt(record, 2, level, MacroCallArg::Long(ControlLong(values, b)));
    const std::int32_t position = ControlLong(values, b + 1);
    RecordAt(record, 3, level, MacroCallArg::Long(position == kPositionRecordedAsZero ? 0 : position));
    RecordAt(record, 4, level, MacroCallArg::Long(ControlLong(values, b + 2)));
    const std::u16string colour = FormatRgbText(static_cast<std::uint32_t>(ControlLong(values, b + 3)));
    RecordAt(record, 5, level, MacroCallArg::Text(colour.c_str()));
    RecordAt(record, 6, level, MacroCallArg::Long(ControlLong(values, b + 4)));
    if (unit == kCharacterUnit) {
      RecordAt(record, 7, level, MacroCallArg::Double(ControlNumber(values, b + 6)));
      RecordAt(record, 8, level, MacroCallArg::Long(kCharacterUnitCode));
    } else {
      RecordAt(record, 7, level, MacroCallArg::Double(RightSpaceInUnit(ControlNumber(values, b + 5), unit)));
      RecordAt(record, 8, level, MacroCallArg::Long(unit + 1));
    }
    RecordAt(record, 9, level, MacroCallArg::Long(ControlLong(values, b + 8)));
    RecordAt(record, 10, level, MacroCallArg::Text(style.c_str()));
  }
  const std::u16string caption = GetTextProperty(window, u"Caption");
  if (recording) RecordMacroCommand(kRecordContents, record);
  MacroObjectRef currentWindow;
  const bool own = caption == GetTextProperty(TakeGlobalObject(kHostWindow, currentWindow), u"Caption");
  if (own) {
    EditorCall(EditorObject::kEdit, u"InsertTableOfContents", nullptr);
  } else {
    EditorCall(EditorObject::kEdit, u"InsertTableOfContents", nullptr, {MacroCallArg::Object(entries)});
  }
}

void MarkContentLines(std::int32_t level) {
  IUvraObject* wait = nullptr;
  try {
    ShowBusyGuidance(kBusyWait);
    wait = CreateWaitCursor();
    const std::int32_t count = EditorLong(EditorObject::kRanges, u"Count");
    {
      LumpedRanges lump(count, kLumpEach);
      for (std::int32_t i = 1; i <= count; ++i) {
        MacroValue range;
        EditorCall(EditorObject::kRanges, u"Item", &range, {MacroCallArg::Long(i)});
        MacroObjectRef rangeHolder, paragraphHolder;
        IUvraObject* paragraph = GetObjectProperty(TakeObject(range, rangeHolder), u"Paragraph", paragraphHolder);
        static_cast<void>(PutPropertyByName(paragraph, u"ContentLine", {MacroCallArg::Long(level)}));
      }
    }
    if (wait) wait->Release();
    wait = nullptr;
    ShowGuidancePanel();
  } catch (const platform::MacroRuntimeError&) {
    if (wait) wait->Release();
    platform::MacroClearLastError();
    Quietly([] { ShowGuidancePanel(); });
    static_cast<void>(ShowWindowLastError());
  }
}

// ---- By name -------------------------------------------------------------------------

void CreateContentsFunction(MacroArgList& args, MacroValue&) {
  const MacroValue* given = args.GetArg(0);
  CreateContents(given ? Dereferenced(*given) : MacroValue::SharedEmpty());
}

void ContentLineFunction(MacroArgList& args, MacroValue&) {
  const MacroValue* given = args.GetArg(0);
  MarkContentLines(given ? ControlLong(Dereferenced(*given), 1) : 0);
}

void IsEditLayoutBoxFunction(MacroArgList&, MacroValue& result) {
  try {
    MacroObjectRef presentHolder, boxHolder, selectionsHolder, frameHolder;
    IUvraObject* box = GetObjectProperty(TakeGlobalObject(u"Present", presentHolder), u"Layoutbox", boxHolder);
    IUvraObject* selections = TakeGlobalObject(u"FrameSelections", selectionsHolder);
    MacroValue frame;
    // With no frame selected there is no first item: that raise is the
    // answer "none", not a failure of the test.
    try {
      if (selections) static_cast<void>(CallMethodByName(selections, u"Item", &frame, {MacroCallArg::Long(1)}));
    } catch (const platform::MacroRuntimeError&) {
      platform::MacroClearLastError();
      frame.Reset();
    }
    const bool inBox = box != nullptr && TakeObject(frame, frameHolder) == nullptr;
    static_cast<void>(result.SetBool(inBox ? 1 : 0));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    result.Reset();
  }
}

// The host runs the text as a program with its arguments, never through a
// shell; a launch that fails shows the caller's message.
void ToolExecFunction(MacroArgList& args, MacroValue&) {
  const std::u16string command = ArgTextOrEmpty(args, 0);
  const std::int32_t message = ArgLongOr(args, 1);
  try {
    CallGlobalFunction(u"System", nullptr, {MacroCallArg::Text(command.c_str())});
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowErrorMessageForCode(static_cast<std::uint32_t>(message), MacroValue::SharedEmpty()));
  }
}

void SgmlPreSearchFunction(MacroArgList& args, MacroValue&) {
  CallShellService(ShellServices().openSgmlSearchDialog, !args.IsArgEmpty(0) && args.GetArg(0)->ToBool() ? 1 : 0);
}

void SummarizePreSearchFunction(MacroArgList& args, MacroValue&) {
  CallShellService(ShellServices().openSummarizeSearchDialog, !args.IsArgEmpty(0) && args.GetArg(0)->ToBool() ? 1 : 0,
                   !args.IsArgEmpty(1) && args.GetArg(1)->ToBool() ? 1 : 0);
}

}  // namespace

void BindContentsCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTECREATECONTENTS", &CreateContentsFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTECONTENTLINE", &ContentLineFunction));
  static_cast<void>(BindLibraryFunction(u"ISEDITLAYOUTBOX", &IsEditLayoutBoxFunction));
  static_cast<void>(BindLibraryFunction(u"OVTOOLEXEC", &ToolExecFunction));
  static_cast<void>(BindLibraryFunction(u"SGMLPRESEARCH", &SgmlPreSearchFunction));
  static_cast<void>(BindLibraryFunction(u"SUMMARIZEPRESEARCH", &SummarizePreSearchFunction));
}

}  // namespace mavo::mavolib
