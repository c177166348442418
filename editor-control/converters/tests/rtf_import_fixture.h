#pragma once
// RTF read into a new document as the import does it, and the pieces of the
// result a test looks at: the streams written, the text with its records.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/rtf_document_builder.h"
#include "editor-control/converters/rtf_import.h"
#include "editor-control/converters/rtf_reader.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::rtf_test {

constexpr std::uint32_t kStorageMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

inline std::shared_ptr<platform::Stream> StreamOf(const std::string& bytes) {
  std::shared_ptr<platform::Stream> stream;
  EXPECT_EQ(platform::CreateMemoryStream(&stream), platform::S_OK);
  EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), platform::S_OK);
  EXPECT_EQ(stream->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  return stream;
}

inline std::shared_ptr<platform::Storage> NewStorage() {
  std::shared_ptr<platform::Storage> storage;
  EXPECT_EQ(platform::CreateMemoryCompoundFile(kStorageMode, &storage), platform::S_OK);
  return storage;
}

inline bool HasStream(platform::Storage& storage, std::u16string_view name) {
  std::shared_ptr<platform::Stream> stream;
  return platform::Succeeded(
             storage.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream)) &&
         stream;
}

inline std::vector<std::uint8_t> StreamBytes(platform::Storage& storage, std::u16string_view name) {
  std::shared_ptr<platform::Stream> stream;
  std::vector<std::uint8_t> bytes;
  if (platform::Failed(storage.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream))) {
    return bytes;
  }
  std::uint8_t chunk[256];
  for (std::uint32_t got = 0; platform::Succeeded(stream->Read(chunk, sizeof chunk, &got)) && got > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  return bytes;
}

// The text store a fragment's "DocumentText" holds.
inline std::unique_ptr<CTextStore> LoadText(platform::Storage& storage) {
  auto store = std::make_unique<CTextStore>(nullptr, 0, false);
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(u"DocumentText", platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE,
                                          &stream))) {
    return nullptr;
  }
  CChunkedStream chunked;
  if (!chunked.Open(stream.get(), true, CChunkedStream::kReadOnly) || !store->LoadFromStream(chunked, 0)) {
    return nullptr;
  }
  static_cast<void>(chunked.Close(false));  // read only: nothing to write back
  return store;
}

inline std::u16string AllUnits(CTextStore& store) {
  std::u16string units(static_cast<std::size_t>(store.Count()), u'\0');
  static_cast<void>(store.ReadUnits(0, store.Count(), units.data()));  // the whole store, its end unit included
  return units;
}

// The text as a reader sees it: tags, records and elements' frames left out.
inline std::u16string VisibleText(CTextStore& store) {
  const std::u16string units = AllUnits(store);
  std::u16string out;
  for (std::size_t i = 0; i + 1 < units.size();) {
    if (units[i] == tag::kOpen && i + 2 < units.size() && units[i + 2] > 0) {
      i += units[i + 2];
    } else if (units[i] == tag::kPartClose) {
      i += tag::kPartCloseLength;
    } else {
      out += units[i++];
    }
  }
  return out;
}

// One import, its reader and builder kept for a look at what they hold.
struct Imported {
  explicit Imported(const std::string& rtf) {
    auto source = StreamOf(rtf);
    reader = std::make_unique<CRtfReader>(*source, builder);
    code = reader->Run();
    storage = NewStorage();
    if (code == 0) written = builder.WriteStreams(*storage);
    if (written == 1) text = LoadText(*storage);
  }
  CharAttr AttrAt(std::int32_t pos) {
    CharAttr a;
    EXPECT_TRUE(builder.Text().GetCharAttr(pos, a));
    return a;
  }
  // The record of the first unit u of the built text.
  CharAttr AttrOf(char16_t u) {
    const std::u16string units = AllUnits(builder.Text());
    const std::size_t at = units.find(u);
    EXPECT_NE(at, std::u16string::npos);
    return AttrAt(static_cast<std::int32_t>(at == std::u16string::npos ? 0 : at));
  }
  std::u16string Visible() { return text ? VisibleText(*text) : u"<no text>"; }

  CRtfDocumentBuilder builder;
  std::unique_ptr<CRtfReader> reader;
  std::shared_ptr<platform::Storage> storage;
  std::unique_ptr<CTextStore> text;
  int code = -1;
  int written = 0;
};

struct TextCase {
  const char* name;
  std::string body;  // after the header, before the closing brace
  std::u16string text;
};

// A header with one Western font 0 and one Japanese font 1.
inline const std::string kHeader = "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
                                   "{\\f1\\fmodern\\fcharset128 MS Mincho;}}";

}  // namespace mavo::ovmavo::rtf_test
