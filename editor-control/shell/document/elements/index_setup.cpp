/*
 * Answers macros on the index entry list and its table settings, and hands the same data to the
 * index table builder as plain structs. Macro puts land in member fields, and the Read methods
 * copy them out when a table is made. CIndexEntries mirrors the entry chain of the document's
 * page-index table: RebuildEntries walks the chain into counted objects, and FollowTable repeats
 * that when the table's generation has moved on. Choosing a source or sorting changes the table
 * first and rebuilds afterwards, since the walk reads whatever source and order the table then
 * has. The rows at the end bind macro names to these methods.
 */
#include "editor-control/shell/document/elements/index_setup.h"

#include <algorithm>
#include <optional>
#include <new>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/collection_enumerator.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/elements/index_entry.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/docfile/partial_transfer.h"
#include "editor-control/model/document_model.h"
#include "platform/macro/macro_records.h"

namespace mavo::ovmavo {

namespace {

// The order must follow CIndexFirstLetter::Text, because the constructor copies slot by slot and
// ReadHeadings picks by that enum. The last slot is the style sheet name, not a heading text.
constexpr const char16_t* kFirstLetterDefaults[CIndexFirstLetter::kTextCount] = {u"%あ",  u"%Ａ",    u"数字",
                                                                                 u"記号", u"その他", u""};

// The fields are 16 bits wide: a put keeps the low half instead of raising an overflow.
std::int16_t To16(const automation::MacroValue& v) { return static_cast<std::int16_t>(v.ToLong()); }

// Gives up one reference and clears the pointer, so a second call on the same slot does nothing.
// The object itself may live on while someone else holds a reference to it.
template <class T>
void Release(T*& object) {
  if (object) object->ExternalRelease();
  object = nullptr;
}

}  // namespace

// ---- ILeaderFormat --------------------------------------------------------------------

CLeaderFormat::CLeaderFormat(const CVantorControl& control) : CDocumentChild(&LeaderFormatClassInfo(), control) {}

// The color alone uses all 32 bits. Narrowing the other fields loses nothing, because they start
// small and MemberPutField stores them through To16.
template <int K>
void CLeaderFormat::MemberGetField(Args&, Value& result) {
  K == kColor ? result.SetLong(fields_[K]) : result.SetShort(static_cast<std::int16_t>(fields_[K]));
}

// The wide color is kept whole; the other fields are cut to 16 bits before they are widened again
// into the shared array, so the getter gives back exactly what is stored.
template <int K>
void CLeaderFormat::MemberPutField(Args& args, Value&) {
  const automation::MacroValue& v = panes::LastArg(args);
  fields_[K] = K == kColor ? v.ToLong() : To16(v);
}

// ---- IIndexWord -----------------------------------------------------------------------

CIndexWord::CIndexWord(const CVantorControl& control, int index)
    : CDocumentChild(&IndexWordClassInfo(), control), index_(index), leader_(new CLeaderFormat(control)) {}

// Drops only this word's own reference to the leader format.
CIndexWord::~CIndexWord() { Release(leader_); }

// K is fixed at compile time by the class table below, so no index needs a range check here.
template <int K>
void CIndexWord::MemberGetField(Args&, Value& result) {
  result.SetShort(fields_[K]);
}

template <int K>
void CIndexWord::MemberPutField(Args& args, Value&) {
  fields_[K] = To16(panes::LastArg(args));
}

// Fills a plain copy for the table builder, so later puts do not reach a struct already read. Of
// the leader, kind goes to first, position to second and color to value; the option code is not
// passed on. Narrowing kind and position is lossless, as they were stored through To16.
void CIndexWord::ReadFormat(IndexWordFormat& out) const {
  out.pageNumbers = fields_[kPageNumbers];
  out.pageNumberSize = fields_[kPageNumberSize];
  out.leftMargin = fields_[kLeftMargin];
  out.styleSheetName = styleSheetName_;
  out.leader.first = static_cast<std::int16_t>(leader_->FieldAt(CLeaderFormat::kKind));
  out.leader.second = static_cast<std::int16_t>(leader_->FieldAt(CLeaderFormat::kPosition));
  out.leader.value = leader_->FieldAt(CLeaderFormat::kColor);
}

void CIndexWord::MemberGetStyleSheetName(Args&, Value& result) { panes::SetText(result, styleSheetName_); }

void CIndexWord::MemberPutStyleSheetName(Args& args, Value&) { styleSheetName_ = panes::ArgText(panes::LastArg(args)); }

void CIndexWord::MemberGetLeaderFormat(Args&, Value& result) { panes::SetObjectResult(result, *leader_); }

// ---- IIndexWords ----------------------------------------------------------------------

CIndexWords::CIndexWords(const CVantorControl& control) : CDocumentChild(&IndexWordsClassInfo(), control) {
  try {
    // The array starts out all null, so if the second word cannot be made the handler releases the
    // first and passes over the empty slot.
    for (int i = 0; i < kWordCount; ++i) words_[i] = new CIndexWord(control, i);
  } catch (const std::bad_alloc&) {
    // The destructor does not run for an object whose constructor throws, so the words made so far
    // must be released here before the exception goes on.
    for (CIndexWord*& w : words_) Release(w);
    throw;
  }
}

CIndexWords::~CIndexWords() {
  for (CIndexWord*& w : words_) Release(w);
}

void CIndexWords::MemberGetCount(Args&, Value& result) {
  Context c;
  // Without a control the result stays as it was handed in, which is how the members here answer
  // when they have nothing to give.
  if (!Resolve(c)) return;
  // The index words describe the page-index table: make sure it exists.
  if (CDocumentModel* model = c.control->GetDocumentModel()) model->GetPageIndexLinks(0);
  // The answer is the fixed number of words, whatever the table holds.
  result.SetShort(kWordCount);
}

void CIndexWords::MemberNewEnum(Args&, Value& result) { AnswerCollectionEnum(*this, result); }

// Macro indexes start at 1 and GetWordAt at 0: 1 gives words_[0], 2 gives words_[1]. For 3
// GetWordAt returns null and the result is left alone.
void CIndexWords::MemberItem(Args& args, Value& result) {
  const std::int32_t index = panes::IndexArg(panes::LastArg(args));
  if (index < 1) return;
  if (CIndexWord* word = GetWordAt(index - 1)) panes::SetObjectResult(result, *word);
}

// ---- IFirstLetter ---------------------------------------------------------------------

CIndexFirstLetter::CIndexFirstLetter(const CVantorControl& control) : CDocumentChild(&FirstLetterClassInfo(), control) {
  for (int k = 0; k < kTextCount; ++k) texts_[k] = kFirstLetterDefaults[k];
}

// Copies the settings into the builder's struct. With the switch at 1 the sort order decides:
// order 1 gives headings, order 0 gives none. With the switch at 0 there are none for either
// order.
void CIndexFirstLetter::ReadHeadings(std::int16_t sortOrder, IndexHeadingSetup& out) const {
  out.headings = hasFirstLetter_ == 1 ? sortOrder != 0 : hasFirstLetter_ != 0;
  out.arrangement = arrangement_;
  out.kana = texts_[kKana];
  out.alphabet = texts_[kAlphabet];
  out.numeral = texts_[kNumeral];
  out.symbol = texts_[kSymbol];
  out.other = texts_[kOtherCode];
  out.styleSheetName = texts_[kStyleSheet];
}

void CIndexFirstLetter::MemberGetHasFirstLetter(Args&, Value& result) { result.SetBool(hasFirstLetter_ != 0); }

// A true value is stored as 1, the setting under which ReadHeadings also looks at the sort order.
void CIndexFirstLetter::MemberPutHasFirstLetter(Args& args, Value&) {
  hasFirstLetter_ = panes::LastArg(args).ToBool() ? 1 : 0;
}

void CIndexFirstLetter::MemberGetArrangement(Args&, Value& result) { result.SetShort(arrangement_); }

void CIndexFirstLetter::MemberPutArrangement(Args& args, Value&) { arrangement_ = To16(panes::LastArg(args)); }

// One array holds the heading texts and the style sheet name, so this pair of templates serves
// them all, with K chosen in the class table.
template <int K>
void CIndexFirstLetter::MemberGetText(Args&, Value& result) {
  panes::SetText(result, texts_[K]);
}

template <int K>
void CIndexFirstLetter::MemberPutText(Args& args, Value&) {
  texts_[K] = panes::ArgText(panes::LastArg(args));
}

// ---- IIndexTableSetup -----------------------------------------------------------------

CIndexTableSetup::CIndexTableSetup(const CVantorControl& control)
    : CDocumentChild(&IndexTableSetupClassInfo(), control) {
  // Both children are made here, so a finished setup has non-null pointers. If the second fails,
  // the first is released in the handler, since the destructor would not run; Release ignores the
  // one never made.
  try {
    firstLetter_ = new CIndexFirstLetter(control);
    words_ = new CIndexWords(control);
  } catch (const std::bad_alloc&) {
    Release(firstLetter_);
    Release(words_);
    throw;
  }
}

CIndexTableSetup::~CIndexTableSetup() {
  Release(firstLetter_);
  Release(words_);
}

template <int K>
void CIndexTableSetup::MemberGetField(Args&, Value& result) {
  result.SetShort(fields_[K]);
}

template <int K>
void CIndexTableSetup::MemberPutField(Args& args, Value&) {
  fields_[K] = To16(panes::LastArg(args));
}

void CIndexTableSetup::MemberGetFirstLetter(Args&, Value& result) { panes::SetObjectResult(result, *firstLetter_); }

void CIndexTableSetup::MemberGetIndexWords(Args&, Value& result) { panes::SetObjectResult(result, *words_); }

// ---- IIndexEntries --------------------------------------------------------------------

namespace {

// Finds the table afresh at each call through the control and its model; null when either is gone.
// The callers keep the pointer for one call only and test it before use.
CPageIndexLinkTable* PageIndexTable(const CDocumentChild& child) {
  CDocumentChild::Context c;
  CDocumentModel* model = child.Resolve(c) ? c.control->GetDocumentModel() : nullptr;
  return model ? model->GetPageIndexLinks(0) : nullptr;
}

// The file the table names, through the partial transfer of its format: a
// document file gives the index entries it keeps, a plain file is read as an
// index text file, an older generation's through the old-version reader. A
// file that cannot be read leaves the file entries as they were.
void LoadFileSource(CPageIndexLinkTable& table, const std::u16string& password) {
  PartialData data;
  data.indexEntries = &table;
  CPartialTransfer transfer(data);
  // AddFromFile without a second argument keeps an empty password, which is passed on as no
  // password at all.
  const std::optional<std::u16string> given = password.empty() ? std::nullopt : std::optional(password);
  // the member answers nothing; a refused file shows as no entries of its own
  static_cast<void>(transfer.Load(table.IndexFilePath(), given, partial_kind::kIndexEntries, 0));
}

}  // namespace

CIndexEntries::CIndexEntries(const CVantorControl& control) : CDocumentChild(&IndexEntriesClassInfo(), control) {}

// Only the list's own references are dropped, so an entry or a setup that a macro still holds
// survives the collection.
CIndexEntries::~CIndexEntries() {
  ReleaseEntries();
  Release(setup_);
}

void CIndexEntries::ReleaseEntries() {
  for (CIndexEntry*& entry : entries_) Release(entry);
  entries_.clear();
}

// Made at the first call that can reach the control. A failure leaves setup_ null, so a later call
// tries again, and callers must test the result.
CIndexTableSetup* CIndexEntries::GetTableSetup() {
  Context c;
  if (!setup_ && Resolve(c)) {
    try {
      setup_ = new CIndexTableSetup(*c.control);
    } catch (const std::bad_alloc&) {
      setup_ = nullptr;
    }
  }
  return setup_;
}

void CIndexEntries::MemberGetIndexTableSetup(Args&, Value& result) {
  if (CIndexTableSetup* setup = GetTableSetup()) panes::SetObjectResult(result, *setup);
}

// Moves the old list aside, walks the table's chain from its head and fills entries_ anew,
// matching by entry number. With keepPages, an old list 3, 5, 8 and a chain 3, 9, 5 give the old
// objects 3 and 5 with a new 9 between them, and 8 is released. New entries have no page numbers
// and are enabled, so a rebuild without keepPages also undoes SetEnabledAt. Without a table the
// list ends up empty.
void CIndexEntries::RebuildEntries(bool keepPages) {
  std::vector<CIndexEntry*> kept;
  kept.swap(entries_);
  Context c;
  CPageIndexLinkTable* table = Resolve(c) ? PageIndexTable(*this) : nullptr;
  if (table) {
    // Entries of a document replaced since keep nothing of the old one's.
    if (table->Generation() != builtFrom_) keepPages = false;
    // Recorded before the walk, so a chain that ends early still counts as built and FollowTable
    // does not rebuild at every call.
    builtFrom_ = table->Generation();
    const IndexEntryLists& lists = table->Lists();
    const int source = lists.CurrentList();
    std::int16_t id = lists.Head(source).first;
    IndexEntry record;
    // A broken or cyclic chain ends the list where it breaks.
    while (id != kNoIndexEntry && static_cast<std::int32_t>(entries_.size()) <= lists.Head(source).count &&
           lists.Read(source, id, record)) {
      // The id only links the chain; the number is what an entry object keeps and what identifies
      // it from one build to the next.
      const std::int32_t number = record.number;
      const auto same = std::find_if(kept.begin(), kept.end(),
                                     [number](const CIndexEntry* k) { return k && k->Number() == number; });
      CIndexEntry* entry = nullptr;
      if (keepPages && same != kept.end()) {
        // The swap leaves null in the old slot. The object therefore has one owner, a number met
        // twice cannot reuse it, and the release at the end skips it.
        std::swap(entry, *same);
      } else {
        try {
          entry = new CIndexEntry(*c.control, number);
        } catch (const std::bad_alloc&) {
          break;  // the list ends with the entries made so far
        }
      }
      entries_.push_back(entry);
      id = record.next;
    }
  }
  // Drops what the new list did not take over. This has to come after the walk, which may still
  // pick entries out of the old list.
  for (CIndexEntry*& entry : kept) Release(entry);
}

void CIndexEntries::FollowTable() {
  // A list never made stays empty until a build asks for it; one made from
  // a table replaced since would hand out entries the document no longer has.
  const CPageIndexLinkTable* table = PageIndexTable(*this);
  // A list built from generation 4 is made again once the table says 5; the build then records 5,
  // so the next call does nothing. A missing table leaves the list as it is.
  if (table && builtFrom_ != 0 && table->Generation() != builtFrom_) RebuildEntries(false);
}

// Each entry is made new, so page numbers and enabled marks set earlier are lost when this returns
// 1.
int CIndexEntries::Refresh() {
  CPageIndexLinkTable* table = PageIndexTable(*this);
  if (!table || table->Lists().CurrentList() != CPageIndexLinkTable::kDocumentSource) return 0;
  RebuildEntries(false);
  return 1;
}

void CIndexEntries::OnIndexEntryAdded(std::int32_t number) {
  CPageIndexLinkTable* table = PageIndexTable(*this);
  if (!table || table->Lists().CurrentList() != CPageIndexLinkTable::kDocumentSource) return;
  // The list made again in chain order: the entries it held stay the same
  // objects with their page numbers, the new one joins at its place.
  if (table->HasEntry(number)) RebuildEntries(true);
}

// The figure comes from the table's current source, not from entries_, so it can be above zero
// before a list was ever made. CountIndexEntries and the enumerator go by entries_ instead.
std::int32_t CIndexEntries::GetCount() {
  FollowTable();
  CPageIndexLinkTable* table = PageIndexTable(*this);
  return table ? table->CountEntries(table->Lists().CurrentList()) : 0;
}

// The pointer is borrowed from the list and a rebuild may release the object, so it must not be
// kept across calls that rebuild.
CIndexEntry* CIndexEntries::GetEntryAt(std::int32_t index) const {
  return index >= 0 && index < static_cast<std::int32_t>(entries_.size()) ? entries_[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

// Compares the whole text exactly. "IndexEntry7" finds the entry with number 7, wherever it stands
// in the list.
CIndexEntry* CIndexEntries::FindByNameText(const std::u16string& name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&name](const CIndexEntry* e) { return e->NameText() == name; });
  return it == entries_.end() ? nullptr : *it;
}

// The index is a position in the present list and may mean another entry after a rebuild. One out
// of range is ignored.
void CIndexEntries::AddPageNumberAt(std::int32_t index, std::int16_t page) {
  if (CIndexEntry* entry = GetEntryAt(index)) entry->AddPage(page);
}

void CIndexEntries::ClearPageNumbersAt(std::int32_t index) {
  if (CIndexEntry* entry = GetEntryAt(index)) entry->ClearPages();
}

// Reads the record back from the table instead of trusting the number in the object, so an entry
// whose record has gone answers -1.
std::int32_t CIndexEntries::NumberAt(std::int32_t index) {
  CIndexEntry* entry = GetEntryAt(index);
  CPageIndexLinkTable* table = entry ? PageIndexTable(*this) : nullptr;
  IndexEntry record;
  if (!table || !table->ReadEntryByNumber(entry->Number(), record, table->Lists().CurrentList())) return -1;
  return record.number;
}

void CIndexEntries::SetEnabledAt(std::int32_t index, bool enabled) {
  if (CIndexEntry* entry = GetEntryAt(index)) entry->SetEnabled(enabled);
}

void CIndexEntries::MemberGetCount(Args&, Value& result) {
  if (!PageIndexTable(*this)) return;
  result.SetShort(static_cast<std::int16_t>(GetCount()));
}

void CIndexEntries::MemberGetSource(Args&, Value& result) {
  if (CPageIndexLinkTable* table = PageIndexTable(*this)) result.SetLong(table->Lists().CurrentList());
}

void CIndexEntries::MemberPutSource(Args& args, Value&) {
  CPageIndexLinkTable* table = PageIndexTable(*this);
  if (!table) return;
  const std::int16_t source = To16(panes::LastArg(args));
  // The old entries belong to the source being left. Releasing them first means that nothing of
  // them can be carried into the new list.
  ReleaseEntries();
  if (source == CPageIndexLinkTable::kDocumentSource) {
    table->Lists().SetCurrentList(source);
  } else {
    // Every value other than the document source selects the file, and each such put loads it
    // again, even when the file was already the source.
    table->Lists().SetCurrentList(CPageIndexLinkTable::kFileSource);
    LoadFileSource(*table, password_);
  }
  // Must come after the switch and the load, because the walk reads the current source.
  RebuildEntries(false);
}

void CIndexEntries::MemberGetFileName(Args&, Value& result) {
  if (CPageIndexLinkTable* table = PageIndexTable(*this)) panes::SetText(result, table->IndexFilePath());
}

// Only remembers the path, in the table, and the password, here; the list does not change until
// Source is next put to the file. Leaving out the second argument clears an earlier password.
void CIndexEntries::MemberAddFromFile(Args& args, Value&) {
  CPageIndexLinkTable* table = PageIndexTable(*this);
  if (!table || args.GetCount() < 1) return;
  const std::u16string name = panes::ArgText(*args.GetArg(0));
  const std::u16string password = args.GetCount() > 1 ? panes::ArgText(*args.GetArg(1)) : std::u16string();
  // A cut name would name another file, a cut password fail to open it: neither is kept.
  if (name.size() > kMaxFileName || password.size() > kMaxPassword) return;
  table->SetIndexFilePath(name);
  password_ = password;
}

// Takes no notice of its arguments. Page numbers and enabled marks of the old list are dropped.
void CIndexEntries::MemberAddAll(Args&, Value&) { RebuildEntries(false); }

// The three settings must reach the table before SortEntries, which works on the table's own
// chain; the rebuild then picks up the new order. As the entries are new objects, page numbers
// have to be added after a sort, not before.
void CIndexEntries::MemberSort(Args&, Value&) {
  CIndexTableSetup* setup = GetTableSetup();
  CPageIndexLinkTable* table = PageIndexTable(*this);
  if (!setup || !setup->GetFirstLetter() || !table) return;
  table->Lists().SetSortMode(setup->FieldAt(CIndexTableSetup::kSortOrder));
  table->Lists().SetClassOrderSet(setup->FieldAt(CIndexTableSetup::kSortCategory));
  table->Lists().SetFirstLetterSwitch(static_cast<std::int16_t>(setup->GetFirstLetter()->HasFirstLetter()));
  static_cast<void>(table->SortEntries());  // the list shows the order the table has
  RebuildEntries(false);
}

// A string is looked up as an entry name and anything else is taken as a position from 1.
// Following the table first keeps entries of a replaced document from being handed out.
void CIndexEntries::MemberItem(Args& args, Value& result) {
  FollowTable();
  const Value& index = panes::LastArg(args);
  CIndexEntry* entry = nullptr;
  if (index.Type() == platform::kMacroString) {
    entry = FindByNameText(panes::ArgText(index));
  } else {
    const std::int32_t n = panes::IndexArg(index);
    // Two bounds apply: GetCount asks the table, while GetEntryAt checks the list itself, which
    // may be shorter.
    if (n >= 1 && n <= GetCount()) entry = GetEntryAt(n - 1);
  }
  if (entry) panes::SetObjectResult(result, *entry);
}

void CIndexEntries::MemberNewEnum(Args&, Value& result) {
  // The enumerator counts entries_ as it stands, so the list has to be brought up to date before
  // it is made.
  FollowTable();
  AnswerCollectionEnum(*this, result);
}

// Word, reading and level come fresh from the table's record; the enabled mark exists only in the
// entry object. On false nothing has been written to out.
bool CIndexEntries::ReadIndexEntry(std::int32_t index, IndexEntryLine& out) {
  CIndexEntry* entry = GetEntryAt(index);
  CPageIndexLinkTable* table = entry ? PageIndexTable(*this) : nullptr;
  IndexEntry record;
  if (!table || !table->ReadEntryByNumber(entry->Number(), record, table->Lists().CurrentList())) return false;
  out.text = record.word;
  out.reading = record.reading;
  out.level = record.Level();
  out.enabled = entry->Enabled();
  return true;
}

// Needs no table, since the page numbers live in the entry. An entry without any still answers
// true; false means that the index is out of range.
bool CIndexEntries::FormatIndexPages(std::int32_t index, std::int32_t form, std::u16string& out) {
  CIndexEntry* entry = GetEntryAt(index);
  if (!entry) return false;
  out = CIndexEntry::FormatPageNumbers(entry->Pages(), form);
  return true;
}

// The sort order belongs to the setup and not to its first-letter object, so it is passed along
// for the decision on headings.
bool CIndexEntries::ReadHeadingSetup(IndexHeadingSetup& out) {
  CIndexTableSetup* setup = GetTableSetup();
  if (!setup || !setup->GetFirstLetter()) return false;
  setup->GetFirstLetter()->ReadHeadings(setup->FieldAt(CIndexTableSetup::kSortOrder), out);
  return true;
}

// Levels start at 1: level 1 reads words_[0] and level 2 words_[1]. Levels 0 and 3 fall outside,
// answer false and leave out as it was.
bool CIndexEntries::ReadIndexWord(std::int32_t level, IndexWordFormat& out) {
  CIndexTableSetup* setup = GetTableSetup();
  CIndexWord* word = setup && setup->GetWords() ? setup->GetWords()->GetWordAt(level - 1) : nullptr;
  if (!word) return false;
  word->ReadFormat(out);
  return true;
}

// ---- Class tables ---------------------------------------------------------------------

namespace {

using namespace platform;
using namespace children;

// Stands behind names that must exist for macros but do nothing: the call is accepted and the
// result record left untouched.
void NoEffect(void*, MacroArgFrame&, MacroValueRecord&) {}
constexpr UvraEntry kNoEffect{&NoEffect, &kMin0, &kNoParams, kTypesAny};
constexpr std::uint32_t M = kUvraKindMethod;

using LF = CLeaderFormat;
// Makes the get and put entries of one numeric field. T is both pasted into the names and used as
// the type, so the short aliases matter: LF with kKind gives kGetLFkKind and kPutLFkKind, the
// names the rows use. Taking the member addresses also instantiates the templates defined above.
#define MAVO_FIELD(T, k, types, putTypes)                                                     \
  constexpr UvraEntry kGet##T##k{Fn<T, &T::MemberGetField<T::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##T##k { Fn<T, &T::MemberPutField<T::k>>, &kMin0, &kOneValue, putTypes }
MAVO_FIELD(LF, kKind, kTypesShort, kTypesPutShort);
MAVO_FIELD(LF, kColor, kTypesLong, kTypesPutLong);
MAVO_FIELD(LF, kPosition, kTypesShort, kTypesPutShort);
MAVO_FIELD(LF, kOptionCode, kTypesShort, kTypesPutShort);
// A row holds a name, its getter and, where it can be written, its putter. Application and Parent
// answer nothing here, unlike in the other classes' rows.
constexpr Row kLeaderRows[] = {
    {u"kind", &kGetLFkKind, &kPutLFkKind},
    {u"Color", &kGetLFkColor, &kPutLFkColor},
    {u"Position", &kGetLFkPosition, &kPutLFkPosition},
    {u"OptionCode", &kGetLFkOptionCode, &kPutLFkOptionCode},
    {u"Application", &kNoEffect},
    {u"Parent", &kNoEffect},
};
constexpr IID kLeaderIid{0x6C5B2E81, 0x0F47, 0x4D3A, {0xA8, 0x19, 0x72, 0xE4, 0x3B, 0x05, 0xD6, 0x9F}};

using IW = CIndexWord;
MAVO_FIELD(IW, kPageNumbers, kTypesShort, kTypesPutShort);
MAVO_FIELD(IW, kPageNumberSize, kTypesShort, kTypesPutShort);
MAVO_FIELD(IW, kLeftMargin, kTypesShort, kTypesPutShort);
constexpr UvraEntry kGetWordStyle{Fn<IW, &IW::MemberGetStyleSheetName>, &kMin0, &kNoParams, kTypesString};
constexpr UvraEntry kPutWordStyle{Fn<IW, &IW::MemberPutStyleSheetName>, &kMin0, &kOneValue, kTypesPutString};
constexpr UvraEntry kGetLeader{Fn<IW, &IW::MemberGetLeaderFormat>, &kMin0, &kNoParams, kTypesObject};
constexpr Row kWordRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"PageNumbers", &kGetIWkPageNumbers, &kPutIWkPageNumbers},
    {u"PageNumberSize", &kGetIWkPageNumberSize, &kPutIWkPageNumberSize},
    {u"LeftMargin", &kGetIWkLeftMargin, &kPutIWkLeftMargin},
    {u"StyleSheetName", &kGetWordStyle, &kPutWordStyle},
    {u"LeaderFormat", &kGetLeader},
};
constexpr IID kWordIid{0x1D84F6B3, 0x92A0, 0x4C7E, {0x85, 0x3D, 0xB1, 0x6F, 0x20, 0xC9, 0x4E, 0x57}};

using WS = CIndexWords;
// The result type comes first and the argument types follow: Item answers an object and takes any
// value, so MemberItem sorts out names and numbers itself.
constexpr std::uint8_t kTypesItem[] = {kUvraTypeObject, kUvraTypeAnyValue};
constexpr UvraEntry kWordsCount{Fn<WS, &WS::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kWordsItem{Fn<WS, &WS::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kWordsEnum{Fn<WS, &WS::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
constexpr Row kWordsRows[] = {
    {u"Application", &kApplication},    {u"Parent", &kControl},
    {u"Count", &kWordsCount},           {u"Item", &kWordsItem, nullptr, M},
    {u"_NewEnum", &kWordsEnum, nullptr, M},
};
constexpr IID kWordsIid{0x9A27C4E0, 0x5B61, 0x4F83, {0xBD, 0x4A, 0x03, 0x8E, 0x71, 0xF2, 0x2C, 0xD6}};

using FL = CIndexFirstLetter;
constexpr UvraEntry kGetHas{Fn<FL, &FL::MemberGetHasFirstLetter>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kPutHas{Fn<FL, &FL::MemberPutHasFirstLetter>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kGetArrangement{Fn<FL, &FL::MemberGetArrangement>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kPutArrangement{Fn<FL, &FL::MemberPutArrangement>, &kMin0, &kOneValue, kTypesPutShort};
// The counterpart of MAVO_FIELD for the text slots of FL; the style sheet name goes through it
// too.
#define MAVO_TEXT(k)                                                                                    \
  constexpr UvraEntry kGetText##k{Fn<FL, &FL::MemberGetText<FL::k>>, &kMin0, &kNoParams, kTypesString}; \
  constexpr UvraEntry kPutText##k { Fn<FL, &FL::MemberPutText<FL::k>>, &kMin0, &kOneValue, kTypesPutString }
MAVO_TEXT(kKana);
MAVO_TEXT(kAlphabet);
MAVO_TEXT(kNumeral);
MAVO_TEXT(kSymbol);
MAVO_TEXT(kOtherCode);
MAVO_TEXT(kStyleSheet);
#undef MAVO_TEXT
constexpr Row kFirstLetterRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"HasFirstLetter", &kGetHas, &kPutHas},
    {u"Arrangement", &kGetArrangement, &kPutArrangement},
    {u"KanaFormat", &kGetTextkKana, &kPutTextkKana},
    {u"AlphabetFormat", &kGetTextkAlphabet, &kPutTextkAlphabet},
    {u"NumeralFormat", &kGetTextkNumeral, &kPutTextkNumeral},
    {u"SymbolFormat", &kGetTextkSymbol, &kPutTextkSymbol},
    {u"OtherCodeFormat", &kGetTextkOtherCode, &kPutTextkOtherCode},
    {u"StyleSheetName", &kGetTextkStyleSheet, &kPutTextkStyleSheet},
};
constexpr IID kFirstLetterIid{0x47E0B9D2, 0xC31F, 0x4A68, {0x97, 0x5B, 0x8A, 0x24, 0x1C, 0xF0, 0x63, 0xBE}};

using TS = CIndexTableSetup;
MAVO_FIELD(TS, kSortOrder, kTypesShort, kTypesPutShort);
MAVO_FIELD(TS, kSortCategory, kTypesShort, kTypesPutShort);
MAVO_FIELD(TS, kPage, kTypesShort, kTypesPutShort);
#undef MAVO_FIELD
constexpr UvraEntry kGetFirstLetter{Fn<TS, &TS::MemberGetFirstLetter>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGetWords{Fn<TS, &TS::MemberGetIndexWords>, &kMin0, &kNoParams, kTypesObject};
// FirstLetter and IndexWords have no putter: a macro changes the objects they answer but cannot
// replace them.
constexpr Row kSetupRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"SortOrder", &kGetTSkSortOrder, &kPutTSkSortOrder},
    {u"SortCategory", &kGetTSkSortCategory, &kPutTSkSortCategory},
    {u"Page", &kGetTSkPage, &kPutTSkPage},
    {u"FirstLetter", &kGetFirstLetter},
    {u"IndexWords", &kGetWords},
};
constexpr IID kSetupIid{0xE3F16A58, 0x29BD, 0x40C4, {0x8B, 0x6E, 0x5F, 0x92, 0xD7, 0x13, 0xA0, 0x4C}};

using IE = CIndexEntries;
constexpr UvraEntry kGetSetup{Fn<IE, &IE::MemberGetIndexTableSetup>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kEntriesCount{Fn<IE, &IE::MemberGetCount>, &kMin0, &kNoParams, kTypesShort};
constexpr UvraEntry kGetSource{Fn<IE, &IE::MemberGetSource>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kPutSource{Fn<IE, &IE::MemberPutSource>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kFileName{Fn<IE, &IE::MemberGetFileName>, &kMin0, &kNoParams, kTypesString};
constexpr std::uint8_t kTypesTwoArgs[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};
// At least one argument is required and two are accepted; the member looks at the count again
// before it reads the second.
constexpr UvraEntry kAddFromFile{Fn<IE, &IE::MemberAddFromFile>, &kMin1, &kOptional<2>, kTypesTwoArgs};
constexpr UvraEntry kAddAll{Fn<IE, &IE::MemberAddAll>, &kMin0, &kOptional<2>, kTypesTwoArgs};
constexpr UvraEntry kSort{Fn<IE, &IE::MemberSort>, &kMin0, &kNoParams, kTypesNone};
constexpr UvraEntry kEntriesItem{Fn<IE, &IE::MemberItem>, &kMin1, &kOneArg, kTypesItem};
constexpr UvraEntry kEntriesEnum{Fn<IE, &IE::MemberNewEnum>, &kMin0, &kNoParams, kTypesAny};
// Methods leave the putter null and give M as their kind, which marks them off from read-only
// properties such as Count.
constexpr Row kEntriesRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kControl},
    {u"Count", &kEntriesCount},
    {u"IndexTableSetup", &kGetSetup},
    {u"Source", &kGetSource, &kPutSource},
    {u"FileName", &kFileName},
    {u"AddFromFile", &kAddFromFile, nullptr, M},
    {u"AddAll", &kAddAll, nullptr, M},
    {u"Sort", &kSort, nullptr, M},
    {u"Item", &kEntriesItem, nullptr, M},
    {u"_NewEnum", &kEntriesEnum, nullptr, M},
    {u"Delete", &kNoEffect, nullptr, M},
};
constexpr IID kEntriesIid{0x0B5D93E7, 0x4A16, 0x4E2F, {0xA0, 0x7C, 0xD9, 0x38, 0x65, 0x1B, 0xF4, 0x82}};

}  // namespace

// Each function gives the static info of its own pair of rows and IID, so the address the
// constructors above hand to CDocumentChild stays valid for the whole run.
const UvraClassInfo& IndexEntriesClassInfo() { return ClassTable<kEntriesRows, kEntriesIid>::info; }
const UvraClassInfo& IndexTableSetupClassInfo() { return ClassTable<kSetupRows, kSetupIid>::info; }
const UvraClassInfo& FirstLetterClassInfo() { return ClassTable<kFirstLetterRows, kFirstLetterIid>::info; }
const UvraClassInfo& IndexWordsClassInfo() { return ClassTable<kWordsRows, kWordsIid>::info; }
const UvraClassInfo& IndexWordClassInfo() { return ClassTable<kWordRows, kWordIid>::info; }
const UvraClassInfo& LeaderFormatClassInfo() { return ClassTable<kLeaderRows, kLeaderIid>::info; }

}  // namespace mavo::ovmavo
