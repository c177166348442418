// Whether a frame operation may run on the selected frames or on one frame:
// the operation's frame kinds and selection count, then its group's check.

#include <cstdint>
#include <vector>

#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_table.h"

namespace mavo::ovmavo {
namespace {

// Answers whether an operation code may run now: 0 means yes, any other value is the refusal code
// for the caller. A code picks its rule from kRules by position, and the rule's group picks the
// test. CheckSelectionOperation judges the selected frames; CheckFrameOperation judges one frame
// and, for link and arrangement tests, puts it in the selection for a moment. CheckLink serves
// both and also guards LinkFrames. Tests run in a fixed order and the first refusal wins, so
// moving one changes which code the caller gets.
constexpr std::int32_t kNoMemory = 0x0101000A;
constexpr std::int32_t kNotApplicable = 0x010113BD;
constexpr std::int32_t kFramesNest = 0x010113BC;
constexpr std::int32_t kInTextFlowLink = 0x010113BE;
constexpr std::int32_t kOverflowingText = 0x010113BF;
constexpr std::int32_t kAlreadyLinked = 0x010113C0;
constexpr std::int32_t kNotLinked = 0x010113C1;
constexpr std::int32_t kInTextFlow = 0x010113CC;
constexpr std::int32_t kTextEndCut = 0x010113CD;
constexpr std::int32_t kNotForLayoutBox = 0x010113CF;
constexpr std::int32_t kNotForMergeField = 0x010113D0;
constexpr std::int32_t kNotForObject = 0x010113D1;
constexpr std::int32_t kKindsDiffer = 0x010113D2;
constexpr std::int32_t kInTextFlowArrange = 0x010113D5;
constexpr std::int32_t kTwoNeeded = 0x010113D4;

enum class Group { kLink, kLinked, kNotInFlow, kArrangement, kNone, kTextEnd, kMergeOnly, kObjectOnly, kNotInFlowArrange };
// Exactly one, at least one, at least two selected frames.
enum class Count { kOne, kSome, kTwo };

// Sets bit k for kind k, so Kinds({1, 3}) gives 2 | 8 = 10. A kind must lie between 0 and 31 to
// fit the mask.
constexpr std::uint32_t Kinds(std::initializer_list<int> kinds) {
  std::uint32_t bits = 0;
  for (int k : kinds) bits |= 1u << k;
  return bits;
}
// All bits set, so the kind test refuses no frame.
constexpr std::uint32_t kAll = 0xFFFFFFFFu;
constexpr std::uint32_t kTextFrames = Kinds({CFrameBase::kLayoutBox, CFrameBase::kMergeField});
constexpr std::uint32_t kBoxes = Kinds({CFrameBase::kLayoutBox});
constexpr std::uint32_t kFields = Kinds({CFrameBase::kMergeField});
constexpr std::uint32_t kObjects = Kinds({CFrameBase::kEmbeddedObject});

// The kinds mask is read by CheckFrameOperation alone. The count is tested against the selection,
// except for link operations, where CheckLink does its own counting.
struct Rule {
  std::uint32_t kinds;
  Count count;
  Group group;
};

// Operation codes 1-29.
constexpr Rule kRules[] = {
    {kTextFrames, Count::kTwo, Group::kLink},       {kTextFrames, Count::kSome, Group::kLinked},
    {kTextFrames, Count::kSome, Group::kLinked},    {kBoxes, Count::kTwo, Group::kLink},
    {kBoxes, Count::kSome, Group::kLinked},         {kBoxes, Count::kSome, Group::kLinked},
    {kFields, Count::kTwo, Group::kLink},           {kFields, Count::kSome, Group::kLinked},
    {kFields, Count::kSome, Group::kLinked},        {kAll, Count::kSome, Group::kNotInFlow},
    {kAll, Count::kSome, Group::kNotInFlow},        {kAll, Count::kSome, Group::kNotInFlow},
    {kAll, Count::kSome, Group::kNotInFlow},        {kAll, Count::kSome, Group::kNotInFlow},
    {kAll, Count::kSome, Group::kNotInFlow},        {kAll, Count::kSome, Group::kArrangement},
    {kAll, Count::kSome, Group::kArrangement},      {kAll, Count::kSome, Group::kNone},
    {kAll, Count::kOne, Group::kNone},              {kTextFrames, Count::kOne, Group::kTextEnd},
    {kBoxes, Count::kOne, Group::kTextEnd},         {kFields, Count::kOne, Group::kTextEnd},
    {kAll, Count::kOne, Group::kNone},              {kFields, Count::kOne, Group::kMergeOnly},
    {kAll, Count::kSome, Group::kArrangement},      {kAll, Count::kSome, Group::kArrangement},
    {kAll, Count::kOne, Group::kNone},              {kObjects, Count::kOne, Group::kObjectOnly},
    {kAll, Count::kSome, Group::kNotInFlowArrange},
};
// Taken from the table's size, so the rows must stay in code order: a row put in the middle would
// shift the rules of all codes after it.
constexpr std::int32_t kLastCode = static_cast<std::int32_t>(std::size(kRules));

// Code 1 is row 0; 0 and 30 both give null, which callers answer with kNotApplicable.
const Rule* RuleOf(std::int32_t code) { return code >= 1 && code <= kLastCode ? &kRules[code - 1] : nullptr; }

// The code of an operation that is not for a frame of that kind.
std::int32_t KindRefusal(std::int32_t kind) {
  switch (kind) {
    case CFrameBase::kEmbeddedObject: return kNotForObject;
    case CFrameBase::kLayoutBox: return kNotForLayoutBox;
    case CFrameBase::kMergeField: return kNotForMergeField;
    default: return kNotApplicable;
  }
}

bool CountFits(Count count, std::int32_t n) {
  switch (count) {
    case Count::kOne: return n == 1;
    case Count::kSome: return n >= 1;
    case Count::kTwo: return n >= 2;
  }
  return false;
}

// Shared edges count as inside, so two equal rectangles lie inside each other.
bool Inside(const platform::WindowRect& a, const platform::WindowRect& b) {
  return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
}

}  // namespace

// Without a host or an operation layout no end is known to be cut and the answer is false, as it
// is for frames other than layout boxes.
bool CFrameController::EndIsCut(std::int32_t index) const {
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  return layout && frames_ && frames_->GetFrameKind(index) == CFrameBase::kLayoutBox && layout->IsTextCut(index);
}

// Relies on CheckLink having tested frames_. Only the next link matters, since a frame that ends a
// chain can still be linked onward.
std::int32_t CFrameController::CheckSingleLink(std::int32_t index) const {
  if (frames_->GetNextLink(index) >= 0) return kAlreadyLinked;
  if (frames_->GetFrameKind(index) == CFrameBase::kEmbeddedObject) return kNotForObject;
  if (frames_->GetPlacementType(index) == 0) return kInTextFlowLink;
  return EndIsCut(index) ? kOverflowingText : 0;
}

std::int32_t CFrameController::CheckLink(const std::vector<std::int32_t>& list, bool strict) const {
  if (!frames_) return kNotApplicable;
  if (list.size() < 2) {
    // The loose form accepts a single frame untested, so that it can be the first of a link; an
    // empty list is refused in both forms.
    if (!strict || list.empty()) return list.empty() ? kTwoNeeded : 0;
    // The strict form never accepts one frame, but it reports that frame's own obstacle ahead of
    // the missing second one.
    const std::int32_t single = CheckSingleLink(list.front());
    return single != 0 ? single : kTwoNeeded;
  }
  const std::int32_t kind = frames_->GetFrameKind(list.front());
  for (std::int32_t index : list) {
    if (frames_->GetFrameKind(index) != kind) return kKindsDiffer;
  }
  if (frames_->GetNextLink(list.front()) >= 0) return kAlreadyLinked;
  // Checked pair by pair, so the first frame may already end a chain and the last may already head
  // one, while links anywhere between refuse the list.
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    if (frames_->GetFrameKind(list[i]) == CFrameBase::kEmbeddedObject) return kNotForObject;
    if (frames_->GetNextLink(list[i]) >= 0 || frames_->GetPrevLink(list[i + 1]) >= 0) return kAlreadyLinked;
  }
  // The chain that would result: what leads to the first, the list, what follows the last.
  std::vector<std::int32_t> chain;
  std::int32_t head = list.front();
  frames_->GetHeadLink(head);
  // Gathers the frames ahead of the first one, from the head on; the size limit ends the loop if
  // damaged links form a ring.
  for (std::int32_t i = head; i >= 0 && i != list.front() && chain.size() <= static_cast<std::size_t>(frames_->FrameCount());
       i = frames_->GetNextLink(i)) {
    chain.push_back(i);
  }
  chain.insert(chain.end(), list.begin(), list.end());
  for (std::int32_t i = frames_->GetNextLink(list.back()); i >= 0; i = frames_->GetNextLink(i)) {
    // Following the chain on from the last must not come back to the first.
    if (i == list.front()) return kAlreadyLinked;
    // More entries than there are frames means the links run in a circle that misses the first
    // frame; without this test the loop would not end.
    if (chain.size() > static_cast<std::size_t>(frames_->FrameCount())) return kAlreadyLinked;
    chain.push_back(i);
  }
  if (FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr) {
    std::vector<platform::WindowRect> rects(chain.size());
    std::vector<bool> known(chain.size());
    // A frame whose rectangle the layout cannot give is left out of the nesting test instead of
    // refusing the link.
    for (std::size_t i = 0; i < chain.size(); ++i) known[i] = layout->FrameRect(chain[i], -1, rects[i]);
    // Runs over the whole resulting chain, not just the list, and over both orders of each pair
    // because Inside works one way only.
    for (std::size_t i = 0; i < chain.size(); ++i) {
      for (std::size_t j = 0; j < chain.size(); ++j) {
        if (i != j && known[i] && known[j] && Inside(rects[i], rects[j])) return kFramesNest;
      }
    }
  }
  for (std::int32_t index : list) {
    if (frames_->GetPlacementType(index) == 0) return kInTextFlowLink;
  }
  return 0;
}

std::int32_t CFrameController::CheckSelectionOperation(std::int32_t code) const {
  const Rule* rule = RuleOf(code);
  if (!rule || !frames_) return kNotApplicable;
  const std::vector<std::int32_t>& selected = selection_.Indices();
  const auto count = static_cast<std::int32_t>(selected.size());
  // Link operations skip the count so that CheckLink can answer too few frames with kTwoNeeded or
  // a more exact code.
  if (rule->group != Group::kLink && !CountFits(rule->count, count)) return kNotApplicable;
  // The groups that use this index have rules asking for exactly one frame, so they do not meet
  // the -1 of an empty selection.
  const std::int32_t first = count > 0 ? selected.front() : -1;
  const auto anyInFlow = [&] {
    for (std::int32_t index : selected) {
      if (frames_->GetPlacementType(index) == 0) return true;
    }
    return false;
  };
  switch (rule->group) {
    case Group::kLink: {
      if (const std::int32_t refused = CheckLink(selected, true)) return refused;
      // For two or more frames CheckLink does not look at cut ends, so it is done here for each
      // selected frame.
      for (std::int32_t index : selected) {
        if (EndIsCut(index)) return kOverflowingText;
      }
      return 0;
    }
    case Group::kLinked:
      for (std::int32_t index : selected) {
        if (!frames_->IsLinked(index)) return kNotLinked;
      }
      return 0;
    case Group::kNotInFlow: return anyInFlow() ? kInTextFlow : 0;
    case Group::kArrangement: return CheckArrangement();
    case Group::kNotInFlowArrange: return anyInFlow() ? kInTextFlowArrange : CheckArrangement();
    // Code 20 takes both text kinds, 21 boxes and 22 merge fields. Code 22 on a box therefore
    // gives kNotForLayoutBox, and 21 on a merge field kNotForMergeField.
    case Group::kTextEnd: {
      const std::int32_t kind = frames_->GetFrameKind(first);
      if (kind == CFrameBase::kLayoutBox) {
        if (code == 22) return kNotForLayoutBox;
        return EndIsCut(first) ? kTextEndCut : 0;
      }
      if (kind == CFrameBase::kMergeField) return code == 21 ? kNotForMergeField : 0;
      return kNotApplicable;
    }
    case Group::kMergeOnly: {
      const std::int32_t kind = frames_->GetFrameKind(first);
      return kind == CFrameBase::kMergeField ? 0 : KindRefusal(kind);
    }
    case Group::kObjectOnly:
      return frames_->GetFrameKind(first) == CFrameBase::kEmbeddedObject ? 0 : kNotApplicable;
    case Group::kNone: return 0;
  }
  return 0;
}

std::int32_t CFrameController::CheckFrameOperation(std::int32_t code, std::int32_t index) {
  const Rule* rule = RuleOf(code);
  // The frame must exist before its kind is used as a shift count below.
  if (!rule || !frames_ || !frames_->GetFrame(index)) return kNotApplicable;
  const std::int32_t kind = frames_->GetFrameKind(index);
  if ((rule->kinds & (1u << kind)) == 0) return KindRefusal(kind);
  // An operation for exactly one frame is refused here as soon as anything is selected, even if
  // that is this very frame.
  if (rule->count == Count::kOne && selection_.GetCount() != 0) return kNotApplicable;
  // Link and arrangement ask the selection with the frame in it for the check.
  const auto withFrame = [&](auto check) -> std::int32_t {
    // Answering at once for a selected frame means that the Deselect below removes only what this
    // call added.
    if (selection_.IsSelected(index)) return 0;
    if (!selection_.Select(index)) return kNoMemory;
    const std::int32_t answer = check();
    // The selection must be restored whatever the check answered, so the answer is kept first and
    // returned after.
    static_cast<void>(selection_.Deselect(index));  // it was just selected
    return answer;
  };
  switch (rule->group) {
    // The loose form is used because the frame may be alone in the selection, which strict
    // checking would refuse.
    case Group::kLink: return withFrame([&] { return CheckLink(selection_.Indices(), false); });
    case Group::kLinked: return frames_->IsLinked(index) ? 0 : kNotLinked;
    case Group::kNotInFlow: return frames_->GetPlacementType(index) == 0 ? kInTextFlow : 0;
    case Group::kArrangement: return withFrame([&] { return CheckArrangement(); });
    case Group::kNotInFlowArrange:
      if (frames_->GetPlacementType(index) == 0) return kInTextFlowArrange;
      return withFrame([&] { return CheckArrangement(); });
    case Group::kTextEnd: return EndIsCut(index) ? kTextEndCut : 0;
    // The groups left over need no further test: the kind mask and the count above have settled
    // them.
    default: return 0;
  }
}

}  // namespace mavo::ovmavo
