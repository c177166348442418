// Taking the styles of a pasted fragment, or of a document read into this
// one, into the document's table: the other document's style formats and
// page styles become this table's by name, with their fonts translated, and
// the keys its text uses are mapped onto the keys they got here.

#include <memory>
#include <new>
#include <string>
#include <utility>

#include "editor-control/attributes/rank_style_name.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_compare.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_record_fonts.h"
#include "editor-control/attributes/style_records.h"
#include "editor-control/attributes/style_stream.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/textstore/key_pair_list.h"
#include "editor-control/textstore/transfer_font_map.h"

namespace mavo::ovmavo {
namespace {

using namespace style_streams;

constexpr std::uint16_t kRankKeyBase = 0xFFFE;
constexpr int kCurrentVersion = 6;
// The merge's own answer for memory that runs out (the adds answer theirs).
constexpr int kOutOfMemory = style_streams::kNoMemory;

// The key an add gave, or none when it was refused; false when it ran out of memory.
bool TakeAdded(int added, std::uint16_t& fresh) {
  // Three outcomes: added keeps the key in fresh; refused gives kNoKey but still true, so the
  // merge goes on and maps the old key to none; out of memory gives false and ends the merge.
  if (added == CStyleTable::kAdded) return true;
  fresh = CStyleTable::kNoKey;
  return added != CStyleTable::kNoMemory;
}

// The directory and version of a fragment's style stream, with the merge's codes.
int ReadMergeHead(CChunkedStream& chunked, StyleNameDirectory& directory, int& minor) {
  // The directory is read before the version, and running out of memory is told apart from a
  // stream that cannot be read, because the caller reports the two differently.
  const int read = directory.Read(chunked);
  if (read == StyleNameDirectory::kOutOfMemory) return kOutOfMemory;
  if (read != StyleNameDirectory::kOk) return CStyleTable::kMergeUnreadable;
  std::uint16_t major = 0, minorValue = 0;
  if (ReadStyleStreamVersion(chunked, major, minorValue) != 1) return CStyleTable::kMergeUnreadable;
  // Only the major number can refuse a stream: 1.9 is read and 2.0 is too new. The minor number
  // goes on to the record readers.
  if (major >= 2) return CStyleTable::kMergeTooNew;
  minor = minorValue;
  return kOk;
}

// Clears the key map unless the merge got to its end.
class KeysOnFailure {
 public:
  // Clearing at the start means that keys from an earlier merge never mix with this one, even when
  // the merge returns at once.
  explicit KeysOnFailure(CKeyPairList& keys) : keys_(keys) { keys_.Clear(); }
  ~KeysOnFailure() {
    if (!kept_) keys_.Clear();
  }
  KeysOnFailure(const KeysOnFailure&) = delete;
  KeysOnFailure& operator=(const KeysOnFailure&) = delete;
  // Sorts the finished map and tells the destructor to leave it alone. It returns kOk so that a
  // merge can end with "return guard.Keep()"; every other return leaves the map empty.
  int Keep() {
    keys_.Sort();
    kept_ = true;
    return kOk;
  }

 private:
  CKeyPairList& keys_;
  bool kept_ = false;
};

}  // namespace

void RemapFormatFonts(std::uint16_t& japanese, std::uint16_t& kana, std::uint16_t& roman, std::uint16_t& numeric,
                      const CTransferFontMap& fonts) {
  // The pointers let one loop replace all four ids in place. Mapping the same record twice would
  // translate ids that already belong to this table.
  for (std::uint16_t* id : {&japanese, &kana, &roman, &numeric}) *id = fonts.MapFontId(*id);
}

void RemapListPageStyleFonts(PageStyleRecord& record, const CTransferFontMap& fonts) {
  RemapFormatFonts(record.Attrs, fonts);
  RemapFormatFonts(record.FormatPart, fonts);
  for (PageDecorationEntry& entry : record.Decorations) RemapFormatFonts(entry, fonts);
}

// Brings each format of the fragment into this table and records old key to new key in keys. With
// lookupOnly nothing is added: a name found here gives its key, any other gives kNoKey. The guard
// undoes only the key map, so formats added by earlier rounds stay in the table when a later one
// ends the merge.
int CStyleTable::MergeStyleFormats(platform::Storage& fragment, CKeyPairList& keys, const CTransferFontMap& fonts,
                                   int version, bool lookupOnly) {
  KeysOnFailure guard(keys);
  StyleStream in;
  bool damaged = false;
  // A stream that does not open but is not damaged counts as a fragment without styles: success
  // with an empty map.
  if (!in.OpenForRead(fragment, kTextLayoutStyleStream, damaged)) return damaged ? kMergeUnreadable : guard.Keep();
  StyleNameDirectory directory;
  int minor = 0;
  if (const int head = ReadMergeHead(in.chunked, directory, minor); head != kOk) return head;
  try {
    if (!keys.Reserve(directory.ChunkCount())) return kOutOfMemory;
    for (std::size_t i = 0; i < directory.ChunkCount(); ++i) {
      CStyleEntry incoming;
      // The unset values go in before reading, so that whatever the stored record leaves out has a
      // defined value.
      InitStyleFormatRecord(incoming.record);
      const std::int32_t chunk = directory.GetChunkAt(i);
      if (chunk < 0 || ReadStyleFormatRecord(in.chunked, static_cast<std::uint32_t>(chunk), incoming, minor) == 0) {
        return kMergeUnreadable;
      }
      // The stored record supplies the name, and the directory turns that name into the key the
      // fragment's text uses.
      const std::uint16_t old = directory.GetKeyByName(incoming.name);
      std::uint16_t fresh = kNoKey;
      CStyleEntry* same = FindStyleFormatByName(incoming.name);
      const int rank = ParseRankStyleName(incoming.name);
      if (lookupOnly) {
        if (same) fresh = same->key;
      } else if (version == kCurrentVersion && old >= kFirstRankKey && old <= kLastRankKey) {
        // In a version 6 fragment a key in the rank range stands for the rank itself, so it is
        // kept. If the format is not here yet it is made from its rank, counted down from the
        // base: key 0xFFFB gives 0xFFFE - 0xFFFB = 3.
        if (FindStyleFormatByKey(old)) {
          fresh = old;
        } else if (EnsureRankFormat(kRankKeyBase - old, nullptr, &fresh, nullptr) == 0) {
          fresh = kNoKey;
        }
      } else if (rank > 0) {
        // Other fragments are recognised by name. The rank format comes from this document's own
        // defaults, and the incoming record is not used.
        if (EnsureRankFormat(rank, nullptr, &fresh, nullptr) == 0) fresh = kNoKey;
      } else {
        // The fonts must be translated before the comparison and the add, since both read the ids
        // against this table's fonts.
        RemapFormatFonts(incoming.record, fonts);
        if (same) {
          // A format of the same name is never overwritten. If it is equal its key is reused; if
          // it differs the whole merge stops with kMergeDiffers.
          if (!CompareStyleFormats(same->record, incoming.record, fonts_)) return kMergeDiffers;
          fresh = same->key;
        } else if (!TakeAdded(AddStyleFormat(incoming.record, incoming.name, &fresh), fresh)) {
          return kOutOfMemory;
        }
      }
      // Entered even when fresh is kNoKey, so the map has a pair for each format that was read.
      if (!keys.Add(old, fresh)) return kOutOfMemory;
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return guard.Keep();
}

// Works like MergeStyleFormats, without the rank and lookup cases, but each record also brings
// decoration texts that live in stores. Whoever ends up not using a record must delete its stores.
int CStyleTable::MergePageStyles(platform::Storage& fragment, CKeyPairList& keys, const CTransferFontMap& fonts) {
  KeysOnFailure guard(keys);
  StyleStream in, texts;
  bool damaged = false;
  if (!in.OpenForRead(fragment, kPageLayoutStyleStream, damaged)) return damaged ? kMergeUnreadable : guard.Keep();
  bool textsDamaged = false;
  // The texts stream may be absent, and the records are then read without it. Only a damaged one
  // ends the merge.
  const bool haveTexts = texts.OpenForRead(fragment, kPageLayoutStyleHeaderStream, textsDamaged);
  if (textsDamaged) return kMergeUnreadable;
  StyleNameDirectory directory;
  int minor = 0;
  if (const int head = ReadMergeHead(in.chunked, directory, minor); head != kOk) return head;
  try {
    if (!keys.Reserve(directory.ChunkCount())) return kOutOfMemory;
    for (std::size_t i = 0; i < directory.ChunkCount(); ++i) {
      CPageStyleBuffer incoming;
      InitListPageStyleRecord(incoming.record, false, false, false);
      const std::int32_t chunk = directory.GetChunkAt(i);
      if (chunk < 0 || ReadPageStyleRecord(in.chunked, static_cast<std::uint32_t>(chunk),
                                           haveTexts ? &texts.chunked : nullptr, incoming, stores_, minor) == 0) {
        // A failed read may already have made some stores, so the whole range is let go before
        // leaving.
        DeleteDecorationStores(incoming.record.Decorations, 0, kDecorationCount - 1);
        return kMergeUnreadable;
      }
      const std::uint16_t old = directory.GetKeyByName(incoming.name);
      std::uint16_t fresh = kNoKey;
      RemapListPageStyleFonts(incoming.record, fonts);
      if (const CPageStyleBuffer* same = FindPageStyleByName(incoming.name)) {
        // Store numbers only name where each table keeps the texts.
        auto compared = std::make_unique<PageStyleRecord>(incoming.record);
        // The copy takes over the existing style's store numbers, so they can never make two
        // otherwise equal styles differ. The incoming record keeps its own numbers, which the
        // delete below needs.
        for (int d = 0; d < kDecorationCount; ++d) {
          compared->Decorations[d].StoreNumber = same->record.Decorations[d].StoreNumber;
        }
        const bool equal = CompareListPageStyles(same->record, *compared, fonts_);
        // Done before the result is looked at, because the incoming stores are surplus either way:
        // equal styles reuse the existing one, and different ones end the merge.
        DeleteDecorationStores(incoming.record.Decorations, 0, kDecorationCount - 1);
        if (!equal) return kMergeDiffers;
        fresh = same->key;
      } else if (!TakeAdded(AddPageStyle(incoming.record, incoming.name, &fresh), fresh)) {
        return kOutOfMemory;  // the add has let the decoration stores go
      }
      if (!keys.Add(old, fresh)) return kOutOfMemory;
    }
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return guard.Keep();
}

// Loads the name directory of another storage for lookups by key. A storage without the stream
// still gives kOk with an unread directory, and the member is set only at the end, so after a
// failure no reader is open.
int CStyleTable::OpenStyleReader(platform::Storage& storage) {
  CloseStyleReader();
  StyleStream in;
  bool damaged = false;
  try {
    auto directory = std::make_unique<StyleNameDirectory>();
    if (!in.OpenForRead(storage, kTextLayoutStyleStream, damaged)) {
      if (damaged) return kDamaged;
    } else if (const int read = directory->Read(in.chunked); read != StyleNameDirectory::kOk) {
      return read == StyleNameDirectory::kOutOfMemory ? kOutOfMemory : kDamaged;
    }
    styleReader_ = std::move(directory);
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  return kOk;
}

void CStyleTable::CloseStyleReader() { styleReader_.reset(); }

// Finds the name behind a key in the fragment and, if it is a rank name, makes that rank's format
// here. The pair in out is rank and key, written only when the result is 1. Any reader opened
// earlier is replaced and closed.
int CStyleTable::RankFormatFromStorage(platform::Storage& fragment, std::uint16_t key,
                                       std::pair<int, std::uint16_t>& out) {
  int result = 0;
  std::u16string name;
  if (OpenStyleReader(fragment) == kOk && styleReader_ && styleReader_->GetNameByKey(key, name)) {
    const int rank = ParseRankStyleName(name);
    std::uint16_t fresh = kNoKey;
    if (rank > 0 && EnsureRankFormat(rank, nullptr, &fresh, nullptr) == 1) {
      out = {rank, fresh};
      result = 1;
    }
  }
  CloseStyleReader();
  return result;
}

int CStyleTable::FixUpInsertedDocumentStyle(platform::Storage& /*storage*/, const CTransferFontMap& fonts, int mode,
                                            const DecorationTextRemapper& remapTexts) {
  int result = 0;
  // In any other mode only the default font is applied and the answer is 0.
  if (mode == kInsertedDocumentMode) {
    RemapFormatFonts(document_, fonts);
    for (PageDecorationEntry& entry : document_.Decorations) RemapFormatFonts(entry, fonts);
    RemapFormatFonts(document_.FormatPart, fonts);
    result = 1;
    for (const PageDecorationEntry& entry : document_.Decorations) {
      if (entry.StoreNumber == kNoTextStore) continue;
      // The loop goes on after a failure, so the remaining texts are still remapped. With no
      // remapper, a single decoration that has a store is enough to make the result 0.
      if (!remapTexts || !remapTexts(entry.StoreNumber)) result = 0;
    }
  }
  ApplyDocumentDefaultFont();
  return result;
}

}  // namespace mavo::ovmavo
