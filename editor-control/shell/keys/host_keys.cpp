#include "editor-control/shell/keys/host_keys.h"

#include <algorithm>

namespace mavo::ovmavo {

std::span<const HostKey> SelectHostKeys(const HostKeyState& state) {
  const int wanted = state.moveCursorState ? kHostKeyMoveCursorState : state.editMode;
  const std::uint8_t assign = state.keyAssign == 2 ? 2 : 1;
  // A mode with a list of its own for the compatibility mode uses it there and
  // the plain list elsewhere; other modes use their one list in both.
  const HostKeyList* plain = nullptr;
  for (const HostKeyList& list : HostKeyLists()) {
    if (list.state != wanted || !(list.keyAssigns & assign)) continue;
    if (list.compatibilityMode) {
      if (state.compatibilityMode) return list.keys;
    } else if (!plain) {
      plain = &list;
    }
  }
  return plain ? plain->keys : std::span<const HostKey>();
}

bool IsHostKey(const HostKeyState& state, std::uint16_t key, std::uint8_t shift) {
  const auto keys = SelectHostKeys(state);
  return std::any_of(keys.begin(), keys.end(), [&](const HostKey& k) { return k.key == key && k.shift == shift; });
}

}  // namespace mavo::ovmavo
