/*
 * Keeps two chains of index entries, the document's and an index file's, and moves them between
 * memory, the undo log, the "PageIndexLink" stream and pasted fragments. Lookups by number go
 * through copies made by ChainOf; a change reads a record, alters the copy and writes it back
 * through lists_. Adding, sorting and deleting in the document chain log its head first, so that
 * ReplayChainRecord can put it back. Saving lays out big-endian records whose length is worked out
 * beforehand. A fragment is first loaded under new numbers, and its entries then join the document
 * one at a time through PasteEntry.
 */
#include "editor-control/attributes/page_index_link_table.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <new>
#include <span>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/link_stream.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/tables/file_name_object.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr int kDocument = CPageIndexLinkTable::kDocumentSource;
constexpr std::uint16_t kStreamMajor = 1;
constexpr std::uint16_t kStreamMinor = 2;
constexpr std::uint16_t kFieldsTag = 0;
constexpr std::uint16_t kTextTag = 1;
constexpr std::uint16_t kReadingTag = 2;
constexpr std::uint16_t kEndTag = 0xFFFF;
// Id 2, value 4, number 4, parent 4 and parentMissing 2 make 16 bytes. A longer fields part is
// accepted and its tail skipped; a shorter one is passed over, which leaves the record without
// fields, and ReadRecord refuses it.
constexpr std::uint16_t kFieldsLength = 16;
// Record number and length, the three tags' headers and the end tag.
constexpr std::size_t kRecordOverhead = 6 + 4 + 6 + 4 + 4;

constexpr std::int32_t kIndexFileMagic = 0x496E6478;    // "Indx"
constexpr std::int32_t kIndexFileVersion = 0x562E3031;  // "V.01"

// The file is closed again on return, so the answer holds only for this moment. An empty path is
// answered without touching the file system.
bool CanOpen(std::u16string_view path) {
  if (path.empty()) return false;
  std::ifstream in(std::filesystem::path(platform::Utf16ToUtf8(path)), std::ios::binary);
  return static_cast<bool>(in);
}

// The length counts the record's own six leading bytes, as ReadRecord expects. A word of 3 units
// with a reading of 2 gives 24 + 16 + 6 + 4 = 50 bytes. SaveChain sizes its buffer with this, so a
// part added to the record must be counted here too.
std::size_t RecordLength(const IndexEntry& e) {
  return kRecordOverhead + kFieldsLength + 2 * e.word.size() + 2 * e.reading.size();
}

// Units of a text part: the field keeps 64 and its terminator, the rest is passed over.
bool GetText(BigEndianReader& in, std::size_t bytes, std::u16string& out) {
  // An odd byte count cannot be whole units. A part refused here leaves the string as it was.
  if (bytes % 2 != 0 || bytes > in.Remaining()) return false;
  const std::size_t units = bytes / 2;
  // Of 70 units, 64 are kept and Skip passes over the other 12 bytes, which leaves the reader at
  // the next tag. The cut at the first zero then drops padding.
  const std::size_t kept = std::min(units, kIndexTextUnits - 1);
  out.assign(kept, u'\0');
  if (!in.GetUnits(out.data(), kept) || !in.Skip(2 * (units - kept))) return false;
  out.erase(std::find(out.begin(), out.end(), u'\0'), out.end());
  return true;
}

// One record of the stream; false when it does not read.
bool ReadRecord(BigEndianReader& in, IndexEntry& e) {
  std::uint16_t number = 0;
  std::uint32_t length = 0;
  const std::size_t start = in.Position();
  // The length includes the six bytes just read, so 10 is the smallest record with room for its
  // end tag and zero. The test for less than 10 comes first and keeps the unsigned subtraction
  // after it from wrapping.
  if (!in.GetU16(number) || !in.GetU32(length) || length < 10 || length - 6 > in.Remaining()) return false;
  const std::size_t end = start + length;
  bool fields = false;
  for (;;) {
    std::uint16_t tag = 0;
    if (!in.GetU16(tag)) return false;
    if (tag == kEndTag) {
      std::uint16_t zero = 0;
      if (!in.GetU16(zero)) return false;
      break;
    }
    // The word's length is 32 bits wide while the other parts carry 16, so this tag is taken
    // before the common length is read.
    if (tag == kTextTag) {
      std::uint32_t bytes = 0;
      if (!in.GetU32(bytes) || !GetText(in, bytes, e.word)) return false;
      continue;
    }
    std::uint16_t bytes = 0;
    if (!in.GetU16(bytes)) return false;
    if (tag == kReadingTag) {
      if (!GetText(in, bytes, e.reading)) return false;
    } else if (tag == kFieldsTag && bytes >= kFieldsLength) {
      std::uint16_t id = 0, missing = 0;
      std::uint32_t value = 0, entryNumber = 0, parent = 0;
      if (!in.GetU16(id) || !in.GetU32(value) || !in.GetU32(entryNumber) || !in.GetU32(parent) ||
          !in.GetU16(missing) || !in.Skip(bytes - kFieldsLength)) {
        return false;
      }
      // The casts give negative values back their sign: 0xFFFFFFFF read for the value becomes -1,
      // which is what AddEntry gives a new entry.
      e.id = static_cast<std::int16_t>(id);
      e.value = static_cast<std::int32_t>(value);
      e.number = static_cast<std::int32_t>(entryNumber);
      e.parent = static_cast<std::int32_t>(parent);
      e.parentMissing = static_cast<std::int16_t>(missing);
      fields = true;
    } else if (!in.Skip(bytes)) {
      return false;
    }
  }
  // The record's own length says where the next one starts.
  return fields && in.Position() <= end && in.Skip(end - in.Position());
}

}  // namespace

// A null control unbinds the log as well. Entries already held are not touched.
void CPageIndexLinkTable::Init(TextStoreOwner* control) {
  control_ = control;
  BindUndo(control ? control->GetUndoManager() : nullptr);
}

// Packs the head into six little-endian bytes: first 3, last 7 and count 5 become 03 00 07 00 05
// 00. ReplayChainRecord reads the same layout, so the two must change together. Without a log the
// result is still 1.
int CPageIndexLinkTable::RecordChainHead() {
  if (!log_) return 1;
  const IndexListHead& head = lists_.Head(kDocument);
  std::uint8_t record[kCounterRecordSize];
  PutLE16(record, static_cast<std::uint16_t>(head.first));
  PutLE16(record + 2, static_cast<std::uint16_t>(head.last));
  PutLE16(record + 4, static_cast<std::uint16_t>(head.count));
  return log_->Record(undo::kPageIndexCounter, record, sizeof record);
}

std::int16_t CPageIndexLinkTable::AddEntry(const IndexEntry& entry) {
  IndexEntry added = entry;
  added.value = -1;
  added.copyMark = 0;
  if (lists_.CurrentList() == kDocument) return AppendToDocument(added);
  const std::int16_t id = lists_.Append(lists_.CurrentList(), added);
  if (id != kNoIndexEntry) modified_ = true;
  return id;
}

// The head has to be logged before Append changes it, or the undo would bring back a head that
// already counts the new entry. PasteEntry comes here directly, so a pasted entry keeps the value
// it arrived with, unlike one from AddEntry.
std::int16_t CPageIndexLinkTable::AppendToDocument(IndexEntry entry) {
  static_cast<void>(RecordChainHead());  // a head the log could not keep is not undone; the entry still goes in
  const std::int16_t id = lists_.Append(kDocument, std::move(entry));
  if (id != kNoIndexEntry) modified_ = true;
  return id;
}

int CPageIndexLinkTable::SortEntries() {
  if (lists_.CurrentList() == kDocument) static_cast<void>(RecordChainHead());  // the sort stands without it
  modified_ = true;
  return lists_.SortEntries();
}

// Swaps rather than only restores: the head logged here brings the present state back when it is
// replayed in turn. The prev and next links inside the entries are not touched.
int CPageIndexLinkTable::ReplayChainRecord(const std::uint8_t* record) {
  static_cast<void>(RecordChainHead());  // without room for the way back the undo itself still applies
  IndexListHead& head = lists_.Head(kDocument);
  head.first = static_cast<std::int16_t>(GetLE16(record));
  head.last = static_cast<std::int16_t>(GetLE16(record + 2));
  head.count = static_cast<std::int16_t>(GetLE16(record + 4));
  modified_ = true;
  return 1;
}

// Follows next from the head and returns copies, so a caller may rewrite or remove records while
// going through the result. The count bounds the walk: with count 2 and links 4 to 9 to 4, the
// result is entries 4 and 9. An entry linked beyond the count is not seen, and a negative count
// gives an empty chain.
std::vector<IndexEntry> CPageIndexLinkTable::ChainOf(int source) const {
  std::vector<IndexEntry> chain;
  const auto most = static_cast<std::size_t>(std::max(lists_.Head(source).count, 0));
  IndexEntry e;
  // A broken or cyclic chain stops where it breaks.
  for (std::int16_t id = lists_.Head(source).first; id != kNoIndexEntry && chain.size() < most; id = e.next) {
    if (!lists_.Read(source, id, e)) break;
    chain.push_back(e);
  }
  return chain;
}

// An id addresses a record in lists_, while the number is a field searched for along the chain.
// Each call copies the whole chain, and the first match in chain order wins.
std::int16_t CPageIndexLinkTable::FindEntryByNumber(std::int32_t number, int source) const {
  for (const IndexEntry& e : ChainOf(source)) {
    if (e.number == number) return e.id;
  }
  return kNoIndexEntry;
}

bool CPageIndexLinkTable::ReadEntryByNumber(std::int32_t number, IndexEntry& out, int source) const {
  const std::int16_t id = FindEntryByNumber(number, source);
  return id != kNoIndexEntry && lists_.Read(source, id, out);
}

// Joins the neighbours, removes the record, then frees its children. With ids 3, 5 and 8 chained,
// deleting 5 sets the next of 3 to 8 and the prev of 8 to 3; deleting 3 makes 5 the first and
// clears its prev. The highest number is not lowered, so NextEntryNumber does not hand the deleted
// number out again before a Reset.
int CPageIndexLinkTable::DeleteEntry(std::int32_t number) {
  IndexEntry e;
  if (!ReadEntryByNumber(number, e)) return 0;
  static_cast<void>(RecordChainHead());  // the deletion stands without it
  IndexListHead& head = lists_.Head(kDocument);
  if (IndexEntry p; e.prev != kNoIndexEntry && lists_.Read(kDocument, e.prev, p)) {
    p.next = e.next;
    static_cast<void>(lists_.Write(kDocument, p));  // read just now: the record is there
  } else if (head.first == e.id) {
    head.first = e.next;
  }
  if (IndexEntry n; e.next != kNoIndexEntry && lists_.Read(kDocument, e.next, n)) {
    n.prev = e.prev;
    static_cast<void>(lists_.Write(kDocument, n));  // read just now: the record is there
  } else if (head.last == e.id) {
    head.last = e.prev;
  }
  if (head.count > 0) --head.count;
  static_cast<void>(lists_.Remove(kDocument, e.id));  // read just now: the record is there
  // The parent field holds an entry number, not an id. Only direct children change; an entry below
  // one of them keeps its parent.
  for (IndexEntry child : ChainOf(kDocument)) {
    if (child.parent != number) continue;
    child.parent = 0;
    child.parentMissing = 1;
    static_cast<void>(lists_.Write(kDocument, child));  // a record of the chain just walked
  }
  modified_ = true;
  return 1;
}

// Counts for the current list, so that list must be the document's when a document number is
// wanted. With 41 as the highest the result is 42; at 32767 it is 0 and the highest stays.
std::int32_t CPageIndexLinkTable::NextEntryNumber() {
  std::int32_t& highest = Highest(lists_.CurrentList());
  if (highest >= kMaxEntryNumber) return 0;
  return ++highest;
}

// Only raises: with 12 as the highest, a call with 20 makes the next document number 21, and a
// call with 5 changes nothing.
void CPageIndexLinkTable::KeepNumbersAbove(std::int32_t number) {
  Highest(kDocument) = std::max(Highest(kDocument), number);
}

// The table counts as modified even when the word is the one already stored; UpdateEntryFromText
// is the method that compares.
bool CPageIndexLinkTable::SetEntryText(std::int32_t number, const std::u16string& word) {
  IndexEntry e;
  if (!ReadEntryByNumber(number, e)) return false;
  e.word = word.substr(0, kMaxWord);
  modified_ = true;
  return lists_.Write(kDocument, e);
}

// Goes straight to the record by id, without walking the chain, and leaves modified_ alone.
bool CPageIndexLinkTable::SetEntryValue(std::int16_t id, std::int32_t value) {
  IndexEntry e;
  if (!lists_.Read(kDocument, id, e)) return false;
  e.value = value;
  return lists_.Write(kDocument, e);
}

std::u16string CPageIndexLinkTable::EntryWord(std::int32_t number) const {
  IndexEntry e;
  return ReadEntryByNumber(number, e) ? e.word : std::u16string();
}

bool CPageIndexLinkTable::UpdateEntryFromText(std::int32_t number, const std::u16string& text, std::int32_t value) {
  IndexEntry e;
  if (!ReadEntryByNumber(number, e)) return false;
  e.value = value;
  IndexListHead& head = lists_.Head(kDocument);
  if (head.first == kNoIndexEntry) head.first = e.id;
  // The cut comes before the comparison, so a text of 70 units whose first 64 match the stored
  // word counts as unchanged. A new value alone does not set modified_.
  const std::u16string word = text.substr(0, kMaxWord);
  if (word != e.word) {
    e.word = word;
    modified_ = true;
  }
  return lists_.Write(kDocument, e);
}

// Both records are read before anything is written, so an unknown id leaves the chain as it was.
// Joining 9 after 5, with 5 the last, sets the next of 5 to 9, the prev of 9 to 5 and the last to
// 9. The next of b and the head's count are not changed.
bool CPageIndexLinkTable::RelinkEntries(std::int16_t a, std::int16_t b) {
  IndexEntry second;
  if (!lists_.Read(kDocument, b, second)) return false;
  IndexListHead& head = lists_.Head(kDocument);
  if (a == kNoIndexEntry) {
    head.first = b;
  } else {
    IndexEntry first;
    if (!lists_.Read(kDocument, a, first)) return false;
    first.next = b;
    if (!lists_.Write(kDocument, first)) return false;
  }
  second.prev = a;
  if (head.last == a || head.last == kNoIndexEntry) head.last = b;
  return lists_.Write(kDocument, second);
}

// One counter serves all tables, and it is atomic so that tables on different threads still get
// different values. The first one given is 1.
std::uint32_t CPageIndexLinkTable::NewGeneration() {
  static std::atomic<std::uint32_t> last{0};
  return ++last;
}

// The control and log bound by Init stay in place. With highest_ at 0, numbering starts again at
// 1.
void CPageIndexLinkTable::Reset() {
  generation_ = NewGeneration();
  lists_.Reset();
  indexFile_.clear();
  highest_[0] = highest_[1] = 0;
  firstMarked_ = kNoIndexEntry;
  modified_ = false;
  FreeFragmentEntries();
}

// ---- "PageIndexLink" -------------------------------------------------------------

int CPageIndexLinkTable::SaveChain(platform::Storage& storage, const std::vector<IndexEntry>& entries) {
  if (entries.empty()) return RemoveLinkStream(storage, kPageIndexLinkStream);
  // The 4 bytes are the stream's closing tag and zero. Records of 50 and 44 bytes bring the total
  // to the header plus 98.
  std::size_t total = kLinkStreamHeaderLength + 4;
  for (const IndexEntry& e : entries) total += RecordLength(e);
  std::vector<std::uint8_t> bytes;
  if (BeginLinkStream(bytes, total, kStreamMajor, kStreamMinor, static_cast<std::uint16_t>(entries.size())) != 1) {
    return -3;
  }
  // The records follow the header BeginLinkStream wrote.
  BigEndianWriter out{std::span<std::uint8_t>(bytes).subspan(kLinkStreamHeaderLength)};
  std::uint16_t n = 0;
  for (const IndexEntry& e : entries) {
    // This number is the record's place in the stream, counted from 0. ReadRecord reads past it;
    // the entry is known by the number in its fields.
    out.PutU16(n++);
    out.PutU32(static_cast<std::uint32_t>(RecordLength(e)));
    out.PutU16(kFieldsTag);
    out.PutU16(kFieldsLength);
    out.PutU16(static_cast<std::uint16_t>(e.id));
    out.PutU32(static_cast<std::uint32_t>(e.value));
    out.PutU32(static_cast<std::uint32_t>(e.number));
    out.PutU32(static_cast<std::uint32_t>(e.parent));
    out.PutU16(static_cast<std::uint16_t>(e.parentMissing));
    out.PutU16(kTextTag);
    out.PutU32(static_cast<std::uint32_t>(2 * e.word.size()));
    out.PutUnits(e.word.data(), e.word.size());
    out.PutU16(kReadingTag);
    out.PutU16(static_cast<std::uint16_t>(2 * e.reading.size()));
    out.PutUnits(e.reading.data(), e.reading.size());
    out.PutU16(kEndTag);
    out.PutU16(0);
  }
  out.PutU16(kEndTag);
  out.PutU16(0);
  // A mismatch means that RecordLength and the loop above disagree. Nothing is written then, since
  // a reader finds the next record by these lengths.
  if (!out.Ok() || out.Position() != total - kLinkStreamHeaderLength) return -3;
  return WriteLinkStream(storage, control_, kPageIndexLinkStream, bytes);
}

int CPageIndexLinkTable::SaveEntries(platform::Storage& storage) { return SaveChain(storage, ChainOf(kDocument)); }

int CPageIndexLinkTable::ReadStream(platform::Storage& storage, std::vector<IndexEntry>& out) const {
  std::vector<std::uint8_t> body;
  const int read = ReadLinkStream(storage, kPageIndexLinkStream, kStreamMajor, kStreamMinor, body);
  if (read != 1) return read == 0 ? 1 : read;
  return ReadCountedRecords(body, out, ReadRecord);
}

int CPageIndexLinkTable::LoadEntries(platform::Storage& storage) {
  // Adds to what the document list already holds. The highest number follows the numbers read, so
  // NextEntryNumber starts above them. If the list takes no further entry the load ends with -2,
  // and the entries added before stay.
  generation_ = NewGeneration();
  std::vector<IndexEntry> read;
  const int result = ReadStream(storage, read);
  // A damaged stream keeps the entries read before the damage.
  for (IndexEntry& e : read) {
    e.copyMark = 0;
    if (lists_.Append(kDocument, e) == kNoIndexEntry) return -2;
    Highest(kDocument) = std::max(Highest(kDocument), e.number);
  }
  return result;
}

int CPageIndexLinkTable::LoadFileEntries(platform::Storage& storage) {
  std::vector<IndexEntry> read;
  const int result = ReadStream(storage, read);
  // Done before the result is looked at, so the old file entries go even when the stream was
  // absent or could not be read.
  lists_.ClearImported();
  Highest(kFileSource) = 0;
  for (IndexEntry& e : read) {
    e.copyMark = 0;
    if (lists_.Append(kFileSource, e) == kNoIndexEntry) return -2;
    Highest(kFileSource) = std::max(Highest(kFileSource), e.number);
  }
  return result;
}

// ---- Fragments --------------------------------------------------------------------

bool CPageIndexLinkTable::MarkEntryForCopy(std::int32_t number) {
  IndexEntry e;
  if (!ReadEntryByNumber(number, e)) return false;
  e.copyMark = 1;
  if (firstMarked_ == kNoIndexEntry) firstMarked_ = e.id;
  return lists_.Write(kDocument, e);
}

int CPageIndexLinkTable::SaveMarkedEntries(platform::Storage& storage) {
  std::vector<IndexEntry> marked;
  // Each mark is taken off before the stream is written, so a failed save also leaves nothing
  // marked. With no marked entry SaveChain gets an empty vector and removes the stream.
  for (IndexEntry e : ChainOf(kDocument)) {
    if (e.copyMark == 0) continue;
    e.copyMark = 0;
    static_cast<void>(lists_.Write(kDocument, e));  // a record of the chain just walked
    marked.push_back(std::move(e));
  }
  firstMarked_ = kNoIndexEntry;
  return SaveChain(storage, marked);
}

int CPageIndexLinkTable::LoadFragmentEntries(platform::Storage& storage) {
  std::vector<IndexEntry> read;
  const int result = ReadStream(storage, read);
  if (result != 1) return result;
  // The loop works on copies, and the members are replaced only after the last entry is in.
  // Entries of an earlier fragment stay beside the new ones.
  std::vector<IndexEntry> fragment = fragment_;
  std::map<std::int32_t, std::int32_t> numbers = numberMap_;
  const int source = lists_.CurrentList();
  // NextEntryNumber counts for the current list, so the document's is selected for the loop, and
  // the caller's choice is put back on success and on running out of memory.
  lists_.SetCurrentList(kDocument);
  try {
    for (IndexEntry& e : read) {
      const std::int32_t renumbered = NextEntryNumber();
      // With 20 as the highest, entries 4 and 9 become 21 and 22. Their parent fields still hold
      // old numbers, which PasteEntry translates through this map.
      numbers[e.number] = renumbered;
      e.number = renumbered;
      fragment.push_back(std::move(e));
    }
  } catch (const std::bad_alloc&) {
    lists_.SetCurrentList(source);
    return -7;
  }
  lists_.SetCurrentList(source);
  fragment_ = std::move(fragment);
  numberMap_ = std::move(numbers);
  return 1;
}

std::int32_t CPageIndexLinkTable::PasteEntry(std::int32_t number, std::uint32_t flags) {
  const auto mapped = numberMap_.find(number);
  if (mapped == numberMap_.end()) return -1;
  const auto it = std::find_if(fragment_.begin(), fragment_.end(),
                               [&](const IndexEntry& e) { return e.number == mapped->second; });
  if (it == fragment_.end()) return -1;
  IndexEntry e = *it;
  if (e.parent != 0) {
    // A parent in the map is translated even if it has not been pasted yet: with 4 mapped to 21, a
    // child of 4 becomes a child of 21.
    const auto parent = numberMap_.find(e.parent);
    if (parent != numberMap_.end()) {
      e.parent = parent->second;
    } else if ((flags & kKeepDocumentParent) == 0 || FindEntryByNumber(e.parent) == kNoIndexEntry) {
      e.parent = 0;
      e.parentMissing = 1;
    }
  }
  e.copyMark = 0;
  if (AppendToDocument(e) == kNoIndexEntry) return -1;
  // Erased only after the append worked, so a failed paste can be tried again. The map keeps its
  // pair: children pasted later still find this entry's new number, while pasting the same entry
  // twice gives -1.
  fragment_.erase(it);
  return e.number;
}

void CPageIndexLinkTable::FreeFragmentEntries() {
  fragment_.clear();
  numberMap_.clear();
}

// ---- The index file ---------------------------------------------------------------

bool CPageIndexLinkTable::HasIndexFile() const { return CanOpen(indexFile_); }

int CPageIndexLinkTable::SaveIndexFileReference(CStreamBuffer& out, std::u16string_view base) const {
  if (indexFile_.empty()) return 0;
  // Tested before the first write, so a file that cannot be opened leaves nothing in the output.
  if (!CanOpen(indexFile_)) return -3;
  try {
    out.WriteInt32(kIndexFileMagic);
    out.WriteInt32(kIndexFileVersion);
    WriteFileNameObject(out, indexFile_, base);
  } catch (const StreamFileError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int CPageIndexLinkTable::LoadIndexFileReference(CStreamReaderBase& in, std::u16string_view base) {
  try {
    // The left read must come first, and when it does not match, the second value is not read. The
    // reference already held stays as it was on -2.
    if (in.ReadInt32() != kIndexFileMagic || in.ReadInt32() != kIndexFileVersion) return -2;
    std::u16string path = ReadFileNameObject(in, base);
    // A file that is gone leaves no reference to follow.
    indexFile_ = CanOpen(path) ? std::move(path) : std::u16string();
  } catch (const StreamFileError&) {
    return -2;
  } catch (const std::bad_alloc&) {
    return -2;
  }
  return 1;
}

}  // namespace mavo::ovmavo
