#pragma once
// Two steps around documents another component of the suite works with: a
// window's document saved for the KEB component, after a question when its
// edit information asks for one, and each open dial-up connection offered
// for closing.

#include <cstdint>

namespace mavo::platform {
class IUvraObject;
}  // namespace mavo::platform

namespace mavo::mavolib {

inline constexpr std::uint32_t kMessageKebSaveAsk = 0x010307CA;

// 0 nothing done or saved, -1 refused at the question, else the save's answer.
[[nodiscard]] std::int32_t SaveKebDocument(platform::IUvraObject* window, std::int32_t kind);
void OfferDialupDisconnect();

// Binds MAVO_KEBEXECDOCUMENTSAVE and MAVO_KILLDIALUPCONNECT, and the load's
// dial-up step.
void BindKebDialupFunctions();

}  // namespace mavo::mavolib
