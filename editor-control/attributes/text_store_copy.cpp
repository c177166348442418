/*
 * Empties a destination store and refills it from a source store in runs of up to 256 units, each
 * run carrying the characters and their attribute records together. The calls by store number and
 * by decoration entry look up the stores and end in the same copy loop.
 */
#include "editor-control/attributes/text_store_copy.h"

#include <algorithm>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kCopyRun = 256;

void ClearText(CTextStore& store) {
  // the whole text; the count is known
  if (store.Count() > 1) static_cast<void>(store.DeleteUnits(0, store.Count() - 1));
}

}  // namespace

int CopyTextStoreContents(CTextStore& destination, CTextStore& source) {
  if (&destination == &source) return 1;
  ClearText(destination);
  // The count includes the end unit, which is not copied: a count of 601 gives runs of 256, 256
  // and 88.
  const std::int32_t total = source.Count() - 1;
  char16_t units[kCopyRun];
  CharAttr records[kCopyRun];
  for (std::int32_t pos = 0; pos < total;) {
    const std::int32_t n = std::min(kCopyRun, total - pos);
    if (source.ReadUnitsAndCharAttrs(pos, n, units, records) != n ||
        destination.InsertUnits(pos, n, units, records) != n) {
      ClearText(destination);
      return 0;
    }
    pos += n;
  }
  return 1;
}

int CopyTextStoreByNumber(std::uint16_t destination, std::uint16_t source, CTextStoreTable& stores) {
  if (destination == source) return 1;
  CTextStore* to = nullptr;
  CTextStore* from = nullptr;
  // Both stores are looked up before anything is cleared, so a missing source leaves the
  // destination's text alone.
  if (!stores.GetStore(destination, to) || !to || !stores.GetStore(source, from) || !from) return 0;
  return CopyTextStoreContents(*to, *from);
}

int CopyDecorationTexts(PageDecorationEntry* destination, const PageDecorationEntry* source,
                        CTextStoreTable& stores, int count) {
  if (destination == source) return 1;
  int all = 1;
  for (int i = 0; i < count; ++i) {
    // A failed entry does not stop the loop; later ones are still copied.
    if (CopyTextStoreByNumber(destination[i].StoreNumber, source[i].StoreNumber, stores) != 1) all = 0;
  }
  return all;
}

}  // namespace mavo::ovmavo
