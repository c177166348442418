#include "editor-control/editing/edit_parts.h"

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

CTextFlow* CEditParts::GetPart(std::uint16_t part) const {
  return PartExists(part) ? engine_->Host().GetPartFlow(part) : nullptr;
}

bool CEditParts::PartExists(std::uint16_t part) const {
  if (!engine_) return false;
  CDocumentModel* model = engine_->Host().GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  return stores && stores->FindStore(part, store);
}

ModelObjectPtr CEditParts::GetFlowAccess(const CTextFlow* flow) const {
  CTextPart* text = flow ? flow->GetAreaTextPart() : nullptr;
  CDocumentModel* model = engine_ ? engine_->Host().GetDocumentModel() : nullptr;
  ModelObjectPtr access;
  if (!text || !model) return access;
  const TextId id = text->GetTextId();
  if (model->CreateObject(CDocumentModel::kTextAccessObject, access, &id) != 1) access.reset();
  return access;
}

ModelObjectPtr CEditParts::GetPartAccess(std::uint16_t part) const {
  CTextFlow* flow = GetPart(part);
  LayoutAreaFacts facts;
  if (!flow || !GetLineFacts(flow, 0, facts)) return ModelObjectPtr();
  return GetFlowAccess(flow);
}

bool CEditParts::GetLineFacts(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) const {
  if (!engine_ || !flow || line < 0) return false;
  CPageAreaCache& cache = engine_->PageAreas();
  if (const PageAreaEntry* hit = cache.FindLine(flow, line)) {
    out = hit->facts;
    return true;
  }
  if (!engine_->Host().FindAreaOfLine(flow, line, out)) return false;
  // The page screens show nothing in an excluded area.
  if (!engine_->IsDraftScreen() && out.area.kind == AreaRef::kExcluded) return false;
  if (cache.IsOpen()) static_cast<void>(cache.Add(PageAreaEntry{flow, out}));  // a full cache still answers
  return true;
}

int CEditParts::GetLineArea(CTextFlow* flow, std::int32_t line, AreaRef& out) const {
  LayoutAreaFacts facts;
  if (!GetLineFacts(flow, line, facts)) return 0;
  out = facts.area;
  return 1;
}

std::int32_t CEditParts::GetPageOfLine(CTextFlow* flow, std::int32_t line) const {
  LayoutAreaFacts facts;
  return GetLineFacts(flow, line, facts) ? facts.page : -1;
}

int CEditParts::EnsureLineArea(std::int32_t line, CTextFlow* flow) const {
  LayoutAreaFacts facts;
  return GetLineFacts(flow, line, facts) ? 1 : 0;
}

bool CEditParts::GetAreaFacts(const AreaRef& area, std::int32_t page, LayoutAreaFacts& out, CTextFlow** flow) const {
  if (!engine_ || area.IsEmpty()) return false;
  if (const PageAreaEntry* hit = engine_->PageAreas().FindArea(area, page)) {
    out = hit->facts;
    if (flow) *flow = const_cast<CTextFlow*>(hit->flow);
    return true;
  }
  CTextFlow* found = nullptr;
  if (!engine_->Host().FindAreaOnPage(area, page, out, found)) return false;
  // a full cache only costs the next lookup
  if (engine_->PageAreas().IsOpen()) static_cast<void>(engine_->PageAreas().Add(PageAreaEntry{found, out}));
  if (flow) *flow = found;
  return true;
}

CTextFlow* CEditParts::GetAreaFlow(const AreaRef& area, std::int32_t page) const {
  LayoutAreaFacts facts;
  CTextFlow* flow = nullptr;
  return GetAreaFacts(area, page, facts, &flow) ? flow : nullptr;
}

std::int32_t CEditParts::GetAreaFirstLine(const AreaRef& area, std::int32_t page) const {
  LayoutAreaFacts facts;
  return GetAreaFacts(area, page, facts) ? facts.firstLine : -1;
}

std::int32_t CEditParts::GetAreaLastLine(const AreaRef& area, std::int32_t page) const {
  LayoutAreaFacts facts;
  return GetAreaFacts(area, page, facts) ? facts.lastLine : -1;
}

int CEditParts::IsAreaVertical(const AreaRef& area, std::int32_t page, bool alsoOnDraft) const {
  if (engine_ && engine_->IsDraftScreen() && !alsoOnDraft) return 0;
  LayoutAreaFacts facts;
  return GetAreaFacts(area, page, facts) && facts.vertical ? 1 : 0;
}

CEditParts::PageSize CEditParts::GetPageSize(std::int32_t page) const {
  const DocumentPageStyleRecord* style = engine_ && page >= 0 ? engine_->Host().GetPageStyleOfPage(page) : nullptr;
  if (!style) return {};
  return {style->PageWidth, style->PageHeight};
}

std::int32_t CEditParts::GetPageFirstLine(CTextFlow* flow, std::int32_t page) const {
  std::int32_t first = -1, last = -1;
  return engine_ && flow && engine_->Host().GetPageLines(flow, page, first, last) ? first : -1;
}

std::int32_t CEditParts::GetPageLastLine(CTextFlow* flow, std::int32_t page) const {
  std::int32_t first = -1, last = -1;
  return engine_ && flow && engine_->Host().GetPageLines(flow, page, first, last) ? last : -1;
}

}  // namespace mavo::ovmavo
