#include "editor-control/textstore/text_store_table.h"

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/streams/streamed_text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

#include <new>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kStoreRecordSize = 2;
constexpr std::uint32_t kTextRecordSize = 16;

// The footnote store starts with one element of type 15 whose part 1 holds
// "Note": header (13 units), part open tag (7), the text (4), close tag (5).
constexpr char16_t kFootnoteElement[] = {
    28, 0, 13, 0, 15, 0, 0x0D87, 0x0030, 0xFFFF, 13, 0, 0, 31,
    28, 1, 7, 0, 1, 0, 29,
    u'N', u'o', u't', u'e',
    30, 5, 0, 1, 31};
constexpr std::int32_t kFootnoteHeaderUnits = 13;

}  // namespace


CTextStoreTable::CTextStoreTable(TextStoreOwner* owner) : owner_(owner) {}

CTextStoreTable::~CTextStoreTable() { DestroyContents(); }

bool CTextStoreTable::MakeFootnoteStore(CTextStore*& store) {
  auto made = std::unique_ptr<CTextStore>(new (std::nothrow) CTextStore(nullptr, kFootnoteText, true));
  if (!made) return false;
  constexpr std::int32_t n = sizeof kFootnoteElement / sizeof kFootnoteElement[0];
  CharAttr records[n];
  FillDefaultCharAttrs(records, n);
  for (std::int32_t i = 0; i < kFootnoteHeaderUnits; ++i) {
    records[i].fontId = 0xFFFF;
    records[i].flags |= kCharAttrMayDiffer;
  }
  if (made->InsertUnits(0, n, kFootnoteElement, records) != n) return false;
  made->ClearModified();
  store = made.get();
  if (!primary_.Insert(kFootnoteText, std::move(made))) return false;
  store->SetOwner(owner_);
  return true;
}

bool CTextStoreTable::GetStore(std::uint16_t number, CTextStore*& store) {
  if (FindStore(number, store)) return true;
  if (number != kFootnoteText) return false;
  return MakeFootnoteStore(store);
}

bool CTextStoreTable::FindStore(std::uint16_t number, CTextStore*& store) const {
  const auto& table = (number & kSecondaryBit) ? secondary_ : primary_;
  store = table.Find(static_cast<std::uint16_t>(number & ~kSecondaryBit));
  return store != nullptr;
}

bool CTextStoreTable::CreateStore(int kind, std::uint16_t& number, CTextStore*& store) {
  const bool secondary = kind == kSecondaryKind;
  auto& table = secondary ? secondary_ : primary_;
  std::uint16_t key = 0;
  if (table.Size() >= (secondary ? 0x7FFFu : 0x8000u) || !table.FreeId(key) || (!secondary && key >= kSecondaryBit)) {
    return false;
  }
  if (secondary && key >= 0x7FFF) return false;
  const auto n = static_cast<std::uint16_t>(secondary ? key + kSecondaryBit : key);
  auto made = std::unique_ptr<CTextStore>(new (std::nothrow) CTextStore(owner_, n, !secondary));
  if (!made) return false;
  CTextStore* s = made.get();
  if (!table.Insert(key, std::move(made))) return false;
  if (!secondary) RecordStoreUndo(*s, 0);
  number = n;
  store = s;
  return true;
}

bool CTextStoreTable::DestroyStore(std::uint16_t number) {
  CTextStore* s = nullptr;
  if (!FindStore(number, s)) return false;
  s->DestroyContents();  // unregisters itself, leaving the object in leaving_
  leaving_.reset();
  return true;
}

bool CTextStoreTable::RemoveStore(std::uint16_t number) {
  if (number == kMainText || number == 0xFFFF) return false;
  return DestroyStore(number);
}

void CTextStoreTable::UnregisterStore(std::uint16_t number) {
  if (number & kSecondaryBit) {
    leaving_ = secondary_.Remove(static_cast<std::uint16_t>(number & ~kSecondaryBit));
    return;
  }
  CTextStore* s = primary_.Find(number);
  if (!s) return;
  RecordStoreUndo(*s, 1);
  if (number == kMainText) return;
  if (number == kFootnoteText) {
    bool found = false;
    leaving_ = std::move(primary_.Entries()[primary_.Lookup(number, found)].object);
    return;
  }
  leaving_ = primary_.Remove(number);
}

void CTextStoreTable::RecordStoreUndo(CTextStore& store, int kind) {
  CUndoManager* log = owner_ ? owner_->GetUndoManager() : nullptr;
  if (!log) return;
  std::uint8_t rec[kStoreRecordSize];
  PutLE16(rec, store.Number());
  if (kind == 0) {
    static_cast<void>(log->Record(undo::kStoreCreated, rec, sizeof rec));  // a failed record clears the whole log
    return;
  }
  // the whole text, recorded for undo before the store goes
  if (store.Count() > 1) static_cast<void>(store.DeleteUnits(0, store.Count() - 1));
  static_cast<void>(log->Record(undo::kStoreRemoved, rec, sizeof rec));  // a failed record clears the whole log
}

bool CTextStoreTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < undo::kStoreRemoved || type > undo::kCharAttrsOverwritten) return false;
  if (type == undo::kStoreRemoved || type == undo::kStoreCreated) {
    std::uint8_t rec[kStoreRecordSize];
    if (log.PopRecordData(rec, sizeof rec) != kStoreRecordSize) return false;
    const std::uint16_t number = GetLE16(rec);
    return type == undo::kStoreRemoved ? RecreateStore(number) : DeleteStore(number);
  }
  std::uint8_t rec[kTextRecordSize];
  if (log.PopRecordData(rec, sizeof rec) != kTextRecordSize) return false;
  CTextStore* s = nullptr;
  return GetStore(GetLE16(rec), s) && s->ReplayUndo(log, type, rec);
}

bool CTextStoreTable::RecreateStore(std::uint16_t number) {
  CTextStore* existing = nullptr;
  if ((number & kSecondaryBit) || FindStore(number, existing)) return false;
  auto made = std::unique_ptr<CTextStore>(new (std::nothrow) CTextStore(owner_, number, true));
  if (!made) return false;
  CTextStore* s = made.get();
  if (!primary_.Insert(number, std::move(made))) return false;
  RecordStoreUndo(*s, 0);
  return true;
}

bool CTextStoreTable::DeleteStore(std::uint16_t number) {
  if (number & kSecondaryBit) return false;
  return DestroyStore(number);
}

CTextStore* CTextStoreTable::FirstStore(std::size_t& iterator) {
  iterator = 0;
  return NextStore(iterator);
}

CTextStore* CTextStoreTable::NextStore(std::size_t& iterator) {
  while (iterator < primary_.Size() + secondary_.Size()) {
    const std::size_t i = iterator++;
    auto& entry = i < primary_.Size() ? primary_.Entries()[i] : secondary_.Entries()[i - primary_.Size()];
    if (entry.object) return entry.object.get();
  }
  return nullptr;
}

bool CTextStoreTable::AppendStore(std::uint16_t target, std::uint16_t source) {
  CTextStore* t = nullptr;
  CTextStore* s = nullptr;
  if (!FindStore(target, t) || !FindStore(source, s)) return false;
  return t->AppendStore(*s);
}

bool CTextStoreTable::CreateInitialStores() {
  auto main = std::unique_ptr<CTextStore>(new (std::nothrow) CStreamedTextStore(owner_, kMainText, true));
  if (!main || !primary_.Insert(kMainText, std::move(main))) return false;
  return primary_.Insert(kFootnoteText, nullptr);
}

void CTextStoreTable::DestroyContents() {
  for (auto* table : {&primary_, &secondary_}) {
    for (auto& entry : table->Entries()) {
      if (!entry.object) continue;
      entry.object->SetOwner(nullptr);
      entry.object.reset();
    }
    table->Entries().clear();
  }
}

}  // namespace mavo::ovmavo
