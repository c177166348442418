#pragma once
// While one of these lives, every allocation through the standard
// library's operator new in this thread fails with std::bad_alloc, as it
// would in a process out of memory. This test program replaces the global
// operator new and delete for it (failing_allocations.cpp).

namespace mavo::ovmavo::testing {

class FailingAllocations {
 public:
  FailingAllocations();
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace mavo::ovmavo::testing
