// The engine made ready for another document: the reset behind loads and the
// document's Clear, the new empty document, and the pane views rebuilt from
// the user's settings.

#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/style_block_streams.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/pane_redraw_lock.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_settings_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kNoRedrawBit = 1u << 17;
// Formats whose writers add a fixed part, and those that write two bytes a unit.
constexpr std::int64_t kFixedFormatPart = 4096;
constexpr std::uint32_t kRoomSelectionOnly = 0x8;

void SetNoRedrawMark(ViewSettings& settings, bool mark) {
  for (CScreenSettings* screen : {static_cast<CScreenSettings*>(&settings.draft), static_cast<CScreenSettings*>(&settings.image), static_cast<CScreenSettings*>(&settings.print)}) {
    screen->flags = mark ? (screen->flags | kNoRedrawBit) : (screen->flags & ~kNoRedrawBit);
  }
}

}  // namespace

bool CVantorControl::DocumentInKebMode() const {
  const CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  return file && (file->KebBits() & CDocFile::kKebMode);
}

bool CVantorControl::HasRoomForText(std::int32_t formatType, std::uint32_t flags, std::int64_t capacity) {
  CTextStore* main = nullptr;
  CTextStoreTable* stores = GetTextStoreTable();
  // main stays null when there is none
  if (stores) static_cast<void>(stores->FindStore(CTextStoreTable::kMainText, main));
  // The end unit is never written.
  std::int64_t need = main ? std::int64_t{main->Count()} - 1 : 0;
  std::int32_t from = 0;
  std::int32_t to = 0;
  CEditCaret* caret = GetEditCaret();
  if ((flags & kRoomSelectionOnly) && caret && caret->FirstSelectionEnds(from, to)) {
    need = to > from ? std::int64_t{to} - from : std::int64_t{from} - to;
  }
  if (formatType == 3 || formatType == 4 || formatType == 8 || formatType == 9) need += kFixedFormatPart;
  if (formatType == 5 || formatType == 10) need *= 2;
  return capacity >= need;
}

void CVantorControl::ForgetKeptStyleBlocks() {
  // The blocks kept for the next save belonged to the document now gone.
  if (viewSettingsStore_) viewSettingsStore_->ForgetKept();
  if (clientDoc_) clientDoc_->ForgetItems();
  CDocFile* file = document_ ? document_->GetDocFile() : nullptr;
  if (!file) return;
  for (const int kind : {kStyleStreamView, kStyleStreamEdit}) {
    static_cast<void>(file->StyleStreams().EmptyKeptBlocks(kind));  // both kinds are known ones
  }
}

bool CVantorControl::ResetEngine(bool keep, bool forClear) {
  if (!edit_ || !windowCreated_) return true;
  // The document's Clear also renews the views of a document in KEB mode.
  const bool renewViews = !keep || (forClear && DocumentInKebMode());
  // no engine was ruled out above
  static_cast<void>(SetEditMode(1));  // normal mode
  const bool cleared = ClearDocumentModel(model_.get());
  if (!cleared) ReportOutOfMemory();
  dataBlocks_.Clear();
  ForgetKeptStyleBlocks();
  GetLayoutManager()->Reset();
  // Paper 0 is laid out ahead of the views; they lay it out again when it failed.
  static_cast<void>(layout_->FormatToPage(0, 0));
  // a fresh engine state has nothing to refuse
  static_cast<void>(edit_->ResetForDocument());
  if (renewViews) RebuildPaneViews();
  edit_->RefreshViewState();
  if (document_) {
    // releasing an absent result object is not an error
    static_cast<void>(document_->ReleaseSearchResultObject());
    if (document_->ReleaseSummarizer()) FireSummarizeStatusChanged();
    document_->Reset(keep);
  }
  if (undo_) undo_->Clear();
  if (!renewViews) return cleared;
  if (CEditCaret* caret = GetEditCaret()) caret->UpdateCaretPosition();
  // the repaint is a request; nothing to report
  static_cast<void>(edit_->RefreshAfterChange(0));
  return cleared;
}

int CVantorControl::ClearDocument() {
  // normal mode is refused only without an engine, when no other mode can be on
  static_cast<void>(SetEditMode(1));  // normal mode
  ClearDocumentKeepingTables(model_.get());
  dataBlocks_.Clear();
  ForgetKeptStyleBlocks();
  {
    CPaneRedrawLock redraw(tiles_.get(), window_, GetPaneRedrawHost());
    if (tiles_) {
      // A new document starts unfiltered and without a footnote area.
      tiles_->ChangeEveryPane([](ViewSettings& s) {
        s.draft.draftFlags &= ~kDraftFootnotePart;
        s.draft.footnoteHeight = 0;
        s.draft.pickOutContents = -1;
        s.draft.rankDisplayLevel = -1;
        s.draft.summaryFlags &= ~1u;
      });
    }
    GetLayoutManager()->Reset();
    // Paper 0 is laid out ahead of the views; they lay it out again when it failed.
    static_cast<void>(layout_->FormatToPage(0, 0));
    if (edit_) {
      // a fresh engine state has nothing to refuse
      static_cast<void>(edit_->ResetForDocument());
      edit_->RefreshViewState();
    }
    redraw.Rebuild();
  }
  if (undo_) undo_->Clear();
  if (document_) document_->Reset(IsPersistEnabled() || DocumentInKebMode());
  if (!edit_) return 0;
  if (CEditCaret* caret = GetEditCaret()) caret->UpdateCaretPosition();
  return edit_->RefreshAfterChange(0);
}

void CVantorControl::RebuildPaneViews() {
  if (!tiles_) return;
  CPaneRedrawLock redraw(tiles_.get(), window_, GetPaneRedrawHost());
  ViewSettings fresh;
  fresh.ReadUserSettings();
  const ViewSettings& current = tiles_->Settings();
  SetNoRedrawMark(fresh, (current.Current().flags & kNoRedrawBit) != 0);
  fresh.common.fullScreen = current.common.fullScreen;
  if (const CTileChild* first = tiles_->PaneAt(0)) {
    auto packet = first->Packet().Clone();
    packet->SetViewSettings(fresh);
    tiles_->SetPacket(*packet, 4);
  }
  redraw.Rebuild();
}

}  // namespace mavo::ovmavo
