#include "macro-library/charts/chart_insertion.h"

#include <string>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/charts/chart_access.h"
#include "macro-library/charts/chart_dialog_runner.h"
#include "macro-library/charts/chart_formats_object.h"
#include "macro-library/charts/chart_figure_helpers.h"
#include "macro-library/charts/settings/chart_gallery.h"
#include "macro-library/charts/settings/chart_registry_settings.h"
#include "macro-library/charts/settings/chart_settings_apply.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/frame_setup_commands.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kChartClass[] = u"OV.Chart.1";
constexpr char16_t kCreationDialog[] = u"G作成";
constexpr char16_t kChartProjectFile[] = u"Ovchart.mpj";
constexpr char16_t kProgramFolderKind[] = u"Mavowin8";
constexpr std::uint32_t kNoChartProject = 0x01011454;
constexpr std::uint32_t kNoDocumentWindow = 0x01031482;
constexpr std::uint32_t kNotOneRange = 0x01031324;
constexpr std::uint32_t kNotLineOrBlock = 0x01031325;
constexpr std::int32_t kButtonSet = 1;
constexpr std::int32_t kDesignationKeyMode = 535;
constexpr std::int32_t kTextKeyMode = 1;
constexpr std::int32_t kLineUnit = 2;
constexpr std::int32_t kBlockUnit = 5;
constexpr std::int32_t kDialogConfirmed = 0;
constexpr std::int32_t kDesignated = 1;
// The wizard's end codes and the gallery of a chart format.
constexpr std::int32_t kWizardFinish = 0;
constexpr std::int32_t kWizardNext = 111;
constexpr std::int32_t kWizardBack = 112;
constexpr std::int32_t kFormatGallery = 99;

ChartInsertionState gState;

// The remembered values of the creation dialog: whether the chart is made
// without data of the document.
bool NoSourceData() {
  MacroValue caller, remembered, flag;
  caller.MakeArray();
  SetArrayElement(caller, MacroCallArg::Text(kCreationDialog), {MacroCallArg::Long(1)});
  CallLibraryFunction(u"GETDIALOGDATA", remembered, {MacroCallArg::Array(&caller)});
  if (platform::MacroTypeOf(remembered.tag) != platform::kMacroArray) return false;
  return GetArrayElement(remembered, flag, {MacroCallArg::Long(3), MacroCallArg::Long(1)}) && flag.ToBool();
}

// The frame of a new chart drawn next, each object on the way missing
// ending it quietly.
void EnterChartObjectMake() {
  MacroObjectRef document, setup;
  if (!TakeGlobalObject(kHostDocument, document)) return;
  if (!GetObjectProperty(document.Get(), u"FrameSetup", setup)) return;
  static_cast<void>(CallMethodByName(setup.Get(), u"EnterOLEObjectMake", nullptr, {MacroCallArg::Text(kChartClass)}));
}

// The designated range checked and copied; true when the chart is to be made.
bool TakeDesignatedRange() {
  MacroObjectRef ranges, first;
  if (!TakeGlobalObject(u"Ranges", ranges)) return false;
  if (GetLongProperty(ranges.Get(), u"Count") != 1) {
    static_cast<void>(ShowErrorMessage(kNotOneRange, nullptr, kButtonSet, false));
    return false;
  }
  // The ranges' item by number: the collection has no default member here.
  MacroValue item;
  static_cast<void>(CallMethodByName(ranges.Get(), u"Item", &item, {MacroCallArg::Long(1)}));
  if (!TakeObject(item, first)) return false;
  const std::int32_t unit = GetLongProperty(first.Get(), u"Unit");
  if (unit != kLineUnit && unit != kBlockUnit) {
    static_cast<void>(ShowErrorMessage(kNotLineOrBlock, nullptr, kButtonSet, false));
    return false;
  }
  static_cast<void>(CallMethodByName(ranges.Get(), u"Copy", nullptr));
  ChartCache().sourceRangeUnit = unit;
  return true;
}

bool DesignateAndCopy() {
  static_cast<void>(SetKeyMode(kDesignationKeyMode));
  MacroValue units, prompts, answer;
  units.MakeArray();
  SetArrayElement(units, MacroCallArg::Long(kLineUnit), {MacroCallArg::Long(1)});
  SetArrayElement(units, MacroCallArg::Long(kBlockUnit), {MacroCallArg::Long(2)});
  prompts.MakeArray();
  SetArrayElement(prompts, MacroCallArg::Text(u"グラフの作成元データの始点を指定してください"), {MacroCallArg::Long(1)});
  SetArrayElement(prompts, MacroCallArg::Text(u"グラフの作成元データの終点を指定してください"), {MacroCallArg::Long(2)});
  const MacroCallArg none = MacroCallArg::Empty();
  CallLibraryFunction(u"PLURALRANGEQ", answer,
                      {MacroCallArg::Long(ChartCache().sourceRangeUnit), MacroCallArg::Array(&units), none, none,
                       MacroCallArg::Long(1), none, none, none, none, none, none, none, MacroCallArg::Array(&prompts)});
  const bool make = answer.ToLong() == kDesignated && TakeDesignatedRange();
  MacroValue ended;
  CallLibraryFunction(u"PLURALRANGEEND", ended);
  static_cast<void>(SetKeyMode(kTextKeyMode));
  return make;
}

// The new chart taken out of the document again: the step that made its
// frame is taken back, so that neither an undo nor the edits before the
// insertion bring it back, and those edits stay undoable. Where the log
// kept no such step the object is deleted.
void RemoveNewChart() {
  MacroObjectRef document, objects, frame;
  TakeGlobalObject(kHostDocument, document);
  if (document.Get()) GetObjectProperty(document.Get(), u"OLEObjects", objects);
  if (ChartCache().frame) {
    ChartCache().frame->AddRef();
    frame.Attach(platform::QueryUvraObject(ChartCache().frame), false);
  }
  const std::int32_t before = objects.Get() ? GetLongProperty(objects.Get(), u"Count") : 0;
  if (frame.Get()) static_cast<void>(CallMethodByName(frame.Get(), u"Deactivate", nullptr, {MacroCallArg::Bool(false)}));
  if (document.Get() && GetLongProperty(document.Get(), u"UndoCount") > 0) {
    static_cast<void>(CallMethodByName(document.Get(), u"Undo", nullptr));
  }
  const bool gone = objects.Get() && GetLongProperty(objects.Get(), u"Count") < before;
  if (!gone && frame.Get()) static_cast<void>(CallMethodByName(frame.Get(), u"Delete", nullptr));
}

// The wizard's next page from the step by the end code; 0 for no move.
std::int32_t NextStep(std::int32_t step, std::int32_t code, bool noSourceData, std::int32_t& kind) {
  const auto shortForm = [](std::int32_t gallery) {
    switch (gallery) {
      case 1: case 2: case 3: case 4: case 5: case 6: case 8: case 12: return true;
      default: return false;
    }
  };
  if (code == kWizardNext) {
    switch (step) {
      case 1:
        kind = GetWizardGallery();
        if (kind == kFormatGallery) return 3;
        return kind == 9 || kind == 10 ? 4 : 2;
      case 2:
        if (!noSourceData) return 4;
        return shortForm(GetWizardGallery()) ? 5 : 4;
      case 3: return 4;
      case 4: return 5;
      default: return 0;  // the last page: a next finishes there
    }
  }
  switch (step) {
    case 4: {
      const std::int32_t gallery = GetWizardGallery();
      if (gallery == kFormatGallery) return 3;
      return gallery == 9 || gallery == 10 ? 1 : 2;
    }
    case 3: return 1;
    case 5:
      if (!noSourceData) return 4;
      return shortForm(GetWizardGallery()) ? 2 : 4;
    case 2: return 1;
    default: return 0;
  }
}

// The choices applied with the routine of the furthest page; a chart format
// keeps its own attributes.
void FinishWizard(std::int32_t furthest, std::int32_t kind) {
  FinishChartWizardStep(furthest);
  if (kind != kFormatGallery) {
    MacroObjectRef now;
    ApplyChartDefaultAttributes(GetActiveChartObject(now));
  }
  ClearChartInsertMode();
}

void ChartObjectMadeService(const platform::MacroValueRecord& object) {
  MacroObjectRef item;
  OnChartObjectMade(TakeObject(object, item));
}

}  // namespace

ChartInsertionState& ChartInsertion() { return gState; }
void ResetChartInsertionForTests() { gState = ChartInsertionState{}; }

std::int32_t GetChartInsertMode() { return gState.mode; }
void SetChartInsertMode(std::int32_t mode) { gState.mode = mode; }
void ClearChartInsertMode() { gState.mode = kChartInsertNone; }

void BeginChartInsertion(std::int32_t mode) {
  std::u16string folder;
  GetCommonSetupFolder(automation::MacroStringRef(kProgramFolderKind), folder);
  const std::u16string project = folder + kChartProjectFile;
  if (!CallGlobalBool(u"ExistFile", {MacroCallArg::Text(project.c_str())})) {
    static_cast<void>(ShowErrorMessage(kNoChartProject, nullptr, kButtonSet, false));
    return;
  }
  SetChartInsertMode(mode);
  MacroObjectRef windows;
  if (!TakeGlobalObject(kHostWindows, windows)) return ClearChartInsertMode();
  if (GetLongProperty(windows.Get(), u"Count") < 1) {
    // A mode left behind would make the next chart, made by any route, this one.
    ClearChartInsertMode();
    MacroValue none;
    static_cast<void>(ShowErrorMessageForCode(kNoDocumentWindow, none));
    return;
  }
  MacroValue values, answer;
  values.MakeArray();
  SetArrayElement(values, MacroCallArg::Long(mode), {MacroCallArg::Long(1)});
  const MacroCallArg none = MacroCallArg::Empty();
  CallGlobalFunction(u"OpenDialog", &answer,
                     {MacroCallArg::Text(kCreationDialog), none, none, none, none, none, MacroCallArg::Reference(&values)});
  if (answer.ToLong() != kDialogConfirmed) return ClearChartInsertMode();
  ApplyObjectFrameSetup();
  DesignateChartSource();
}

void DesignateChartSource() {
  MacroObjectRef window;
  if (!TakeGlobalObject(kHostWindow, window)) return ClearChartInsertMode();
  if (!NoSourceData() && !DesignateAndCopy()) return ClearChartInsertMode();
  EnterChartObjectMake();
}

void OnChartObjectMade(platform::IUvraObject* item) {
  if (!item || GetTextProperty(item, u"ProgID") != kChartClass) return;
  MacroObjectRef made, active;
  IUvraObject* object = GetObjectProperty(item, u"Object", made);
  IUvraObject* chart = GetActiveChartObject(active);
  if (!object || !chart || object != chart) return;
  const bool noSource = NoSourceData();
  if (!noSource) {
    ShowChartWaitCursor(true);
    static_cast<void>(CallMethodByName(chart, u"Paste", nullptr));
    ShowChartWaitCursor(false);
  }
  MacroValue gallery;
  GetRegisteredDefaultGallery(gallery);
  static_cast<void>(CallMethodByName(chart, u"xovSetScreenUpdatingMode", nullptr));
  ApplyChartFormatsPath();
  MacroValue format;
  const bool named = GetArrayElement(gallery, format, {MacroCallArg::Text(u"ChartFormat")}) &&
                     platform::MacroTypeOf(format.tag) == platform::kMacroString && !ValueText(format).empty();
  if (named) {
    MacroObjectRef formats, chosen;
    if (IUvraObject* all = GetChartFormatsObject(formats)) {
      const std::u16string name = ValueText(format);
      MacroValue found;
      CallDefaultMember(all, found, {MacroCallArg::Text(name.c_str())});
      static_cast<void>(
          CallMethodByName(chart, u"Gallery", nullptr, {MacroCallArg::Object(TakeObject(found, chosen))}));
    }
  } else {
    // "Format" is the icon of the gallery's row; the gallery maps it to the
    // server's format number.
    MacroValue kind, icon;
    static_cast<void>(GetArrayElement(gallery, kind, {MacroCallArg::Text(u"Gallery")}));
    static_cast<void>(GetArrayElement(gallery, icon, {MacroCallArg::Text(u"Format")}));
    const std::int32_t g = kind.ToLong();
    if (g == 4 || g == 5) static_cast<void>(CallMethodByName(chart, u"ExchangePlotBy", nullptr));
    ApplyChartGallery(chart, g, icon.ToLong());
    ApplyChartDefaultAttributes(chart);
  }
  if (GetChartInsertMode() == kChartInsertWizard) {
    RunChartWizard(noSource);
  } else {
    ClearChartInsertMode();
  }
}

void ApplyChartFormatsPath() {
  MacroValue gallery, path;
  GetRegisteredDefaultGallery(gallery);
  if (!GetArrayElement(gallery, path, {MacroCallArg::Text(u"FullPath")}) ||
      platform::MacroTypeOf(path.tag) != platform::kMacroString || ValueText(path).empty()) {
    return;
  }
  MacroObjectRef formats;
  IUvraObject* all = GetChartFormatsObject(formats);
  const std::u16string text = ValueText(path);
  if (all) static_cast<void>(PutPropertyByName(all, u"FullPath", {MacroCallArg::Text(text.c_str())}));
}

void ApplyChartDefaultAttributes(platform::IUvraObject* chart) {
  if (!chart) return;
  MacroValue attributes;
  GetRegisteredChartAttributes(attributes);
  const auto element = [&attributes](const char16_t* key, MacroValue& out) {
    static_cast<void>(GetArrayElement(attributes, out, {MacroCallArg::Text(key)}));
  };
  MacroValue blanks, color, reference, kanji, alphabet;
  element(u"DisplayBlanksAs", blanks);
  element(u"DefaultColor", color);
  element(u"FontReference", reference);
  element(u"KanjiFont", kanji);
  element(u"AlphabetFont", alphabet);
  static_cast<void>(PutPropertyByName(chart, u"DisplayBlanksAs", {MacroCallArg::Long(blanks.ToLong())}));
  static_cast<void>(PutPropertyByName(chart, u"DefaultColor", {MacroCallArg::Long(color.ToLong())}));
  MacroObjectRef style;
  if (!GetObjectProperty(chart, u"CharStyle", style)) return;
  const std::u16string kanjiName = ValueText(kanji);
  static_cast<void>(PutPropertyByName(style.Get(), u"KanjiFont", {MacroCallArg::Text(kanjiName.c_str())}));
  if (reference.ToLong() == 1) {
    static_cast<void>(PutPropertyByName(style.Get(), u"AlphabetFont", {MacroCallArg::Long(2), MacroCallArg::Long(2)}));
  } else {
    const std::u16string alphabetName = ValueText(alphabet);
    static_cast<void>(PutPropertyByName(style.Get(), u"AlphabetFont", {MacroCallArg::Text(alphabetName.c_str())}));
  }
}

void RunChartWizard(bool noSourceData) {
  MacroObjectRef document;
  if (!TakeGlobalObject(kHostDocument, document)) return;
  MacroObjectRef active;
  IUvraObject* chart = GetActiveChartObject(active);
  MacroValue values;
  values.MakeArray();
  SetArrayElement(values, MacroCallArg::Object(chart), {MacroCallArg::Long(3), MacroCallArg::Long(3)});
  std::int32_t step = 1, furthest = 1;
  std::int32_t kind = noSourceData ? 1 : 0;
  for (;;) {
    SetArrayElement(values, MacroCallArg::Long(1), {MacroCallArg::Long(1)});
    if (step > furthest) furthest = step;
    const std::int32_t code = RunChartWizardStep(step, values);
    if (code == kWizardFinish) {
      return FinishWizard(furthest, kind);
    }
    if (code != kWizardNext && code != kWizardBack) {
      RemoveNewChart();
      // A cancelled wizard leaves no insertion behind for the next chart.
      ClearChartInsertMode();
      return;
    }
    const std::int32_t next = NextStep(step, code, noSourceData, kind);
    if (next == 0 && code == kWizardNext) {
      // Past the last page the wizard ends as if finished there.
      return FinishWizard(furthest, kind);
    }
    if (next != 0) step = next;
    SetArrayElement(values, MacroCallArg::Long(code), {MacroCallArg::Long(3), MacroCallArg::Long(5)});
  }
}

std::int32_t RunChartWizardStep(std::int32_t step, platform::MacroValueRecord& values) {
  static constexpr const char16_t* kPages[] = {u"対話1", u"対話2_1", u"対話2_2", u"対話3", u"対話4"};
  if (step < 1 || step > 5) return kWizardFinish;
  return RunChartDialog(kPages[step - 1], values, false);
}

void FinishChartWizardStep(std::int32_t step) {
  switch (step) {
    case 1: return FinishWizardGallery();
    case 2: return FinishWizardFormat();
    case 3: return FinishWizardChartFormat();
    case 4: return FinishWizardData();
    case 5: return FinishWizardAll();
    default: return;
  }
}

void EnterChartFrameMake() {
  ApplyObjectFrameSetup();
  EnterChartObjectMake();
}

void SaveFrameMakeMode() {
  MacroObjectRef document, setup;
  if (!TakeGlobalObject(kHostDocument, document)) return;
  if (!GetObjectProperty(document.Get(), u"FrameSetup", setup)) return;
  gState.savedFrameMakeMode = GetLongProperty(setup.Get(), u"xovFrameMakeMode");
}

std::int32_t GetSavedFrameMakeMode() { return gState.savedFrameMakeMode; }

void BindChartInsertionServices() {
  HostEventServices().chartInsertionDone = &ChartObjectMadeService;
  ShellServiceSlots& s = ShellServices();
  s.saveFrameMakeMode = &SaveFrameMakeMode;
  s.savedFrameMakeMode = &GetSavedFrameMakeMode;
  s.restartChartObjectMaking = &EnterChartFrameMake;
}

}  // namespace mavo::mavolib
