#pragma once
// An object the library keeps module-wide with one reference of its own:
// holding a new one releases the old one once, and the release steps at
// shutdown reset it.

#include <new>

#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

class KeptObject {
 public:
  [[nodiscard]] platform::IUvraObject* Get() const { return object_; }
  // Adds a reference to object (null keeps nothing).
  void Hold(platform::IUvraObject* object) {
    if (object) object->AddRef();
    Reset();
    object_ = object;
  }
  // Takes over a reference the caller already has.
  void Adopt(platform::IUvraObject* object) {
    Reset();
    object_ = object;
  }
  void Reset() {
    platform::IUvraObject* old = object_;
    object_ = nullptr;
    if (old) old->Release();
  }

 private:
  platform::IUvraObject* object_ = nullptr;
};

// A module-wide state built in static storage on first use and never
// destroyed with the statics (its macro values outlive no runtime): the
// release steps at shutdown empty it. There is one state per type T, so two
// states of one kind each need a type of their own.
template <typename T>
T& ModuleState() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* state = new (storage) T;
  return *state;
}

}  // namespace mavo::mavolib
