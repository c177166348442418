#pragma once
// The caret as its ruled-line edit controller sees it, and the controller
// the caret makes for ruled-line drawing (it owns its caret side).

#include <memory>

#include "editor-control/editing/keisen_edit_controller.h"

namespace mavo::ovmavo {

class CEditCaret;

// The caret's own ruled-line state, kept across controllers.
struct KeisenCaretState {
  KeisenCaretGrid grid;
  int startOption = 1;
};

class CCaretKeisenSide : public KeisenCaretSide {
 public:
  // State word bits the controller sets.
  static constexpr std::uint32_t kExtraGridColumn = 1u << 15;
  static constexpr std::uint32_t kStopLineEdge = 1u << 26;

  explicit CCaretKeisenSide(CEditCaret& caret) : caret_(caret) {}
  CEditLocation GetLocation() override;
  void PlaceOnGrid(const CEditLocation& at) override;
  std::uint16_t GetConstraint() override;
  void SetConstraint(std::uint16_t flags) override;
  bool GetStopLineEdge() override;
  void SetStopLineEdge(bool on) override;
  void SetExtraGridColumn(bool on) override;
  void SetGrid(const KeisenCaretGrid& grid) override;
  void Redisplay() override;
  void HideMark() override;
  void ShowMark() override;
  bool IsDraftScreen() override;
  bool GridPagePoint(const CEditLocation& at, std::int32_t gridIndex, std::int32_t inset, Point& out) override;
  // The caret engine's own ruled-line work is not part of the caret yet: the
  // rubber band declines, braces and line pieces are not finished here and
  // brace points are refused.
  bool DrawRubberBand() override { return false; }
  // A line change is let through once its engine holds both corners; the
  // ruled-line part then changes the lines and pieces inside them.
  int FinishOperation(int operation) override;
  void FollowUpRelease() override {}
  bool AllowsBracePoint() override { return false; }
  void SetStartOption(int option) override;

 private:
  CEditCaret& caret_;
};

// Makes the caret's controller for its remembered operation; Valid() tells
// whether its engine could be made.
std::unique_ptr<CKeisenEditController> MakeCaretKeisenController(CEditCaret& caret, KeisenControlSide* control);

}  // namespace mavo::ovmavo
