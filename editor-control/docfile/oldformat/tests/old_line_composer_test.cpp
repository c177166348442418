/*
 * Checks how a body of old-format bytes is cut into lines, and the small lists that map anchors,
 * ranges and line record ids. The composer tests join byte runs into a body, compose it under
 * given settings and look at the entries: length in bytes, characters, cells, pitch and why the
 * line stopped. Settings are filled by hand or taken from records the codec holds. The anchor map
 * insists on an order of calls: Build, two mapping passes each closed by EndPass, then Lookup.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/writer_lists.h"

namespace mavo::ovmavo::oldformat {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the bytes of one character, so the count is in characters: five times a two-byte character
// gives 10 bytes.
Bytes Repeat(std::initializer_list<std::uint8_t> ch, int times) {
  Bytes out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), ch);
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Uses a new composer for each body, so no lines carry over, and returns the entries by value
// because the composer ends here.
std::vector<OldLineEntry> Compose(const Bytes& body, const ComposeSettings& settings) {
  COldLineComposer composer;
  composer.ComposeText(body, 0, settings);
  return composer.Lines();
}

const Bytes kWideI = {0x82, 0xA2};
const Bytes kStop = {0x81, 0x42};      // an ideographic full stop
const Bytes kBracket = {0x81, 0x75};   // an opening corner bracket
// The second byte is 'A', which is below 'P', so this control ends a paragraph.
const Bytes kBreak = {0xFE, 0x41};

TEST(OldLineComposer, ALineHoldsAtMost256CharactersAndATabStopsAtColumn255) {
  ComposeSettings wide;
  // Puts the cell limit out of reach, so the 300 letters meet the 256 character limit first and
  // leave 44 for the second line.
  wide.cellLimit = 400;
  auto lines = Compose(Repeat({'a'}, 300), wide);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].characters, 256);
  EXPECT_EQ(lines[0].stop, OldLineEntry::kFull);
  EXPECT_EQ(lines[1].characters, 44);

  lines = Compose(Cat({Repeat({'a'}, 250), {0x09}, kBreak}), wide);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].cells, 255) << "a tab at column 250 reaches 255, not 256";
  // Within the line, a tab reaches the next multiple of the tab width.
  lines = Compose(Cat({Repeat({'a'}, 3), {0x09}, kBreak}), wide);
  EXPECT_EQ(lines[0].cells, 8);
}

TEST(OldLineComposer, LineBreakListsHangAStopAndBackOffAnOpeningBracket) {
  ComposeSettings s;
  // Wide characters take two cells and two bytes, so five of them fill this line exactly.
  s.cellLimit = 10;
  s.breaks.hang[0] = kStop[0];
  s.breaks.hang[1] = kStop[1];
  s.breaks.noEnd[0] = kBracket[0];
  s.breaks.noEnd[1] = kBracket[1];
  const Bytes stopAfterFull = Cat({Repeat({0x82, 0xA0}, 5), kStop, kWideI});
  // Four wide characters and the bracket make 10 cells. The bracket is then last on a full line,
  // and giving it back leaves 8 bytes.
  const Bytes bracketAtEnd = Cat({Repeat({0x82, 0xA0}, 4), kBracket, kWideI});
  const struct {
    const char* what;
    const Bytes* body;
    std::uint16_t hang;
    std::uint16_t backOff;
    std::int32_t firstLength;
  } cases[] = {
      {"the stop hangs with list 0's count 1", &stopAfterFull, 1, 0, 12},
      {"count 0 starts the next line with it", &stopAfterFull, 0, 0, 10},
      {"the bracket moves to the next line", &bracketAtEnd, 0, 1, 8},
      {"without a count it stays", &bracketAtEnd, 0, 0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both counts are set in every round, since the settings are shared and a count from the case
    // before would still act.
    s.breaks.hangCount = c.hang;
    s.breaks.noEndCount = c.backOff;
    const auto lines = Compose(*c.body, s);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].length, c.firstLength);
  }
}

TEST(OldLineComposer, ControlsBelowPEndTheParagraphAndOthersDoNot) {
  ComposeSettings s;
  auto lines = Compose(Cat({{'a', 'b'}, kBreak, {'c', 'd'}}), s);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].stop, OldLineEntry::kParagraphEnd);
  EXPECT_EQ(lines[0].length, 4);
  EXPECT_EQ(lines[1].stop, OldLineEntry::kBodyEnd);
  lines = Compose(Bytes{'a', 'b', 0xFE, 'P', 'c', 'd'}, s);
  ASSERT_EQ(lines.size(), 1u);
  // Four letters take 4 cells, and the control that does not end the paragraph takes the other 2.
  EXPECT_EQ(lines[0].cells, 6);
}

TEST(OldLineComposer, LineRecordsGiveTheLinePitchElseThePageDefaults) {
  ComposeSettings s;
  s.cellLimit = 20;
  // No line record: the page's cell limit and its mode's preset.
  auto lines = Compose(Repeat({'a'}, 30), s);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].characters, 20);
  EXPECT_EQ(lines[0].pitch, 135);
  EXPECT_FALSE(lines[0].hasRecord);
  s.pitchMode = 2;
  EXPECT_EQ(Compose(Bytes{'a'}, s)[0].pitch, 169);
  // Item 13: an absolute pitch word, then a preset code.
  const Bytes absolute = {0x1F, 0, 9, 0, 13, 3, 40, 0x90, 0x80, 'a'};
  lines = Compose(absolute, s);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].hasRecord);
  EXPECT_EQ(lines[0].recordLength, 9);
  // The word is stored low byte first, 0x8090. Its top bit marks an absolute pitch, and the rest,
  // 0x90, is the pitch itself.
  EXPECT_EQ(lines[0].pitch, 0x90);
  // Here the word is 1 with the top bit clear, so it picks preset 1, which is 101.
  lines = Compose(Bytes{0x1F, 0, 9, 0, 13, 3, 40, 1, 0, 'a'}, s);
  EXPECT_EQ(lines[0].pitch, 101);
  // Left and right values narrow the line.
  lines = Compose(Cat({{0x1F, 0, 12, 0, 5, 2, 4, 4, 6, 2, 6, 6}, Repeat({'a'}, 30)}), s);
  // The values 4 and 6 leave 20 - 4 - 6 = 10 cells.
  EXPECT_EQ(lines[0].characters, 10);
}

TEST(OldLineComposer, ThePresetsAndListsComeFromTheHeldRecords) {
  CRecordCodec codec(nullptr);
  ComposeSettings s;
  EXPECT_FALSE(COldLineComposer::SettingsOf(codec, s)) << "no line-break lists: nothing is composed";
  COldLineComposer composer;
  EXPECT_EQ(composer.ReadLines(codec, 0), 0);
  FixedRecord sets(FixedLayoutId::kLineBreakSets3081);
  sets.Raw(0)[0] = kStop[0];
  sets.Raw(0)[1] = kStop[1];
  // The word at 60 is the count of list 0; without it the stop's bytes at 0 would be in the list
  // but not in use.
  ASSERT_TRUE(sets.SetValue(60, 1));
  ASSERT_TRUE(codec.Held().Set(0x3081, sets));
  FixedRecord presets(FixedLayoutId::kLinePitches30B9);
  ASSERT_TRUE(presets.SetValue(0, 150));
  // The presets are words, so the one for mode 1 lies at 2. It is not set here and keeps 101, just
  // as -1 keeps 169.
  ASSERT_TRUE(presets.SetValue(4, -1));
  ASSERT_TRUE(codec.Held().Set(0x30B9, presets));
  ASSERT_TRUE(COldLineComposer::SettingsOf(codec, s));
  EXPECT_EQ(s.presets[0], 150);
  EXPECT_EQ(s.presets[1], 101);
  EXPECT_EQ(s.presets[2], 169) << "a value that is not positive keeps the built-in preset";
  EXPECT_EQ(s.breaks.hangCount, 1);
  EXPECT_EQ(s.breaks.hang[1], kStop[1]);
}

TEST(OldLineComposer, ARecordWhoseLengthCannotBeTrustedIsADamagedBody) {
  // In the second case the length 40 runs past a body of 13 bytes. In the last the record is 8
  // bytes long, but its item starts at 4 and claims 9 bytes after its own two.
  const Bytes cases[] = {
      {'a', 0x1E, 0, 0, 0, 1, 0, 5, 0, 0, 0, 0, 0},      // an element of length 0
      {'a', 0x1E, 0, 40, 0, 1, 0, 5, 0, 0, 0, 0, 0},     // past the body
      {0x1F, 0, 2, 0, 'a'},                              // a line record shorter than its head
      {0x1F, 0, 8, 0, 13, 9, 0, 0},                      // an item past its record
  };
  for (const Bytes& body : cases) {
    COldLineComposer composer;
    EXPECT_THROW(composer.ComposeText(body, 0, ComposeSettings{}), CodecError);
  }
}

TEST(WriterLists, ARuledLineMapNeedsEveryAnchorMappedInEachPass) {
  // Two pieces belong to text 0 and share the start 5, which tests how ties are ordered; the third
  // belongs to text 1 and must be left out.
  const AnchorPiece pieces[] = {{0, 5, 9, false, 0}, {0, 5, 12, true, 3}, {1, 2, 3, false, 0}};
  RuledLineAnchorMap map;
  map.Build(0, pieces);
  EXPECT_EQ(map.Count(), 2) << "only the pieces of the text";
  // Reaches the starts at 5 but not the second anchors at 9 and 12.
  map.MapBelow(8, 100);
  EXPECT_THROW(map.EndPass(), CodecError) << "the second anchors are still unmapped";

  // Needed before building again, as a second Build on a filled map throws.
  map.ClearBlocks();
  map.Build(0, pieces);
  // The first call takes 5 and 9, the next one 12, so the pass can end.
  map.MapBelow(10, 100);
  map.MapBelow(20, 110);
  map.EndPass();
  std::int32_t start = 0, second = 0, extent = 0;
  AnchorPiece piece;
  EXPECT_THROW(map.Lookup(0, start, second, extent, pieces, piece), CodecError) << "one pass only";
  map.MapBelow(1000, 200);
  map.EndPass();
  // Equal starts: the piece walked later (the lower index) comes first.
  map.Lookup(0, start, second, extent, pieces, piece);
  EXPECT_EQ(piece.second, 9);
  // A piece whose flag is false has no extent and gives -1. The flagged piece gets 200, the target
  // of the second pass.
  EXPECT_EQ(extent, -1);
  map.Lookup(1, start, second, extent, pieces, piece);
  EXPECT_EQ(piece.second, 12);
  EXPECT_EQ(extent, 200);
  EXPECT_THROW(map.Build(0, pieces), CodecError) << "built twice";

  RuledLineAnchorMap empty;
  empty.Build(0, {});
  // With no anchors nothing can be unmapped, so both passes end without a MapBelow. A lookup still
  // fails, because there is no index 0.
  empty.EndPass();
  empty.EndPass();
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_THROW(empty.Lookup(0, start, second, extent, pieces, piece), CodecError);
  EXPECT_THROW(empty.EndPass(), CodecError) << "a third pass";
}

TEST(WriterLists, RangesMapInsideTheirLengthOnly) {
  RangeList ranges;
  ranges.base = 1000;
  // The arguments are target, start and length. Position 12 is 2 into this range, so it maps to
  // 1000 + 50 + 2 = 1052, with 15 - 12 = 3 left.
  ranges.Add(50, 10, 5);
  ranges.Add(80, 15, 3);
  std::int32_t target = 0, remaining = 0;
  EXPECT_TRUE(ranges.Map(12, target, remaining));
  EXPECT_EQ(target, 1052);
  EXPECT_EQ(remaining, 3);
  EXPECT_TRUE(ranges.Map(15, target, remaining)) << "start + length is the next entry's";
  EXPECT_EQ(target, 1080);
  // The last range covers 15 to 17, so 18 is outside; a miss also resets both outputs.
  EXPECT_FALSE(ranges.Map(18, target, remaining));
  EXPECT_EQ(target, -1);
  EXPECT_EQ(remaining, 0);

  LineRecordState state;
  EXPECT_EQ(state.AddId(7), 0);
  EXPECT_EQ(state.AddId(9), 1);
  EXPECT_EQ(state.FindId(9), 1);
  // Removal goes by index and moves the later ids down, so an index kept from before no longer
  // fits.
  state.RemoveId(0);
  EXPECT_EQ(state.IdAt(0), 9);
  const int key = state.FindOrAddKey(42);
  EXPECT_EQ(state.FindOrAddKey(42), key);
  state.AddKeyedValue(key, 3);
  EXPECT_EQ(state.KeyedCount(key), 1);
  LineRecordFlags flags;
  flags.Set(5, 6, 0x4 | 0x1);
  EXPECT_EQ(flags.flags, 0x1) << "bit 2 is the old flags'";
  flags.flags = 0x4;
  flags.Set(7, 8, 0x2);
  EXPECT_EQ(flags.flags, 0x6) << "bit 2 survives";
  // Set has just given an anchor, so this call does nothing; after Reset the same call marks the
  // state pending.
  flags.MarkPendingWhenNoAnchor();
  EXPECT_EQ(flags.pending, 0);
  flags.Reset();
  flags.MarkPendingWhenNoAnchor();
  EXPECT_EQ(flags.pending, 1);
  EXPECT_EQ(flags.flags, 2);
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
