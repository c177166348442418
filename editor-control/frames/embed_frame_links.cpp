// An embedded-object frame's links: their undo records and the hit test.

#include <array>
#include <cstring>
#include <new>

#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/frame_table_host.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// A string in an undo record: its length in units (-1 absent), then the units.
void PutString(std::vector<std::uint8_t>& out, const std::optional<std::u16string>& text) {
  const std::int32_t length = text ? static_cast<std::int32_t>(text->size()) : -1;
  const auto* p = reinterpret_cast<const std::uint8_t*>(&length);
  out.insert(out.end(), p, p + sizeof length);
  if (text) {
    const auto* units = reinterpret_cast<const std::uint8_t*>(text->data());
    out.insert(out.end(), units, units + text->size() * sizeof(char16_t));
  }
}

bool TakeInt(std::span<const std::uint8_t>& in, std::int32_t& value) {
  if (in.size() < sizeof value) return false;
  std::memcpy(&value, in.data(), sizeof value);
  in = in.subspan(sizeof value);
  return true;
}

bool TakeString(std::span<const std::uint8_t>& in, std::optional<std::u16string>& text) {
  std::int32_t length = 0;
  if (!TakeInt(in, length) || length < -1) return false;
  if (length < 0) {
    text.reset();
    return true;
  }
  const std::size_t bytes = static_cast<std::size_t>(length) * sizeof(char16_t);
  if (in.size() < bytes) return false;
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  std::memcpy(units.data(), in.data(), bytes);
  in = in.subspan(bytes);
  text = std::move(units);
  return true;
}

std::optional<std::u16string_view> View(const std::optional<std::u16string>& text) {
  if (!text) return std::nullopt;
  return std::u16string_view(*text);
}

}  // namespace

EmbeddedItemView* CEmbedFrame::ClientItem() const {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  return host && clientItem_ >= 0 ? host->EmbeddedItem(clientItem_) : nullptr;
}

bool CEmbedFrame::RecordUndo(std::uint32_t type) {
  constexpr std::uint32_t kClientItemRecord = 56;
  if (type == kClientItemRecord) {
    return WriteRecord(type, {std::span(reinterpret_cast<const std::uint8_t*>(&clientItem_), sizeof clientItem_)});
  }
  if (type == kPresentationRecord) {
    // An item that keeps no presentation area has none to bring back.
    std::array<std::int32_t, 4> area{};
    const EmbeddedItemView* item = ClientItem();
    if (!item || !item->PresentationArea(area)) return true;
    return WriteRecord(type, {std::span(reinterpret_cast<const std::uint8_t*>(area.data()), sizeof area)});
  }
  if (type != kHyperlinkRecord && type != kClickableMapRecord && type != kSourceLinkRecord) {
    return CFrameBase::RecordUndo(type);
  }
  std::vector<std::uint8_t> data;
  try {
    if (type == kHyperlinkRecord) {
      for (int which = 0; which < 3; ++which) PutString(data, hyperlink_.Get(which));
    } else if (type == kClickableMapRecord) {
      // Its size first: a record with no map still carries a data entry.
      const auto size = static_cast<std::int32_t>(map_.Block().size());
      const auto* p = reinterpret_cast<const std::uint8_t*>(&size);
      data.assign(p, p + sizeof size);
      data.insert(data.end(), map_.Block().begin(), map_.Block().end());
    } else {
      const auto* p = reinterpret_cast<const std::uint8_t*>(&source_.status);
      data.assign(p, p + sizeof source_.status);
      PutString(data, source_.text);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return WriteRecord(type, {std::span<const std::uint8_t>(data)});
}

bool CEmbedFrame::ReplayPresentation(CUndoManager& log) {
  std::array<std::int32_t, 4> area{};
  if (!PopExact(log, area.data(), sizeof area)) return DropDamaged(log);
  EmbeddedItemView* item = ClientItem();
  if (!item) return true;
  // The area now is kept for redo before the old one comes back.
  if (!RecordUndo(kPresentationRecord)) return false;
  item->TakePresentationArea(area);
  return log.AddChangedFrame(static_cast<std::uint32_t>(Index()));
}

bool CEmbedFrame::ReplayLink(CUndoManager& log, std::uint32_t type) {
  const std::int32_t size = log.PeekDataLength();
  if (size < 0) return DropDamaged(log);
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  if (log.PopRecordData(data.data(), data.size()) != data.size()) return DropDamaged(log);
  std::span<const std::uint8_t> in(data);
  HyperlinkStrings strings;
  SourceLink source;
  if (type == kHyperlinkRecord) {
    for (int which = 0; which < 3; ++which) {
      std::optional<std::u16string> text;
      if (!TakeString(in, text) || !strings.SetString(which, View(text))) return true;
    }
  } else if (type == kSourceLinkRecord) {
    if (!TakeInt(in, source.status) || !TakeString(in, source.text)) return true;
  }
  ClickableMap map;
  if (type == kClickableMapRecord) {
    std::int32_t bytes = 0;
    if (!TakeInt(in, bytes) || bytes < 0 || static_cast<std::size_t>(bytes) != in.size() || !map.SetBlock(in)) {
      return true;
    }
  }
  if (!RecordUndo(type)) return false;
  if (type == kHyperlinkRecord) hyperlink_ = std::move(strings);
  if (type == kClickableMapRecord) map_ = std::move(map);
  if (type == kSourceLinkRecord) source_ = std::move(source);
  UpdateLinkFlags();
  return true;
}

void CEmbedFrame::UpdateLinkFlags() {
  SetLinkFlag(kHyperlinkFlag, hyperlink_.HasLink());
  SetLinkFlag(kClickableMapFlag, map_.HasBlock());
  SetLinkFlag(kSourceLinkFlag, source_.IsPresent());
}

bool CEmbedFrame::SetHyperlinkString(int which, std::optional<std::u16string_view> text) {
  HyperlinkStrings next = hyperlink_;
  if (!next.SetString(which, text)) return false;
  static_cast<void>(RecordUndo(kHyperlinkRecord));  // the change stands when the log refuses it, as other setters do
  hyperlink_ = std::move(next);
  UpdateLinkFlags();
  return true;
}

bool CEmbedFrame::SetClickableMap(std::span<const std::uint8_t> block) {
  ClickableMap next;
  if (!next.SetBlock(block)) return false;
  static_cast<void>(RecordUndo(kClickableMapRecord));  // the change stands when the log refuses it, as other setters do
  map_ = std::move(next);
  UpdateLinkFlags();
  return true;
}

bool CEmbedFrame::SetSourceLink(std::optional<std::u16string_view> text, std::int32_t status) {
  SourceLink next;
  try {
    if (text) next.text.emplace(*text);
  } catch (const std::bad_alloc&) {
    return false;
  }
  next.status = status;
  static_cast<void>(RecordUndo(kSourceLinkRecord));  // the change stands when the log refuses it, as other setters do
  source_ = std::move(next);
  UpdateLinkFlags();
  return true;
}

bool CEmbedFrame::HitTestLink(const platform::WindowPoint& point, std::u16string& first, std::u16string& second) {
  CFrameTableHost* host = Table() ? Table()->Host() : nullptr;
  EmbeddedItemView* item = host && clientItem_ >= 0 ? host->EmbeddedItem(clientItem_) : nullptr;
  if (item && item->IsInPlace()) return false;
  if (point.x < 0 || point.y < 0 || point.x >= GetWidth() || point.y >= GetHeight()) return false;
  // Inside the bounds, the frame's own test answers whether the decoration's outline holds the point.
  if (GetWrapAlongDecoration() != 0 && !HitTest(point)) return false;
  if (item && item->ObjectHitTest(point) == 0) return false;
  if (map_.HasBlock()) {
    std::int32_t nw = 0, nh = 0, ew = 0, eh = 0;
    if (!item || !item->NaturalSize(nw, nh) || !item->Extent(ew, eh)) return false;
    LinkStrings hit;
    if (!map_.HitTest(nw, nh, ew, eh, point, hit, host->Drawing())) return false;
    first = std::move(hit.first);
    second = std::move(hit.second);
    return true;
  }
  if (!hyperlink_.HasLink()) return false;
  first = hyperlink_.Get(HyperlinkStrings::kAddress).value_or(u"");
  second = hyperlink_.Get(HyperlinkStrings::kSubAddress).value_or(u"");
  return true;
}

namespace {
const CEmbedFrame* EmbedAt(const CFrameTable& table, std::int32_t index) {
  return dynamic_cast<const CEmbedFrame*>(table.GetFrame(index));
}
}  // namespace

const HyperlinkStrings* CFrameTable::GetHyperlink(std::int32_t index) const {
  const CEmbedFrame* frame = EmbedAt(*this, index);
  return frame ? &frame->Hyperlink() : nullptr;
}

const ClickableMap* CFrameTable::GetClickableMap(std::int32_t index) const {
  const CEmbedFrame* frame = EmbedAt(*this, index);
  return frame ? &frame->Map() : nullptr;
}

const SourceLink* CFrameTable::GetSourceLink(std::int32_t index) const {
  const CEmbedFrame* frame = EmbedAt(*this, index);
  return frame ? &frame->Source() : nullptr;
}

}  // namespace mavo::ovmavo
