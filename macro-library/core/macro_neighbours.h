#pragma once
// What running, debugging and managing macros needs of the rooms above the
// core and of their later work, reached through slots the module binds. An
// unbound slot of work not built yet raises "not implemented" (E_NOTIMPL),
// never an empty success. A few services are single calls by name on the
// host's objects that the macro code needs whole now; they stand here in that
// least form until their owner binds its own (noted at each).

#include <cstdint>
#include <initializer_list>
#include <string>

namespace mavo::platform {
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroArgList;
}

namespace mavo::mavolib {

using platform::IUvraObject;

// ---- Bound by their owners; "not implemented" until then ------------------
struct MacroNeighbourSlots {
  // The numbered message box: (message, button set, no-close flag) -> button id.
  std::int32_t (*showErrorMessage)(std::int32_t message, std::int32_t buttons, std::int32_t noClose) = nullptr;
  // The warning mode the object guard sets and restores.
  std::int32_t (*getWarningMode)() = nullptr;
  std::int32_t (*setWarningMode)(std::int32_t mode) = nullptr;
  // The automatic macro run of the start-up's rules: (collection, name,
  // grey-out command id, running kind).
  void (*runAutomaticMacro)(IUvraObject* macros, const char16_t* name, std::int32_t grayId, std::int32_t kind) = nullptr;
  // The close questions of a document's and of the system's macro applications.
  bool (*queryCloseDocumentMacroApps)(IUvraObject* document, std::int32_t quitType) = nullptr;
  bool (*queryCloseSystemMacroApps)(std::int32_t quitType) = nullptr;
  // The system macro file's save: (show flag) -> 0 or a message number.
  std::int32_t (*saveSystemMacroFile)(std::int32_t showFlag) = nullptr;
  // Runs a command by name when it is enabled (name, mode).
  void (*runCommandIfEnabled)(const char16_t* command, std::int32_t mode) = nullptr;
  // A dialog's stored data into its value array (name at element 1).
  void (*restoreDialogData)(platform::MacroValueRecord& dialog) = nullptr;
  // The pending work of the tool-box start-up timer, at once.
  void (*enforceToolBoxInitTimer)() = nullptr;
  // The start-up's state: complete, and the edit-tool mode of the command line.
  std::int32_t (*initComplete)() = nullptr;
  std::int32_t (*editToolMode)() = nullptr;
  // The stationary-manager mode, asked once and kept.
  bool (*isStationaryManagerMode)() = nullptr;
  // A new macro-site object with a reference for the caller, or null.
  IUvraObject* (*createMacroSiteObject)() = nullptr;
  // A system macro library of a kind taken and given back.
  void (*acquireSystemLibrary)(std::int32_t kind) = nullptr;
  void (*releaseSystemLibrary)(std::int32_t kind) = nullptr;
  // Their counts and ranks forgotten at the library object's end.
  void (*forgetSystemLibraryUses)() = nullptr;
  // A macro file's list asked of the macro site: 0 or the start-up's code.
  std::int32_t (*loadMacroList)(const std::u16string& file) = nullptr;
  // The grey-out queue of the host's status object: set or reset each id.
  void (*queueGrayoutIds)(bool set, automation::MacroArgList& ids) = nullptr;
};
MacroNeighbourSlots& MacroNeighbours();

[[nodiscard]] std::int32_t ShowLibraryMessage(std::int32_t message);
[[nodiscard]] std::int32_t GetLibraryWarningMode();
void SetLibraryWarningMode(std::int32_t mode);
void RunAutomaticMacro(IUvraObject* macros, const char16_t* name, std::int32_t grayId, std::int32_t kind);
[[nodiscard]] bool QueryCloseDocumentMacroApps(IUvraObject* document, std::int32_t quitType);
[[nodiscard]] bool QueryCloseSystemMacroApps(std::int32_t quitType);
[[nodiscard]] std::int32_t SaveSystemMacroFile(std::int32_t showFlag);
// The command user interface's RunCommandIfEnabled.
void RunCommandWhenEnabled(const char16_t* command, std::int32_t mode);
void RestoreDialogData(platform::MacroValueRecord& dialog);

// ---- Least forms until their owners bind their own -------------------------
// Nothing waits while no start-up made the tool-box timer's work pending.
void EnforceToolBoxInitTimer();
// 0: only the start-up's completion sets it.
[[nodiscard]] std::int32_t InitComplete();
// 0: only the command line's edit-tool options set it.
[[nodiscard]] std::int32_t EditToolMode();
// The application's IsStationaryManager, asked at each call.
[[nodiscard]] bool IsStationaryManagerMode();
// The macro engine's CreateObject("OV.Macros.1").
[[nodiscard]] IUvraObject* CreateMacroSiteObject();
void AcquireSystemLibrary(std::int32_t kind);
void ReleaseSystemLibrary(std::int32_t kind);
void ForgetSystemLibraryUses();
// The command state's grey-out queue, one id at a time.
void SetGrayoutQueueIds(std::initializer_list<std::int32_t> ids);
void ResetGrayoutQueueIds(std::initializer_list<std::int32_t> ids);
// O.Project.GetMacroFrame("Main").
void PrepareMainMacroFrame(IUvraObject* macro);
// The first window of Windows whose Caption equals caption, with a reference
// for the caller, or null.
[[nodiscard]] IUvraObject* FindWindowByCaption(const std::u16string& caption);

inline constexpr std::int32_t kSystemLibraryMacro = 16;

}  // namespace mavo::mavolib
