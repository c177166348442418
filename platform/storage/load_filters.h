#pragma once
// The storage library's load filters and its named lists of application
// names. Nothing is installed until the host installs it: a filter then lets
// every file through and every list is empty.

#include <string>
#include <string_view>
#include <vector>

#include "platform/com/result.h"

namespace mavo::platform {

// A load filter's answer for a file it will not let through.
constexpr HRESULT STG_E_FILTERREFUSED = MakeResult(0x800F003A);

class StorageLibraryLists {
 public:
  // The library's one set for this process.
  static StorageLibraryLists& Instance();

  // The filter refuses files whose creator is one of these.
  void InstallLoadFilter(std::u16string name, std::vector<std::u16string> refusedCreators);
  void InstallNameList(std::u16string name, std::vector<std::u16string> names);
  void Clear();

  // S_OK when the filter lets a file of fileCreator through (or no such
  // filter is installed), STG_E_FILTERREFUSED when it does not.
  [[nodiscard]] HRESULT TestLoadFilter(std::u16string_view filter, std::u16string_view creator,
                                       std::u16string_view fileCreator) const;
  // S_OK with the list's names; a list not installed is empty.
  [[nodiscard]] HRESULT GetNameList(std::u16string_view list, std::vector<std::u16string>& names) const;

 private:
  struct Named {
    std::u16string name;
    std::vector<std::u16string> entries;
  };
  std::vector<Named> filters_;
  std::vector<Named> lists_;
};

}  // namespace mavo::platform
