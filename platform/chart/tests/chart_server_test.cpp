// The chart server as a container meets it: the picture it gives of its
// chart, and a stored model it refuses when the bytes are not one.

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/chart/chart_server.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/com/module_loader.h"
#include "platform/com/ole_object.h"
#include "platform/com/persist.h"
#include "platform/graphics/picture_records.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/memory/byte_order.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

namespace mavo::platform {
namespace {

constexpr std::uint32_t kRw = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

class ChartServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + chart::kModuleFileName), S_OK);
    ASSERT_EQ(CreateObject(chart::kChartProgId, IPersistStorage::kIid, persist_.PutVoid()), S_OK);
  }
  void TearDown() override {
    persist_ = ComPtr<IPersistStorage>();
    FreeUnusedLibraries();
  }
  static std::shared_ptr<Storage> NewStorage() {
    std::shared_ptr<Storage> storage;
    EXPECT_EQ(CreateMemoryCompoundFile(kRw | STGM_CREATE, &storage), S_OK);
    return storage;
  }
  // The chart's picture as its container gets it.
  bool Picture(MetafileBits& bits) {
    ComPtr<IDataObject> data;
    FormatEtc format;
    format.format = CF_METAFILEPICT;
    format.tymed = TYMED_MFPICT;
    StgMedium medium;
    return Succeeded(persist_->QueryInterface(IDataObject::kIid, data.PutVoid())) &&
           Succeeded(data->GetData(format, &medium)) && medium.global.size() > 16 &&
           DecodeMetafileBits(std::span<const std::uint8_t>(medium.global).subspan(16), bits);
  }
  TempSettingsHome home_;
  ComPtr<IPersistStorage> persist_;
};

// A new chart is drawn as its background and a bar for each of its six
// values (two series over three categories), each bar as high as its value
// is of the largest, nine tenths of the picture at most.
TEST_F(ChartServerTest, ThePictureIsTheBackgroundAndABarForEachValue) {
  ComPtr<IOleObject> object;
  ASSERT_EQ(persist_->QueryInterface(IOleObject::kIid, object.PutVoid()), S_OK);
  std::int32_t width = 0, height = 0;
  ASSERT_EQ(object->GetExtent(DVASPECT_CONTENT, &width, &height), S_OK);
  EXPECT_EQ(width, 8000);
  EXPECT_EQ(height, 6000);
  ComPtr<IDataObject> data;
  ASSERT_EQ(persist_->QueryInterface(IDataObject::kIid, data.PutVoid()), S_OK);
  FormatEtc format;
  format.format = CF_METAFILEPICT;
  format.tymed = TYMED_MFPICT;
  StgMedium medium;
  ASSERT_EQ(data->GetData(format, &medium), S_OK);
  ASSERT_GT(medium.global.size(), 16u);
  EXPECT_EQ(GetLe32(&medium.global[4]), 8000u);
  MetafileBits bits;
  ASSERT_TRUE(DecodeMetafileBits(std::span<const std::uint8_t>(medium.global).subspan(16), bits));
  ASSERT_EQ(bits.records.size(), 7u);
  EXPECT_EQ(bits.records[0].colour, 0x00FFFFFFu);
  // Categories of three slots (two bars and a gap) of 8000 / 9 = 888 each;
  // the values 1 to 6 row by row, 6 the highest: 6000 * 0.9 * v / 6.
  struct Bar {
    std::int32_t left, top;
  };
  const Bar bars[] = {{0, 5100}, {888, 4200}, {2664, 3300}, {3552, 2400}, {5328, 1500}, {6216, 600}};
  for (std::size_t i = 0; i < std::size(bars); ++i) {
    EXPECT_EQ(bits.records[i + 1].rect.left, bars[i].left) << i;
    EXPECT_EQ(bits.records[i + 1].rect.top, bars[i].top) << i;
    EXPECT_EQ(bits.records[i + 1].rect.bottom, 6000) << i;
  }
  EXPECT_EQ(data->QueryGetData(FormatEtc{}), DV_E_FORMATETC);
}

// The model saved is the model loaded; a stream cut short, or one with
// bytes after the model, is refused and leaves the chart as it was.
TEST_F(ChartServerTest, AStoredModelComesBackAndCutOrPaddedBytesAreRefused) {
  std::shared_ptr<Storage> storage = NewStorage();
  ASSERT_EQ(persist_->Save(storage, false), S_OK);
  ElementStat own;
  ASSERT_EQ(storage->Stat(&own), S_OK);
  EXPECT_EQ(own.clsid, chart::kChartClsid) << "the storage is marked with the chart's class";
  std::shared_ptr<Stream> stream;
  ASSERT_EQ(storage->OpenStream(chart::kModelStreamName, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
  ElementStat stat;
  ASSERT_EQ(stream->Stat(&stat), S_OK);
  std::vector<std::uint8_t> bytes(stat.size);
  ASSERT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
  stream.reset();
  EXPECT_EQ(persist_->Load(storage), S_OK);

  const auto with = [&](std::vector<std::uint8_t> changed) {
    std::shared_ptr<Storage> other = NewStorage();
    std::shared_ptr<Stream> s;
    EXPECT_EQ(other->CreateStream(chart::kModelStreamName, kRw | STGM_CREATE, &s), S_OK);
    EXPECT_EQ(s->Write(changed.data(), static_cast<std::uint32_t>(changed.size())), S_OK);
    s.reset();
    return persist_->Load(other);
  };
  for (const std::size_t cut : {std::size_t{0}, std::size_t{7}, bytes.size() / 2, bytes.size() - 1}) {
    EXPECT_EQ(with(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut))),
              STG_E_READFAULT)
        << cut;
  }
  std::vector<std::uint8_t> padded = bytes;
  padded.push_back(0);
  EXPECT_EQ(with(padded), STG_E_READFAULT);
  std::vector<std::uint8_t> later = bytes;
  later[4] = 9;
  EXPECT_EQ(with(later), STG_E_READFAULT) << "a version this server does not know";
}

// The figures drawn on a chart have a stream of their own: a chart stored
// without it has none, and one cut short, padded, of another version or
// counting more figures than its bytes hold is refused.
TEST_F(ChartServerTest, StoredFiguresComeBackAndBytesThatAreNoFiguresAreRefused) {
  std::shared_ptr<Storage> storage = NewStorage();
  ASSERT_EQ(persist_->Save(storage, false), S_OK);
  const auto read = [&](const char16_t* name) {
    std::shared_ptr<Stream> stream;
    EXPECT_EQ(storage->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream), S_OK);
    ElementStat stat;
    EXPECT_EQ(stream->Stat(&stat), S_OK);
    std::vector<std::uint8_t> bytes(stat.size);
    EXPECT_EQ(stream->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size())), S_OK);
    return bytes;
  };
  const std::vector<std::uint8_t> model = read(chart::kModelStreamName);
  const std::vector<std::uint8_t> figures = read(chart::kFiguresStreamName);
  // Magic, version, the defaults (104 bytes without stops), the shape
  // options and the edit mode, then the count of figures.
  ASSERT_EQ(figures.size(), 136u);
  const auto with = [&](const std::vector<std::uint8_t>& drawn) {
    std::shared_ptr<Storage> other = NewStorage();
    for (const auto& [name, bytes] : {std::pair{chart::kModelStreamName, &model}, std::pair{chart::kFiguresStreamName, &drawn}}) {
      std::shared_ptr<Stream> s;
      EXPECT_EQ(other->CreateStream(name, kRw | STGM_CREATE, &s), S_OK);
      EXPECT_EQ(s->Write(bytes->data(), static_cast<std::uint32_t>(bytes->size())), S_OK);
    }
    return persist_->Load(other);
  };
  EXPECT_EQ(with(figures), S_OK);
  for (const std::size_t cut : {std::size_t{0}, std::size_t{7}, std::size_t{60}, figures.size() - 1}) {
    EXPECT_EQ(with(std::vector<std::uint8_t>(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(cut))),
              STG_E_READFAULT)
        << cut;
  }
  std::vector<std::uint8_t> changed = figures;
  changed.push_back(0);
  EXPECT_EQ(with(changed), STG_E_READFAULT) << "padded";
  changed = figures;
  changed[4] = 9;
  EXPECT_EQ(with(changed), STG_E_READFAULT) << "another version";
  changed = figures;
  changed[132] = 0x10;
  EXPECT_EQ(with(changed), STG_E_READFAULT) << "16 figures counted, none there";
  changed = figures;
  changed[128] = 0xFF;  // the edit mode: any number is kept
  EXPECT_EQ(with(changed), S_OK);
}

// A sink that counts the notices it hears.
class CountingSink final : public IAdviseSink {
 public:
  HRESULT QueryInterface(const IID&, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  std::uint32_t AddRef() override { return ++refs; }
  std::uint32_t Release() override { return --refs; }
  void OnDataChange(const FormatEtc&, const StgMedium&) override { ++data; }
  void OnViewChange(std::uint32_t, std::int32_t) override { ++views; }
  void OnSave() override {}
  void OnClose() override { ++closes; }
  std::uint32_t refs = 1;
  int views = 0;
  int data = 0;
  int closes = 0;
};

MacroValueRecord Long(std::int32_t v) {
  MacroValueRecord r;
  MacroSetEmpty(r);
  r.tag = kTagLong;
  r.payload.i32 = v;
  return r;
}

// A change by name is shown to the container at once while the screen is
// updated; with updating off it is held back and shown when updating
// resumes. Closing tells every sink.
TEST_F(ChartServerTest, ChangesAreShownWhileTheScreenIsUpdatedAndOnceWhenItResumes) {
  ComPtr<IOleObject> object;
  ASSERT_EQ(persist_->QueryInterface(IOleObject::kIid, object.PutVoid()), S_OK);
  ComPtr<IDataAdviseHolder> holder;
  ASSERT_EQ(persist_->QueryInterface(IDataAdviseHolder::kIid, holder.PutVoid()), S_OK);
  CountingSink sink;
  std::uint32_t cookie = 0, dataCookie = 0;
  ASSERT_EQ(object->Advise(&sink, &cookie), S_OK);
  FormatEtc format;
  format.format = CF_METAFILEPICT;
  format.tymed = TYMED_MFPICT;
  ASSERT_EQ(holder->DAdvise(format, 0, &sink, &dataCookie), S_OK);
  IUvraObject* chart = nullptr;
  ASSERT_EQ(persist_->QueryInterface(IID_IUvraObject, reinterpret_cast<void**>(&chart)), S_OK);
  MacroValueRecord result;
  MacroSetEmpty(result);
  EXPECT_EQ(MacroPutProperty(*chart, u"TYPE", Long(3)), S_OK);
  EXPECT_EQ(sink.views, 1);
  EXPECT_EQ(sink.data, 1);
  const MacroValueRecord off = Long(0);
  EXPECT_EQ(MacroCallByName(*chart, u"xovSetScreenUpdatingMode", kInvokeMethod, &off, 1, result), S_OK);
  EXPECT_EQ(MacroPutProperty(*chart, u"TYPE", Long(5)), S_OK);
  EXPECT_EQ(MacroPutProperty(*chart, u"DepthPercent", Long(50)), S_OK);
  EXPECT_EQ(sink.views, 1) << "held back";
  EXPECT_EQ(persist_->IsDirty(), S_OK) << "changed all the same";
  MacroResetValue(result);
  const MacroValueRecord on = Long(1);
  EXPECT_EQ(MacroCallByName(*chart, u"xovSetScreenUpdatingMode", kInvokeMethod, &on, 1, result), S_OK);
  EXPECT_EQ(result.payload.i32, 0) << "the mode before";
  EXPECT_EQ(sink.views, 2);
  EXPECT_EQ(sink.data, 2);
  MacroResetValue(result);
  // Without a mode the chart answers a holder: nothing is shown while it
  // lives, and what changed is shown once it goes.
  EXPECT_EQ(MacroCallByName(*chart, u"xovSetScreenUpdatingMode", kInvokeMethod, nullptr, 0, result), S_OK);
  ASSERT_EQ(MacroTypeOf(result.tag), kMacroObject);
  EXPECT_EQ(MacroPutProperty(*chart, u"TYPE", Long(7)), S_OK);
  EXPECT_EQ(sink.views, 2) << "held back while the holder lives";
  MacroResetValue(result);
  EXPECT_EQ(sink.views, 3);
  EXPECT_EQ(sink.data, 3);
  chart->Release();
  EXPECT_EQ(object->Close(OLECLOSE_SAVEIFDIRTY), S_OK);
  EXPECT_EQ(sink.closes, 1);
  EXPECT_EQ(object->Unadvise(cookie), S_OK);
  EXPECT_EQ(object->Unadvise(cookie), OLE_E_NOCONNECTION);
  EXPECT_EQ(holder->DUnadvise(dataCookie), S_OK);
  EXPECT_EQ(sink.refs, 1u);
}

// The picture draws what a series' values are now: series 1 given the
// values 12 and 3 over two categories gives the tallest bar first.
TEST_F(ChartServerTest, ThePictureFollowsTheValuesPutIntoASeries) {
  IUvraObject* chart = nullptr;
  ASSERT_EQ(persist_->QueryInterface(IID_IUvraObject, reinterpret_cast<void**>(&chart)), S_OK);
  MacroValueRecord index = Long(1), series;
  MacroSetEmpty(series);
  ASSERT_EQ(MacroCallByName(*chart, u"SeriesCollection", kInvokeMethodOrGet, &index, 1, series), S_OK);
  ASSERT_EQ(MacroTypeOf(series.tag), kMacroObject);
  MacroValueRecord args[2] = {Long(2044), {}};
  MacroSetEmpty(args[1]);
  MacroMakeArray(args[1]);
  args[1].tag = kTagArrayOwned;
  *MacroArraySlotByIndex(args[1], 1) = Long(12);
  *MacroArraySlotByIndex(args[1], 2) = Long(3);
  MacroValueRecord ignored;
  MacroSetEmpty(ignored);
  EXPECT_EQ(MacroCallByName(*series.payload.object, u"Values", kInvokePut, args, 2, ignored), S_OK);
  MacroResetValue(args[1]);
  MacroResetValue(series);
  chart->Release();
  MetafileBits bits;
  ASSERT_TRUE(Picture(bits));
  // Series 1 has 12 and 3, series 2 still 2, 4 and 6: three categories of
  // 888 each, 12 the highest: 6000 - 5400 * v / 12.
  ASSERT_EQ(bits.records.size(), 7u);
  EXPECT_EQ(bits.records[1].rect.top, 600);
  EXPECT_EQ(bits.records[2].rect.top, 5100);
  EXPECT_EQ(bits.records[3].rect.top, 4650);
  EXPECT_EQ(bits.records[5].rect.top, 6000) << "series 1 has no third value";
}

}  // namespace
}  // namespace mavo::platform
