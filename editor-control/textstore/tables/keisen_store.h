#pragma once
// What the text stores ask of the document's ruled-line pieces: to follow
// every change of a store's units, to forget a removed store, and to write
// and read a store's pieces as the kind-1 table of its position tables. The
// ruled-line room implements it; the document model makes it through its parts.

#include <cstdint>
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
};

}  // namespace mavo::ovmavo
