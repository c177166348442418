#include "editor-control/editing/reverse_region.h"

#include <algorithm>

#include "editor-control/caret/caret_view.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/range_region_builders.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_feedback.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_box.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/tracked_range_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kFootnotePart = 1;

}  // namespace

CReverseRegion::CReverseRegion(CEditPublic* engine) : engine_(engine) { ResetCache(); }

CReverseRegion::~CReverseRegion() {
  rects_.SetSize(0);
  ReleaseFeedback();
}

int CReverseRegion::AttachText(CEditText* text) {
  if (text) {
    ownText_.reset();
    text_ = text;
    return 1;
  }
  try {
    ownText_ = std::make_unique<CEditText>(engine_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  text_ = ownText_.get();
  return 1;
}

void CReverseRegion::ResetCache() {
  cache_.fill({-1, -1});
  cacheIndex_ = 0;
}

int CReverseRegion::Reset() {
  rects_.SetSize(0);
  firstLine_ = lastLine_ = -1;
  firstColumn_ = lastColumn_ = -1;
  marks_.clear();
  return 1;
}

void CReverseRegion::KeepLinesBefore(std::int32_t line) {
  if (kind_ != kRuns || firstLine_ < 0 || line <= firstLine_ || line > lastLine_ ||
      rects_.GetCount() != lastLine_ - firstLine_ + 1) {
    Reset();
    return;
  }
  rects_.RemoveAt(line - firstLine_, lastLine_ - line + 1);
  lastLine_ = line - 1;
  lastColumn_ = -1;  // the kept last line is a whole one
}

void CReverseRegion::MarkLine(std::int32_t line) {
  if (!marksMade_ || line < 0) return;
  const auto word = static_cast<std::size_t>(line / 16);
  if (word >= marks_.size()) marks_.resize(word + 1, 0);
  marks_[word] |= 1u << (line % 16);
}

bool CReverseRegion::IsLineMarked(std::int32_t line) const {
  if (line < 0) return false;
  const auto word = static_cast<std::size_t>(line / 16);
  return word < marks_.size() && (marks_[word] & (1u << (line % 16))) != 0;
}

std::int32_t CReverseRegion::GetColumnCount(std::int32_t line) {
  for (const auto& [cached, count] : cache_) {
    if (cached == line) return count;
  }
  const std::int32_t count = text_ ? text_->Lines().LastColumnOfLine(line, false) + 1 : 0;
  cache_[static_cast<std::size_t>(cacheIndex_)] = {line, count};
  cacheIndex_ = (cacheIndex_ + 1) % kColumnCacheSize;
  return count;
}

bool CReverseRegion::EnsureFeedback(const CEditLocation& low) {
  if (!engine_) return false;
  const std::int32_t draft = engine_->IsDraftScreen() != 0 ? 1 : 0;
  const std::int32_t draftFootnote = draft != 0 && low.PartNumber() == kFootnotePart ? 1 : 0;
  if (feedback_ && (draft != feedbackDraft_ || draftFootnote != feedbackDraftFootnote_)) ReleaseFeedback();
  if (feedback_) return true;
  feedback_ = engine_->Host().RequestFeedback(kFeedbackKind);
  feedbackDraft_ = draft;
  feedbackDraftFootnote_ = draftFootnote;
  return feedback_ != nullptr;
}

int CReverseRegion::ReleaseFeedback() {
  if (feedback_ && engine_) engine_->Host().ReleaseFeedback(feedback_);
  feedback_ = nullptr;
  return 1;
}

int CReverseRegion::Hide() {
  if (!feedback_) return 0;
  feedback_->Hide();
  return 1;
}

int CReverseRegion::Show() {
  hold_ = false;
  if (!feedback_) return 0;
  feedback_->Show();
  return 1;
}

int CReverseRegion::Compute(int kind, const CEditLocation& low, const CEditLocation& high, const RegionPoint* p,
                            const RegionPoint* q) {
  result_ = 0;
  if (!text_ && !AttachText(nullptr)) return 0;
  if (!EnsureFeedback(low)) return 0;
  if (kind != kind_) Reset();
  part_ = low.PartNumber();
  fixedPage_ = -1;
  AreaRef area;
  if (text_->SelectPart(part_) && text_->GetLineAreaCopy(area, low.line) && area.kind == AreaRef::kPageDecoration) {
    fixedPage_ = low.page;
  }
  int done = 0;
  switch (kind) {
    case kRuns: done = BuildRunRects(*this, low, high); break;
    case kLines: done = BuildLines(low.line, high.line); break;
    case kBlock: done = p && q ? BuildBlockRect(*this, low, high, *p, *q) : 0; break;
    case kToEnd: done = BuildToEndRects(*this, low, high); break;
    default: return 0;
  }
  kind_ = kind;
  if (!done) return 0;
  feedback_->SetRects(rects_);
  if (!hold_) feedback_->Show();
  return 1;
}

int CReverseRegion::SetPieces(const CEditLocation& at, const std::vector<RegionPiece>& pieces) {
  result_ = 0;
  if (!text_ && !AttachText(nullptr)) return 0;
  if (!EnsureFeedback(at)) return 0;
  Reset();
  part_ = at.PartNumber();
  fixedPage_ = -1;
  kind_ = kPieces;
  if (!BuildPieceRects(*this, pieces)) return 0;
  feedback_->SetRects(rects_);
  if (!hold_) feedback_->Show();
  return 1;
}

int CReverseRegion::AddStretch(std::uint16_t part, std::int32_t start, std::int32_t end, const ReverseRecord* box) {
  result_ = 0;
  if (!text_ && !AttachText(nullptr)) return 0;
  CEditLocation low;
  CEditLocation high;
  if (text_->SelectPart(part) != 1 || !low.SetFromPosition(*text_, start, false) ||
      !high.SetFromPosition(*text_, end, true) || !EnsureFeedback(low)) {
    return 0;
  }
  // The runs are built afresh beside the records shown already.
  CReverseRectList shown = rects_;
  Reset();
  part_ = part;
  fixedPage_ = -1;
  AreaRef area;
  if (text_->GetLineAreaCopy(area, low.line) && area.kind == AreaRef::kPageDecoration) fixedPage_ = low.page;
  kind_ = kRuns;
  const int built = BuildRunRects(*this, low, high);
  CReverseRectList runs = rects_;
  rects_ = shown;
  kind_ = kPieces;  // a list of stretches is never grown line by line
  SetCovered(-1, -1, -1, -1);
  if (!built) return 0;
  if (box) {
    ReverseRecord record = *box;
    const bool draft = engine_->IsDraftScreen() != 0;
    record.hint.footnoteInDraft = draft && part == kFootnotePart ? 1 : 0;
    record.hint.page = draft ? 0 : (fixedPage_ >= 0 ? fixedPage_ : text_->GetPageOfLine(low.line));
    rects_.Add(record);
  }
  for (std::int32_t i = 0; i < runs.GetCount(); ++i) rects_.Add(runs[i]);
  // The feedback takes a page's records together.
  std::vector<ReverseRecord> all;
  for (std::int32_t i = 0; i < rects_.GetCount(); ++i) all.push_back(rects_[i]);
  std::stable_sort(all.begin(), all.end(), [](const ReverseRecord& a, const ReverseRecord& b) {
    return std::pair(a.hint.footnoteInDraft, a.hint.page) < std::pair(b.hint.footnoteInDraft, b.hint.page);
  });
  for (std::int32_t i = 0; i < rects_.GetCount(); ++i) rects_[i] = all[static_cast<std::size_t>(i)];
  feedback_->SetRects(rects_);
  if (!hold_) feedback_->Show();
  return 1;
}

int CReverseRegion::SetTextRange(std::uint16_t part, std::int32_t start, std::int32_t end, int scroll) {
  result_ = 0;
  if (!text_ && !AttachText(nullptr)) return 0;
  CEditLocation low;
  CEditLocation high;
  const auto locate = [&](std::int32_t from, std::int32_t to) {
    if (text_->SelectPart(part) != 1 || !low.SetFromPosition(*text_, from, false) ||
        !high.SetFromPosition(*text_, to, true)) {
      return false;
    }
    low.part = high.part = part;
    return true;
  };
  if (!locate(start, end) || !EnsureFeedback(low)) return 0;
  CDocumentModel* model = engine_->Host().GetDocumentModel();
  CTrackedRangeTable* tracked = model ? model->GetTrackedRanges(1) : nullptr;
  std::int32_t id = -1;
  if (tracked && tracked->AddRange(part, start, end, id) != 1) id = -1;
  if (scroll != 0) {
    // The start line's run: to the end's column on its line, else to the line's end.
    CEditLocation lineEnd = high;
    if (high.line != low.line) {
      lineEnd = low;
      lineEnd.column = text_->Lines().LastColumnOfLine(low.line, false) + 1;
    }
    const bool held = hold_;
    hold_ = true;
    Reset();
    if (Compute(kRuns, low, lineEnd) && rects_.GetCount() > 0) {
      static_cast<void>(engine_->Host().ScrollRecordIntoView(rects_[0], scroll));  // a pane that cannot scroll shows what it shows
    }
    hold_ = held;
  }
  TrackedRange now;
  if (id >= 0 && tracked->GetRange(id, now) == 1 && (now.start != start || now.end != end) &&
      !locate(now.start, now.end)) {
    static_cast<void>(tracked->RemoveRange(id));  // it was there a moment ago
    return 0;
  }
  if (id >= 0) static_cast<void>(tracked->RemoveRange(id));  // as above
  Reset();
  return Compute(kRuns, low, high);
}

int CReverseRegion::BuildLines(std::int32_t a, std::int32_t b) {
  if (firstLine_ >= 0 && (b < firstLine_ || lastLine_ < a)) Reset();
  const auto compute = [this](std::int32_t line, ReverseRecord& out) { return ComputeLineRect(line, fixedPage_, out); };
  ReverseRecord record;
  if (firstLine_ < 0) {
    for (std::int32_t line = a; line <= b; ++line) {
      const int code = compute(line, record);
      if (code == kLineFailed) return 0;
      if (code == kLineDone) rects_.Add(record);
    }
  } else {
    if (a < firstLine_) {
      for (std::int32_t line = firstLine_ - 1; line >= a; --line) {
        if (compute(line, record) == kLineFailed) return 0;
        rects_.InsertAt(0, record);
      }
    } else if (a > firstLine_) {
      rects_.RemoveAt(0, std::min(a, lastLine_ + 1) - firstLine_);
    }
    if (b > lastLine_) {
      for (std::int32_t line = std::max(lastLine_ + 1, a); line <= b; ++line) {
        const int code = compute(line, record);
        if (code == kLineFailed) return 0;
        if (code == kLineDone) rects_.Add(record);
      }
    } else if (b < lastLine_) {
      const std::int32_t drop = lastLine_ - b;
      rects_.RemoveAt(rects_.GetCount() - drop, drop);
    }
  }
  firstLine_ = a;
  lastLine_ = b;
  return 1;
}

bool CReverseRegion::IsLineShown(std::int32_t line) {
  return line >= 0 && !text_->Lines().IsCommentLine(line);
}

bool CReverseRegion::IsLineUnformatted(std::int32_t line) const {
  const CTextFlow* flow = text_->Lines().GetFlow();
  if (!flow) return true;
  const CLayoutLine* record = flow->GetLine(line);
  return line > flow->GetLastPlacedLine() || !record || record->state == CLayoutLine::kToCompose;
}

int CReverseRegion::ComputeLineRect(std::int32_t line, std::int32_t fixedPage, ReverseRecord& out) {
  ++computedLines_;
  out = ReverseRecord{};
  // Partial mode leaves the layout alone: a line not laid out yet is left out.
  if (result_ == 1 && line >= 0 && IsLineUnformatted(line)) return kLineSkipped;
  if (!IsLineShown(line)) return kLineDone;
  CLineTable& lines = text_->Lines();
  const CLayoutLine* record = lines.GetLineRecord(line);
  if (!record) return result_ == 1 ? kLineSkipped : kLineFailed;
  LayoutAreaFacts facts;
  if (!text_->Parts().GetLineFacts(text_->GetFlow(), line, facts)) return kLineFailed;
  std::int32_t top = record->top;
  // A line takes the gap above it up to the shown line before it, within its page area.
  if (line > facts.firstLine && result_ != 1) {
    std::int32_t above = line - 1;
    while (above >= facts.firstLine && !IsLineShown(above)) --above;
    const CLayoutLine* prior = above >= facts.firstLine ? lines.GetLineRecord(above) : nullptr;
    if (prior && !lines.IsPageStyleBorder(above)) top = std::min(top, prior->top + prior->height);
  }
  const CLineSegment* first = record->GetSegment(0);
  const CLineSegment* last = record->GetSegment(record->SegmentCount() - 1);
  const std::int32_t left = first ? first->intervalLeft : 0;
  std::int32_t width = first && last ? std::max(last->textRight, first->textRight) - first->textLeft : 0;
  if (lines.IsPageStyleBorder(line)) width = engine_->IsDraftScreen() ? facts.right - facts.left : 0;
  const bool draft = engine_->IsDraftScreen() != 0;
  std::int32_t x0 = facts.left + left;
  std::int32_t y0 = facts.top + top;
  std::int32_t y1 = facts.top + record->top + record->height;
  CEditCaret* caret = draft ? engine_->GetCaret() : nullptr;
  CaretView* view = caret ? caret->View() : nullptr;
  CaretLineBox box;
  // The draft stacks the lines without pages: a line's row is where the draft
  // sheet shows it, and runs along from the line's own start. Without a view
  // no sheet shows it, and the page's geometry stands.
  if (view && view->GetLineBox(part_, line, box)) {
    x0 = left;
    y0 = box.top;
    y1 = box.top + std::max(box.advance, 1);
    // The line ends with its last character column.
    const std::int32_t lastColumn = lines.LastColumnOfLine(line, false);
    const bool border = lines.IsPageStyleBorder(line);
    if (const LayoutCell* end = lastColumn >= 0 && !border ? lines.GetCell(lastColumn, line) : nullptr) {
      width = end->x + end->FullAdvance();
    }
  }
  const std::int32_t x1 = x0 + std::max(width, 0);
  out.left = std::min(x0, x1);
  out.right = std::max(x0, x1);
  out.top = std::min(y0, y1);
  out.bottom = std::max(y0, y1);
  out.hint.footnoteInDraft = draft && part_ == kFootnotePart ? 1 : 0;
  out.hint.page = draft ? 0 : (fixedPage >= 0 ? fixedPage : facts.pageIndex);
  return kLineDone;
}

}  // namespace mavo::ovmavo
