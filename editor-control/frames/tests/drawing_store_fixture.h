#pragma once
// A least drawing store in place of the outside drawing library: a memory's
// first block is a page count, a second word, a directory of 6-byte entries
// (figure count u16, data offset u32) and the drawing data; its third block
// names the memory, so that its figures follow it when the block handles are
// moved to another place, as a library's data lives in the blocks; saving
// writes the four blocks with their lengths into the stream. Ellipse points
// are computed from centre and radii.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>
#include <algorithm>
#include <numbers>
#include <optional>
#include <utility>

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
    Name(memory, nextName++);
    return 1;
  }
  void EraseMemory(std::intptr_t, DrawingMemory& memory) override {
    ++erased;
    const std::uint64_t key = KeyOf(memory);
    for (auto& b : memory.blocks) b.clear();
    for (auto& [where, list] : pages) {
      if (where.first == key) list.clear();
    }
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
    // The memory's figures follow, when it has any.
    std::vector<std::uint8_t> figs;
    std::uint32_t count = 0;
    for (const auto& [where, list] : pages) {
      if (where.first != KeyOf(memory) || list.empty()) continue;
      ++count;
      Put32(figs, static_cast<std::uint32_t>(where.second));
      Put32(figs, static_cast<std::uint32_t>(list.size()));
      for (const Figure& f : list) {
        Put32(figs, static_cast<std::uint32_t>(f.size()));
        figs.insert(figs.end(), f.begin(), f.end());
      }
    }
    if (count == 0) return 1;
    return stream.Write(&count, 4) == platform::S_OK &&
                   stream.Write(figs.data(), static_cast<std::uint32_t>(figs.size())) == platform::S_OK
               ? 1
               : 0;
  }
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v);
    out.insert(out.end(), b, b + 4);
  }
  std::int32_t LoadMemory(platform::Stream& stream, std::intptr_t, DrawingMemory& memory) override {
    // The memory keeps its own name; the stream's is the one it was saved from.
    const std::uint32_t own = NameOf(memory);
    bool blocksRead = true;
    for (auto& block : memory.blocks) {
      std::uint32_t size = 0, read = 0;
      if (stream.Read(&size, 4, &read) != platform::S_OK || read != 4 || size > (1u << 24)) {
        blocksRead = false;
        break;
      }
      block.resize(size);
      if (size != 0 && (stream.Read(block.data(), size, &read) != platform::S_OK || read != size)) {
        blocksRead = false;
        break;
      }
    }
    Name(memory, own != 0 ? own : nextName++);
    if (!blocksRead) return 0;
    std::uint32_t count = 0, read = 0;
    if (stream.Read(&count, 4, &read) != platform::S_OK || read == 0) return 1;
    const auto next = [&](std::uint32_t& v) { return stream.Read(&v, 4, &read) == platform::S_OK && read == 4; };
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t page = 0, n = 0;
      if (!next(page) || !next(n) || n > 4096) return 0;
      auto& list = Page(memory, static_cast<std::int32_t>(page));
      list.clear();
      for (std::uint32_t j = 0; j < n; ++j) {
        std::uint32_t size = 0;
        if (!next(size) || size > (1u << 20)) return 0;
        Figure f(size);
        if (size != 0 && (stream.Read(f.data(), size, &read) != platform::S_OK || read != size)) return 0;
        list.push_back(std::move(f));
      }
    }
    return 1;
  }
  // The old format's drawing data is written as SaveMemory writes.
  std::int32_t LoadOldDrawing(platform::Stream& stream, std::intptr_t thread, DrawingMemory& memory) override {
    return LoadMemory(stream, thread, memory) == 1 ? 1 : -1;
  }
  std::int32_t LastError(std::intptr_t) override { return -7; }

  // Figures, per memory and page in drawing order: a flags word (bit 14 the
  // mark), the type byte, a spare byte, then the region as four
  // little-endian words; an image's head is longer.
  using Region = std::array<std::int32_t, 4>;
  using Figure = std::vector<std::uint8_t>;
  static Figure MakeFigure(const Region& region, std::uint8_t type = 1, std::size_t size = 20) {
    Figure f(std::max<std::size_t>(size, 20), 0);
    f[2] = type;
    for (int i = 0; i < 4; ++i) platform::PutLe32(f.data() + 4 + 4 * i, static_cast<std::uint32_t>(region[static_cast<std::size_t>(i)]));
    return f;
  }
  static Region RegionOf(const Figure& f) {
    Region r{};
    for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(platform::GetLe32(f.data() + 4 + 4 * i));
    return r;
  }
  std::vector<Figure>& Page(const DrawingMemory& memory, std::int32_t page) { return pages[{KeyOf(memory), page}]; }
  // A memory the store prepared goes by the name in its third block; one it
  // never saw by its address.
  static std::uint32_t NameOf(const DrawingMemory& memory) {
    const auto& b = memory.blocks[2];
    return b.size() == 4 ? platform::GetLe32(b.data()) : 0;
  }
  static void Name(DrawingMemory& memory, std::uint32_t name) {
    memory.blocks[2].assign(4, 0);
    platform::PutLe32(memory.blocks[2].data(), name);
  }
  static std::uint64_t KeyOf(const DrawingMemory& memory) {
    const std::uint32_t name = NameOf(memory);
    return name != 0 ? (std::uint64_t{1} << 63 | name) : reinterpret_cast<std::uintptr_t>(&memory);
  }
  void PutFigure(const DrawingMemory& memory, std::int32_t page, std::int32_t position, const Region& region) {
    auto& p = Page(memory, page);
    if (static_cast<std::size_t>(position) < p.size()) {
      p[static_cast<std::size_t>(position)] = MakeFigure(region);
    } else {
      p.push_back(MakeFigure(region));
    }
  }
  Figure* At(const DrawingMemory& memory, std::int32_t page, std::int32_t position) {
    auto it = pages.find({KeyOf(memory), page});
    if (it == pages.end() || position < 0 || static_cast<std::size_t>(position) >= it->second.size()) return nullptr;
    return &it->second[static_cast<std::size_t>(position)];
  }
  std::optional<Region> FigureAt(const DrawingMemory& memory, std::int32_t page, std::int32_t position) {
    const Figure* f = At(memory, page, position);
    if (!f) return std::nullopt;
    return RegionOf(*f);
  }
  bool FigureRegion(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    std::array<std::int32_t, 4>& region) override {
    const Figure* f = At(memory, page, position);
    if (f) region = RegionOf(*f);
    return f != nullptr;
  }
  // A quarter turn (5760) or three (17280) about the point, as the y axis
  // runs down the page.
  bool RotateFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position, std::int32_t x,
                    std::int32_t y, std::int32_t angle) override {
    Figure* f = At(memory, page, position);
    if (!f || (angle != 5760 && angle != 17280)) return false;
    const Region r = RegionOf(*f);
    const int sign = angle == 5760 ? 1 : -1;
    const std::int32_t x1 = x - sign * (r[2] - y), x2 = x - sign * (r[3] - y);
    const std::int32_t y1 = y + sign * (r[0] - x), y2 = y + sign * (r[1] - x);
    const Region turned{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
    for (int i = 0; i < 4; ++i) platform::PutLe32(f->data() + 4 + 4 * i, static_cast<std::uint32_t>(turned[static_cast<std::size_t>(i)]));
    ++rotations;
    angles.push_back(angle);
    return true;
  }
  bool GetFigureData(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                     std::vector<std::uint8_t>& data) override {
    const Figure* f = At(memory, page, position);
    if (!f) return false;
    data = *f;
    return true;
  }
  bool ShiftFigureData(std::intptr_t, std::vector<std::uint8_t>& data, std::int32_t dx, std::int32_t dy) override {
    if (data.size() < 20) return false;
    const std::int32_t d[4] = {dx, dx, dy, dy};
    for (int i = 0; i < 4; ++i) {
      const auto v = static_cast<std::int32_t>(platform::GetLe32(data.data() + 4 + 4 * i));
      platform::PutLe32(data.data() + 4 + 4 * i, static_cast<std::uint32_t>(v + d[i]));
    }
    return true;
  }
  bool OverwriteFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                       const std::vector<std::uint8_t>& data) override {
    Figure* f = At(memory, page, position);
    if (!f || data.size() < 20) return false;
    *f = data;
    return true;
  }
  std::int32_t CountFigures(std::intptr_t, DrawingMemory& memory, std::int32_t page) override {
    const auto it = pages.find({KeyOf(memory), page});
    return it == pages.end() ? 0 : static_cast<std::int32_t>(it->second.size());
  }
  bool FigureDataSize(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                      std::int32_t& type, std::int32_t& size) override {
    const Figure* f = At(memory, page, position);
    if (!f) return false;
    type = (*f)[2] & 0x1F;
    size = static_cast<std::int32_t>(f->size()) - understatedBy;
    return true;
  }
  bool InsertFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position,
                    const std::vector<std::uint8_t>& data) override {
    auto& p = Page(memory, page);
    if (!memory.IsUsable() || data.size() < 20 || position < 0 || static_cast<std::size_t>(position) > p.size()) return false;
    if (insertsBeforeFailure == 0) return false;
    if (insertsBeforeFailure > 0) --insertsBeforeFailure;
    p.insert(p.begin() + position, data);
    return true;
  }
  bool AppendFigure(std::intptr_t thread, DrawingMemory& memory, std::int32_t page,
                    const std::vector<std::uint8_t>& data) override {
    return InsertFigure(thread, memory, page, CountFigures(thread, memory, page), data);
  }
  bool CutFigure(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t position) override {
    auto& p = Page(memory, page);
    if (position < 0 || static_cast<std::size_t>(position) >= p.size()) return false;
    p.erase(p.begin() + position);
    return true;
  }
  bool MarkFigures(std::intptr_t, DrawingMemory& memory, std::int32_t page, std::int32_t first,
                   std::int32_t last) override {
    for (std::int32_t i = first; i <= last; ++i) {
      Figure* f = At(memory, page, i);
      if (!f) return false;
      platform::PutLe16(f->data(), static_cast<std::uint16_t>(platform::GetLe16(f->data()) | 0x4000));
    }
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
  std::vector<std::int32_t> angles;
  // Bytes the size a figure's data is said to have falls short of its data.
  std::int32_t understatedBy = 0;
  // Inserts that succeed before one fails; -1 never.
  int insertsBeforeFailure = -1;
  std::uint32_t nextName = 1;
  std::map<std::pair<std::uint64_t, std::int32_t>, std::vector<Figure>> pages;
};

}  // namespace mavo::ovmavo::testing
