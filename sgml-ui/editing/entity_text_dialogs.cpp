/*
 * Shows what an entity reference stands for in one of two modal dialogs. ShowEntityTextDialog asks
 * the parser for the entity's type word and its text blocks, and the class held in that word picks
 * the dialog: 1 the internal one, 2 or 3 the external one. Each dialog keeps its own copies of the
 * strings and fills its controls from them in OnInitDialog. The global blocks belong to the code
 * here, which frees them after the dialog has closed or the lookup has failed.
 */
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/editing/entity_text_dialogs.h"

#include <utility>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/entity_files.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

void Exclaim(platform::HWND owner, std::int32_t id) {
  static_cast<void>(platform::MessageBox(owner, SgmlUiString(id), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kInternalTextHelp = 13005;
constexpr std::uint32_t kExternalTextHelp = 13079;

class CInternalEntityDlg final : public platform::DialogWindow {
 public:
  CInternalEntityDlg(const char16_t* name, std::uint32_t type, std::u16string_view text)
      : DialogWindow(SgmlUiDialog(kInternalEntityDialog)), name_(name), type_(type), text_(text) {}

 protected:
  bool OnInitDialog() override {
    SetItemText(1027, name_);
    SetItemText(1028, text_);
    SetItemText(1129, InternalEntityKindWord(EntityKind(type_)));
    return true;
  }
  void OnCommand(std::int32_t id, std::uint16_t code) override {
    if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kInternalTextHelp);
    DialogWindow::OnCommand(id, code);
  }

 private:
  std::u16string name_;
  std::uint32_t type_;
  std::u16string text_;
};

class CExternalEntityTextDlg final : public platform::DialogWindow {
 public:
  CExternalEntityTextDlg(const char16_t* name, std::uint32_t type, std::u16string_view identifier,
                         std::u16string_view notation, std::u16string dtdPath)
      : DialogWindow(SgmlUiDialog(kExternalEntityDialog)),
        name_(name),
        type_(type),
        identifier_(identifier),
        notation_(notation),
        dtdPath_(std::move(dtdPath)) {}

 protected:
  bool OnInitDialog() override {
    SetItemText(1027, name_);
    SetItemText(1129, u"（外部実体指定）");
    // The caller lets only classes 2 and 3 through, so whatever is not 2 reads PUBLIC.
    SetItemText(1257, EntityClass(type_) == 2 ? u"SYSTEM" : u"PUBLIC");
    SetItemText(1057, identifier_);
    SetItemText(1258, ExternalEntityKindWord(EntityKind(type_)));
    if (!notation_.empty()) SetItemText(1259, notation_);
    return true;
  }
  void OnCommand(std::int32_t id, std::uint16_t code) override {
    if (id == 1126 && code == platform::BN_CLICKED) return Open();
    if (id == kHelpButton && code == platform::BN_CLICKED) return ShowModuleHelp(kExternalTextHelp);
    DialogWindow::OnCommand(id, code);
  }

 private:
  // The identifier is outside input: only a file it names beside the DTD
  // is opened, never a program, an address or a network path.
  void Open() { OpenEntityFile(Window(), ItemText(1057), dtdPath_); }

  std::u16string name_;
  std::uint32_t type_;
  std::u16string identifier_;
  std::u16string notation_;
  std::u16string dtdPath_;
};

// Gives an empty path when the call fails or yields no block. The text is copied before the block
// is freed, because GlobalTextOf gives a view into the block.
std::u16string DtdPathOf(ovmavo::ISGMLParserAccess* parser) {
  platform::HGLOBAL block = nullptr;
  if (parser->GetDTDPath(&block) != 0 || !block) {
    platform::GlobalFree(block);
    return {};
  }
  std::u16string path(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  return path;
}

}  // namespace

std::int32_t ShowEntityTextDialog(ovmavo::ISGMLParserAccess* parser, const char16_t* name) {
  std::int32_t type = 0;
  platform::HGLOBAL text = nullptr;
  platform::HGLOBAL extra = nullptr;
  // A null parser or name skips the call. Both handles start as null, so the failure path can pass
  // them to GlobalFree whether or not the call ran.
  if (!parser || !name || parser->GetGeneralEntity(name, &type, &text, &extra) != 0) {
    platform::GlobalFree(text);
    platform::GlobalFree(extra);
    Exclaim(platform::HWND{}, 8001);
    return 1;
  }
  // A known entity without a text block opens no dialog and gives no message.
  if (text) {
    // For example, the type word 0x1203 has class 2 and kind 3, so it opens the external dialog
    // with SYSTEM.
    const auto word = static_cast<std::uint32_t>(type);
    const std::u16string body(platform::GlobalTextOf(text));
    if (EntityClass(word) == 1) {
      CInternalEntityDlg dialog(name, word, body);
      static_cast<void>(dialog.DoModal(platform::HWND{}));
    } else if (EntityClass(word) == 2 || EntityClass(word) == 3) {
      // The second block is optional and counts as empty text when missing. It is freed only after
      // the modal dialog returns, so views into it hold until then.
      const ExternalEntityTexts texts = ExternalTextsOf(word, body, extra ? platform::GlobalTextOf(extra) : std::u16string_view());
      CExternalEntityTextDlg dialog(name, word, texts.identifier, texts.notation, DtdPathOf(parser));
      static_cast<void>(dialog.DoModal(platform::HWND{}));
    }
  }
  platform::GlobalFree(text);
  platform::GlobalFree(extra);
  return 1;
}

}  // namespace mavo::sgml
