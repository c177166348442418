#pragma once
// The template of a new document (dialog 150): the DSF's Init lines edited
// as one text, whose selection the tag input's tags wrap. Changes reach the
// DSF editor's header only on OK.

#include <cstdint>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

class CDSFEditDlg;

class CTemplateEditDlg final : public platform::DialogWindow {
 public:
  explicit CTemplateEditDlg(CDSFEditDlg& editor);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  void InsertTags();
  CDSFEditDlg& editor_;
  std::uint32_t selection_ = 0;  // start in the low 16 bits, end in the high
};

std::intptr_t RunTemplateEditor(CDSFEditDlg& editor);

}  // namespace mavo::sgml
