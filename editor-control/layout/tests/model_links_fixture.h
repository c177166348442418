/*
 * Two adapters answer the layout's questions about frames and notes by passing them on to the
 * control's tables. TableFrames wraps one frame table; ModelLinks fetches its tables from the
 * model at each call, so what a test changes there is seen by the next question. Both keep plain
 * references and no copies, so the table or model must outlive the adapter.
 */
#pragma once
// The layout's frames and notes read from a document model's own frame
// list and footnote-link table, as the control gives them to its layout.

#include <cstdint>

#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/layout/layout_frames.h"
#include "editor-control/layout/layout_notes.h"
#include "editor-control/model/document_model.h"

namespace mavo::ovmavo::testing {

// Only the frame list's modes, sizes, kinds and text margins: for tests
// whose frames stand alone, neither chained nor layered.
class TableFrames : public LayoutFrames {
 public:
  explicit TableFrames(CFrameTable& table) : table_(table) {}
  std::int32_t GetFrameMode(std::int32_t id) const override { return table_.GetPlacementType(id); }
  bool GetFrameSize(std::int32_t id, std::int32_t& w, std::int32_t& h) const override {
    return table_.GetFrameSize(id, w, h);
  }
  std::int32_t GetFrameKindOf(std::int32_t id) const override { return table_.GetFrameKind(id); }
  std::int32_t GetTextMargin(std::int32_t id) const override { return table_.GetTextMargin(id); }
  bool GetWrapInterval(std::int32_t id, const Rect& frame, const Rect& band, bool vertical, std::int32_t& start,
                       std::int32_t& end) const override {
    // An id the table does not hold gets the base class's answer. For the others the table's flag
    // is the reverse of vertical, and of the frame's rectangle only the top left corner is passed
    // on.
    if (!table_.GetFrame(id)) return LayoutFrames::GetWrapInterval(id, frame, band, vertical, start, end);
    return table_.GetWrapInterval(id, !vertical, {frame.left, frame.top}, {band.left, band.top, band.right, band.bottom},
                                  start, end);
  }

 private:
  CFrameTable& table_;
};

class ModelLinks : public LayoutFrames, public LayoutNotes {
 public:
  explicit ModelLinks(CDocumentModel& model) : model_(model) {}

  std::int32_t GetFrameMode(std::int32_t id) const override { return Frames().GetPlacementType(id); }
  bool GetFrameSize(std::int32_t id, std::int32_t& w, std::int32_t& h) const override {
    return Frames().GetFrameSize(id, w, h);
  }
  std::int32_t GetFrameKindOf(std::int32_t id) const override { return Frames().GetFrameKind(id); }
  std::int32_t GetFrameOrder(std::int32_t id) const override { return Frames().GetStackPosition(id); }
  bool IsBehindText(std::int32_t id) const override { return Frames().IsBehindText(id); }
  std::int32_t GetNextLinkedFrame(std::int32_t id) const override { return Frames().GetNextLink(id); }
  std::int32_t GetPrevLinkedFrame(std::int32_t id) const override { return Frames().GetPrevLink(id); }
  bool HasFigures() const override {
    // The scan stops at the first figure; an empty table answers false.
    for (std::int32_t i = 0; i < Frames().FrameCount(); ++i) {
      if (Frames().GetFrameKind(i) == CFrameBase::kFigure) return true;
    }
    return false;
  }

  // A model without a link table reads as one without notes: a count of 0 here, and -1 from the id
  // methods below.
  std::int32_t NoteCount() const override { return Notes() ? Notes()->NoteCount() : 0; }
  std::int32_t FirstNoteId() const override { return Notes() ? Notes()->FirstNoteId() : -1; }
  std::int32_t LastNoteId() const override { return Notes() ? Notes()->LastNoteId() : -1; }
  std::int32_t NextNoteId(std::int32_t id) const override { return Link(id, true); }
  std::int32_t PrevNoteId(std::int32_t id) const override { return Link(id, false); }

 private:
  // The pointer is used unchecked, so the model must have its frame table before a frame question
  // is asked.
  CFrameTable& Frames() const { return *FrameTableOf(model_); }
  // Made on first use only when asked with the low bit clear.
  CFootnoteLinkTable* Notes() const { return FootnoteLinksOf(model_, 1); }
  std::int32_t Link(std::int32_t id, bool next) const {
    std::int32_t n = -1, p = -1;
    // The range check has to come before the cast, which would fold 0x10001 onto note 1. A refused
    // id, or no table, leaves both links at -1.
    if (Notes() && id >= 0 && id <= 0xFFFF) Notes()->ReadLink(static_cast<std::uint16_t>(id), n, p);
    return next ? n : p;
  }

  CDocumentModel& model_;
};

}  // namespace mavo::ovmavo::testing
