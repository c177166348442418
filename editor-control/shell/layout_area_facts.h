#pragma once
// The layout's areas as the editing engine and the caret name them.

#include "editor-control/editing/area_ref.h"
#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;

// The engine names an area by the layout's reference, word for word.
[[nodiscard]] inline EditAreaRef ToEditRef(const AreaRef& ref) {
  return EditAreaRef{ref.kind, {ref.owner, ref.id1, ref.id2, ref.id3}};
}
[[nodiscard]] inline AreaRef ToLayoutRef(const EditAreaRef& ref) {
  return AreaRef{ref.kind, ref.words[0], ref.words[1], ref.words[2], ref.words[3]};
}
// What the engine caches of an area; false for one on no page.
[[nodiscard]] bool ReadAreaFacts(CALayoutManager& layout, CLayoutArea& area, LayoutAreaFacts& out);

}  // namespace mavo::ovmavo
