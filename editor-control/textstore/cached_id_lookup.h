#pragma once
// A lookup in an id table through a two-entry cache: text is read unit by
// unit and the same one or two ids come back again and again.

#include <cstdint>

#include "editor-control/textstore/id_table.h"

namespace mavo::ovmavo {

template <typename T>
class CachedIdLookup {
 public:
  // A miss replaces the cache entry of that slot (0 or 1).
  explicit CachedIdLookup(int replacedSlot) : replaced_(replacedSlot == 0 ? 0 : 1) {}

  // Null when the id is absent; absent ids are not cached.
  T* Find(const CIdTable<T>& table, std::uint16_t id) {
    for (int i = 0; i < 2; ++i) {
      if (keys_[i] == id) return values_[i];
    }
    T* found = table.Find(id);
    if (!found) return nullptr;
    keys_[replaced_] = id;
    values_[replaced_] = found;
    return found;
  }

  // Call whenever an entry of the table may have gone.
  void Clear() {
    keys_[0] = keys_[1] = -1;
    values_[0] = values_[1] = nullptr;
  }

 private:
  std::int32_t keys_[2] = {-1, -1};
  T* values_[2] = {};
  int replaced_;
};

}  // namespace mavo::ovmavo
