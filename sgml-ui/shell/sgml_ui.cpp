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
#include "sgml-ui/editing/entity_declaration_dialog.h"
#include "sgml-ui/editing/entity_text_dialogs.h"
#include "sgml-ui/editing/error_info_dialog.h"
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

// Once per process; a class already there (another copy of the module) serves as well.
// Asked at every use: a second registration answers false and changes
// nothing, and a window system started over has lost the first.
void RegisterPaletteClass() {
  static_cast<void>(platform::RegisterWindowClass(kPaletteClass, &platform::DefWindowProc));
}

}  // namespace

platform::ModuleLifetime& SgmlUiLifetime() {
  static platform::ModuleLifetime lifetime;
  return lifetime;
}

CSGMLUI::CSGMLUI() : CAutomationTarget(&UiClass::info), module_(SgmlUiLifetime()) {}

CSGMLUI::~CSGMLUI() {
  errorWindow_.reset();
  if (palette_ && platform::IsWindow(palette_)) static_cast<void>(platform::DestroyWindow(palette_));
}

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

// The error window's Escape; the palette's own keys come with its controls.
std::int32_t CSGMLUI::PreTranslateMessage(const platform::MSG* msg) {
  if (msg && errorWindow_ && errorWindow_->PreTranslate(*msg)) return 1;
  return 0;
}

// A dialog that cannot be made is not a cancelled one: the macro that asked
// for it is told.
char16_t* CSGMLUI::EditTagAttributes(const char16_t* element, const char16_t* attributes) {
  ovmavo::ISGMLParserAccess* parser = library_ ? library_->GetParserAccess() : nullptr;
  if (!parser) return nullptr;
  CTagAttributeDlg dialog(*parser, element, attributes);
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
    if (palette_) paletteDragDrop_ = drag;
  });
}

// The palette in its least form: a hidden top-level window titled with the
// document type, made once and kept until this object goes. The window
// system has no owned windows: the palette stands on its own, as an owned
// popup does, and the editor's window is kept as its owner.
std::int32_t CSGMLUI::CreatePalette(platform::HWND owner, std::int32_t mode) {
  if (palette_) return 1;
  RegisterPaletteClass();
  std::u16string title = kPaletteTitle;
  if (library_) {
    if (char16_t* doctype = library_->GetDoctypeText(0)) {
      title += doctype;
      FreeWideString(doctype);
    }
  }
  platform::CreateWindowParams params;
  params.className = kPaletteClass;
  params.title = title;
  palette_ = platform::CreateWindow(params);
  if (!palette_) return 0;
  owner_ = owner;
  paletteMode_ = mode;
  return 1;
}

void CSGMLUI::ShowPalette() {
  if (palette_) static_cast<void>(platform::ShowWindow(palette_, platform::SW_SHOW));
}

void CSGMLUI::HidePalette() {
  if (palette_) static_cast<void>(platform::ShowWindow(palette_, platform::SW_HIDE));
}

std::int32_t CSGMLUI::IsPaletteVisible() { return palette_ && platform::IsWindowVisible(palette_) ? 1 : 0; }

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
    paletteWasVisible_ = platform::IsWindowVisible(palette_);
    HidePalette();
  }
  HideErrorList();
}

void CSGMLUI::Activate() {
  if (palette_ && paletteWasVisible_) ShowPalette();
}

}  // namespace mavo::sgml
