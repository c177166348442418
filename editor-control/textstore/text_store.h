#pragma once
// One text of a document: 16-bit units, each with its 40-byte CharAttr, always
// ending with the end unit 0xFFFF. Small texts stay in two inline arrays,
// large ones in a movable block of units and runs of equal records, read
// through the process-wide window cache. Owned by the document's store table;
// its owner is the control.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_window_cache.h"

namespace mavo::platform {
class MovableBlock;
}

namespace mavo::ovmavo {

class CharAttrRuns;
class CChunkedStream;
class CStreamBuffer;
class CStreamReaderBase;
class CUndoManager;
class TextStoreOwner;

inline constexpr char16_t kEndUnit = 0xFFFF;

class CTextStore : private TextWindowSource {
 public:
  static constexpr std::uint16_t kFlagMovable = 0x0001;
  static constexpr std::uint16_t kFlagModified = 0x0010;
  static constexpr std::uint16_t kFlagRecordUndo = 0x0100;
  static constexpr std::int32_t kInlineLimit = 102;   // an inline growth past this moves into blocks
  static constexpr std::int32_t kBackInlineAt = 50;   // a movable store this small goes back inline
  static constexpr std::int32_t kRun = 128;           // undo runs and default-record pieces

  CTextStore(TextStoreOwner* owner, std::uint16_t number, bool recordUndo);
  virtual ~CTextStore();
  CTextStore(const CTextStore&) = delete;
  CTextStore& operator=(const CTextStore&) = delete;

  TextStoreOwner* Owner() const { return owner_; }
  void SetOwner(TextStoreOwner* owner) { owner_ = owner; }
  [[nodiscard]] std::uint16_t Number() const { return number_; }
  [[nodiscard]] std::uint16_t Flags() const { return flags_; }
  [[nodiscard]] bool IsMovable() const { return (flags_ & kFlagMovable) != 0; }
  [[nodiscard]] bool IsModified() const { return (flags_ & kFlagModified) != 0; }
  void ClearModified() { flags_ &= ~kFlagModified; }
  [[nodiscard]] std::int32_t Count() const { return count_; }
  [[nodiscard]] std::int32_t Capacity() const { return capacity_; }

  // Range checks.
  [[nodiscard]] virtual bool IsValidPos(std::int32_t pos) const;
  [[nodiscard]] virtual bool ClampReadRange(std::int32_t pos, std::int32_t& count) const;
  [[nodiscard]] virtual bool ClampEditRange(std::int32_t pos, std::int32_t& count) const;

  // Reading.
  char16_t GetUnit(std::int32_t pos);
  [[nodiscard]] bool GetCharAttr(std::int32_t pos, CharAttr& out);
  [[nodiscard]] bool GetUnitAndCharAttr(std::int32_t pos, char16_t& unit, CharAttr& record);
  [[nodiscard]] std::int32_t ReadUnits(std::int32_t pos, std::int32_t count, char16_t* out);
  [[nodiscard]] std::int32_t ReadCharAttrs(std::int32_t pos, std::int32_t count, CharAttr* out);
  [[nodiscard]] std::int32_t ReadUnitsAndCharAttrs(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records);
  [[nodiscard]] std::int32_t CopyUnitsRaw(std::int32_t pos, std::int32_t count, char16_t* out);
  [[nodiscard]] std::int32_t ReadCharAttrsRaw(std::int32_t pos, std::int32_t count, CharAttr* out);
  [[nodiscard]] std::int32_t ReadUnitsAndCharAttrsRaw(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records);
  // Up to count units and records from a position in the text on, no further
  // than the text and the part of it in memory (a read ahead brings nothing
  // in beyond pos); 0 for a position outside the text.
  [[nodiscard]] std::int32_t ReadAhead(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records);
  // Changes whenever a unit, a record or the count may have changed; no two
  // stores, nor one store before and after a change, share a stamp, so a
  // reader's copy stays good while the stamp it was read at does.
  // A reference, so that a reader may keep where to look.
  [[nodiscard]] const std::uint64_t& ChangeStamp() const { return changeStamp_; }

  // Editing; each answers the units affected, 0 on refusal or failure.
  [[nodiscard]] std::int32_t InsertUnits(std::int32_t pos, std::int32_t count, const char16_t* units, const CharAttr* records);
  [[nodiscard]] std::int32_t InsertUnitsDefault(std::int32_t pos, std::int32_t count, const char16_t* units);
  [[nodiscard]] std::int32_t DeleteUnits(std::int32_t pos, std::int32_t count);
  [[nodiscard]] std::int32_t WriteUnits(std::int32_t pos, std::int32_t count, const char16_t* units);
  [[nodiscard]] std::int32_t WriteCharAttrs(std::int32_t pos, std::int32_t count, const CharAttr* records);
  [[nodiscard]] std::int32_t WriteUnitsAndCharAttrs(std::int32_t pos, std::int32_t count, const char16_t* units,
                                      const CharAttr* records);
  [[nodiscard]] bool Replace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount, const char16_t* units,
               const CharAttr* records, std::int32_t* difference = nullptr);
  [[nodiscard]] bool ReplaceDefault(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount, const char16_t* units,
                      std::int32_t* difference = nullptr);
  virtual void Clear();
  [[nodiscard]] bool AppendStore(CTextStore& other);

  // Storage form: 1 into movable blocks, 0 back inline.
  [[nodiscard]] virtual bool ConvertStorage(int flag);
  [[nodiscard]] virtual bool PrepareInsert(std::int32_t pos, std::int32_t count);
  [[nodiscard]] virtual bool PrepareReplace(std::int32_t pos, std::int32_t& oldCount, std::int32_t newCount);

  // Raw primitives: no range check, no undo, no notification.
  [[nodiscard]] std::int32_t InsertRaw(std::int32_t pos, std::int32_t count, const char16_t* units, const CharAttr* records);
  [[nodiscard]] std::int32_t DeleteRaw(std::int32_t pos, std::int32_t count);
  [[nodiscard]] std::int32_t WriteUnitsRaw(std::int32_t pos, std::int32_t count, const char16_t* units);
  [[nodiscard]] std::int32_t WriteCharAttrsRaw(std::int32_t pos, std::int32_t count, const CharAttr* records);
  [[nodiscard]] std::int32_t WriteRaw(std::int32_t pos, std::int32_t count, const char16_t* units, const CharAttr* records);

  // Undo: kinds 0 insertion, 1 deletion, 2 units and records, 3 units, 4 records.
  [[nodiscard]] bool RecordUndo(int kind, std::int32_t pos, std::int32_t count, CUndoManager* log = nullptr);
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type, const std::uint8_t* record);

  // Window cache, for movable stores (lookups with the lock held).
  [[nodiscard]] int MapToCache(std::int32_t pos);
  [[nodiscard]] bool MapRangeToCache(std::int32_t pos, std::int32_t count, std::int32_t& slot, std::int32_t& available);
  void InvalidateCache();

  // Runs the destruction steps: tables drop this store, the store table forgets it.
  void DestroyContents();

  // The text as one text chunk, and the positions kept for this store as a
  // position-table chunk.
  [[nodiscard]] bool SaveUnits(CChunkedStream& stream, std::uint32_t chunk);
  [[nodiscard]] virtual bool LoadFromStream(CChunkedStream& stream, std::uint32_t chunk);
  [[nodiscard]] bool SavePositionTable(CChunkedStream& stream, std::uint32_t chunk, int mode);
  // endedEarly (when given) tells whether a table of a kind this program does
  // not know ended the reading before the end word.
  [[nodiscard]] bool LoadPositionTable(CChunkedStream& stream, std::uint32_t chunk, bool* endedEarly = nullptr);

  // Plain-text export between movable blocks (the target is emptied first);
  // each answers the elements in the target. A missing block, a wrong element
  // size or a failed append throws std::bad_alloc.
  // Units (2-byte) to plain text (2-byte): line ends become CR LF, page ends
  // FF LF, other controls and the end unit are dropped.
  [[nodiscard]] static std::size_t ConvertUnitsToPlainText(const platform::MovableBlock* source, platform::MovableBlock* target);
  // Plain text (2-byte) to the ANSI code page (1-byte).
  [[nodiscard]] static std::size_t ConvertPlainTextToMultiByte(const platform::MovableBlock* source, platform::MovableBlock* target);
  [[nodiscard]] static std::size_t ConvertUnitsToMultiByte(const platform::MovableBlock* source, platform::MovableBlock* target);

 protected:
  // Reads n units and their record runs into the blocks at pos without
  // changing the count; raises StreamFileError or bad_alloc, leaving the
  // blocks as they were.
  void ReadTextIntoBlocks(CStreamReaderBase& in, std::int32_t pos, std::int32_t n);
  // Writes the units of [pos, pos + n), then their record runs.
  void WriteText(CStreamBuffer& out, std::int32_t pos, std::int32_t n);
  void AdjustCount(std::int32_t delta) {
    count_ += delta;
    Touch();
  }
  void Touch();

  virtual void OnInserted(std::int32_t pos, std::int32_t count);
  virtual void OnInsertReplayed(std::int32_t pos, std::int32_t count, bool modified);
  virtual void OnDeleted(std::int32_t pos, std::int32_t count);
  virtual void OnDeleteReplayed(std::int32_t pos, std::int32_t count, bool modified);
  virtual void OnOverwritten(std::int32_t pos, std::int32_t count);
  virtual void OnOverwriteReplayed(std::int32_t pos, std::int32_t count, bool modified);
  virtual void OnReplaced(std::int32_t pos, std::int32_t oldCount, std::int32_t newCount);
  [[nodiscard]] virtual std::int32_t ReadBlocks(std::int32_t pos, std::int32_t count, char16_t* units, CharAttr* records, int load);
  [[nodiscard]] virtual std::int32_t ReadUnitBlock(std::int32_t pos, std::int32_t count, char16_t* units, int load);
  [[nodiscard]] virtual std::int32_t ReadCharAttrBlock(std::int32_t pos, std::int32_t count, CharAttr* records, int load);

 private:
  [[nodiscard]] std::size_t ReadWindowUnits(std::int32_t pos, std::size_t count, char16_t* out) override;
  [[nodiscard]] std::size_t ReadWindowCharAttrs(std::int32_t pos, std::size_t count, CharAttr* out) override;

  char16_t* Units();
  CharAttr* Records();
  CUndoManager* UndoLog() const;
  [[nodiscard]] bool Recording() const;
  void SetModified();
  void SetReplayedModified(bool modified);
  void Compact();
  [[nodiscard]] bool GrowInline(std::int32_t needed);
  [[nodiscard]] bool SetInlineArrays(std::int32_t capacity, std::int32_t keep);
  [[nodiscard]] bool WriteRecordsToBlock(std::int32_t pos, std::int32_t count, const CharAttr* records, bool insert);
  [[nodiscard]] bool RecordUndoFrom(int kind, std::int32_t pos, std::int32_t count, const char16_t* units, const CharAttr* records,
                      bool modifiedBefore, CUndoManager* log);
  [[nodiscard]] std::int32_t InsertDefaultPieces(std::int32_t pos, std::int32_t count, const char16_t* units);
  [[nodiscard]] bool ReplayInsertion(CUndoManager& log, std::int32_t pos, std::int32_t count, std::int32_t runs, bool modified);
  [[nodiscard]] bool ReplayOverwrite(CUndoManager& log, std::uint32_t type, std::int32_t pos, std::int32_t count,
                       std::int32_t runs, bool modified);

  TextStoreOwner* owner_;
  std::uint16_t number_;
  std::uint16_t flags_;
  // Inline form; null arrays stand for the shared end unit and default record.
  std::unique_ptr<char16_t[]> units_;
  std::unique_ptr<CharAttr[]> records_;
  // Movable form.
  std::unique_ptr<platform::MovableBlock> unitBlock_;
  std::unique_ptr<CharAttrRuns> recordRuns_;
  std::int32_t capacity_ = 1;
  std::int32_t count_ = 1;
  std::uint64_t changeStamp_ = 0;
};

}  // namespace mavo::ovmavo
