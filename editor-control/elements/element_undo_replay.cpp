/*
 * Hooks the numbering and footnote link tables into the undo log, so that replaying a record ends
 * in a call on the table that owns it. Each registration ties a range of record types to a small
 * handler wrapped by OwnerReplay, which gets the table through the getter passed in. The handlers
 * do no replay work themselves: they pass on what the table's method needs and turn its answer
 * into a bool.
 */
#include "editor-control/elements/element_undo_replay.h"

#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/elements/numbering_link_table.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

// The log and the tables each state a record's length on their own; a change to one side alone
// stops the build here instead of misreading a popped record.
static_assert(CNumberingLinkTable::kCounterRecordSize == undo::kNumberingCounterSize);
static_assert(CNumberingLinkTable::kCounter2RecordSize == undo::kNumberingCounter2Size);
static_assert(CNumberingLinkTable::kFormatRecordSize == undo::kNumberingFormatSize);
static_assert(CFootnoteLinkTable::kCounterRecordSize == undo::kFootnoteCounterSize);

void RegisterElementReplay(CUndoManager& log, std::function<CNumberingLinkTable*()> numbering,
                           std::function<CFootnoteLinkTable*()> footnotes) {
  using namespace undo;
  using Numbering = CNumberingLinkTable;
  using Footnotes = CFootnoteLinkTable;
  // Records with fixed data come with it popped.
  log.RegisterReplay(kNumberingCounter, kNumberingCounter,
                     OwnerReplay(numbering, [](Numbering& t, CUndoManager& l, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayCounterUndo(r, l) == 1;
                     }));
  log.RegisterReplay(kNumberingCounter2, kNumberingCounter2,
                     OwnerReplay(numbering, [](Numbering& t, CUndoManager& l, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayCounter2Undo(r, l) == 1;
                     }));
  // The format replay works from the popped record and is not given the log, unlike the counters.
  log.RegisterReplay(kNumberingFormat, kNumberingFormat,
                     OwnerReplay(numbering, [](Numbering& t, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayFormatUndo(r) == 1;
                     }));
  log.RegisterReplay(kNumberingBlock, kNumberingBlock,
                     OwnerReplay(numbering, [](Numbering& t, CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       return t.ReplayBlockUndo(l);
                     }));
  log.RegisterReplay(kFootnoteCounter, kFootnoteCounter,
                     OwnerReplay(footnotes, [](Footnotes& t, CUndoManager& l, std::uint32_t, const std::uint8_t* r) {
                       return t.ReplayCounterUndo(r, l) == 1;
                     }));
  log.RegisterReplay(kFootnoteSettings, kFootnoteSettings,
                     OwnerReplay(footnotes, [](Footnotes& t, CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       return t.ReplaySettingsUndo(l);
                     }));
  // One handler serves the whole run of types from first to last, so the type goes along to tell
  // the table which record it has.
  log.RegisterReplay(kFootnoteFirstRecord, kFootnoteLastRecord,
                     OwnerReplay(footnotes, [](Footnotes& t, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                       return t.ReplayRecordNumberUndo(type, l);
                     }));
}

}  // namespace mavo::ovmavo
