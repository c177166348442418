/*
 * Puts the numbered body streams into storages by hand and checks the bytes and decoration words
 * that CRecordCodec::ReadMainBody makes of them; the last test goes the other way, through the
 * codec's writers and back. Streams 2, 3 and 15 hold the plain form, while 14, 17, 18, 19 and 20
 * add the pieces and edits of the edited form. Totalled, Words and PieceList make the payloads,
 * and a storage that streams were put into goes through Reopen before ReadBody loads it.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "editor-control/docfile/oldformat/body_streams.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

using namespace testing;

// The leading 32-bit total counts its own four bytes: six bytes of text give a total of 10.
Bytes Totalled(const Bytes& content) {
  Bytes out;
  Put32(out, static_cast<std::uint32_t>(content.size() + 4));
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

Bytes Words(std::initializer_list<std::uint32_t> words) {
  Bytes out;
  for (const std::uint32_t w : words) Put32(out, w);
  return out;
}

// What a read left behind: the codec's result, the text, and one decoration word per byte with the
// runs already expanded.
struct Body {
  int result = 0;
  std::string bytes;
  std::vector<std::uint32_t> words;
};

// The codec is local, so the blocks are copied out before it goes. They are copied whatever the
// result was, which lets a test check that a refused read left nothing.
Body ReadBody(platform::Storage& storage) {
  CRecordCodec codec(nullptr);
  codec.SetOperation(CRecordCodec::kMainDocument, &storage, 4, 0, CRecordCodec::kLoad);
  Body body;
  body.result = codec.ReadMainBody(storage);
  const OldBodyHolder& holder = codec.BodyHolder(0);
  // Either block may be absent; its part of the Body then stays empty.
  if (holder.bytes) {
    body.bytes.resize(holder.bytes->Count());
    static_cast<void>(holder.bytes->Read(0, body.bytes.size(), body.bytes.data()));
  }
  if (holder.decorations) {
    body.words.resize(holder.decorations->Count());
    static_cast<void>(holder.decorations->Read(0, body.words.size(), body.words.data()));
  }
  return body;
}

// A plain body: bytes, words in runs (word, length).
void PutPlain(platform::Storage& storage, const std::string& text, std::vector<std::pair<std::uint32_t, std::uint32_t>> runs) {
  PutStream(storage, 2, Totalled(Bytes(text.begin(), text.end())));
  Bytes words, lengths;
  for (const auto& [w, n] : runs) {
    Put32(words, w);
    Put32(lengths, n);
  }
  // Streams 3 and 15 run in parallel: entry i of 15 says how many bytes take word i of 3. {7, 2},
  // {9, 0}, {8, 4} become words 7, 9, 8 and lengths 2, 0, 4, six bytes in all.
  PutStream(storage, 3, Totalled(words));
  PutStream(storage, 15, Totalled(lengths));
}

TEST(OldBodyStreams, ThePlainFormReadsRunsAndIgnoresAnAddedHalfWithoutItsPartner) {
  auto storage = NewStorage();
  PutPlain(*storage, "abcdef", {{7, 2}, {9, 0}, {8, 4}});
  PutStream(*storage, 19, Totalled(Words({1, 2, 3})));  // stream 19 without 18: still the plain form
  const Body body = ReadBody(*Reopen(*storage));
  ASSERT_EQ(body.result, kCodecOk);
  EXPECT_EQ(body.bytes, "abcdef");
  EXPECT_EQ(body.words, (std::vector<std::uint32_t>{7, 7, 8, 8, 8, 8})) << "a run of 0 adds nothing";

  auto empty = NewStorage();
  PutPlain(*empty, "", {});
  const Body none = ReadBody(*Reopen(*empty));
  EXPECT_EQ(none.result, kCodecOk);
  EXPECT_TRUE(none.bytes.empty());

  const Body missing = ReadBody(*NewStorage());
  EXPECT_EQ(missing.result, kCodecOk) << "no body streams: an empty body";
  EXPECT_TRUE(missing.bytes.empty());
}

TEST(OldBodyStreams, RunsThatDoNotMatchTheBytesAreRefused) {
  const struct {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;
  } cases[] = {
      {"fewer words than bytes", {{1, 3}}},
      {"more words than bytes", {{1, 3}, {2, 0x7FFFFFFF}}},
  };
  // The lengths must add up to the four bytes exactly. The first case gives 3; the second gives
  // 0x80000002, which a signed 32-bit sum could not hold.
  for (const auto& c : cases) {
    auto storage = NewStorage();
    PutPlain(*storage, "abcd", c.runs);
    const Body body = ReadBody(*Reopen(*storage));
    EXPECT_EQ(body.result, kCodecCannotRead) << c.what;
    EXPECT_TRUE(body.bytes.empty()) << "a failed read leaves no half body";
  }
}

// Piece entries: a 4-byte one (bit 15 set) or a 22-byte one.
Bytes PieceList(std::initializer_list<std::uint16_t> words, bool withCount) {
  // Only the list with a count starts with its number of entries; the other has 0xEEEE there, so a
  // reader that took it for a count would run far past the list.
  Bytes list;
  if (withCount) Put16(list, static_cast<std::uint16_t>(words.size()));
  else Put16(list, 0xEEEE);
  for (const std::uint16_t w : words) {
    Put16(list, w);
    // The low 15 bits of the head are the piece's length and bit 15 picks the entry's size: 0x8005
    // is 5 bytes of text in a 2 + 2 byte entry, 3 is 3 bytes of text in a 2 + 20 byte one.
    list.insert(list.end(), (w & 0x8000) ? 2 : 20, 0xCC);
  }
  return Totalled(list);
}

TEST(OldBodyStreams, TheEditedFormReplacesBasePiecesWithAddedOnes) {
  auto storage = NewStorage();
  // Base body "AAAAABBBCC" in pieces of 5 (a 4-byte entry 0x8005), 3 and 2.
  PutPlain(*storage, "AAAAABBBCC", {{1, 5}, {2, 5}});
  PutStream(*storage, 14, PieceList({0x8005, 3, 0x8002}, true));
  // Added body "xyzQ": pieces of 3 and 1, each byte its own word.
  PutStream(*storage, 18, Totalled(Bytes{'x', 'y', 'z', 'Q'}));
  PutStream(*storage, 19, Totalled(Words({10, 11, 12, 13})));
  PutStream(*storage, 20, PieceList({3, 0x8001}, false));
  // Before base piece 1 insert added piece 0 removing nothing; at base piece
  // 2 remove it and insert added piece 1.
  Bytes edits;
  // Four words an edit: base piece, pieces removed, first added piece, pieces inserted. Base
  // pieces keep their original numbers, so the second edit still says 2 after the first has
  // inserted one: AAAAA, xyz, BBB, then Q in place of CC.
  for (const std::uint16_t v : {1, 0, 0, 1, 2, 1, 1, 1}) Put16(edits, v);
  PutStream(*storage, 17, Totalled(edits));
  const Body body = ReadBody(*Reopen(*storage));
  ASSERT_EQ(body.result, kCodecOk);
  EXPECT_EQ(body.bytes, "AAAAAxyzBBBQ");
  EXPECT_EQ(body.words, (std::vector<std::uint32_t>{1, 1, 1, 1, 1, 10, 11, 12, 2, 2, 2, 13}));
}

TEST(OldBodyStreams, AnEditTableLongerThanTheFormatHoldsIsRefused) {
  auto storage = NewStorage();
  PutPlain(*storage, "AB", {{1, 2}});
  PutStream(*storage, 14, PieceList({0x8002}, true));
  PutStream(*storage, 18, Totalled(Bytes{'x'}));
  PutStream(*storage, 19, Totalled(Words({5})));
  PutStream(*storage, 20, PieceList({0x8001}, false));
  Bytes edits;
  // Each of the fourteen edits removes and inserts nothing, so it is the table's length that is
  // put to the test and not what the edits do.
  for (int i = 0; i < 14; ++i) {
    for (const std::uint16_t v : {0, 0, 0, 0}) Put16(edits, v);
  }
  PutStream(*storage, 17, Totalled(edits));
  EXPECT_EQ(ReadBody(*Reopen(*storage)).result, kCodecCannotRead);
}

TEST(OldBodyStreams, TheMainBodyIsWrittenPlainWithRunsOfEqualWords) {
  CRecordCodec codec(nullptr);
  auto storage = NewStorage();
  codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), 4, 0, CRecordCodec::kSave);
  OldBodyHolder* holder = codec.ResetBodyHolder(0);
  ASSERT_NE(holder, nullptr);
  const Bytes text(300, 'k');
  std::vector<std::uint32_t> words(300, 0x00120034);
  words.push_back(5);
  ASSERT_TRUE(holder->bytes->Insert(0, text.size(), text.data()));
  ASSERT_TRUE(holder->bytes->Insert(300, 1, "z"));
  ASSERT_TRUE(holder->decorations->Insert(0, words.size(), words.data()));
  // The length is told to the codec apart from the blocks: 300 of 'k' and the 'z'.
  codec.SetMainBodyLength(301);
  ASSERT_EQ(codec.WriteMainBodyBytes(*storage), 1);
  ASSERT_EQ(codec.WriteMainBodyDecorations(*storage), 1);
  storage = Reopen(*storage);
  // Two runs make two words in each stream, and 12 is the total of those 8 bytes and itself.
  EXPECT_EQ(StreamBytes(*storage, 3), Words({12, 0x00120034, 5}));
  EXPECT_EQ(StreamBytes(*storage, 15), Words({12, 300, 1}));
  const Bytes bytes = StreamBytes(*storage, 2);
  ASSERT_EQ(bytes.size(), 305u);
  EXPECT_EQ(Get32(bytes, 0), 305u);
  EXPECT_EQ(bytes.back(), 'z');
  const Body back = ReadBody(*storage);
  ASSERT_EQ(back.result, kCodecOk);
  EXPECT_EQ(back.words, words);

  // An empty body writes no stream.
  auto none = NewStorage();
  CRecordCodec empty(nullptr);
  // With no holder set up and no length given, writing nothing counts as success; a storage
  // without body streams reads back as an empty body.
  EXPECT_EQ(empty.WriteMainBodyBytes(*none), 1);
  EXPECT_EQ(empty.WriteMainBodyDecorations(*none), 1);
  EXPECT_FALSE(HasStream(*none, 2));
  EXPECT_FALSE(HasStream(*none, 3));
}

}  // namespace
}  // namespace mavo::ovmavo::oldformat
