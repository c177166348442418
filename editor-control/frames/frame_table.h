#pragma once
// The document's list of frames, as far as the text store needs it so far:
// the replay of frame records 43-59 and 118-120, and for each text frame
// its id, the text store linked to it, its size and its text settings.

#include <cstdint>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"

namespace mavo::ovmavo {

class CUndoManager;

class CFrameTable {
 public:
  static constexpr std::uint16_t kNoTextStore = 0xFFFF;

  struct TextFrame {
    std::int32_t id = -1;
    std::uint16_t textStore = kNoTextStore;
    std::int32_t width = 0;
    std::int32_t height = 0;
    FrameTextLayoutRecord settings{};
  };

  bool ReplayUndo(CUndoManager& log, std::uint32_t type);

  // Adds or replaces the frame with the same id; false for a negative id.
  bool AddTextFrame(const TextFrame& frame);
  bool HasFrame(std::int32_t id) const { return Find(id) != nullptr; }
  // The number of the store linked to the frame; kNoTextStore when the id
  // names no frame.
  std::uint16_t GetTextLinkId(std::int32_t id) const;
  // False when the id names no frame.
  bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const;
  // Null when the id names no frame.
  const FrameTextLayoutRecord* GetFrameSettings(std::int32_t id) const;

 private:
  const TextFrame* Find(std::int32_t id) const;

  std::vector<TextFrame> frames_;
};

}  // namespace mavo::ovmavo
