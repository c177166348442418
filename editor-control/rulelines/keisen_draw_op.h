#pragma once
// Engine operation 1: a straight ruled line or a rectangle between the start
// and the end, with the partition and division lines of the rectangle, drawn
// into (or erased from) the grid rows of its lines.

#include <array>
#include <cstdint>

#include "editor-control/rulelines/keisen_operation.h"
#include "editor-control/rulelines/keisen_segment.h"

namespace mavo::ovmavo {

class CKeisenGrid;
class CKeisenRegularForm;
struct KeisenLocation;
struct KeisenStyledPoint;

class CKeisenDrawOp : public CKeisenOperation {
 public:
  int Attach(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Execute(KeisenOperationTextSource* source, CKeisenEngine* engine) override;
  int Prepare(const CKeisenPoint& top, const CKeisenPoint& bottom) override;
  int PrepareBelow(const CKeisenPoint& top, const CKeisenPoint& bottom, int option) override;
  int PrepareParagraphs(const CKeisenPoint& top, const CKeisenPoint& bottom, int option) override;
  int Finish(std::int32_t first, std::int32_t last) override;
  [[nodiscard]] int Reformat(std::int32_t first, std::int32_t last) override;
  int Redraw(std::int32_t first, std::int32_t last) override;

  [[nodiscard]] bool Grows() const { return grow_ != 0; }
  [[nodiscard]] const CKeisenSegmentList& Verticals() const { return verticals_; }
  [[nodiscard]] const CKeisenSegmentList& Horizontals() const { return horizontals_; }
  // 0x20 when the engine puts lines on column boundaries, else 0x10.
  [[nodiscard]] std::uint16_t GetPlacement() const;

  // The segments of a work list (start, end, partitions, divisions); 0 with error 4.
  int BuildSegments(const std::vector<KeisenStyledPoint>& list, std::int32_t partitions);
  int ApplySegments();

  // Drawing a ready-made table from its template, without an engine.
  int AttachForm(KeisenOperationTextSource* source, const CKeisenRegularForm* form);
  // The table of form 1..8 with its top edge on the boundary below the
  // location's line; 1 when drawn, 0 when nothing is (error 0 when the
  // template leaves no room or the line is already ruled).
  int DrawRegularForm(KeisenOperationTextSource* source, std::int32_t form, std::int32_t lineCount,
                      std::int32_t columnCount, std::int32_t colour, const KeisenLocation& at);

 protected:
  void AddSegment(CKeisenSegmentList& to, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                  const KeisenStyledPoint& look);
  // The row written back: cells refitted and stored, or the row removed when no line is left.
  int WriteRow(CKeisenGrid& view);

  std::int32_t grow_ = 1;
  std::int32_t roundCorner_ = 0;
  CKeisenSegmentList verticals_;
  CKeisenSegmentList horizontals_;

 private:
  using Snapshot = std::array<int, 4>;  // L1, L2, R1, R2
  void AddRectangle(const std::vector<KeisenStyledPoint>& list);
  void AddDivisionLines(const std::vector<KeisenStyledPoint>& list, std::size_t from);
  void AddPartitionLines(const std::vector<KeisenStyledPoint>& list, std::size_t from, std::size_t to);
  [[nodiscard]] Snapshot TakeSnapshot(const CKeisenGrid& walk, const CKeisenGrid* below, int half) const;
  void FixCorners(CKeisenGrid& walk, const CKeisenGrid* below, std::int32_t edge, int half, const Snapshot& s) const;
  CKeisenPoint p0_;
  CKeisenPoint p1_;
  std::int32_t crossingLine_ = kHigh;
  const CKeisenRegularForm* form_ = nullptr;
};

}  // namespace mavo::ovmavo
