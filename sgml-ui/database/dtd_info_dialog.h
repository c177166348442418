#pragma once
// The DTD information dialog: the document type of one DTD entry (its name,
// SYSTEM or PUBLIC and the identifier). A document type another entry of the
// list already has is refused; changing one that was set is asked about,
// since DSF files refer to it.

#include <string>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/database/dsf_list_wrapper.h"

namespace mavo::sgml {

class CDTDInfoDlg final : public platform::DialogWindow {
 public:
  // list: the list dialog's DTD/DSF list, asked for the other entries.
  CDTDInfoDlg(bool readOnly, COVDSFList* list);

  std::u16string dtdName;
  std::u16string identifier;
  std::u16string doctypeName;
  std::u16string kind;  // "0" PUBLIC, "1" SYSTEM

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  void ReadBack();
  void UpdateOk();

  bool readOnly_;
  COVDSFList* list_;  // the list dialog's
  std::int32_t state_ = 255;
  bool settingUp_ = false;  // the edits filled by the set-up tell of no typing
  std::u16string savedKind_, savedIdentifier_, savedName_;
};

}  // namespace mavo::sgml
