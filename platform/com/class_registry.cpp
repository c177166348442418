/*
 * Writes, reads and deletes class and type-library registrations under the classes root of the
 * settings store. Both registering functions delete the key tree they are about to fill, then send
 * their values through one Writer, which skips all further writes after a failure. The lookups
 * build their paths with the same Join and key names, so a path changed on the writing side must
 * change on the reading side too. Nothing is rolled back: a registration that fails midway leaves
 * the keys written before it.
 */
#include "platform/com/class_registry.h"

#include "platform/settings/ansi_name.h"
#include "platform/settings/registry_key.h"

#include <cstdio>

namespace mavo::platform {

namespace {

// A registry code as the HRESULT the registry's callers see.
HRESULT FromRegResult(RegResult r) {
  // The code goes into the low 16 bits unmasked, so 5 becomes 0x80070005, while a code above
  // 0xFFFF would spill into the upper half.
  return r == ERROR_SUCCESS ? S_OK : MakeResult(0x80070000u | static_cast<std::uint32_t>(r));
}

// The separator is added only once there is text before it, so a leading empty part adds nothing,
// but a later empty part still gets its backslash.
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) {
    if (!out.empty()) out.push_back('\\');
    out += p;
  }
  return out;
}

std::string ClassKeyPath(const CLSID& clsid) { return Join({kClsidKey, GuidToString(clsid)}); }

// Hexadecimal, so version 1.10 is named "1.a", unlike the decimal Version value of a class. The
// longest name, "ffff.ffff", needs 10 of the 16 bytes with its terminator.
std::string TypeLibVersionName(std::uint16_t major, std::uint16_t minor) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%x.%x", major, minor);
  return buf;
}

// Collects the first failure of a run of registry writes.
class Writer {
 public:
  void Default(std::string_view path, std::string_view value) { Set(path, "", value); }
  // The key is created anew for each value, so several calls may name the same path, as those for
  // the module path and its threading model do.
  void Set(std::string_view path, std::string_view name, std::string_view value) {
    if (result_ != ERROR_SUCCESS) return;
    RegistryKey key;
    result_ = RegistryKey::Create(RegistryRoot::ClassesRoot, path, key);
    if (result_ == ERROR_SUCCESS) result_ = key.SetString(name, value);
  }
  void Key(std::string_view path) {
    if (result_ != ERROR_SUCCESS) return;
    RegistryKey key;
    result_ = RegistryKey::Create(RegistryRoot::ClassesRoot, path, key);
  }
  RegResult result() const { return result_; }

 private:
  RegResult result_ = ERROR_SUCCESS;
};

RegResult DeleteTree(std::string_view path) { return RegistryKey::Root(RegistryRoot::ClassesRoot).DeleteSubKey(path); }

RegResult ReadDefault(std::string_view path, std::string& out) {
  RegistryKey key;
  if (RegResult r = RegistryKey::Open(RegistryRoot::ClassesRoot, path, key); r != ERROR_SUCCESS) return r;
  return key.GetString("", out);
}

// The ProgID is used as a key path directly under the root and is also deleted as a tree, so a
// backslash in it would reach into the subkeys of some other key.
bool ValidProgId(std::string_view progId) {
  return !progId.empty() && FindAnsiChar(progId, '\\') == std::string_view::npos;
}

}  // namespace

HRESULT RegisterControlClass(const ControlClassRegistration& reg) {
  if (reg.modulePath.empty() || !ValidProgId(reg.progId)) return E_INVALIDARG;
  const std::string cls = ClassKeyPath(reg.clsid);
  // A fresh registration: nothing of an earlier one (say its Insertable key) stays.
  DeleteTree(cls);
  // The results of both deletions are ignored, because on a first registration there is nothing to
  // delete.
  DeleteTree(reg.progId);

  Writer w;
  w.Default(cls, reg.typeName);
  w.Default(Join({cls, kInprocServerKey}), reg.modulePath);
  if (reg.flags & kRegApartmentThreading) w.Set(Join({cls, kInprocServerKey}), kThreadingModelValue, "Apartment");
  w.Default(Join({cls, kProgIdKey}), reg.progId);
  w.Default(Join({cls, kMiscStatusKey}), "0");
  w.Default(Join({cls, kMiscStatusKey, "1"}), std::to_string(reg.miscStatus));
  w.Default(Join({cls, kTypeLibKey}), GuidToString(reg.typeLibId));
  w.Default(Join({cls, kVersionKey}), std::to_string(reg.versionMajor) + "." + std::to_string(reg.versionMinor));
  w.Key(Join({cls, kControlKey}));
  w.Default(Join({cls, kToolboxBitmapKey}), reg.modulePath + ", " + std::to_string(reg.toolboxBitmapId));
  if (reg.flags & kRegInsertable) w.Key(Join({cls, kInsertableKey}));

  w.Default(reg.progId, reg.typeName);
  w.Default(Join({reg.progId, kClsidKey}), GuidToString(reg.clsid));
  if (reg.flags & kRegInsertable) w.Key(Join({reg.progId, kInsertableKey}));
  return FromRegResult(w.result());
}

HRESULT UnregisterClass(const CLSID& clsid, std::string_view progId) {
  bool removed = DeleteTree(ClassKeyPath(clsid)) == ERROR_SUCCESS;
  if (ValidProgId(progId)) {
    // Another class may have taken the ProgID over since: leave it to that one.
    std::string named;
    RegResult r = ReadDefault(Join({progId, kClsidKey}), named);
    // A ProgID without a readable CLSID subkey because none is found counts as this class's own,
    // so a half-written registration can still be removed. Any other read error leaves the ProgID
    // alone.
    bool ours = r == ERROR_FILE_NOT_FOUND || (r == ERROR_SUCCESS && AnsiNameEquals(named, GuidToString(clsid)));
    if (ours && DeleteTree(progId) == ERROR_SUCCESS) removed = true;
  }
  return removed ? S_OK : REGDB_E_CLASSNOTREG;
}

HRESULT RegisterTypeLibrary(const GUID& libid, std::uint16_t major, std::uint16_t minor, std::string_view name,
                            std::string_view path) {
  if (path.empty()) return E_INVALIDARG;
  const std::string version = Join({kTypeLibKey, GuidToString(libid), TypeLibVersionName(major, minor)});
  DeleteTree(version);
  // The help folder is the path up to its last slash: "/opt/app/a.tlb" gives "/opt/app", and a
  // bare file name gives an empty string.
  const std::size_t slash = path.rfind('/');
  Writer w;
  w.Default(version, name);
  w.Default(Join({version, "FLAGS"}), "0");
  w.Default(Join({version, "0", "win32"}), path);
  w.Default(Join({version, "HELPDIR"}), slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
  // Unlike a class registration, the registry's own code is not passed on; every failed write
  // gives this one result.
  return w.result() == ERROR_SUCCESS ? S_OK : TYPE_E_REGISTRYACCESS;
}

HRESULT UnregisterTypeLibrary(const GUID& libid, std::uint16_t major, std::uint16_t minor) {
  const std::string lib = Join({kTypeLibKey, GuidToString(libid)});
  if (DeleteTree(Join({lib, TypeLibVersionName(major, minor)})) != ERROR_SUCCESS) return TYPE_E_REGISTRYACCESS;
  // The library's key goes with its last version.
  RegistryKey key;
  // With versions 1.0 and 1.1 registered, removing 1.0 leaves one subkey and the library stays;
  // removing 1.1 then deletes it. If the key cannot be opened or queried it is kept, and the call
  // still succeeds.
  RegKeyInfo info;
  if (RegistryKey::Open(RegistryRoot::ClassesRoot, lib, key) == ERROR_SUCCESS && key.QueryInfo(info) == ERROR_SUCCESS &&
      info.subKeys == 0) {
    DeleteTree(lib);
  }
  return S_OK;
}

// An unreadable key and a malformed class string give the same error as a bad ProgID, and out is
// written only on success.
HRESULT CLSIDFromProgID(std::string_view progId, CLSID& out) {
  if (!ValidProgId(progId)) return CO_E_CLASSSTRING;
  std::string text;
  if (ReadDefault(Join({progId, kClsidKey}), text) != ERROR_SUCCESS) return CO_E_CLASSSTRING;
  std::optional<GUID> g = GuidFromString(text);
  if (!g) return CO_E_CLASSSTRING;
  out = *g;
  return S_OK;
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, std::string& out) {
  return ReadDefault(Join({ClassKeyPath(clsid), kProgIdKey}), out) == ERROR_SUCCESS ? S_OK : REGDB_E_CLASSNOTREG;
}

HRESULT InprocServerPath(const CLSID& clsid, std::string& out) {
  return ReadDefault(Join({ClassKeyPath(clsid), kInprocServerKey}), out) == ERROR_SUCCESS ? S_OK
                                                                                            : REGDB_E_CLASSNOTREG;
}

}  // namespace mavo::platform
