#include "platform/makers/figure_ellipse_library.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/makers/maker_handles.h"

namespace mavo::platform {
namespace {

constexpr char kFigureLibraryName[] = "ovfdm.dll";
constexpr double kPi = 3.14159265358979323846;

struct Thread {};

MakerHandles<Thread>& Threads() {
  static MakerHandles<Thread> threads;
  return threads;
}

std::int32_t Clamped(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// () -> handle
std::intptr_t CreateThread(const std::intptr_t*, std::size_t) { return Threads().Open(); }

// (handle)
std::intptr_t DeleteThread(const std::intptr_t* a, std::size_t) {
  static_cast<void>(Threads().Close(a[0]));  // the call answers nothing
  return 0;
}

// (handle, ellipse: centre x, y, radii, angle word; origin x, y; scales in
// percent) -> 1, the centre and radii scaled about the origin in place.
std::intptr_t ExpandFigure(const std::intptr_t* a, std::size_t) {
  auto* e = reinterpret_cast<std::int32_t*>(a[1]);
  if (!Threads().Find(a[0]) || !e) return 0;
  const std::int64_t ox = static_cast<std::int32_t>(a[2]), oy = static_cast<std::int32_t>(a[3]);
  const std::int64_t sx = static_cast<std::int32_t>(a[4]), sy = static_cast<std::int32_t>(a[5]);
  e[0] = Clamped(ox + (e[0] - ox) * sx / 100);
  e[1] = Clamped(oy + (e[1] - oy) * sy / 100);
  e[2] = Clamped(std::int64_t{e[2]} * sx / 100);
  e[3] = Clamped(std::int64_t{e[3]} * sy / 100);
  return 1;
}

// (handle, ellipse, angle in 1/64 degree, out point): the point of the
// ellipse at the angle, 0 degrees at the right end, 90 below the centre.
std::intptr_t EllipsePoint(const std::intptr_t* a, std::size_t) {
  const auto* e = reinterpret_cast<const std::int32_t*>(a[1]);
  auto* point = reinterpret_cast<std::int32_t*>(a[3]);
  if (!Threads().Find(a[0]) || !e || !point) return 0;
  const double t = static_cast<double>(static_cast<std::int32_t>(a[2])) / 64.0 * kPi / 180.0;
  point[0] = Clamped(e[0] + std::llround(e[2] * std::cos(t)));
  point[1] = Clamped(e[1] + std::llround(e[3] * std::sin(t)));
  return 0;
}

constexpr MakerExport kExports[] = {
    {"FDM_createThread", &CreateThread},
    {"FDM_deleteThread", &DeleteThread},
    {"FDM_expandFig", &ExpandFigure},
    {"FDM_calcEllipPoint", &EllipsePoint},
};

constexpr MakerLibraryImage kImage{kFigureLibraryName, kExports};

}  // namespace

const MakerLibraryImage& FigureEllipseLibraryImage() { return kImage; }

}  // namespace mavo::platform
