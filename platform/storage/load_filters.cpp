/*
 * Keeps named lists of strings for the process, some as load filters and some as plain name lists,
 * and answers lookups in them. Both kinds go through one search by name, which installs use to
 * replace and queries use to read. No method takes a lock, so an install must not overlap a lookup
 * on another thread.
 */
#include "platform/storage/load_filters.h"

#include <algorithm>

namespace mavo::platform {
namespace {

template <typename List>
auto FindNamed(List& list, std::u16string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.name == name; });
}

}  // namespace

StorageLibraryLists& StorageLibraryLists::Instance() {
  static StorageLibraryLists lists;
  return lists;
}

void StorageLibraryLists::InstallLoadFilter(std::u16string name, std::vector<std::u16string> refusedCreators) {
  // A second install under a name replaces its entries, so each name is held once and the first
  // match is the only one.
  if (auto it = FindNamed(filters_, name); it != filters_.end()) {
    it->entries = std::move(refusedCreators);
  } else {
    filters_.push_back({std::move(name), std::move(refusedCreators)});
  }
}

void StorageLibraryLists::InstallNameList(std::u16string name, std::vector<std::u16string> names) {
  if (auto it = FindNamed(lists_, name); it != lists_.end()) {
    it->entries = std::move(names);
  } else {
    lists_.push_back({std::move(name), std::move(names)});
  }
}

void StorageLibraryLists::Clear() {
  filters_.clear();
  lists_.clear();
}

HRESULT StorageLibraryLists::TestLoadFilter(std::u16string_view filter, std::u16string_view /*creator*/,
                                            std::u16string_view fileCreator) const {
  const auto it = FindNamed(filters_, filter);
  if (it == filters_.end()) return S_OK;
  // Whole names are compared, case included; creator plays no part in the answer.
  const bool refused = std::find(it->entries.begin(), it->entries.end(), fileCreator) != it->entries.end();
  return refused ? STG_E_FILTERREFUSED : S_OK;
}

HRESULT StorageLibraryLists::GetNameList(std::u16string_view list, std::vector<std::u16string>& names) const {
  // Cleared first, so that none of the caller's old names remain when the list is not found.
  names.clear();
  if (const auto it = FindNamed(lists_, list); it != lists_.end()) names = it->entries;
  return S_OK;
}

}  // namespace mavo::platform
