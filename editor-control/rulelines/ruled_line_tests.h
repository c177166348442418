#pragma once
// The ruled-line engine's tests of the edit commands (401, 402): 0 when the
// ruled-line command may run at the caret, else an error number. Until the
// ruled-line engine is built its answers come from the journal.

#include <cstdint>
#include <string>

#include "editor-control/common/work_journal.h"

namespace mavo::ovmavo {

[[nodiscard]] inline std::int32_t RuledLineCommandTest(WorkJournal& journal, std::int32_t code) {
  static_cast<void>(journal.Note("Keisen.Test", "Keisen.Test(" + std::to_string(code) + ")"));  // kept, never refused
  return journal.Value("Keisen.Test" + std::to_string(code));
}

}  // namespace mavo::ovmavo
