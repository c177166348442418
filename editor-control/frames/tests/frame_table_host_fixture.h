#pragma once
// A frame table with a real undo log behind it: the frames record into the
// log and its undo and redo replay them, as in a document.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/frame_undo_replay.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo::testing {

class RecordingLayout final : public FrameLayoutSink {
 public:
  void RelayoutFrame(std::uint32_t id) override { relaid.push_back(static_cast<std::int32_t>(id)); }
  void DropFrameItems(std::int32_t id) override { dropped.push_back(id); }
  bool GetFrameTextExtent(std::int32_t id, std::int32_t& width, std::int32_t& height) const override {
    const auto it = extents.find(id);
    if (it == extents.end()) return false;
    width = it->second.first;
    height = it->second.second;
    return true;
  }
  std::vector<std::int32_t> relaid, dropped;
  // The laid-out text's extent of the frames the test lays out.
  std::map<std::int32_t, std::pair<std::int32_t, std::int32_t>> extents;
};

// An outline that is the ellipse inscribed in the frame's bounds: a rectangle
// keeps what lies within the ellipse's widest band across it.
class EllipseOutlines final : public FrameOutlineLibrary {
 public:
  bool CreateOutline(FrameDecoration::Outline& slot, const FrameDecoration&, const platform::WindowRect& bounds,
                     int selector) override {
    ++built;
    slot[0] = static_cast<std::uint8_t>(selector + 1);
    bounds_ = bounds;
    return true;
  }
  void DeleteOutline(FrameDecoration::Outline& slot) override {
    ++deleted;
    slot.fill(0);
  }
  bool ClipRect(FrameDecoration::Outline&, const platform::WindowRect& r, std::uint32_t flags,
                platform::WindowRect& out) override {
    lastFlags = flags;
    const double cx = (bounds_.left + bounds_.right) / 2.0, cy = (bounds_.top + bounds_.bottom) / 2.0;
    const double rx = (bounds_.right - bounds_.left) / 2.0, ry = (bounds_.bottom - bounds_.top) / 2.0;
    // The ellipse's width at the band's row nearest the centre.
    const double y = std::clamp(cy, static_cast<double>(r.top), static_cast<double>(r.bottom));
    const double t = 1 - ((y - cy) * (y - cy)) / (ry * ry);
    if (t <= 0) return false;
    const double half = rx * std::sqrt(t);
    out = {std::max(r.left, static_cast<std::int32_t>(cx - half)), r.top,
           std::min(r.right, static_cast<std::int32_t>(cx + half)), r.bottom};
    return out.left < out.right;
  }
  // For drawing: the ellipse inscribed in the rectangle it is laid on, or
  // the description a test gives.
  bool DescribeOutline(const FrameDecoration&, const platform::WindowRect& r, platform::GciHandle,
                       OutlineDrawing& out) override {
    ++described;
    if (given) {
      out = *given;
      return out.kind != 0;
    }
    out.kind = 3;
    out.points = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}};
    return true;
  }
  const OutlineDrawing* given = nullptr;
  int built = 0, deleted = 0, described = 0;
  std::uint32_t lastFlags = 0;

 private:
  platform::WindowRect bounds_{};
};

class FakeFrameHost final : public CFrameTableHost {
 public:
  explicit FakeFrameHost(CUndoManager& log) : log_(log) {}
  CUndoManager* UndoLog() override { return &log_; }
  FrameLayoutSink* Layout() override { return &layout; }
  void MarkModified() override { ++modified; }
  bool CreateFrameTextStore(std::int16_t& number) override {
    number = next++;
    stores.insert(number);
    return true;
  }
  bool RemoveTextStore(std::int16_t number) override {
    texts.erase(number);
    return stores.erase(number) == 1;
  }
  // The stores' texts, made on first use, when a test asks for them.
  CTextStore* TextStore(std::int16_t number) override {
    if (!withTexts || stores.count(number) == 0) return nullptr;
    auto& text = texts[number];
    if (!text) text = std::make_unique<CTextStore>(nullptr, static_cast<std::uint16_t>(number), false);
    return text.get();
  }
  bool withTexts = false;
  std::map<std::int16_t, std::unique_ptr<CTextStore>> texts;
  std::int16_t MergeFieldStore(std::int32_t field) override {
    return field >= 1 && field <= mergeFields ? static_cast<std::int16_t>(100 + field) : std::int16_t{-1};
  }
  FrameOutlineLibrary* Outlines() override { return outlines; }
  EmbeddedItemView* EmbeddedItem(std::int32_t number) override { return number == itemNumber ? item : nullptr; }
  std::vector<const EmbeddedItemView*> EmbeddedItems() override {
    if (!item) return {};
    return {item};
  }
  FigureDrawingLibrary* Drawing() override { return drawing; }
  CFigureManager* Figures() override { return figures; }
  // The layout's stacking neighbours by frame and direction (0 below, 1 above).
  bool FindStackNeighbour(std::int32_t frame, int direction, std::int32_t& out) override {
    const auto it = neighbours.find({frame, direction});
    out = it == neighbours.end() ? -1 : it->second;
    return it != neighbours.end();
  }
  std::map<std::pair<std::int32_t, int>, std::int32_t> neighbours;

  RecordingLayout layout;
  EmbeddedItemView* item = nullptr;
  std::int32_t itemNumber = 0;
  FigureDrawingLibrary* drawing = nullptr;
  CFigureManager* figures = nullptr;
  std::set<std::int16_t> stores;
  std::int16_t next = 7;
  std::int32_t mergeFields = 0;
  int modified = 0;
  FrameOutlineLibrary* outlines = nullptr;

 private:
  CUndoManager& log_;
};

class FrameTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFrameReplay(owner.log, [this] { return &table; }, [] { return nullptr; });
    owner.log.SetMaxUndoCount(20);
    ASSERT_EQ(owner.log.EndStep(), 1);
    table.SetHost(&host);
  }
  std::int32_t Add(std::int16_t kind) {
    const std::int32_t index = table.AddFrame(CFrameTable::CreateFrame(kind));
    EXPECT_GE(index, 0);
    return index;
  }
  // Closes the step of the calls made since the last one.
  void Step() { ASSERT_EQ(owner.log.EndStep(), 1); }
  std::vector<std::int32_t> Positions() const {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < table.FrameCount(); ++i) out.push_back(table.GetStackPosition(i));
    return out;
  }

  TestOwner owner;
  // Outlines outlive the frames that built them.
  EllipseOutlines ellipse;
  FakeFrameHost host{owner.log};
  CFrameTable table;
};

}  // namespace mavo::ovmavo::testing
