#pragma once
// The tag input (dialog 151): an element of the DTD and its ticked
// attributes made into a start tag and, unless the element is EMPTY, an end
// tag on the next line; or the text typed by hand. Reaches the DSF editor's
// element entries and its DTD.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::sgml {

class CDSFEditDlg;
class CTagValue;

class CTagInputDlg final : public platform::DialogWindow {
 public:
  explicit CTagInputDlg(CDSFEditDlg& editor);

  // The tag text after OK; none when cancelled.
  [[nodiscard]] const std::optional<std::u16string>& Result() const { return result_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnOK() override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;

 private:
  [[nodiscard]] CTagValue* SelectedElement();
  [[nodiscard]] bool TagId(const CTagValue& e, std::int32_t* id);
  // The attribute's declared kind, default kind, values and default text.
  struct Attribute {
    std::int32_t declared = -1;
    std::int32_t defaultKind = -1;
    std::u16string values;  // joined by '|'
    std::optional<std::u16string> defaultText;
  };
  [[nodiscard]] bool AttributeInfo(std::int32_t tagId, const std::u16string& name, Attribute* out);
  void ShowElement();
  void ShowAttribute();
  void BuildText();
  CDSFEditDlg& editor_;
  std::optional<std::u16string> result_;
};

}  // namespace mavo::sgml
