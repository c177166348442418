/*
 * Pushes hand-made older body bytes into a live editor's document and takes a text's saved body
 * bytes back out. Load and Save each build a codec over the editor's model for that one call, so
 * whatever a test needs is copied out before the codec goes. Loading fills body holder 0 first and
 * then runs the loader over it; saving lets the saver fill the holder of the area and reads that
 * back. Insert, SetRecord and Record touch the main text directly, with no codec, to set up or
 * inspect what the two conversions work on.
 */
#pragma once
// A live control's document with older bodies: bytes and decoration words
// loaded into its texts, its texts saved as bodies.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_body_writer.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/tests/old_codec_fixture.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "platform/storage/stream.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

using oldformat::CRecordCodec;
using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t kStorageMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
// The result the tests expect from a load that meets a damaged record; a load that succeeds gives
// 1.
constexpr int kLoadFailed = -18;

// A braced list among the parts is a run of byte values, not a count: {0} adds one zero byte, {0,
// 0} adds two and {} adds nothing.
Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Little-endian words and plain bytes of a record written by hand.
[[maybe_unused]] Bytes U16(std::int32_t v) { return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)}; }
// The low byte comes first: 0x4329 becomes 29 43 00 00.
[[maybe_unused]] Bytes U32(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}
// The terminating zero is left out, so a record that needs one after its text adds {0} itself.
[[maybe_unused]] Bytes Text(const char* s) { return Bytes(s, s + std::char_traits<char>::length(s)); }

class OldBodyTest : public DocumentFileTest {
 protected:
  static CDocumentModel& Model(Editor& e) { return *e.Control().GetDocumentModel(); }

  // Fills a codec's body holder by hand, which must happen after SetOperation and before the
  // loader runs. A failed ASSERT leaves this helper only; the calling code goes on.
  static void PutBody(CRecordCodec& codec, int which, const Bytes& bytes, const std::vector<std::uint32_t>& words) {
    oldformat::OldBodyHolder* holder = codec.ResetBodyHolder(which);
    ASSERT_NE(holder, nullptr);
    oldformat::OldBodyWriter writer;
    ASSERT_TRUE(writer.Attach(holder->bytes.get(), holder->decorations.get()));
    // Bytes beyond the end of the word list get decoration word 0, so an empty list gives plain
    // text; surplus words are ignored.
    for (std::size_t i = 0; i < bytes.size(); ++i) writer.Put(bytes[i], i < words.size() ? words[i] : 0);
    writer.Flush();
    // The holder's length tells how many of its bytes count, as Save also relies on, so it has to
    // be set here from the writer's position.
    holder->length = writer.Position();
  }

  // The main body loaded into the editor's document through a codec with
  // the line-break lists: the load's result.
  static int Load(Editor& e, const Bytes& main, const std::vector<std::uint32_t>& words = {}) {
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
    EXPECT_TRUE(codec.Held().Set(0x3081, oldformat::FixedRecord(oldformat::FixedLayoutId::kLineBreakSets3081)));
    PutBody(codec, 0, main, words);
    oldformat::COldLineComposer lines;
    return oldformat::LoadOldFormatBody(codec, Model(e), lines);
  }

  // One text of the editor's document saved alone: its body bytes.
  static Bytes Save(Editor& e, int area, int& result) {
    CRecordCodec codec(&Model(e));
    codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
    oldformat::COldBodySaver saver(codec, Model(e));
    // The result is handed out unchecked, so that tests can expect a stopped save's code; the
    // bytes are returned either way.
    result = saver.SaveArea(area);
    const oldformat::OldBodyHolder& holder = codec.BodyHolder(area);
    Bytes out(static_cast<std::size_t>(holder.length));
    // The buffer starts at the holder's stated length and is then cut to the number of bytes
    // really read.
    out.resize(codec.ReadHolderBytes(area, 0, out.size(), out.data()));
    return out;
  }

  static void Insert(Editor& e, std::int32_t pos, std::u16string_view units, const CharAttr* attrs = nullptr) {
    const auto n = static_cast<std::int32_t>(units.size());
    if (attrs) {
      ASSERT_EQ(e.Main().InsertUnits(pos, n, units.data(), attrs), n);
    } else {
      ASSERT_EQ(e.Main().InsertUnitsDefault(pos, n, units.data()), n);
    }
  }

  // Sets a record of the paragraph block at pos, making the block first.
  static void SetRecord(Editor& e, std::int32_t pos, std::uint16_t code, std::u16string_view data) {
    CParaRecordBlock block(&e.Main());
    // Any result but 1 is taken to mean that no block stands at pos yet.
    if (block.AttachAt(pos) != 1) {
      std::int32_t length = 0;
      ASSERT_EQ(block.InsertEmptyBlock(pos, length), 1);
    }
    std::int32_t delta = 0;
    ASSERT_EQ(block.SetRecord(code, data.data(), static_cast<std::int32_t>(data.size()), delta), 1);
  }

  // Looks at the block at position 0 only. A missing block and a missing or empty record give
  // different marker texts, so a failed comparison shows which of them happened.
  static std::u16string Record(Editor& e, std::uint16_t code) {
    CParaRecordBlock block(&e.Main());
    if (block.AttachAt(0) != 1) return u"(no block)";
    std::int32_t length = 0;
    if (block.GetRecordLength(code, length) != 1 || length == 0) return u"(none)";
    std::u16string data(static_cast<std::size_t>(length), 0);
    std::int32_t count = 0;
    EXPECT_EQ(block.ReadRecord(code, data.data(), length, count), 1);
    return data;
  }
};

}  // namespace
}  // namespace mavo::ovmavo
