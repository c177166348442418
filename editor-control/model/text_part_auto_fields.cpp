// The computed results (numberings, page references, footnote marks, page
// numbers) of a laid-out range brought up to date before it is shown.

#include <algorithm>

#include "editor-control/common/checked_math.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

int CTextPart::RefreshAutoFields(std::int32_t from, std::int32_t to, std::int32_t pageOffset, bool first,
                                 std::int32_t& position, std::int32_t& delta) {
  if (first) autoFieldNext_ = from;
  if (!store_) return 0;
  CElementEditor elements(store_, model_);
  std::int32_t pos = std::max(autoFieldNext_, from);
  while (pos < to && elements.FindElementWithFlags(pos, to, tag::kComputedResult) && pos < to) {
    const std::int32_t element = pos;
    const std::int32_t before = store_->Count();
    CElementEditor::FieldRefresh out;
    const int answer = elements.RefreshFieldText(element, out, pageOffset);
    const std::int32_t change = store_->Count() - before;
    const bool removed = answer < 0 && change != 0;
    // A removed element leaves its successor where it stood.
    const std::int32_t header = removed ? 0 : elements.GetElementHeaderLength(element);
    autoFieldNext_ = pos = removed ? element : ClampedAdd(element, std::max(header, 1));
    if (answer != 1 && !removed) continue;
    ResetState();
    position = element;
    delta = change;
    return 1;
  }
  autoFieldNext_ = to;
  return 0;
}

}  // namespace mavo::ovmavo
