#pragma once
// Copying the text of one store into another with its character records,
// as the page decorations of a replaced page style need it.

#include <cstdint>

namespace mavo::ovmavo {

class CTextStore;
class CTextStoreTable;
struct PageDecorationEntry;

// Replaces the destination's text by the source's (end units stay); the same
// store is left alone. 0, with the destination emptied, when a run fails.
[[nodiscard]] int CopyTextStoreContents(CTextStore& destination, CTextStore& source);
// By store number; 0 when either store is missing.
[[nodiscard]] int CopyTextStoreByNumber(std::uint16_t destination, std::uint16_t source, CTextStoreTable& stores);
// The texts of the first count entries, entry by entry; 1 when all copied.
[[nodiscard]] int CopyDecorationTexts(PageDecorationEntry* destination, const PageDecorationEntry* source,
                                      CTextStoreTable& stores, int count);

}  // namespace mavo::ovmavo
