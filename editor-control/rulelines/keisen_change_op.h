#pragma once
// Engine operation 5: the style, colour, back-colour flag and rounded
// corners of existing ruled lines changed, lines erased, or one corner
// switched; and the erase of a pasted fragment's rectangle.

#include <cstdint>
#include <memory>

#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

class CKeisenChangeOp : public CKeisenOperation {
 public:
  int Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) override;
  int PrepareBelow(const CKeisenPoint&, const CKeisenPoint&, int) override { return 1; }
  int PrepareParagraphs(const CKeisenPoint&, const CKeisenPoint&, int) override { return 1; }
  [[nodiscard]] int Reformat(std::int32_t first, std::int32_t last) override;
  int Redraw(std::int32_t first, std::int32_t last) override;
  int CheckLines(std::int32_t first, std::int32_t last) override;

  // Every line inside the rectangle erased, as for a pasted ruled-line
  // fragment: lines first..last, half columns left..right.
  int EraseRectangle(KeisenOperationText& text, std::int32_t firstLine, std::int32_t left, std::int32_t lastLine,
                     std::int32_t right);

 private:
  class RowCursor;
  int Walk(CKeisenPoint p0, CKeisenPoint p1);
  // The cells inside the rectangle lose their cell attributes.
  int ResetCellAttributes(const CKeisenPoint& p0, const CKeisenPoint& p1);
  int InRangeWalk(const CKeisenPoint& p0, const CKeisenPoint& p1);
  int WholeLineWalk(const CKeisenPoint& p0, const CKeisenPoint& p1);
  int CornerSwitch(const CKeisenPoint& p0);
  // The rectangle's own positions on the cursor's row.
  void ChangeRectangleRow(CKeisenGrid& view, const CKeisenGrid* below, std::int32_t y, const CKeisenPoint& p0,
                          const CKeisenPoint& p1);
  void ChangeVertical(CKeisenGrid& view, std::int32_t x, int halves);
  void ChangeHorizontal(CKeisenGrid& view, std::int32_t x, int halves);
  int WriteBack(CKeisenGrid& view);
  void Track(std::int32_t y);

  std::int32_t erase_ = 0;
  std::int32_t inRange_ = 1;
  std::int32_t changeRound_ = 0;
  std::int32_t changeStyle_ = 0;
  std::int32_t changeColour_ = 0;
  KeisenStyle look_{1, 0, 0};
  std::int32_t round_ = 0;
  std::int32_t lowRow_ = kHigh;
  std::int32_t highRow_ = kLow;
  std::int32_t directErase_ = 0;
  std::int32_t crossingLine_ = kHigh;
};

}  // namespace mavo::ovmavo
