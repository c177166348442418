// Writing the styles of a document fragment into the fragment's storage: the
// style formats, the page styles with their decoration texts and, when asked,
// the document page style's decoration texts. Streams that would stay empty
// are removed, so a fragment never carries stale styles.

#include <span>
#include <string>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/page_style_codec.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/style_format_codec.h"
#include "editor-control/attributes/style_name_directory.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/layout/layout_style_streams.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr char kHeaderStream[] = "Header";
constexpr std::uint16_t kStyleFormatTag = 0x5555;
constexpr std::uint16_t kPageStyleTag = 0x4444;
constexpr std::size_t kStyleFormatBuffer = 1024;
constexpr std::size_t kPageStyleBuffer = 4096;
constexpr std::uint32_t kVersionChunk = static_cast<std::uint32_t>(-2);
constexpr std::uint16_t kStreamMajor = 1;
constexpr std::uint16_t kStreamMinor = 2;
constexpr int kRecordHeadBytes = 4;
constexpr int kPositionTableMode = 6;
constexpr int kBuiltInNamesKind = 5;
constexpr std::uint16_t kFirstRankKey = 0xFFDF;
constexpr std::uint16_t kLastRankKey = 0xFFFD;
constexpr std::uint16_t kRankKeyBase = 0xFFFE;
constexpr std::u16string_view kDocumentStyleName = u"ﾍﾟｰｼﾞｽﾀｲﾙ";

constexpr std::u16string_view kRankDigits[] = {u"０", u"１", u"２", u"３", u"４",
                                               u"５", u"６", u"７", u"８", u"９"};

// "<ランク１>" to "<ランク３１>": the name a rank format is shown under.
std::u16string RankDisplayName(std::uint16_t key) {
  const int rank = kRankKeyBase - key;
  std::u16string name = u"<ランク";
  if (rank >= 10) name += kRankDigits[rank / 10];
  name += kRankDigits[rank % 10];
  return name + u">";
}

// The text-position chunk that goes with text chunk n.
std::uint32_t PositionChunk(std::uint32_t n) { return static_cast<std::uint32_t>(-static_cast<std::int64_t>(n) - 2); }

bool WriteVersion(CChunkedStream& stream) {
  std::uint8_t bytes[4];
  BigEndianWriter out(bytes);
  out.PutU16(kStreamMajor);
  out.PutU16(kStreamMinor);
  if (!stream.OpenChunkForWrite(kVersionChunk)) return false;
  const bool wrote = stream.WriteChunk(bytes, sizeof bytes) == sizeof bytes;
  return stream.CloseChunk() && wrote;
}

// One record in its own chunk: tag, length of what follows, name, groups.
template <class Encode>
bool WriteRecordChunk(CChunkedStream& stream, std::uint32_t chunk, std::uint16_t tag, std::size_t capacity,
                      std::u16string_view name, Encode encode) {
  std::vector<std::uint8_t> buffer(capacity);
  BigEndianWriter out(buffer);
  out.PutU16(tag);
  const std::size_t lengthAt = out.Reserve(2);
  if (EncodeStyleName(out, name) == 0 || !out.Ok()) return false;
  std::size_t groups = 0;
  if (encode(std::span<std::uint8_t>(buffer).subspan(out.Position()), groups) != 1) return false;
  const std::size_t length = out.Position() - kRecordHeadBytes + groups;
  if (length > 0xFFFF) return false;
  out.PatchU16(lengthAt, static_cast<std::uint16_t>(length));
  if (!stream.OpenChunkForWrite(chunk)) return false;
  const auto total = static_cast<std::uint32_t>(length + kRecordHeadBytes);
  const bool wrote = stream.WriteChunk(buffer.data(), total) == total;
  return stream.CloseChunk() && wrote;
}

CTextStore* StoreOf(CTextStoreTable* stores, std::uint16_t number) {
  CTextStore* store = nullptr;
  if (!stores || number == kNoTextStore || !stores->GetStore(number, store)) return nullptr;
  return store;
}

bool HasDecorationText(CTextStoreTable* stores, const PageDecorationEntry (&entries)[kDecorationCount]) {
  for (const PageDecorationEntry& e : entries) {
    const CTextStore* store = StoreOf(stores, e.StoreNumber);
    if (store && store->Count() > 1) return true;
  }
  return false;
}

// The nine texts into chunks first .. first + 8, each with its position table.
bool WriteDecorationTexts(CChunkedStream& stream, CTextStoreTable* stores,
                          const PageDecorationEntry (&entries)[kDecorationCount], std::uint32_t first) {
  for (int i = 0; i < kDecorationCount; ++i) {
    CTextStore* store = StoreOf(stores, entries[i].StoreNumber);
    if (!store || store->Count() <= 1) continue;
    const std::uint32_t chunk = first + static_cast<std::uint32_t>(i);
    if (!store->SaveUnits(stream, chunk)) return false;
    store->SavePositionTable(stream, PositionChunk(chunk), kPositionTableMode);
  }
  return true;
}

// A chunked stream made in the storage for writing; false when it cannot be.
struct FragmentStream {
  StreamPtr stream;
  CChunkedStream chunked;
  int Create(platform::Storage& storage, std::string_view name) {
    if (CreateStorageStream(storage, name, kStreamCreateMode, 0, &stream) != 0 || !stream) return -1;
    return chunked.Open(stream.get(), false, CChunkedStream::kWritable) ? 1 : -3;
  }
};

}  // namespace

int CStyleTable::WriteFragmentStyles(platform::Storage& storage, int kind, int mode, std::uint16_t pageStyleId) {
  // Text layout styles.
  if (styleFormats_.empty()) {
    StorageDestroyElement(storage, kTextLayoutStyleStream);
  } else {
    FragmentStream text;
    if (const int r = text.Create(storage, kTextLayoutStyleStream); r != 1) return r;
    if (!WriteVersion(text.chunked)) return -3;
    StyleNameDirectory directory;
    std::uint32_t chunk = StyleNameDirectory::kFirstRecordChunk;
    for (const auto& entry : styleFormats_) {
      const bool builtIn = kind == kBuiltInNamesKind && entry->key >= kFirstRankKey && entry->key <= kLastRankKey;
      const std::u16string name = builtIn ? RankDisplayName(entry->key) : entry->name;
      const bool wrote = WriteRecordChunk(
          text.chunked, chunk, kStyleFormatTag, kStyleFormatBuffer, name, [&](auto out, std::size_t& size) {
            return EncodeStyleFormat(out, entry->record, entry->wholeGroups.get(), entry->groupTails.get(), size,
                                     kCurrentFormatVersion);
          });
      if (!wrote || !directory.Add(name, static_cast<std::int32_t>(chunk), entry->key)) return -3;
      ++chunk;
    }
    if (directory.Write(text.chunked) != StyleNameDirectory::kOk || !text.chunked.Close(true)) return -3;
  }

  // Page layout styles, the document page style among them when an id is given.
  std::vector<const CPageStyleBuffer*> pages;
  for (const auto& entry : pageStyles_) pages.push_back(entry.get());
  CPageStyleBuffer documentStyle;
  if (pageStyleId != kNoKey) {
    CopyDocumentFormToListForm(document_, documentStyle.record, true);
    documentStyle.key = pageStyleId;
    for (int n = 1;; ++n) {
      std::u16string name(kDocumentStyleName);
      for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
      bool taken = false;
      for (const CPageStyleBuffer* p : pages) taken = taken || p->name == name;
      if (taken) continue;
      documentStyle.name = name;
      break;
    }
    pages.push_back(&documentStyle);
  }
  if (pages.empty()) {
    StorageDestroyElement(storage, kPageLayoutStyleStream);
    StorageDestroyElement(storage, kPageLayoutStyleHeaderStream);
  } else {
    FragmentStream page, header;
    if (const int r = page.Create(storage, kPageLayoutStyleStream); r != 1) return r;
    if (const int r = header.Create(storage, kPageLayoutStyleHeaderStream); r != 1) return r;
    if (!WriteVersion(page.chunked)) return -3;
    StyleNameDirectory directory;
    bool anyText = false;
    std::uint32_t chunk = StyleNameDirectory::kFirstRecordChunk;
    for (const CPageStyleBuffer* p : pages) {
      const bool wrote = WriteRecordChunk(
          page.chunked, chunk, kPageStyleTag, kPageStyleBuffer, p->name, [&](auto out, std::size_t& size) {
            return EncodePageStyle(out, p->record, p->wholeGroups.get(), p->groupTails.get(), size,
                                   kCurrentFormatVersion);
          });
      if (!wrote || !directory.Add(p->name, static_cast<std::int32_t>(chunk), p->key)) return -3;
      if (HasDecorationText(stores_, p->record.Decorations)) {
        if (!WriteDecorationTexts(header.chunked, stores_, p->record.Decorations, chunk * kDecorationCount)) {
          return -3;
        }
        anyText = true;
      }
      ++chunk;
    }
    if (directory.Write(page.chunked) != StyleNameDirectory::kOk || !page.chunked.Close(true)) return -3;
    const bool headerClosed = header.chunked.Close(true);
    header.stream.reset();
    if (!anyText && StorageDestroyElement(storage, kPageLayoutStyleHeaderStream) != 0) return -3;
    if (anyText && !headerClosed) return -3;
  }

  // The document page style's decoration texts.
  if (mode != kFragmentWithHeader) return 1;
  if (!HasDecorationText(stores_, document_.Decorations)) {
    StorageDestroyElement(storage, kHeaderStream);
    return 1;
  }
  FragmentStream header;
  if (const int r = header.Create(storage, kHeaderStream); r != 1) return r;
  if (!WriteDecorationTexts(header.chunked, stores_, document_.Decorations, 0)) return -3;
  return header.chunked.Close(true) ? 1 : -3;
}

}  // namespace mavo::ovmavo
