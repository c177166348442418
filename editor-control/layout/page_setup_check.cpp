// New page settings tested against the ruled-line tables on the pages of
// the style: refused when a table row would be wider than the new line,
// else the rows are refitted to it.

#include <memory>
#include <vector>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/ruled_table_fit.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {
constexpr int kRefuse = -1;
}  // namespace

std::int32_t CALayoutManager::MeasureRowWidth(CTextFlow* flow, std::int32_t line) {
  return MeasureFlowRowWidth(flow, line);
}

int CALayoutManager::WalkPageSetup(std::int32_t style, const PageStyleRecord* page,
                                   const DocumentPageStyleRecord* document, bool apply) {
  if (IsLayoutEmpty() != 1 || !model_ || !mainFlow_) return kRefuse;
  if (apply && !fitter_) return kRefuse;
  ModelObjectPtr object;
  const TextId main{};
  if (model_->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return kRefuse;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return kRefuse;
  // The part reads the new settings from copies of its own; the stored ones stay.
  PageStyleRecord pageCopy;
  DocumentPageStyleRecord documentCopy;
  static_cast<void>(part->UsePageStyle(style));  // an unknown key leaves the style as it was
  if (style != 0 && page) {
    pageCopy = *page;
    part->SetPageStyleRecord(&pageCopy);
  } else if (style == 0 && document) {
    documentCopy = *document;
    part->SetDocPageStyleRecord(&documentCopy);
  }
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  int result = 0;
  for (std::int32_t p = 0; p <= frontierPage_; ++p) {
    const LayoutPage* r = GetPage(p);
    if (!r || r->styleNumber != style || !r->IsBodyPage() || !r->HasAreas()) continue;
    const std::int32_t last = GetLastLineOfPage(p);
    for (std::int32_t i = std::max(GetFirstLineOfPage(p), 0); i <= last; ++i) {
      const CLayoutLine* l = mainFlow_->GetLine(i);
      if (!l) break;
      if (l->Has(CLayoutLine::kParagraphStart)) {
        static_cast<void>(part->SelectParagraph(l->StartPosition()));  // a line start lies in the text
      }
      if (l->Has(CLayoutLine::kAreaTop)) {
        const CLayoutArea* area = FindAreaOfLine(mainFlow_, i);
        static_cast<void>(part->SetLayoutBlock(area ? area->GetLastColumnIndex() : 0));  // blocks 0-9 exist
      }
      if (l->keisenCells.empty() || l->Has(CLayoutLine::kParagraphSwitch)) continue;
      result = 1;
      const std::int32_t chars = part->GetLineLength();
      if (apply) {
        if (fitter_->RefitRow(*mainFlow_, i, chars) != 1) return kRefuse;
        continue;
      }
      const std::int32_t width = MeasureRowWidth(mainFlow_, i);
      if (width < 0 || width > chars) return kRefuse;
    }
    // The notes of the page keep tables of their own.
    std::vector<CLayoutArea*> noteAreas;
    r->areas->ForEach([&](CLayoutArea* a) {
      if (a->Kind() == CLayoutArea::kNote || a->Kind() == CLayoutArea::kDraft) noteAreas.push_back(a);
    });
    for (CLayoutArea* a : noteAreas) {
      TableFitChange change;
      change.kind = TableFitChange::kNoteAreaPageSetup;
      change.area = a;
      change.styleNumber = style;
      change.page = page;
      change.document = document;
      const int notes = WalkTableFit(change, apply);
      if (notes == kRefuse) return kRefuse;
      result |= notes;
    }
  }
  return result;
}

int CALayoutManager::UpdateTables(const std::function<int(bool apply)>& walk) {
  const int check = walk(false);
  if (check == kRefuse) return 0;
  if (check == 0) return 1;
  if (walk(true) == 1) return 1;
  // Rows refitted before the failure go back: a refused change changes nothing.
  if (CUndoManager* log = model_ && model_->GetControl() ? model_->GetControl()->GetUndoManager() : nullptr) {
    static_cast<void>(log->RollbackStep(false));  // a log that cannot roll back has nothing of this change
  }
  return 0;
}

int CALayoutManager::UpdatePageSetup(std::int32_t style, const PageStyleRecord* page,
                                     const DocumentPageStyleRecord* document) {
  return UpdateTables([&](bool apply) { return WalkPageSetup(style, page, document, apply); });
}

}  // namespace mavo::ovmavo
