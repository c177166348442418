#pragma once
// The kinds of the child objects the document hands out by name, as the
// control and its hosts name them to the document.

#include <cstddef>

namespace mavo::ovmavo {

enum class DocumentChild : int {
  // Made and kept by the document.
  kNumberingFormats,
  kPageReferFormat,
  kFootnoteFormat,
  kCurrentCharacter,
  kCurrentParagraph,
  kIndexEntries,
  kContentEntries,
  kMergeFieldRecords,
  kPresent,
  kStyleFormats,
  kRankFormats,
  kKeisenCellContents,
  kSearchResult,
  kPageSetup,
  kPasteSetup,
  kPageStyles,
  kSGML,
  kReferPoint,
  kProofread,
  kIndentSetup,
  kTabSetup,
  kAutoLayoutAreas,
  kSummarizerInterface,
  kPageDecoSetup,
  kDocumentMacros,
  kCorrectionSetup,
  // Faces of engine objects: answered only while their owner exists.
  kEdit,
  kCursor,
  kRanges,
  kEditSetup,
  kFrameSetup,
  kFrameSelections,
  kLayoutBoxes,
  kOleObjects,
  kMergeFields,
  kCount
};

inline constexpr std::size_t kDocumentChildCount = static_cast<std::size_t>(DocumentChild::kCount);

}  // namespace mavo::ovmavo
