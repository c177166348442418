// Block 0x1000 of the "DocumentViewStyles" stream: the document page style
// with its decorations (its format part travels in block 0x1001).

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_record_fonts.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/view_style_codec.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store_owner.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::size_t kMaxViewStyleBody = 4096;
constexpr std::size_t kBlockHeadBytes = 6;  // id and length
constexpr int kReadError = -2;
constexpr int kWriteError = -3;

// Remembers which text stores the document page style owns while a decoder writes over the record.
// It copies numbers only and neither makes nor deletes a store.
struct DecorationStores {
  std::uint16_t entries[kDecorationCount];
  std::uint16_t tenth;

  explicit DecorationStores(const DocumentPageStyleRecord& record) : tenth(record.TenthStore) {
    for (int i = 0; i < kDecorationCount; ++i) entries[i] = record.Decorations[i].StoreNumber;
  }
  // Touches nothing but the store numbers, so all other decoded values stay.
  void PutBack(DocumentPageStyleRecord& record) const {
    for (int i = 0; i < kDecorationCount; ++i) record.Decorations[i].StoreNumber = entries[i];
    record.TenthStore = tenth;
  }
};

}  // namespace

void CStyleTable::ResetViewStyle() { ResetDocumentPageStyle(document_); }

int CStyleTable::SaveViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version) {
  // The table's own style is written together with the groups kept from loading, so they go back
  // into the file.
  return WriteViewStyleBlock(out, length, version, document_, documentWholeGroups_.get(), documentGroupTails_.get());
}

int CStyleTable::SaveViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version,
                                    const DocumentPageStyleRecord& derived) {
  // A derived record has no kept groups of its own; those of the table describe document_ and are
  // left out.
  return WriteViewStyleBlock(out, length, version, derived, nullptr, nullptr);
}

int CStyleTable::WriteViewStyleBlock(CStreamBuffer& out, std::size_t& length, int version,
                                     const DocumentPageStyleRecord& record, const CKeptGroupList* whole,
                                     const CKeyedBlobList* tails) {
  length = 0;
  // The body is built in memory because its length goes into the stream before it.
  std::vector<std::uint8_t> body(kMaxViewStyleBody);
  std::size_t size = 0;
  if (EncodeViewStyle(body, record, whole, tails, version, size, ViewStyleParts{true, false, true}) != 1) {
    return kWriteError;
  }
  try {
    out.WriteUInt16(kViewStyleBlockId);
    out.WriteInt32(static_cast<std::int32_t>(size));
    for (std::size_t i = 0; i < size; ++i) out.WriteByte(body[i]);
  } catch (const StreamFileError&) {
    return kWriteError;
  }
  // Reached only after a complete write, so a failed save marks no fonts.
  if (fonts_) static_cast<void>(MarkPageStyleFonts(*fonts_, record));  // true only says every font is marked
  // The count includes the head: a body of 100 bytes gives 106. LoadViewStyleBlock is handed the
  // body length alone.
  length = kBlockHeadBytes + size;
  return 1;
}

int CStyleTable::LoadViewStyleBlock(CStreamReaderBase& in, std::size_t length, std::size_t& consumed, int version) {
  consumed = 0;
  if (length > kMaxViewStyleBody) return kReadError;
  std::vector<std::uint8_t> body(length);
  try {
    // The whole body is read before decoding, so a stream that ends early leaves the document
    // style untouched.
    for (std::size_t i = 0; i < length; ++i) body[i] = in.ReadByte();
  } catch (const StreamFileError&) {
    return kReadError;
  }
  const DecorationStores stores(document_);
  // Taken before the decoder overwrites them, to tell below whether the footnotes must be
  // renumbered.
  const std::uint8_t position = document_.FootnotePosition;
  const std::uint8_t numbering = document_.FootnoteNumbering;
  // The decoded group lists wait here and replace the table's own only once the block is accepted.
  GroupListSlots lists;
  std::size_t decoded = 0;
  const int result = DecodeViewStyle(body, document_, &lists.whole, &lists.tails, version, decoded);
  // The decoder clears the store numbers; the table's stores stay its own
  // whether or not the block could be read.
  stores.PutBack(document_);
  // A block must be used up to its last byte. One that decodes but leaves bytes over is refused
  // like one that fails.
  if (result != 1 || decoded != length) return kReadError;
  documentWholeGroups_ = std::move(lists.whole);
  documentGroupTails_ = std::move(lists.tails);
  ApplyDocumentDefaultFont();
  const bool footnotesChanged = position != document_.FootnotePosition || numbering != document_.FootnoteNumbering;
  // Links are marked only when position or numbering really changed, and only by the table that
  // belongs to the document.
  if (footnotesChanged && IsDocumentTable()) control_->MarkFootnoteLinksForRenumber();
  stateFlags_ |= kChanged;
  consumed = length;
  return 1;
}

}  // namespace mavo::ovmavo
