#include "editor-control/docfile/text_version_conversion.h"

#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tests/test_owner.h"
#include "editor-control/textstore/text_store.h"
#include "platform/makers/maker_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

using testing::Snapshot;
using testing::Take;
using testing::TestOwner;

constexpr std::uint32_t kOn22 = 2u << 22, kLast22 = 3u << 22, kOff22 = 1u << 22;
constexpr std::uint32_t kOn20 = 2u << 20, kLast20 = 3u << 20;

std::u16string Len32(std::size_t n) {
  return {static_cast<char16_t>(n & 0xFFFF), static_cast<char16_t>(n >> 16)};
}

// An element as the text holds it: the header, then each part.
std::u16string Element(std::uint16_t type, const std::u16string& payload, const std::vector<std::u16string>& parts,
                       std::uint32_t flags = 0) {
  const std::size_t length = 12 + payload.size();
  std::u16string u = u"\x1C";
  u += char16_t{0};
  u += Len32(length);
  u += static_cast<char16_t>(type);
  u += char16_t{0};
  u += Len32(flags);
  u += payload;
  u += Len32(length);
  u += char16_t{0};
  u += char16_t{31};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    u += std::u16string{28, 1, 7, 0, static_cast<char16_t>(i), 0, 29};
    u += parts[i];
    u += std::u16string{30, 5, 0, 1, 31};
  }
  return u;
}

// A paragraph block holding the records given as (code, data).
std::u16string Block(const std::vector<std::pair<char16_t, std::u16string>>& records) {
  std::u16string body;
  for (const auto& [code, data] : records) {
    body += code;
    body += static_cast<char16_t>(data.size());
    body += data;
  }
  const std::size_t length = 4 + body.size() + 6;
  return u"\x1C\x10" + Len32(length) + body + std::u16string{0xFFFF, 0} + Len32(length) + std::u16string{16, 31};
}

class TextVersionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextWindowCache();
    ASSERT_TRUE(owner_.table.CreateInitialStores());
    ASSERT_TRUE(owner_.table.FindStore(0, main_));
  }
  void TearDown() override { DeleteTextWindowCache(); }

  // A store of the number holding the units with the records (default where none is given).
  CTextStore* Fill(std::uint16_t number, const std::u16string& units, const std::vector<CharAttr>& attrs = {}) {
    CTextStore* store = nullptr;
    if (number == 0) {
      store = main_;
    } else {
      std::uint16_t made = 0;
      while (owner_.table.CreateStore(0, made, store) && made < number) {
      }
      EXPECT_EQ(made, number);
    }
    std::vector<CharAttr> records(units.size(), kDefaultCharAttr);
    std::copy(attrs.begin(), attrs.end(), records.begin());
    EXPECT_EQ(store->InsertUnits(0, static_cast<std::int32_t>(units.size()), units.data(), records.data()),
              static_cast<std::int32_t>(units.size()));
    return store;
  }
  static std::u16string Units(CTextStore& store) {
    std::u16string u(static_cast<std::size_t>(store.Count() - 1), 0);
    EXPECT_EQ(store.ReadUnits(0, store.Count() - 1, u.data()), store.Count() - 1);
    return u;
  }
  static CharAttr At(CTextStore& store, std::int32_t pos) {
    CharAttr a;
    EXPECT_TRUE(store.GetCharAttr(pos, a));
    return a;
  }
  static int Upgrade(CTextStore& store, StyleNameLookup names = nullptr) {
    CTextVersionUpgrader upgrader(std::move(names));
    return upgrader.Run(&store);
  }
  // The version-5 copy of a store, in a temporary store of the table.
  CTextStore* Downgrade(CTextStore& source, std::vector<std::uint16_t>* marked = nullptr) {
    CTextStore* copy = nullptr;
    EXPECT_TRUE(owner_.table.CreateStore(CTextStoreTable::kSecondaryKind, copyNumber_, copy));
    CTextVersionDowngrader downgrader(0);
    if (marked) downgrader.SetStyleUseMarker([marked](std::uint16_t key) { marked->push_back(key); });
    EXPECT_EQ(downgrader.Run(&source, copy, source.Number(), copyNumber_), 1);
    return copy;
  }

  TestOwner owner_;
  CTextStore* main_ = nullptr;
  std::uint16_t copyNumber_ = 0;
};

CharAttr Switched(std::uint32_t flags) {
  CharAttr a;
  a.flags = flags | kCharAttrMayDiffer;
  return a;
}

std::uint32_t Switches(const CharAttr& a) { return a.flags & (0xFu << 20); }

TEST_F(TextVersionTest, AnOnSwitchEndsItsRunOnlyWhereTheNextOrdinaryUnitLeavesItUnset) {
  struct Case {
    const char* what;
    std::u16string units;
    std::uint32_t first, next;
    std::uint32_t expected;
  } cases[] = {
      {"next unset", u"ab", kOn22, 0, kLast22},
      {"next explicitly off", u"ab", kOn22, kOff22, kOn22},
      {"next on too", u"ab", kOn22, kOn22, kOn22},
      {"switch 20 alike", u"ab", kOn20 | kOn22, kOn22, kLast20 | kOn22},
      {"already last", u"ab", kLast20, 0, kLast20},
      // Tags, close tags and unit 6 are passed on the way to the next unit.
      {"past an element and unit 6", u"a" + Element(9, u"", {u"x"}) + u"\x06" + u"b", kOn22, 0, kLast22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    main_->Clear();
    std::vector<CharAttr> attrs(c.units.size(), Switched(c.next));
    attrs[0] = Switched(c.first);
    // The units between take the first's switches: only the next ordinary unit counts.
    Fill(0, c.units, attrs);
    ASSERT_EQ(Upgrade(*main_), 1);
    EXPECT_EQ(Switches(At(*main_, 0)), c.expected);
  }
}

TEST_F(TextVersionTest, SavingInVersionFiveEndsNoRunAndLeavesTheTextAsItWas) {
  const std::vector<CharAttr> attrs = {Switched(kLast22 | kLast20), Switched(kOn22), Switched(kLast20)};
  Fill(0, u"abc", attrs);
  const Snapshot before = Take(*main_);
  CTextStore* copy = Downgrade(*main_);
  EXPECT_EQ(Units(*copy), u"abc");
  EXPECT_EQ(Switches(At(*copy, 0)), kOn22 | kOn20);
  EXPECT_EQ(Switches(At(*copy, 1)), kOn22);
  EXPECT_EQ(Switches(At(*copy, 2)), kOn20);
  EXPECT_TRUE(Take(*main_) == before);
  EXPECT_EQ(ReleaseTemporaryText(copy, copyNumber_), 1);
  CTextStore* gone = nullptr;
  EXPECT_FALSE(owner_.table.FindStore(copyNumber_, gone));
}

TEST_F(TextVersionTest, AHorizontalRunKeepsOnlyItsSecondPartsText) {
  Fill(0, u"a" + Element(71, u"", {u"\x20", u"12"}) + u"b", {Switched(0), Switched(kLast22)});
  CTextStore* copy = Downgrade(*main_);
  EXPECT_EQ(Units(*copy), u"a12b");
}

TEST_F(TextVersionTest, CorrectionsOutsideTheMainAndFootnoteTextsLoseTheirMarkup) {
  std::u16string payload(74, 0);
  payload[0] = 0x1234;
  const std::u16string text = u"a" + Element(65, payload, {u"xy"}) + u"b";
  CTextStore* box = Fill(2, text);
  EXPECT_EQ(Units(*Downgrade(*box)), u"axyb");
  // In the main text the element stays, its decoration moving into its header.
  CharAttr decorated;
  decorated.charColor = 0x00112233;
  decorated.decoColor = 0x00445566;
  CharAttrRef(decorated).SetUnderline(2);
  std::vector<CharAttr> attrs(text.size(), decorated);
  attrs[0] = kDefaultCharAttr;
  Fill(0, text, attrs);
  CTextStore* copy = Downgrade(*main_);
  const std::u16string out = Units(*copy);
  const std::u16string colours = {0x2233, 0x0011, 2, 0x5566, 0x0044};
  ASSERT_EQ(out, text.substr(0, 9) + colours + text.substr(14));
  const CharAttr content = At(*copy, 1 + 86 + 7);
  EXPECT_EQ(content.charColor, 0xFFFFFFFFu);
  EXPECT_EQ(content.decoColor, 0xFFFFFFFFu);
  EXPECT_EQ(CharAttrRef::GivenDecoration(content, 0), -1);

  // Read back as version 5, the content carries the decoration again.
  main_->Clear();
  Fill(0, out);
  ASSERT_EQ(Upgrade(*main_), 1);
  const CharAttr back = At(*main_, 1 + 86 + 7);
  EXPECT_EQ(back.charColor, 0x00112233u);
  EXPECT_EQ(back.decoColor, 0x00445566u);
  EXPECT_EQ(CharAttrRef::GivenDecoration(back, 0), 2);
}

TEST_F(TextVersionTest, AStrikeThroughElementGivesItsContentKindSeven) {
  std::u16string payload(74, 0);
  payload[0] = 0x00FF;
  payload[2] = 1;
  Fill(0, Element(66, payload, {u"z"}));
  ASSERT_EQ(Upgrade(*main_), 1);
  const CharAttr content = At(*main_, 86 + 7);
  EXPECT_EQ(content.charColor, 0xFFu);
  EXPECT_EQ(CharAttrRef::GivenDecoration(content, 2), 7);
}

std::u16string ButtonName5(std::u16string name, char16_t kind) {
  std::u16string payload(52, 0);
  payload[0] = kind;
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(name.size(), 50)),
            payload.begin() + 1);
  return payload;
}

TEST_F(TextVersionTest, AButtonNameChangesLayoutBothWaysAndIsCutToFiftyForVersionFive) {
  Fill(0, Element(34, ButtonName5(u"Go", 0), {u"OK"}) + u"!");
  ASSERT_EQ(Upgrade(*main_), 1);
  const std::u16string v6 = Element(34, std::u16string{0, 0} + u"Go", {u"OK"}) + u"!";
  EXPECT_EQ(Units(*main_), v6);

  main_->Clear();
  const std::u16string sixty(60, u'n');
  Fill(0, Element(34, std::u16string{0, 0} + sixty, {u"OK"}));
  CTextStore* copy = Downgrade(*main_);
  EXPECT_EQ(Units(*copy), Element(34, ButtonName5(sixty.substr(0, 50), 0), {u"OK"}));
}

std::string g_seen;
char* Dup(const std::string& s) {
  auto* out = static_cast<char*>(std::malloc(s.size() + 1));
  std::memcpy(out, s.c_str(), s.size() + 1);
  return out;
}
std::intptr_t NameToCode(const std::intptr_t* args, std::size_t count) {
  if (count != 1) return 0;
  g_seen = reinterpret_cast<const char*>(args[0]);
  return g_seen == "refused" ? 0 : reinterpret_cast<std::intptr_t>(Dup("K" + g_seen));
}
std::intptr_t CodeToName(const std::intptr_t* args, std::size_t count) {
  if (count != 1) return 0;
  g_seen = reinterpret_cast<const char*>(args[0]);
  return reinterpret_cast<std::intptr_t>(Dup("name-" + g_seen));
}
constexpr platform::MakerExport kConverterExports[] = {{"#20", NameToCode}, {"#21", CodeToName}};
constexpr platform::MakerLibraryImage kConverter{"MAVOSMFC.DLL", kConverterExports};

TEST_F(TextVersionTest, ACodedButtonNameGoesThroughTheConverterOrTheButtonIsFlattened) {
  const std::u16string v5 = u"<" + Element(34, ButtonName5(u"macro", 10), {u"OK"}) + u">";
  Fill(0, v5);
  ASSERT_EQ(Upgrade(*main_), 1);
  EXPECT_EQ(Units(*main_), u"<OK>") << "no converter: the caption alone";

  ASSERT_TRUE(platform::RegisterMakerLibrary(kConverter));
  main_->Clear();
  Fill(0, v5);
  ASSERT_EQ(Upgrade(*main_), 1);
  EXPECT_EQ(g_seen, "macro");
  EXPECT_EQ(Units(*main_), u"<" + Element(34, std::u16string{10, 0} + u"Kma", {u"OK"}) + u">")
      << "the code is at most three characters";
  CTextStore* copy = Downgrade(*main_);
  EXPECT_EQ(g_seen, "Kma");
  EXPECT_EQ(Units(*copy), u"<" + Element(34, ButtonName5(u"name-Kma", 10), {u"OK"}) + u">");

  main_->Clear();
  Fill(0, u"<" + Element(34, ButtonName5(u"refused", 10), {u"OK"}) + u">");
  ASSERT_EQ(Upgrade(*main_), 1);
  EXPECT_EQ(Units(*main_), u"<OK>");
  ASSERT_TRUE(platform::UnregisterMakerLibrary("MAVOSMFC.DLL"));
}

TEST_F(TextVersionTest, ANoteHeaderIsRedOnLoadAndThirteenUnitsOnSave) {
  Fill(0, Element(25, u"\x07", {u"n"}));
  ASSERT_EQ(Upgrade(*main_), 1);
  EXPECT_EQ(At(*main_, 0).charColor, 0xFFu);
  EXPECT_NE(At(*main_, 0).flags & kCharAttrMayDiffer, 0u);

  main_->Clear();
  Fill(0, Element(25, u"\x07\x08\x09", {u"n"}));
  CTextStore* copy = Downgrade(*main_);
  EXPECT_EQ(Units(*copy), Element(25, u"\x07", {u"n"}));
  EXPECT_EQ(At(*copy, 0).charColor, 0xFFFFFFFFu);
}

TEST_F(TextVersionTest, ATagAcrossTheEndOfAWindowIsReadAgainFromItsStart) {
  // The note's header starts two units before the window's end.
  const std::u16string text = std::u16string(510, u'a') + Element(25, u"\x07", {u"n"});
  Fill(0, text);
  ASSERT_EQ(Upgrade(*main_), 1);
  EXPECT_EQ(At(*main_, 510).charColor, 0xFFu);
  EXPECT_EQ(Units(*main_), text);
}

TEST_F(TextVersionTest, AParagraphNamingARankStyleGetsItsRankRecord) {
  // Record 144's units carry four switches in bits 8 to 11.
  const std::u16string v5 = Block({{0, u"\x28"}, {144, std::u16string{0x0101, 0x0A02}}}) + u"p";
  Fill(0, v5);
  ASSERT_EQ(Upgrade(*main_, [](std::uint16_t key, std::u16string& name) {
              if (key != 0x28) return false;
              name = u"ランク１２";
              return true;
            }),
            1);
  CParaRecordBlock block(main_);
  ASSERT_EQ(block.AttachAt(0), 1);
  char16_t link[2] = {};
  std::int32_t count = 0;
  ASSERT_EQ(block.ReadRecord(para::kStyleLink, link, 2, count), 1);
  EXPECT_EQ(link[0], 12);
  EXPECT_EQ(link[1], 0xFFF2);
  std::int32_t at = 0, length = 0;
  EXPECT_EQ(block.FindRecord(para::kStyleKey, at, length), 0);
  char16_t units[2] = {};
  CharAttr attrs[2];
  ASSERT_EQ(block.ReadRecordWithCharAttrs(para::kRunText, units, attrs, 2, count), 1);
  EXPECT_EQ(units[0], 0x0101);
  EXPECT_EQ(units[1], 0x0A02);
  EXPECT_EQ((std::vector<int>{attrs[0].boldEdge, attrs[0].openFaceEdge, attrs[0].openFacePattern, attrs[0].pattern}),
            (std::vector<int>{3, 0, 0, 0}));
  EXPECT_EQ((std::vector<int>{attrs[1].boldEdge, attrs[1].openFaceEdge, attrs[1].openFacePattern, attrs[1].pattern}),
            (std::vector<int>{0, 3, 0, 3}));

  // Written again as version 5: the style key and the plain record 144.
  std::vector<std::uint16_t> marked;
  CTextStore* copy = Downgrade(*main_, &marked);
  EXPECT_EQ(Units(*copy), Block({{0, u"\xFFF2"}, {144, std::u16string{0x0101, 0x0A02}}}) + u"p");
  EXPECT_EQ(marked, std::vector<std::uint16_t>{0xFFF2});
}

TEST_F(TextVersionTest, AnotherStylesNameLeavesTheParagraphsStyleKey) {
  const std::u16string v5 = Block({{0, u"\x28"}}) + u"p";
  Fill(0, v5);
  ASSERT_EQ(Upgrade(*main_, [](std::uint16_t, std::u16string& name) {
              name = u"ランク０";
              return true;
            }),
            1);
  EXPECT_EQ(Units(*main_), v5);
}

TEST_F(TextVersionTest, AnIndexEntrysCorrectionsMoveBehindTheirNextPart) {
  std::u16string payload(74, 0);
  const std::u16string correction = Element(65, payload, {u"c"});
  Fill(0, Element(17, u"\x01", {u"w"}) + correction + std::u16string{28, 1, 7, 0, 1, 0, 29} + u"r" +
              std::u16string{30, 5, 0, 1, 31});
  ASSERT_EQ(Upgrade(*main_), 1);
  const std::u16string header = Element(17, u"\x01", {u"w"});
  const std::u16string out = Units(*main_);
  EXPECT_EQ(out.substr(0, header.size()), header);
  const std::u16string second = std::u16string{28, 1, 7, 0, 1, 0, 29} + u"r" + std::u16string{30, 5, 0, 1, 31};
  EXPECT_EQ(out.substr(header.size(), 13), second);
  EXPECT_EQ(out.size(), header.size() + 13 + correction.size());
}

TEST_F(TextVersionTest, ADamagedTagFailsTheScan) {
  // An element whose header length runs past the text.
  Fill(0, std::u16string{28, 0, 400, 0, 25, 0, 0, 0} + u"abc");
  EXPECT_EQ(Upgrade(*main_), -32);
  EXPECT_EQ(CTextVersionUpgrader(nullptr).Run(nullptr), -32);
  CTextStore* copy = nullptr;
  ASSERT_TRUE(owner_.table.CreateStore(CTextStoreTable::kSecondaryKind, copyNumber_, copy));
  EXPECT_EQ(CTextVersionDowngrader(0).Run(main_, copy, 0, copyNumber_), -32);
}

}  // namespace
}  // namespace mavo::ovmavo
