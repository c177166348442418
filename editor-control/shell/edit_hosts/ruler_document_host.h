#pragma once
// The rulers' view of the control's document: the caret's area and line from
// the caret and the layout, the caret paragraph's indents and tab stops from
// its text part, and the drops written back as paragraph records. Owned by
// the control; the panes' packets point to it.

#include <memory>

#include "editor-control/views/ruler_document.h"
#include "editor-control/views/ruler_edges.h"

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;
class CTextFlow;
class CTextPart;
class CVantorControl;

class CControlRulerDocument final : public RulerDocument {
 public:
  explicit CControlRulerDocument(CVantorControl& control) : control_(control) {}

  [[nodiscard]] bool GetCaretFacts(RulerCaretFacts& out) override;
  [[nodiscard]] bool GetLineFacts(RulerLineFacts& out) override;
  [[nodiscard]] std::int32_t ColumnToPosition(std::int32_t column) override;
  [[nodiscard]] std::int32_t PositionToColumn(std::int32_t position) override;
  [[nodiscard]] bool GetIndents(RulerIndents& out) override;
  [[nodiscard]] bool GetTabs(RulerTabs& out) override;
  [[nodiscard]] bool GetTabGrid(RulerGrid& out) override;
  void GetLineBorders(std::vector<std::int32_t>& out) override;
  [[nodiscard]] bool GetBorderRange(std::int32_t border, bool segment, std::int32_t& first,
                                    std::int32_t& last) override;
  [[nodiscard]] bool MoveBorder(std::int32_t from, std::int32_t to, bool copy, bool segment) override;
  void GetRowBorders(std::vector<RulerRowBorder>& out) override;
  [[nodiscard]] std::int32_t LineEdge(std::int32_t line, std::int32_t kind) override;
  [[nodiscard]] std::int32_t LineAt(std::int32_t position) override;
  [[nodiscard]] bool GetRowRange(const RulerRowBorder& border, std::int32_t& first, std::int32_t& last) override;
  [[nodiscard]] bool MoveRowBorder(const RulerRowBorder& from, std::int32_t toLine) override;
  [[nodiscard]] bool GetIndentGrid(RulerGrid& out) override;
  [[nodiscard]] bool ApplyIndents(const RulerIndentBlock& block) override;
  [[nodiscard]] bool ApplyTabs(const RulerTabs& tabs) override;
  [[nodiscard]] int GetEdgeRange(std::int32_t kind, bool verticalRuler, std::int32_t& from, std::int32_t& to) override;
  [[nodiscard]] bool ApplyEdge(std::int32_t kind, bool verticalRuler, std::int32_t position) override;
  [[nodiscard]] bool IsMacroRecording() override;
  [[nodiscard]] bool IsStatusFlagSet(std::int32_t flag) override;
  [[nodiscard]] bool IsRangeBeingMade() override;
  [[nodiscard]] platform::HWND CaretPane() override;
  [[nodiscard]] bool ActivatePane(platform::HWND pane) override;
  void RedisplayCaret() override;
  void ShowCaretIndicators() override;
  void FireOperationGuidance(std::int32_t message) override;
  void FireWaitGuidance(std::int32_t mode) override;
  void FireShortcutMenu(std::int32_t kind, platform::WindowPoint screen) override;
  [[nodiscard]] std::int32_t EditMode() override;
  void FireRangeStatus(std::int32_t kind, std::int32_t state) override;

 private:
  // The caret's flow with its line laid out; null without one.
  [[nodiscard]] CTextFlow* CaretFlow(std::int32_t& line);
  // The lines of the caret's area; false without a caret or a flow.
  [[nodiscard]] bool CaretAreaLines(std::int32_t& first, std::int32_t& last);
  // The first line of the caret's paragraph and where it starts; false when it cannot be reached.
  [[nodiscard]] bool CaretParagraph(std::int32_t& head, std::int32_t& start);
  // The text part loaded at the caret paragraph; null when it cannot be made.
  template <class Read>
  [[nodiscard]] bool ReadCaretParagraph(Read read);
  // The ranges of the range list hold the drop: the paragraph engine runs the operation over them.
  [[nodiscard]] bool HasRanges();
  // A ruler block through the paragraph engine's range or caret form, as one undo step.
  [[nodiscard]] bool RunParagraphCommand(std::int32_t rangeCode, std::int32_t caretCode, const void* block);

  // The page around an area edge of the caret's area; false outside text
  // columns and note texts.
  [[nodiscard]] bool GetEdgePage(std::int32_t kind, bool verticalRuler, RulerEdgePage& out,
                                 std::uint16_t& style);

  // A page decoration's edge: its distance from its side of the page.
  [[nodiscard]] int GetDecorationRange(const RulerCaretFacts& facts, bool verticalRuler, std::int32_t& from,
                                       std::int32_t& to);
  // On the second half of a split page a decoration pair whose entry says so
  // counts its distance from the other side.
  [[nodiscard]] bool IsDecorationFromFarEdge(const DocumentPageStyleRecord& record, std::int32_t slot,
                                             const RulerCaretFacts& facts, bool verticalRuler);
  [[nodiscard]] bool ApplyDecorationEdge(const RulerCaretFacts& facts, bool verticalRuler, std::int32_t position);
  [[nodiscard]] bool ApplyEdgeNow(std::int32_t kind, bool verticalRuler, std::int32_t position);
  // A box's text: its edges stand at the box's inner margins.
  struct FrameEdge;
  [[nodiscard]] bool GetFrameEdge(const RulerCaretFacts& facts, FrameEdge& out);
  [[nodiscard]] int GetFrameEdgeRange(const RulerCaretFacts& facts, std::int32_t kind, bool verticalRuler,
                                      std::int32_t& from, std::int32_t& to);
  [[nodiscard]] bool ApplyFrameEdge(const RulerCaretFacts& facts, std::int32_t kind, bool verticalRuler,
                                    std::int32_t position);
  // Lays the document out again from a page after a page-style change.
  void RelayOut(std::int32_t page);

  CVantorControl& control_;
};

// The ruler's document host, made among the control's parts.
[[nodiscard]] std::unique_ptr<RulerDocument> MakeControlRulerDocument(CVantorControl& control);

}  // namespace mavo::ovmavo
