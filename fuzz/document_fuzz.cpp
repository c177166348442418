// The whole load of a document through the editor control, as a container
// hands it over. Selector 0: a storage (see storage_image.h) loaded as the
// control's own storage; 1: the control's state block (the native data of a
// stream or memory block). What loads is read through, saved and loaded again.

#include <cstdint>
#include <memory>

#include "editor-control/shell/core/vantor_control.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/storage.h"

using namespace mavo;
using namespace mavo::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::FreshSettingsHome();
  const auto [selector, rest] = fuzzing::Select(data, size);
  fuzzing::Editor editor;
  if (selector % 2 == 0) {
    std::shared_ptr<Storage> storage = fuzzing::StorageFromImage(rest);
    if (!storage || Failed(editor->Load(storage))) return 0;
  } else {
    if (Failed(editor->LoadMemory(rest.data(), std::uint32_t(rest.size())))) return 0;
  }
  fuzzing::ReadSaveAndReload(*editor);
  return 0;
}
