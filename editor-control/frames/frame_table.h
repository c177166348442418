#pragma once
// The document's list of frames, as far as the text store needs it so far:
// the replay of frame records 43-59 and 118-120, and for each text frame
// its id, the text store linked to it, its size and its text settings.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/model/model_parts.h"

namespace mavo::ovmavo {

class CDocumentModel;

class FrameLayoutSink;
class CFontTable;
class CFrame;
class CUndoManager;

class CFrameTable : public ModelFrameList {
 public:
  // The document model keeps its frame list; a caller of its factory only
  // lets go of it.
  void Destroy() override {}

  static constexpr std::uint16_t kNoTextStore = 0xFFFF;
  // Figures are anchored in their column at their own position.
  static constexpr std::int32_t kFigurePlacementMode = 1;

  struct TextFrame {
    std::int32_t id = -1;
    std::uint16_t textStore = kNoTextStore;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // 0 and 1 anchored in the text, 2 anchored to the page.
    std::int32_t mode = 0;
    FrameTextLayoutRecord settings{};
    // How a frame placed as a character stands in its line: 0 as the
    // line's characters, 2 centred, 3 on the base line, others at the top.
    std::int32_t verticalAlignment = 0;
    // Behind the text (the page's second layer).
    bool behindText = false;
    // Non-zero: the frame may reach beyond the body.
    std::int32_t overflow = 0;
    // How far the text around keeps off the frame's sides.
    std::int32_t textMargin = 0;
  };
  // Where the layout put a frame: anchored to the page (2) or in a text area (0).
  struct Placement {
    std::int32_t anchorKind = 0;
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
  };

  [[nodiscard]] bool ReplayUndo(CUndoManager& log, std::uint32_t type);
  // Empties the list in place: it is handed out and stays the same object.
  void DeleteAllFrames() override {
    frames_.clear();
    ResetFrames();
  }
  [[nodiscard]] bool HasFrames() const { return !frames_.empty(); }

  // Adds or replaces the frame with the same id; false for a negative id.
  [[nodiscard]] bool AddTextFrame(const TextFrame& frame);
  [[nodiscard]] bool HasFrame(std::int32_t id) const override { return Find(id) != nullptr; }
  // False when the id names no frame.
  [[nodiscard]] bool RemoveTextFrame(std::int32_t id);
  // The number of the store linked to the frame; kNoTextStore when the id
  // names no frame.
  [[nodiscard]] std::uint16_t GetTextLinkId(std::int32_t id) const override;
  // False when the id names no frame.
  [[nodiscard]] bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const override;
  // 0 when the id names no frame.
  [[nodiscard]] std::int32_t GetFrameMode(std::int32_t id) const;
  // Null when the id names no frame.
  const FrameTextLayoutRecord* GetFrameSettings(std::int32_t id) const override;
  // 0 when the id names no frame.
  [[nodiscard]] std::int32_t GetFrameVerticalAlignment(std::int32_t id) const;
  // The kind of the frame with the id (a text frame without an entry of
  // the list is a layout box); 0 for no frame.
  [[nodiscard]] std::int32_t GetFrameKindById(std::int32_t id) const;
  // The order number the frames of one list follow.
  [[nodiscard]] std::int32_t GetFrameOrder(std::int32_t id) const;
  [[nodiscard]] bool IsBehindText(std::int32_t id) const;
  [[nodiscard]] std::int32_t GetOverflowSetting(std::int32_t id) const;
  // 0 when the id names no frame.
  [[nodiscard]] std::int32_t GetTextMargin(std::int32_t id) const;
  // The ids of the neighbours in the frame's text chain; -1 at its ends.
  [[nodiscard]] std::int32_t GetNextLinkedFrame(std::int32_t id) const;
  [[nodiscard]] std::int32_t GetPrevLinkedFrame(std::int32_t id) const;
  void RecordPlacement(std::int32_t id, const Placement& placement) { placements_[id] = placement; }
  void ForgetPlacement(std::int32_t id) { placements_.erase(id); }
  // Null while the layout has not placed the frame.
  const Placement* GetPlacement(std::int32_t id) const;
  // By position in the list, for walks over every frame; null past the end.
  [[nodiscard]] std::size_t GetFrameCount() const override { return frames_.size(); }
  const FrameTextLayoutRecord* GetTextLayout(std::size_t index) const override;

  // ---- The frame list, by index -----------------------------------------------
  CFrameTable();
  ~CFrameTable();
  CFrameTable(const CFrameTable&) = delete;
  CFrameTable& operator=(const CFrameTable&) = delete;

  // Appends the frame; its index, -1 when it cannot be kept.
  [[nodiscard]] std::int32_t AddFrame(std::unique_ptr<CFrame> frame);
  // The frame put in at index (0 .. count), the later entries and the chain
  // links to them moving up one; -1 when it cannot be kept.
  [[nodiscard]] std::int32_t InsertFrameAt(std::int32_t index, std::unique_ptr<CFrame> frame);
  // The entry taken out, the later entries and the links to them moving down
  // one; null for an index outside the list.
  std::unique_ptr<CFrame> TakeFrameAt(std::int32_t index);
  // An id no frame of the list or text frame has.
  [[nodiscard]] std::int32_t NewFrameId() const;
  // The index of the listed frame with that id; -1 none.
  [[nodiscard]] std::int32_t IndexOfId(std::int32_t id) const;
  // Entries, emptied ones included.
  [[nodiscard]] std::int32_t FrameCount() const { return static_cast<std::int32_t>(list_.size()); }
  // Null for an index outside the list or an emptied entry.
  CFrame* GetFrame(std::int32_t index) const;
  // 1 embedded object, 2 layout box, 3 merge field, 4 figure; 0 for no frame.
  [[nodiscard]] std::int32_t GetFrameKind(std::int32_t index) const;
  // Every frame resets and the list empties.
  void ResetFrames();

  // Frames to be removed wait for one removal pass, which runs only while
  // this is set.
  void SetPendingRemoval(bool on) { pendingRemoval_ = on; }
  [[nodiscard]] bool HasPendingRemoval() const { return pendingRemoval_; }
  // For every frame to be removed that is linked to others, the first frame
  // of its chain that stays is marked for re-layout.
  void MarkChainSurvivors();
  // Destroys the frame and empties its entry, keeping the frame's undo data
  // in record 43 (written after the frame is gone). False for no frame.
  [[nodiscard]] bool RemoveFrameFromLayout(std::int32_t index, CUndoManager* log);
  // Lays out again every frame that carries the mark, and clears it.
  void RelayoutMarkedFrames(FrameLayoutSink* layout);
  // The removal pass: survivors marked, each frame to be removed dropped from
  // the layout and the list in ascending order, then the survivors laid out.
  void RemovePendingFrames(FrameLayoutSink* layout, CUndoManager* log);

  // ---- Saving ------------------------------------------------------------------
  // 1 while the frames are saved in the current format (version 6), 0 for
  // the earlier one; the frames' text layouts choose their record by it.
  void SetSaveFormatFlag(std::int32_t flag) { saveFormatFlag_ = flag; }
  [[nodiscard]] std::int32_t GetSaveFormatFlag() const { return saveFormatFlag_; }
  // The document's font table, where saved frames mark their fonts used.
  void SetFontTable(CFontTable* fonts) override { fonts_ = fonts; }
  CFontTable* GetFontTable() const { return fonts_; }

 private:
  const TextFrame* Find(std::int32_t id) const;
  const CFrame* FindListed(std::int32_t id) const;

  std::vector<TextFrame> frames_;
  std::vector<std::unique_ptr<CFrame>> list_;
  std::map<std::int32_t, Placement> placements_;
  bool pendingRemoval_ = false;
  std::int32_t saveFormatFlag_ = 1;
  CFontTable* fonts_ = nullptr;
};

// The model's frame list as this room knows it; null when the model was made
// with another kind of list.
CFrameTable* FrameTableOf(const CDocumentModel& model);

}  // namespace mavo::ovmavo
