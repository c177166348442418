#pragma once
// Keeps the events a control fires with their integer arguments.

#include <cstdint>
#include <vector>

#include "editor-control/shell/interfaces/control_interfaces.h"

namespace mavo::ovmavo::testing {

struct EventSink final : IOVMavoEvents {
  platform::HRESULT QueryInterface(const platform::IID&, void**) override { return platform::E_NOINTERFACE; }
  std::uint32_t AddRef() override { return 2; }
  std::uint32_t Release() override { return 1; }
  platform::HRESULT Invoke(std::int32_t dispid, platform::MacroValueRecord* args, std::uint32_t count) override {
    std::vector<std::int32_t> event = {dispid};
    for (std::uint32_t i = 0; i < count; ++i) event.push_back(args[i].payload.i32);
    events.push_back(event);
    return platform::S_OK;
  }
  std::vector<std::vector<std::int32_t>> events;
};

}  // namespace mavo::ovmavo::testing
