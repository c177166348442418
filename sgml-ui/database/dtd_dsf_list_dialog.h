#pragma once
// The DTD/DSF list dialog: the one place the user picks a DTD and DSF from
// an SGML database and, in its maintenance form, keeps that database
// (registers files, deletes entries, marks the standard DSF, edits a DTD's
// document type, switches databases, opens the database settings). The
// list is the DTD/DSF list control, reached by its dispatch numbers.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/dialogs/dialog_window.h"
#include "sgml-ui/database/database_registry.h"
#include "sgml-ui/database/dsf_list_wrapper.h"

namespace mavo::sgml {

// Offer flags: the kinds the kind combo offers, and the maintenance form.
inline constexpr std::uint16_t kOfferAll = 0x01;
inline constexpr std::uint16_t kOfferTagEdit = 0x02;
inline constexpr std::uint16_t kOfferFixedForm = 0x04;
inline constexpr std::uint16_t kOfferMaintenance = 0x10;

class CDTDDSFListDlg final : public platform::DialogWindow {
 public:
  CDTDDSFListDlg();
  ~CDTDDSFListDlg() override;

  // -1: the kind comes from the settings of the purpose.
  std::int16_t kind = -1;
  std::uint16_t offer = 0;
  std::u16string doctypeName, doctypeKeyword, doctypeIdentifier;  // the document's, empty for none
  std::u16string extra;
  bool autoAccept = true;

  // After OK.
  [[nodiscard]] const std::u16string& DsfName() const { return dsfName_; }
  [[nodiscard]] const std::u16string& DtdName() const { return dtdName_; }
  [[nodiscard]] const std::u16string& KindText() const { return kindText_; }
  // Name, keyword, identifier, each with its NUL; empty for none.
  [[nodiscard]] const std::u16string& DoctypeResult() const { return doctypeResult_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  [[nodiscard]] COVDSFList& List();
  [[nodiscard]] bool Maintenance() const { return purpose_ == 1; }
  [[nodiscard]] std::int32_t Mask() const;
  void FillDatabases();
  void FillList(bool initial);
  void CheckReadOnly(bool afterChange);
  void OnClick();
  void OnDoubleClick();
  void OnKindChange();
  void OnDatabaseChange();
  void RunDTDInfo();
  void RegisterFile();
  void DeleteEntry();
  void AfterListChange();
  bool ComputeDoctypeResult();
  [[nodiscard]] std::int32_t Warn(std::int32_t id, std::uint32_t type);

  std::int16_t purpose_ = 0;
  bool readOnly_ = false;
  std::unique_ptr<CSGMLDBRegistry> registry_;
  std::u16string shown_;
  std::u16string dsfName_, dtdName_, kindText_, doctypeResult_;
  COVDSFList list_;
};

// The dialog run for a request: OK or not; dialog receives the choices.
[[nodiscard]] std::intptr_t RunDTDDSFList(CDTDDSFListDlg& dialog);

}  // namespace mavo::sgml
