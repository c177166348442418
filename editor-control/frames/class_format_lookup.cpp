#include "editor-control/frames/class_format_lookup.h"

#include <string>

#include "editor-control/frames/presentation_converter.h"
#include "platform/com/class_registry.h"
#include "platform/com/ole_registry.h"
#include "platform/settings/registry_key.h"

namespace mavo::ovmavo {
namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

platform::FormatEtc ContentRequest(std::uint16_t format) {
  platform::FormatEtc f;
  f.format = format;
  f.tymed = PresentationTymed(format);
  return f;
}

}  // namespace

CClassFormatLookup::CClassFormatLookup()
    : snapShot_(platform::RegisterClipboardFormat(kSnapShotFormatName)),
      snapShot32_(platform::RegisterClipboardFormat(kSnapShot32FormatName)) {}

bool CClassFormatLookup::IsPresentation(std::uint16_t format) const {
  return format == platform::CF_BITMAP || format == platform::CF_METAFILEPICT || format == platform::CF_DIB ||
         format == snapShot_ || format == snapShot32_;
}

bool CClassFormatLookup::IsOle1Class(const platform::CLSID& clsid) const {
  platform::RegistryKey key;
  const std::string path =
      std::string(platform::kClsidKey) + "\\" + platform::GuidToString(clsid) + "\\" + std::string(platform::kOle1ClassKey);
  return platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, path, key) == platform::ERROR_SUCCESS;
}

bool CClassFormatLookup::FormatFromName(std::string_view name, platform::FormatEtc& out) const {
  std::uint16_t format = 0;
  if (SameIgnoringCase(name, "CF_ENHMETAFILE")) {
    format = platform::CF_ENHMETAFILE;
  } else if (SameIgnoringCase(name, "CF_METAFILEPICT")) {
    format = platform::CF_METAFILEPICT;
  } else if (SameIgnoringCase(name, "CF_DIB")) {
    format = platform::CF_DIB;
  } else if (SameIgnoringCase(name, "CF_BITMAP")) {
    format = platform::CF_BITMAP;
  } else if (SameIgnoringCase(name, "OVSnapShot")) {
    format = snapShot_;
  } else if (SameIgnoringCase(name, "OVSnapShot32")) {
    format = snapShot32_;
  } else {
    return false;
  }
  out = ContentRequest(format);
  return true;
}

bool CClassFormatLookup::FromRequestList(const platform::CLSID& clsid, platform::FormatEtc& out) const {
  std::string progId;
  if (platform::Failed(platform::ProgIDFromCLSID(clsid, progId))) return false;
  platform::RegistryKey key;
  std::string list;
  if (platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, progId + "\\" + kProtocolRequestFormatsKey, key) !=
          platform::ERROR_SUCCESS ||
      key.GetString("", list) != platform::ERROR_SUCCESS) {
    return false;
  }
  if (list.size() > kRequestFormatsLimit) list.resize(kRequestFormatsLimit);
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = list.find(',', start);
    std::string name;
    for (char c : std::string_view(list).substr(start, comma == std::string::npos ? std::string::npos : comma - start)) {
      if (c != ' ' && c != '\t') name.push_back(c);
    }
    if (FormatFromName(name, out)) {
      // The older servers give a device-dependent bitmap for their DIB.
      if (out.format == platform::CF_DIB) out = ContentRequest(platform::CF_BITMAP);
      return true;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

void CClassFormatLookup::PreferredPresentationFormat(const platform::CLSID& clsid, platform::FormatEtc& out) const {
  out = {};
  if (IsOle1Class(clsid)) {
    if (FromRequestList(clsid, out)) return;
  } else {
    std::vector<platform::FormatEtc> formats;
    if (platform::Succeeded(platform::OleRegEnumFormatEtc(clsid, platform::DATADIR_GET, formats))) {
      for (const platform::FormatEtc& f : formats) {
        if (!IsPresentation(f.format)) continue;
        out = f;
        return;
      }
    }
  }
  out = ContentRequest(platform::CF_METAFILEPICT);
}

}  // namespace mavo::ovmavo
