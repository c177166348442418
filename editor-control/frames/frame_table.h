#pragma once
// The document's list of frames, as far as the text store needs it so far:
// the replay of frame records 43-59 and 118-120, and for each text frame
// its id, the text store linked to it, its size and its text settings.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/textstore/model/model_object.h"

namespace mavo::ovmavo {

class CUndoManager;

class CFrameTable : public CModelObject {
 public:
  CFrameTable() = default;
  // The document model keeps its frame list; a caller of its factory only
  // lets go of it.
  void Destroy() override {}

  static constexpr std::uint16_t kNoTextStore = 0xFFFF;

  struct TextFrame {
    std::int32_t id = -1;
    std::uint16_t textStore = kNoTextStore;
    std::int32_t width = 0;
    std::int32_t height = 0;
    FrameTextLayoutRecord settings{};
  };

  bool ReplayUndo(CUndoManager& log, std::uint32_t type);
  // Empties the list in place: it is handed out and stays the same object.
  void DeleteAllFrames() { frames_.clear(); }
  bool HasFrames() const { return !frames_.empty(); }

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
  // By position in the list, for walks over every frame; null past the end.
  std::size_t GetFrameCount() const { return frames_.size(); }
  const FrameTextLayoutRecord* GetTextLayout(std::size_t index) const;

 private:
  const TextFrame* Find(std::int32_t id) const;

  std::vector<TextFrame> frames_;
};

}  // namespace mavo::ovmavo
