/*
 * Joins the document's embedded objects to the control: questions about windows, host frames and
 * the edit mode are passed on to it. Loading copies the document's items storage into memory and
 * reads the items from that copy, which stays in source_ and is handed to the next save beside the
 * target storage. ItemPlacement finds an item's rectangle in the active pane, and the test for
 * being on screen builds on it.
 */
#include "editor-control/shell/vant_client_doc.h"

#include <algorithm>
#include <new>

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

// The base receives this object as its owner before control_ is bound, so the base's constructor
// must not call back through it.
CVantClientDoc::CVantClientDoc(CVantorControl& control) : COvClientDoc(this), control_(control) {}

bool CVantClientDoc::HasWindow() const { return control_.Window() != platform::HWND{}; }

void CVantClientDoc::RepaintWindow() { static_cast<void>(platform::InvalidateRect(control_.Window(), nullptr, true)); }

void CVantClientDoc::MarkChanged() { control_.SetModifiedFlag(true); }

std::unique_ptr<COvClientItem> CVantClientDoc::CreateItem() { return std::make_unique<COelFrameInfo>(this); }

platform::IOleInPlaceSite* CVantClientDoc::OwnerInPlaceSite() { return control_.HostInPlaceSite(); }

bool CVantClientDoc::AllowsInPlaceActivation() const { return control_.AllowsItemsInPlace(); }

platform::IOleInPlaceFrame* CVantClientDoc::OwnerInPlaceFrame() { return control_.InPlaceFrame(); }

bool CVantClientDoc::OwnerFrameInfo(platform::InPlaceFrameInfo& info) { return control_.HostFrameInfo(info); }

bool CVantClientDoc::OwnerWindowVisible() const {
  return control_.Window() != platform::HWND{} && platform::IsWindowVisible(control_.Window());
}

platform::HRESULT CVantClientDoc::ReactivateUI() { return control_.ReactivateUI(); }

// The frame of the item's number, laid out on a page, mapped into the active
// pane's sheet window.
bool CVantClientDoc::ItemPlacement(std::uint32_t number, platform::PositionRect& rect, platform::HWND& window) {
  CFrameTable* frames = control_.GetDocumentFrameTable();
  CALayoutManager* layout = control_.GetLayoutManager();
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  CTileSheet* sheet = pane ? pane->GetSheet() : nullptr;
  // Number 0 is refused before the search, so a frame whose item number is 0 can never match.
  if (!frames || !layout || !sheet || number == 0) return false;
  for (std::int32_t index = 0; index < frames->FrameCount(); ++index) {
    // Frames that are not embedded objects give null in the cast and are skipped.
    const auto* frame = dynamic_cast<const CEmbedFrame*>(frames->GetFrame(index));
    if (!frame || frame->ClientItemNumber() != static_cast<std::int32_t>(number)) continue;
    CLayoutArea* area = layout->FindFrameArea(index);
    const std::int32_t page = area ? layout->GetPageIndexOfArea(area) : -1;
    // The first frame with the number decides: if it has no area or its area is on no page, the
    // search ends without a placement.
    if (page < 0) return false;
    const AreaRect placed = area->GetAbsoluteRect();
    const DrawHint hint{0, layout->GetPaperOfPage(page)};
    const platform::WindowPoint topLeft = sheet->PageToClient(hint, placed.left, placed.top);
    const platform::WindowPoint bottomRight = sheet->PageToClient(hint, placed.right, placed.bottom);
    // The mapping may swap the corners, so they are sorted: corners at (200, 50) and (120, 90)
    // give left 120, top 50, right 200, bottom 90.
    rect = {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y), std::max(topLeft.x, bottomRight.x),
            std::max(topLeft.y, bottomRight.y)};
    window = sheet->Window();
    // The rectangle and window are filled in even when this returns false, so a caller may use
    // them only after true.
    return !rect.IsEmpty() && window != platform::HWND{};
  }
  return false;
}

std::int32_t CVantClientDoc::EditMode() const { return control_.EditMode(); }

bool CVantClientDoc::IsItemOnScreen(std::uint32_t number) {
  platform::PositionRect rect;
  platform::HWND window{};
  platform::WindowRect client;
  if (!ItemPlacement(number, rect, window) || !platform::IsWindowVisible(window) ||
      !platform::GetClientRect(window, client)) {
    return false;
  }
  // The comparisons are strict, so a rectangle that merely touches an edge, such as one with its
  // right side at client left 0, does not count as on screen.
  return rect.left < client.right && rect.right > client.left && rect.top < client.bottom && rect.bottom > client.top;
}

void CVantClientDoc::OnVerbDone() {
  // The whole log is emptied, so nothing done before the verb can be undone after it.
  if (CUndoManager* undo = control_.GetUndoManager()) undo->Clear();
}

void CVantClientDoc::ForgetItems() {
  // The items go first, then the storage they were read from.
  DeleteContents();
  source_.reset();
}

int CVantClientDoc::LoadWithDocument(platform::Storage& document) {
  // Done before anything can fail, so items of the document before never remain, even when the new
  // one has none.
  ForgetItems();
  std::shared_ptr<platform::Storage> items = OpenItemsStorage(document, kReadExclusive);
  // A document without an items storage is a normal one and loads with success.
  if (!items) return kDocOk;
  std::shared_ptr<platform::Storage> kept;
  std::shared_ptr<platform::Storage> keptItems;
  // The copy is built in locals and moved to source_ only when every step has succeeded; a failure
  // leaves source_ empty.
  if (platform::Failed(platform::CreateMemoryCompoundFile(kCreateReadWriteExclusive, &kept)) ||
      platform::Failed(kept->CreateStorage(kItemsStorageName, kCreateReadWriteExclusive, &keptItems)) ||
      platform::Failed(items->CopyTo(*keptItems)) || platform::Failed(keptItems->Commit())) {
    return kDocReadError;
  }
  // Both were opened for exclusive use, so they are let go before the items are read from the
  // copy.
  keptItems.reset();
  items.reset();
  source_ = std::move(kept);
  try {
    LoadItems(*source_);
  } catch (const COleException&) {
    // The text stays readable; the items storage is kept for the next save.
  } catch (const CArchiveException&) {
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported as a read error, unlike the two exceptions above; the copy
    // in source_ remains.
    return kDocReadError;
  }
  return kDocOk;
}

int CVantClientDoc::SaveWithDocument(platform::Storage& document) {
  try {
    // The source is null when the document was read without items or none was loaded.
    SaveItems(&document, source_.get());
  } catch (const COleException&) {
    return kDocWriteError;
  } catch (const CArchiveException&) {
    return kDocWriteError;
  } catch (const std::bad_alloc&) {
    return kDocWriteError;
  }
  return kDocOk;
}

}  // namespace mavo::ovmavo
