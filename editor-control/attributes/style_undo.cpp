/*
 * Saves changes to the style table as undo records and plays them back. The log works as a stack:
 * blocks are popped in the reverse of the order they were pushed, so each reader here mirrors a
 * writer and the two must change together. The Record functions push the data, then a kind byte,
 * and close with a type; ReplayStyleUndo pops the kind and uses the type to choose between
 * removing an added style, adding a removed one and restoring a changed one. Replay goes through
 * the table's own add, remove and change methods. Functions answer 1 for success and 0 for
 * failure.
 */
#include "editor-control/attributes/style_undo.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_style_codec.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_codec.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/view_style_codec.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// Limits the encoded name, in bytes. The writer refuses a longer name and the reader a longer
// block.
constexpr std::size_t kNameBlockBytes = 512;
// Images are written in the current version and read back as version 2.
constexpr int kImageWriteVersion = kCurrentFormatVersion;
constexpr int kImageReadVersion = 2;
constexpr int kDocumentImageReadVersion = 0xFFFF;
// Entry 0 is left out, because a removed page style gets a new store for it.
constexpr int kSideEntries = kDecorationCount - 1;

template <typename T>
int PushValue(CUndoManager& log, T value) {
  // The block is exactly as long as T, and PopValue checks that length, so both sides must name
  // the same type. That is why sizes are cast to 32 bits before they are pushed.
  return log.RecordBlock(&value, sizeof value);
}

// Pops a block that must be exactly sizeof(T) bytes.
template <typename T>
bool PopValue(CUndoManager& log, T& value) {
  // Looks at the length before popping, so a block of another size stays on the log.
  if (log.PeekDataLength() != static_cast<std::int32_t>(sizeof(T))) return false;
  return log.PopRecordData(&value, sizeof value) == sizeof value;
}

int PushImage(CUndoManager& log, const std::vector<std::uint8_t>& image, std::size_t size) {
  // Only the first size bytes are recorded, not the whole buffer. The length goes on last, so it
  // is popped first and tells PopImage how much to expect.
  if (log.RecordBlock(image.data(), size) != 1) return 0;
  return PushValue(log, static_cast<std::uint32_t>(size));
}

// Pops the image length and the image; false unless both fit the buffer.
bool PopImage(CUndoManager& log, std::vector<std::uint8_t>& image, std::size_t capacity) {
  std::uint32_t length = 0;
  // The length is checked against the capacity before the buffer is resized to it, and then
  // against the block actually on the log. An empty image is refused.
  if (!PopValue(log, length) || length == 0 || length > capacity) return false;
  if (log.PeekDataLength() != static_cast<std::int32_t>(length)) return false;
  image.resize(length);
  return log.PopRecordData(image.data(), length) == length;
}

int FinishRecord(CUndoManager& log, std::uint8_t kind, std::uint32_t type) {
  // The kind is the last block pushed, because ReplayStyleUndo needs it before it can know how to
  // read the rest.
  if (PushValue(log, kind) != 1) return 0;
  return log.Record(type);
}

int WriteImage(CUndoManager& log, const PageStyleRecord& record, const CKeyedBlobList* tails) {
  // The buffer has the same size that ReadPageStyleImage allows, so whatever can be encoded here
  // is short enough to be popped.
  std::vector<std::uint8_t> image(kPageStyleBufferSize);
  std::size_t size = 0;
  if (EncodePageStyle(image, record, nullptr, tails, size, kImageWriteVersion) != 1) return 0;
  return PushImage(log, image, size);
}

int WriteImage(CUndoManager& log, const StyleFormatRecord& record, const CKeyedBlobList* tails) {
  std::vector<std::uint8_t> image(kStyleFormatBufferSize);
  std::size_t size = 0;
  if (EncodeStyleFormat(image, record, nullptr, tails, size, kImageWriteVersion) != 1) return 0;
  return PushImage(log, image, size);
}

// The old record (with its group tails when it is removed), its name and key.
template <class Entry>
int WriteEntryBlocks(CUndoManager& log, const Entry& entry, bool withTails) {
  if (WriteImage(log, entry.record, withTails ? entry.groupTails.get() : nullptr) != 1) return 0;
  // Name and key lie above the image, so a replay reads them first and the record after them.
  return WriteUndoNameKey(log, entry.key, entry.name);
}

// Decoded tails belong to the replay alone and are dropped with it.
bool ReadPageStyleImage(CUndoManager& log, PageStyleRecord& record) {
  std::vector<std::uint8_t> image;
  if (!PopImage(log, image, kPageStyleBufferSize)) return false;
  GroupListSlots slots;
  std::size_t consumed = 0;
  return DecodePageStyle(image, record, &slots.whole, &slots.tails, kImageReadVersion, consumed) == 1;
}

bool ReadStyleFormatImage(CUndoManager& log, StyleFormatRecord& record) {
  std::vector<std::uint8_t> image;
  if (!PopImage(log, image, kStyleFormatBufferSize)) return false;
  GroupListSlots slots;
  std::size_t consumed = 0;
  return DecodeStyleFormat(image, record, &slots.whole, &slots.tails, kImageReadVersion, consumed) == 1;
}

// Undoing an add needs no more than the key: the style is simply removed again.
int ReplayAdded(CStyleTable& table, CUndoManager& log, std::uint8_t kind) {
  std::uint16_t key = 0;
  if (!PopValue(log, key)) return 0;
  if (kind == style_undo::kPageStyle) return table.RemovePageStyleByKey(key);
  if (kind != style_undo::kStyleFormat) return 0;
  const int removed = table.RemoveStyleFormatByKey(key);
  // The control hears of it only when this table writes to the control's own undo log. A table
  // with a separate log is not the one the control's text depends on.
  if (removed == 1 && table.Control() && table.Control()->GetUndoManager() == table.UndoLog()) {
    table.Control()->OnStyleFormatAddUndone(key);
  }
  return removed;
}

int ReplayRemoved(CStyleTable& table, CUndoManager& log, std::uint8_t kind) {
  if (kind == style_undo::kStyleFormat) {
    std::uint16_t key = 0;
    std::u16string name;
    auto record = std::make_unique<StyleFormatRecord>();
    if (ReadUndoNameKey(log, key, name) != 1 || !ReadStyleFormatImage(log, *record)) return 0;
    // The old key is asked for again, so that whatever still refers to the style by key finds it.
    return table.AddStyleFormat(*record, name, nullptr, key) == CStyleTable::kAdded ? 1 : 0;
  }
  if (kind != style_undo::kPageStyle) return 0;
  // These store numbers were pushed after the entry's own blocks, so they come off first. Eight
  // numbers of two bytes make a block of 16.
  std::uint16_t kept[kSideEntries];
  if (log.PeekDataLength() != static_cast<std::int32_t>(sizeof kept) ||
      log.PopRecordData(kept, sizeof kept) != sizeof kept) {
    return 0;
  }
  std::uint16_t key = 0;
  std::u16string name;
  auto record = std::make_unique<PageStyleRecord>();
  if (ReadUndoNameKey(log, key, name) != 1 || !ReadPageStyleImage(log, *record)) return 0;
  // Entry 0 gets a new store; entries 1 to 8 take back the stores the
  // removal kept, or new ones where those are gone.
  CTextStoreTable* stores = table.TextStores();
  for (int i = 0; i < kDecorationCount; ++i) {
    std::uint16_t number = i == 0 ? kNoTextStore : kept[i - 1];
    CTextStore* store = nullptr;
    // A kept number counts only if the table still has a store behind it; otherwise it falls back
    // to none and the next line makes a new one.
    if (number != kNoTextStore && !(stores && stores->GetStore(number, store) && store)) number = kNoTextStore;
    if (number == kNoTextStore && !CStyleTable::CreatePageDecoStores(&record->Decorations[i], stores, 1)) return 0;
    // Entry 3, for example, takes kept[2] back if that store is still there.
    if (number != kNoTextStore) record->Decorations[i].StoreNumber = number;
  }
  return table.AddPageStyle(*record, name, nullptr, key) == CStyleTable::kAdded ? 1 : 0;
}

int ReplayChanged(CStyleTable& table, CUndoManager& log, std::uint8_t kind) {
  if (kind == style_undo::kDocumentPageStyle) {
    std::vector<std::uint8_t> image;
    if (!PopImage(log, image, kPageStyleBufferSize)) return 0;
    auto copy = std::make_unique<DocumentPageStyleRecord>();
    // The record to restore starts as a copy of the current style, which also supplies the store
    // numbers saved below.
    table.GetDocumentPageStyle(*copy);
    std::uint16_t stores[kDecorationCount];
    for (int i = 0; i < kDecorationCount; ++i) stores[i] = copy->Decorations[i].StoreNumber;
    const std::uint16_t tenth = copy->TenthStore;
    std::size_t consumed = 0;
    if (DecodeViewStyle(image, *copy, nullptr, nullptr, kDocumentImageReadVersion, consumed) != 1) return 0;
    // Must follow the decoding, which clears the store numbers. Without this the style would lose
    // its decoration texts.
    for (int i = 0; i < kDecorationCount; ++i) copy->Decorations[i].StoreNumber = stores[i];
    copy->TenthStore = tenth;
    return table.SetDocumentPageStyle(*copy, true);
  }
  std::uint16_t key = 0;
  std::u16string name;
  if (ReadUndoNameKey(log, key, name) != 1) return 0;
  if (kind == style_undo::kStyleFormat) {
    auto record = std::make_unique<StyleFormatRecord>();
    if (!ReadStyleFormatImage(log, *record)) return 0;
    return table.ChangeStyleFormatByKey(key, record.get(), &name, true);
  }
  if (kind != style_undo::kPageStyle) return 0;
  const PageStyleRecord* current = table.GetPageStyleRecord(key);
  // A style that is no longer in the table cannot be changed back, and its store numbers could not
  // be found either.
  if (!current) return 0;
  // The image names no stores: the style keeps its own.
  std::uint16_t stores[kDecorationCount];
  for (int i = 0; i < kDecorationCount; ++i) stores[i] = current->Decorations[i].StoreNumber;
  auto record = std::make_unique<PageStyleRecord>();
  if (!ReadPageStyleImage(log, *record)) return 0;
  for (int i = 0; i < kDecorationCount; ++i) record->Decorations[i].StoreNumber = stores[i];
  // The name goes along with the record, so a renaming is undone in the same step.
  return table.ChangePageStyle(key, record.get(), &name, true);
}

}  // namespace

int WriteUndoNameKey(CUndoManager& log, std::uint16_t key, const std::u16string& name) {
  std::uint8_t block[kNameBlockBytes];
  BigEndianWriter out(block);
  const std::size_t size = EncodeStyleName(out, name);
  // Size 0 means the name was not encoded, and Ok fails when it did not fit into the block.
  // Nothing has been pushed at this point.
  if (size == 0 || !out.Ok()) return 0;
  if (log.RecordBlock(block, size) != 1) return 0;
  if (PushValue(log, static_cast<std::uint32_t>(size)) != 1) return 0;
  // The blocks lie as name, length, key, with the key on top. ReadUndoNameKey takes them off in
  // the opposite order.
  return PushValue(log, key);
}

int ReadUndoNameKey(CUndoManager& log, std::uint16_t& key, std::u16string& name) {
  std::uint32_t length = 0;
  if (!PopValue(log, key) || !PopValue(log, length)) return 0;
  // Checks the length against the local buffer and the waiting block before popping into that
  // buffer.
  if (length == 0 || length > kNameBlockBytes || log.PeekDataLength() != static_cast<std::int32_t>(length)) return 0;
  std::uint8_t block[kNameBlockBytes];
  if (log.PopRecordData(block, length) != length) return 0;
  BigEndianReader in(std::span<const std::uint8_t>(block, length));
  std::size_t size = 0;
  // The name must fill its block exactly; bytes left over count as failure.
  return DecodeStyleName(in, kUndoNameUnits, name, size) == 1 && size == length ? 1 : 0;
}

// There is one document page style, so neither key nor name is recorded and ReplayChanged handles
// this kind before it looks for them.
int RecordDocumentPageStyleUndo(CUndoManager& log, const DocumentPageStyleRecord& old) {
  std::vector<std::uint8_t> image(kPageStyleBufferSize);
  std::size_t size = 0;
  if (EncodeViewStyle(image, old, nullptr, nullptr, kImageWriteVersion, size) != 1) return 0;
  if (PushImage(log, image, size) != 1) return 0;
  return FinishRecord(log, style_undo::kDocumentPageStyle, undo::kStyleTableFlagged);
}

int RecordPageStyleAddUndo(CUndoManager& log, std::uint16_t key) {
  if (PushValue(log, key) != 1) return 0;
  return FinishRecord(log, style_undo::kPageStyle, undo::kStyleTableFirst);
}

// The entry must still hold its old values when this is called, since the image taken here is what
// the undo restores.
int RecordPageStyleChangeUndo(CUndoManager& log, const CPageStyleBuffer& entry) {
  if (WriteEntryBlocks(log, entry, false) != 1) return 0;
  return FinishRecord(log, style_undo::kPageStyle, undo::kStyleTableFlagged);
}

int RecordPageStyleRemoveUndo(CUndoManager& log, const CPageStyleBuffer& entry) {
  if (WriteEntryBlocks(log, entry, true) != 1) return 0;
  std::uint16_t kept[kSideEntries];
  // Entry 1 goes to kept[0] and entry 8 to kept[7]; ReplayRemoved shifts them back by the same
  // one.
  for (int i = 1; i < kDecorationCount; ++i) kept[i - 1] = entry.record.Decorations[i].StoreNumber;
  if (log.RecordBlock(kept, sizeof kept) != 1) return 0;
  return FinishRecord(log, style_undo::kPageStyle, undo::kStyleTableSecond);
}

int RecordStyleFormatAddUndo(CUndoManager& log, std::uint16_t key) {
  if (PushValue(log, key) != 1) return 0;
  return FinishRecord(log, style_undo::kStyleFormat, undo::kStyleTableFirst);
}

// Like the page style change, this must be recorded before the entry is altered.
int RecordStyleFormatChangeUndo(CUndoManager& log, const CStyleEntry& entry) {
  if (WriteEntryBlocks(log, entry, false) != 1) return 0;
  return FinishRecord(log, style_undo::kStyleFormat, undo::kStyleTableFlagged);
}

int RecordStyleFormatRemoveUndo(CUndoManager& log, const CStyleEntry& entry) {
  // A removed format has no text stores, so its record ends after name and key, and ReplayRemoved
  // starts reading right there.
  if (WriteEntryBlocks(log, entry, true) != 1) return 0;
  return FinishRecord(log, style_undo::kStyleFormat, undo::kStyleTableSecond);
}

int ReplayStyleUndo(CStyleTable& table, CUndoManager& log, std::uint32_t type) {
  std::uint8_t kind = 0;
  if (!PopValue(log, kind)) return 0;
  // Set only after the kind was popped, so the early return above leaves the table's state alone.
  table.SetReplaying(true);
  int result = 0;
  try {
    switch (type) {
      case undo::kStyleTableFirst: result = ReplayAdded(table, log, kind); break;
      case undo::kStyleTableSecond: result = ReplayRemoved(table, log, kind); break;
      case undo::kStyleTableFlagged: result = ReplayChanged(table, log, kind); break;
      default: break;
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes a plain failure, so that control still reaches the line that
    // ends the replaying state.
    result = 0;
  }
  table.SetReplaying(false);
  return result;
}

}  // namespace mavo::ovmavo
