/*
 * Replaces the global operator new and delete with versions based on malloc and free that can be
 * made to fail. Each living FailingAllocations raises a counter of its thread, and allocation
 * fails while that counter is above zero. Freeing does not look at the counter.
 */
#include "editor-control/textstore/tests/failing_allocations.h"

#include <cstdlib>
#include <new>

namespace {
// A counter and not a flag, so that guards may be nested: allocation works again when the last one
// is gone.
thread_local int t_failing = 0;

void* Allocate(std::size_t n) {
  if (t_failing > 0) return nullptr;
  // malloc(0) may return null, which the callers below would take for a failure.
  return std::malloc(n == 0 ? 1 : n);
}
}  // namespace

namespace mavo::ovmavo::testing {
FailingAllocations::FailingAllocations() { ++t_failing; }
FailingAllocations::~FailingAllocations() { --t_failing; }
}  // namespace mavo::ovmavo::testing

// Every form that allocates or frees with malloc is replaced, so that memory
// never passes between this allocator and another one.
void* operator new(std::size_t n) {
  void* p = Allocate(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new[](std::size_t n) {
  void* p = Allocate(n);
  if (!p) throw std::bad_alloc();
  return p;
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
