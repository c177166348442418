// The three readers of the layout cache a document file keeps. The selector
// (mod 3) picks the stream the input replaces: 0 "LineMark", 1 "PaperMark",
// 2 "PageMark"; the other two are those the layout of a short document
// wrote. Whatever the load answers, the layout must go on from what it left.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/layout/layout_manager.h"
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

constexpr std::uint32_t kMemoryMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr const char* kStreams[] = {"LineMark", "PaperMark", "PageMark"};

std::u16string SampleText() {
  std::u16string text;
  for (int i = 0; i < 120; ++i) text += u"改ページをまたぐ段落の本文です。\r";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzing::Selected in = fuzzing::Select(data, size);
  fuzzing::FreshSettingsHome();
  fuzzing::Editor editor;
  fuzzing::TypeAtEnd(*editor, SampleText());
  ovmavo::CALayoutManager* layout = editor->GetLayoutManager();
  std::shared_ptr<Storage> storage;
  if (!layout || Failed(CreateMemoryCompoundFile(kMemoryMode, &storage))) return 0;
  (void)layout->FormatToPage(2, 0);
  fuzzing::Require(layout->SaveLayoutMarks(*storage) == 1, "the layout of a plain document does not save its cache");
  if (!fuzzing::PutStream(*storage, kStreams[in.selector % 3], in.rest)) return 0;
  (void)layout->LoadLayoutMarks(*storage);
  for (std::int32_t paper = 0; paper < 4; ++paper) (void)layout->FormatToPage(paper, 0);
  (void)layout->IsLayoutEmpty();
  return 0;
}
