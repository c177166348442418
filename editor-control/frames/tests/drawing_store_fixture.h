#pragma once
// A least drawing store in place of the outside drawing library: a memory's
// first block is a page count, a second word, a directory of 6-byte entries
// (figure count u16, data offset u32) and the drawing data; saving writes
// the four blocks with their lengths into the stream. Ellipse points are
// computed from centre and radii.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>
#include <algorithm>
#include <numbers>

#include "editor-control/frames/figure_drawing_library.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::testing {

class LeastDrawingStore final : public FigureDrawingLibrary {
 public:
  std::intptr_t CreateThread() override {
    ++threads;
    return missing ? 0 : 77;
  }
  void DeleteThread(std::intptr_t) override { --threads; }
  bool CalcEllipsePoint(std::intptr_t, const std::array<std::int32_t, 5>& e, std::int32_t angle,
                        std::array<std::int32_t, 2>& point) override {
    const double a = angle / 64.0 * std::numbers::pi / 180.0;
    point = {static_cast<std::int32_t>(std::lround(e[0] + e[2] * std::cos(a))),
             static_cast<std::int32_t>(std::lround(e[1] + e[3] * std::sin(a)))};
    return true;
  }
  std::int32_t InitMemory(std::intptr_t, DrawingMemory& memory, std::int32_t pages) override {
    if (!memory.IsUsable() || failInit) return 0;
    memory.blocks[0] = Directory(std::vector<std::uint16_t>(static_cast<std::size_t>(pages), 0), {});
    return 1;
  }
  void EraseMemory(std::intptr_t, DrawingMemory& memory) override {
    ++erased;
    for (auto& b : memory.blocks) b.clear();
  }
  std::int32_t PageFigureCount(std::intptr_t, const DrawingMemory& memory, std::int32_t page) override {
    const auto& b = memory.blocks[0];
    if (b.size() < 4 || page < 0 || page >= platform::GetLe16(b.data())) return 0;
    const std::size_t at = 4 + 6 * static_cast<std::size_t>(page);
    return at + 2 <= b.size() ? platform::GetLe16(b.data() + at) : 0;
  }
  std::int32_t SaveMemory(platform::Stream& stream, std::intptr_t, const DrawingMemory& memory) override {
    if (failSave) return 0;
    for (const auto& block : memory.blocks) {
      const auto size = static_cast<std::uint32_t>(block.size());
      if (stream.Write(&size, 4) != platform::S_OK) return 0;
      if (size != 0 && stream.Write(block.data(), size) != platform::S_OK) return 0;
    }
    return 1;
  }
  std::int32_t LoadMemory(platform::Stream& stream, std::intptr_t, DrawingMemory& memory) override {
    for (auto& block : memory.blocks) {
      std::uint32_t size = 0, read = 0;
      if (stream.Read(&size, 4, &read) != platform::S_OK || read != 4 || size > (1u << 24)) return 0;
      block.resize(size);
      if (size != 0 && (stream.Read(block.data(), size, &read) != platform::S_OK || read != size)) return 0;
    }
    return 1;
  }
  std::int32_t LastError(std::intptr_t) override { return -7; }

  // Figures: their region is all their data, four little-endian words.
  using Region = std::array<std::int32_t, 4>;
  void PutFigure(const DrawingMemory& memory, std::int32_t page, std::int32_t position, const Region& region) {
    figures[{&memory, page, position}] = region;
  }
  const Region* FigureAt(const DrawingMemory& memory, std::int32_t page, std::int32_t position) const {
    const auto it = figures.find({&memory, page, position});
    return it == figures.end() ? nullptr : &it->second;
  }
  bool FigureRegion(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    std::array<std::int32_t, 4>& region) override {
    const Region* r = FigureAt(memory, page, position);
    if (r) region = *r;
    return r != nullptr;
  }
  // A quarter turn (5760) or three (17280) about the point, as the y axis
  // runs down the page.
  bool RotateFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position, std::int32_t x,
                    std::int32_t y, std::int32_t angle) override {
    auto it = figures.find({&memory, page, position});
    if (it == figures.end() || (angle != 5760 && angle != 17280)) return false;
    Region& r = it->second;
    const int sign = angle == 5760 ? 1 : -1;
    const std::int32_t x1 = x - sign * (r[2] - y), x2 = x - sign * (r[3] - y);
    const std::int32_t y1 = y + sign * (r[0] - x), y2 = y + sign * (r[1] - x);
    r = {std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    ++rotations;
    return true;
  }
  bool GetFigureData(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                     std::vector<std::uint8_t>& data) override {
    const Region* r = FigureAt(memory, page, position);
    if (!r) return false;
    data.assign(16, 0);
    for (int i = 0; i < 4; ++i) platform::PutLe32(data.data() + 4 * i, static_cast<std::uint32_t>((*r)[i]));
    return true;
  }
  bool ShiftFigureData(std::intptr_t, std::vector<std::uint8_t>& data, std::int32_t dx, std::int32_t dy) override {
    if (data.size() != 16) return false;
    const std::int32_t d[4] = {dx, dx, dy, dy};
    for (int i = 0; i < 4; ++i) {
      const auto v = static_cast<std::int32_t>(platform::GetLe32(data.data() + 4 * i));
      platform::PutLe32(data.data() + 4 * i, static_cast<std::uint32_t>(v + d[i]));
    }
    return true;
  }
  bool OverwriteFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                       const std::vector<std::uint8_t>& data) override {
    auto it = figures.find({&memory, page, position});
    if (it == figures.end() || data.size() != 16) return false;
    for (int i = 0; i < 4; ++i) it->second[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(platform::GetLe32(data.data() + 4 * i));
    return true;
  }

  // A first block of those page counts and that drawing data.
  static std::vector<std::uint8_t> Directory(const std::vector<std::uint16_t>& counts,
                                             const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> b(4 + 6 * counts.size());
    platform::PutLe16(b.data(), static_cast<std::uint16_t>(counts.size()));
    for (std::size_t i = 0; i < counts.size(); ++i) {
      platform::PutLe16(b.data() + 4 + 6 * i, counts[i]);
      platform::PutLe32(b.data() + 6 + 6 * i, static_cast<std::uint32_t>(100 + i));
    }
    b.insert(b.end(), data.begin(), data.end());
    return b;
  }

  bool missing = false;
  bool failInit = false;
  bool failSave = false;
  int threads = 0;
  int erased = 0;
  int rotations = 0;
  std::map<std::tuple<const DrawingMemory*, std::int32_t, std::int32_t>, Region> figures;
};

}  // namespace mavo::ovmavo::testing
