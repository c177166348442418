#include "editor-control/clipboard/plain_text_import.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/textstore/text_store.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::shared_ptr<platform::Stream> StreamOf(const std::string& bytes) {
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  return stream;
}

// The text before the store's end unit.
std::u16string TextOf(CTextStore& store) {
  std::u16string text(static_cast<std::size_t>(store.Count() - 1), u'\0');
  // set-up; the checks below read the outcome
  static_cast<void>(store.ReadUnits(0, store.Count() - 1, text.data()));
  return text;
}

struct Case {
  const char* name;
  std::string bytes;
  bool noPageBreak;
  std::u16string expected;
};

TEST(PlainTextImport, DecodesAndNormalisesEveryKindOfInput) {
  const Case cases[] = {
      {"line ends", "a\r\nb\rc\nd\n\re", false, u"a\nb\nc\nd\n\ne"},
      {"controls dropped", std::string("a\x01\x1f\tb\x0b", 6), false, u"a\tb"},
      {"page break", "a\f\nb", false, u"a\fb"},
      {"page break without pages", "a\fb", true, u"a\nb"},
      {"shift-jis", "\x93\xfa\x96\x7b", false, u"日本"},
      {"utf-16le with mark", std::string("\xff\xfe" "a\0\xe5\x65", 6), false, u"a日"},
      {"utf-16be with mark", std::string("\xfe\xff\0a\x65\xe5", 6), false, u"a日"},
      {"utf-8 mark is read as code page bytes", "\xef\xbb\xbf" "a", false, platform::AnsiToUnicode("\xef\xbb\xbf" "a")},
      {"empty", "", false, u""},
  };
  for (const Case& c : cases) {
    CTextStore store(nullptr, 0, false);
    auto stream = StreamOf(c.bytes);
    const std::int32_t count = ImportPlainText(stream.get(), &store, 0, c.noPageBreak);
    EXPECT_EQ(TextOf(store), c.expected) << c.name;
    EXPECT_EQ(count, static_cast<std::int32_t>(c.expected.size())) << c.name;
  }
}

// UTF-16 is decoded 256 units at a time (the mark first): a CR LF split by
// two batches is one line end, and a dropped unit at a batch's end or start
// takes nothing else with it.
TEST(PlainTextImport, NormalisesAcrossTheDecodersBatches) {
  std::u16string text = std::u16string(254, u'a') + u"\r\nb\x01" + std::u16string(251, u'c') + u"\xFFFF\td\f\ne";
  std::string bytes = "\xff\xfe";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  const std::u16string kept = std::u16string(254, u'a') + u"\nb" + std::u16string(251, u'c') + u"\td";
  for (const bool noPageBreak : {false, true}) {
    CTextStore store(nullptr, 0, false);
    auto stream = StreamOf(bytes);
    const std::u16string expected = kept + (noPageBreak ? u"\ne" : u"\fe");
    EXPECT_EQ(ImportPlainText(stream.get(), &store, 0, noPageBreak), static_cast<std::int32_t>(expected.size()));
    EXPECT_EQ(TextOf(store), expected) << noPageBreak;
  }
}

TEST(PlainTextImport, InsertsAtThePositionInBatches) {
  CTextStore store(nullptr, 0, false);
  ASSERT_EQ(store.InsertUnitsDefault(0, 2, u"[]"), 2);
  std::string bytes(1000, 'x');
  auto stream = StreamOf(bytes);
  EXPECT_EQ(ImportPlainText(stream.get(), &store, 1, false), 1000);
  const std::u16string text = TextOf(store);
  EXPECT_EQ(text.size(), 1002u);
  EXPECT_EQ(text.front(), u'[');
  EXPECT_EQ(text.back(), u']');
}

// A double-byte character whose lead byte ends one read of 256 bytes.
TEST(PlainTextImport, KeepsADoubleByteCharacterSplitAcrossReads) {
  std::string bytes(255, 'a');
  bytes += "\x93\xfa";  // 日
  CTextStore store(nullptr, 0, false);
  auto stream = StreamOf(bytes);
  EXPECT_EQ(ImportPlainText(stream.get(), &store, 0, false), 256);
  EXPECT_EQ(TextOf(store).back(), u'日');
}

// UTF-16 bytes of the units, with the mark first.
std::string Utf16Bytes(const std::u16string& units, bool bigEndian) {
  std::string bytes = bigEndian ? std::string("\xfe\xff", 2) : std::string("\xff\xfe", 2);
  for (const char16_t u : units) {
    const char high = static_cast<char>(u >> 8);
    const char low = static_cast<char>(u & 0xFF);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

// Nothing after a U+FFFF is lost, and a character outside the basic plane
// comes through as its pair, also where the pair is split between two reads.
TEST(PlainTextImport, KeepsTheTextAfterAUFFFFAndCharactersBeyondTheBasicPlane) {
  const std::u16string beyond = u"\U00020BB7";  // two units
  ASSERT_EQ(beyond.size(), 2u);
  struct Text {
    const char* name;
    std::u16string units, expected;
  } texts[] = {
      {"a noncharacter in the text", std::u16string(u"a") + char16_t{0xFFFF} + u"b\nc",
       u"ab\nc"},
      {"a pair", u"x" + beyond + u"y", u"x" + beyond + u"y"},
      // With the mark, unit 64 ends the first 128-byte read and unit 256 the first batch.
      {"a pair across a read", std::u16string(62, u'a') + beyond + u"z", std::u16string(62, u'a') + beyond + u"z"},
      {"a pair across a batch", std::u16string(254, u'a') + beyond + char16_t{0xFFFF} + u"z",
       std::u16string(254, u'a') + beyond + u"z"},
  };
  for (const Text& t : texts) {
    for (const bool bigEndian : {false, true}) {
      CTextStore store(nullptr, 0, false);
      auto stream = StreamOf(Utf16Bytes(t.units, bigEndian));
      const std::int32_t count = ImportPlainText(stream.get(), &store, 0, false);
      EXPECT_EQ(TextOf(store), t.expected) << t.name << (bigEndian ? " (big-endian)" : "");
      EXPECT_EQ(count, static_cast<std::int32_t>(t.expected.size())) << t.name;
    }
  }
}

TEST(PlainTextImport, FailsWithoutInsertingOnUnreadableInput) {
  const std::string broken[] = {
      std::string("\xfe\x00" "abc", 5),  // a big-endian start without its mark
      std::string(300, 'a') + "\x93",    // a lead byte the input cuts off
  };
  for (const std::string& bytes : broken) {
    CTextStore store(nullptr, 0, false);
    ASSERT_EQ(store.InsertUnitsDefault(0, 1, u"z"), 1);
    auto stream = StreamOf(bytes);
    EXPECT_THROW(static_cast<void>(ImportPlainText(stream.get(), &store, 0, false)), TextImportError);
    EXPECT_EQ(TextOf(store), u"z");
  }
  CTextStore store(nullptr, 0, false);
  EXPECT_THROW(static_cast<void>(ImportPlainText(nullptr, &store, 0, false)), TextImportError);
}

std::vector<std::uint8_t> BlockOf(const std::string& bytes) { return {bytes.begin(), bytes.end()}; }

// Clipboard text stops at its 0, and a block without one at its own end.
TEST(PlainTextImport, ReadsClipboardBlocksUpToTheirZeroOrTheirEnd) {
  struct BlockCase {
    const char* name;
    bool unicode;
    std::string bytes;
    std::u16string expected;
  } cases[] = {
      {"unicode to its 0", true, std::string("a\0\r\0\n\0b\0\0\0z\0", 12), u"a\nb"},
      {"unicode without a 0", true, std::string("a\0b\0c", 5), u"ab"},
      {"code page to its 0", false, std::string("x\r\ny\0z", 6), u"x\ny"},
      {"code page without a 0", false, "\x93\xfa" "ab", u"日ab"},
      {"a lead byte the block cuts", false, "ab\x93", u"ab"},
      {"a page break", false, "a\fb", u"a\fb"},
  };
  for (const BlockCase& c : cases) {
    CTextStore store(nullptr, 0, false);
    const std::vector<std::uint8_t> block = BlockOf(c.bytes);
    const std::int32_t count = c.unicode ? ImportUnicodeGlobal(block, &store, 0, false)
                                         : ImportAnsiGlobal(block, &store, 0, false);
    EXPECT_EQ(TextOf(store), c.expected) << c.name;
    EXPECT_EQ(count, static_cast<std::int32_t>(c.expected.size())) << c.name;
  }
  // Pasted into a frame text or a footnote a page break is a line end.
  CTextStore store(nullptr, 0, false);
  EXPECT_EQ(ImportAnsiGlobal(BlockOf("a\r\nb\fc"), &store, 0, true), 5);
  EXPECT_EQ(TextOf(store), u"a\nb\nc");
}

// A double-byte character that would end a batch of 256 goes whole into the next.
TEST(PlainTextImport, KeepsADoubleByteCharacterWholeAcrossClipboardBatches) {
  std::string bytes(255, 'a');
  bytes += "\x93\xfa" "b";
  CTextStore store(nullptr, 0, false);
  EXPECT_EQ(ImportAnsiGlobal(BlockOf(bytes), &store, 0, false), 257);
  EXPECT_EQ(TextOf(store).substr(254), u"a日b");
}

TEST(PlainTextImport, ReadsCommaSeparatedRowsAsLinesOrTabs) {
  struct CsvCase {
    const char* name;
    std::string bytes;
    std::u16string lines, tabs;
  } cases[] = {
      {"quoted comma", "x, \"y,z\"", u"x\ny,z\n", u"x\ty,z\n"},
      {"two rows", "1,2\r\n3,4\r\n", u"1\n2\n3\n4\n", u"1\t2\n3\t4\n"},
      {"empty fields", ",a,\n", u"\na\n\n", u"\ta\t\n"},
      {"single quotes and doubled quotes keep both", "'a''b',\"c\"\"d\"", u"a''b\nc\"\"d\n", u"a''b\tc\"\"d\n"},
      {"trailing blanks of unquoted fields stay", "a  ,b", u"a  \nb\n", u"a  \tb\n"},
      {"a page break ends its row", "a\fb", u"a\fb\n", u"a\fb\n"},
      {"empty", "", u"", u""},
  };
  for (const CsvCase& c : cases) {
    for (const bool tabs : {false, true}) {
      CTextStore store(nullptr, 0, false);
      auto stream = StreamOf(c.bytes);
      const std::int32_t count = tabs ? ImportCsvAsTabs(stream.get(), &store, 0, false)
                                      : ImportCsvAsLines(stream.get(), &store, 0, false);
      const std::u16string& expected = tabs ? c.tabs : c.lines;
      EXPECT_EQ(TextOf(store), expected) << c.name << (tabs ? " (tabs)" : " (lines)");
      EXPECT_EQ(count, static_cast<std::int32_t>(expected.size())) << c.name;
    }
  }
}

}  // namespace
}  // namespace mavo::ovmavo
