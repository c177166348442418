#pragma once
// What a paste's control tags (column changes, page-style changes, the
// marks of marked ranges and of the pairs a document holds once) need of
// the target, and what they leave for the lines after the pasted text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace mavo::ovmavo {

struct CharAttr;

// Where a paste's control tags go.
struct ControlTagTarget {
  bool body = true;  // the main text; no control tag goes anywhere else
  // The target page's paper belongs to a marked range: it takes no page-style
  // change (-109) and no marked-range mark.
  bool groupPaper = false;
  std::uint16_t pageStyle = 0;  // the target page's style
  std::uint32_t documentState = 0;
  bool internalMove = false;
  // The document's id of a grouping file the fragment names by its own: 1,
  // 0 when the fragment brought no such name, -1 when the document keeps no
  // table of them. None: no table.
  std::function<int(std::uint16_t fragmentId, std::uint16_t& id)> groupingFile;
};

// What a paste's control tags left for the lines after it.
struct PastedControlTags {
  std::uint32_t pairs = 0;  // the document state bits of the pairs that came
  // Of those, moved inside the document: their old places are still to go
  // (`PageControlPair::movedBit`).
  std::uint32_t movedPairs = 0;
  // The pasted text ends in a page style other than the target page's.
  bool styleBreak = false;
  bool styleChange = false;  // a page-style change came
  std::uint16_t lastStyle = 0;
};

// The control tags of pasted units (their page styles already the
// document's) fitted to the target, each that goes with the line end after
// it. Outside the body none stays. A page-style change to the target page's
// own style goes when it is the first of the paste; one at the fragment's
// end goes. The markers of the pairs a document holds once (a table of
// contents 48/49, an index table 64/65, 96/97): a pair the document holds
// already loses both markers, unless the pasted range is moving inside the
// document; any other pair must be whole and single. A sub-document tag
// names the document's grouping file, and goes when the fragment brought none.
// Column changes and, off a marked range, its marks stay; any other tag goes.
// Raises -109 and -7 (also for a sub-document's start or end in the body).
[[nodiscard]] PastedControlTags FitPastedControlTags(std::u16string& units, std::vector<CharAttr>& records,
                                                     const ControlTagTarget& target);

}  // namespace mavo::ovmavo
