#include "editor-control/textstore/text_window_cache.h"

#include <memory>
#include <mutex>

namespace mavo::ovmavo {
namespace {

struct TextWindowCache {
  std::unique_ptr<std::recursive_mutex> lock;
  int inits = 0;
  int deletes = 0;
};

// Never destroyed: the module's shutdown may run after static destructors.
TextWindowCache& Cache() {
  static auto* cache = new TextWindowCache;
  return *cache;
}

}  // namespace

void InitTextWindowCache() {
  auto& c = Cache();
  c.lock = std::make_unique<std::recursive_mutex>();
  ++c.inits;
}

void DeleteTextWindowCache() {
  auto& c = Cache();
  c.lock.reset();
  ++c.deletes;
}

int TextWindowCacheInitCount() { return Cache().inits; }
int TextWindowCacheDeleteCount() { return Cache().deletes; }

}  // namespace mavo::ovmavo
