#pragma once
// Where a flow's lines go: the free intervals of a line, the fit test, the
// closing of a full area. For now one area a column wide and a column high,
// with no obstacles, notes or forced breaks. The line composer owns it.

#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

class CTextPart;

// A vertical range of a line, in the area's line coordinates.
struct LineRange {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const LineRange&, const LineRange&) = default;
};

// A horizontal interval of a line; an owner marks an obstacle.
struct LineInterval {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t owner = 0;
};

struct ContentRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
};

class CPaginationContext {
 public:
  // Side modes: the area does not continue, the text continues in another.
  static constexpr int kSideNone = 0;
  static constexpr int kSideContinues = 2;

  // The text part is the area's text; the caller keeps it alive.
  CPaginationContext(CTextPart* areaPart, std::int32_t width, std::int32_t height);

  CTextPart* GetAreaTextPart() const { return areaPart_; }
  void SetColumnSize(std::int32_t width, std::int32_t height);

  void OnFormatStart(std::int32_t start);
  void OnFormatEnd(std::int32_t start);
  // The content rectangle: 0, 0, width, height.
  ContentRect GetContentSize() const;
  // The intervals of a line at a vertical range; 1 with intervals, -1 when
  // the line starts at or ends beyond the area's bottom (the area is closed).
  [[nodiscard]] int GetLineIntervalsFresh(std::int32_t line, const LineRange& range, const LineRange& fitRange,
                                          std::vector<LineInterval>& out);
  // 1 fits, -1 ends beyond the area, -2 starts beyond it.
  [[nodiscard]] int FitLine(const LineRange& extent);
  void CloseArea(int flag);
  [[nodiscard]] int IsReplaying() const { return 0; }
  [[nodiscard]] int GetSideMode() const { return state_; }
  [[nodiscard]] bool IsColumnOrNote() const { return true; }
  [[nodiscard]] bool IsTextColumn() const { return true; }
  [[nodiscard]] std::int32_t GetAreaFirstLine() const { return 0; }
  void ReserveNotes(std::int32_t) {}
  // How many times each was asked, for callers that must show they stopped.
  [[nodiscard]] std::int32_t FormatStarts() const { return formatStarts_; }

 private:
  CTextPart* areaPart_;
  std::int32_t width_;
  std::int32_t height_;
  std::int32_t currentLine_ = 0;
  int state_ = kSideNone;
  std::int32_t formatStarts_ = 0;
};

}  // namespace mavo::ovmavo
