// An older document's figures: its drawing data read into the import
// memory, then each figure copied where the placement tables put it.

#include <new>
#include <vector>

#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/figure_renumber_table.h"
#include "platform/memory/byte_order.h"

namespace mavo::ovmavo {
namespace {
constexpr std::int32_t kImportPages = 2;
}  // namespace

bool CFigureManager::LoadImportBuffer(platform::Stream& stream) {
  if (!PrepareMemory(import_, kImportPages)) return true;
  // The walk through the placement records starts over with the newly loaded drawing, since
  // PasteFromImportBuffer continues from this position.
  legacyPosition_ = 0;
  return drawing_->LoadOldDrawing(stream, thread_, import_) != -1;
}

// Kind 3 pastes into layer 1 under key, kind 1 into layer 4 and all others into layer 3, both with
// key 0. For layer 4 the second placement table is scanned, else the first; the range is taken
// from the table sizes at this moment, so the placements must be read before.
void CFigureManager::SetPasteTarget(std::int32_t kind, std::int32_t key) {
  pasteLayer_ = kind == 1 ? 4 : kind == 3 ? 1 : 3;
  pasteKey_ = kind == 3 ? key : 0;
  legacy_.SetScanRange(pasteLayer_ == 4);
}

// Pastes one figure per call: the search moves legacyPosition_ past the record it finds, so the
// next call goes on behind it even when this one fails later.
std::int32_t CFigureManager::PasteFromImportBuffer(const CLegacyFigurePlacements::PageGeometry& page, bool onPage) {
  CLegacyFigurePlacements::Found found;
  const bool next = onPage ? legacy_.FindOnPage(page, found, legacyPosition_)
                           : legacy_.FindFromPage(page, found, legacyPosition_);
  if (!next) return Fail(kFigureFailure) - 1;
  DrawingMemory* target = nullptr;
  if (!Memory(pasteLayer_, pasteKey_, target) || !import_.IsUsable()) return Fail(kFigureFailure) - 1;
  std::vector<std::uint8_t> data;
  if (!TakeFigureData(import_, 1, found.figure, data) || data.size() < 2) return LibraryFailed() - 1;
  // A marked figure lies under everything else on its page.
  const bool underAll = onPage && found.flag;
  if (found.flag) {
    platform::PutLe16(data.data(), static_cast<std::uint16_t>(platform::GetLe16(data.data()) | kFigureMarkBit));
  }
  const bool put = underAll ? drawing_->InsertFigure(thread_, *target, 1, 0, data)
                            : drawing_->AppendFigure(thread_, *target, 1, data);
  if (!put) return LibraryFailed() - 1;
  const std::int32_t at = underAll ? 0 : drawing_->CountFigures(thread_, *target, 1) - 1;
  if (found.flag && !drawing_->MarkFigures(thread_, *target, 1, at, at)) return LibraryFailed() - 1;
  // Inserting at 0 pushes the figures already there up by one. Their records are renumbered before
  // the new one is appended, so that the new record, already at 0, is not shifted with them.
  if (underAll) Renumber(pasteLayer_, pasteKey_, 0, 1, -1);
  FigureRecord record;
  record.layer = pasteLayer_;
  record.key = pasteKey_;
  record.page = 1;
  record.index = at;
  record.x = found.x;
  record.y = found.y;
  record.width = found.width;
  record.height = found.height;
  record.SetMarked(found.flag);
  record.drawingSet = pasteLayer_ == 1 ? lastResolvedSet_ : -1;
  const std::int32_t id = AppendRecord(record);
  if (id < 0) return -1;
  legacy_.AddConvertedFigure(id);
  if (renumber_) renumber_->Add(found.figure, id);
  return id;
}

}  // namespace mavo::ovmavo
