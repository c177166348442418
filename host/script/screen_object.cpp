#include "host/script/screen_object.h"

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/message_box.h"

namespace mavo::host {

HostObject* MakeScreenObject() {
  auto* screen = new HostObject();
  screen->AddMethod(u"Answer", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord& result) {
    platform::QueueMessageBoxAnswer(HostLong(HostArg(args, 0)));
    SetHostBool(result, true);
  });
  screen->AddMethod(u"Boxes", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& result) {
    platform::MacroResetValue(result);
    platform::MacroMakeArray(result);
    result.tag = platform::kTagArrayOwned;
    std::int32_t index = platform::MacroArrayLowerBound(result);
    for (const platform::MessageBoxRecord& box : platform::TakeMessageBoxLog()) {
      MacroValueRecord* slot = platform::MacroArraySlotByIndex(result, index++);
      platform::MacroMakeArray(*slot);
      slot->tag = platform::kTagArrayOwned;
      SetHostText(*platform::MacroArraySlotByKey(*slot, u"text"), box.text);
      SetHostText(*platform::MacroArraySlotByKey(*slot, u"caption"), box.caption);
      SetHostLong(*platform::MacroArraySlotByKey(*slot, u"type"), static_cast<std::int32_t>(box.type));
      SetHostLong(*platform::MacroArraySlotByKey(*slot, u"answer"), box.answer);
    }
  });
  return screen;
}

}  // namespace mavo::host
