/*
 * Turns index entries into fixed 300-byte records and back, compares and sorts them, and carries
 * them to and from a text file. An entry lives as a record in its list's store, and the list order
 * is a chain of ids that starts at the list head and follows each record's next link. Chain copies
 * that sequence out. SortEntries rearranges the copies and writes back those that changed, and
 * WriteTextFile prints them. ReadTextFile empties the imported list, makes it current and adds
 * each parsed line through Append, which saves the new record before it links the old tail to it.
 */
#include "editor-control/textstore/index/index_entry_lists.h"

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/record_array_store.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace mavo::ovmavo {
namespace {

namespace offset {
// The two texts take 130 bytes each (65 units of 2 bytes), so the reading at 16 ends where the
// word starts, at 146, and the word ends where the parent starts, at 276. Bytes 10-11, 288-289 and
// 298-299 belong to no field.
constexpr std::size_t kPrev = 0, kNext = 2, kValue = 4, kId = 8, kNumber = 12, kReading = 16, kWord = 146,
                      kParent = 276, kParentMissing = 280, kCopyMark = 284, kPrevSibling = 290, kNextSibling = 292, kFirstChild = 294,
                      kLastChild = 296;
}

// Full-width and typographic symbols and the ASCII form they compare as.
constexpr char16_t kSymbolTable[][2] = {
    {u'！', u'!'}, {u'”', u'"'}, {u'＃', u'#'}, {u'＄', u'$'}, {u'％', u'%'}, {u'＆', u'&'}, {u'＇', u'\''},
    {u'（', u'('}, {u'）', u')'}, {u'＊', u'*'}, {u'＋', u'+'}, {u'，', u','}, {u'－', u'-'}, {u'．', u'.'},
    {u'／', u'/'}, {u'：', u':'}, {u'；', u';'}, {u'＜', u'<'}, {u'＝', u'='}, {u'？', u'?'}, {u'＠', u'@'},
    {u'［', u'['}, {u'￥', u'\\'}, {u'］', u']'}, {u'￣', u'^'}, {u'＿', u'_'}, {u'｀', u'`'}, {u'｛', u'{'},
    {u'｜', u'|'}, {u'｝', u'}'}, {u'’', u'\''},
};
static_assert(std::size(kSymbolTable) == 31);

// U+FF71 (ｱ) to U+FF9D (ﾝ) in order.
constexpr char16_t kHalfWidthKana[] =
    u"あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわん";
// The table is indexed by c - 0xFF71, so it needs exactly one entry per code from U+FF71 to
// U+FF9D; the -1 leaves out the literal's closing NUL.
static_assert(std::size(kHalfWidthKana) - 1 == 0xFF9D - 0xFF71 + 1);

// One row per class order set, one column per IndexCharClass value. In set 3 the row {2, 1, 3, 4,
// 5} ranks letters 1 and kana 2, so letters come first. The last column is 5 in each row, which
// keeps kOther at the end whatever the set.
constexpr int kRanks[6][5] = {
    {1, 2, 3, 4, 5}, {1, 4, 2, 3, 5}, {2, 1, 3, 4, 5}, {4, 1, 2, 3, 5}, {3, 4, 1, 2, 5}, {4, 3, 1, 2, 5},
};

bool In(char16_t c, char16_t low, char16_t high) { return c >= low && c <= high; }

// Answers the table row whose first column is c, so s[1] is the ASCII form, or null. An ASCII
// symbol such as '#' has no row of its own, and callers must handle the null.
const char16_t* FindSymbol(char16_t c) {
  for (const auto& s : kSymbolTable) {
    if (s[0] == c) return s;
  }
  return nullptr;
}

// A reading replaces the word entirely in comparisons: 柿 with the reading か is compared as kana,
// while without one it would fall into kOther.
std::u16string_view Compared(const IndexEntry& e) { return e.reading.empty() ? e.word : e.reading; }

// Stores at most 64 units and zeroes the rest of the 65, so a NUL always ends the text and GetText
// can find where it stops.
void PutText(std::uint8_t* out, const std::u16string& text) {
  const std::size_t n = std::min(text.size(), kIndexTextUnits - 1);
  for (std::size_t i = 0; i < kIndexTextUnits; ++i) PutLE16(out + 2 * i, i < n ? text[i] : 0);
}

std::u16string GetText(const std::uint8_t* in) {
  std::u16string text;
  for (std::size_t i = 0; i < kIndexTextUnits - 1; ++i) {
    const char16_t c = GetLE16(in + 2 * i);
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::uint16_t U16(std::int16_t v) { return static_cast<std::uint16_t>(v); }
std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(GetLE16(p)); }

// Lead bytes of double-byte characters in Shift-JIS. The gap from 0xA0 to 0xDF holds the
// single-byte half-width katakana, which must not swallow the byte after them.
bool IsLeadByte(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Cuts an ANSI string to at most n bytes without splitting a double-byte character.
std::string CutAnsi(const std::string& s, std::size_t n) {
  std::size_t i = 0;
  while (i < s.size()) {
    // A lead byte that is the last byte of the string has no partner and counts as one byte.
    const std::size_t step = IsLeadByte(static_cast<std::uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
    // With n = 2, a one-byte letter followed by a double-byte character stops at i = 1, since 1 +
    // 2 > 2, and just the letter is kept.
    if (i + step > n) break;
    i += step;
  }
  return s.substr(0, i);
}

std::u16string FieldText(const std::string& bytes) {
  std::u16string text = platform::AnsiToUnicode(bytes);
  if (text.size() > kIndexTextUnits) text.resize(kIndexTextUnits);
  return text;
}

}  // namespace

void EncodeIndexEntry(const IndexEntry& e, std::uint8_t (&out)[kIndexEntryRecordSize]) {
  // Clears the bytes between the fields too, so equal entries always give identical records.
  std::fill(std::begin(out), std::end(out), 0);
  PutLE16(out + offset::kPrev, U16(e.prev));
  PutLE16(out + offset::kNext, U16(e.next));
  PutLE32(out + offset::kValue, static_cast<std::uint32_t>(e.value));
  PutLE16(out + offset::kId, U16(e.id));
  PutLE32(out + offset::kNumber, static_cast<std::uint32_t>(e.number));
  PutText(out + offset::kReading, e.reading);
  PutText(out + offset::kWord, e.word);
  PutLE32(out + offset::kParent, static_cast<std::uint32_t>(e.parent));
  PutLE32(out + offset::kParentMissing, static_cast<std::uint32_t>(e.parentMissing));
  PutLE32(out + offset::kCopyMark, static_cast<std::uint32_t>(e.copyMark));
  PutLE16(out + offset::kPrevSibling, U16(e.prevSibling));
  PutLE16(out + offset::kNextSibling, U16(e.nextSibling));
  PutLE16(out + offset::kFirstChild, U16(e.firstChild));
  PutLE16(out + offset::kLastChild, U16(e.lastChild));
}

IndexEntry DecodeIndexEntry(const std::uint8_t (&in)[kIndexEntryRecordSize]) {
  IndexEntry e;
  e.prev = S16(in + offset::kPrev);
  e.next = S16(in + offset::kNext);
  e.value = static_cast<std::int32_t>(GetLE32(in + offset::kValue));
  e.id = S16(in + offset::kId);
  e.number = static_cast<std::int32_t>(GetLE32(in + offset::kNumber));
  e.reading = GetText(in + offset::kReading);
  e.word = GetText(in + offset::kWord);
  e.parent = static_cast<std::int32_t>(GetLE32(in + offset::kParent));
  e.parentMissing = static_cast<std::int32_t>(GetLE32(in + offset::kParentMissing));
  e.copyMark = static_cast<std::int32_t>(GetLE32(in + offset::kCopyMark));
  e.prevSibling = S16(in + offset::kPrevSibling);
  e.nextSibling = S16(in + offset::kNextSibling);
  e.firstChild = S16(in + offset::kFirstChild);
  e.lastChild = S16(in + offset::kLastChild);
  return e;
}

// The order of the tests matters: the ASCII range U+0021 to U+007E also contains the letters and
// digits, so it may only be tried after them. A space, a kanji and the NUL that stands for an
// empty string all end as kOther.
IndexCharClass GetCharClass(char16_t c) {
  if (In(c, u'\u3041', u'\u3093') || In(c, u'\u30A1', u'\u30F3') || In(c, u'\uFF71', u'\uFF9D') || c == u'\uFF66') {
    return IndexCharClass::kKana;
  }
  if (In(c, u'A', u'Z') || In(c, u'a', u'z') || In(c, u'\uFF21', u'\uFF3A') || In(c, u'\uFF41', u'\uFF5A')) {
    return IndexCharClass::kLetter;
  }
  if (In(c, u'0', u'9') || In(c, u'\uFF10', u'\uFF19')) return IndexCharClass::kDigit;
  if (In(c, u'\u0021', u'\u007E') || FindSymbol(c)) return IndexCharClass::kSymbol;
  return IndexCharClass::kOther;
}

// The set is checked before it is used as a row index, so a set such as 0 or 9 reads row 0. The
// class needs no check as long as it comes from GetCharClass.
int ClassRank(int orderSet, IndexCharClass cls) {
  const int set = orderSet >= 1 && orderSet <= 6 ? orderSet : 1;
  return kRanks[set - 1][static_cast<int>(cls)];
}

char16_t NormalizeFirstChar(char16_t c, IndexCharClass cls) {
  switch (cls) {
    case IndexCharClass::kKana:
      // Katakana lies 0x60 above hiragana: カ U+30AB becomes か U+304B.
      if (In(c, u'\u30A1', u'\u30F3')) return static_cast<char16_t>(c - 0x60);
      // ｶ U+FF76 gives index 5, which is か.
      if (In(c, u'\uFF71', u'\uFF9D')) return kHalfWidthKana[c - 0xFF71];
      // Half-width WO reads as katakana WO, which compares as hiragana like every katakana.
      if (c == u'\uFF66') return static_cast<char16_t>(u'\u30F2' - 0x60);
      return c;
    case IndexCharClass::kLetter:
      if (In(c, u'A', u'Z')) return static_cast<char16_t>(c - u'A' + u'a');
      if (In(c, u'\uFF21', u'\uFF3A')) return static_cast<char16_t>(c - 0xFF21 + u'a');
      if (In(c, u'\uFF41', u'\uFF5A')) return static_cast<char16_t>(c - 0xFF41 + u'a');
      return c;
    case IndexCharClass::kSymbol:
      if (const char16_t* s = FindSymbol(c)) return s[1];
      return c;
    case IndexCharClass::kDigit:
      return In(c, u'\uFF10', u'\uFF19') ? static_cast<char16_t>(c - 0xFF10 + u'0') : c;
    case IndexCharClass::kOther:
      break;
  }
  return c;
}

// Decides by the class rank of the first characters, then by their normalised form, and only then
// by the remaining units as they are. An empty string takes NUL as its first character, so it
// ranks with kOther, and two empty strings are equal.
int CompareIndexStrings(std::u16string_view a, std::u16string_view b, int orderSet) {
  const char16_t ca = a.empty() ? u'\0' : a[0];
  const char16_t cb = b.empty() ? u'\0' : b[0];
  const IndexCharClass classA = GetCharClass(ca), classB = GetCharClass(cb);
  const int rankA = ClassRank(orderSet, classA), rankB = ClassRank(orderSet, classB);
  if (rankA != rankB) return rankA > rankB ? 1 : -1;
  const char16_t na = NormalizeFirstChar(ca, classA), nb = NormalizeFirstChar(cb, classB);
  if (na != nb) return na > nb ? 1 : -1;
  const std::size_t n = std::min(a.size(), b.size());
  // Starts at 1 because the first characters have already been found equal in normalised form;
  // comparing them raw would tell Ａ from a again. The loop ends with the shorter string, so か and
  // かわ give 0.
  for (std::size_t i = 1; i < n; ++i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

int IndexEntryLists::CompareEntries(const IndexEntry& a, const IndexEntry& b) const {
  return CompareIndexStrings(Compared(a), Compared(b), orderSet_);
}

// Equal entries are never out of order in any mode, which is what keeps the sort stable. A mode
// other than the two named ones ignores the texts and orders by number.
bool IndexEntryLists::OutOfOrder(const IndexEntry& a, const IndexEntry& b) const {
  if (sortMode_ == kAscending) return CompareEntries(a, b) == 1;
  if (sortMode_ == kDescending) return CompareEntries(a, b) == -1;
  return a.number > b.number;
}

// Constructor and destructor are defined here because the header only forward-declares
// CRecordArrayStore, and destroying a unique_ptr needs the complete type.
IndexEntryLists::IndexEntryLists() = default;
IndexEntryLists::~IndexEntryLists() = default;

void IndexEntryLists::BindUndo(CUndoManager* log) {
  // The log is remembered even when list 1 has no store yet; Store hands it over when it makes
  // one. The imported list's store is left alone.
  log_ = log;
  // the store's own block, checked when the store was made
  if (CRecordArrayStore* store = stores_[0].get()) static_cast<void>(store->Attach(log, store->Block()));
}

// Makes a store on first need. The slot is filled only after Attach succeeds, so a failure leaves
// it empty and a later call tries again. Any list number other than kImportedList means the linked
// list.
CRecordArrayStore* IndexEntryLists::Store(int list, bool create) {
  std::unique_ptr<CRecordArrayStore>& slot = stores_[list == kImportedList ? 1 : 0];
  if (!slot && create) {
    auto store = std::make_unique<CRecordArrayStore>();
    if (!store->Attach(list == kImportedList ? nullptr : log_, nullptr)) return nullptr;
    slot = std::move(store);
  }
  return slot.get();
}

const CRecordArrayStore* IndexEntryLists::Store(int list) const {
  return stores_[list == kImportedList ? 1 : 0].get();
}

// True only for an array of 300-byte records that holds at least one. kNoIndexEntry is negative
// and gives false, so callers may pass an empty link without testing it first.
bool IndexEntryLists::Has(int list, std::int16_t id) const {
  const CRecordArrayStore* store = Store(list);
  return store && id >= 0 && store->GetRecordSize(id) == kIndexEntryRecordSize &&
         store->GetArrayByteLength(id) >= static_cast<std::int32_t>(kIndexEntryRecordSize);
}

// On failure out keeps its former content.
bool IndexEntryLists::Read(int list, std::int16_t id, IndexEntry& out) const {
  std::uint8_t record[kIndexEntryRecordSize];
  if (!Has(list, id) || Store(list)->ReadRecords(id, 0, 1, record) != 1) return false;
  out = DecodeIndexEntry(record);
  return true;
}

bool IndexEntryLists::Write(int list, const IndexEntry& entry) {
  if (!Has(list, entry.id)) return false;
  std::uint8_t record[kIndexEntryRecordSize];
  EncodeIndexEntry(entry, record);
  return Store(list, false)->WriteRecords(entry.id, 0, 1, record) == 1;
}

// May create the store, unlike Write and Remove, which need an existing record. The head and the
// neighbours' links are not touched, so the entry cannot be reached through Chain until the caller
// links it.
bool IndexEntryLists::Insert(int list, const IndexEntry& entry) {
  if (entry.id < 0 || Has(list, entry.id)) return false;
  CRecordArrayStore* store = Store(list, true);
  if (!store || !store->DefineArray(entry.id, kIndexEntryRecordSize)) return false;
  std::uint8_t record[kIndexEntryRecordSize];
  EncodeIndexEntry(entry, record);
  return store->InsertRecords(entry.id, 0, 1, record) == 1;
}

bool IndexEntryLists::Remove(int list, std::int16_t id) {
  return Has(list, id) && Store(list, false)->RemoveArray(id) == 1;
}

// The stores stay in place, emptied, and so do the sort mode, the class order set and the current
// list.
void IndexEntryLists::Reset() {
  for (auto& store : stores_) {
    if (store) store->Reset();
  }
  heads_[0] = heads_[1] = IndexListHead{};
}

// The id, prev and next the caller put in the entry are overwritten; the other fields are stored
// as given. The head and the old tail change only once the new record is in, so a failed insert
// leaves the chain as it was.
std::int16_t IndexEntryLists::Append(int list, IndexEntry entry) {
  CRecordArrayStore* store = Store(list, true);
  if (!store) return kNoIndexEntry;
  const int added = store->AddArray(kIndexEntryRecordSize);
  if (added < 0) return kNoIndexEntry;
  const auto id = static_cast<std::int16_t>(added);
  IndexListHead& head = Head(list);
  entry.id = id;
  entry.prev = head.last;
  entry.next = kNoIndexEntry;
  std::uint8_t record[kIndexEntryRecordSize];
  EncodeIndexEntry(entry, record);
  if (store->InsertRecords(id, 0, 1, record) != 1) {
    static_cast<void>(store->RemoveArray(id));  // takes back the array just added
    return kNoIndexEntry;
  }
  // On an empty list head.last is kNoIndexEntry, Read fails and there is no tail to link.
  if (IndexEntry last; Read(list, head.last, last)) {
    last.next = id;
    static_cast<void>(Write(list, last));  // the entry just read exists, so its record rewrites in place
  }
  if (head.first == kNoIndexEntry) head.first = id;
  head.last = id;
  ++head.count;
  return id;
}

std::vector<IndexEntry> IndexEntryLists::Chain(int list) const {
  std::vector<IndexEntry> chain;
  const CRecordArrayStore* store = Store(list);
  // A chain cannot hold more entries than the store has arrays, so this count ends a cycle: ids 0
  // and 1 pointing at each other give two entries, not an endless loop.
  const std::size_t most = store ? static_cast<std::size_t>(store->ArrayCount()) : 0;
  IndexEntry e;
  for (std::int16_t id = Head(list).first; id != kNoIndexEntry && chain.size() < most && Read(list, id, e);) {
    chain.push_back(e);
    id = e.next;
  }
  return chain;
}

// Works on copies in steps: sort all entries, hang the sub-entries under their main entries,
// flatten that tree into one sequence, then renew the links and write. The number of comparisons
// grows with the square of the list length.
int IndexEntryLists::SortEntries() {
  IndexListHead& head = Head(current_);
  std::vector<IndexEntry> entries = Chain(current_);
  const std::vector<IndexEntry> before = entries;
  // The map and the chain hold pointers into entries, so that vector must not grow or be reordered
  // from here on; only the pointers move.
  std::unordered_map<std::int16_t, IndexEntry*> byId;
  std::vector<IndexEntry*> chain;
  for (IndexEntry& e : entries) {
    // Sibling and child links of an earlier sort would mix with the new tree, as the code below
    // appends to lastChild.
    e.prevSibling = e.nextSibling = e.firstChild = e.lastChild = kNoIndexEntry;
    byId[e.id] = &e;
    chain.push_back(&e);
  }
  // Bubble sort: only strictly out-of-order neighbours swap, so equal
  // entries keep their order; each pass ends one node earlier.
  for (std::size_t end = chain.size(); end > 1; --end) {
    for (std::size_t i = 0; i + 1 < end; ++i) {
      if (OutOfOrder(*chain[i], *chain[i + 1])) std::swap(chain[i], chain[i + 1]);
    }
  }
  // Level-2 entries go under their level-1 entry; one whose parent names no
  // level-1 entry stays where it sorted.
  std::vector<IndexEntry*> main;
  // Walks the sorted chain, so children reach their parent already in index order and need no sort
  // of their own. If several level-1 entries share a number, the one that sorted first takes the
  // children.
  for (IndexEntry* e : chain) {
    IndexEntry* parent = nullptr;
    if (e->Level() == 2) {
      for (IndexEntry* p : chain) {
        if (p->Level() == 1 && p->number == e->parent) {
          parent = p;
          break;
        }
      }
    }
    if (!parent) {
      main.push_back(e);
      continue;
    }
    e->prevSibling = parent->lastChild;
    if (parent->lastChild != kNoIndexEntry) byId[parent->lastChild]->nextSibling = e->id;
    if (parent->firstChild == kNoIndexEntry) parent->firstChild = e->id;
    parent->lastChild = e->id;
  }
  // Each main entry is followed by its children. With main entries 0 and 2 and entry 1 under 0,
  // the order is 0, 1, 2: entry 0 gets next 1 but nextSibling 2.
  std::vector<IndexEntry*> order;
  for (std::size_t i = 0; i < main.size(); ++i) {
    main[i]->prevSibling = i > 0 ? main[i - 1]->id : kNoIndexEntry;
    main[i]->nextSibling = i + 1 < main.size() ? main[i + 1]->id : kNoIndexEntry;
    order.push_back(main[i]);
    for (std::int16_t c = main[i]->firstChild; c != kNoIndexEntry;) {
      IndexEntry* child = byId[c];
      order.push_back(child);
      c = child->nextSibling;
    }
  }
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->prev = i > 0 ? order[i - 1]->id : kNoIndexEntry;
    order[i]->next = i + 1 < order.size() ? order[i + 1]->id : kNoIndexEntry;
  }
  // Only the records that changed are written, each with its own undo.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // entries of the list exist, so their records rewrite in place
    if (!(entries[i] == before[i])) static_cast<void>(Write(current_, entries[i]));
  }
  head.first = order.empty() ? kNoIndexEntry : order.front()->id;
  head.last = order.empty() ? kNoIndexEntry : order.back()->id;
  head.count = static_cast<std::int32_t>(order.size());
  return 1;
}

// Writes in list order without sorting. A level-2 entry gets one leading tab, and the comma
// appears only with a reading. Word and reading are cut separately, each to 130 bytes.
std::string IndexEntryLists::WriteTextFile() const {
  std::string out;
  for (const IndexEntry& e : Chain(current_)) {
    if (e.Level() > 1) out.append(static_cast<std::size_t>(e.Level() - 1), '\t');
    out += CutAnsi(platform::UnicodeToAnsi(e.word), kMaxExportBytes);
    if (!e.reading.empty()) out += ',' + CutAnsi(platform::UnicodeToAnsi(e.reading), kMaxExportBytes);
    out += "\r\n";
  }
  return out;
}

void IndexEntryLists::ClearImported() {
  stores_[1].reset();  // made again by the first entry
  Head(kImportedList) = IndexListHead{};
}

// Each turn of the outer loop takes one line. The former import is gone and list 2 is current even
// when the answer is 0, which comes when an entry cannot be appended; the entries added before it
// stay.
int IndexEntryLists::ReadTextFile(std::string_view bytes) {
  ClearImported();
  current_ = kImportedList;

  std::int32_t sequence = 0, parent = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    int tabs = 0;
    bool started = false, inReading = false;
    std::string fields[2];
    for (; i < bytes.size(); ++i) {
      const auto b = static_cast<std::uint8_t>(bytes[i]);
      // CR is dropped wherever it stands, so a line may end in CR LF or LF alone.
      if (b == '\r') continue;
      if (b == '\n') {
        ++i;
        break;
      }
      // Only tabs before the first other character count as indentation; a later one is part of
      // the field.
      if (b == '\t' && !started) {
        ++tabs;
        continue;
      }
      started = true;
      std::string ch(1, static_cast<char>(b));
      // Takes both bytes of a pair together. Otherwise the second byte of う (0x82 0xA4) would be
      // mistaken for the single-byte comma 0xA4.
      if (IsLeadByte(b) && i + 1 < bytes.size()) ch.push_back(bytes[++i]);
      const bool comma = ch == "," || ch == "\xA4" || ch == "\x81\x41" || ch == "\x81\x43";
      // Only the first comma separates; further ones become part of the reading.
      if (!inReading && comma) {
        inReading = true;
        continue;
      }
      std::string& field = fields[inReading ? 1 : 0];
      // A character that would pass 64 bytes is dropped whole, so a pair is never split.
      if (field.size() + ch.size() <= kMaxFieldBytes) field += ch;
    }
    // A line without a word uses no number and leaves the current parent unchanged, so numbers
    // count kept entries rather than lines.
    if (fields[0].empty()) continue;
    IndexEntry e;
    e.number = ++sequence;
    e.word = FieldText(fields[0]);
    e.reading = FieldText(fields[1]);
    // Entries have two levels: any indented line is a sub-entry of the main entry before it.
    if (tabs == 0) parent = e.number;
    // An indented line ahead of any main entry gets parent 0 and so counts as a main entry.
    if (tabs > 0) e.parent = parent;
    if (Append(kImportedList, std::move(e)) == kNoIndexEntry) return 0;
  }
  return 1;
}

}  // namespace mavo::ovmavo
