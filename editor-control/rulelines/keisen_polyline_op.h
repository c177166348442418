#pragma once
// Engine operation 2: a ruled line through the corners the user set, made of
// horizontal and vertical legs, drawn into (or erased from) the grid rows.

#include <cstdint>
#include <vector>

#include "editor-control/rulelines/keisen_draw_op.h"

namespace mavo::ovmavo {

class CKeisenPolylineOp : public CKeisenDrawOp {
 public:
  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Finish(std::int32_t first, std::int32_t last) override;

  // The legs of a chain of points (start, corners, end); 0 with error 1 for
  // fewer than two points or a diagonal leg, 4 when memory runs out.
  int BuildChain(const std::vector<KeisenStyledPoint>& list);
  int ApplyChain();
};

}  // namespace mavo::ovmavo
