#pragma once
// A layout box put at a slot, as a document load enters it, with the values
// tests give it.

#include <memory>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo::testing {

struct LayoutBoxValues {
  std::int32_t id = -1;  // the slot
  std::uint16_t textStore = CFrameTable::kNoTextStore;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::int16_t mode = 0;  // placement type
  FrameTextLayout settings{};
  std::int16_t verticalAlignment = 0;  // character base position
  bool behindText = false;
  std::int16_t overflow = 0;  // page base position
  std::int32_t textMargin = 0;
};

inline CLayoutBoxFrame* PutLayoutBox(CFrameTable& table, const LayoutBoxValues& v) {
  auto box = std::make_unique<CLayoutBoxFrame>();
  CLayoutBoxFrame* raw = box.get();
  if (!table.PutFrameAt(v.id, std::move(box))) return nullptr;
  FrameAttributes attrs = raw->Attributes();
  attrs.placementType = v.mode;
  attrs.width = v.width;
  attrs.height = v.height;
  attrs.charBasePosition = v.verticalAlignment;
  attrs.pageBasePosition = v.overflow;
  attrs.textMargin = v.textMargin;
  raw->SetAttributes(attrs);
  raw->SetTextLayer(v.behindText);
  *raw->GetTextLayout() = v.settings;
  raw->SetTextLinkId(static_cast<std::int16_t>(v.textStore));
  return raw;
}

}  // namespace mavo::ovmavo::testing
