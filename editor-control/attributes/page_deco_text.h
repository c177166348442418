#pragma once
// The text of a page decoration: it lives in a text store of its own whose
// last unit ends it, named by the decoration's store number.

#include <cstdint>
#include <string>
#include <string_view>

namespace mavo::ovmavo {

class CFontTable;
class TextStoreOwner;
struct DocumentPageStyleRecord;
struct PageDecorationEntry;

// All units of the decoration's store but the last; false (out empty) when
// the store is not there.
[[nodiscard]] bool GetPageDecoText(const PageDecorationEntry& entry, TextStoreOwner* control, std::u16string& out);

// Puts text in place of the decoration's text unless it is that already; the
// document's modified bits are left as they were. The units written, or -1
// when the decoration has no store.
[[nodiscard]] std::int32_t SetPageDecoText(const PageDecorationEntry& entry, TextStoreOwner* control,
                                           std::u16string_view text);

// Equal page setups: page parts, fonts by the fonts they name, decorations,
// format parts and the page-number texts.
[[nodiscard]] bool ComparePageStyleRecords(const DocumentPageStyleRecord& a, const DocumentPageStyleRecord& b,
                                           TextStoreOwner* control, const CFontTable* fonts);

}  // namespace mavo::ovmavo
