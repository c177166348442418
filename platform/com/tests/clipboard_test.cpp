/*
 * Puts a data source on the clipboard that counts its renderings and reports its own destruction,
 * then reads both to learn who still holds it and when its delayed data was made. Tests drop their
 * own pointer first, so a source still alive is held by the clipboard alone. Contents are read
 * back by asking the clipboard for its object and then that object for a memory block. The
 * clipboard is state shared between tests, so the fixture empties it after each one.
 */
#include "platform/com/clipboard.h"

#include <gtest/gtest.h>

#include "platform/com/com_ptr.h"
#include "platform/com/data_source.h"

namespace mavo::platform {
namespace {

// Renders its delayed formats on request, counting them; one format it
// never manages to render.
class LazySource final : public DataSource {
 public:
  // The constructor and destructor are private, so a source lives on the heap and ends with its
  // last Release. Both pointers are written through later and must outlive it.
  static LazySource* Make(int* renders, bool* alive) { return new LazySource(renders, alive); }
  static constexpr std::uint16_t kRefused = 0xC7F0;

 protected:
  bool OnRenderData(const FormatEtc& format, StgMedium* medium) override {
    // Counted before the refusal below, so a request that yields no data still adds one.
    ++*renders_;
    if (format.format == kRefused) return false;
    medium->tymed = TYMED_HGLOBAL;
    // The first byte is the low byte of the format number, so a test can tell which format was
    // rendered.
    medium->global = {static_cast<std::uint8_t>(format.format & 0xFF), 0x42};
    return true;
  }

 private:
  LazySource(int* renders, bool* alive) : renders_(renders), alive_(alive) { *alive_ = true; }
  ~LazySource() override { *alive_ = false; }
  int* renders_;
  bool* alive_;
};

struct ClipboardTest : ::testing::Test {
  void TearDown() override { ASSERT_EQ(OleSetClipboard(nullptr), S_OK); }
};

StgMedium Fetch(std::uint16_t format) {
  IDataObject* raw = nullptr;
  EXPECT_EQ(OleGetClipboard(&raw), S_OK);
  ComPtr<IDataObject> data;
  // Takes over the reference the clipboard handed out without adding one; the pointer gives it
  // back on return.
  data.Attach(raw);
  FormatEtc asked;
  asked.format = format;
  asked.tymed = TYMED_HGLOBAL;
  StgMedium medium;
  // An empty clipboard or a failed request gives a default medium, so the caller's comparison
  // fails instead of reading through null.
  if (!data || Failed(data->GetData(asked, &medium))) return {};
  return medium;
}

TEST_F(ClipboardTest, HoldsOneObjectByReferenceAndTellsWhetherItIsCurrent) {
  int renders = 0;
  bool firstAlive = false;
  bool secondAlive = false;
  ComPtr<LazySource> first;
  first.Attach(LazySource::Make(&renders, &firstAlive));
  ASSERT_EQ(OleSetClipboard(first.Get()), S_OK);
  first.Reset();
  EXPECT_TRUE(firstAlive) << "the clipboard keeps its own reference";

  ComPtr<LazySource> second;
  second.Attach(LazySource::Make(&renders, &secondAlive));
  ASSERT_EQ(OleSetClipboard(second.Get()), S_OK);
  EXPECT_FALSE(firstAlive) << "a new object releases the old one";
  EXPECT_EQ(OleIsCurrentClipboard(second.Get()), S_OK);
  EXPECT_EQ(OleIsCurrentClipboard(nullptr), S_FALSE);

  ASSERT_EQ(OleSetClipboard(nullptr), S_OK);
  // Any non-null address will do: the null expected below then proves that the call wrote it.
  IDataObject* none = reinterpret_cast<IDataObject*>(&renders);
  EXPECT_EQ(OleGetClipboard(&none), S_FALSE);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(ClipboardFormats().empty());
  EXPECT_EQ(OleIsCurrentClipboard(second.Get()), S_FALSE);
}

TEST_F(ClipboardTest, FlushRendersDelayedFormatsOnceAndTheContentOutlivesItsSource) {
  int renders = 0;
  bool alive = false;
  const std::uint16_t delayed = RegisterClipboardFormat(u"Clipboard Test Delayed");
  {
    ComPtr<LazySource> source;
    source.Attach(LazySource::Make(&renders, &alive));
    StgMedium text;
    text.tymed = TYMED_HGLOBAL;
    text.global = {'a', 0};
    source->CacheData(1, text);
    source->DelayRenderData(delayed, TYMED_HGLOBAL);
    source->DelayRenderData(LazySource::kRefused, TYMED_HGLOBAL);
    ASSERT_EQ(OleSetClipboard(source.Get()), S_OK);
  }
  EXPECT_EQ(renders, 0) << "nothing is rendered before it is asked for";
  EXPECT_TRUE(IsClipboardFormatAvailable(LazySource::kRefused, TYMED_HGLOBAL));

  ASSERT_EQ(OleFlushClipboard(), S_OK);
  EXPECT_FALSE(alive) << "the flushed clipboard no longer holds the source";
  // One rendering for the delayed format and one for the refused format; format 1 was cached and
  // needs none.
  EXPECT_EQ(renders, 2);
  const std::vector<FormatEtc> formats = ClipboardFormats();
  ASSERT_EQ(formats.size(), 2u) << "a format that could not be rendered is dropped";
  EXPECT_EQ(formats[0].format, 1);
  EXPECT_EQ(formats[1].format, delayed);
  EXPECT_FALSE(IsClipboardFormatAvailable(LazySource::kRefused, TYMED_HGLOBAL));
  EXPECT_EQ(Fetch(1).global, (std::vector<std::uint8_t>{'a', 0}));
  EXPECT_EQ(Fetch(delayed).global, (std::vector<std::uint8_t>{static_cast<std::uint8_t>(delayed & 0xFF), 0x42}));
  EXPECT_EQ(renders, 2) << "the flushed renderings are held";
  EXPECT_FALSE(IsClipboardFormatAvailable(delayed, TYMED_ISTORAGE));
}

TEST_F(ClipboardTest, FlushOfAnEmptyClipboardLeavesItEmpty) {
  ASSERT_EQ(OleFlushClipboard(), S_OK);
  IDataObject* out = nullptr;
  EXPECT_EQ(OleGetClipboard(&out), S_FALSE);
  EXPECT_EQ(OleGetClipboard(nullptr), E_POINTER);
}

}  // namespace
}  // namespace mavo::platform
