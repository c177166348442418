#pragma once
// What the document loads need of rooms that are not built yet: the recent
// files, window captions and the stored search text, the dial-up step, the
// postcard tool box, the tool box's document name and link buttons, and the
// removal of extra panes. Each is a slot its room binds when it lands; an
// unbound slot raises "not done" (E_NOTIMPL), never an empty success.

#include <cstdint>
#include <string>

namespace mavo::platform {
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::mavolib {

struct LoadServiceSlots {
  void (*addRecentFile)(const platform::MacroValueRecord& description) = nullptr;
  void (*setDocumentWindowCaption)(const std::u16string& name, bool numbered) = nullptr;
  void (*jumpToStoredText)(std::int32_t result) = nullptr;
  void (*closeDialUpConnections)() = nullptr;
  void (*refreshPostcardToolBox)(std::int32_t kind) = nullptr;
  void (*showDocumentNameInToolBox)() = nullptr;
  void (*refreshHyperlinkButtons)() = nullptr;
  // 0, or the number of the message that says why the panes stayed.
  std::int32_t (*deleteExtraPanes)() = nullptr;
};
LoadServiceSlots& LoadServices();

}  // namespace mavo::mavolib
