/*
 * Measures the two widths a ruled-table check compares, in different units: characters for the
 * paragraph's line, half-width cells for the row. Both functions work through the caller's
 * CEditText.
 */
#include "editor-control/editing/line_widths.h"

#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/ruled_table_fit.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"

namespace mavo::ovmavo {

std::int32_t AreaLineLength(CEditText& text, std::int32_t line) {
  CEditPublic* engine = text.GetEngine();
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  if (!model || !text.GetAccess()) return -1;
  // The text is left standing on the paragraph's first line, because GetLineStart below must give
  // the paragraph's start. A caller that still needs its old line has to set it again.
  const std::int32_t head = text.GetParagraphFirstLine(line);
  if (head < 0 || text.SetLine(head) != head) return -1;
  const TextId id = text.GetAccess()->GetTextId();
  ModelObjectPtr holder;  // the part goes with it
  if (model->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return -1;
  auto* part = dynamic_cast<CTextPart*>(holder.get());
  if (!part) return -1;
  part->LoadParagraph(text.GetLineStart());
  return part->GetCharsPerLine();
}

std::int32_t RuledRowHalfCells(CEditText& text, std::int32_t line) {
  if (!text.Lines().IsKeisenLine(line)) return 0;
  // A row of 12 columns gives 24 half cells; a zero or negative measure counts as no row.
  const std::int32_t columns = MeasureFlowRowWidth(text.GetFlow(), line);
  return columns > 0 ? 2 * columns : 0;
}

}  // namespace mavo::ovmavo
