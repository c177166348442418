#pragma once
// A layout box's or merge field's text layout changed as one undoable step:
// a working copy taken from the frame, written back only when the new
// layout leaves room for text in the frame. Owned by the frame style object.

#include <cstdint>

#include "editor-control/attributes/frame_text_layout_record.h"

namespace mavo::ovmavo {

class CFrameController;

class CFrameTextLayoutEditor {
 public:
  CFrameTextLayoutEditor(CFrameController& controller, std::int32_t index);
  // The controller of the moment: a script may keep the editor's owner
  // longer than one controller lives.
  void Rebind(CFrameController& controller) { controller_ = &controller; }

  // The frame's text layout copied into the working copy; null for a frame
  // that has none (or is gone).
  FrameTextLayout* GetWorkingCopy();
  FrameTextLayout& Working() { return working_; }
  // The frame's size in hundredths of a millimetre; false when it is gone.
  [[nodiscard]] bool GetFrameSize(std::int32_t& width, std::int32_t& height) const;
  [[nodiscard]] std::int32_t Index() const { return index_; }
  // Writes the working copy into the frame and lays its chain out again.
  // Refused (nothing written, no undo record) when the frame is gone, when
  // check is set and a layout box's chain already cuts its text, or when
  // the working layout leaves the frame no room for text.
  [[nodiscard]] bool Apply(bool check);

 private:
  CFrameController* controller_;
  std::int32_t index_;
  FrameTextLayout working_{};
};

// Whether a text layout leaves room for text in a frame of that size.
[[nodiscard]] bool TextLayoutFits(const FrameTextLayout& layout, std::int32_t width, std::int32_t height);

}  // namespace mavo::ovmavo
