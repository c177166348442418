// Note areas at the end edge of a page's body, under the note separator;
// the body keeps what they leave.

#include <algorithm>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo {
namespace {

std::int32_t ExtentOf(const CLayoutArea& a, bool vertical) {
  const AreaRect& r = a.GetRect();
  return vertical ? ClampedSub(r.right, r.left) : ClampedSub(r.bottom, r.top);
}

}  // namespace

CALayoutManager::NoteSettings CALayoutManager::GetNoteSettings() const {
  NoteSettings s = noteSettings_;
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (!styles) return s;
  const DocumentPageStyleRecord& doc = styles->DocumentPageStyle();
  s.placement = doc.PageFlag4 != 0 ? doc.FootnotePosition : 0;
  s.separatorDepth = std::max(doc.PageValue1, 0);
  return s;
}

CLayoutArea* CALayoutManager::MakeNoteSeparator(std::int32_t page, int force) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return nullptr;
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  if (!body && !force) return nullptr;
  const AreaRef ref{CLayoutArea::kNoteSeparator, 0, page, 0, 0};
  CLayoutArea* separator = FindAreaOnPage(page, ref);
  if (!separator) {
    std::unique_ptr<CLayoutArea> made = MakeArea(CLayoutArea::kNoteSeparator);
    if (!made) return nullptr;
    made->SetAreaRef(ref);
    made->SetFirstLine(-1);
    made->SetLastLine(-1);
    CLayoutArea* after = body && body->GetOwningList() == r->areas.get() ? r->areas->After(body) : nullptr;
    separator = r->areas->InsertBefore(after, std::move(made), nullptr);
  }
  const bool vertical = IsVerticalPage(page);
  AreaRect b;
  if (!GetBodyRect(page, b)) return separator;
  const std::int32_t depth = GetNoteSettings().separatorDepth;
  if (vertical) {
    b.right = ClampedAdd(b.left, depth);
  } else {
    b.top = ClampedSub(b.bottom, depth);
  }
  separator->SetRect(b);
  separator->SetRuleOrientation(vertical ? 1 : 0);
  separator->SetPending(false);
  return separator;
}

std::int32_t CALayoutManager::StackAreas(const std::vector<CLayoutArea*>& list, std::int32_t page, int fromEnd,
                                         std::int32_t edge) {
  if (list.empty()) return 0;
  const bool vertical = IsVerticalPage(page);
  if (edge == -1) {
    const AreaRect& f = list.front()->GetRect();
    edge = vertical ? (fromEnd ? f.left : f.right) : (fromEnd ? f.bottom : f.top);
  }
  std::int32_t total = 0;
  // From the end edge the areas pile towards the start, and the other way.
  const bool towardsStart = fromEnd != 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    CLayoutArea* a = towardsStart ? list[i] : list[list.size() - 1 - i];
    const std::int32_t e = ExtentOf(*a, vertical);
    AreaRect r = a->GetRect();
    if (vertical) {
      r.left = towardsStart ? edge : ClampedSub(edge, e);
      r.right = ClampedAdd(r.left, e);
      edge = towardsStart ? r.right : r.left;
    } else {
      r.bottom = towardsStart ? edge : ClampedAdd(edge, e);
      r.top = ClampedSub(r.bottom, e);
      edge = towardsStart ? r.top : r.bottom;
    }
    a->SetRect(r);
    total = ClampedAdd(total, e);
  }
  return total;
}

void CALayoutManager::ShrinkBodyForNotes(std::int32_t extent, std::int32_t page) {
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  AreaRect b;
  if (!body || !GetBodyRect(page, b)) return;
  if (IsVerticalPage(page)) {
    b.left = ClampedAdd(b.left, extent);
  } else {
    b.bottom = ClampedSub(b.bottom, extent);
  }
  body->Resize(b);
}

std::int32_t CALayoutManager::StackPageNotes(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return 0;
  std::vector<CLayoutArea*> notes;
  CLayoutArea* separator = nullptr;
  r->areas->ForEach([&](CLayoutArea* a) {
    if (a->Kind() == CLayoutArea::kNote) notes.push_back(a);
    if (a->Kind() == CLayoutArea::kNoteSeparator) separator = a;
  });
  const bool vertical = IsVerticalPage(page);
  AreaRect b;
  if (!GetBodyRect(page, b)) return 0;
  std::int32_t total = 0;
  if (notes.empty()) {
    if (separator) r->areas->Delete(separator);
  } else {
    if (separator) notes.push_back(separator);
    total = StackAreas(notes, page, 1, vertical ? b.left : b.bottom);
    // Notes that take no more than the separator's own extent show nothing.
    if (separator && total <= ClampedAdd(ExtentOf(*separator, vertical), kSeparatorSlack)) {
      r->areas->Delete(separator);
      total = 0;
    }
  }
  ShrinkBodyForNotes(total, page);
  return total;
}

}  // namespace mavo::ovmavo
