#pragma once
// The small routines the menu, tool-box and file commands stand on: whether
// a path is a file or a folder, project files opened through the host's
// Projects with a retry while another process holds them, the host's
// failures turned into file result codes, elements of the system project and
// of project files by name, the host's menu and tool-bar collections, and
// command names, identifiers, captions and help texts from the host's status
// object. Everything goes by member name; what the host raises passes on
// unless a routine says it catches it.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {
class IUvraObject;
class MacroRuntimeError;
}  // namespace mavo::platform

namespace mavo::automation {
class MacroObjectRef;
class MacroStringRef;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

using platform::IUvraObject;

// ---- File result codes -----------------------------------------------------
inline constexpr std::int32_t kFileResultOk = 0;
inline constexpr std::int32_t kFileResultNotFound = -1;
inline constexpr std::int32_t kFileResultPathNotFound = -2;
inline constexpr std::int32_t kFileResultFileError = -3;
inline constexpr std::int32_t kFileResultMergeTableInvalid = -11;
inline constexpr std::int32_t kFileResultElementMissing = -13;
inline constexpr std::int32_t kFileResultOutOfMemory = -21;
inline constexpr std::int32_t kFileResultResource = -22;
inline constexpr std::int32_t kFileResultBusy = -31;
inline constexpr std::int32_t kFileResultWriteRefused = -32;
inline constexpr std::int32_t kFileResultAccess = -33;
inline constexpr std::int32_t kFileResultDisk = -34;
inline constexpr std::int32_t kFileResultOther = -99;
inline constexpr std::int32_t kFileResultNotSubMenu = -255;

// The file states' "TYPE".
inline constexpr std::int32_t kPathTypeFile = 1;
inline constexpr std::int32_t kPathTypeFolder = 2;

// Project kinds of GetProjectElement, and its sources.
inline constexpr std::int32_t kProjectMenuFile = 1;
inline constexpr std::int32_t kElementFromSystemProject = 0;
inline constexpr std::int32_t kElementFromProjectFile = 1;

// The names the host's runtime errors are sorted by, and the numbers they
// carry, as the file routines tell them apart.
inline constexpr char16_t kResourceErrorClass[] = u"ResourceError";
inline constexpr char16_t kBusyErrorClass[] = u"BusyError";
inline constexpr char16_t kNotFoundErrorClass[] = u"NotFoundError";
inline constexpr char16_t kFileErrorClass[] = u"FileError";
inline constexpr char16_t kAccessErrorClass[] = u"PermissionError";
inline constexpr char16_t kDiskErrorClass[] = u"DiskError";

// ---- Paths ---------------------------------------------------------------------
// 1 when the path (one final separator ignored) exists and its file state's
// "TYPE" is type, else 0. A file state that cannot be read answers 0.
[[nodiscard]] int IsExistingPathOfType(std::u16string_view path, std::int32_t type);
[[nodiscard]] int IsExistingFile(std::u16string_view path);

// ---- Project files -------------------------------------------------------------
void GetToolBoxFilePath(automation::MacroStringRef& out);
void GetMenuFilePath(automation::MacroStringRef& out);
// Projects.Open(path, mode) into project (an object on success, empty on
// failure): 0, -32 for a read-only file in the write modes 0 and 3 (the host
// not asked), -31 when the file stayed busy for four tries a second apart,
// else MapRuntimeError's code. kind is not used.
[[nodiscard]] std::int32_t OpenProjectFile(std::u16string_view path, std::int32_t mode, std::int32_t kind,
                                           automation::MacroValue& project);
// The project a holder holds (borrowed), null for none or Nothing.
[[nodiscard]] IUvraObject* HeldObject(const automation::MacroValue& project);
// The held project's Close (a failure of it cleared), the holder emptied.
void CloseHeldProject(automation::MacroValue& project);
// The code of a failure the host raised: by its class and its number.
[[nodiscard]] std::int32_t MapRuntimeError(const platform::MacroRuntimeError& error);
// The element's Get into element: 0, -13 when the element is missing, or
// OpenProjectFile's code. source 1 opens the menu file (kind 1) or the
// tool-box file into project when it holds nothing; a project opened here is
// closed when the element is missing, one the caller gave is left open.
[[nodiscard]] std::int32_t GetProjectElement(automation::MacroValue& element, std::u16string_view name,
                                             std::int32_t kind, std::int32_t source, automation::MacroValue& project);
// The item of highest index whose Name equals name exactly: 1 with it in
// element, else 0 with element empty.
[[nodiscard]] int FindElementByName(IUvraObject* collection, std::u16string_view name,
                                    automation::MacroObjectRef& element);
// how 1 calls the item's Delete, any other the collection's Remove(name): 1
// done, 0 not found.
[[nodiscard]] int DeleteProjectElement(IUvraObject* collection, std::u16string_view name, std::int32_t how);

// ---- Host collections: into holder, null when the host gives none ------------------
IUvraObject* GetSystemProject(automation::MacroObjectRef& holder);
void GetSystemProjectCaption(automation::MacroValue& caption);
IUvraObject* GetSystemProjectElements(automation::MacroObjectRef& holder);
IUvraObject* GetToolBarsObject(automation::MacroObjectRef& holder);
IUvraObject* GetMenuBarsObject(automation::MacroObjectRef& holder);
IUvraObject* GetApplicationToolBars(automation::MacroObjectRef& holder);
IUvraObject* GetApplicationMenuBars(automation::MacroObjectRef& holder);
IUvraObject* GetMenus(IUvraObject* menuOwner, automation::MacroObjectRef& holder);

// ---- The status object's names ---------------------------------------------------
[[nodiscard]] std::u16string GetControlNameById(std::int32_t id);
[[nodiscard]] std::u16string GetCommandNameById(std::int32_t id);
[[nodiscard]] std::int32_t GetCommandIdByName(std::u16string_view name);
[[nodiscard]] std::int32_t GetCommandIdByControlName(std::u16string_view name);
[[nodiscard]] std::u16string GetMenuCaptionById(std::int32_t id);
[[nodiscard]] std::u16string GetHelpTextById(std::int32_t id);
[[nodiscard]] std::int32_t GetHelpContextIdById(std::int32_t id);

}  // namespace mavo::mavolib
