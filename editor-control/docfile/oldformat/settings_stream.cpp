// The settings stream (stream 16): its reading loop and writing order, the
// page-style and style-format table records, the block arrays of the frame
// records and box-chain documents, the version-3 field chain, and the
// records of the named-range and note tables.

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/docfile/oldformat/byte_cursor.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::uint16_t kHeadArray = 0;
constexpr std::uint16_t kSlotArray = 1;
constexpr std::uint16_t kTableHead[] = {1, 0, 1};
constexpr std::size_t kMostTableEntries = 16;
constexpr std::uint16_t kUnregistered = 0xFFFF;
constexpr std::size_t kSlotNameAt = 6;
constexpr std::size_t kSlotNameSize = 34;
// Rank keys count down from 0xFFFE: 0xFFFD is rank 1 and 0xFFDF rank 31.
constexpr std::uint16_t kFirstRankKey = 0xFFDF;
constexpr std::uint16_t kLastRankKey = 0xFFFD;
constexpr std::uint16_t kRankBase = 0xFFFE;
constexpr int kMarkedRanks = 7;
constexpr std::size_t kBoxFileSize = 1052;
constexpr std::size_t kChainEntrySize = 16;
constexpr std::uint16_t kChainFlags = 0x10;
constexpr std::uint16_t kNoLink = 0xFFFF;
// Fields of a frame record.
constexpr std::size_t kFirstValueAt = 0;
constexpr std::size_t kFourthValueAt = 6;
constexpr std::size_t kPreviousAt = 8;
constexpr std::size_t kNextAt = 10;

// A slot is in use when one of the low four bits of its first word is set; WriteStyleTable clears
// them all for a slot it leaves out.
bool SlotPresent(const FixedRecord& slot) {
  for (std::uint8_t bit = 0; bit < 4; ++bit) {
    if (slot.Value(0, bit) != 0) return true;
  }
  return false;
}

// kCount stands for no layout. Callers must test for it before asking for the slot size.
FixedLayoutId PageSlotLayout(int formatCode) {
  if (formatCode == 3 || formatCode == 8) return FixedLayoutId::kPageStyleSlotV3;
  if (formatCode == 4 || formatCode == 9) return FixedLayoutId::kPageStyleSlotV4;
  return FixedLayoutId::kCount;
}

// Throws instead of returning null, so the stream routines' bad_alloc handlers answer with the
// no-memory code.
std::unique_ptr<platform::MovableBlock> NewBlock() {
  auto block = platform::MovableBlock::Create(1);
  if (!block) throw std::bad_alloc();
  return block;
}


}  // namespace

// Walks the records by their stored lengths and hands each body to DispatchSettingsRecord. Raised
// errors end here and come back as a result code.
int CRecordCodec::ReadSettingsStream(platform::Stream& stream) {
  bool anyLinks = false;
  pendingResult_ = kCodecOk;
  try {
    RecordStream in(stream, *this);
    platform::ElementStat stat;
    if (platform::Failed(stream.Stat(&stat))) in.Fail(kCodecCannotRead);
    in.SeekTo(0);
    // The total includes its own 4 bytes, hence the start at 4: with one record of 20 bytes the
    // total is 24 and the loop runs once.
    const std::uint32_t total = in.U32();
    std::uint64_t at = 4;
    while (at < total) {
      const std::uint16_t id = in.U16();
      const std::uint32_t length = in.U32();
      // A length below the head would go backwards; one past the stream's
      // end promises bytes that are not there.
      if (length < kOldRecordHeaderSize || at + length > stat.size) in.Fail(kCodecCannotRead);
      // The next record's position is fixed before the body is read, and the seek after the
      // dispatch goes there. A reader may therefore stop early, and a record without a reader is
      // passed over.
      at += length;
      const std::uint32_t body = length - static_cast<std::uint32_t>(kOldRecordHeaderSize);
      if (id == record_id::kNumberingLinks || id == record_id::kNumberingRefs) anyLinks = true;
      DispatchSettingsRecord(in, id, body);
      in.SeekTo(at);
    }
    // Done after the last record, so links and references are both in whatever their order in the
    // stream.
    if (anyLinks) FinishNumberingLinks();
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  } catch (const CodecError&) {
    // An error raised without a stored code, as by a direct RaiseCodecError, is reported as a read
    // failure.
    return PendingResult() == kCodecOk ? kCodecCannotRead : PendingResult();
  }
  // Set only on success; a failed read leaves the earlier value.
  numberingLinksRead_ = anyLinks;
  return kCodecOk;
}

void CRecordCodec::DispatchSettingsRecord(RecordStream& in, std::uint16_t id, std::uint32_t body) {
  using namespace record_id;
  switch (id) {
    case kPageStyles: ReadStyleTable(in, body, true); return;
    case kStyleFormats: ReadStyleTable(in, body, false); return;
    case kFootnoteLinks: ReadFootnoteLinksRecord(in, body); return;
    case kNumberingLinks: ReadNumberingLinksRecord(in, body); return;
    case kNumberingRefs: ReadNumberingReferencesRecord(in, body); return;
    case kPageRefLinks: ReadPageRefLinksRecord(in, body); return;
    case kFootnoteBytes: ReadFootnoteBytesRecord(in, body); return;
    case kFootnoteWords: ReadFootnoteDecorationsRecord(in, body); return;
    case kBoxRecords: ReadFrameBlock(in, body, boxRecords_); return;
    case kChainDocuments: ReadFrameBlock(in, body, chainDocuments_); return;
    case kMergeFrames: ReadFrameBlock(in, body, mergeFrames_); return;
    case kNamedRanges:
    case kNamedRangeEntries: {
      // Returning without reading is enough, since the caller seeks past the body.
      if (body == 0 || IsBoxChainOperation()) return;
      // Reading asks with 1 and takes a null table for lack of memory; writing asks with 0 and
      // takes null as nothing to write.
      CNamedRangeTable* table = owner_ ? owner_->GetNamedRanges(1) : nullptr;
      if (!table) in.Fail(kCodecNoMemory);
      const int read = id == kNamedRanges ? table->ReadOldNames(in.Stream(), body) : table->ReadOldEntries(in.Stream(), body);
      // Any answer but 1 is itself the code to store.
      if (read != 1) in.Fail(read);
      return;
    }
    case kNotes: {
      if (body == 0) return;
      CNoteTable* table = owner_ ? owner_->GetNotes(1) : nullptr;
      if (!table) in.Fail(kCodecNoMemory);
      if (const int read = table->LoadTextBlock(in.Stream(), body); read != 1) in.Fail(read);
      return;
    }
    default:
      // The link records of footnotes, numbering and page references go
      // with their format records; box pictures and the field chain are
      // written for older readers only.
      return;
  }
}

// Refills one table from its block array image. The old content goes first, so after a failure the
// table holds no more than the slots read so far.
void CRecordCodec::ReadStyleTable(RecordStream& in, std::uint32_t body, bool pageStyles) {
  StyleTableRecords& table = pageStyles ? pageStyles_ : styleFormats_;
  table = {};
  const FixedLayoutId layout = pageStyles ? PageSlotLayout(formatCode_) : FixedLayoutId::kStyleSlot;
  // Page styles can be read only under a format code that has a slot layout.
  if (layout == FixedLayoutId::kCount) in.Fail(kCodecCannotRead);
  const std::size_t slotSize = GetFixedLayout(layout).size;
  auto block = NewBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1) in.Fail(kCodecCannotRead);
  int code = 0;
  // The image must use up the body exactly; bytes left over count as damage, as a load error does.
  if (image.LoadImage(in.Stream(), body, code) != body || code != BlockArrayRef::kOk) in.Fail(kCodecCannotRead);
  if (!image.Exists(kSlotArray)) in.Fail(kCodecCannotRead);
  std::uint8_t head[6];
  if (image.ReadBytes(kSlotArray, 0, 2, head) != 2) in.Fail(kCodecCannotRead);
  // The slot array starts with the number of slots in use, the number stored and one more word,
  // then a number for each slot in use, then the slots. An empty table needs only the first word,
  // so that is read alone.
  const std::uint16_t present = GetLE16(head);
  if (present == 0) return;
  if (image.ReadBytes(kSlotArray, 0, 6, head) != 6) in.Fail(kCodecCannotRead);
  const std::uint16_t stored = GetLE16(head + 2);
  // Passes over the slot numbers: with 3 in use the slots start at 6 + 2 * 3 = 12.
  std::uint32_t at = 6 + 2u * present;
  std::vector<std::uint8_t> bytes(slotSize);
  // Ends when the stored slots run out or as many as are in use were found, so trailing unused
  // slots are not read.
  for (std::uint16_t slot = 0; slot < stored && table.records.size() < present; ++slot) {
    if (image.ReadBytes(kSlotArray, at, static_cast<std::uint32_t>(slotSize), bytes.data()) != slotSize) {
      in.Fail(kCodecCannotRead);
    }
    at += static_cast<std::uint32_t>(slotSize);
    FixedRecord record(layout);
    ByteCursor cursor(bytes.data());
    if (DecodeSlot(cursor, record) != slotSize) in.Fail(kCodecCannotRead);
    // An unused slot adds no record but still counts, as the numbers below come from the slot's
    // place.
    if (!SlotPresent(record)) continue;
    table.records.push_back(std::move(record));
    // The low half is the slot's number from 1; the high half waits for the document's key. Slot
    // index 2 gives 0xFFFF0003.
    table.ids.push_back((std::uint32_t{kUnregistered} << 16) | static_cast<std::uint32_t>(slot + 1));
  }
}

void CRecordCodec::ReadFrameBlock(RecordStream& in, std::uint32_t body, std::unique_ptr<platform::MovableBlock>& slot) {
  // The old block is replaced before loading, so no records of an earlier document survive a bad
  // image.
  slot = NewBlock();
  BlockArrayRef image;
  if (image.Attach(slot.get(), 0) != 1) in.Fail(kCodecCannotRead);
  int code = 0;
  // A damaged image leaves an empty block: the document has no records of that kind.
  static_cast<void>(image.LoadImage(in.Stream(), body, code));
}

// Writes the records first and the total last. Each writer returns the bytes it put, head
// included, or 0 when it had nothing, and the sum relies on that.
int CRecordCodec::WriteSettingsStream(platform::Stream& stream) {
  using namespace record_id;
  std::uint64_t sum = 0;
  pendingResult_ = kCodecOk;
  try {
    RecordStream out(stream, *this);
    // Leaves room for the total, which is known only at the end.
    out.SeekTo(4);
    sum += WriteStyleTable(out, true);
    sum += WriteStyleTable(out, false);
    sum += WriteFootnoteLinksRecord(out);
    if (footnoteBody_.length > 0) {
      sum += WriteFootnoteBytesRecord(out);
      sum += WriteFootnoteDecorationsRecord(out);
    }
    sum += WriteNumberingLinksRecord(out);
    sum += WriteNumberingReferencesRecord(out);
    sum += WritePageRefLinksRecord(out);
    sum += WriteNamedRangeRecords(out);
    sum += WriteNotesRecord(out);
    if (!IsBoxChainOperation()) sum += WriteFieldChain(out);
    sum += WriteFrameBlock(out, kBoxRecords, boxRecords_.get());
    sum += WriteFrameBlock(out, kChainDocuments, chainDocuments_.get());
    sum += WriteFrameBlock(out, kBoxPictures, boxPictures_.get());
    sum += WriteFrameBlock(out, kMergeFrames, mergeFrames_.get());
    // The total is not written in this case, so the stream's first four bytes are left as they
    // were.
    if (sum == 0) return kCodecNothingToWrite;
    // The sum is kept in 64 bits so that this test sees a total too large for the 32-bit field.
    if (sum + 4 > std::numeric_limits<std::uint32_t>::max()) out.Fail(kCodecCannotWrite);
    out.SeekTo(0);
    out.PutU32(static_cast<std::uint32_t>(sum + 4));
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  } catch (const CodecError&) {
    return PendingResult() == kCodecOk ? kCodecCannotWrite : PendingResult();
  }
  return kCodecOk;
}

// Builds the table as a block array image in memory and writes it as one record. Slots left out
// stay in the image as unused ones, so the numbers of the slots after them do not shift.
std::uint32_t CRecordCodec::WriteStyleTable(RecordStream& out, bool pageStyles) {
  const StyleTableRecords& table = pageStyles ? pageStyles_ : styleFormats_;
  if (table.records.size() > kMostTableEntries) {
    out.Fail(pageStyles ? kCodecTooManyPageStyles : kCodecTooManyStyleFormats);
  }
  // A rank format goes only when the body used it; ranks past 7 never do.
  std::vector<bool> written(table.records.size(), true);
  std::uint16_t count = 0;
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    // A save's map holds the document's key in the low half.
    const int rank = pageStyles ? 0 : MarkRankStyleIndex(static_cast<std::uint16_t>(table.ids[i] & 0xFFFF));
    // Without any marks no rank format is written; other formats keep the true set above.
    if (rank > 0) written[i] = rank <= kMarkedRanks && rankMarks_ && (*rankMarks_)[rank - 1] != 0;
    count = static_cast<std::uint16_t>(count + (written[i] ? 1 : 0));
  }
  if (count == 0) return 0;
  const FixedLayoutId layout = pageStyles ? PageSlotLayout(formatCode_) : FixedLayoutId::kStyleSlot;
  if (layout == FixedLayoutId::kCount) out.Fail(kCodecCannotWrite);
  const std::size_t slotSize = GetFixedLayout(layout).size;
  auto block = NewBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1 || image.EnsureArray(kHeadArray, 1) != 1 || image.EnsureArray(kSlotArray, 1) != 1) {
    out.Fail(kCodecCannotWrite);
  }
  std::vector<std::uint8_t> head;
  const auto put16 = [&](std::uint16_t v) {
    head.push_back(static_cast<std::uint8_t>(v));
    head.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  for (const std::uint16_t v : kTableHead) put16(v);
  if (image.Insert(kHeadArray, 0, static_cast<std::uint32_t>(head.size()), head.data()) != head.size()) {
    out.Fail(kCodecCannotWrite);
  }
  head.clear();
  // The second word counts unused slots too. With three records and the second left out, the words
  // are 2, 3, 0 and then the used numbers from the highest down: 3, 1.
  const auto entries = static_cast<std::uint16_t>(table.records.size());
  put16(count);
  put16(entries);
  put16(0);
  for (std::size_t i = table.records.size(); i-- > 0;) {
    if (written[i]) put16(static_cast<std::uint16_t>(i + 1));
  }
  std::vector<std::uint8_t> slot(slotSize);
  for (std::size_t i = 0; i < table.records.size(); ++i) {
    // Slots lie end to end without lengths, so each must have the same layout.
    if (table.records[i].Id() != layout) out.Fail(kCodecCannotWrite);
    // Works on a copy, so clearing the flags does not touch the table.
    FixedRecord record = table.records[i];
    if (!written[i]) {
      // An absent slot: every flag of the first word cleared (a style slot has three of the four).
      for (std::uint8_t bit = 0; bit < 4; ++bit) static_cast<void>(record.SetValue(0, 0, bit));
    }
    ByteCursor cursor(slot.data());
    if (EncodeSlot(cursor, record) != slotSize) out.Fail(kCodecCannotWrite);
    head.insert(head.end(), slot.begin(), slot.end());
  }
  if (image.Insert(kSlotArray, 0, static_cast<std::uint32_t>(head.size()), head.data()) != head.size()) {
    out.Fail(kCodecCannotWrite);
  }
  std::uint32_t bytes = 0;
  const std::uint16_t id = pageStyles ? record_id::kPageStyles : record_id::kStyleFormats;
  if (WriteBlockArrayRecord(out.Stream(), id, image, bytes) != kCodecOk) out.Fail(kCodecCannotWrite);
  return bytes;
}

// A missing block or one without arrays gives no record at all, not an empty one.
std::uint32_t CRecordCodec::WriteFrameBlock(RecordStream& out, std::uint16_t id, platform::MovableBlock* block) {
  if (!block) return 0;
  BlockArrayRef image;
  if (image.Attach(block, 1) != 1) out.Fail(kCodecCannotWrite);
  if (image.GetCount() == 0) return 0;
  std::uint32_t bytes = 0;
  if (WriteBlockArrayRecord(out.Stream(), id, image, bytes) != kCodecOk) out.Fail(kCodecCannotWrite);
  return bytes;
}

// Writes a record whose length is known only after its body: a head with length 0, the body, then
// the head again. The body function must answer 1 or a result code, as other answers are stored as
// the pending result.
std::uint32_t CRecordCodec::WriteTableRecord(RecordStream& out, std::uint16_t id,
                                            const std::function<int(platform::Stream&, std::uint32_t&)>& body) {
  const std::uint64_t start = out.Position();
  static_cast<void>(out.PutHeader(id, 0));  // rewritten with the body's length
  std::uint32_t length = 0;
  if (const int written = body(out.Stream(), length); written != 1) out.Fail(written);
  if (length == 0) {
    // Going back to the start lets the next record overwrite the unused head.
    out.SeekTo(start);
    return 0;
  }
  const std::uint64_t end = out.Position();
  out.SeekTo(start);
  static_cast<void>(out.PutHeader(id, length));  // the length is known now
  // Without this seek the next record would be written over the body, as the position stands just
  // after the head.
  out.SeekTo(end);
  return static_cast<std::uint32_t>(kOldRecordHeaderSize) + length;
}

std::uint32_t CRecordCodec::WriteNotesRecord(RecordStream& out) {
  CNoteTable* notes = owner_ ? owner_->GetNotes(0) : nullptr;
  if (!notes || notes->NoteCount() == 0) return 0;
  return WriteTableRecord(out, record_id::kNotes, [&](platform::Stream& stream, std::uint32_t& length) {
    // The table's own failure answers are replaced by a codec code, since WriteTableRecord raises
    // with what it is given.
    return notes->ExportTextBlock(stream, length) == 1 ? 1 : kCodecCannotWrite;
  });
}

std::uint32_t CRecordCodec::WriteNamedRangeRecords(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  const CNamedRangeTable* table = owner_ ? owner_->GetNamedRanges(0) : nullptr;
  if (!table || table->GetNameCount() == 0) return 0;
  // Names go before entries as two records, and either is dropped by itself when its body is
  // empty.
  std::uint32_t bytes = WriteTableRecord(out, record_id::kNamedRanges, [&](platform::Stream& stream, std::uint32_t& length) {
    return table->WriteOldNames(stream, length);
  });
  bytes += WriteTableRecord(out, record_id::kNamedRangeEntries, [&](platform::Stream& stream, std::uint32_t& length) {
    return table->WriteOldEntries(stream, length);
  });
  return bytes;
}

// Writes a doubly linked chain with one entry more than the fields counted, each entry in an array
// of its own.
std::uint32_t CRecordCodec::WriteFieldChain(RecordStream& out) {
  const std::uint16_t n = fieldCount_;
  // Reset before any return, so that the next save counts from 0 even when no chain is written.
  fieldCount_ = 0;
  if (!UsesVersion3Layouts() || n == 0) return 0;
  auto block = NewBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1) out.Fail(kCodecCannotWrite);
  for (std::uint32_t b = 0; b <= n; ++b) {
    std::uint8_t entry[kChainEntrySize] = {};
    // With n = 2 the next links are 1, 2, 0xFFFF, the previous links 0xFFFF, 0, 1 and the own
    // numbers 0, 1, 2.
    PutLE16(entry, b == n ? kNoLink : static_cast<std::uint16_t>(b + 1));
    PutLE16(entry + 2, b == 0 ? kNoLink : static_cast<std::uint16_t>(b - 1));
    PutLE16(entry + 4, kChainFlags);
    PutLE16(entry + 6, static_cast<std::uint16_t>(b));
    if (image.EnsureArray(static_cast<std::uint16_t>(b), 1) != 1 ||
        image.Insert(static_cast<std::uint16_t>(b), 0, kChainEntrySize, entry) != kChainEntrySize) {
      out.Fail(kCodecCannotWrite);
    }
  }
  std::uint32_t bytes = 0;
  if (WriteBlockArrayRecord(out.Stream(), record_id::kFieldChain, image, bytes) != kCodecOk) out.Fail(kCodecCannotWrite);
  return bytes;
}

void CRecordCodec::CountField() {
  // Stops at 0xFFFE, so the last entry's number cannot equal the no-link value 0xFFFF; further
  // fields are not counted.
  if (fieldCount_ < 0xFFFE) ++fieldCount_;
}

// Adds a record for a save. Answers 1, 0 for a wrong layout or a name that does not fit, or the
// too-many code of the table; only 1 changes the table.
int CRecordCodec::AppendStyleRecord(bool pageStyles, const FixedRecord& record, std::uint16_t key) {
  StyleTableRecords& table = pageStyles ? pageStyles_ : styleFormats_;
  const FixedLayoutId layout = pageStyles ? PageSlotLayout(formatCode_) : FixedLayoutId::kStyleSlot;
  if (record.Id() != layout) return 0;
  if (table.records.size() >= kMostTableEntries) return pageStyles ? kCodecTooManyPageStyles : kCodecTooManyStyleFormats;
  FixedRecord copy = record;
  if (const int rank = pageStyles ? 0 : MarkRankStyleIndex(key); rank > 0) {
    // A rank format is written under its rank's name.
    const std::string name = platform::UnicodeToAnsi(MakeRankStyleName(rank));
    auto raw = copy.Raw(kSlotNameAt);
    // The name must be shorter than its field, so at least one zero byte follows it.
    if (raw.size() != kSlotNameSize || name.size() >= kSlotNameSize) return 0;
    // Clearing the whole field removes the tail of a longer name that stood there.
    std::fill(raw.begin(), raw.end(), std::uint8_t{0});
    std::copy(name.begin(), name.end(), raw.begin());
  }
  // The halves are in lookup order: the document's key low, the new number from 1 high. The first
  // record with key 0xFFFD gets 0x0001FFFD. A loaded table has the old number low instead.
  table.ids.push_back((static_cast<std::uint32_t>(table.records.size() + 1) << 16) | key);
  table.records.push_back(std::move(copy));
  return 1;
}

// Looks up the low half and answers the high one, so on a load it turns an old number into the
// document's key and on a save the key into the number. An id not yet registered answers 0xFFFF,
// an unknown one 0.
std::uint16_t CRecordCodec::GetPageStyleKey(std::uint16_t oldNumber) const {
  for (const std::uint32_t id : pageStyles_.ids) {
    if ((id & 0xFFFF) == oldNumber) return static_cast<std::uint16_t>(id >> 16);
  }
  return 0;
}

std::uint16_t CRecordCodec::GetStyleFormatNumber(std::uint16_t oldNumber) const {
  for (const std::uint32_t id : styleFormats_.ids) {
    if ((id & 0xFFFF) == oldNumber) return static_cast<std::uint16_t>(id >> 16);
  }
  // The same answer as for a slot that is known but not yet registered.
  return kUnregistered;
}

// 0xFFFE - 0xFFFD = 1, and 0xFFFE - 0xFFDF = 31; keys outside that range are ordinary formats and
// give 0.
int CRecordCodec::MarkRankStyleIndex(std::uint16_t key) {
  return key >= kFirstRankKey && key <= kLastRankKey ? kRankBase - key : 0;
}

// Must be called for the keys a body uses before WriteStyleTable runs, which drops unmarked rank
// formats. Ranks above 7 are returned but not marked.
int CRecordCodec::MarkRankStyle(std::uint16_t key) {
  const int rank = MarkRankStyleIndex(key);
  if (rank >= 1 && rank <= kMarkedRanks) {
    if (!rankMarks_) rankMarks_.emplace(kMarkedRanks, 0);
    (*rankMarks_)[rank - 1] = 1;
  }
  return rank;
}

// 0xFFFF marks an empty place in the cache, so a rank cached with that key counts as not cached.
bool CRecordCodec::CachedRankStyle(int rank, std::uint16_t& key) const {
  if (!rankKeys_ || rank < 1 || rank > kMarkedRanks || (*rankKeys_)[rank - 1] == kUnregistered) return false;
  key = (*rankKeys_)[rank - 1];
  return true;
}

void CRecordCodec::CacheRankStyle(int rank, std::uint16_t key) {
  if (rank < 1 || rank > kMarkedRanks) return;
  // The list is made on first use with all seven places empty.
  if (!rankKeys_) rankKeys_.emplace(kMarkedRanks, kUnregistered);
  (*rankKeys_)[rank - 1] = key;
}

// Reads one frame record from its 1052-byte file form. out changes only when the whole record was
// read and decoded.
bool CRecordCodec::LoadFrameRecord(platform::MovableBlock* block, FixedLayoutId layout, FixedRecord& out,
                                   int index) const {
  // The range test comes first because the index is cut to 16 bits below.
  if (!block || index < 0 || index > BlockArrayRef::kLargestIndex) return false;
  BlockArrayRef image;
  if (image.Attach(block, 1) != 1) return false;
  std::vector<std::uint8_t> bytes(kBoxFileSize);
  if (image.ReadBytes(static_cast<std::uint16_t>(index), 0, kBoxFileSize, bytes.data()) != kBoxFileSize) return false;
  FixedRecord record(layout);
  ByteCursor cursor(bytes.data());
  if (DecodeBoxRecord(cursor, record) != kBoxFileSize) return false;
  out = std::move(record);
  return true;
}

// Appends a record in its file form and answers its index, or 0xFFFF on any failure, running out
// of memory for the block included.
std::uint16_t CRecordCodec::AddFrameRecord(std::unique_ptr<platform::MovableBlock>& block, FixedLayoutId layout,
                                           const FixedRecord& record) {
  if (record.Id() != layout) return kNoLink;
  if (!block) block = platform::MovableBlock::Create(1);
  BlockArrayRef image;
  // A block that already holds arrays is attached with 1, a new one with 0.
  if (!block || image.Attach(block.get(), block->Count() > 0 ? 1 : 0) != 1) return kNoLink;
  // The count before the append is the new record's index.
  const std::uint16_t index = image.GetCount();
  std::vector<std::uint8_t> bytes(kBoxFileSize);
  ByteCursor cursor(bytes.data());
  if (index > BlockArrayRef::kLargestIndex || EncodeBoxRecord(cursor, record) != kBoxFileSize ||
      image.EnsureArray(index, 1) != 1 || image.Insert(index, 0, kBoxFileSize, bytes.data()) != kBoxFileSize) {
    return kNoLink;
  }
  return index;
}

bool CRecordCodec::LoadBoxRecord(FixedRecord& out, int index) const {
  return LoadFrameRecord(boxRecords_.get(), FixedLayoutId::kBoxRecordA, out, index);
}

bool CRecordCodec::LoadMergeFrameRecord(FixedRecord& out, int index) const {
  return LoadFrameRecord(mergeFrames_.get(), FixedLayoutId::kBoxRecordB, out, index);
}

std::uint16_t CRecordCodec::AddBoxRecord(const FixedRecord& record) {
  return AddFrameRecord(boxRecords_, FixedLayoutId::kBoxRecordA, record);
}

std::uint16_t CRecordCodec::AddMergeFrameRecord(const FixedRecord& record) {
  return AddFrameRecord(mergeFrames_, FixedLayoutId::kBoxRecordB, record);
}

// Changes one field by decoding, setting and encoding the whole record. Encoding comes before the
// removal, so a value the record refuses leaves the stored bytes alone.
bool CRecordCodec::SetFrameValue(platform::MovableBlock* block, FixedLayoutId layout, int index, std::size_t at,
                                 std::int32_t value) {
  FixedRecord record(layout);
  if (!LoadFrameRecord(block, layout, record, index) || !record.SetValue(at, value)) return false;
  std::vector<std::uint8_t> bytes(kBoxFileSize);
  ByteCursor cursor(bytes.data());
  if (EncodeBoxRecord(cursor, record) != kBoxFileSize) return false;
  BlockArrayRef image;
  const auto i = static_cast<std::uint16_t>(index);
  // Insert adds bytes and does not overwrite, so the old record is removed first to keep the array
  // at one record.
  return image.Attach(block, 1) == 1 && image.Remove(i, 0, kBoxFileSize) == kBoxFileSize &&
         image.Insert(i, 0, kBoxFileSize, bytes.data()) == kBoxFileSize;
}

bool CRecordCodec::SetBoxValue4(int index, std::int32_t value) {
  return SetFrameValue(boxRecords_.get(), FixedLayoutId::kBoxRecordA, index, kFourthValueAt, value);
}

bool CRecordCodec::SetMergeFrameValue4(int index, std::int32_t value) {
  return SetFrameValue(mergeFrames_.get(), FixedLayoutId::kBoxRecordB, index, kFourthValueAt, value);
}

bool CRecordCodec::SetBoxChainDocument(int index, std::int32_t value) {
  return SetFrameValue(boxRecords_.get(), FixedLayoutId::kBoxRecordA, index, kFirstValueAt, value);
}

std::int16_t CRecordCodec::GetBoxChainDocumentIndex(int index) const {
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  // A stored 0xFFFF also reads as -1, so a box without a chain document and a missing box give the
  // same answer.
  return LoadBoxRecord(record, index) ? static_cast<std::int16_t>(record.Value(kFirstValueAt)) : -1;
}

std::int16_t CRecordCodec::GetNextBox(int index) const {
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  // -1 stands for the end of the chain as well as for a box that cannot be read.
  return LoadBoxRecord(record, index) ? static_cast<std::int16_t>(record.Value(kNextAt)) : -1;
}

bool CRecordCodec::BoxExists(int index) const {
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  return LoadBoxRecord(record, index);
}

bool CRecordCodec::HasPreviousBox(int index) const {
  FixedRecord record(FixedLayoutId::kBoxRecordA);
  return LoadBoxRecord(record, index) && record.Value(kPreviousAt) != -1;
}

// Turns the previous and next links from frame numbers into record indexes. It must run once,
// after the frames have their records: a second run would take indexes for frame numbers. A false
// return leaves the links handled so far changed.
bool CRecordCodec::RemapFrameLinks() {
  for (const auto& [block, layout] : {std::pair{mergeFrames_.get(), FixedLayoutId::kBoxRecordB},
                                      std::pair{boxRecords_.get(), FixedLayoutId::kBoxRecordA}}) {
    const std::uint16_t count = FrameBlockCount(block);
    for (std::uint16_t i = 0; i < count; ++i) {
      FixedRecord record(layout);
      if (!LoadFrameRecord(block, layout, record, i)) return false;
      for (const std::size_t at : {kPreviousAt, kNextAt}) {
        const std::int32_t frame = static_cast<std::int16_t>(record.Value(at));
        // -1 means no neighbour and is kept as it is.
        if (frame == -1) continue;
        std::int16_t index = -1;
        // A link to a frame that has no record fails the whole step, as the chain would otherwise
        // point nowhere.
        if (frame < 0 || !GetFrameRecord(static_cast<std::size_t>(frame), index) || index < 0 ||
            !SetFrameValue(block, layout, i, at, index)) {
          return false;
        }
      }
    }
  }
  return true;
}

// Changes nothing in the blocks and only checks them.
bool CRecordCodec::ShrinkFrameRecords() const {
  // Records are kept in their file form from the start: each must be whole.
  for (const auto& [block, layout] : {std::pair{mergeFrames_.get(), FixedLayoutId::kBoxRecordB},
                                      std::pair{boxRecords_.get(), FixedLayoutId::kBoxRecordA}}) {
    BlockArrayRef image;
    const std::uint16_t count = FrameBlockCount(block);
    if (count > 0 && image.Attach(block, 1) != 1) return false;
    for (std::uint16_t i = 0; i < count; ++i) {
      FixedRecord record(layout);
      // The exact length is tested too, because LoadFrameRecord reads the first 1052 bytes and
      // would not notice more.
      if (image.GetByteLength(i) != kBoxFileSize || !LoadFrameRecord(block, layout, record, i)) return false;
    }
  }
  return true;
}

// A null block and one that cannot be attached both count as empty.
std::uint16_t CRecordCodec::FrameBlockCount(platform::MovableBlock* block) {
  BlockArrayRef image;
  return block && image.Attach(block, 1) == 1 ? image.GetCount() : 0;
}

// Sets the value in a link record and then in the frame record it refers to, so both agree.
// Answers 1 on success, also when there are no link records at all. When the frame record refuses
// the value the answer is 0, but the link record already holds it.
int CRecordCodec::SetLinkRecordValue(int index, std::int32_t value) {
  if (!linkRecords_) return 1;
  if (index < 0 || static_cast<std::size_t>(index) >= linkRecords_->size()) return 0;
  FixedRecord& record = (*linkRecords_)[index];
  if (!record.SetValue(10, value)) return 0;
  // Field 4 chooses the list and field 6 is the index in it: 3 means merge frames, 4 boxes; other
  // kinds have no frame record to update.
  switch (record.Value(4)) {
    case 3: return SetMergeFrameValue4(record.Value(6), value) ? 1 : 0;
    case 4: return SetBoxValue4(record.Value(6), value) ? 1 : 0;
    default: return 1;
  }
}

}  // namespace mavo::ovmavo::oldformat
