#pragma once
// The link ids that elements of one kind carry in the document's texts.
// A table whose links were lost with a damaged stream still has elements
// carrying their ids: a new link must not take one of them.

#include <cstdint>
#include <functional>
#include <set>

namespace mavo::ovmavo {

class CDocumentModel;
class CTextStore;

// Calls visit with the position and the id of each element of the kind in
// the store, in text order, until visit answers false.
void ForEachLinkedElement(CTextStore& store, std::uint16_t kind,
                          const std::function<bool(std::int32_t position, std::uint16_t id)>& visit);

// The ids carried by elements of the kind in every text of the document.
[[nodiscard]] std::set<std::uint16_t> IdsCarriedInTexts(const CDocumentModel& model, std::uint16_t kind);

// The lowest id in [0, last] neither taken nor carried; -1 when none is left.
[[nodiscard]] std::int32_t LowestIdFree(const std::set<std::uint16_t>& taken, std::int32_t last);

}  // namespace mavo::ovmavo
