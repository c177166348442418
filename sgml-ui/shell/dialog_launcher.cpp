// The requests of the library that open the DTD/DSF list dialog: keeping
// the database, choosing a DSF to edit, choosing the DTD and DSF of a
// document.

#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/result.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/database/dtd_dsf_list_dialog.h"
#include "sgml-ui/editing/doc_structure_dialog.h"
#include "sgml-ui/shell/dialog_launcher.h"
#include "sgml-ui/shell/edit_launcher.h"
#include "sgml-ui/shell/fixed_form_launcher.h"
#include "sgml-ui/shell/sgml_ui.h"

namespace mavo::sgml {
namespace {

// A name of the list against the current database folder; a path from this
// file system's root as it is. Empty when it cannot be resolved.
std::u16string Resolved(const std::u16string& name) {
  if (name.empty()) return {};
  if (name[0] == u'/') return name;
  char16_t* r = ResolveDatabasePath(name.c_str());
  if (!r) return {};
  std::u16string out(r);
  FreeWideString(r);
  return out;
}

}  // namespace

std::int32_t CSGMLDialogLauncher::MaintainDatabase() {
  CDTDDSFListDlg dialog;
  dialog.offer = kOfferAll | kOfferMaintenance;
  if (RunDTDDSFList(dialog) == -1) platform::MacroRaise(platform::E_FAIL);
  return 1;
}

// A tag-edit DSF (or a DTD to make one for) opens the DSF editor, a
// fixed-form one the fixed-form tool.
std::int32_t CSGMLDialogLauncher::EditDSF() {
  CDTDDSFListDlg dialog;
  dialog.offer = kOfferTagEdit | kOfferFixedForm;
  const std::intptr_t answer = RunDTDDSFList(dialog);
  if (answer == -1) platform::MacroRaise(platform::E_FAIL);
  if (answer != platform::IDOK) return 0;
  const std::u16string& kindText = dialog.KindText();
  const int kind = kindText == u"SGMLｴﾃﾞｨﾀ" ? 1 : kindText == u"定型作成" ? 2 : 0;
  const std::u16string target = !dialog.DsfName().empty() ? dialog.DsfName() : dialog.DtdName();
  const std::u16string resolved = Resolved(target);
  if (kind == 0 || resolved.empty()) return 0;
  if (kind == 2) return CFixedFormLauncher(Owner()).Edit(resolved);
  // name PUBLIC|SYSTEM "identifier" from the three strings of the choice
  std::u16string doctype;
  const std::u16string& block = dialog.DoctypeResult();
  std::size_t at = 0;
  for (int part = 0; part < 3 && at < block.size(); ++part) {
    const std::size_t end = block.find(u'\0', at);
    const std::u16string text = block.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at);
    doctype += part == 0 ? text : part == 1 ? u" " + text : u" \"" + text + u"\"";
    at = end == std::u16string::npos ? block.size() : end + 1;
  }
  return CSGMLEditLauncher(Owner()).RunDSFEditor(target, resolved, doctype);
}

bool CSGMLDialogLauncher::SelectDTDAndDSF(std::u16string& dtd, std::u16string& dsf, std::u16string& doctype,
                                          const char16_t* doctypeText, std::int32_t offer, const char16_t* extra,
                                          std::int32_t autoAccept) {
  CDTDDSFListDlg dialog;
  dialog.kind = static_cast<std::int16_t>(offer);
  dialog.offer = static_cast<std::uint16_t>(offer);
  if (doctypeText && doctypeText[0]) {
    const char16_t* p = doctypeText;
    std::u16string* parts[] = {&dialog.doctypeName, &dialog.doctypeKeyword, &dialog.doctypeIdentifier};
    for (std::u16string* part : parts) {
      *part = p;
      p += part->size() + 1;
    }
  }
  if (extra && extra[0]) dialog.extra = extra;
  dialog.autoAccept = autoAccept != 0;
  const std::intptr_t answer = RunDTDDSFList(dialog);
  if (answer == -1) platform::MacroRaise(platform::E_FAIL);
  if (answer != platform::IDOK) return false;
  dsf = Resolved(dialog.DsfName());
  dtd = Resolved(dialog.DtdName());
  doctype = dialog.DoctypeResult();
  return true;
}

std::unique_ptr<CDocStructureDlg> CSGMLDialogLauncher::ShowDocumentStructure(platform::HWND parent, std::u16string_view text) {
  ovmavo::ISGMLLibrary* library = owner_ ? owner_->Library() : nullptr;
  auto made = std::make_unique<CDocStructureDlg>(library ? library->GetParserAccess() : nullptr, text);
  if (!made->Create(parent)) return nullptr;
  return made;
}

std::int32_t CSGMLUI::MaintainDatabase() { return dialogLauncher_.MaintainDatabase(); }
std::int32_t CSGMLUI::EditDSF() { return dialogLauncher_.EditDSF(); }

char16_t* CSGMLUI::SelectDocumentType(const char16_t* doctype, char16_t** info, std::int32_t offer,
                                      const char16_t* extra, std::int32_t autoAccept) {
  if (info) *info = nullptr;
  std::u16string dtd, dsf, block;
  if (!dialogLauncher_.SelectDTDAndDSF(dtd, dsf, block, doctype, offer, extra, autoAccept)) return nullptr;
  const std::u16string& chosen = !dsf.empty() ? dsf : dtd;
  if (chosen.empty()) return nullptr;
  // three strings with their NULs: copied whole, not up to the first NUL
  if (info && !block.empty() && (*info = AllocWideString(static_cast<std::int32_t>(block.size())))) {
    block.copy(*info, block.size());
  }
  return DupWideString(chosen.c_str());
}

}  // namespace mavo::sgml
