#pragma once
// The outside drawing library as the frame layer calls it: figure pages kept
// in drawing memories, their counts and data, and the points of an ellipse.
// The control implements it over the library's entry routines; every call of
// a library that cannot be reached answers failure.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

// One drawing memory: four movable blocks the library fills. Usable only
// while all four exist.
struct DrawingMemory {
  std::array<std::vector<std::uint8_t>, 4> blocks;
  std::array<bool, 4> made{};
  [[nodiscard]] bool IsUsable() const { return made[0] && made[1] && made[2] && made[3]; }
  // All four or none.
  void Create() {
    for (auto& b : blocks) b.clear();
    made.fill(true);
  }
  void Free() {
    for (auto& b : blocks) b.clear();
    made.fill(false);
  }
};

// World coordinates of the drawing library: 1/40 mm with an offset of 16384.
[[nodiscard]] constexpr std::int32_t ToWorld(std::int32_t editor) { return editor * 2 / 5 - 16384; }
[[nodiscard]] constexpr std::int32_t FromWorld(std::int32_t world) { return (world + 16384) * 5 / 2; }

class FigureDrawingLibrary {
 public:
  // The drawing handle every other call takes; 0 when the library is missing.
  [[nodiscard]] virtual std::intptr_t CreateThread() = 0;
  virtual void DeleteThread(std::intptr_t thread) = 0;
  // The ellipse of centre and radii (world pairs as handed over) and its
  // angle word; the point at angle (1/64 degree). False when not computed.
  [[nodiscard]] virtual bool CalcEllipsePoint(std::intptr_t thread, const std::array<std::int32_t, 5>& ellipse,
                                              std::int32_t angle, std::array<std::int32_t, 2>& point) = 0;
  // 1 when the memory was prepared for that many pages.
  [[nodiscard]] virtual std::int32_t InitMemory(std::intptr_t thread, DrawingMemory& memory, std::int32_t pages) = 0;
  virtual void EraseMemory(std::intptr_t thread, DrawingMemory& memory) = 0;
  // The number of figures on a page (0-based page index as counted by the
  // memory's directory), 0 for none or on failure.
  [[nodiscard]] virtual std::int32_t PageFigureCount(std::intptr_t thread, const DrawingMemory& memory,
                                                     std::int32_t page) = 0;
  // 1 only when the memory went into / came from the stream.
  [[nodiscard]] virtual std::int32_t SaveMemory(platform::Stream& stream, std::intptr_t thread,
                                                const DrawingMemory& memory) = 0;
  [[nodiscard]] virtual std::int32_t LoadMemory(platform::Stream& stream, std::intptr_t thread,
                                                DrawingMemory& memory) = 0;
  [[nodiscard]] virtual std::int32_t LastError(std::intptr_t thread) = 0;

  // ---- One figure, at a position (0-based) of a memory's page -------------------
  // Each false when the library cannot do it; LastError then says why.
  // Its region: an inclusive world rectangle (x min, x max, y min, y max).
  [[nodiscard]] virtual bool FigureRegion(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                          std::int32_t /*position*/, std::array<std::int32_t, 4>& /*region*/) {
    return false;
  }
  // Turned by the angle (1/64 degree) about the world point.
  [[nodiscard]] virtual bool RotateFigure(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                          std::int32_t /*position*/, std::int32_t /*x*/, std::int32_t /*y*/,
                                          std::int32_t /*angle*/) {
    return false;
  }
  // Its whole data, as long as the library says it is.
  [[nodiscard]] virtual bool GetFigureData(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                           std::int32_t /*position*/, std::vector<std::uint8_t>& /*data*/) {
    return false;
  }
  // Data taken out moved by a world distance.
  [[nodiscard]] virtual bool ShiftFigureData(std::intptr_t /*thread*/, std::vector<std::uint8_t>& /*data*/,
                                             std::int32_t /*dx*/, std::int32_t /*dy*/) {
    return false;
  }
  [[nodiscard]] virtual bool OverwriteFigure(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                             std::int32_t /*position*/, const std::vector<std::uint8_t>& /*data*/) {
    return false;
  }
  // The old format's drawing data read into the memory; -1 when it cannot be.
  [[nodiscard]] virtual std::int32_t LoadOldDrawing(platform::Stream& /*stream*/, std::intptr_t /*thread*/,
                                                    DrawingMemory& /*memory*/) {
    return -1;
  }
  // The figures on a page as the figure calls number pages; 0 for none.
  [[nodiscard]] virtual std::int32_t CountFigures(std::intptr_t /*thread*/, DrawingMemory& /*memory*/,
                                                  std::int32_t /*page*/) {
    return 0;
  }
  // The figure's type (low five bits of its third byte) and data size.
  [[nodiscard]] virtual bool FigureDataSize(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                            std::int32_t /*position*/, std::int32_t& /*type*/,
                                            std::int32_t& /*size*/) {
    return false;
  }
  // Put in before the figure at the position; the later ones move up.
  [[nodiscard]] virtual bool InsertFigure(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                          std::int32_t /*position*/, const std::vector<std::uint8_t>& /*data*/) {
    return false;
  }
  // Put after the page's last figure.
  [[nodiscard]] virtual bool AppendFigure(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                          const std::vector<std::uint8_t>& /*data*/) {
    return false;
  }
  // Taken off the page; the later ones move down.
  [[nodiscard]] virtual bool CutFigure(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                       std::int32_t /*position*/) {
    return false;
  }
  // The library's mark set on the figures first..last.
  [[nodiscard]] virtual bool MarkFigures(std::intptr_t /*thread*/, DrawingMemory& /*memory*/, std::int32_t /*page*/,
                                         std::int32_t /*first*/, std::int32_t /*last*/) {
    return false;
  }

 protected:
  ~FigureDrawingLibrary() = default;
};

}  // namespace mavo::ovmavo
