#pragma once
// The document's register of its texts: gives out store numbers, creates,
// finds and removes stores, records their creation and removal for undo and
// routes text undo records (types 17-23) to the right store. Owned by the
// document model.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/textstore/id_table.h"

namespace mavo::ovmavo {

class CTextStore;
class CUndoManager;
class TextStoreOwner;

class CTextStoreTable {
 public:
  static constexpr std::uint16_t kSecondaryBit = 0x8000;
  static constexpr int kSecondaryKind = 7;
  static constexpr std::uint16_t kMainText = 0;
  static constexpr std::uint16_t kFootnoteText = 1;

  explicit CTextStoreTable(TextStoreOwner* owner);
  ~CTextStoreTable();
  CTextStoreTable(const CTextStoreTable&) = delete;
  CTextStoreTable& operator=(const CTextStoreTable&) = delete;

  [[nodiscard]] bool GetStore(std::uint16_t number, CTextStore*& store);
  [[nodiscard]] bool FindStore(std::uint16_t number, CTextStore*& store) const;
  [[nodiscard]] bool CreateStore(int kind, std::uint16_t& number, CTextStore*& store);
  [[nodiscard]] bool RemoveStore(std::uint16_t number);
  void UnregisterStore(std::uint16_t number);
  void RecordStoreUndo(CTextStore& store, int kind);
  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);
  [[nodiscard]] bool RecreateStore(std::uint16_t number);
  [[nodiscard]] bool DeleteStore(std::uint16_t number);
  // Walks the primary stores, then the secondary ones; null at the end.
  CTextStore* FirstStore(std::size_t& iterator);
  CTextStore* NextStore(std::size_t& iterator);
  [[nodiscard]] bool AppendStore(std::uint16_t target, std::uint16_t source);
  [[nodiscard]] bool CreateInitialStores();
  void DestroyContents();

 private:
  CIdTable<CTextStore>& TableOf(std::uint16_t number) { return (number & kSecondaryBit) ? secondary_ : primary_; }
  [[nodiscard]] bool MakeFootnoteStore(CTextStore*& store);
  [[nodiscard]] bool DestroyStore(std::uint16_t number);

  TextStoreOwner* owner_;
  CIdTable<CTextStore> primary_;
  CIdTable<CTextStore> secondary_;
  // A store that unregistered itself while being destroyed is kept here until
  // its destruction has finished.
  std::unique_ptr<CTextStore> leaving_;
};

}  // namespace mavo::ovmavo
