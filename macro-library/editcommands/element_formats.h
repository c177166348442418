#pragma once
// The user's preferred numbering, page-reference, footnote and index formats
// kept outside the documents in four per-user settings groups and moved
// between them and the active window's document; and the initial numbers
// the next numbering element and the next footnote take.

#include <cstdint>

namespace mavo::mavolib {

// Each ORs its bit into Window.FormatInitialized (1, 2, 4) and hands the
// group's table to the document; apply also renews the existing elements.
void InitNumberingFormats(bool apply);
void InitPageReferFormat(bool apply);
void InitFootnoteFormat(bool apply);
// The index dialog's stored values into the document's index setup (bit 8).
void LoadIndexOptions();

struct InitialNumbers {
  std::int32_t numberingValue = 0;
  bool numberingFlag = false;
  std::int32_t footnoteValue = 0;
  bool footnoteFlag = false;
};
[[nodiscard]] InitialNumbers& NextInitialNumbers();

void ResetElementFormatsForTests();

void BindElementFormatFunctions();

}  // namespace mavo::mavolib
