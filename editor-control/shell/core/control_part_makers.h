#pragma once
// The parts of the control that folders above its core make: its print
// output, the replay of each room's undo records, the host of its tile
// manager, the container of its embedded objects and the runner of its
// command table. Whoever makes a control hands it their makers at its creation
// (the class factory, through the factory folder's set), so the core reaches
// them through this table and never through their headers. A control made
// for another one (a print copy, a hidden control for a fragment) takes the
// makers of the control it serves.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

class ControlContainer;
class CPrintOutput;
class CUndoManager;
class CVantorControl;
class TileManagerHost;

struct ControlPartMakers {
  std::unique_ptr<CPrintOutput> (*printOutput)(CVantorControl& control) = nullptr;
  void (*undoReplay)(CUndoManager& log, CVantorControl& control) = nullptr;
  std::unique_ptr<TileManagerHost> (*tileHost)(CVantorControl& control) = nullptr;
  // The container of the document's embedded objects; null when memory fails.
  std::unique_ptr<ControlContainer> (*container)(CVantorControl& control) = nullptr;
  // Runs the plain arrow command that the row of a ruled-line key names.
  void (*arrowCommand)(CVantorControl& control, std::uint32_t command) = nullptr;
};

}  // namespace mavo::ovmavo
