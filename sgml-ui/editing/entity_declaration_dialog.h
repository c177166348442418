#pragma once
// The entity declaration editor ("実体宣言の編集"): the general entities
// this editor manages (declared by it: 1 in bits 12-15 of the type word),
// listed, added, changed and deleted in a private list, checked, and
// written back to the parser only on OK, with the declaration each makes
// shown as it will read ("<!ENTITY ...>").

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

struct EntityDecl {
  std::u16string name;
  std::u16string text;  // the replacement text, or the identifier
  std::int32_t type = 0;
  std::optional<std::u16string> notation;
};

// The working list, in insertion order; names compare exactly.
class EntityDeclList {
 public:
  [[nodiscard]] EntityDecl* Find(std::u16string_view name);
  void Set(std::u16string_view name, std::int32_t type, std::u16string_view text, std::optional<std::u16string> notation);
  bool Remove(std::u16string_view name);
  [[nodiscard]] const std::vector<EntityDecl>& Items() const { return items_; }

 private:
  std::vector<EntityDecl> items_;
};

// The end of a run that could not write the declarations back.
inline constexpr std::intptr_t kEntityEditFailed = -2;

class CEntityDeclDlg final : public platform::DialogWindow {
 public:
  explicit CEntityDeclDlg(ovmavo::ISGMLParserAccess& parser);
  [[nodiscard]] const EntityDeclList& List() const { return list_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;

 private:
  [[nodiscard]] std::int32_t Kind() const;
  [[nodiscard]] std::int32_t DataType() const;
  [[nodiscard]] std::u16string NameText() const;
  [[nodiscard]] std::u16string PreviewName() const;
  [[nodiscard]] std::int32_t FieldsType(bool forAdd) const;
  void Layout();
  void EnableFields(bool enable);
  void LoadEntry(std::u16string_view name);
  void NameTyped();
  void ApplyFields();
  void Add();
  void Delete();
  void Browse();
  void PreviewFromList();
  void PreviewFromFields();
  [[nodiscard]] bool Validate();
  [[nodiscard]] bool WriteBack();
  void SelectName(std::u16string_view name);

  ovmavo::ISGMLParserAccess& parser_;
  EntityDeclList list_;
};

// EditEntityDeclarations: TRUE when the dialog closed with OK and the
// declarations were written back.
[[nodiscard]] std::int32_t RunEntityDeclarations(ovmavo::ISGMLParserAccess* parser);

// The names the parser lists, or none when its list cannot be read.
[[nodiscard]] std::optional<std::vector<std::u16string>> ParserEntityNames(ovmavo::ISGMLParserAccess& parser);

}  // namespace mavo::sgml
