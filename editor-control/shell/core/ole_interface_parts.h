#pragma once
// The interfaces through which a container reaches the control's OLE
// plumbing: persistence in a storage, a stream or memory, its data offers
// and its drop target. Each part forwards to the control and counts on it.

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
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<StreamInit> stream_;
  std::unique_ptr<Memory> memory_;
  std::unique_ptr<Data> data_;
  std::unique_ptr<DropTarget> drop_;
};

}  // namespace mavo::ovmavo
