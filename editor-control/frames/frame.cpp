/*
 * Holds one frame's attributes, chain links, text layer, selection and decoration, and keeps their
 * changes undoable. Setters such as SetOffsets leave early when nothing changes, then have
 * RecordUndo save the present value, and only then store the new one. ReplayUndo takes a saved
 * value off the log, records the present one under the same type and puts the saved one in place,
 * so undo and redo run through the same code. The table supplies the log, and its host the layout
 * and the outline library; a frame without a table still takes changes but records none.
 */
#include "editor-control/frames/frame.h"

#include <algorithm>
#include <cstring>

#include "editor-control/frames/frame_table.h"
#include "editor-control/model/frame_layout_sink.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {
constexpr std::uint32_t kPrevLinkRecord = 45;
constexpr std::uint32_t kNextLinkRecord = 46;
constexpr std::uint32_t kTextLayerRecord = 49;
constexpr std::uint32_t kAttributesRecord = 50;
constexpr std::uint32_t kDecorationRecord = 53;
// A placement whose change makes the layout drop and place the frame again.
constexpr std::int16_t kReplacedPlacement = 2;
constexpr std::int32_t kBorderZone = 100;

// The span looks straight at the value's memory without copying, so it must be used while the
// value lives and before it changes.
template <class T>
std::span<const std::uint8_t> Bytes(const T& value) {
  return {reinterpret_cast<const std::uint8_t*>(&value), sizeof value};
}
}  // namespace

// The stored name has no terminator when it fills all kNameLength characters, so the search stops
// there. The view points into attrs_ and follows later changes to it.
std::u16string_view CFrameBase::Name() const {
  const auto end = std::find(attrs_.name.begin(), attrs_.name.begin() + FrameAttributes::kNameLength, u'\0');
  return {attrs_.name.data(), static_cast<std::size_t>(end - attrs_.name.begin())};
}

void CFrameBase::GetName(std::span<char16_t, FrameAttributes::kNameLength + 1> out) const {
  // The buffer has one character more than the longest name, so filling it with zeros first leaves
  // a terminator in every case.
  std::fill(out.begin(), out.end(), u'\0');
  const std::u16string_view name = Name();
  std::copy(name.begin(), name.end(), out.begin());
}

void CFrameBase::SetName(std::u16string_view name) {
  // Cutting before the comparison means an overlong name that shortens to the present one leaves
  // no undo record.
  name = name.substr(0, FrameAttributes::kNameLength);
  if (name == Name()) return;
  static_cast<void>(RecordUndo(kAttributesRecord));  // the name changes even when the log refuses
  // Clearing the whole array keeps the tail of a longer old name from showing behind a shorter new
  // one.
  attrs_.name.fill(u'\0');
  std::copy(name.begin(), name.end(), attrs_.name.begin());
}

void CFrameBase::SetAlignments(std::int16_t h, std::int16_t v) {
  if (attrs_.hAlign == h && attrs_.vAlign == v) return;
  static_cast<void>(RecordUndo(kAttributesRecord));  // setters keep the change either way
  attrs_.hAlign = h;
  attrs_.vAlign = v;
}

void CFrameBase::SetOffsets(std::int32_t h, std::int32_t v) {
  if (attrs_.hOffset == h && attrs_.vOffset == v) return;
  // The record holds the whole attribute block as it stands, so it must be written before the
  // assignments, and one record covers both offsets.
  static_cast<void>(RecordUndo(kAttributesRecord));  // setters keep the change either way
  attrs_.hOffset = h;
  attrs_.vOffset = v;
}

void CFrameBase::SetWidth(std::int32_t v) {
  if (attrs_.width == v) return;
  SetField(&FrameAttributes::width, v);
  SizeChanged();
}

void CFrameBase::SetHeight(std::int32_t v) {
  if (attrs_.height == v) return;
  SetField(&FrameAttributes::height, v);
  SizeChanged();
}

void CFrameBase::SetSize(std::int32_t w, std::int32_t h) {
  if (attrs_.width == w && attrs_.height == h) return;
  static_cast<void>(RecordUndo(kAttributesRecord));  // setters keep the change either way
  attrs_.width = w;
  attrs_.height = h;
  SizeChanged();
}

void CFrameBase::SetTextLayer(bool behind) {
  const std::int16_t word = behind ? 1 : 0;
  if (behind_ == word) return;
  static_cast<void>(RecordUndo(kTextLayerRecord));  // the layer changes either way
  behind_ = word;
}

// Takes over the other frame's attributes, index, stacking and layer, but this frame keeps its own
// name and print flag. Links, selection and decoration are not touched, and no undo record is
// written.
void CFrameBase::CopyAttributes(const CFrameBase& from) {
  const auto name = attrs_.name;
  const std::int32_t print = attrs_.printFlag;
  attrs_ = from.attrs_;
  attrs_.name = name;
  attrs_.printFlag = print;
  index_ = from.index_;
  stack_ = from.stack_;
  behind_ = from.behind_;
  transient_ = from.transient_;
}

// A frame that is not linkable ignores the call without reporting it.
void CFrameBase::SetPrevLink(std::int32_t link) {
  if (!linkable_ || prev_ == link) return;
  static_cast<void>(RecordUndo(kPrevLinkRecord));  // the link changes either way
  prev_ = link;
}

void CFrameBase::SetNextLink(std::int32_t link) {
  if (!linkable_ || next_ == link) return;
  static_cast<void>(RecordUndo(kNextLinkRecord));  // the link changes either way
  next_ = link;
}

// The table's count moves only when the flag changes, so selecting a frame twice still counts it
// once and Deselect can take back exactly that one.
void CFrameBase::Select() {
  if (selected_) return;
  selected_ = true;
  if (table_) ++table_->selectionCount_;
}

void CFrameBase::Deselect() {
  if (!selected_) return;
  selected_ = false;
  if (table_) --table_->selectionCount_;
}

void CFrameBase::SizeChanged() { DiscardDecorationShapes(); }

// Built outlines are handed back to the host's library before their slots are zeroed, so no slot
// goes on naming a deleted outline.
void CFrameBase::DiscardDecorationShapes() {
  if (!decoration_) return;
  FrameOutlineLibrary* outlines = table_ && table_->Host() ? table_->Host()->Outlines() : nullptr;
  for (FrameDecoration::Outline* slot : {&decoration_->outer, &decoration_->textArea, &decoration_->secondOuter}) {
    if (outlines && FrameDecoration::IsBuilt(*slot)) outlines->DeleteOutline(*slot);
    slot->fill(0);
  }
}

// ---- undo -------------------------------------------------------------------------

CUndoManager* CFrameBase::RecordingLog() const {
  // A negative index means no record, since the index is what a record names its frame by.
  return index_ < 0 || !table_ ? nullptr : table_->RecordingLog();
}

// True means either that the record is complete or that there was nothing to record to; false
// means the log refused a block.
bool CFrameBase::WriteRecord(std::uint32_t type, std::initializer_list<std::span<const std::uint8_t>> blocks) const {
  CUndoManager* log = RecordingLog();
  if (!log) return true;
  // A refused write clears the whole log, so nothing partial stays behind.
  for (const auto& block : blocks) {
    if (log->RecordBlock(block.data(), block.size()) != 1) return false;
  }
  // The index goes in after the values and so comes off before them; ReplayUndo expects it to be
  // gone already and starts with the values.
  if (log->RecordBlock(&index_, sizeof index_) != 1 || log->Record(type) != 1) return false;
  if (table_->Host()) table_->Host()->MarkModified();
  return true;
}

// Looking at the length first leaves a block of the wrong size on the log, where DropDamaged can
// discard it.
bool CFrameBase::PopExact(CUndoManager& log, void* out, std::size_t size) {
  if (log.PeekDataLength() != static_cast<std::int32_t>(size)) return false;
  return log.PopRecordData(out, size) == size;
}

// Answers true so that a damaged record is passed over with the frame unchanged, instead of being
// reported as a failed replay.
bool CFrameBase::DropDamaged(CUndoManager& log) {
  static_cast<void>(log.DropRecordData());  // only the count of entries dropped
  return true;
}

bool CFrameBase::RecordUndo(std::uint32_t type) {
  switch (type) {
    case kPrevLinkRecord: return WriteRecord(type, {Bytes(prev_)});
    case kNextLinkRecord: return WriteRecord(type, {Bytes(next_)});
    case kTextLayerRecord: return WriteRecord(type, {Bytes(behind_)});
    case kAttributesRecord: return WriteRecord(type, {Bytes(attrs_)});
    case kDecorationRecord:
      if (!decoration_) return true;
      return WriteRecord(type, {std::span<const std::uint8_t>(decoration_->first),
                                std::span<const std::uint8_t>(decoration_->second),
                                std::span<const std::uint8_t>(decoration_->third)});
    default: return true;
  }
}

// Writes records only and changes nothing in the frame. The decoration is written last, so it is
// the first to come back.
bool CFrameBase::RemoveFull() {
  return RecordUndo(kAttributesRecord) && (!decoration_ || RecordUndo(kDecorationRecord));
}

bool CFrameBase::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  FrameLayoutSink* layout = table_ && table_->Host() ? table_->Host()->Layout() : nullptr;
  switch (type) {
    case kPrevLinkRecord:
    case kNextLinkRecord: {
      std::int32_t link = -1;
      if (!PopExact(log, &link, sizeof link)) return DropDamaged(log);
      // Recording comes between reading the old link and storing it: the opposite record needs the
      // present link, and a refusal leaves the frame as it was.
      if (!RecordUndo(type)) return false;
      (type == kPrevLinkRecord ? prev_ : next_) = link;
      return log.AddChangedFrame(static_cast<std::uint32_t>(index_));
    }
    case kTextLayerRecord: {
      std::int16_t word = 0;
      if (!PopExact(log, &word, sizeof word)) return DropDamaged(log);
      if (!RecordUndo(type)) return false;
      const bool changed = word != behind_;
      behind_ = word;
      if (changed && layout) layout->RelayoutFrame(static_cast<std::uint32_t>(index_));
      return true;
    }
    case kAttributesRecord: {
      FrameAttributes old;
      if (!PopExact(log, &old, sizeof old)) return DropDamaged(log);
      if (!RecordUndo(type)) return false;
      // Both comparisons need the old and the present attributes, so they come before the
      // assignment. A placement going from 2 to 0 or from 0 to 2 drops the frame's items; one
      // going from 0 to 1 does not.
      const bool replaced = old.placementType == kReplacedPlacement || attrs_.placementType == kReplacedPlacement;
      const bool resized = old.width != attrs_.width || old.height != attrs_.height;
      attrs_ = old;
      if (replaced && layout) layout->DropFrameItems(index_);
      if (resized) transient_ |= kSizeChangedByUndo;
      DiscardDecorationShapes();
      return true;
    }
    case kDecorationRecord: {
      if (!decoration_) return DropDamaged(log);
      FrameDecoration old = *decoration_;
      // RecordUndo writes first, second, third, so they are popped in reverse. They land in a
      // copy, which keeps a damaged record from half changing the live decoration.
      if (!PopExact(log, old.third.data(), old.third.size()) || !PopExact(log, old.second.data(), old.second.size()) ||
          !PopExact(log, old.first.data(), old.first.size())) {
        return DropDamaged(log);
      }
      if (!RecordUndo(type)) return false;
      DiscardDecorationShapes();
      // Only these three parts are copied back; the copy's outline slots still name outlines that
      // were just discarded.
      decoration_->first = old.first;
      decoration_->second = old.second;
      decoration_->third = old.third;
      if (layout) layout->RelayoutFrame(static_cast<std::uint32_t>(index_));
      return true;
    }
    default:
      // A record of this range the frame does not keep: its data goes.
      static_cast<void>(log.DropRecordData());  // only the count of entries dropped
      return true;
  }
}

// ---- wrap and hit tests ---------------------------------------------------------------

bool CFrameBase::IsOnBorder(const platform::WindowPoint& p) const {
  // The point is measured from the frame's own corner, and points outside the frame count as
  // border too. With a width of 1000, x values of 99 and 900 are on the border, 100 and 899 are
  // not. A frame no more than 200 wide or high is all border.
  return p.x < kBorderZone || p.y < kBorderZone || p.x >= attrs_.width - kBorderZone ||
         p.y >= attrs_.height - kBorderZone;
}

}  // namespace mavo::ovmavo
