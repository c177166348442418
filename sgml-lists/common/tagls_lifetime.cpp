/*
 * Holds state shared across the module: the lifetime object and the system flag are function
 * statics, built on first call.
 */
#include "sgml-lists/common/tagls_lifetime.h"

#include <sys/utsname.h>

#include <cstdlib>

#include "platform/com/module_loader.h"

namespace mavo::tagls {
namespace {
// Only its address is used, to find the module that contains it.
int gAnchor;

bool ReadNewShell() {
  utsname name{};
  if (uname(&name) != 0) return true;
  return std::atoi(name.release) > 3;
}
}  // namespace

platform::ModuleLifetime& TagLSLifetime() {
  static platform::ModuleLifetime lifetime;
  return lifetime;
}

std::string TagLSModulePath() { return platform::ModulePathOf(&gAnchor); }

bool TagLSNewShell() {
  static const bool flag = ReadNewShell();
  return flag;
}

}  // namespace mavo::tagls
