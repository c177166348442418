#pragma once
// An embedded object's item given a frame of its own at the caret.

#include <cstdint>
#include <string_view>
#include <vector>

#include "editor-control/frames/icon_presentation.h"

namespace mavo::ovmavo {

class CFrameController;
class COelFrameInfo;
class COvClientDoc;

// The frame takes the object's own size and the name given; making it is one
// undo step. The frame's index, or -1 after the item was deleted.
[[nodiscard]] std::int32_t FrameObjectItem(CFrameController& frames, COelFrameInfo& item, std::u16string_view name = {});

// An item just made from a file takes the file class's ProgID and its own
// sizes, shows its content, and its server is let go.
void SettleFileObject(COelFrameInfo& item);

// The icon arguments of a new object: when it is to be shown as an icon its
// picture is drawn from them (or from the default icons); asIcon turns false
// when none can be drawn.
struct IconArguments {
  bool asIcon = false;
  IconPresentation icon;
  std::vector<std::uint8_t> picture;
  [[nodiscard]] const std::vector<std::uint8_t>* Picture() const { return asIcon ? &picture : nullptr; }
};
[[nodiscard]] IconArguments PrepareIcon(bool asIcon, std::u16string_view file, std::int32_t index,
                                        std::u16string_view label);
// The new item shows its icon when one was prepared, and keeps its file,
// label and index.
void ApplyIconArguments(COelFrameInfo& item, const IconArguments& icon);

// displayAsIcon put: flag 1 draws the item's icon picture and shows it (-139,
// the old flag kept, when none can be drawn); any other flag that differs
// shows the object's content picture again (-138 when it gives none, the
// icon kept). The frame is redrawn either way.
[[nodiscard]] bool SwitchDisplayAsIcon(COelFrameInfo& item, std::int32_t flag);

// A file dropped on the view made an object in a frame at the caret; the
// word processor's own documents and text files are left to the caller
// (false, nothing made), as is a file no object can be made of. The
// insertion is recorded while a macro is recorded.
[[nodiscard]] bool InsertFileObject(CFrameController& frames, COvClientDoc& doc, std::u16string_view path);

}  // namespace mavo::ovmavo
