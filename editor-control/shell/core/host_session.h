#pragma once
// The host session: the record a host hands the control's EstablishSession, the
// operations of the host's exported "COMMAND", and the codes of the control's
// exported status callback. Header-only: a host includes it as it is.

#include <cstdint>

namespace mavo::ovmavo {

inline constexpr char kHostCommandExport[] = "COMMAND";
inline constexpr std::uint32_t kSessionMagic = 0x4D565353;  // "MVSS"

// The session record, 12 bytes little-endian in a data-block value: magic, host
// module (a module handle of this process), session handle.
inline constexpr std::uint32_t kSessionRecordSize = 12;

// "COMMAND": session handle, cookie, operation, input, output.
using HostCommandFn = std::int32_t (*)(std::uint32_t session, std::uint32_t cookie, std::uint32_t operation,
                                       void* input, void* output);

enum HostOperation : std::uint32_t {
  kHostSetFlag = 1,
  kHostClearFlag = 3,
  kHostQueryFlag = 5,
  kHostActivated = 6,
  kHostDeactivated = 7,
  kHostEstablish = 8,
  kHostEnd = 9,
  kHostFocusGained = 10,
  kHostFocusLost = 11,
  kHostSize = 12,
  kHostFeedbackQuery = 14,
};

// Input of kHostEstablish. The control is named by its instance number, which
// is also what the status callback takes.
struct HostEstablishRecord {
  std::uint32_t instance;  // module handle of the editor module
  std::uint32_t control;
  std::uint32_t window;
  std::uint32_t flagWordCount;
  const std::uint32_t* flags;
};

inline constexpr std::uint32_t kStatusFlagWords = 9;
inline constexpr std::uint32_t kStatusFlagCount = kStatusFlagWords * 32;

// The status callback, exported as "QWERTY" and "_StatusCallback@16": control
// instance number, code, input, output; 1 when the code is handled.
using StatusCallbackFn = std::int32_t (*)(std::uint32_t control, std::int32_t code, void* input, void* output);
inline constexpr char kStatusCallbackExport[] = "QWERTY";

}  // namespace mavo::ovmavo
