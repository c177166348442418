#pragma once
// The main text as the summarizer reads it: the searchable units as UTF-16
// with breaks made line feeds, and for each the text position it came from,
// plus one closing entry for the text's last position. Owned by CSmIFace.

#include <cstdint>
#include <string>
#include <vector>

namespace mavo::ovmavo {

class CTextStore;

struct SummaryExtraction {
  std::u16string text;                 // without the terminating 0
  std::vector<std::int32_t> positions;  // one per unit of text, then the last text position

  [[nodiscard]] bool Empty() const { return text.empty(); }
  [[nodiscard]] std::int32_t Length() const { return static_cast<std::int32_t>(text.size()); }
  friend bool operator==(const SummaryExtraction&, const SummaryExtraction&) = default;
};

// Walks the whole text by its tag rules. Throws std::bad_alloc when the
// buffers cannot be made.
[[nodiscard]] SummaryExtraction ExtractSummaryText(CTextStore& store);

// A paragraph whose record block keeps it out of the summary (records 143/144,
// or 45 with a non-zero first value), given its paragraph tag's position.
[[nodiscard]] bool IsParagraphExcludedFromSummary(CTextStore& store, std::int32_t tagPos);

}  // namespace mavo::ovmavo
