/*
 * Keeps the frames of a document in numbered slots and carries out what is done to them by index:
 * entering, removing, linking, stacking, selecting, placing and undoing. A removed frame leaves
 * its slot empty, so the indices of the others hold, and most methods start with GetFrame and
 * treat an empty slot as a mild no. Changes to the table itself are written through
 * WriteTableRecord, and ReplayUndo pops those records and calls the same methods, which write the
 * record for the opposite direction. serials_ runs beside slots_ and tells a frame brought back by
 * a replay from a new one in the same slot. suppress_ turns recording off around grouped changes.
 */
#include "editor-control/frames/frame_table.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/frames/embed_links.h"
#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {
// These numbers go into the undo log as record types, and ReplayUndo switches on them. A type
// without a case of its own there, such as kAttributesRecord, is handed to the frame it names.
constexpr std::uint32_t kRemovedRecord = 43;
constexpr std::uint32_t kEnteredRecord = 44;
constexpr std::uint32_t kSwapRecord = 47;
constexpr std::uint32_t kStackMoveRecord = 48;
constexpr std::uint32_t kAttributesRecord = 50;
constexpr std::uint32_t kFigureManagerFirst = 58;
constexpr std::uint32_t kFigureManagerLast = 59;
constexpr std::uint16_t kNoKind = 0xFFFF;

// The stacking records: {index, other or reserved, reserved or old position}.
struct StackRecord {
  std::int32_t index = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
};
// Records are logged as raw bytes and PopRecord compares their length, so padding or a new field
// would change what both ends must agree on.
static_assert(sizeof(StackRecord) == 12);

bool SameName(std::u16string_view a, std::u16string_view b) {
  // Only the first kNameLength characters count, so two longer names that differ after that point
  // are the same name.
  return a.substr(0, FrameAttributes::kNameLength) == b.substr(0, FrameAttributes::kNameLength);
}

bool PopRecord(CUndoManager& log, void* out, std::size_t size) {
  // The length is compared before anything is copied, so a record of another size is never written
  // over out.
  return log.PeekDataLength() == static_cast<std::int32_t>(size) && log.PopRecordData(out, size) == size;
}
}  // namespace

// Null when the model has no frame list or one of another class.
CFrameTable* FrameTableOf(const CDocumentModel& model) { return dynamic_cast<CFrameTable*>(model.GetFrameList()); }

CFrameTable::CFrameTable() = default;
CFrameTable::~CFrameTable() {
  for (auto& slot : slots_) DestroyFrame(slot);
}

// The outlines a frame built belong to the outline library until freed.
void CFrameTable::DestroyFrame(std::unique_ptr<CFrameBase>& slot) {
  if (slot) slot->DiscardDecorationShapes();
  slot.reset();
}

// An unknown kind and a failed allocation both give null, so callers have one result to test. The
// new frame belongs to no slot until AddFrame or PutFrameAt attaches it.
std::unique_ptr<CFrameBase> CFrameTable::CreateFrame(std::int32_t kind) {
  switch (kind) {
    case CFrameBase::kEmbeddedObject: return std::unique_ptr<CFrameBase>(new (std::nothrow) CEmbedFrame());
    case CFrameBase::kLayoutBox: return std::unique_ptr<CFrameBase>(new (std::nothrow) CLayoutBoxFrame());
    case CFrameBase::kMergeField: return std::unique_ptr<CFrameBase>(new (std::nothrow) CMergeFieldFrame());
    case CFrameBase::kFigure: return std::unique_ptr<CFrameBase>(new (std::nothrow) CFigureFrame());
    default: return nullptr;
  }
}

CUndoManager* CFrameTable::RecordingLog() const {
  // Null without a host, while suppress_ is above zero, or when the log is not recording; writers
  // take all of these as nothing to record.
  CUndoManager* log = host_ && suppress_ == 0 ? host_->UndoLog() : nullptr;
  return log && log->IsRecording() ? log : nullptr;
}

bool CFrameTable::WriteTableRecord(std::uint32_t type, const void* data, std::size_t size) const {
  CUndoManager* log = RecordingLog();
  // True also when there is nothing to record, so false means just one thing: the log refused the
  // record.
  if (!log) return true;
  // A refused write clears the whole log.
  if (log->Record(type, data, size) != 1) return false;
  host_->MarkModified();
  return true;
}

// ---- lookups -------------------------------------------------------------------------

CFrameBase* CFrameTable::GetFrame(std::int32_t index) const {
  // Bit 31 may be set as a flag on an index and is stripped here: 0x80000003 reaches slot 3. The
  // usual -1 becomes 0x7FFFFFFF, which lies past the slots and gives null. Methods that store an
  // index or pass it on therefore take it from the frame's Index().
  if (index < 0) index &= 0x7FFFFFFF;
  return index >= FrameCount() ? nullptr : slots_[static_cast<std::size_t>(index)].get();
}

std::int32_t CFrameTable::TotalFrameCount() const {
  // Counts occupied slots, while FrameCount also takes in the empty ones. Loops over indices need
  // FrameCount; stack positions need this count.
  return static_cast<std::int32_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& f) { return f != nullptr; }));
}

std::int32_t CFrameTable::CountOfKind(std::int32_t kind) const {
  return static_cast<std::int32_t>(
      std::count_if(slots_.begin(), slots_.end(), [kind](const auto& f) { return f && f->Kind() == kind; }));
}

std::uint16_t CFrameTable::GetFrameKindWord(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  // An empty slot gives 0xFFFF here but 0 from GetFrameKind, so the two answers cannot be swapped
  // for each other.
  return f ? static_cast<std::uint16_t>(f->GetKind()) : kNoKind;
}

std::int32_t CFrameTable::GetFrameKind(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f ? f->Kind() : 0;
}

CFrameBase* CFrameTable::GetFrameOfKind(std::int32_t index, std::int32_t kind) const {
  CFrameBase* f = GetFrame(index);
  return f && f->Kind() == kind ? f : nullptr;
}

bool CFrameTable::FindNthOfKind(std::int32_t kind, std::int32_t n, std::int32_t& index) const {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    // n counts from 0 and goes down only on a frame of the kind, because && stops before n--
    // otherwise. With matches in slots 0 and 2 and n 1, slot 0 lowers n to 0 and slot 2 is the
    // answer.
    if (GetFrameKind(i) == kind && n-- == 0) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

bool CFrameTable::FindFrameByName(std::int32_t kind, std::u16string_view name, std::int32_t& index) const {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    const CFrameBase* f = GetFrameOfKind(i, kind);
    // The first slot with the name wins, and the search stays within one kind, so frames of
    // different kinds may share a name.
    if (f && SameName(f->Name(), name)) {
      index = i;
      return true;
    }
  }
  index = -1;
  return false;
}

std::int32_t CFrameTable::FindFigureFrame(std::int32_t figureId) const {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    const auto* f = dynamic_cast<const CFigureFrame*>(GetFrame(i));
    if (f && f->GetFigureId() == figureId) return i;
  }
  return -1;
}

std::int32_t CFrameTable::GetFigureId(std::int32_t index) const {
  const auto* f = dynamic_cast<const CFigureFrame*>(GetFrame(index));
  return f ? f->GetFigureId() : -1;
}

std::int32_t CFrameTable::FindBoxByTextLink(std::int16_t textLink) const {
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    const auto* box = dynamic_cast<const CLayoutBoxFrame*>(GetFrame(i));
    if (!box || box->OwnTextLinkId() != textLink) continue;
    std::int32_t head = i;
    // The answer is the head of the chain, not the box that matched: if box 5 holds the link and
    // follows box 2, the caller gets 2.
    GetHeadLink(head);
    return head;
  }
  return -1;
}

bool CFrameTable::IsChainHeadBox(std::int32_t index, std::int16_t* textLink) const {
  auto* box = dynamic_cast<CLayoutBoxFrame*>(GetFrame(index));
  // A box that follows another one is no head, and while linksLocked_ is set no box passes for
  // one. textLink is written only on true.
  if (!box || box->GetPrevLink() >= 0 || linksLocked_) return false;
  if (textLink) *textLink = box->GetTextLinkId();
  return true;
}

bool CFrameTable::IsLinked(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f && (f->GetPrevLink() >= 0 || f->GetNextLink() >= 0);
}

std::int32_t CFrameTable::GetPrevLink(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f ? f->GetPrevLink() : -1;
}

std::int32_t CFrameTable::GetNextLink(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f ? f->GetNextLink() : -1;
}

bool CFrameTable::StepToPrevLink(std::int32_t& index) const {
  const std::int32_t prev = GetPrevLink(index);
  // On false the index is left as it was, which lets the walks below stop on the last frame
  // reached.
  if (prev < 0) return false;
  index = prev;
  return true;
}

bool CFrameTable::StepToNextLink(std::int32_t& index) const {
  const std::int32_t next = GetNextLink(index);
  if (next < 0) return false;
  index = next;
  return true;
}

// Both walks are bounded by the slots, so that a damaged chain cannot loop.
void CFrameTable::GetHeadLink(std::int32_t& index) const {
  // The step moves index itself, so the body stays empty. With 5 linked back to 3 and 3 to 1,
  // starting at 5 ends at 1; a frame without a previous link is its own head.
  for (std::int32_t steps = 0; steps < FrameCount() && StepToPrevLink(index); ++steps) {
  }
}

void CFrameTable::GetTailLink(std::int32_t& index) const {
  for (std::int32_t steps = 0; steps < FrameCount() && StepToNextLink(index); ++steps) {
  }
}

bool CFrameTable::IsLinkedBefore(std::int32_t a, std::int32_t b) const {
  // Answers whether b comes before a in a's chain. In the chain 1, 3, 5 the call (5, 1) is true
  // and (1, 5) is false; a frame does not come before itself.
  if (a == b) return false;
  std::int32_t at = a;
  for (std::int32_t steps = 0; steps < FrameCount() && StepToPrevLink(at); ++steps) {
    if (at == b) return true;
  }
  return false;
}

// ---- attributes ----------------------------------------------------------------------

#define MAVO_FRAME_GET(name, expr, none)                         \
  std::int32_t CFrameTable::name(std::int32_t index) const {     \
    const CFrameBase* f = GetFrame(index);                        \
    return f ? static_cast<std::int32_t>(f->expr) : (none);      \
  }
// The one name serves as both the table's method and the frame's, so a setter added here needs a
// frame method of the same name. An empty slot is passed over silently.
#define MAVO_FRAME_SET(name, type)                               \
  void CFrameTable::name(std::int32_t index, type v) {           \
    if (CFrameBase* f = GetFrame(index)) f->name(v);             \
  }

// The third argument is the answer for an empty slot. Width and height use -1, which tells a frame
// that is not there from one of size 0; the others use 0, which can also be a real value.
MAVO_FRAME_GET(GetPlacementType, GetPlacementType(), 0)
MAVO_FRAME_SET(SetPlacementType, std::int16_t)
MAVO_FRAME_GET(GetPageBasePosition, GetPageBasePosition(), 0)
MAVO_FRAME_SET(SetPageBasePosition, std::int16_t)
MAVO_FRAME_GET(GetCharBasePosition, GetCharBasePosition(), 0)
MAVO_FRAME_SET(SetCharBasePosition, std::int16_t)
MAVO_FRAME_GET(GetHAlign, GetHAlign(), 0)
MAVO_FRAME_SET(SetHAlign, std::int16_t)
MAVO_FRAME_GET(GetVAlign, GetVAlign(), 0)
MAVO_FRAME_SET(SetVAlign, std::int16_t)
MAVO_FRAME_GET(GetHOffset, GetHOffset(), 0)
MAVO_FRAME_SET(SetHOffset, std::int32_t)
MAVO_FRAME_GET(GetVOffset, GetVOffset(), 0)
MAVO_FRAME_SET(SetVOffset, std::int32_t)
MAVO_FRAME_GET(GetWidth, GetWidth(), -1)
MAVO_FRAME_SET(SetWidth, std::int32_t)
MAVO_FRAME_GET(GetHeight, GetHeight(), -1)
MAVO_FRAME_SET(SetHeight, std::int32_t)
MAVO_FRAME_GET(GetWrapKind, GetWrapKind(), 0)
MAVO_FRAME_SET(SetWrapKind, std::int16_t)
MAVO_FRAME_GET(GetTextMargin, GetTextMargin(), 0)
MAVO_FRAME_SET(SetTextMargin, std::int32_t)
MAVO_FRAME_GET(GetWrapAlongDecoration, GetWrapAlongDecoration(), 0)
MAVO_FRAME_SET(SetWrapAlongDecoration, std::int16_t)
MAVO_FRAME_GET(GetStackPosition, GetStackPosition(), 0)

#undef MAVO_FRAME_GET
#undef MAVO_FRAME_SET

std::int32_t CFrameTable::GetEffectiveCharBase(std::int32_t index) const {
  CFrameBase* f = GetFrame(index);
  if (!f) return 0;
  std::int32_t baseline = 0;
  // A frame that reports an inline baseline counts as base 3 whatever position is stored in it.
  // The baseline itself is not used.
  return f->GetInlineBaseline(baseline, 0) ? 3 : f->GetCharBasePosition();
}

void CFrameTable::SetOffsets(std::int32_t index, std::int32_t h, std::int32_t v) {
  CFrameBase* f = GetFrame(index);
  if (!f) return;
  // Only figures may stand at negative offsets. For another kind (-5, 10) becomes (0, 10).
  if (f->Kind() != CFrameBase::kFigure) {
    h = std::max(h, 0);
    v = std::max(v, 0);
  }
  f->SetOffsets(h, v);
}

void CFrameTable::SetSize(std::int32_t index, std::int32_t w, std::int32_t h) {
  if (CFrameBase* f = GetFrame(index)) f->SetSize(w, h);
}

bool CFrameTable::GetFrameSize(std::int32_t index, std::int32_t& width, std::int32_t& height) const {
  const CFrameBase* f = GetFrame(index);
  // On false width and height keep what the caller had in them.
  if (!f) return false;
  width = f->GetWidth();
  height = f->GetHeight();
  return true;
}

std::u16string CFrameTable::GetFrameName(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f ? std::u16string(f->Name()) : std::u16string();
}

bool CFrameTable::IsNotPrinted(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  // An empty slot counts as not printed, unlike the other yes-or-no questions here, which answer
  // false for it.
  return !f || f->IsNotPrinted();
}

void CFrameTable::SetPrinted(std::int32_t index, bool printed) {
  if (CFrameBase* f = GetFrame(index)) f->SetPrintFlag(printed ? 1 : 0);
}

FrameDecoration* CFrameTable::GetDecoration(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f ? f->GetDecoration() : nullptr;
}

bool CFrameTable::IsBehindText(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f && f->IsBehindText();
}

bool CFrameTable::IsFreeDrawing(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f && f->IsFreeDrawing();
}

bool CFrameTable::IsFreeDrawingExtent(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  return f && f->IsFreeDrawingExtent();
}

// ---- frame texts ---------------------------------------------------------------------

std::uint16_t CFrameTable::GetTextLinkId(std::int32_t index) const {
  // Layout boxes and merge fields are the two classes with a text link; any other frame, or an
  // empty slot, gives kNoTextStore.
  CFrameBase* f = GetFrame(index);
  if (auto* box = dynamic_cast<CLayoutBoxFrame*>(f)) return static_cast<std::uint16_t>(box->GetTextLinkId());
  if (const auto* merge = dynamic_cast<const CMergeFieldFrame*>(f)) {
    return static_cast<std::uint16_t>(merge->GetTextLinkId());
  }
  return kNoTextStore;
}

bool CFrameTable::SetTextLinkId(std::int32_t index, std::int16_t id) {
  auto* box = dynamic_cast<CLayoutBoxFrame*>(GetFrame(index));
  if (!box) return false;
  box->SetTextLinkId(id);
  return true;
}

const FrameTextLayout* CFrameTable::GetFrameSettings(std::int32_t index) const {
  CFrameBase* f = GetFrame(index);
  return f ? f->GetTextLayout() : nullptr;
}

FrameTextLayout* CFrameTable::GetFrameTextLayout(std::int32_t index) const {
  CFrameBase* f = GetFrame(index);
  return f ? f->GetTextLayout() : nullptr;
}

const FrameTextLayout* CFrameTable::GetTextLayout(std::size_t index) const {
  // The index is used as it stands, with no stripping of bit 31, so a flagged index is out of
  // range here.
  return index < slots_.size() && slots_[index] ? slots_[index]->GetTextLayout() : nullptr;
}

void CFrameTable::ReleaseBoxTexts() {
  // The stores belong to the host, so without one there is nothing to give back. The boxes keep
  // their link numbers afterwards.
  if (!host_) return;
  for (const auto& f : slots_) {
    const auto* box = dynamic_cast<const CLayoutBoxFrame*>(f.get());
    // The boxes of a chain name one store: a store already gone is no failure.
    if (box && box->OwnTextLinkId() != -1) static_cast<void>(host_->RemoveTextStore(box->OwnTextLinkId()));
  }
}

// ---- entering and deleting -----------------------------------------------------------------

int CFrameTable::ReplayDirection() const {
  // The answer is also the index into departed_: 0 while undoing, 1 while redoing, -1 when no
  // replay runs.
  const CUndoManager* log = host_ ? host_->UndoLog() : nullptr;
  if (!log) return -1;
  if (log->Mode() == CUndoManager::kUndoing) return 0;
  return log->Mode() == CUndoManager::kRedoing ? 1 : -1;
}

// The callers grew serials_ with slots_. A frame a replay brings back is the
// one that left last in the other direction; any other is a new frame.
void CFrameTable::NoteSerial(std::int32_t index, bool fresh) {
  const auto slot = static_cast<std::size_t>(index);
  serials_[slot] = 0;
  // Say the frame in slot 2 has serial 5 and is deleted: 5 goes to departed_[0][2]. The undo finds
  // it there and the slot is 5 again, so holders of that serial still recognise their frame. A
  // frame from AddFrame skips this and takes the next number.
  const int direction = fresh ? -1 : ReplayDirection();
  if (direction >= 0) {
    auto it = departed_[direction].find(index);
    if (it != departed_[direction].end() && !it->second.empty()) {
      // Last in, first out: several frames may have left the same slot in turn, and a replay
      // brings them back in reverse.
      serials_[slot] = it->second.back();
      it->second.pop_back();
    }
  }
  // Serial 0 means none, so it serves both as the empty mark and as the test for whether an old
  // serial was found.
  if (serials_[slot] == 0) serials_[slot] = ++lastSerial_;
}

// Left while undoing, a redo brings it back; else an undo does.
void CFrameTable::NoteDeparture(std::int32_t index) {
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= serials_.size() || serials_[slot] == 0) return;
  const int direction = ReplayDirection() == 0 ? 1 : 0;
  try {
    departed_[direction][index].push_back(serials_[slot]);
  } catch (const std::bad_alloc&) {
    // Brought back, it is then taken for a new frame: old objects read it as deleted.
  }
  serials_[slot] = 0;
}

std::uint32_t CFrameTable::GetFrameSerial(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  if (!f) return 0;
  // The frame's own index is used because the argument may carry bit 31, which would point past
  // serials_.
  const auto slot = static_cast<std::size_t>(f->Index());
  return slot < serials_.size() ? serials_[slot] : 0;
}

void CFrameTable::Attach(CFrameBase& frame, std::int32_t index) {
  frame.table_ = this;
  frame.index_ = index;
}

std::int32_t CFrameTable::AddFrame(std::unique_ptr<CFrameBase> frame) {
  if (!frame) return -1;
  std::int32_t index = -1;
  // The first empty slot is used again unless appendOnly_ is set, so a new index is not always the
  // highest one.
  if (!appendOnly_) {
    const auto empty = std::find(slots_.begin(), slots_.end(), nullptr);
    if (empty != slots_.end()) index = static_cast<std::int32_t>(empty - slots_.begin());
  }
  try {
    if (index < 0) {
      slots_.emplace_back();
      index = FrameCount() - 1;
    }
    // Both vectors reach their size before the frame moves in, so running out of memory leaves no
    // frame without a serial. The frame is then freed with the parameter.
    serials_.resize(slots_.size(), 0);
  } catch (const std::bad_alloc&) {
    return -1;  // an empty slot added is only an empty slot
  }
  CFrameBase& entered = *frame;
  slots_[static_cast<std::size_t>(index)] = std::move(frame);
  Attach(entered, index);
  NoteSerial(index, true);
  // The count already includes the new frame, so it lands on top: after three others it gets
  // position 4.
  entered.stack_ = TotalFrameCount();
  if (entered.selected_) ++selectionCount_;
  // a refused record clears the log; the frame is entered either way
  static_cast<void>(WriteTableRecord(kEnteredRecord, &index, sizeof index));
  return index;
}

std::int32_t CFrameTable::CreateFromParams(std::unique_ptr<CFrameBase> frame, FrameSpec& params) {
  const std::int32_t index = AddFrame(std::move(frame));
  if (index < 0) return -1;
  CFrameBase& f = *GetFrame(index);
  // While suppress_ is raised RecordingLog answers null, so the settings below write no table
  // records one by one. The single attributes record after it is lowered covers them together.
  ++suppress_;
  // A kind of 0 or less in params keeps the kind the frame was built with.
  f.SetKind(params.kind > 0 ? params.kind : f.GetKind());
  // The name ends at the first null character, or fills the whole array when there is none.
  f.SetName(std::u16string_view(params.name.data(), std::find(params.name.begin(), params.name.end(), u'\0') - params.name.begin()));
  f.SetPlacementType(params.placementType);
  f.SetAlignments(params.hAlign, params.vAlign);
  f.SetOffsets(params.hOffset, params.vOffset);
  f.SetSize(params.width, params.height);
  f.SetWrapKind(params.wrapKind);
  f.SetTextMargin(params.textMargin);
  f.SetPageBasePosition(params.pageBasePosition);
  --suppress_;
  static_cast<void>(f.RecordUndo(kAttributesRecord));  // a refused record clears the log; the frame stays
  params.resultIndex = index;
  return index;
}

bool CFrameTable::PutFrameAt(std::int32_t index, std::unique_ptr<CFrameBase> frame) {
  if (!frame || index < 0) return false;
  // A taken slot is refused, not replaced. Unlike AddFrame this writes no record and sets no stack
  // position; that is left to the caller.
  if (index < FrameCount() && slots_[static_cast<std::size_t>(index)]) return false;
  try {
    // Slots in between are created empty: with 3 slots and index 5 the table grows to 6, and 3 and
    // 4 stay free.
    if (index >= FrameCount()) slots_.resize(static_cast<std::size_t>(index) + 1);
    serials_.resize(slots_.size(), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  CFrameBase& entered = *frame;
  slots_[static_cast<std::size_t>(index)] = std::move(frame);
  Attach(entered, index);
  // Not marked fresh, so during an undo or redo the slot can get back the serial of the frame that
  // left it.
  NoteSerial(index, false);
  if (entered.selected_) ++selectionCount_;
  return true;
}

bool CFrameTable::RemoveFrame(std::int32_t index, bool full) {
  CFrameBase* f = GetFrame(index);
  if (!f) return false;
  index = f->Index();
  // Filled before anything is taken apart, since removal may undo the links and the frame is gone
  // by the time the record is written.
  FrameRemovalRecord removal;
  removal.index = index;
  removal.kind = f->GetKind();
  removal.behindText = f->BehindTextWord();
  removal.prevLink = f->GetPrevLink();
  removal.nextLink = f->GetNextLink();
  // The others keep positions 1 .. n-1.
  MoveToStackEnd(index, true);
  // The layout lets go of the frame's area before its text store goes:
  // a page laid out later must not read the freed text.
  if (FrameLayoutSink* layout = host_ ? host_->Layout() : nullptr) layout->DropFrameItems(index);
  // On false the frame is still in its slot, though it has already moved to the stack end and lost
  // its layout items.
  if (!(full ? f->RemoveFull() : f->RemoveReduced())) return false;
  f->Deselect();
  DestroyFrame(slots_[static_cast<std::size_t>(index)]);
  NoteDeparture(index);
  // a refused record clears the log; the frame is gone either way
  static_cast<void>(WriteTableRecord(kRemovedRecord, &removal, sizeof removal));
  return true;
}

// DeleteFrame takes the frame's RemoveFull path, DropFrame its RemoveReduced path; ReplayUndo uses
// the latter when it takes back an entered frame. Everything else in the removal is shared.
bool CFrameTable::DeleteFrame(std::int32_t index) { return RemoveFrame(index, true); }

bool CFrameTable::DropFrame(std::int32_t index) { return RemoveFrame(index, false); }

bool CFrameTable::ConvertMergeFieldToLayoutBox(std::int32_t index) {
  auto* merge = dynamic_cast<CMergeFieldFrame*>(GetFrame(index));
  if (!merge) return false;
  auto box = std::unique_ptr<CLayoutBoxFrame>(new (std::nothrow) CLayoutBoxFrame());
  if (!box) return false;
  box->table_ = this;
  // Both early returns come before the slot is touched, so on failure the merge field stays as it
  // was and the half-built box is simply freed.
  if (!box->CreateText()) return false;
  box->CopyAttributes(*merge);
  // Set after CopyAttributes, whose source is a merge field, so that the box ends up with its own
  // kind.
  box->SetKind(CFrameBase::kLayoutBox);
  box->layout_ = merge->layout_;
  box->ownDecoration_.first = merge->ownDecoration_.first;
  box->ownDecoration_.second = merge->ownDecoration_.second;
  box->ownDecoration_.third = merge->ownDecoration_.third;
  box->SetOlderLineSettings(merge->GetOlderLineSettings());
  box->SetChainFitMode(merge->GetChainFitMode());
  // The chain and the selection stay with the slot.
  box->prev_ = merge->prev_;
  box->next_ = merge->next_;
  box->selected_ = merge->selected_;
  // The slot is looked up while merge still exists; DestroyFrame on the next line frees it and the
  // pointer must not be used after that. The slot's serial is not changed, so the converted frame
  // goes on under the same one.
  std::unique_ptr<CFrameBase>& slot = slots_[static_cast<std::size_t>(merge->Index())];
  DestroyFrame(slot);
  slot = std::move(box);
  return true;
}

void CFrameTable::ResetFrames() {
  for (auto& frame : slots_) {
    if (frame) frame->Reset();
    DestroyFrame(frame);
  }
  slots_.clear();
  serials_.clear();
  // Serials waiting for a replay are dropped with the frames. lastSerial_ is not set back, so a
  // serial noted before the reset does not turn up again on a new frame.
  departed_[0].clear();
  departed_[1].clear();
  selectionCount_ = 0;
  // The figures go with the frames that showed them; without a drawing
  // library there are none, and the manager is left empty either way.
  if (CFigureManager* figures = host_ ? host_->Figures() : nullptr) static_cast<void>(figures->ResetFigures());
}

// ---- what a read meets --------------------------------------------------------------------

void CFrameTable::ResetForRead() {
  // Notes how many frames were in the table before the read. The flags below start at false and
  // are raised again by NoteKindRead as frames come in.
  stackBase_ = TotalFrameCount();
  hasEmbedded_ = hasLayoutBox_ = hasFigure_ = false;
  saveFormatFlag_ = 1;
  if (host_) host_->ForgetItemFrames();
}

void CFrameTable::BindClientItems() {
  if (!host_) return;
  for (const auto& f : slots_) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(f.get());
    // Frames of another class and item numbers the host does not know both end in null and are
    // passed over.
    EmbeddedItemView* item = embed ? host_->EmbeddedItem(embed->ClientItemNumber()) : nullptr;
    if (item) item->BindToFrame(embed->Index());
  }
}

void CFrameTable::NoteKindRead(const CFrameBase& frame) {
  switch (frame.Kind()) {
    case CFrameBase::kEmbeddedObject: hasEmbedded_ = true; break;
    case CFrameBase::kLayoutBox: hasLayoutBox_ = true; break;
    case CFrameBase::kFigure: hasFigure_ = true; break;
    default: break;
  }
}

bool CFrameTable::AllEmbeddedItemsPresent() const {
  for (const auto& f : slots_) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(f.get());
    // Without a host no item can be found, so a single embedded frame makes the answer false; a
    // table with none gives true.
    if (embed && (!host_ || !host_->EmbeddedItem(embed->ClientItemNumber()))) return false;
  }
  return true;
}

std::int32_t CFrameTable::FindOpenEmbeddedItem() const {
  // Open in its server is the one state an in-place or loaded object never has.
  constexpr std::int32_t kOpenState = 2;
  if (!host_) return 0;
  for (const EmbeddedItemView* item : host_->EmbeddedItems()) {
    if (item && item->State() == kOpenState) return kObjectOpenInServer;
  }
  return 0;
}

bool CFrameTable::BuildIndexMap(CFrameIndexMap& map) const {
  map.Clear();
  for (const auto& f : slots_) {
    // Only frames marked as loaded take part. A frame saved as 0 that was entered in slot 4 gives
    // the pair {0, 4}, so Lookup(0) answers 4. When the map cannot grow it is left partly filled
    // and unsorted.
    if (f && (f->transient_ & CFrameBase::kLoadedMark) != 0 && !map.Append(f->savedIndex, f->Index())) return false;
  }
  map.Sort();
  return true;
}

bool CFrameTable::HasFigureData() const {
  const CFigureManager* figures = hasFigure_ && host_ ? host_->Figures() : nullptr;
  return figures && figures->HasData();
}

// ---- names -------------------------------------------------------------------------------

bool CFrameTable::IsFrameNameFree(std::u16string_view name, std::int32_t kind) const {
  // Tested first because SameName looks only at the leading characters and would compare a name
  // that is too long by its beginning. An empty name is always free, so many frames may go
  // unnamed.
  if (name.size() > FrameAttributes::kNameLength) return false;
  if (name.empty()) return true;
  std::int32_t found = -1;
  return !FindFrameByName(kind, name, found);
}

bool CFrameTable::SetFrameName(std::int32_t index, std::u16string_view name) {
  CFrameBase* f = GetFrame(index);
  if (!f || name.size() > FrameAttributes::kNameLength) return false;
  // An empty name is accepted but the frame keeps the one it has.
  if (name.empty()) return true;
  for (const auto& other : slots_) {
    // The frame itself is left out of the search, so giving it its present name succeeds.
    if (other && other.get() != f && other->Kind() == f->Kind() && SameName(other->Name(), name)) return false;
  }
  f->SetName(name);
  return true;
}

// ---- stacking and layer ------------------------------------------------------------------

void CFrameTable::MoveToStackPosition(std::int32_t index, std::int32_t n) {
  CFrameBase* f = GetFrame(index);
  if (!f || f->stack_ == n) return;
  const std::int32_t o = f->stack_;
  const StackRecord record{f->Index(), 0, o};
  // Recorded before the change, with the old position in the third field: that is where a replay
  // moves the frame back to.
  static_cast<void>(WriteTableRecord(kStackMoveRecord, &record, sizeof record));  // the move is made either way
  f->stack_ = n;
  for (const auto& other : slots_) {
    if (!other || other.get() == f) continue;
    std::int32_t& j = other->stack_;
    // The frames between the two positions close the gap. With A1 B2 C3 D4, moving A to 3 takes B
    // to 1 and C to 2, and D stays; moving D to 2 instead takes B to 3 and C to 4. Positions thus
    // stay free of duplicates as long as n is one already in use.
    if (o < n && o < j && j <= n) {
      --j;
    } else if (n < o && n <= j && j < o) {
      ++j;
    }
  }
}

void CFrameTable::SwapStackPositions(std::int32_t index, std::int32_t other) {
  CFrameBase* a = GetFrame(index);
  CFrameBase* b = GetFrame(other);
  if (!a || !b) return;
  // A swap is its own reverse, so the two indices are enough and no positions are kept.
  const StackRecord record{a->Index(), b->Index(), 0};
  static_cast<void>(WriteTableRecord(kSwapRecord, &record, sizeof record));  // the swap is made either way
  std::swap(a->stack_, b->stack_);
}

bool CFrameTable::SetInFrontOfText(std::int32_t index) {
  CFrameBase* f = GetFrame(index);
  if (!f) return false;
  f->SetTextLayer(false);
  return true;
}

bool CFrameTable::SetBehindText(std::int32_t index) {
  CFrameBase* f = GetFrame(index);
  if (!f) return false;
  f->SetTextLayer(true);
  return true;
}

// ---- links ---------------------------------------------------------------------------------

bool CFrameTable::LinkFrames(std::int32_t a, std::int32_t b) {
  CFrameBase* first = GetFrame(a);
  CFrameBase* second = GetFrame(b);
  if (!first || !second) return false;
  // Only the two ends that meet are set, so whole chains can be joined: with 1, 2 and 5, 6 the
  // call (2, 5) gives 1, 2, 5, 6. Index() keeps a flag in the argument out of the stored links.
  first->SetNextLink(second->Index());
  second->SetPrevLink(first->Index());
  return true;
}

bool CFrameTable::SplitLink(std::int32_t a) {
  CFrameBase* f = GetFrame(a);
  // The cut is made in front of the frame, which becomes the head of the rest: splitting 1, 2, 3
  // at 2 leaves 1 alone and 2, 3 linked. A frame that is already a head has nothing to cut.
  if (!f || f->GetPrevLink() < 0) return false;
  if (CFrameBase* prev = GetFrame(f->GetPrevLink())) prev->SetNextLink(-1);
  f->SetPrevLink(-1);
  return true;
}

bool CFrameTable::ReleaseLink(std::int32_t a) {
  CFrameBase* f = GetFrame(a);
  if (!f) return true;
  const std::int32_t p = f->GetPrevLink();
  const std::int32_t n = f->GetNextLink();
  // The neighbours are joined round the frame: releasing 2 from 1, 2, 3 leaves 1, 3. At an end one
  // of p and n is -1, and passing it on makes the remaining neighbour the new head or tail.
  if (CFrameBase* prev = p >= 0 ? GetFrame(p) : nullptr) prev->SetNextLink(n);
  if (CFrameBase* next = n >= 0 ? GetFrame(n) : nullptr) next->SetPrevLink(p);
  f->SetPrevLink(-1);
  f->SetNextLink(-1);
  return true;
}

void CFrameTable::SetPrevLink(std::int32_t index, std::int32_t link) {
  if (CFrameBase* f = GetFrame(index)) f->SetPrevLink(link);
}

void CFrameTable::SetNextLink(std::int32_t index, std::int32_t link) {
  if (CFrameBase* f = GetFrame(index)) f->SetNextLink(link);
}

// ---- selection -----------------------------------------------------------------------------

void CFrameTable::SelectFrame(std::int32_t index) {
  if (CFrameBase* f = GetFrame(index)) f->Select();
}

void CFrameTable::DeselectFrame(std::int32_t index) {
  if (CFrameBase* f = GetFrame(index)) f->Deselect();
}

bool CFrameTable::IsFrameSelected(std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  if (!f) return false;
  // With the filter off every existing frame counts as selected, so NextSelectedFrame then walks
  // all of them.
  return selectionFilter_ ? f->IsSelected() : true;
}

bool CFrameTable::NextSelectedFrame(std::int32_t& index, CFrameBase*& frame) const {
  // The search starts after index, so a walk begins with -1 and passes the same variable back each
  // time. At the end index is FrameCount() and a further call finds nothing either.
  for (std::int32_t i = std::max(index + 1, 0); i < FrameCount(); ++i) {
    if (!IsFrameSelected(i)) continue;
    index = i;
    frame = GetFrame(i);
    return true;
  }
  index = FrameCount();
  frame = nullptr;
  return false;
}

void CFrameTable::ClearTransientFlags(std::uint32_t bits) {
  for (const auto& f : slots_) {
    if (f) f->transient_ &= ~bits;
  }
}

void CFrameTable::MarkCutChains(const std::vector<std::int32_t>& cut) {
  // Marks of an earlier call go first, so RelayoutMarkedFrames sees only the chains of this cut.
  ClearTransientFlags(CFrameBase::kRelayoutMark);
  const auto isCut = [&](std::int32_t at) { return std::find(cut.begin(), cut.end(), at) != cut.end(); };
  for (std::int32_t index : cut) {
    if (!IsLinked(index)) continue;
    std::int32_t at = index;
    GetHeadLink(at);
    for (std::int32_t steps = 0; steps < FrameCount(); ++steps) {
      // The walk starts at the head and marks the first frame that stays. Cutting 1 from 1, 2, 3
      // marks 2; cutting 2 marks 1; cutting the whole chain marks none. Two cut frames of one
      // chain reach the same frame, which does no harm.
      if (!isCut(at)) {
        GetFrame(at)->transient_ |= CFrameBase::kRelayoutMark;
        break;
      }
      if (!StepToNextLink(at)) break;
    }
  }
}

void CFrameTable::RelayoutMarkedFrames() {
  FrameLayoutSink* layout = host_ ? host_->Layout() : nullptr;
  for (const auto& f : slots_) {
    if (!f || (f->transient_ & CFrameBase::kRelayoutMark) == 0) continue;
    // Cleared before the call, so a mark set during the relayout is not wiped, and cleared even
    // when there is no layout to call.
    f->transient_ &= ~CFrameBase::kRelayoutMark;
    if (layout) layout->RelayoutFrame(static_cast<std::uint32_t>(f->Index()));
  }
}

bool CFrameTable::GetLaidOutTextExtent(std::int32_t index, std::int32_t& width, std::int32_t& height) const {
  const FrameLayoutSink* layout = host_ ? host_->Layout() : nullptr;
  const CFrameBase* f = GetFrame(index);
  return layout && f && layout->GetFrameTextExtent(static_cast<std::int32_t>(f->Index()), width, height);
}

void CFrameTable::RelayoutFrame(std::int32_t index) const {
  FrameLayoutSink* layout = host_ ? host_->Layout() : nullptr;
  const CFrameBase* f = GetFrame(index);
  if (layout && f) layout->RelayoutFrame(static_cast<std::uint32_t>(f->Index()));
}

// ---- placement ---------------------------------------------------------------------------

void CFrameTable::PlaceFrame(std::int32_t mode, std::int32_t key, std::int32_t index,
                             const platform::WindowPoint& origin, const platform::WindowRect& bounds,
                             std::int32_t placementArea) {
  CFrameBase* f = GetFrame(index);
  if (!f) return;
  // Area and rectangle are stored before Place runs, so GetPlacement already gives the new values
  // if it is asked from there.
  f->placementArea_ = placementArea;
  f->placed_ = bounds;
  f->Place(mode, key, origin, bounds);
}

void CFrameTable::UnplaceFrame(std::int32_t index) {
  // Negative indices are turned away here because GetFrame would strip bit 31 and could reach a
  // real frame.
  CFrameBase* f = index < 0 ? nullptr : GetFrame(index);
  if (!f) return;
  // This value alone marks the frame as unplaced: GetPlacement tests it and then leaves the old
  // rectangle unread.
  f->placementArea_ = -1;
  f->Unplace();
}

void CFrameTable::SetFrameDirection(std::int32_t index, std::int32_t direction) {
  CFrameBase* f = GetFrame(index);
  if (!f) return;
  ++suppress_;
  const std::int32_t old = f->direction_;
  f->direction_ = direction;
  // -1 stands for no direction. Going from -1 to 1 only stores the value, while 0 to 1 also calls
  // DirectionChanged; recording is off during that call, so what it changes leaves no table
  // records.
  if (old != -1 && direction != -1 && old != direction) f->DirectionChanged(direction);
  --suppress_;
}

bool CFrameTable::GetPlacement(std::int32_t index, Placement& out) const {
  const CFrameBase* f = GetFrame(index);
  if (!f || f->placementArea_ < 0) return false;
  out = {f->placementArea_, f->placed_.left, f->placed_.top, f->placed_.right, f->placed_.bottom};
  return true;
}

// ---- range operations -----------------------------------------------------------------------

bool CFrameTable::TravelsWithRange(std::int32_t index, std::int32_t operation) const {
  // An empty slot reads as type 0 and so passes for operations 0 to 7. Type 1 passes for operation
  // 3 but not for 5; other types pass only for 4 and 7.
  const std::int32_t t = GetPlacementType(index);
  switch (operation) {
    case 0:
    case 1:
    case 5: return t == 0;
    case 2:
    case 3:
    case 6: return t == 0 || t == 1;
    case 4:
    case 7: return true;
    default: return false;
  }
}

// ---- undo replay -------------------------------------------------------------------------------

bool CFrameTable::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  const bool first = type >= undo::kFrameFirst && type <= undo::kFrameLast;
  const bool second = type >= undo::kFrameSecondFirst && type <= undo::kFrameSecondLast;
  // False here means the type is not one of the frames'. Below, false means the replay failed.
  if (!first && !second) return false;
  switch (type) {
    case kRemovedRecord: {
      FrameRemovalRecord removal;
      // A record of no kind, or for a slot that is taken, restores nothing.
      if (!PopRecord(log, &removal, sizeof removal) || removal.index < 0 ||
          removal.kind < CFrameBase::kEmbeddedObject || removal.kind > CFrameBase::kFigure ||
          IsValidIndex(removal.index)) {
        return CFrameBase::DropDamaged(log);
      }
      // The opposite record comes first, so that a replay in the other direction can take the
      // frame out again.
      if (!WriteTableRecord(kEnteredRecord, &removal.index, sizeof removal.index)) return false;
      std::unique_ptr<CFrameBase> frame = CreateFrame(removal.kind);
      // A failed replay clears the log, the record 44 just written with it.
      if (!frame || !PutFrameAt(removal.index, std::move(frame))) return false;
      CFrameBase& f = *GetFrame(removal.index);
      if (f.IsLinkable()) {
        f.prev_ = removal.prevLink;
        f.next_ = removal.nextLink;
      }
      f.behind_ = removal.behindText;
      // The count includes the restored frame, so it returns on top, the same place RemoveFrame
      // had moved it to before it went.
      f.stack_ = TotalFrameCount();
      if (removal.prevLink != -1 || removal.nextLink != -1) {
        return log.AddChangedFrame(static_cast<std::uint32_t>(removal.index));
      }
      return true;
    }
    case kEnteredRecord: {
      std::int32_t index = -1;
      if (!PopRecord(log, &index, sizeof index)) return CFrameBase::DropDamaged(log);
      const CFrameBase* f = index < 0 ? nullptr : GetFrame(index);
      // The frame may already be gone; then there is nothing to take back and the replay goes on.
      if (!f) return true;
      return DropFrame(index);  // the layout lets go of its items first
    }
    case kSwapRecord: {
      StackRecord record;
      if (!PopRecord(log, &record, sizeof record)) return CFrameBase::DropDamaged(log);
      // The call writes a swap record of its own, which serves the opposite direction.
      SwapStackPositions(record.index, record.second);
      return true;
    }
    case kStackMoveRecord: {
      StackRecord record;
      if (!PopRecord(log, &record, sizeof record)) return CFrameBase::DropDamaged(log);
      // Undoing a move from 1 to 3 finds 1 in the third field. The call moves the frame back and
      // records 3, ready for the redo.
      MoveToStackPosition(record.index, record.third);
      return true;
    }
    case kFigureManagerFirst:
    case kFigureManagerLast:
      // The figure manager's records: it keeps no figure data of its own yet.
      static_cast<void>(log.DropRecordData());  // only the count of entries dropped
      return true;
    default: {
      std::int32_t index = -1;
      // These records come in two parts: the frame's index on top, then data that the frame reads
      // itself. Both must leave the log, which is why the data is dropped when the frame is not
      // there.
      if (!PopRecord(log, &index, sizeof index)) return CFrameBase::DropDamaged(log);
      CFrameBase* f = index < 0 ? nullptr : GetFrame(index);
      if (!f) {
        static_cast<void>(log.DropRecordData());  // a record for a frame that is gone has no effect
        return true;
      }
      return f->ReplayUndo(log, type);
    }
  }
}

}  // namespace mavo::ovmavo
