/*
 * Reads and replaces the text of a page decoration in the text store that its entry names. Both
 * directions find the store through DecorationStore, and the setter first reads the current text
 * so that an equal text causes no edit. The last unit of the store stays outside all reads and
 * edits. The comparison at the end only passes the control's store table on.
 */
#include "editor-control/attributes/page_deco_text.h"

#include <algorithm>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint32_t kModifiedBits = 0xC0000000u;

CTextStore* DecorationStore(const PageDecorationEntry& entry, TextStoreOwner* control) {
  CTextStoreTable* stores = control ? control->GetTextStoreTable() : nullptr;
  CTextStore* store = nullptr;
  if (!stores || entry.StoreNumber == kNoTextStore || !stores->FindStore(entry.StoreNumber, store)) return nullptr;
  return store;
}

}  // namespace

bool GetPageDecoText(const PageDecorationEntry& entry, TextStoreOwner* control, std::u16string& out) {
  out.clear();
  CTextStore* store = DecorationStore(entry, control);
  if (!store) return false;
  // A Count of 6 means 5 units of text; a store with just its last unit gives an empty text and
  // still returns true.
  const std::int32_t length = store->Count() - 1;
  if (length <= 0) return true;
  out.resize(static_cast<std::size_t>(length));
  // The buffer is cut to what was really read, and a negative result counts as nothing read.
  out.resize(static_cast<std::size_t>(std::max(store->ReadUnits(0, length, out.data()), 0)));
  return true;
}

std::int32_t SetPageDecoText(const PageDecorationEntry& entry, TextStoreOwner* control, std::u16string_view text) {
  CTextStore* store = DecorationStore(entry, control);
  if (!store) return -1;
  std::u16string current;
  if (!GetPageDecoText(entry, control, current)) return -1;
  if (current == text) return static_cast<std::int32_t>(text.size());
  // control cannot be null here, because DecorationStore finds no store without one. The flags
  // must be taken before the edit, which may change them.
  const std::uint32_t before = control->GetDocumentStateFlags();
  std::int32_t old = static_cast<std::int32_t>(current.size());
  const auto count = static_cast<std::int32_t>(text.size());
  // A replacement wants something to replace and something to put.
  bool done = false;
  // An empty text over an empty store has already returned as equal, so count is above 0 in this
  // branch.
  if (old == 0) {
    done = store->InsertUnitsDefault(0, count, text.data()) == count;
  } else if (count == 0) {
    done = store->DeleteUnits(0, old) == old;
  } else {
    done = store->ReplaceDefault(0, old, count, text.data());
  }
  const std::uint32_t after = control->GetDocumentStateFlags();
  // Only the two top bits go back to their earlier state; other flags the edit changed are kept.
  // This happens for a failed edit too.
  control->SetDocumentStateFlags((after & ~kModifiedBits) | (before & kModifiedBits));
  return done ? count : 0;
}

bool ComparePageStyleRecords(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b,
                             TextStoreOwner* control, const CFontTable* fonts) {
  return CompareDocumentPageStyles(a, b, fonts, control ? control->GetTextStoreTable() : nullptr);
}

}  // namespace mavo::ovmavo
