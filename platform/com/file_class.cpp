/*
 * Finds the class a file belongs to and makes an embedded object from the file. GetClassFile
 * prefers the class stored in a compound file and falls back to the registry entry of the
 * extension. OleCreateFromFile uses that lookup when the caller gives no class, then either copies
 * the compound file into the caller's storage and loads the object from there, or passes the raw
 * bytes to CreatePackage. The source file is opened for reading only.
 */
#include "platform/com/file_class.h"

#include <filesystem>
#include <fstream>
#include <vector>
#include <memory>
#include <new>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/ole_object.h"
#include "platform/com/package_object.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// What one stream of a package can hold, with its name beside.
constexpr std::uintmax_t kMostPackageBytes = 0x7FFF0000;

// The text after the last dot of the file name, without the dot; empty when none.
std::u16string_view Extension(std::u16string_view path) {
  // The folder part is cut off first, so a dot in a folder name does not count: "a.b/readme" gives
  // nothing, "x.tar.gz" gives "gz".
  const std::size_t slash = path.find_last_of(u"/\\");
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot + 1);
}

bool ClassOfExtension(const std::string& extension, CLSID& out) {
  RegistryKey key;
  std::string progId;
  // Two lookups in a row: the extension's key gives a ProgID and the ProgID gives the class. An
  // empty ProgID counts as no class.
  return RegistryKey::Open(RegistryRoot::ClassesRoot, "." + extension, key) == ERROR_SUCCESS &&
         key.GetString("", progId) == ERROR_SUCCESS && !progId.empty() && Succeeded(CLSIDFromProgID(progId, out));
}

// The file's bytes; STG_E_FILENOTFOUND when it cannot be read.
HRESULT ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return STG_E_FILENOTFOUND;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return STG_E_FILENOTFOUND;
  // Checked before the buffer is sized, so an oversized file costs no allocation.
  if (size > kMostPackageBytes) return STG_E_MEDIUMFULL;
  std::ifstream in(path, std::ios::binary);
  if (!in) return STG_E_FILENOTFOUND;
  try {
    out.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  // A file that shrank after its size was taken ends the read early and is reported here; an empty
  // file reads as zero bytes with S_OK.
  if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()))) return STG_E_READFAULT;
  return S_OK;
}

}  // namespace

HRESULT GetClassFile(std::u16string_view path, CLSID& out) {
  out = GUID_NULL;
  if (path.empty()) return E_INVALIDARG;
  std::shared_ptr<Storage> root;
  if (Succeeded(OpenCompoundFile(std::filesystem::path(std::u16string(path)), STGM_READ | STGM_SHARE_DENY_WRITE, &root)) &&
      root && Succeeded(ReadClassStg(*root, out)) && out != GUID_NULL) {
    return S_OK;
  }
  // ReadClassStg was handed out as its target, so it is cleared before the registry lookup.
  out = GUID_NULL;
  const std::string extension = UnicodeToAnsi(std::u16string(Extension(path)));
  if (extension.empty()) return MK_E_INVALIDEXTENSION;
  std::string lower = extension;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  // The extension is tried as spelled, then in ASCII lower case: "TXT" looks up ".TXT" and then
  // ".txt", while "txt" is looked up once.
  if (ClassOfExtension(extension, out) || (lower != extension && ClassOfExtension(lower, out))) return S_OK;
  out = GUID_NULL;
  return MK_E_INVALIDEXTENSION;
}

HRESULT OleCreateFromFile(const CLSID& clsid, std::u16string_view path, const IID& iid, IOleClientSite* site,
                          const std::shared_ptr<Storage>& storage, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (path.empty() || !storage) return E_INVALIDARG;
  CLSID created = clsid;
  HRESULT lookup = S_OK;
  if (created == GUID_NULL) lookup = GetClassFile(path, created);
  const std::filesystem::path name{std::u16string(path)};
  std::shared_ptr<Storage> file;
  const HRESULT opened = OpenCompoundFile(name, STGM_READ | STGM_SHARE_DENY_WRITE, &file);
  // A caller who names a class never gets a package: for them a file that does not open as a
  // compound file is an error, returned below.
  if (clsid == GUID_NULL && (Failed(lookup) || Failed(opened))) {
    // A file no class of its own reads is kept whole, as a package.
    std::vector<std::uint8_t> bytes;
    // The lookup's error wins over the read error, so a missing file with an unregistered
    // extension reports MK_E_INVALIDEXTENSION.
    if (const HRESULT hr = ReadWholeFile(name, bytes); Failed(hr)) return Failed(lookup) ? lookup : hr;
    return CreatePackage(path, std::move(bytes), iid, site, storage, out);
  }
  if (Failed(opened)) return opened;
  if (const HRESULT hr = file->CopyTo(*storage); Failed(hr)) return hr;
  // Written after the copy so that the class chosen here is the one the storage ends with, and
  // committed before OleLoad reads it.
  if (const HRESULT hr = WriteClassStg(*storage, created); Failed(hr)) return hr;
  if (const HRESULT hr = storage->Commit(); Failed(hr)) return hr;
  return OleLoad(storage, iid, site, out);
}

}  // namespace mavo::platform
