#pragma once
// The entries of a mark tag table in table order, for comparing whole tables.

#include "editor-control/textstore/tables/mark_tag_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo::testing {

struct Placed {
  std::uint16_t key;
  std::int16_t store;
  std::int32_t position;
  std::u16string name;
  friend bool operator==(const Placed&, const Placed&) = default;
};

inline std::vector<Placed> Contents(const CMarkTagTable& table) {
  std::vector<Placed> out;
  std::uint16_t key = 0;
  MarkTagEntry entry;
  for (std::int32_t i = 0; table.GetEntryAt(i, key, entry); ++i) out.push_back({key, entry.store, entry.position, entry.name});
  return out;
}

}  // namespace mavo::ovmavo::testing
