// The module's C exports, its six class factories and registration, and the
// binding of the rooms' functions: the one file of the module that reaches
// every room, since the module assembles them when it starts.

#include "macro-library/core/library_module.h"

#include <new>
#include <string>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/appshell/addon_packs.h"
#include "macro-library/appshell/app_state_properties.h"
#include "macro-library/appshell/auto_backup.h"
#include "macro-library/appshell/auto_macros.h"
#include "macro-library/appshell/backup_restore.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/appshell/close_window.h"
#include "macro-library/appshell/command_line.h"
#include "macro-library/appshell/dialog_data_table.h"
#include "macro-library/appshell/editor_windows.h"
#include "macro-library/appshell/font_career.h"
#include "macro-library/appshell/full_screen.h"
#include "macro-library/appshell/host_event_services.h"
#include "macro-library/appshell/host_events.h"
#include "macro-library/appshell/key_assigns.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/appshell/language_settings.h"
#include "macro-library/appshell/menu_loop.h"
#include "macro-library/appshell/operation_settings.h"
#include "macro-library/appshell/palettes.h"
#include "macro-library/appshell/printer_objects.h"
#include "macro-library/appshell/quit.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/appshell/prefetch_binding.h"
#include "macro-library/appshell/registry_layer.h"
#include "macro-library/appshell/settings_groups.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/start_state.h"
#include "macro-library/appshell/stationary.h"
#include "macro-library/appshell/startup.h"
#include "macro-library/appshell/startup_interface.h"
#include "macro-library/appshell/timers.h"
#include "macro-library/appshell/unload_release.h"
#include "macro-library/appshell/wait_cursor.h"
#include "macro-library/commandui/compat_input_attributes.h"
#include "macro-library/commandui/compat_mode.h"
#include "macro-library/commandui/library_release.h"
#include "macro-library/commandui/pane_commands.h"
#include "macro-library/commandui/screen_settings.h"
#include "macro-library/commandui/window_setup.h"
#include "macro-library/commandui/char_information.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/command_run.h"
#include "macro-library/commandui/command_state.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/dialogs/dialog_helpers.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/commandui/query_flags.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/operation_object.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/system_libraries.h"
#include "macro-library/commandui/system_macro_elements.h"
#include "macro-library/commandui/system_macro_file.h"
#include "macro-library/charts/chart_activation.h"
#include "macro-library/charts/figure_start_check.h"
#include "macro-library/commandui/toolbox/drawing_buttons.h"
#include "macro-library/commandui/toolbox/toolbox_names.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/message_file.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/editcommands/edit_command_rooms.h"
#include "macro-library/editcommands/function_modes.h"
#include "macro-library/editcommands/keisen/keisen_commands.h"
#include "macro-library/editcommands/frame_commands.h"
#include "macro-library/editcommands/point_designation.h"
#include "macro-library/editcommands/postcard_report.h"
#include "macro-library/editcommands/range_designation.h"
#include "macro-library/editcommands/selection_restore.h"
#include "macro-library/formatcommands/font_information.h"
#include "macro-library/formatcommands/format_command_rooms.h"
#include "macro-library/formatcommands/modal_flag.h"
#include "macro-library/charts/chart_dialog_commands.h"
#include "macro-library/charts/chart_file_checks.h"
#include "macro-library/charts/chart_object_access.h"
#include "macro-library/charts/chart_toolboxes.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/charts/chart_script_services.h"
#include "macro-library/charts/chart_drawing_commands.h"
#include "macro-library/charts/chart_delegate.h"
#include "macro-library/charts/chart_edit_commands.h"
#include "macro-library/charts/drawing/arrow_line_attributes.h"
#include "macro-library/charts/drawing/drawing_settings_records.h"
#include "macro-library/charts/drawing/drawing_state.h"
#include "macro-library/charts/drawing/fill_attributes.h"
#include "macro-library/charts/drawing/simple_drawing_tools.h"
#include "macro-library/charts/datasheet/chart_sheet_state.h"
#include "macro-library/charts/datasheet/data_sheet_functions.h"
#include "macro-library/charts/settings/chart_settings_functions.h"
#include "macro-library/charts/series/series_dialog_functions.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_file_rooms.h"
#include "macro-library/files/file_dialog_state.h"
#include "macro-library/files/file_operation_rooms.h"
#include "macro-library/files/file_settings.h"
#include "macro-library/files/folder_lists.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "macro-library/files/links/hyperlink_jumps.h"
#include "macro-library/files/links/internet_options.h"
#include "macro-library/files/links/link_services.h"
#include "macro-library/files/links/unload_cleanup.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/merge_picture_commands.h"
#include "macro-library/commandui/toolbox/url_combo.h"
#include "macro-library/files/path_helpers.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/error_message.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/ext_converter.h"
#include "macro-library/core/documents.h"
#include "macro-library/core/keisen_samples.h"
#include "macro-library/files/document_object_bodies.h"
#include "macro-library/core/help.h"
#include "macro-library/core/help_services.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_debugging.h"
#include "macro-library/core/macro_execution.h"
#include "macro-library/core/macro_folder.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_management.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_services.h"
#include "macro-library/core/object_errors.h"
#include "macro-library/core/mavo_lib.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/shared_helpers.h"
#include "macro-library/core/shortcut.h"
#include "macro-library/formatcommands/line_break.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/module_exports.h"
#include "platform/com/module_lifetime.h"
#include "platform/com/module_loader.h"
#include "platform/com/object_class.h"

namespace mavo::mavolib {

using platform::HRESULT;

namespace {

// ---- The module's process-wide state --------------------------------------

// Never destroyed: the module's exit runs when static objects may be gone.
platform::ModuleLifetime& Lifetime() {
  alignas(platform::ModuleLifetime) static unsigned char storage[sizeof(platform::ModuleLifetime)];
  static platform::ModuleLifetime* lifetime = new (storage) platform::ModuleLifetime;
  return *lifetime;
}

// ---- The do-nothing names ---------------------------------------------------

void DoNothing(automation::MacroArgList&, automation::MacroValue&) {}

void BindNothingEntries() {
  for (std::int32_t member = 1; member <= static_cast<std::int32_t>(kLibraryNameCount); ++member) {
    const LibraryNameRow* row = LibraryRowOfMember(member);
    if (row->entry == LibraryEntry::kNothing) static_cast<void>(BindLibraryFunction(row->name, &DoNothing));
  }
}

// ---- Factories -------------------------------------------------------------

// A factory class's object, made by its constructor and handed out as its
// dispatch interface.
template <typename T>
HRESULT CreateAutomationObject(const platform::IID& iid, void** out) {
  T* object = new T();
  const HRESULT hr = object->ExternalQueryInterface(iid, out);
  object->ExternalRelease();
  return hr;
}

using Create = HRESULT (*)(const platform::IID& iid, void** out);

struct FactoryClass {
  platform::CLSID clsid;
  const char* progId;
  const char* typeName;
  Create create;
};

// The six classes hosts create by ProgID; the CLSIDs were chosen once.
const FactoryClass kFactoryClasses[] = {
    {{0x7A3D0E20, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "OV.MavoLibrary.1",
     "Mavo Library", &CreateAutomationObject<CMavoLib>},
    {{0x7A3D0E21, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "OV.ErrorMessage.1",
     "Mavo Error Message File", &CreateAutomationObject<CErrMsgFile>},
    {{0x7A3D0E22, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "OV.ExtConvertFile",
     "Mavo External Converter", &CreateAutomationObject<COvExtCnv>},
    {{0x7A3D0E23, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "OV.ShortCut.1",
     "Mavo Shortcut", &CreateAutomationObject<COvShrct>},
    {{0x7A3D0E24, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "Mavo.KeisenTableList.1",
     "Mavo Keisen Table List", &CreateAutomationObject<CKeisenTableNames>},
    {{0x7A3D0E25, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}}, "OV.KeyTable.1",
     "Mavo Key Table", &CreateAutomationObject<CKeyAssigns>},
};
// {7A3D0E2F-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::GUID kLibraryTypeLibId{0x7A3D0E2F, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

class LibraryFactory final : public platform::ComObject<platform::IClassFactory> {
 public:
  explicit LibraryFactory(const FactoryClass& cls) : cls_(cls) {}

  [[nodiscard]] HRESULT CreateInstance(platform::IUnknown* outer, const platform::IID& iid, void** out) override {
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (outer) return platform::CLASS_E_NOAGGREGATION;
    try {
      return cls_.create(iid, out);
    } catch (const std::bad_alloc&) {
      return platform::E_OUTOFMEMORY;
    } catch (...) {
      return platform::E_FAIL;
    }
  }

  [[nodiscard]] HRESULT LockServer(bool lock) override {
    if (lock) {
      Lifetime().Lock();
    } else {
      Lifetime().Unlock();
    }
    return platform::S_OK;
  }

 private:
  const FactoryClass& cls_;
};

// An address of this module alone: the exports may be a host's own.
const char gAnchor = 0;

}  // namespace

platform::ModuleLifetime& LibraryLifetime() { return Lifetime(); }

namespace {

void RestoreFunctionKeyBar() { ShowFunctionKeyBar(0); }

// The messages live in core; the box, the function-key bar and the
// operation counter they use live in the rooms above it.
void BindMessageBoxRooms() {
  MessageBoxServices services;
  services.errorMessageBox = &ShowErrorMessage;
  services.hideFunctionKeyBar = &HideFunctionKeyBar;
  services.restoreFunctionKeyBar = &RestoreFunctionKeyBar;
  services.beginOperation = &BeginOperation;
  services.endOperation = &EndOperation;
  SetMessageBoxServices(services);
  SetLineBreakMover(&AdjustBreakForBrackets);
  BindMessageFunctions();
  BindAlertBoxFunctions();
  BindMessageBoxFunctions();
  BindFunctionKeyBarFunctions();
}

// Running macros shows its numbered messages in the message room's box and
// keeps the warning mode the message functions own.
void BindMacroMessageNeighbours() {
  MacroNeighbourSlots& slots = MacroNeighbours();
  slots.showErrorMessage = [](std::int32_t message, std::int32_t buttons, std::int32_t noClose) {
    return ShowErrorMessage(static_cast<std::uint32_t>(message), nullptr, buttons, noClose != 0);
  };
  slots.getWarningMode = [] { return GetXovWarningMode(); };
  slots.setWarningMode = [](std::int32_t mode) {
    const std::int32_t previous = GetXovWarningMode();
    SetXovWarningMode(mode);
    return previous;
  };
}

// The timers, editor windows, automatic backup, application state,
// activation and full-screen display.
void BindShellFunctions() {
  BindTimerFunctions();
  BindAutoBackupFunctions();
  BindEditorWindowFunctions();
  BindAppStateFunctions();
  BindActivationFunctions();
  BindFullScreenFunctions();
  BindCloseWindowFunctions();
  BindQuitFunctions();
  BindMenuLoopFunctions();
  BindStartStateFunctions();
  BindCommandLineFunctions();
  BindAutoMacroFunctions();
  BindFontCareerFunctions();
  BindSystemMacroFileSave();
  BindBackupRestoreFunctions();
}

// The status bar, guidance, range units, function keys and character
// information serve the shell's events through its slots.
void BindStatusBarRooms() {
  ShellServiceSlots& s = ShellServices();
  s.clearMenuHelp = &ClearMenuHelp;
  s.showBusyGuidance = &ShowBusyGuidance;
  s.showGuidancePanel = &ShowGuidancePanel;
  s.hideStatusBarControl = &HideStatusBarControl;
  s.statusBarGadgetsBuilt = &StatusBarGadgetsBuilt;
  s.setStatusControlText = &SetStatusControlText;
  s.refreshInputModeDisplay = &ShowInsertModeDisplay;
  s.rangeUnitText = [](std::u16string& out) {
    automation::MacroObjectRef document;
    static_cast<void>(RangeUnitName(out, GetLongProperty(TakeGlobalObject(kHostDocument, document), u"UnitRange")));
  };
  s.showPresentStyle = &ShowCharacterSummary;
  s.showCharacterInformation = &ShowCharacterInformation;
  s.clearHelpId = &ClearHelpIdStack;
  s.stopClearHelpId = &StopClearHelpIdFlag;
  s.hideComHistoryControl = &HideCommandHistory;
  s.setDisplayFunctionKey = &SetFunctionKeyBarDisplay;
  s.displayFunctionKey = &FunctionKeyBarShown;
  s.setToolBoxControlText = &SetToolBoxControlText;
  s.setToolBoxControlIcon = [](std::int32_t command, const char16_t* icon) {
    SetToolBoxControlIcon(command, icon ? icon : u"");
  };
  s.clearGuidance = &ClearGuidance;
  BindStatusBarFunctions();
  BindCommandGuidanceFunctions();
  BindRangeUnitFunctions();
  BindCharInformationFunctions();
}

// The start of the macro system, its user interface and operation settings,
// the host's events and the add-on packs.
void BindStartupRooms() {
  HostEventServiceSlots& e = HostEventServices();
  e.setRightStatusText = &SetRightStatusText;
  e.hideRightStatusControl = &HideRightStatusControl;
  e.showWaitGuidance = &SetWaitGuidance;
  e.showGuidanceMessage = &ShowOperationPrompt;
  e.leaveFunctionMode = &EndFunctionModeDisplay;
  e.setWindowModal = [](std::int32_t flag) { SetWindowModal(flag != 0); };
  e.setStopClearHelpId = [](std::int32_t value) { static_cast<void>(SetStopClearHelpId(value)); };
  e.onRangeStatusChanged = &ShowRangeStatus;
  e.rangeUnitTextOf = [](std::int32_t unit, std::u16string& out) { static_cast<void>(RangeUnitName(out, unit)); };
  e.setRangeUnit = [](std::int32_t unit) { static_cast<void>(SetRangeUnit(unit)); };
  e.attachStatusBarControlMacros = &ReadSystemMacrosInto;
  e.popHelpId = &PopHelpId;
  // The message's third number is the help viewer's window; the second is not used.
  e.runHelpCommandMessage = [](std::int32_t, std::int32_t viewer) { RunHelpCommandMessage(viewer); };
  BindStartupFunctions();
  BindStartupInterfaceFunctions();
  BindOperationSettingsFunctions();
  BindHostEventFunctions();
  BindAddOnPackFunctions();
}

// Commands run under the host's status object, and the system libraries
// the macro code loads, live in the command user interface.
void BindCommandRooms() {
  MacroNeighbourSlots& slots = MacroNeighbours();
  slots.runCommandIfEnabled = &RunCommandIfEnabled;
  slots.acquireSystemLibrary = &AcquireSystemLibraryKind;
  slots.releaseSystemLibrary = &ReleaseSystemLibraryKind;
  slots.forgetSystemLibraryUses = &ForgetSystemLibraryState;
  slots.queueGrayoutIds = [](bool set, automation::MacroArgList& ids) {
    if (set) {
      SetGrayoutQueueIds(ids);
    } else {
      ResetGrayoutQueueIds(ids);
    }
  };
  BindStatusBarRooms();
  BindCommandStateFunctions();
  BindCommandRunFunctions();
  BindSystemLibraryFunctions();
}

}  // namespace

namespace {

// A file name as the message boxes insert it.
std::u16string MessageDisplayName(const std::u16string& name) {
  const automation::MacroStringRef text(name.c_str());
  automation::MacroValue value;
  value.SetString(text);
  std::u16string shown;
  MakeDisplayNameForMessage(value, shown);
  return shown;
}

// The file commands' settings, default paths, folder lists, path helpers and
// dialog state.
void BindFileCommandFunctions() {
  SetMessageDisplayNameMaker(&MessageDisplayName);
  BindFileSettingFunctions();
  BindDefaultPathFunctions();
  BindFolderListFunctions();
  BindPathHelperFunctions();
  BindFileDialogStateFunctions();
  BindDocumentFileCommandFunctions();
  BindFileOperationFunctions();
}

}  // namespace

namespace {

// Help and the shared helpers of the core reach the shell's state through
// their slots; running a help command and the Send To folder wait for the
// editing and file commands that own them.
void BindHelpRooms() {
  HelpServiceSlots& slots = HelpServices();
  slots.dialogDataCache = &DialogDataCache;
  slots.functionModeSuspended = &FunctionModeSuspended;
  slots.isApplicationModal = &IsApplicationModal;
  slots.executePointType = [] { return GetGeneralOperationLong(u"ExecutePointType"); };
  slots.setExecutePointType = [](std::int32_t type) { SetGeneralOperationLong(u"ExecutePointType", type); };
  slots.sharedLibraryFolder = [](std::u16string& out) {
    GetCommonSetupFolder(automation::MacroStringRef(u"Ovlib32"), out);
  };
  HelpIdStackServices helpIds;
  helpIds.popHelpId = &PopHelpId;
  helpIds.clearHelpIdStack = &ClearHelpId;
  SetHelpIdStackServices(helpIds);
  BindHelpFunctions();
  BindStationaryFunctions();
}

// The editing commands answer the shell's activation of a waiting
// designation and run the help's commands.
void BindEditCommandRooms() {
  ShellServiceSlots& s = ShellServices();
  s.endRangeDesignation = &SuspendRangeMode;
  s.restartRangeDesignation = &ResumeRangeMode;
  s.endPointDesignation = &SuspendPointMode;
  s.restartPointDesignation = &ResumePointMode;
  s.resumeKeisenMake = &ResumeKeisenDraw;
  s.resumeKeisenModify = &ResumeKeisenLineColumnOperation;
  HelpServiceSlots& help = HelpServices();
  help.runHelpCommand = &RunCommandById;
  help.runHelpCommandWithDesignation = &RunCommandAfterDesignation;
  BindEditCommandFunctions();
  BindModalFlagFunctions();
  // The postcard tools close through the file commands' routine and show
  // after a document is loaded.
  BindPostcardReportFunctions(&ClosePostcardToolsIfUnused);
  LoadServices().refreshPostcardToolBox = &ShowPostcardToolBox;
  // The frame command changes a picture through the file commands' update.
  SetPictureChanger(&UpdatePictureFromDialogData);
}

// The hyperlink and internet-settings libraries' rooms, the address combo
// and the unload of a document window.
void BindLinkRooms() {
  // The drawing tool buttons ask the chart commands whether a figure may start.
  SetFigureStartCheck(&FigureStartCheck2);
  BindHyperlinkBindingFunctions();
  BindHyperlinkJumpFunctions();
  BindUnloadCleanupFunctions();
  BindInternetOptionFunctions();
  BindUrlComboFunctions();
}

}  // namespace

void BindLibraryFunctions() {
  BindNothingEntries();
  BindMacroRecorderFunctions();
  BindMacroExecutionFunctions();
  BindMacroServiceFunctions();
  BindObjectErrorFunctions();
  BindDocumentsFunctions();
  BindDocumentObjectBodies();
  BindMacroDebuggingFunctions();
  BindMacroManagementFunctions();
  BindMacroFolderFunctions();
  SetOperationObjectQuery(&GetOperationObject);
  static_cast<void>(BindLibraryFunction(u"CLEARWAITCURSOR", &ClearWaitCursorFunction));
  static_cast<void>(BindLibraryFunction(u"GETWAITCURSOROBJECT", &GetWaitCursorObjectFunction));
  BindMessageBoxRooms();
  BindMacroMessageNeighbours();
  BindCommandRooms();
  BindRegistryLayerFunctions();
  BindSettingsGroupFunctions();
  BindDialogDataFunctions();
  BindDialogDataStoreFunctions();
  BindValueBoxFunctions();
  BindDialogHelperFunctions();
  BindQueryFlagFunctions();
  BindPaletteFunctions();
  BindLanguageSettingsFunctions();
  BindPrinterObjectFunctions();
  BindShellFunctions();
  BindStartupRooms();
  BindFileCommandFunctions();
  BindKeyModeFunctions();
  BindToolBoxFunctions();
  BindHelpRooms();
  BindWindowSetupFunctions();
  BindScreenSettingsFunctions();
  BindPaneCommandFunctions();
  BindLibraryReleaseFunctions();
  BindCompatModeFunctions();
  BindCompatInputAttributeFunctions();
  BindEditCommandRooms();
  BindLinkRooms();
  BindChartScriptServices();
  BindChartFigureFunctions();
  BindChartDialogCommands();
  BindChartObjectAccessFunctions();
  BindChartActivationServices();
  BindChartToolBoxFunctions();
  BindChartFileCheckFunctions();
  BindArrowLineFunctions();
  BindFillFunctions();
  BindDrawingSettingsFunctions();
  BindSimpleDrawingFunctions();
  BindChartDrawingCommands();
  BindChartEditCommands();
  BindChartDelegate();
  BindDataSheetFunctions();
  BindChartSettingsFunctions();
  BindSeriesDialogFunctions();
  BindFormatCommandFunctions();
}

void RunLibraryStartSteps() {
  // The bind's use keeps the library loaded across the later stages.
  static_cast<void>(BindPrefetchLibrary());
  static_cast<void>(ReportPrefetchStage(kPrefetchStageLibraryObject));
  FillToolBoxBindings();
  // The four runtime values of the tool-box and menu commands and the
  // table-calculation library's handle come with their rooms.
  ResetChartObjectCache();
  ResetFolderMenuStamps();
}

namespace {

// The release steps in their order. A step whose room is not built yet has
// nothing to release and stands as a null row, filled when its room lands.
struct ReleaseStep {
  const char* keeps;
  void (*release)();
};

void ForceReleasePrefetch() { ReleasePrefetchLibrary(1); }

// The message file and the objects the library keeps for reuse.
void ReleaseUnloadCaches() {
  ReleaseLibraryMessageFile();
  // The font information objects go before the font history object.
  ReleaseFontInformationObjects();
  ReleaseCachedObjects();
  ReleaseDocumentFileObjects();
  ReleaseFileOperationObjects();
}

// The shell's own releases: the current file dialog, what the file
// dialogs' scripts left set and the default path they were given.
void ReleaseFileDialogObjects() {
  ReleaseFileDialogState();
  ReleaseFileSettingObjects();
  ForgetDefaultFilePath();
}

// The palette objects, the dialog-data table, the language settings' caches,
// the printer and paper objects, the status bar's wait cursor, which the
// command user interface's release holds, and the start-up's wait cursor.
void ReleaseSettingsObjects() {
  ReleasePaletteObjects();
  ReleaseDialogDataCache();
  ReleaseLanguageSettingsCaches();
  ReleasePrinterObjects();
  ReleaseAppStateObjects();
  ReleaseStatusBarObjects();
  ReleaseStartupWaitCursor();
  ReleaseDrawingState();
}

// The internet-settings library and the stored hyperlink address (the
// hyperlink library goes with the command user interface's step 11).
void ReleaseLinkLibraries() {
  ReleaseInternetSettingsLibrary();
  ReleaseHyperlinkAddress();
}

// The chart cache (with the data editor's held sheet), then the data
// sheet's update-mode holder and kept sheet, the chart settings' objects and
// the cached type lists.
void ReleaseChartObjects() {
  ReleaseChartObjectCache();
  ReleaseChartSheetState();
  ReleaseChartSettingsState();
}

const ReleaseStep kReleaseSteps[] = {
    {"menus and grey-out state", nullptr},
    {"cached objects of the unload release", &ReleaseUnloadCaches},
    {"ruled-line commands", nullptr},
    {"tool boxes", &ReleaseToolBoxObjects},
    {"editing commands", &ReleaseEditCommandObjects},
    {"start-up prefetch library", &ForceReleasePrefetch},
    {"documents collection", &ReleaseDocumentsCollection},
    {"chart object cache", &ReleaseChartObjects},
    {"macro folder", &ReleaseMacroFolder},
    {"help operation dialog", &ReleaseHelpObjects},
    {"table-calculation library", nullptr},
    {"internet-settings library and hyperlink address", &ReleaseLinkLibraries},
    {"macro recorder", &ReleaseMacroRecorder},
    {"system macros", &ReleaseSystemMacros},
    {"shared macro function objects", &ReleaseSharedFunctionObjects},
    {"system library uses", &ForgetSystemLibraryUses},
    {"document-button parameter", &ReleaseDocumentButtonParameter},
    {"command user interface", &ReleaseSettingsObjects},
    {"command user interface's service objects, in their order", &RunCommandUiReleaseSteps},
    {"current file dialog and file-dialog options", &ReleaseFileDialogObjects},
};

}  // namespace

void RunLibraryReleaseSteps() {
  for (const ReleaseStep& step : kReleaseSteps) {
    if (step.release) step.release();
  }
}

}  // namespace mavo::mavolib

namespace {

__attribute__((constructor)) void AttachProcess() { mavo::mavolib::BindLibraryFunctions(); }

__attribute__((destructor)) void DetachProcess() {
  // The values kept in never-destroyed storage would leak with the image.
  mavo::mavolib::ReleasePendingKeisenState();
  mavo::mavolib::ReleaseFullScreenBarList();
  mavo::mavolib::ReleaseRepeatRecord();
  mavo::mavolib::ReleaseDesignationValues();
  mavo::mavolib::ReleaseToolBoxFunctions();
  mavo::mavolib::ReleaseHyperlinkAddress();
  mavo::mavolib::ForgetSystemWindowClass();
  mavo::mavolib::ForgetHelpFileTable();
  mavo::mavolib::ReleaseQuadRegistrationInfo();
  mavo::mavolib::UnbindLibraryFunctions();
}

}  // namespace

extern "C" {

MAVO_EXPORT mavo::platform::HRESULT DllGetClassObject(const mavo::platform::GUID* clsid,
                                                      const mavo::platform::GUID* iid, void** out) {
  using namespace mavo::mavolib;
  if (!out) return mavo::platform::E_POINTER;
  *out = nullptr;
  if (!clsid || !iid) return mavo::platform::E_INVALIDARG;
  for (const FactoryClass& cls : kFactoryClasses) {
    if (!(*clsid == cls.clsid)) continue;
    auto* factory = new (std::nothrow) LibraryFactory(cls);
    if (!factory) return mavo::platform::E_OUTOFMEMORY;
    const mavo::platform::HRESULT hr = factory->QueryInterface(*iid, out);
    factory->Release();
    return hr;
  }
  return mavo::platform::CLASS_E_CLASSNOTAVAILABLE;
}

MAVO_EXPORT mavo::platform::HRESULT DllCanUnloadNow() { return mavo::mavolib::LibraryLifetime().CanUnloadNow(); }

// Registers every factory and answers 0 whatever the registration did.
MAVO_EXPORT mavo::platform::HRESULT DllRegisterServer() {
  using namespace mavo::mavolib;
  const std::string path = mavo::platform::ModulePathOf(&gAnchor);
  for (const FactoryClass& cls : kFactoryClasses) {
    mavo::platform::ControlClassRegistration reg;
    reg.modulePath = path;
    reg.clsid = cls.clsid;
    reg.progId = cls.progId;
    reg.typeName = cls.typeName;
    reg.typeLibId = kLibraryTypeLibId;
    static_cast<void>(mavo::platform::RegisterObjectClass(reg));  // not reported
  }
  return mavo::platform::S_OK;
}

}  // extern "C"
