/*
 * Drives canvases over bitmaps, a window and recordings, and checks the pixels drawn, the state of
 * the device context and the log of library calls. Where calls are counted, the log is cleared
 * before the step under test so that set-up does not add to the count. Pens, brushes, fonts and
 * modes take a final argument that picks the device context (0) or the library (1). Each side's
 * selections are undone by restores carrying the same argument, and a restore with nothing left to
 * undo returns 0.
 */
#include "editor-control/rendering/gci_canvas.h"
#include "editor-control/rendering/tests/canvas_test_support.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/storage/tests/scratch_path.h"
#include "platform/window/window_image.h"
#include "platform/window/window_system.h"
#include "platform/window/tests/window_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace mavo::ovmavo {
namespace {

using platform::DeviceContext;

// Converting a size takes one LPtoDP call for the value and a second for the origin, unless the
// origin is cached. The call count therefore shows whether the cache survived. In layout units
// 2540 is 96 pixels, so 254 is 9.6 and comes out as 10.
TEST(CanvasTest, UnchangedResolutionMakesNoLibraryCallAndKeepsTheCachedOrigin) {
  LoggedCanvas t;
  ASSERT_EQ(t.canvas.SetUnit(kUnitLayout), 1);
  std::int32_t v[2] = {2540, 2540};
  EXPECT_TRUE(t.canvas.LPtoDPSize(v));
  EXPECT_EQ(v[0], 96);
  t.log.clear();
  ASSERT_EQ(t.canvas.SetUnit(kUnitLayout), 1);
  EXPECT_EQ(t.Count("SetResolution"), 0u);
  // The current resolution is read once and found equal, which is why no set follows.
  EXPECT_EQ(t.Count("GetResolution"), 1u);
  std::int32_t w[2] = {254, 0};
  EXPECT_TRUE(t.canvas.LPtoDPSize(w));
  EXPECT_EQ(t.Count("LPtoDP"), 1u);  // the origin was still cached
  EXPECT_EQ(w[0], 10);
  // The pixel unit differs from the layout unit, so this time the resolution is written. It maps
  // one to one, and the 10 left in w stays 10 below.
  ASSERT_EQ(t.canvas.SetUnit(kUnitPixel), 1);
  EXPECT_EQ(t.Count("SetResolution 1 1 1 1 1"), 1u);
  t.log.clear();
  EXPECT_TRUE(t.canvas.LPtoDPSize(w));
  EXPECT_EQ(t.Count("LPtoDP"), 2u);  // a new record drops it
  EXPECT_EQ(w[0], 10);
}

TEST(CanvasTest, ScaleIsPassedAsPerMilleAndReadBack) {
  LoggedCanvas t;
  ASSERT_EQ(t.canvas.SetScale(1500, 750, 0), 1);
  // Each factor goes to the library as a fraction over 1000, here 1500/1000 across and 750/1000
  // down.
  EXPECT_EQ(t.Count("SetScale 1500 1000 750 1000 0"), 1u);
  std::int32_t scale[2] = {};
  ASSERT_EQ(t.canvas.GetScale(scale), 1);
  EXPECT_EQ(scale[0], 1500);
  EXPECT_EQ(scale[1], 750);
  // An integer pixel unit doubles at scale 2000.
  ASSERT_EQ(t.canvas.SetUnit(kUnitPixel), 1);
  ASSERT_EQ(t.canvas.SetScale(2000, 1000, 0), 1);
  GciPoint p{5, 5};
  EXPECT_TRUE(t.canvas.LPtoDP(&p));
  EXPECT_EQ(p, (GciPoint{10, 5}));
}

TEST(CanvasTest, InclusiveClipsWidenOnlyTheLibraryRectangle) {
  LoggedCanvas t;
  auto target = platform::MakeBitmapTarget(100, 100, kWhite);
  DeviceContext dc(target.get());
  ASSERT_EQ(t.canvas.AttachDC(&dc), 1);
  const GciRect rect{10, 20, 30, 40};
  // The last argument makes the right and bottom edges inclusive. The library is given 31 and 41
  // for them, while the clip box of the device context keeps 30 and 40.
  ASSERT_EQ(t.canvas.PushClipDeviceRect(&rect, 0, kClipBoth, 1), 1);
  EXPECT_EQ(t.Count("SetClipRect 10 20 31 41 0"), 1u);
  GciRect box;
  EXPECT_TRUE(dc.GetClipBox(box));
  EXPECT_EQ(box, rect);
  ASSERT_EQ(t.canvas.PopClip(kClipBoth), 1);
  EXPECT_EQ(t.canvas.PopClip(kClipBoth), 0);  // nothing left to pop
  // dc is destroyed before t, being declared after it, so the canvas lets go of it here.
  EXPECT_TRUE(t.canvas.DetachDC());

  // Without a device context a device target falls back to the library clip.
  t.log.clear();
  ASSERT_EQ(t.canvas.PushClipDeviceRect(&rect, 0, kClipDevice, 0), 1);
  EXPECT_EQ(t.Count("SetClipRect 10 20 30 40 0"), 1u);
  ASSERT_EQ(t.canvas.PopClip(kClipDevice), 1);
  // The log was not cleared after the push, so the two calls are the push and the pop that puts
  // the former clip back.
  EXPECT_EQ(t.Count("SetClipRect"), 2u);
}

// The clip's right and bottom edges are exclusive: of a fill from 5 to 40, pixel 19 is painted and
// pixel 20 stays white. After the pop the same rectangle reaches pixel 30.
TEST(CanvasTest, ClipLimitsWhatTheLibraryPathDraws) {
  LoggedCanvas t(50, 50);
  const GciRect clip{0, 0, 20, 20};
  EXPECT_TRUE(t.canvas.PushClipRect(&clip, 0, kClipLibrary, 0));
  const GciRect fill{5, 5, 40, 40};
  EXPECT_TRUE(t.canvas.FillRect(&fill, 0x0000FF, 0, 0, 1));
  EXPECT_TRUE(t.canvas.PopClip(kClipLibrary));
  EXPECT_EQ(t.Pixel(19, 19), 0x0000FFu);
  EXPECT_EQ(t.Pixel(20, 20), kWhite);
  EXPECT_TRUE(t.canvas.FillRect(&fill, 0x00FF00, 0, 0, 1));
  EXPECT_EQ(t.Pixel(30, 30), 0x00FF00u);
}

// Two specs made here differ only through the size, so equal sizes give specs the cache treats as
// unchanged.
CharFontSpec SpecOfSize(std::int32_t size) {
  CharFontSpec spec;
  spec.format.size = size;
  spec.font.height = size;
  return spec;
}

TEST(CanvasTest, FontCacheHoldsFiveFontsAndRefreshesChangedOnes) {
  LoggedCanvas t;
  for (int key = 0; key < 5; ++key) {
    const CharFontSpec spec = SpecOfSize(100 + key);
    EXPECT_TRUE(t.canvas.CacheFont(key, &spec)) << key;
  }
  // A full cache refuses a new key instead of dropping an older font, so the count stays at five
  // and key 5 cannot be selected.
  const CharFontSpec sixth = SpecOfSize(900);
  EXPECT_FALSE(t.canvas.CacheFont(5, &sixth));
  EXPECT_EQ(t.canvas.CachedFontCount(), 5u);
  EXPECT_EQ(t.canvas.SelectCachedFont(5), 0);

  t.log.clear();
  // Key 2 was filled with size 100 + 2, so this spec equals the cached one and no font is made.
  // The changed spec after it deletes the old font and creates one in its place.
  const CharFontSpec same = SpecOfSize(102);
  EXPECT_TRUE(t.canvas.CacheFont(2, &same));
  EXPECT_EQ(t.Count("CreateFont"), 0u);
  const CharFontSpec changed = SpecOfSize(777);
  EXPECT_TRUE(t.canvas.CacheFont(2, &changed));
  EXPECT_EQ(t.Count("Delete"), 1u);
  EXPECT_EQ(t.Count("CreateFont"), 1u);

  // A cached font survives its restore.
  ASSERT_EQ(t.canvas.SelectCachedFont(2), 1);
  t.log.clear();
  EXPECT_TRUE(t.canvas.RestoreCachedFont());
  EXPECT_EQ(t.Count("Delete"), 0u);
  EXPECT_TRUE(t.canvas.ReleaseCachedFont(2));
  EXPECT_FALSE(t.canvas.ReleaseCachedFont(2));
  EXPECT_EQ(t.canvas.CachedFontCount(), 4u);
  EXPECT_TRUE(t.canvas.ReleaseAllCachedFonts());
  EXPECT_EQ(t.canvas.CachedFontCount(), 0u);
}

// Gives each test a 60 by 40 window and a canvas attached to the window's device context. Members
// are destroyed in reverse order, so canvas_ goes before the dc_ it was attached to.
class WindowCanvasTest : public platform::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window_ = Make(platform::HWND(), 0, {0, 0, 60, 40});
    ASSERT_TRUE(window_);
    dc_ = DeviceContext::ForWindow(window_);
    ASSERT_TRUE(canvas_.Create(nullptr, nullptr));
    ASSERT_EQ(canvas_.AttachDC(dc_.get()), 1);
  }
  // Detaching comes before the base class tears down, while the window and its device context are
  // still there.
  void TearDown() override {
    EXPECT_TRUE(canvas_.DetachDC());
    WindowTest::TearDown();
  }
  std::vector<std::uint32_t> Image() { return ImageOf(window_); }
  platform::HWND window_;
  std::unique_ptr<DeviceContext> dc_;
  CGciCanvas canvas_;
};

// Line type 9 has no style of its own and falls back to solid. A set nullPen wins over the line
// type: type 1 would be a dotted pen but becomes the null pen, which still reports its width and
// colour.
TEST_F(WindowCanvasTest, PenLineTypesBecomeWindowStyles) {
  struct Case {
    std::int32_t lineType;
    std::int32_t nullPen;
    int style;
  } cases[] = {{0, 0, platform::kPenSolid}, {1, 0, platform::kPenDot},    {2, 0, platform::kPenDash},
               {3, 0, platform::kPenDashDot}, {4, 0, platform::kPenDashDotDot}, {9, 0, platform::kPenSolid},
               {1, 1, platform::kPenNull}};
  const platform::GdiObject original = dc_->CurrentPen();
  for (const auto& c : cases) {
    CGciPen pen(c.lineType, 3, 0x123456);
    pen.nullPen = c.nullPen;
    ASSERT_EQ(canvas_.SelectPen(&pen, 0), 1);
    // The handle is kept from before the restore, as it is needed afterwards to show that the pen
    // made for the selection no longer exists.
    const platform::GdiObject made = dc_->CurrentPen();
    int style = -1, width = 0;
    platform::GciColor colour = 0;
    ASSERT_TRUE(platform::GetPenInfo(made, &style, &width, &colour));
    EXPECT_EQ(style, c.style) << c.lineType;
    EXPECT_EQ(width, 3);
    EXPECT_EQ(colour, 0x123456u);
    ASSERT_EQ(canvas_.RestorePen(0), 1);
    EXPECT_EQ(dc_->CurrentPen(), original);
    EXPECT_FALSE(platform::IsGdiObject(made));  // the restore deleted it
  }
  EXPECT_EQ(canvas_.RestorePen(0), 0);
}

// An unknown operation such as 77 falls back to the copy mix. The second member of the mode picks
// the background: 0 gives opaque, 1 transparent.
TEST_F(WindowCanvasTest, ModesMapToMixesAndComeBackOnRestore) {
  struct Case {
    std::int32_t rop;
    int mix;
  } cases[] = {{kRopXor, platform::kMixXorPen},     {kRopAnd, platform::kMixMaskPen}, {kRopAndAlias, platform::kMixMaskPen},
               {kRopOr, platform::kMixMergePen},    {kRopCopy, platform::kMixCopyPen}, {77, platform::kMixCopyPen}};
  for (const auto& c : cases) {
    const CGciMode mode{c.rop, 0, 0, 0x112233};
    ASSERT_EQ(canvas_.SetMode(&mode, 0), 1);
    EXPECT_EQ(dc_->GetROP2(), c.mix) << c.rop;
    EXPECT_EQ(dc_->GetBkMode(), platform::kBkOpaque);
    EXPECT_EQ(dc_->GetBkColor(), 0x112233u);
    ASSERT_EQ(canvas_.RestoreMode(0), 1);
    EXPECT_EQ(dc_->GetROP2(), platform::kMixCopyPen);
  }
  // 136 replaced by the next mode is saved, and restored, as 255: still the mask mix.
  const CGciMode mask{kRopAnd, 1, 0, kWhite};
  ASSERT_EQ(canvas_.SetMode(&mask, 0), 1);
  ASSERT_EQ(canvas_.SetMode(&kCopyMode, 0), 1);
  ASSERT_EQ(canvas_.RestoreMode(0), 1);
  EXPECT_EQ(dc_->GetROP2(), platform::kMixMaskPen);
  EXPECT_EQ(dc_->GetBkMode(), platform::kBkTransparent);
  // Two modes were set, so this second restore takes off the mask mode and the third finds
  // nothing.
  ASSERT_EQ(canvas_.RestoreMode(0), 1);
  EXPECT_EQ(canvas_.RestoreMode(0), 0);
}

// Xor with the same value twice cancels out: 0x204080 with 0xFBFFFF gives 0xDBBF7F, and once more
// gives 0x204080. Both paths draw in each pass, so the image returns only if each repeats exactly
// the pixels of its first pass.
TEST_F(WindowCanvasTest, XorDrawnTwiceGivesTheWindowImageBack) {
  EXPECT_TRUE(canvas_.SetUnit(kUnitPixel));
  platform::FillWindowRect(window_, {0, 0, 60, 40}, 0x204080);
  platform::FillWindowRect(window_, {10, 5, 50, 30}, 0x00FFFF);
  const auto before = Image();
  const CGciMode xorMode{kRopXor, 1, 0, kWhite};
  const CGciPen pen(2, 1, kWhite);
  const CGciBrush brush(0xFBFFFF);
  const GciRect box{5, 5, 40, 35};
  for (int pass = 0; pass < 2; ++pass) {
    for (int useLibrary : {0, 1}) {
      EXPECT_TRUE(canvas_.SetMode(&xorMode, useLibrary));
      EXPECT_TRUE(canvas_.SelectPen(&pen, useLibrary));
      EXPECT_TRUE(canvas_.SelectBrush(&brush, useLibrary));
      EXPECT_TRUE(canvas_.DrawLine(0, 0, 59, 39, useLibrary));
      EXPECT_TRUE(canvas_.DrawRectangle(&box, useLibrary));
      // The restores run in the reverse order of the selects, so each one finds its own entry on
      // top.
      EXPECT_TRUE(canvas_.RestoreBrush(useLibrary));
      EXPECT_TRUE(canvas_.RestorePen(useLibrary));
      EXPECT_TRUE(canvas_.RestoreMode(useLibrary));
    }
    if (pass == 0) {
      // Without this check, drawing nothing at all would also satisfy the final comparison.
      EXPECT_NE(Image(), before);
    }
  }
  EXPECT_EQ(Image(), before);
}

TEST_F(WindowCanvasTest, LibraryModeSetsOnlyTheValuesThatDiffer) {
  std::vector<std::string> log;
  platform::GciSetCallLog(canvas_.GetHandle(), &log);
  ASSERT_EQ(canvas_.SetMode(&kCopyMode, 1), 1);
  // Counts the log entries that begin with "Set", leaving out the reads made for the comparison.
  auto sets = [&] {
    std::size_t n = 0;
    for (const auto& l : log) n += l.rfind("Set", 0) == 0 ? 1 : 0;
    return n;
  };
  EXPECT_EQ(sets(), 0u);
  log.clear();
  const CGciMode xorMode{kRopXor, 1, 0, kWhite};
  ASSERT_EQ(canvas_.SetMode(&xorMode, 1), 1);
  // Only the raster operation differs from the copy mode already in force, so the other three
  // values are read but not written.
  EXPECT_EQ(sets(), 1u);
  EXPECT_EQ(log.size(), 5u);  // four reads, one write
  log.clear();
  ASSERT_EQ(canvas_.RestoreMode(1), 1);
  // Unlike setting a mode, restoring one writes all four values without comparing them first.
  EXPECT_EQ(sets(), 4u);
  std::int32_t rop = 0;
  ASSERT_TRUE(platform::GciGetRasterOp(canvas_.GetHandle(), &rop));
  EXPECT_EQ(rop, kRopCopy);
  // The canvas outlives this function but log does not, so the library must stop writing to it.
  platform::GciSetCallLog(canvas_.GetHandle(), nullptr);
}

TEST(CanvasTest, EverySelectIsPairedAndARefusedObjectStillBalances) {
  LoggedCanvas t;
  const GciRect rect{1, 1, 20, 20};
  EXPECT_TRUE(t.canvas.FillRect(&rect, 0x00FF00, 0, 1, 1));
  // The second Select puts the former brush back before Delete, so the brush is no longer selected
  // when it is destroyed.
  const std::vector<std::string> order = {"CreateBrush", "Select", "SetOutline", "SetPolyFillMode", "BeginFill",
                                          "DrawRectangle", "EndFill", "Select", "Delete"};
  ASSERT_EQ(t.log.size(), order.size()) << ::testing::PrintToString(t.log);
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(t.log[i].rfind(order[i], 0), 0u) << t.log[i];
  // A refused font pushes an empty entry; the pen selected after it comes back first.
  const CGciText invalid;
  EXPECT_EQ(t.canvas.SelectFont(&invalid, 1), 0);
  const CGciPen pen(0, 1, 0x0000FF);
  ASSERT_EQ(t.canvas.SelectPen(&pen, 1), 1);
  EXPECT_EQ(t.canvas.RestorePen(1), 1);
  // The first of these calls takes off the empty entry and the second finds no entry. Both return
  // 0, so the result does not tell the two cases apart.
  EXPECT_EQ(t.canvas.RestoreFont(1), 0);
  EXPECT_EQ(t.canvas.RestoreFont(1), 0);
  EXPECT_EQ(t.canvas.RestoreBrush(1), 0);
}

// A fresh canvas is used for each depth, so a handle seen after a refusal cannot come from an
// earlier success.
TEST(BmpCanvasTest, OnlyTheKnownDepthsMakeABitmap) {
  const GciRect rect{0, 0, 10, 10};
  for (std::int32_t depth : {1, 3, 8, 24}) {
    CBmpCanvas canvas;
    GciHandle bitmap = 0;
    EXPECT_NE(canvas.CreateBitmap(&bitmap, &rect, 0, depth), 0u) << depth;
    EXPECT_NE(canvas.GetHandle(), 0u);
  }
  for (std::int32_t depth : {0, 4, 16, 32}) {
    CBmpCanvas canvas;
    GciHandle bitmap = 7;
    EXPECT_EQ(canvas.CreateBitmap(&bitmap, &rect, 0, depth), 0u) << depth;
    EXPECT_EQ(canvas.GetHandle(), 0u);
  }
  CBmpCanvas canvas;
  EXPECT_FALSE(canvas.Create(nullptr, &rect));
}

TEST(BmpCanvasTest, RendersJapaneseTextWithTheIpaFacesToAPng) {
  LoggedCanvas t(360, 90);
  EXPECT_TRUE(t.canvas.SetUnit(kUnitLayout));
  CGciText text;
  ASSERT_TRUE(text.InitKind(0, 600));
  text.SetTextColour(0x000000);
  EXPECT_TRUE(t.canvas.SelectFont(&text, 1));
  const std::u16string line = u"日本語の文書を描く。";
  std::vector<std::int32_t> offsets;
  // One offset goes with each UTF-16 unit. The step of 600 equals the text size, so full-width
  // characters stand side by side: the ten of them start at 0, 600 and so on up to 5400.
  for (std::size_t i = 0; i < line.size(); ++i) offsets.push_back(static_cast<std::int32_t>(i) * 600);
  ASSERT_EQ(t.canvas.DrawText(200, 200, 0x80000000u, nullptr, line.data(), line.size(), offsets.data(), nullptr, 0, 1), 1);
  EXPECT_TRUE(t.canvas.RestoreFont(1));
  CGciText gothic;
  ASSERT_TRUE(gothic.InitKind(1, 450));
  gothic.SetTextColour(0x0000FF);
  EXPECT_TRUE(t.canvas.SelectFont(&gothic, 1));
  const std::u16string second = u"ゴシック体 ABC 123";
  ASSERT_EQ(t.canvas.DrawText(200, 1200, 0x80000000u, nullptr, second.data(), second.size(), nullptr, nullptr, 0, 1), 1);
  EXPECT_TRUE(t.canvas.RestoreFont(1));
  int ink = 0, red = 0;
  for (int y = 0; y < 90; ++y) {
    for (int x = 0; x < 360; ++x) {
      const COLORREF c = t.Pixel(x, y);
      if (c != kWhite) ++ink;
      // The low byte of the colour is red and the next is green. Grey edge pixels of the black
      // text have equal channels and cannot pass both tests, and neither can white, so this counts
      // the second line alone.
      if ((c & 0xFF) > 0x80 && (c & 0xFF00) < 0x8000) ++red;
    }
  }
  EXPECT_GT(ink, 500);
  EXPECT_GT(red, 100);
  // Left in the temporary folder for a person to read.
  const auto path = platform::testing::ScratchFile("mavo_canvas_japanese_text.png");
  ASSERT_TRUE(platform::GciWriteBitmapPng(t.bitmap, path.string()));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

// The first rectangle has left and right both at 5 and so no width. Kind 1 is refused while its
// middle value is 0 and accepted with 7, 8 and 9, which come back in the result.
TEST(SsfCanvasTest, RecordingIsRefusedForEmptyRectanglesAndIncompleteKindOne) {
  CSsfCanvas canvas;
  const GciRect empty{5, 5, 5, 20};
  EXPECT_EQ(canvas.BeginRecording(&empty, 0, 0, 0, 0), 0);
  const GciRect rect{0, 0, 100, 50};
  EXPECT_EQ(canvas.BeginRecording(&rect, 1, 7, 0, 3), 0);
  EXPECT_EQ(canvas.GetHandle(), 0u);
  EXPECT_EQ(canvas.BeginRecording(&rect, 1, 7, 8, 9), 1);
  EXPECT_EQ(canvas.BeginRecording(&rect, 0, 0, 0, 0), 0);  // one recording at a time
  RecordingResult result;
  ASSERT_EQ(canvas.EndRecording(&result, nullptr), 1);
  EXPECT_EQ(result.kind, 1);
  EXPECT_EQ(result.first, 7);
  EXPECT_EQ(result.third, 9);
  EXPECT_NE(result.picture, 0u);
  // Ending the recording gives up the canvas's handle, while the picture stays with the caller
  // until it is freed.
  EXPECT_EQ(canvas.GetHandle(), 0u);
  EXPECT_EQ(canvas.EndRecording(&result, nullptr), 0);
  EXPECT_EQ(canvas.FreeRecording(result.picture), 1);
}

TEST(SsfCanvasTest, OverridesSetDirectlyAndReplayIntoABitmap) {
  std::vector<std::string> log;
  CSsfCanvas ssf;
  const GciRect rect{0, 0, 40, 20};
  ASSERT_EQ(ssf.BeginRecording(&rect, 0, 0, 0, 0), 1);
  platform::GciSetCallLog(ssf.GetHandle(), &log);
  ASSERT_EQ(ssf.SetMode(&kCopyMode, 1), 1);
  // The window canvas reads the four values and writes only those that differ; a recording writes
  // them all straight away.
  EXPECT_EQ(log.size(), 4u) << ::testing::PrintToString(log);  // four sets, no reads
  EXPECT_EQ(ssf.RestoreMode(1), 1);
  EXPECT_EQ(ssf.AttachDC(nullptr), 1);
  std::int32_t scale[2] = {};
  EXPECT_EQ(ssf.GetScale(scale), 0);
  EXPECT_TRUE(ssf.SetUnit(kUnitPixel));
  EXPECT_TRUE(ssf.SetOrigin(5, 3, 0));
  GciPoint origin;
  EXPECT_TRUE(ssf.GetOrigin(&origin));
  EXPECT_EQ(origin, (GciPoint{5, 3}));
  // The origin goes back to zero so that the fill recorded below lands at the top left corner on
  // replay.
  EXPECT_TRUE(ssf.SetOrigin(0, 0, 0));
  log.clear();
  const GciRect clip{0, 0, 10, 10};
  EXPECT_TRUE(ssf.PushClipRect(&clip, 0, kClipBoth, 1));
  EXPECT_TRUE(ssf.PopClip(kClipBoth));
  // Only clip calls are picked out, as the log may hold others. The inclusive flag does not widen
  // the rectangle here: 10 stays 10, where the ordinary canvas would pass 11.
  std::vector<std::string> clips;
  for (const auto& l : log) {
    if (l.rfind("SetClipRect", 0) == 0 || l.rfind("GetClipRect", 0) == 0) clips.push_back(l);
  }
  ASSERT_EQ(clips.size(), 2u) << ::testing::PrintToString(log);
  EXPECT_EQ(clips[0], "SetClipRect 0 0 10 10 0");  // set as it is, nothing read or stacked
  EXPECT_EQ(clips[1], "SetClipRect 0 0 40 20 0");  // back to the whole recording
  EXPECT_TRUE(ssf.FillRect(&clip, 0x0000FF, 0, 0, 1));
  RecordingResult picture;
  ASSERT_EQ(ssf.EndRecording(&picture, nullptr), 1);

  LoggedCanvas target(40, 20);
  EXPECT_TRUE(target.canvas.SetUnit(kUnitPixel));
  // The picture is drawn into a rectangle of the recording's own size, so pixels match one to one:
  // the fill ends at pixel 9 and pixel 10 stays white.
  ASSERT_EQ(target.canvas.DrawPicture(&rect, picture.picture, 1), 1);
  EXPECT_EQ(target.Pixel(9, 9), 0x0000FFu);
  EXPECT_EQ(target.Pixel(10, 10), kWhite);
}

}  // namespace
}  // namespace mavo::ovmavo
