#pragma once
// The pieces of one text store as the kind-1 table of the store's position
// tables, and the pending list through which pieces travel with copied and
// pasted text. Owned by the document's ruled-line manager.

#include <cstdint>
#include <span>
#include <vector>

#include "editor-control/textstore/tables/keisen_store.h"

namespace mavo::ovmavo {

class CKeisenManager;
class CKeisenPieceStore;
class CStreamBuffer;
class CStreamReaderBase;
class TextStoreOwner;
struct CKeisenPiece;

// The flat form of a piece, as the table and the pending list hold it.
struct KeisenPieceEntry {
  std::uint32_t store = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  std::uint8_t startEdge = 1;
  std::uint8_t endEdge = 1;
  std::uint16_t startX = 0;
  std::uint16_t endX = 0;
  std::uint8_t type = 1;
  std::int32_t tipOffset = 0;
  std::uint8_t direction = 0;
  std::uint8_t startMark = 0;
  std::uint16_t endMark = 0;
  std::uint16_t lineKind = 0;
  std::uint32_t colour = 0;
  std::uint8_t backColour = 0;
  friend bool operator==(const KeisenPieceEntry&, const KeisenPieceEntry&) = default;
};

class CKeisenPositionTable {
 public:
  static constexpr std::uint16_t kTableKind = 1;
  static constexpr std::uint16_t kHeaderValue = 36;
  // Transfer mode word: the phase in the low nibble, the span's unit in the high one.
  static constexpr std::uint8_t kPhaseMask = 0x0F;
  static constexpr std::uint8_t kCollect = 1;
  static constexpr std::uint8_t kCollectToo = 2;
  static constexpr std::uint8_t kPaste = 4;
  static constexpr std::uint8_t kEndTransfer = 8;
  static constexpr std::uint8_t kUnitMask = 0xF0;
  static constexpr std::uint8_t kCharacterSpan = 0x10;
  static constexpr std::uint8_t kLineSpan = 0x20;
  static constexpr std::uint8_t kRectangle = 0x40;

  void Bind(TextStoreOwner* control, CKeisenManager* manager);
  // The piece store, made through the manager when missing; null when that fails.
  CKeisenPieceStore* GetStore();

  // Raises the stream's error when a write falls short; false when there is nothing to write.
  [[nodiscard]] bool SaveTable(CStreamBuffer& out, std::uint16_t store);
  // Positions outside the store's length are clamped into it.
  [[nodiscard]] bool LoadTable(CStreamReaderBase& in, std::uint16_t store, std::int32_t length);
  // Into the pending list during a transfer, else into the store at its place.
  [[nodiscard]] int AddEntry(const KeisenPieceEntry& entry);

  void SetTransferMode(std::uint8_t mode);
  [[nodiscard]] std::uint8_t TransferMode() const { return mode_; }
  // Collects (copy) or re-anchors (paste) the pending pieces of a transferred span; always 1.
  int TransferRange(std::uint32_t store, const KeisenLineIndex* flow, std::int32_t a, std::int32_t b,
                    std::int32_t firstLine, std::int32_t lastLine, std::span<const KeisenPastedLine> lines);
  // Number of entries added.
  std::int32_t CollectPieces(std::int32_t p0, std::int32_t p1, std::int32_t firstLine, std::int32_t lastLine,
                             std::int32_t x0, std::int32_t x1, const KeisenLineIndex* flow);
  // kind 0: count units inserted at position; 1: removed there. Always 1.
  int ShiftPending(std::uint32_t store, int kind, std::int32_t position, std::int32_t count);
  [[nodiscard]] std::int32_t CountPending(std::uint32_t store) const;
  std::int32_t RenumberPending(std::uint32_t from, std::uint32_t to);
  void CommitPending();
  void FreePending() { pending_.clear(); }
  const std::vector<KeisenPieceEntry>& Pending() const { return pending_; }

  static KeisenPieceEntry PieceToEntry(const CKeisenPiece& piece);
  static CKeisenPiece EntryToPiece(const KeisenPieceEntry& entry);

 private:
  [[nodiscard]] bool InRange(const CKeisenPiece& piece, std::int32_t p0, std::int32_t p1, std::int32_t l0,
                             std::int32_t l1, std::int32_t x0, std::int32_t x1, const KeisenLineIndex* flow) const;
  [[nodiscard]] bool RepositionPasted(KeisenPieceEntry& e, std::int32_t a, std::span<const KeisenPastedLine> lines) const;

  TextStoreOwner* control_ = nullptr;
  CKeisenManager* manager_ = nullptr;
  std::vector<KeisenPieceEntry> pending_;
  std::uint32_t currentStore_ = 0;
  std::uint8_t mode_ = 0;
};

}  // namespace mavo::ovmavo
