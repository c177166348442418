/*
 * Binds the undo log's attribute record types to the tables that replay them. Style records get a
 * handler written out here, which tells an absent table from a failed replay. Page reference and
 * page index records go through OwnerReplay, with lambdas that reduce each table's answer to a
 * bool.
 */
#include "editor-control/attributes/attribute_undo_replay.h"

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

// The record sizes are stated by the link tables and again by the undo types; changing one side
// alone stops the build here.
static_assert(CPageRefLinkTable::kCounterRecordSize == undo::kPageRefCounterSize);
static_assert(CPageIndexLinkTable::kCounterRecordSize == undo::kPageIndexCounterSize);

void RegisterAttributeReplay(CUndoManager& log, std::function<CStyleTable*()> styles,
                             std::function<CPageRefLinkTable*()> pageRefs,
                             std::function<CPageIndexLinkTable*()> pageIndex) {
  using namespace undo;
  using PageRefs = CPageRefLinkTable;
  using PageIndex = CPageIndexLinkTable;
  // A style record that does not replay leaves the stream untrusted.
  log.RegisterReplay(kStyleTableFirst, kStyleTableFlagged,
                     [styles](CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                       // The getter is asked at each replay, not at registration, so a table that
                       // appears or is replaced later is still found.
                       CStyleTable* table = styles();
                       if (!table) return UndoReplay::kOwnerAbsent;
                       // Just 1 counts as success; any other answer becomes kFailed.
                       return table->ReplayUndo(l, type) == 1 ? UndoReplay::kDone : UndoReplay::kFailed;
                     });
  log.RegisterReplay(kPageRefCounter, kPageRefCounter,
                     OwnerReplay(pageRefs, [](PageRefs& t, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayCountRecord(r) == 1;
                     }));
  log.RegisterReplay(kPageRefSettings, kPageRefSettings,
                     OwnerReplay(pageRefs, [](PageRefs& t, CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       // Unlike the counter records, this one is replayed from the log itself, and
                       // the table's answer is passed on without a comparison with 1.
                       return t.ReplayFormatRecord(l);
                     }));
  log.RegisterReplay(kPageIndexCounter, kPageIndexCounter,
                     OwnerReplay(pageIndex, [](PageIndex& t, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayChainRecord(r) == 1;
                     }));
}

}  // namespace mavo::ovmavo
