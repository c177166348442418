/*
 * Lets the link table's target search walk the main text without knowing the layout. The table
 * calls back through the PageRefTargetLines interface; the answers come from the flow's line
 * records, the layout manager composes further lines when asked, and the store is searched one
 * line at a time.
 */
#include "editor-control/editing/page_ref_target_lines.h"

#include <algorithm>

#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_id.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint32_t kHoldsComputedElements = CLayoutLine::kPresenceFlags[6];
constexpr std::int32_t kExistingTable = 1;
}  // namespace

// Lines past the last placed one may be records still to compose; the last
// record closes the text.
std::int32_t CMainTextTargetLines::LastLaidOutLine() {
  return std::min(flow_.GetLastPlacedLine(), flow_.GetLastLineIndex() - 1);
}

bool CMainTextTargetLines::LayOutThrough(std::int32_t line) {
  const std::int32_t before = LastLaidOutLine();
  // Past the end of the text the layout stops where the text does.
  static_cast<void>(layout_.FormatToLine(&flow_, line));
  return LastLaidOutLine() > before;
}

std::int32_t CMainTextTargetLines::LineOfPosition(std::int32_t position) {
  return position < 0 ? -1 : flow_.FindLineOfPosition(0, position, false);
}

bool CMainTextTargetLines::HoldsLinkElements(std::int32_t line) {
  const CLayoutLine* record = flow_.GetLine(line);
  // Tests the record's flag alone, so a line without such elements costs no read of the store.
  return record && record->Has(kHoldsComputedElements);
}

std::int32_t CMainTextTargetLines::FindTargetOnLine(std::int32_t line, std::uint16_t id) {
  const CLayoutLine* record = flow_.GetLine(line);
  // The next record's start bounds the search on this line. LastLaidOutLine stays below the last
  // record, so the lines it admits have a next index within the flow.
  const CLayoutLine* next = flow_.GetLine(line + 1);
  if (!record || !next) return -1;
  const CElementEditor elements(&store_, &model_);
  return elements.FindPageRefTarget(record->StartPosition(), next->StartPosition(), id);
}

std::int32_t FindPageRefTargetPosition(CALayoutManager& layout, CDocumentModel& model, std::uint16_t id) {
  CPageRefLinkTable* links = model.GetPageRefLinks(kExistingTable);
  CTextStore* store = model.GetTextStore(TextId{TextId::kMain});
  CTextFlow* flow = layout.GetFlowByAreaId(TextId::kMain);
  if (!links || !store || !flow) return -1;
  // The adapter holds references only and lives just for this search.
  CMainTextTargetLines lines(layout, *flow, *store, model);
  return links->FindTargetPosition(id, lines);
}

}  // namespace mavo::ovmavo
