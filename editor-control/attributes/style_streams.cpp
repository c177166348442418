// The style table's streams in a document file: the style formats, the
// named page styles with their decoration texts, and the document page
// style's decoration texts. An absent stream is an empty list, never an error.

#include "editor-control/attributes/style_streams.h"

#include <new>
#include <string>
#include <vector>

#include "editor-control/attributes/document_defaults.h"
#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_record_fonts.h"
#include "editor-control/attributes/style_records.h"
#include "editor-control/attributes/style_stream.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

using namespace style_streams;

// In files of this version rank formats are recognised by name instead of key, so both writing and
// reading translate between the two.
constexpr int kPreviousFormatVersion = 5;
// Key and rank add up to this value, so the same subtraction converts either way: rank 1 belongs
// to key 0xFFFD.
constexpr std::uint16_t kRankKeyBase = 0xFFFE;

// The directory and the version of an opened style stream: -2 unless both
// read and the major version is below 2.
int ReadHead(CChunkedStream& chunked, StyleNameDirectory& directory, int& minor) {
  // Running out of memory is kept apart from damage so that the caller can report the right cause.
  const int read = directory.Read(chunked);
  if (read != StyleNameDirectory::kOk) return read == StyleNameDirectory::kOutOfMemory ? kNoMemory : kDamaged;
  std::uint16_t major = 0, minorValue = 0;
  if (ReadStyleStreamVersion(chunked, major, minorValue) != 1 || major >= 2) return kDamaged;
  // The minor version goes on to the record decoders as their version. A stream without a version
  // chunk reads as 0.0 and passes the test above.
  minor = minorValue;
  // The writers remove a stream that would hold no records, so an empty directory counts as
  // damage.
  if (directory.ChunkCount() == 0) return kDamaged;
  return kOk;
}

}  // namespace

bool CStyleTable::ReadStyleStreams(platform::Storage& storage, int version, int /*options*/, int selection) {
  const bool header = selection == kAll || selection == kHeaderOnly || selection == kHeaderAndPageStyles;
  const bool pages = selection == kAll || selection == kPageStyles || selection == kHeaderAndPageStyles;
  const bool formats = selection == kAll || selection == kStyleFormats;
  bool all = true;
  // The call stands to the left of "&& all" here and below, so each selected part is read even
  // when an earlier one failed, and one bad stream does not cost the others.
  if (header) all = ReadHeaderTexts(storage, version) == kOk && all;
  if (pages) all = ReadPageLayoutStyle(storage, version, true) == kOk && all;
  if (formats) all = ReadTextLayoutStyle(storage, version) == kOk && all;
  return all;
}

bool CStyleTable::WriteStyleStreams(platform::Storage& storage, int version, int /*options*/, int selection) {
  bool all = true;
  // The header texts are written under kAll alone; as in reading, a failed part does not stop the
  // next.
  if (selection == kAll) all = WriteHeaderTexts(storage, version) == kOk;
  if (selection == kAll || selection == kPageStyles) all = WritePageLayoutStyle(storage, version) == kOk && all;
  if (selection == kAll || selection == kStyleFormats) all = WriteTextLayoutStyle(storage, version) == kOk && all;
  return all;
}

// The namer passed on decides two things for each entry: the name it is stored under and, by its
// answer, whether it is stored at all. Entries outside the rank keys keep their own name and are
// always stored.
int CStyleTable::WriteTextLayoutStyle(platform::Storage& storage, int version) {
  return WriteStyleFormatStream(storage, version, false, [version](const CStyleEntry& entry, std::u16string& name) {
    name = entry.name;
    if (version != kPreviousFormatVersion || entry.key < kFirstRankKey || entry.key > kLastRankKey) return true;
    // The previous version knows rank formats by name, and only those in use.
    name = MakeRankStyleName(kRankKeyBase - entry.key);
    return entry.used;
  });
}

int CStyleTable::WritePageLayoutStyle(platform::Storage& storage, int version) {
  // The pointers are borrowed from pageStyles_ for the length of this call, so the list must not
  // change meanwhile.
  std::vector<const CPageStyleBuffer*> pages;
  for (const auto& entry : pageStyles_) pages.push_back(entry.get());
  return WritePageStyleStreams(storage, version, false, pages);
}

int CStyleTable::WriteHeaderTexts(platform::Storage& storage, int /*version*/) {
  // A document saved before anything showed its pages has not taken its
  // page-number text yet; without it the file would load with none.
  static_cast<void>(GetPageDecoStore(kNoKey, kPageNumberEntry));  // only the pending text matters here
  return WriteHeaderStream(storage, false);
}

// Builds the header stream without a style table: the text goes into a store of its own just long
// enough to be saved. An empty format makes no stream and counts as success.
int WriteNewDocumentHeader(platform::Storage& storage) {
  const std::u16string format = ReadPageNumberText();
  if (format.empty()) return kOk;
  CTextStore text(nullptr, 0, false);
  const auto n = static_cast<std::int32_t>(format.size());
  if (text.InsertUnitsDefault(0, n, format.data()) != n) return kNoMemory;
  StyleStream out;
  if (const int made = out.Create(nullptr, storage, kHeaderStream); made != kOk) return made;
  // Header texts are numbered by entry index from chunk 0, as in WriteHeaderStream, so the index
  // serves as the chunk number.
  const bool wrote = text.SaveUnits(out.chunked, static_cast<std::uint32_t>(CStyleTable::kPageNumberEntry));
  // Commit is called before the result of the save is looked at, so the stream is closed either
  // way.
  return out.Commit() && wrote ? kOk : kWriteFailed;
}

int CStyleTable::WriteStyleFormatStream(platform::Storage& storage, int version, bool fragment,
                                        const StyleNamer& nameOf) {
  // A stream from an earlier save has to go, or the deleted formats would come back at the next
  // load.
  if (styleFormats_.empty()) {
    return RemoveOldStream(storage, kTextLayoutStyleStream) ? kOk : kWriteFailed;
  }
  StyleStream out;
  // Without an owner the stream is made as a plain storage stream, which is what a fragment needs.
  if (const int made = out.Create(fragment ? nullptr : control_, storage, kTextLayoutStyleStream); made != kOk) {
    return made;
  }
  // Leaving early is enough here: the destructor of the stream closes it without writing back.
  if (WriteStyleStreamVersion(out.chunked, kStyleStreamMajor, kStyleStreamMinor) != 1) return kWriteFailed;
  StyleNameDirectory directory;
  std::size_t written = 0;
  bool failed = false;
  for (std::size_t i = 0; i < styleFormats_.size(); ++i) {
    const CStyleEntry& entry = *styleFormats_[i];
    std::u16string name;
    if (!nameOf(entry, name)) continue;
    // The chunk follows the position in the list, so a skipped entry leaves a gap: if entries 0
    // and 2 are kept, their chunks are two apart. Readers take the numbers from the directory and
    // do not rely on a run without gaps.
    const auto chunk = static_cast<std::uint32_t>(i + StyleNameDirectory::kFirstRecordChunk);
    const std::size_t size = WriteStyleFormatRecord(out.chunked, chunk, entry, name, version);
    // The directory gets the name that was written, not entry.name, because the reader looks the
    // key up by the name it finds in the record.
    failed = size == 0 || !directory.Add(name, static_cast<std::int32_t>(chunk), entry.key);
    if (failed) break;
    written += size;
    // true only says every font is marked already
    if (!fragment && fonts_) (void)MarkStyleFormatFonts(*fonts_, entry.record);
  }
  if (directory.ChunkCount() == 0 && !failed) {
    // Nothing to keep: the stream made for it goes again.
    static_cast<void>(out.Commit());
    out.Release();
    return RemoveOldStream(storage, kTextLayoutStyleStream) ? kOk : kWriteFailed;
  }
  // The directory is written last, once it lists every record.
  int result = !failed && written > 0 && directory.Write(out.chunked) == StyleNameDirectory::kOk ? kOk : kWriteFailed;
  // Commit runs whatever the result so far, and its failure counts only if nothing failed before.
  if (!out.Commit() && result == kOk) result = kWriteFailed;
  return result;
}

int CStyleTable::WritePageStyleStreams(platform::Storage& storage, int version, bool fragment,
                                       const std::vector<const CPageStyleBuffer*>& pages) {
  // Both streams go together, since texts without their records would belong to nothing.
  if (pages.empty()) {
    return RemoveOldStream(storage, kPageLayoutStyleStream) && RemoveOldStream(storage, kPageLayoutStyleHeaderStream)
               ? kOk
               : kWriteFailed;
  }
  TextStoreOwner* creator = fragment ? nullptr : control_;
  StyleStream out, texts;
  if (const int made = out.Create(creator, storage, kPageLayoutStyleStream); made != kOk) return made;
  // If the second stream cannot be made, the first is closed unwritten by its destructor.
  if (const int made = texts.Create(creator, storage, kPageLayoutStyleHeaderStream); made != kOk) return made;
  if (WriteStyleStreamVersion(out.chunked, kStyleStreamMajor, kStyleStreamMinor) != 1) return kWriteFailed;
  StyleNameDirectory directory;
  bool anyText = false;
  int result = kOk;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const CPageStyleBuffer& entry = *pages[i];
    // This number also fixes where the record's decoration texts go in the second stream.
    const auto chunk = static_cast<std::uint32_t>(i + StyleNameDirectory::kFirstRecordChunk);
    bool textsWritten = false;
    if (WritePageStyleRecord(out.chunked, chunk, &texts.chunked, entry, textsWritten, stores_, version) == 0 ||
        !directory.Add(entry.name, static_cast<std::int32_t>(chunk), entry.key)) {
      result = kWriteFailed;
      break;
    }
    anyText = anyText || textsWritten;
    if (!fragment && fonts_) (void)MarkListPageStyleFonts(*fonts_, entry.record);  // as above
  }
  if (result == kOk && directory.Write(out.chunked) != StyleNameDirectory::kOk) result = kWriteFailed;
  if (!out.Commit() && result == kOk) result = kWriteFailed;
  // The text stream is closed and released before the test below, because it may have to be
  // removed from the storage.
  const bool textsClosed = texts.Commit();
  texts.Release();
  // The text stream was made before it was known whether any page style has text. If none has, it
  // is removed, and whether it closed properly no longer matters.
  if (!anyText) {
    if (StorageDestroyElement(storage, kPageLayoutStyleHeaderStream) != 0 && result == kOk) result = kWriteFailed;
  } else if (!textsClosed && result == kOk) {
    result = kWriteFailed;
  }
  return result;
}

int CStyleTable::WriteHeaderStream(platform::Storage& storage, bool fragment) {
  // With no text left, a header stream of an earlier save is removed so that its old texts do not
  // return.
  if (!HasDecorationText(stores_, document_.Decorations)) {
    return RemoveOldStream(storage, kHeaderStream) ? kOk : kWriteFailed;
  }
  StyleStream out;
  if (const int made = out.Create(fragment ? nullptr : control_, storage, kHeaderStream); made != kOk) return made;
  const bool wrote = WriteDecorationTexts(out.chunked, stores_, document_.Decorations, 0);
  return out.Commit() && wrote ? kOk : kWriteFailed;
}

int CStyleTable::ReadTextLayoutStyle(platform::Storage& storage, int version) {
  // The old formats go before the stream is opened, so an absent stream leaves an empty list. A
  // failure further on leaves the formats added up to then.
  DestroyStyleFormats();
  StyleStream in;
  bool damaged = false;
  if (!in.OpenForRead(storage, kTextLayoutStyleStream, damaged)) return damaged ? kDamaged : kOk;
  StyleNameDirectory directory;
  int minor = 0;
  if (const int head = ReadHead(in.chunked, directory, minor); head != kOk) return head;
  try {
    for (std::size_t i = 0; i < directory.ChunkCount(); ++i) {
      auto entry = std::make_unique<CStyleEntry>();
      InitStyleFormatRecord(entry->record);
      const std::int32_t chunk = directory.GetChunkAt(i);
      // Negative numbers are where special chunks such as the version (-2) lie, so none can be a
      // record. The decoder gets the stream's minor version; the version passed in only governs
      // the rank names below.
      if (chunk < 0 || ReadStyleFormatRecord(in.chunked, static_cast<std::uint32_t>(chunk), *entry, minor) == 0) {
        return kDamaged;
      }
      // One record whose name the table cannot hold is refused alone.
      if (IsNameTooLong(entry->name)) continue;
      std::uint16_t key = directory.GetKeyByName(entry->name);
      if (version == kPreviousFormatVersion) {
        // Rank 3 gives key 0xFFFB, which replaces whatever key the directory holds for that name.
        if (const int rank = ParseRankStyleName(entry->name); rank > 0) key = static_cast<std::uint16_t>(kRankKeyBase - rank);
      }
      // Lives for one pass of the loop, so undo storage is switched on again on the early returns
      // too.
      UndoOff quiet(undo_);
      if (const int added = AddStyleFormat(entry->record, entry->name, nullptr, key); added != kAdded) {
        return added == kNoMemory ? kNoMemory : kDamaged;
      }
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CStyleTable::ReadPageLayoutStyle(platform::Storage& storage, int /*version*/, bool withTexts) {
  DestroyPageStyles();
  StyleStream in, texts;
  bool damaged = false;
  if (!in.OpenForRead(storage, kPageLayoutStyleStream, damaged)) return damaged ? kDamaged : kOk;
  bool textsDamaged = false;
  // A missing text stream is normal, as the writer removes it when no page style has text. The
  // page styles then get empty stores.
  const bool haveTexts = withTexts && texts.OpenForRead(storage, kPageLayoutStyleHeaderStream, textsDamaged);
  // Checked before any record is read, so damaged texts leave the list of page styles empty.
  if (textsDamaged) return kDamaged;
  StyleNameDirectory directory;
  int minor = 0;
  if (const int head = ReadHead(in.chunked, directory, minor); head != kOk) return head;
  try {
    for (std::size_t i = 0; i < directory.ChunkCount(); ++i) {
      auto entry = std::make_unique<CPageStyleBuffer>();
      InitListPageStyleRecord(entry->record, false, false, false);
      const std::int32_t chunk = directory.GetChunkAt(i);
      if (chunk < 0 || ReadPageStyleRecord(in.chunked, static_cast<std::uint32_t>(chunk),
                                           haveTexts ? &texts.chunked : nullptr, *entry, stores_, minor) == 0) {
        // The stores belong to the table and the entry holds only their numbers, so dropping the
        // entry would leave them behind.
        DeleteDecorationStores(entry->record.Decorations, 0, kDecorationCount - 1);
        return kDamaged;
      }
      if (IsNameTooLong(entry->name)) {
        // The record was read in full and its stores exist by now, so they are deleted although
        // the load goes on.
        DeleteDecorationStores(entry->record.Decorations, 0, kDecorationCount - 1);
        continue;
      }
      const std::uint16_t key = directory.GetKeyByName(entry->name);
      UndoOff quiet(undo_);
      if (const int added = AddPageStyle(entry->record, entry->name, nullptr, key); added != kAdded) {
        return added == kNoMemory ? kNoMemory : kDamaged;
      }
    }
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
  return kOk;
}

int CStyleTable::ReadHeaderTexts(platform::Storage& storage, int /*version*/) {
  if (GetPageDecoStore(kNoKey, kPageNumberEntry) == kNoTextStore) {
    // A temporary entry, used because the creating function fills entries; only its store number
    // is kept.
    PageDecorationEntry tenth{};
    if (!CreatePageDecoStores(&tenth, stores_, 1)) return kNoMemory;
    document_.TenthStore = tenth.StoreNumber;
  }
  StyleStream in;
  bool damaged = false;
  const bool present = in.OpenForRead(storage, kHeaderStream, damaged);
  // Each entry's own store is emptied and reused; one it lacks is made. A
  // file without texts has none, its page-number format included: a format
  // emptied on purpose is saved that way.
  for (PageDecorationEntry& entry : document_.Decorations) {
    CTextStore* store = nullptr;
    // Reusing the store keeps its number, so whatever refers to the entry's text by number stays
    // valid.
    if (entry.StoreNumber != kNoTextStore && stores_ && stores_->GetStore(entry.StoreNumber, store) && store) {
      store->Clear();
    } else if (!CreatePageDecoStores(&entry, stores_, 1)) {
      return kNoMemory;
    }
  }
  // Tested only after the stores were emptied, so an absent or damaged stream does not leave the
  // previous document's texts in place.
  if (!present) return damaged ? kDamaged : kOk;
  // A text that cannot be read fails the load, and so does a chunk no text
  // takes: left unread, either would be gone from the file at the next save.
  std::size_t read = 0;
  for (int i = 0; i < kDecorationCount; ++i) {
    const std::uint16_t number = document_.Decorations[i].StoreNumber;
    // If entries 0 and 4 have text and only the first has a position table, this comes to 2 + 1 =
    // 3, which must equal the stream's chunk count.
    read += DecorationChunksFor(in.chunked, stores_, number, static_cast<std::uint32_t>(i));
  }
  // The count is finished before any text is loaded, so a mismatch leaves all nine stores empty.
  if (read != in.chunked.ChunkCount()) return kDamaged;
  for (int i = 0; i < kDecorationCount; ++i) {
    const std::uint16_t number = document_.Decorations[i].StoreNumber;
    if (ReadDecorationText(in.chunked, stores_, number, static_cast<std::uint32_t>(i))) continue;
    CTextStore* store = nullptr;
    // The failed text may be half loaded, so it is cleared; the texts of earlier entries stay as
    // loaded.
    if (stores_ && stores_->GetStore(number, store) && store) store->Clear();
    return kDamaged;
  }
  return kOk;
}

}  // namespace mavo::ovmavo
