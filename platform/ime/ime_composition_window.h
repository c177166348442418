#pragma once
// Where the input method puts its own windows (candidates, status) for a
// composition the application draws itself.

#include <cstdint>

#include "platform/ime/ime_library.h"
#include "platform/window/window_types.h"

namespace mavo::platform {

namespace ime_ordinal {
inline constexpr int kSetCompositionWindow = 361;
}  // namespace ime_ordinal

// The composition's start and the caret's rectangle there (client coordinates).
struct ImeCompositionForm {
  WindowPoint current;
  WindowRect area;
  friend bool operator==(const ImeCompositionForm&, const ImeCompositionForm&) = default;
};

[[nodiscard]] std::int32_t ImeSetCompositionWindow(HIMC context, const ImeCompositionForm& form);

// ---- The script --------------------------------------------------------------
// The form the application set last; false before it set one.
[[nodiscard]] bool ImeGetCompositionWindowForTests(HIMC context, ImeCompositionForm& out);

}  // namespace mavo::platform
