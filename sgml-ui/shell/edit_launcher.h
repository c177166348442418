#pragma once
// The user-interface object's launcher of the editing dialogs it opens for
// a chosen file: the DSF editor of tag-edit documents. It holds only its
// owner.

#include <cstdint>
#include <string>

namespace mavo::sgml {

class CSGMLUI;

class CSGMLEditLauncher {
 public:
  explicit CSGMLEditLauncher(CSGMLUI* owner) : owner_(owner) {}
  // The DSF editor, modal, on the DSF or DTD as the database lists it, its
  // full path and the document type text; 1.
  std::int32_t RunDSFEditor(const std::u16string& registered, const std::u16string& fullPath,
                            const std::u16string& doctype);
  [[nodiscard]] CSGMLUI* Owner() const { return owner_; }

 private:
  CSGMLUI* owner_;
};

}  // namespace mavo::sgml
