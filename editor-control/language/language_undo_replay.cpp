#include "editor-control/language/language_undo_replay.h"

#include <utility>

#include "editor-control/language/kelmo_if.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

static_assert(CIKelmoIf::kStateRecordSize == undo::kProofreadStateSize);

void RegisterLanguageReplay(CUndoManager& log, std::function<CIKelmoIf*()> proofread,
                            std::function<CSmIFace*()> summarizer) {
  using namespace undo;
  log.RegisterReplay(kProofreadItem, kProofreadItem,
                     OwnerReplay(proofread, [](CIKelmoIf& p, CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       return p.ReplayProofreadItemUndo(l);
                     }));
  log.RegisterReplay(kProofreadPosition, kProofreadPosition,
                     OwnerReplay(proofread, [](CIKelmoIf& p, CUndoManager&, std::uint32_t, const std::uint8_t* r) {
                       return p.ReplayHistoryPosition(r);
                     }));
  log.RegisterReplay(kProofreadState79, kProofreadState80,
                     OwnerReplay(proofread, [](CIKelmoIf& p, CUndoManager&, std::uint32_t type, const std::uint8_t* r) {
                       return p.ReplayProofreadStateUndo(type, r);
                     }));
  log.RegisterReplay(kSummarizerFirst, kSummarizerLast,
                     OwnerReplay(std::move(summarizer),
                                 [](CSmIFace& s, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   return s.ReplayUndo(l, type);
                                 }));
}

}  // namespace mavo::ovmavo
