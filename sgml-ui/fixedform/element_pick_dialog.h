#pragma once
// Dialog 146: the element to add under a structure node (mode 1, from the
// names the DTD lets come there) or the attributes an element node carries
// (mode 2, its own name alone), with the attributes checked that the node
// shall have. A required attribute stays checked.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

inline constexpr std::int32_t kPickAdd = 1;
inline constexpr std::int32_t kPickProperties = 2;
inline constexpr std::size_t kPickedAttributeLimit = 125;

struct PickedAttribute {
  std::u16string name;
  std::int32_t declaredKind = -1;
  std::int32_t defaultKind = -1;
  std::optional<std::u16string> defaultText;
};

class CElementPickDlg final : public platform::DialogWindow {
 public:
  // Mode 1: addable is the names each after "<" and count their number;
  // mode 2: addable is the element's name. hasAttribute answers whether the
  // node already has an attribute (mode 2).
  CElementPickDlg(ovmavo::ISGMLParserAccess* parser, std::int32_t mode, std::u16string addable, std::int32_t count,
                  std::function<bool(const std::u16string&)> hasAttribute);

  [[nodiscard]] const std::optional<std::u16string>& Element() const { return element_; }
  [[nodiscard]] const std::vector<PickedAttribute>& Picked() const { return picked_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;

 private:
  [[nodiscard]] std::optional<std::u16string> SelectedName() const;
  void FillAttributes();
  void ShowDeclaration();
  [[nodiscard]] bool Declaration(const std::u16string& element, const std::u16string& attribute, PickedAttribute& out) const;

  ovmavo::ISGMLParserAccess* parser_;
  std::int32_t mode_;
  std::u16string addable_;
  std::int32_t count_;
  std::function<bool(const std::u16string&)> hasAttribute_;
  std::optional<std::u16string> element_;
  std::vector<PickedAttribute> picked_;
};

}  // namespace mavo::sgml
