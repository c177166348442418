#pragma once
// The document model's streams, read from and written to a document storage
// in their fixed order; each stream's content belongs to its table or store.
// Answers 1 or a negative code of the stream table (doc_stream_table.h).

#include <cstdint>
#include <string_view>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

// What the document file passes along to the model's streams.
struct MainStreamContext {
  // The document's own file name: reference files are kept relative to it.
  std::u16string_view baseName;
  // Set when "ReferenceFiles" could not be read; the load goes on.
  bool referenceFilesUnreadable = false;
  // Set when "PageIndexLink" was damaged: the entries read before the damage
  // stay and the load goes on; once every text is in, KeepIndexNumbersAboveTexts.
  bool indexEntriesDamaged = false;
  // The streams the load went on without although they were there and could
  // not be read: their bytes are kept for the next save to write back.
  std::vector<std::string_view> unreadableStreams;
};

[[nodiscard]] int LoadMainStreams(CDocumentModel& model, platform::Storage& storage, int version, std::uint32_t flags,
                    MainStreamContext& context);
// After a load that lost index entries: no new entry takes a number an
// index-entry element of any text still carries.
void KeepIndexNumbersAboveTexts(CDocumentModel& model);
[[nodiscard]] int SaveMainStreams(CDocumentModel& model, platform::Storage& storage, int type, std::uint32_t flags,
                    MainStreamContext& context);

// A fragment's streams: its text store as the document text, the footnote
// texts it carries (when not null), then the document's style formats and
// fonts.
[[nodiscard]] int SaveFragmentStreams(CDocumentModel& model, CTextStore& text, CTextStore* footnotes,
                                      platform::Storage& storage, int type, std::uint32_t flags);

// A temporary copy of a text turned into stream version 5, for a save to
// write and ReleaseTemporaryText to destroy; null when it cannot be made.
// With withMarks the text's mark tags are written from the copy.
[[nodiscard]] CTextStore* MakeVersion5Copy(CDocumentModel& model, CTextStore& text, bool withMarks);

// Every text of a document read from a file of stream version 5 turned
// into version 6; kDocUnsupported when one cannot be.
[[nodiscard]] int UpgradeVersion5Texts(CDocumentModel& model, platform::Storage& storage);

[[nodiscard]] int LoadReferenceFiles(CDocumentModel& model, platform::Storage& storage, std::u16string_view baseName);
[[nodiscard]] int SaveReferenceFiles(CDocumentModel& model, platform::Storage& storage, std::u16string_view baseName);

}  // namespace mavo::ovmavo
