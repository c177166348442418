/*
 * Checks how a CMergeDataTable names its fields, hands out their value stores and keeps its source
 * and calculation options in two stream sections. The save tests compare the written bytes with an
 * image built by hand, then load that same image into a second table, so writer and reader are
 * held to one layout. The load tests feed images through ReadSection and look at the result code,
 * 1 for success and a negative number for a refusal. Other tests set or load very large field
 * counts and check that fields are made on use.
 */
#include "editor-control/textstore/tables/merge_data_table.h"

#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/tests/compound_fixture.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <string>

namespace mavo::ovmavo {
namespace {

using testing::Bytes;
using testing::ImageBuilder;

class MergeDataTableTest : public testing::CompoundFixture {
 protected:
  // The store's count includes its closing end unit, so the text is one unit shorter: a store
  // showing 項目２ counts 4 and yields 3. A count of 0 would wrap the size, so the store must already
  // have its end unit.
  static std::u16string Text(CTextStore& s) {
    std::u16string out(static_cast<std::size_t>(s.Count() - 1), u'\0');
    EXPECT_EQ(s.ReadUnits(0, s.Count() - 1, out.data()), s.Count() - 1);
    return out;
  }
  // A section body read back from a stream holding bytes.
  template <typename F>
  int ReadSection(const Bytes& bytes, F&& read) {
    // The save tests write to a stream of this same name, so they compare ReadAll(u"Section") with
    // the expected bytes before they come here.
    auto s = NewStream(u"Section", bytes);
    CStreamReader in(s.get());
    return read(in);
  }

  // Tables get this owner's address in Init. They are locals of the test bodies and so are gone
  // before the fixture's member is destroyed.
  testing::TestOwner owner_;
};

TEST_F(MergeDataTableTest, ANewTableHasNineFieldsWithFullWidthNumberedNames) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  EXPECT_EQ(table.FieldCount(), 9);
  EXPECT_EQ(table.State(), CMergeDataTable::kFieldCountSet);
  std::u16string name;
  ASSERT_TRUE(table.GetFieldName(1, name));
  EXPECT_EQ(name, u"項目１");
  ASSERT_TRUE(table.GetFieldName(9, name));
  EXPECT_EQ(name, u"項目９");
  // Fields are numbered from 1, so 9 is the last and 10 is refused. The output is overwritten even
  // then: 項目９ from the call before does not stay in it.
  EXPECT_FALSE(table.GetFieldName(10, name));
  EXPECT_EQ(name, u"");
  // DefaultFieldName counts from 0 while GetFieldName counts from 1, so index 11 gives the name of
  // field 12.
  EXPECT_EQ(CMergeDataTable::DefaultFieldName(11), u"項目１２");

  // A count of 0 is accepted but raised to 1, so the table keeps at least one field.
  ASSERT_TRUE(table.SetFieldCount(0));
  EXPECT_EQ(table.FieldCount(), 1);
}

TEST_F(MergeDataTableTest, WithoutACurrentRecordAFieldShowsItsName) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  CTextStore* store = nullptr;
  ASSERT_TRUE(table.GetFieldValueStore(2, store));
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(Text(*store), u"項目２");
  // Out of range: the default store, answered false.
  CTextStore* fallback = nullptr;
  // Callers get a usable store even on failure, so the return value is what tells a real field
  // from the fallback.
  EXPECT_FALSE(table.GetFieldValueStore(0, fallback));
  EXPECT_NE(fallback, nullptr);
  EXPECT_NE(fallback, store);
}

TEST_F(MergeDataTableTest, SourceSectionIsWrittenRelativeToTheDocument) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  // The source lies in the same folder as the document it is saved for, so the section holds just
  // list.csv, 8 units. The table name Sheet1 has no place in the section.
  table.SetSource(u"/data/mail/list.csv", u"Sheet1", CMergeDataTable::kNamesFromRecordCount);
  ASSERT_TRUE(table.SetFieldCount(3));
  auto s = NewStream(u"Section");
  {
    CStreamWriter out(s.get());
    ASSERT_EQ(table.SaveSourceSection(out, u"/data/mail/letter.omd"), 1);
    out.FlushAndDetach();
  }
  ImageBuilder expected;
  expected.D(0x4D646D73).D(0x562E3031).D(8).Text(u"list.csv").D(1).D(3);
  EXPECT_EQ(ReadAll(u"Section"), expected.bytes);

  CMergeDataTable back;
  ASSERT_TRUE(back.Init(&owner_));
  // The document is now in another folder, and the relative name is resolved against that one:
  // list.csv beside /elsewhere/doc.omd becomes /elsewhere/list.csv. A document moved together with
  // its list therefore still finds it.
  EXPECT_EQ(ReadSection(expected.bytes, [&](CStreamReader& in) { return back.LoadSourceSection(in, u"/elsewhere/doc.omd"); }),
            1);
  EXPECT_EQ(back.Source().value_or(u""), u"/elsewhere/list.csv");
  EXPECT_EQ(back.TableName(), u"");
  EXPECT_EQ(back.FieldCount(), 3);
  EXPECT_EQ(back.State(), CMergeDataTable::kNamesFromRecordCount);
}

TEST_F(MergeDataTableTest, DamagedSectionsAreRefused) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  } cases[] = {
      {"other magic", ImageBuilder().D(0x4D646D74).D(0x562E3031).D(0).D(0).D(1).bytes, -21},
      {"other version", ImageBuilder().D(0x4D646D73).D(0x562E3032).D(0).D(0).D(1).bytes, -21},
      {"name longer than the data", ImageBuilder().D(0x4D646D73).D(0x562E3031).D(40).Text(u"ab").bytes, -2},
      {"negative name length", ImageBuilder().D(0x4D646D73).D(0x562E3031).D(0xFFFFFFFF).bytes, -2},
  };
  // One table takes all the cases in turn, so the check after the loop covers every refused load
  // at once. A wrong header word gives -21, a name length that the data cannot satisfy gives -2:
  // 40 units claimed with 2 present, or 0xFFFFFFFF, which is -1 as a signed length.
  for (const Case& k : cases) {
    EXPECT_EQ(ReadSection(k.bytes, [&](CStreamReader& in) { return table.LoadSourceSection(in, u"/d/x.omd"); }),
              k.result)
        << k.what;
  }
  EXPECT_FALSE(table.HasSource());
}

TEST_F(MergeDataTableTest, AFieldCountBeyondTheLargestFailsTheLoadAsMemoryExhaustion) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  const Bytes section =
      ImageBuilder().D(0x4D646D73).D(0x562E3031).D(5).Text(u"a.csv").D(0).D(107374182 + 1).bytes;
  // The section is complete and well formed and just its count is one too high, so the answer is
  // -7 and not the -2 of a damaged name.
  EXPECT_EQ(ReadSection(section, [&](CStreamReader& in) { return table.LoadSourceSection(in, u"/d/x.omd"); }), -7);
}

// The section stores a count and no fields, so a short stream may claim the
// largest count: fields come into being one by one as they are used.
TEST_F(MergeDataTableTest, AHugeFieldCountFromASectionCostsNothingUntilFieldsAreUsed) {
  constexpr std::int32_t kLargest = 107374182;
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  const Bytes section = ImageBuilder().D(0x4D646D73).D(0x562E3031).D(5).Text(u"a.csv").D(0).D(kLargest).bytes;
  ASSERT_EQ(ReadSection(section, [&](CStreamReader& in) { return table.LoadSourceSection(in, u"/d/x.omd"); }), 1);
  EXPECT_EQ(table.FieldCount(), kLargest);
  // Loading sets the count alone; no field object exists yet.
  EXPECT_EQ(table.MadeFieldCount(), 0u);

  std::u16string name;
  ASSERT_TRUE(table.GetFieldName(kLargest, name));
  EXPECT_EQ(name, u"項目１０７３７４１８２");
  CTextStore* store = nullptr;
  ASSERT_TRUE(table.GetFieldValueStore(3, store));
  EXPECT_EQ(Text(*store), u"項目３");
  // Fields 107374182 and 3 were used, and two were made: the distance between the numbers costs
  // nothing.
  EXPECT_EQ(table.MadeFieldCount(), 2u);
  EXPECT_FALSE(table.GetFieldName(kLargest + 1, name));

  // One more than the largest is refused and the table keeps what it had.
  EXPECT_FALSE(table.SetFieldCount(kLargest + 1));
  EXPECT_EQ(table.FieldCount(), kLargest);
  // A new count drops the fields made so far with their value stores.
  ASSERT_TRUE(table.SetFieldCount(4));
  EXPECT_EQ(table.MadeFieldCount(), 0u);
  // The pointer fetched before the count changed belongs to a dropped field, so it is fetched anew
  // before its text is read.
  ASSERT_TRUE(table.GetFieldValueStore(3, store));
  EXPECT_EQ(Text(*store), u"項目３");
}

// A field count is a word of the file with no bytes behind it: the largest
// one the list allows loads at once, and only the fields used cost memory.
TEST_F(MergeDataTableTest, TheLargestFieldCountOfAFileLoadsWithoutAnEntryPerField) {
  constexpr auto kLargest = static_cast<std::int32_t>(CMergeDataTable::kMaxFieldCount);
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  const Bytes section =
      ImageBuilder().D(0x4D646D73).D(0x562E3031).D(8).Text(u"list.csv").D(0).D(std::uint32_t(kLargest)).bytes;
  EXPECT_EQ(ReadSection(section, [&](CStreamReader& in) { return table.LoadSourceSection(in, u"/d/x.omd"); }), 1);
  EXPECT_EQ(table.FieldCount(), kLargest);
  std::u16string name;
  ASSERT_TRUE(table.GetFieldName(kLargest, name));
  // The last field has number kLargest and therefore the zero-based index kLargest - 1.
  EXPECT_EQ(name, CMergeDataTable::DefaultFieldName(kLargest - 1));
  CTextStore* store = nullptr;
  ASSERT_TRUE(table.GetFieldValueStore(kLargest, store));
  EXPECT_EQ(Text(*store), name);
  EXPECT_FALSE(table.GetFieldName(kLargest + 1, name));
  // One past the list's limit is refused and leaves the count as it was.
  EXPECT_FALSE(table.SetFieldCount(kLargest + 1));
  EXPECT_EQ(table.FieldCount(), kLargest);
  // Going down from the largest count works like any other change, and the names are again those
  // of a new table.
  ASSERT_TRUE(table.SetFieldCount(2));
  EXPECT_EQ(table.FieldCount(), 2);
  ASSERT_TRUE(table.GetFieldName(2, name));
  EXPECT_EQ(name, u"項目２");
}

TEST_F(MergeDataTableTest, OptionsSectionRoundTripsAndMayStopAfterItsHeader) {
  CMergeDataTable table;
  ASSERT_TRUE(table.Init(&owner_));
  table.SetCalcOptions(u"ab", u"", 5);
  auto s = NewStream(u"Section");
  {
    CStreamWriter out(s.get());
    ASSERT_EQ(table.SaveOptionsSection(out), 1);
    out.FlushAndDetach();
  }
  ImageBuilder expected;
  expected.D(0x4D646D73).D(0x562E3031).D(2).Text(u"ab").D(0).D(5);
  EXPECT_EQ(ReadAll(u"Section"), expected.bytes);

  CMergeDataTable back;
  ASSERT_TRUE(back.Init(&owner_));
  EXPECT_FALSE(back.HasCalcOptions());
  // A section that ends right after its two header words loads with result 1 and leaves the table
  // without options, so a reader must ask HasCalcOptions and not go by the result.
  EXPECT_EQ(ReadSection(ImageBuilder().D(0x4D646D73).D(0x562E3031).bytes,
                        [&](CStreamReader& in) { return back.LoadOptionsSection(in); }),
            1);
  EXPECT_FALSE(back.HasCalcOptions());
  EXPECT_EQ(ReadSection(expected.bytes, [&](CStreamReader& in) { return back.LoadOptionsSection(in); }), 1);
  std::optional<std::u16string> t1, t2;
  std::int32_t flag = 0;
  back.GetCalcOptions(t1, t2, flag);
  EXPECT_EQ(t1.value_or(u""), u"ab");
  // The fallback "?" would show up if the second text came back as absent, so this tells a text
  // that was stored from one that is missing.
  EXPECT_EQ(t2.value_or(u"?"), u"");
  EXPECT_EQ(flag, 5);
}

}  // namespace
}  // namespace mavo::ovmavo
