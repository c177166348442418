#pragma once
// A storage element: a folder of named streams and storages with a class id.
// Roots come from compound_file.h; children are handed out as shared handles
// that the caller holds. A transacted storage works on its own copy until
// Commit; a direct one changes its parent's tree at once.

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/storage/storage_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

class Storage;
class Stream;

namespace detail {
struct RootState;
struct StorageState;
std::shared_ptr<Storage> MakeRootStorage(const std::shared_ptr<RootState>& root, std::uint32_t mode);
}

class Storage {
 public:
  explicit Storage(std::unique_ptr<detail::StorageState> state);
  ~Storage();
  Storage(const Storage&) = delete;
  Storage& operator=(const Storage&) = delete;

  // Without STGM_CREATE an existing element of the name fails with
  // STG_E_FILEALREADYEXISTS; with it the element is replaced.
  [[nodiscard]] HRESULT CreateStream(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Stream>* out);
  [[nodiscard]] HRESULT OpenStream(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Stream>* out);
  [[nodiscard]] HRESULT CreateStorage(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Storage>* out);
  [[nodiscard]] HRESULT OpenStorage(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Storage>* out);
  [[nodiscard]] HRESULT DestroyElement(std::u16string_view name);
  [[nodiscard]] HRESULT RenameElement(std::u16string_view old_name, std::u16string_view new_name);
  // Elements in compound-file order: shorter names first, then by upper case.
  [[nodiscard]] HRESULT EnumElements(std::vector<ElementStat>* out) const;
  [[nodiscard]] HRESULT Stat(ElementStat* out) const;
  [[nodiscard]] HRESULT SetClass(const CLSID& clsid);
  // Copies the class id and every element not named in exclude (compared
  // without case) into target; storages of one name are merged.
  [[nodiscard]] HRESULT CopyTo(Storage& target, const std::vector<std::u16string>& exclude = {}) const;
  [[nodiscard]] HRESULT Commit(std::uint32_t flags = STGC_DEFAULT);
  [[nodiscard]] HRESULT Revert();

 private:
  friend std::shared_ptr<Storage> detail::MakeRootStorage(const std::shared_ptr<detail::RootState>&,
                                                         std::uint32_t);
  friend HRESULT SaveToBytes(const Storage& storage, std::vector<std::uint8_t>* out);
  std::unique_ptr<detail::StorageState> state_;
};

}  // namespace mavo::platform
