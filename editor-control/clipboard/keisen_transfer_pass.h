#pragma once
// The document's free ruled-line pieces for the length of one transfer:
// the mode that makes them wait in a pending list is set on entry and ended
// on every path out. A copy's pending pieces are dropped at the end (the
// fragment's streams took them); a paste's go into the target's stores only
// when Commit is reached. Made on the stack of one copy or paste.

#include <cstdint>

#include "editor-control/clipboard/transfer_span.h"
#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {

class KeisenTransferPass {
 public:
  // paste: the mode of a fragment read in, else of one written.
  KeisenTransferPass(KeisenStore* pieces, int unit, bool paste) : pieces_(pieces), paste_(paste) {
    if (pieces_) pieces_->SetTransferMode(ModeOf(unit, paste));
  }
  ~KeisenTransferPass() {
    if (!pieces_ || committed_) return;
    // A paste that did not reach its end leaves no piece of its own behind.
    pieces_->SetTransferMode(paste_ && !committed_ ? 0 : KeisenStore::kEndTransfer);
  }
  KeisenTransferPass(const KeisenTransferPass&) = delete;
  KeisenTransferPass& operator=(const KeisenTransferPass&) = delete;

  // Null when the document keeps no pieces.
  [[nodiscard]] KeisenStore* Pieces() const { return pieces_; }
  // Ends a paste: its pending pieces go in.
  void Commit() {
    if (!pieces_ || committed_) return;
    committed_ = true;
    pieces_->SetTransferMode(KeisenStore::kEndTransfer);
  }

  [[nodiscard]] static std::uint8_t ModeOf(int unit, bool paste) {
    const std::uint8_t kind = unit == 5           ? KeisenStore::kTransferRectangle
                              : IsLineUnit(unit) ? KeisenStore::kTransferLines
                                                 : KeisenStore::kTransferCharacters;
    return static_cast<std::uint8_t>(kind | (paste ? KeisenStore::kPastePhase : KeisenStore::kCopyPhase));
  }

 private:
  KeisenStore* pieces_;
  bool paste_;
  bool committed_ = false;
};

}  // namespace mavo::ovmavo
