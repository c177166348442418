/*
 * Gives read access to the fixed table of prefetch lists, either whole or by a linear search for a
 * list's number.
 */
#include "prefetch/lists/prefetch_lists.h"

namespace mavo::prefetch {
namespace {

#include "prefetch/lists/prefetch_lists_data.inc"

}  // namespace

std::span<const PrefetchList> PrefetchLists() { return kPrefetchListTable; }

const PrefetchList* FindPrefetchList(std::int32_t number) {
  for (const PrefetchList& list : kPrefetchListTable) {
    if (list.number == number) return &list;
  }
  return nullptr;
}

}  // namespace mavo::prefetch
