#pragma once
// Replay of the view records of the undo log (view settings, the footnote
// part of a pane, display switches, pane links, outline levels).

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace mavo::ovmavo {

class CUndoManager;

inline constexpr std::uint32_t kViewSettingsRecordSize = 680;  // type 75
inline constexpr std::uint32_t kViewItemStateSize = 12;        // type 88
inline constexpr std::uint32_t kViewSwitchSize = 4;            // type 92
inline constexpr std::uint32_t kPaneLinkSize = 16;             // type 93
inline constexpr std::uint32_t kViewScrollSize = 4;            // types 104, 105

// What the view records put back; the control implements it over its panes.
class ViewUndoTarget {
 public:
  virtual ~ViewUndoTarget() = default;
  // The footnote part of the pane a window names (the pane's window or one
  // inside it, as its sheet): whether it is shown and its height. False when
  // no open pane holds that window.
  [[nodiscard]] virtual bool GetFootnotePart(std::uint32_t window, bool& shown, std::int32_t& height) = 0;
  // Rebuilds that pane's view from the two values.
  virtual void SetFootnotePart(std::uint32_t window, bool shown, std::int32_t height) = 0;
  // The outline level every pane shows, and the setting after it (the
  // contents filter).
  [[nodiscard]] virtual std::int32_t RankDisplayLevel() = 0;
  virtual void SetRankDisplayLevel(std::int32_t level) = 0;
  [[nodiscard]] virtual std::int32_t PickOutContents() = 0;
  virtual void SetPickOutContents(std::int32_t value) = 0;
  virtual void SetStatusFlag(std::uint32_t flag, bool on) = 0;
};

// Writes a view record of little-endian words; a lost record costs the undo
// of a view change, never the change.
void RecordViewWords(CUndoManager& log, std::uint32_t type, std::initializer_list<std::uint32_t> words);

// Types 75, 76, 88, 92, 93, 104 and 105; false for any other type or a
// record that cannot be read. Without a target the records are only taken off.
[[nodiscard]] bool ReplayViewUndo(CUndoManager& log, std::uint32_t type, ViewUndoTarget* target);

}  // namespace mavo::ovmavo
