// The ruled-line part's entry for a finished interactive operation.

#include "editor-control/rulelines/keisen_commands.h"

#include <memory>
#include <new>

#include "editor-control/rulelines/keisen_change_op.h"
#include "editor-control/rulelines/keisen_column_op.h"
#include "editor-control/rulelines/keisen_draw_op.h"
#include "editor-control/rulelines/keisen_piece_op.h"
#include "editor-control/rulelines/keisen_polyline_op.h"
#include "editor-control/rulelines/keisen_row_op.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

// The operation object lives only for this call: it is picked from the engine's operation number,
// runs against source_ and is dropped on return. Success returns 1 and leaves both error codes
// alone. Each failure puts one and the same code into the engine and into lastError_, so the two
// agree after a 0.
int CKeisenCommands::RunEngineOperation(CKeisenEngine& engine) {
  std::unique_ptr<CKeisenOperation> op;
  try {
    switch (engine.GetOperation()) {
      case CKeisenEngine::kRuledLines: op = std::make_unique<CKeisenDrawOp>(); break;
      case CKeisenEngine::kPolyline: op = std::make_unique<CKeisenPolylineOp>(); break;
      case CKeisenEngine::kBrace:
      case CKeisenEngine::kLinePiece: op = std::make_unique<CKeisenPieceOp>(); break;
      case CKeisenEngine::kChangeLines: op = std::make_unique<CKeisenChangeOp>(); break;
      case CKeisenEngine::kRows: op = std::make_unique<CKeisenRowOp>(); break;
      case CKeisenEngine::kColumns: op = std::make_unique<CKeisenColumnOp>(); break;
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
      if (op->Execute(source_, &engine)) {
        // Changing lines is the one operation with a second pass, so its success cannot return
        // yet. The lines go first and the free pieces follow with a fresh object; the call gives 1
        // only when both passes do, and a refusal of the second reports that object's code.
        if (engine.GetOperation() != CKeisenEngine::kChangeLines) return 1;
        // The free pieces in the changed region change with its lines.
        CKeisenPieceOp pieces;
        if (pieces.ChangeInRegion(source_, &engine)) return 1;
        error = pieces.GetError();
      } else {
        error = op->GetError();
      }
    } catch (const std::bad_alloc&) {
      error = CKeisenEngine::kErrorMemory;
    }
  }
  engine.SetErrorCode(error);
  lastError_ = error;
  return 0;
}

// The error starts as the general failure, so an operation that enters no branch falls through to
// the refusal below. The checking object is local: nothing it finds out carries over to
// RunEngineOperation, which makes its own.
int CKeisenCommands::CheckEngineLocations(CKeisenEngine& engine) {
  std::int32_t error = CKeisenEngine::kErrorGeneral;
  const int operation = engine.GetOperation();
  if (operation == CKeisenEngine::kBrace || operation == CKeisenEngine::kLinePiece) {
    CKeisenPieceOp op;
    try {
      if (op.CheckEngineLocations(source_, &engine)) return 1;
      error = op.GetError();
    } catch (const std::bad_alloc&) {
      error = CKeisenEngine::kErrorMemory;
    }
  }
  engine.SetErrorCode(error);
  lastError_ = error;
  return 0;
}

// ---- direct entries of the views and the editing engine ----------------------------------

int CKeisenCommands::Kept(int done, std::int32_t error) {
  // Success leaves the older code standing, so LastError speaks of the last failure and not of the
  // last call. After a call that failed with 5 and then one that succeeded, it still gives 5.
  if (!done) lastError_ = error;
  return done;
}

int CKeisenCommands::QueryDragExtent(const KeisenLocation& at, std::int32_t& top, std::int32_t& bottom) {
  CKeisenRowOp op;
  // The operation runs in a statement of its own because C++ does not fix the order in which
  // arguments are evaluated: inside the call of Kept, GetError could be read before the work is
  // done.
  const int done = op.QueryDragExtent(source_, at, top, bottom, at.part, at.page);
  return Kept(done, op.GetError());
}

int CKeisenCommands::DragRows(const KeisenLocation& from, const KeisenLocation& to) {
  // One drag is one undo step of its own.
  if (CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr) {
    // Ending the open step has to come before the operation, or the drag's changes would join
    // whatever was edited last. Without a control or an undo manager this is skipped and the drag
    // still runs.
    static_cast<void>(log->EndStep());  // no step open is no fault
  }
  CKeisenRowOp op;
  // Done 0 with code 5 returns 0 and keeps the 5; done 0 with code 0 returns 1 and leaves
  // lastError_ as it was. Part and page come from the start of the drag.
  const int done = op.DragRows(source_, from, to, from.part, from.page);
  // A refusal without a code is no failure.
  return Kept(done || op.GetError() == 0 ? 1 : 0, op.GetError());
}

int CKeisenCommands::QueryColumnExtent(const KeisenLocation& at, KeisenLocation& topLeft,
                                       KeisenLocation& bottomRight, bool segment) {
  CKeisenColumnOp op;
  const int done = op.QueryColumnExtent(source_, at, topLeft, bottomRight, at.part, at.page, segment);
  return Kept(done, op.GetError());
}

int CKeisenCommands::DragColumn(const KeisenLocation& from, const KeisenLocation& to, bool option, bool segment) {
  // One drag is one undo step of its own.
  if (CUndoManager* log = control_ ? control_->GetUndoManager() : nullptr) {
    static_cast<void>(log->EndStep());  // no step open is no fault
  }
  CKeisenColumnOp op;
  const int done = op.DragColumn(source_, from, to, from.part, from.page, option, segment);
  // A drag that moves nothing is no failure.
  return Kept(done || op.GetError() == 0 ? 1 : 0, op.GetError());
}

int CKeisenCommands::InsertRows(std::uint32_t part, std::int32_t page, std::int32_t line, bool onBoundary,
                                std::int32_t count) {
  CKeisenRowOp op;
  // The order of the arguments changes here: this entry takes part and page first, the operation
  // takes them last. They are all plain numbers, so a mix-up would still compile.
  const int done = op.InsertRows(source_, line, onBoundary, count, part, page);
  return Kept(done, op.GetError());
}

int CKeisenCommands::DeleteRows(std::uint32_t part, std::int32_t page, std::int32_t line, bool onBoundary,
                                std::int32_t count) {
  CKeisenRowOp op;
  const int done = op.DeleteRows(source_, line, onBoundary, count, part, page);
  return Kept(done, op.GetError());
}

int CKeisenCommands::DeletePiecesAt(const KeisenLocation& at, std::int32_t typeMask) {
  CKeisenPieceOp op;
  int done = 0;
  try {
    done = op.DeleteAt(source_, at, typeMask);
  } catch (const std::bad_alloc&) {
    // The exception cuts the operation off before it can report, so the memory code is supplied
    // here instead of being read from it.
    return Kept(0, CKeisenEngine::kErrorMemory);
  }
  return Kept(done, op.GetError());
}

int CKeisenCommands::HasPieceEndAt(const KeisenLocation& at) {
  CKeisenPieceOp op;
  try {
    // The answer bypasses Kept: finding no end is a valid result, and lastError_ must not change
    // because of a question.
    return op.HasEndAt(source_, at);
  } catch (const std::bad_alloc&) {
    return 0;  // no end found: the question has no other answer
  }
}

int CKeisenCommands::DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                     std::int32_t colour, const KeisenLocation& at) {
  CKeisenDrawOp op;
  // Unlike the drags, a refusal with code 0, such as a caret line that is already ruled, stays a 0
  // here, and lastError_ becomes 0 with it.
  const int done = op.DrawRegularForm(source_, form, lineCount, columnCount, colour, at);
  return Kept(done, op.GetError());
}

}  // namespace mavo::ovmavo
