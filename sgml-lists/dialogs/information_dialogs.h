#pragma once
// The tag list's read-only dialogs: the element information (template 211:
// name, the DSF's alias, search string and note, the DTD's content model),
// an internal entity's text (214) and an external entity's declaration
// (218), whose "参照(&R)" opens the identified file with its program.

#include <cstdint>
#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
class ISGMLStyleAccess;
}  // namespace mavo::ovmavo

namespace mavo::tagls {

class CElementInfoDlg final : public platform::DialogWindow {
 public:
  // style may be absent (no DSF); an empty element leaves every field empty.
  CElementInfoDlg(ovmavo::ISGMLParserAccess& parser, ovmavo::ISGMLStyleAccess* style, std::u16string element);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;

 private:
  ovmavo::ISGMLParserAccess& parser_;
  ovmavo::ISGMLStyleAccess* style_;
  std::u16string element_;
};

class EntityTextDialog final : public platform::DialogWindow {
 public:
  EntityTextDialog(std::u16string name, std::uint32_t type, std::u16string text);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;

 private:
  std::u16string name_;
  std::uint32_t type_;
  std::u16string text_;
};

class CExternalEntityDlg final : public platform::DialogWindow {
 public:
  // dtdPath: where a relative identifier is looked for.
  CExternalEntityDlg(std::u16string name, std::uint32_t type, std::u16string identifier, std::u16string notation,
                     std::u16string dtdPath);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;

 private:
  std::u16string name_;
  std::uint32_t type_;
  std::u16string identifier_;
  std::u16string notation_;
  std::u16string dtdPath_;
};

}  // namespace mavo::tagls
