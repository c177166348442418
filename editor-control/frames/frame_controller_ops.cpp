// The frame controller's modes, commits, selection operations and size
// helpers.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_operation.h"
#include "editor-control/frames/frame_placer.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/clipboard.h"
#include "platform/com/com_ptr.h"
#include "platform/com/data_transfer.h"
#include "platform/com/ole_object.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo {
namespace {

// Answered by CheckPlacement when there is no host, and reported to the user when a move or
// multiple duplicate is started with nothing selected.
constexpr std::int32_t kFailed = 0x0101000A;
// CommitResize reports this at once and also keeps it as the deferred error, which EndMode hands
// to the host later.
constexpr std::int32_t kBoxTextDoesNotFit = 0x010113CE;
constexpr std::int32_t kMakeCommand = 500;
constexpr std::int32_t kObjectCommand = 506;
constexpr std::int32_t kPasteCommand = 502;
// InvalidateFrame widens the frame's rectangle by this on all four sides: a frame from 1000 to
// 3000 is redrawn from 800 to 3200.
constexpr std::int32_t kRedrawMargin = 200;
// The least size an object is tracked at: the square it takes before it is
// laid out, twice the border band its handles are grabbed by.
constexpr std::int32_t kObjectTrackSize = 200;
constexpr std::int32_t kErrorButtons = 1;
constexpr std::int32_t kMoveErrorButtons = 2;
// The client item's presentation change that scales each axis by itself.
constexpr int kPresentationPerAxis = 1;
// The frame's undo record of its decoration blocks.
constexpr std::uint32_t kDecorationUndoRecord = 53;
// Status flags of the making modes.
constexpr std::uint32_t kFlagMaking = 26;
// Set in addition to kFlagMaking while a merge field is being made, not in place of it, so
// CancelOperation has both to clear.
constexpr std::uint32_t kFlagMergeFieldMaking = 131;
// Recorded function numbers.
constexpr std::int32_t kRecordMouseMake = static_cast<std::int32_t>(0x80000002u);
constexpr std::int32_t kRecordMakeBoxAt = 770;
constexpr std::int32_t kRecordMakeFieldAt = 580;
constexpr std::int32_t kRecordMadeBox = 758;
constexpr std::int32_t kRecordMadeField = 570;
constexpr std::int32_t kRecordMove = 702;
constexpr std::int32_t kRecordDuplicate = 696;
constexpr std::int32_t kRecordResize = 705;
constexpr std::int32_t kRecordZoom = 711;
// Edit mode 3 is frame making; the control switches to it for these modes.

FrameRecordValue Long(std::int32_t v) { return {false, v}; }
// The true marks the value as a length for the macro recorder, where Long leaves it a plain
// number. The value itself is passed on unconverted.
FrameRecordValue Millimetres(std::int32_t v) { return {true, v}; }

// Touching edges still count as inside, so a frame from 0 to 1000 lies within one from 0 to 2000.
bool Inside(const platform::WindowRect& inner, const platform::WindowRect& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Offsets of a rectangle against its base by the alignments: start edges
// measure from the base's start, end edges from its end, centred ones are 0.
void OffsetsFromRect(const platform::WindowRect& r, const platform::WindowRect& base, std::int32_t hAlign,
                     std::int32_t vAlign, std::int32_t& h, std::int32_t& v) {
  h = ComputeAlignedOffset(hAlign, base.left, base.right, r.left, r.right);
  v = ComputeAlignedOffset(vAlign, base.top, base.bottom, r.top, r.bottom);
}

}  // namespace

// Null stands for every way there can be no item: no table, no frame at the index (the cast of a
// null pointer stays null), a frame of another kind, or a table without a host. Callers test just
// the result.
EmbeddedItemView* EmbeddedItemOf(CFrameTable* frames, std::int32_t index) {
  const auto* embed = frames ? dynamic_cast<const CEmbedFrame*>(frames->GetFrame(index)) : nullptr;
  CFrameTableHost* tableHost = frames ? frames->Host() : nullptr;
  return embed && tableHost ? tableHost->EmbeddedItem(embed->ClientItemNumber()) : nullptr;
}

// 0 means the anchor kind may stand in the area, anything else is the refusal to report. In a page
// decoration (9), for example, kind 0 is accepted, kind 1 gives kLineFrameOutsideText and kind 2
// gives kPageFrameOutsideBody. Anchor kinds not listed are accepted anywhere.
std::int32_t CFrameController::AreaRefusal(std::int32_t anchorKind, std::int32_t areaKind) {
  // The layout's area kinds: a text column, the notes, a frame's text, a page decoration.
  constexpr std::int32_t kTextColumn = 2, kNote = 3, kFrameText = 4, kDecoration = 9;
  const bool text = areaKind == kTextColumn || areaKind == kNote || areaKind == kFrameText;
  switch (anchorKind) {
    case 0: return text || areaKind == kDecoration ? 0 : kInTextFrameOutsideText;
    case 1: return text ? 0 : kLineFrameOutsideText;
    case 2: return areaKind == kTextColumn ? 0 : kPageFrameOutsideBody;
    default: return 0;
  }
}

// Without a host this refuses rather than accepts. CheckCaretPlace depends on that: a result of 0
// proves that host_ is set.
std::int32_t CFrameController::CheckPlacement(std::int32_t anchorKind) {
  return host_ ? host_->CheckPlacementAtCaret(anchorKind) : kFailed;
}

// The two make commands are judged by the anchor kind chosen in the setup, paste by what the
// clipboard holds, and other commands pass. A clipboard that cannot be read also gives 0, so paste
// is refused here just when a known placement type does not suit the caret.
std::int32_t CFrameController::CheckMakeCommand(std::int32_t command) {
  if (command == kMakeCommand || command == kObjectCommand) return CheckCaretPlace(setup_.anchorKind);
  if (command != kPasteCommand) return 0;
  // The first frame of the fragment on the clipboard says what the caret's place must take.
  platform::IDataObject* board = nullptr;
  if (platform::OleGetClipboard(&board) != platform::S_OK || !board) return 0;
  platform::ComPtr<platform::IDataObject> data;
  // The clipboard call returned a reference that belongs to the caller. Attach takes it over, so
  // it is released on each of the returns below.
  data.Attach(board);
  // The formats are tried in this order and the first one that yields a storage decides. The unit
  // format is looked at only if the object format gives none.
  for (const char16_t* name : {kFrameObjectFormatName, kFrameUnitFormatName}) {
    platform::FormatEtc asked;
    asked.format = platform::RegisterClipboardFormat(name);
    asked.tymed = platform::TYMED_ISTORAGE;
    platform::StgMedium medium;
    if (platform::Failed(data.Get()->GetData(asked, &medium)) || !medium.storage) continue;
    CFramePasteHints hints;
    // A storage without readable hints, or whose first placement type is negative, ends the search
    // with no objection. The second format is not tried after it.
    if (!hints.Read(*medium.storage) || hints.FirstPlacementType() < 0) return 0;
    return CheckCaretPlace(hints.FirstPlacementType());
  }
  return 0;
}

// Two separate conditions: the area must take this kind of anchor, and the caret must lie within
// its area. The refusal of the first is returned unchanged, so the caller can report the exact
// reason.
std::int32_t CFrameController::CheckCaretPlace(std::int32_t anchorKind) {
  if (const std::int32_t refused = CheckPlacement(anchorKind)) return refused;
  // host_ needs no test here, because CheckPlacement has already returned kFailed if it is null.
  return host_->IsCaretWithinItsArea() ? 0 : kCaretOutsideItsArea;
}

// The index of the last made frame is reset with the mode, so that a frame from an earlier make is
// not taken for one made in this mode.
void CFrameController::SetMakeMode(int mode) {
  lastMade_ = -1;
  makeMode_ = mode;
}

// A resize needs exactly one selected frame and is refused silently. Moving and multiple
// duplication take any number above zero and report an error when there is none. Other modes have
// no condition here.
bool CFrameController::CanStartMode(int mode) {
  if (mode == kModeResize) return selection_.GetCount() == 1;
  if (mode != kModeMove && mode != kModeDuplicateSeveral) return true;
  // The move check comes with the operation checks; without a selection nothing moves.
  if (selection_.GetCount() > 0) return true;
  if (host_) host_->ReportError(kFailed, kMoveErrorButtons);
  return false;
}

// Kinds 1, 2 and 3 select move, resize and multiple duplication; another kind leaves makeMode_
// alone and creates the operation for the mode already set. When the mode may not start, null is
// returned before makeMode_ changes: kind 2 with two frames selected leaves the old mode standing.
std::unique_ptr<CFrameOperation> CFrameController::StartFrameUnitMode(int kind) {
  static constexpr int kModes[] = {kModeNone, kModeMove, kModeResize, kModeDuplicateSeveral};
  if (kind >= 1 && kind <= 3) {
    const int mode = kModes[kind];
    if (!CanStartMode(mode)) return nullptr;
    SetMakeMode(mode);
  }
  return CreateOperation();
}

// Corner handles (8 to 11) keep an object's proportions in any unit state, side handles (4 to 7)
// only in state 4. Hit code 9 therefore always locks them, code 5 only with a prepared operation.
// The lock is set but not taken away, so a setting the tracker already has survives the other
// cases.
void CFrameController::DecideProportional(CFrameOperation& tracker, std::int32_t hitCode, int unitState) const {
  constexpr std::int32_t kFirstSide = 4;
  constexpr std::int32_t kFirstCorner = 8;
  constexpr std::int32_t kLastCorner = 11;
  constexpr int kPreparedOperation = 4;
  // With -1 this asks for the single selected frame. With none or several selected the answer is
  // 0xFFFF, which also ends here.
  if (GetSelectedKind(-1) != CFrameBase::kEmbeddedObject) return;
  const bool corner = hitCode >= kFirstCorner && hitCode <= kLastCorner;
  const bool side = hitCode >= kFirstSide && hitCode < kFirstCorner;
  if (corner || (side && unitState == kPreparedOperation)) tracker.SetKeepProportions(true);
}

// Builds the tracker for makeMode_ without changing the mode. Null means the mode has no tracker
// or memory ran out. For the making modes the host is also put into its making state, so such an
// operation has to end through EndMakeMode or CancelOperation, which take that state back.
std::unique_ptr<CFrameOperation> CFrameController::CreateOperation() {
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  using K = CFrameOperation::Kind;
  // An installed operationMaker_ replaces the standard construction for the kinds made here. It
  // may return null, which is why op is tested again after the switch.
  const auto make = [this, layout](K kind) {
    return operationMaker_ ? operationMaker_(kind, *this, layout) : std::make_unique<CFrameOperation>(kind, *this, layout);
  };
  std::unique_ptr<CFrameOperation> op;
  try {
    switch (makeMode_) {
      case kModeMakeLayoutBox:
      case kModeMakeMergeField:
      case kModeMakeObject:
        // The operation is created before the host is locked or flagged, so running out of memory
        // here leaves the host as it was.
        op = make(K::kMake);
        if (makeMode_ == kModeMakeMergeField && host_) {
          // The counterpart is FireLock(false, false) in CancelOperation; the two must stay
          // paired.
          host_->FireLock(true, false);
          host_->SetStatusFlag(kFlagMergeFieldMaking);
        }
        if (host_) host_->SetStatusFlag(kFlagMaking);
        break;
      case kModeMove: op = make(K::kMove); break;
      case kModeResize: {
        op = make(K::kResize);
        std::int32_t w = 0;
        std::int32_t h = 0;
        // If no track size can be found, for instance because a box is not laid out, the operation
        // keeps the size it was constructed with.
        if (GetTrackSize(w, h)) op->SetSize(w, h);
        break;
      }
      case kModeDuplicateSeveral: op = make(K::kDuplicate); break;
      // A paste operation is returned as MakePasteOperation built it and does not pass through the
      // Reset below.
      case kModePaste: return MakePasteOperation();
      // Objects wait for the client item.
      default: return nullptr;
    }
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!op) return nullptr;
  static_cast<void>(op->Reset());  // always 1
  return op;
}

// makeMode_ tells which lock and flags have to be taken back, so this must run while it still
// names the operation's mode. The mode itself is left for the caller to change, and a null
// operation is fine: the host's state is undone all the same.
void CFrameController::CancelOperation(std::unique_ptr<CFrameOperation> operation) {
  if (host_ && (makeMode_ == kModeMakeLayoutBox || makeMode_ == kModeMakeMergeField || makeMode_ == kModeMakeObject)) {
    if (makeMode_ == kModeMakeMergeField) {
      host_->FireLock(false, false);
      host_->ClearStatusFlag(kFlagMergeFieldMaking);
    }
    host_->ClearStatusFlag(kFlagMaking);
  }
  operation.reset();
}

// Hands the deferred error over once. True means there was one; it is cleared even without a host,
// so a second call returns false.
bool CFrameController::EndMode() {
  if (!deferredError_) return false;
  if (host_) host_->SetLastError(deferredError_);
  deferredError_ = 0;
  return true;
}

// Ends the running operation, with or without a commit. The order is fixed: commit, record, close
// the undo step, release the operation, leave the mode, then tell the host. The result says
// whether something was committed, so a plain cancel returns false as a failed commit does.
bool CFrameController::EndMakeMode(std::unique_ptr<CFrameOperation> operation, int how, std::int32_t flag) {
  const bool commit = how == kEndCommit || how == kEndCommitAndStay;
  bool done = false;
  if (commit && operation) {
    // Closing the step that is open so far gives the commit one of its own. The rollback below
    // then takes back just the commit's changes and not the edits before it.
    if (host_) host_->EndUndoStep();
    switch (makeMode_) {
      case kModeMakeLayoutBox:
      case kModeMakeMergeField: done = CommitMakeFrame(*operation); break;
      case kModeMakeObject: done = CommitMakeObject(*operation); break;
      // A move can turn into a copy while it is tracked, so the operation and not the mode decides
      // which commit runs.
      case kModeMove: done = operation->IsCopy() ? CommitDuplicate(*operation) : CommitMove(*operation); break;
      case kModeResize: done = CommitResize(*operation); break;
      case kModeDuplicateSeveral: done = CommitDuplicateSeveral(*operation); break;
      case kModePaste: done = CommitPaste(*operation); break;
      default: break;
    }
    // Recording has to happen here, while makeMode_, lastMade_ and the operation's rectangles
    // still describe what was committed.
    if (done) RecordCommit(*operation, flag);
    // The commits may stop halfway with some frames already changed; they rely on this rollback,
    // which must come before the step is closed.
    if (!done && host_) host_->RollbackUndoStep();
    if (host_) host_->EndUndoStep();
  }
  // Kept because makeMode_ may be reset below, while the end of this method still has to know what
  // kind of make it was.
  const int mode = makeMode_;
  CancelOperation(std::move(operation));
  if (how != kEndCommitAndStay) {
    // Staying in the mode skips this, so the setup remains valid for the next frame made with the
    // same choices.
    setup_.EndMake();
    if (mode == kModePaste) EndPasteFeedback();
    makeMode_ = kModeNone;
  } else {
    makeMode_ = mode;
  }
  if (done) selection_.DropMissing();
  // Told once the make is over: what the host does with the new object (its
  // data, even its removal) is no part of this step.
  if (done && mode == kModeMakeObject && host_) host_->FireObjectMade(lastMade_);
  return done;
}

// Turns the operation's first rectangle into a frame's parameters; without one, spec is left
// untouched. With start alignments, limits beginning at 100 and a rectangle from 300 to 1300, the
// offset becomes 200 and the width 1000.
bool CFrameController::SpecFromGhost(CFrameOperation& operation, std::int16_t kind, FrameSpec& spec) {
  platform::WindowRect r;
  if (!operation.GetGhostRect(0, r)) return false;
  spec.kind = kind;
  setup_.FillSpec(spec);
  // Written after FillSpec, as are the offsets and sizes below, so that what the user dragged wins
  // over the setup. The alignments, in turn, must already be filled in when the offsets are
  // computed.
  spec.placementType = static_cast<std::int16_t>(operation.GetAnchorKind());
  std::int32_t h = 0;
  std::int32_t v = 0;
  OffsetsFromRect(r, operation.GetLimits(), spec.hAlign, spec.vAlign, h, v);
  spec.hOffset = h;
  spec.vOffset = v;
  spec.width = r.right - r.left;
  spec.height = r.bottom - r.top;
  return true;
}

// The client item is made first because the frame is created with its number. From then on each
// failure has to remove the item, and the frame too if there is one.
bool CFrameController::CommitMakeObject(CFrameOperation& operation) {
  FrameSpec spec;
  if (!host_ || !SpecFromGhost(operation, CFrameBase::kEmbeddedObject, spec)) return false;
  COelFrameInfo* item = host_->MakeObjectItem(setup_.objectClass);
  if (!item) return false;
  spec.clientItem = static_cast<std::int32_t>(item->itemNumber_);
  // A server that is not running yet takes the frame's size when it shows.
  static_cast<void>(item->SetObjectExtent({0, 0, spec.width, spec.height}));
  const std::int32_t index = CreateFrameFromSpec(spec);
  if (index < 0 || !host_->InsertAnchorAtCaret(index, spec.placementType)) {
    if (index >= 0) static_cast<void>(frames_->DeleteFrame(index));  // the step is rolled back anyway
    // The item is deleted through its document and must not be touched after this.
    item->document_->DeleteItem(item);
    return false;
  }
  item->SetFrameIndex(index);
  if (!item->DoVerb(platform::OLEIVERB_SHOW)) {
    // The error is read from the item before the item is deleted two lines down.
    host_->SetLastError(item->ToControlError());
    static_cast<void>(frames_->DeleteFrame(index));  // as above
    item->document_->DeleteItem(item);
    return false;
  }
  item->TakeActiveExtent();
  // Set at full success only; EndMakeMode passes this index to FireObjectMade.
  lastMade_ = index;
  return true;
}

// Boxes and merge fields take the same path and differ in the kind alone. A frame without an
// anchor must not remain, so a missing host or a refused anchor deletes it again.
bool CFrameController::CommitMakeFrame(CFrameOperation& operation) {
  FrameSpec spec;
  if (!SpecFromGhost(operation, makeMode_ == kModeMakeMergeField ? CFrameBase::kMergeField : CFrameBase::kLayoutBox,
                     spec)) {
    return false;
  }
  const std::int32_t index = CreateFrameFromSpec(spec);
  if (index < 0) return false;
  if (!host_ || !host_->InsertAnchorAtCaret(index, spec.placementType)) {
    static_cast<void>(frames_->DeleteFrame(index));  // the step is rolled back anyway
    return false;
  }
  lastMade_ = index;
  return true;
}

// Rectangle i belongs to the frame that GetFrameIndexAt(i) names. A failure leaves the frames
// before it already moved; EndMakeMode undoes them with the step.
bool CFrameController::CommitMove(CFrameOperation& operation) {
  for (std::int32_t i = 0; i < operation.GetRectCount(); ++i) {
    platform::WindowRect r;
    const std::int32_t index = operation.GetFrameIndexAt(i);
    if (!operation.GetGhostRect(i, r) || !frames_ || !frames_->GetFrame(index)) return false;
    std::int32_t h = 0;
    std::int32_t v = 0;
    // Must come before SetOffsets, since for a line frame the new offset is worked out from the
    // one the frame has now. ReanchorAtLine may then replace v when the anchor goes to another
    // line.
    OffsetsForRect(index, r, operation, h, v);
    if (!ReanchorAtLine(index, r, operation, v)) return false;
    frames_->SetOffsets(index, h, v);
    static_cast<void>(RefreshAnchor(index, true));  // a frame whose line is not laid out is placed with it later
  }
  return true;
}

// The frames go through a fragment of their own, as a copy to the
// clipboard writes them, and come back as new frames in table order.
bool CFrameController::MakeCopies(const std::vector<std::int32_t>& sources, std::vector<std::int32_t>& pasted,
                                  bool withTexts) {
  constexpr std::uint32_t kFragmentMode =
      platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  std::shared_ptr<platform::Storage> fragment;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kFragmentMode, &fragment)) || !fragment) return false;
  std::uint32_t modes = 0;
  if (frames_->SaveFrameList(sources, *fragment, true, modes, withTexts) != 1) return false;
  // The counts must agree because CommitDuplicate matches copies to sources by position; one frame
  // lost on the way would give the others the wrong rectangles.
  return frames_->LoadFragment(*fragment, true, &pasted) == 1 && pasted.size() == sources.size();
}

// Copies each frame of the operation to its rectangle. Whether texts are copied along depends on
// the setup's duplicate flag. If copies is given, the new indices are appended in the order of the
// rectangles; after a failure it may hold those finished so far.
bool CFrameController::CommitDuplicate(CFrameOperation& operation, std::vector<std::int32_t>* copies) {
  if (!frames_ || !host_) return false;
  std::vector<std::int32_t> sources;
  for (std::int32_t i = 0; i < operation.GetRectCount(); ++i) {
    const std::int32_t index = operation.GetFrameIndexAt(i);
    if (!frames_->GetFrame(index)) return false;
    sources.push_back(index);
  }
  std::vector<std::int32_t> pasted;
  if (sources.empty() || !MakeCopies(sources, pasted, setup_.duplicateFlag != 0)) return false;
  // The copies come back in table order, while the rectangles follow the operation's order, so a
  // source's rank among the sorted indices finds its copy. With sources 7, 3, 5 the sorted list is
  // 3, 5, 7, and the copy of frame 7 is pasted[2].
  std::vector<std::int32_t> inTableOrder = sources;
  std::sort(inTableOrder.begin(), inTableOrder.end());
  for (std::int32_t i = 0; i < operation.GetRectCount(); ++i) {
    const std::int32_t source = sources[static_cast<std::size_t>(i)];
    const auto at = std::lower_bound(inTableOrder.begin(), inTableOrder.end(), source) - inTableOrder.begin();
    const std::int32_t copy = pasted[static_cast<std::size_t>(at)];
    platform::WindowRect r;
    if (!operation.GetGhostRect(i, r) || !host_->InsertAnchorBeside(copy, source)) return false;
    // The copy stands where its frame stands until it takes the offsets
    // that frame would take at the rectangle.
    std::int32_t h = 0;
    std::int32_t v = 0;
    OffsetsForRect(source, r, operation, h, v);
    frames_->SetOffsets(copy, h, v);
    frames_->RelayoutFrame(copy);
    // The copy already has its offsets and layout when its line is looked for. If the anchor
    // moves, v is measured from the new line, which is why the offsets are set a second time
    // below.
    if (!ReanchorAtLine(copy, r, operation, v)) return false;
    frames_->SetOffsets(copy, h, v);
    // A frame new to the layout is placed with its line.
    if (!host_->RelayoutAnchorLine(copy)) frames_->RelayoutFrame(copy);
    if (copies) copies->push_back(copy);
  }
  return true;
}

// Repeats the duplication of the same frames, with PlaceCopy moving the rectangles to their places
// for copy 1, 2 and so on up to the count. A count below 1 fails, and one failed copy fails the
// whole commit, so that the earlier ones are rolled back as well.
bool CFrameController::CommitDuplicateSeveral(CFrameOperation& operation) {
  const std::int32_t count = setup_.duplicateCount;
  if (count < 1) return false;
  for (std::int32_t i = 1; i <= count; ++i) {
    if (!operation.PlaceCopy(i) || !CommitDuplicate(operation)) return false;
  }
  return true;
}

// Checks the distance from the line's start to the rectangle's near edge, and that in one
// direction only. With from 1000 and extent 300, a top of 1299 is within and 1300 is not; a
// rectangle lying before the line passes too. A line without extent sets no limit.
bool CFrameController::IsWithinLine(const LineBand& line, const platform::WindowRect& rect) {
  if (line.extent <= 0) return true;
  // In vertical text lines follow one another leftwards, so the distance runs from the line to the
  // right edge. The subtraction is done in 64 bits because two 32-bit coordinates can differ by
  // more than 32 bits hold.
  const std::int64_t d = line.vertical ? std::int64_t{line.from} - rect.right : std::int64_t{rect.top} - line.from;
  return d < line.extent;
}

// Concerns frames of placement type 1; others succeed unchanged. The host answers negative for
// failure, 0 when the anchor stays and positive when it moved. After a move v is measured from the
// new base: a top of 1500 with a base of 1200 gives 300. The caller still has to store v with
// SetOffsets.
bool CFrameController::ReanchorAtLine(std::int32_t index, const platform::WindowRect& r,
                                      const CFrameOperation& operation, std::int32_t& v) {
  if (frames_->GetPlacementType(index) != 1 || !host_) return true;
  std::int32_t base = 0;
  const int moved = host_->ReanchorAtLine(index, r, base);
  if (moved < 0) return false;
  if (moved > 0) v = operation.IsAreaVertical() ? ClampedSub(base, r.right) : ClampedSub(r.top, base);
  return true;
}

// Finds the offsets that would put the frame at r, without changing the frame. The base is the
// operation's limits, except where the body or the frame's present place serves better. frames_
// must be set; the commits check it before calling.
void CFrameController::OffsetsForRect(std::int32_t index, const platform::WindowRect& r,
                                      const CFrameOperation& operation, std::int32_t& h, std::int32_t& v) const {
  const std::int32_t hAlign = frames_->GetHAlign(index);
  platform::WindowRect base = operation.GetLimits();
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  const std::int32_t anchor = frames_->GetPlacementType(index);
  if (anchor == 2 && frames_->GetPageBasePosition(index) == 0 && layout) {
    // Page base position 0 measures from the body, as the layout places it.
    static_cast<void>(layout->GetBodyRect(operation.GetPage(), base));  // without one the page serves
  }
  OffsetsFromRect(r, base, hAlign, frames_->GetVAlign(index), h, v);
  platform::WindowRect now;
  // A line frame the layout cannot locate on this page keeps the offsets measured from the limits
  // above.
  if (anchor != 1 || !layout || !layout->FrameRect(index, operation.GetPage(), now)) return;
  // Away from its line a line frame measures from the line, which stays
  // where it is: the distance changes by what the frame moved.
  const std::int32_t current = frames_->GetVOffset(index);
  // Vertical text swaps the axes: the alignment runs from top to bottom and the distance from the
  // line grows leftwards. With an offset of 100 and a right edge going from 5000 to 4700, v
  // becomes 400. In horizontal text a top going from 2000 to 2300 gives the same 400.
  if (operation.IsAreaVertical()) {
    h = ComputeAlignedOffset(hAlign, base.top, base.bottom, r.top, r.bottom);
    v = current + (now.right - r.right);
  } else {
    v = current + (r.top - now.top);
  }
}

// Applies the tracked rectangle to the one selected frame. The fit of the text is tested before
// anything is changed, so a refused resize leaves the frame as it was.
bool CFrameController::CommitResize(CFrameOperation& operation) {
  platform::WindowRect r;
  const std::int32_t index = selection_.GetAt(0);
  if (selection_.GetCount() != 1 || !operation.GetGhostRect(0, r) || !frames_ || !frames_->GetFrame(index)) {
    return false;
  }
  const std::int32_t width = r.right - r.left;
  const std::int32_t height = r.bottom - r.top;
  if (frames_->GetFrameKind(index) == CFrameBase::kLayoutBox && host_ && !host_->BoxTextFits(index, width, height)) {
    // The error goes out twice: now as a message, and through EndMode as the host's last error
    // when the mode ends.
    host_->ReportError(kBoxTextDoesNotFit, kErrorButtons);
    SetDeferredError(kBoxTextDoesNotFit);
    return false;
  }
  std::int32_t h = 0;
  std::int32_t v = 0;
  OffsetsForRect(index, r, operation, h, v);
  if (!ReanchorAtLine(index, r, operation, v)) return false;
  // An object shown in its frame, not active in place, is zoomed or copied
  // with its frame; a plain resize only shows more or less of it.
  EmbeddedItemView* item = EmbeddedItemOf(frames_, index);
  if (item && !item->IsInPlace() && (operation.KeepsProportions() || operation.IsCopy())) {
    // The old size is read from the frame, so the presentation has to change before SetSize
    // overwrites it.
    item->ChangePresentation({0, 0, frames_->GetWidth(index), frames_->GetHeight(index)}, {0, 0, width, height},
                             kPresentationPerAxis);
  }
  frames_->SetSize(index, width, height);
  frames_->SetOffsets(index, h, v);
  // The frame's place on its page moves with its anchor's line: the next
  // operation starts from the frame as it now stands.
  static_cast<void>(RefreshAnchor(index, true));  // a frame whose line is not laid out is placed with it later
  return true;
}

// Writes the macro calls that repeat a commit. Made objects and pasted frames have no call here. A
// flag passed by the caller is stored with makes alone.
void CFrameController::RecordCommit(const CFrameOperation& operation, std::int32_t flag) {
  if (!host_ || !host_->IsMacroRecording()) return;
  platform::WindowRect r;
  static_cast<void>(operation.GetGhostRect(0, r));  // a committed operation has its rectangle
  switch (makeMode_) {
    case kModeMakeLayoutBox:
    case kModeMakeMergeField: {
      const bool box = makeMode_ == kModeMakeLayoutBox;
      const std::int32_t index = lastMade_;
      // A make is recorded as three calls in this order: the mouse make without values, the place,
      // then the finished frame with its flag. The place is given as the frame's offsets, not as
      // the page rectangle.
      RecordFrameCommand(kRecordMouseMake);
      RecordFrameCommand(box ? kRecordMakeBoxAt : kRecordMakeFieldAt,
                         {Millimetres(frames_->GetHOffset(index)), Millimetres(frames_->GetVOffset(index))});
      if (box) {
        RecordFrameCommand(kRecordMadeBox, {Long(flag)});
      } else {
        RecordFrameCommand(kRecordMadeField, {Long(setup_.mergeIndex), Long(flag)});
      }
      break;
    }
    case kModeMove:
    case kModeDuplicateSeveral:
      // One call covers the whole selection: the number of frames and the corner of the first
      // rectangle. A move that ended as a copy is recorded like a multiple duplication.
      RecordFrameCommand(operation.IsCopy() || makeMode_ == kModeDuplicateSeveral ? kRecordDuplicate : kRecordMove,
                         {Long(operation.GetRectCount()), Millimetres(r.left), Millimetres(r.top)});
      break;
    case kModeResize:
      // Zoom and resize take the same three values; the last repeats the choice, 1 for a
      // proportional resize and 0 for a free one.
      RecordFrameCommand(operation.KeepsProportions() ? kRecordZoom : kRecordResize,
                         {Millimetres(r.right - r.left), Millimetres(r.bottom - r.top),
                          Long(operation.KeepsProportions() ? 1 : 0)});
      break;
    default: break;
  }
}

// Tests for recording itself, so it can be called without asking first and then does nothing when
// no macro is being recorded.
void CFrameController::RecordFrameCommand(std::int32_t function, const std::vector<FrameRecordValue>& values) {
  if (host_ && host_->IsMacroRecording()) host_->RecordMacro(function, values);
}

// Adds a frame to the table and gives it its content, but no anchor: callers must insert one and
// delete the frame if that fails. Layout boxes, merge fields and embedded objects are accepted,
// the last only with a client item number of 0 or more. -1 means that nothing was added.
std::int32_t CFrameController::CreateFrameFromSpec(FrameSpec& spec) {
  if (!frames_) return -1;
  const bool box = spec.kind == CFrameBase::kLayoutBox;
  const bool embedded = spec.kind == CFrameBase::kEmbeddedObject && spec.clientItem >= 0;
  if (!box && !embedded && spec.kind != CFrameBase::kMergeField) return -1;
  // The name sits in a fixed array and ends at its first zero character, or fills the array if
  // there is none.
  const std::u16string_view name(spec.name.data(),
                                 std::find(spec.name.begin(), spec.name.end(), u'\0') - spec.name.begin());
  // An empty name is let through untested, so several frames may go without one.
  if (!name.empty() && !frames_->IsFrameNameFree(name, spec.kind)) return -1;
  std::unique_ptr<CFrameBase> frame = CFrameTable::CreateFrame(spec.kind);
  if (!frame) return -1;
  const std::int32_t index = frames_->CreateFromParams(std::move(frame), spec);
  if (index < 0) return -1;
  bool made = true;
  // Ownership has passed to the table, so the frame is fetched back by its index before its own
  // kind of content is set up.
  if (auto* layoutBox = dynamic_cast<CLayoutBoxFrame*>(frames_->GetFrame(index))) {
    made = layoutBox->CreateText();
    layoutBox->SetVerticalFlow(spec.textDirectionFlag != 0);
  } else if (auto* field = dynamic_cast<CMergeFieldFrame*>(frames_->GetFrame(index))) {
    field->SetMergeIndex(spec.mergeIndex);
    field->SetVerticalFlow(spec.textDirectionFlag != 0);
  } else if (auto* embed = dynamic_cast<CEmbedFrame*>(frames_->GetFrame(index))) {
    embed->SetClientItemNumber(spec.clientItem);
    if (COelFrameInfo* item = host_ ? host_->FrameItem(index) : nullptr) {
      item->SetFrameIndex(index);
      embed->NotePrivateInterface(*item);
    }
  }
  if (!made) {
    static_cast<void>(frames_->DeleteFrame(index));  // a half-made frame leaves nothing behind
    spec.resultIndex = -1;
    return -1;
  }
  TakeSetupDecoration(index);
  return index;
}

// Gives a new frame the setup's first and third decoration blocks. If both already match, nothing
// is recorded or redrawn; the second block is neither compared nor copied.
void CFrameController::TakeSetupDecoration(std::int32_t index) {
  CFrameBase* frame = frames_->GetFrame(index);
  FrameDecoration* decoration = frame ? frame->GetDecoration() : nullptr;
  if (!decoration || (decoration->first == setup_.decoration.first && decoration->third == setup_.decoration.third)) {
    return;
  }
  static_cast<void>(frame->RecordUndo(kDecorationUndoRecord));  // the new frame keeps the blocks even when the log refuses
  decoration->first = setup_.decoration.first;
  decoration->third = setup_.decoration.third;
  // Shapes built for the earlier blocks would no longer match, so they are dropped.
  frame->DiscardDecorationShapes();
}

// Makes a frame from given numbers instead of a tracked rectangle. FillSpec writes the setup's
// values over the spec, so the kind, offsets and size are saved before it and put back after. No
// undo step is rolled back here, so a failed make has to delete its frame itself.
std::int32_t CFrameController::CreateFrameAt(FrameSpec& spec) {
  const std::int16_t kind = spec.kind;
  const std::int32_t h = spec.hOffset;
  const std::int32_t v = spec.vOffset;
  const std::int32_t w = spec.width;
  const std::int32_t ht = spec.height;
  setup_.FillSpec(spec);
  spec.kind = kind;
  spec.hOffset = h;
  spec.vOffset = v;
  spec.width = w;
  spec.height = ht;
  const std::int32_t index = CreateFrameFromSpec(spec);
  if (index < 0) return -1;
  if (!host_ || !host_->InsertAnchorAtCaret(index, spec.placementType)) {
    static_cast<void>(frames_->DeleteFrame(index));  // nothing of the failed make stays
    return -1;
  }
  lastMade_ = index;
  return index;
}

// Leaves out selected frames that lie within another selected frame, so that they are not
// transferred once by themselves and again with the frame around them. A frame without a placement
// cannot be compared and is kept, and it does not count as a container either.
std::vector<std::int32_t> CFrameController::OuterSelectedFrames() const {
  std::vector<std::int32_t> out;
  if (!frames_) return out;
  for (std::int32_t index : selection_.Indices()) {
    CFrameTable::Placement mine;
    bool inside = false;
    if (frames_->GetPlacement(index, mine)) {
      const platform::WindowRect r{mine.left, mine.top, mine.right, mine.bottom};
      for (std::int32_t other : selection_.Indices()) {
        CFrameTable::Placement p;
        if (other == index || !frames_->GetPlacement(other, p)) continue;
        if (Inside(r, {p.left, p.top, p.right, p.bottom})) {
          inside = true;
          break;
        }
      }
    }
    if (!inside) out.push_back(index);
  }
  return out;
}

// 0 means the selected frames can be arranged. A blank object refuses even when it is selected
// alone, so that test comes before the early return for fewer than two frames. The first frame's
// placement type then sets the measure for the rest.
std::int32_t CFrameController::CheckArrangement() const {
  if (!frames_) return 0;
  const std::vector<std::int32_t>& order = selection_.Indices();
  CFrameTableHost* tableHost = frames_->Host();
  for (std::int32_t index : order) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(frames_->GetFrame(index));
    const EmbeddedItemView* item = embed && tableHost ? tableHost->EmbeddedItem(embed->ClientItemNumber()) : nullptr;
    if (item && item->IsBlank()) return kBlankObjectSelected;
  }
  if (order.size() < 2) return 0;
  // All on one line group or all on one page; frames in the text flow never.
  const std::int32_t anchor = frames_->GetPlacementType(order.front());
  if (anchor != 1 && anchor != 2) return kCannotArrangeTogether;
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  // -1 stands for an unknown page, which refuses page frames below. It is also the value without a
  // layout, so the test for page < 0 keeps the null layout from being used.
  const std::int32_t page = anchor == 2 && layout ? layout->FramePage(order.front()) : -1;
  for (std::int32_t index : order) {
    if (frames_->GetPlacementType(index) != anchor) return kCannotArrangeTogether;
    if (anchor == 2 && (page < 0 || layout->FramePage(index) != page)) return kCannotArrangeTogether;
  }
  return 0;
}

// Narrows the selection to its outer frames first; CopyFrame and CutFrame pass their single frame
// on directly and do not depend on what is selected.
bool CFrameController::TransferSelection(int mode) {
  return frames_ && TransferFrames(OuterSelectedFrames(), mode);
}

bool CFrameController::CopyFrame(std::int32_t index) {
  return frames_ && frames_->GetFrame(index) && TransferFrames({index}, kTransferCopy);
}

bool CFrameController::CutFrame(std::int32_t index) {
  return frames_ && frames_->GetFrame(index) && TransferFrames({index}, kTransferCut);
}

// Cutting is copying followed by removal, and deleting skips the clipboard. The copy is complete
// before the first frame goes, so a clipboard failure leaves the document unchanged. An empty list
// or an unknown mode returns false.
bool CFrameController::TransferFrames(const std::vector<std::int32_t>& list, int mode) {
  if (!frames_ || mode < kTransferCopy || mode > kTransferDelete || list.empty()) return false;
  if (mode != kTransferDelete) {
    // An object open in its server may hold changes its stored copy lacks.
    if (frames_->FindOpenEmbeddedItem() != 0) return false;
    if (!host_ || !host_->CopyFramesToClipboard(list)) return false;
    if (mode == kTransferCopy) return true;
  }
  // What stays of each chain is laid out again once its boxes are gone.
  frames_->MarkCutChains(list);
  for (std::int32_t index : list) {
    // A frame that is already gone when its turn comes is skipped and is not a failure.
    if (frames_->GetFrame(index) && !RemoveFrame(index)) {
      // The relayout marks must not outlive a failed removal, or a later relayout would pick them
      // up. The rollback then brings back the frames removed so far.
      frames_->ClearTransientFlags(CFrameBase::kRelayoutMark);
      if (host_) host_->RollbackUndoStep();
      return false;
    }
  }
  selection_.DropMissing();
  if (host_ && selection_.GetCount() == 0) host_->RefreshFrameEditCaret();
  frames_->RelayoutMarkedFrames();
  return true;
}

namespace {

// The controller's own document takes the fragment's frames at the caret.
class CaretPasteTarget final : public CFramePasteTarget {
 public:
  // The storage and the result list are held by reference, so the target may not outlive the call
  // that made it.
  CaretPasteTarget(CFrameController& controller, platform::Storage& storage, bool extended,
                   std::vector<std::int32_t>& pasted)
      : controller_(controller), storage_(storage), extended_(extended), pasted_(pasted) {}
  // Goes through all frames before any is inserted, so one that does not suit the caret refuses
  // the whole paste. Entries without a hint are passed over.
  int CheckFrames(const CPastedFrameList& frames) override {
    for (const auto& hint : frames) {
      if (hint && controller_.CheckPlacement(hint->placementType) != 0) return kRefusedByPlace;
    }
    return kAccepts;
  }
  // The list is not needed here: the frames are read from the storage itself, and the indices
  // LoadFragment puts into pasted_ are the ones that get anchors.
  bool InsertFrames(const CPastedFrameList&) override {
    CFrameTable* table = controller_.GetFrameTable();
    return table && table->LoadFragment(storage_, extended_, &pasted_) == 1 && controller_.PlacePastedFrames(pasted_);
  }

 private:
  CFrameController& controller_;
  platform::Storage& storage_;
  bool extended_;
  std::vector<std::int32_t>& pasted_;
};

}  // namespace

bool CFrameController::PasteFragment(platform::Storage& storage, bool extended, std::vector<std::int32_t>& pasted,
                                     int& error) {
  CaretPasteTarget target(*this, storage, extended, pasted);
  return PasteFrames(storage, target, 0, 0, error);
}

// Each frame gets an anchor of its own placement type at the caret, in list order. The first
// failure ends the loop and leaves the earlier frames anchored, so the caller has to undo them.
bool CFrameController::PlacePastedFrames(const std::vector<std::int32_t>& pasted) {
  if (!frames_ || !host_) return false;
  for (const std::int32_t index : pasted) {
    if (!frames_->GetFrame(index) || !host_->InsertAnchorAtCaret(index, frames_->GetPlacementType(index))) return false;
  }
  return true;
}

// Refuses a link within one chain, which would close it to a ring. With the chain 1, 2, 3, linking
// 1 to 3 is refused by the first walk and 3 to 1 by the second, which starts at 1 and arrives at
// 3.
bool CFrameController::CanLink(std::int32_t from, std::int32_t to) const {
  if (from == to) return false;
  if (!frames_) return true;
  std::int32_t walk = from;
  // Limits the walk to one step more than there are frames, so links that already form a ring
  // cannot keep it running.
  std::int32_t guard = frames_->FrameCount();
  while (walk >= 0 && guard-- >= 0) {
    if (walk == to) return false;
    walk = frames_->GetNextLink(walk);
  }
  // Going back from to reaches from as well when from's chain ends in to.
  walk = to;
  guard = frames_->FrameCount();
  while (walk >= 0 && guard-- >= 0) {
    if (walk == from) return false;
    walk = frames_->GetNextLink(walk);
  }
  return true;
}

// False means that nothing was redrawn: the host is busy or on the draft screen, or the frame has
// no placement yet. Callers may ignore it.
bool CFrameController::InvalidateFrame(std::int32_t index) {
  CFrameTable::Placement p;
  if (!host_ || host_->IsBusy() || host_->IsDraftScreen() || !frames_ || !frames_->GetPlacement(index, p)) {
    return false;
  }
  host_->InvalidatePageRect(p.left - kRedrawMargin, p.top - kRedrawMargin, p.right + kRedrawMargin,
                            p.bottom + kRedrawMargin);
  return true;
}

// The least size for resizing the one selected frame. False leaves width and height alone, and
// CreateOperation then sets no size.
bool CFrameController::GetTrackSize(std::int32_t& width, std::int32_t& height) const {
  if (selection_.GetCount() != 1 || !frames_) return false;
  const std::int32_t index = selection_.GetAt(0);
  const std::int32_t kind = frames_->GetFrameKind(index);
  if (kind == CFrameBase::kLayoutBox || kind == CFrameBase::kMergeField) {
    // A box holds at least its text and the margins around it.
    CFrameTable::Placement p;
    const FrameTextLayout* layout = frames_->GetFrameSettings(index);
    std::int32_t w = 0, h = 0;
    if (!frames_->GetPlacement(index, p) || !layout || !frames_->GetLaidOutTextExtent(index, w, h)) return false;
    // A text 3000 wide with margins of 100 and 200 needs 3300. Negative margins count as 0, so
    // they cannot push the least size below the text, and the clamped sums cannot overflow.
    width = ClampedAdd(w, ClampedAdd(std::max(layout->LeftMargin, 0), std::max(layout->RightMargin, 0)));
    height = ClampedAdd(h, ClampedAdd(std::max(layout->TopMargin, 0), std::max(layout->BottomMargin, 0)));
    return true;
  }
  // Laid out or not, never the object's own size: as the least size of a
  // resize, that would keep it from ever being made smaller.
  width = kObjectTrackSize;
  height = kObjectTrackSize;
  return true;
}

// -1 asks for the selected frame, provided it is the only one. 0xFFFF is the answer when there is
// no table or no single selection.
std::uint16_t CFrameController::GetSelectedKind(std::int32_t index) const {
  if (!frames_) return 0xFFFF;
  if (index == -1) {
    if (selection_.GetCount() != 1) return 0xFFFF;
    index = selection_.GetAt(0);
  }
  return frames_->GetFrameKindWord(index);
}

bool CFrameController::GetFrameBounds(std::int32_t index, platform::WindowRect& out) const {
  if (!frames_) return false;
  // The layout knows where a frame lies on its page; the placement only
  // where it lies in the area that holds it.
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  if (layout && layout->FrameRect(index, -1, out)) return true;
  CFrameTable::Placement p;
  if (!frames_->GetPlacement(index, p)) return false;
  out = {p.left, p.top, p.right, p.bottom};
  return true;
}

// The smallest rectangle around all selected frames. One frame without bounds makes the whole
// result false, and out may then be half filled, so it is usable after true alone.
bool CFrameController::GetSelectionBounds(platform::WindowRect& out) const {
  if (!frames_ || selection_.GetCount() == 0) return false;
  // Starts inside out, with the near edges at the maximum and the far edges at the minimum, so
  // that the first frame replaces all four.
  out = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()};
  for (std::int32_t index : selection_.Indices()) {
    platform::WindowRect r{};
    if (!GetFrameBounds(index, r)) return false;
    out.left = std::min(out.left, r.left);
    out.top = std::min(out.top, r.top);
    out.right = std::max(out.right, r.right);
    out.bottom = std::max(out.bottom, r.bottom);
  }
  return true;
}

namespace {
// An embedded object's sizes on one axis: its data size, the size it is
// presented at, and its frame's size.
struct ZoomAxis {
  // Doubles, because the zoom formulas multiply three of these numbers together, far beyond what
  // 32 bits hold.
  double data = 0;
  double presented = 0;
  double frame = 0;
};

// A quotient truncated toward zero and kept within 32 bits; false for a 0 divisor.
bool TruncatedQuotient(double numerator, double denominator, std::int32_t& out) {
  if (denominator == 0) return false;
  const double q = numerator / denominator;
  // Clamped before the conversion, since converting a double outside the target's range is
  // undefined. The cast drops the fraction: -7 divided by 2 gives -3.
  out = static_cast<std::int32_t>(std::clamp(q, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                             static_cast<double>(std::numeric_limits<std::int32_t>::max())));
  return true;
}

// The sizes of the embedded object of the frame; false for another frame.
bool ZoomAxes(CFrameTable* frames, std::int32_t index, ZoomAxis& across, ZoomAxis& down) {
  EmbeddedItemView* item = EmbeddedItemOf(frames, index);
  std::int32_t dw = 0, dh = 0, pw = 0, ph = 0;
  if (!item || !item->ZoomSizes(dw, dh, pw, ph)) return false;
  across = {static_cast<double>(dw), static_cast<double>(pw), static_cast<double>(frames->GetWidth(index))};
  down = {static_cast<double>(dh), static_cast<double>(ph), static_cast<double>(frames->GetHeight(index))};
  return true;
}

// An object's frame given a size, shrunk into its anchor's area keeping its
// proportions; width and height receive what it took.
void SizeObjectFrame(CFrameTable& frames, FrameOperationLayout* layout, std::int32_t index, std::int32_t& width,
                     std::int32_t& height) {
  // Without a layout or a known area the size is taken as given.
  FrameOperationLayout::Area area;
  if (layout && layout->FrameArea(index, area)) {
    static_cast<void>(CFrameController::FitIntoArea(area.content.Width(), area.content.Height(), width, height,
                                                    CFrameController::kFitWidth |
                                                        CFrameController::kFitHeight));  // only whether it shrank
  }
  // A page frame aligned to its far side keeps that side: its offset is
  // measured from there.
  frames.SetSize(index, width, height);
}
}  // namespace

// Gives the frame size for a zoom in percent, keeping the present ratio of frame to presentation.
// With data 2000, presented 1000 and frame 1500, 50 percent gives 2000 * 50 * 1500 / (1000 * 100)
// = 1500, the size it has now. Both results are written only if neither axis divides by 0.
bool CFrameController::PercentToSize(std::int32_t index, std::int32_t& width, std::int32_t& height,
                                     std::int32_t widthPercent, std::int32_t heightPercent) const {
  ZoomAxis across, down;
  if (!ZoomAxes(frames_, index, across, down)) return false;
  std::int32_t w = 0, h = 0;
  if (!TruncatedQuotient(across.data * widthPercent * across.frame, across.presented * 100, w) ||
      !TruncatedQuotient(down.data * heightPercent * down.frame, down.presented * 100, h)) {
    return false;
  }
  width = w;
  height = h;
  return true;
}

// The reverse of PercentToSize: with the same numbers a width of 1500 gives 1000 * 1500 * 100 /
// (2000 * 1500) = 50. Both directions truncate, so going there and back can come out slightly
// lower.
bool CFrameController::ScaleToPercent(std::int32_t index, std::int32_t width, std::int32_t height,
                                      std::int32_t& widthPercent, std::int32_t& heightPercent) const {
  ZoomAxis across, down;
  if (!ZoomAxes(frames_, index, across, down)) return false;
  std::int32_t w = 0, h = 0;
  if (!TruncatedQuotient(across.presented * width * 100, across.data * across.frame, w) ||
      !TruncatedQuotient(down.presented * height * 100, down.data * down.frame, h)) {
    return false;
  }
  widthPercent = w;
  heightPercent = h;
  return true;
}

// Scales an object and its frame together. All sizes are checked before the first change, so false
// means nothing was altered. The size really taken can be smaller than asked, because the frame is
// fitted into its area.
bool CFrameController::Zoom(std::int32_t index, std::int32_t widthPercent, std::int32_t heightPercent) {
  EmbeddedItemView* item = EmbeddedItemOf(frames_, index);
  FrameOperationLayout* layout = host_ ? host_->GetOperationLayout() : nullptr;
  ZoomAxis across, down;
  if (!item || !layout || !ZoomAxes(frames_, index, across, down) || across.presented <= 0 || down.presented <= 0) {
    return false;
  }
  // The presentation wanted, then the frame by what that is of the presentation now.
  double byWidth = std::trunc(across.data * widthPercent * 0.01) / across.presented;
  double byHeight = std::trunc(down.data * heightPercent * 0.01) / down.presented;
  // In a turned object the frame's width shows the object's height, so each factor belongs to the
  // frame's other axis.
  if (item->IsTurned()) std::swap(byWidth, byHeight);
  std::int32_t width = 0, height = 0;
  if (!TruncatedQuotient(across.frame * byWidth, 1, width) || !TruncatedQuotient(down.frame * byHeight, 1, height) ||
      width <= 0 || height <= 0) {
    return false;
  }
  // Taken before SizeObjectFrame overwrites the frame's size, as ChangePresentation needs the old
  // and the new rectangle.
  const platform::WindowRect before{0, 0, frames_->GetWidth(index), frames_->GetHeight(index)};
  SizeObjectFrame(*frames_, layout, index, width, height);
  item->ChangePresentation(before, {0, 0, width, height}, kPresentationPerAxis);
  static_cast<void>(RefreshAnchor(index, true));  // a frame whose line is not laid out is placed with it later
  static_cast<void>(InvalidateFrame(index));  // nothing to redraw while busy or not laid out
  return true;
}

// Gives the frame a size that comes from its item. Width and height are in the item's axes, and
// unless the item is recomposing they return what the frame took after fitting. For a turned item,
// 1000 by 400 makes a frame 400 wide and 1000 high.
bool CFrameController::ApplyItemSize(std::int32_t index, std::int32_t& width, std::int32_t& height) {
  EmbeddedItemView* item = EmbeddedItemOf(frames_, index);
  if (itemSizing_ || !item || !host_) return false;
  const bool turned = item->IsTurned();
  std::int32_t frameWidth = turned ? height : width;
  std::int32_t frameHeight = turned ? width : height;
  if (frameWidth <= 0 || frameHeight <= 0) return false;
  // Sizing the frame can lead back here through the item; while this is set, such a call returns
  // false at the top. No return may be added before it is cleared.
  itemSizing_ = true;
  SizeObjectFrame(*frames_, host_->GetOperationLayout(), index, frameWidth, frameHeight);
  if (!item->IsRecomposing()) {
    width = turned ? frameHeight : frameWidth;
    height = turned ? frameWidth : frameHeight;
  }
  static_cast<void>(RefreshAnchor(index, true));  // a frame whose line is not laid out is placed with it later
  static_cast<void>(InvalidateFrame(index));  // nothing to redraw while busy or not laid out
  itemSizing_ = false;
  host_->PlaceCaretAgain();
  // After this, earlier steps can no longer be undone.
  host_->ClearUndoLog();
  return true;
}

// Shrinks a size into an area, keeping its proportions, and does not enlarge. The second step
// works on the result of the first: 2000 by 1500 in an area of 1000 by 500 becomes 1000 by 750,
// then 666 by 500. True means something shrank; axes chooses which sides are tested.
bool CFrameController::FitIntoArea(std::int32_t areaWidth, std::int32_t areaHeight, std::int32_t& width,
                                   std::int32_t& height, int axes) {
  const auto scaled = [](std::int32_t value, std::int32_t num, std::int32_t den) {
    if (den == 0) return value;
    // The product is formed in 64 bits, since two 32-bit sizes multiplied can overflow, and the
    // quotient is capped before it is narrowed.
    const std::int64_t q = static_cast<std::int64_t>(value) * num / den;
    return static_cast<std::int32_t>(std::min<std::int64_t>(q, std::numeric_limits<std::int32_t>::max()));
  };
  bool changed = false;
  if ((axes & kFitWidth) && width > areaWidth) {
    height = scaled(height, areaWidth, width);
    width = areaWidth;
    changed = true;
  }
  if ((axes & kFitHeight) && height > areaHeight) {
    width = scaled(width, areaHeight, height);
    height = areaHeight;
    changed = true;
  }
  return changed;
}

// Decides by the text after the last dot, and a name without a dot is not accepted. Just the
// letters a to z are raised to capitals, so the result does not depend on the locale.
bool CFrameController::IsOwnDocumentFile(std::u16string_view fileName) {
  const std::size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  std::u16string ext(fileName.substr(dot + 1));
  for (char16_t& c : ext) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  if (ext == u"OMD" || ext == u"OMT" || ext == u"TXT") return true;
  // Any middle character is accepted between O and W, so "a.obw" passes as well as "a.o1w", while
  // "a.ow" is too short.
  return ext.size() == 3 && ext[0] == u'O' && ext[2] == u'W';
}

}  // namespace mavo::ovmavo
