/*
 * Records where the panes and resize bars of a control stand, carries that layout through the undo
 * log, and puts it back. Capture builds the snapshot from the live child windows and Write stores
 * it as data blocks followed by a header. Read takes the entries off in the opposite order, and
 * Restore moves, deletes and recreates windows until they match. The orders in Write and Read
 * mirror each other and must be changed together.
 */
#include "editor-control/views/pane_layout_snapshot.h"

#include <algorithm>

#include "editor-control/common/byte_order.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/views/resize_bars.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

void PutRect(std::uint8_t* at, const platform::WindowRect& r) {
  PutUInt32LE(at, static_cast<std::uint32_t>(r.left));
  PutUInt32LE(at + 4, static_cast<std::uint32_t>(r.top));
  PutUInt32LE(at + 8, static_cast<std::uint32_t>(r.right));
  PutUInt32LE(at + 12, static_cast<std::uint32_t>(r.bottom));
}

// A link to a window that is not one of the manager's panes is stored as kNoLinkPoint. A real link
// is stored as the middle of the neighbour, so it can still be followed when that neighbour has
// been recreated under another window id.
std::uint32_t LinkPointOf(const CTileManager& manager, platform::HWND linked) {
  if (!manager.FindPane(linked)) return kNoLinkPoint;
  return PackMiddlePoint(manager.RectInControl(linked));
}

}  // namespace

std::uint32_t PackMiddlePoint(const platform::WindowRect& r) {
  // Half the size is added to the edge, which avoids overflow from adding two large edges.
  const std::int32_t y = (r.bottom - r.top) / 2 + r.top;
  const std::int32_t x = (r.right - r.left) / 2 + r.left;
  // y goes in the high half and x in the low half: a rectangle from 100,0 to 300,100 gives
  // 0x003200C8. The mask keeps the sign bits of a negative x out of y.
  return (static_cast<std::uint32_t>(y) << 16) | (static_cast<std::uint32_t>(x) & 0xFFFFu);
}

namespace {

// The union of the control's client rectangle and its children's; false without a window.
bool LayoutExtent(const CTileManager& manager, std::int32_t& width, std::int32_t& height) {
  // Children may reach beyond the client area, so the union is measured. Capture and Restore both
  // use it, which makes their sizes comparable.
  platform::WindowRect extent;
  if (!platform::GetClientRect(manager.Window(), extent)) return false;
  for (platform::HWND child : manager.ControlChildren()) {
    const platform::WindowRect r = manager.RectInControl(child);
    extent = {std::min(extent.left, r.left), std::min(extent.top, r.top), std::max(extent.right, r.right),
              std::max(extent.bottom, r.bottom)};
  }
  width = extent.Width();
  height = extent.Height();
  return true;
}

}  // namespace

CPaneLayoutSnapshot CPaneLayoutSnapshot::Capture(CTileManager& manager) {
  // Hidden bars are removed first so that they are not recorded as part of the layout.
  manager.DestroyHiddenBars();
  CPaneLayoutSnapshot s;
  std::int32_t width = -1, height = -1;
  if (!LayoutExtent(manager, width, height)) return s;
  s.zoomed = manager.IsZoomed() ? 1 : 0;
  for (platform::HWND child : manager.ControlChildren()) {
    const platform::WindowRect r = manager.RectInControl(child);
    // Children that are neither panes nor resize bars are left out of the snapshot.
    if (const CTileChild* pane = CTileChild::FromWindow(child)) {
      PaneRecord p;
      p.window = child.id();
      p.rect = r;
      // The order is previous and next in direction 0, then previous and next in direction 1;
      // Restore relies on these positions.
      p.links[0] = LinkPointOf(manager, pane->LinkPrev(0));
      p.links[1] = LinkPointOf(manager, pane->LinkNext(0));
      p.links[2] = LinkPointOf(manager, pane->LinkPrev(1));
      p.links[3] = LinkPointOf(manager, pane->LinkNext(1));
      s.panes.push_back(p);
    } else if (CTileResizeBar* bar = ResizeBarOf(child)) {
      (bar->Direction() == 0 ? s.horizontalBars : s.verticalBars).push_back({child.id(), r});
    }
  }
  s.width = width;
  s.height = height;
  return s;
}

// Gives the log to write to, or null when there is no host or log, or when the running step could
// not be ended. A step is ended only for endStep 1 while the log is recording.
CUndoManager* LayoutRecordLog(CTileManager& manager, int endStep) {
  TileManagerHost* host = manager.Host();
  CUndoManager* log = host ? host->UndoLog() : nullptr;
  if (!log) return nullptr;
  // Inside a replay the step is the replay's own.
  if (endStep == 1 && log->Mode() == CUndoManager::kRecording && !log->EndStep()) return nullptr;
  return log;
}

void CPaneLayoutSnapshot::Write(CTileManager& manager, int endStep) const {
  CUndoManager* log = LayoutRecordLog(manager, endStep);
  if (!log) return;
  // An empty list writes no block at all; its count of 0 in the header tells ReadBlock not to
  // expect one.
  if (!panes.empty()) {
    std::vector<std::uint8_t> bytes(panes.size() * kLayoutPaneRecordSize);
    for (std::size_t i = 0; i < panes.size(); ++i) {
      // Each pane takes 36 bytes here: the window id at 0, the rectangle at 4 and the four links
      // at 20.
      std::uint8_t* at = bytes.data() + i * kLayoutPaneRecordSize;
      PutUInt32LE(at, panes[i].window);
      PutRect(at + 4, panes[i].rect);
      for (int k = 0; k < 4; ++k) PutUInt32LE(at + 20 + k * 4, panes[i].links[k]);
    }
    // After a failed block no header is written, so no layout record is completed.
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
  // The header goes in last because Read needs its counts before it can take the blocks.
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

namespace {

platform::WindowRect GetRect(const std::uint8_t* at) {
  return {static_cast<std::int32_t>(GetLE32(at)), static_cast<std::int32_t>(GetLE32(at + 4)),
          static_cast<std::int32_t>(GetLE32(at + 8)), static_cast<std::int32_t>(GetLE32(at + 12))};
}

// One data entry of exactly count records; an empty array for count 0 (no entry written).
bool ReadBlock(CUndoManager& log, std::int32_t count, std::uint32_t recordSize, std::vector<std::uint8_t>& bytes) {
  // The count comes from the log, and a negative one would turn into a huge size.
  if (count < 0) return false;
  bytes.assign(static_cast<std::size_t>(count) * recordSize, 0);
  if (count == 0) return true;
  // The waiting entry must have exactly the expected length, otherwise it is refused before
  // anything is popped.
  if (log.PeekDataLength() != static_cast<std::int32_t>(bytes.size())) return false;
  return log.PopRecordData(bytes.data(), bytes.size()) == bytes.size();
}

std::vector<CPaneLayoutSnapshot::BarRecord> BarsFrom(const std::vector<std::uint8_t>& bytes) {
  std::vector<CPaneLayoutSnapshot::BarRecord> bars(bytes.size() / kLayoutBarRecordSize);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::uint8_t* at = bytes.data() + i * kLayoutBarRecordSize;
    bars[i] = {GetLE32(at), GetRect(at + 4)};
  }
  return bars;
}

// The pane whose window holds a recorded link point (x low, y high, signed); null for none.
CTileChild* PaneAtLinkPoint(CTileManager& manager, std::uint32_t point) {
  if (point == kNoLinkPoint) return nullptr;
  // The signed 16-bit cast restores negative coordinates: 0xFFF6 becomes -10.
  const auto x = static_cast<std::int16_t>(point & 0xFFFFu);
  const auto y = static_cast<std::int16_t>(point >> 16);
  return manager.GetPaneAt(x, y);
}

}  // namespace

CPaneLayoutSnapshot CPaneLayoutSnapshot::Read(CUndoManager& log) {
  CPaneLayoutSnapshot s;
  std::uint8_t header[kLayoutHeaderSize];
  bool whole = log.PeekDataLength() == static_cast<std::int32_t>(kLayoutHeaderSize) &&
               log.PopRecordData(header, sizeof header) == sizeof header;
  std::vector<std::uint8_t> paneBytes, hBytes, vBytes;
  if (whole) {
    const auto word = [&](int i) { return static_cast<std::int32_t>(GetLE32(header + i * 4)); };
    // The blocks come off in the reverse of the order Write used: vertical bars, horizontal bars,
    // panes. The chain stops at the first block that does not fit.
    whole = ReadBlock(log, word(5), kLayoutBarRecordSize, vBytes) &&
            ReadBlock(log, word(4), kLayoutBarRecordSize, hBytes) &&
            ReadBlock(log, word(3), kLayoutPaneRecordSize, paneBytes);
    if (whole) {
      s.zoomed = word(0);
      s.width = word(1);
      s.height = word(2);
    }
  }
  if (!whole) {
    // what is left of the record goes with it
    static_cast<void>(log.DropRecordData());
    return s;
  }
  s.panes.resize(paneBytes.size() / kLayoutPaneRecordSize);
  for (std::size_t i = 0; i < s.panes.size(); ++i) {
    const std::uint8_t* at = paneBytes.data() + i * kLayoutPaneRecordSize;
    s.panes[i].window = GetLE32(at);
    s.panes[i].rect = GetRect(at + 4);
    for (int k = 0; k < 4; ++k) s.panes[i].links[k] = GetLE32(at + 20 + k * 4);
  }
  s.horizontalBars = BarsFrom(hBytes);
  s.verticalBars = BarsFrom(vBytes);
  return s;
}

// Returns 1 when the layout was applied and 0 when nothing was touched. The snapshot is used up on
// the way, because the id of each matched record is set to 0; a second Restore with the same
// object would find no matches.
int CPaneLayoutSnapshot::Restore(CTileManager& manager) {
  std::int32_t width = -1, height = -1;
  if (!LayoutExtent(manager, width, height)) return 0;
  // The recorded rectangles only hold for the same overall size and the same zoom state.
  if (width != this->width || height != this->height || zoomed != (manager.IsZoomed() ? 1 : 0)) return 0;
  const platform::HWND control = manager.Window();
  // Drawing is held back during the rearrangement; the matching call near the end must be reached,
  // or the control stays frozen.
  platform::SendMessage(control, platform::WM_SETREDRAW, 0, 0);
  // Windows are matched by identity only; a record never reaches a window itself.
  const auto match = [](auto& records, std::uint32_t id) -> decltype(&records[0]) {
    for (auto& r : records) {
      // An id of 0 marks a record already matched, so it cannot serve a second window.
      if (r.window != 0 && r.window == id) return &r;
    }
    return nullptr;
  };
  // Windows with no record are collected here and destroyed after the walk, not while the children
  // are being visited.
  std::vector<platform::HWND> gone;
  for (platform::HWND child : manager.ControlChildren()) {
    platform::WindowRect* want = nullptr;
    std::uint32_t* identity = nullptr;
    if (CTileChild::FromWindow(child)) {
      if (PaneRecord* r = match(panes, child.id())) want = &r->rect, identity = &r->window;
    } else if (CTileResizeBar* bar = ResizeBarOf(child)) {
      auto& bars = bar->Direction() == 0 ? horizontalBars : verticalBars;
      if (BarRecord* r = match(bars, child.id())) want = &r->rect, identity = &r->window;
    } else {
      continue;
    }
    if (!want) {
      gone.push_back(child);
      continue;
    }
    // A window already in place is not moved, which spares it needless size and move messages.
    if (manager.RectInControl(child) != *want) {
      platform::MoveWindow(child, want->left, want->top, want->Width(), want->Height());
    }
    *identity = 0;
  }
  manager.DestroyLayoutWindows(gone);
  std::vector<std::pair<CTileChild*, const PaneRecord*>> made;
  // Records that still have an id belong to windows that no longer exist, so those panes are made
  // anew at the recorded rectangle.
  for (const PaneRecord& r : panes) {
    if (r.window == 0) continue;
    if (CTileChild* pane = manager.CreatePane(manager.ActivePane(), &r.rect)) made.emplace_back(pane, &r);
  }
  manager.RebuildPaneArray();
  // Linking waits until all the missing panes exist, since a recorded neighbour may itself be
  // newly made.
  for (const auto& [pane, r] : made) {
    // each link writes its own record and does nothing when the two are linked already
    const auto link = [&manager](CTileChild* a, CTileChild* b, int direction) {
      static_cast<void>(manager.LinkPanes(a, b, direction));  // both are the manager's panes: always 1
    };
    // In direction 1 the recorded previous neighbour goes first in the link and the next one
    // second. A missing point, or a point with no pane under it, adds no link.
    if (CTileChild* at = PaneAtLinkPoint(manager, r->links[2])) link(at, pane, 1);
    if (CTileChild* at = PaneAtLinkPoint(manager, r->links[3])) link(pane, at, 1);
    if (CTileChild* at = PaneAtLinkPoint(manager, r->links[0])) link(at, pane, 0);
    if (CTileChild* at = PaneAtLinkPoint(manager, r->links[1])) link(at, pane, 0);
  }
  // The bars left without a window are made last, horizontal ones first, when the panes are in
  // place.
  for (int vertical : {0, 1}) {
    for (const BarRecord& r : vertical ? verticalBars : horizontalBars) {
      if (r.window != 0) static_cast<void>(manager.CreateResizeBar(r.rect, vertical));  // a bar not made leaves a gap
    }
  }
  platform::SendMessage(control, platform::WM_SETREDRAW, 1, 0);
  // Turning drawing on again does not repaint what changed meanwhile, so everything is
  // invalidated.
  manager.InvalidateAll();
  return 1;
}

}  // namespace mavo::ovmavo
