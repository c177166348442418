/*
 * Compares the view style codec's output with hand-written group bytes and decodes such bytes back
 * into records. A group is a big-endian two-byte tag, a two-byte payload length and the payload;
 * the end group closes a sequence. Fields equal to the codec base are mostly left out, so the
 * tests change some fields of Base(), encode, and then look for the expected group or compare the
 * decoded record as a whole. Encode() and Decode() wrap the two codec entry points and check the
 * result or byte count on the way; refused input shows up as a null record.
 */
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/tests/group_test_support.h"
#include "editor-control/attributes/view_style_codec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using test::Bytes;
using test::Concat;
using test::kEndGroup;

// The record the decoder starts from: the codec base with every decoration cleared.
std::unique_ptr<DocumentPageStyleRecord> Base() {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  InitDocumentPageStyleBase(*record);
  // DecodeViewStyle() clears only the entries from 1 on and leaves entry 0 as the base sets it, so
  // the whole-record comparisons also rely on the base's entry 0 being equal to a cleared one.
  for (auto& entry : record->Decorations) InitDecorationEntryUnset(entry);
  return record;
}

std::vector<std::uint8_t> Encode(const DocumentPageStyleRecord& record, int version, ViewStyleParts parts = {},
                                 const CKeptGroupList* whole = nullptr) {
  // Room for 4,096 bytes, cut down below to the size the encoder reports.
  std::vector<std::uint8_t> out(4096);
  std::size_t size = 0;
  EXPECT_EQ(EncodeViewStyle(out, record, whole, nullptr, version, size, parts), 1);
  out.resize(size);
  return out;
}

// Decodes a group sequence; the record is null when decoding fails.
std::unique_ptr<DocumentPageStyleRecord> Decode(const std::vector<std::uint8_t>& bytes, int version = 6,
                                                std::unique_ptr<CKeptGroupList>* whole = nullptr) {
  auto record = std::make_unique<DocumentPageStyleRecord>();
  std::unique_ptr<CKeyedBlobList> tails;
  std::size_t consumed = 0;
  // With whole left null the decoder skips groups it does not know. Tails are collected but
  // dropped on return.
  if (DecodeViewStyle(bytes, *record, whole, &tails, version, consumed) != 1) return nullptr;
  // The end group counts as consumed too, so nothing may be left over.
  EXPECT_EQ(consumed, bytes.size());
  return record;
}

// Leaves out the format part and the decorations, so the page groups are followed directly by kept
// groups, if given, and the end group.
constexpr ViewStyleParts kPageOnly{true, false, false};

// Never left out: the switch pair of the characters and both line-break lists.
const std::vector<std::uint8_t> kBaseGroups = Bytes({
    0x10, 0x06, 0x00, 0x06, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00,  // pair announces both switches, each 0
    0x10, 0x08, 0x00, 0x06, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,  // 27 characters: terminator at 27
    0x10, 0x09, 0x00, 0x04, 0x00, 0x20, 0x00, 0x00,              // 13 characters: terminator at 13
});

TEST(ViewStyleCodec, TheBaseWritesOnlyTheGroupsThatAreNeverLeftOut) {
  EXPECT_EQ(Encode(*Base(), 6, kPageOnly), Concat({kBaseGroups, kEndGroup}));
}

TEST(ViewStyleCodec, ShortenedLineStartListWritesItsTerminatorAlone) {
  auto record = Base();
  // Five characters stay, which puts the terminator at index 5: mask 1 << 5 = 0x20, then the unit
  // 0x0000, three payload bytes in all. Encoding stops at the terminator, so the base's later
  // characters cost no bytes.
  std::fill(std::begin(record->LineStartForbidden) + 5, std::end(record->LineStartForbidden), u'\0');
  const auto bytes = Encode(*record, 6, kPageOnly);
  const auto group = Bytes({0x10, 0x08, 0x00, 0x03, 0x20, 0x00, 0x00});
  ASSERT_NE(std::search(bytes.begin(), bytes.end(), group.begin(), group.end()), bytes.end());
  auto back = Decode(bytes);
  ASSERT_NE(back, nullptr);
  // The mask bits 0 to 4 were clear, so these five characters come from the base.
  EXPECT_EQ(std::u16string(back->LineStartForbidden), u"、。，．？");
  EXPECT_EQ(back->LineStartForbidden[27], u'\0');
}

TEST(ViewStyleCodec, ATerminatorClosingItsRunIsFollowedByAnEmptyMask) {
  auto record = Base();
  // With the terminator at index 7 the mask is 0x80 and its run of eight is used up; the unit
  // 0x0000 and the extra mask 0x00 bring the payload to four bytes.
  std::fill(std::begin(record->LineEndForbidden) + 7, std::end(record->LineEndForbidden), u'\0');
  const auto bytes = Encode(*record, 6, kPageOnly);
  const auto group = Bytes({0x10, 0x09, 0x00, 0x04, 0x80, 0x00, 0x00, 0x00});
  ASSERT_NE(std::search(bytes.begin(), bytes.end(), group.begin(), group.end()), bytes.end());
  auto back = Decode(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(*back, *record) << "the empty mask is no tail";
}

// Hand-written groups, each read into the base.
struct GroupCase {
  const char* name;
  std::vector<std::uint8_t> group;
  int version;
  // Applies the expected changes to a fresh Base(); a field it leaves alone must come out of the
  // decoder with the base's value.
  std::function<void(DocumentPageStyleRecord&)> expect;
};

class ViewStyleGroupTest : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ViewStyleGroupTest, ReadsIntoTheBase) {
  const GroupCase& c = GetParam();
  auto back = Decode(Concat({c.group, kEndGroup}), c.version);
  ASSERT_NE(back, nullptr);
  auto expected = Base();
  c.expect(*expected);
  EXPECT_EQ(*back, *expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, ViewStyleGroupTest,
    ::testing::Values(
        GroupCase{"SwitchByteOfThePage", Bytes({0x10, 0x01, 0x00, 0x03, 0x40, 0x10, 0x00}), 6,
                  [](DocumentPageStyleRecord& r) {
                    // Flag byte 0x40 picks the seventh field, the packed switches. Their value
                    // 0x10 has only bit 4 set, which is PageSwitch, so the other five are cleared
                    // whatever the base holds.
                    r.PageSwitch = 1;
                    r.PageFlag1 = r.PageFlag2 = r.PageFlag3 = r.PageFlag4 = r.PageFlag5 = 0;
                  }},
        GroupCase{"UnsetShortValuesOfTheSettings",
                  Bytes({0x10, 0x02, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x3C, 0x00, 0x05, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF,
                         0xFF}),
                  6,
                  [](DocumentPageStyleRecord& r) {
                    // The fourth flag byte, 0x3C, picks four two-byte values: 0x0005, 0xFFFE,
                    // 0xFFFF and 0xFFFF. 0xFFFE is sign-extended to -2, whereas 0xFFFF stands for
                    // 0x7FFFFFFF.
                    r.PageValue7 = 5;
                    r.PageValue9 = -2;
                    r.PageValue8 = 0x7FFFFFFF;
                    r.PageValue10 = 0x7FFFFFFF;
                  }},
        GroupCase{"NarrowParagraphReadsZeroExtended", Bytes({0x10, 0x03, 0x00, 0x05, 0x00, 0x08, 0xFF, 0x38, 0x00}),
                  6, [](DocumentPageStyleRecord& r) { r.IndentHead = 65336; }},
        GroupCase{"FirstVersionCharactersAreTenTimesFiner",
                  Bytes({0x10, 0x06, 0x00, 0x08, 0x00, 0x03, 0x00, 0x04, 0x03, 0xED, 0x00, 0x00}), 1,
                  [](DocumentPageStyleRecord& r) { r.CharHRatio = 101; }},
        GroupCase{"CurrentCharactersAreTakenAsRead",
                  Bytes({0x10, 0x06, 0x00, 0x08, 0x00, 0x03, 0x00, 0x04, 0x03, 0xED, 0x00, 0x00}), 6,
                  [](DocumentPageStyleRecord& r) { r.CharHRatio = 1005; }},
        GroupCase{"NarrowDocumentTabs", Bytes({0x10, 0x0A, 0x00, 0x08, 0x20, 0x03, 0x00, 0x04, 0x00, 0x08, 0x00, 0x0C}),
                  5,
                  [](DocumentPageStyleRecord& r) {
                    // Flag byte 0x20 announces the count alone; the three positions follow it as
                    // two-byte values without flag bits.
                    r.DocTabCount = 3;
                    r.DocTabPositions[0] = 4;
                    r.DocTabPositions[1] = 8;
                    r.DocTabPositions[2] = 12;
                  }},
        GroupCase{"TypesettingPackedBytesAndWordwrapFromExtByte1",
                  Bytes({0x10, 0x07, 0x00, 0x07, 0x04, 0x03, 0x01, 0x07, 0x00, 0x00, 0x00}), 6,
                  [](DocumentPageStyleRecord& r) {
                    r.LineEndType = 1;
                    r.Wordwrap = 1;
                    r.ExtByte4 = 0;
                    r.ExtByte1 = 7;
                    // ExtByte1 is read after the packed byte and copied into Wordwrap, so its 7
                    // replaces the 1 taken from bit 1 of 0x03.
                    r.Wordwrap = 7;
                  }}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(ViewStyleCodec, WideDocumentTabsCarryTheirPositionsWhatever) {
  auto record = Base();
  record->DocTabCount = 3;
  record->DocTabPositions[0] = 10;
  record->DocTabPositions[1] = 20;
  record->DocTabPositions[2] = 30;
  const auto bytes = Encode(*record, 6, kPageOnly);
  // Version 6 picks the wide form: flag byte, count and three four-byte positions make 14 bytes,
  // the length 0x0E.
  const auto group = Bytes({0x10, 0x0D, 0x00, 0x0E, 0x20, 0x03, 0, 0, 0, 10, 0, 0, 0, 20, 0, 0, 0, 30});
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), group.begin(), group.end()), bytes.end());
}

TEST(ViewStyleCodec, ChangedRecordsRoundTripInBothVersions) {
  auto record = Base();
  record->PageWidth = 18200;
  record->PageFlag2 = 0;
  record->PageFlag5 = 1;
  record->PrinterBlock[7] = 0x42;
  record->PageMargins[2] = 1200;
  record->PageSeries[4] = 900;
  record->FootnotePosition = 1;
  // Too large for 16 bits; the field travels in four bytes in both versions.
  record->StartPageNumber = 70000;
  record->IndentHead = 300;
  record->TabPositionKind = 1;
  record->TabCount = 2;
  record->TabPositions[0] = 400;
  record->TabPositions[1] = 800;
  record->JapaneseFont = 3;
  record->CharSwitchA = 1;
  record->ExtInt1 = 48;
  record->Hyphnation = 1;
  record->DocSwitch1 = 0;
  record->PageUnits[3] = 2;
  record->LineEndForbidden[2] = u'X';
  // Fills 27 to 30, which moves the terminator to index 31. That is the last place of its run of
  // eight, so this list also gets the extra empty mask.
  for (int i = 27; i < 31; ++i) record->LineStartForbidden[i] = u'Y';  // past the base's terminator
  record->DocTabCount = 2;
  record->DocTabPositions[0] = 100;
  record->DocTabPositions[1] = 200;
  record->FormatPart.CharSize = 1050;
  record->Decorations[6].OnFlag = 1;
  record->Decorations[6].Distance = 700;
  // Version 5 writes paragraph and tab values in the 16-bit groups, version 6 in the 32-bit ones,
  // so the values above must fit both.
  for (int version : {5, 6}) {
    auto back = Decode(Encode(*record, version), version);
    ASSERT_NE(back, nullptr) << version;
    EXPECT_EQ(*back, *record) << version;
  }
}

TEST(ViewStyleCodec, UnknownGroupsAreKeptWholeOrSkipped) {
  const auto unknown = Bytes({0x10, 0xFF, 0x00, 0x02, 0xAB, 0xCD});
  const auto pageSize = Bytes({0x10, 0x01, 0x00, 0x06, 0x04, 0x00, 0x00, 0x00, 0x10, 0x00});  // height 16
  const auto input = Concat({unknown, pageSize, kEndGroup});
  // No list is passed, so the unknown group is lost here.
  auto skipped = Decode(input);
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(skipped->PageHeight, 16) << "groups after the unknown one are still read";

  std::unique_ptr<CKeptGroupList> whole;
  auto kept = Decode(input, 6, &whole);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(whole, nullptr);
  const auto bytes = Encode(*kept, 6, kPageOnly, whole.get());
  // Ten bytes: six of the unknown group and four of the end group.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 10, bytes.end()), Concat({unknown, kEndGroup}))
      << "written back after the known groups, before the end group";
}

TEST(ViewStyleCodec, DamagedSequencesAreRefused) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      Bytes({0xFF, 0xFF, 0x00, 0x01, 0x00}),                        // end group with a length
      Bytes({0x10, 0x0D, 0x00, 0x02, 0x20, 33, 0xFF, 0xFF, 0, 0}),  // 33 tab positions
      Bytes({0x10, 0x01, 0x00, 0x09, 0x01, 0x00}),                  // group past the input
  };
  for (const auto& bytes : damaged) EXPECT_EQ(Decode(bytes), nullptr);
  std::vector<std::uint8_t> longList = Bytes({0x10, 0x08, 0x00, 0x00});
  // Each run is a full mask and eight letters, 17 bytes. Seventeen runs hold 136 units without a
  // terminator, more than the list can take.
  for (int run = 0; run < 17; ++run) {
    longList.push_back(0xFF);
    for (int i = 0; i < 8; ++i) longList.insert(longList.end(), {0x00, 0x41});
  }
  // The payload is 17 * 17 = 289 bytes, 0x0121, so both length bytes are needed: 0x21 here and
  // 0x01 in the one before.
  longList[3] = static_cast<std::uint8_t>(longList.size() - 4);
  longList[2] = static_cast<std::uint8_t>((longList.size() - 4) >> 8);
  EXPECT_EQ(Decode(Concat({longList, kEndGroup})), nullptr) << "a list past its 129 units";
}

}  // namespace
}  // namespace mavo::ovmavo
