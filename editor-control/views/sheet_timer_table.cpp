/*
 * Keeps a sheet's deferred updates, each with a kind, its rectangles and a mask of work bits,
 * together with the one timer they wait for. Adding or finding a kind makes its entry current, and
 * the small setters then work on that entry, so one of the two must come first. The current entry
 * is held as an index, which stays valid when the list grows and its storage moves. The timer and
 * its state are handled apart from the entries, and the free functions at the end turn the list
 * into fixed-size records and back.
 */
#include "editor-control/views/sheet_timer_table.h"

#include <algorithm>

#include "editor-control/common/byte_order.h"

#include "platform/graphics/graphics_types.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

std::uint32_t InitialDeferCode(std::int32_t kind) {
  // Slot 0 is a filler so that kinds 1 to 6 can index the table directly.
  constexpr std::uint32_t kCodes[] = {0, 0x1018, 0x3FDA, 0x10FD, 0xE02, 0x100, 0x18};
  return kind >= 1 && kind <= 6 ? kCodes[kind] : 0;
}

// The index is checked on every call. The pointer holds only until the list next grows or is
// cleared.
CSheetTimerEntry* CSheetTimerTable::CurrentEntry() {
  if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) return nullptr;
  return &entries_[static_cast<std::size_t>(current_)];
}

bool CSheetTimerTable::Find(std::int32_t kind) {
  if (kind == 0) {
    current_ = -1;
    return true;
  }
  // The first match wins. Add does not look for an existing entry, so a second one of the same
  // kind is out of reach here.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].kind != kind) continue;
    current_ = static_cast<std::int32_t>(i);
    return true;
  }
  return false;
}

std::int32_t CSheetTimerTable::Add(std::int32_t kind, const platform::WindowRect* rect, std::int32_t value) {
  const std::uint32_t code = InitialDeferCode(kind);
  // A refused kind returns before anything is stored, so the list and the current entry stay as
  // they were.
  if (code == 0) return -1;
  CSheetTimerEntry entry;
  // Both rectangles start out equal, so a later Include widens the union from this one.
  if (rect) entry.accumulated = entry.last = *rect;
  entry.value = value;
  entry.code = code;
  entry.kind = kind;
  entries_.push_back(entry);
  current_ = static_cast<std::int32_t>(entries_.size() - 1);
  return current_;
}

void CSheetTimerTable::Include(const platform::WindowRect& rect) {
  if (CSheetTimerEntry* e = CurrentEntry()) {
    e->last = rect;
    // The union is the box around both: {0, 0, 10, 10} with {20, 5, 30, 15} gives {0, 0, 30, 15}.
    e->accumulated = platform::UnionRects(e->accumulated, rect);
  }
}

void CSheetTimerTable::SetValue(std::int32_t value) {
  if (CSheetTimerEntry* e = CurrentEntry()) e->value = value;
}
void CSheetTimerTable::OrCode(std::uint32_t bits) {
  if (CSheetTimerEntry* e = CurrentEntry()) e->code |= bits;
}
void CSheetTimerTable::ClearCode(std::uint32_t bits) {
  if (CSheetTimerEntry* e = CurrentEntry()) e->code &= ~bits;
}
bool CSheetTimerTable::SetCode(std::uint32_t code) {
  CSheetTimerEntry* e = CurrentEntry();
  if (!e) return false;
  e->code = code;
  return true;
}

int CSheetTimerTable::ClearCurrentFlags(std::uint32_t bits) {
  CSheetTimerEntry* e = CurrentEntry();
  if (!e) return 0;
  CSheetTimerEntry copy = *e;
  copy.code &= ~bits;
  *e = copy;
  return 1;
}

int CSheetTimerTable::SetCurrentValue(std::int32_t value) {
  CSheetTimerEntry* e = CurrentEntry();
  if (!e) return 0;
  CSheetTimerEntry copy = *e;
  copy.value = value;
  *e = copy;
  return 1;
}

// Works by kind and leaves the current entry alone. The cleared entry stays in the list with code
// 0.
bool CSheetTimerTable::ClearCodeOfKind(std::int32_t kind) {
  for (CSheetTimerEntry& e : entries_) {
    if (e.kind != kind) continue;
    e.code = 0;
    return true;
  }
  return false;
}

std::uint32_t CSheetTimerTable::GetCode() const {
  // The cast only lets a const method reuse the range check; nothing is written. An answer of 0
  // can mean no current entry or one with no bits left.
  return const_cast<CSheetTimerTable*>(this)->CurrentEntry() ? entries_[static_cast<std::size_t>(current_)].code : 0;
}

bool CSheetTimerTable::Get(CSheetTimerEntry& out) const {
  if (current_ < 0 || static_cast<std::size_t>(current_) >= entries_.size()) return false;
  out = entries_[static_cast<std::size_t>(current_)];
  return true;
}

bool CSheetTimerTable::SetCurrent(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return false;
  current_ = index;
  return true;
}

bool CSheetTimerTable::Start() {
  // A running timer is dropped first, so the full wait begins again with each call. The entries
  // are not touched.
  if (timerId_ != 0) static_cast<void>(platform::KillTimer(owner_, timerId_));  // a timer that is gone already needs no killing
  timerId_ = platform::SetTimer(owner_, kSheetTimerId, kSheetTimerElapse);
  if (timerId_ == 0) {
    state_ = kTimerIdle;
    return false;
  }
  state_ = kTimerPending;
  return true;
}

void CSheetTimerTable::Stop(bool clear) {
  if (timerId_ != 0) static_cast<void>(platform::KillTimer(owner_, timerId_));  // a timer that is gone already needs no killing
  timerId_ = 0;
  state_ = kTimerIdle;
  // Without clear the entries and the current index survive, ready for another Start.
  if (clear) {
    entries_.clear();
    current_ = -1;
  }
}

namespace {
constexpr std::size_t kDelayItemWords = kDelayItemBytes / 4;
}  // namespace

void StoreDelayItems(const std::vector<CSheetTimerEntry>& items, std::vector<std::uint8_t>& out) {
  // Replaces whatever out held. Two entries take 4 + 2 * 48 = 100 bytes.
  out.assign(4 + items.size() * kDelayItemBytes, 0);
  PutUInt32LE(out.data(), static_cast<std::uint32_t>(items.size()));
  std::uint8_t* at = out.data() + 4;
  for (const CSheetTimerEntry& e : items) {
    // LoadDelayItems reads the words back by position, so both must change together.
    const std::int32_t words[kDelayItemWords] = {e.accumulated.left, e.accumulated.top, e.accumulated.right,
                                                 e.accumulated.bottom, e.last.left, e.last.top, e.last.right,
                                                 e.last.bottom, e.value, static_cast<std::int32_t>(e.code), e.kind,
                                                 0};
    for (std::int32_t w : words) {
      PutUInt32LE(at, static_cast<std::uint32_t>(w));
      at += 4;
    }
  }
}

bool LoadDelayItems(const std::uint8_t* bytes, std::size_t size, std::vector<CSheetTimerEntry>& items) {
  if (!bytes || size < 4) return false;
  std::uint32_t count = 0;
  GetUInt32LE(count, bytes);
  // Dividing keeps a huge count from overflowing a product: 100 bytes allow (100 - 4) / 48 = 2
  // entries. The size check above keeps the subtraction from wrapping. Bytes after the last entry
  // are ignored.
  if (count > (size - 4) / kDelayItemBytes) return false;
  // Filled apart and moved into items only at the end. The twelfth word of each record is read but
  // not used.
  std::vector<CSheetTimerEntry> loaded(count);
  const std::uint8_t* at = bytes + 4;
  for (CSheetTimerEntry& e : loaded) {
    std::int32_t w[kDelayItemWords];
    for (std::int32_t& v : w) {
      std::uint32_t u = 0;
      GetUInt32LE(u, at);
      v = static_cast<std::int32_t>(u);
      at += 4;
    }
    e.accumulated = {w[0], w[1], w[2], w[3]};
    e.last = {w[4], w[5], w[6], w[7]};
    e.value = w[8];
    e.code = static_cast<std::uint32_t>(w[9]);
    e.kind = w[10];
  }
  items = std::move(loaded);
  return true;
}

}  // namespace mavo::ovmavo
