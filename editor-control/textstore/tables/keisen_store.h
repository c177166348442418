#pragma once
// What the text stores ask of the document's ruled-line pieces: to follow
// every change of a store's units, to forget a removed store, and to write
// and read a store's pieces as the kind-1 table of its position tables. The
// ruled-line room implements it; the document model makes it through its parts.

#include <cstdint>
#include <span>
#include <vector>

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class TextStoreOwner;

// A piece as another room hands it in: a free line (type 1) or a brace (2)
// between two lattice points (a text position, edge 1 centre or 2 lower,
// x in half columns), with the ruled-line room's meaning of each field.
struct KeisenPieceValues {
  std::uint16_t type = 1;
  std::int32_t startPosition = 0;
  std::uint16_t startEdge = 1;
  std::int32_t startX = 0;
  std::int32_t endPosition = 0;
  std::uint16_t endEdge = 1;
  std::int32_t endX = 0;
  std::uint8_t direction = 0;   // drawing direction of a line, orientation of a brace
  std::uint8_t startMark = 0;   // start arrow of a line, brace kind of a brace
  std::uint16_t endMark = 0;    // end arrow of a line, tip edge of a brace
  std::int32_t tipOffset = 0;
  std::uint16_t lineKind = 0;
  std::uint32_t colour = 0;
  std::uint8_t backColour = 0;
};

// The line of a text position in the laid-out text a rectangle transfer
// covers; -1 when there is none.
class KeisenLineIndex {
 public:
  virtual ~KeisenLineIndex() = default;
  [[nodiscard]] virtual std::int32_t LineOfPosition(std::int32_t position) const = 0;
};

// One pasted line of a rectangle paste: where it went in the target text.
struct KeisenPastedLine {
  std::int32_t position = 0;
  std::int32_t alternative = 0;
  bool useAlternative = false;
};

class KeisenStore {
 public:
  virtual ~KeisenStore() = default;
  // (Re)starts for a control: the pieces of the previous document are gone.
  virtual void Bind(TextStoreOwner* control) = 0;
  virtual TextStoreOwner* Control() const = 0;
  // Whether the document holds any piece.
  [[nodiscard]] virtual bool HasTables() const = 0;

  // removed units at position replaced by inserted ones; length: the store's length after the change.
  virtual void OnTextChanged(std::uint16_t store, std::int32_t position, std::int32_t removed, std::int32_t inserted,
                             std::int32_t length) = 0;
  virtual void RemoveStorePieces(std::uint16_t store) = 0;

  // True when a kind-1 table was written for the store (its kind word included).
  [[nodiscard]] virtual bool SaveTable(CStreamBuffer& out, std::uint16_t store) = 0;
  // Reads one kind-1 table whose kind word was read; length: the store's length.
  // False when it cannot be read; entries read before stay.
  [[nodiscard]] virtual bool LoadTable(CStreamReaderBase& in, std::uint16_t store, std::int32_t length) = 0;

  // The pieces of a store in the store's order; false when one cannot be read.
  [[nodiscard]] virtual bool GetStorePieces(std::uint16_t /*store*/, std::vector<KeisenPieceValues>& out) {
    out.clear();
    return true;
  }
  // Adds a piece of a store read from a file, in its place among the
  // store's pieces (its two ends put in order); false when refused.
  [[nodiscard]] virtual bool AddLoadedPiece(std::uint16_t /*store*/, const KeisenPieceValues& /*piece*/) {
    return false;
  }

  // ---- Pieces travelling with copied and pasted text ----------------------------------
  // Between two modes the pieces of a copied span wait in a pending list:
  // kTransfer* | kCopyPhase before a fragment is written, | kPastePhase
  // before one is read; kEndTransfer ends it (a paste's pending pieces go
  // into the stores), 0 drops them.
  static constexpr std::uint8_t kCopyPhase = 0x01;
  static constexpr std::uint8_t kPastePhase = 0x04;
  static constexpr std::uint8_t kEndTransfer = 0x08;
  static constexpr std::uint8_t kTransferCharacters = 0x10;
  static constexpr std::uint8_t kTransferLines = 0x20;
  static constexpr std::uint8_t kTransferRectangle = 0x40;
  virtual void SetTransferMode(std::uint8_t mode) = 0;
  // Copy of a line span: the pieces of store lying within [first, last]
  // join the pending list, their positions taken from first.
  virtual void RegisterSpan(std::uint16_t store, std::int32_t first, std::int32_t last) = 0;
  // A piece of a fragment read in, pending until the transfer ends; false when refused.
  [[nodiscard]] virtual bool AddPendingPiece(std::uint16_t store, const KeisenPieceValues& piece) = 0;
  [[nodiscard]] virtual std::int32_t CountPending(std::uint16_t store) const = 0;
  // The pending pieces of one store become another's; the number moved.
  virtual std::int32_t RenumberPieces(std::uint16_t from, std::uint16_t to) = 0;
  // Paste of a line span: the pending pieces of store move on by position.
  virtual void ShiftPieces(std::uint16_t store, std::int32_t position) = 0;
  // Copy of a rectangle: the pieces of store whose ends lie on lines
  // first..last within half columns x0..x1 join the pending list, by line
  // from first and by half column from x0.
  virtual void RegisterRectangle(std::uint16_t store, const KeisenLineIndex& lines, std::int32_t first,
                                 std::int32_t last, std::int32_t x0, std::int32_t x1) = 0;
  // Paste of a rectangle: the pending pieces of store go onto the pasted
  // lines (one a copied line) and x half columns on; a piece on a line the
  // paste did not make is dropped.
  virtual void ShiftRectangle(std::uint16_t store, std::int32_t x, std::span<const KeisenPastedLine> lines) = 0;
  // Units inserted (deletion false) or removed at position of a store whose
  // pieces are pending: they follow as the text's own would.
  virtual void NotifyUnitsChanged(std::uint16_t store, bool deletion, std::int32_t position, std::int32_t count) = 0;

  // A run [from, to) of a store that the line composer removes or moves:
  // the piece ends in it go to newPosition (an end on a lower edge only
  // when hard). 1 when the document has no pieces; 0 when the store has
  // none or a piece could not be read or written.
  [[nodiscard]] virtual int CollapseRange(std::uint16_t store, std::int32_t from, std::int32_t to,
                                          std::int32_t newPosition, bool hard) = 0;
};

}  // namespace mavo::ovmavo
