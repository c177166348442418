/*
 * Allocates the id maps and fills and searches the keyed entry list, turning exhausted memory into
 * a null or 0 result instead of an exception. Entries stay in the order they were added, and
 * lookups scan from the front.
 */
#include "editor-control/docfile/oldformat/codec_lists.h"

#include <algorithm>
#include <new>

#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kLeastGrowth = 4;
constexpr std::size_t kMostGrowth = 1024;

}  // namespace

std::unique_ptr<IdMap> IdMap::Create(std::size_t count) {
  if (platform::AllocationFails()) return nullptr;
  try {
    auto map = std::make_unique<IdMap>();
    map->ids_.assign(count, -1);
    return map;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool IdMap::Set(std::size_t i, std::int32_t id) {
  if (i >= ids_.size()) return false;
  ids_[i] = id;
  return true;
}

int KeyedEntryList::AddEntry(std::uint16_t key, const std::uint8_t (&data)[kDataSize],
                             const std::uint16_t (&values)[kValueCount]) {
  // Room is reserved before the append, so push_back does not have to reallocate outside the try.
  // An empty list reserves 4, one of 80 entries reserves 10 more, and from 8192 entries on the
  // step stays at 1024.
  if (entries_.size() == entries_.capacity()) {
    // Grow by an eighth, at least 4 and at most 1024 entries at a time.
    const std::size_t growth = std::clamp(entries_.size() / 8, kLeastGrowth, kMostGrowth);
    if (platform::AllocationFails()) return 0;
    try {
      entries_.reserve(entries_.size() + growth);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  Entry entry;
  entry.key = key;
  std::copy(std::begin(data), std::end(data), entry.data.begin());
  std::copy(std::begin(values), std::end(values), entry.values.begin());
  entries_.push_back(entry);
  return 1;
}

int KeyedEntryList::FindEntry(std::uint16_t key, std::uint8_t (&data)[kDataSize],
                              std::uint16_t (&values)[kValueCount]) const {
  // Keys are not kept unique: with duplicates the earliest entry answers. On a miss data and
  // values are left untouched.
  const auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& e) { return e.key == key; });
  if (it == entries_.end()) return 0;
  std::copy(it->data.begin(), it->data.end(), data);
  std::copy(it->values.begin(), it->values.end(), values);
  return 1;
}

}  // namespace mavo::ovmavo::oldformat
