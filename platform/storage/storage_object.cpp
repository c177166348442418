/*
 * Wraps a shared storage handle in a component object, which keeps the storage alive for as long
 * as the object holds its share.
 */
#include "platform/storage/storage_object.h"

#include <new>
#include <utility>

#include "platform/com/com_object.h"

namespace mavo::platform {
namespace {

class StorageObject final : public ComObject<IStorageObject> {
 public:
  explicit StorageObject(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}
  std::shared_ptr<Storage> GetStorage() override { return storage_; }

 private:
  std::shared_ptr<Storage> storage_;
};

}  // namespace

IStorageObject* CreateStorageObject(std::shared_ptr<Storage> storage) {
  if (!storage) return nullptr;
  // A failed allocation gives null instead of an exception, the same answer as for a null storage.
  return new (std::nothrow) StorageObject(std::move(storage));
}

}  // namespace mavo::platform
