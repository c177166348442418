#pragma once
// What the host's events, the start-up menus and the status handlers need of
// rooms that are not built yet and that have no name of their own in the
// library's table: the status-bar, guidance, menu-file and tool-box routines
// of the command user interface, the chart handlers and the help stack (a
// room that has a name, such as the window unload or the ruled-line
// handlers, is called by that name and answers "not done" the same way). Each is a slot its room binds when it lands; an
// unbound slot raises "not done" (E_NOTIMPL) through CallShellService, never
// an empty success. The window-event delegate catches that error as it
// catches every error of its rows.

#include <cstdint>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

struct HostEventServiceSlots {
  // ---- Editor windows and function modes ------------------------------------
  void (*loadEditorWindow)(platform::IUvraObject* window) = nullptr;
  void (*leaveFunctionMode)(std::int32_t mode) = nullptr;
  void (*setWindowModal)(std::int32_t flag) = nullptr;
  void (*setStopClearHelpId)(std::int32_t value) = nullptr;
  void (*showContextShortcutMenu)(std::int32_t count, const platform::MacroValueRecord& arguments) = nullptr;
  // ---- Status bar and guidance ------------------------------------------------
  void (*showGuidanceMessage)(std::int32_t message) = nullptr;
  void (*showWaitGuidance)(std::int32_t mode) = nullptr;
  void (*setRightStatusText)(const std::u16string& text) = nullptr;
  void (*hideRightStatusControl)() = nullptr;
  void (*onRangeStatusChanged)(std::int32_t type, std::int32_t status) = nullptr;
  void (*rangeUnitTextOf)(std::int32_t unit, std::u16string& out) = nullptr;
  void (*setRangeUnit)(std::int32_t unit) = nullptr;
  void (*showRuredKeisenGadgets)(std::int32_t on) = nullptr;
  // The status-bar control's macros from the system project's element.
  void (*attachStatusBarControlMacros)(platform::IUvraObject* control, const char16_t* element) = nullptr;
  // ---- Chart commands ------------------------------------------------------------
  void (*chartFrameActivation)(std::int32_t active, const platform::MacroValueRecord& frame) = nullptr;
  void (*chartInsertionDone)(const platform::MacroValueRecord& object) = nullptr;
  // ---- File commands -----------------------------------------------------------
  // The password inquiry (result a text, anything else when cancelled);
  // unbound, the file commands' FILERMANAGEPASSWORD is asked by name.
  void (*inquirePassword)(const platform::MacroValueRecord& document, platform::MacroValueRecord& result) = nullptr;
  // ---- Help -------------------------------------------------------------------------
  void (*popHelpId)() = nullptr;
  void (*runHelpCommandMessage)(std::int32_t second, std::int32_t viewer) = nullptr;
  // ---- Menu and tool-box files ------------------------------------------------
  void (*createMenuFile)(const std::u16string& path) = nullptr;
  // A project of the kind with a reference for the caller; a negative answer
  // is a failure.
  std::int32_t (*openSettingsProject)(const std::u16string& path, std::int32_t kind, platform::IUvraObject*& project) =
      nullptr;
  // (project, caller code, update): the menu file examined and brought up to
  // date; a project opened again replaces the one the pointer named.
  std::int32_t (*setUpFromProject)(platform::IUvraObject*& project, std::int32_t first, std::int32_t second) = nullptr;
  void (*prepareMenuBars)() = nullptr;
  // A new menu-bar object with a reference for the caller.
  platform::IUvraObject* (*buildMainMenuBar)(std::int32_t pass) = nullptr;
  void (*showMenuBar)() = nullptr;
  std::int32_t (*buildMenubarGrayoutCache)() = nullptr;
  void (*refreshProofreadingFlags)() = nullptr;
  void (*addInPlaceClientMenu)() = nullptr;
  std::int32_t (*loadStartupToolBoxFile)() = nullptr;
  // (project, kind, the wanted read-only state) -> 0 when open so; a project
  // opened again replaces the one the pointer named (its reference passed on).
  std::int32_t (*prepareSettingsFileWrite)(platform::IUvraObject*& project, std::int32_t kind, std::int32_t wanted) =
      nullptr;
  // (project, the file's metadata, the components' changes): the merge
  // table's records of the changed components applied; a file result code.
  std::int32_t (*addQuadMenuEntries)(platform::IUvraObject*& project, platform::MacroValueRecord& metadata,
                                     const platform::MacroValueRecord& changes) = nullptr;
  std::int32_t (*saveSettingsProject)(platform::IUvraObject*& project, platform::MacroValueRecord& metadata,
                                      std::int32_t kind, std::int32_t flags, std::int32_t mask) = nullptr;
  std::int32_t (*addQuadToolBoxEntries)(platform::IUvraObject*& project, platform::MacroValueRecord& metadata,
                                        const platform::MacroValueRecord& changes) = nullptr;
  std::int32_t (*settingsSaveFailed)() = nullptr;
  // The registration check of a kind ended: the update message may show
  // again for it (a new file of the kind had it kept quiet). Optional.
  void (*quadCheckEnded)(std::int32_t kind) = nullptr;
  // The two one-shot flags that add entries for unregistered components too.
  std::int32_t (*quadOneShotFlags)() = nullptr;
  void (*clearQuadOneShotFlags)() = nullptr;
};
HostEventServiceSlots& HostEventServices();

}  // namespace mavo::mavolib
