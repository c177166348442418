#include "editor-control/frames/object_frame.h"

#include <algorithm>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_attributes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"

namespace mavo::ovmavo {

std::int32_t FrameObjectItem(CFrameController& frames, COelFrameInfo& item, std::u16string_view name) {
  FrameSpec spec;
  spec.kind = CFrameBase::kEmbeddedObject;
  spec.clientItem = static_cast<std::int32_t>(item.itemNumber_);
  std::copy_n(name.begin(), std::min(name.size(), spec.name.size() - 1), spec.name.begin());
  std::int32_t width = 0, height = 0;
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

}  // namespace mavo::ovmavo
