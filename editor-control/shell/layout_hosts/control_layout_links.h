/*
 * Joins three interfaces of the layout in one object that holds nothing but a reference to the
 * control. Questions about frames and notes are const and look up the document's tables when
 * asked, while placements and page events go the other way, from the layout into the control.
 */
#pragma once
// What the layout asks of the control: the frames and the notes of its
// document and the panes that hear of new papers.

#include "editor-control/layout/layout_manager.h"

namespace mavo::ovmavo {

class CFootnoteLinkTable;
class CFrameTable;
class CVantorControl;

// One object serves as frame source, note source and page listener, so all three see the same
// control and document.
class ControlLayoutLinks final : public LayoutFrames, public LayoutNotes, public LayoutPagesSink {
 public:
  // Only binds the reference; no document needs to be open yet, because the tables are looked up
  // at each call.
  explicit ControlLayoutLinks(CVantorControl& control) : control_(control) {}
  [[nodiscard]] std::int32_t GetFrameMode(std::int32_t id) const override;
  [[nodiscard]] bool GetFrameSize(std::int32_t id, std::int32_t& width, std::int32_t& height) const override;
  [[nodiscard]] std::int32_t GetFrameKindOf(std::int32_t id) const override;
  [[nodiscard]] std::int32_t GetFrameOrder(std::int32_t id) const override;
  [[nodiscard]] bool IsBehindText(std::int32_t id) const override;
  [[nodiscard]] std::int32_t GetOverflowSetting(std::int32_t id) const override;
  [[nodiscard]] bool ComputeFrameRect(std::int32_t id, const Rect& page, const Rect& base, std::int32_t x,
                                      std::int32_t y, bool vertical, Rect& out) const override;
  [[nodiscard]] std::int32_t GetTextMargin(std::int32_t id) const override;
  [[nodiscard]] bool GetWrapInterval(std::int32_t id, const Rect& frame, const Rect& band, bool vertical, std::int32_t& start,
                                     std::int32_t& end) const override;
  [[nodiscard]] std::int32_t GetFrameVerticalAlignment(std::int32_t id) const override;
  [[nodiscard]] bool TakesOneChainLine(std::int32_t id) const override;
  [[nodiscard]] std::int32_t GetNextLinkedFrame(std::int32_t id) const override;
  [[nodiscard]] std::int32_t GetPrevLinkedFrame(std::int32_t id) const override;
  [[nodiscard]] bool HasLinkedFrames() const override;
  [[nodiscard]] bool HasFigures() const override;
  // Overwrites whatever the caller knew of the figure's mode: for figures it is worked out from
  // the area that holds them, so that area should be laid out first.
  void RecordPlacement(std::int32_t id, std::int32_t anchorKind, const Rect& rect) override;
  void ForgetPlacement(std::int32_t id) override;
  void NoteFrameDirection(std::int32_t id, bool vertical) override;

  [[nodiscard]] std::int32_t NoteCount() const override;
  [[nodiscard]] std::int32_t FirstNoteId() const override;
  [[nodiscard]] std::int32_t LastNoteId() const override;
  [[nodiscard]] std::int32_t NextNoteId(std::int32_t id) const override;
  [[nodiscard]] std::int32_t PrevNoteId(std::int32_t id) const override;

  void OnPapersChanged() override;
  void OnLayoutReset() override;

 private:
  // Null without a document. Const here covers only this object: the table returned can be
  // changed, which the placement methods rely on.
  CFrameTable* Frames() const;
  // Null while the document has no notes table.
  CFootnoteLinkTable* Notes() const;

  // Not owned, and a reference cannot be rebound, so the control must outlive this object.
  CVantorControl& control_;
};

}  // namespace mavo::ovmavo
