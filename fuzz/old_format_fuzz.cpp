// The older document format's readers of file bytes. Selector 0: a block
// array image loaded, edited and saved again; 1: the element heads, size
// words and record headers at every offset; 2: every fixed record layout; 3: a body read through
// the buffered reader and measured by the writer; 4: a phrase item's body;
// 5: old characters and names; 6: a storage whose streams are cut from the
// input (the document records, the settings stream, the body streams and
// the side streams) read through the codec's drivers, then written back;
// 7: a page style slot and the document layout's records converted to page
// styles and back, and header and footer blocks planned; 8: style slots
// and frame records; 9: a body composed into lines and loaded into a
// document's main text, which is saved again and must load back; 10: a
// whole file loaded by a control; 11: the numbering, footnote and
// page-reference format records cut from the input, appended to a saved
// document's record stream, loaded by a control, saved and loaded back;
// 12: the same with every record of that stream; 13: with the records of the
// settings stream.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/element_heads.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/frame_text_layout_defaults.h"
#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/docfile/oldformat/chain_document_settings.h"
#include "editor-control/docfile/oldformat/fixed_records.h"
#include "editor-control/docfile/oldformat/frame_text_layout_records.h"
#include "editor-control/docfile/oldformat/held_settings.h"
#include "editor-control/docfile/oldformat/style_format_records.h"
#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/docfile/oldformat/page_style_records.h"
#include "editor-control/docfile/oldformat/old_body_loader.h"
#include "editor-control/docfile/oldformat/old_body_reader.h"
#include "editor-control/docfile/oldformat/old_body_saver.h"
#include "editor-control/docfile/oldformat/old_body_writer.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/old_line_composer.h"
#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/shell/files/control_old_document_side.h"
#include "editor-control/shell/core/vantor_control.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/text/codepage.h"
#include "platform/storage/stream.h"

using namespace mavo;
using namespace mavo::ovmavo;
using namespace mavo::ovmavo::oldformat;

namespace {

// A memory stream holding the bytes, moved back to its start because the write leaves the position
// at the end. Empty input skips the write and gives an empty stream, which BlockImage uses as the
// target of its save. Null on any failure.
std::shared_ptr<platform::Stream> StreamOf(std::span<const std::uint8_t> bytes) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::CreateMemoryStream(&stream))) return nullptr;
  if (!bytes.empty() && platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())))) {
    return nullptr;
  }
  if (platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) return nullptr;
  return stream;
}

// Loads the input as an image into an empty block, edits the arrays through the reference and
// saves them. The edits may be refused, so their answers are dropped; what is checked is that the
// load and the save agree with their own codes.
void BlockImage(std::span<const std::uint8_t> bytes) {
  auto stream = StreamOf(bytes);
  auto block = platform::MovableBlock::Create(1);
  if (!stream || !block) return;
  BlockArrayRef ref;
  if (ref.Attach(block.get(), 0) != 1) return;
  int code = 0;
  const auto size = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t loaded = ref.LoadImage(*stream, size, code);
  // The load answers how many bytes it took, and that is the whole size exactly when the code is
  // kOk. Size 0 is left out, since a load that took nothing equals it whatever the code says.
  fuzzing::Require((loaded == size) == (code == BlockArrayRef::kOk) || size == 0, "a load answer against its code");
  if (code != BlockArrayRef::kOk) {
    // A refusal has to leave nothing behind: the block and the count seen through the reference
    // are both 0, not a part of the image.
    fuzzing::Require(block->Count() == 0 && ref.GetCount() == 0, "a refused image left in the block");
    return;
  }
  const std::uint16_t count = ref.GetCount();
  // Room for one element of any size.
  std::vector<std::uint8_t> out(0xFFFF);
  // The count was taken before the edits, and at most 64 arrays are visited. Each gets one element
  // added at its end and then loses its first, so an array that takes both edits keeps its length.
  for (std::uint16_t i = 0; i < count && i < 64; ++i) {
    static_cast<void>(ref.Read(i, 0, 64, out.data()));
    static_cast<void>(ref.Insert(i, ref.GetElementCount(i), 1, out.data()));
    static_cast<void>(ref.Remove(i, 0, 1));
  }
  if (count > 0) static_cast<void>(ref.DeleteArray(static_cast<std::uint16_t>(count - 1)));
  // Asks for an array beyond the present ones. With 6 arrays loaded, the line above deletes index
  // 5, and if that leaves 5, this asks for 7.
  static_cast<void>(ref.EnsureArray(static_cast<std::uint16_t>(ref.GetCount() + 2), 1));
  auto saved = StreamOf({});
  if (!saved) return;
  const std::uint32_t written = ref.SaveImage(*saved, code);
  // A refused save is a valid answer. Only with kOk must the written length equal the block's
  // count, which the edits above may have changed since the load.
  fuzzing::Require(code != BlockArrayRef::kOk || written == block->Count(), "a saved image of another length");
}

// Runs the decoders at each of the first 256 offsets, giving them the number of bytes left so that
// near the end they must refuse a cut head. Only the extended head is written back and compared;
// the others just have to return.
void Heads(std::span<const std::uint8_t> bytes) {
  for (std::size_t at = 0; at < bytes.size() && at < 256; ++at) {
    const std::uint8_t* p = bytes.data() + at;
    const std::size_t left = bytes.size() - at;
    ElementHeadEx ex;
    // Only a head read at its full size is encoded again. A shorter answer leaves nothing that
    // could be compared.
    if (DecodeElementHeadEx(p, left, ex) == kElementHeadExSize) {
      std::uint8_t out[kElementHeadExSize];
      static_cast<void>(EncodeElementHeadEx(ex, out));
      ElementHeadEx back;
      fuzzing::Require(DecodeElementHeadEx(out, sizeof out, back) == kElementHeadExSize && back.flags2 == ex.flags2 &&
                           back.head.flags == ex.head.flags,
                       "an element head that does not read back");
    }
    PartHead part;
    static_cast<void>(DecodePartHead(p, left, part));
    ShortHead shortHead;
    static_cast<void>(DecodeShortHead(p, left, shortHead));
    SizeSpec size;
    static_cast<void>(DecodeSizeWord(p, left, size));
    OldRecordHeader record;
    static_cast<void>(DecodeOldRecordHeader(p, left, record));
  }
}

// Decodes the input from its first byte once for each layout id below kCount. An answer of 0 means
// the layout did not take the bytes, and the loop goes on with the next id.
void Records(std::span<const std::uint8_t> bytes) {
  for (int id = 0; id < static_cast<int>(FixedLayoutId::kCount); ++id) {
    FixedRecord record(static_cast<FixedLayoutId>(id));
    if (record.Decode(bytes.data(), bytes.size()) == 0) continue;
    std::vector<std::uint8_t> once(GetFixedLayout(record.Id()).size);
    static_cast<void>(record.Encode(once.data()));
    FixedRecord again(record.Id());
    static_cast<void>(again.Decode(once.data(), once.size()));
    // Compares decoded values, not bytes: the encoded form may differ from the input as long as it
    // decodes to the same values. So the first Encode sets the form, and the second Decode tests
    // it.
    fuzzing::Require(again.Values() == record.Values(), "a fixed record that does not read back");
  }
}

// Puts the input into two parallel blocks, one byte and one 4-byte decoration word for each
// position, all words zero. The same pair is walked by the reader and then measured by the writer.
// Empty input returns early, which also keeps the read of bytes[0] further down in range.
void Body(std::span<const std::uint8_t> bytes) {
  auto byteBlock = platform::MovableBlock::Create(1);
  auto words = platform::MovableBlock::Create(4);
  if (!byteBlock || !words || bytes.empty()) return;
  const std::vector<std::uint32_t> zeros(bytes.size(), 0);
  if (!byteBlock->Insert(0, bytes.size(), bytes.data()) || !words->Insert(0, zeros.size(), zeros.data())) return;
  const auto length = static_cast<std::int32_t>(bytes.size());
  try {
    BlockPairBodyReader reader;
    if (!reader.Attach(byteBlock.get(), words.get(), length)) return;
    while (reader.Position() < reader.Limit()) {
      const int n = OldCharLength(reader.PeekByte());
      // A character's length comes from its first byte. If a two-byte character starts at the last
      // position, only one byte is left, so the walk stops here instead of asking Need for a byte
      // past the limit.
      if (reader.Limit() - reader.Position() < n) break;
      char16_t unit = 0;
      static_cast<void>(ConvertOldChar(std::span<const std::uint8_t>(reader.Need(n), static_cast<std::size_t>(n)),
                                       nullptr, unit));
      reader.Advance(n);
    }
  } catch (const CodecError&) {
  }
  OldBodyWriter writer;
  if (!writer.Attach(byteBlock.get(), words.get())) return;
  // The width limit is the first byte of the text itself, 0 to 255, so the input steers it without
  // a header of its own. MeasureWidth gets its address together with that of the end position.
  std::int32_t limit = bytes[0];
  std::int32_t end = 0;
  const std::int32_t width = writer.MeasureWidth(0, length, &limit, &end);
  fuzzing::Require(width >= 0 && end >= 0 && end <= length, "a measure outside its stretch");
}

// Copies the input into a block as an array image and walks the body of its item 0, reading the
// byte and the decoration at each position. An image that is not taken, or one whose item does not
// open, ends the run quietly.
void PhraseBody(std::span<const std::uint8_t> bytes) {
  const auto image = BlockArrayRef::CopyImage(bytes);
  BlockArrayRef items;
  if (!image || items.Attach(image.get(), 1) != 1) return;
  PhraseItemBodyReader reader;
  if (!reader.Open(&items, 0)) return;
  try {
    while (reader.Position() < reader.Limit()) {
      static_cast<void>(reader.PeekByte());
      static_cast<void>(reader.PeekDecoration());
      reader.Advance(1);
    }
  } catch (const CodecError&) {
  }
}

void Characters(std::span<const std::uint8_t> bytes) {
  // One unit for each input byte and one more, so the buffer has a valid address even when the
  // input is empty.
  std::vector<char16_t> name(bytes.size() + 1);
  static_cast<void>(ConvertOldName(bytes, name.data()));
  // Takes up to 256 units from byte pairs, low byte first: 0x42 0x30 gives 0x3042. An odd last
  // byte is left out.
  for (std::size_t at = 0; at + 1 < bytes.size() && at < 512; at += 2) {
    const char16_t unit = static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8));
    std::uint8_t out[kMaxOldCharBytes];
    const int n = EncodeUnitToOld(unit, nullptr, out);
    // Holds for every 16-bit value, also those with no old character, such as a lone surrogate:
    // the encoder has to write at least one byte and stay within the buffer above.
    fuzzing::Require(n >= 1 && n <= static_cast<int>(kMaxOldCharBytes), "an encoded unit of no bytes");
  }
}

// The control as the codec asks it, answering every question.
class FuzzSide : public OldDocumentSide {
 public:
  bool GetCaretPosition(std::int32_t& column, std::int32_t& line) override {
    column = line = 1;
    return true;
  }
  bool SetPendingCaret(std::int32_t, std::int32_t) override { return true; }
  bool MakeViewRecord(std::uint16_t, bool, std::vector<std::uint8_t>& payload) override {
    payload.assign(8, 0);
    return true;
  }
  void TakeViewRecord(std::uint16_t, bool, std::span<const std::uint8_t>) override {}
  void ApplyAutoLayoutStatus(std::int32_t) override {}
  // False, with the vector untouched, for an id that no KeepRecord has stored. GetDataBlock
  // follows the same rule for its keys.
  bool GetKeptRecord(std::uint16_t id, std::vector<std::uint8_t>& bytes) override {
    const auto it = kept_.find(id);
    if (it == kept_.end()) return false;
    bytes = it->second;
    return true;
  }
  void KeepRecord(std::uint16_t id, std::span<const std::uint8_t> bytes) override {
    // Replaces what was kept under this id, so of two records with the same id the later one is
    // given back.
    kept_[id].assign(bytes.begin(), bytes.end());
  }
  std::int32_t RankDisplayLevel() override { return -1; }
  void SetRankDisplayLevel(std::int32_t) override {}
  bool GetDataBlock(std::uint32_t key, std::vector<std::uint8_t>& bytes) override {
    const auto it = blocks_.find(key);
    if (it == blocks_.end()) return false;
    bytes = it->second;
    return true;
  }
  bool SetDataBlock(std::uint32_t key, std::span<const std::uint8_t> bytes) override {
    blocks_[key].assign(bytes.begin(), bytes.end());
    return true;
  }
  std::u16string IndexSourceFileName() override { return index_; }
  bool SetIndexSourceFileName(const std::u16string& name) override {
    index_ = name;
    return true;
  }
  std::u16string DocumentPath() override { return u"/fuzz/doc.omd"; }
  bool LoadFigureLayer(platform::Storage&) override { return true; }
  bool SaveFigureLayer(platform::Storage&) override { return true; }
  // No figure manager: the fuzzed files' figures are numbered nowhere.
  bool BeginFigureNumbering() override { return true; }
  void EndFigureNumbering() override {}
  bool SetUserFontName(int, const std::u16string&) override { return true; }

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::map<std::uint16_t, std::vector<std::uint8_t>> kept_;
  std::u16string index_;
};

// Streams cut from the input: a byte naming the stream, two bytes of
// length, the bytes; until the input ends.
void Streams(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint32_t kIndexes[] = {0, 16, 2, 3, 15, 14, 17, 18, 19, 20, 21, 13, 22, 23, 24, 6, 1};
  std::shared_ptr<platform::Storage> storage;
  constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &storage))) return;
  std::size_t at = 0;
  while (at + 3 <= bytes.size()) {
    const std::uint32_t index = kIndexes[bytes[at] % std::size(kIndexes)];
    // The length is cut to what is left after the three head bytes, so a piece never reaches past
    // the input. A head of 00 05 00 with two bytes behind it gives n = 2, and the loop ends there.
    const std::size_t n = std::min<std::size_t>(bytes[at + 1] | (bytes[at + 2] << 8), bytes.size() - at - 3);
    // Stream 13 is the one named in group 0; the others take group 1. A naming byte of 11 selects
    // it, as do 28, 45 and so on, because the byte is taken modulo the 17 entries of kIndexes.
    const std::uint32_t group = index == 13 ? 0 : 1;
    std::shared_ptr<platform::Stream> stream;
    if (platform::Failed(storage->CreateStream(platform::Utf8ToUtf16(MakeRecordStreamName(group, index)), kMode, &stream))) {
      return;
    }
    if (n > 0 && platform::Failed(stream->Write(bytes.data() + at + 3, static_cast<std::uint32_t>(n)))) return;
    at += 3 + n;
  }
  // One side serves both passes, so records, blocks and the index name kept while reading as
  // version 3 are still there when version 4 is read and written.
  FuzzSide side;
  for (const int code : {3, 4}) {
    CRecordCodec codec(nullptr);
    codec.SetDocumentSide(&side);
    codec.SetOperation(CRecordCodec::kMainDocument, storage.get(), code, 0, CRecordCodec::kLoad);
    const int read = codec.ReadStreams();
    fuzzing::Require(read <= 1, "a read answering an unknown success");
    std::shared_ptr<platform::Storage> out;
    if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &out))) return;
    // The same codec is switched from loading to saving, so it writes what it still holds from the
    // read. The output goes to a new storage, which leaves the input streams as they were for the
    // second pass.
    codec.SetOperation(CRecordCodec::kMainDocument, out.get(), code, 0, CRecordCodec::kSave);
    static_cast<void>(codec.WriteStreams());  // a file without its settings cannot be written: that is an answer too
  }
}

// A slot's header and footer as decoration texts with their fields, and back.
void HeaderTexts(const FixedRecord& slot) {
  fuzzing::Editor editor;
  CDocumentModel* model = editor->GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  PageDecorationEntry decorations[kDecorationCount] = {};
  if (!stores || !CStyleTable::CreatePageDecoStores(decorations, stores, kDecorationCount)) return;
  HeaderBlock header;
  HeaderBlock footer;
  ReadHeaderBlock(slot, kPageStyleHeaderAt, header);
  ReadHeaderBlock(slot, kPageStyleFooterAt, footer);
  // Characters of the external forms take the document's user-defined fonts.
  CRecordCodec codec(model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  if (ReadHeaderFooterDecorations(header, footer, 2000, 350, decorations, *stores, &codec.Fonts()) != 1) return;
  // The fields are made before the write, so MakeHeaderFooterBlocks has to turn texts that already
  // contain fields back into old blocks.
  fuzzing::Require(MakeHeaderFooterFields(decorations, *stores, nullptr) == 1, "the codes of a read header make fields");
  fuzzing::Require(MakeHeaderFooterBlocks(decorations, *stores, header, footer) == 1, "read decorations write back");
}

void PageSetups(std::span<const std::uint8_t> bytes) {
  DocumentPageStyleRecord doc{};
  InitPageStyleRecord(doc, true, true, true);
  const OldLayoutContext context;
  // Both slot versions are tried on the same bytes while doc still has its initial values.
  // ReadOldDocumentLayout below writes into doc, so running it first would make the slots depend
  // on the layout records of the input.
  for (const FixedLayoutId layout : {FixedLayoutId::kPageStyleSlotV3, FixedLayoutId::kPageStyleSlotV4}) {
    FixedRecord slot(layout);
    if (slot.Decode(bytes.data(), bytes.size()) == 0) continue;
    PageStyleRecord style{};
    // The list form starts as a copy of the document's own page style, so the conversion works on
    // a filled record and not on a zeroed one.
    CopyDocumentFormToListForm(doc, style, false);
    if (ReadOldPageStyle(slot, doc, context, style) == 1) {
      FixedRecord back(layout);
      static_cast<void>(WriteOldPageStyle(style, doc, context, back));
    }
    // Runs for each slot that decodes, also when ReadOldPageStyle refused it: the header blocks
    // are read from the slot and not from the converted style.
    for (const std::size_t at : {kPageStyleHeaderAt, kPageStyleFooterAt}) {
      HeaderBlock block;
      ReadHeaderBlock(slot, at, block);
      static_cast<void>(PlanHeader(block));
    }
    HeaderTexts(slot);
  }
  FixedRecord paper(FixedLayoutId::kPaper3061);
  FixedRecord format(FixedLayoutId::kPageFormat3062);
  // The format record is read from byte 16 on, while the paper record starts at byte 0. The size
  // test has to stand before the second Decode, because size minus 16 is unsigned and would wrap
  // to a huge length for shorter input. With 20 bytes the format record gets 4.
  if (paper.Decode(bytes.data(), bytes.size()) == 0 || bytes.size() < 16 ||
      format.Decode(bytes.data() + 16, bytes.size() - 16) == 0) {
    return;
  }
  if (ReadOldDocumentLayout(paper, format, context, doc) == 1) {
    static_cast<void>(WriteOldDocumentLayout(doc, context, paper, format));
  }
}

// A style slot and the two frame records, converted to the model and back.
void StylesAndFrames(std::span<const std::uint8_t> bytes) {
  DocumentPageStyleRecord doc{};
  InitPageStyleRecord(doc, true, true, true);
  const OldLayoutContext context;
  FixedRecord slot(FixedLayoutId::kStyleSlot);
  if (slot.Decode(bytes.data(), bytes.size()) != 0) {
    StyleFormatRecord style{};
    std::u16string name;
    ConvertOldStyleFormat(slot, context, style, name);
    FixedRecord back(FixedLayoutId::kStyleSlot);
    static_cast<void>(MakeOldStyleFormatRecord(style, platform::UnicodeToAnsi(name), StyleDocumentOf(doc, context), back));
  }
  const std::pair<FixedLayoutId, std::size_t> frames[] = {{FixedLayoutId::kBoxRecordA, kBoxLayoutAt},
                                                          {FixedLayoutId::kBoxRecordB, kMergeLayoutAt}};
  // Each layout keeps its text settings at a different offset, so the offset travels with the
  // layout id and is used again for the write and for the chain settings.
  for (const auto& [layout, at] : frames) {
    FixedRecord record(layout);
    if (record.Decode(bytes.data(), bytes.size()) == 0) continue;
    FrameTextLayout text{};
    ResetFrameTextLayout(text);
    // The frame's extent comes from the record's own values 4 and 6, times five halves: a value of
    // 100 gives 250.
    const FrameExtent frame{record.Value(4) * 5 / 2, record.Value(6) * 5 / 2};
    if (ReadFrameTextLayout(record, at, frame, context, text) != 1) continue;
    FrameFaceFlags faces;
    ReadMergeFieldAttributes(record, nullptr, text, faces);
    // Fits the characters to half the frame's width, 125 for a frame of 250, so the layout changes
    // between read and write. The write below still gets the full frame.
    ResyncFrameCharacters(text, FrameExtent{frame.width / 2, frame.height});
    FixedRecord back(layout);
    // The merge attributes and the chain settings need a record whose text layout was written, so
    // both wait for the answer 1.
    if (WriteFrameTextLayout(text, frame, context, back, at) == 1) {
      WriteMergeFieldAttributes(text, faces, back);
      HeldSettings held;
      static_cast<void>(FillChainDocumentSettings(back, at, 4, nullptr, held));
    }
  }
}

// The body into the codec's main holder, every decoration word from the
// input's first four bytes.
bool PutMainBody(CRecordCodec& codec, std::span<const std::uint8_t> body, std::uint32_t word) {
  OldBodyHolder* holder = codec.ResetBodyHolder(0);
  OldBodyWriter writer;
  if (!holder || !writer.Attach(holder->bytes.get(), holder->decorations.get())) return false;
  for (const std::uint8_t b : body) writer.Put(b, word);
  // Flushed before the position is taken as the holder's length, so the length covers bytes that
  // have been written out to the blocks.
  writer.Flush();
  holder->length = writer.Position();
  return true;
}

// Prepares a codec by hand, without a storage: optional frame records, the line-break sets, then
// the body, and only then the loader, which works from what the codec holds. OldBodies calls it
// for the input and again for the saved body.
int LoadBody(CDocumentModel& model, std::span<const std::uint8_t> body, std::uint32_t word, std::uint8_t lists,
             CVantorControl* control = nullptr) {
  CRecordCodec codec(&model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kLoad);
  // With bit 4 of the lists byte the body's anchors make frames: two linked
  // boxes and one embedded object have records.
  std::unique_ptr<CControlOldDocumentSide> side;
  if (control && (lists & 0x10) != 0) {
    side = std::make_unique<CControlOldDocumentSide>(*control);
    codec.SetDocumentSide(side.get());
    // Links the boxes as a chain: box 0 has no previous one and points to 1, box 1 points back to
    // 0 and has no next, with -1 as the end mark. Value 4 is the one StylesAndFrames takes the
    // width from.
    for (const auto& [previous, next] : {std::pair{-1, 1}, std::pair{0, -1}}) {
      FixedRecord box(FixedLayoutId::kBoxRecordA);
      static_cast<void>(box.SetValue(0, -1));
      static_cast<void>(box.SetValue(4, 100));
      static_cast<void>(box.SetValue(8, previous));
      static_cast<void>(box.SetValue(10, next));
      static_cast<void>(codec.AddBoxRecord(box));
    }
    static_cast<void>(codec.AddObjectPlacement(FixedRecord(FixedLayoutId::kSideRecord22)));
    static_cast<void>(codec.AddObjectDescription(FixedRecord(FixedLayoutId::kSideRecord13)));
    // The count agrees with the one placement and the one description just added.
    codec.SetObjectCount(1);
  }
  FixedRecord sets(FixedLayoutId::kLineBreakSets3081);
  // An ideographic full stop may hang, an opening bracket backs off.
  sets.Raw(0)[0] = 0x81;
  sets.Raw(0)[1] = 0x42;
  sets.Raw(62)[0] = 0x81;
  sets.Raw(62)[1] = 0x75;
  // Bits 0 and 1 of the lists byte go to value 60, bits 2 and 3 to value 122, each 0 to 3. A byte
  // of 0x15 gives 1 for both and, through bit 4, also asks for the frames.
  static_cast<void>(sets.SetValue(60, lists & 3));
  static_cast<void>(sets.SetValue(122, (lists >> 2) & 3));
  if (!codec.Held().Set(0x3081, sets) || !PutMainBody(codec, body, word)) return kCodecNoMemory;
  COldLineComposer lines;
  return LoadOldFormatBody(codec, model, lines);
}

// Loads the input as a body, saves it through the old format and loads the result into a second
// document. The first load may refuse with one of four codes; after a successful save, the second
// load has to succeed.
void OldBodies(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 5) return;
  // The word is read low byte first: 01 02 03 04 gives 0x04030201. The top byte is widened to
  // unsigned before the shift, since as an int a value of 0x80 or more would be shifted into the
  // sign bit.
  const std::uint32_t word = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
  const std::uint8_t lists = bytes[4];
  fuzzing::Editor editor;
  CDocumentModel* model = editor->GetDocumentModel();
  if (!model) return;
  constexpr int kObjectItemFailed = -208;
  const int loaded = LoadBody(*model, bytes.subspan(5), word, lists, &*editor);
  fuzzing::Require(loaded == kCodecOk || loaded == kCodecLoadFailed || loaded == kCodecUnsupported ||
                       loaded == kObjectItemFailed,
                   "a body load answers its own codes");
  if (loaded != kCodecOk) return;
  CRecordCodec codec(model);
  codec.SetOperation(CRecordCodec::kMainDocument, nullptr, 4, 0, CRecordCodec::kSave);
  COldBodySaver saver(codec, *model);
  int saved = kCodecCannotWrite;
  try {
    saved = saver.SaveArea(0);
  } catch (const CodecError&) {
    return;
  }
  if (saved != kCodecOk) return;
  const OldBodyHolder& holder = codec.BodyHolder(0);
  std::vector<std::uint8_t> again(static_cast<std::size_t>(holder.length));
  // The buffer starts at the holder's length and is then cut to the number of bytes really copied,
  // so no filler zeros enter the second load.
  again.resize(codec.ReadHolderBytes(0, 0, again.size(), again.data()));
  fuzzing::Editor second;
  CDocumentModel* into = second->GetDocumentModel();
  if (!into) return;
  // Loaded with word 0 and no control, so the second pass makes no frames even when bit 4 of lists
  // is set. The line-break sets stay the same as in the first pass.
  fuzzing::Require(LoadBody(*into, again, 0, lists) == kCodecOk, "a saved body loads back");
}

// A whole file as the control opens it; what opens must save and open again
// to the same text.
void ControlFiles(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  // An odd first byte loads the rest as version 3, an even one as version 4. The save below uses
  // version 4 in both cases, so an odd byte also tests the step from one version to the other.
  const int version = (bytes[0] & 1) ? 3 : 4;
  std::vector<std::uint8_t> file(bytes.begin() + 1, bytes.end());
  std::shared_ptr<platform::Storage> storage;
  constexpr std::uint32_t kOpen = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  if (platform::Failed(platform::OpenMemoryCompoundFile(file, kOpen, &storage))) return;
  fuzzing::Editor editor;
  const int loaded = editor->LoadRecordFormat(*storage, version, 0);
  fuzzing::Require(loaded <= 1, "a file load answering an unknown success");
  if (loaded != kCodecOk) return;
  std::shared_ptr<platform::Storage> saved;
  constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &saved))) return;
  // A refused save is accepted. After a successful one, the load and the comparison of the main
  // texts are both required.
  if (editor->SaveRecordFormat(*saved, 4, 0) != kCodecOk) return;
  fuzzing::Editor again;
  fuzzing::Require(again->LoadRecordFormat(*saved, 4, 0) == kCodecOk, "a saved file loads back");
  fuzzing::Require(fuzzing::MainTextOf(*again) == fuzzing::MainTextOf(*editor), "a saved file keeps its text");
}

// Reads in pieces of 512 until a read fails or brings nothing: 1300 bytes come as 512, 512 and
// 276. A stream that does not open gives the same empty result as one without content.
std::vector<std::uint8_t> StreamContent(platform::Storage& storage, const std::u16string& name) {
  std::vector<std::uint8_t> content;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(name, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &stream))) {
    return content;
  }
  std::uint8_t chunk[512];
  for (std::uint32_t got = 0; platform::Succeeded(stream->Read(chunk, sizeof chunk, &got)) && got > 0;) {
    content.insert(content.end(), chunk, chunk + got);
  }
  return content;
}

// Records cut from the input appended to one stream of a file the control
// saved: each an id byte choosing from ids, a 16-bit length, the payload.
// The control loads the file; what loads must save and load back. A stream
// whose total bounds its records (the settings stream) gets a new total.
void AppendedRecords(std::span<const std::uint8_t> bytes, std::uint32_t index, std::span<const std::uint16_t> ids,
                     bool totalBounds) {
  constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &storage))) return;
  {
    fuzzing::Editor source;
    fuzzing::TypeAtEnd(*source, u"old file");
    if (source->SaveRecordFormat(*storage, 4, 0) != kCodecOk) return;
  }
  const std::u16string name = platform::Utf8ToUtf16(MakeRecordStreamName(1, index));
  std::vector<std::uint8_t> records = StreamContent(*storage, name);
  // The first four bytes are the place of the total, and records follow them. A missing or shorter
  // stream is replaced by four zeros, so the write to records[0] to records[3] below stays in
  // range.
  if (records.size() < 4) records.assign(4, 0);
  for (std::size_t at = 0; at + 3 <= bytes.size();) {
    const std::uint16_t id = ids[bytes[at] % ids.size()];
    const std::size_t n = std::min<std::size_t>(bytes[at + 1] | (bytes[at + 2] << 8), bytes.size() - at - 3);
    // The length in a record's head counts the head's own 6 bytes, so a payload of 10 gives 16.
    // The longest payload, 65535, gives 65541, which no longer fits 16 bits; the head therefore
    // has four length bytes after the two of the id.
    const auto length = static_cast<std::uint32_t>(n + 6);
    const std::uint8_t head[] = {static_cast<std::uint8_t>(id), static_cast<std::uint8_t>(id >> 8),
                                 static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                                 static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
    records.insert(records.end(), std::begin(head), std::end(head));
    records.insert(records.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at + 3),
                   bytes.begin() + static_cast<std::ptrdiff_t>(at + 3 + n));
    at += 3 + n;
  }
  if (totalBounds) {
    const auto total = static_cast<std::uint32_t>(records.size());
    // Written after the last record is appended, because the total covers the whole stream, these
    // four bytes included. 300 becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i) records[i] = static_cast<std::uint8_t>(total >> (8 * i));
  }
  {
    // The stream is opened for exclusive use, so this block lets go of it before the control opens
    // the same storage. STGM_CREATE is in the mode because the saved file may already have a
    // stream of this name.
    std::shared_ptr<platform::Stream> stream;
    if (platform::Failed(storage->CreateStream(name, kMode, &stream))) return;
    if (platform::Failed(stream->Write(records.data(), static_cast<std::uint32_t>(records.size())))) return;
  }
  fuzzing::Editor editor;
  const int loaded = editor->LoadRecordFormat(*storage, 4, 0);
  fuzzing::Require(loaded <= 1, "a file load answering an unknown success");
  if (loaded != kCodecOk) return;
  std::shared_ptr<platform::Storage> saved;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &saved))) return;
  // What the older layouts cannot hold (a mark style too small, a required
  // setting left out) is refused with its code.
  const int written = editor->SaveRecordFormat(*saved, 4, 0);
  fuzzing::Require(written <= 1, "a save answering an unknown success");
  if (written != kCodecOk) return;
  fuzzing::Editor again;
  fuzzing::Require(again->LoadRecordFormat(*saved, 4, 0) == kCodecOk, "a saved file loads back");
}

// The id byte is taken modulo the number of ids, here 3, so a 4 picks the footnote formats. No
// total is rewritten for this stream.
void FormatRecords(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint16_t kIds[] = {record_id::kNumberingFormats, record_id::kFootnoteFormats,
                                           record_id::kPageRefFormats};
  AppendedRecords(bytes, kDocumentRecordStream, kIds, false);
}

// Every record of the document record stream, and one it does not know.
void DocumentRecords(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint16_t kIds[] = {
      record_id::kMainBodyLength, record_id::kDocumentWord, record_id::kFormatMarkerA, record_id::kFormatMarkerB,
      record_id::kCaret, record_id::kDisplaySwitches, record_id::kViewCommon, record_id::kViewSecond,
      record_id::kViewThird, 0x3061, 0x3062, 0x3069, 0x306A, 0x306B, 0x306C, 0x3071, 0x3072, 0x3073, 0x3074, 0x3079,
      0x3081, record_id::kReserved, record_id::kFontTable, record_id::kReserved2, 0x30B9, 0x30C1, 0x30C2,
      record_id::kMarkTags, record_id::kSelectList, record_id::kSidenoteBlock, record_id::kCellBlock, 0x3141,
      record_id::kIndexSource, record_id::kMergeSource, record_id::kMergeCount, 0x7777};
  AppendedRecords(bytes, kDocumentRecordStream, kIds, false);
}

// The settings stream's page styles, style formats, footnote body, named
// ranges, field chain, frame-record arrays and link records.
void SettingsRecords(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint16_t kIds[] = {
      record_id::kPageStyles,  record_id::kStyleFormats,      record_id::kFootnoteBytes, record_id::kFootnoteWords,
      record_id::kNamedRanges, record_id::kNamedRangeEntries, record_id::kFieldChain,    record_id::kBoxRecords,
      record_id::kChainDocuments, record_id::kBoxPictures,    record_id::kMergeFrames,   record_id::kFootnoteLinks,
      record_id::kNumberingLinks, record_id::kNumberingRefs,  record_id::kPageRefLinks};
  // The total has to be renewed here: with the old one, the appended records would lie past the
  // bound and the load would not reach them.
  AppendedRecords(bytes, kSettingsStream, kIds, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  // The selector is taken modulo 14, so 14 means 0 again and 255 means 3. Remainder 13 has no case
  // of its own and falls to default; a further case needs a larger modulus as well, or it is never
  // reached. Empty input gives selector 0 with no bytes and goes to BlockImage.
  switch (selector % 14) {
    case 0: BlockImage(rest); break;
    case 1: Heads(rest); break;
    case 2: Records(rest); break;
    case 3: Body(rest); break;
    case 4: PhraseBody(rest); break;
    case 5: Characters(rest); break;
    case 6: Streams(rest); break;
    case 7: PageSetups(rest); break;
    case 8: StylesAndFrames(rest); break;
    case 9: OldBodies(rest); break;
    case 10: ControlFiles(rest); break;
    case 11: FormatRecords(rest); break;
    case 12: DocumentRecords(rest); break;
    default: SettingsRecords(rest); break;
  }
  return 0;
}
