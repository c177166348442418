/*
 * Draws the control's small pictures from rows of text. FindBitmap looks an id up in a static
 * table, MakeBitmap paints that entry into a fresh target, and DrawBitmapPicture blits the mask
 * and then the picture from it. The target is built anew for each draw and freed at its end, so no
 * pixels are kept between calls. ControlBitmapSize reads the table alone and paints nothing.
 */
#include "editor-control/rendering/control_bitmaps.h"

#include <memory>
#include <span>
#include <string_view>

#include "platform/graphics/blit_ops.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"

namespace mavo::ovmavo {
namespace {

// One picture in rows: '#' drawn in black, '.' left to what lies under it.
struct Picture {
  // Top-left corner of the mask in the bitmap; the picture's copy starts pictureWidth further
  // right on the same rows.
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::span<const std::string_view> rows;
};

// Anding with this keeps the 24 colour bits of the destination and clears its top byte; anding
// with kMaskDraw leaves black.
constexpr std::uint32_t kMaskKeep = 0x00FFFFFF;
constexpr std::uint32_t kMaskDraw = 0x00000000;
// Oring zero changes nothing, so the black on the screen already comes from the mask step.
constexpr std::uint32_t kInk = 0x00000000;

// Millimetres, inches, points and characters.
constexpr std::string_view kUnitMm[] = {
    "..................", "..................", "..................", "###.##...###.##...", "#..#..#..#..#..#..",
    "#..#..#..#..#..#..", "#..#..#..#..#..#..", "#..#..#..#..#..#..", "..................", "..................",
    ".................."};
constexpr std::string_view kUnitInch[] = {
    "..................", "..#...............", "..................", ".##...####........", "..#...#...#.......",
    "..#...#...#.......", "..#...#...#.......", ".###..#...#.......", "..................", "..................",
    ".................."};
constexpr std::string_view kUnitPoint[] = {
    "..................", "..................", ".............#....", "####........####..", "#...#........#....",
    "#...#........#....", "####.........#....", "#............#....", "#.............##..", "..................",
    ".................."};
constexpr std::string_view kUnitChar[] = {
    "........#.........", "..#######.........", "..#.....#.........", ".....###..........", ".....#............",
    "..#########.......", ".....#............", ".....#............", "....##............", "..................",
    ".................."};
// Linked across, up and down, and both.
constexpr std::string_view kLinkAcross[] = {
    "...............", "...............", "...............", "...............", "...#.......#...", "..##.......##..",
    ".#############.", "..##.......##..", "...#.......#...", "...............", "...............", "...............",
    "...............", "...............", "..............."};
constexpr std::string_view kLinkUpDown[] = {
    "...............", ".......#.......", "......###......", ".....#####.....", ".......#.......", ".......#.......",
    ".......#.......", ".......#.......", ".......#.......", ".......#.......", ".......#.......", ".....#####.....",
    "......###......", ".......#.......", "..............."};
constexpr std::string_view kLinkBoth[] = {
    "...............", ".......#.......", "......###......", ".....#####.....", "...#...#...#...", "..##...#...##..",
    ".#############.", "..##...#...##..", "...#...#...#...", ".......#.......", ".......#.......", ".....#####.....",
    "......###......", ".......#.......", "..............."};
// The bottom bar's menus: a triangle pointing down, and a page with its fold.
constexpr std::string_view kMenuDown[] = {"..........", "..........", "..........", "#########.", ".#######..",
                                          "..#####...", "...###....", "....#.....", "..........", ".........."};
constexpr std::string_view kMenuPage[] = {"..........", ".#####....", ".#...##...", ".#....##..", ".#.....#..",
                                          ".#.....#..", ".#.....#..", ".#.....#..", ".#######..", ".........."};

// A bitmap is two pictures wide, and its rows lie one pixel apart: the unit pictures start at 0,
// 12, 24 and 36 and are 11 high, which gives 36 + 11 = 47.
struct Bitmap {
  std::int32_t id;
  std::int32_t width;
  std::int32_t height;
  std::int32_t pictureWidth;
  // The list only refers to its elements. They live as long as the static table initialised with
  // them; a copy of a temporary Bitmap would be left without them.
  std::initializer_list<Picture> pictures;
};

const Bitmap* FindBitmap(std::int32_t id) {
  static const Bitmap kBitmaps[] = {
      {kRulerUnitBitmap, 36, 47, 18, {{0, 0, kUnitMm}, {0, 12, kUnitInch}, {0, 24, kUnitPoint}, {0, 36, kUnitChar}}},
      {kWindowLinkBitmap, 30, 48, 15, {{0, 0, kLinkAcross}, {0, 16, kLinkUpDown}, {0, 32, kLinkBoth}}},
      {kBarMenuBitmap, 20, 21, 10, {{0, 0, kMenuDown}, {0, 11, kMenuPage}}},
  };
  for (const Bitmap& b : kBitmaps) {
    if (b.id == id) return &b;
  }
  // An unknown id ends here; a found entry is static, so its pointer stays valid.
  return nullptr;
}

// The bitmap's pixels: masks keep everything but the pictures' ink, the
// pictures are black but for it.
std::unique_ptr<platform::DrawTarget> MakeBitmap(const Bitmap& b) {
  auto target = platform::MakeBitmapTarget(b.width, b.height, kMaskDraw);
  if (!target) return nullptr;
  const bool filled = target->AccessPixels([&](platform::WindowPixels& px) {
    for (const Picture& p : b.pictures) {
      for (std::int32_t row = 0; row < static_cast<std::int32_t>(p.rows.size()); ++row) {
        for (std::int32_t col = 0; col < static_cast<std::int32_t>(p.rows[row].size()); ++col) {
          const bool ink = p.rows[row][col] == '#';
          const std::int32_t y = p.y + row;
          // The right-hand copy is the farther one, so testing its column covers both writes: in
          // the 36 wide bitmap, column 17 lands at 17 and 35, the last pixel.
          if (y >= px.height || p.x + col + b.pictureWidth >= px.width) continue;
          std::uint32_t* line = px.pixels + static_cast<std::ptrdiff_t>(y) * px.stride;
          line[p.x + col] = ink ? kMaskDraw : kMaskKeep;
          line[p.x + b.pictureWidth + col] = ink ? kInk : 0u;
        }
      }
    }
  });
  // A target whose pixels could not be reached is dropped, not returned half made.
  return filled ? std::move(target) : nullptr;
}

}  // namespace

// On false, width and height keep what the caller had in them.
bool ControlBitmapSize(std::int32_t id, std::int32_t& width, std::int32_t& height) {
  const Bitmap* b = FindBitmap(id);
  if (!b) return false;
  width = b->width;
  height = b->height;
  return true;
}

bool DrawBitmapPicture(platform::DeviceContext& dc, std::int32_t id, const platform::WindowRect& mask, std::int32_t x,
                       std::int32_t y) {
  const Bitmap* b = FindBitmap(id);
  if (!b || mask.IsEmpty()) return false;
  std::unique_ptr<platform::DrawTarget> bitmap = MakeBitmap(*b);
  if (!bitmap) return false;
  // The context works on the bitmap by pointer; declared after it, it is destroyed first.
  platform::DeviceContext source(bitmap.get());
  const std::int32_t w = mask.Width(), h = mask.Height();
  // The mask must go first: it blackens the ink's pixels and spares the rest, and the or then adds
  // the picture. The picture is read at mask.left + w, so the mask must be exactly one picture
  // wide: for the second link mark (left 0, top 16, width 15) the blits read from (0, 16) and (15,
  // 16).
  return dc.BitBlt(x, y, w, h, source, mask.left, mask.top, platform::kBlitSourceAnd) &&
         dc.BitBlt(x, y, w, h, source, mask.left + w, mask.top, platform::kBlitSourcePaint);
}

}  // namespace mavo::ovmavo
