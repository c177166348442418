// The ruled-line part's entry for a finished interactive operation.

#include "editor-control/rulelines/keisen_commands.h"

#include <memory>
#include <new>

#include "editor-control/rulelines/keisen_change_op.h"
#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_polyline_op.h"

namespace mavo::ovmavo {

int CKeisenCommands::RunEngineOperation(CKeisenEngine& engine) {
  std::unique_ptr<CKeisenOperation> op;
  try {
    switch (engine.GetOperation()) {
      case CKeisenEngine::kRuledLines: op = std::make_unique<CKeisenDrawOp>(); break;
      case CKeisenEngine::kPolyline: op = std::make_unique<CKeisenPolylineOp>(); break;
      case CKeisenEngine::kChangeLines: op = std::make_unique<CKeisenChangeOp>(); break;
      default: break;
    }
  } catch (const std::bad_alloc&) {
    engine.SetErrorCode(CKeisenEngine::kErrorMemory);
    lastError_ = CKeisenEngine::kErrorMemory;
    return 0;
  }
  // Operations without an object of their own here are refused as a general failure.
  std::int32_t error = CKeisenEngine::kErrorGeneral;
  if (op) {
    try {
      if (op->Execute(source_, &engine)) return 1;
      error = op->GetError();
    } catch (const std::bad_alloc&) {
      error = CKeisenEngine::kErrorMemory;
    }
  }
  engine.SetErrorCode(error);
  lastError_ = error;
  return 0;
}

}  // namespace mavo::ovmavo
