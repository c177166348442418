/*
 * Turns a phrase file into an album, a compound file with one leaf storage for each entry present
 * and a single info stream listing their titles. The phrase file is read in full before the album
 * is created, so a bad source never touches the target path. Each leaf is converted and committed
 * in turn while its title is collected; the info stream is written after the last leaf, and the
 * root commit comes at the very end. A failure after creation removes the album file.
 */
#include "editor-control/shell/panes/album_writer.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/docfile/phrase_item_converter.h"
#include "editor-control/shell/panes/phrase_file.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store.h"
#include "platform/com/class_registry.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

namespace {

using platform::Storage;
using platform::Stream;
using StoragePtr = std::shared_ptr<Storage>;
using StreamPtr = std::shared_ptr<Stream>;

// Transacted storages show their changes to the parent only when committed, so commits must run
// from the inside out: document, leaf, then root. The create flag replaces an element that already
// has the name.
constexpr std::uint32_t kStorageMode =
    platform::STGM_TRANSACTED | platform::STGM_CREATE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_READWRITE;
constexpr std::uint32_t kTextStreamMode = platform::STGM_CREATE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_WRITE;
constexpr std::uint32_t kInfoStreamMode =
    platform::STGM_CREATE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_READWRITE;
constexpr std::u16string_view kDocumentTextStream = u"DocumentText";
// WriteLeafDocument answers only true or false; this is the code WriteLeaf gives for its false.
constexpr platform::HRESULT kWriteFault = static_cast<platform::HRESULT>(0x8003001D);

using TitleBuffer = std::array<std::uint8_t, kAlbumTitleBytes>;

std::filesystem::path PathOf(std::u16string_view name) {
  return std::filesystem::path(platform::Utf16ToUtf8(name));
}

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // An empty file is no error here: out is left empty and ReadPhraseFile has to judge it.
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The entry as a text store and font table in the leaf's document storage.
bool WriteLeafDocument(const PhraseFileContents& phrase, std::uint16_t entry, Storage& document,
                       TitleBuffer& title) {
  CFontTable fonts;
  CTextStore text(nullptr, 0, false);
  PhraseItemConverter converter;
  if (!converter.Open(phrase.entries, entry, text, fonts)) return false;
  // An entry without a name keeps an empty title rather than failing the album.
  char16_t name[PhraseItemConverter::kNameSize + 1] = {};
  // The size is passed in bytes, two for each unit. The extra zeroed unit in name keeps it
  // terminated at full length.
  if (converter.ReadName(name, 2 * PhraseItemConverter::kNameSize)) {
    // Units are stored low byte first and the rest of the title stays zero: "AB" becomes 41 00 42
    // 00 in hex.
    for (std::size_t i = 0; i < PhraseItemConverter::kNameSize && name[i] != 0; ++i) PutLE16(&title[2 * i], name[i]);
  }
  if (!converter.Convert()) return false;
  StreamPtr stream;
  if (platform::Failed(document.CreateStream(kDocumentTextStream, kTextStreamMode, &stream)) || !stream) return false;
  CChunkedStream chunked;
  bool ok = chunked.Open(stream.get(), false, CChunkedStream::kWritable) && text.SaveUnits(chunked, 0);
  // Close stands first so that it runs even after a failed save; with the operands swapped, a
  // failure would skip it.
  ok = chunked.Close(true) && ok;
  stream.reset();
  if (!ok) return false;
  fonts.MarkAllUsed();
  return fonts.SaveFontStream(document);
}

platform::HRESULT WriteLeaf(const PhraseFileContents& phrase, std::uint16_t entry, Storage& root,
                            std::vector<TitleBuffer>& titles) {
  // The leaf is named by its entry number, so gaps in the phrase file remain as gaps in the leaf
  // names.
  const std::u16string name = std::u16string(kAlbumLeafPrefix) + platform::Utf8ToUtf16(std::to_string(entry));
  StoragePtr leaf;
  platform::HRESULT hr = root.CreateStorage(name, kStorageMode, &leaf);
  if (platform::Failed(hr)) return hr;
  StoragePtr document;
  hr = leaf->CreateStorage(kAlbumLeafDocument, kStorageMode, &document);
  if (platform::Failed(hr)) return hr;
  TitleBuffer title{};
  if (!WriteLeafDocument(phrase, entry, *document, title)) return kWriteFault;
  // Added only for a converted leaf, which keeps titles in leaf order. If a commit below fails,
  // the whole album is dropped, title included.
  titles.push_back(title);
  if (platform::Failed(hr = document->Commit())) return hr;
  // The leaf's snapshot needs the control's renderer; without one the leaf has none.
  document.reset();
  return leaf->Commit();
}

bool WriteAlbumInfo(Storage& root, std::uint16_t entryCount, const std::vector<TitleBuffer>& titles) {
  std::vector<std::uint8_t> info(kAlbumInfoHeaderSize + titles.size() * kAlbumTitleRecordSize, 0);
  PutLE32(&info[0], kAlbumVersion);
  // The header holds both counts, which differ when entries are absent. With entries 0 and 2
  // present out of 3, it gets 3 here and 2 at offset 16, and the records are numbered 0 and 1, by
  // position and not by entry.
  PutLE32(&info[4], entryCount);
  PutLE32(&info[16], static_cast<std::uint32_t>(titles.size()));
  for (std::size_t k = 0; k < titles.size(); ++k) {
    std::uint8_t* record = &info[kAlbumInfoHeaderSize + k * kAlbumTitleRecordSize];
    std::copy(titles[k].begin(), titles[k].end(), record);
    PutLE32(record + kAlbumTitleBytes, static_cast<std::uint32_t>(k));
  }
  StreamPtr stream;
  if (platform::Failed(root.CreateStream(kAlbumInfoStream, kInfoStreamMode, &stream)) || !stream) return false;
  std::uint32_t written = 0;
  const auto size = static_cast<std::uint32_t>(info.size());
  // A short write counts as failure even when the call itself reports success.
  return platform::Succeeded(stream->Write(info.data(), size, &written)) && written == size;
}

std::int32_t ReadPhrase(std::u16string_view phrasePath, PhraseFileContents& phrase) {
  std::vector<std::uint8_t> file;
  if (!ReadWholeFile(PathOf(phrasePath), file)) return kPhraseCannotOpen;
  return ReadPhraseFile(file, phrase);
}

}  // namespace

std::int32_t ConvertPhraseFileToAlbum(std::u16string_view phrasePath, std::u16string_view albumPath) {
  if (phrasePath.empty() || albumPath.empty()) return kPhraseNameEmpty;
  platform::CLSID albumClass{};
  // An album class that is not registered does not stop the conversion; the root then gets a
  // zeroed class id.
  if (platform::Failed(platform::CLSIDFromProgID(kAlbumProgId, albumClass))) albumClass = platform::CLSID{};
  PhraseFileContents phrase;
  if (const std::int32_t code = ReadPhrase(phrasePath, phrase); code != kPhraseOk) return code;

  const std::filesystem::path albumFile = PathOf(albumPath);
  StoragePtr root;
  if (platform::Failed(platform::CreateCompoundFile(albumFile, kStorageMode, &root)) || !root) {
    return kPhraseAlbumWriteFailed;
  }
  std::vector<TitleBuffer> titles;
  bool ok = platform::Succeeded(root->SetClass(albumClass));
  // The first failure clears ok, which ends the loop and skips the info stream and the root
  // commit.
  for (std::uint32_t i = 0; ok && i < phrase.entryCount; ++i) {
    const auto entry = static_cast<std::uint16_t>(i);
    if (phrase.IsPresent(entry)) ok = platform::Succeeded(WriteLeaf(phrase, entry, *root, titles));
  }
  ok = ok && WriteAlbumInfo(*root, phrase.entryCount, titles) &&
       platform::Succeeded(root->Commit(platform::STGC_OVERWRITE));
  // The file has to be closed before the removal below, as an open compound file may refuse to be
  // deleted. An error in the removal is ignored, since the write failure is what the caller needs
  // to hear.
  root.reset();
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(albumFile, ignored);
    return kPhraseAlbumWriteFailed;
  }
  return kPhraseOk;
}

}  // namespace mavo::ovmavo
