/*
 * Walks the application's tool bars, files each control in the binding table under its command
 * number, and then sets controls through those lists. BuildControlTable has to run before the
 * setters can reach anything, and it keeps one reference for each linked control until
 * FreeControlTable gives it back. The drawing refreshes go the other way round: they read the
 * values of the simple-drawing dialog and turn them into button icons and picker indexes. Both
 * paths meet in SetToolBoxControlIndex and SetToolBoxControlIcon, which address controls by
 * command number alone.
 */
#include "macro-library/commandui/toolbox/control_lists.h"

#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_controls.h"
#include "macro-library/commandui/library_utilities.h"
#include "macro-library/commandui/toolbox/size_lists_data.h"
#include "macro-library/commandui/toolbox/toolbox_access.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;
using platform::MacroValueRecord;

namespace {

constexpr std::int32_t kFontNameCombo = 221;
constexpr std::int32_t kLineStylePicker = 427;
constexpr std::int32_t kLineSizePicker = 428;
constexpr std::int32_t kArrowPicker = 429;
constexpr char16_t kSimpleDrawing[] = u"簡易作図";

// The entry of the number whether or not the table is in use yet.
ToolBoxBinding* EntryOf(std::int32_t command) {
  for (ToolBoxBinding& entry : ToolBoxBindings()) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

// The references the build added: the table's lists borrow, and a list a
// caller filled itself holds none of ours.
std::vector<platform::IUvraObject*>& Held() {
  // A function-local static is built at first use, so the list exists whenever Link or
  // FreeControlTable asks for it.
  static std::vector<platform::IUvraObject*> held;
  return held;
}

// The reference taken here is paired with the Release in FreeControlTable. Controls A, B and C
// linked in that order end up as A, C, B: the first one keeps the head and each later one goes in
// behind it.
void Link(ToolBoxBinding& entry, platform::IUvraObject* control) {
  control->AddRef();
  Held().push_back(control);
  if (entry.controls.empty()) {
    entry.controls.push_back(control);
  } else {
    entry.controls.insert(entry.controls.begin() + 1, control);
  }
}

// The simple-drawing dialog's values, or false when its data has none.
bool SimpleDrawingValues(MacroValue& values) {
  MacroValue request;
  request.MakeArray();
  const MacroCallArg name = MacroCallArg::Text(kSimpleDrawing);
  SetArrayElement(request, name, {MacroCallArg::Long(platform::MacroArrayLowerBound(request))});
  MacroValue data;
  // The request is an array holding just the dialog's name. In the answer the values are the
  // second element, itself an array, and any other shape makes the function return false.
  CallGlobalFunction(u"GetDialogData", &data, {MacroCallArg::Array(&request)});
  if (platform::MacroTypeOf(data.tag) != platform::kMacroArray) return false;
  return GetArrayElement(data, values, {MacroCallArg::Long(platform::MacroArrayLowerBound(data) + 1)}) != 0 &&
         platform::MacroTypeOf(values.tag) == platform::kMacroArray;
}

// The offset counts from the array's lower bound. An element that exists but is Empty is treated
// like a missing one, so callers never convert an Empty value to a number.
bool Element(const MacroValueRecord& values, std::int32_t offset, MacroValue& out) {
  return GetArrayElement(values, out, {MacroCallArg::Long(platform::MacroArrayLowerBound(values) + offset)}) != 0 &&
         out.Type() != platform::kMacroEmpty;
}

// One cascade button: its command number, where its value sits in the dialog's values, and the
// icon names. The value picks names[value - first]; shorter lists are padded with null.
struct CascadeRow {
  std::int32_t control, offset;
  std::int32_t first;  // the value of names[0]
  const char16_t* names[4];
};

constexpr CascadeRow kCascades[] = {
    {433, 26, 1, {u"図形指定(ﾎﾞｯｸｽ囲)", u"図形指定(ﾎﾞｯｸｽ掛)", nullptr, nullptr}},
    {404, 27, 0, {u"長方形", u"長方形(角丸め)", nullptr, nullptr}},
    {409, 28, 1, {u"円", u"円(1/2円)", u"円(1/4円)", nullptr}},
    {416, 29, 1, {u"楕円", u"楕円(上下1/2楕円)", u"楕円(左右1/2楕円)", u"楕円(1/4楕円)"}},
};

void InitControlTableFunction(MacroArgList&, MacroValue&) { BuildControlTable(); }
void CascadeDataFunction(MacroArgList&, MacroValue&) { RefreshDrawingCascadeButtons(); }

}  // namespace

// The lists are cleared before any Release, so no entry points at a control that may be gone.
// Swapping the held list out first means that a Release which leads back here finds nothing left
// to release twice.
void FreeControlTable() {
  for (ToolBoxBinding& entry : ToolBoxBindings()) entry.controls.clear();
  std::vector<platform::IUvraObject*> held;
  held.swap(Held());
  for (platform::IUvraObject* control : held) control->Release();
}

void BuildControlTable() {
  // Without this a second build would link each control again and hold a further reference to it.
  FreeControlTable();
  try {
    MacroObjectRef statusHolder, barsHolder;
    IUvraObject* status = TakeGlobalObject(kHostMavoStatus, statusHolder);
    IUvraObject* bars = GetApplicationToolBars(barsHolder);
    const std::int32_t n = ToolBarCount(bars);
    // The host's collections count from 1, hence the inclusive upper bounds here and for the
    // controls below.
    for (std::int32_t i = 1; i <= n; ++i) {
      MacroObjectRef barHolder, controlsHolder;
      IUvraObject* controls = GetObjectProperty(ToolBarAt(bars, i, barHolder), u"Controls", controlsHolder);
      const std::int32_t count = controls ? GetLongProperty(controls, u"Count") : 0;
      for (std::int32_t k = 1; k <= count; ++k) {
        MacroValue item;
        static_cast<void>(CallMethodByName(controls, u"Item", &item, {MacroCallArg::Long(k)}));
        MacroObjectRef controlHolder;
        IUvraObject* control = TakeObject(item, controlHolder);
        if (!control) continue;
        const std::u16string name = GetTextProperty(control, u"Name");
        MacroValue id;
        static_cast<void>(CallMethodByName(status, u"GetCommandID", &id,
                                           {MacroCallArg::Text(name.c_str()), MacroCallArg::Long(2)}));
        // An Empty answer is looked up as command 0. Controls whose number has no entry are passed
        // over.
        if (ToolBoxBinding* entry = EntryOf(id.Type() == platform::kMacroEmpty ? 0 : id.ToLong())) {
          Link(*entry, control);
        }
      }
    }
  } catch (const platform::MacroRuntimeError&) {
    // A runtime error ends the walk but not the build: controls linked so far stay linked, and the
    // font tables below are still set.
    platform::MacroClearLastError();
  }
  // Has to follow the linking, because it reads the list of entry 221, which is empty until then.
  SetFontCareerTables();
}

// The match is exact, including case and character width, and the search stops at the first bar
// that has the name.
bool ToolBarExists(std::u16string_view name) {
  MacroObjectRef barsHolder;
  IUvraObject* bars = GetApplicationToolBars(barsHolder);
  const std::int32_t n = ToolBarCount(bars);
  for (std::int32_t i = 1; i <= n; ++i) {
    MacroObjectRef bar;
    if (GetTextProperty(ToolBarAt(bars, i, bar), u"Name") == name) return true;
  }
  return false;
}

void SetFontCareerTables() {
  ToolBoxBinding* entry = EntryOf(kFontNameCombo);
  // With no font-name combo on any bar the career object is not even asked for.
  if (!entry || entry->controls.empty()) return;
  MacroValue career;
  CallLibraryFunction(u"GETFONTCAREEROBJ", career);
  MacroObjectRef holder;
  IUvraObject* object = TakeObject(career, holder);
  // All the combos get the same object, so they share one career table.
  for (IUvraObject* control : entry->controls) PutObject(control, u"CareerTable", object);
}

void FillFontSizeList(IUvraObject* combo) {
  if (!combo) return;
  // Emptying first keeps a repeated fill from doubling the list; the combo ends up with 標準
  // followed by the sizes.
  static_cast<void>(CallMethodByName(combo, u"RemoveAll", nullptr));
  static_cast<void>(CallMethodByName(combo, u"AddTail", nullptr, {MacroCallArg::Text(u"標準")}));
  for (const char16_t* size : kSizeTextsPoints) {
    static_cast<void>(CallMethodByName(combo, u"AddTail", nullptr, {MacroCallArg::Text(size)}));
  }
}

// Does nothing until the tool box is ready, or when the command has no entry, so callers need not
// check either.
void SetToolBoxControlIndex(std::int32_t command, std::int16_t index) {
  if (!IsToolBoxReady()) return;
  ToolBoxBinding* entry = FindToolBoxControlEntry(command);
  if (!entry) return;
  for (IUvraObject* control : entry->controls) {
    if (command == kLineStylePicker) {
      static_cast<void>(PutPropertyByName(control, u"LineStyle", {MacroCallArg::Short(index)}));
    } else {
      static_cast<void>(CallMethodByName(control, u"SetFocusIndex", nullptr, {MacroCallArg::Short(index)}));
    }
  }
}

void SetLineSizeIndex(std::int16_t index) { SetToolBoxControlIndex(kLineSizePicker, index); }
void SetArrowIndex(std::int16_t index) { SetToolBoxControlIndex(kArrowPicker, index); }
void SetLineStyleIndex(std::int16_t index) { SetToolBoxControlIndex(kLineStylePicker, index); }

// The widths are compared exactly, so only values equal to these literals get an index of their
// own: 0.4 gives 3, while 0.3 or 0.41 gives 5, the same as any other free width.
std::int16_t LineSizeIndexOfWidth(double width) {
  if (width == 0.0) return 1;
  if (width == 0.2) return 2;
  if (width == 0.4) return 3;
  if (width == 0.8) return 4;
  return 5;
}

void RefreshLineStyleControls() {
  MacroValue values;
  if (!SimpleDrawingValues(values)) return;
  MacroValue arrow, style, width;
  // All three values are read before any control is set, so a missing one leaves the three pickers
  // as they were instead of half updated.
  if (!Element(values, 6, arrow) || !Element(values, 8, style) || !Element(values, 9, width)) return;
  SetLineSizeIndex(LineSizeIndexOfWidth(width.ToDouble()));
  // The stored arrow counts from 0 and the picker index from 1, so a stored 0 selects index 1. The
  // style is passed on unchanged.
  SetArrowIndex(static_cast<std::int16_t>(arrow.ToLong() + 1));
  SetLineStyleIndex(static_cast<std::int16_t>(style.ToLong()));
}

void RefreshDrawingCascadeButtons() {
  MacroValue values;
  if (!SimpleDrawingValues(values)) return;
  // A value outside a button's list keeps the name the button before it got.
  const char16_t* name = kSimpleDrawing;
  for (const CascadeRow& row : kCascades) {
    MacroValue value;
    // A missing value ends the refresh here: buttons of earlier rows keep their new icons, and the
    // line pickers are not touched.
    if (!Element(values, row.offset, value)) return;
    const std::int32_t at = value.ToLong() - row.first;
    // For button 409 a value of 2 gives at = 1 and the icon 円(1/2円). For 433, the first row, a
    // value of 0 gives at = -1, so the button shows 簡易作図, the name the loop started with.
    if (at >= 0 && at < 4 && row.names[at]) name = row.names[at];
    SetToolBoxControlIcon(row.control, name);
  }
  RefreshLineStyleControls();
}

void BindControlListFunctions() {
  static_cast<void>(BindLibraryFunction(u"INITTBXCTRLTABLE", &InitControlTableFunction));
  static_cast<void>(BindLibraryFunction(u"GETCASCADEDATA", &CascadeDataFunction));
}

}  // namespace mavo::mavolib
