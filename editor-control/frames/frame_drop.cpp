// Frames dragged out and in. Out: the selected frames' fragment and object
// descriptor are offered to the system's drag. In: the drag's frame fragment
// is held while its outlines follow the pointer (make mode 13) and pasted at
// the rectangles where the drop leaves them.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "editor-control/frames/embed_links.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_source.h"
#include "platform/com/data_transfer.h"
#include "platform/com/drag_drop.h"

namespace mavo::ovmavo {
namespace {

// The frame fragment a data object carries as a storage; null without one.
std::shared_ptr<platform::Storage> FrameFragmentOf(platform::IDataObject& data) {
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(kFrameObjectFormatName);
  asked.tymed = platform::TYMED_ISTORAGE;
  platform::StgMedium medium;
  if (platform::Failed(data.GetData(asked, &medium))) return nullptr;
  return medium.storage;
}

}  // namespace

bool CFrameController::DragSelection(std::optional<platform::WindowPoint> point) {
  platform::WindowRect bounds{};
  if (!frames_ || !host_ || draggingOut_ || !GetSelectionBounds(bounds)) return false;
  platform::ComPtr<platform::DataSource> source;
  source.Attach(host_->NewDragSource());
  if (!source || !PrepareDragData(*source.Get(), point.value_or(platform::WindowPoint{bounds.left, bounds.top}))) {
    return false;
  }
  draggingOut_ = true;
  host_->ShowFrameFeedback(false);
  std::uint32_t effect = platform::DROPEFFECT_NONE;
  const platform::HRESULT ended =
      platform::DoDragDrop(source.Get(), platform::DROPEFFECT_COPY | platform::DROPEFFECT_MOVE, &effect);
  host_->ShowFrameFeedback(true);
  if (ended == platform::DRAGDROP_S_DROP && effect == platform::DROPEFFECT_MOVE) {
    // Moved elsewhere: they go from here in a step of their own.
    host_->EndUndoStep();
    if (TransferSelection(kTransferDelete)) host_->ShowFrameFeedback(true);
    host_->EndUndoStep();
  }
  draggingOut_ = false;
  return true;
}

bool CFrameController::PrepareDragData(platform::DataSource& source, platform::WindowPoint point) {
  const int single = PrepareSingleObject(source, point);
  return single != kObjectDataFailed && AddFrameData(source, point, single == kNotSingleObject);
}

// One object laid out on a page goes as its server would offer it, held
// where the drag took hold of its frame.
int CFrameController::PrepareSingleObject(platform::DataSource& source, platform::WindowPoint point) {
  if (!frames_ || selection_.GetCount() != 1) return kNotSingleObject;
  const std::int32_t index = selection_.Indices().front();
  const CFrameBase* frame = frames_->GetFrame(index);
  if (!frame) return kObjectDataFailed;
  platform::WindowRect r{};
  if (frame->Kind() != CFrameBase::kEmbeddedObject || !GetFrameBounds(index, r)) return kNotSingleObject;
  EmbeddedItemView* item = EmbeddedItemOf(frames_, index);
  const platform::WindowPoint hold{point.x - r.left, point.y - r.top};
  return item && item->OfferClipboardData(source, hold, r.right - r.left, r.bottom - r.top) ? kObjectDataGiven
                                                                                          : kObjectDataFailed;
}

bool CFrameController::AddFrameData(platform::DataSource& source, platform::WindowPoint point, bool withDescriptor) {
  std::shared_ptr<platform::Storage> fragment;
  platform::WindowRect bounds{};
  if (!host_ || !GetSelectionBounds(bounds) || !host_->CopyFramesToFragment(OuterSelectedFrames(), fragment)) {
    return false;
  }
  platform::StgMedium medium;
  medium.tymed = platform::TYMED_ISTORAGE;
  medium.storage = std::move(fragment);
  source.CacheData(platform::RegisterClipboardFormat(kFrameObjectFormatName), std::move(medium));
  if (!withDescriptor) return true;
  // The frames' extent and where in it the drag took hold of them.
  platform::StgMedium descriptor;
  descriptor.tymed = platform::TYMED_HGLOBAL;
  descriptor.global = MakeObjectDescriptor({}, platform::DVASPECT_CONTENT, bounds.right - bounds.left,
                                           bounds.bottom - bounds.top, point.x - bounds.left, point.y - bounds.top, 0,
                                           u"", u"");
  source.CacheData(platform::RegisterClipboardFormat(kObjectDescriptorFormatName), std::move(descriptor));
  return true;
}

bool CFrameController::BeginPaste(platform::IDataObject& data) {
  EndPasteFeedback();
  // This control's own drag over its own page: its frames are where the
  // caret shows them, nothing is held to paste. The drop is a paste's, never
  // the move or resize the drag may have started from: those would change
  // the frames the drag's move then deletes.
  if (draggingOut_) {
    SetMakeMode(kModePaste);
    return true;
  }
  const std::shared_ptr<platform::Storage> fragment = FrameFragmentOf(data);
  if (!fragment || !frames_) return false;
  // The point of the drag within what was dragged: the frames stand that
  // far up and left of the drop. A drag that names none holds them at it.
  platform::WindowPoint offset{0, 0};
  platform::FormatEtc asked;
  asked.format = platform::RegisterClipboardFormat(kObjectDescriptorFormatName);
  asked.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium medium;
  if (platform::Succeeded(data.GetData(asked, &medium))) {
    ObjectDescriptor descriptor;
    if (!ReadObjectDescriptor(medium.global, descriptor)) return false;
    offset = {-descriptor.positionX, -descriptor.positionY};
  }
  auto hints = std::make_unique<CFramePasteHints>();
  CFrameStreamProbe probe;
  if (!hints->Read(*fragment) || hints->Hints().empty() || !probe.ScanTypes(*fragment)) return false;
  hints->MoveTo(offset, false);
  // Only the hints of frames the fragment holds are pasted.
  std::vector<std::int32_t> included;
  for (const auto& hint : hints->Hints()) {
    if (hint && probe.FindFrame(hint->index)) included.push_back(hint->index);
  }
  if (included.empty()) return false;
  pasteHints_ = std::move(hints);
  pasteIncluded_ = std::move(included);
  data.AddRef();
  pasteData_.Attach(&data);
  SetMakeMode(kModePaste);
  return true;
}

void CFrameController::EndPasteFeedback() {
  pasteHints_.reset();
  pasteIncluded_.clear();
  pasteData_.Reset();
  if (makeMode_ == kModePaste) makeMode_ = kModeNone;
  if (draggingOut_ && host_) host_->ShowFrameFeedback(true);
}

std::unique_ptr<CFrameOperation> CFrameController::MakePasteOperation() {
  if (!pasteHints_) return nullptr;
  std::vector<platform::WindowRect> rects;
  std::vector<std::int32_t> keys;
  std::int32_t anchorKind = -1;
  for (const std::int32_t key : pasteIncluded_) {
    const FramePasteHint* hint = pasteHints_->Find(key);
    if (!hint) continue;
    if (anchorKind < 0) anchorKind = hint->placementType;
    rects.push_back({hint->left, hint->top, hint->right, hint->bottom});
    keys.push_back(key);
  }
  if (rects.empty()) return nullptr;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  auto op = std::make_unique<CFrameOperation>(CFrameOperation::Kind::kPaste, *this, layout);
  static_cast<void>(op->Reset());  // always 1
  op->SetPasteRects(rects, keys, anchorKind);
  return op;
}

// The fragment's frames come in at the caret, as a paste brings them, and
// each frame a hint names goes to its rectangle as a moved frame does.
bool CFrameController::CommitPaste(CFrameOperation& operation) {
  if (!pasteData_ || !frames_ || !host_) return false;
  const std::shared_ptr<platform::Storage> fragment = FrameFragmentOf(*pasteData_.Get());
  if (!fragment) return false;
  std::vector<std::int32_t> pasted;
  int error = 0;
  if (!PasteFragment(*fragment, true, pasted, error)) return false;
  for (std::int32_t i = 0; i < operation.GetRectCount(); ++i) {
    const std::int32_t key = operation.GetFrameIndexAt(i);
    const auto found = std::find_if(pasted.begin(), pasted.end(), [&](std::int32_t index) {
      const CFrameBase* frame = frames_->GetFrame(index);
      return frame && frame->savedIndex == key;
    });
    platform::WindowRect r;
    if (found == pasted.end() || !operation.GetGhostRect(i, r)) return false;
    const std::int32_t index = *found;
    if (!host_->RelayoutAnchorLine(index)) frames_->RelayoutFrame(index);
    std::int32_t h = 0;
    std::int32_t v = 0;
    OffsetsForRect(index, r, operation, h, v);
    if (!ReanchorAtLine(index, r, operation, v)) return false;
    frames_->SetOffsets(index, h, v);
    if (!host_->RelayoutAnchorLine(index)) frames_->RelayoutFrame(index);
  }
  return true;
}

}  // namespace mavo::ovmavo
