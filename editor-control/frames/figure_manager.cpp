/*
 * Routes figure undo steps to whoever recorded them and keeps the table of figure records, in
 * which a record's position is its id. Slots are therefore cleared for reuse and not erased. A
 * record only says where a figure stands; its drawing is reached through ResolveDrawingMemory and
 * the drawing library, as in the quarter turn, which changes the drawing first and the record
 * after it. Failed lookups, appends and turns leave a code in lastError_.
 */
#include "editor-control/frames/figure_manager.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>
#include <new>

#include "editor-control/frames/frame_controller.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

bool CFigureManager::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  constexpr std::int32_t kRecorderHeader = 16;
  if (type < undo::kFigureFirst || type > undo::kFigureLast) return false;
  // The drawing control's mirrored steps share these types; their record is
  // a whole list of changes, never the recorder's 16-byte header.
  if (log.PeekDataLength() == kRecorderHeader) return ReplayOwn(log, type);
  if (controller_ && type >= CFrameController::kFigureInsertStep && type <= CFrameController::kFigureMergeStep) {
    return controller_->ReplayFigureStep(log, type) == 1;
  }
  // The step cannot be replayed here, but its data must still leave the log; true tells the caller
  // that the step is dealt with.
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

const FigureRecord* CFigureManager::GetRecord(std::int32_t id) {
  if (id < 0 || id >= static_cast<std::int32_t>(records_.size()) || records_[static_cast<std::size_t>(id)].inUse == 0) {
    lastError_ = kFigureBadIndex;
    return nullptr;
  }
  // The pointer goes into records_, so it holds only until the vector grows, as AppendRecord or
  // FreeRecordIndex may make it.
  return &records_[static_cast<std::size_t>(id)];
}

std::int32_t CFigureManager::AppendRecord(const FigureRecord& record) {
  const auto free = std::find_if(records_.begin(), records_.end(), [](const FigureRecord& r) { return r.inUse == 0; });
  if (free != records_.end()) {
    *free = record;
    // Set whatever the caller's record says, or the slot would be handed out again.
    free->inUse = 1;
    return static_cast<std::int32_t>(free - records_.begin());
  }
  try {
    records_.push_back(record);
  } catch (const std::bad_alloc&) {
    lastError_ = kFigureNoMemory;
    return -1;
  }
  records_.back().inUse = 1;
  return static_cast<std::int32_t>(records_.size()) - 1;
}

void CFigureManager::FreeRecord(std::int32_t id) {
  if (id >= 0 && id < static_cast<std::int32_t>(records_.size())) records_[static_cast<std::size_t>(id)] = FigureRecord{};
}

bool CFigureManager::TurnEntry(std::int32_t id, bool toHorizontal) {
  // Angles count 64 to the degree: 90 * 64 = 5760 and 270 * 64 = 17280.
  constexpr std::int32_t kQuarter = 5760;
  constexpr std::int32_t kThreeQuarters = 17280;
  if (!GetRecord(id)) return false;
  FigureRecord& r = records_[static_cast<std::size_t>(id)];
  DrawingMemory* memory = nullptr;
  if (!ResolveDrawingMemory(r.layer, r.key, memory)) return false;
  if (!memory || !drawing_) return Fail(kFigureFailure) != 0;
  const std::intptr_t thread = Thread();
  // Filled as x from, x to, y from, y to before the turn. For {100, 300, 50, 90} the shift is 40
  // across after a quarter turn, or 200 down after three quarters.
  std::array<std::int32_t, 4> region{};
  std::vector<std::uint8_t> data;
  // Turned about its top-left corner it leaves its place: the shift brings
  // it back there.
  const bool turned =
      drawing_->FigureRegion(thread, *memory, r.page, r.index, region) &&
      drawing_->RotateFigure(thread, *memory, r.page, r.index, region[0], region[2],
                             toHorizontal ? kThreeQuarters : kQuarter) &&
      TakeFigureData(*memory, r.page, r.index, data) &&
      drawing_->ShiftFigureData(thread, data, toHorizontal ? 0 : region[3] - region[2],
                                toHorizontal ? region[1] - region[0] : 0) &&
      drawing_->OverwriteFigure(thread, *memory, r.page, r.index, data);
  if (!turned) {
    const std::int32_t code = drawing_->LastError(thread);
    return Fail(code != 0 ? code : kFigureFailure) != 0;
  }
  // Reached only when the whole chain succeeded, so a refused turn leaves the record's size as it
  // was.
  std::swap(r.width, r.height);
  return true;
}

bool CFigureManager::HasFiguresOfLayer(std::int32_t layer) const {
  return std::any_of(records_.begin(), records_.end(),
                     [layer](const FigureRecord& r) { return r.inUse != 0 && r.layer == layer; });
}

std::int32_t CFigureManager::InUseCount() const {
  return static_cast<std::int32_t>(
      std::count_if(records_.begin(), records_.end(), [](const FigureRecord& r) { return r.inUse != 0; }));
}

bool CFigureManager::HasData() const {
  return InUseCount() > 0 ||
         std::any_of(sets_.begin(), sets_.end(), [](const FrameDrawingSet& set) { return set.inUse != 0; });
}

void CFigureManager::NoteWrittenLayer(std::int32_t layer) {
  // One bit per layer, so layer 2 sets 4; the range check also keeps the shift count valid.
  if (layer >= 0 && layer <= 2) written_ |= 1u << layer;
}

// Layer, page and index narrow to 16 bits and must fit there; position, size and drawing set are
// not carried.
CompactFigureRecord ToCompact(const FigureRecord& record) {
  return {record.key,
          static_cast<std::int16_t>(record.layer),
          static_cast<std::int16_t>(record.page),
          static_cast<std::int16_t>(record.index),
          static_cast<std::uint8_t>(record.inUse != 0),
          static_cast<std::uint8_t>(record.marked != 0)};
}

// Fields the compact form lacks keep their defaults, so the drawing set is -1 until it is linked
// again.
FigureRecord FromCompact(const CompactFigureRecord& compact) {
  FigureRecord record;
  record.key = compact.key;
  record.layer = compact.layer;
  record.page = compact.page;
  record.index = compact.index;
  record.inUse = compact.inUse;
  record.marked = compact.marked;
  return record;
}

}  // namespace mavo::ovmavo
