#include "editor-control/converters/rtf_import.h"

#include <new>

#include "editor-control/converters/rtf_document_builder.h"
#include "editor-control/converters/rtf_reader.h"

namespace mavo::ovmavo {

std::int32_t ImportRtf(platform::Stream& source, platform::Storage& target) {
  try {
    // The reader goes first, then the builder; the streams are written while both are there.
    CRtfDocumentBuilder builder;
    CRtfReader reader(source, builder);
    const int code = reader.Run();
    if (code < 0) return code;  // the builder could not insert
    if (code == rtf_code::kUnmatchedClose || code == rtf_code::kNoGroupMemory) return kRtfMemory;
    if (code != rtf_code::kOk) return kRtfUnreadable;
    return builder.WriteStreams(target);
  } catch (const std::bad_alloc&) {
    return kRtfMemory;
  }
}

}  // namespace mavo::ovmavo
