// The text-file import: the input as a stream of UTF-16 (by its mark) or
// code page text, put into a text that already holds a few units. Selector
// bit 0 turns page breaks into line ends; bit 1 puts the text in the middle.
// A refused input must leave the text as it was; an accepted one must add
// exactly the units it counts, with no control left but tab, line feed and
// (where allowed) the page break.

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "editor-control/clipboard/plain_text_import.h"
#include "editor-control/textstore/text_store.h"
#include "fuzz/fuzz_support.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

constexpr char16_t kBefore[] = u"前後";

std::u16string TextOf(CTextStore& store) {
  std::u16string text(static_cast<std::size_t>(store.Count() - 1), u'\0');
  fuzzing::Require(store.ReadUnits(0, store.Count() - 1, text.data()) == store.Count() - 1, "the text does not read");
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  const bool noPageBreak = (selector & 1) != 0;
  const std::int32_t position = (selector & 2) != 0 ? 1 : 0;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(platform::CreateMemoryStream(&stream)) ||
      platform::Failed(stream->Write(rest.data(), static_cast<std::uint32_t>(rest.size()))) ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return 0;
  }
  CTextStore store(nullptr, 0, false);
  fuzzing::Require(store.InsertUnitsDefault(0, 2, kBefore) == 2, "the starting text does not go in");
  const std::u16string before = TextOf(store);
  std::int32_t count = 0;
  try {
    count = ImportPlainText(stream.get(), &store, position, noPageBreak);
  } catch (const TextImportError&) {
    fuzzing::Require(TextOf(store) == before, "a refused import left units behind");
    return 0;
  } catch (const std::bad_alloc&) {
    fuzzing::Require(TextOf(store) == before, "an import out of memory left units behind");
    return 0;
  }
  const std::u16string after = TextOf(store);
  fuzzing::Require(count >= 0 && after.size() == before.size() + static_cast<std::size_t>(count),
                   "the import's count is not what it put in");
  const auto at = static_cast<std::size_t>(position);
  const std::u16string added = after.substr(at, static_cast<std::size_t>(count));
  fuzzing::Require(after.substr(0, at) + after.substr(at + added.size()) == before,
                   "the import changed the text around it");
  for (const char16_t unit : added) {
    const bool allowed = unit >= 32 || unit == u'\t' || unit == u'\n' || (unit == u'\f' && !noPageBreak);
    fuzzing::Require(allowed, "a control unit came through the import");
  }
  return 0;
}
