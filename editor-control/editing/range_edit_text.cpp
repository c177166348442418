#include "editor-control/editing/range_edit_text.h"

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_checks.h"
#include "editor-control/editing/range_unit.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/page_style_lines.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/tables/tracked_range_table.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store_owner.h"

namespace mavo::ovmavo {
namespace {

TextStoreOwner* OwnerOf(CEditPublic* engine) {
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  return model ? model->GetControl() : nullptr;
}

}  // namespace

TrackedRangesHeld::TrackedRangesHeld(CEditPublic& engine) {
  CDocumentModel* model = engine.Host().GetDocumentModel();
  table_ = model ? model->GetTrackedRanges(0) : nullptr;
  if (table_) {
    saved_ = table_->GetFlags();
    table_->SetFlags(saved_ | CTrackedRangeTable::kInsertAtStartMoves);
  }
}

TrackedRangesHeld::~TrackedRangesHeld() {
  if (table_) table_->SetFlags(saved_);
}

// ---- Style lines -----------------------------------------------------------------------

std::int32_t CRangeEditText::StyleLineKey(std::int32_t line) {
  if (line < 0 || changed_.count(line) != 0 || GetPageControlKind(line) != kStyleLine) return -1;
  CTextStoreAccess* access = GetAccess();
  if (!access || SetLine(line) != line) return -1;
  std::int32_t at = GetLineStart();
  std::int32_t block = 0;
  if (at >= 0 && GetTagAt(at, block) == tag::kParagraphBlockKind && block > 0) at += block;
  // The laid-out line may no longer be what the text holds there.
  PageControlHeader header;
  if (at < 0 || access->ReadPageControlTag(at, header) != 1 || header.subtype != kStyleLine) return -1;
  return static_cast<std::int32_t>(header.value32 & 0x7FFFFFFF);
}

int CRangeEditText::StyleLineKind(std::int32_t line, std::int32_t page) {
  if (!IsStyleLine(line)) return kNoStyleLine;
  return page >= 0 && GetPageFirstLine(page) == line ? kStyleLineAtPageTop : kStyleLineInPage;
}

int CRangeEditText::InsertStyleLine(std::int32_t line, std::uint16_t key) {
  if (SetLine(line) != line) return 0;
  std::int32_t count = 0;
  if (InsertPageControl(kStyleLine, key, 0, nullptr, 0, count) != 1) return 0;
  changed_.insert(line);
  ++inserted_;
  return 1;
}

int CRangeEditText::DeleteStyleLine(std::int32_t line) {
  if (!IsStyleLine(line)) return 0;
  ClearError();
  const int withBreak = RemovePageControl();
  if (withBreak != 1 && GetError() != 0) return 0;
  changed_.insert(line);
  return 1;
}

std::uint16_t CRangeEditText::PageStyleOf(std::int32_t page) {
  TextStoreOwner* owner = OwnerOf(GetEngine());
  return owner && page >= 0 ? owner->PageStyleNumberOf(page) : 0;
}

bool CRangeEditText::LayoutAccepts(std::int32_t first, std::int32_t last, std::uint16_t key) {
  CTextFlow* flow = GetFlow();
  CALayoutManager* layout = flow ? flow->GetManager() : nullptr;
  CEditPublic* engine = GetEngine();
  CDocumentModel* model = engine ? engine->Host().GetDocumentModel() : nullptr;
  if (!layout) return false;
  if (key == 0) return CanRemovePageStylesFromLines(*layout, flow, first, last) != 0;
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  const PageStyleRecord* record = styles ? styles->GetPageStyleRecord(key) : nullptr;
  return record && CanApplyPageStyleToLines(*layout, flow, first, last, key, *record) != 0;
}

// ---- The change --------------------------------------------------------------------------

void CRangeEditText::ChangeAtStart(std::int32_t start, std::int32_t page, std::uint16_t key,
                                   bool& removedAfterStart) {
  const std::uint16_t old = PageStyleOf(page);
  switch (StyleLineKind(start, page)) {
    case kStyleLineAtPageTop: {
      removedAfterStart = DeleteStyleLine(start + 1) != 0;
      if (key == old) return;
      const bool backToPrevious = start != 0 && StyleLineKind(start - 1, page - 1) != kStyleLineInPage &&
                                  PageStyleOf(page - 1) != 0;
      if (key != 0 || backToPrevious) static_cast<void>(InsertStyleLine(start + 1, key));  // refused: the text stays
      static_cast<void>(DeleteStyleLine(start));  // the line stands as checked above
      return;
    }
    case kStyleLineInPage:
      if (key != 0) {
        static_cast<void>(DeleteStyleLine(start));  // the line stands as checked above
        if (key != old) static_cast<void>(InsertStyleLine(start, key));  // refused: the text stays
      }
      removedAfterStart = DeleteStyleLine(start + 1) != 0;
      return;
    default: break;
  }
  if (start == 0) {
    if (key != 0) static_cast<void>(InsertStyleLine(0, key));  // refused: the text stays
    return;
  }
  if (key == old) return;
  const bool deleted = DeleteStyleLine(start - 1) != 0;
  if (key != 0) {
    // The previous page already has the style from here on.
    if (deleted && start == GetPageFirstLine(page) && page != 0 && PageStyleOf(page - 1) == key) return;
    static_cast<void>(InsertStyleLine(deleted ? start - 1 : start, key));  // refused: the text stays
    return;
  }
  if (deleted) {
    if (IsStyleLine(start - 2) && start - 2 != GetPageFirstLine(page - 1) + 2) return;
    if (PageStyleOf(page - 1) != 0) static_cast<void>(InsertStyleLine(start, 0));  // refused: the text stays
    return;
  }
  static_cast<void>(InsertStyleLine(start, 0));  // refused: the text stays
}

void CRangeEditText::ChangeAfterEnd(std::int32_t end, std::int32_t page, std::uint16_t key) {
  const std::uint16_t endStyle = PageStyleOf(page);
  const int kind = StyleLineKind(end, page);
  const std::int32_t textEnd = Lines().GetTextEndLine();
  if (end != textEnd && !Lines().IsLineOutOfText(end, nullptr)) {
    switch (kind) {
      case kStyleLineAtPageTop:
        if (key == endStyle) {
          static_cast<void>(DeleteStyleLine(end));  // the line stands as checked above
          static_cast<void>(DeleteStyleLine(end - 1));  // none there: nothing to take
        }
        return;
      case kStyleLineInPage:
        if (key == endStyle) return;
        if (key != 0) {
          if (StyleLineKey(end + 1) == key) {
            static_cast<void>(DeleteStyleLine(end + 1));  // the line stands as checked
            static_cast<void>(DeleteStyleLine(end));  // the line stands as checked above
          }
        } else {
          static_cast<void>(DeleteStyleLine(end));  // the line stands as checked above
        }
        return;
      default: {
        if (key == endStyle) return;
        const std::int32_t next = StyleLineKey(end + 1);
        if (next < 0) {
          static_cast<void>(InsertStyleLine(end + 1, endStyle));  // refused: the text stays
          return;
        }
        // A style line of its own already gives the pages after the range their style.
        const bool lastOfPage = GetPageLastLine(GetPageOfLine(end + 1)) == end + 1;
        if ((key == 0 && lastOfPage) || next == key) static_cast<void>(DeleteStyleLine(end + 1));  // stands as checked
        return;
      }
    }
  }
  if (end != textEnd) return;
  if (key == 0) {
    static_cast<void>(DeleteStyleLine(end));  // none there: nothing to take
    return;
  }
  if (kind == kStyleLineInPage) return;
  if (kind == kStyleLineAtPageTop) static_cast<void>(DeleteStyleLine(end));  // the line stands as checked above
  // The pages after the range go back to the document's style.
  if (ExtendText(end + 1, true) != 1) return;
  static_cast<void>(InsertStyleLine(Lines().GetTextEndLine(), 0));  // refused: the text stays
}

std::int32_t CRangeEditText::ChangePageStyle(CRangeUnit& range, std::uint16_t key) {
  CEditPublic* engine = GetEngine();
  if (!engine || CheckPageStyleChange(range) != 0) return 1;
  const CEditLocation s = range.NormalizedStart();
  const CEditLocation e = range.NormalizedEnd();
  if (!SelectPart(s.PartNumber())) return 1;
  if (!LayoutAccepts(s.line, e.line, key)) {
    if (TextStoreOwner* owner = OwnerOf(engine)) {
      static_cast<void>(owner->InquireInstruction(kLayoutRefused, kRefusedButtons));  // the answer changes nothing
    }
    return 1;
  }
  const std::int32_t startPage = GetPageOfLine(s.line);
  const std::int32_t endPage = GetPageOfLine(e.line);
  changed_.clear();
  inserted_ = 0;
  {
    TrackedRangesHeld held(*engine);
    bool removedAfterStart = false;
    ChangeAtStart(s.line, startPage, key, removedAfterStart);
    // Style lines inside the range go: its pages take the start's style.
    const std::int32_t endAtTop = StyleLineKind(e.line, endPage) == kStyleLineAtPageTop ? 1 : 0;
    for (std::int32_t page = startPage + 1 + (removedAfterStart ? 1 : 0); page <= endPage - endAtTop; ++page) {
      const std::int32_t first = GetPageFirstLine(page);
      if (first < 0) continue;
      static_cast<void>(DeleteStyleLine(first));  // none there: nothing to take
      static_cast<void>(DeleteStyleLine(first - 1));  // none there: nothing to take
    }
    ChangeAfterEnd(e.line, endPage, key);
  }
  static_cast<void>(SetLine(s.line));  // the line stood before the change
  static_cast<void>(RelayoutLineSpan(s.line, e.line + 1 + inserted_));  // always 1
  if (CEditCaret* caret = engine->GetCaret()) caret->UpdateCaretPosition();
  if (CALayoutManager* layout = GetFlow() ? GetFlow()->GetManager() : nullptr) {
    static_cast<void>(layout->ResetLayout(endPage));  // the views lay out again what is still missing
  }
  engine->Host().RefreshViews(0);
  engine->RefreshViewState();
  static_cast<void>(engine->RefreshAfterChange(0));  // the repaint is a request
  return 1;
}

}  // namespace mavo::ovmavo
