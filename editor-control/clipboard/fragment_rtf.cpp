/*
 * Renders a fragment storage as RTF by exporting it into a memory stream and then copying that
 * stream whole into the caller's byte vector.
 */
#include "editor-control/clipboard/fragment_rtf.h"

#include <memory>

#include "editor-control/converters/rtf_export.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {

bool ExportFragmentRtf(platform::Storage& fragment, std::vector<std::uint8_t>& rtf) {
  rtf.clear();
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::CreateMemoryStream(&stream)) || !stream) return false;
  CRtfExport exporter;
  if (!exporter.Export(fragment, *stream, nullptr)) return false;
  std::uint64_t size = 0;
  // The seek to the end yields the length. Read takes a 32-bit count, so a longer text is refused,
  // and the position must return to the start before reading.
  if (platform::Failed(stream->Seek(0, platform::SeekOrigin::End, &size)) || size > UINT32_MAX ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return false;
  }
  rtf.resize(static_cast<std::size_t>(size));
  std::uint32_t read = 0;
  if (size != 0 && (platform::Failed(stream->Read(rtf.data(), static_cast<std::uint32_t>(size), &read)) ||
                    read != size)) {
    rtf.clear();
    return false;
  }
  return !rtf.empty();
}

}  // namespace mavo::ovmavo
