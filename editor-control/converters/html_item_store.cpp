/*
 * Keeps every item's bytes in one list in order of arrival and links the entries of a kind into a
 * chain through their next indices; kinds_ and firsts_ run in parallel and give each chain's head.
 * Add extends a chain, and Get and InsertElements look items up along it. A placeholder written
 * into a text holds an entry's index + 1, so entries must not move; they leave only all together,
 * through Clear.
 */
#include "editor-control/converters/html_item_store.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/element_header.h"

namespace mavo::ovmavo {

void CHtmlItemStore::Clear() {
  entries_.clear();
  kinds_.clear();
  firsts_.clear();
}

std::int32_t CHtmlItemStore::Count(std::int32_t kind) const {
  if (kind == -1) return static_cast<std::int32_t>(entries_.size());
  std::int32_t last = 0;
  // Keys of a kind rise by 1 in list order, so the last match holds the highest key and also the
  // number of items.
  for (const Entry& e : entries_) {
    if (e.kind == kind) last = e.key;
  }
  return last;
}

int CHtmlItemStore::Add(std::int32_t kind, const std::vector<std::uint8_t>& data, std::int32_t& key) {
  if (kind < 0 || kind > html_item::kLastKind) return 0;
  try {
    // Adding kinds 1, 1, 2 to an empty store gives keys 1, 2, 1 at indices 0, 1, 2, and entry 0
    // links to entry 1.
    Entry entry{-1, static_cast<std::int16_t>(kind), Count(kind) + 1, data};
    const auto index = static_cast<std::int32_t>(entries_.size());
    // Reserve first so that nothing half-added stays on a memory failure.
    entries_.reserve(entries_.size() + 1);
    kinds_.reserve(kinds_.size() + 1);
    firsts_.reserve(firsts_.size() + 1);
    const auto at = std::find(kinds_.begin(), kinds_.end(), kind);
    if (at == kinds_.end()) {
      kinds_.push_back(kind);
      firsts_.push_back(index);
    } else {
      std::int32_t i = firsts_[static_cast<std::size_t>(at - kinds_.begin())];
      while (entries_[static_cast<std::size_t>(i)].next != -1) i = entries_[static_cast<std::size_t>(i)].next;
      entries_[static_cast<std::size_t>(i)].next = index;
    }
    // The caller's key is written only once nothing further can fail; on a 0 it is unchanged.
    key = entry.key;
    entries_.push_back(std::move(entry));
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

std::int32_t CHtmlItemStore::FindEntry(std::int32_t kind, std::int32_t key) const {
  const auto at = std::find(kinds_.begin(), kinds_.end(), kind);
  if (at == kinds_.end()) return -1;
  for (std::int32_t i = firsts_[static_cast<std::size_t>(at - kinds_.begin())]; i != -1;
       i = entries_[static_cast<std::size_t>(i)].next) {
    if (entries_[static_cast<std::size_t>(i)].key == key) return i;
  }
  return -1;
}

int CHtmlItemStore::Get(std::int32_t kind, std::int32_t key, std::vector<std::uint8_t>& out) const {
  const std::int32_t i = FindEntry(kind, key);
  if (i < 0) return 0;
  out = entries_[static_cast<std::size_t>(i)].data;
  return 1;
}

std::int32_t CHtmlItemStore::InsertElements(std::int32_t kind, std::int32_t key, CTextStore& text,
                                            std::int32_t position) const {
  const std::int32_t i = FindEntry(kind, key);
  if (i < 0) return 0;
  const std::int32_t values[3] = {kind, key, i + 1};
  char16_t payload[kHtmlPlaceholderPayload];
  for (int v = 0; v < 3; ++v) {
    // Unsigned, so that the shift brings in zeros: 65538 is stored as the units 2 and 1.
    const auto u = static_cast<std::uint32_t>(values[v]);
    payload[2 * v] = static_cast<char16_t>(u & 0xFFFF);
    payload[2 * v + 1] = static_cast<char16_t>(u >> 16);
  }
  ElementHeader header(&text);
  std::int32_t length = 0;
  if (!header.Insert(position, kHtmlPlaceholderElement, 0, 0, payload, kHtmlPlaceholderPayload, nullptr, length)) {
    return 0;
  }
  return length;
}

std::vector<std::uint8_t> HtmlItemData(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> out(values.size() * sizeof(std::int32_t));
  std::size_t at = 0;
  for (std::int32_t v : values) {
    std::memcpy(out.data() + at, &v, sizeof v);
    at += sizeof v;
  }
  return out;
}

std::int32_t HtmlItemValue(const std::vector<std::uint8_t>& data, std::size_t index) {
  std::int32_t v = 0;
  // An index past the end reads as 0, just like a stored 0: of 8 bytes, index 1 is the last that
  // reads.
  if ((index + 1) * sizeof v <= data.size()) std::memcpy(&v, data.data() + index * sizeof v, sizeof v);
  return v;
}

}  // namespace mavo::ovmavo
