#pragma once
// The parts of the control that folders above its core make: its print
// output, its Document, Panes, SystemFile and Memo objects, the replay of each room's undo records, the
// hosts of its layout, frames, figures and caret, of its tile manager, zoom, views, mouse, ruled lines and ruler, the
// container of its embedded objects and the runner of its command table. Whoever makes a control hands it their makers at its creation
// (the class factory, through the factory folder's set), so the core reaches
// them through this table and never through their headers. A control made
// for another one (a print copy, a hidden control for a fragment) takes the
// makers of the control it serves.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

class ControlContainer;
class ControlDocument;
class ControlLayoutHosts;
class KeisenControlSide;
class RulerDocument;
class ControlViewSettings;
class ControlZoom;
class DraftViewHost;
class ControlMouse;
class ControlObject;
class ControlPanes;
class ControlSystemFile;
class CPrintOutput;
class CUndoManager;
class CVantorControl;
class TileManagerHost;

struct ControlPartMakers {
  std::unique_ptr<CPrintOutput> (*printOutput)(CVantorControl& control) = nullptr;
  void (*undoReplay)(CUndoManager& log, CVantorControl& control) = nullptr;
  std::unique_ptr<TileManagerHost> (*tileHost)(CVantorControl& control) = nullptr;
  // The hosts of the layout, the frame list, the figures and the caret.
  std::unique_ptr<ControlLayoutHosts> (*layoutHosts)(CVantorControl& control) = nullptr;
  // The Document object, with the one reference the control holds.
  ControlDocument* (*document)(CVantorControl& control) = nullptr;
  // The Panes object with the control's reference; the SystemFile and Memo
  // objects likewise, made on first use (null when memory fails).
  ControlPanes* (*panes)(CVantorControl& control) = nullptr;
  ControlSystemFile* (*systemFile)(CVantorControl& control) = nullptr;
  ControlObject* (*memo)(CVantorControl& control) = nullptr;
  // The mouse host of the edit view and the sheets.
  std::unique_ptr<ControlMouse> (*mouse)(CVantorControl& control) = nullptr;
  // The view hosts: the zoom, the draft view's and the view settings'.
  std::unique_ptr<ControlZoom> (*zoom)(CVantorControl& control) = nullptr;
  std::unique_ptr<DraftViewHost> (*draft)(CVantorControl& control) = nullptr;
  std::unique_ptr<ControlViewSettings> (*viewSettings)(CVantorControl& control) = nullptr;
  // The ruled-line side of the editing engine and the ruler's document host.
  std::unique_ptr<KeisenControlSide> (*keisenSide)(CVantorControl& control) = nullptr;
  std::unique_ptr<RulerDocument> (*rulerDocument)(CVantorControl& control) = nullptr;
  // The container of the document's embedded objects; null when memory fails.
  std::unique_ptr<ControlContainer> (*container)(CVantorControl& control) = nullptr;
  // Runs the plain arrow command that the row of a ruled-line key names.
  void (*arrowCommand)(CVantorControl& control, std::uint32_t command) = nullptr;
};

}  // namespace mavo::ovmavo
