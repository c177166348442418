// The older phrase file and its items. Selector 0: a whole phrase file, read
// and every present entry converted into a text store and font table as the
// album conversion does; 1: one item block (a block array) converted alone.

#include <cstdint>
#include <span>

#include "editor-control/textstore/streams/block_array_ref.h"
#include "editor-control/docfile/phrase_item_converter.h"
#include "editor-control/shell/panes/phrase_file.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_store.h"
#include "fuzz/fuzz_support.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

void ConvertEntry(const BlockArrayRef& items, std::uint16_t entry) {
  CTextStore text(nullptr, 0, false);
  CFontTable fonts;
  PhraseItemConverter converter;
  if (!converter.Open(items, entry, text, fonts)) return;
  char16_t name[PhraseItemConverter::kNameSize + 1] = {};
  (void)converter.ReadName(name, 2 * PhraseItemConverter::kNameSize);
  if (!converter.Convert()) return;
  std::u16string units(static_cast<std::size_t>(text.Count() - 1), u'\0');
  fuzzing::Require(text.ReadUnits(0, text.Count() - 1, units.data()) == text.Count() - 1, "a converted phrase does not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  if (selector % 2 == 0) {
    PhraseFileContents phrase;
    if (ReadPhraseFile(rest, phrase) != kPhraseOk) return 0;
    for (std::uint32_t i = 0; i < phrase.entryCount && i < 64; ++i) {
      if (phrase.IsPresent(std::uint16_t(i))) ConvertEntry(phrase.entries, std::uint16_t(i));
    }
    return 0;
  }
  BlockArrayRef items;
  const auto image = BlockArrayRef::CopyImage(rest);
  if (!image || items.Attach(image.get(), 1) < 1) return 0;
  ConvertEntry(items, 0);
  return 0;
}
