#pragma once
// Class and type-library registration, kept in the settings store's classes
// root in the registry's own shape:
//   CLSID\{clsid}                    (default) type name
//     InprocServer32                 (default) module path
//     ProgID                         (default) ProgID
//     MiscStatus                     (default) "0"; subkey "1" (default) status in decimal
//     TypeLib                        (default) {libid}
//     Version                        (default) "major.minor"
//     Control, ToolboxBitmap32       (default) "module path, bitmap id"
//   <ProgID>                         (default) type name
//     CLSID                          (default) {clsid}
//   TypeLib\{libid}\<major>.<minor>  (version numbers in hex)
//     (default) name; FLAGS "0"; 0\win32 path; HELPDIR folder of the path

#include "platform/com/guid.h"
#include "platform/com/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::platform {

inline constexpr std::string_view kClsidKey = "CLSID";
inline constexpr std::string_view kTypeLibKey = "TypeLib";
inline constexpr std::string_view kInprocServerKey = "InprocServer32";
inline constexpr std::string_view kProgIdKey = "ProgID";
inline constexpr std::string_view kMiscStatusKey = "MiscStatus";
inline constexpr std::string_view kVersionKey = "Version";
inline constexpr std::string_view kControlKey = "Control";
inline constexpr std::string_view kToolboxBitmapKey = "ToolboxBitmap32";
inline constexpr std::string_view kInsertableKey = "Insertable";
inline constexpr std::string_view kThreadingModelValue = "ThreadingModel";

// Registration flags of a control class.
inline constexpr std::uint32_t kRegInsertable = 0x1;
inline constexpr std::uint32_t kRegApartmentThreading = 0x2;

struct ControlClassRegistration {
  std::string modulePath;  // absolute
  CLSID clsid;
  std::string progId;
  std::string typeName;
  std::uint32_t miscStatus = 0;
  GUID typeLibId;
  std::uint16_t versionMajor = 1;
  std::uint16_t versionMinor = 0;
  std::uint32_t flags = 0;  // kReg...
  int toolboxBitmapId = 1;
};

// Replaces any earlier registration of the class and of the ProgID.
// E_INVALIDARG for an empty module path or a ProgID that is empty or holds
// '\\'; a failed registry write gives its code as an HRESULT.
[[nodiscard]] HRESULT RegisterControlClass(const ControlClassRegistration& reg);
// Removes the class and the ProgID (the ProgID only while it names this
// class); REGDB_E_CLASSNOTREG when neither was registered.
[[nodiscard]] HRESULT UnregisterClass(const CLSID& clsid, std::string_view progId);

[[nodiscard]] HRESULT RegisterTypeLibrary(const GUID& libid, std::uint16_t major, std::uint16_t minor, std::string_view name,
                            std::string_view path);
// TYPE_E_REGISTRYACCESS when that version is not registered.
[[nodiscard]] HRESULT UnregisterTypeLibrary(const GUID& libid, std::uint16_t major, std::uint16_t minor);

// CO_E_CLASSSTRING for an unknown ProgID.
[[nodiscard]] HRESULT CLSIDFromProgID(std::string_view progId, CLSID& out);
// REGDB_E_CLASSNOTREG when the class or its ProgID is not registered.
[[nodiscard]] HRESULT ProgIDFromCLSID(const CLSID& clsid, std::string& out);
// The class's in-process module; REGDB_E_CLASSNOTREG when not registered.
[[nodiscard]] HRESULT InprocServerPath(const CLSID& clsid, std::string& out);

}  // namespace mavo::platform
