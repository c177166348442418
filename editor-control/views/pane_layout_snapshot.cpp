#include "editor-control/views/pane_layout_snapshot.h"

#include <algorithm>

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

void PutRect(std::uint8_t* at, const platform::WindowRect& r) {
  PutUInt32LE(at, static_cast<std::uint32_t>(r.left));
  PutUInt32LE(at + 4, static_cast<std::uint32_t>(r.top));
  PutUInt32LE(at + 8, static_cast<std::uint32_t>(r.right));
  PutUInt32LE(at + 12, static_cast<std::uint32_t>(r.bottom));
}

std::uint32_t LinkPointOf(const CTileManager& manager, platform::HWND linked) {
  if (!manager.FindPane(linked)) return kNoLinkPoint;
  return PackMiddlePoint(manager.RectInControl(linked));
}

}  // namespace

std::uint32_t PackMiddlePoint(const platform::WindowRect& r) {
  const std::int32_t y = (r.bottom - r.top) / 2 + r.top;
  const std::int32_t x = (r.right - r.left) / 2 + r.left;
  return (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFFu);
}

CPaneLayoutSnapshot CPaneLayoutSnapshot::Capture(CTileManager& manager) {
  manager.DestroyHiddenBars();
  CPaneLayoutSnapshot s;
  s.zoomed = manager.IsZoomed() ? 1 : 0;
  const platform::HWND control = manager.Window();
  platform::WindowRect extent;
  if (!platform::GetClientRect(control, extent)) return s;
  for (platform::HWND child : manager.ControlChildren()) {
    const platform::WindowRect r = manager.RectInControl(child);
    extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
              std::max(extent.bottom, r.bottom)};
    if (const CTileChild* pane = CTileChild::FromWindow(child)) {
      PaneRecord p;
      p.window = child.id();
      p.rect = r;
      p.links[0] = LinkPointOf(manager, pane->LinkPrev(0));
      p.links[1] = LinkPointOf(manager, pane->LinkNext(0));
      p.links[2] = LinkPointOf(manager, pane->LinkPrev(1));
      p.links[3] = LinkPointOf(manager, pane->LinkNext(1));
      s.panes.push_back(p);
    } else if (CTileResizeBar* bar = ResizeBarOf(child)) {
      (bar->Direction() == 0 ? s.horizontalBars : s.verticalBars).push_back({child.id(), r});
    }
  }
  s.width = extent.Width();
  s.height = extent.Height();
  return s;
}

void CPaneLayoutSnapshot::Write(CTileManager& manager, int endStep) const {
  TileManagerHost* host = manager.Host();
  CUndoManager* log = host ? host->UndoLog() : nullptr;
  if (!log) return;
  // Inside a replay the step is the replay's own.
  if (endStep == 1 && log->Mode() == CUndoManager::kRecording && !log->EndStep()) return;
  if (!panes.empty()) {
    std::vector<std::uint8_t> bytes(panes.size() * kLayoutPaneRecordSize);
    for (std::size_t i = 0; i < panes.size(); ++i) {
      std::uint8_t* at = bytes.data() + i * kLayoutPaneRecordSize;
      PutUInt32LE(at, panes[i].window);
      PutRect(at + 4, panes[i].rect);
      for (int k = 0; k < 4; ++k) PutUInt32LE(at + 20 + k * 4, panes[i].links[k]);
    }
    if (!log->RecordBlock(bytes.data(), bytes.size())) return;
  }
  for (const std::vector<BarRecord>* bars : {&horizontalBars, &verticalBars}) {
    if (bars->empty()) continue;
    std::vector<std::uint8_t> bytes(bars->size() * kLayoutBarRecordSize);
    for (std::size_t i = 0; i < bars->size(); ++i) {
      std::uint8_t* at = bytes.data() + i * kLayoutBarRecordSize;
      PutUInt32LE(at, (*bars)[i].window);
      PutRect(at + 4, (*bars)[i].rect);
    }
    if (!log->RecordBlock(bytes.data(), bytes.size())) return;
  }
  std::uint8_t header[kLayoutHeaderSize];
  const std::int32_t words[6] = {zoomed,
                                 width,
                                 height,
                                 static_cast<std::int32_t>(panes.size()),
                                 static_cast<std::int32_t>(horizontalBars.size()),
                                 static_cast<std::int32_t>(verticalBars.size())};
  for (int i = 0; i < 6; ++i) PutUInt32LE(header + i * 4, static_cast<std::uint32_t>(words[i]));
  // a failed write clears the log: the layout change goes on without its undo
  static_cast<void>(log->Record(undo::kView76, header, sizeof header));
}

}  // namespace mavo::ovmavo
