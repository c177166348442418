#pragma once
// The root of the objects the document model's factory hands out. The
// caller lets go of one through Destroy: an object made for the call is
// deleted, a part the model keeps for itself (the frame list) stays.

#include <memory>

namespace mavo::ovmavo {

class CModelObject {
 public:
  virtual ~CModelObject() = default;
  virtual void Destroy() { delete this; }

 protected:
  CModelObject() = default;
  CModelObject(const CModelObject&) = delete;
  CModelObject& operator=(const CModelObject&) = delete;
};

struct ModelObjectRelease {
  ModelObjectRelease() = default;
  // A new object made with std::make_unique is handed over as it is.
  template <class T>
  ModelObjectRelease(const std::default_delete<T>&) noexcept {}  // NOLINT: implicit on purpose
  void operator()(CModelObject* object) const {
    if (object) object->Destroy();
  }
};

using ModelObjectPtr = std::unique_ptr<CModelObject, ModelObjectRelease>;

}  // namespace mavo::ovmavo
