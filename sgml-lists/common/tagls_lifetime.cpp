#include "sgml-lists/common/tagls_lifetime.h"

#include "platform/com/module_loader.h"

namespace mavo::tagls {
namespace {
int gAnchor;
}  // namespace

platform::ModuleLifetime& TagLSLifetime() {
  static platform::ModuleLifetime lifetime;
  return lifetime;
}

std::string TagLSModulePath() { return platform::ModulePathOf(&gAnchor); }

}  // namespace mavo::tagls
