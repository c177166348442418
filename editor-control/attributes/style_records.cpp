/*
 * Moves style records between memory and numbered chunks of a stream. The three kinds of record
 * share one framing pair: the writer builds the whole record in a buffer before it touches the
 * stream, and the reader checks tag and length before a group codec sees a byte. Page and document
 * styles then move their decoration texts through a second stream, under chunk numbers worked out
 * from the record's own chunk, and only once the record itself has succeeded. The texts live in
 * stores that entries name by number, so the stores must exist before texts are read. A failure at
 * any step makes the answer 0, even if earlier chunks are already written.
 */
#include "editor-control/attributes/style_records.h"

#include <span>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_style_codec.h"
#include "editor-control/attributes/style_format_codec.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/view_style_codec.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

// Tag and length, two bytes each. The length field does not count them, so they are subtracted
// when it is computed and added back for the chunk's size.
constexpr std::size_t kRecordHeadBytes = 4;
constexpr int kPositionTableMode = 6;

// The text-position chunk that goes with text chunk n.
std::uint32_t PositionChunk(std::uint32_t n) {
  // The number is widened to 64 bits so that it can be negated as a signed value. Text chunk 0
  // gives -2 (0xFFFFFFFE) and chunk 9 gives -11 (0xFFFFFFF5). As -2 is also the version chunk, a
  // text in chunk 0 cannot share a stream with a version.
  return static_cast<std::uint32_t>(-static_cast<std::int64_t>(n) - 2);
}

// Null covers a missing table, an entry without a store and a number the table does not find; the
// functions below treat all three as an entry without text.
CTextStore* StoreOf(CTextStoreTable* stores, std::uint16_t number) {
  CTextStore* store = nullptr;
  if (!stores || number == kNoTextStore || !stores->GetStore(number, store)) return nullptr;
  return store;
}

// Frames the record: tag, length, name, then the groups the encoder writes.
template <class Encode>
std::size_t WriteRecordChunk(CChunkedStream& stream, std::uint32_t chunk, std::uint16_t tag, std::size_t capacity,
                             std::u16string_view name, Encode encode) {
  // The record is assembled here first, so an encoder that fails or runs out of room leaves the
  // stream untouched.
  std::vector<std::uint8_t> buffer(capacity);
  BigEndianWriter out(buffer);
  out.PutU16(tag);
  // The length is known only after the groups are encoded, so its place is held and patched later.
  const std::size_t lengthAt = out.Reserve(2);
  if (EncodeStyleName(out, name) == 0 || !out.Ok()) return 0;
  std::size_t groups = 0;
  // The encoder writes straight into the buffer behind the name. The writer's position does not
  // move with it, which is why the group bytes are added separately below.
  if (encode(std::span<std::uint8_t>(buffer).subspan(out.Position()), groups) != 1) return 0;
  // With a name of 10 bytes and 40 bytes of groups the position is 14, so the length is 14 - 4 +
  // 40 = 50 and the chunk holds 54 bytes.
  const std::size_t length = out.Position() - kRecordHeadBytes + groups;
  // The field has 16 bits; a larger length would be cut off and the record would be read back
  // wrongly.
  if (length > 0xFFFF) return 0;
  out.PatchU16(lengthAt, static_cast<std::uint16_t>(length));
  if (!stream.OpenChunkForWrite(chunk)) return 0;
  const auto total = static_cast<std::uint32_t>(length + kRecordHeadBytes);
  const bool wrote = stream.WriteChunk(buffer.data(), total) == total;
  // The close comes first in the condition, so the chunk is closed after a short write too.
  return stream.CloseChunk() && wrote ? total : 0;
}

// A name as long as its record holds: the caller decides what a name past
// the table's limit costs.
constexpr std::size_t kAnyNameLength = 0;

// Reads the record's bytes after checking tag and length; the decoder gets
// the name and the groups. 0 for another tag, a record past capacity or a
// name past nameUnits (terminator included).
template <class Decode>
std::size_t ReadRecordChunk(CChunkedStream& stream, std::uint32_t chunk, std::uint16_t tag, std::size_t capacity,
                            std::size_t nameUnits, Decode decode) {
  if (!stream.OpenChunkForRead(chunk)) return 0;
  std::uint8_t head[kRecordHeadBytes];
  std::vector<std::uint8_t> body;
  bool ok = stream.ReadChunk(head, sizeof head) == sizeof head;
  std::uint16_t length = 0;
  if (ok) {
    BigEndianReader in(head);
    std::uint16_t found = 0;
    static_cast<void>(in.GetU16(found));  // the head's bytes were read whole
    static_cast<void>(in.GetU16(length));  // the head's bytes were read whole
    // The length is checked against the capacity before the body is allocated, so a wrong length
    // field cannot ask for more than a record may hold.
    ok = found == tag && length + kRecordHeadBytes <= capacity;
  }
  if (ok) {
    body.resize(length);
    ok = stream.ReadChunk(body.data(), length) == length;
  }
  if (ok) {
    BigEndianReader in(body);
    std::u16string name;
    std::size_t nameSize = 0;
    // A name unit takes two bytes, so half the body is the most the name could fill: a body of 11
    // bytes gives a limit of 5 units.
    const std::size_t nameCapacity = nameUnits == kAnyNameLength ? body.size() / 2 : nameUnits;
    // The order matters: decoding the name sets nameSize, which is where the groups start. The
    // decoder runs only when the name was read.
    ok = DecodeStyleName(in, nameCapacity, name, nameSize) == 1 &&
         decode(std::move(name), std::span<const std::uint8_t>(body).subspan(nameSize)) == 1;
  }
  // Closed before the result is looked at, so that a refused record does not leave its chunk open.
  const bool closed = stream.CloseChunk();
  return ok && closed ? length + kRecordHeadBytes : 0;
}

}  // namespace

// Both numbers are cleared first, so they are 0 on failure too; only the return value tells an
// unreadable version from an absent one.
int ReadStyleStreamVersion(CChunkedStream& stream, std::uint16_t& major, std::uint16_t& minor) {
  major = minor = 0;
  if (!stream.HasChunk(kStyleVersionChunk)) return 1;
  if (!stream.OpenChunkForRead(kStyleVersionChunk)) return 0;
  std::uint8_t bytes[4];
  const bool read = stream.ReadChunk(bytes, sizeof bytes) == sizeof bytes;
  static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
  if (!read) return 0;
  BigEndianReader in(bytes);
  static_cast<void>(in.GetU16(major));  // the four bytes were read whole
  static_cast<void>(in.GetU16(minor));  // the four bytes were read whole
  return 1;
}

// Version 1.2 is stored as the bytes 00 01 00 02.
int WriteStyleStreamVersion(CChunkedStream& stream, std::uint16_t major, std::uint16_t minor) {
  std::uint8_t bytes[4];
  BigEndianWriter out(bytes);
  out.PutU16(major);
  out.PutU16(minor);
  if (!stream.OpenChunkForWrite(kStyleVersionChunk)) return 0;
  const bool wrote = stream.WriteChunk(bytes, sizeof bytes) == sizeof bytes;
  return stream.CloseChunk() && wrote ? 1 : 0;
}

std::size_t WriteStyleFormatRecord(CChunkedStream& stream, std::uint32_t chunk, const CStyleEntry& entry,
                                   std::u16string_view name, int version) {
  return WriteRecordChunk(stream, chunk, style_record_tag::kStyleFormat, kStyleFormatBufferSize, name,
                          [&](std::span<std::uint8_t> out, std::size_t& size) {
                            return EncodeStyleFormat(out, entry.record, entry.wholeGroups.get(),
                                                     entry.groupTails.get(), size, version);
                          });
}

std::size_t ReadStyleFormatRecord(CChunkedStream& stream, std::uint32_t chunk, CStyleEntry& entry, int version) {
  return ReadRecordChunk(stream, chunk, style_record_tag::kStyleFormat, kStyleFormatBufferSize, kAnyNameLength,
                         [&](std::u16string name, std::span<const std::uint8_t> groups) {
                           // The name is moved into the entry before its groups are decoded, so
                           // after an answer of 0 the entry may be partly filled and should be
                           // dropped.
                           entry.name = std::move(name);
                           std::size_t consumed = 0;
                           return DecodeStyleFormat(groups, entry.record, &entry.wholeGroups, &entry.groupTails,
                                                    version, consumed);
                         });
}

std::size_t WritePageStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                 const CPageStyleBuffer& entry, bool& textsWritten, CTextStoreTable* stores,
                                 int version) {
  // Cleared at the start so that each early return reports that no text went out.
  textsWritten = false;
  const std::size_t size =
      WriteRecordChunk(stream, chunk, style_record_tag::kPageStyle, kPageStyleBufferSize, entry.name,
                       [&](std::span<std::uint8_t> out, std::size_t& groups) {
                         return EncodePageStyle(out, entry.record, entry.wholeGroups.get(), entry.groupTails.get(),
                                                groups, version);
                       });
  // Without text the record alone is the result and the flag stays false, which lets the caller
  // drop a text stream that nothing used.
  if (size == 0 || !texts || !HasDecorationText(stores, entry.record.Decorations)) return size;
  // The record in chunk 3 has its texts in chunks 27 to 35, so neighbouring records do not
  // overlap.
  if (!WriteDecorationTexts(*texts, stores, entry.record.Decorations, chunk * kDecorationCount)) return 0;
  textsWritten = true;
  return size;
}

std::size_t ReadPageStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                CPageStyleBuffer& entry, CTextStoreTable* stores, int version) {
  const std::size_t size =
      ReadRecordChunk(stream, chunk, style_record_tag::kPageStyle, kPageStyleBufferSize, kAnyNameLength,
                      [&](std::u16string name, std::span<const std::uint8_t> groups) {
                        entry.name = std::move(name);
                        std::size_t consumed = 0;
                        return DecodePageStyle(groups, entry.record, &entry.wholeGroups, &entry.groupTails, version,
                                               consumed);
                      });
  if (size == 0) return 0;
  // The stores have to be made before the texts are read, because an entry without a store is
  // passed over silently. They are not removed here if a text then fails; ReadPageLayoutStyle
  // deletes them when the answer is 0.
  if (!CStyleTable::CreatePageDecoStores(entry.record.Decorations, stores, kDecorationCount)) return 0;
  if (texts && !ReadDecorationTexts(*texts, stores, entry.record.Decorations, chunk * kDecorationCount)) return 0;
  return size;
}

std::size_t WriteViewStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                 std::u16string_view name, const DocumentPageStyleRecord& record,
                                 const GroupListSlots& lists, bool& textsWritten, CTextStoreTable* stores,
                                 int version) {
  textsWritten = false;
  const std::size_t size =
      WriteRecordChunk(stream, chunk, style_record_tag::kDocumentStyle, kPageStyleBufferSize, name,
                       [&](std::span<std::uint8_t> out, std::size_t& groups) {
                         return EncodeViewStyle(out, record, lists.whole.get(), lists.tails.get(), version, groups);
                       });
  if (size == 0 || !texts) return size;
  // No check for text is needed first: entries that hold only the end unit are skipped inside, and
  // the flag is worked out afterwards.
  if (!WriteDecorationTexts(*texts, stores, record.Decorations, chunk * kDecorationCount)) return 0;
  textsWritten = HasDecorationText(stores, record.Decorations);
  return size;
}

// Unlike ReadPageStyleRecord this makes no stores: text arrives only for entries whose store
// number the table already knows. The name is also held to kStyleNameUnits here, so one that is
// too long fails the whole record.
std::size_t ReadViewStyleRecord(CChunkedStream& stream, std::uint32_t chunk, CChunkedStream* texts,
                                std::u16string& name, DocumentPageStyleRecord& record, GroupListSlots& lists,
                                CTextStoreTable* stores, int version) {
  const std::size_t size =
      ReadRecordChunk(stream, chunk, style_record_tag::kDocumentStyle, kPageStyleBufferSize, kStyleNameUnits,
                      [&](std::u16string decoded, std::span<const std::uint8_t> groups) {
                        name = std::move(decoded);
                        std::size_t consumed = 0;
                        return DecodeViewStyle(groups, record, &lists.whole, &lists.tails, version, consumed);
                      });
  if (size == 0) return 0;
  if (texts && !ReadDecorationTexts(*texts, stores, record.Decorations, chunk * kDecorationCount)) return 0;
  return size;
}

bool HasDecorationText(CTextStoreTable* stores, const PageDecorationEntry (&entries)[kDecorationCount]) {
  for (const PageDecorationEntry& e : entries) {
    const CTextStore* store = StoreOf(stores, e.StoreNumber);
    if (store && store->Count() > 1) return true;
  }
  return false;
}

bool WriteDecorationTexts(CChunkedStream& stream, CTextStoreTable* stores,
                          const PageDecorationEntry (&entries)[kDecorationCount], std::uint32_t first) {
  // Stops at the first write that fails; chunks written before it stay in the stream, so the
  // caller has to treat the whole stream as failed.
  for (int i = 0; i < kDecorationCount; ++i) {
    CTextStore* store = StoreOf(stores, entries[i].StoreNumber);
    if (!store || store->Count() <= 1) continue;
    const std::uint32_t chunk = first + static_cast<std::uint32_t>(i);
    // A text without marks or ruled lines writes no position table and succeeds.
    if (!store->SaveUnits(stream, chunk) || !store->SavePositionTable(stream, PositionChunk(chunk), kPositionTableMode)) {
      return false;
    }
  }
  return true;
}

bool ReadDecorationText(CChunkedStream& stream, CTextStoreTable* stores, std::uint16_t number, std::uint32_t chunk) {
  CTextStore* store = StoreOf(stores, number);
  if (!store || !stream.HasChunk(chunk)) return true;
  if (!store->LoadFromStream(stream, chunk)) return false;
  // A missing position table is normal, since a text without marks or ruled lines is saved without
  // one. One that is present must load.
  return !stream.HasChunk(PositionChunk(chunk)) || store->LoadPositionTable(stream, PositionChunk(chunk));
}

std::size_t DecorationChunksFor(const CChunkedStream& stream, CTextStoreTable* stores, std::uint16_t number,
                                std::uint32_t chunk) {
  // A position table whose text chunk is missing is not counted, so ReadHeaderTexts sees it as a
  // chunk that no text takes.
  if (!StoreOf(stores, number) || !stream.HasChunk(chunk)) return 0;
  return stream.HasChunk(PositionChunk(chunk)) ? 2 : 1;
}

bool ReadDecorationTexts(CChunkedStream& stream, CTextStoreTable* stores,
                         const PageDecorationEntry (&entries)[kDecorationCount], std::uint32_t first) {
  for (int i = 0; i < kDecorationCount; ++i) {
    if (!ReadDecorationText(stream, stores, entries[i].StoreNumber, first + static_cast<std::uint32_t>(i))) {
      return false;
    }
  }
  return true;
}

}  // namespace mavo::ovmavo
