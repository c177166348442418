/*
 * Decides which paragraphs of the main text are shown, by reading and editing two lists of
 * position ranges that the model keeps. The small range methods fetch the table afresh and pass
 * the call on. ExpandLevel and CollapseLevel walk the text paragraph by paragraph: they skip
 * leading element tags, read the outline rank with RankAt, compare it with the view's display
 * level, and add or remove ranges in the expanded list. The filter keeps no ranges itself, so
 * filters over one model see the same lists.
 */
#include "editor-control/model/paragraph_filter.h"

#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/model/active_view_state.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kMakeTable = 1;
constexpr std::int32_t kCurrentTable = 0;

// The view a filter follows: the one it was given, else the model's active
// view as it is now. The filter of a document is made on first use, which
// may come before the control has shown any view.
ActiveViewState* ViewOf(ActiveViewState* given, CDocumentModel* model) {
  return given ? given : model ? model->ActiveView() : nullptr;
}

}  // namespace

int CParagraphFilterBase::Init(CDocumentModel* model, ActiveViewState* view) {
  if (!model) return 0;
  model_ = model;
  view_ = view;
  return 1;
}

CSummaryRangeTable* CParagraphFilter::Table(bool create) {
  // Asked each time: another filter over the same model may have dropped it.
  return model_ ? model_->GetSummaryRanges(create ? kMakeTable : kCurrentTable) : nullptr;
}

CTextStore* CParagraphFilter::MainText() const {
  return model_ ? model_->GetTextStore(TextId{TextId::kMain}) : nullptr;
}

// Without a view the display counts as off, which makes ExpandLevel and CollapseLevel answer 0
// before they touch any range.
std::int32_t CParagraphFilter::ViewLevel() const {
  ActiveViewState* view = ViewOf(view_, model_);
  return view ? view->RankDisplayLevel() : ActiveViewState::kRankDisplayOff;
}

int CParagraphFilter::AddRange(std::int32_t start, std::int32_t end, std::uint16_t key) {
  CSummaryRangeTable* t = Table(true);
  return t ? t->AddRange(start, end, key) : 0;
}

// Asking for a range makes the table when there is none, unlike GetCount and IsInRange, which
// leave the model as it is.
const SummaryRange* CParagraphFilter::GetRange(std::int32_t index, std::uint16_t key) {
  CSummaryRangeTable* t = Table(true);
  return t ? t->GetRange(index, key) : nullptr;
}

std::int32_t CParagraphFilter::GetCount(std::uint16_t key) {
  CSummaryRangeTable* t = Table(false);
  return t ? t->GetCount(key) : 0;
}

int CParagraphFilter::IsInRange(std::int32_t position, std::uint16_t key) {
  CSummaryRangeTable* t = Table(false);
  if (!t) return key == kSummary ? 1 : 0;
  if (t->Contains(position, key)) return 1;
  // A table may exist for the expanded list alone. An empty summary list then still means that the
  // whole text is in the summary.
  return key == kSummary && t->GetCount(kSummary) == 0 ? 1 : 0;
}

std::int32_t CParagraphFilter::FindRange(std::int32_t position, std::uint16_t key) {
  CSummaryRangeTable* t = Table(true);
  return t ? t->FindRange(position, key) : -1;
}

int CParagraphFilter::IsRangeStart(std::int32_t position, std::uint16_t key) {
  CSummaryRangeTable* t = Table(false);
  return t ? t->IsRangeStart(position, key) : -1;
}

void CParagraphFilter::RemoveList(std::uint16_t key) {
  CSummaryRangeTable* t = Table(false);
  // An answer of -1 leads to the table being deleted in the model, so t must not be used after
  // this call.
  if (!t || t->RemoveList(key, CSummaryRangeTable::kAllRanges) != -1) return;
  model_->DeleteSummaryRanges();
}

void CParagraphFilter::RemoveRangeAt(std::uint16_t key, std::int32_t index) {
  CSummaryRangeTable* t = Table(false);
  if (!t || index < 0 || index >= t->GetCount(key)) return;
  // the index was checked above
  static_cast<void>(t->RemoveList(key, static_cast<std::uint16_t>(index)));
}

void CParagraphFilter::RemoveRangeAtPosition(std::int32_t position, std::uint16_t key) {
  CSummaryRangeTable* t = Table(false);
  // A position outside the ranges gives a negative index, which RemoveRangeAt turns away.
  if (t) RemoveRangeAt(key, t->FindRange(position, key));
}

void CParagraphFilter::RefreshExpandedEnds() {
  CSummaryRangeTable* t = Table(false);
  CTextStore* store = MainText();
  CSummaryRangeList* list = t ? t->FindList(kExpanded) : nullptr;
  if (!list || !store) return;
  const std::int32_t n = store->Count();
  for (std::int32_t i = 0; i < list->Count(); ++i) {
    const std::int32_t start = list->At(i)->start;
    // A range that starts on the final unit has no paragraph to follow. The walk ends with its
    // removal, so no index is used after the list has shifted.
    if (start == n - 1) {
      // the index is within the list
      static_cast<void>(list->RemoveAt(i));
      return;
    }
    // The start is the fixed point: after an edit inside the paragraph the end is measured again
    // from it.
    list->Set(i, start, FindParagraphEnd(start, n, *store, false));
  }
}

int CParagraphFilter::AddFinalUnit() {
  CTextStore* store = MainText();
  if (!store) return 0;
  return AddRange(store->Count() - 1, store->Count() - 1, kSummary);
}

// --- paragraphs ----------------------------------------------------------------

std::int32_t CParagraphFilter::SkipElementTags(CTextStore& store, std::int32_t pos) const {
  const std::int32_t n = store.Count();
  while (pos < n && store.GetUnit(pos) == tag::kOpen) {
    char16_t head[tag::kTagHeadUnits] = {};
    const std::int32_t got = store.ReadUnits(pos, tag::kTagHeadUnits, head);
    int kind = -1;
    std::int32_t length = 0;
    // A length below 1 must stop the loop, or pos would never move on. Tags of another kind also
    // stop it, and pos then stays on them.
    if (!GetTagKindAndLength(head, static_cast<std::size_t>(got), kind, length) || kind != tag::kElementKind ||
        length < 1) {
      break;
    }
    pos += length;
  }
  return pos;
}

bool CParagraphFilter::IsPartBoundary(CTextStore& store, std::int32_t pos) const {
  const char16_t u = store.GetUnit(pos);
  if (u == tag::kPartClose) return true;
  return u == tag::kOpen && pos + 1 < store.Count() && store.GetUnit(pos + 1) == tag::kPartOpenKind;
}

std::int32_t CParagraphFilter::StyleOutlineRank(std::uint16_t styleKey) const {
  const CStyleTable* styles = model_ ? model_->GetStyleTable() : nullptr;
  const CStyleEntry* style = styles ? styles->FindStyleFormatByKey(styleKey) : nullptr;
  return style ? OutlineRankOf(style->record) : 0;
}

ParagraphRank CParagraphFilter::RankAt(std::int32_t pos) {
  CTextStore* store = MainText();
  ParagraphRank r;
  if (!store) return r;
  CParaRecordBlock block(store);
  if (!block.AttachAt(pos)) return r;
  r.hasRecord = true;
  char16_t words[2] = {};
  std::int32_t count = 0;
  std::int32_t codePos = 0, length = 0;
  if (block.FindRecord(para::kStyleLink, codePos, length) == 1) {
    // a record that cannot be read leaves count 0: rank 0
    static_cast<void>(block.ReadRecord(para::kStyleLink, words, 2, count));
    // A rank in the first word wins over the style: {3, k} gives 3, {0, k} gives the rank of style
    // k, and a lone {0} gives 0.
    r.rank = count >= 1 && words[0] != 0 ? words[0] : (count >= 2 ? StyleOutlineRank(words[1]) : 0);
  } else if (block.ReadRecord(para::kStyleKey, words, 1, count) && count == 1) {
    r.rank = StyleOutlineRank(words[0]);
  }
  return r;
}

// Works in two passes over the paragraphs below the heading: the first chooses one rank to reveal,
// the second adds the paragraphs of that rank. Choosing first is needed because the nearest rank
// may turn up after deeper ones.
int CParagraphFilter::ExpandLevel(std::int32_t position) {
  const std::int32_t level = ViewLevel();
  CTextStore* store = MainText();
  if (level == ActiveViewState::kRankDisplayOff || !store) return 0;
  const std::int32_t n = store->Count();
  const std::int32_t at = SkipElementTags(*store, position);
  const ParagraphRank here = RankAt(at);
  if (!here.hasRecord || here.rank == 0) return 0;
  const std::int32_t first = FindParagraphEnd(at, n, *store, false) + 1;
  // The final unit, at n - 1, does not count as a paragraph. If the first paragraph below is
  // expanded already, the call changes nothing.
  if (first >= n - 1 || IsInRange(first, kExpanded)) return 0;

  // The nearest level below the display level among the paragraphs up to the next heading.
  std::int32_t deepest = kDeepestRank;
  for (std::int32_t q = first; q < n - 1;) {
    // Meeting a boundary gives up before any range was added. The second pass walks the same
    // paragraphs and so needs no such test.
    if (IsPartBoundary(*store, q)) return 0;
    const std::int32_t s = SkipElementTags(*store, q);
    const ParagraphRank r = RankAt(s);
    if (IsHeading(r, level)) break;
    // With display level 1 and ranks 3, 0, 2 below the heading, deepest goes from 8 to 3 to 2.
    // Paragraphs already expanded are left out, so a later call can choose the next rank.
    if (r.hasRecord && r.rank > level && r.rank < deepest && !IsInRange(q, kExpanded)) deepest = r.rank;
    q = FindParagraphEnd(s, n, *store, false) + 1;
  }

  bool added = false;
  for (std::int32_t q = first; q < n - 1;) {
    const std::int32_t s = SkipElementTags(*store, q);
    const ParagraphRank r = RankAt(s);
    if (IsHeading(r, level)) break;
    const std::int32_t end = FindParagraphEnd(s, n, *store, false);
    // If no rank was found, deepest is still 8 and the plain paragraphs are revealed, those with
    // rank 0 or without a record. Otherwise they stay hidden.
    const bool shown = r.hasRecord ? (r.rank == deepest || (r.rank == 0 && deepest == kDeepestRank))
                                   : deepest == kDeepestRank;
    // The range starts at q, before the element tags, while rank and end are taken from behind
    // them. CollapseLevel looks its ranges up by the same q.
    if (shown && AddRange(q, end, kExpanded)) added = true;
    q = end + 1;
  }
  if (ActiveViewState* view = ViewOf(view_, model_); added && view) view->RefreshActivePane();
  return added ? 1 : 0;
}

int CParagraphFilter::CollapseLevel(std::int32_t position) {
  const std::int32_t level = ViewLevel();
  CTextStore* store = MainText();
  if (level == ActiveViewState::kRankDisplayOff || !store || !Table(false) || !Table(false)->Contains(position, kExpanded)) {
    return 0;
  }
  const std::int32_t n = store->Count();
  const ParagraphRank here = RankAt(SkipElementTags(*store, position));
  // The paragraph at position sets how much is hidden. From rank 3 the cut is 3, so expanded ranks
  // 3 and 4 go and rank 2 stays; from a plain paragraph the cut is 8.
  const std::int32_t cut = here.hasRecord && here.rank > 0 ? here.rank : kDeepestRank;

  // Back to the heading the expanded paragraphs stand under.
  std::int32_t heading = -1;
  // Steps back one paragraph at a time, from the unit just before the current start. The paragraph
  // at position is not tested itself, and reaching the start of the text without a heading ends
  // the call with 0.
  for (std::int32_t start = FindParagraphStart(position, *store); start > 0 && heading < 0;) {
    start = FindParagraphStart(start - 1, *store);
    if (IsPartBoundary(*store, start)) return 0;
    // An expanded paragraph is part of what was revealed, so it is passed over in the search for
    // the heading.
    if (Table(false)->Contains(start, kExpanded)) continue;
    if (IsHeading(RankAt(SkipElementTags(*store, start)), level)) heading = start;
  }
  if (heading < 0) return 0;

  bool removed = false;
  for (std::int32_t q = FindParagraphEnd(SkipElementTags(*store, heading), n, *store, false) + 1; q < n - 1;) {
    if (IsPartBoundary(*store, q)) return 0;
    const std::int32_t s = SkipElementTags(*store, q);
    const ParagraphRank r = RankAt(s);
    if (IsHeading(r, level)) break;
    // Paragraphs without a record go at any cut, those with a record but rank 0 only at the cut of
    // 8.
    const bool hidden = !r.hasRecord || (r.rank == 0 ? cut == kDeepestRank : r.rank >= cut);
    if (hidden) {
      // Paragraphs that were not expanded are passed over here. RemoveRangeAt takes out one range
      // and, unlike RemoveList, does not have the model delete the table, which the next round
      // looks up again.
      const std::int32_t i = Table(false)->FindRange(q, kExpanded);
      if (i >= 0) {
        RemoveRangeAt(kExpanded, i);
        removed = true;
      }
    }
    q = FindParagraphEnd(s, n, *store, false) + 1;
  }
  if (ActiveViewState* view = ViewOf(view_, model_); removed && view) view->RefreshActivePane();
  return removed ? 1 : 0;
}

// Acts on the view alone; the summary and expanded ranges stay as they are.
void CParagraphFilter::ResetViewFilter() {
  if (ActiveViewState* view = ViewOf(view_, model_)) view->CloseFootnoteArea();
}

}  // namespace mavo::ovmavo
