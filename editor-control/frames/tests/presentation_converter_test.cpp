#include "editor-control/frames/presentation_converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/memory/byte_order.h"
#include "platform/storage/element_document.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

using platform::Bitmap;
using platform::FormatEtc;
using platform::GetLe16;
using platform::GetLe32;
using platform::StgMedium;

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kBlue = 0x000000FF;

// A picture whose left half is red and right half blue.
Bitmap Halves(std::int32_t w, std::int32_t h, std::uint16_t bits = 32) {
  Bitmap b;
  b.width = w;
  b.height = h;
  b.bitsPerPixel = bits;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) b.pixels.push_back(x < w / 2 ? kRed : kBlue);
  }
  return b;
}

Block HalvesDib(std::int32_t w, std::int32_t h) { return platform::MakeDib(Halves(w, h), 24, {}, 3780); }

// The pixel a packed DIB shows at a fraction of its width, mid-height.
std::uint32_t DibPixelAt(const Block& dib, double fraction) {
  Bitmap b;
  if (!platform::DibPixels(dib, b)) return 0xFFFFFFFF;
  return b.pixels[static_cast<std::size_t>(b.height / 2) * b.width + static_cast<std::int32_t>(b.width * fraction)];
}

platform::LegacyStream Legacy(std::int32_t w, std::int32_t h) {
  platform::LegacyStream s;
  s.width = w;
  s.height = h;
  platform::PictureRecord r;
  r.rect = {0, 0, w, h};
  r.dib = HalvesDib(8, 4);
  s.records.push_back(r);
  return s;
}

StgMedium Global(Block bytes, std::uint32_t tymed = platform::TYMED_HGLOBAL) {
  StgMedium m;
  m.tymed = tymed;
  m.global = std::move(bytes);
  return m;
}

FormatEtc Format(std::uint16_t f) {
  FormatEtc e;
  e.format = f;
  e.tymed = PresentationTymed(f);
  return e;
}

std::shared_ptr<platform::Stream> StreamOf(const Block& bytes) {
  std::shared_ptr<platform::Stream> s;
  EXPECT_EQ(platform::CreateMemoryStream(&s), platform::S_OK);
  std::uint32_t written = 0;
  if (!bytes.empty()) {
    EXPECT_EQ(s->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written), platform::S_OK);
  }
  EXPECT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  return s;
}

Block StreamBytes(platform::Stream& s) {
  platform::ElementStat stat;
  EXPECT_EQ(s.Stat(&stat), platform::S_OK);
  Block out(static_cast<std::size_t>(stat.size));
  EXPECT_EQ(s.Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  std::uint32_t read = 0;
  if (!out.empty()) {
    EXPECT_EQ(s.Read(out.data(), static_cast<std::uint32_t>(out.size()), &read), platform::S_OK);
  }
  return out;
}

// One picture in the formats made from a DIB by drawing commands.
struct DrawnForms {
  explicit DrawnForms(Block fromDib)
      : dib(std::move(fromDib)),
        picture(CPresentationConverter::DibToMetafilePict(dib, nullptr)),
        enh(CPresentationConverter::MetafilePictToEnhMetafile(picture)),
        stream32(CPresentationConverter::EnhMetafileToGraphicsStream(enh)) {}
  Block dib;
  Block picture;
  Block enh;
  Block stream32;
};

TEST(PresentationConverterTest, SnapShotBlockHoldsHeaderLengthAndPayload) {
  const Block legacy = platform::EncodeLegacyStream(Legacy(400, 800));
  const Block block = CPresentationConverter::WrapSnapShot(legacy, nullptr);
  ASSERT_GT(block.size(), 485u);
  const std::uint32_t n = GetLe32(&block[480]);
  EXPECT_EQ(block.size(), n + 485u);
  EXPECT_EQ(GetLe32(&block[0]), n + 485u);
  EXPECT_EQ(GetLe16(&block[4]), 1);    // version
  EXPECT_EQ(GetLe16(&block[6]), 476);  // header size
  EXPECT_EQ(GetLe16(&block[8]), 32);   // kind
  EXPECT_EQ(GetLe32(&block[4 + 64]), 0u);
  EXPECT_EQ(GetLe32(&block[4 + 72]), 400u);
  EXPECT_EQ(GetLe32(&block[4 + 76]), 800u);
  // The payload is a document whose one element is named 32, 12, 0xFFFF, 1.
  platform::ElementDocument document;
  ASSERT_TRUE(platform::ElementDocument::FromImage(std::span(block).subspan(484, n), document));
  const Block* element = document.Find({32, 12, 0xFFFF, 1});
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(*element, legacy);

  platform::GciRect rect;
  EXPECT_EQ(CPresentationConverter::UnwrapSnapShot(block, &rect), legacy);
  EXPECT_EQ(rect.right, 400);
  EXPECT_EQ(rect.bottom, 800);

  // An older stream whose extent cannot be read gets an all-zero header.
  const Block odd = CPresentationConverter::WrapSnapShot(Block{1, 2, 3}, nullptr);
  ASSERT_GT(odd.size(), 484u);
  EXPECT_TRUE(std::all_of(odd.begin() + 4, odd.begin() + 480, [](std::uint8_t b) { return b == 0; }));
}

// Lengths inside a presentation come from documents and fragments: one that
// runs past the bytes present is a failed conversion, never a read past them.
TEST(PresentationConverterTest, LengthsPastTheBytesPresentFailTheConversion) {
  const CPresentationConverter converter;
  const Block legacy = platform::EncodeLegacyStream(Legacy(400, 800));
  Block longPayload = CPresentationConverter::WrapSnapShot(legacy, nullptr);
  platform::PutLe32(&longPayload[480], static_cast<std::uint32_t>(longPayload.size()));
  EXPECT_TRUE(CPresentationConverter::UnwrapSnapShot(longPayload, nullptr).empty());

  Block dib = HalvesDib(8, 4);
  Block oddHeader = dib;
  platform::PutLe32(&oddHeader[0], 41);
  Block manyColours = platform::MakeDib(Halves(8, 4), 8, CPresentationConverter::CreateDevicePalette(8), 3780);
  platform::PutLe32(&manyColours[32], 300);
  Block shortRows(dib.begin(), dib.end() - 1);
  Block bigImage = dib;
  platform::PutLe32(&bigImage[20], static_cast<std::uint32_t>(dib.size()));
  Block enh = CPresentationConverter::MetafilePictToEnhMetafile(CPresentationConverter::DibToMetafilePict(dib, nullptr));
  ASSERT_FALSE(enh.empty());
  Block enhTotal = enh;
  platform::PutLe32(&enhTotal[48], static_cast<std::uint32_t>(enh.size() + 100));

  const auto tagged = [](std::string_view tag, const Block& payload) {
    Block b(32, 0);
    std::copy(tag.begin(), tag.end(), b.begin());
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
  };
  const struct {
    const char* what;
    Block stream;
  } cases[] = {
      {"snapshot payload length", tagged("OVSnapShot", longPayload)},
      {"snapshot shorter than its header", tagged("OVSnapShot", Block(100, 0))},
      {"DIB header size", tagged("DIB", oddHeader)},
      {"DIB colours used", tagged("DIB", manyColours)},
      {"DIB rows", tagged("DIB", shortRows)},
      {"DIB image size", tagged("DIB", bigImage)},
      {"bitmap rows", tagged("BITMAP", shortRows)},
      {"enhanced metafile total size", tagged("ENHMETA", enhTotal)},
      {"metafile under 48 bytes", tagged("METAFILE", Block(10, 0))},
      {"tag only", tagged("DIB", {})},
      {"unknown tag", tagged("PICT", dib)},
  };
  for (const auto& c : cases) {
    auto stream = StreamOf(c.stream);
    FormatEtc format;
    StgMedium medium;
    platform::Palette palette{{1, 2, 3, 0}};
    EXPECT_EQ(converter.ReadPresentation(*stream, format, medium, &palette), 0) << c.what;
    EXPECT_TRUE(medium.global.empty()) << c.what;
    EXPECT_TRUE(palette.empty()) << c.what;
  }
}

TEST(PresentationConverterTest, PresentationStreamsCarryTagAndPayload) {
  const CPresentationConverter converter;
  const DrawnForms forms(HalvesDib(8, 4));
  const auto& [dib, picture, enh, stream32] = forms;
  const Block legacy = CPresentationConverter::GraphicsStreamToLegacyStream(stream32);
  const Block snap = CPresentationConverter::WrapSnapShot(legacy, nullptr);
  const Block bitmap = platform::EncodeBitmapObject(Halves(8, 4));
  for (const Block* b : {&picture, &enh, &stream32, &legacy, &snap}) ASSERT_FALSE(b->empty());

  const struct {
    std::uint16_t format;
    const Block* data;
    std::string tag;
    std::size_t payloadSize;
  } cases[] = {
      {converter.SnapShot32Format(), &stream32, "OVSnapShot32", stream32.size()},
      {converter.SnapShotFormat(), &snap, "OVSnapShot", snap.size()},
      {platform::CF_DIB, &dib, "DIB", dib.size()},
      {platform::CF_METAFILEPICT, &picture, "METAFILE", picture.size()},
      {platform::CF_ENHMETAFILE, &enh, "ENHMETA", enh.size()},
      {platform::CF_BITMAP, &bitmap, "BITMAP", dib.size()},
  };
  for (const auto& c : cases) {
    auto stream = StreamOf({});
    ASSERT_EQ(converter.WritePresentation(Format(c.format), Global(*c.data, PresentationTymed(c.format)), nullptr, *stream),
              1)
        << c.tag;
    const Block written = StreamBytes(*stream);
    ASSERT_EQ(written.size(), 32 + c.payloadSize) << c.tag;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(written.data())), c.tag);

    ASSERT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    FormatEtc format;
    StgMedium medium;
    ASSERT_EQ(converter.ReadPresentation(*stream, format, medium, nullptr), 1) << c.tag;
    EXPECT_EQ(format.format, c.format) << c.tag;
    EXPECT_EQ(medium.tymed, PresentationTymed(c.format)) << c.tag;
    if (c.format == platform::CF_BITMAP) {
      Bitmap back;
      ASSERT_TRUE(platform::DecodeBitmapObject(medium.global, back));
      EXPECT_EQ(back.pixels, Halves(8, 4).pixels);
    } else {
      EXPECT_EQ(medium.global, *c.data) << c.tag;
    }
  }
  // A stream of the tag alone gives no presentation.
  auto tagOnly = StreamOf(Block(32, 0));
  FormatEtc format;
  StgMedium medium;
  EXPECT_EQ(converter.ReadPresentation(*tagOnly, format, medium, nullptr), 0);
}

TEST(PresentationConverterTest, ExtentsAreInHundredthsOfAMillimetre) {
  const CPresentationConverter converter;
  const auto mfp = [](std::int32_t x, std::int32_t y) {
    MetafilePict m;
    m.xExt = x;
    m.yExt = y;
    m.bits.width = 100;
    m.bits.height = 100;
    return EncodeMetafilePict(m);
  };
  // A header of 80 x 80 fortieths (200 hundredths) is measured from the content instead.
  Block smallHeader = CPresentationConverter::WrapSnapShot(platform::EncodeLegacyStream(Legacy(1200, 400)), nullptr);
  platform::PutLe32(&smallHeader[4 + 72], 80);
  platform::PutLe32(&smallHeader[4 + 76], 80);
  Block bigHeader = smallHeader;
  platform::PutLe32(&bigHeader[4 + 72], 400);
  platform::PutLe32(&bigHeader[4 + 76], 800);
  platform::GraphicsStream metric;
  metric.bounds = {0, 0, 400, 800};
  metric.mapping.values[0] = 40;
  metric.mapping.values[1] = 1;
  metric.mapping.values[2] = 40;
  metric.mapping.values[3] = 1;
  metric.mapping.values[4] = platform::kUnitKindMetric;
  platform::GraphicsStream pixels;
  pixels.bounds = {0, 0, 96, 192};
  pixels.mapping.values[4] = platform::kUnitKindPixel;

  const struct {
    const char* what;
    std::uint16_t format;
    Block data;
    std::int32_t w, h;
  } cases[] = {
      {"metafile extents", platform::CF_METAFILEPICT, mfp(3000, 2000), 3000, 2000},
      {"metafile ratio only", platform::CF_METAFILEPICT, mfp(-4000, -2000), 10000, 5000},
      {"metafile one negative", platform::CF_METAFILEPICT, mfp(-4000, 2000), 10000, 10000},
      {"metafile zero", platform::CF_METAFILEPICT, mfp(0, 0), 10000, 10000},
      {"snapshot header", converter.SnapShotFormat(), bigHeader, 1000, 2000},
      {"snapshot small header", converter.SnapShotFormat(), smallHeader, 3000, 1000},
      {"stream in fortieths", converter.SnapShot32Format(), platform::EncodeGraphicsStream(metric), 1000, 2000},
      {"stream in pixels", converter.SnapShot32Format(), platform::EncodeGraphicsStream(pixels), 2540, 5080},
      {"DIB", platform::CF_DIB, HalvesDib(96, 48), 2540, 1270},
      {"bitmap", platform::CF_BITMAP, platform::EncodeBitmapObject(Halves(48, 96)), 1270, 2540},
  };
  for (const auto& c : cases) {
    std::int32_t w = 0;
    std::int32_t h = 0;
    ASSERT_EQ(converter.GetPresentationExtent(Format(c.format), Global(c.data), w, h), 1) << c.what;
    EXPECT_EQ(w, c.w) << c.what;
    EXPECT_EQ(h, c.h) << c.what;
  }
}

TEST(PresentationConverterTest, AStreamWithoutExtentBecomesAThousandSquareMetafile) {
  platform::GraphicsStream unmeasured;
  unmeasured.mapping.values[4] = platform::kUnitKindMetric;
  MetafilePict m;
  ASSERT_TRUE(DecodeMetafilePict(
      CPresentationConverter::GraphicsStreamToMetafilePict(platform::EncodeGraphicsStream(unmeasured)), m));
  EXPECT_EQ(m.mapMode, 8);
  EXPECT_EQ(m.xExt, 1000);
  EXPECT_EQ(m.yExt, 1000);
}

TEST(PresentationConverterTest, BitmapDepthsChooseTheDibDepth) {
  const struct {
    std::uint16_t bits;
    std::uint16_t dibBits;
    std::uint32_t colours;
  } cases[] = {{1, 1, 2}, {4, 4, 16}, {8, 8, 256}, {16, 24, 0}, {24, 24, 0}, {32, 24, 0}};
  for (const auto& c : cases) {
    const Block dib = CPresentationConverter::BitmapToDib(platform::EncodeBitmapObject(Halves(10, 3, c.bits)), nullptr, false);
    ASSERT_GE(dib.size(), 40u) << c.bits;
    EXPECT_EQ(GetLe32(&dib[0]), 40u);
    EXPECT_EQ(GetLe16(&dib[14]), c.dibBits) << c.bits;
    EXPECT_EQ(GetLe32(&dib[32]), c.colours) << c.bits;
    const std::size_t stride = ((10 * c.dibBits + 31) / 32) * 4;
    EXPECT_EQ(dib.size(), 40 + 4 * c.colours + stride * 3) << c.bits;
  }
}

TEST(PresentationConverterTest, OlderStreamIsRenderedAgainOnlyForALargerDifferentTarget) {
  const Block legacy = platform::EncodeLegacyStream(Legacy(400, 800));
  const struct {
    platform::GciRect rect;
    platform::GciRect bounds;
    std::int32_t units;
  } cases[] = {
      {{0, 0, 400, 800}, {0, 0, 400, 800}, 40},    // its own extent
      {{0, 0, 100, 1600}, {0, 0, 400, 800}, 40},   // not above 100 wide
      {{0, 0, 1600, 100}, {0, 0, 400, 800}, 40},   // not above 100 high
      {{0, 0, 800, 1600}, {0, 0, 2000, 4000}, 100},
      {{0, 0, 401, 800}, {0, 0, 1000, 2000}, 100},
  };
  for (const auto& c : cases) {
    platform::GraphicsStream s;
    ASSERT_TRUE(platform::DecodeGraphicsStream(CPresentationConverter::LegacyStreamToGraphicsStream(legacy, &c.rect), s));
    EXPECT_EQ(s.bounds.right, c.bounds.right) << c.rect.right << "x" << c.rect.bottom;
    EXPECT_EQ(s.bounds.bottom, c.bounds.bottom) << c.rect.right << "x" << c.rect.bottom;
    EXPECT_EQ(s.mapping.values[0], c.units);
  }
}

TEST(PresentationConverterTest, StoredFormsAreNeverTheNewerOnes) {
  const CPresentationConverter converter;
  const DrawnForms forms(HalvesDib(8, 4));
  const auto& [dib, picture, enh, stream32] = forms;
  const struct {
    std::uint16_t format;
    Block data;
    std::uint16_t stored;
  } cases[] = {
      {converter.SnapShot32Format(), stream32, converter.SnapShotFormat()},
      {platform::CF_ENHMETAFILE, enh, platform::CF_METAFILEPICT},
      {platform::CF_DIB, dib, platform::CF_DIB},
      {platform::CF_METAFILEPICT, picture, platform::CF_METAFILEPICT},
  };
  for (const auto& c : cases) {
    FormatEtc format;
    StgMedium medium;
    ASSERT_EQ(converter.PrepareStoredPresentation(Format(c.format), Global(c.data, PresentationTymed(c.format)), format, medium), 1);
    EXPECT_EQ(format.format, c.stored);
    EXPECT_EQ(medium.tymed, PresentationTymed(c.stored));
    // What is stored still shows the picture.
    StgMedium shown;
    ASSERT_EQ(converter.RenderPresentation(platform::CF_DIB, format, medium, nullptr, shown), 1) << c.format;
    EXPECT_EQ(DibPixelAt(shown.global, 0.25), kRed) << c.format;
    EXPECT_EQ(DibPixelAt(shown.global, 0.75), kBlue) << c.format;
  }
}

TEST(PresentationConverterTest, DevicePalettesFollowTheDepth) {
  using P = platform::PaletteEntry;
  EXPECT_EQ(CPresentationConverter::CreateDevicePalette(0), platform::Palette{});
  EXPECT_EQ(CPresentationConverter::CreateDevicePalette(1), (platform::Palette{P{0, 0, 0, 0}, P{255, 255, 255, 0}}));
  const platform::Palette statics = CPresentationConverter::CreateDevicePalette(4);
  ASSERT_EQ(statics.size(), 20u);
  EXPECT_EQ(statics[8], (P{192, 220, 192, 0}));
  EXPECT_EQ(statics[10], (P{255, 251, 240, 0}));
  EXPECT_EQ(statics[19], (P{255, 255, 255, 0}));
  EXPECT_EQ(CPresentationConverter::CreateDevicePalette(2), statics);
  const platform::Palette cube = CPresentationConverter::CreateDevicePalette(8);
  ASSERT_EQ(cube.size(), 256u);
  EXPECT_EQ(cube[0], (P{255, 255, 255, 0}));
  EXPECT_EQ(cube[1], (P{255, 255, 192, 0}));
  EXPECT_EQ(cube[3], (P{255, 255, 0, 0}));
  EXPECT_EQ(cube[4], (P{255, 224, 255, 0}));
  EXPECT_EQ(cube[32], (P{224, 255, 255, 0}));
  EXPECT_EQ(cube[255], (P{0, 0, 0, 0}));
  EXPECT_EQ(CPresentationConverter::CreateDevicePalette(5), cube);
  EXPECT_TRUE(CPresentationConverter::CreateDevicePalette(16).empty());
  EXPECT_TRUE(CPresentationConverter::CreateDevicePalette(32).empty());
}

// A picture held in any of the six formats renders into every format a
// consumer asks for, and each shows the same picture.
TEST(PresentationConverterTest, EveryHeldFormatRendersIntoEveryAskedFormat) {
  const CPresentationConverter converter;
  const DrawnForms forms(HalvesDib(40, 20));
  const auto& [dib, picture, enh, stream32] = forms;
  const Block snap = CPresentationConverter::WrapSnapShot(CPresentationConverter::GraphicsStreamToLegacyStream(stream32), nullptr);
  const Block bitmap = platform::EncodeBitmapObject(Halves(40, 20));
  const struct {
    std::uint16_t format;
    const Block* data;
  } held[] = {{platform::CF_DIB, &dib},     {platform::CF_METAFILEPICT, &picture}, {platform::CF_ENHMETAFILE, &enh},
              {converter.SnapShot32Format(), &stream32}, {converter.SnapShotFormat(), &snap}, {platform::CF_BITMAP, &bitmap}};
  const std::uint16_t asked[] = {platform::CF_METAFILEPICT, platform::CF_DIB, platform::CF_BITMAP, converter.SnapShot32Format()};
  for (const auto& h : held) {
    for (std::uint16_t a : asked) {
      StgMedium out;
      ASSERT_EQ(converter.RenderPresentation(a, Format(h.format), Global(*h.data), nullptr, out), 1)
          << h.format << " as " << a;
      EXPECT_EQ(out.tymed, PresentationTymed(a));
      StgMedium shown;
      ASSERT_EQ(converter.RenderPresentation(platform::CF_DIB, Format(a), out, nullptr, shown), 1) << h.format << " as " << a;
      EXPECT_EQ(DibPixelAt(shown.global, 0.2), kRed) << h.format << " as " << a;
      EXPECT_EQ(DibPixelAt(shown.global, 0.8), kBlue) << h.format << " as " << a;
    }
  }
  // The older snapshot is made only from the snapshots.
  StgMedium out;
  EXPECT_EQ(converter.RenderPresentation(converter.SnapShotFormat(), Format(converter.SnapShot32Format()), Global(stream32),
                                         nullptr, out),
            1);
  EXPECT_EQ(converter.RenderPresentation(converter.SnapShotFormat(), Format(platform::CF_DIB), Global(dib), nullptr, out), 0);
}

TEST(PresentationConverterTest, PalettesComeFromThePictureOrTheScreen) {
  const CPresentationConverter converter;
  const platform::Palette four{{10, 20, 30, 0}, {40, 50, 60, 0}, {70, 80, 90, 0}, {1, 2, 3, 0}};
  Bitmap b = Halves(4, 2, 8);
  const Block indexed = platform::MakeDib(b, 8, four, 3780);
  EXPECT_EQ(CPresentationConverter::PaletteFromDib(indexed).size(), 256u);
  EXPECT_EQ(CPresentationConverter::PaletteFromDib(indexed)[1], four[1]);
  // A bitmap's metafile records the palette it was drawn with.
  const Block picture = CPresentationConverter::BitmapToMetafilePict(platform::EncodeBitmapObject(b), &four);
  EXPECT_EQ(CPresentationConverter::PaletteFromMetafilePict(picture), four);
  // Without one of its own, the screen's default palette: none on a true-colour screen.
  StgMedium out;
  EXPECT_EQ(converter.RenderPresentation(platform::CF_PALETTE, Format(platform::CF_DIB), Global(HalvesDib(4, 2)), nullptr, out),
            0);
  ASSERT_EQ(converter.RenderPresentation(platform::CF_PALETTE, Format(platform::CF_METAFILEPICT), Global(picture), nullptr,
                                         out),
            1);
  platform::Palette decoded;
  ASSERT_TRUE(platform::DecodePaletteObject(out.global, decoded));
  EXPECT_EQ(decoded, four);
}

}  // namespace
}  // namespace mavo::ovmavo
