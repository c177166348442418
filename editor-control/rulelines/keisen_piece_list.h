#pragma once
// The document's pieces as the layout, the rendering and the undo log reach
// them: counts, reads, a range search over one text store and the replay of
// a type-60 record. Made by the document model's factory over the document's
// ruled-line manager; its maker lets go of it through Destroy.

#include <cstdint>

#include "editor-control/model/model_object.h"
#include "editor-control/rulelines/keisen_piece.h"

namespace mavo::ovmavo {

class CKeisenManager;
class CUndoManager;
class KeisenStore;

class CKeisenPieceList : public CModelObject {
 public:
  explicit CKeisenPieceList(KeisenStore* store = nullptr);
  // A search still running lets the store's window go.
  ~CKeisenPieceList() override;
  KeisenStore* Store() const;

  [[nodiscard]] std::int32_t GetCount() const;
  [[nodiscard]] int GetPiece(std::int32_t index, CKeisenPiece& out);
  // 1 with the store's first piece whose rows meet from..to (the store's
  // window stays on for FindNextInRange), 0 when there is none, -1 when a
  // piece cannot be read. index: within the store.
  [[nodiscard]] int FindFirstInRange(std::uint32_t store, std::int32_t from, std::int32_t to, CKeisenPiece& out,
                                     std::int32_t& index);
  // The next piece of the same range; 0 ends the search and the window.
  [[nodiscard]] int FindNextInRange(CKeisenPiece& out, std::int32_t& index);
  // 0 when the store has no pieces.
  [[nodiscard]] int GetGlobalIndex(std::uint32_t store, std::int32_t index, std::int32_t& global);
  [[nodiscard]] int NormalizePiece(std::uint32_t store, std::int32_t index);
  [[nodiscard]] int ClearStartMark(std::uint32_t store, std::int32_t index);
  // Replays one type-60 record of the log.
  [[nodiscard]] bool ReplayUndo(CUndoManager& log);

 private:
  [[nodiscard]] int Step(CKeisenPiece& out, std::int32_t& index);

  CKeisenManager* manager_ = nullptr;
  std::uint32_t store_ = 0;
  std::int32_t from_ = 0;
  std::int32_t to_ = 0;
  std::int32_t first_ = 0;
  std::int32_t current_ = 0;
  bool searching_ = false;
};

}  // namespace mavo::ovmavo
