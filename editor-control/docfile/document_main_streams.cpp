#include "editor-control/docfile/document_main_streams.h"

#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_stream.h"
#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/text_version_conversion.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/streams/streamed_text_store.h"
#include "editor-control/textstore/streams/text_stream_format.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/tables/summary_range_table.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"

#include <new>

namespace mavo::ovmavo {
namespace {

using platform::Storage;

constexpr std::int32_t kReferenceFilesMagic = 0x52667263;  // "Rfrc"
constexpr std::int32_t kReferenceFilesVersion = 0x562E3031;
constexpr std::int16_t kMergeSourceBlock = 0;
constexpr std::int16_t kPageIndexBlock = 1;
constexpr std::int16_t kMergeOptionsBlock = 2;
constexpr std::int16_t kEndBlock = -1;
constexpr int kPositionFormatCurrent = 6;
constexpr int kPositionFormatPrevious = 5;
// A fast save writes every font: the texts are not walked.
constexpr std::uint32_t kFlagFastSave = 0x10;
// An existing stream rewritten in place: the chunk table is read back first,
// so the stream is opened for reading too.
constexpr std::uint32_t kStreamWriteMode = 0x12;
constexpr int kPreviousRelease = 5;
// The storage library's own not-found status counts as absent as well.
constexpr platform::HRESULT kLibraryNotFound = platform::MakeResult(0x800F0000);

bool IsAbsent(platform::HRESULT hr) { return hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound; }

const char* NameOf(std::size_t entry) { return kDocStreamTable[entry].name; }

// A text store and its position tables: absent streams leave the store as it is.
int LoadTextStreams(CTextStore& store, Storage& storage, std::size_t textEntry, std::size_t positionEntry,
                    std::uint32_t flags, MainStreamContext& context) {
  StreamPtr stream;
  platform::HRESULT hr = StorageOpenStream(storage, NameOf(textEntry), kStreamOpenMode, &stream);
  if (platform::Succeeded(hr)) {
    bool ok = false;
    if (auto* streamed = dynamic_cast<CStreamedTextStore*>(&store)) {
      ok = streamed->LoadFromStorageStream(stream, (flags & kFlagFastSave) != 0);
    } else {
      CChunkedStream chunked;
      // Every writer makes chunk 0, empty for an empty text: without it the stream is damaged.
      ok = chunked.Open(stream.get(), true, CChunkedStream::kReadOnly) && store.LoadFromStream(chunked, 0);
      static_cast<void>(chunked.Close(false));  // read only: nothing to write back
    }
    if (!ok) return kDocUnsupported;
  } else if (!IsAbsent(hr)) {
    return textEntry == kDocStreamDocumentText ? 0 : kDocUnsupported;
  }
  stream.reset();
  hr = StorageOpenStream(storage, NameOf(positionEntry), kStreamOpenMode, &stream);
  if (IsAbsent(hr)) return kDocOk;
  if (platform::Failed(hr)) return kDocUnsupported;
  CChunkedStream chunked;
  bool endedEarly = false;
  // The text's tables are chunk 0, the one chunk there is: another one is
  // a damaged directory, and left unread its tables would be lost.
  const bool ok = chunked.Open(stream.get(), true, CChunkedStream::kReadOnly) &&
                  chunked.ChunkCount() == (chunked.HasChunk(0) ? 1u : 0u) &&
                  store.LoadPositionTable(chunked, 0, &endedEarly);
  static_cast<void>(chunked.Close(false));  // read only: nothing to write back
  if (ok && endedEarly) {
    // The tables after one of an unknown kind are not read, and the marks
    // whose positions they held would be dropped: both streams go back as they were.
    context.unreadableStreams.push_back(NameOf(positionEntry));
    context.unreadableStreams.push_back(kMarkTagStream);
  }
  return ok ? kDocOk : kDocUnsupported;
}

// A document drops a position stream that holds nothing; a fragment keeps
// both streams of every text it carries, as the paste side expects them.
int SaveTextStreams(CDocumentModel& model, CTextStore& store, Storage& storage, std::size_t textEntry,
                    std::size_t positionEntry, int positionFormat, std::uint32_t flags, bool keepEmpty = false) {
  StreamPtr stream;
  if (store.Count() < 2) {
    if (!RemoveOldStream(storage, NameOf(textEntry))) return kDocUnsupported;
  } else {
    auto* streamed = dynamic_cast<CStreamedTextStore*>(&store);
    // A Fast save rewrites only the changed runs of the stream already there.
    bool inPlace = streamed && (flags & kFlagFastSave) != 0 &&
                   platform::Succeeded(StorageOpenStream(storage, NameOf(textEntry), kStreamWriteMode, &stream));
    if (!inPlace &&
        platform::Failed(model.CreateDocumentStream(storage, NameOf(textEntry), kStreamCreateMode, 1, &stream))) {
      return kDocCannotCreate;
    }
    bool ok = false;
    if (streamed) {
      ok = streamed->SaveToStorageStream(*stream, inPlace);
    } else {
      CChunkedStream chunked;
      ok = chunked.Open(stream.get(), false, CChunkedStream::kWritable) && store.SaveUnits(chunked, 0);
      ok = chunked.Close(true) && ok;
    }
    if (!ok) return kDocUnsupported;
  }
  stream.reset();
  const int option = textEntry == kDocStreamDocumentText ? 1 : 0;
  if (platform::Failed(
          model.CreateDocumentStream(storage, NameOf(positionEntry), kStreamCreateMode, option, &stream))) {
    return kDocCannotCreate;
  }
  CChunkedStream chunked;
  bool ok = chunked.Open(stream.get(), false, CChunkedStream::kWritable) &&
            store.SavePositionTable(chunked, 0, positionFormat);
  const bool empty = chunked.ChunkCount() == 0;
  ok = chunked.Close(true) && ok;
  if (!ok) return kDocUnsupported;
  stream.reset();
  if (empty && !keepEmpty && !RemoveOldStream(storage, NameOf(positionEntry))) return kDocUnsupported;
  return kDocOk;
}

// A text in version 5 is written from a converted copy; the text itself stays as it is.
// A fragment's text keeps even an empty stream and carries no mark tags.
int SaveTextStreamsAs(CDocumentModel& model, CTextStore& store, Storage& storage, std::size_t textEntry,
                      std::size_t positionEntry, int type, std::uint32_t flags, bool fragment = false) {
  if (type != kPreviousRelease) {
    return SaveTextStreams(model, store, storage, textEntry, positionEntry, kPositionFormatCurrent, flags, fragment);
  }
  CTextStore* copy = MakeVersion5Copy(model, store, !fragment);
  if (!copy) return kDocUnsupported;
  // The copy is written whole: nothing of it is in the file yet.
  const int result = SaveTextStreams(model, *copy, storage, textEntry, positionEntry, kPositionFormatPrevious,
                                     flags & ~kFlagFastSave, fragment);
  static_cast<void>(ReleaseTemporaryText(copy, copy->Number()));  // always 1
  return result;
}

int LoadMarkTags(CDocumentModel& model, Storage& storage) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kMarkTagStream, kStreamOpenMode, &stream))) return kDocOk;
  CMarkTagTable* tags = model.GetMarkTags(1);
  if (!tags) return kDocNoMemory;
  const int result = tags->ReadStream(*stream);
  // Tags read from a file keep their places until the user moves them.
  if (result == kDocOk) tags->PinAll();
  return result;
}

int LoadNotes(CDocumentModel& model, Storage& storage, int version) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kNoteStream, kStreamOpenMode, &stream))) return kDocOk;
  CNoteTable* notes = model.GetNotes(1);
  if (!notes) return kDocNoMemory;
  return version == kPreviousRelease ? notes->LoadOld(*stream) : notes->Load(*stream);
}

// A table without notes writes nothing: the old stream goes first.
int SaveNotes(CDocumentModel& model, Storage& storage, int type) {
  if (!RemoveOldStream(storage, kNoteStream)) return kDocUnsupported;
  CNoteTable* notes = model.GetNotes(0);
  if (!notes) return kDocOk;
  return type == kPreviousRelease ? notes->SaveOld(storage) : notes->Save(storage);
}

int LoadSummaryRanges(CDocumentModel& model, Storage& storage, CTextStore& main) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kAbstractRangeStream, kStreamOpenMode, &stream))) return kDocOk;
  CSummaryRangeTable* ranges = model.GetSummaryRanges(1);
  if (!ranges) return kDocNoMemory;
  return ranges->Load(*stream, main.Count() - 1);
}

int SaveSummaryRanges(CDocumentModel& model, Storage& storage) {
  CSummaryRangeTable* ranges = model.GetSummaryRanges(0);
  if (!ranges) {
    return RemoveOldStream(storage, kAbstractRangeStream) ? kDocOk : kDocUnsupported;
  }
  return ranges->Save(storage);
}

int LoadNamedRanges(CDocumentModel& model, Storage& storage) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kNamedRangeStream, kStreamOpenMode, &stream))) return kDocOk;
  CNamedRangeTable* ranges = model.GetNamedRanges(1);
  if (!ranges) return kDocNoMemory;
  return ranges->Load(*stream);
}

// Names in "GroupingFileName" are relative to the document's own file.
int LoadGroupingFileNames(CDocumentModel& model, Storage& storage, std::u16string_view baseName) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(storage, kGroupingFileNameStream, kStreamOpenMode, &stream))) return kDocOk;
  CGroupingFileNameTable* names = model.GetGroupingFileNames(1);
  if (!names) return kDocNoMemory;
  names->SetDocumentFileName(std::u16string(baseName));
  return names->Load(*stream);
}

// A table holding only its root writes nothing, so the old stream goes:
// kept, it would bring back names removed since.
int SaveGroupingFileNames(CDocumentModel& model, Storage& storage, std::u16string_view baseName) {
  CGroupingFileNameTable* names = model.GetGroupingFileNames(0);
  if (!names || names->Size() <= 1) {
    return RemoveOldStream(storage, kGroupingFileNameStream) ? kDocOk : kDocUnsupported;
  }
  names->SetDocumentFileName(std::u16string(baseName));
  return names->Save(storage);
}

// Only the fonts something in the document names, and those its own file
// listed, go into "Font".
void MarkFontsToWrite(CDocumentModel& model, std::uint32_t flags) {
  CFontTable* fonts = model.GetFontTable();
  if (!fonts) return;
  if ((flags & kFlagFastSave) != 0) {
    fonts->MarkAllUsed();
  } else {
    model.MarkUsedFonts();
    fonts->MarkFileFontsUsed();
  }
}

}  // namespace

int LoadMainStreams(CDocumentModel& model, Storage& storage, int version, std::uint32_t flags,
                    MainStreamContext& context) {
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!stores) return kDocNoMemory;
  int result = LoadGroupingFileNames(model, storage, context.baseName);
  if (result == kDocOk) result = LoadMarkTags(model, storage);
  if (result == kDocOk && !(model.GetFontTable() && model.GetFontTable()->ReadFontStream(storage))) {
    result = kDocUnsupported;
  }
  CTextStore* main = nullptr;
  if (result == kDocOk) {
    result = stores->FindStore(CTextStoreTable::kMainText, main) ? LoadTextStreams(*main, storage,
                                                                                   kDocStreamDocumentText,
                                                                                   kDocStreamTextPositions, flags, context)
                                                                 : kDocNoMemory;
  }
  if (result == kDocOk) {
    StreamPtr probe;
    const platform::HRESULT hr = StorageOpenStream(storage, NameOf(kDocStreamFootnote), kStreamOpenMode, &probe);
    probe.reset();
    CTextStore* footnote = nullptr;
    if (platform::Succeeded(hr)) {
      result = stores->GetStore(CTextStoreTable::kFootnoteText, footnote)
                   ? LoadTextStreams(*footnote, storage, kDocStreamFootnote, kDocStreamFootnotePositions, flags, context)
                   : kDocUnsupported;
    } else if (!IsAbsent(hr)) {
      result = kDocUnsupported;
    }
  }
  if (result == kDocOk) result = LoadNamedRanges(model, storage);
  if (result == kDocOk) result = LoadNotes(model, storage, version);
  if (result == kDocOk && model.GetStyleTable() &&
      !model.GetStyleTable()->ReadStyleStreams(storage, version, static_cast<int>(flags), style_streams::kAll)) {
    result = kDocUnsupported;
  }
  if (result == kDocOk) result = LoadSummaryRanges(model, storage, *main);
  if (result == kDocOk) {
    CPageRefLinkTable* pageRefs = model.GetPageRefLinks(0);
    // A damaged stream keeps no link: the links are lost, not the document,
    // and the targets and references keep their texts.
    const int links = pageRefs ? pageRefs->LoadLinks(storage) : kDocUnsupported;
    if (!pageRefs) {
      result = kDocUnsupported;
    } else if (links != 1) {
      context.unreadableStreams.push_back(kPageReferenceLinkStream);
    } else if (pageRefs->LinkCount() > 0) {
      // The links whose target is in the text are the ones a reference may
      // keep. Without links there is nothing to mark, and the text (perhaps
      // still in its file) is not walked.
      CElementEditor targets(main, &model);
      static_cast<void>(targets.ClearPageRefLoadedFlags());  // the count is for the caller who asks
    }
  }
  if (result == kDocOk) {
    // A damaged link stream loses the links, not the document: the marks keep their texts.
    ModelFootnoteLinks* footnotes = model.FootnoteLinks(0);
    if (footnotes && footnotes->ReadLinkStream(storage) != 1) {
      footnotes->Reset();
      context.unreadableStreams.push_back(NameOf(kDocStreamFootnoteLink));
    }
    ModelNumberingLinks* numbering = model.NumberingLinks(0);
    if (numbering && numbering->ReadLinkStreams(storage) != 1) {
      numbering->Reset();
      context.unreadableStreams.push_back(NameOf(kDocStreamNumberingLink));
      context.unreadableStreams.push_back(NameOf(kDocStreamNumberingReferenceLink));
    }
  }
  if (result == kDocOk) {
    CPageIndexLinkTable* index = model.GetPageIndexLinks(0);
    if (!index) {
      result = kDocNoMemory;
    } else if (index->LoadEntries(storage) != 1) {
      // A damaged stream loses the entries after the damage, not the document.
      context.indexEntriesDamaged = true;
      context.unreadableStreams.push_back(kPageIndexLinkStream);
    }
  }
  if (result == kDocOk && LoadReferenceFiles(model, storage, context.baseName) != kDocOk) {
    context.referenceFilesUnreadable = true;
    context.unreadableStreams.push_back(NameOf(kDocStreamReferenceFiles));
  }
  return result;
}

void KeepIndexNumbersAboveTexts(CDocumentModel& model) {
  CPageIndexLinkTable* index = model.GetPageIndexLinks(1);  // only a table the load made
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!index || !stores) return;
  std::size_t it = 0;
  for (CTextStore* store = stores->FirstStore(it); store; store = stores->NextStore(it)) {
    index->KeepNumbersAbove(CElementEditor(store, &model).HighestLinkId(element_type::kIndexEntry));
  }
}

namespace {

// The links the copied elements marked, each table's stream of a fragment;
// the marks go with the save.
int SaveFragmentLinks(CDocumentModel& model, Storage& storage) {
  constexpr std::int32_t kExistingOnly = 1;
  int result = kDocOk;
  CPageRefLinkTable* pageRefs = model.GetPageRefLinks(kExistingOnly);
  if (pageRefs && pageRefs->SaveMarkedLinks(storage) != 1) result = kDocUnsupported;
  CPageIndexLinkTable* index = model.GetPageIndexLinks(kExistingOnly);
  if (index && index->SaveMarkedEntries(storage) != 1) result = kDocUnsupported;
  if (CNamedRangeTable* ranges = model.GetNamedRanges(0)) {
    if (ranges->SaveLinked(storage) != CNamedRangeTable::kOk) result = kDocUnsupported;
    ranges->ClearLinks();
  }
  if (CGroupingFileNameTable* names = model.GetGroupingFileNames(0)) {
    if (names->SaveMarked(storage) != CGroupingFileNameTable::kOk) result = kDocUnsupported;
    names->ClearMarks();
  }
  return result;
}

// While a version-5 save writes the style streams, every page decoration's
// text is written from a converted copy: the entries name the copies until
// the streams are written, then their own texts again.
class Version5DecorationTexts {
 public:
  explicit Version5DecorationTexts(CDocumentModel& model) : model_(model) {}
  ~Version5DecorationTexts() {
    for (const Swapped& s : swapped_) {
      s.entry->StoreNumber = s.own;
      static_cast<void>(ReleaseTemporaryText(s.copy, s.copy->Number()));  // always 1
    }
  }
  Version5DecorationTexts(const Version5DecorationTexts&) = delete;
  Version5DecorationTexts& operator=(const Version5DecorationTexts&) = delete;

  // False when a text could not be converted.
  [[nodiscard]] bool Convert(CStyleTable& styles) {
    if (!ConvertEntries(styles.DocumentPageStyle().Decorations)) return false;
    for (std::size_t i = 0; CPageStyleBuffer* page = styles.PageStyleAt(i); ++i) {
      if (!ConvertEntries(page->record.Decorations)) return false;
    }
    return true;
  }

 private:
  struct Swapped {
    PageDecorationEntry* entry;
    std::uint16_t own;
    CTextStore* copy;
  };
  bool ConvertEntries(PageDecorationEntry (&entries)[kDecorationCount]) {
    CTextStoreTable* stores = model_.GetTextStoreTable();
    for (PageDecorationEntry& entry : entries) {
      CTextStore* store = nullptr;
      // An empty text is not written; there is nothing to convert.
      if (!stores || !stores->GetStore(entry.StoreNumber, store) || !store || store->Count() <= 1) continue;
      // Decoration texts carry no mark tags.
      CTextStore* copy = MakeVersion5Copy(model_, *store, false);
      if (!copy) return false;
      swapped_.push_back({&entry, entry.StoreNumber, copy});
      entry.StoreNumber = copy->Number();
    }
    return true;
  }
  CDocumentModel& model_;
  std::vector<Swapped> swapped_;
};

// The style streams, with the page decorations' texts in the version written.
bool WriteStyleStreamsAs(CDocumentModel& model, Storage& storage, int type, std::uint32_t flags) {
  CStyleTable* styles = model.GetStyleTable();
  if (!styles) return true;
  Version5DecorationTexts texts(model);
  // Pending decoration work goes into the document's own texts before they
  // are copied for converting; the copies are thrown away after the write.
  if (type == kPreviousRelease) static_cast<void>(styles->GetPageDecoStore(CStyleTable::kNoKey, CStyleTable::kPageNumberEntry));  // only its side effect counts
  if (type == kPreviousRelease && !texts.Convert(*styles)) return false;
  return styles->WriteStyleStreams(storage, type, static_cast<int>(flags), style_streams::kAll);
}

}  // namespace

int SaveFragmentStreams(CDocumentModel& model, CTextStore& text, CTextStore* footnotes, Storage& storage, int type,
                        std::uint32_t flags) {
  if ((flags & kFlagFastSave) != 0) {
    MarkFontsToWrite(model, flags);
  } else {
    model.MarkFragmentFonts(text, footnotes);
  }
  int result = SaveTextStreamsAs(model, text, storage, kDocStreamDocumentText, kDocStreamTextPositions, type, 0, true);
  if (result == kDocOk && footnotes) {
    result = SaveTextStreamsAs(model, *footnotes, storage, kDocStreamFootnote, kDocStreamFootnotePositions, type, 0,
                               true);
  }
  if (result == kDocOk && !WriteStyleStreamsAs(model, storage, type, flags)) result = kDocUnsupported;
  if (result == kDocOk && !(model.GetFontTable() && model.GetFontTable()->SaveFontStream(storage))) {
    result = kDocUnsupported;
  }
  // The marks go even when an earlier stream failed.
  const int links = SaveFragmentLinks(model, storage);
  return result == kDocOk ? links : result;
}

int SaveMainStreams(CDocumentModel& model, Storage& storage, int type, std::uint32_t flags,
                    MainStreamContext& context) {
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!stores) return kDocNoMemory;
  CMarkTagTable* tags = model.GetMarkTags(0);
  if (tags) tags->PrepareSave();
  MarkFontsToWrite(model, flags);
  int result = kDocOk;
  CTextStore* main = nullptr;
  result = stores->FindStore(CTextStoreTable::kMainText, main)
               ? SaveTextStreamsAs(model, *main, storage, kDocStreamDocumentText, kDocStreamTextPositions, type, flags)
               : kDocNoMemory;
  if (result == kDocOk) {
    CTextStore* footnote = nullptr;
    if (stores->FindStore(CTextStoreTable::kFootnoteText, footnote)) {
      result = SaveTextStreamsAs(model, *footnote, storage, kDocStreamFootnote, kDocStreamFootnotePositions, type,
                                 flags);
    } else {
      if (!RemoveOldStream(storage, NameOf(kDocStreamFootnote)) ||
          !RemoveOldStream(storage, NameOf(kDocStreamFootnotePositions))) {
        result = kDocUnsupported;
      }
    }
  }
  if (result == kDocOk) {
    CNamedRangeTable* ranges = model.GetNamedRanges(0);
    if (ranges && ranges->GetNameCount() > 0) {
      result = ranges->Save(storage);
    } else {
      if (!RemoveOldStream(storage, kNamedRangeStream)) result = kDocUnsupported;
    }
  }
  if (result == kDocOk) result = SaveNotes(model, storage, type);
  if (result == kDocOk && !WriteStyleStreamsAs(model, storage, type, flags)) result = kDocUnsupported;
  if (result == kDocOk) {
    CPageRefLinkTable* pageRefs = model.GetPageRefLinks(1);
    if (!pageRefs) {
      if (!RemoveOldStream(storage, kPageReferenceLinkStream)) result = kDocUnsupported;
    } else if (pageRefs->SaveLinks(storage) != 1) {
      result = kDocUnsupported;
    }
  }
  if (result == kDocOk) {
    ModelFootnoteLinks* footnotes = model.FootnoteLinks(1);
    if (!footnotes) {
      if (!RemoveOldStream(storage, NameOf(kDocStreamFootnoteLink))) result = kDocUnsupported;
    } else if (footnotes->WriteLinkStream(storage, model.GetControl()) != 1) {
      result = kDocUnsupported;
    }
  }
  if (result == kDocOk) {
    ModelNumberingLinks* numbering = model.NumberingLinks(1);
    if (!numbering) {
      if (!RemoveOldStream(storage, NameOf(kDocStreamNumberingLink)) ||
          !RemoveOldStream(storage, NameOf(kDocStreamNumberingReferenceLink))) {
        result = kDocUnsupported;
      }
    } else if (numbering->WriteLinkStreams(storage, model.GetControl(), type) != 1) {
      result = kDocUnsupported;
    }
  }
  if (result == kDocOk) {
    CPageIndexLinkTable* index = model.GetPageIndexLinks(1);
    if (!index) {
      static_cast<void>(StorageDestroyElement(storage, kPageIndexLinkStream));  // absent already is as good
    } else if (index->SaveEntries(storage) != 1) {
      result = kDocUnsupported;
    }
  }
  if (result == kDocOk && !(model.GetFontTable() && model.GetFontTable()->SaveFontStream(storage))) {
    result = kDocUnsupported;
  }
  if (result == kDocOk) result = tags ? tags->WriteStream(storage) : (CMarkTagTable::DeleteStream(storage) ? kDocOk : kDocUnsupported);
  if (tags) tags->FinishSave();
  if (result == kDocOk) result = SaveReferenceFiles(model, storage, context.baseName);
  if (result == kDocOk) result = SaveGroupingFileNames(model, storage, context.baseName);
  if (result == kDocOk) result = SaveSummaryRanges(model, storage);
  return result;
}

CTextStore* MakeVersion5Copy(CDocumentModel& model, CTextStore& text, bool withMarks) {
  CTextStoreTable* stores = model.GetTextStoreTable();
  std::uint16_t number = 0;
  CTextStore* copy = nullptr;
  if (!stores || !stores->CreateStore(CTextStoreTable::kSecondaryKind, number, copy) || !copy) return nullptr;
  CTextVersionDowngrader downgrader(withMarks ? 0 : CTextVersionDowngrader::kNoMarkTags);
  downgrader.SetStyleUseMarker([&model](std::uint16_t key) {
    if (CStyleTable* styles = model.GetStyleTable()) styles->MarkStyleFormatUsed(key);
  });
  if (downgrader.Run(&text, copy, text.Number(), number) == 1) return copy;
  static_cast<void>(ReleaseTemporaryText(copy, number));  // always 1
  return nullptr;
}

int UpgradeVersion5Texts(CDocumentModel& model, Storage& storage) {
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!stores) return kDocNoMemory;
  // Paragraphs name their styles by the keys of the file's own style list.
  StyleNameDirectory names;
  StyleStream styles;
  bool damaged = false;
  const bool listed = styles.OpenForRead(storage, kTextLayoutStyleStream, damaged) &&
                      names.Read(styles.chunked) == StyleNameDirectory::kOk;
  CTextVersionUpgrader upgrader([&](std::uint16_t key, std::u16string& name) {
    if (listed) return names.GetNameByKey(key, name);
    const CStyleEntry* entry = model.GetStyleTable() ? model.GetStyleTable()->FindStyleFormatByKey(key) : nullptr;
    if (entry) name = entry->name;
    return entry != nullptr;
  });
  TextStoreOwner* control = model.GetControl();
  UndoOff quiet(control ? control->GetUndoManager() : nullptr);
  std::size_t at = 0;
  for (CTextStore* store = stores->FirstStore(at); store; store = stores->NextStore(at)) {
    // Working copies are no text of the file.
    if ((store->Number() & CTextStoreTable::kSecondaryBit) != 0) continue;
    if (upgrader.Run(store) != 1) return kDocUnsupported;
  }
  return kDocOk;
}

int LoadReferenceFiles(CDocumentModel& model, Storage& storage, std::u16string_view baseName) {
  StreamPtr stream;
  const platform::HRESULT hr = StorageOpenStream(storage, NameOf(kDocStreamReferenceFiles), kStreamOpenMode, &stream);
  if (IsAbsent(hr)) return kDocOk;
  if (platform::Failed(hr)) return kDocCannotOpen;
  try {
    CStreamReader in(stream.get());
    if (in.ReadInt32() != kReferenceFilesMagic || in.ReadInt32() != kReferenceFilesVersion) return kDocBadHeader;
    for (int result = kDocOk; result == kDocOk;) {
      const std::int16_t block = in.ReadInt16();
      if (block == kPageIndexBlock) {
        CPageIndexLinkTable* index = model.GetPageIndexLinks(0);
        if (!index) return kDocNoMemory;
        if (index->LoadIndexFileReference(in, baseName) != 1) return kDocReadError;
        continue;
      }
      if (block != kMergeSourceBlock && block != kMergeOptionsBlock) return kDocOk;
      CMergeDataTable* merge = model.GetMergeData(1);
      if (!merge) return kDocNoMemory;
      result = block == kMergeSourceBlock ? merge->LoadSourceSection(in, baseName) : merge->LoadOptionsSection(in);
      if (result != kDocOk) return result;
    }
  } catch (const StreamFileError&) {
    return kDocReadError;
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  return kDocOk;
}

int SaveReferenceFiles(CDocumentModel& model, Storage& storage, std::u16string_view baseName) {
  const char* name = NameOf(kDocStreamReferenceFiles);
  CMergeDataTable* merge = model.GetMergeData(0);
  const bool source = merge && merge->HasSource();
  const bool options = merge && merge->HasCalcOptions();
  // An index file that cannot be opened any more leaves no reference behind.
  CPageIndexLinkTable* index = model.GetPageIndexLinks(1);
  const bool indexFile = index && index->HasIndexFile();
  if (!source && !options && !indexFile) {
    return RemoveOldStream(storage, name) ? kDocOk : kDocUnsupported;
  }
  StreamPtr stream;
  if (platform::Failed(model.CreateDocumentStream(storage, name, kStreamCreateMode, 1, &stream))) {
    return kDocCannotCreate;
  }
  try {
    CStreamWriter out(stream.get());
    out.WriteInt32(kReferenceFilesMagic);
    out.WriteInt32(kReferenceFilesVersion);
    int result = kDocOk;
    if (source) {
      out.WriteInt16(kMergeSourceBlock);
      result = merge->SaveSourceSection(out, baseName);
    }
    if (result == kDocOk && indexFile) {
      out.WriteInt16(kPageIndexBlock);
      if (index->SaveIndexFileReference(out, baseName) != 1) result = kDocWriteError;
    }
    if (result == kDocOk && options) {
      out.WriteInt16(kMergeOptionsBlock);
      result = merge->SaveOptionsSection(out);
    }
    if (result != kDocOk) return result;
    out.WriteInt16(kEndBlock);
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    return kDocWriteError;
  }
  return kDocOk;
}

}  // namespace mavo::ovmavo
