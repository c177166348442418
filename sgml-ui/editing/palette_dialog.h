#pragma once
// The SGML palette (template 131): the modeless tool window beside an SGML
// document, from which the user inserts tags ("ﾀｸﾞ"), entity references
// ("実体参照") and SGML text ("直接入力") at the caret through the library.
// Made once per user-interface object; then shown, hidden and activated.
// A timer (520) brings the buttons back once a modal dialog of the host has
// closed; the window's place is kept in "Dialogs\Palette".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLLibrary;
}

namespace mavo::sgml {

class CDocStructureDlg;

// What the palette asks of its user-interface object: the entity
// declaration editor (true when it ended with OK), the DTD/DSF choice of a
// document type (the chosen path, a new string, or null) and a new document
// structure window under parent for the text.
struct PaletteServices {
  std::function<bool()> editEntities;
  std::function<char16_t*(const char16_t* doctype, char16_t** info, std::int32_t offer, const char16_t* extra,
                          std::int32_t autoAccept)>
      selectDocumentType;
  std::function<std::unique_ptr<CDocStructureDlg>(platform::HWND parent, std::u16string_view text)> makeStructure;
};

inline constexpr std::int32_t kPaletteTabs = 1006;
inline constexpr std::int32_t kPaletteTagList = 1000;
inline constexpr std::int32_t kPaletteDirectInput = 1013;
inline constexpr std::int32_t kPaletteInsert = 1009;
inline constexpr std::int32_t kPaletteEntities = 1126;
inline constexpr std::int32_t kPaletteStructure = 1064;
inline constexpr std::int32_t kPaletteChangeDsf = 1003;
inline constexpr std::int32_t kPaletteNote = 1099;
inline constexpr std::uintptr_t kPaletteTimer = 520;
inline constexpr char kPaletteKey[] = "Software\\Orvane\\SGML\\2.0\\Dialogs\\Palette";

class CSGMLPaletteDlg final : public platform::DialogWindow {
 public:
  CSGMLPaletteDlg(ovmavo::ISGMLLibrary* library, std::int16_t mode, PaletteServices services);
  // The window goes here, while its place can still be written.
  ~CSGMLPaletteDlg() override;

  [[nodiscard]] bool Create(platform::HWND parent, std::u16string_view title);
  [[nodiscard]] std::int16_t Mode() const { return mode_; }
  void Show();
  void Hide();
  [[nodiscard]] bool Visible() const;
  // The palette's share of the host's pre-translation.
  bool PreTranslateKey(const platform::MSG& msg) override;
  void SetDragDrop(bool enable);
  // What activation does: the buttons, and on the tag page the tags that
  // may follow the caret.
  void Activated();
  void UpdateButtons();
  void UpdateNote();
  void InsertSelected();
  // "文書構造(&V)...": the structure window made, or given fresh text; false
  // when there is none to show (no text, or the window cannot be made).
  bool OnDocumentStructure();
  // "DSF変更(&A)...": another DSF for the document type, loaded and applied.
  void OnChangeDSF();
  [[nodiscard]] CDocStructureDlg* Structure() const { return structure_.get(); }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override { Hide(); }
  void OnCancel() override { Hide(); }
  void OnNotify(const platform::NotifyHeader& header) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnTimer(std::uintptr_t id) override;
  void OnActivate(std::uint16_t state, platform::HWND other) override;
  void OnGetMinMaxInfo(platform::MinMaxInfo& limits) override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::int32_t Tab() const;
  void ShowPage();
  void TabChanged();
  void Place();
  [[nodiscard]] bool EditorEnabled() const;

  ovmavo::ISGMLLibrary* library_;  // not counted: the library owns the user interface
  std::int16_t mode_;
  PaletteServices services_;
  bool editorEnabled_ = false;
  std::unique_ptr<CDocStructureDlg> structure_;  // made by the first structure command
};

}  // namespace mavo::sgml
