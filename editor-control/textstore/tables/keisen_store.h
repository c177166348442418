#pragma once
// What the text stores ask of the document's ruled-line pieces: to follow
// every change of a store's units, to forget a removed store, and to write
// and read a store's pieces as the kind-1 table of its position tables. The
// ruled-line room implements it; the document model makes it through its parts.

#include <cstdint>

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class TextStoreOwner;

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
};

}  // namespace mavo::ovmavo
