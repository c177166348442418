/*
 * Replays view records from the undo log. ReplayViewUndo picks a handler by record type; the
 * handler pops the record's data, applies the old value to the target and records the value it
 * replaced under the same type, so that replaying the new record reverses the step. Types without
 * a handler of their own have their data popped or dropped and change nothing in the view.
 */
#include "editor-control/rendering/view_undo.h"

#include <array>
#include <vector>

#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// The contents filter off (-1) is what status flag 53 tells the host.
constexpr std::uint32_t kContentsFilterOffFlag = 53;
constexpr std::int32_t kContentsFilterOff = -1;

// Takes the data off the log and discards it; false if fewer bytes came than asked for.
bool PopSized(CUndoManager& log, std::uint32_t size) {
  std::vector<std::uint8_t> data(size);
  return log.PopRecordData(data.data(), size) == size;
}

// Reads N little-endian words, so 12 bytes for three. On a short record it fails and leaves words
// untouched.
template <std::size_t N>
bool PopWords(CUndoManager& log, std::array<std::uint32_t, N>& words) {
  std::array<std::uint8_t, N * 4> data{};
  if (log.PopRecordData(data.data(), data.size()) != data.size()) return false;
  for (std::size_t i = 0; i < N; ++i) words[i] = GetLE32(data.data() + i * 4);
  return true;
}

// The words are the part, its shown flag and its height. They are popped before the target is
// checked, so the log moves past the record even when nothing can be restored.
bool ReplayFootnotePart(CUndoManager& log, ViewUndoTarget* target) {
  std::array<std::uint32_t, 3> r{};
  if (!PopWords(log, r)) return false;
  bool shown = false;
  std::int32_t height = 0;
  // A pane closed since the record has nothing to put back.
  if (!target || !target->GetFootnotePart(r[0], shown, height)) return true;
  // A part with height 0 is set as not shown, whatever its flag says.
  target->SetFootnotePart(r[0], r[1] != 0 && r[2] != 0, static_cast<std::int32_t>(r[2]));
  RecordViewWords(log, undo::kViewItemState, {r[0], shown ? 1u : 0u, static_cast<std::uint32_t>(height)});
  return true;
}

bool ReplayRankLevel(CUndoManager& log, ViewUndoTarget* target) {
  std::array<std::uint32_t, 1> r{};
  if (!PopWords(log, r)) return false;
  if (!target) return true;
  // Read before the set below, which would otherwise overwrite the value to be recorded.
  const std::int32_t previous = target->RankDisplayLevel();
  target->SetRankDisplayLevel(static_cast<std::int32_t>(r[0]));
  RecordViewWords(log, undo::kViewScroll104, {static_cast<std::uint32_t>(previous)});
  return true;
}

bool ReplayContentsFilter(CUndoManager& log, ViewUndoTarget* target) {
  std::array<std::uint32_t, 1> r{};
  if (!PopWords(log, r)) return false;
  if (!target) return true;
  const auto value = static_cast<std::int32_t>(r[0]);
  const std::int32_t previous = target->PickOutContents();
  target->SetPickOutContents(value);
  // The flag is set along with the value so that the two agree. A filter of -1 is stored as
  // 0xFFFFFFFF and becomes -1 again through the cast, which turns the flag on.
  target->SetStatusFlag(kContentsFilterOffFlag, value == kContentsFilterOff);
  RecordViewWords(log, undo::kViewScroll105, {static_cast<std::uint32_t>(previous)});
  return true;
}

}  // namespace

// Writes the words in the layout PopWords reads, four bytes each, so a record's word count must
// match its handler's.
void RecordViewWords(CUndoManager& log, std::uint32_t type, std::initializer_list<std::uint32_t> words) {
  std::vector<std::uint8_t> data(words.size() * 4);
  std::size_t at = 0;
  for (const std::uint32_t w : words) {
    PutLE32(data.data() + at, w);
    at += 4;
  }
  // a view change the log cannot keep is not undone, as with a full log
  static_cast<void>(log.Record(type, data.data(), data.size()));
}

// False means an unknown type or a record shorter than expected; a null target is not a failure.
bool ReplayViewUndo(CUndoManager& log, std::uint32_t type, ViewUndoTarget* target) {
  switch (type) {
    case undo::kViewSettings: return PopSized(log, kViewSettingsRecordSize);
    case undo::kViewItemState: return ReplayFootnotePart(log, target);
    case undo::kViewSwitch: return PopSized(log, kViewSwitchSize);
    case undo::kPaneLink: return PopSized(log, kPaneLinkSize);
    case undo::kViewScroll104: return ReplayRankLevel(log, target);
    case undo::kViewScroll105: return ReplayContentsFilter(log, target);
    // the view keeps nothing of this record; its entries are only skipped
    case undo::kView76: static_cast<void>(log.DropRecordData()); return true;
    default: return false;
  }
}

}  // namespace mavo::ovmavo
