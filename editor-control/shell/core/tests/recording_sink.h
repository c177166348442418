/*
 * Each event is turned into text by Describe and stored before the answer callback runs on the
 * live argument records, so a test reads what was fired and not what the callback wrote back. The
 * type is part of the text, which lets a plain string comparison check type and value together.
 * The reference count is kept for the interface's sake and never frees the object.
 */
#pragma once
// An event sink for the control's tests: keeps every event with its arguments
// as text, and may answer.

#include "editor-control/shell/interfaces/control_interfaces.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {

// A sink that keeps every event with its arguments as text, and may answer.
class RecordingSink final : public IOVMavoEvents {
 public:
  struct Event {
    std::int32_t dispid;
    std::vector<std::string> args;
  };
  platform::HRESULT QueryInterface(const platform::IID&, void**) override { return platform::E_NOINTERFACE; }
  std::uint32_t AddRef() override { return ++refs; }
  // Reaching 0 deletes nothing, because the tests hold the sink by value in their fixture.
  std::uint32_t Release() override { return --refs; }
  platform::HRESULT Invoke(std::int32_t dispid, platform::MacroValueRecord* args, std::uint32_t count) override {
    Event e{dispid, {}};
    for (std::uint32_t i = 0; i < count; ++i) e.args.push_back(Describe(args[i]));
    events.push_back(e);
    if (answer) answer(dispid, args);
    return platform::S_OK;
  }
  static std::string Describe(const platform::MacroValueRecord& v) {
    switch (platform::MacroTypeOf(v.tag)) {
      case platform::kMacroShort: return "i2:" + std::to_string(v.payload.i16);
      case platform::kMacroLong: return "i4:" + std::to_string(v.payload.i32);
      case platform::kMacroBool: return v.payload.i16 ? "bool:1" : "bool:0";
      // Follows the reference to its target, so a reference to the Short 65 reads "ref:i2:65".
      case platform::kMacroReference: return "ref:" + Describe(*v.payload.ref.target);
      case platform::kMacroString: {
        std::string s = "str:";
        for (std::uint32_t i = 0; i < v.payload.string->Length(); ++i) s += char(v.payload.string->Chars()[i]);
        return s;
      }
      case platform::kMacroObject: return "object";
      default: return "type:" + std::to_string(platform::MacroTypeOf(v.tag));
    }
  }
  // A macro record's arguments (function, array of longs) as "function(a, b)".
  static std::string Statement(const platform::MacroValueRecord* args) {
    // The payloads are read as Longs without a look at their tags, so the caller must pass a Long
    // and an array of Longs. Function 1211 with the array 5, 7 gives "1211(5, 7)".
    std::string text = std::to_string(args[0].payload.i32) + "(";
    bool first = true;
    platform::MacroArrayVisit(args[1], [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
      text += (first ? "" : ", ") + std::to_string(e.payload.i32);
      first = false;
    });
    return text + ")";
  }
  std::uint32_t refs = 1;
  std::vector<Event> events;
  std::function<void(std::int32_t, platform::MacroValueRecord*)> answer;
};

}  // namespace mavo::ovmavo
