#pragma once
// The DSF editor of tag-edit documents (dialog 153): the DTD and document
// type a DSF belongs to, its file name and heading, and for every element its
// level, formatting functions and values, alias, note and search string. It
// owns the model, the current database and a private library that parses the
// DTD; at OK it writes the DSF and registers it as a tag-edit DSF.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::platform {
class DrawTarget;
}

namespace mavo::ovmavo {
class ISGMLLibrary;
class ISGMLParserAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class CDSFHeader;
class CEntityHolder;
class CMavoAttr;
class CTagValue;
class CTagValueHolder;
class ISGMLDatabase;

// Why opening stopped (the dialog then ends with -1 and shows nothing more).
inline constexpr std::int32_t kOpenDsfMissing = 3;
inline constexpr std::int32_t kOpenDtdMissing = 4;
inline constexpr std::int32_t kOpenCompoundDsf = 5;
inline constexpr std::int32_t kOpenDtdRefused = 6;
inline constexpr std::int32_t kOpenNoModel = 7;
inline constexpr std::int32_t kOpenNoDatabase = 10;
inline constexpr std::int32_t kOpenNotDtdOrDsf = 99;

class CDSFEditDlg final : public platform::DialogWindow {
 public:
  // The DSF or DTD as the database lists it, its full path, and the chosen
  // DTD record's document type text.
  CDSFEditDlg(std::u16string registered, std::u16string fullPath, std::u16string doctype);
  ~CDSFEditDlg() override;

  [[nodiscard]] std::int32_t OpenResult() const { return result_; }
  // The model and the DTD, for the sub-dialogs.
  [[nodiscard]] CTagValueHolder& Elements() const { return *elements_; }
  [[nodiscard]] CDSFHeader& Header() const { return *header_; }
  [[nodiscard]] CEntityHolder& Entities() const { return *entities_; }
  [[nodiscard]] ovmavo::ISGMLParserAccess* Parser() const { return parser_; }
  // The element list's item type of an entry.
  [[nodiscard]] static std::int16_t ElementItemType(const CTagValue& entry);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnDrawItem(const platform::DrawItemInfo& info) override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::int32_t Open();
  [[nodiscard]] std::int32_t LoadDTD(const std::u16string& path);
  [[nodiscard]] std::int32_t LoadDSF(const std::u16string& path);
  void ClassifyElements();
  void FillControls();
  void FillDoctypeList();
  void LoadPatternPictures();
  [[nodiscard]] CTagValue* Current() const;
  [[nodiscard]] bool MayCarryFunctions(const CTagValue& e) const;
  void SelectElement();
  void SelectFunction();
  void RefreshFunctionItems();
  void UpdateLevelButtons();
  void ShowValues();
  void HideRow(std::int32_t j);
  void StoreEdit(std::int32_t j);
  void StoreChoice(std::int32_t j);
  [[nodiscard]] bool TakesNumbers(std::int32_t j) const;
  void DetachInputMethod(std::int32_t id);
  void ReattachInputMethod(std::int32_t id);
  void ToggleCheck(std::int32_t j);
  void StoreElementText(std::int32_t id);
  void LeaveDoctype();
  void LeaveFileName();
  void UpdateOk();
  void Browse();
  void SetLevel(std::int16_t level);
  [[nodiscard]] bool Validate(std::u16string* resolved);
  [[nodiscard]] bool Write(const std::u16string& resolved);
  void Register();
  std::int32_t Message(std::int32_t id, std::uint32_t type);

  std::u16string registered_, fullPath_, doctypeText_;
  std::int32_t result_ = 0;
  std::unique_ptr<CMavoAttr> catalogue_;
  std::unique_ptr<CEntityHolder> entities_;
  std::unique_ptr<CDSFHeader> header_;
  std::unique_ptr<CTagValueHolder> elements_;
  ISGMLDatabase* db_ = nullptr;                // owned, released on close
  ovmavo::ISGMLLibrary* library_ = nullptr;    // owned, released on close
  ovmavo::ISGMLParserAccess* parser_ = nullptr;  // the library's
  std::int32_t element_ = -1;
  std::int32_t function_ = -1;
  bool ready_ = false;
  bool filling_ = false;  // the dialog's own text puts tell of no change
  // The input method's context taken from the number control that has the
  // focus, and that control.
  std::uint32_t detachedContext_ = 0;  // a platform::HIMC
  platform::HWND detachedFrom_;
  // The pattern pictures the value lists draw (146, 147), owned.
  std::unique_ptr<platform::DrawTarget> linePictures_;
  std::unique_ptr<platform::DrawTarget> fillPictures_;
};

// Runs the editor modally over the three texts; 1.
std::int32_t RunDSFEditor(const std::u16string& registered, const std::u16string& fullPath,
                          const std::u16string& doctype);

}  // namespace mavo::sgml
