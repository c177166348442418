// The icon and type name the registry gives an object's class, for an item
// shown as an icon that brings no icon of its own.

#include <string>

#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/icon_presentation.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/class_registry.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// Looks for an icon and type name in falling order of preference: the class's own registry key,
// then the ProgID's older server entry, then a default icon file. A type name found in the first
// step is kept for the second, but the last step replaces it with a space. Static items are
// refused at the start; others get an answer in every case.
bool DefaultValue(const std::string& path, std::string& out) {
  platform::RegistryKey key;
  return platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, path, key) == platform::ERROR_SUCCESS &&
         key.GetString("", out) == platform::ERROR_SUCCESS;
}

// "path,index": the path before the first comma, the index the digits after it.
void SplitIconValue(const std::u16string& value, std::u16string& file, std::int32_t& index) {
  const std::size_t comma = value.find(u',');
  file = value.substr(0, comma);
  index = 0;
  if (comma == std::u16string::npos) return;
  // Reading stops at the first character that is not a digit, so "app.exe,12" gives 12 and
  // "app.exe,-3" gives 0. The check inside ends the loop before another multiplication by 10 could
  // overflow.
  for (std::size_t i = comma + 1; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    index = index * 10 + (value[i] - u'0');
    if (index > 0x7FFFFFF) break;
  }
}

}  // namespace

bool COelFrameInfo::GetRegistryIcon(std::u16string& file, std::int32_t& index, std::u16string& typeName) {
  if (type_ == ItemType::kStatic) return false;
  file.clear();
  typeName.clear();
  index = 0;
  const platform::CLSID clsid = GetClassId();
  const std::string classKey = std::string(platform::kClsidKey) + "\\" + platform::GuidToString(clsid);
  bool named = false;
  // OLE 1 classes skip the class key and go on to the server entry. An icon found without a type
  // name does not end the search.
  if (clsid != platform::GUID_NULL && !CClassFormatLookup().IsOle1Class(clsid)) {
    std::string type;
    std::string icon;
    named = DefaultValue(classKey, type);
    if (named) typeName = platform::AnsiToUnicode(type);
    if (DefaultValue(classKey + "\\DefaultIcon", icon)) {
      SplitIconValue(platform::AnsiToUnicode(icon), file, index);
      if (named) return true;
    }
  }
  std::string progId;
  std::string server;
  if (clsid != platform::GUID_NULL && platform::Succeeded(platform::ProgIDFromCLSID(clsid, progId)) &&
      DefaultValue(progId + "\\protocol\\StdFileEditing\\server", server)) {
    if (!named) {
      std::string type;
      typeName = DefaultValue(progId, type) ? platform::AnsiToUnicode(type) : std::u16string();
    }
    file = platform::AnsiToUnicode(server);
    index = 0;
    return true;
  }
  if (!platform::FindProgramFile(platform::UnicodeToAnsi(kDefaultIconFile)).empty()) {
    file = kDefaultIconFile;
    index = 0;
  } else if (!platform::FindProgramFile(platform::UnicodeToAnsi(kSecondDefaultIconFile)).empty()) {
    file = kSecondDefaultIconFile;
    index = 20;  // the registry's own choice; the icon picture's fallback takes another
  } else {
    // A single space keeps file from being empty when neither default icon file is found.
    file = u" ";
    index = 0;
  }
  typeName = u" ";
  return true;
}

}  // namespace mavo::ovmavo
