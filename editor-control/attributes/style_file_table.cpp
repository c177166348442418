/*
 * Holds the styles of one style file, or those read from another document, in a table with a font
 * table of its own. Records from the document have their font ids mapped to the file's table when
 * they are added, and mapped back on the way out. Loading and saving go through Open, which passes
 * this object to the file object; that calls back into ReadStreams or WriteStreams for one kind of
 * stream. While streams are read, reading_ keeps the add methods from mapping ids that already
 * belong to the file. Document styles own ten text stores each, which must be deleted before their
 * entries go.
 */
#include "editor-control/attributes/style_file_table.h"

#include <algorithm>
#include <memory>
#include <new>

#include "editor-control/attributes/kept_group_list.h"
#include "editor-control/attributes/keyed_blob_list.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_record_fonts.h"
#include "editor-control/attributes/style_records.h"
#include "editor-control/attributes/style_stream.h"
#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/text_store_copy.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr char kDocumentViewStylesStream[] = "DocumentViewStyles";
constexpr int kFormatVersion = 6;
constexpr int kStyleOptions = 15;
constexpr std::uint16_t kFileMajor = 1;
constexpr std::uint16_t kFileMinor = 2;
// The buffers the storage library hands out for the two paths.
constexpr std::size_t kPathUnits = 512;
constexpr std::size_t kSecondPathUnits = 256;
// An id with this bit set names no entry of a font table, and MapId leaves it as it is.
constexpr std::uint16_t kNotAFont = 0x8000;

template <class Record>
struct FourFonts {
  // Remembers the four font ids of one format, so that they can be put back after the format was
  // mapped or overwritten in place. Fonts in nested formats and decorations are not covered.
  explicit FourFonts(const Record& r) : ids{r.JapaneseFont, r.KanaFont, r.RomanFont, r.NumericFont} {}
  void PutBack(Record& r) const {
    r.JapaneseFont = ids[0];
    r.KanaFont = ids[1];
    r.RomanFont = ids[2];
    r.NumericFont = ids[3];
  }
  std::uint16_t ids[4];
};

// One id from one font table into the other, by the font's description.
bool MapId(const CFontTable* from, CFontTable* to, std::uint16_t& id) {
  // Taken as success, since there is nothing to map: 0x8003 stays 0x8003.
  if (id & kNotAFont) return true;
  if (!from || !to) return false;
  const auto source = static_cast<std::int16_t>(id);
  // The font as the document named it, not the face it resolved to here.
  platform::TexFontBlock block;
  if (!from->GetLogFont(source, block)) return false;
  std::int16_t mapped = -1;
  if (!to->FindOrAdd(mapped, block, CFontTable::MakeSpec(block))) return false;
  id = static_cast<std::uint16_t>(mapped);
  return true;
}

// MapId stands before "&& all" so that it runs even after an earlier failure. One font that cannot
// be mapped thus does not keep the others from being mapped, and the result still tells that one
// failed.
template <class Record>
bool MapFormatFonts(const CFontTable* from, CFontTable* to, Record& r) {
  bool all = MapId(from, to, r.JapaneseFont);
  all = MapId(from, to, r.KanaFont) && all;
  all = MapId(from, to, r.RomanFont) && all;
  return MapId(from, to, r.NumericFont) && all;
}

bool MapDecorationFonts(const CFontTable* from, CFontTable* to, PageDecorationEntry (&entries)[kDecorationCount]) {
  bool all = true;
  for (PageDecorationEntry& e : entries) all = MapFormatFonts(from, to, e) && all;
  return all;
}

}  // namespace

// Gives the callers of Open the table's own numbers. The two open and create failures fall
// together in -25, and a code without a case becomes -1.
int StyleFileResult(std::uint16_t code) {
  switch (code) {
    case style_file::kDone: return 1;
    case style_file::kNoMemory: return -7;
    case style_file::kNothingDone: return 0;
    case style_file::kAccessDenied: return -11;
    case style_file::kFailed: return -43;
    case style_file::kCannotOpen:
    case style_file::kCannotCreate: return -25;
    default: return -1;
  }
}

// Used for the way from the stream methods back to the file object. The results 0, 1, -7 and -11
// come out of StyleFileResult again unchanged; a result without a case goes out as kOtherFailure
// and comes back as -1.
std::uint16_t StyleFileCode(int result) {
  switch (result) {
    case 0: return style_file::kNothingDone;
    case 1: return style_file::kDone;
    case -43: return style_file::kPathError;
    case -11: return style_file::kAccessDenied;
    case -7: return style_file::kNoMemory;
    case -1: return style_file::kFailed;
    default: return style_file::kOtherFailure;
  }
}

CDocumentStyleEntry::CDocumentStyleEntry() = default;
CDocumentStyleEntry::~CDocumentStyleEntry() = default;

// The name ends at the first zero, or at the end of the array if there is none. The view points
// into the entry and is good only while the entry lives and keeps its name.
std::u16string_view CDocumentStyleEntry::Name() const {
  return {name, static_cast<std::size_t>(std::find(name, name + kNameUnits, u'\0') - name)};
}

CStyleFileTable::CStyleFileTable(StyleFileFactory factory) : factory_(std::move(factory)) {}

// The file object goes first. The stores must go before the contents, because their numbers are
// known from the styles' records.
CStyleFileTable::~CStyleFileTable() {
  Close();
  DestroyDocumentStyles();
  // The table's stores live in the document's store table, which outlives it.
  static_cast<void>(DeleteAllDecorationStores());
  DestroyContents();
}

// The defaults are read with the document's fonts, before the table's own font table exists; only
// then does the table switch to that one. Both tables must be in place before any record is
// mapped, so after a 0 the object is not ready for use. The document's font table is only pointed
// to and must outlive this object's use of it.
int CStyleFileTable::Attach(TextStoreOwner* control, CFontTable* documentFonts, CTextStoreTable* stores) {
  try {
    if (!ReadStyleDefaults(control, documentFonts, stores)) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  ownFonts_.reset(new (std::nothrow) CFontTable(nullptr));
  if (!ownFonts_) return 0;
  documentFonts_ = documentFonts;
  UseFontTable(ownFonts_.get());
  DetachUndoLog();
  return 1;
}

// Maps 44 ids: four of the default format, four of FormatPart and four in each of the nine
// decorations. False means that at least one could not be mapped; the rest are mapped all the
// same.
bool CStyleFileTable::MapFontsToFile(DocumentPageStyleRecord& r) const {
  bool all = MapFormatFonts(documentFonts_, ownFonts_.get(), r);
  all = MapFormatFonts(documentFonts_, ownFonts_.get(), r.FormatPart) && all;
  return MapDecorationFonts(documentFonts_, ownFonts_.get(), r.Decorations) && all;
}

// The same 44 ids as in the document form, except that the style's own format sits in Attrs and
// not in the record itself.
bool CStyleFileTable::MapFontsToFile(PageStyleRecord& r) const {
  bool all = MapFormatFonts(documentFonts_, ownFonts_.get(), r.Attrs);
  all = MapFormatFonts(documentFonts_, ownFonts_.get(), r.FormatPart) && all;
  return MapDecorationFonts(documentFonts_, ownFonts_.get(), r.Decorations) && all;
}

bool CStyleFileTable::MapFontsToFile(StyleFormatRecord& r) const {
  return MapFormatFonts(documentFonts_, ownFonts_.get(), r);
}

// The way back, from the file's table to the document's. Fonts the document does not know yet are
// added to its table.
bool CStyleFileTable::MapFontsToDocument(DocumentPageStyleRecord& r) const {
  bool all = MapFormatFonts(ownFonts_.get(), documentFonts_, r);
  all = MapFormatFonts(ownFonts_.get(), documentFonts_, r.FormatPart) && all;
  return MapDecorationFonts(ownFonts_.get(), documentFonts_, r.Decorations) && all;
}

bool CStyleFileTable::MapFontsToDocument(PageStyleRecord& r) const {
  bool all = MapFormatFonts(ownFonts_.get(), documentFonts_, r.Attrs);
  all = MapFormatFonts(ownFonts_.get(), documentFonts_, r.FormatPart) && all;
  return MapDecorationFonts(ownFonts_.get(), documentFonts_, r.Decorations) && all;
}

bool CStyleFileTable::MapFontsToDocument(StyleFormatRecord& r) const {
  return MapFormatFonts(ownFonts_.get(), documentFonts_, r);
}

int CStyleFileTable::AddPageStyle(PageStyleRecord& record, std::u16string_view name, std::uint16_t* key,
                                  std::uint16_t wanted) {
  // Records that come from the file's streams already carry ids of ownFonts_. Looking those up in
  // the document's table would pick unrelated fonts.
  if (reading_) return CStyleTable::AddPageStyle(record, name, key, wanted);
  const FourFonts<PageFormatRecord> own(record.Attrs);
  static_cast<void>(MapFontsToFile(record));  // an id that cannot be mapped stays as it was
  const int added = CStyleTable::AddPageStyle(record, name, key, wanted);
  own.PutBack(record.Attrs);
  return added;
}

int CStyleFileTable::AddStyleFormat(const StyleFormatRecord& record, std::u16string_view name, std::uint16_t* key,
                                    std::uint16_t wanted) {
  if (reading_) return CStyleTable::AddStyleFormat(record, name, key, wanted);
  // The caller's record is const, so a copy is mapped and nothing has to be put back.
  StyleFormatRecord mapped = record;
  static_cast<void>(MapFontsToFile(mapped));  // an id that cannot be mapped stays as it was
  return CStyleTable::AddStyleFormat(mapped, name, key, wanted);
}

// ---- Document styles ---------------------------------------------------------

bool CStyleFileTable::FindDocumentStyleByName(std::u16string_view name, std::size_t& index) const {
  // The list pointer is null while there are no document styles. The comparison is exact, and
  // index is written only on a match.
  if (!documentStyles_) return false;
  for (std::size_t i = 0; i < documentStyles_->size(); ++i) {
    if ((*documentStyles_)[i]->Name() != name) continue;
    index = i;
    return true;
  }
  return false;
}

// Copies the record with its store numbers, so the new entry takes over those text stores:
// removing the entry deletes them.
int CStyleFileTable::AddDocumentStyle(const DocumentPageStyleRecord& record, std::u16string_view name) {
  std::size_t index = 0;
  // Compares the name as it would be stored, cut to kNameUnits - 1. Two long names that differ
  // only behind the cut therefore count as the same.
  if (FindDocumentStyleByName(name.substr(0, CDocumentStyleEntry::kNameUnits - 1), index)) return kNameExists;
  try {
    if (!documentStyles_) documentStyles_ = std::make_unique<std::vector<std::unique_ptr<CDocumentStyleEntry>>>();
    auto entry = std::make_unique<CDocumentStyleEntry>();
    entry->record = record;
    const std::size_t units = std::min(name.size(), CDocumentStyleEntry::kNameUnits - 1);
    std::copy_n(name.begin(), units, entry->name);
    documentStyles_->push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    // Undoes a list made just now for an entry that did not get in, so that a null pointer goes on
    // meaning "no styles". WriteDocumentStyleStream relies on this.
    if (documentStyles_ && documentStyles_->empty()) documentStyles_.reset();
    return kNoMemory;
  }
  return kAdded;
}

int CStyleFileTable::AddDocumentStyleMapped(DocumentPageStyleRecord& record, std::u16string_view name) {
  const FourFonts<DocumentPageStyleRecord> own(record);
  static_cast<void>(MapFontsToFile(record));  // an id that cannot be mapped stays as it was
  const int added = AddDocumentStyle(record, name);
  own.PutBack(record);
  return added;
}

int CStyleFileTable::GetDocumentStyle(std::u16string_view name, DocumentPageStyleRecord& out) const {
  std::size_t index = 0;
  if (!FindDocumentStyleByName(name, index)) return 0;
  out = (*documentStyles_)[index]->record;
  return 1;
}

int CStyleFileTable::GetDocumentStyleAt(std::size_t index, DocumentPageStyleRecord& out,
                                        std::u16string& name) const {
  // An index past the end answers 0 and leaves both outputs alone, so a caller can count up from 0
  // until that happens.
  if (!documentStyles_ || index >= documentStyles_->size()) return 0;
  const CDocumentStyleEntry& entry = *(*documentStyles_)[index];
  out = entry.record;
  name = entry.Name();
  return 1;
}

// Either part may be null and then stays as it is. The new name is tested before anything is
// written, so a refusal leaves the entry untouched.
int CStyleFileTable::ChangeDocumentStyle(std::u16string_view name, const DocumentPageStyleRecord* record,
                                         const std::u16string* newName) {
  std::size_t index = 0;
  if (!FindDocumentStyleByName(name, index)) return kNameExists;
  CDocumentStyleEntry& entry = *(*documentStyles_)[index];
  if (newName && *newName != name) {
    std::size_t other = 0;
    if (FindDocumentStyleByName(std::u16string_view(*newName).substr(0, CDocumentStyleEntry::kNameUnits - 1),
                                other)) {
      return kNameExists;
    }
    // Clears the whole array first, because Name() reads up to the first zero: without this,
    // "Plain" renamed to "Big" would read "Bigin".
    std::fill(std::begin(entry.name), std::end(entry.name), u'\0');
    std::copy_n(newName->begin(), std::min(newName->size(), CDocumentStyleEntry::kNameUnits - 1), entry.name);
  }
  if (record) entry.record = *record;
  return kAdded;
}

// Deletes the ten stores of an entry. TenthStore is a bare number, so it travels in a temporary
// decoration entry, and what the call leaves there is written back to the record.
bool CStyleFileTable::DeleteEntryStores(CDocumentStyleEntry& entry) {
  PageDecorationEntry tenth{};
  tenth.StoreNumber = entry.record.TenthStore;
  bool all = DeleteDecorationStores(&tenth, TextStores(), 1);
  entry.record.TenthStore = tenth.StoreNumber;
  // The call stands before "&& all", so the nine stores are dealt with even if the tenth failed.
  return DeleteDecorationStores(entry.record.Decorations, TextStores(), kDecorationCount) && all;
}

int CStyleFileTable::RemoveDocumentStyle(std::u16string_view name) {
  std::size_t index = 0;
  if (!FindDocumentStyleByName(name, index)) return 0;
  // A store that would not go is only left behind; the entry goes.
  static_cast<void>(DeleteEntryStores(*(*documentStyles_)[index]));
  documentStyles_->erase(documentStyles_->begin() + static_cast<std::ptrdiff_t>(index));
  // The last style takes the list with it, which keeps null as the one sign of an empty list.
  if (documentStyles_->empty()) documentStyles_.reset();
  return 1;
}

void CStyleFileTable::DestroyDocumentStyles() {
  if (!documentStyles_) return;
  // Dropping the entries does not delete their stores by itself; this loop has to come first.
  for (auto& entry : *documentStyles_) static_cast<void>(DeleteEntryStores(*entry));  // the whole table goes next
  documentStyles_.reset();
}

// Stops at the first true, since no font is left to mark then. False is the normal answer and also
// stands for a missing font table or an empty list.
bool CStyleFileTable::MarkUsedFontsOfFile() const {
  if (!ownFonts_ || !documentStyles_) return false;
  for (const auto& entry : *documentStyles_) {
    if (MarkPageStyleFonts(*ownFonts_, entry->record)) return true;
  }
  return false;
}

// ---- Opening the file --------------------------------------------------------

int CStyleFileTable::Open(const std::u16string* path, const std::u16string* second, int kind, bool write) {
  if (!path) return kNoPath;
  // The file object is made on first use and kept for later calls until Close, so a load followed
  // by a save works on the same one.
  if (!file_) {
    if (factory_) file_ = factory_();
    if (!file_) return kNoFileObject;
  }
  try {
    path_ = *path;
    if (second) {
      second_ = *second;
    } else {
      second_.reset();
    }
  } catch (const std::bad_alloc&) {
    return StyleFileResult(style_file::kNoMemory);
  }
  // The paths must fit the storage library's buffers whole: a cut path would
  // name another file.
  const std::u16string_view secondPath = write || !second_ ? std::u16string_view() : *second_;
  // One unit is left for the closing zero: a path of 511 units passes and one of 512 is refused,
  // and for the second path the limit is 255.
  if (path_->size() >= kPathUnits || secondPath.size() >= kSecondPathUnits) {
    return StyleFileResult(style_file::kPathError);
  }
  // The request has to be set before Read or Write, as those calls take no kind of their own.
  file_->InitFormatRequest(selection_, kind);
  file_->Reset();
  // *this goes along as the StyleFileStreams object, so the file object comes back into
  // ReadStreams or WriteStreams before this call returns.
  const std::uint16_t code =
      write ? file_->Write(*path_, secondPath, style_file::kWriteAccess, style_file::kStyleFileType, *this)
            : file_->Read(*path_, secondPath, style_file::kReadAccess, style_file::kStyleFileType, *this);
  return StyleFileResult(code);
}

// Lets go of the file object and the paths but not of the styles, which can still be used or saved
// under another path.
void CStyleFileTable::Close() {
  file_.reset();
  path_.reset();
  second_.reset();
  selection_ = kNoSelection;
}

int CStyleFileTable::LoadViewStyles(const std::u16string* path, const std::u16string* second) {
  // The old list goes before the file is tried, so a load that fails leaves no earlier document
  // styles behind.
  DestroyDocumentStyles();
  return Open(path, second, style_file::kDocumentStyles, false);
}

int CStyleFileTable::LoadPageStyles(const std::u16string* path, const std::u16string* second) {
  DestroyPageStyles();
  return Open(path, second, style_file::kPageStyles, false);
}

int CStyleFileTable::LoadStyleFormats(const std::u16string* path, const std::u16string* second) {
  DestroyStyleFormats();
  return Open(path, second, style_file::kStyleFormats, false);
}

int CStyleFileTable::LoadDocumentStyle(const std::u16string* path, const std::u16string* second,
                                       PageStyleRecord& out) {
  const int result = Open(path, second, style_file::kPageSettings, false);
  if (result != 1) return result;
  // The conversion writes into out.Attrs. The four font ids the caller had there are saved first
  // and put back after it.
  const FourFonts<PageFormatRecord> own(out.Attrs);
  CopyDocumentFormToListForm(DocumentPageStyle(), out, false);
  own.PutBack(out.Attrs);
  return result;
}

int CStyleFileTable::SaveViewStyles(const std::u16string* path, const std::u16string* second) {
  return Open(path, second, style_file::kDocumentStyles, true);
}

int CStyleFileTable::SavePageStyles(const std::u16string* path, const std::u16string* second) {
  return Open(path, second, style_file::kPageStyles, true);
}

int CStyleFileTable::SaveStyleFormats(const std::u16string* path, const std::u16string* second) {
  return Open(path, second, style_file::kStyleFormats, true);
}

// Replaces the rank formats in a style file and keeps its other formats, by reading them all,
// exchanging the ranks and writing all back. The formats' font ids are looked up in
// documentFonts_, so document must be the one whose font table was given to Attach.
int CStyleFileTable::SaveRankFormats(const CStyleTable& document, const std::u16string* path,
                                     const std::u16string* second) {
  if (!path) return kNoPath;
  // A paragraph style file that is not there yet starts empty.
  static_cast<void>(LoadStyleFormats(path, second));
  int result = 1;
  for (int rank = 1; rank <= document.RankCount(); ++rank) {
    const std::uint16_t key = CStyleTable::RankFormatKey(rank);
    const std::u16string name = CStyleTable::RankFormatName(rank);
    // The file may hold this key under another name, or this name under another key. Both are
    // removed, so that neither stands in the way of the new format.
    static_cast<void>(RemoveStyleFormatByKey(key));  // 0 when the file had none
    static_cast<void>(RemoveStyleFormatByName(name));  // 0 when the file had none
    const StyleFormatRecord* format = document.GetStyleFormatRecord(key);
    // A rank without a format in the document ends up without one in the file, since the old one
    // is already removed. When adding fails the loop stops and the file is not written.
    if (format && AddStyleFormat(*format, name, nullptr, key) != kAdded) {
      result = kNoMemoryResult;
      break;
    }
  }
  if (result == 1) result = SaveStyleFormats(path, second);
  // Runs after success and failure alike, so the table is empty and closed for the next use.
  DestroyStyleFormats();
  Close();
  return result;
}

bool CStyleFileTable::ReadRankFormat(const std::u16string* path, const std::u16string* second, int rank,
                                     StyleFormatRecord& out) {
  bool found = false;
  if (LoadStyleFormats(path, second) == 1) {
    if (const CStyleEntry* entry = FindStyleFormatByName(CStyleTable::RankFormatName(rank))) {
      // Works on a copy, because the entry goes with DestroyStyleFormats below. out is written
      // only when all four fonts have their place in the document's table.
      StyleFormatRecord record = entry->record;
      found = MapFontsToDocument(record);
      if (found) out = record;
    }
  }
  DestroyStyleFormats();
  Close();
  return found;
}

// ---- Another document's styles ---------------------------------------------------

int CStyleFileTable::ReadDocumentStyles(platform::Storage& storage, int version) {
  // Undo recording is off until this object leaves the scope, on the early return as well.
  UndoOff quiet(Control() ? Control()->GetUndoManager() : nullptr);
  // The fonts must be read before the styles, whose ids refer to entries of this very table.
  if (!ownFonts_ || !ownFonts_->ReadFontStream(storage)) return style_streams::kDamaged;
  reading_ = true;
  // The style formats are read only if the page styles were read well; either failure counts as
  // damage.
  const bool read = ReadStyleStreams(storage, version, kStyleOptions, style_streams::kPageStyles) &&
                    ReadStyleStreams(storage, version, kStyleOptions, style_streams::kStyleFormats);
  reading_ = false;
  return read ? 1 : style_streams::kDamaged;
}

// Brings the styles read here into the document: a style whose name the document has is
// overwritten in place, any other is added with its old key as the wanted one. The first failure
// ends the work with 0, and what was merged before it stays in the document.
int CStyleFileTable::MergeInto(CStyleTable& document) {
  CTextStoreTable* stores = TextStores();
  for (std::size_t i = 0; const CStyleEntry* entry = StyleFormatAt(i); ++i) {
    StyleFormatRecord record = entry->record;
    static_cast<void>(MapFontsToDocument(record));  // an id that cannot be mapped stays as it was
    if (CStyleEntry* own = document.FindStyleFormatByName(entry->name)) {
      if (document.ChangeStyleFormat(own, &record, nullptr) != 1) return 0;
    } else if (document.AddStyleFormat(record, entry->name, nullptr, entry->key) != kAdded) {
      return 0;
    }
  }
  for (std::size_t i = 0; const CPageStyleBuffer* entry = PageStyleAt(i); ++i) {
    auto record = std::make_unique<PageStyleRecord>(entry->record);
    static_cast<void>(MapFontsToDocument(*record));  // an id that cannot be mapped stays as it was
    CPageStyleBuffer* own = document.FindPageStyleByName(entry->name);
    if (own) {
      // The document's style keeps its own text stores; the texts are copied into them below.
      // Taking over the numbers from this table would leave the style pointing at stores that the
      // destructor deletes.
      for (int d = 0; d < kDecorationCount; ++d) record->Decorations[d].StoreNumber = own->record.Decorations[d].StoreNumber;
    } else if (!CreatePageDecoStores(record->Decorations, stores, kDecorationCount)) {
      static_cast<void>(DeleteDecorationStores(record->Decorations, stores, kDecorationCount));  // partly made
      return 0;
    }
    for (int d = 0; stores && d < kDecorationCount; ++d) {
      const std::uint16_t from = entry->record.Decorations[d].StoreNumber;
      // There is no text to copy when the source has no store, and no place for it when the target
      // has none.
      if (from == kNoTextStore || record->Decorations[d].StoreNumber == kNoTextStore) continue;
      if (CopyTextStoreByNumber(record->Decorations[d].StoreNumber, from, *stores) == 1) continue;
      // The stores made for a new style go with it; a style's own stay.
      if (!own) static_cast<void>(DeleteDecorationStores(record->Decorations, stores, kDecorationCount));
      return 0;
    }
    if (own) {
      if (document.ChangePageStyle(own->key, record.get(), nullptr) != 1) return 0;
    } else if (document.AddPageStyle(*record, entry->name, nullptr, entry->key) != kAdded) {
      return 0;
    }
  }
  return 1;
}

// ---- The file's streams --------------------------------------------------------

int CStyleFileTable::ReadStreams(platform::Storage& storage, int kind) {
  using namespace style_file;
  if (kind >= kDocumentStyles && kind <= kStyleFormats) {
    UndoOff quiet(Control() ? Control()->GetUndoManager() : nullptr);
    // Style records name their fonts by ids of this stream, so nothing else is read when it fails.
    if (!ownFonts_ || !ownFonts_->ReadFontStream(storage)) return style_streams::kDamaged;
    // Turns off the mapping in the add methods for as long as records come from the file; the
    // single exit below resets it.
    reading_ = true;
    int result = 1;
    if (kind == kDocumentStyles) {
      result = ReadDocumentStyleStream(storage);
    } else {
      const int selection = kind == kPageStyles ? style_streams::kPageStyles : style_streams::kStyleFormats;
      // The reader answers true or false, which becomes 1 or the damage code here. Document styles
      // have their own reader, which answers a full result.
      result = ReadStyleStreams(storage, kFormatVersion, kStyleOptions, selection) ? 1 : style_streams::kDamaged;
    }
    reading_ = false;
    return result;
  }
  if (kind == kPageSettings) {
    // The document's own loading of a file's page settings is not there to
    // target; the file's decoration texts are read into this table instead.
    return ReadStyleStreams(storage, kFormatVersion, kStyleOptions, style_streams::kHeaderOnly)
               ? 1
               : style_streams::kDamaged;
  }
  if (kind == kSelectedTexts) {
    // No document style is ever selected here: there is no text to read.
    return selection_ == kNoSelection ? 1 : style_streams::kDamaged;
  }
  if (kind == kDecorationTexts) {
    // The page styles' texts have no record here to receive them: only the
    // streams are checked, no store is made that nothing would own.
    StyleStream pages;
    bool damaged = false;
    if (!pages.OpenForRead(storage, kPageLayoutStyleStream, damaged)) {
      return damaged ? style_streams::kDamaged : kMissingStream;
    }
    StyleNameDirectory directory;
    // Reading the name directory is the whole check: the directory is dropped again and no style
    // changes.
    return directory.Read(pages.chunked) == StyleNameDirectory::kOk ? 1 : style_streams::kDamaged;
  }
  return style_streams::kDamaged;
}

int CStyleFileTable::WriteStreams(platform::Storage& storage, int kind) {
  using namespace style_file;
  if (!ownFonts_) return kFontStreamFailed;
  // Every font the file knows stays in its font stream: styles of the other
  // kinds in the file still name them.
  ownFonts_->MarkAllUsed();
  int result = 1;
  if (kind == kDocumentStyles) {
    result = WriteDocumentStyleStream(storage);
    static_cast<void>(MarkUsedFontsOfFile());  // true only says every font is marked
  } else if (kind == kPageStyles || kind == kStyleFormats) {
    const int selection = kind == kPageStyles ? style_streams::kPageStyles : style_streams::kStyleFormats;
    result = WriteStyleStreams(storage, kFormatVersion, kStyleOptions, selection) ? 1 : style_streams::kWriteFailed;
  }
  // The font stream comes last and only after the styles went out well. A kind without a branch
  // above gets just this stream.
  if (result != 1) return result;
  return ownFonts_->SaveFontStream(storage) ? 1 : kFontStreamFailed;
}

int CStyleFileTable::WriteDocumentStyleStream(platform::Storage& storage) {
  if (!documentStyles_) {
    // With no styles left both old streams are removed; otherwise the next load would bring back
    // the styles the file had before.
    return RemoveOldStream(storage, kDocumentViewStylesStream) && RemoveOldStream(storage, kHeaderStream)
               ? 1
               : style_streams::kWriteFailed;
  }
  StyleStream out, texts;
  if (const int made = out.Create(nullptr, storage, kDocumentViewStylesStream); made != style_streams::kOk) {
    return made;
  }
  if (const int made = texts.Create(nullptr, storage, kHeaderStream); made != style_streams::kOk) return made;
  // The version must be the first thing in the stream, since the reader asks for it before the
  // directory.
  if (WriteStyleStreamVersion(out.chunked, kFileMajor, kFileMinor) != 1) return style_streams::kWriteFailed;
  StyleNameDirectory directory;
  bool anyText = false;
  int result = 1;
  for (std::size_t i = 0; i < documentStyles_->size(); ++i) {
    const CDocumentStyleEntry& entry = *(*documentStyles_)[i];
    // Records are numbered in list order from kFirstRecordChunk. The directory stores the same
    // number with the name, and that is how the reader finds the record.
    const auto chunk = static_cast<std::uint32_t>(i + StyleNameDirectory::kFirstRecordChunk);
    bool textsWritten = false;
    if (WriteViewStyleRecord(out.chunked, chunk, &texts.chunked, entry.Name(), entry.record, entry.lists,
                             textsWritten, TextStores(), kFormatVersion) == 0 ||
        !directory.Add(entry.Name(), static_cast<std::int32_t>(chunk), kNoKey)) {
      result = style_streams::kWriteFailed;
      break;
    }
    anyText = anyText || textsWritten;
  }
  // The list of chunks can be written only now, when every record has been written and entered.
  if (result == 1 && directory.WriteChunkList(out.chunked) != StyleNameDirectory::kOk) {
    result = style_streams::kWriteFailed;
  }
  // Commit stands first so that it runs even after a failure, and the earlier error code is kept.
  if (!out.Commit() && result == 1) result = style_streams::kWriteFailed;
  const bool textsClosed = texts.Commit();
  // The stream is let go before the element of the same name may be destroyed below.
  texts.Release();
  // If no style had any text, the text stream is removed, and the reader then leaves the stores
  // empty. A failed commit of the texts matters only when the stream is kept.
  if (!anyText) {
    if (StorageDestroyElement(storage, kHeaderStream) != 0 && result == 1) result = style_streams::kWriteFailed;
  } else if (!textsClosed && result == 1) {
    result = style_streams::kWriteFailed;
  }
  return result;
}

int CStyleFileTable::ReadDocumentStyleStream(platform::Storage& storage) {
  StyleStream in, texts;
  bool damaged = false;
  // A file without this stream has no document styles, which is a success with an empty list; only
  // a damaged stream is an error.
  if (!in.OpenForRead(storage, kDocumentViewStylesStream, damaged)) return damaged ? kDuplicateOrDamaged : 1;
  bool textsDamaged = false;
  const bool haveTexts = texts.OpenForRead(storage, kHeaderStream, textsDamaged);
  // A missing text stream is fine, a damaged one is not: the styles would come in without the
  // texts they had.
  if (textsDamaged) return kDuplicateOrDamaged;
  std::uint16_t major = 0, minor = 0;
  if (ReadStyleStreamVersion(in.chunked, major, minor) != 1) return kDuplicateOrDamaged;
  // Any minor version of major 1 is read, 1.2 being what is written here; from major 2 on the file
  // is refused before any record is touched.
  if (major >= 2) return kUnsupportedVersion;
  StyleNameDirectory directory;
  if (directory.ReadChunkList(in.chunked) != StyleNameDirectory::kOk) return kDuplicateOrDamaged;
  try {
    for (std::size_t i = 0; i < directory.ChunkCount(); ++i) {
      const std::int32_t chunk = directory.GetChunkAt(i);
      std::u16string name;
      CDocumentStyleEntry read;
      // The sign is tested before the cast, as -1 would become 4294967295 and be taken for a chunk
      // number.
      if (chunk < 0 || ReadViewStyleRecord(in.chunked, static_cast<std::uint32_t>(chunk), nullptr, name, read.record,
                                           read.lists, TextStores(), kFormatVersion) == 0) {
        return kDuplicateOrDamaged;
      }
      // The entry's ten stores: made empty, then filled from the texts when the file has them.
      PageDecorationEntry tenth{};
      const bool made = CreatePageDecoStores(&tenth, TextStores(), 1) &&
                        CreatePageDecoStores(read.record.Decorations, TextStores(), kDecorationCount);
      // Written back before the outcome is looked at, so that DeleteEntryStores finds the tenth
      // store when a later step fails.
      read.record.TenthStore = tenth.StoreNumber;
      const bool filled =
          made && (!haveTexts || ReadDecorationTexts(texts.chunked, TextStores(), read.record.Decorations,
                                                     static_cast<std::uint32_t>(chunk) * kDecorationCount));
      // The unmapped add is the right one, since the ids already belong to the file's font table.
      // It refuses a name that is in the list, so a file with the same name twice is reported as
      // kDuplicateOrDamaged. Styles read before that stay in the list.
      if (!filled || AddDocumentStyle(read.record, name) != kAdded) {
        static_cast<void>(DeleteEntryStores(read));  // the read stops; the stores go with it
        return made ? kDuplicateOrDamaged : kNoMemoryResult;
      }
      // The list's entry owns the stores now; the temporary one holds the groups.
      (*documentStyles_).back()->lists = std::move(read.lists);
    }
  } catch (const std::bad_alloc&) {
    return kNoMemoryResult;
  }
  return 1;
}

}  // namespace mavo::ovmavo
