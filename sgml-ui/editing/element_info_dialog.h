#pragma once
// The element information dialog (template 138): what the DTD and the DSF
// say about one element, read-only: its name, the DSF's alias, search string
// and note, the DTD's content model. Opened from the tag attribute dialog.

#include <string>

#include "platform/window/dialogs/dialog_window.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
class ISGMLStyleAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class CSGMLElementInfoDlg final : public platform::DialogWindow {
 public:
  // style may be absent (no DSF); a source that fails leaves its field empty.
  CSGMLElementInfoDlg(ovmavo::ISGMLParserAccess* parser, ovmavo::ISGMLStyleAccess* style, std::u16string element);

 protected:
  bool OnInitDialog() override;
  void OnCommand(std::int32_t id, std::uint16_t code) override;

 private:
  ovmavo::ISGMLParserAccess* parser_;
  ovmavo::ISGMLStyleAccess* style_;
  std::u16string element_;
};

}  // namespace mavo::sgml
