#pragma once
// The interfaces through which a container reaches the control's OLE
// plumbing: persistence in a storage, a stream or memory, its data offers,
// its drop target, and the object and in-place object through which the
// container sites it and brings it up in place. Each part forwards to the control and counts on it.

#include <memory>

#include "platform/com/unknown.h"

namespace mavo::ovmavo {

class COvControl;

class COleInterfaceParts {
 public:
  // outer answers QueryInterface and holds the count for every part.
  COleInterfaceParts(COvControl& control, platform::IUnknown& outer);
  ~COleInterfaceParts();
  COleInterfaceParts(const COleInterfaceParts&) = delete;
  COleInterfaceParts& operator=(const COleInterfaceParts&) = delete;

  // The part for iid, uncounted; null for an interface these parts do not serve.
  void* Find(const platform::IID& iid);

 private:
  class Storage;
  class StreamInit;
  class Memory;
  class Data;
  class DropTarget;
  class OleObject;
  class InPlaceObject;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<StreamInit> stream_;
  std::unique_ptr<Memory> memory_;
  std::unique_ptr<Data> data_;
  std::unique_ptr<DropTarget> drop_;
  std::unique_ptr<OleObject> oleObject_;
  std::unique_ptr<InPlaceObject> inPlaceObject_;
};

}  // namespace mavo::ovmavo
