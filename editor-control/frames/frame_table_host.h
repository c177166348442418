#pragma once
// What the frame table asks of the control that holds the document: its undo
// log, its layout, its text stores and the outline library. The control
// implements it; a table without one records nothing and has no stores.

#include <cstdint>
#include <vector>

#include "editor-control/frames/frame_attributes.h"
#include "platform/graphics/gci_library.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class FrameLayoutSink;
class CUndoManager;
class CFigureManager;
class CTextStore;
class EmbeddedItemView;
class FigureDrawingLibrary;

// A decoration's outline as the outline library describes it for drawing:
// kind 1 a closed polygon, 2 a polyline, 3 the ellipse of the parallelogram
// whose first three corners are the points; 0 nothing to draw.
struct OutlineDrawing {
  std::int16_t kind = 0;
  std::vector<platform::WindowPoint> points;
};

// The outline library: the curves of decorated borders. Absent: frames keep
// the rectangle rules.
class FrameOutlineLibrary {
 public:
  // Builds the outline of a decoration over the bounds into the slot;
  // selector 0 the text area, 1 the outer outline, 2 the second one.
  [[nodiscard]] virtual bool CreateOutline(FrameDecoration::Outline& slot, const FrameDecoration& decoration,
                                           const platform::WindowRect& bounds, int selector) = 0;
  virtual void DeleteOutline(FrameDecoration::Outline& slot) = 0;
  // The rectangle clipped by the outline; false when nothing is left.
  [[nodiscard]] virtual bool ClipRect(FrameDecoration::Outline& slot, const platform::WindowRect& rect,
                                      std::uint32_t flags, platform::WindowRect& out) = 0;
  // The outline of a decoration laid on the rectangle, described for drawing
  // on the graphics context; false when the library gives none.
  [[nodiscard]] virtual bool DescribeOutline(const FrameDecoration& decoration, const platform::WindowRect& rect,
                                             platform::GciHandle context, OutlineDrawing& out) = 0;

 protected:
  ~FrameOutlineLibrary() = default;
};

class CFrameTableHost {
 public:
  virtual CUndoManager* UndoLog() = 0;
  virtual FrameLayoutSink* Layout() = 0;
  virtual void MarkModified() = 0;
  // A new empty store for a frame's text; false when none could be made.
  [[nodiscard]] virtual bool CreateFrameTextStore(std::int16_t& number) = 0;
  [[nodiscard]] virtual bool RemoveTextStore(std::int16_t number) = 0;
  // The store of mail-merge field number field (from 1); -1 none.
  [[nodiscard]] virtual std::int16_t MergeFieldStore(std::int32_t field) = 0;
  virtual FrameOutlineLibrary* Outlines() = 0;
  // The client item of container item number; null while it has none.
  virtual EmbeddedItemView* EmbeddedItem(std::int32_t /*number*/) { return nullptr; }
  // The document's embedded items; none without a container.
  virtual std::vector<const EmbeddedItemView*> EmbeddedItems() { return {}; }
  // Every embedded item of the document left without a frame.
  virtual void ForgetItemFrames() {}
  // The store of a number CreateFrameTextStore gave; null when there is none.
  virtual CTextStore* TextStore(std::int16_t /*number*/) { return nullptr; }
  // The text written for a box's store: a save in the previous layout
  // (extended false) writes a converted copy, handed back to TextStoreWritten
  // once written; null when none could be made.
  virtual CTextStore* TextStoreToWrite(std::int16_t number, bool /*extended*/) { return TextStore(number); }
  virtual void TextStoreWritten(CTextStore* /*written*/, std::int16_t /*number*/) {}
  // The document's figure manager; null while there is none.
  virtual CFigureManager* Figures() { return nullptr; }
  // The drawing library; null when the control offers none.
  virtual FigureDrawingLibrary* Drawing() { return nullptr; }
  // The nearest laid-out frame that overlaps the frame below it (direction
  // 0) or above it (1) in its layout list; false when there is none.
  [[nodiscard]] virtual bool FindStackNeighbour(std::int32_t /*frame*/, int /*direction*/, std::int32_t& /*out*/) {
    return false;
  }

 protected:
  ~CFrameTableHost() = default;
};

}  // namespace mavo::ovmavo
