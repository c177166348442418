/*
 * Fills a document's page style from the settings, makes the text stores of its decorations and
 * answers which store or entry serves a style key. Initialising and resetting both bind the
 * control, fill the record, read fonts over it and then make stores; a reset first deletes the old
 * stores through the numbers still held in the records. Costly texts wait: bits in stateFlags_
 * mark them pending, and GetPageDecoStore clears a bit and does the work when a store is
 * requested. Work that writes settings texts or renews fields goes through Quietly, so it leaves
 * no undo and no modified mark.
 */
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/document_default_font.h"

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/key_allocator.h"
#include "editor-control/attributes/style_undo.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/print/print_manager.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <span>

namespace mavo::ovmavo {
namespace {

constexpr int kPageDecorationStoreKind = 2;
// The page setup's page-number text: one page-number field that shows the
// document's format with the page's number.
constexpr std::uint16_t kPageNumberFieldKind = 53;
constexpr std::uint32_t kPageNumberFieldFlags = 0x0190048D;
// Third unit of the payload with which SetPageNumberField inserts the field.
constexpr char16_t kPageNumberFormatMode = 2;
constexpr std::uint16_t kVisiblePart = 0x1;
constexpr std::u16string_view kPageNumberKeyword = u"%P";
constexpr std::uint32_t kModifiedBits = 0xC0000000u;  // document state bits 30-31
// Entries 1 to 8 are the ones LoadDecoDefaults fills; entry 0, the page number, is handled apart
// from them.
constexpr int kFirstSideEntry = 1;
constexpr int kLastSideEntry = 8;
// The unit code of the margins, which the decoration settings carry.
constexpr int kMarginUnit = 1;

// Mode byte of a decoration entry.
constexpr std::uint8_t kDecorationOff = 0;
constexpr std::uint8_t kDecorationOn = 1;
constexpr std::uint8_t kDecorationOddPages = 2;
constexpr std::uint8_t kDecorationEvenPages = 3;

// The decoration texts whose fields are renewed: the odd and even tops and bottoms.
constexpr int kRenewedEntries[] = {1, 2, 5, 6};

std::u16string StoreText(CTextStore& store) {
  // Count() is one more than the length of the text, so an empty store counts 1 and gives an empty
  // string here.
  std::u16string text(static_cast<std::size_t>(store.Count() - 1), u'\0');
  // the store's whole text; the count is known
  if (!text.empty()) static_cast<void>(store.ReadUnits(0, static_cast<std::int32_t>(text.size()), text.data()));
  return text;
}

void ReadFontSet(CFontTable* fonts, FontSetKind kind, std::uint16_t& a, std::uint16_t& b, std::uint16_t& c,
                 std::uint16_t& d) {
  // Seeded with the caller's present values, because a setting that is absent leaves the array as
  // it is and the values are then copied back unchanged.
  std::uint16_t set[4] = {a, b, c, d};
  // a setting that is not there keeps the default set
  static_cast<void>(ReadDocumentFontSet(fonts, kFontSetPrefix[static_cast<int>(kind)], set, kind));
  a = set[0];
  b = set[1];
  c = set[2];
  d = set[3];
}

}  // namespace

// These constructors and destructors are defined here because the header only forward-declares the
// group list types, and a unique_ptr needs the complete type where it destroys its object.
CPageStyleBuffer::CPageStyleBuffer() = default;
CPageStyleBuffer::~CPageStyleBuffer() = default;
CStyleEntry::CStyleEntry() = default;
CStyleEntry::~CStyleEntry() = default;

CStyleTable::CStyleTable() = default;

CStyleTable::~CStyleTable() { DestroyContents(); }

// Frees the entries and key allocators but deletes no text store, since the store numbers are
// plain values in the records. Whoever still needs the decoration stores gone must delete them
// first, as ResetStyleTable does.
void CStyleTable::DestroyContents() {
  styleFormats_.clear();
  styleFormatKeys_.reset();
  pageStyles_.clear();
  pageStyleKeys_.reset();
  documentWholeGroups_.reset();
  documentGroupTails_.reset();
  ordinaryType2Count_ = rankType2Count_ = 0;
}

void CStyleTable::Quietly(const std::function<void()>& f) {
  // Both states are taken before f runs, since f's edits of the texts may change them.
  const std::uint32_t before = control_ ? control_->GetDocumentStateFlags() : 0;
  const bool wasModified = control_ && control_->IsControlModified();
  if (undo_) undo_->EnableUndoStorage(false);
  f();
  if (undo_) undo_->EnableUndoStorage(true);
  if (control_) {
    const std::uint32_t after = control_->GetDocumentStateFlags();
    // Only bits 30 and 31 come from before; all other bits keep what f made of them. With before
    // 0x80000000 and after 0x40000005 the result is 0x80000005.
    control_->SetDocumentStateFlags((after & ~kModifiedBits) | (before & kModifiedBits));
    // Texts taken from the defaults are no change of the user's.
    control_->SetControlModified(wasModified);
  }
}

bool CStyleTable::ReadStyleDefaults(TextStoreOwner* control, CFontTable* fonts) {
  return ReadStyleDefaults(control, fonts, control ? control->GetTextStoreTable() : nullptr);
}

// The store table is passed in, not asked from the control, so a control that cannot hand it out
// yet can still be bound. Without a control there is no undo log either.
void CStyleTable::BindControl(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores) {
  control_ = control;
  undo_ = control ? control->GetUndoManager() : nullptr;
  stores_ = stores;
  fonts_ = fonts;
}

// Needs a filled document_, whose fonts serve as the defaults, and must run before
// ApplyDocumentDefaultFont, which derives the control's font from the result.
void CStyleTable::ReadFontSets() {
  DocumentPageStyleRecord& d = document_;
  ReadFontSet(fonts_, FontSetKind::kDocument, d.JapaneseFont, d.KanaFont, d.RomanFont, d.NumericFont);
  PageFormatRecord& f = d.FormatPart;
  ReadFontSet(fonts_, FontSetKind::kFootnote, f.JapaneseFont, f.KanaFont, f.RomanFont, f.NumericFont);
  PageDecorationEntry& p = d.Decorations[kPageNumberEntry];
  ReadFontSet(fonts_, FontSetKind::kPageNumber, p.JapaneseFont, p.KanaFont, p.RomanFont, p.NumericFont);
}

void CStyleTable::ApplyDocumentDefaultFont() {
  // A table not marked as the document's leaves the control's font alone.
  if (!control_ || !IsDocumentTable()) return;
  control_->ApplyDocumentDefaultFont(DocumentDefaultFontOf(document_));
}

bool CStyleTable::ReadStyleDefaults(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores) {
  BindControl(control, fonts, stores);
  if (!ReadDocumentPageStyle(document_)) InitPageStyleRecord(document_, true, false, false);
  ReadFontSets();
  ApplyDocumentDefaultFont();
  stateFlags_ = 0;
  ordinaryType2Count_ = rankType2Count_ = 0;

  DocumentPageStyleRecord& d = document_;
  // The tenth store has a bare number in the record and no entry, so a temporary entry carries it
  // through the helper that works on entries.
  PageDecorationEntry tenth{};
  const bool made = CreatePageDecoStores(&tenth, stores_, 1);
  // Stored before the check, so the record names the tenth store even when the exception follows.
  d.TenthStore = tenth.StoreNumber;
  if (!made || !CreatePageDecoStores(d.Decorations, stores_, kDecorationCount)) throw std::bad_alloc();
  if (control_) control_->MarkFootnoteLinksForRenumber();
  ReadIndentTabDefaults(d);
  // The page-number text is not written now; the first GetPageDecoStore call for entry 0 writes
  // it.
  stateFlags_ = kDefaultDecorationTextPending;
  rankCount_ = kInitialRankCount;
  return true;
}

int CStyleTable::ResetStyleTable(TextStoreOwner* control, CFontTable* fonts, CTextStoreTable* stores) {
  BindControl(control, fonts, stores);
  std::uint16_t kept[kDocumentStoreCount];
  // The old store numbers are set aside while the record is filled anew and put back afterwards.
  // They are the only way DeleteAllDecorationStores finds the old document's stores.
  GetDecorationStores(kept);
  if (!ReadDocumentPageStyle(document_)) ResetDocumentPageStyle(document_);
  PutDecorationStores(kept);
  // Derived from the printer block just filled in: paper number 9 gives code 19, and a block
  // naming no paper gives 0.
  document_.PageCode = PaperCodeOf(document_.PrinterBlock);
  ReadFontSets();
  ApplyDocumentDefaultFont();
  // Must come before the lists are emptied, because the page styles' records hold their store
  // numbers. On failure both lists still stand, while the document record is already the new one.
  if (!DeleteAllDecorationStores()) return 0;
  DestroyPageStyles();
  DestroyStyleFormats();
  // Groups kept from the old document's page style are not the new one's.
  documentWholeGroups_.reset();
  documentGroupTails_.reset();

  PageDecorationEntry tenth{};
  const bool made = CreatePageDecoStores(&tenth, stores_, 1);
  document_.TenthStore = tenth.StoreNumber;
  if (!made || !CreatePageDecoStores(document_.Decorations, stores_, kDecorationCount)) return 0;
  // The page-number entry takes its text when first asked (flag 0x8 below).
  if (LoadDecoDefaults(0) != 1) return 0;
  stateFlags_ = 0;
  ordinaryType2Count_ = rankType2Count_ = 0;
  ReadIndentTabDefaults(document_);
  stateFlags_ = kDefaultDecorationTextPending;
  return 1;
}

// Slots 0 to 8 hold the decoration entries in order and the last slot the tenth store;
// PutDecorationStores relies on the same layout.
void CStyleTable::GetDecorationStores(std::uint16_t (&out)[kDocumentStoreCount]) const {
  for (int i = 0; i < kDecorationCount; ++i) out[i] = document_.Decorations[i].StoreNumber;
  out[kDecorationCount] = document_.TenthStore;
}

void CStyleTable::PutDecorationStores(const std::uint16_t (&in)[kDocumentStoreCount]) {
  for (int i = 0; i < kDecorationCount; ++i) document_.Decorations[i].StoreNumber = in[i];
  document_.TenthStore = in[kDecorationCount];
}

// Static, so it works on any record and saves the store numbers itself. They go back after
// InitPageStyleRecord, which starts the whole record afresh.
void CStyleTable::ResetDocumentPageStyle(DocumentPageStyleRecord& record) {
  std::uint16_t kept[kDocumentStoreCount];
  for (int i = 0; i < kDecorationCount; ++i) kept[i] = record.Decorations[i].StoreNumber;
  kept[kDecorationCount] = record.TenthStore;
  InitPageStyleRecord(record, true, false, false);
  for (int i = 0; i < kDecorationCount; ++i) record.Decorations[i].StoreNumber = kept[i];
  record.TenthStore = kept[kDecorationCount];
  platform::DefaultPaper(std::span<std::uint8_t, kPrinterBlockSize>(record.PrinterBlock));
}

bool CStyleTable::DeleteAllDecorationStores() {
  PageDecorationEntry tenth{};
  tenth.StoreNumber = document_.TenthStore;
  bool all = DeleteDecorationStores(&tenth, stores_, 1);
  document_.TenthStore = tenth.StoreNumber;
  // The call stands left of && so that it runs even after an earlier failure; the other way round,
  // one refused store would leave all later ones undeleted.
  all = DeleteDecorationStores(document_.Decorations, stores_, kDecorationCount) && all;
  for (auto& style : pageStyles_) {
    all = DeleteDecorationStores(style->record.Decorations, stores_, kDecorationCount) && all;
  }
  return all;
}

// Entries without a store are skipped. The answer counts only what this call added: 3 numbers
// before and 12 after give 9. Any mode but 0 leaves out untouched.
std::int32_t CStyleTable::CollectPageDecoStores(std::vector<std::uint16_t>& out, int mode) const {
  if (mode != 0) return 0;
  const std::size_t before = out.size();
  auto collect = [&](const PageDecorationEntry* entries) {
    for (int i = 0; i < kDecorationCount; ++i) {
      if (entries[i].StoreNumber != kNoTextStore) out.push_back(entries[i].StoreNumber);
    }
  };
  collect(document_.Decorations);
  for (const auto& style : pageStyles_) collect(style->record.Decorations);
  return static_cast<std::int32_t>(out.size() - before);
}

// Deletes nothing; it only clears the numbers, so that none of them points at a store that no
// longer exists or at a later one with the same number.
void CStyleTable::ForgetDecorationStores() {
  document_.TenthStore = kNoTextStore;
  for (auto& entry : document_.Decorations) entry.StoreNumber = kNoTextStore;
  for (auto& style : pageStyles_) {
    for (auto& entry : style->record.Decorations) entry.StoreNumber = kNoTextStore;
  }
}

int CStyleTable::GetDocumentPageStyle(DocumentPageStyleRecord& out) const {
  out = document_;
  return 1;
}

int CStyleTable::GetDocumentPageStyleListForm(PageStyleRecord& out, bool withTexts) const {
  return MakeListFormPageStyle(document_, out, control_, withTexts);
}

// Overwrites the numbers the entries hold without deleting those stores, so old stores must be
// deleted beforehand. A failure does not end the loop: every entry finishes with either a new
// store or kNoTextStore.
bool CStyleTable::CreatePageDecoStores(PageDecorationEntry* entries, CTextStoreTable* stores, int n) {
  bool all = true;
  for (int i = 0; i < n; ++i) {
    std::uint16_t number = kNoTextStore;
    CTextStore* store = nullptr;
    if (!stores || !stores->CreateStore(kPageDecorationStoreKind, number, store)) {
      number = kNoTextStore;
      all = false;
    }
    entries[i].StoreNumber = number;
  }
  return all;
}

bool CStyleTable::SetStoreText(std::uint16_t number, const std::u16string& text) {
  CTextStore* store = nullptr;
  if (!stores_ || !stores_->GetStore(number, store) || !store) return false;
  // An equal text counts as success without touching the store.
  if (StoreText(*store) == text) return true;
  std::int32_t old = store->Count() - 1;
  if (old == 0 && text.empty()) return true;
  if (old == 0) {
    // Insertion and deletion answer how many units they handled, so anything but the full length
    // counts as failure.
    return store->InsertUnitsDefault(0, static_cast<std::int32_t>(text.size()), text.data()) ==
           static_cast<std::int32_t>(text.size());
  }
  if (text.empty()) return store->DeleteUnits(0, old) == old;
  return store->ReplaceDefault(0, old, static_cast<std::int32_t>(text.size()), text.data());
}

void CStyleTable::PrepareDefaultDecorationText() {
  // Cleared before the work, so the text is tried once; a store that refuses is not tried again on
  // later requests.
  stateFlags_ &= ~kDefaultDecorationTextPending;
  Quietly([this] {
    const std::u16string text = ReadPageNumberText();
    // Entry 0's own store gets the bare format text and the tenth store the field that shows it.
    // When the first refuses, the field is not made.
    if (!SetStoreText(document_.Decorations[kPageNumberEntry].StoreNumber, text)) return;
    // defaults from the settings: a store that refuses keeps its text
    static_cast<void>(SetPageNumberField(document_.TenthStore, text));
  });
}

bool CStyleTable::SetPageNumberField(std::uint16_t number, const std::u16string& format) {
  CTextStore* store = nullptr;
  if (!stores_ || !stores_->GetStore(number, store) || !store) return false;
  const std::int32_t old = store->Count() - 1;
  if (old > 0 && store->DeleteUnits(0, old) != old) return false;
  // The field is as wide as its format's characters, in tenths of a character.
  constexpr std::int32_t kTenths = 10;
  // Counts the bytes of the converted text, so a double-byte character counts twice: 3 bytes give
  // 30. The cap comes before the narrowing; without it 6,554 bytes, or 65,540 tenths, would wrap
  // to 4.
  const auto width = static_cast<std::uint16_t>(
      std::min<std::size_t>(platform::UnicodeToAnsi(format).size() * kTenths, 0xFFFF));
  const char16_t payload[] = {0, 0, kPageNumberFormatMode};
  ElementHeader field(store);
  std::int32_t length = 0;
  std::int32_t delta = 0;
  // The order matters: the parts can be set only once the field exists at position 0. Part 0 takes
  // the visible format, part 1 the keyword, and the first failing step skips the rest.
  return field.Insert(0, kPageNumberFieldKind, kPageNumberFieldFlags, width, payload, static_cast<std::int32_t>(std::size(payload)), nullptr,
                      length) &&
         field.SetPart(0, kVisiblePart, format.data(), static_cast<std::int32_t>(format.size()), nullptr, delta) &&
         field.SetPart(1, 0, kPageNumberKeyword.data(), static_cast<std::int32_t>(kPageNumberKeyword.size()), nullptr,
                       delta);
}

bool CStyleTable::RenewDecorationFields(const PageDecorationEntry* entries) {
  // Without a renewer this counts as success, so the caller goes on to the next style.
  if (!renewer_) return true;
  for (int i : kRenewedEntries) {
    if (!renewer_(entries[i].StoreNumber, i)) return false;
  }
  return true;
}

std::uint16_t CStyleTable::GetPageDecoStore(std::uint16_t key, int index) {
  if (stateFlags_ & kDecorationFieldsPending) {
    // Cleared first, so a renewer that itself asks for a store here does not start the renewal
    // again. The pass covers the document and every page style and ends at the first refusal.
    stateFlags_ &= ~kDecorationFieldsPending;
    Quietly([this] {
      if (!RenewDecorationFields(document_.Decorations)) return;
      for (const auto& style : pageStyles_) {
        if (!RenewDecorationFields(style->record.Decorations)) return;
      }
    });
  }
  if (index < 0 || index >= kDecorationCount) return kNoTextStore;
  // The key plays no part for entry 0: every page style shares the document's tenth store, which
  // holds the field, not the store of Decorations[0].
  if (index == kPageNumberEntry) {
    if (stateFlags_ & kDefaultDecorationTextPending) PrepareDefaultDecorationText();
    return document_.TenthStore;
  }
  if (key == 0 || key == kNoKey) return document_.Decorations[index].StoreNumber;
  const CPageStyleBuffer* style = FindPageStyleByKey(key);
  return style ? style->record.Decorations[index].StoreNumber : kNoTextStore;
}

int CStyleTable::LoadDecoDefaults(int mode) {
  // Mode 1 renews the fields of all eight side entries, not just the four of
  // RenewDecorationFields. With no renewer the loop does not run and the answer is 1.
  if (mode == 1) {
    int renewed = 1;
    Quietly([&] {
      for (int i = kFirstSideEntry; i <= kLastSideEntry && renewer_; ++i) {
        if (!renewer_(document_.Decorations[i].StoreNumber, i)) {
          renewed = 0;
          return;
        }
      }
    });
    return renewed;
  }
  if (mode != 0) return 0;
  PageDecoCommonInfo common;
  // No common settings means nothing to apply, which is success.
  if (!ReadPageDecoCommonInfo(common)) return 1;
  document_.PageUnits[kMarginUnit] = common.decorationMode;
  int result = 1;
  Quietly([&] {
    // Carries the on or off state from each odd entry to the even entry after it, so the ascending
    // order of the loop matters.
    bool lastOddEnabled = false;
    for (int i = kFirstSideEntry; i <= kLastSideEntry; ++i) {
      PageDecorationEntry& entry = document_.Decorations[i];
      entry.DecoSwitch1 = common.commonFlag;
      entry.DecoSwitch2 = common.differentOddEven;
      if (entry.StoreNumber == kNoTextStore) {
        result = 0;
        return;
      }
      const bool odd = i % 2 == 1;
      // Starting value, kept when no settings are read for the entry: an odd entry keeps its
      // present state, an even one follows its odd partner.
      bool enabled = odd ? entry.OnFlag != kDecorationOff : lastOddEnabled;
      HeaderFooterInfo info;
      bool textRead = true;
      // Even entries have settings of their own only when odd and even pages differ. Otherwise
      // their distance, alignment and text stay as they are.
      if ((common.differentOddEven || odd) &&
          ReadHeaderFooterInfo(document_defaults::kEntrySubkeys[i - 1], info, textRead)) {
        // -1 stands for a value not given and leaves the entry's own.
        if (info.distance != -1) entry.Distance = info.distance;
        if (info.value3 != -1) entry.DecoValue3 = info.value3;
        entry.Alignment = info.alignment;
        enabled = info.enabled != 0;
        // defaults from the settings: a store that refuses keeps its text
        if (textRead) static_cast<void>(SetStoreText(entry.StoreNumber, info.text));
      }
      if (odd) lastOddEnabled = enabled;
      // With entry 1 enabled and pages alike, entries 1 and 2 both get mode 1. When odd and even
      // differ and both are enabled, entry 1 gets 2 and entry 2 gets 3.
      if (!enabled) {
        entry.OnFlag = kDecorationOff;
      } else if (!common.differentOddEven) {
        entry.OnFlag = kDecorationOn;
      } else {
        entry.OnFlag = odd ? kDecorationOddPages : kDecorationEvenPages;
      }
    }
  });
  return result;
}

// Resolves index in place: -1 with a decoration text whose word3 is 5 becomes 5. Entry 0 is read
// from the document even when own is given, as is every entry when own is null.
const PageDecorationEntry* CStyleTable::DecoEntryOf(const TextId& text, const PageStyleRecord* own, int& index) const {
  if (index == -1) index = text.kind == TextId::kPageDecoration ? text.word3 : kFirstSideEntry;
  if (index < 0 || index >= kDecorationCount) return nullptr;
  return own && index != kPageNumberEntry ? &own->Decorations[index] : &document_.Decorations[index];
}

std::int32_t CStyleTable::GetDecoMode(const TextId& text, const PageStyleRecord* own, int index) const {
  const PageDecorationEntry* entry = DecoEntryOf(text, own, index);
  // 0 is also kDecorationOff, so an index out of range reads as a decoration that is off.
  return entry ? entry->OnFlag : 0;
}

std::int32_t CStyleTable::GetDecoPlacement(const TextId& text, const PageStyleRecord* own, int index) const {
  const PageDecorationEntry* entry = DecoEntryOf(text, own, index);
  return entry ? entry->PlacementCode : 0;
}

std::int32_t CStyleTable::GetDecoCommonFlag(const TextId& text, const PageStyleRecord* own, int index) const {
  const PageDecorationEntry* entry = DecoEntryOf(text, own, index);
  return entry ? entry->DecoSwitch1 : 0;
}

// The first entry with the key wins, and index is written only on a match. The table keeps
// ownership; the pointer survives later appends, because the list moves only its unique_ptrs, and
// ends with the entry's removal.
CPageStyleBuffer* CStyleTable::FindPageStyleByKey(std::uint16_t key, int* index) const {
  for (std::size_t i = 0; i < pageStyles_.size(); ++i) {
    if (pageStyles_[i]->key != key) continue;
    if (index) *index = static_cast<int>(i);
    return pageStyles_[i].get();
  }
  return nullptr;
}

CStyleEntry* CStyleTable::FindStyleFormatByKey(std::uint16_t key, int* index) const {
  for (std::size_t i = 0; i < styleFormats_.size(); ++i) {
    if (styleFormats_[i]->key != key) continue;
    if (index) *index = static_cast<int>(i);
    return styleFormats_[i].get();
  }
  return nullptr;
}

// A null entry is ignored. The key is neither checked for duplicates nor reported to the key
// allocator; with a key used twice, FindPageStyleByKey finds the earlier entry.
void CStyleTable::AppendLoadedPageStyle(std::unique_ptr<CPageStyleBuffer> entry) {
  if (entry) pageStyles_.push_back(std::move(entry));
}

// Leaves the type-2 counters and the key allocator as they are.
void CStyleTable::AppendLoadedStyleFormat(std::unique_ptr<CStyleEntry> entry) {
  if (entry) styleFormats_.push_back(std::move(entry));
}

int CStyleTable::ReplayUndo(CUndoManager& log, std::uint32_t type) { return ReplayStyleUndo(*this, log, type); }

}  // namespace mavo::ovmavo
