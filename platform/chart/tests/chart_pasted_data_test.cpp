// Text on the clipboard pasted into a chart at the edge of what a chart
// keeps: a block of as many values as it keeps is taken and comes back from
// its storage whole; one row more is refused and the chart stays as it was.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/chart/chart_server.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"
#include "platform/com/module_loader.h"
#include "platform/com/persist.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::platform {
namespace {

// Pastes blocks of numbers from the clipboard into a chart, driving it by member name as a script
// would. A small data source offers the text, the fixture registers the chart server and wraps the
// calls, and the test pastes 257 rows, then 256, on the same chart. The accepted block is then
// saved to a storage in memory and loaded into a second chart, whose last series is read back. The
// refused paste has to come first, since it is judged by the new chart still having its own
// series.
class PlainText final : public DataSource {
 public:
  explicit PlainText(const std::u16string& text) {
    StgMedium medium;
    medium.tymed = TYMED_HGLOBAL;
    for (const char16_t u : text) {
      // Each UTF-16 unit goes in low byte first, as the clipboard's Unicode text is laid out.
      medium.global.push_back(static_cast<std::uint8_t>(u & 0xFF));
      medium.global.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    // The two zero bytes are the terminating null character that CF_UNICODETEXT calls for.
    medium.global.insert(medium.global.end(), {0, 0});
    CacheData(CF_UNICODETEXT, std::move(medium));
  }
};

// rows lines of 256 numbers each, tab-separated, each line ended by CR LF.
std::u16string NumberLines(int rows) {
  // One line holding 1 to 256 is built once and repeated, so every value in a column equals the
  // column's number.
  std::u16string line;
  for (int c = 1; c <= 256; ++c) {
    if (c > 1) line += u'\t';
    for (const char d : std::to_string(c)) line += static_cast<char16_t>(d);
  }
  std::u16string text;
  for (int r = 0; r < rows; ++r) text += line + u"\r\n";
  return text;
}

class ChartPastedDataTest : public ::testing::Test {
 protected:
  // Creating the chart by its program id depends on this registration, so a failure here ends the
  // test before its body runs.
  void SetUp() override { ASSERT_EQ(RegisterServer(ProgramFolder() + "/" + chart::kModuleFileName), S_OK); }
  void TearDown() override {
    // The clipboard is shared by the whole process, so the text is taken off it before the next
    // test.
    static_cast<void>(OleSetClipboard(nullptr));
    FreeUnusedLibraries();
  }
  static void PutText(const std::u16string& text) {
    // The local reference ends with the function; from then on the clipboard's own reference keeps
    // the text alive.
    ComPtr<PlainText> data;
    data.Attach(new PlainText(text));
    ASSERT_EQ(OleSetClipboard(data.Get()), S_OK);
  }
  static bool Paste(IUvraObject& chart) {
    MacroValueRecord result;
    MacroSetEmpty(result);
    EXPECT_EQ(MacroCallByName(chart, u"Paste", kInvokeMethod, nullptr, 0, result), S_OK);
    // Counts as pasted only when the answer is a truth value and not zero; an answer of another
    // type counts as refused.
    const bool pasted = result.tag == kTagBool && MacroRoutinesFor(result.tag).toLong(result) != 0;
    MacroResetValue(result);
    return pasted;
  }
  static std::int32_t SeriesCount(IUvraObject& chart) {
    MacroValueRecord series, count;
    MacroSetEmpty(series);
    MacroSetEmpty(count);
    EXPECT_EQ(MacroCallByName(chart, u"SeriesCollection", kInvokeMethodOrGet, nullptr, 0, series), S_OK);
    EXPECT_EQ(MacroTypeOf(series.tag), kMacroObject);
    EXPECT_EQ(MacroCallByName(*series.payload.object, u"Count", kInvokeGet, nullptr, 0, count), S_OK);
    const std::int32_t n = MacroRoutinesFor(count.tag).toLong(count);
    // Reset only after Count has been called, as the record holds the reference that keeps the
    // collection alive.
    MacroResetValue(series);
    MacroResetValue(count);
    return n;
  }
  TempSettingsHome home_;
};

TEST_F(ChartPastedDataTest, ABlockOfTheMostValuesIsKeptWholeAndOneRowMoreIsRefused) {
  ComPtr<IPersistStorage> persist;
  ASSERT_EQ(CreateObject(chart::kChartProgId, IPersistStorage::kIid, persist.PutVoid()), S_OK);
  // A plain pointer, so the reference from QueryInterface has to be released by hand further down.
  IUvraObject* chart = nullptr;
  ASSERT_EQ(persist->QueryInterface(IID_IUvraObject, reinterpret_cast<void**>(&chart)), S_OK);

  // 257 rows of 256 make 65,792 values, one row above the 65,536 of the block that is accepted
  // below.
  PutText(NumberLines(257));
  EXPECT_FALSE(Paste(*chart)) << "65,792 values are more than a chart keeps";
  EXPECT_EQ(SeriesCount(*chart), 2) << "the new chart's own two series";

  // 256 by 256: as many data columns as rows, so the series run down the columns.
  PutText(NumberLines(256));
  EXPECT_TRUE(Paste(*chart));
  EXPECT_EQ(SeriesCount(*chart), 256);
  std::shared_ptr<Storage> storage;
  ASSERT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage), S_OK);
  ASSERT_EQ(persist->Save(storage, false), S_OK);
  chart->Release();

  // A fresh chart does the loading, so what is read back can only have come from the storage.
  ComPtr<IPersistStorage> again;
  ASSERT_EQ(CreateObject(chart::kChartProgId, IPersistStorage::kIid, again.PutVoid()), S_OK);
  ASSERT_EQ(again->Load(storage), S_OK);
  IUvraObject* loaded = nullptr;
  ASSERT_EQ(again->QueryInterface(IID_IUvraObject, reinterpret_cast<void**>(&loaded)), S_OK);
  EXPECT_EQ(SeriesCount(*loaded), 256);
  MacroValueRecord index, series, values;
  MacroSetEmpty(index);
  index.tag = kTagLong;
  // The collection counts from 1, so 256 asks for the last series.
  index.payload.i32 = 256;
  MacroSetEmpty(series);
  MacroSetEmpty(values);
  ASSERT_EQ(MacroCallByName(*loaded, u"SeriesCollection", kInvokeMethodOrGet, &index, 1, series), S_OK);
  ASSERT_EQ(MacroTypeOf(series.tag), kMacroObject);
  ASSERT_EQ(MacroCallByName(*series.payload.object, u"Values", kInvokeGet, nullptr, 0, values), S_OK);
  // The record found lies inside the values array, so it is read before that array is reset.
  const MacroValueRecord* last = MacroArrayFindIndex(values, 256);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(MacroRoutinesFor(last->tag).toLong(*last), 256) << "the last series holds column 256's values";
  MacroResetValue(values);
  MacroResetValue(series);
  loaded->Release();
}

}  // namespace
}  // namespace mavo::platform
