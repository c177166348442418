/*
 * Checks how object data is offered, judged and fetched for pasting, from the receiving and the
 * giving end. On the receiving end a fake data object holds fixed bytes, and COleDataFormats wraps
 * it to decide what can be pasted, choose a picture request and fetch the picture. On the giving
 * end CItemDataSource and its subclasses offer a storage, a picture or a link, which the tests
 * read back through GetData or COleDataFormats. Class preferences, status and user type come from
 * registry keys, so a test has to register its class before it asks.
 */
#include "editor-control/frames/ole_data_formats.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/item_data_source.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_object.h"
#include "platform/com/ole_storage.h"
#include "platform/com/persist.h"
#include "platform/memory/byte_order.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::ovmavo {
namespace {

using platform::FormatEtc;
using platform::StgMedium;

// The text has to be a well-formed GUID, since the parse result is dereferenced during static
// initialisation.
const platform::CLSID kServer = *platform::GuidFromString("{5C0A7E21-0B3D-4F6A-9E11-2B7C3D4E5F60}");
const platform::CLSID kOldServer = *platform::GuidFromString("{5C0A7E22-0B3D-4F6A-9E11-2B7C3D4E5F60}");

// Registering a name again gives the same number, so offers, requests and expectations can each
// call this and still match.
std::uint16_t Named(const char16_t* name) { return platform::RegisterClipboardFormat(name); }

// A data object offering what a test puts in it; a request naming a target
// device is refused when told so.
class OfferedData final : public platform::ComObject<platform::IDataObject> {
 public:
  // Attach takes over the reference the new object starts with, without adding one. The private
  // constructor makes this the way to get an instance.
  static platform::ComPtr<OfferedData> Make() {
    platform::ComPtr<OfferedData> p;
    p.Attach(new OfferedData);
    return p;
  }
  // Bytes go into global even when the medium is marked as storage or stream, so such an offer can
  // answer a query but has no storage to open. Offering the same format and aspect again replaces
  // the medium, yet lists the format twice in the enumeration.
  void Offer(std::uint16_t format, std::vector<std::uint8_t> bytes, std::uint32_t aspect = platform::DVASPECT_CONTENT) {
    StgMedium m;
    m.tymed = PresentationTymed(format);
    // The object formats travel as a storage or a stream, so they replace the medium chosen for a
    // picture.
    if (format == Named(u"Embed Source") || format == Named(u"Embedded Object")) m.tymed = platform::TYMED_ISTORAGE;
    if (format == Named(u"Link Source")) m.tymed = platform::TYMED_ISTREAM;
    m.global = std::move(bytes);
    offers_[{format, aspect}] = m;
    order_.push_back(format);
  }
  bool refuseDevices = false;
  // One entry for each GetData call, added before any refusal, so a test can count the attempts.
  // An empty entry means that no device was named.
  std::vector<std::vector<std::uint8_t>> devicesAsked;

  platform::HRESULT GetData(const FormatEtc& f, StgMedium* medium) override {
    devicesAsked.push_back(f.targetDevice);
    if (refuseDevices && !f.targetDevice.empty()) return platform::DV_E_FORMATETC;
    const auto it = offers_.find({f.format, f.aspect});
    // tymed is a set of bits: an offer matches when it shares at least one with the request. A
    // global memory offer (1) asked for as a GDI object (16) gives 0 and is refused, and the
    // caller's medium stays as it was.
    if (it == offers_.end() || (it->second.tymed & f.tymed) == 0) return platform::DV_E_FORMATETC;
    *medium = it->second;
    return platform::S_OK;
  }
  // Takes no notice of refuseDevices and records nothing, so a query can succeed where GetData
  // with the same target device is refused.
  platform::HRESULT QueryGetData(const FormatEtc& f) override {
    const auto it = offers_.find({f.format, f.aspect});
    return it != offers_.end() && (it->second.tymed & f.tymed) ? platform::S_OK : platform::DV_E_FORMATETC;
  }
  // Fills in the format alone. The other fields keep their defaults, so an offer made under the
  // icon aspect does not show as one here.
  std::vector<FormatEtc> EnumFormatEtc() override {
    std::vector<FormatEtc> out;
    for (std::uint16_t f : order_) {
      FormatEtc e;
      e.format = f;
      out.push_back(e);
    }
    return out;
  }

 private:
  OfferedData() = default;
  // The aspect is part of the key, so one format can be offered as content and as icon side by
  // side.
  std::map<std::pair<std::uint16_t, std::uint32_t>, StgMedium> offers_;
  // The map sorts by format number, so the order of offering is kept separately for the
  // enumeration.
  std::vector<std::uint16_t> order_;
};

std::vector<std::uint8_t> Dib(std::int32_t w, std::int32_t h, std::uint32_t colour) {
  platform::Bitmap b;
  b.width = w;
  b.height = h;
  // The cast comes before the multiplication, so the product is computed as size_t and not as a
  // 32-bit integer.
  b.pixels.assign(static_cast<std::size_t>(w) * h, colour);
  return platform::MakeDib(b, 24, {}, 3780);
}

// Fills its pixels as Dib does but encodes them as a bitmap object, the form that CF_BITMAP offers
// carry.
std::vector<std::uint8_t> Bitmap(std::int32_t w, std::int32_t h, std::uint32_t colour) {
  platform::Bitmap b;
  b.width = w;
  b.height = h;
  b.pixels.assign(static_cast<std::size_t>(w) * h, colour);
  return platform::EncodeBitmapObject(b);
}

class OleDataFormatsTest : public ::testing::Test {
 protected:
  // The empty value name addresses the key's default value. A failing ASSERT returns from this
  // helper alone; the calling test records the failure and carries on.
  static void SetDefault(const std::string& path, const std::string& value) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::ClassesRoot, path, key), platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString("", value), platform::ERROR_SUCCESS);
  }
  static std::string ClassKey(const platform::CLSID& c) { return "CLSID\\" + platform::GuidToString(c); }
  // A class of the older protocol with its request list (none when null).
  static void RegisterOldClass(const char* requestList) {
    platform::RegistryKey none;
    platform::RegistryRoot root = platform::RegistryRoot::ClassesRoot;
    // Clears the request list left by an earlier case, which a case with a null list would
    // otherwise still find. The result is ignored because on the first call there is no key to
    // delete.
    static_cast<void>(platform::RegistryKey::Root(root).DeleteSubKey("OV.OldServer"));
    SetDefault(ClassKey(kOldServer), "Old Server");
    SetDefault(ClassKey(kOldServer) + "\\ProgID", "OV.OldServer");
    SetDefault(ClassKey(kOldServer) + "\\Ole1Class", "OV.OldServer");
    // The reverse of the ProgID entry, leading from the class name back to the class id.
    SetDefault("OV.OldServer\\CLSID", platform::GuidToString(kOldServer));
    if (requestList) SetDefault("OV.OldServer\\protocol\\StdFileEditing\\RequestDataFormats", requestList);
  }
  static void RegisterServer() {
    SetDefault(ClassKey(kServer), "Test Server Picture");
    SetDefault(ClassKey(kServer) + "\\MiscStatus", "16");
    // The status for aspect 1, content. It has to win over the general 16 above, and the
    // descriptor rendered for this class is expected to carry 529.
    SetDefault(ClassKey(kServer) + "\\MiscStatus\\1", "529");
    // An entry reads format, aspect, medium, direction, where direction 1 is get, 2 is set and 3
    // is both. Entry 1 is a DIB (8) for setting only, so entry 2 is the first picture that can be
    // asked for; entry 3, a metafile picture, comes too late.
    SetDefault(ClassKey(kServer) + "\\DataFormats\\GetSet\\0", "Native,1,1,3");
    SetDefault(ClassKey(kServer) + "\\DataFormats\\GetSet\\1", "8,1,1,2");
    SetDefault(ClassKey(kServer) + "\\DataFormats\\GetSet\\2", "OVSnapShot32,1,1,1");
    SetDefault(ClassKey(kServer) + "\\DataFormats\\GetSet\\3", "3,1,32,1");
  }

  platform::TempSettingsHome home_;
};

TEST_F(OleDataFormatsTest, OldClassesAreAskedForTheFirstFormatTheirRequestListNames) {
  // One lookup serves all the cases while the registry changes between them, so its answers have
  // to follow the keys as they stand at each call.
  const CClassFormatLookup lookup;
  const std::uint16_t snap32 = Named(u"OVSnapShot32");
  // The first picture format in the list wins, and names that are no picture, such as Native, are
  // passed over. CF_DIB is asked for as a bitmap. Case and spaces in the names do not matter, as
  // the lower-case and spaced-out entries show. Without a list, or without a picture in it, the
  // metafile picture is the fallback.
  const struct {
    const char* list;
    std::uint16_t format;
    std::uint32_t tymed;
  } cases[] = {
      {"CF_DIB, CF_METAFILEPICT", platform::CF_BITMAP, platform::TYMED_GDI},
      {nullptr, platform::CF_METAFILEPICT, platform::TYMED_MFPICT},
      {"Native, OwnerLink", platform::CF_METAFILEPICT, platform::TYMED_MFPICT},
      {"Native, cf_metafilepict, CF_BITMAP", platform::CF_METAFILEPICT, platform::TYMED_MFPICT},
      {"Native,cf_enhmetafile", platform::CF_ENHMETAFILE, platform::TYMED_ENHMF},
      {" O V S n a p S h o t 3 2 ,CF_DIB", snap32, platform::TYMED_HGLOBAL},
  };
  for (const auto& c : cases) {
    RegisterOldClass(c.list);
    ASSERT_TRUE(lookup.IsOle1Class(kOldServer));
    FormatEtc f;
    // Filled beforehand, so the empty device expected below shows that the lookup cleared it.
    f.targetDevice = {1};
    lookup.PreferredPresentationFormat(kOldServer, f);
    EXPECT_EQ(f.format, c.format) << (c.list ? c.list : "(none)");
    EXPECT_EQ(f.tymed, c.tymed) << (c.list ? c.list : "(none)");
    EXPECT_EQ(f.aspect, platform::DVASPECT_CONTENT);
    EXPECT_EQ(f.index, -1);
    EXPECT_TRUE(f.targetDevice.empty());
  }
}

TEST_F(OleDataFormatsTest, NewerClassesAreAskedForTheirFirstRegisteredPictureForGetting) {
  RegisterServer();
  const CClassFormatLookup lookup;
  EXPECT_FALSE(lookup.IsOle1Class(kServer));
  FormatEtc f;
  lookup.PreferredPresentationFormat(kServer, f);
  EXPECT_EQ(f.format, Named(u"OVSnapShot32"));  // the DIB is registered for setting only
  // An unregistered class gets the metafile picture.
  lookup.PreferredPresentationFormat(*platform::GuidFromString("{00000000-1111-2222-3333-444444444444}"), f);
  EXPECT_EQ(f.format, platform::CF_METAFILEPICT);
}

TEST_F(OleDataFormatsTest, WhatCanBePastedNeedsItsDescriptor) {
  const std::uint16_t embed = Named(u"Embed Source");
  const std::uint16_t embedded = Named(u"Embedded Object");
  const std::uint16_t descriptor = Named(u"Object Descriptor");
  const std::uint16_t link = Named(u"Link Source");
  const std::uint16_t linkDescriptor = Named(u"Link Source Descriptor");
  // An object or a link counts only together with its own descriptor, and a descriptor alone is
  // worth nothing. Pictures need no companion, but an enhanced metafile on its own is not accepted
  // as one.
  const struct {
    std::vector<std::uint16_t> offered;
    bool link, embedded, picture;
  } cases[] = {
      {{embed}, false, false, false},
      {{embed, descriptor}, false, true, false},
      {{embedded, descriptor}, false, true, false},
      {{descriptor}, false, false, false},
      {{link}, false, false, false},
      {{link, linkDescriptor}, true, false, false},
      {{platform::CF_DIB}, false, false, true},
      {{platform::CF_BITMAP}, false, false, true},
      {{Named(u"OVSnapShot")}, false, false, true},
      {{platform::CF_ENHMETAFILE}, false, false, false},
  };
  for (const auto& c : cases) {
    auto data = OfferedData::Make();
    // The bytes are no valid object, descriptor or picture. What can be pasted follows from the
    // formats offered and not from their contents.
    for (std::uint16_t f : c.offered) data->Offer(f, {1, 2, 3});
    COleDataFormats formats(data.Get());
    EXPECT_EQ(formats.CanPaste(kPasteLink), c.link) << c.offered.size() << " " << c.offered[0];
    EXPECT_EQ(formats.CanPaste(kPasteEmbedded), c.embedded) << c.offered.size() << " " << c.offered[0];
    EXPECT_EQ(formats.CanPaste(kPastePicture), c.picture) << c.offered.size() << " " << c.offered[0];
    // A value that is none of the three paste kinds is answered with false.
    EXPECT_FALSE(formats.CanPaste(4));
  }
}

TEST_F(OleDataFormatsTest, ObjectDescriptorHoldsBothNames) {
  const std::vector<std::uint8_t> withSource =
      MakeObjectDescriptor(kServer, platform::DVASPECT_ICON, 300, 200, 5, 6, 0x211, u"Test Server", u"doc.tsv");
  // The fixed part is 52 bytes and the names follow as 16-bit characters with a terminator. "Test
  // Server" takes 12 units or 24 bytes and "doc.tsv" takes 8 units or 16 bytes, 92 bytes in all.
  ASSERT_EQ(withSource.size(), 52u + 2 * 12 + 2 * 8);
  EXPECT_EQ(platform::GetLe32(&withSource[0]), withSource.size());
  EXPECT_EQ(platform::GuidFromBytes(&withSource[4]), kServer);
  EXPECT_EQ(platform::GetLe32(&withSource[20]), 4u);
  EXPECT_EQ(platform::GetLe32(&withSource[24]), 300u);
  EXPECT_EQ(platform::GetLe32(&withSource[36]), 6u);
  EXPECT_EQ(platform::GetLe32(&withSource[40]), 0x211u);
  EXPECT_EQ(platform::GetLe32(&withSource[44]), 52u);
  // Names are found through offsets from the start of the block: the first begins at 52 and the
  // second at 52 + 24 = 76, where the 'd' is read below.
  EXPECT_EQ(platform::GetLe32(&withSource[48]), 52u + 24);
  EXPECT_EQ(platform::GetLe16(&withSource[52]), u'T');
  EXPECT_EQ(platform::GetLe16(&withSource[76]), u'd');

  // No source of copy: the user type stands in for it.
  ObjectDescriptor read;
  const std::vector<std::uint8_t> without =
      MakeObjectDescriptor(kServer, platform::DVASPECT_CONTENT, 1, 2, 3, 4, 0, u"Test Server", u"");
  // The user type is written out twice, 24 bytes each time, which makes 100 bytes.
  ASSERT_EQ(without.size(), 52u + 2 * 24);
  ASSERT_TRUE(ReadObjectDescriptor(without, read));
  EXPECT_EQ(read.sourceOfCopy, u"Test Server");
  // A name offset past the block is no descriptor.
  std::vector<std::uint8_t> cut(without.begin(), without.end() - 3);
  EXPECT_FALSE(ReadObjectDescriptor(cut, read));
}

TEST_F(OleDataFormatsTest, PaletteStreamsHoldHeaderAndEntries) {
  const struct {
    platform::Palette palette;
    // The stream has an 8-byte header and 4 bytes for each entry: no entries give 8 bytes, two
    // give 8 + 2 * 4 = 16.
    std::size_t size;
  } cases[] = {{{}, 8}, {{{1, 2, 3, 0}, {4, 5, 6, 1}}, 16}};
  for (const auto& c : cases) {
    std::shared_ptr<platform::Stream> s;
    ASSERT_EQ(platform::CreateMemoryStream(&s), platform::S_OK);
    ASSERT_TRUE(WritePaletteStream(*s, c.palette));
    platform::ElementStat stat;
    ASSERT_EQ(s->Stat(&stat), platform::S_OK);
    EXPECT_EQ(stat.size, c.size);
    // Writing left the position at the end, so the stream has to be rewound before the header can
    // be read.
    ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    std::vector<std::uint8_t> head(8);
    ASSERT_EQ(s->Read(head.data(), 8), platform::S_OK);
    EXPECT_EQ(platform::GetLe16(&head[0]), 0x300);
    EXPECT_EQ(platform::GetLe16(&head[2]), c.palette.size());
    EXPECT_EQ(platform::GetLe32(&head[4]), 0u);
    // The header check moved the position by 8 bytes, and ReadPaletteStream expects to start at
    // the header.
    ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    // Starts with an entry of its own, so the empty case shows that reading replaces the palette
    // and does not append to it.
    platform::Palette back{{9, 9, 9, 9}};
    ASSERT_TRUE(ReadPaletteStream(*s, back));
    EXPECT_EQ(back, c.palette);
  }
  // Fewer entries than the header counts: failure, no palette.
  std::shared_ptr<platform::Stream> s;
  ASSERT_EQ(platform::CreateMemoryStream(&s), platform::S_OK);
  // The count in the header is 3, which calls for 12 bytes of entries, but only 4 bytes follow.
  const std::uint8_t shortStream[] = {0, 3, 3, 0, 0, 0, 0, 0, 1, 2, 3, 0};
  ASSERT_EQ(s->Write(shortStream, sizeof shortStream), platform::S_OK);
  ASSERT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  platform::Palette back;
  EXPECT_FALSE(ReadPaletteStream(*s, back));
  EXPECT_TRUE(back.empty());
}

TEST_F(OleDataFormatsTest, ABitmapRequestArrivesAsADib) {
  auto data = OfferedData::Make();
  data->Offer(platform::CF_BITMAP, Bitmap(96, 48, 0x00123456));
  COleDataFormats formats(data.Get());
  FormatEtc request;
  request.format = platform::CF_BITMAP;
  request.tymed = platform::TYMED_GDI;
  StgMedium medium;
  std::int32_t extent[2] = {};
  ASSERT_TRUE(formats.FetchBitmapPresentation(request, medium, extent, nullptr, false, nullptr));
  // The request is rewritten to describe what was delivered, so a caller must read the format from
  // it after the call and not assume the one it asked for.
  EXPECT_EQ(request.format, platform::CF_DIB);
  EXPECT_EQ(medium.tymed, platform::TYMED_HGLOBAL);
  platform::Bitmap pixels;
  ASSERT_TRUE(platform::DibPixels(medium.global, pixels));
  EXPECT_EQ(pixels.width, 96);
  EXPECT_EQ(pixels.pixels[0], 0x00123456u);
  // The extent is in hundredths of a millimetre: at 96 pixels to the inch, 96 pixels are 2540 and
  // 48 pixels are 1270.
  EXPECT_EQ(extent[0], 2540);
  EXPECT_EQ(extent[1], 1270);

  // Offered as a DIB, the DIB is taken as it is.
  auto dibData = OfferedData::Make();
  dibData->Offer(platform::CF_DIB, Dib(4, 4, 0x00ABCDEF));
  COleDataFormats dibs(dibData.Get());
  // The first fetch changed this field to CF_DIB, so the bitmap request has to be set up again.
  request.format = platform::CF_BITMAP;
  // The extent and the palette are optional results, and null leaves them out.
  ASSERT_TRUE(dibs.FetchBitmapPresentation(request, medium, nullptr, nullptr, false, nullptr));
  EXPECT_EQ(medium.global, Dib(4, 4, 0x00ABCDEF));
}

TEST_F(OleDataFormatsTest, ARefusedTargetDeviceIsAskedAgainWithout) {
  auto data = OfferedData::Make();
  data->Offer(platform::CF_DIB, Dib(8, 8, 0x00FF0000));
  data->refuseDevices = true;
  COleDataFormats formats(data.Get());
  FormatEtc request;
  request.format = platform::CF_DIB;
  request.tymed = platform::TYMED_HGLOBAL;
  // The fake object looks only at whether a device is present, so any bytes will do here.
  request.targetDevice = {16, 0, 0, 0};
  StgMedium medium;
  StgMedium snap32;
  ASSERT_TRUE(formats.FetchPresentation(request, medium, nullptr, nullptr, true, &snap32));
  // The first call names the device and gets DV_E_FORMATETC; the second asks for the same picture
  // without a device and succeeds.
  ASSERT_EQ(data->devicesAsked.size(), 2u);
  EXPECT_FALSE(data->devicesAsked[0].empty());
  EXPECT_TRUE(data->devicesAsked[1].empty());
  // The 32-bit copy is a graphics stream of the same picture.
  std::int32_t w = 0;
  std::int32_t h = 0;
  ASSERT_TRUE(CPresentationConverter::GraphicsStreamExtent(snap32.global, w, h));
  EXPECT_EQ(w, platform::PixelsToHimetric(8));

  // Nothing offered: failure with everything cleared.
  auto empty = OfferedData::Make();
  COleDataFormats none(empty.Get());
  platform::Palette palette{{1, 1, 1, 0}};
  // The medium and the 32-bit copy are still filled from the fetch above and the palette has an
  // entry, so finding them empty shows that a failed fetch clears its results.
  EXPECT_FALSE(none.FetchPresentation(request, medium, nullptr, &palette, true, &snap32));
  EXPECT_TRUE(medium.global.empty());
  EXPECT_TRUE(snap32.global.empty());
  EXPECT_TRUE(palette.empty());
}

TEST_F(OleDataFormatsTest, ThePictureRequestFollowsIconClassAndOffers) {
  RegisterServer();
  const std::uint16_t descriptor = Named(u"Object Descriptor");
  // The cases stand in order of precedence. An icon aspect in the descriptor leads to a metafile
  // icon, even though the class prefers another format. Otherwise the class named in the
  // descriptor decides, even for a format that is not offered here. Without a descriptor the
  // offers decide, and a DIB is preferred to a bitmap offered before it. An enhanced metafile
  // alone gives no request.
  const struct {
    const char* what;
    std::vector<std::uint8_t> descriptor;
    std::vector<std::uint16_t> pictures;
    bool chosen;
    std::uint16_t format;
    std::uint32_t aspect;
  } cases[] = {
      {"iconic", MakeObjectDescriptor(kServer, platform::DVASPECT_ICON, 0, 0, 0, 0, 0, u"T", u""), {platform::CF_DIB}, true,
       platform::CF_METAFILEPICT, platform::DVASPECT_ICON},
      {"class", MakeObjectDescriptor(kServer, platform::DVASPECT_CONTENT, 0, 0, 0, 0, 0, u"T", u""), {platform::CF_DIB},
       true, Named(u"OVSnapShot32"), platform::DVASPECT_CONTENT},
      {"offers", {}, {platform::CF_BITMAP, platform::CF_DIB}, true, platform::CF_DIB, platform::DVASPECT_CONTENT},
      {"nothing", {}, {platform::CF_ENHMETAFILE}, false, 0, 0},
  };
  for (const auto& c : cases) {
    auto data = OfferedData::Make();
    if (!c.descriptor.empty()) data->Offer(descriptor, c.descriptor);
    // Choosing a format does not read the picture, so one meaningless byte is enough.
    for (std::uint16_t p : c.pictures) data->Offer(p, {1});
    COleDataFormats formats(data.Get());
    FormatEtc chosen;
    ASSERT_EQ(formats.ChoosePresentationFormat(chosen), c.chosen) << c.what;
    // Without a choice the format and aspect in the table are mere fillers and are not compared.
    if (!c.chosen) continue;
    EXPECT_EQ(chosen.format, c.format) << c.what;
    EXPECT_EQ(chosen.aspect, c.aspect) << c.what;
  }
}

TEST_F(OleDataFormatsTest, TheOlderPlatformNamesTheClassInItsLinkData) {
  // The class name is turned into a class id through this key alone; the other keys of an old
  // class are not needed here.
  SetDefault("OV.OldServer\\CLSID", platform::GuidToString(kOldServer));
  auto data = OfferedData::Make();
  // The link data is a row of zero-terminated strings, and the first of them is the class name
  // that gets looked up.
  data->Offer(Named(u"OwnerLink"), {'O', 'V', '.', 'O', 'l', 'd', 'S', 'e', 'r', 'v', 'e', 'r', 0, 'a', 0, 0});
  // Offered under the icon aspect only, which is what IsIconic goes by at the end of the test.
  data->Offer(platform::CF_METAFILEPICT, {1}, platform::DVASPECT_ICON);
  COleDataFormats formats(data.Get());
  platform::CLSID clsid{};
  // The link data is already on offer, but it is not used for the class until the transfer kind
  // says that this is an object link.
  EXPECT_FALSE(formats.GetObjectClassId(clsid));
  formats.SetTransferKind(platform::OleTransferKind::kObjectLink);
  ASSERT_TRUE(formats.GetObjectClassId(clsid));
  EXPECT_EQ(clsid, kOldServer);
  // Iconic: no content metafile, an icon one.
  EXPECT_TRUE(formats.IsIconic());
}

TEST_F(OleDataFormatsTest, RequestsGetTheMediumOfTheirFormat) {
  const std::uint16_t snap = Named(u"OVSnapShot");
  // The media are bit values: 8 is a storage, 4 a stream, 16 a GDI object, 32 a metafile picture,
  // 64 an enhanced metafile and 1 global memory. The three object formats drop the target device,
  // while the other formats keep it.
  const struct {
    std::uint16_t format;
    std::uint32_t tymed;
    bool keepsDevice;
  } cases[] = {
      {Named(u"Embedded Object"), 8, false}, {Named(u"Embed Source"), 8, false}, {Named(u"Link Source"), 4, false},
      {platform::CF_BITMAP, 16, true},       {platform::CF_PALETTE, 16, true},   {platform::CF_METAFILEPICT, 32, true},
      {platform::CF_ENHMETAFILE, 64, true},  {platform::CF_DIB, 1, true},        {snap, 1, true},
      {platform::CF_TEXT, 1, true},
  };
  for (const auto& c : cases) {
    FormatEtc f;
    FillFormatEtc(f, c.format, {7}, platform::DVASPECT_ICON);
    EXPECT_EQ(f.tymed, c.tymed) << c.format;
    EXPECT_EQ(f.index, -1);
    EXPECT_EQ(f.aspect, platform::DVASPECT_ICON);
    EXPECT_EQ(f.targetDevice.empty(), !c.keepsDevice) << c.format;
  }
}

// A source that names the registered test server's class.
class ServerSource : public CItemDataSource {
 public:
  // Hands out a raw pointer with its first reference, which the caller has to take over with
  // Attach.
  static ServerSource* Create() { return new ServerSource; }
  // The int result reports success: 1 says that out has been filled in. The two overrides below do
  // the same.
  int GetClassId(platform::CLSID& out) override {
    out = kServer;
    return 1;
  }
  int GetClipboardFormat(std::uint16_t& out) override {
    out = platform::RegisterClipboardFormat(u"Test Server Native");
    return 1;
  }
  int GetSourceName(std::u16string& out) override {
    out = u"sheet1.tsv";
    return 1;
  }
};

TEST_F(OleDataFormatsTest, TheBaseSourceRendersNoObjectAndADerivedOneDoes) {
  RegisterServer();
  std::shared_ptr<platform::Storage> storage = CreateMemoryStorage(platform::STGM_CREATE | platform::STGM_READWRITE |
                                                                   platform::STGM_SHARE_EXCLUSIVE);
  ASSERT_TRUE(storage);
  std::shared_ptr<platform::Stream> contents;
  ASSERT_EQ(storage->CreateStream(u"Contents", platform::STGM_CREATE | platform::STGM_READWRITE |
                                                   platform::STGM_SHARE_EXCLUSIVE,
                                  &contents),
            platform::S_OK);
  ASSERT_EQ(contents->Write("abc", 3), platform::S_OK);

  const std::uint16_t embed = Named(u"Embed Source");
  const std::uint16_t descriptor = Named(u"Object Descriptor");
  // Leaves the aspect and the other fields at their defaults, so the tests below vary just the
  // format and the medium.
  const auto get = [](CItemDataSource& source, std::uint16_t format, std::uint32_t tymed, StgMedium& out) {
    FormatEtc f;
    f.format = format;
    f.tymed = tymed;
    return source.GetData(f, &out);
  };

  platform::ComPtr<CItemDataSource> base;
  base.Attach(CItemDataSource::Create());
  // Offering lists the formats and GetData renders them later. That is why the embedding looks
  // available from the base source although both requests for it fail.
  ASSERT_EQ(base->OfferStorage(storage, false, false, nullptr, nullptr), 1);
  COleDataFormats offered(base.Get());
  EXPECT_TRUE(offered.CanPaste(kPasteEmbedded)) << "both are offered";
  StgMedium out;
  EXPECT_NE(get(*base.Get(), embed, platform::TYMED_ISTORAGE, out), platform::S_OK);
  EXPECT_NE(get(*base.Get(), descriptor, platform::TYMED_HGLOBAL, out), platform::S_OK);

  platform::ComPtr<ServerSource> derived;
  derived.Attach(ServerSource::Create());
  // The four numbers all differ, so a mix-up of position and size, or of x and y, would show in
  // the descriptor.
  const DescriptorPoint at{12, 34};
  const DescriptorPoint size{5000, 3000};
  ASSERT_EQ(derived->OfferStorage(storage, false, false, &at, &size), 1);
  ASSERT_EQ(get(*derived.Get(), embed, platform::TYMED_ISTORAGE, out), platform::S_OK);
  ASSERT_TRUE(out.storage);
  platform::ElementStat stat;
  ASSERT_EQ(out.storage->Stat(&stat), platform::S_OK);
  // The source storage was given no class here; the rendered one carries the class that GetClassId
  // supplies.
  EXPECT_EQ(stat.clsid, kServer);
  std::uint16_t format = 0;
  std::u16string userType;
  ASSERT_EQ(platform::ReadFmtUserTypeStg(*out.storage, format, userType), platform::S_OK);
  EXPECT_EQ(format, Named(u"Test Server Native"));
  // The user type comes from the default value of the registered class key, whereas the native
  // format comes from the source itself.
  EXPECT_EQ(userType, u"Test Server Picture");
  std::vector<std::uint8_t> copied;
  ASSERT_TRUE(ReadStreamToGlobal(*out.storage, "Contents", copied));
  EXPECT_EQ(copied, (std::vector<std::uint8_t>{'a', 'b', 'c'}));

  ASSERT_EQ(get(*derived.Get(), descriptor, platform::TYMED_HGLOBAL, out), platform::S_OK);
  ObjectDescriptor d;
  ASSERT_TRUE(ReadObjectDescriptor(out.global, d));
  EXPECT_EQ(d.clsid, kServer);
  // This is the status registered for the content aspect, not the general 16.
  EXPECT_EQ(d.status, 529u);
  EXPECT_EQ(d.sizeX, 5000);
  EXPECT_EQ(d.positionY, 34);
  EXPECT_EQ(d.userType, u"Test Server Picture");
  EXPECT_EQ(d.sourceOfCopy, u"sheet1.tsv");
}

TEST_F(OleDataFormatsTest, AnOfferedSnapShotIsRenderedInThePictureFormats) {
  platform::ComPtr<CItemDataSource> source;
  source.Attach(CItemDataSource::Create());
  const CPresentationConverter converter;
  // The conversion goes step by step, from DIB to metafile picture to enhanced metafile to
  // graphics stream, since each function takes the result of the one before.
  const std::vector<std::uint8_t> stream32 = CPresentationConverter::EnhMetafileToGraphicsStream(
      CPresentationConverter::MetafilePictToEnhMetafile(CPresentationConverter::DibToMetafilePict(Dib(20, 10, 0x00336699), nullptr)));
  FormatEtc held;
  FillFormatEtc(held, converter.SnapShot32Format(), {}, platform::DVASPECT_CONTENT);
  StgMedium medium;
  medium.tymed = platform::TYMED_HGLOBAL;
  medium.global = stream32;
  source->OfferPicture(held, medium, nullptr);
  std::vector<std::uint16_t> offered;
  for (const FormatEtc& f : source->Offered()) offered.push_back(f.format);
  // One held picture is offered in four formats, the held one first. The other three have to be
  // converted from it on request.
  EXPECT_EQ(offered, (std::vector<std::uint16_t>{converter.SnapShot32Format(), converter.SnapShotFormat(),
                                                 platform::CF_METAFILEPICT, platform::CF_DIB}));

  COleDataFormats formats(source.Get());
  ASSERT_TRUE(formats.CanPaste(kPastePicture));
  for (std::uint16_t f : offered) {
    FormatEtc request;
    // Built anew for each format, because fetching may rewrite the request.
    FillFormatEtc(request, f, {}, platform::DVASPECT_CONTENT);
    StgMedium got;
    std::int32_t extent[2] = {};
    ASSERT_TRUE(formats.FetchPresentation(request, got, extent, nullptr, false, nullptr)) << f;
    StgMedium dib;
    // The request now describes what the fetch delivered, so it serves as the source format when
    // the picture is turned back into a DIB.
    ASSERT_EQ(converter.RenderPresentation(platform::CF_DIB, request, got, nullptr, dib), 1) << f;
    platform::Bitmap pixels;
    ASSERT_TRUE(platform::DibPixels(dib.global, pixels));
    // The picture has a single colour, so one pixel from the middle of the list is enough to show
    // that it survived the conversions.
    EXPECT_EQ(pixels.pixels[pixels.pixels.size() / 2], 0x00336699u) << f;
    // 20 pixels are about 529 units and one pixel is about 26, so the tolerance allows for
    // rounding by roughly one pixel.
    EXPECT_NEAR(extent[0], platform::PixelsToHimetric(20), 30) << f;
  }
}

}  // namespace
}  // namespace mavo::ovmavo

namespace mavo::ovmavo {
namespace {

// Different from the server's class, so the test can tell the class of the link's name from that
// of the linked object.
const platform::CLSID kFileLink = *platform::GuidFromString("{5C0A7E23-0B3D-4F6A-9E11-2B7C3D4E5F60}");

// A link's name as it saves itself.
class LinkName final : public platform::ComObject<platform::IPersistStreamInit> {
 public:
  static LinkName* Create() { return new LinkName; }
  platform::HRESULT GetClassID(platform::CLSID* out) override {
    *out = kFileLink;
    return platform::S_OK;
  }
  platform::HRESULT IsDirty() override { return platform::S_FALSE; }
  platform::HRESULT Load(platform::Stream*) override { return platform::E_NOTIMPL; }
  // Writes the 10 characters without a terminator and without the class id, which the data source
  // puts in front. The length has to agree with GetSizeMax.
  platform::HRESULT Save(platform::Stream* stream, bool) override { return stream->Write("sheet1.tsv", 10); }
  platform::HRESULT GetSizeMax(std::uint64_t* size) override {
    *size = 10;
    return platform::S_OK;
  }
  platform::HRESULT InitNew() override { return platform::S_OK; }
};

class LinkedSource final : public ServerSource {
 public:
  // Hides the inherited Create, which would make a plain ServerSource without a link.
  static LinkedSource* Create() { return new LinkedSource; }
  // The new object's first reference passes to the caller along with the pointer.
  int GetLinkSourceObject(platform::IUnknown** out) override {
    *out = static_cast<platform::IPersistStreamInit*>(LinkName::Create());
    return 1;
  }
};

TEST_F(OleDataFormatsTest, ALinkIsOfferedWithItsDescriptorAndSavedName) {
  RegisterServer();
  std::shared_ptr<platform::Storage> storage =
      CreateMemoryStorage(platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE);
  ASSERT_TRUE(storage);
  platform::ComPtr<LinkedSource> source;
  source.Attach(LinkedSource::Create());
  // With both flags set the source offers a link beside the embedding and keeps the storage as a
  // ready medium.
  ASSERT_EQ(source->OfferStorage(storage, true, true, nullptr, nullptr), 1);
  COleDataFormats formats(source.Get());
  EXPECT_TRUE(formats.CanPaste(kPasteLink));
  EXPECT_TRUE(formats.CanPaste(kPasteEmbedded));

  FormatEtc f;
  FillFormatEtc(f, Named(u"Link Source"), {}, platform::DVASPECT_CONTENT);
  StgMedium link;
  ASSERT_EQ(source->GetData(f, &link), platform::S_OK);
  ASSERT_TRUE(link.stream);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(platform::ReadWholeStream(*link.stream, platform::kLongestStreamRead, bytes), platform::S_OK);
  // The 16 bytes of the class id and the 10 characters of the name make 26.
  ASSERT_EQ(bytes.size(), 26u);
  EXPECT_EQ(platform::GuidFromBytes(bytes.data()), kFileLink);
  EXPECT_EQ(std::string(bytes.begin() + 16, bytes.end()), "sheet1.tsv");

  FillFormatEtc(f, Named(u"Link Source Descriptor"), {}, platform::DVASPECT_CONTENT);
  StgMedium descriptor;
  ASSERT_EQ(source->GetData(f, &descriptor), platform::S_OK);
  ObjectDescriptor d;
  ASSERT_TRUE(ReadObjectDescriptor(descriptor.global, d));
  // The descriptor names the class of the linked object, not the class of the link's name found in
  // the stream above.
  EXPECT_EQ(d.clsid, kServer);
  EXPECT_EQ(d.sourceOfCopy, u"sheet1.tsv");
  // Given as a medium, the storage itself is what "Embed Source" hands out.
  FillFormatEtc(f, Named(u"Embed Source"), {}, platform::DVASPECT_CONTENT);
  StgMedium embed;
  ASSERT_EQ(source->GetData(f, &embed), platform::S_OK);
  // The pointers are equal, so no copy is made and the receiver shares the storage with the
  // source.
  EXPECT_EQ(embed.storage, storage);
}

}  // namespace
}  // namespace mavo::ovmavo
