#include "editor-control/frames/presentation_converter.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/tests/control_text.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/face/ov_control.h"
#include "editor-control/shell/factory/shell_control_parts.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/com/data_transfer.h"
#include "platform/com/link_from_data.h"
#include "platform/com/persist.h"
#include "platform/graphics/picture_records.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/window/tests/test_frame.h"
#include "platform/window/window_system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using namespace platform;

// A control with its window and engine.
class Editor {
 public:
  explicit Editor(HWND frame) : control_(NewVantorControl()) { control_->CreateControlWindow(frame, {0, 0, 400, 300}); }
  ~Editor() { control_->Release(); }
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  CVantorControl& Control() { return *control_; }
  CTextStore& Main() { return testing::MainTextStore(*control_); }
  void Type(std::u16string_view text) { testing::TypeAtEnd(*control_, text); }
  std::u16string MainText() { return testing::MainTextOf(*control_); }

 private:
  CVantorControl* control_;
};

class OvControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWindowSystemForTests();
    frame_ = CreateTestFrame({0, 0, 800, 600});
  }
  void TearDown() override { ResetWindowSystemForTests(); }

  static std::vector<std::uint8_t> StreamBytes(Stream& stream) {
    ElementStat stat;
    EXPECT_EQ(platform::S_OK, stream.Stat(&stat));
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    EXPECT_EQ(platform::S_OK, stream.Seek(0, SeekOrigin::Set));
    std::uint32_t read = 0;
    EXPECT_EQ(platform::S_OK, stream.Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read));
    return bytes;
  }

  TempSettingsHome home_;
  HWND frame_;
};

// ---- The control's state in a stream and a memory block ----------------------------------

TEST_F(OvControlTest, StateRoundTripsThroughAStreamAndAMemoryBlock) {
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(CreateMemoryStream(&stream), S_OK);
  {
    Editor e(frame_);
    e.Type(u"持続する本文");
    e.Control().SetModifiedFlag(true);
    ASSERT_EQ(e.Control().SaveStream(stream.get(), true), S_OK);
    EXPECT_FALSE(e.Control().IsDirty());
  }
  const std::vector<std::uint8_t> bytes = StreamBytes(*stream);
  ASSERT_GT(bytes.size(), 4u + 168u);
  // A 32-bit little-endian length, then the native block with its own header.
  const std::uint32_t length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
  EXPECT_EQ(length, bytes.size() - 4);
  EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 8), "OVN6");

  Editor fromStream(frame_);
  EXPECT_EQ(platform::S_OK, stream->Seek(0, SeekOrigin::Set));
  ASSERT_EQ(fromStream.Control().LoadStream(stream.get()), S_OK);
  EXPECT_EQ(fromStream.MainText(), u"持続する本文");
  EXPECT_TRUE(fromStream.Control().IsInitialized());

  Editor fromMemory(frame_);
  ASSERT_EQ(fromMemory.Control().LoadMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_EQ(fromMemory.MainText(), u"持続する本文");
  EXPECT_FALSE(fromMemory.Control().IsDirty());
}

// An edit reaches the container: every persistence form answers dirty until
// the state is written, so that the container saves the change.
TEST_F(OvControlTest, AnEditMakesEveryPersistenceFormDirty) {
  Editor e(frame_);
  CVantorControl& c = e.Control();
  auto query = [&c](const IID& iid) {
    IUnknown* out = nullptr;
    EXPECT_EQ(c.QueryInterface(iid, reinterpret_cast<void**>(&out)), S_OK);
    return out;
  };
  auto* storage = static_cast<IPersistStorage*>(query(IPersistStorage::kIid));
  auto* stream = static_cast<IPersistStreamInit*>(query(IPersistStreamInit::kIid));
  auto* memory = static_cast<IPersistMemory*>(query(IPersistMemory::kIid));
  auto dirty = [&] {
    return std::vector<HRESULT>{storage->IsDirty(), stream->IsDirty(), memory->IsDirty()};
  };
  EXPECT_EQ(dirty(), (std::vector<HRESULT>{S_FALSE, S_FALSE, S_FALSE}));
  static_cast<TextStoreOwner&>(c).MarkDocumentModified();
  EXPECT_EQ(dirty(), (std::vector<HRESULT>{S_OK, S_OK, S_OK}));
  EXPECT_NE(c.GetDocument()->GetStateFlags() & CVantorDocument::kStateModified, 0u);

  std::shared_ptr<Stream> target;
  ASSERT_EQ(CreateMemoryStream(&target), S_OK);
  ASSERT_EQ(stream->Save(target.get(), true), S_OK);
  EXPECT_EQ(dirty(), (std::vector<HRESULT>{S_FALSE, S_FALSE, S_FALSE}));
  storage->Release();
  stream->Release();
  memory->Release();
}

// A container holds only interfaces: every persistence form, the data offers
// and the drop target are reached by QueryInterface and count on the control.
TEST_F(OvControlTest, ContainersReachThePlumbingThroughItsInterfaces) {
  auto query = [](CVantorControl& c, const IID& iid) {
    void* out = nullptr;
    EXPECT_EQ(c.QueryInterface(iid, &out), S_OK);
    return out;
  };
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(CreateMemoryStream(&stream), S_OK);
  Editor source(frame_);
  source.Type(u"境界越し");
  source.Control().SetModifiedFlag(true);
  auto* persist = static_cast<IPersistStreamInit*>(query(source.Control(), IPersistStreamInit::kIid));
  ASSERT_NE(persist, nullptr);
  CLSID cls{};
  EXPECT_EQ(persist->GetClassID(&cls), S_OK);
  EXPECT_EQ(cls, kControlClsid);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  ASSERT_EQ(persist->Save(stream.get(), true), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  std::uint64_t size = 0;
  EXPECT_EQ(persist->GetSizeMax(&size), E_NOTIMPL);
  persist->Release();

  Editor target(frame_);
  auto* reader = static_cast<IPersistStreamInit*>(query(target.Control(), IPersistStreamInit::kIid));
  EXPECT_EQ(platform::S_OK, stream->Seek(0, SeekOrigin::Set));
  ASSERT_EQ(reader->Load(stream.get()), S_OK);
  EXPECT_EQ(target.MainText(), u"境界越し");
  reader->Release();

  const std::vector<std::uint8_t> bytes = StreamBytes(*stream);
  Editor fromMemory(frame_);
  auto* memory = static_cast<IPersistMemory*>(query(fromMemory.Control(), IPersistMemory::kIid));
  ASSERT_EQ(memory->Load(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  EXPECT_EQ(fromMemory.MainText(), u"境界越し");
  std::uint8_t block[8];
  EXPECT_EQ(memory->Save(block, true, sizeof block), E_NOTIMPL);
  memory->Release();

  // A part answers for the whole control: from the data object back to the storage form.
  auto* data = static_cast<IDataObject*>(query(source.Control(), IDataObject::kIid));
  void* storage = nullptr;
  EXPECT_EQ(data->QueryInterface(IPersistStorage::kIid, &storage), S_OK);
  static_cast<IPersistStorage*>(storage)->Release();
  FormatEtc unknown;
  unknown.format = 0xBEEF;
  StgMedium medium;
  EXPECT_EQ(data->QueryGetData(unknown), DV_E_FORMATETC);
  EXPECT_EQ(data->GetData(unknown, &medium), DV_E_FORMATETC);
  EXPECT_EQ(data->GetData(unknown, nullptr), E_INVALIDARG);
  data->Release();

  auto* drop = static_cast<IDropTarget*>(query(source.Control(), IDropTarget::kIid));
  EXPECT_EQ(drop->DragEnter(nullptr, 0, {}, nullptr), E_INVALIDARG);
  EXPECT_EQ(drop->DragLeave(), S_OK);
  drop->Release();
}

TEST_F(OvControlTest, MalformedStateIsRefusedAndLeavesTheDocument) {
  Editor e(frame_);
  e.Type(u"stays");
  const std::vector<std::uint8_t> shortBlock = {1, 0};
  const std::vector<std::uint8_t> lengthPastEnd = {0xF0, 0xFF, 0xFF, 0xFF, 'O', 'V'};
  const std::vector<std::uint8_t> notADocument = {4, 0, 0, 0, 1, 2, 3, 4};
  for (const auto* block : {&shortBlock, &lengthPastEnd, &notADocument}) {
    EXPECT_EQ(e.Control().LoadMemory(block->data(), static_cast<std::uint32_t>(block->size())), E_FAIL);
    std::shared_ptr<Stream> stream;
    ASSERT_EQ(CreateMemoryStream(&stream), S_OK);
    EXPECT_EQ(platform::S_OK, stream->Write(block->data(), static_cast<std::uint32_t>(block->size())));
    EXPECT_EQ(platform::S_OK, stream->Seek(0, SeekOrigin::Set));
    EXPECT_EQ(e.Control().LoadStream(stream.get()), E_FAIL);
  }
  EXPECT_EQ(e.MainText(), u"stays");
  EXPECT_EQ(e.Control().LoadMemory(nullptr, 4), E_INVALIDARG);
  EXPECT_EQ(e.Control().LoadStream(nullptr), E_INVALIDARG);
  EXPECT_EQ(e.Control().SaveStream(nullptr, false), E_INVALIDARG);
  std::uint8_t out[8];
  EXPECT_EQ(e.Control().SaveMemory(out, sizeof out, true), E_NOTIMPL);
  EXPECT_EQ(e.Control().GetMemorySizeMax(), E_NOTIMPL);
  EXPECT_EQ(e.Control().GetStreamSizeMax(), E_NOTIMPL);
}

TEST_F(OvControlTest, InitNewStartsAFreshState) {
  Editor e(frame_);
  e.Type(u"x");
  ASSERT_NE(e.Control().GetDocument()->GetStateFlags(), 0u);
  EXPECT_FALSE(e.Control().IsInitialized());
  ASSERT_EQ(e.Control().InitNewMemory(), S_OK);
  EXPECT_EQ(e.Control().GetDocument()->GetStateFlags(), 0u);
  EXPECT_TRUE(e.Control().IsInitialized());
  e.Type(u"y");
  ASSERT_EQ(e.Control().InitNewStream(), S_OK);
  EXPECT_EQ(e.Control().GetDocument()->GetStateFlags(), 0u);
}

// ---- Data offered to the container -------------------------------------------------------------

TEST_F(OvControlTest, EmbedSourceIsADocumentStorageOfTheDocumentClass) {
  StgMedium medium;
  {
    Editor e(frame_);
    e.Type(u"embedded");
    FormatEtc format;
    e.Control().RegisterControlFormats();
    format.format = e.Control().Format(ControlFormat::kEmbedSource);
    format.tymed = TYMED_ISTORAGE;
    ASSERT_TRUE(e.Control().GetData(format, medium));
  }
  ASSERT_EQ(medium.tymed, TYMED_ISTORAGE);
  ASSERT_NE(medium.storage, nullptr);
  ElementStat stat;
  ASSERT_EQ(medium.storage->Stat(&stat), S_OK);
  EXPECT_EQ(stat.clsid, kDocumentClassId);
  std::u16string mark;
  ASSERT_TRUE(COvControl::ReadFormatMark(*medium.storage, mark));
  EXPECT_EQ(mark, u"OXW8");
  // A container hands the storage back: it loads as the control's own storage.
  Editor back(frame_);
  back.Control().SetPersistEnabled(true);
  ASSERT_EQ(back.Control().Load(medium.storage), S_OK);
  EXPECT_EQ(back.MainText(), u"embedded");
}

TEST_F(OvControlTest, PropertyDataFormatsCarryTheStateThatLoadsBack) {
  std::vector<StgMedium> media(std::size(kPropertySetFormatIds));
  {
    Editor e(frame_);
    e.Type(u"属性");
    for (std::size_t i = 0; i < media.size(); ++i) {
      FormatEtc format;
      format.format = COvControl::RegisterGuidClipboardFormat(kPropertySetFormatIds[i]);
      ASSERT_TRUE(e.Control().GetData(format, media[i]));
      EXPECT_EQ(media[i].tymed, TYMED_HGLOBAL);
    }
  }
  for (const StgMedium& medium : media) {
    Editor back(frame_);
    ASSERT_EQ(back.Control().LoadMemory(medium.global.data(), static_cast<std::uint32_t>(medium.global.size())), S_OK);
    EXPECT_EQ(back.MainText(), u"属性");
  }
}

TEST_F(OvControlTest, FormatsAreRegisteredOnceByName) {
  Editor e(frame_);
  e.Control().RegisterControlFormats();
  const std::u16string names[] = {u"Native",      u"Embedded Object",        u"Object Descriptor", u"Embed Source",
                                  u"Link Source", u"Link Source Descriptor", u"OVSnapShot",        u"OVSnapShot32"};
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const std::uint16_t format = e.Control().Format(static_cast<ControlFormat>(i));
    EXPECT_GE(format, kFirstRegisteredClipboardFormat);
    EXPECT_EQ(GetClipboardFormatName(format), names[i]);
    EXPECT_EQ(RegisterClipboardFormat(names[i]), format);
  }
  const GUID id{0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
  EXPECT_EQ(GetClipboardFormatName(COvControl::RegisterGuidClipboardFormat(id)),
            u"{0123ABCD-4567-89EF-0123-456789ABCDEF}");
}

TEST_F(OvControlTest, WithoutAMonikerOrPictureNothingIsOffered) {
  Editor e(frame_);
  e.Control().RegisterControlFormats();
  std::u16string moniker;
  EXPECT_EQ(e.Control().GetMoniker(0, kWhichMonikerContainer, &moniker), E_FAIL);
  EXPECT_EQ(e.Control().GetMoniker(0, kWhichMonikerRelative, &moniker), E_FAIL);
  EXPECT_EQ(e.Control().GetMoniker(0, kWhichMonikerFull, nullptr), E_INVALIDARG);
  for (ControlFormat f : {ControlFormat::kLinkSource, ControlFormat::kSnapShot32, ControlFormat::kNative}) {
    FormatEtc format;
    format.format = e.Control().Format(f);
    StgMedium medium;
    EXPECT_FALSE(e.Control().GetData(format, medium));
  }
  FormatEtc bitmap;
  bitmap.format = CF_BITMAP;
  StgMedium medium;
  EXPECT_FALSE(e.Control().GetData(bitmap, medium));
}

TEST_F(OvControlTest, HostNamesAreKeptInTheAnsiCodePage) {
  Editor e(frame_);
  ASSERT_EQ(e.Control().SetHostNames(u"Host", nullptr), S_OK);
  ASSERT_TRUE(e.Control().HostApplicationName().has_value());
  EXPECT_EQ(*e.Control().HostApplicationName(), "Host");
  EXPECT_FALSE(e.Control().HostObjectName().has_value());
}

// A control part with a picture and a moniker of its own, and drop handlers that may throw.
class PictureControl : public COvControl {
 public:
  int renders = 0;
  bool throwOnDrop = false;

 protected:
  bool RenderSnapShot(std::vector<std::uint8_t>& block) override {
    ++renders;
    block = {static_cast<std::uint8_t>(renders), 0xAA};
    return true;
  }
  bool GetMonikerForContainer(std::u16string& moniker) override {
    moniker = u"C:\\doc";
    return true;
  }
  platform::CLSID GetStorageClassId() override { return kDocumentClassId; }
  void OnDragEnter(IDataObject*, std::uint32_t, DropPoint, std::uint32_t* effect) override {
    if (throwOnDrop) throw std::runtime_error("drop");
    *effect = DROPEFFECT_COPY;
  }
  void OnDrop(IDataObject*, std::uint32_t, DropPoint, std::uint32_t*) override {
    if (throwOnDrop) throw std::runtime_error("drop");
  }
  void OnDragLeave() override {
    if (throwOnDrop) throw std::runtime_error("drop");
  }
};

TEST(OvControlPicture, OneRenderingUntilTheControlChanges) {
  PictureControl c;
  c.RegisterControlFormats();
  FormatEtc format;
  format.format = c.Format(ControlFormat::kSnapShot32);
  StgMedium first, second, third;
  ASSERT_TRUE(c.GetData(format, first));
  ASSERT_TRUE(c.GetData(format, second));
  EXPECT_EQ(c.renders, 1);
  EXPECT_EQ(first.tymed, TYMED_HGLOBAL);
  EXPECT_EQ(second.global, (std::vector<std::uint8_t>{1, 0xAA}));
  c.SetModifiedFlag(true);
  ASSERT_TRUE(c.GetData(format, third));
  EXPECT_EQ(c.renders, 2);
  EXPECT_EQ(third.global, (std::vector<std::uint8_t>{2, 0xAA}));
  // A picture that is no graphics stream converts to no other form.
  for (std::uint16_t other : {c.Format(ControlFormat::kSnapShot), CF_METAFILEPICT, CF_DIB, CF_BITMAP}) {
    format.format = other;
    StgMedium medium;
    EXPECT_FALSE(c.GetData(format, medium));
  }
}

// A control whose snapshot is a graphics stream of one blue pixel drawn over 400 x 200.
class BluePictureControl : public COvControl {
 protected:
  bool RenderSnapShot(std::vector<std::uint8_t>& block) override {
    platform::Bitmap blue;
    blue.width = 1;
    blue.height = 1;
    blue.pixels = {0x000000FF};
    platform::GraphicsStream stream;
    stream.bounds = {0, 0, 400, 200};
    stream.mapping.values[4] = platform::kUnitKindPixel;
    platform::PictureRecord drawn;
    drawn.rect = stream.bounds;
    drawn.dib = platform::MakeDib(blue, 24, {}, 0);
    stream.records.push_back(drawn);
    block = platform::EncodeGraphicsStream(stream);
    return true;
  }
};

TEST(OvControlPicture, TheSnapShotIsOfferedInEveryPictureForm) {
  BluePictureControl c;
  c.RegisterControlFormats();
  const CPresentationConverter converter;
  for (std::uint16_t asked : {c.Format(ControlFormat::kSnapShot), static_cast<std::uint16_t>(CF_METAFILEPICT),
                              static_cast<std::uint16_t>(CF_DIB), static_cast<std::uint16_t>(CF_BITMAP)}) {
    FormatEtc format;
    format.format = asked;
    StgMedium medium;
    ASSERT_TRUE(c.GetData(format, medium)) << asked;
    EXPECT_EQ(medium.tymed, PresentationTymed(asked)) << asked;
    format.tymed = medium.tymed;
    StgMedium dib;
    ASSERT_EQ(converter.RenderPresentation(CF_DIB, format, medium, nullptr, dib), 1) << asked;
    platform::Bitmap shown;
    ASSERT_TRUE(platform::DibPixels(dib.global, shown)) << asked;
    EXPECT_EQ(shown.pixels.front(), 0x000000FFu) << asked;
    std::int32_t w = 0;
    std::int32_t h = 0;
    ASSERT_EQ(converter.GetPresentationExtent(format, medium, w, h), 1) << asked;
    // The older form keeps fortieths of a millimetre: within a millimetre.
    EXPECT_NEAR(w, platform::PixelsToHimetric(400), 100) << asked;
    EXPECT_NEAR(h, platform::PixelsToHimetric(200), 100) << asked;
  }
}

TEST(OvControlPicture, LinkSourceCarriesTheMonikerAndTheClass) {
  PictureControl c;
  c.RegisterControlFormats();
  std::u16string moniker;
  EXPECT_EQ(c.GetMoniker(0, kWhichMonikerFull, &moniker), S_OK);
  EXPECT_EQ(moniker, u"C:\\doc");
  FormatEtc format;
  format.format = c.Format(ControlFormat::kLinkSource);
  StgMedium medium;
  ASSERT_TRUE(c.GetData(format, medium));
  ASSERT_EQ(medium.tymed, TYMED_ISTREAM);
  // Read back as a container reads a link source: the document's file, then its class.
  platform::ComPtr<platform::IMoniker> source;
  platform::CLSID clsid{};
  ASSERT_EQ(platform::ReadLinkSource(*medium.stream, source, clsid), S_OK);
  std::u16string name;
  ASSERT_EQ(source->GetDisplayName(nullptr, &name), S_OK);
  EXPECT_EQ(name, u"C:\\doc");
  std::uint32_t kind = 0;
  ASSERT_EQ(source->IsSystemMoniker(&kind), S_OK);
  EXPECT_EQ(kind, platform::MKSYS_FILEMONIKER);
  EXPECT_EQ(clsid, kDocumentClassId);
  // The class id as a compound file stores it, after the name: first three fields little-endian.
  std::vector<std::uint8_t> bytes(64);
  EXPECT_EQ(platform::S_OK, medium.stream->Seek(0, SeekOrigin::Set));
  std::uint32_t read = 0;
  EXPECT_EQ(platform::S_OK, medium.stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &read));
  ASSERT_EQ(read, 44u);
  EXPECT_EQ(bytes[28], 0xC4);
  EXPECT_EQ(bytes[31], 0x6E);
}

class NullDataObject : public IDataObject {
 public:
  HRESULT QueryInterface(const IID&, void**) override { return E_NOINTERFACE; }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  HRESULT GetData(const FormatEtc&, StgMedium*) override { return DV_E_FORMATETC; }
  HRESULT QueryGetData(const FormatEtc&) override { return DV_E_FORMATETC; }
};

TEST(OvControlDrop, ArgumentsAndThrowingHandlersGiveTheirResults) {
  PictureControl c;
  NullDataObject data;
  std::uint32_t effect = 7;
  const DropPoint at{10, 20};
  EXPECT_EQ(c.DragEnter(nullptr, 0, at, &effect), E_INVALIDARG);
  EXPECT_EQ(c.DragEnter(&data, 0, at, nullptr), E_INVALIDARG);
  EXPECT_EQ(c.Drop(nullptr, 0, at, &effect), E_INVALIDARG);
  EXPECT_EQ(c.DragOver(0, at, nullptr), E_INVALIDARG);
  EXPECT_EQ(c.DragEnter(&data, 0, at, &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_COPY);
  // The base handler accepts nothing.
  effect = 7;
  EXPECT_EQ(c.DragOver(0, at, &effect), S_OK);
  EXPECT_EQ(effect, DROPEFFECT_NONE);
  c.throwOnDrop = true;
  EXPECT_EQ(c.DragEnter(&data, 0, at, &effect), E_UNEXPECTED);
  EXPECT_EQ(c.Drop(&data, 0, at, &effect), E_UNEXPECTED);
  EXPECT_EQ(c.DragLeave(), S_OK);
}

}  // namespace
}  // namespace mavo::ovmavo
