/*
 * Joins the objects embedded in a document to the control that shows it. Items reach the control
 * through the owner calls here, and these look up the edit interface, frame table and sheet
 * afresh, answering false, null or -1, or doing nothing, where one they need is absent. An item
 * and its frame find each other by the item's number while the document is open, and by frame
 * index in the saved record. Loading therefore binds numbers to frames after the items are read,
 * and saving refreshes the indexes before the items are written.
 */
#include "editor-control/shell/ole/vant_client_doc.h"

#include <algorithm>
#include <new>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_area.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/shell/interfaces/control_mouse_modes.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/layout_hosts/control_frame_controller_host.h"
#include "editor-control/shell/ole/event_values_object.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_windows.h"
#include "editor-control/views/view_settings.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {

// The base is handed this object as the items' owner before control_ is bound, so the base
// constructor may keep the pointer but must not call back through it.
CVantClientDoc::CVantClientDoc(CVantorControl& control) : ControlContainer(this), control_(control) {}

std::unique_ptr<ControlContainer> MakeControlContainer(CVantorControl& control) {
  // When the object's own memory cannot be had the result is null, not an exception, so it needs a
  // test before use.
  return std::unique_ptr<ControlContainer>(new (std::nothrow) CVantClientDoc(control));
}

bool CVantClientDoc::HasWindow() const { return control_.Window() != platform::HWND{}; }

// no window, nothing to repaint
void CVantClientDoc::RepaintWindow() { static_cast<void>(platform::InvalidateRect(control_.Window(), nullptr, true)); }

void CVantClientDoc::MarkChanged() { control_.SetModifiedFlag(true); }

// Items made here are COelFrameInfo objects. The list record methods, BindFrames and FindFrames
// find them by dynamic_cast, so an item of another type would take the base record form and never
// be tied to a frame.
std::unique_ptr<COvClientItem> CVantClientDoc::CreateItem() {
  auto item = std::make_unique<COelFrameInfo>(this);
  item->SetIconPresentation(std::make_unique<IconPresentation>());
  return item;
}

// Has to mirror WriteListRecord: both choose the record form by the item's type, and a change to
// one side alone would leave saved lists that cannot be read back.
void CVantClientDoc::ReadListRecord(COvClientItem& item, platform::LeReader& archive) {
  if (auto* frameItem = dynamic_cast<COelFrameInfo*>(&item)) return frameItem->ReadItemRecord(archive, true);
  COvClientDoc::ReadListRecord(item, archive);
}

void CVantClientDoc::WriteListRecord(const COvClientItem& item, std::vector<std::uint8_t>& archive) const {
  if (const auto* frameItem = dynamic_cast<const COelFrameInfo*>(&item)) return frameItem->WriteItemRecord(archive);
  COvClientDoc::WriteListRecord(item, archive);
}

// Has to follow the frame item's record: if that record gets a shorter form, this bound must drop
// with it.
std::size_t CVantClientDoc::SmallestListRecord() const { return kSmallestEmbedItemRecord; }

namespace {

// The edit mode of an object active with its user interface.
constexpr std::int32_t kObjectEditMode = 11;

// Folds two cases into one null: the control has no edit interface, or that interface yields no
// frame controller. Callers need just this one test.
CFrameController* FramesOf(const CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  return edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
}

// A loaded item names its frame by index; the frame learns the item's number.
void BindFrames(CFrameTable* frames, const std::vector<std::unique_ptr<COvClientItem>>& items) {
  for (const auto& p : items) {
    auto* item = dynamic_cast<COelFrameInfo*>(p.get());
    // A negative index means the item names no frame; it stays in the list unbound.
    if (!item || item->FrameIndex() < 0) continue;
    auto* frame = frames ? dynamic_cast<CEmbedFrame*>(frames->GetFrame(item->FrameIndex())) : nullptr;
    if (!frame) continue;
    // From here on the number is the key. If item 5 was saved with index 2, frame 2 now carries 5;
    // should that frame later stand at index 1, a search for 5 answers 1, while the item still
    // says 2 until FindFrames runs.
    frame->SetClientItemNumber(static_cast<std::int32_t>(item->itemNumber_));
    frame->NotePrivateInterface(*item);
  }
}

// Before a save each item takes the index its frame has now.
void FindFrames(CFrameTable* frames, const std::vector<std::unique_ptr<COvClientItem>>& items) {
  for (const auto& p : items) {
    auto* item = dynamic_cast<COelFrameInfo*>(p.get());
    if (!item || !frames) continue;
    // The first frame carrying the number wins. An item whose number no frame carries keeps the
    // index it already had.
    for (std::int32_t index = 0; index < frames->FrameCount(); ++index) {
      const auto* frame = dynamic_cast<const CEmbedFrame*>(frames->GetFrame(index));
      if (frame && frame->ClientItemNumber() == static_cast<std::int32_t>(item->itemNumber_)) {
        item->SetFrameIndex(index);
        break;
      }
    }
  }
}

}  // namespace

bool CVantClientDoc::HasFrames() const { return FramesOf(control_) != nullptr; }

bool CVantClientDoc::RedrawFrame(std::int32_t index) {
  CFrameController* frames = FramesOf(control_);
  return frames && frames->InvalidateFrame(index);
}

void CVantClientDoc::RelayoutFrame(std::int32_t index) {
  if (CFrameController* frames = FramesOf(control_)) frames->RelayoutEmbedFrame(index);
}

std::int32_t CVantClientDoc::FrameIndexOf(std::uint32_t number) const {
  const CFrameTable* table = control_.GetDocumentFrameTable();
  // Number 0 is turned away before the search, so a frame whose client item number is 0 is never
  // taken as a match.
  if (!table || number == 0) return -1;
  for (std::int32_t index = 0; index < table->FrameCount(); ++index) {
    const auto* frame = dynamic_cast<const CEmbedFrame*>(table->GetFrame(index));
    if (frame && frame->ClientItemNumber() == static_cast<std::int32_t>(number)) return index;
  }
  return -1;
}

bool CVantClientDoc::ItemFrameRect(std::uint32_t number, platform::WindowRect& rect) {
  CFrameController* frames = FramesOf(control_);
  // The index comes from the document's frame table and the bounds from the controller. Since
  // index stays -1 without a controller, the test on index alone also guards the use of frames
  // below.
  const std::int32_t index = frames ? FrameIndexOf(number) : -1;
  return index >= 0 && frames->GetFrameBounds(index, rect);
}

void CVantClientDoc::SetFramesSizing(bool on) {
  if (CFrameController* frames = FramesOf(control_)) frames->SetItemSizing(on);
}

bool CVantClientDoc::FramesSizing() const {
  const CFrameController* frames = FramesOf(control_);
  return frames && frames->IsItemSizing();
}

void CVantClientDoc::ClearUndoLog() {
  if (CUndoManager* undo = control_.GetUndoManager()) undo->Clear();
}

// Painting follows only a removal that succeeded; a missing controller or a refused removal leaves
// the view as it was.
void CVantClientDoc::DeleteItemFrame(std::int32_t index) {
  CFrameController* frames = FramesOf(control_);
  // a frame already gone leaves nothing to delete
  if (frames && frames->RemoveFrame(index)) RefreshEditView();
}

void CVantClientDoc::MarkDocumentChanged() { control_.MarkModified(); }

void CVantClientDoc::EnterObjectEditMode() {
  // with an engine the switch is taken
  if (control_.EditMode() != kObjectEditMode) static_cast<void>(control_.SetEditMode(kObjectEditMode));
}

std::u16string CVantClientDoc::DocumentFullName() const {
  const ControlDocument* document = control_.GetDocument();
  const CDocFile* file = document ? document->GetDocFile() : nullptr;
  return file ? file->FullPath() : std::u16string();
}

// On false, color keeps whatever the caller put in it, so a default set beforehand survives.
bool CVantClientDoc::PanePaperColor(std::uint32_t& color) const {
  const CTileManager* tiles = control_.GetTileManager();
  const ViewSettings* settings = tiles ? tiles->ActivePaneSettings() : nullptr;
  if (!settings) return false;
  color = settings->GetPaperColor(kSelectCurrent);
  return true;
}

platform::IOleInPlaceSite* CVantClientDoc::OwnerInPlaceSite() { return control_.HostInPlaceSite(); }

bool CVantClientDoc::AllowsInPlaceActivation() const { return control_.AllowsItemsInPlace(); }

platform::IOleInPlaceFrame* CVantClientDoc::OwnerInPlaceFrame() { return control_.InPlaceFrame(); }

bool CVantClientDoc::OwnerFrameInfo(platform::InPlaceFrameInfo& info) { return control_.HostFrameInfo(info); }

bool CVantClientDoc::OwnerWindowVisible() const {
  return control_.Window() != platform::HWND{} && platform::IsWindowVisible(control_.Window());
}

platform::HRESULT CVantClientDoc::ReactivateUI() { return control_.ReactivateUI(); }

bool CVantClientDoc::OwnerClosing() const { return control_.IsShuttingDown(); }

void CVantClientDoc::DeactivateInPlaceObject() { control_.DeactivateInPlaceObject(); }

std::int32_t CVantClientDoc::SelectItemFrame(std::uint32_t number) {
  CFrameController* frames = FramesOf(control_);
  const std::int32_t index = frames ? FrameIndexOf(number) : -1;
  // a frame the caret cannot select now is still the item's
  if (index >= 0) static_cast<void>(SelectFrameForEditing(control_, *frames, index, false));
  return index;
}

void CVantClientDoc::EnterTextEditMode() {
  static_cast<void>(control_.SetEditMode(mouse_modes::kModeText));  // with an engine the switch is taken
}

void CVantClientDoc::OnItemUIActiveChanged(std::uint32_t number, bool active, bool grabHandle) {
  constexpr std::int32_t kEventFrameUIActiveChanged = 41;
  constexpr std::uint32_t kGrabHandleUp = 73;
  // On deactivation the three mouse buttons are let go and pending painting is done before the
  // event fires, so the host's handler meets a settled view.
  if (!active) {
    CEditPublic* edit = control_.GetEditPublic();
    if (CEditMouse* mouse = edit ? edit->GetMouse() : nullptr) {
      mouse->ReleaseButtons(CEditMouse::kLeftBit | CEditMouse::kMiddleBit | CEditMouse::kRightBit);
    }
    RefreshEditView();
  }
  automation::MacroValue args[2];
  args[0].SetBool(active);
  // The null object is set first because this event fires even when the item's frame cannot be
  // found; the handler then gets the state with an empty object. OnItemControlEvent, by contrast,
  // drops its event in that case.
  args[1].SetObject(nullptr, 0);
  CFrameController* frames = FramesOf(control_);
  ControlDocument* document = control_.GetDocument();
  if (const std::int32_t index = FrameIndexOf(number); frames && document && index >= 0) {
    document->AnswerFrameObject(*frames, index, args[1]);
  }
  static_cast<void>(control_.FireEvent(kEventFrameUIActiveChanged, args, 2));  // no sink is no failure
  // Changed only after FireEvent has returned, so code run by the event still finds the flag's
  // former state.
  if (grabHandle) active ? control_.SetStatusFlag(kGrabHandleUp) : control_.ClearStatusFlag(kGrabHandleUp);
}

void CVantClientDoc::OnItemControlEvent(std::uint32_t number, const std::u16string& name,
                                        const std::vector<platform::DispValue>& values) {
  constexpr std::int32_t kEventDelegate = 43;
  CFrameController* frames = FramesOf(control_);
  ControlDocument* document = control_.GetDocument();
  const std::int32_t index = FrameIndexOf(number);
  // A delegated event means nothing without the frame it came from, so it ends here before any
  // argument is built.
  if (!frames || !document || index < 0) return;
  automation::MacroValue args[4];
  document->AnswerFrameObject(*frames, index, args[0]);
  automation::MacroStringRef text;
  text.AssignText(name.c_str());
  args[1].SetString(text);
  args[2].SetLong(static_cast<std::int32_t>(values.size()));
  // Without the values object the count in args[2] would promise values the host could not fetch,
  // so the whole event is dropped.
  platform::IUvraObject* object = MakeEventValuesObject(values);
  if (!object) return;
  // The hand-over passes this function's hold on the object to args[3], so there is no release
  // here, and object should not be used after the arguments are gone.
  args[3].SetObject(object, automation::kObjectHandOver);
  static_cast<void>(control_.FireEvent(kEventDelegate, args, 4));  // no sink is no failure
}

namespace {
// A page rectangle as the sheet shows it on the paper.
platform::PositionRect OnSheet(CTileSheet& sheet, const DrawHint& hint, const platform::WindowRect& r) {
  const platform::WindowPoint topLeft = sheet.PageToClient(hint, r.left, r.top);
  const platform::WindowPoint bottomRight = sheet.PageToClient(hint, r.right, r.bottom);
  // The two corners are mapped separately and then sorted, so left never exceeds right and top
  // never exceeds bottom, whichever way the mapping runs. Corners mapped to (90, 10) and (20, 60)
  // give {20, 10, 90, 60}.
  return {std::min(topLeft.x, bottomRight.x), std::min(topLeft.y, bottomRight.y), std::max(topLeft.x, bottomRight.x),
          std::max(topLeft.y, bottomRight.y)};
}
}  // namespace

// Follows the chain from item number to frame, layout area, page, paper and sheet pixels; the
// first link that is missing gives false. A caller may use out only after true.
bool CVantClientDoc::FindShownFrame(std::uint32_t number, ShownFrame& out) {
  CFrameTable* frames = control_.GetDocumentFrameTable();
  CALayoutManager* layout = control_.GetLayoutManager();
  CTileSheet* sheet = control_.ActiveSheet();
  CEditPublic* edit = control_.GetEditPublic();
  // The draft screen shows no frames.
  if (!frames || !layout || !sheet || number == 0 || (edit && edit->IsDraftScreen() != 0)) return false;
  for (std::int32_t index = 0; index < frames->FrameCount(); ++index) {
    const auto* frame = dynamic_cast<const CEmbedFrame*>(frames->GetFrame(index));
    if (!frame || frame->ClientItemNumber() != static_cast<std::int32_t>(number)) continue;
    CLayoutArea* area = layout->FindFrameArea(index);
    const std::int32_t page = area ? layout->GetPageIndexOfArea(area) : -1;
    // The frame with the right number was found but has no area or page at present. The search
    // stops, as going on could only find another frame with the same number.
    if (page < 0) return false;
    const AreaRect placed = area->GetAbsoluteRect();
    out.index = index;
    out.placed = {placed.left, placed.top, placed.right, placed.bottom};
    out.hint = DrawHint{0, layout->GetPaperOfPage(page)};
    out.sheet = sheet;
    out.shown = OnSheet(*sheet, out.hint, out.placed);
    // By now out is filled even if the answer is false, which happens when the mapped rectangle is
    // empty or the sheet has no window.
    return !out.shown.IsEmpty() && sheet->Window() != platform::HWND{};
  }
  return false;
}

// The frame of the item's number, laid out on a page, mapped into the active
// pane's sheet window.
bool CVantClientDoc::ItemPlacement(std::uint32_t number, platform::PositionRect& rect, platform::HWND& window) {
  ShownFrame shown;
  if (!FindShownFrame(number, shown)) return false;
  rect = shown.shown;
  window = shown.sheet->Window();
  return true;
}

bool CVantClientDoc::MoveItemFrame(std::uint32_t number, platform::PositionRect& rect) {
  ShownFrame shown;
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  if (!frames || !FindShownFrame(number, shown)) return false;
  // The sheet's pixels are coarser than the page's units: a side the object
  // left where the frame shows stays exactly where the frame has it.
  const platform::WindowPoint from = shown.sheet->ClientToPage(shown.hint, rect.left, rect.top);
  const platform::WindowPoint to = shown.sheet->ClientToPage(shown.hint, rect.right, rect.bottom);
  // Take a scale of 15 page units to a pixel: a left side at 157 shows at pixel 10, and pixel 10
  // maps back to 150. If the object leaves its left at 10, the frame keeps 157; without this test
  // each resize of the right side would also shift the left one.
  platform::WindowRect wanted{rect.left == shown.shown.left ? shown.placed.left : from.x,
                              rect.top == shown.shown.top ? shown.placed.top : from.y,
                              rect.right == shown.shown.right ? shown.placed.right : to.x,
                              rect.bottom == shown.shown.bottom ? shown.placed.bottom : to.y};
  if (!frames->ApplyItemRect(shown.index, wanted)) return false;
  // The caller's rectangle is rewritten only once the frame has taken the new place, and by the
  // same mapping FindShownFrame uses, so later comparisons of sides match to the pixel.
  rect = OnSheet(*shown.sheet, shown.hint, wanted);
  return true;
}

bool CVantClientDoc::ItemPlacementAtSize(std::uint32_t number, std::int32_t width, std::int32_t height,
                                         platform::PositionRect& rect) {
  ShownFrame shown;
  if (!FindShownFrame(number, shown)) return false;
  // Width and height are page units, added before the mapping, and the top left corner stays put.
  // A frame placed at (100, 200) asked for 300 by 50 is mapped from {100, 200, 400, 250}. The
  // frame itself is not changed.
  const platform::WindowRect sized{shown.placed.left, shown.placed.top, shown.placed.left + width,
                                   shown.placed.top + height};
  rect = OnSheet(*shown.sheet, shown.hint, sized);
  return true;
}

bool CVantClientDoc::ApplyItemSize(std::int32_t index, std::int32_t& width, std::int32_t& height) {
  CFrameController* frames = FramesOf(control_);
  return frames && frames->ApplyItemSize(index, width, height);
}

void CVantClientDoc::RecordPresentation(std::int32_t index) {
  if (CFrameController* frames = FramesOf(control_)) frames->RecordPresentation(index);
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
  // ItemPlacement's rectangle and the client rectangle belong to the same window, so they compare
  // directly. Edges that only touch do not count: with a client width of 800, a left side at 800
  // is off screen and one at 799 is still on it.
  return rect.left < client.right && rect.right > client.left && rect.top < client.bottom && rect.bottom > client.top;
}

// Whatever was recorded before the verb can no longer be undone.
void CVantClientDoc::OnVerbDone() {
  if (CUndoManager* undo = control_.GetUndoManager()) undo->Clear();
}

void CVantClientDoc::ReleaseEditButton() {
  CEditPublic* edit = control_.GetEditPublic();
  CEditMouse* mouse = edit ? edit->GetMouse() : nullptr;
  // Lets go of the left button alone, and only if the engine holds it as down;
  // OnItemUIActiveChanged releases all three without asking. Painting follows in either case.
  if (mouse && mouse->IsButtonDown(mouse_modes::kLeftButton)) mouse->ReleaseButtons(CEditMouse::kLeftBit);
  RefreshEditView();
}

// UpdateWindow marks nothing for repaint; it only has the window paint at once what was already
// invalidated. A change has to be invalidated before this call to show.
void CVantClientDoc::RefreshEditView() {
  CTileSheet* sheet = control_.ActiveSheet();
  // a view with nothing pending has nothing to paint
  if (sheet && sheet->Window()) static_cast<void>(platform::UpdateWindow(sheet->Window()));
}

void CVantClientDoc::FireBeforeInplaceClient() {
  constexpr std::int32_t kEventBeforeInplaceClient = 32;
  static_cast<void>(control_.FireEvent(kEventBeforeInplaceClient, nullptr, 0));  // no sink is no failure
}

// The items go first because they may have been read from the storage that source_ holds.
void CVantClientDoc::ForgetItems() {
  DeleteContents();
  source_.reset();
}

int CVantClientDoc::LoadWithDocument(platform::Storage& document) {
  // Comes before the look for new items, so a document without them does not inherit those of the
  // one before.
  ForgetItems();
  std::shared_ptr<platform::Storage> items = OpenItemsStorage(document, kReadExclusive);
  // No items storage counts as a document without embedded objects, not as a failure; source_
  // stays null.
  if (!items) return kDocOk;
  std::shared_ptr<platform::Storage> kept;
  std::shared_ptr<platform::Storage> keptItems;
  // The copy is built in locals and reaches source_ only when every step has succeeded, so a
  // failure here leaves the container empty. Being in memory, it does not need the document's
  // storage to stay open.
  if (platform::Failed(platform::CreateMemoryCompoundFile(kCreateReadWriteExclusive, &kept)) ||
      platform::Failed(kept->CreateStorage(kItemsStorageName, kCreateReadWriteExclusive, &keptItems)) ||
      platform::Failed(items->CopyTo(*keptItems)) || platform::Failed(keptItems->Commit())) {
    return kDocReadError;
  }
  // This handle was created for exclusive use, so it is let go before the items are read back
  // through the storage above it.
  keptItems.reset();
  items.reset();
  source_ = std::move(kept);
  try {
    // Frames can be bound only once the items exist. If reading throws, the binding is skipped,
    // and for the two document exceptions the load still answers kDocOk.
    LoadItems(*source_);
    BindFrames(control_.GetDocumentFrameTable(), Items());
  } catch (const COleException&) {
    // The text stays readable; the items storage is kept for the next save.
  } catch (const CArchiveException&) {
  } catch (const std::bad_alloc&) {
    return kDocReadError;
  }
  return kDocOk;
}

int CVantClientDoc::SaveWithDocument(platform::Storage& document) {
  // Has to run before SaveItems, since frames may have been added or removed since the load and
  // the next load finds each frame by the saved index.
  FindFrames(control_.GetDocumentFrameTable(), Items());
  try {
    // The source is null when the document was read without items or none was read. The handlers
    // below turn these three exception types into a result code, so callers see a failed save only
    // there.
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
