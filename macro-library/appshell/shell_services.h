#pragma once
// What the timers, the editor windows, automatic backup, activation and the
// full-screen display need of rooms that are not built yet: the tool-box,
// status-bar and guidance functions of the command user interface, the key
// modes, the command line, the file, editing and chart commands. Each is a
// slot the module binds when its room lands; an unbound slot raises "not
// done" (E_NOTIMPL), never an empty success. The command line's start flags
// read 0 until it is built, which is what a start without options gives.

#include <array>
#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

// The button sets the shell's messages ask with: the message's own, and a
// plain OK.
inline constexpr std::int32_t kButtonSetOwn = 1;
inline constexpr std::int32_t kButtonSetPlainOk = 100;

// The sixteen switches of the character-information display, in its order.
using CharacterInformationFlags = std::array<std::int32_t, 16>;

// What the command line says of the SGML document it starts with.
struct SgmlStartRequest {
  std::int32_t flags = 0;  // the pass's SGML flag word
  std::u16string reportTo;
  std::int32_t reportId = 0;
  std::u16string document, dsf, dtd, docType;
};

struct ShellServiceSlots {
  // ---- Command user interface ------------------------------------------------
  void (*refreshDocumentCommandCaption)() = nullptr;
  void (*refreshHyperlinkCommandImages)() = nullptr;
  void (*prepareScreenFonts)() = nullptr;
  void (*loadUserDialogList)() = nullptr;
  // 1 when the tool-box controls are up, 0 when they must be tried again.
  std::int32_t (*initToolBoxControls)() = nullptr;
  void (*refreshToolBoxCommand)() = nullptr;
  void (*refreshToolBoxControlState)() = nullptr;
  void (*showCharacterInformation)(const CharacterInformationFlags& flags) = nullptr;
  void (*applySimpleDrawingSettings)() = nullptr;
  void (*applyFigureDesignationCaption)() = nullptr;
  void (*changeTbxScreenMode)() = nullptr;
  void (*changeTbxScreenType)() = nullptr;
  void (*setTbxCtrlTableParaStyle)() = nullptr;
  void (*prefetchIdleStep)() = nullptr;
  void (*openSgmlSearchDialog)(std::int32_t show) = nullptr;
  void (*openSummarizeSearchDialog)(std::int32_t which, std::int32_t hide) = nullptr;
  void (*applySavedRuredMode)() = nullptr;
  void (*showPresentStyle)(std::int32_t font, std::int32_t point, std::int32_t style) = nullptr;
  void (*showBusyGuidance)(std::int32_t message) = nullptr;
  void (*showGuidancePanel)() = nullptr;
  void (*hideStatusBarControl)(const char16_t* name) = nullptr;
  bool (*statusBarGadgetsBuilt)() = nullptr;
  void (*setStatusControlText)(const char16_t* control, const std::u16string& text) = nullptr;
  void (*clearMenuHelp)() = nullptr;
  void (*refreshInputModeDisplay)() = nullptr;
  void (*rangeUnitText)(std::u16string& out) = nullptr;
  void (*frameDecorationDialogData)(platform::MacroValueRecord& out) = nullptr;
  void (*clearHelpId)() = nullptr;
  std::int32_t (*stopClearHelpId)() = nullptr;
  void (*refreshRuredGadgets)() = nullptr;
  void (*setFunctionModeCaptions)(std::int32_t mode, std::int32_t flag) = nullptr;
  void (*hideComHistoryControl)() = nullptr;
  void (*setDisplayFunctionKey)(std::int32_t flag) = nullptr;
  std::int32_t (*displayFunctionKey)() = nullptr;
  void (*saveNewMacroFile)(const std::u16string& path) = nullptr;
  void (*refreshToolBoxMacroButtons)() = nullptr;
  // The text and the icon of every tool-box control of a command number.
  void (*setToolBoxControlText)(std::int32_t command, const std::u16string& text) = nullptr;
  void (*setToolBoxControlIcon)(std::int32_t command, const char16_t* icon) = nullptr;
  // The tool-box and menu file elements written back (flag 1 at the end).
  void (*writeBackToolBoxMenuElements)(std::int32_t flag) = nullptr;
  void (*clearGuidance)() = nullptr;
  // ---- Key modes ---------------------------------------------------------------
  void (*setKeyMode)(std::int32_t mode) = nullptr;
  void (*loadApplicationKeyTable)() = nullptr;
  std::int32_t (*keyAssignmentSetting)() = nullptr;
  void (*applyKeyAssignment)(std::int32_t style) = nullptr;
  // ---- Start-up and the command line ------------------------------------------
  void (*parseCommandLine)(std::int32_t pass, const std::u16string& line) = nullptr;
  std::int32_t (*openRequested)() = nullptr;
  std::int32_t (*sgmlRequested)() = nullptr;
  std::int32_t (*loadMacroList)(const std::u16string& path) = nullptr;
  // 1 once the automatic-macro runner has run "AutoExec".
  std::int32_t (*autoExecRan)() = nullptr;
  // ---- File commands -------------------------------------------------------------
  void (*markSgmlStart)(std::int32_t flag) = nullptr;
  // The SGML document the command line names, started in a window: true when ready.
  bool (*startSgmlDocument)(const SgmlStartRequest& request) = nullptr;
  bool (*splitHyperlinkOption)(const std::u16string& line) = nullptr;
  // The "OV.Document.1" object, borrowed.
  platform::IUvraObject* (*ovDocumentObject)() = nullptr;
  // A file argument of the command line opened (kind 2) in a window.
  void (*openFileOfCommandLine)(const std::u16string& file, std::int32_t kind) = nullptr;
  // One backed-up document restored into a window of its own: 0 restored,
  // 1-5 failed and reported, 100 stop, notes in bit 0x8000 and 10-15.
  std::int32_t (*restoreBackupItem)(platform::IUvraObject* item, platform::IUvraObject* directory) = nullptr;
  // The wait display of a kind (text and wait cursor), and its end.
  void (*startWaitDisplay)(std::int32_t kind) = nullptr;
  void (*endWaitDisplay)() = nullptr;
  // The deferred start-up step of the editing commands.
  void (*completeStartup)() = nullptr;
  // ---- Editing commands -------------------------------------------------------------
  void (*endRangeDesignation)() = nullptr;
  void (*endPointDesignation)() = nullptr;
  void (*endFrameSelection)() = nullptr;
  void (*resumeKeisenMake)(std::int32_t operation) = nullptr;
  void (*resumeKeisenModify)(std::int32_t execMode) = nullptr;
  void (*restartRangeDesignation)() = nullptr;
  void (*restartPointDesignation)() = nullptr;
  void (*objectFrameMakeSetup)() = nullptr;
  void (*restartFrameSelection)() = nullptr;
  void (*enterLayoutboxMake)() = nullptr;
  void (*checkPostcardToolBox)(std::int32_t flag) = nullptr;
  void (*loadAlbum)(const std::u16string& path) = nullptr;
  // The string search: reset, run forward (0 when not found; code in and
  // out), and the handling of a text not found.
  void (*resetStringSearch)() = nullptr;
  std::int32_t (*searchStringForward)(const std::u16string& text, std::int32_t& code, std::int32_t flag1,
                                      std::int32_t flag2) = nullptr;
  void (*searchNotFound)(const std::u16string& text) = nullptr;
  // A saved KEB document handed to the edit-tool library with its edit
  // parameter, title and path.
  void (*registerKebDocument)(const std::u16string& param, const std::u16string& title,
                              const std::u16string& path) = nullptr;
  // ---- Formatting commands ---------------------------------------------------------
  // The dialog of a character decoration's command (588-598).
  void (*runDecorationCommand)(std::int32_t command) = nullptr;
  // ---- Chart commands -----------------------------------------------------------------
  void (*saveFrameMakeMode)() = nullptr;
  std::int32_t (*savedFrameMakeMode)() = nullptr;
  void (*restartChartObjectMaking)() = nullptr;
  void (*restartFigureDrawing)() = nullptr;
  void (*refreshActiveChartState)() = nullptr;
  // Chart editing carried across a switch of document windows.
  void (*reactivateActiveChart)() = nullptr;
  void (*deactivateChartFrame)() = nullptr;
};
ShellServiceSlots& ShellServices();

// Calls the slot, or raises "not done" when its room has not bound it.
template <typename R, typename... P, typename... A>
R CallShellService(R (*slot)(P...), A&&... args);

[[noreturn]] void RaiseShellServiceNotDone();

template <typename R, typename... P, typename... A>
R CallShellService(R (*slot)(P...), A&&... args) {
  if (!slot) RaiseShellServiceNotDone();
  return slot(static_cast<A&&>(args)...);
}

// A global of the host that stands for the current window or document is
// there only while it answers that member (a stand-in with nothing behind
// it knows none).
[[nodiscard]] bool IsHostObjectPresent(platform::IUvraObject* object, const char16_t* member);

// The start flags: 0 while the command line has not bound them.
[[nodiscard]] std::int32_t OpenRequested();
[[nodiscard]] std::int32_t SgmlRequested();

}  // namespace mavo::mavolib
