#include "editor-control/layout/page_style_lines.h"

#include <algorithm>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"

namespace mavo::ovmavo {
namespace {

// The rows of the lines against the characters per line of the style that
// the part reads; record null reads the style as stored.
int RowsFitStyle(CALayoutManager& layout, CTextFlow* flow, std::int32_t first, std::int32_t last,
                 std::uint16_t key, const PageStyleRecord* record) {
  CDocumentModel* model = layout.GetDocumentModel();
  if (!model || !flow) return 0;
  ModelObjectPtr object;
  const TextId main{};
  if (model->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return 0;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return 0;
  // The part reads a copy: the stored style stays as it is.
  PageStyleRecord copy;
  static_cast<void>(part->UsePageStyle(key));  // an unknown key leaves the document's style bound
  if (key != 0 && record) {
    copy = *record;
    part->SetPageStyleRecord(&copy);
  }
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  first = std::max(first, 0);
  for (std::int32_t i = first; i <= last; ++i) {
    const CLayoutLine* line = flow->GetLine(i);
    if (!line) break;
    if (i == first || line->Has(CLayoutLine::kParagraphStart)) {
      static_cast<void>(part->SelectParagraph(line->StartPosition()));  // a line start lies in the text
    }
    if (line->keisenCells.empty() || line->Has(CLayoutLine::kParagraphSwitch)) continue;
    const CLayoutArea* area = layout.FindAreaOfLine(flow, i);
    if (!area || part->SetLayoutBlock(area->GetLastColumnIndex()) != 1) return 0;
    const std::int32_t width = layout.MeasureRowWidth(flow, i);
    if (width < 0 || width > part->GetLineLength()) return 0;
  }
  return 1;
}

}  // namespace

int CanApplyPageStyleToLines(CALayoutManager& layout, CTextFlow* flow, std::int32_t first, std::int32_t last,
                             std::uint16_t key, const PageStyleRecord& record) {
  return RowsFitStyle(layout, flow, first, last, key, &record);
}

int CanRemovePageStylesFromLines(CALayoutManager& layout, CTextFlow* flow, std::int32_t first, std::int32_t last) {
  return RowsFitStyle(layout, flow, first, last, 0, nullptr);
}

}  // namespace mavo::ovmavo
