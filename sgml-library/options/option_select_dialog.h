#pragma once
// The modal list-selection dialog of an option field: a content field's
// text, a check field's box, or a list field's options (a provider field's
// from its provider) with an optional entry for another text. Built in code,
// laid out from the font's metrics; made, run and ended within one call.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::sgml {

class CSGMLOptionItem;

inline constexpr std::int32_t kDialogOk = 1;
inline constexpr std::int32_t kDialogCancel = 2;

// Control ids of the dialog.
enum SelectDialogControl : std::int32_t {
  kSelectOk = 1,
  kSelectCancel = 2,
  kSelectCaption = 101,
  kSelectContent = 102,
  kSelectDescription = 103,
  kSelectList = 104,
  kSelectCheck = 105,
  kSelectEntry = 106,
  kSelectUpdate = 107,
};

// What the layout needs of the dialog: the font's average width and height,
// the client rectangle, which blocks are shown and the heights their texts
// take (0 for an empty text).
struct SelectDialogLayoutInput {
  std::int32_t charWidth = 8;
  std::int32_t charHeight = 16;
  bool newerWindows = true;
  platform::WindowRect client;
  std::int32_t nonClientHeight = 0;
  bool caption = false, content = false, check = false, entry = false, list = false, description = false;
  bool ok = true, cancel = true, update = false;
  std::int32_t contentTextHeight = 0, descriptionTextHeight = 0;
  std::int32_t borderHeight = 2;
};

struct SelectDialogLayout {
  platform::WindowRect caption, content, check, entry, list, description, ok, cancel, update;
  std::int32_t windowHeight = 0;
};

// The rectangles of the shown controls and the dialog's new height.
SelectDialogLayout LayoutControls(const SelectDialogLayoutInput& in);
// The height of a text block: 0 when empty, else at least the text's height
// and the border (at least one line), at most seven lines and the border.
std::int32_t FitTextHeight(std::int32_t textHeight, std::int32_t lineHeight, std::int32_t border);

class COptionSelectDialog {
 public:
  COptionSelectDialog(CSGMLOptionItem* item, ovmavo::ISGMLHost* host) : item_(item), host_(host) {}

  // kDialogOk, kDialogCancel, or -1 when the dialog cannot be made.
  std::int32_t DoModal();
  std::int32_t chosenNumber() const { return chosenNumber_; }
  const std::optional<std::u16string>& chosenText() const { return chosenText_; }

 private:
  CSGMLOptionItem* item_;
  ovmavo::ISGMLHost* host_;
  std::int32_t chosenNumber_ = -1;
  std::optional<std::u16string> chosenText_;
};

}  // namespace mavo::sgml
