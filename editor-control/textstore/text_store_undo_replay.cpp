#include "editor-control/textstore/text_store_undo_replay.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/record_array_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

void RegisterTextStoreReplay(CUndoManager& log, TextStoreOwner& owner) {
  using namespace undo;
  // A store record that does not replay leaves the stream untrusted.
  log.RegisterReplay(kStoreRemoved, kCharAttrsOverwritten,
                     [&owner](CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                       CTextStoreTable* table = owner.GetTextStoreTable();
                       if (!table) return UndoReplay::kOwnerAbsent;
                       return table->ReplayUndo(l, type) ? UndoReplay::kDone : UndoReplay::kFailed;
                     });
  const auto tables = [&owner](CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
    return owner.ReplayDocumentTableUndo(l, type) ? UndoReplay::kDone : UndoReplay::kOwnerAbsent;
  };
  log.RegisterReplay(kMarkTagFirst, kGroupingLast, tables);
  log.RegisterReplay(kNamedRangeOn, kNamedRangeOff, tables);
  log.RegisterReplay(kSummaryRanges, kSummaryRanges, tables);
  // The array records name their store by its handle, in the popped data.
  log.RegisterReplay(kArrayRemoved, kBytesDeleted,
                     [](CUndoManager& l, std::uint32_t type, const std::uint8_t* record) {
                       CRecordArrayStore* store = CRecordArrayStore::FromHandle(GetLE32(record));
                       if (!store) return UndoReplay::kOwnerAbsent;
                       return store->ReplayUndo(l, type, record) ? UndoReplay::kDone : UndoReplay::kFailed;
                     });
}

}  // namespace mavo::ovmavo
