/*
 * Keeps one counted reference to an object for the whole process and lends it out without adding a
 * reference.
 */
#include "macro-library/commandui/operation_object.h"

#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

namespace {
platform::IUvraObject* gOperationObject = nullptr;
}  // namespace

platform::IUvraObject* GetOperationObject() { return gOperationObject; }

void SetOperationObject(platform::IUvraObject* object) {
  // The new reference is taken before the old one goes, so setting the same object again can't
  // destroy it.
  if (object) object->AddRef();
  platform::IUvraObject* old = gOperationObject;
  gOperationObject = object;
  if (old) old->Release();
}

}  // namespace mavo::mavolib
