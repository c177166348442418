#include "macro-library/formatcommands/passing_key_mode.h"

#include "macro-library/appshell/key_modes.h"
#include "macro-library/editcommands/editor_calls.h"

namespace mavo::mavolib {

PassingKeyMode::PassingKeyMode(std::int32_t mode) : previous_(SetKeyMode(mode)) {}

PassingKeyMode::~PassingKeyMode() {
  // A destructor raises nothing: keys gone with the host show nothing either.
  Quietly([this] { static_cast<void>(SetKeyMode(previous_)); });
}

}  // namespace mavo::mavolib
