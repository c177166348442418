// The manager's records and the lookups over them, the flows it makes and
// the page geometry it reads from the page styles.

#include "editor-control/layout/layout_manager.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_draft_interface.h"
#include "editor-control/layout/layout_interface.h"
#include "editor-control/common/layout_length_bounds.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {
// Marks for values a decoration entry leaves open: 255 in its byte fields, 0x7FFFFFFF in its
// lengths. ReadPageStyle replaces them with the document's entry, 0 or the page's character size.
constexpr std::uint8_t kUnsetByte = 255;
constexpr std::int32_t kUnsetInt = 0x7FFFFFFF;
}  // namespace

CALayoutManager::CALayoutManager(CDocumentModel* model) : model_(model) {}

CALayoutManager::~CALayoutManager() { static_cast<void>(ClearLayout()); }  // always 1

void CALayoutManager::Attach(CDocumentModel* model) {
  // Attaching the model already in use keeps the layout. For another one, the layout and the style
  // cursor, both built from the old model, go before the pointer changes.
  if (model == model_) return;
  static_cast<void>(ClearLayout());  // always 1
  styleCursor_.reset();
  model_ = model;
}

bool CALayoutManager::ReplayLinesUndo(const std::uint8_t* record) {
  if (!record) return false;
  AreaRef ref;
  // The record begins with an AreaRef. It is copied out because a byte pointer need not be aligned
  // for it, and the caller must supply at least that many bytes.
  std::memcpy(&ref, record, sizeof ref);
  // An area no longer laid out has nothing to refresh.
  static_cast<void>(ReplayKeisenAreaRecord(ref.kind, ref.owner));
  return true;
}
// No layout state is restored from these records yet: they are taken.
bool CALayoutManager::ReplayAreaUndo(const std::uint8_t*) { return true; }

// The record is four little-endian 32-bit words, 16 bytes in all: words 0 to 2 are the arguments
// of the shift, the low half of word 3 is the store number. Only the first flow composing that
// store is shifted.
bool CALayoutManager::ReplayFlowShiftUndo(const std::uint8_t* record) {
  if (!record) return false;
  const auto word = [record](int i) {
    std::uint32_t v = 0;
    // Starts at the highest byte, so the bytes 02 01 00 00 read as 0x0102, 258, whatever the
    // machine's byte order.
    for (int b = 3; b >= 0; --b) v = (v << 8) | record[4 * i + b];
    return v;
  };
  const auto store = static_cast<std::uint16_t>(word(3) & 0xFFFF);
  for (const auto& flow : flows_) {
    CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
    if (!composer || !composer->GetTextPart() || composer->GetStoreNumber() != store) continue;
    composer->ReplayShift(static_cast<std::int32_t>(word(0)), static_cast<std::int32_t>(word(1)),
                          static_cast<std::int32_t>(word(2)));
    return true;
  }
  // A flow that is not laid out any more has no lines to shift back.
  return true;
}
void CALayoutManager::RelayoutFrame(std::uint32_t frameId) {
  // Noted even when the frame has no area at present and nothing is laid out below.
  relaidFrames_.push_back(frameId);
  // The chain is laid out again from its head's area.
  const auto id = static_cast<std::int32_t>(frameId);
  CLayoutArea* head = FindFrameAreaAnywhere(id);
  // Walks back over the linked frames and keeps the farthest one that has an area; frames without
  // one are stepped over. The guard ends the walk after 0x10000 steps if the links form a circle.
  for (std::int32_t prev = frames_ ? frames_->GetPrevLinkedFrame(id) : -1, guard = 0; prev >= 0 && guard < 0x10000;
       prev = frames_->GetPrevLinkedFrame(prev), ++guard) {
    if (CLayoutArea* a = FindFrameAreaAnywhere(prev)) head = a;
  }
  if (head && head->GetFlow()) static_cast<void>(LayoutFrameChain(head, 1));  // always 1
}
void CALayoutManager::ResetPageLayout() {
  static_cast<void>(ResetLayout(0));  // the views lay out again what is still missing
}

// Areas point at flows, so the pages and the parked areas are emptied while the flows still exist.
// The main, draft and decoration pointers only borrow from flows_ and are set to null with it. The
// model and the style cursor stay, so a new layout can start at once from page 0.
int CALayoutManager::ClearLayout() {
  for (auto& page : pages_) {
    if (!page) continue;
    page->linkMarks.reset();
    page->secondLayer.reset();
    page->areas.reset();
  }
  pages_.clear();
  papers_.clear();
  parked_.Clear();
  frameFlows_.clear();
  flows_.clear();
  std::fill(std::begin(decorationFlows_), std::end(decorationFlows_), nullptr);
  mainFlow_ = nullptr;
  draftFlow_ = nullptr;
  noteLineLimit_ = 0;
  noteLinkCount_ = -1;
  arrays_ = false;
  frontierPage_ = frontierPaper_ = 0;
  step_ = StepState{};
  return 1;
}

bool CALayoutManager::EnsureArrays() {
  // Until this is set, GetPaperOfPage answers 0 for any page.
  arrays_ = true;
  return true;
}

// --- records ----------------------------------------------------------------------------------

LayoutPage* CALayoutManager::GetPage(std::int32_t page) const {
  return page >= 0 && page < PageCount() ? pages_[static_cast<std::size_t>(page)].get() : nullptr;
}

LayoutPaper* CALayoutManager::GetPaper(std::int32_t paper) const {
  return paper >= 0 && paper < PaperCount() ? papers_[static_cast<std::size_t>(paper)].get() : nullptr;
}

std::int32_t CALayoutManager::GetPaperOfPage(std::int32_t page) const {
  if (!arrays_) return 0;
  if (frontierPaper_ < 0) return frontierPaper_ + 1;
  // Papers hold their pages in order: the first paper whose pages reach past
  // `page` is found by halving (past the laid-out papers, the one after them).
  std::int32_t low = 0;
  // With three papers of two pages each and frontierPaper_ 2, page 3 is tested against paper 1 (3
  // < 4) and paper 0 (3 is not < 2), giving paper 1; page 9 gives 3, one past the last. The papers
  // below this limit must exist and be in page order.
  std::int32_t high = std::min(frontierPaper_ + 1, PaperCount());
  while (low < high) {
    const std::int32_t mid = low + (high - low) / 2;
    const LayoutPaper* r = GetPaper(mid);
    if (page < r->firstPage + r->pageCount) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// Past the frontier the first page is reckoned, not read: if frontier paper 3 starts at page 6,
// paper 5 starts at 6 + 2 * 2 = 10 when it holds two pages and at 8 when it holds one. An unknown
// paper is taken as one page per paper, so its own number comes back.
std::int32_t CALayoutManager::GetPaperFirstPage(std::int32_t paper) const {
  const LayoutPaper* r = GetPaper(paper);
  if (!r) return paper;
  if (paper < frontierPaper_) return r->firstPage;
  const std::int32_t d = paper - frontierPaper_;
  const LayoutPaper* f = GetPaper(frontierPaper_);
  return (f ? f->firstPage : r->firstPage) + (r->pageCount == 2 ? 2 * d : d);
}

std::int32_t CALayoutManager::GetPaperPageCount(std::int32_t paper) const {
  const LayoutPaper* r = GetPaper(paper);
  // One page for an unknown paper agrees with the fallback in GetPaperFirstPage.
  return r ? r->pageCount : 1;
}

std::uint16_t CALayoutManager::GetPageStyleNumber(std::int32_t page) const {
  const LayoutPage* r = GetPage(page);
  // A page not laid out reads as style 0, for which ReadPageStyle uses the document's own
  // decorations.
  return r ? r->styleNumber : 0;
}

void CALayoutManager::RelayoutPagesOfStyle(std::uint16_t key, std::uint32_t mask) {
  for (std::int32_t p = 0; p < PageCount(); ++p) {
    LayoutPage* r = GetPage(p);
    // Lays nothing out itself; it only takes away the marks that say these decorations are
    // formatted. A mask of 5 clears bits 0 and 2 and leaves the others.
    if (r && r->styleNumber == key) r->formattedDecorations &= ~mask;
  }
}

int CALayoutManager::IsNoteOnlyPage(std::int32_t page) const {
  const LayoutPage* r = GetPage(page);
  // A missing page counts as not note-only, which is what ends the loops that step over such
  // pages.
  return r && !r->IsBodyPage() ? 1 : 0;
}

int CALayoutManager::IsSecondPage(std::int32_t page) const {
  const LayoutPage* r = GetPage(page);
  return r && (r->flags & LayoutPage::kSecondOfPair) ? 1 : 0;
}

int CALayoutManager::GetPaperSideFlag(std::int32_t paper) const {
  const LayoutPaper* r = GetPaper(paper);
  return r && (r->flags & LayoutPaper::kBackSide) ? 1 : 0;
}

// Papers in group state 1 are left out of the count, but only those before the page's own paper.
// With two pages on each paper and paper 0 in that state, page 5 lies on paper 2 and is shown as 5
// - 2 = 3.
std::int32_t CALayoutManager::GetDisplayPageIndex(std::int32_t page) const {
  const std::int32_t paper = GetPaperOfPage(page);
  std::int32_t shown = page;
  for (std::int32_t p = 0; p < paper; ++p) {
    const LayoutPaper* r = GetPaper(p);
    if (r && r->groupState == 1) shown -= r->pageCount;
  }
  return shown;
}

std::int32_t CALayoutManager::FindGroupStart(std::int32_t paper) const {
  // A paper number past the end starts the search at the last paper; -1 means no paper up to there
  // has group state 1.
  for (std::int32_t p = std::min(paper, PaperCount() - 1); p >= 0; --p) {
    if (GetPaper(p)->groupState == 1) return p;
  }
  return -1;
}

// One text part serves every style: each call turns the same object to another style and returns
// the same pointer. Read what is needed before asking for the next style, and do not delete the
// result. Null without a model or when the part cannot be made.
CTextPart* CALayoutManager::GetPageStyleByNumber(std::int32_t style) {
  if (!styleCursor_) {
    if (!model_) return nullptr;
    ModelObjectPtr object;
    const TextId main{};
    if (model_->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return nullptr;
    auto* part = dynamic_cast<CTextPart*>(object.get());
    if (!part) return nullptr;
    static_cast<void>(object.release());  // held by the cursor from here on
    styleCursor_.reset(part);
  }
  static_cast<void>(styleCursor_->UsePageStyle(style));  // an unknown style leaves the last one in use
  return styleCursor_.get();
}

CTextPart* CALayoutManager::GetPageStyle(std::int32_t page) { return GetPageStyleByNumber(GetPageStyleNumber(page)); }

PageStyleValues CALayoutManager::ReadPageStyle(std::int32_t style) {
  PageStyleValues v;
  CTextPart* part = GetPageStyleByNumber(style);
  // Without a text part the defaults are returned; without a style table, further down, the page
  // geometry is filled and the decorations keep their defaults.
  if (!part) return v;
  part->GetPageSize(v.width, v.height);  // within the longest paper, as the text part counts its lines
  v.twoUp = part->GetColumnType();
  v.vertical = part->IsVertical();
  const CTextPart::Margins m = part->GetMargins();
  v.top = BoundedLayoutLength(m.top);
  v.bottom = BoundedLayoutLength(m.bottom);
  v.left = BoundedLayoutLength(m.left);
  v.right = BoundedLayoutLength(m.right);
  v.pairGap = BoundedLayoutLength(m.gap);
  v.baseCharSize = part->GetPageCharSize();
  CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  if (!styles) return v;
  const DocumentPageStyleRecord& doc = styles->DocumentPageStyle();
  // Style 0 has no record of its own and takes all its decorations from the document.
  const CPageStyleBuffer* own = style != 0 ? styles->FindPageStyleByKey(static_cast<std::uint16_t>(style)) : nullptr;
  for (int n = 0; n < PageStyleValues::kDecorationSlots; ++n) {
    // Slot 0 is always the document's own.
    const PageDecorationEntry* e = &doc.Decorations[n];
    // An entry is taken whole, never mixed field by field. Only 255 in OnFlag passes the slot on
    // to the document; a 0 counts as set and overrides a decoration the document has.
    if (n != 0 && own && own->record.Decorations[n].OnFlag != kUnsetByte) e = &own->record.Decorations[n];
    DecorationValues& d = v.decorations[n];
    d.mode = e->OnFlag == kUnsetByte ? 0 : e->OnFlag;
    d.edge = e->PlacementCode;
    // Both 0 and the unset mark mean no mirroring; testing for nonzero alone would turn it on for
    // an unset entry.
    d.mirrorOnFacingPages = e->DecoSwitch1 != 0 && e->DecoSwitch1 != kUnsetByte;
    // The entry's two distances: the first from the edge it stands at, the
    // second from the other side.
    const auto distance = [](std::int32_t value) { return value == kUnsetInt ? 0 : BoundedLayoutLength(value); };
    const std::int32_t near = distance(e->Distance);
    const std::int32_t far = distance(e->DecoValue3);
    // Code 1 with Distance 300 and DecoValue3 100 gives insetBottom 300 and insetTop 100. A code
    // outside 0 to 3 leaves the insets at their defaults.
    switch (e->PlacementCode) {
      case 0: d.insetTop = near, d.insetBottom = far; break;
      case 1: d.insetTop = far, d.insetBottom = near; break;
      case 2: d.insetLeft = near, d.insetRight = far; break;
      case 3: d.insetLeft = far, d.insetRight = near; break;
      default: break;
    }
    d.textHeight = e->CharSize == kUnsetInt || e->CharSize <= 0 ? v.baseCharSize : BoundedLayoutLength(e->CharSize);
    // Another page style writing horizontally turns slot 0's side edges.
    if (n == 0 && style != 0 && !v.vertical) {
      if (d.edge == 2) d.edge = 1;
      if (d.edge == 3) d.edge = 0;
    }
  }
  return v;
}

// --- page lines --------------------------------------------------------------------------------

namespace {
template <class F>
void ForEachColumn(CLayoutArea* body, F&& f) {
  // No body means no columns, so callers can pass on the result of a lookup without testing it.
  if (!body) return;
  body->GetFrontList().ForEach([&](CLayoutArea* c) {
    if (c->Kind() == CLayoutArea::kTextColumn) f(c);
  });
}
}  // namespace

std::int32_t CALayoutManager::GetFirstLineOfPage(std::int32_t page) const {
  while (GetPage(page) && !GetPage(page)->IsBodyPage()) ++page;
  // Note-only pages were stepped over going forward, so the line may belong to a later page than
  // the one asked for; -1 when the pages run out first.
  const LayoutPage* r = GetPage(page);
  if (!r) return -1;
  // A page without areas, such as one restored from the layout cache, answers from the line
  // numbers stored in its record.
  if (!r->HasAreas()) return r->firstLine;
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  if (!body) return r->firstLine;
  std::int32_t first = -1;
  ForEachColumn(body, [&](CLayoutArea* c) {
    // A negative first line marks a column without lines; taken as a minimum it would hide the
    // real first line.
    if (c->GetFirstLine() >= 0 && (first < 0 || c->GetFirstLine() < first)) first = c->GetFirstLine();
  });
  return first < 0 ? r->firstLine : first;
}

// Unlike GetFirstLineOfPage this does not step over note-only pages, and a page that has areas but
// no body gives -1 instead of the stored number.
std::int32_t CALayoutManager::GetLastLineOfPage(std::int32_t page) const {
  const LayoutPage* r = GetPage(page);
  if (!r) return -1;
  if (!r->HasAreas()) return r->lastLine;
  CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
  if (!body) return -1;
  std::int32_t last = -1;
  ForEachColumn(body, [&](CLayoutArea* c) { last = std::max(last, c->GetLastLine()); });
  return last;
}

std::int32_t CALayoutManager::FindPageOfLine(const CTextFlow* flow, std::int32_t line) const {
  const std::int32_t last = std::min(frontierPage_, PageCount() - 1);
  if (last < 0) return -1;
  if (flow && flow == mainFlow_) {
    std::int32_t lo = 0, hi = last;
    while (lo < hi) {
      const std::int32_t mid = lo + (hi - lo) / 2;
      // A note-only page has no main text to compare, so the text page before it stands in;
      // otherwise its -1 would send the search the wrong way.
      std::int32_t p = mid;
      while (p > 0 && IsNoteOnlyPage(p)) --p;
      const LayoutPage* r = GetPage(p);
      if (r && !r->HasAreas() && r->IsBodyPage() && r->firstLine <= line && line <= r->lastLine) return p;
      if (GetLastLineOfPage(p) >= line) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    std::int32_t p = lo;
    while (p > 0 && IsNoteOnlyPage(p)) --p;
    return p;
  }
  // Lines of other flows follow no page order that halving could use, so the pages are tried one
  // by one and the first that shows the line answers.
  for (std::int32_t p = 0; p <= last; ++p) {
    CLayoutArea* found = SearchPage(p, [&](CLayoutArea* a) { return a->ContainsFlowLine(flow, line) ? a : nullptr; });
    if (found) return p;
  }
  return -1;
}

CLayoutArea* CALayoutManager::FindAreaOfLine(const CTextFlow* flow, std::int32_t line) const {
  if (!flow) return nullptr;
  if (flow == mainFlow_ && line >= 0) {
    const std::int32_t page = FindPageOfLine(flow, line);
    // On a page without areas there is no body, so the answer is null even though the line's page
    // is known.
    CLayoutArea* body = FindAreaOnPageByKind(page, CLayoutArea::kBody, 0);
    CLayoutArea* holding = nullptr;
    CLayoutArea* filling = nullptr;
    ForEachColumn(body, [&](CLayoutArea* c) {
      if (c->GetFlow() != flow || c->GetFirstLine() < 0) return;
      if (!holding && c->GetFirstLine() <= line && line <= c->GetLastLine()) holding = c;
      // The column being filled shows lines beyond the last one it was given.
      if (c->GetFirstLine() <= line && (!filling || c->GetFirstLine() >= filling->GetFirstLine())) filling = c;
    });
    return holding ? holding : filling;
  }
  // Line -2 is looked up among the parked areas first; only if none of them has it are the pages
  // searched.
  if (line == -2) {
    CLayoutArea* found = nullptr;
    parked_.ForEach([&](CLayoutArea* a) {
      if (!found) found = a->FindByFlowLine(flow, -2);
    });
    if (found) return found;
  }
  const std::int32_t last = std::min(frontierPage_, PageCount() - 1);
  for (std::int32_t p = 0; p <= last; ++p) {
    CLayoutArea* found = SearchPage(p, [&](CLayoutArea* a) {
      // The main flow gets here only with a negative line, and then only the trees under a body
      // count.
      if (flow == mainFlow_ && a->Kind() != CLayoutArea::kBody) return static_cast<CLayoutArea*>(nullptr);
      return a->FindByFlowLine(flow, line);
    });
    if (found) return found;
  }
  return nullptr;
}

namespace {
// Every area of the tree, the root first.
template <class F>
void ForEachInTree(CLayoutArea* a, F&& f) {
  f(a);
  for (AreaList* l : {&a->GetFrontList(), &a->GetBackList()}) {
    l->ForEach([&](CLayoutArea* c) { ForEachInTree(c, f); });
  }
}
}  // namespace

bool CALayoutManager::GetFlowLinesOnPage(const CTextFlow* flow, std::int32_t page, std::int32_t& first,
                                         std::int32_t& last) {
  // Both stay -1 whenever the result is false. The call can lay out pages, so areas and line
  // numbers read earlier may have changed afterwards.
  first = last = -1;
  if (!flow || page < 0) return false;
  if (FormatToExistingPage(page) != 1) return false;
  // The frontier page is still filling: it is completed first.
  std::int32_t end = 0;
  if (page >= frontierPage_ && IsMainFlowComplete(end) == 0 && FormatToPageIndex(page) != 1) return false;
  const LayoutPage* r = GetPage(page);
  if (!r) return false;
  if (flow == mainFlow_) {
    // A note-only page shows no line of the main text.
    if (!r->IsBodyPage()) return false;
    first = GetFirstLineOfPage(page);
    // A column's last line may run ahead of the text it was given.
    last = std::min(GetLastLineOfPage(page), mainFlow_->GetLastLineIndex() - 1);
    if (first >= 0 && last >= first) return true;
    first = last = -1;
    return false;
  }
  // The result is the span from the smallest to the largest line: areas showing 4 to 7 and 10 to
  // 12 give 4 and 12, although 8 and 9 are not among them. Areas without lines are left out.
  for (AreaList* list : {r->areas.get(), r->secondLayer.get()}) {
    if (!list) continue;
    list->ForEach([&](CLayoutArea* top) {
      ForEachInTree(top, [&](CLayoutArea* a) {
        if (a->GetFlow() != flow || a->GetFirstLine() < 0 || a->GetLastLine() < a->GetFirstLine()) return;
        if (first < 0 || a->GetFirstLine() < first) first = a->GetFirstLine();
        last = std::max(last, a->GetLastLine());
      });
    });
  }
  return first >= 0;
}

// --- areas --------------------------------------------------------------------------------------

template <class F>
CLayoutArea* CALayoutManager::SearchPage(std::int32_t page, F&& f, bool areasFirst) const {
  // The second layer is searched before the areas unless areasFirst turns the order round; link
  // marks are not searched. The test of `found` keeps a later area from replacing the first match.
  const LayoutPage* r = GetPage(page);
  if (!r) return nullptr;
  CLayoutArea* found = nullptr;
  const AreaList* second = r->secondLayer.get();
  const AreaList* areas = r->areas.get();
  for (const AreaList* list : {areasFirst ? areas : second, areasFirst ? second : areas}) {
    if (!list) continue;
    list->ForEach([&](CLayoutArea* a) {
      if (!found) found = f(a);
    });
    if (found) return found;
  }
  return nullptr;
}

CLayoutArea* CALayoutManager::FindAreaOnPage(std::int32_t page, const AreaRef& ref) const {
  return SearchPage(page, [&](CLayoutArea* a) { return a->FindByRef(ref); }, true);
}

namespace {
// The first area of the tree, depth first (the area, its front list, its
// back list), that the test accepts.
template <class Test>
CLayoutArea* FindInTree(CLayoutArea* a, const Test& test) {
  if (test(*a)) return a;
  CLayoutArea* found = nullptr;
  for (AreaList* l : {&a->GetFrontList(), &a->GetBackList()}) {
    l->ForEach([&](CLayoutArea* c) {
      if (!found) found = FindInTree(c, test);
    });
    if (found) return found;
  }
  return nullptr;
}
}  // namespace

CLayoutArea* CALayoutManager::FindAreaOnPageByKind(std::int32_t page, std::int32_t kind, std::int32_t owner) const {
  const auto test = [&](const CLayoutArea& a) { return a.Kind() == kind && a.GetAreaRef().owner == owner; };
  return SearchPage(page, [&](CLayoutArea* a) { return FindInTree(a, test); }, true);
}

namespace {
// Whether an area's text lives in the store of that number: the number it
// was given, else the text its flow composes. Only a page-decoration or frame
// store number asks the model, whose lookup may make the store.
bool ShowsStore(const CLayoutArea& a, std::int32_t id, const CDocumentModel* model) {
  if (a.GetStoreNumber() >= 0) return a.GetStoreNumber() == id;
  const CLineComposer* composer = a.GetFlow() ? a.GetFlow()->GetComposer() : nullptr;
  const CTextPart* part = composer ? composer->GetTextPart() : nullptr;
  if (!part) return false;
  const TextId text = part->GetTextId();
  if (text.kind == TextId::kMain || text.kind == TextId::kSubText) return id == CTextStoreTable::kMainText;
  if (text.kind == TextId::kFootnote) return id == CTextStoreTable::kFootnoteText;
  // Ids up to the footnote store are settled before the model is asked, so looking for them cannot
  // make a store.
  if (!model || id <= CTextStoreTable::kFootnoteText) return false;
  const CTextStore* store = model->GetTextStore(text);
  return store && store->Number() == id;
}
}  // namespace

CTextFlow* CALayoutManager::GetFlowByAreaId(std::int32_t id) {
  // Pages restored from the layout cache have no areas: the main flow answers
  // without them, else finding it would lay out every page past the cache.
  if (id == CTextStoreTable::kMainText && mainFlow_) return mainFlow_;
  // The body answers only through its columns.
  const auto shows = [&](const CLayoutArea& a) {
    return a.Kind() != CLayoutArea::kBody && a.IsTextKind() && ShowsStore(a, id, model_);
  };
  const auto search = [&]() -> CTextFlow* {
    const std::int32_t last = std::min(frontierPage_, PageCount() - 1);
    for (std::int32_t p = 0; p <= last; ++p) {
      if (CLayoutArea* a = SearchPage(p, [&](CLayoutArea* x) { return FindInTree(x, shows); })) return a->GetFlow();
    }
    return nullptr;
  };
  // Goes from cheap to costly: the pages already laid out, then the first page if there are none,
  // then page after page until LayoutNextPage reports the end. The flow is not looked for between
  // those pages, so an id that no area shows costs a layout of the rest of the document before
  // null comes back.
  if (CTextFlow* flow = search()) return flow;
  if (PageCount() == 0 && FormatToExistingPage(0) != 1) return nullptr;
  if (CTextFlow* flow = search()) return flow;
  // Bounded: a layout that stops growing must not hold the caller forever.
  for (std::int32_t guard = 0; guard < 1000000 && !LayoutNextPage(); ++guard) {
  }
  return search();
}

CLayoutArea* CALayoutManager::FindArea(const AreaRef& ref) const {
  // Stops at the frontier page and leaves out the parked areas; FindAreaAnywhere covers both.
  for (std::int32_t p = 0; p <= std::min(frontierPage_, PageCount() - 1); ++p) {
    if (CLayoutArea* a = FindAreaOnPage(p, ref)) return a;
  }
  return nullptr;
}

CLayoutArea* CALayoutManager::FindAreaAnywhere(const AreaRef& ref) const {
  for (std::int32_t p = 0; p < PageCount(); ++p) {
    if (CLayoutArea* a = FindAreaOnPage(p, ref)) return a;
  }
  CLayoutArea* found = nullptr;
  parked_.ForEach([&](CLayoutArea* a) {
    if (!found) found = a->FindByRef(ref);
  });
  return found;
}

std::int32_t CALayoutManager::FindPageOfArea(const AreaRef& ref) const {
  for (std::int32_t p = 0; p < PageCount(); ++p) {
    if (FindAreaOnPage(p, ref)) return p;
  }
  return -1;
}

std::int32_t CALayoutManager::GetPageIndexOfArea(CLayoutArea* area) const {
  if (!area) return -1;
  // An area nested in others is traced to its top-level ancestor, whose owning list is what
  // identifies the page.
  const AreaList* list = area->GetTopLevel()->GetOwningList();
  // Must be tested before the comparison below: a null list would equal the missing list of some
  // page and give a wrong index.
  if (!list) return -1;
  const auto holds = [&](std::int32_t p) {
    const LayoutPage* r = GetPage(p);
    return list == r->areas.get() || list == r->secondLayer.get() || list == r->linkMarks.get();
  };
  // Each list belongs to one page, and the areas asked about lie near the
  // page found last (the one being laid out or drawn): the search goes
  // outward from there instead of from the first page.
  const std::int32_t count = PageCount();
  // The hint may date from a layout with more pages, so it is brought into range. A stale hint
  // costs time, not correctness, as each candidate is checked.
  const std::int32_t start = std::clamp(areaPageHint_, 0, std::max(count - 1, 0));
  for (std::int32_t d = 0; d <= std::max(start, count - 1 - start); ++d) {
    // From a hint of 5 the order is 5, 4, 6, 3, 7, 2 and so on; the loop's limit reaches the
    // farther end of the document.
    for (const std::int32_t p : {start + d, start - d - 1}) {
      if (p >= 0 && p < count && holds(p)) {
        areaPageHint_ = p;
        return p;
      }
    }
  }
  return -1;
}

CLayoutArea* CALayoutManager::FindAreaOfKindOnPage(std::int32_t page, std::int32_t kind) const {
  // Tests the top-level areas only and with any owner, whereas FindAreaOnPageByKind also goes into
  // their children and wants a certain owner.
  return SearchPage(page, [kind](CLayoutArea* a) { return a->Kind() == kind ? a : nullptr; }, true);
}

std::int32_t CALayoutManager::FindTextPageAtOrBefore(std::int32_t page) const {
  while (page >= 0 && IsNoteOnlyPage(page)) --page;
  // Falls back to page 0 when only note pages precede. A page not laid out comes back unchanged,
  // as it does not count as note-only.
  return page < 0 ? 0 : page;
}

CLayoutArea* CALayoutManager::HitTestPage(std::int32_t page, std::int32_t x, std::int32_t y) const {
  const LayoutPage* r = GetPage(page);
  if (!r || !r->areas) return nullptr;
  const auto hits = [x, y](CLayoutArea* a) {
    AreaRect box = a->GetAbsoluteRect();
    // Embedded areas can be hit up to 100 units outside their edges: a left edge at 200 still
    // answers at x = 100, as the edges count as inside.
    if (a->Kind() == CLayoutArea::kEmbedded) box = {box.left - 100, box.top - 100, box.right + 100, box.bottom + 100};
    return box.left <= x && x <= box.right && box.top <= y && y <= box.bottom;
  };
  CLayoutArea* hit = nullptr;
  r->areas->ForEach([&](CLayoutArea* a) {
    // No early stop: of areas that overlap, the last in the list wins.
    if (hits(a)) hit = a;
  });
  // Inside a hit area the last child hit answers, down to an area without children.
  while (hit && hit->HasFrontChildren()) {
    CLayoutArea* child = nullptr;
    hit->GetFrontList().ForEach([&](CLayoutArea* c) {
      const std::int32_t k = c->Kind();
      // These kinds, and the decoration with owner 0 below, are not answered as children; the
      // point then belongs to another child hit or to the area that holds them.
      if (k == 5 || k == CLayoutArea::kRuledPiece || k == CLayoutArea::kFigure) return;
      if (k == CLayoutArea::kDecoration && c->GetAreaRef().owner == 0) return;
      if (hits(c)) child = c;
    });
    // Without this the loop would go on with a null area; the parent hit so far is the answer.
    if (!child) break;
    hit = child;
  }
  return hit;
}

// --- flows --------------------------------------------------------------------------------------

CTextFlow* CALayoutManager::CreateFlow(int sizeClass) {
  // Returns a borrowed pointer, or null when memory or the setup fails. The manager owns the flow
  // through flows_, and the pointer stays good while that vector grows, since the vector holds
  // pointers and not the flows themselves.
  std::unique_ptr<CTextFlow> flow(new (std::nothrow) CTextFlow(this));
  if (!flow || flow->InitFlow(sizeClass) == 0) return nullptr;
  flow->SetPaginationContext(CreatePaginationContext(flow.get(), 0));
  flows_.push_back(std::move(flow));
  return flows_.back().get();
}

// Contexts keep a pointer to their current area, so this has to run before that area is deleted.
// EndObstacles runs for every context, whichever area was given; with a null area it is the only
// effect.
void CALayoutManager::ForgetInContexts(const CLayoutArea* area) {
  for (const auto& flow : flows_) {
    CPaginationContext* context = flow->GetComposer() ? flow->GetComposer()->GetPaginationContext() : nullptr;
    if (!context) continue;
    if (area && context->GetCurrentArea() == area) context->ForgetArea();
    context->EndObstacles();
  }
}

std::unique_ptr<CPaginationContext> CALayoutManager::CreatePaginationContext(CTextFlow* flow, std::int32_t line) {
  return std::unique_ptr<CPaginationContext>(new (std::nothrow) CPaginationContext(this, flow, line));
}

CTextFlow* CALayoutManager::GetDecorationFlow(int slot) {
  if (slot < 0 || slot >= PageStyleValues::kDecorationSlots) return nullptr;
  // Made on first use. If that fails the slot stays null and the next call tries again.
  if (!decorationFlows_[slot]) {
    decorationFlows_[slot] = CreateFlow(slot == 0 ? CTextFlow::kSmallLines : CTextFlow::kMediumLines);
  }
  return decorationFlows_[slot];
}

// Clears the manager's own borrowed pointers before the flow is freed, so none is left dangling.
// Pointers held by areas are not touched: DeleteFlowIfUnshown looks for such areas first. Returns
// 0 for a flow the manager does not own.
int CALayoutManager::DeleteFlow(CTextFlow* flow) {
  std::erase(frameFlows_, flow);
  for (auto it = flows_.begin(); it != flows_.end(); ++it) {
    if (it->get() != flow) continue;
    for (CTextFlow*& slot : decorationFlows_) {
      if (slot == flow) slot = nullptr;
    }
    if (mainFlow_ == flow) mainFlow_ = nullptr;
    if (draftFlow_ == flow) draftFlow_ = nullptr;
    flows_.erase(it);
    // The erase has made the iterator invalid, so the loop must end here.
    return 1;
  }
  return 0;
}

int CALayoutManager::IsFrameFlow(const CTextFlow* flow) const {
  return std::find(frameFlows_.begin(), frameFlows_.end(), flow) != frameFlows_.end() ? 1 : 0;
}

// Compares only the top-level entries of each page's area list, leaving out `except`, typically
// the area about to go.
bool CALayoutManager::FlowShownElsewhere(const CTextFlow* flow, const CLayoutArea* except) const {
  for (std::int32_t p = 0; p < PageCount(); ++p) {
    const LayoutPage* r = GetPage(p);
    if (!r || !r->areas) continue;
    bool shown = false;
    r->areas->ForEach([&](CLayoutArea* a) { shown = shown || (a != except && a->GetFlow() == flow); });
    if (shown) return true;
  }
  return false;
}

void CALayoutManager::DeleteFlowIfUnshown(CTextFlow* flow, const CLayoutArea* except) {
  if (flow && !FlowShownElsewhere(flow, except)) static_cast<void>(DeleteFlow(flow));  // 0 when the flow was not the layout's: nothing to delete
}

std::int32_t CALayoutManager::GetColumnCountOfLine(std::int32_t line) const {
  const CLayoutArea* a = FindAreaOfLine(mainFlow_, line);
  // The index counts from 0, so a last index of 2 means three columns; -1 when no area is found
  // for the line.
  return a ? a->GetLastColumnIndex() + 1 : -1;
}

// --- cursors -------------------------------------------------------------------------------------

CALayoutInterface* CALayoutManager::CreateLayoutInterface(std::int32_t paper, const AreaRect* clip, int allLines) {
  // The cursor's constructor expects a paper already laid out, so that happens first. Null means
  // the paper could not be laid out or memory ran out; otherwise the caller owns the cursor and
  // gives it back through DeleteLayoutInterface.
  if (FormatToPage(paper, 0) != 1) return nullptr;
  return new (std::nothrow) CALayoutInterface(this, paper, clip, allLines);
}

CALayoutDraftInterface* CALayoutManager::CreateDraftInterface(const AreaRect& window, std::int32_t startPage,
                                                              std::int32_t store) {
  return new (std::nothrow) CALayoutDraftInterface(this, window, startPage, store);
}

void CALayoutManager::DeleteLayoutInterface(CALayoutInterface* cursor) { delete cursor; }

// --- what the rest of the control asks -------------------------------------------------------------

int CALayoutManager::FormatToExistingPage(std::int32_t page) {
  if (page < 0) return 0;
  // One page at a time, so that a page past the end of the text (a script's
  // 2147483647) is refused instead of being made empty without end.
  while (!GetPage(page)) {
    std::int32_t lastLine = 0;
    // The page is still missing although the whole text is laid out, so it does not exist: asking
    // for page 5 of a three-page text ends here with 0.
    if (IsMainFlowComplete(lastLine) != 0) return 0;
    const std::int32_t before = frontierPage_;
    // Each round must move the frontier forward; a layout that reports success without doing so
    // would otherwise keep this loop running.
    if (FormatToPageIndex(frontierPage_) != 1 || frontierPage_ <= before) return 0;
  }
  return 1;
}

std::int32_t CALayoutManager::ShowPage(std::int32_t page) {
  // Pages count from 1 here and from 0 in the layout, so ShowPage(1) lays out page 0. When the
  // page is refused, shownPage_ keeps its last value.
  if (page < 1 || FormatToExistingPage(page - 1) != 1) return 0;
  shownPage_ = page;
  return 1;
}

}  // namespace mavo::ovmavo
