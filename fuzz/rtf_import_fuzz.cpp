// The RTF import: any bytes read as an RTF document into a new fragment. The
// import answers one of its codes; a success leaves a text that loads back
// and ends with its end unit, a failure leaves no text stream.

#include <cstdint>
#include <memory>

#include "editor-control/converters/rtf_import.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/text_store.h"
#include "fuzz/fuzz_support.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kRead = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::shared_ptr<platform::Stream> source;
  std::shared_ptr<platform::Storage> target;
  if (platform::Failed(platform::CreateMemoryStream(&source)) ||
      platform::Failed(source->Write(data, static_cast<std::uint32_t>(size))) ||
      platform::Failed(source->Seek(0, platform::SeekOrigin::Set)) ||
      platform::Failed(platform::CreateMemoryCompoundFile(kMode, &target))) {
    return 0;
  }
  const std::int32_t result = ImportRtf(*source, *target);
  fuzzing::Require(result == kRtfImported || result == kRtfWriteFailure || result == kRtfMemory ||
                       result == kRtfUnreadable,
                   "the import answered a code it does not have");
  std::shared_ptr<platform::Stream> text;
  const bool hasText = platform::Succeeded(target->OpenStream(u"DocumentText", kRead, &text)) && text;
  if (result != kRtfImported) {
    fuzzing::Require(!hasText || result == kRtfWriteFailure, "a failed import left its text behind");
    return 0;
  }
  fuzzing::Require(hasText, "a successful import wrote no text");
  CChunkedStream chunked;
  CTextStore store(nullptr, 0, false);
  fuzzing::Require(chunked.Open(text.get(), true, CChunkedStream::kReadOnly) && store.LoadFromStream(chunked, 0),
                   "the imported text does not load");
  fuzzing::Require(store.Count() >= 1 && store.GetUnit(store.Count() - 1) == kEndUnit,
                   "the imported text does not end with its end unit");
  return 0;
}
