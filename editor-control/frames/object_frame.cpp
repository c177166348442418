/*
 * Gives embedded objects a frame and switches them between showing their content and showing an
 * icon. FrameItem is the shared step: it turns an item into a frame request, creates the frame and
 * ties the two together by item number and frame index. A dropped file goes through the client
 * document first, which makes the item and marks it current; the item is then settled, framed and
 * recorded as a command. A switch of display that fails puts the earlier display back.
 */
#include "editor-control/frames/object_frame.h"

#include <algorithm>
#include <new>
#include <string>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/ole_object.h"
#include "platform/com/result.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kRecordFileObject = 891;

// spec is filled for the caller as well, which can record its values afterwards. On -1 the item
// has been deleted, so the caller's reference must not be used again.
std::int32_t FrameItem(CFrameController& frames, COelFrameInfo& item, std::u16string_view name, FrameSpec& spec) {
  spec.kind = CFrameBase::kEmbeddedObject;
  spec.clientItem = static_cast<std::int32_t>(item.itemNumber_);
  // At most size - 1 characters are taken, so a longer name is cut and the last element is left
  // for the terminator: 32 elements would hold 31 characters.
  std::copy_n(name.begin(), std::min(name.size(), spec.name.size() - 1), spec.name.begin());
  std::int32_t width = 0, height = 0;
  // The extent is asked when there is no natural size; with neither, the spec keeps the size it
  // came with.
  if (item.NaturalSize(width, height) || item.Extent(width, height)) {
    spec.width = width;
    spec.height = height;
  }
  const std::int32_t index = frames.CreateFrameAt(spec);
  if (FrameControllerHost* host = frames.Host()) host->EndUndoStep();
  if (index < 0) {
    item.document_->DeleteItem(&item);
    return -1;
  }
  item.SetFrameIndex(index);
  return index;
}

}  // namespace

std::int32_t FrameObjectItem(CFrameController& frames, COelFrameInfo& item, std::u16string_view name) {
  FrameSpec spec;
  return FrameItem(frames, item, name, spec);
}

void SettleFileObject(COelFrameInfo& item) {
  std::u16string progId;
  if (item.GetProgID(progId)) item.SetProgId(progId);
  item.ResetSizes();
  item.SetDisplayAsIcon(false);
  if (item.object_ && platform::OleIsRunning(item.object_.Get())) {
    static_cast<void>(item.object_->Close(platform::OLECLOSE_NOSAVE));  // a server that stays running is let be
  }
}

IconArguments PrepareIcon(bool asIcon, std::u16string_view file, std::int32_t index, std::u16string_view label) {
  IconArguments out;
  if (!asIcon) return out;
  out.icon.SetIconFile(file);
  out.icon.SetIndex(index);
  out.icon.SetLabel(label);
  if (!out.icon.Build()) return out;
  out.picture = out.icon.DuplicatePicture();
  // asIcon turns true only with a picture that is not empty, so Picture() needs no further check.
  out.asIcon = !out.picture.empty();
  return out;
}

void ApplyIconArguments(COelFrameInfo& item, const IconArguments& icon) {
  item.SetDisplayAsIcon(icon.asIcon);
  if (icon.asIcon && item.GetIconPresentation()) item.GetIconPresentation()->CopyFrom(icon.icon);
}

// Flag 1 draws the icon again even if it is already shown. Another flag on an item that shows its
// content changes nothing but the last status, and the frame is still redrawn.
bool SwitchDisplayAsIcon(COelFrameInfo& item, std::int32_t flag) {
  constexpr std::int16_t kOk = 1;
  constexpr std::int16_t kNoContentPicture = -138;
  constexpr std::int16_t kNoIconPicture = -139;
  constexpr std::int16_t kNoMemory = -7;
  item.SetLastStatus(kOk);
  const bool before = item.DisplayAsIcon();
  bool done = true;
  try {
    if (flag == 1) {
      item.SetDisplayAsIcon(true);
      IconPresentation* icon = item.GetIconPresentation();
      std::vector<std::uint8_t> picture;
      if (icon && icon->Build()) picture = icon->DuplicatePicture();
      done = !picture.empty() && item.SetIconPicture(&picture) == 1;
      if (!done) item.SetLastStatus(kNoIconPicture);
    } else if (before) {
      item.SetDisplayAsIcon(false);
      done = item.type_ != ItemType::kStatic && item.object_ && item.SetContentPicture(true) == 1;
      if (!done) item.SetLastStatus(kNoContentPicture);
    }
  } catch (const std::bad_alloc&) {
    item.SetLastStatus(kNoMemory);
    done = false;
  }
  // The mark makes COvClientDoc::WriteItemStorages write the item anew.
  if (done && (flag == 1 || before)) item.changed_ = true;
  // The display flag was switched before the picture was tried, so a failure puts it back, running
  // out of memory included.
  if (!done) item.SetDisplayAsIcon(before);
  IClientItemOwner* owner = item.document_ ? item.document_->Owner() : nullptr;
  if (owner && owner->HasFrames()) static_cast<void>(owner->RedrawFrame(item.FrameIndex()));  // a frame not laid out shows it when it is
  return done;
}

bool InsertFileObject(CFrameController& frames, COvClientDoc& doc, std::u16string_view path) {
  if (CFrameController::IsOwnDocumentFile(path)) return false;
  if (platform::Failed(doc.InsertFromFile(path, nullptr, nullptr))) return false;
  // On success InsertFromFile has made its item the current one, which is how it is found here.
  auto* item = dynamic_cast<COelFrameInfo*>(doc.GetCurrentItem());
  if (!item) return false;
  SettleFileObject(*item);
  FrameSpec spec;
  if (FrameItem(frames, *item, {}, spec) < 0) return false;
  frames.RecordFrameCommand(kRecordFileObject,
                            {{false, spec.kind}, {false, spec.placementType}, {false, spec.hAlign},
                             {false, spec.vAlign}, {true, spec.hOffset}, {true, spec.vOffset}, {true, spec.width},
                             {true, spec.height}});
  return true;
}

}  // namespace mavo::ovmavo
