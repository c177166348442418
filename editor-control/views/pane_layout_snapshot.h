#pragma once
// The pane layout as the undo log keeps it before a split or a bar move:
// every pane's and resize bar's rectangle (control client coordinates) and
// the panes' link neighbours as the middle points of the linked panes.
// Lives on the stack of the operation that takes it.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CTileManager;
class CUndoManager;

inline constexpr std::uint32_t kLayoutHeaderSize = 24;
inline constexpr std::uint32_t kLayoutPaneRecordSize = 36;
inline constexpr std::uint32_t kLayoutBarRecordSize = 20;
// A link neighbour that is not there.
inline constexpr std::uint32_t kNoLinkPoint = 0xFFFFFFFFu;

class CPaneLayoutSnapshot {
 public:
  struct PaneRecord {
    std::uint32_t window = 0;  // identity at capture time
    platform::WindowRect rect;
    // Previous and next in chain 0, then in chain 1; packed middles (y high, x low).
    std::uint32_t links[4] = {kNoLinkPoint, kNoLinkPoint, kNoLinkPoint, kNoLinkPoint};
  };
  struct BarRecord {
    std::uint32_t window = 0;
    platform::WindowRect rect;
  };

  // Collapsed bars go first and are not recorded.
  static CPaneLayoutSnapshot Capture(CTileManager& manager);
  // Record 76 in the manager's undo log, after ending the open step when
  // endStep is 1; nothing without a log.
  void Write(CTileManager& manager, int endStep) const;
  // Record 76's data read back (the type already taken); empty (never fits)
  // when it is not whole.
  static CPaneLayoutSnapshot Read(CUndoManager& log);
  // Puts the windows back where the snapshot has them: moves those it names,
  // destroys the others, re-creates the missing panes (relinked at their
  // recorded points) and bars. 0 when it does not fit the current extent or
  // zoom state.
  [[nodiscard]] int Restore(CTileManager& manager);

  std::int32_t zoomed = 0;
  std::int32_t width = -1;
  std::int32_t height = -1;
  std::vector<PaneRecord> panes;
  std::vector<BarRecord> horizontalBars;
  std::vector<BarRecord> verticalBars;
};

// The middle of a window's rectangle (control client coordinates), y in the
// high and x in the low 16 bits.
std::uint32_t PackMiddlePoint(const platform::WindowRect& rect);

// The manager's undo log ready for a layout record: the open step ended
// first when endStep is 1 (not inside a replay); null without a log or when
// ending the step failed.
CUndoManager* LayoutRecordLog(CTileManager& manager, int endStep);

}  // namespace mavo::ovmavo
