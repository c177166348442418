#pragma once
// The user-interface object's launcher of the fixed-form DSF tool for a DSF
// (or a DTD to make one from) chosen in the DTD/DSF list. It holds only its
// owner; the tool it makes lives for the one edit.

#include <cstdint>
#include <string>

namespace mavo::sgml {

class CSGMLUI;

class CFixedFormLauncher {
 public:
  explicit CFixedFormLauncher(CSGMLUI* owner) : owner_(owner) {}
  // The tool's edit of the full path; 1 when it ended without error, else 0.
  [[nodiscard]] std::int32_t Edit(const std::u16string& fullPath);

 private:
  CSGMLUI* owner_;
};

}  // namespace mavo::sgml
