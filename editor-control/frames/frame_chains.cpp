// The frame controller's stacking of frames and the chains of layout boxes
// and merge fields.

#include <algorithm>
#include <vector>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

// Restacks frames and joins, splits or leaves chains, then has the affected frames laid out again.
// The selection methods work on a filtered, sorted copy of the selected indices; the single-frame
// ones take an index and answer 1 or 0. The table is changed first and Restacked comes after, so
// that layout sees the new state. Boxes of a chain share one text store, so links and store ids
// must change together; merge-field chains share a field index instead. Stores are made and
// removed through the table's host, without which box chains cannot be changed.
constexpr int kBelow = 0;
constexpr int kAbove = 1;

// The frames of the list that stand outside the text flow, by stacking
// position.
std::vector<std::int32_t> Restackable(const CFrameTable& table, const std::vector<std::int32_t>& list,
                                      bool descending) {
  std::vector<std::int32_t> out;
  for (std::int32_t index : list) {
    // Placement type 0 means the frame sits in the text line, so it has no place in the stack to
    // change; indices the table does not know are dropped too.
    if (table.IsValidIndex(index) && table.GetPlacementType(index) != 0) out.push_back(index);
  }
  // Callers move the frames one by one, so this order decides how they end up relative to each
  // other. The stable sort keeps frames of equal position in the order of the list.
  std::stable_sort(out.begin(), out.end(), [&](std::int32_t a, std::int32_t b) {
    return descending ? table.GetStackPosition(a) > table.GetStackPosition(b)
                      : table.GetStackPosition(a) < table.GetStackPosition(b);
  });
  return out;
}

}  // namespace

// Expects frames_ to be set; callers here test it first. The relayout comes before the redraw
// request so that the frame is redrawn from its new layout.
void CFrameController::Restacked(std::int32_t index) {
  frames_->RelayoutFrame(index);
  static_cast<void>(InvalidateFrame(index));  // nothing to redraw while busy or not laid out
}

// ---- stacking -----------------------------------------------------------------------------

void CFrameController::SendSelectionToBack() {
  if (!frames_) return;
  // Highest first, so that the lowest is sent last and ends up at the very back. Frames at 2, 5
  // and 7 go in the order 7, 5, 2 and keep their order among themselves.
  for (std::int32_t index : Restackable(*frames_, selection_.Indices(), true)) {
    frames_->SendToBack(index);
    Restacked(index);
  }
}

void CFrameController::BringSelectionToFront() {
  if (!frames_) return;
  // Lowest first, the reverse of sending to back: the frame that was highest is brought up last
  // and stays in front of the others.
  for (std::int32_t index : Restackable(*frames_, selection_.Indices(), false)) {
    frames_->BringToFront(index);
    Restacked(index);
  }
}

void CFrameController::SendSelectionBackward() {
  if (!frames_ || !frames_->Host()) return;
  const std::vector<std::int32_t> listed = Restackable(*frames_, selection_.Indices(), false);
  std::int32_t neighbour = -1;
  // The list ascends, so its front is the lowest selected frame. With nothing below that one the
  // whole selection stays where it is.
  if (listed.empty() || !frames_->Host()->FindStackNeighbour(listed.front(), kBelow, neighbour)) return;
  // Read once before the loop, because the moves themselves can change the neighbour's position.
  const std::int32_t to = frames_->GetStackPosition(neighbour);
  for (std::int32_t index : listed) {
    frames_->MoveToStackPosition(index, to);
    Restacked(index);
  }
}

void CFrameController::BringSelectionForward() {
  if (!frames_ || !frames_->Host()) return;
  // Descending here, so that the front of the list is the topmost selected frame and the neighbour
  // sought is the one above the whole selection.
  const std::vector<std::int32_t> listed = Restackable(*frames_, selection_.Indices(), true);
  std::int32_t neighbour = -1;
  if (listed.empty() || !frames_->Host()->FindStackNeighbour(listed.front(), kAbove, neighbour)) return;
  const std::int32_t to = frames_->GetStackPosition(neighbour);
  for (std::int32_t index : listed) {
    frames_->MoveToStackPosition(index, to);
    Restacked(index);
  }
}

void CFrameController::SendSelectionBehindText() {
  if (!frames_) return;
  for (std::int32_t index : Restackable(*frames_, selection_.Indices(), false)) {
    // Frames already behind the text are passed over, which spares them a needless change and
    // relayout.
    if (frames_->IsBehindText(index)) continue;
    static_cast<void>(frames_->SetBehindText(index));  // the frame was looked up above
    Restacked(index);
  }
}

void CFrameController::BringSelectionInFrontOfText() {
  if (!frames_) return;
  for (std::int32_t index : Restackable(*frames_, selection_.Indices(), false)) {
    if (!frames_->IsBehindText(index)) continue;
    static_cast<void>(frames_->SetInFrontOfText(index));  // the frame was looked up above
    Restacked(index);
  }
}

std::int32_t CFrameController::SendToBack(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  frames_->SendToBack(index);
  Restacked(index);
  return 1;
}

std::int32_t CFrameController::BringToFront(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  frames_->BringToFront(index);
  Restacked(index);
  return 1;
}

std::int32_t CFrameController::SendBackward(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  std::int32_t neighbour = -1;
  // A frame with nothing below it is left alone, yet the answer is still 1: 0 is kept for a
  // missing frame or one in the text line.
  if (frames_->Host() && frames_->Host()->FindStackNeighbour(index, kBelow, neighbour)) {
    frames_->SwapStackPositions(index, neighbour);
    Restacked(index);
  }
  return 1;
}

std::int32_t CFrameController::BringForward(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  std::int32_t neighbour = -1;
  if (frames_->Host() && frames_->Host()->FindStackNeighbour(index, kAbove, neighbour)) {
    frames_->SwapStackPositions(index, neighbour);
    Restacked(index);
  }
  return 1;
}

std::int32_t CFrameController::SendBehindText(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  // Already being behind the text counts as success, without a relayout.
  if (frames_->IsBehindText(index)) return 1;
  static_cast<void>(frames_->SetBehindText(index));  // the frame was looked up above
  Restacked(index);
  return 1;
}

std::int32_t CFrameController::BringInFrontOfText(std::int32_t index) {
  if (!frames_ || !frames_->IsValidIndex(index) || frames_->GetPlacementType(index) == 0) return 0;
  if (!frames_->IsBehindText(index)) return 0;
  static_cast<void>(frames_->SetInFrontOfText(index));  // the frame was looked up above
  Restacked(index);
  return 1;
}

// ---- chains -------------------------------------------------------------------------------

void CFrameController::RelayoutChain(std::int32_t index) {
  std::int32_t at = index;
  // Moves the index to the head of its chain, so any member may be passed in.
  frames_->GetHeadLink(at);
  // The step limit ends the walk even if damaged links form a ring.
  for (std::int32_t steps = 0; at >= 0 && steps <= frames_->FrameCount(); ++steps) {
    Restacked(at);
    if (!frames_->StepToNextLink(at)) break;
  }
}

bool CFrameController::LinkFrames(const std::vector<std::int32_t>& list) {
  // The strict check refuses a list of fewer than two frames, so order.front() below exists.
  if (!frames_ || CheckLink(list, true) != 0) return false;
  const std::vector<std::int32_t> order = list;  // the selection may change under the steps
  CFrameTableHost* host = frames_->Host();
  const std::int32_t kind = frames_->GetFrameKind(order.front());
  if (kind == CFrameBase::kLayoutBox) {
    if (!host) return false;
    for (std::size_t i = 1; i < order.size(); ++i) {
      auto* a = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(order[i - 1]));
      auto* b = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(order[i]));
      if (!a || !b) return false;
      // Both ids are read before the frames are linked: once it has a previous link, a box holding
      // -1 answers with the id of its chain's head, and the two could no longer be told apart.
      const std::int16_t into = a->GetTextLinkId();
      const std::int16_t from = b->GetTextLinkId();
      if (!frames_->LinkFrames(order[i - 1], order[i])) return false;
      // B's text goes to the end of A's store, and B's store is then removed. With stores 4, 7 and
      // 9, the first pass joins 7 into 4 and the second joins 9 into 4, since the middle box shows
      // 4 by then. A box without a store has nothing to append.
      if (from != into && from != -1) {
        CTextStore* target = host->TextStore(into);
        CTextStore* source = host->TextStore(from);
        if (!target || !source || !target->AppendStore(*source) || !host->RemoveTextStore(from)) return false;
      }
      // B and every box after it show the joined store.
      for (std::int32_t at = order[i], steps = 0; at >= 0 && steps <= frames_->FrameCount(); ++steps) {
        if (auto* box = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(at))) box->SetTextLinkId(into);
        if (!frames_->StepToNextLink(at)) break;
      }
    }
  } else if (kind == CFrameBase::kMergeField) {
    const auto* first = dynamic_cast<const CMergeFieldFrame*>(frames_->GetFrame(order.front()));
    if (!first) return false;
    const std::int32_t field = first->GetMergeIndex();
    for (std::size_t i = 1; i < order.size(); ++i) {
      // No text is moved here: a merge-field frame finds its store through its merge index, so
      // taking over the first frame's index is enough.
      if (!frames_->LinkFrames(order[i - 1], order[i])) return false;
      if (auto* f = dynamic_cast<CMergeFieldFrame*>(frames_->GetFrame(order[i]))) f->SetMergeIndex(field);
    }
  } else {
    return false;
  }
  RelayoutChain(order.front());
  return true;
}

bool CFrameController::SplitChainAfter(std::int32_t index) {
  if (!frames_) return false;
  const std::int32_t next = frames_->GetNextLink(index);
  if (next < 0) return false;
  if (frames_->GetFrameKind(index) == CFrameBase::kMergeField) {
    if (!frames_->SplitLink(next)) return false;
  } else {
    CFrameTableHost* host = frames_->Host();
    std::int16_t store = -1;
    // The new store is made before the link is cut, so that a failure here leaves the chain as it
    // was.
    if (!host || !host->CreateFrameTextStore(store)) return false;
    if (!frames_->SplitLink(next)) {
      static_cast<void>(host->RemoveTextStore(store));  // the new store was never shown
      return false;
    }
    // In a chain 3, 5, 8 split after 3, boxes 5 and 8 take the new store, while 3 keeps the old
    // one with its text.
    for (std::int32_t at = next, steps = 0; at >= 0 && steps <= frames_->FrameCount(); ++steps) {
      if (auto* box = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(at))) box->SetTextLinkId(store);
      if (!frames_->StepToNextLink(at)) break;
    }
  }
  // There are two chains now, and each call reaches only the one its index belongs to.
  RelayoutChain(index);
  RelayoutChain(next);
  return true;
}

bool CFrameController::ReleaseFromChain(std::int32_t index) {
  if (!frames_ || !frames_->IsLinked(index)) return false;
  const std::int32_t prev = frames_->GetPrevLink(index);
  // Noted before the release, which takes away the links needed to find the rest of the chain.
  // Releasing 5 from 3, 5, 8 notes 3; releasing the head 3 notes 5.
  const std::int32_t neighbour = prev >= 0 ? prev : frames_->GetNextLink(index);
  if (frames_->GetFrameKind(index) == CFrameBase::kLayoutBox) {
    CFrameTableHost* host = frames_->Host();
    auto* box = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(index));
    std::int16_t store = -1;
    // Host and box are tested before the store is created, so no unused store is left behind when
    // either is missing.
    if (!host || !box || !host->CreateFrameTextStore(store)) return false;
    if (!frames_->ReleaseLink(index)) {
      static_cast<void>(host->RemoveTextStore(store));  // the new store was never shown
      return false;
    }
    // The released box starts on the new store; the text stays with the remaining chain.
    box->SetTextLinkId(store);
  } else if (!frames_->ReleaseLink(index)) {
    return false;
  }
  Restacked(index);
  if (neighbour >= 0) RelayoutChain(neighbour);
  return true;
}

bool CFrameController::SplitSelectionLinks() {
  if (!frames_) return false;
  const std::vector<std::int32_t> listed = selection_.Indices();
  for (std::int32_t index : listed) {
    const std::int32_t kind = frames_->GetFrameKind(index);
    // The next link is read afresh on each pass, after the earlier splits. A frame with none, such
    // as the end of a chain, is passed over and is no failure.
    if ((kind == CFrameBase::kLayoutBox || kind == CFrameBase::kMergeField) && frames_->GetNextLink(index) >= 0 &&
        !SplitChainAfter(index)) {
      return false;
    }
  }
  return true;
}

bool CFrameController::ReleaseSelectionLinks() {
  if (!frames_) return false;
  const std::vector<std::int32_t> listed = selection_.Indices();
  for (std::int32_t index : listed) {
    const std::int32_t kind = frames_->GetFrameKind(index);
    // Tested at its turn because an earlier release may have freed this frame: in a chain of two,
    // releasing one leaves the other unlinked.
    if ((kind == CFrameBase::kLayoutBox || kind == CFrameBase::kMergeField) && frames_->IsLinked(index) &&
        !ReleaseFromChain(index)) {
      return false;
    }
  }
  return true;
}

}  // namespace mavo::ovmavo
