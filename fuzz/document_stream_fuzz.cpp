// One stream of a small saved document replaced by the input, the document
// loaded through the editor control: every stream reader of the load meets
// damaged bytes inside an otherwise sound document. The input is the stream's
// path (a length byte, then "Storage/Name" in UTF-8) and its new content.

#include <cstdint>
#include <memory>
#include <string_view>

#include "editor-control/shell/core/vantor_control.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

using namespace mavo;
using namespace mavo::platform;

namespace {

const std::vector<std::uint8_t>& SampleImage() {
  static const std::vector<std::uint8_t> image = [] {
    fuzzing::FreshSettingsHome();
    std::shared_ptr<Storage> sample = fuzzing::SampleDocument();
    fuzzing::Require(sample != nullptr, "the sample document does not save");
    return fuzzing::ImageOfStorage(*sample);
  }();
  return image;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t>& sample = SampleImage();
  if (size == 0 || size - 1 < data[0]) return 0;
  const std::string_view path(reinterpret_cast<const char*>(data + 1), data[0]);
  const std::span<const std::uint8_t> content(data + 1 + data[0], size - 1 - data[0]);
  fuzzing::FreshSettingsHome();
  std::shared_ptr<Storage> storage = fuzzing::StorageFromImage(sample);
  if (!storage || !fuzzing::PutStream(*storage, path, content)) return 0;
  fuzzing::Editor editor;
  if (Failed(editor->Load(storage))) return 0;
  fuzzing::ReadSaveAndReload(*editor);
  return 0;
}
