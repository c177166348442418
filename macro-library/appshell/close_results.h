#pragma once
// The outcome codes a close or quit query leaves for macros to read, and the
// answers of the message boxes those queries ask with.

#include <cstdint>

#include "macro-library/core/message_functions.h"

namespace mavo::mavolib {

// DocCloseResult.
inline constexpr std::int32_t kCloseNotStopped = -1;
inline constexpr std::int32_t kCloseCancelled = 1;
// The save under a new name failed, or a modal dialog refused the quit.
inline constexpr std::int32_t kCloseSaveFailedOrModal = 2;
inline constexpr std::int32_t kCloseNewDocument = 92;
inline constexpr std::int32_t kCloseCommandDisabled = 93;
inline constexpr std::int32_t kCloseNotEditable = 94;

// The library's QuitType (not the window's property of that name).
inline constexpr std::int32_t kQuitNone = 0;
inline constexpr std::int32_t kQuitAsk = 1;
inline constexpr std::int32_t kQuitSaveAll = 2;
inline constexpr std::int32_t kQuitDiscardAll = 3;

// The boxes' answers (kAnswerNone, no box, counts as cancel) stand with the
// message functions.

}  // namespace mavo::mavolib
