#include "editor-control/language/language_undo_replay.h"

#include "editor-control/language/kelmo_if.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_owner_replay.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {

static_assert(CIKelmoIf::kStateRecordSize == undo::kProofreadStateSize);

void RegisterLanguageReplay(CUndoManager& log, TextStoreOwner& owner) {
  using namespace undo;
  const auto proofread = [&owner] { return owner.GetProofreadInterface(); };
  log.RegisterReplay(kProofreadItem, kProofreadItem,
                     OwnerReplay(proofread, [](CIKelmoIf& p, CUndoManager& l, std::uint32_t, const std::uint8_t*) {
                       return p.ReplayProofreadItemUndo(l);
                     }));
  log.RegisterReplay(kProofreadState79, kProofreadState80,
                     OwnerReplay(proofread, [](CIKelmoIf& p, CUndoManager&, std::uint32_t type, const std::uint8_t* r) {
                       return p.ReplayProofreadStateUndo(type, r);
                     }));
  log.RegisterReplay(kSummarizerFirst, kSummarizerLast,
                     OwnerReplay([&owner] { return owner.GetSummarizer(); },
                                 [](CSmIFace& s, CUndoManager& l, std::uint32_t type, const std::uint8_t*) {
                                   return s.ReplayUndo(l, type);
                                 }));
}

}  // namespace mavo::ovmavo
