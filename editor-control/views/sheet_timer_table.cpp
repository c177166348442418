#include "editor-control/views/sheet_timer_table.h"

#include "platform/graphics/graphics_types.h"
#include "platform/window/window_system.h"

#include <algorithm>

namespace mavo::ovmavo {

namespace {

// The stages each kind starts with.
constexpr std::uint32_t kInitialCode[] = {0, 0x1018, 0x3FDA, 0x10FD, 0xE02, 0x100, 0x18};

}  // namespace

bool CSheetTimerTable::Register(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value) {
  if (kind < 1 || kind > 6) return false;
  auto it = std::find_if(entries_.begin(), entries_.end(), [kind](const CSheetTimerEntry& e) { return e.kind == kind; });
  if (it == entries_.end()) {
    entries_.push_back({});
    it = entries_.end() - 1;
    it->kind = kind;
  }
  it->code |= kInitialCode[kind];
  it->value = value;
  if (rect) {
    it->accumulated = platform::UnionRects(it->accumulated, *rect);
    it->last = *rect;
  }
  return true;
}

std::uint32_t CSheetTimerTable::GetCurrentFlags() const {
  if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) return 0;
  return entries_[static_cast<std::size_t>(current_)].code;
}

bool CSheetTimerTable::SetCurrentFlags(std::uint32_t flags) {
  if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) return false;
  entries_[static_cast<std::size_t>(current_)].code = flags;
  return true;
}

bool CSheetTimerTable::ClearFlagsOfKey(std::int32_t kind) {
  for (auto& e : entries_) {
    if (e.kind != kind) continue;
    e.code = 0;
    return true;
  }
  return false;
}

bool CSheetTimerTable::StartTimer() {
  if (timerId_ != 0) platform::KillTimer(owner_, timerId_);
  timerId_ = platform::SetTimer(owner_, kSheetTimerId, kSheetTimerElapse);
  if (timerId_ == 0) return false;
  phase_ = kTimerPending;
  return true;
}

}  // namespace mavo::ovmavo
