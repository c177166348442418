/*
 * Keeps one shared run of up to 1024 text units, with a CharAttr record for each, as the last-read
 * store holds them. A lookup answers a slot index: it serves from the run, extends it down or up
 * in steps of 128, or starts a fresh run and makes the asking store its owner. Inserts, deletes
 * and writes of the owning store are patched into the run, while edits of other stores are
 * ignored. Lookups take no lock themselves, so their caller must hold TextWindowCacheLock until it
 * is done with the slots.
 */
#include "editor-control/textstore/text_window_cache.h"

#include "editor-control/textstore/char_attr.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kCapacity = 1024;
constexpr std::int32_t kSlots = kCapacity + 1;  // one unit of look-ahead
constexpr std::int32_t kStep = 128;

// base is the text position of slot 0 and first that of the first loaded unit, so the unit at pos
// sits in slot pos - base. While a run is loaded, leadRoom and firstSlot equal first - base, and
// leadRoom + valid + tailRoom makes 1024. A first of -1 means no run. With base 872, first 1000
// and valid 128, leadRoom is 128 and tailRoom 768.
struct TextWindowCache {
  std::unique_ptr<std::recursive_mutex> lock;
  int inits = 0;
  int deletes = 0;
  bool enabled = false;
  const TextWindowSource* owner = nullptr;
  std::int32_t base = 0;
  std::int32_t first = -1;
  std::int32_t valid = 0;
  std::int32_t leadRoom = 0;
  std::int32_t firstSlot = 0;
  std::int32_t tailRoom = 0;
  char16_t units[kSlots] = {};
  CharAttr records[kSlots];
};

// Never destroyed: the module's shutdown may run after static destructors.
// Built in the module's own storage, so that unloading the module leaves no
// block behind (its lock is freed by DeleteTextWindowCache).
TextWindowCache& Cache() {
  alignas(TextWindowCache) static unsigned char storage[sizeof(TextWindowCache)];
  static TextWindowCache* cache = new (storage) TextWindowCache;
  return *cache;
}

void Reset(TextWindowCache& c) {
  c.first = -1;
  c.owner = nullptr;
  c.valid = 0;
  c.base = 0;
  c.leadRoom = 0;
  c.tailRoom = 0;
  c.firstSlot = 0;
}

// Goes past the distance even on an exact multiple: 0 and 127 give 128, 128 gives 256. The result
// may exceed the room left and has to be cut to it.
std::int32_t RoundUpSteps(std::int32_t distance) { return (distance / kStep + 1) * kStep; }

// Reads n units and as many records into the slots from `slot`; 0 (and the
// window reset) when either read yields nothing.
std::int32_t Fill(TextWindowCache& c, TextWindowSource& src, std::int32_t from, std::int32_t slot, std::int32_t n) {
  // The clip leaves slot 1024 usable: callers ask for one unit more than they count as valid, and
  // that last one is the look-ahead.
  n = std::min(n, kSlots - slot);
  if (slot < 0 || n <= 0) {
    Reset(c);
    return 0;
  }
  const std::size_t got = src.ReadWindowUnits(from, static_cast<std::size_t>(n), c.units + slot);
  const std::size_t recs = got == 0 ? 0 : src.ReadWindowCharAttrs(from, got, c.records + slot);
  if (got == 0 || recs == 0) {
    Reset(c);
    return 0;
  }
  return static_cast<std::int32_t>(recs);
}

bool Owns(const TextWindowCache& c, const TextWindowSource& src) {
  return c.enabled && c.owner == &src && c.first != -1;
}

// The rooms change before the read because the read needs the new slot; a failed read resets the
// window, so nothing has to be put back. The extra unit is the old first unit read again, hence r
// - 1 new ones. With base 872, first 1000 and pos 990, 128 new units from 872 go to slot 0
// onwards.
bool ExtendDown(TextWindowCache& c, TextWindowSource& src, std::int32_t pos) {
  const std::int32_t steps = std::min(RoundUpSteps(c.first - pos - 1), c.leadRoom);
  c.leadRoom -= steps;
  c.firstSlot -= steps;
  const std::int32_t r = Fill(c, src, c.first - steps, c.firstSlot, steps + 1);
  if (r == 0) return false;
  c.owner = &src;
  c.first -= steps;
  c.valid += r - 1;
  if (r - 1 < steps) c.tailRoom += steps - (r - 1);
  return true;
}

// Near the window's end steps shrinks to tailRoom: firstSlot 128, valid 800 and steps 256 would
// reach 1184, so the 96 left are added, with the look-ahead in slot 1024. Steps the store could
// not fill go back to tailRoom.
bool ExtendUp(TextWindowCache& c, TextWindowSource& src, std::int32_t steps) {
  if (c.firstSlot + c.valid + steps > kCapacity) steps = c.tailRoom;
  c.tailRoom -= steps;
  const std::int32_t r = Fill(c, src, c.first + c.valid, c.firstSlot + c.valid, steps + 1);
  if (r == 0) return false;
  c.valid += r - 1;
  if (r - 1 < steps) c.tailRoom += steps - (r - 1);
  return true;
}

// Leaves 128 free slots before pos, which ExtendDown can fill when a reader moves backwards. Below
// position 128 the run starts at 0 instead: pos 1000 gives base 872, pos 50 gives base 0. The
// caller sets tailRoom and valid.
void PlaceFresh(TextWindowCache& c, std::int32_t pos) {
  if (pos < kStep) {
    c.base = c.first = 0;
    c.leadRoom = 0;
  } else {
    c.base = pos - kStep;
    c.first = pos;
    c.leadRoom = kStep;
  }
  c.firstSlot = c.leadRoom;
}

bool Balanced(const TextWindowCache& c) { return c.valid <= 0 || c.leadRoom + c.valid + c.tailRoom == kCapacity; }

}  // namespace

void InitTextWindowCache() {
  auto& c = Cache();
  c.lock = std::make_unique<std::recursive_mutex>();
  c.enabled = false;
  Reset(c);
  ++c.inits;
}

// With the lock gone, lookups fail and a new TextWindowCacheLock holds nothing. The window's
// contents and the enabled switch stay as they are.
void DeleteTextWindowCache() {
  auto& c = Cache();
  c.lock.reset();
  ++c.deletes;
}

int TextWindowCacheInitCount() { return Cache().inits; }
int TextWindowCacheDeleteCount() { return Cache().deletes; }

void EnableTextWindowCache() { Cache().enabled = true; }
bool IsTextWindowCacheEnabled() { return Cache().enabled; }

// The mutex is recursive, so a thread that holds it for a lookup can still call the update
// functions, which take it themselves.
TextWindowCacheLock::TextWindowCacheLock() : locked_(Cache().lock != nullptr) {
  if (locked_) Cache().lock->lock();
}

TextWindowCacheLock::~TextWindowCacheLock() {
  if (locked_ && Cache().lock) Cache().lock->unlock();
}

// Answers -1 when the cache is off or a read yields nothing. A position within the 1024 units from
// base extends the loaded run; a position outside them, or another store, starts a new one.
int TextWindowMap(TextWindowSource& store, std::int32_t pos) {
  auto& c = Cache();
  if (!c.enabled || !c.lock) return -1;
  bool served = false;
  if (Owns(c, store) && c.valid > 0) {
    const bool inWindow = pos >= c.base && pos < c.base + kCapacity;
    if (pos >= c.first && pos < c.first + c.valid) {
      served = true;
    } else if (inWindow && pos < c.first) {
      if (!ExtendDown(c, store, pos)) return -1;
      served = true;
    } else if (inWindow && pos >= c.first + c.valid) {
      if (!ExtendUp(c, store, RoundUpSteps(pos - (c.first + c.valid - 1) - 1))) return -1;
      served = true;
    }
  }
  if (!served) {
    PlaceFresh(c, pos);
    // Counts on a full first step of 128, for example 128 lead + 128 valid + 768 tail; a shorter
    // read gives the difference back below.
    c.tailRoom = (kCapacity - kStep) - c.leadRoom;
    const std::int32_t r = Fill(c, store, c.first, c.firstSlot, kStep + 1);
    if (r == 0) return -1;
    c.owner = &store;
    c.valid = r - 1;
    if (c.valid < kStep) c.tailRoom += kStep - c.valid;
  }
  if (!Balanced(c)) return -1;
  return pos - c.base;
}

// available may be less than count, so the caller has to compare them. A count above 1024 that
// starts in the loaded run is served with what is there, without a read.
bool TextWindowMapRange(TextWindowSource& store, std::int32_t pos, std::int32_t count, std::int32_t& slot,
                        std::int32_t& available) {
  auto& c = Cache();
  if (!c.enabled || !c.lock) return false;
  const std::int32_t want = pos + count - 1;
  bool extend = false;
  bool refill = true;
  if (Owns(c, store) && c.valid > 0) {
    const std::int32_t last = c.first + c.valid - 1;
    if (pos >= c.first && pos <= last) {
      refill = false;
      if (count <= kCapacity && last < want) {
        extend = want <= c.base + kCapacity - 1;
        refill = !extend;
      }
    } else {
      extend = c.base <= pos && pos + count < c.base + kCapacity;
      refill = !extend;
    }
  }
  if (extend) {
    if (pos < c.first && !ExtendDown(c, store, pos)) return false;
    const std::int32_t last = c.first + c.valid - 1;
    if (last < want && !ExtendUp(c, store, RoundUpSteps(want - last))) return false;
  } else if (refill) {
    PlaceFresh(c, pos);
    // Loads enough steps for the whole range, but not past the window's end. pos 1000 and count
    // 200 give e = min(256, 896) = 256 and a tailRoom of 640.
    const std::int32_t e = std::min(RoundUpSteps(pos + count - c.first), c.base + kCapacity - c.first);
    c.tailRoom = kCapacity - e - c.leadRoom;
    const std::int32_t r = Fill(c, store, c.first, c.firstSlot, e + 1);
    if (r == 0) return false;
    c.valid = r - 1;
    c.owner = &store;
    if (c.valid < e) c.tailRoom += e - c.valid;
  }
  slot = pos - c.base;
  available = c.first + c.valid - pos;
  return Balanced(c);
}

const char16_t* TextWindowUnits() { return Cache().units; }
const CharAttr* TextWindowCharAttrs() { return Cache().records; }

void TextWindowOnInsert(const TextWindowSource& store, std::int32_t pos, std::int32_t n, const char16_t* units,
                        const CharAttr* records) {
  TextWindowCacheLock lock;
  auto& c = Cache();
  if (!Owns(c, store) || n <= 0) return;
  // An insert before base leaves the units where they are and shifts the positions; one past the
  // run changes nothing. Between base and first the run would need new slots, so it is dropped.
  if (pos + n < c.first || pos > c.first + c.valid) {
    if (pos < c.base) {
      c.base += n;
      c.first += n;
    } else if (pos < c.first) {
      Reset(c);
    }
    return;
  }
  if (pos < c.first) {
    Reset(c);
    return;
  }
  std::int32_t copied = n;
  std::int32_t k = 0;
  const std::int32_t at = pos - c.base;
  if (pos + n >= c.base + kCapacity) {
    copied = c.base + kCapacity - pos;
  } else {
    // k units behind the insert move up, as many as still fit. With base and first 0, valid 1000,
    // pos 990 and n 20, k is min(10, 14) = 10 and valid becomes 1020. The copy runs backward
    // because source and target overlap.
    k = std::min(c.first + c.valid - pos, c.base + kCapacity - pos - n);
    std::copy_backward(c.units + at, c.units + at + k, c.units + at + n + k);
    std::copy_backward(c.records + at, c.records + at + k, c.records + at + n + k);
  }
  std::copy(units, units + copied, c.units + at);
  std::copy(records, records + copied, c.records + at);
  c.valid = pos + k + copied - c.first;
  c.tailRoom = kCapacity - c.valid - c.leadRoom;
}

void TextWindowOnDelete(const TextWindowSource& store, std::int32_t pos, std::int32_t n) {
  TextWindowCacheLock lock;
  auto& c = Cache();
  if (!Owns(c, store) || n <= 0) return;
  if (pos + n < c.first || pos > c.first + c.valid) {
    if (pos < c.base) {
      c.base -= n;
      c.first -= n;
    } else if (pos < c.first) {
      Reset(c);
    }
    return;
  }
  // A delete that starts before base and reaches the run would change which text slot 0 stands
  // for, so the run is dropped.
  if (pos < c.base) {
    Reset(c);
    return;
  }
  const std::int32_t end = c.first + c.valid;
  // The units behind the gap close up. With base and first 0, valid 500, pos 100 and n 50, units
  // 150 to 499 move to slot 100 and valid becomes 450.
  if (pos + n < end) {
    const std::int32_t from = pos + n - c.base;
    const std::int32_t moved = end - pos - n;
    std::copy(c.units + from, c.units + from + moved, c.units + (pos - c.base));
    std::copy(c.records + from, c.records + from + moved, c.records + (pos - c.base));
    c.valid -= n;
  } else {
    c.valid -= end - pos;
  }
  c.tailRoom = kCapacity - c.valid - c.leadRoom;
}

void TextWindowOnWrite(const TextWindowSource& store, std::int32_t pos, std::int32_t n, const char16_t* units,
                       const CharAttr* records) {
  TextWindowCacheLock lock;
  auto& c = Cache();
  if (!Owns(c, store) || n <= 0) return;
  if (!(c.first < pos + n && pos < c.first + c.valid)) return;
  const std::int32_t start = std::max(pos, c.first);
  const std::int32_t end = std::min(pos + n, c.base + kCapacity);
  // The sources are indexed from pos, not from start: a write at 990 into a run that begins at
  // 1000 takes units[10] first.
  for (std::int32_t p = start; p < end; ++p) {
    if (units) c.units[p - c.base] = units[p - pos];
    if (records) c.records[p - c.base] = records[p - pos];
  }
}

void TextWindowInvalidate(const TextWindowSource& store) {
  TextWindowCacheLock lock;
  auto& c = Cache();
  if (c.owner == &store) Reset(c);
}

TextWindowState GetTextWindowState() {
  TextWindowCacheLock lock;
  const auto& c = Cache();
  return {c.owner, c.base, c.first, c.valid, c.leadRoom, c.firstSlot, c.tailRoom};
}

}  // namespace mavo::ovmavo
