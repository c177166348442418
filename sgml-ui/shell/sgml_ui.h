#pragma once
// The user-interface object behind "OV.SGMLUI": one per library object, which
// hands it its library without a reference. It owns the palette and the
// error window (each made once, then only shown and hidden) and opens the
// SGML dialogs: the tag attributes, the entity texts and declarations, the
// system settings and the DTD/DSF database; those not built yet answer
// FALSE or null. Reference counted; the last Release destroys its windows.

#include <cstdint>
#include <memory>

#include "editor-control/automation/automation_target.h"
#include "platform/com/module_lifetime.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/shell/dialog_launcher.h"

namespace mavo::sgml {

class CErrorInfoDlg;
class CSGMLPaletteDlg;

// The module's lifetime, for its objects' tokens.
platform::ModuleLifetime& SgmlUiLifetime();

// The palette window's title before the document type text.
inline constexpr char16_t kPaletteTitle[] = u"SGMLﾊﾟﾚｯﾄ - ";

class CSGMLUI final : public automation::CAutomationTarget, public ISGMLUserInterface {
 public:
  CSGMLUI();
  ~CSGMLUI() override;

  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ExternalAddRef(); }
  std::uint32_t Release() override { return ExternalRelease(); }

  void SetLibrary(ovmavo::ISGMLLibrary* library) override { library_ = library; }
  std::int32_t PreTranslateMessage(const platform::MSG* msg) override;
  std::int32_t ReservedC() override { return 0; }
  char16_t* EditTagAttributes(const char16_t* element, const char16_t* attributes) override;
  std::int32_t ShowEntityText(const char16_t* entity) override;
  std::int32_t CreatePalette(platform::HWND owner, std::int32_t mode) override;
  std::int32_t EditEntityDeclarations() override;
  void ShowPalette() override;
  void HidePalette() override;
  void HideErrorList() override;
  std::int32_t IsPaletteVisible() override;
  std::int32_t EditDSF() override;
  std::int32_t MaintainDatabase() override;
  std::int32_t EditSystemSettings(std::int32_t flags, std::int32_t* result) override;
  std::int32_t ShowDocumentStructure() override;
  std::int32_t ShowErrorList(std::int16_t kind, platform::HWND owner) override;
  char16_t* SelectDocumentType(const char16_t* doctype, char16_t** info, std::int32_t offer, const char16_t* extra,
                               std::int32_t autoAccept) override;
  void Activate() override;
  void Deactivate() override;

  // The dispatch member InsertTag.
  void MemberInsertTag(automation::MacroArgList& args, automation::MacroValue& result);

  [[nodiscard]] platform::HWND Palette() const;
  [[nodiscard]] ovmavo::ISGMLLibrary* Library() const { return library_; }
  [[nodiscard]] std::int32_t PaletteMode() const { return paletteMode_; }
  [[nodiscard]] platform::HWND PaletteOwner() const { return owner_; }
  // The palette's drag-and-drop switch, which the system settings change.
  [[nodiscard]] bool PaletteDragDrop() const { return paletteDragDrop_; }
  [[nodiscard]] CErrorInfoDlg* ErrorWindow() const { return errorWindow_.get(); }

 private:
  ovmavo::ISGMLLibrary* library_ = nullptr;  // not counted: the library owns this object
  std::unique_ptr<CSGMLPaletteDlg> palette_;  // made once, kept
  platform::HWND owner_{};
  std::int32_t paletteMode_ = 0;
  bool paletteWasVisible_ = false;
  bool paletteDragDrop_ = true;
  CSGMLDialogLauncher dialogLauncher_{this};
  std::unique_ptr<CErrorInfoDlg> errorWindow_;  // made at the first ShowErrorList, kept
  platform::ModuleObjectToken module_;
};

}  // namespace mavo::sgml
