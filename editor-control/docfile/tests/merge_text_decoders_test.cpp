/*
 * Runs hand-made byte and unit sequences through CMergeSourceReader and compares the text, the
 * amount consumed and the record count with literal results. Small builders assemble the input,
 * and the decode helpers call the reader repeatedly, passing unread input again, since one call
 * may stop early for lack of input or room. The reader keeps state between calls (field count,
 * open levels, pending padding), so its kind and field count are set before decoding, and separate
 * cases use separate readers. The last test checks the character code mappings directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/docfile/merge_char_codes.h"
#include "editor-control/docfile/merge_source_reader.h"

namespace mavo::ovmavo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes ints so that character literals and values above 0x7F can share one list without narrowing
// errors; each value is cut to its low byte.
Bytes Of(std::initializer_list<int> values) {
  Bytes bytes;
  for (const int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A 12-byte element head: flags, whole length, width, kind, flag word.
Bytes Head(int headFlags, int length, int width, int kind, std::uint32_t flags = 0) {
  // Words are stored low byte first, and the length counts the head itself. Head(0x04, 16, 6, 5)
  // starts 1E 04 10 00 06 00 05 00 and leaves 16 - 12 = 4 bytes for content.
  return Of({0x1E, headFlags, length & 0xFF, length >> 8, width & 0xFF, width >> 8, kind & 0xFF, kind >> 8,
             static_cast<int>(flags & 0xFF), static_cast<int>((flags >> 8) & 0xFF),
             static_cast<int>((flags >> 16) & 0xFF), static_cast<int>(flags >> 24)});
}

struct Wide {
  std::u16string units;
  std::size_t consumed = 0;
  int status = 0;
};

// Feeds the whole input, as a source reader does: unconsumed bytes go again
// in front of the next call, until nothing moves.
Wide DecodeWide(CMergeSourceReader& reader, const Bytes& in, std::size_t room = 64) {
  Wide result;
  std::vector<char16_t> out(room);
  std::size_t at = 0;
  for (;;) {
    const MergeDecodeResult r = reader.DecodeRecordText(std::span(in).subspan(at), out);
    // Output is kept before the status is looked at, so text produced by a call that ends in
    // damage still reaches the result.
    result.units.append(out.data(), r.produced);
    at += r.consumed;
    result.status = r.status;
    // Both counts must be zero to stop: a call may consume a tag and produce nothing, or produce
    // padding and consume nothing.
    if (r.status != kMergeDecodeOk || (r.consumed == 0 && r.produced == 0)) break;
  }
  result.consumed = at;
  return result;
}

// Same loop for the byte form, but the caller gets only the text; a damaged status merely ends it
// early.
std::string DecodeBytes(CMergeSourceReader& reader, const Bytes& in) {
  std::string text;
  std::vector<std::uint8_t> out(64);
  std::size_t at = 0;
  for (;;) {
    const MergeDecodeResult r = reader.DecodeRecordTextBytes(std::span(in).subspan(at), out);
    text.append(reinterpret_cast<const char*>(out.data()), r.produced);
    at += r.consumed;
    if (r.status != kMergeDecodeOk || (r.consumed == 0 && r.produced == 0)) break;
  }
  return text;
}

std::u16string DecodeDelimited(CMergeSourceReader& reader, const Bytes& in, std::size_t room = 64) {
  std::u16string units;
  std::vector<char16_t> out(room);
  std::size_t at = 0;
  for (;;) {
    const MergeDecodeResult r = reader.DecodeDelimitedText(std::span(in).subspan(at), out);
    units.append(out.data(), r.produced);
    at += r.consumed;
    // The status is not examined here, so the loop ends only when a call neither consumes nor
    // produces.
    if (r.consumed == 0 && r.produced == 0) break;
  }
  return units;
}

// A field count of 0 turns record counting off, so separators stay 0xFFFE and RecordCount stays 0.
CMergeSourceReader OldDocumentReader(std::uint16_t fields = 0) {
  CMergeSourceReader reader;
  reader.SetKind(5);
  reader.SetFieldCount(fields);
  return reader;
}

TEST(MergeRecordText, SpecialCodesGiveTheirCharacters) {
  const struct {
    Bytes in;
    std::u16string out;
  } cases[] = {
      {Of({0xFE, 0x50}), u"\u25BC"},
      {Of({0xFE, 0x12}), u"\u3000"},
      {Of({0xFE, 0x42}), u"\uFFFE"},
      {Of({0xFE, 0x01}), u"\uFFFE"},
      {Of({0xFD, 0x85}), u"\u250F"},
      {Of({0xFD, 0x23}), u" "},
      {Of({0xFD, 0x40}), u"\u3000"},
      {Of({0xF0, 0x40, 0xF9, 0xFC}), u"\uF040\uF9FC"},
      {Of({0x88, 0x9F, 0x83, 0x4B}), u"\u4E9C\u30AC"},
      {Of({0x1C, 0x00, 0x00, 'a'}), u"\u3000a"},
      {Of({'A', 0xB1, 0x09, 0x01, 0x80}), u"A\uFF71\t  "},
      {Join({Head(0, 12, 1, 9), Text("x")}), u"\tx"},
  };
  for (const auto& c : cases) {
    CMergeSourceReader reader = OldDocumentReader();
    const Wide got = DecodeWide(reader, c.in);
    EXPECT_EQ(got.units, c.out);
    // Full consumption shows that no trailing byte was left waiting and that tags were stepped
    // over by their whole length.
    EXPECT_EQ(got.consumed, c.in.size());
    EXPECT_EQ(got.status, kMergeDecodeOk);
  }
}

TEST(MergeRecordText, ALeadByteAtTheEndWaitsForTheNextCall) {
  CMergeSourceReader reader = OldDocumentReader();
  std::vector<char16_t> out(16);
  const Bytes first = Of({'a', 0x83});
  MergeDecodeResult r = reader.DecodeRecordText(first, out);
  // Only 'a' is taken; 0x83 stays unread, so the caller has to present it again in front of 0x4B.
  EXPECT_EQ(r.consumed, 1u);
  ASSERT_EQ(r.produced, 1u);
  EXPECT_EQ(out[0], u'a');
  const Bytes next = Of({0x83, 0x4B});
  r = reader.DecodeRecordText(next, out);
  EXPECT_EQ(r.consumed, 2u);
  ASSERT_EQ(r.produced, 1u);
  EXPECT_EQ(out[0], u'\u30AC');
  // At the source's end the lone byte stands on its own.
  const Bytes lone = Of({0x83});
  // Here the lead byte is the whole input. If it were left unread again, a feeding loop would see
  // no progress and stop, so it is consumed and gives a space.
  r = reader.DecodeRecordText(lone, out);
  EXPECT_EQ(r.consumed, 1u);
  ASSERT_EQ(r.produced, 1u);
  EXPECT_EQ(out[0], u' ');
}

TEST(MergeRecordText, FieldCountingEndsRecords) {
  // Two fields per record: every second separator ends a record.
  CMergeSourceReader counting = OldDocumentReader(2);
  const Bytes in = Of({'a', 0xFE, 0x42, 'b', 0xFE, 0x42, 'c', 0xFE, 0x42});
  // The second separator comes out as 0x000C in place of 0xFFFE, and the third only opens the next
  // record, hence a count of 1. The literal is split because 'c' would otherwise be read as a
  // further hex digit of the escape.
  EXPECT_EQ(DecodeWide(counting, in).units, u"a\uFFFEb\x000C" u"c\uFFFE");
  EXPECT_EQ(counting.RecordCount(), 1);
  CMergeSourceReader off = OldDocumentReader(0);
  EXPECT_EQ(DecodeWide(off, in).units, u"a\uFFFEb\uFFFEc\uFFFE");
  EXPECT_EQ(off.RecordCount(), 0);
}

TEST(MergeRecordText, LineRecordOfKindThreeSuppressesTheNextFieldEnd) {
  CMergeSourceReader reader = OldDocumentReader();
  // The line record is five bytes long by its own length field, so the 3 still belongs to it and
  // 'a' is the first text byte. The first 0xFE 0x01 gives nothing, the second gives 0xFFFE.
  const Bytes in = Of({0x1F, 0, 5, 0, 3, 'a', 0xFE, 0x01, 'b', 0xFE, 0x01});
  EXPECT_EQ(DecodeWide(reader, in).units, u"ab\uFFFE");
}

TEST(MergeRecordText, TheHalfSizeEscapeNarrowsTheCharacterItReaches) {
  CMergeSourceReader reader = OldDocumentReader();
  const Bytes in = Of({0x12, 0x01, 0x00, 0x83, 0x4B, 0x83, 0x4B, 0x83, 0x4B});
  // Three equal characters go in and only the second is narrowed. Its half-width form takes two
  // units, the kana and a separate voicing mark, so output can hold more units than characters.
  EXPECT_EQ(DecodeWide(reader, in).units, u"\u30AC\uFF76\uFF9E\u30AC");
  // Outside the older documents' kinds the escape is an unprintable byte.
  CMergeSourceReader text;
  text.SetKind(7);
  // The 0x12 becomes one space and takes no operand bytes, so the 'a' after it survives.
  EXPECT_EQ(DecodeWide(text, Of({0x12, 'a'})).units, u" a");
}

TEST(MergeRecordText, ALineBreakMarkerBecomesALineFeed) {
  CMergeSourceReader reader = OldDocumentReader();
  ASSERT_TRUE(reader.SetLineBreakMarker(Of({0x7C, 0x7C, 0x7C})));
  EXPECT_FALSE(reader.SetLineBreakMarker(Of({1, 2, 3, 4})));
  // The refused four-byte marker leaves the earlier one in force. The final two bars match only
  // part of the marker and come out as text.
  EXPECT_EQ(DecodeWide(reader, Text("a|||b||")).units, u"a\nb||");
}

TEST(MergeRecordText, NestedLevelsKeepTheirWidth) {
  // A level 16 bytes long, 6 cells wide, holding "abcd": the byte form pads
  // it to its width, the unit form does not.
  const Bytes padded = Join({Head(0x04, 16, 6, 5), Text("abcd"), Text("x")});
  CMergeSourceReader bytes = OldDocumentReader();
  // Four of six cells are used, so two spaces follow "abcd"; 'x' lies past the 16 bytes and is
  // outside the level.
  EXPECT_EQ(DecodeBytes(bytes, padded), "abcd  x");
  CMergeSourceReader units = OldDocumentReader();
  EXPECT_EQ(DecodeWide(units, padded).units, u"abcdx");
  // Two cells wide: the rest of the level is passed over.
  const Bytes cut = Join({Head(0x04, 16, 2, 5), Text("abcd"), Text("x")});
  CMergeSourceReader narrow = OldDocumentReader();
  EXPECT_EQ(DecodeWide(narrow, cut).units, u"abx");
  CMergeSourceReader narrowBytes = OldDocumentReader();
  EXPECT_EQ(DecodeBytes(narrowBytes, cut), "abx");
  // A field end inside a level fills at most two of its missing cells.
  const Bytes filled = Join({Head(0x04, 14, 5, 5), Of({0xFE, 0x01}), Text("y")});
  CMergeSourceReader fill = OldDocumentReader();
  EXPECT_EQ(DecodeWide(fill, filled).units, u"  y");
}

TEST(MergeRecordText, FillerWidthComesFromTheRecordAfterTheHead) {
  // Flag word bit 0x2000: the gap between the head's width 8 and the
  // record's 3 is filled with spaces; bit 0x1000 halves it.
  const Bytes record = Of({0x1E, 0x80, 12, 0, 3, 0, 0, 0, 0, 0, 0, 0});
  CMergeSourceReader full = OldDocumentReader();
  // 8 - 3 leaves 5 spaces; the halved case below rounds down to 2.
  EXPECT_EQ(DecodeWide(full, Join({Head(0x04, 24, 8, 5, 0x2000), record, Text("z")})).units, u"     z");
  CMergeSourceReader half = OldDocumentReader();
  EXPECT_EQ(DecodeWide(half, Join({Head(0x04, 24, 8, 5, 0x1000), record, Text("z")})).units, u"  z");
  CMergeSourceReader none = OldDocumentReader();
  EXPECT_EQ(DecodeWide(none, Join({Head(0x04, 24, 8, 5, 0), record, Text("z")})).units, u"z");
}

TEST(MergeRecordText, DamagedTagsStopTheDecoder) {
  std::vector<Bytes> damaged = {
      Head(0, 0, 0, 9),                  // a tab record of length 0
      Of({0x1F, 0, 0, 0, 0, 'a'}),       // a line record shorter than its head
      Join({Head(0, 4, 0, 5), Text("a")}),  // an element shorter than its head
  };
  Bytes deep;
  // One head more than the reader's level limit. Each claims 0xFFFF bytes, so no level closes
  // before the next one opens.
  for (int i = 0; i < CMergeSourceReader::kMaxLevels + 1; ++i) {
    const Bytes head = Head(0x04, 0xFFFF, 0xFF, 5);
    deep.insert(deep.end(), head.begin(), head.end());
  }
  damaged.push_back(deep);
  for (const Bytes& in : damaged) {
    CMergeSourceReader reader = OldDocumentReader();
    const Wide got = DecodeWide(reader, in);
    EXPECT_EQ(got.status, kMergeDecodeDamaged);
    // Decoding stops short of the input's end instead of skipping the damage and going on.
    EXPECT_LT(got.consumed, in.size());
  }
}

TEST(MergeRecordText, TheByteFormWritesShiftJisAndCommas) {
  CMergeSourceReader reader = OldDocumentReader(2);
  const Bytes in = Of({0xFE, 0x50, 0xFE, 0x42, 0xF0, 0x40, 0x88, 0x9F, 0xFE, 0x42, 0x1C, 0, 0, 0x01});
  // With two fields per record the first field end is a comma and the second a CR LF. The
  // user-defined code F0 40 is replaced by the full-width space 81 40, while 88 9F passes
  // unchanged.
  EXPECT_EQ(DecodeBytes(reader, in), "\x81\xA5,\x81\x40\x88\x9F\r\n\x81\x40 ");
}

TEST(MergeDelimitedText, QuotedFieldsAndShortLinesFillARecord) {
  CMergeSourceReader reader;
  reader.SetKind(16);
  reader.SetDelimited(true);
  reader.SetFieldCount(3);
  // The line has two of three fields, so an empty third is supplied: 0xFFFE closes "b" and 0x000C
  // closes the record.
  EXPECT_EQ(DecodeDelimited(reader, Text("\"a\",\"b\"\r\n")), u"a\uFFFEb\uFFFE\x000C");
  EXPECT_EQ(reader.RecordCount(), 1);
  // A comma inside quotes stays in the field; a comma before the end mark
  // adds no field.
  CMergeSourceReader quoted;
  quoted.SetKind(17);
  // SetDelimited is not called for this reader; kind 17 splits at commas without it, whereas kind
  // 16 keeps them as text.
  quoted.SetFieldCount(2);
  EXPECT_EQ(DecodeDelimited(quoted, Text("'x,y',z\r\nq,,\x1A")), u"x,y\uFFFEz\x000Cq\uFFFE");
}

TEST(MergeDelimitedText, PlainTextEndsAFieldAtEachLine) {
  CMergeSourceReader reader;
  reader.SetKind(16);
  // CR LF counts as one line end, and the form feed ends a field just as a line feed does.
  EXPECT_EQ(DecodeDelimited(reader, Join({Text("a,b\r\n"), Of({0x88, 0x9F, 0x01}), Text("\n\x0C")})),
            u"a,b\uFFFE\u4E9C \uFFFE\uFFFE");
}

TEST(MergeDelimitedText, PaddingLongerThanTheRoomGoesOnInTheNextCall) {
  CMergeSourceReader reader;
  reader.SetKind(16);
  reader.SetDelimited(true);
  reader.SetFieldCount(8);
  // The short line needs seven 0xFFFE and one 0x000C after 'a', nine units against a room of 4, so
  // the reader must remember the remaining padding between calls.
  const std::u16string got = DecodeDelimited(reader, Text("a\r\nb"), 4);
  EXPECT_EQ(got, u"a" + std::u16string(7, u'\uFFFE') + u"\x000C" u"b");
}

TEST(MergeDelimitedText, FieldsAreCountedByTheWidestLine) {
  EXPECT_EQ(CMergeSourceReader::CountDelimitedFields(Text("a,b\r\n\"c,d\",e,f\r\ng")), 3);
  // A comma before the end mark does count here, giving 2, though decoding adds no field for it.
  EXPECT_EQ(CMergeSourceReader::CountDelimitedFields(Text("a,\x1A")), 2);
  EXPECT_EQ(CMergeSourceReader::CountDelimitedFields(Text("")), 0);
}

TEST(MergeStoreUnits, HiddenPartsAndTagsGiveNothing) {
  std::u16string text = u"ab";
  // The third unit is the tag's length in units, 12 here and 7 for the part heads below.
  text += std::u16string{28, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // an element
  text += std::u16string{28, 1, 7, 0, 0, 0, 0};                  // a hidden part
  text += u"hidden";
  text += std::u16string{30, 0, 0, 0, 0};
  text += std::u16string{28, 1, 7, 0, 1, 1, 0};  // a shown part
  text += u"c";
  text += std::u16string{30, 0, 0, 0, 0};
  text += std::u16string{13, 0xFFFF, 7, 9};
  CMergeSourceReader reader;
  reader.SetFieldCount(1);
  // Fed a few units at a time, so that tags straddle the calls.
  std::u16string got;
  std::vector<char16_t> out(8);
  std::size_t at = 0;
  while (at < text.size()) {
    // A window of 8 units cannot hold the 12-unit element, so the reader has to carry its place in
    // a tag over to the next call.
    const std::u16string window = text.substr(at, 8);
    const MergeDecodeResult r = reader.DecodeStoreUnits(std::u16string_view(window), out);
    ASSERT_EQ(r.status, kMergeDecodeOk);
    // Without progress the loop would never end, so this must be an ASSERT, which leaves the test.
    ASSERT_GT(r.consumed, 0u);
    got.append(out.data(), r.produced);
    at += r.consumed;
  }
  EXPECT_EQ(got, u"abc\x000C\t");
}

TEST(MergeCharCodes, BoxDrawingAndLineCodesMapBothWays) {
  EXPECT_EQ(MapBoxDrawingCode(0xFD85), 0x84AC);
  EXPECT_EQ(MapBoxDrawingCode(0xFD2F), 32);
  EXPECT_EQ(MapBoxDrawingCode(0xFD30), kNoMappedCode);
  EXPECT_EQ(MapLineCode(0x84AC), 0xFD85);
  // Two line codes share 0xFD85, so the mapping does not round-trip for both: 0x84A1 goes to
  // 0xFD85, which maps back to 0x84AC.
  EXPECT_EQ(MapLineCode(0x84A1), 0xFD85);
  EXPECT_EQ(MapLineCode(0x84B5), kNoMappedCode);
  // A code in the range is returned itself and one outside gives -1; 0xF9FC is the last code
  // accepted.
  EXPECT_EQ(IsUserDefinedCode(0xF9FC), 0xF9FC);
  EXPECT_EQ(IsUserDefinedCode(0xF9FD), -1);
  EXPECT_EQ(SwapBytes(0x1234), 0x3412);
}

}  // namespace
}  // namespace mavo::ovmavo
