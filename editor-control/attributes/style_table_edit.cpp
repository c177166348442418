// Adding, changing and removing the named styles and replacing the document
// page style: every change by the user is undoable and marks the document
// modified; the undo records are the style table's own (types 40 to 42).

#include <algorithm>
#include <new>

#include "editor-control/attributes/key_allocator.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/style_undo.h"
#include "editor-control/attributes/text_store_copy.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/print/print_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kPageStyleKeyLimit = 0xFFFF;
constexpr std::uint8_t kRankFormatType = 2;

// Both ends of the range count as rank keys.
bool IsRankKey(std::uint16_t key) { return key >= CStyleTable::kFirstRankKey && key <= CStyleTable::kLastRankKey; }

}  // namespace

// Returns the paper number raised by 10, so paper number 9 gives 19. A result of 0 means that the
// block could not be read or that it names no paper; callers store it like any other code.
std::uint16_t PaperCodeOf(const std::uint8_t (&block)[kPrinterBlockSize]) {
  constexpr int kPaperCodeOffset = 10;
  platform::PaperInfo info;
  const std::span<const std::uint8_t, platform::kPaperBlockSize> view(block, kPrinterBlockSize);
  if (!platform::GetPaperInfo(view, info) || info.paperNumber == 0) return 0;
  return static_cast<std::uint16_t>(info.paperNumber + kPaperCodeOffset);
}

bool CStyleTable::FootnoteSettingsDiffer(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b) {
  return a.FootnotePosition != b.FootnotePosition || a.FootnoteNumbering != b.FootnoteNumbering;
}

bool CStyleTable::IsDocumentTable() const { return documentTable_; }

// Writes one undo record through the callable, or does nothing when there is no undo manager or it
// is disabled. With closeStep the previous step is ended first, so the new record starts a step of
// its own. While replaying_ is set the boundary is left out and the record joins the step in
// progress.
template <typename W>
void CStyleTable::RecordUndo(bool closeStep, W write) {
  if (!undo_ || !undo_->IsEnabled()) return;
  // A failed write has already emptied the log: nothing partial is left to drop.
  if (closeStep && !replaying_ && undo_->EndStep() != 1) return;
  // a failed record empties the log itself; the change stands
  (void)write(*undo_);
}

void CStyleTable::MarkModified() {
  if (control_) control_->MarkDocumentModified();
}

// Both bounds are inclusive: 0, 0 handles one entry and 0, kDecorationCount - 1 handles them all.
void CStyleTable::DeleteDecorationStores(PageDecorationEntry* entries, int first, int last) {
  // The entries go regardless; a store that would not go is only left behind.
  static_cast<void>(DeleteDecorationStores(entries + first, stores_, last - first + 1));
}

// Returns false when a named store could not be deleted or no store table was given. The number is
// reset in either case, so a second call on the same entries finds nothing to delete and returns
// true.
bool CStyleTable::DeleteDecorationStores(PageDecorationEntry* entries, CTextStoreTable* stores, int n) {
  bool all = true;
  for (int i = 0; i < n; ++i) {
    if (entries[i].StoreNumber != kNoTextStore && !(stores && stores->DeleteStore(entries[i].StoreNumber))) {
      all = false;
    }
    entries[i].StoreNumber = kNoTextStore;
  }
  return all;
}

// Keeps the two tallies of Type 2 formats in step with the list; the key decides which tally
// moves. Since both Type and key are read from the entry, call it with -1 before either changes
// and with 1 afterwards.
void CStyleTable::CountType2(const CStyleEntry& entry, int delta) {
  if (entry.record.Type != kRankFormatType) return;
  (IsRankKey(entry.key) ? rankType2Count_ : ordinaryType2Count_) += delta;
}

// Takes over the decoration stores named in record when the add fails: they are deleted and the
// caller's numbers become kNoTextStore. That is why every failure inside the try block sets result
// or throws instead of returning directly.
int CStyleTable::AddPageStyle(PageStyleRecord& record, std::u16string_view name, std::uint16_t* key,
                              std::uint16_t wanted) {
  int result = kAdded;
  std::uint16_t given = kNoKey;
  try {
    if (!pageStyleKeys_) {
      auto keys = std::make_unique<CKeyAllocator>();
      if (!keys->Init(kPageStyleKeyLimit)) throw std::bad_alloc();
      pageStyleKeys_ = std::move(keys);
    }
    if (IsNameTooLong(name) || FindPageStyleByName(name)) {
      result = kNameExists;
    } else {
      auto entry = std::make_unique<CPageStyleBuffer>();
      CopyListPageStyleRecord(entry->record, record);
      // The code is worked out from the copied printer block, so a PageCode supplied by the caller
      // has no effect.
      entry->record.PageCode = PaperCodeOf(entry->record.PrinterBlock);
      entry->name = name;
      // Room is reserved before a key is taken, so the push_back below cannot fail on memory and
      // leave a key allocated with no entry holding it.
      pageStyles_.reserve(pageStyles_.size() + 1);
      given = pageStyleKeys_->Allocate(wanted);
      // Running out of keys is reported as kNoMemory and goes through the same store cleanup.
      if (given == kNoKey) throw std::bad_alloc();
      entry->key = given;
      pageStyles_.push_back(std::move(entry));
    }
  } catch (const std::bad_alloc&) {
    result = kNoMemory;
  }
  if (result != kAdded) {
    DeleteDecorationStores(record.Decorations, 0, kDecorationCount - 1);
    return result;
  }
  RecordUndo(true, [&](CUndoManager& log) { return RecordPageStyleAddUndo(log, given); });
  if (undo_ == nullptr || undo_->IsEnabled()) MarkModified();
  stateFlags_ |= kChanged;
  if (key) *key = given;
  return kAdded;
}

// Works like AddPageStyle, but failures can return at once because there are no decoration stores
// to give back.
int CStyleTable::AddStyleFormat(const StyleFormatRecord& record, std::u16string_view name, std::uint16_t* key,
                                std::uint16_t wanted) {
  std::uint16_t given = kNoKey;
  try {
    if (!styleFormatKeys_) {
      auto keys = std::make_unique<CKeyAllocator>();
      if (!keys->Init(kFirstRankKey)) throw std::bad_alloc();
      styleFormatKeys_ = std::move(keys);
    }
    if (IsNameTooLong(name) || FindStyleFormatByName(name)) return kNameExists;
    auto entry = std::make_unique<CStyleEntry>();
    CopyStyleFormatRecord(entry->record, record);
    entry->name = name;
    styleFormats_.reserve(styleFormats_.size() + 1);
    given = styleFormatKeys_->Allocate(wanted);
    if (given == kNoKey) return kNoMemory;
    // The key has to be set before counting, because CountType2 picks the tally by it.
    entry->key = given;
    CountType2(*entry, 1);
    styleFormats_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  RecordUndo(true, [&](CUndoManager& log) { return RecordStyleFormatAddUndo(log, given); });
  if (undo_ == nullptr || undo_->IsEnabled()) MarkModified();
  stateFlags_ |= kChanged;
  if (key) *key = given;
  return kAdded;
}

// Each output pointer may be null when the caller does not want that part. A null entry returns 0
// and leaves the outputs untouched.
int CStyleTable::GetPageStyleInfo(const CPageStyleBuffer* entry, std::uint16_t* key, PageStyleRecord* record,
                                  std::u16string* name) const {
  if (!entry) return 0;
  if (key) *key = entry->key;
  if (record) CopyListPageStyleRecord(*record, entry->record);
  if (name) *name = entry->name;
  return 1;
}

int CStyleTable::GetStyleFormatInfo(const CStyleEntry* entry, std::uint16_t* key, StyleFormatRecord* record,
                                    std::u16string* name) const {
  if (!entry) return 0;
  if (key) *key = entry->key;
  if (record) CopyStyleFormatRecord(*record, entry->record);
  // Rank formats report a name built from their key instead of the stored one. The argument counts
  // down from 0xFFFE, so a key one lower gives an argument one higher.
  if (name) *name = IsRankKey(entry->key) ? RankDisplayName(0xFFFE - entry->key) : entry->name;
  return 1;
}

// The index is written only on a match. The returned pointer stays valid when the list grows,
// since the vector holds owning pointers, but not after the entry is removed.
CPageStyleBuffer* CStyleTable::FindPageStyleByName(std::u16string_view name, int* index) const {
  for (std::size_t i = 0; i < pageStyles_.size(); ++i) {
    if (pageStyles_[i]->name != name) continue;
    if (index) *index = static_cast<int>(i);
    return pageStyles_[i].get();
  }
  return nullptr;
}

// Hands out the live record, not a copy. Writing through it records no undo, does not mark the
// document modified and does not refresh PageCode; ChangePageStyle does all three.
PageStyleRecord* CStyleTable::GetPageStyleRecord(std::uint16_t key) const {
  CPageStyleBuffer* entry = FindPageStyleByKey(key);
  return entry ? &entry->record : nullptr;
}

// Also the live record: changing Type through it would leave the Type 2 tallies out of step, which
// ChangeStyleFormat avoids.
StyleFormatRecord* CStyleTable::GetStyleFormatRecord(std::uint16_t key) const {
  CStyleEntry* entry = FindStyleFormatByKey(key);
  return entry ? &entry->record : nullptr;
}

// Reserves nothing. Without an allocator, which is the case before the first add and after the
// last removal, the answer is 1. When no key is left, key is set to kNoKey and the result is
// false.
bool CStyleTable::PeekNextPageStyleKey(std::uint16_t& key) const {
  if (!pageStyleKeys_) {
    key = 1;
    return true;
  }
  key = pageStyleKeys_->Peek();
  return key != kNoKey;
}

// An unknown key or kNoKey is ignored without any report.
void CStyleTable::MarkPageStyleUsed(std::uint16_t key) {
  if (CPageStyleBuffer* entry = key == kNoKey ? nullptr : FindPageStyleByKey(key)) entry->used = true;
}

void CStyleTable::MarkStyleFormatUsed(std::uint16_t key) {
  if (CStyleEntry* entry = key == kNoKey ? nullptr : FindStyleFormatByKey(key)) entry->used = true;
}

// A null record or null name leaves that part of the style as it is. With noStepEnd the change
// joins the current undo step, so several changes can be undone together.
int CStyleTable::ModifyPageStyle(CPageStyleBuffer& entry, const PageStyleRecord* record, const std::u16string* name,
                                 bool noStepEnd) {
  if (name && IsNameTooLong(*name)) return 0;
  // Recorded before anything is overwritten, because the undo record is made from the entry's old
  // contents.
  RecordUndo(!noStepEnd, [&](CUndoManager& log) { return RecordPageStyleChangeUndo(log, entry); });
  MarkModified();
  if (name && *name != entry.name) {
    const CPageStyleBuffer* other = FindPageStyleByName(*name);
    if (other && other != &entry) return 0;
    try {
      entry.name = *name;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  if (record) {
    CopyListPageStyleRecord(entry.record, *record);
    entry.record.PageCode = PaperCodeOf(entry.record.PrinterBlock);
  }
  stateFlags_ |= kChanged;
  return 1;
}

int CStyleTable::ChangePageStyle(std::uint16_t key, const PageStyleRecord* record, const std::u16string* name,
                                 bool noStepEnd) {
  CPageStyleBuffer* entry = FindPageStyleByKey(key);
  return entry ? ModifyPageStyle(*entry, record, name, noStepEnd) : 0;
}

// Follows the order of ModifyPageStyle and adds the renaming of references and the Type 2 tallies.
int CStyleTable::ChangeStyleFormat(CStyleEntry* entry, const StyleFormatRecord* record, const std::u16string* name,
                                   bool noStepEnd) {
  if (!entry || (name && IsNameTooLong(*name))) return 0;
  RecordUndo(!noStepEnd, [&](CUndoManager& log) { return RecordStyleFormatChangeUndo(log, *entry); });
  MarkModified();
  if (name && *name != entry->name) {
    const CStyleEntry* other = FindStyleFormatByName(*name);
    if (other && other != entry) return 0;
    // What names the format by its old name follows it.
    if (control_ && IsDocumentTable()) control_->RenameStyleReferences(entry->name, *name);
    try {
      // Assigned after the references were renamed, since that call still needs the old name from
      // the entry.
      entry->name = *name;
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  if (record) {
    // Taken out under the old Type and counted again under the new one. Going from Type 2 to Type
    // 1 lowers the tally by one, while staying at Type 2 leaves it unchanged.
    CountType2(*entry, -1);
    CopyStyleFormatRecord(entry->record, *record);
    // Kept as the stored records have it: the justification follows the line-end type.
    entry->record.Justification = record->LineEndType;
    CountType2(*entry, 1);
  }
  stateFlags_ |= kChanged;
  return 1;
}

int CStyleTable::ChangeStyleFormatByKey(std::uint16_t key, const StyleFormatRecord* record,
                                        const std::u16string* name, bool noStepEnd) {
  return ChangeStyleFormat(FindStyleFormatByKey(key), record, name, noStepEnd);
}

// Removes the entry from the list and passes ownership to the caller; the callers here drop the
// result, which destroys the entry. The index is not checked, so it must come from a successful
// find.
std::unique_ptr<CPageStyleBuffer> CStyleTable::UnlinkPageStyle(std::size_t index) {
  auto entry = std::move(pageStyles_[index]);
  pageStyles_.erase(pageStyles_.begin() + static_cast<std::ptrdiff_t>(index));
  // Written while the entry still names its stores, because the deletion below resets the number
  // of entry 0.
  RecordUndo(true, [&](CUndoManager& log) { return RecordPageStyleRemoveUndo(log, *entry); });
  MarkModified();
  stateFlags_ |= kChanged;
  if (pageStyleKeys_) pageStyleKeys_->Release(entry->key);
  // Entries 1 to 8 keep their stores: the undo record names them, so undoing
  // the removal brings the header and footer texts back. While replaying,
  // entry 0's store was made in the same step and goes with that step's own
  // store record.
  if (!replaying_) DeleteDecorationStores(entry->record.Decorations, 0, 0);
  // An empty list drops its allocator, so the next add creates a fresh one and
  // PeekNextPageStyleKey answers 1 until then.
  if (pageStyles_.empty()) pageStyleKeys_.reset();
  return entry;
}

int CStyleTable::RemovePageStyleByKey(std::uint16_t key) {
  int index = 0;
  if (!FindPageStyleByKey(key, &index)) return 0;
  UnlinkPageStyle(static_cast<std::size_t>(index));
  return 1;
}

int CStyleTable::RemovePageStyleByName(std::u16string_view name) {
  int index = 0;
  if (!FindPageStyleByName(name, &index)) return 0;
  UnlinkPageStyle(static_cast<std::size_t>(index));
  return 1;
}

int CStyleTable::RemoveStyleFormatByKey(std::uint16_t key) {
  int index = 0;
  if (!FindStyleFormatByKey(key, &index)) return 0;
  // The entry is moved out before the erase because the undo record, the key release and the tally
  // still read it.
  auto entry = std::move(styleFormats_[static_cast<std::size_t>(index)]);
  styleFormats_.erase(styleFormats_.begin() + index);
  RecordUndo(true, [&](CUndoManager& log) { return RecordStyleFormatRemoveUndo(log, *entry); });
  MarkModified();
  stateFlags_ |= kChanged;
  if (styleFormatKeys_) styleFormatKeys_->Release(entry->key);
  CountType2(*entry, -1);
  // With no formats left, both tallies are zero by definition and the key allocator starts afresh
  // on the next add.
  if (styleFormats_.empty()) {
    styleFormatKeys_.reset();
    ordinaryType2Count_ = rankType2Count_ = 0;
  }
  return 1;
}

int CStyleTable::RemoveStyleFormatByName(std::u16string_view name) {
  const CStyleEntry* entry = FindStyleFormatByName(name);
  // The key is passed by value, so it outlives the entry, which is destroyed during the removal.
  return entry ? RemoveStyleFormatByKey(entry->key) : 0;
}

// Drops everything without undo records or a modified mark. Unlike a single removal it deletes the
// stores of all decoration entries, and does so before the clear, while the entries still hold the
// store numbers.
void CStyleTable::DestroyPageStyles() {
  for (auto& entry : pageStyles_) DeleteDecorationStores(entry->record.Decorations, 0, kDecorationCount - 1);
  pageStyles_.clear();
  pageStyleKeys_.reset();
}

void CStyleTable::DestroyStyleFormats() {
  styleFormats_.clear();
  styleFormatKeys_.reset();
  ordinaryType2Count_ = rankType2Count_ = 0;
}

// Returns 0 when the page setup is refused or the text of entry 0 cannot be copied, and 1
// otherwise, including when the new style equals the current one. The page setup callback is asked
// only with undo enabled and noStepEnd false.
int CStyleTable::SetDocumentPageStyle(const DocumentPageStyleRecord& record, bool noStepEnd) {
  // Compared first, because the text copy below changes the table's own store, which the
  // comparison may read.
  const bool equal = CompareDocumentPageStyles(document_, record, fonts_, stores_);
  if (undo_ && undo_->IsEnabled()) {
    if (!noStepEnd) {
      // a boundary that cannot be written clears the log; the change goes on
      if (!replaying_) (void)undo_->EndStep();
      if (pageSetupApplier_ && !pageSetupApplier_(record)) return 0;
    }
    // a failed record empties the log itself; the change stands
    (void)RecordDocumentPageStyleUndo(*undo_, document_);
  }
  if (equal) return 1;
  // The table's decoration stores never change identity: entry 0's text is
  // copied into the table's own store, and a style whose text cannot be
  // copied is not taken.
  if (stores_ &&
      CopyTextStoreByNumber(document_.Decorations[0].StoreNumber, record.Decorations[0].StoreNumber, *stores_) != 1) {
    return 0;
  }
  // Must be worked out before document_ is overwritten, as the old settings are gone afterwards.
  const bool footnotesChanged = FootnoteSettingsDiffer(document_, record);
  MarkModified();
  stateFlags_ |= kChanged;

  // The store numbers are set aside and put back around the whole-record assignment. If entry 3
  // has store 12 here and store 40 in the new record, it ends with store 12 and the new record's
  // other fields.
  PageDecorationEntry kept[kDecorationCount];
  std::copy(std::begin(document_.Decorations), std::end(document_.Decorations), std::begin(kept));
  // TenthStore is kept in the same way as the nine or so entry numbers are: the table's own value
  // survives the assignment.
  const std::uint16_t tenth = document_.TenthStore;
  document_ = record;
  for (int i = 0; i < kDecorationCount; ++i) document_.Decorations[i].StoreNumber = kept[i].StoreNumber;
  document_.TenthStore = tenth;

  // Recomputed from the new printer block, replacing the code that came with the record.
  document_.PageCode = PaperCodeOf(document_.PrinterBlock);
  // The printer's name reaches the file's properties when it is written.
  ApplyDocumentDefaultFont();
  // Footnotes numbered by the old position or numbering are numbered again.
  if (footnotesChanged && IsDocumentTable()) control_->MarkFootnoteLinksForRenumber();
  return 1;
}

}  // namespace mavo::ovmavo
