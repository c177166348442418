/*
 * Gathers the link ids that elements of one kind carry, store by store, and picks the lowest id
 * missing from a set the caller supplies.
 */
#include "editor-control/elements/linked_ids.h"

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"

namespace mavo::ovmavo {

void ForEachLinkedElement(CTextStore& store, std::uint16_t kind,
                          const std::function<bool(std::int32_t position, std::uint16_t id)>& visit) {
  const CTextElements elements(&store);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, kind);) {
    char16_t id = 0;
    if (elements.ReadLinkPayload(pos, kind, &id) && !visit(pos, static_cast<std::uint16_t>(id))) return;
    const std::int32_t header = elements.GetElementHeaderLength(pos);
    if (header <= 0) return;
    // Only the header is stepped over, so elements nested inside this one are found too; a header
    // without length ends the walk, which could not advance otherwise.
    pos += header;
  }
}

std::set<std::uint16_t> IdsCarriedInTexts(const CDocumentModel& model, std::uint16_t kind) {
  std::set<std::uint16_t> ids;
  CTextStoreTable* stores = model.GetTextStoreTable();
  if (!stores) return ids;
  std::size_t it = 0;
  for (CTextStore* store = stores->FirstStore(it); store; store = stores->NextStore(it)) {
    ForEachLinkedElement(*store, kind, [&ids](std::int32_t, std::uint16_t id) {
      ids.insert(id);
      return true;
    });
  }
  return ids;
}

std::int32_t LowestIdFree(const std::set<std::uint16_t>& taken, std::int32_t last) {
  std::int32_t id = 0;
  // The set runs in ascending order, so the first mismatch is the gap: {0, 1, 3} gives 2, or -1
  // when last is 1.
  for (const std::uint16_t used : taken) {
    if (used != id) break;
    ++id;
  }
  return id <= last ? id : -1;
}

}  // namespace mavo::ovmavo
