#include "sgml-ui/shell/sgml_ui.h"

#include <string>

#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/message_box.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/database/system_settings_dialog.h"
#include "sgml-ui/editing/doc_structure_dialog.h"
#include "sgml-ui/editing/entity_declaration_dialog.h"
#include "sgml-ui/editing/entity_text_dialogs.h"
#include "sgml-ui/editing/error_info_dialog.h"
#include "sgml-ui/editing/palette_dialog.h"
#include "sgml-ui/editing/tag_attribute_dialog.h"

namespace mavo::sgml {

namespace {

using automation::Fn;
using automation::kMin0;
using automation::kNoParams;
using automation::kTypesBool;
using automation::MemberSpec;

constexpr platform::UvraEntry kInsertTag{Fn<CSGMLUI, &CSGMLUI::MemberInsertTag>, &kMin0, &kNoParams, kTypesBool};
constexpr MemberSpec kUiMembers[] = {
    {u"InsertTag", &kInsertTag, nullptr, platform::kUvraKindMethod},
};
// {32A0F14D-13E2-11D1-A162-00C04FDB64B2}
constexpr platform::IID kUiDispatchIid{0x32A0F14D, 0x13E2, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
using UiClass = automation::MemberClass<kUiMembers, kUiDispatchIid>;

}  // namespace

platform::ModuleLifetime& SgmlUiLifetime() {
  static platform::ModuleLifetime lifetime;
  return lifetime;
}

CSGMLUI::CSGMLUI() : CAutomationTarget(&UiClass::info), module_(SgmlUiLifetime()) {}

CSGMLUI::~CSGMLUI() {
  errorWindow_.reset();
  palette_.reset();
}

platform::HWND CSGMLUI::Palette() const { return palette_ ? palette_->Window() : platform::HWND{}; }

platform::HRESULT CSGMLUI::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == ISGMLUserInterface::kIid) {
    *out = static_cast<ISGMLUserInterface*>(this);
    AddRef();
    return platform::S_OK;
  }
  return ExternalQueryInterface(iid, out);
}

void CSGMLUI::MemberInsertTag(automation::MacroArgList&, automation::MacroValue& result) {
  static_cast<void>(result.SetBool(0));
}

// The modeless windows get their keys only here: the one that holds the
// focus takes the message, with its own keys first (the palette's tab
// keys, the error window's Escape) and then the dialog's keyboard handling.
std::int32_t CSGMLUI::PreTranslateMessage(const platform::MSG* msg) {
  if (!msg) return 0;
  const platform::HWND focus = platform::GetFocus();
  const auto holdsFocus = [focus](platform::HWND window) {
    return focus && window && (focus == window || platform::IsChild(window, focus));
  };
  if (palette_ && holdsFocus(palette_->Window()) &&
      (palette_->PreTranslateKey(*msg) || platform::IsDialogMessage(*palette_, *msg))) {
    return 1;
  }
  if (errorWindow_ && holdsFocus(errorWindow_->Window()) &&
      (errorWindow_->PreTranslate(*msg) || platform::IsDialogMessage(*errorWindow_, *msg))) {
    return 1;
  }
  CDocStructureDlg* structure = palette_ ? palette_->Structure() : nullptr;
  if (structure && holdsFocus(structure->Window()) && platform::IsDialogMessage(*structure, *msg)) return 1;
  return 0;
}

// A dialog that cannot be made is not a cancelled one: the macro that asked
// for it is told.
char16_t* CSGMLUI::EditTagAttributes(const char16_t* element, const char16_t* attributes) {
  ovmavo::ISGMLParserAccess* parser = library_ ? library_->GetParserAccess() : nullptr;
  if (!parser) return nullptr;
  CTagAttributeDlg dialog(*parser, element, attributes, library_->GetStyleAccess());
  const std::intptr_t answer = dialog.DoModal(platform::HWND{});
  if (answer == -1) platform::MacroRaise(platform::E_FAIL);
  if (answer != platform::IDOK || !dialog.Result()) return nullptr;
  return DupWideString(dialog.Result()->c_str());
}

std::int32_t CSGMLUI::ShowEntityText(const char16_t* entity) {
  return ShowEntityTextDialog(library_ ? library_->GetParserAccess() : nullptr, entity);
}

std::int32_t CSGMLUI::EditEntityDeclarations() {
  return RunEntityDeclarations(library_ ? library_->GetParserAccess() : nullptr);
}

std::int32_t CSGMLUI::EditSystemSettings(std::int32_t flags, std::int32_t* result) {
  return RunSystemSettings(flags, result, [this](bool drag) {
    if (!palette_) return;
    paletteDragDrop_ = drag;
    palette_->SetDragDrop(drag);
  });
}

// The palette is made once, from its template with the tag list in it, and
// titled with the document type; a palette that cannot be made (no list
// control) is refused.
std::int32_t CSGMLUI::CreatePalette(platform::HWND owner, std::int32_t mode) {
  if (palette_) return 1;
  std::u16string title = kPaletteTitle;
  if (library_) {
    if (char16_t* doctype = library_->GetDoctypeText(0)) {
      title += doctype;
      FreeWideString(doctype);
    }
  }
  PaletteServices services;
  services.editEntities = [this] { return EditEntityDeclarations() == platform::IDOK; };
  services.selectDocumentType = [this](const char16_t* doctype, char16_t** info, std::int32_t offer, const char16_t* extra,
                                       std::int32_t autoAccept) { return SelectDocumentType(doctype, info, offer, extra, autoAccept); };
  services.makeStructure = [this](platform::HWND parent, std::u16string_view text) {
    return dialogLauncher_.ShowDocumentStructure(parent, text);
  };
  auto made = std::make_unique<CSGMLPaletteDlg>(library_, static_cast<std::int16_t>(mode), std::move(services));
  if (!made->Create(owner, title)) return 0;
  palette_ = std::move(made);
  owner_ = owner;
  paletteMode_ = mode;
  return 1;
}

void CSGMLUI::ShowPalette() {
  if (palette_) palette_->Show();
}

void CSGMLUI::HidePalette() {
  if (palette_) palette_->Hide();
}

std::int32_t CSGMLUI::IsPaletteVisible() { return palette_ && palette_->Visible() ? 1 : 0; }

// The window is made once, for the kind of the first request, then only
// refreshed, shown and hidden.
std::int32_t CSGMLUI::ShowErrorList(std::int16_t kind, platform::HWND owner) {
  if (kind < 1 || kind > 2) return 0;
  if (!errorWindow_) {
    auto made = std::make_unique<CErrorInfoDlg>();
    if (!made->Create(library_, owner, kind)) return 0;
    errorWindow_ = std::move(made);
  }
  errorWindow_->Refresh();
  return 1;
}

void CSGMLUI::HideErrorList() {
  if (errorWindow_) errorWindow_->Hide();
}

void CSGMLUI::Deactivate() {
  if (palette_) {
    paletteWasVisible_ = palette_->Visible();
    HidePalette();
    if (CDocStructureDlg* structure = palette_->Structure()) structure->OnDocumentDeactivate();
  }
  HideErrorList();
}

void CSGMLUI::Activate() {
  if (!palette_) return;
  if (paletteWasVisible_) ShowPalette();
  if (CDocStructureDlg* structure = palette_->Structure()) structure->OnDocumentActivate();
}

// A window that cannot be shown (no document text, no tree control) is not
// reported as shown.
std::int32_t CSGMLUI::ShowDocumentStructure() { return palette_ && palette_->OnDocumentStructure() ? 1 : 0; }

}  // namespace mavo::sgml
