#pragma once
// The root of the objects the document model's factory makes; their makers
// own them and delete them through this base.

#include <memory>

namespace mavo::ovmavo {

class CModelObject {
 public:
  virtual ~CModelObject() = default;

 protected:
  CModelObject() = default;
  CModelObject(const CModelObject&) = delete;
  CModelObject& operator=(const CModelObject&) = delete;
};

using ModelObjectPtr = std::unique_ptr<CModelObject>;

}  // namespace mavo::ovmavo
