#pragma once
// The document's mark tags: named positions (store, unit offset) kept in step
// with every text change, with undo of their own changes. Names are saved in
// the stream "MarkTag", positions in each store's position-table chunk.
// Made on first use by the document model, which owns it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/textstore/id_table.h"
#include "editor-control/textstore/streams/storage_calls.h"

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class CUndoManager;
class TextStoreOwner;

inline constexpr char kMarkTagStream[] = "MarkTag";

struct MarkTagEntry {
  static constexpr std::uint32_t kWritten = 0x1;
  static constexpr std::uint32_t kAwaitingPosition = 0x2;
  static constexpr std::uint32_t kTemporary = 0x10;
  static constexpr std::uint32_t kDetached = 0x100;
  static constexpr std::uint32_t kAutoNamed = 0x1000;
  static constexpr std::uint32_t kKeyKept = 0x2000;

  std::int16_t store = -1;
  std::uint16_t writeKey = 0;
  std::int32_t position = -1;
  std::u16string name;
  std::uint32_t flags = 0;
};

class CMarkTagTable {
 public:
  static constexpr std::int32_t kMagic = 0x4D61726B;  // "Mark"
  static constexpr std::int32_t kVersion = 0x562E3031;
  static constexpr std::uint32_t kNoSuchTag = 0x010103ED;
  static constexpr std::uint32_t kTableFull = 0x010103EE;
  static constexpr std::uint32_t kOutOfMemory = 0x0101000A;
  static constexpr std::size_t kMaxEntries = 65534;
  static constexpr std::uint32_t kLastKey = 0xFFFE;
  static constexpr int kSortByName = 1;
  static constexpr std::size_t kMaxNameLength = 64;
  static constexpr std::uint32_t kModifiedStateBits = 0xC8000000;
  static constexpr int kStreamFailure = -32;

  explicit CMarkTagTable(TextStoreOwner* control) : control_(control) {}

  [[nodiscard]] std::uint32_t AddOrMove(std::int16_t store, std::int32_t position, std::u16string_view name);
  [[nodiscard]] std::uint32_t DeleteByName(std::u16string_view name);
  [[nodiscard]] bool DeleteByKey(std::uint16_t key);
  [[nodiscard]] std::uint32_t GetByName(std::u16string_view name, MarkTagEntry& out) const;
  [[nodiscard]] bool GetEntryByKey(std::uint16_t key, MarkTagEntry& out) const;
  // A whole copy of the entry at a table index, with its key; false when the index is invalid.
  [[nodiscard]] bool GetEntryAt(std::int32_t index, std::uint16_t& key, MarkTagEntry& out) const;
  [[nodiscard]] bool GetPosition(std::uint16_t key, std::int16_t& store, std::int32_t& position) const;
  const std::u16string* GetName(std::uint16_t key) const;
  [[nodiscard]] std::size_t GetCount() const { return entries_.Size(); }
  [[nodiscard]] bool FindByName(std::u16string_view name, std::uint16_t& key) const;
  [[nodiscard]] bool FindKeyAt(std::int16_t store, std::int32_t position, std::uint16_t& key) const;
  // Without undo; true when any tag was at the old position.
  [[nodiscard]] bool SetPositionOf(std::int16_t store, std::int32_t oldPosition, std::int32_t newPosition);
  [[nodiscard]] bool SetEntry(std::uint32_t key, std::int16_t store, std::int32_t position, const std::u16string* name);
  void PinKey(std::uint16_t key);
  void PinAll();
  [[nodiscard]] bool IsAutoNamed(std::uint16_t key) const;
  [[nodiscard]] static bool StripAutoName(std::u16string& base, std::u16string_view name, std::uint16_t key);
  static std::u16string MakeAutoName(std::u16string_view base, std::uint16_t key);

  // Enumeration by name (mode 1) or by store and position (any other mode).
  // Each answer is a whole copy whose write key holds the entry's key.
  [[nodiscard]] bool SortedFirst(MarkTagEntry& out, int mode);
  [[nodiscard]] bool SortedNext(MarkTagEntry& out);

  void FollowInsert(std::int16_t store, std::int32_t position, std::int32_t n);
  void FollowDelete(std::int16_t store, std::int32_t position, std::int32_t n);
  void FollowReplace(std::int16_t store, std::int32_t position, std::int32_t oldN, std::int32_t newN);
  void MovePositions(std::int16_t store, std::int32_t from, std::int32_t n, std::int32_t to);
  void MoveStore(std::int16_t oldStore, std::int16_t newStore, std::int32_t delta);
  void DropStore(std::int16_t store);

  // Temporary entries of a copied fragment; false when keys ran out before every tag was copied.
  [[nodiscard]] bool CopyRangeAsTemp(std::int16_t store, std::int32_t start, std::int32_t end);
  void SetTempStore(std::int16_t store);
  // The tags of a store, as temporaries on a copy of it that a save writes
  // instead: each is written under its source's write key and name, and
  // follows the copy's changes. The count made, -1 when memory runs out.
  [[nodiscard]] std::int32_t CopyStoreAsTemp(std::int16_t source, std::int16_t copy);
  void DeleteTempInRange(std::int32_t position, std::int32_t n);
  // Tags of text being moved wait outside every store until the text lands.
  void DetachRange(std::int16_t store, std::int32_t start, std::int32_t n);
  void ReattachDetached(std::int16_t store, std::int32_t delta);
  void SetCurrentMark(std::int16_t store, std::int32_t position);
  [[nodiscard]] bool GetCurrentMark(MarkTagEntry& out) const;
  void DestroyAll();

  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // Loading: names first, then each store's positions.
  [[nodiscard]] int ReadStream(platform::Stream& stream);
  // A position outside 0 to endUnit marks the section damaged (StreamFileError).
  void ReadPositions(CStreamReaderBase& in, std::int16_t store, std::int32_t endUnit);
  // Saving: prepare, every saved store's positions, the names, finish.
  void PrepareSave();
  [[nodiscard]] int WritePositions(CStreamBuffer& out, std::int16_t store);
  [[nodiscard]] int WriteStream(platform::Storage& storage);
  void FinishSave();
  [[nodiscard]] static bool OpenStream(platform::Storage& storage, StreamPtr* out);
  [[nodiscard]] static bool DeleteStream(platform::Storage& storage);

  // The copy table, filled by the save of a selected range and written by it.
  [[nodiscard]] bool SetCopy(std::uint32_t key, std::int16_t store, std::int32_t position, std::u16string_view name);
  void ClearCopies();
  void PrepareCopySave();
  [[nodiscard]] int WriteCopyPositions(CStreamBuffer& out, std::int16_t store);
  [[nodiscard]] int WriteCopyStream(platform::Storage& storage, std::size_t firstIndex);
  void FinishCopySave();

 private:
  CUndoManager* Log(const MarkTagEntry& entry) const;
  void RecordName(std::uint16_t key, const MarkTagEntry& entry);
  void RecordPosition(std::uint16_t key, const MarkTagEntry& entry);
  void RecordKeyOnly(std::uint32_t type, std::uint16_t key, const MarkTagEntry& entry);
  [[nodiscard]] bool NameUsedByOther(std::u16string_view name, std::int32_t key) const;
  [[nodiscard]] bool LowestFreeKey(std::uint16_t& key) const;
  void MarkDocumentModified();
  void MovePosition(std::uint16_t key, MarkTagEntry& entry, std::int32_t position);
  static void DeleteTemporaries(CIdTable<MarkTagEntry>& table);
  void Renumber();
  std::vector<std::uint16_t> SortedKeys(int mode) const;
  [[nodiscard]] int WritePositionsOf(CIdTable<MarkTagEntry>& table, CStreamBuffer& out, std::int16_t store);
  void MoveCopies(std::int16_t store, std::int32_t position, std::int32_t n, bool deleting);

  TextStoreOwner* control_;
  MarkTagEntry current_;
  CIdTable<MarkTagEntry> entries_;
  CIdTable<MarkTagEntry> copies_;
  std::int32_t positionsWritten_ = 0;
  // Keys rather than entries, so that a tag deleted mid-enumeration is skipped.
  std::vector<std::uint16_t> sorted_;
  std::size_t sortedCursor_ = 0;
};

}  // namespace mavo::ovmavo
