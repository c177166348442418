// The ruled-line part's entry for a finished interactive operation.

#include "editor-control/rulelines/keisen_commands.h"

#include <vector>

namespace mavo::ovmavo {

int CKeisenCommands::RunEngineOperation(CKeisenEngine& engine) {
  std::vector<KeisenLocation> points;
  if (!engine.GetStartEndList(points) || points.size() < 2) {
    engine.SetErrorCode(CKeisenEngine::kErrorGeneral);
    lastError_ = CKeisenEngine::kErrorGeneral;
    return 0;
  }
  // The operation objects that write the rows are not part of this room yet:
  // the operation is refused as a general failure, and the caller rolls back.
  engine.SetErrorCode(CKeisenEngine::kErrorGeneral);
  lastError_ = CKeisenEngine::kErrorGeneral;
  return 0;
}

}  // namespace mavo::ovmavo
