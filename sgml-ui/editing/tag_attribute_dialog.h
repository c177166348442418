#pragma once
// The tag attribute dialog: the element's declared attributes in a check
// list (a checked row is written), the selected one's declared value and
// default, an editor for its value (a combo of the allowed values for a
// name-token group), and the start tag as it will read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
class ISGMLStyleAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

// One attribute the tag carries: its 1-based position among the element's
// declared attributes (-1 for one the DTD does not declare) and its value.
struct AttributeValueEntry {
  std::int32_t index = -1;
  std::u16string value;
};

// The attribute part of a start tag read attribute by attribute: name, name=value
// or name='value' / name="value", separated by single characters.
[[nodiscard]] std::vector<AttributeValueEntry> ReadAttributeText(ovmavo::ISGMLParserAccess& parser,
                                                                 std::u16string_view element,
                                                                 const char16_t* text);

class CTagAttributeDlg final : public platform::DialogWindow {
 public:
  // style: the DSF's, for the element information (may be absent).
  CTagAttributeDlg(ovmavo::ISGMLParserAccess& parser, const char16_t* element, const char16_t* attributes,
                   ovmavo::ISGMLStyleAccess* style = nullptr);
  // The attribute text after OK (empty when nothing is checked).
  [[nodiscard]] const std::optional<std::u16string>& Result() const { return result_; }

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;

 private:
  [[nodiscard]] std::int32_t Selected() const;
  [[nodiscard]] std::u16string RowText(std::int32_t row) const;
  [[nodiscard]] bool RowChecked(std::int32_t row) const;
  [[nodiscard]] std::u16string NameOf(std::int32_t index) const;
  AttributeValueEntry* EntryOf(std::int32_t index);
  void Store(std::int32_t index, std::u16string value);
  void ShowAttribute();
  void StoreCurrent();
  [[nodiscard]] std::u16string AttributeText() const;
  void Preview();

  ovmavo::ISGMLParserAccess& parser_;
  ovmavo::ISGMLStyleAccess* style_;
  std::u16string element_;
  std::vector<AttributeValueEntry> values_;
  std::optional<std::u16string> result_;
};

// EditTagAttributes: the new attribute text after OK, none after Cancel.
[[nodiscard]] std::optional<std::u16string> RunTagAttributes(ovmavo::ISGMLParserAccess* parser, const char16_t* element,
                                                             const char16_t* attributes,
                                                             ovmavo::ISGMLStyleAccess* style = nullptr);

}  // namespace mavo::sgml
