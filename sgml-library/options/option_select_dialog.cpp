#include "sgml-library/options/option_select_dialog.h"

#include <algorithm>

namespace mavo::sgml {

std::int32_t FitTextHeight(std::int32_t textHeight, std::int32_t lineHeight, std::int32_t border) {
  if (textHeight <= 0) return 0;
  const std::int32_t height = std::max(lineHeight, textHeight + border);
  return height >= 7 * lineHeight ? 7 * lineHeight + border : height;
}

SelectDialogLayout LayoutControls(const SelectDialogLayoutInput& in) {
  SelectDialogLayout out;
  std::int32_t w = in.charWidth, h = in.charHeight;
  if (!in.newerWindows) {
    w = w * 6 / 5;
    h = h * 3 / 2;
  }
  const std::int32_t gap = h * 4 / 8, bw = w * 40 / 4, bh = h * 11 / 8, th = h * 10 / 8;
  const std::int32_t left = in.client.left + w * 8 / 4, right = in.client.right - w * 8 / 4;
  std::int32_t y = in.client.top + h;
  if (in.caption) {
    out.caption = {left, y, right, y + h};
    y += h + gap;
  }
  if (in.content) {
    const std::int32_t fitted = FitTextHeight(in.contentTextHeight, h, in.borderHeight);
    out.content = {left + 4, y, right, y + fitted};
    y += fitted + gap;
  }
  if (in.check) {
    out.check = {left + w, y, right, y + h};
    y += h + gap;
  }
  if (in.entry) {
    out.entry = {left + w, y, right, y + th};
    y += th + gap;
  }
  if (in.list) {
    out.list = {left + w, y, right, y + 10 * h + 4};
    y += 10 * h + 4 + gap;
  }
  if (in.description) {
    const std::int32_t fitted = FitTextHeight(in.descriptionTextHeight, h, in.borderHeight);
    out.description = {left + w, y, right, y + fitted};
    if (fitted > 0) y += fitted + gap;
  }
  out.cancel = {right - bw, y, right, y + bh};
  out.ok = in.cancel ? platform::WindowRect{right - 2 * bw - w, y, right - bw - w, y + bh} : out.cancel;
  out.update = {left, y, left + bw, y + bh};
  y += bh;
  out.windowHeight = in.nonClientHeight + y + h;
  return out;
}

// The dialog needs the platform's dialog layer (controls in code, a modal
// loop); until it stands the dialog cannot be made and the field keeps its
// value.
std::int32_t COptionSelectDialog::DoModal() {
  static_cast<void>(item_);
  static_cast<void>(host_);
  return -1;
}

}  // namespace mavo::sgml
