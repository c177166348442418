#pragma once
// The usual shape of an owner's undo handler: the owner is looked up when the
// record is replayed (some owners are made on first use), and a record whose
// owner is not there is left to the log.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

// get() answers the owner or null; replay(owner, log, type, data) replays,
// and when it answers a flag, false fails the replay.
template <class Get, class Replay>
UndoReplayHandler OwnerReplay(Get get, Replay replay) {
  return [get = std::move(get), replay = std::move(replay)](CUndoManager& log, std::uint32_t type,
                                                            const std::uint8_t* data) {
    auto* owner = get();
    if (!owner) return UndoReplay::kOwnerAbsent;
    if constexpr (std::is_void_v<decltype(replay(*owner, log, type, data))>) {
      replay(*owner, log, type, data);
      return UndoReplay::kDone;
    } else {
      return replay(*owner, log, type, data) ? UndoReplay::kDone : UndoReplay::kFailed;
    }
  };
}

}  // namespace mavo::ovmavo
