#pragma once
// CAttrSetDlg (template 202): the attribute values the user presets for an
// element before inserting its tag. The element's attributes in a check
// list (a #REQUIRED one checked and locked), the selected one's declared
// value and default, its value in an edit or, for a name group, a combo,
// and the start tag that results. On OK the values are checked by their
// declared kind and stored per element in the tag list's value store.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::tagls {

class CTagValueHolder;

class CAttrSetDlg final : public platform::DialogWindow {
 public:
  // first: the attribute row selected at the start.
  CAttrSetDlg(ovmavo::ISGMLParserAccess& parser, CTagValueHolder* store, std::u16string element, std::int32_t first);
  // Tab and Shift+Tab move through the dialog from any control, the
  // attribute list too, which keeps the other keys.
  bool PreTranslateKey(const platform::MSG& msg) override;

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;
  void OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>& args) override;
  void OnOK() override;

 private:
  struct PendingValue {
    std::int32_t attribute = 0;
    std::u16string value;
  };
  [[nodiscard]] std::int32_t Selected() const;
  [[nodiscard]] std::u16string RowText(std::int32_t row) const;
  [[nodiscard]] std::int32_t RowOf(const std::u16string& name) const;
  [[nodiscard]] bool RowChecked(std::int32_t row) const;
  [[nodiscard]] std::u16string NameOf(std::int32_t attribute) const;
  [[nodiscard]] const PendingValue* PendingOf(std::int32_t attribute) const;
  void SetPending(const std::u16string& name, const std::u16string& value);
  void ShowSelected();
  void StoreCurrent();
  void Summary();
  // The first pending value that its declared kind refuses; -1 when none.
  [[nodiscard]] std::int32_t FirstRefused() const;

  ovmavo::ISGMLParserAccess& parser_;
  CTagValueHolder* store_;  // the tag list's; may be absent
  std::u16string element_;
  std::int32_t first_;
  std::vector<PendingValue> pending_;
};

}  // namespace mavo::tagls
