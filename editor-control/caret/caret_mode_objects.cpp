/*
 * Keeps a process-wide set of kinds whose next start is to fail; asking about a kind removes it,
 * so it refuses once.
 */
#include "editor-control/caret/caret_mode_objects.h"

#include <set>

namespace mavo::ovmavo {
namespace {

std::set<CaretModeObject>& Refused() {
  static std::set<CaretModeObject> refused;
  return refused;
}

}  // namespace

void RefuseNextStartForTests(CaretModeObject kind) { Refused().insert(kind); }

bool StartRefusedForTests(CaretModeObject kind) { return Refused().erase(kind) != 0; }

}  // namespace mavo::ovmavo
