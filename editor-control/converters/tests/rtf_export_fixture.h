#pragma once
// A stored document exported as RTF the way the clipboard and the file
// export do it, and the pieces a test changes in the storage first.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor-control/converters/rtf_export.h"
#include "editor-control/converters/tests/rtf_import_fixture.h"

namespace mavo::ovmavo::rtf_test {

// Everything in the stream, from its start.
inline std::string StreamText(platform::Stream& stream) {
  std::string bytes;
  EXPECT_EQ(stream.Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  char chunk[256];
  for (std::uint32_t got = 0; platform::Succeeded(stream.Read(chunk, sizeof chunk, &got)) && got > 0;) {
    bytes.append(chunk, got);
  }
  return bytes;
}

// The export's bytes, the closing byte 0 included; the export must succeed.
inline std::string ExportedRtf(platform::Storage& storage, const std::u16string* title = nullptr) {
  std::shared_ptr<platform::Stream> target;
  EXPECT_EQ(platform::CreateMemoryStream(&target), platform::S_OK);
  CRtfExport exporter;
  EXPECT_TRUE(exporter.Export(storage, *target, title));
  return StreamText(*target);
}

// The storage's "DocumentText" replaced by text.
inline void SaveText(platform::Storage& storage, CTextStore& text) {
  std::shared_ptr<platform::Stream> stream;
  ASSERT_EQ(storage.CreateStream(u"DocumentText", kStorageMode, &stream), platform::S_OK);
  CChunkedStream chunked;
  ASSERT_TRUE(chunked.Open(stream.get(), false, CChunkedStream::kWritable));
  ASSERT_TRUE(text.SaveUnits(chunked, 0));
  ASSERT_TRUE(chunked.Close(true));
}

}  // namespace mavo::ovmavo::rtf_test
