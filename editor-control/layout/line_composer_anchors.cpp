// Items anchored in a line: frames anchored in the text and note
// references, listed while a line is composed and handed to pages when it
// is done.

#include <algorithm>

#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/line_composer_units.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint16_t kFrameAnchorElement = 48;
constexpr std::uint16_t kFootnoteReferenceElement = 14;
constexpr std::uint16_t kNoNote = 0xFFFF;
constexpr std::int32_t kPlacedAtCell = 0;
constexpr std::int32_t kPlacedAtLine = 1;
constexpr std::int32_t kPlacedByPosition = 2;
}  // namespace

// Takes effect only while listing_ is set and an element starts at position. A frame or note is
// entered once, under its first position, so scanning the same text again adds no second entry.
void CLineComposer::ListAnchor(std::int32_t position) {
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  if (!listing_ || !elements || !elements->IsElementAt(position)) return;
  if (std::uint32_t flags = 0; elements->GetElementFlags(position, flags) && (flags & tag::kComputedResult)) {
    computedElements_.push_back(position);
  }
  const std::uint16_t type = elements->GetElementType(position);
  if (type == kFrameAnchorElement) {
    const std::int32_t frame = elements->ReadElementId(position);
    const bool listed = std::any_of(anchoredItems_.begin(), anchoredItems_.end(),
                                    [frame](const AnchoredItem& item) { return item.frame == frame; });
    // A negative frame id marks an anchor that names no usable frame, so it never reaches the list
    // or the placing methods.
    if (frame >= 0 && !listed) anchoredItems_.push_back(AnchoredItem{frame, position, 0});
  } else if (type == kFootnoteReferenceElement) {
    char16_t note = 0;
    if (!elements->ReadLinkPayload(position, type, &note)) return;
    const bool listed = std::any_of(noteReferences_.begin(), noteReferences_.end(),
                                    [note](const NoteReference& r) { return r.note == note; });
    if (!listed) noteReferences_.push_back(NoteReference{note, position});
  }
}

// Answers the nearest listed anchor at or before position, or null when all of them lie after it.
// With anchors at 10 and 25, position 20 gives the one at 10.
const CLineComposer::AnchoredItem* CLineComposer::ItemAnchoredAt(std::int32_t position) const {
  const AnchoredItem* item = nullptr;
  for (const AnchoredItem& a : anchoredItems_) {
    if (a.position <= position && (!item || a.position > item->position)) item = &a;
  }
  return item;
}

// Walks the run of frame anchors that opens the line, before any text is composed, so that
// PlaceAnchoredItemsAtTop finds all of them in anchoredItems_. The run ends at the first other
// unit or at a frame placed at its cell.
void CLineComposer::ListLeadingAnchors(std::int32_t lineStart) {
  CTextPart* part = GetTextPart();
  CTextElements* elements = part ? part->GetElements() : nullptr;
  if (!anchors_ || !listing_ || !elements) return;
  const std::int32_t final = FinalEndUnit();
  // The scan lists each anchor it meets and stops there; past an anchor
  // that shows nothing it goes on to the next.
  for (std::int32_t p = SkipTags(lineStart); p < final && elements->IsElementAt(p) &&
                                             elements->GetElementType(p) == kFrameAnchorElement;) {
    const AnchoredItem* item = ItemAnchoredAt(p);
    // ItemAnchoredAt also answers an earlier anchor, so the position must match exactly before p
    // counts as listed.
    if (!item || item->position != p || anchors_->GetFrameMode(item->frame) == kPlacedAtCell) return;
    const std::int32_t end = elements->GetElementEnd(p);
    // An element end that does not lie past p would keep the loop at the same place for good.
    if (end <= p) return;
    p = SkipTags(end);
  }
}

// Stable for references at one position.
void CLineComposer::SortNoteReferences() {
  for (std::size_t i = 0; i < noteReferences_.size(); ++i) {
    std::size_t least = i;
    for (std::size_t j = i + 1; j < noteReferences_.size(); ++j) {
      if (noteReferences_[j].position < noteReferences_[least].position) least = j;
    }
    // Rotating moves the least entry to i and shifts those between by one, which keeps their
    // order. With 7a, 7b, 3 the result is 3, 7a, 7b; a plain swap would give 3, 7b, 7a.
    if (least != i) std::rotate(noteReferences_.begin() + static_cast<std::ptrdiff_t>(i),
                                noteReferences_.begin() + static_cast<std::ptrdiff_t>(least),
                                noteReferences_.begin() + static_cast<std::ptrdiff_t>(least) + 1);
  }
}

void CLineComposer::EndLineLists() {
  anchoredItems_.clear();
  noteReferences_.clear();
  computedElements_.clear();
  rubyElements_.clear();
  listing_ = false;
}

// Places the frames that stand at the line before its cells are known. Each one handed over is
// marked done, so PlaceAnchoredItems passes over it later.
bool CLineComposer::PlaceAnchoredItemsAtTop(std::int32_t lineIndex) {
  CLayoutLine& line = *GetLine(lineIndex);
  if (!anchors_) return true;
  // Every frame anchored to the line stands off its top, not only the first.
  ListLeadingAnchors(line.StartPosition());
  anchors_->SetCurrentLine(lineIndex);
  bool placed = true;
  for (AnchoredItem& item : anchoredItems_) {
    if (item.done || anchors_->GetFrameMode(item.frame) != kPlacedAtLine) continue;
    // The call stands before "&& placed" so that a failed frame does not keep the later ones from
    // being handed over.
    placed = anchors_->PlaceAnchoredFrame(item.frame, line.top, item.position) != 0 && placed;
    item.done = 1;
    line.flags |= CLayoutLine::kItemsPlaced;
  }
  return placed;
}

// Handles the anchors before end, which is exclusive; items at or past it stay undone in the list.
// The result is false if one frame was refused, but the others are still placed.
bool CLineComposer::PlaceAnchoredItems(std::int32_t lineIndex, std::int32_t end) {
  CLayoutLine& line = *GetLine(lineIndex);
  if (!anchors_) return true;
  anchors_->SetCurrentLine(lineIndex);
  bool placed = true;
  for (AnchoredItem& item : anchoredItems_) {
    if (item.done || item.position >= end) continue;
    line.flags |= CLayoutLine::kItemsPlaced;
    int answer = 1;
    switch (anchors_->GetFrameMode(item.frame)) {
      case kPlacedAtCell: {
        // The cell that shows the anchor: the first at or after it.
        std::int32_t i = 0;
        while (i + 1 < cellIndex_ && box_->GetCell(i)->position < item.position) ++i;
        const LayoutCell& cell = *box_->GetCell(i);
        answer = anchors_->PlaceAnchoredFrame(item.frame, cell.x, GetGlyphTop(cell, line, GetBaseLine(cell, line)));
        break;
      }
      case kPlacedAtLine: {
        const std::int32_t y = anchors_->PlacesAtLineTop(item.frame) ? line.top : line.GetLineFeed();
        answer = anchors_->PlaceAnchoredFrame(item.frame, y, item.position);
        break;
      }
      case kPlacedByPosition:
        answer = anchors_->OnFrameAnchor(item.frame, item.position);
        break;
      default:
        // A frame of another mode is left undone and does not affect the result.
        continue;
    }
    item.done = 1;
    placed = answer != 0 && placed;
  }
  return placed;
}

// Sorting first hands the notes over in text order, whatever order the scan met them in. A refusal
// returns at once, before the line is flagged.
bool CLineComposer::RegisterNoteReferences(std::int32_t lineIndex, std::int32_t end) {
  CLayoutLine& line = *GetLine(lineIndex);
  if (!anchors_) return true;
  SortNoteReferences();
  bool handed = false;
  for (const NoteReference& ref : noteReferences_) {
    if (ref.position >= end) continue;
    if (anchors_->OnNoteAnchor(ref.note, lineIndex, ref.position) == 0) return false;
    handed = true;
  }
  if (handed) line.flags |= CLayoutLine::kNotesHandedOver;
  return true;
}

// Rescans a finished line for the first note at or after from. The last line, and a line whose
// notes were not handed over, answer kNoNote without a scan.
std::uint16_t CLineComposer::FindNoteReference(std::int32_t lineIndex, std::int32_t from) {
  const CLayoutLine* line = GetLine(lineIndex);
  const CLayoutLine* next = GetLine(lineIndex + 1);
  CTextPart* part = GetTextPart();
  if (!line || !next || lineIndex >= GetLastLineIndex() || !part || !line->Has(CLayoutLine::kNotesHandedOver)) {
    return kNoNote;
  }
  // The line's own lists are empty between lines; this scan borrows them.
  const bool wasListing = listing_;
  std::vector<NoteReference> kept;
  kept.swap(noteReferences_);
  listing_ = true;
  const std::int32_t end = std::min(next->StartPosition(), FinalEndUnit());
  for (std::int32_t p = line->StartPosition(); p < end;) {
    const char16_t unit = UnitAt(p);
    if (unit != tag::kOpen) {
      ++p;
      continue;
    }
    ListAnchor(p);
    // At least one unit is passed, so a tag length of zero or less cannot stall the scan.
    p += std::max<std::int32_t>(part->TagLengthAt(p, unit), 1);
  }
  SortNoteReferences();
  std::uint16_t found = kNoNote;
  for (const NoteReference& ref : noteReferences_) {
    if (ref.position >= from) {
      found = ref.note;
      break;
    }
  }
  // The swap back drops the borrowed entries and returns the caller's references, as the next line
  // restores its listing state.
  noteReferences_.swap(kept);
  listing_ = wasListing;
  return found;
}

}  // namespace mavo::ovmavo
