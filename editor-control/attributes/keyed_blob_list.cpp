/*
 * Keeps byte strings under 16-bit tags in a small list that is searched from the front, and offers
 * two free functions that work on a list which may not exist yet. KeepUnknownGroup creates the
 * list on first use and stores through SetBytes; GetKeptGroup copies the bytes out again and
 * treats a missing list like a missing tag.
 */
#include "editor-control/attributes/keyed_blob_list.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/attribute_group.h"

namespace mavo::ovmavo {

// The pointer leads into entries_, so it holds only until an entry is added or the list is
// cleared.
const CKeyedBlobList::Entry* CKeyedBlobList::Find(std::uint16_t tag) const {
  auto it = std::find_if(entries_.begin(), entries_.end(), [tag](const Entry& e) { return e.tag == tag; });
  return it == entries_.end() ? nullptr : &*it;
}

std::uint32_t CKeyedBlobList::GetKeptLength(std::uint16_t tag) const {
  const Entry* entry = Find(tag);
  return entry ? static_cast<std::uint32_t>(entry->bytes.size()) : 0;
}

std::span<const std::uint8_t> CKeyedBlobList::Bytes(std::uint16_t tag) const {
  const Entry* entry = Find(tag);
  return entry ? std::span<const std::uint8_t>(entry->bytes) : std::span<const std::uint8_t>();
}

int CKeyedBlobList::SetBytes(std::uint16_t tag, std::span<const std::uint8_t> bytes) {
  auto* entry = const_cast<Entry*>(Find(tag));
  try {
    if (!entry) entry = &entries_.emplace_back(Entry{tag, {}});
    entry->bytes.assign(bytes.begin(), bytes.end());
  } catch (const std::bad_alloc&) {
    // A null entry means the append itself failed and the list is unchanged; otherwise the old
    // bytes are given up too, so no partial copy stays behind.
    if (entry) entry->bytes = {};
    return kGroupOutOfMemory;
  }
  return 1;
}

int KeepUnknownGroup(std::span<const std::uint8_t> bytes, std::unique_ptr<CKeyedBlobList>& slot,
                     std::uint16_t tag, std::uint32_t& keptLength) {
  keptLength = 0;
  const bool made = !slot;
  try {
    if (made) slot = std::make_unique<CKeyedBlobList>();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (slot->SetBytes(tag, bytes) != 1) {
    // Only a list made by this call is dropped; one that was there before stays with its other
    // tags.
    if (made) slot.reset();
    return 0;
  }
  keptLength = static_cast<std::uint32_t>(bytes.size());
  return 1;
}

int GetKeptGroup(std::span<std::uint8_t> destination, const CKeyedBlobList* list, std::uint16_t tag,
                 std::uint32_t& length) {
  length = 0;
  if (!list) return 1;
  auto bytes = list->Bytes(tag);
  // Too small a destination gets nothing copied, and length stays 0 rather than telling the size
  // needed.
  if (bytes.size() > destination.size()) return 0;
  std::copy(bytes.begin(), bytes.end(), destination.begin());
  length = static_cast<std::uint32_t>(bytes.size());
  return 1;
}

}  // namespace mavo::ovmavo
