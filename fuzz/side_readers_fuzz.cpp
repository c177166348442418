// Readers of outside bytes that a document's load does not reach. Selector
// 0: the frame list of a pasted fragment (a storage image, see
// storage_image.h); 1: the document style image the settings keep (the
// input cut or padded with zeros to its size), which must write back as it
// read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/frames/frame_streams.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/storage.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

using Image = std::array<std::uint8_t, kDocumentStyleImageSize>;

void StyleImage(std::span<const std::uint8_t> bytes) {
  auto input = std::make_unique<Image>();
  std::copy_n(bytes.begin(), std::min(bytes.size(), input->size()), input->begin());
  auto record = std::make_unique<DocumentPageStyleRecord>();
  InitPageStyleRecord(*record, true, true, true);
  if (!ReadDocumentStyleImage(*input, *record)) return;
  auto first = std::make_unique<Image>();
  WriteDocumentStyleImage(*record, *first);
  fuzzing::Require(ReadDocumentStyleImage(*first, *record), "a written style image does not read");
  auto second = std::make_unique<Image>();
  WriteDocumentStyleImage(*record, *second);
  fuzzing::Require(*first == *second, "a style image does not read back as written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  if (selector % 2 == 0) {
    std::shared_ptr<platform::Storage> storage = fuzzing::StorageFromImage(rest);
    CPastedFrameList frames;
    if (storage) (void)ReadPastedFrames(*storage, frames);
    return 0;
  }
  StyleImage(rest);
  return 0;
}
