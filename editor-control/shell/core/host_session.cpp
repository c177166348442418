// The control's side of the host session: establishing it, calling the host's
// "COMMAND" and the notifications that go through it.

#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/core/vantor_control_module.h"
#include "platform/com/module_symbols.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kFlagMinimised = 132;

std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

}  // namespace

std::int32_t CVantorControl::CallHost(std::uint32_t operation, void* input, void* output) {
  if (!hostCommand_ || sessionHandle_ == 0) return 0;
  return hostCommand_(sessionHandle_, cookie_, operation, input, output);
}

void CVantorControl::ForgetSession() {
  hostCommand_ = nullptr;
  hostModule_ = 0;
  sessionHandle_ = 0;
}

// The record arrives as a data block of its three fields. The host module must
// be a module of this process that exports "COMMAND" itself; nothing else is
// called.
std::int32_t CVantorControl::EstablishSession(const platform::MacroValueRecord& value) {
  if (platform::MacroTypeOf(value.tag) != platform::kMacroDataBlock) return 0;
  const auto bytes = platform::MacroDataBlockBytes(value.payload.data.block);
  if (bytes.size() != kSessionRecordSize) return 0;
  const std::uint32_t magic = ReadLe32(bytes.data());
  const std::uint32_t module = ReadLe32(bytes.data() + 4);
  const std::uint32_t session = ReadLe32(bytes.data() + 8);
  if (magic != kSessionMagic) return 0;
  auto entry = reinterpret_cast<HostCommandFn>(platform::FindModuleExport(module, kHostCommandExport));
  if (!entry) return 0;

  hostCommand_ = entry;
  hostModule_ = module;
  sessionHandle_ = session;
  HostEstablishRecord record{platform::ModuleHandleOf(reinterpret_cast<const void*>(&CVantorControlModule::Instance)),
                             instance_, window_.id(), kStatusFlagWords, flags_.data()};
  std::uint32_t cookie = cookie_;
  if (hostCommand_(sessionHandle_, cookie_, kHostEstablish, &record, &cookie) != 0) {
    cookie_ = cookie;
  } else {
    ForgetSession();
  }
  sessionEstablished_ = true;
  return static_cast<std::int32_t>(cookie_);
}

void CVantorControl::EndHostSession() {
  // a notification: the host's answer means nothing here
  if (HasHostSession()) static_cast<void>(CallHost(kHostEnd, nullptr, nullptr));
  ForgetSession();
  cookie_ = 0;
}

void CVantorControl::NotifyHostFocus(int gained) {
  // a notification: the host's answer means nothing here
  if (gained == 1) static_cast<void>(CallHost(kHostFocusGained, nullptr, nullptr));
  if (gained == 0) static_cast<void>(CallHost(kHostFocusLost, nullptr, nullptr));  // a notification: the host's answer means nothing here
}

void CVantorControl::NotifyHostActivation(bool active) {
  // a notification: the host's answer means nothing here
  static_cast<void>(CallHost(active ? kHostActivated : kHostDeactivated, nullptr, nullptr));
}

void CVantorControl::QueryHostSize(std::uint32_t& sizeType) {
  // a notification: the host's answer means nothing here
  static_cast<void>(CallHost(kHostSize, &sizeType, nullptr));
  if (sizeType == 1) SetStatusFlag(kFlagMinimised);
  if (sizeType == 0 || (sizeType >= 2 && sizeType <= 4)) ClearStatusFlag(kFlagMinimised);
}

std::int32_t CVantorControl::QueryHostSession14() {
  std::int32_t answer = 0;
  // without a host the answer keeps its default
  static_cast<void>(CallHost(kHostFeedbackQuery, nullptr, &answer));
  return answer;
}

}  // namespace mavo::ovmavo
