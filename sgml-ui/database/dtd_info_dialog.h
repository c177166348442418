#pragma once
// The DTD information dialog: the document type of one DTD entry (its name,
// SYSTEM or PUBLIC and the identifier). A document type another entry of the
// list already has is refused; changing one that was set is asked about,
// since DSF files refer to it.

#include <string>

#include "platform/com/dispatch.h"
#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

class CDTDInfoDlg final : public platform::DialogWindow {
 public:
  // list: the list dialog's DTD/DSF list, asked for the other entries.
  CDTDInfoDlg(bool readOnly, platform::IDispatch* list);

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
  platform::IDispatch* list_;
  std::int32_t state_ = 255;
  bool settingUp_ = false;  // the edits filled by the set-up tell of no typing
  std::u16string savedKind_, savedIdentifier_, savedName_;
};

// A member of a hosted list by its dispatch id: a property read or a method
// called with args; empty when it cannot answer.
[[nodiscard]] platform::DispValue CallList(platform::IDispatch* list, std::int32_t id, std::uint16_t flags,
                                           const std::vector<platform::DispValue>& args = {});
[[nodiscard]] std::u16string ListText(platform::IDispatch* list, std::int32_t id,
                                      const std::vector<platform::DispValue>& args = {});
[[nodiscard]] std::int32_t ListLong(platform::IDispatch* list, std::int32_t id,
                                    const std::vector<platform::DispValue>& args = {});

}  // namespace mavo::sgml
