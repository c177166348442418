#pragma once
// The user-interface object's launcher of the DTD/DSF list dialog: keeping
// the database, choosing a DSF to edit, choosing the DTD and DSF of a
// document. It holds only its owner.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::sgml {

class CSGMLUI;
class CDocStructureDlg;

class CSGMLDialogLauncher {
 public:
  explicit CSGMLDialogLauncher(CSGMLUI* owner) : owner_(owner) {}
  std::int32_t MaintainDatabase();
  std::int32_t EditDSF();
  // On OK: the DTD and DSF resolved in the current database folder (empty
  // for none) and the document type as three NUL-ended strings (empty for none).
  bool SelectDTDAndDSF(std::u16string& dtd, std::u16string& dsf, std::u16string& doctype, const char16_t* doctypeText,
                       std::int32_t offer, const char16_t* extra, std::int32_t autoAccept);
  // The document structure window under parent, made for the text; null
  // when it cannot be made.
  [[nodiscard]] std::unique_ptr<CDocStructureDlg> ShowDocumentStructure(platform::HWND parent, std::u16string_view text);
  [[nodiscard]] CSGMLUI* Owner() const { return owner_; }

 private:
  CSGMLUI* owner_;
};

}  // namespace mavo::sgml
