#pragma once
// Engine operations 3 and 4: a brace or a free line drawn between the
// engine's start and end, or the one with exactly these ends erased; and
// the pieces of a line change's region restyled or erased with its lines.

#include <cstdint>

#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

class CKeisenPieceOp : public CKeisenOperation {
 public:
  static constexpr std::int32_t kOutsideText = 10;
  static constexpr std::int32_t kBraceOnOneRow = 14;

  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  // Operation 5: drawing restyles the pieces touching the region (the
  // engine's style and colour switches), erasing deletes them.
  int ChangeInRegion(KeisenOperationTextSource* source, CKeisenEngine* engine);

 private:
  // 0 where both ends may take a piece, else the error (0 too for two equal ends).
  [[nodiscard]] std::int32_t CheckLocations(const KeisenLocation& start, const KeisenLocation& end, bool brace,
                                            bool drawing);
  [[nodiscard]] bool Locate(const KeisenLocation& at, KeisenRowPoint& out);
};

}  // namespace mavo::ovmavo
