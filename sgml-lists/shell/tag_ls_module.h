#pragma once
// The control module's frame: its registration table (four controls, three
// property pages), its type library as data, the help path built from the
// module's folder and the module-wide state set at start.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "sgml-ui/common/module_classes.h"

namespace mavo::tagls {

// One row of the registration table.
struct TagLSClass {
  sgml::ModuleClass cls;
  std::int32_t typeNameId;    // the user type name's string id
  std::int32_t toolboxBitmap;  // 0 for a property page
  std::uint32_t miscStatus;   // 0 for a property page
};
[[nodiscard]] std::span<const TagLSClass> TagLSClasses();

// The type library's coclasses with their dispatch and event interfaces.
struct TagLSCoclass {
  std::u16string_view name;
  std::u16string_view dispatchName;
  platform::IID dispatch;
  platform::IID events;
};
struct TagLSTypeLibrary {
  std::u16string_view name;
  std::u16string_view helpString;
  platform::GUID id;
  std::uint16_t major;
  std::uint16_t minor;
  std::span<const TagLSCoclass> coclasses;
};
[[nodiscard]] const TagLSTypeLibrary& TagLSTypeLib();

// The module object's state after its start-up.
class CTagLSModule {
 public:
  static CTagLSModule& Instance();
  [[nodiscard]] bool NewShell() const { return newShell_; }
  [[nodiscard]] const std::u16string& HelpPath() const { return helpPath_; }

  [[nodiscard]] platform::HRESULT Register() const;
  [[nodiscard]] platform::HRESULT Unregister() const;

 private:
  CTagLSModule();
  bool newShell_ = true;
  std::u16string helpPath_;
};

}  // namespace mavo::tagls
