#pragma once
// The state of one interactive ruled-line edit: which operation runs, whether
// a start and an end have been taken and where, the units, positions and
// limits the caret follows, and the drawing settings. The caret's ruled-line
// edit controller makes one for the edit mode and owns it.

#include <array>
#include <cstdint>
#include <vector>

namespace mavo::ovmavo {

// A grid location as the engine takes it: x = 2 * column + 1 + columnHalf
// along the line, y = 2 * line + lineHalf across it.
struct KeisenLocation {
  std::uint32_t part = 0;
  std::int32_t page = 0;
  std::int32_t line = 0;
  std::int32_t column = 0;
  std::int32_t columnHalf = 0;
  std::int32_t lineHalf = 0;

  [[nodiscard]] bool IsSame(const KeisenLocation& o) const {
    return part == o.part && line == o.line && column == o.column && columnHalf == o.columnHalf &&
           lineHalf == o.lineHalf;
  }
  [[nodiscard]] bool IsSameLine(const KeisenLocation& o) const {
    return part == o.part && line == o.line && lineHalf == o.lineHalf;
  }
  [[nodiscard]] bool IsSameColumn(const KeisenLocation& o) const {
    return part == o.part && column == o.column && columnHalf == o.columnHalf;
  }
};

// The result code the host is shown for an engine error code (0: nothing).
[[nodiscard]] std::int32_t KeisenErrorResult(std::int32_t errorCode);

class CKeisenEngine {
 public:
  // States.
  static constexpr int kNoStart = 1;
  static constexpr int kStartSet = 2;
  static constexpr int kEndSet = 3;
  // Operation codes.
  static constexpr int kRuledLines = 1;
  static constexpr int kPolyline = 2;
  static constexpr int kBrace = 3;
  static constexpr int kLinePiece = 4;
  static constexpr int kChangeLines = 5;
  static constexpr int kRows = 6;
  static constexpr int kColumns = 7;
  // Error codes.
  static constexpr std::int32_t kErrorGeneral = 1;
  static constexpr std::int32_t kErrorNoObject = 2;
  static constexpr std::int32_t kErrorMemory = 4;
  static constexpr std::int32_t kErrorNotHere = 5;
  static constexpr std::int32_t kNoLimit = -1;

  // The caret's limits while an operation runs: lowest and highest line,
  // lowest and highest grid column, the grid row; -1 each when free.
  struct Limits {
    std::int32_t lowLine = kNoLimit;
    std::int32_t highLine = kNoLimit;
    std::int32_t lowColumn = kNoLimit;
    std::int32_t highColumn = kNoLimit;
    std::int32_t gridRow = kNoLimit;
  };

  virtual ~CKeisenEngine() = default;

  // State 1 with the start and the current location at the caret.
  void InitializeBase(const KeisenLocation& caret);

  [[nodiscard]] int GetState() const { return state_; }
  [[nodiscard]] int GetOperation() const { return operation_; }
  [[nodiscard]] std::int32_t GetErrorCode() const { return errorCode_; }
  void SetErrorCode(std::int32_t code) { errorCode_ = code; }
  const KeisenLocation& GetStart() const { return start_; }
  const KeisenLocation& GetCurrent() const { return current_; }
  // The switch of the operation code (what each operation prepares is its engine's).
  virtual void SwitchOperation(int operation) { operation_ = operation; }

  // ---- What the caret mirrors ----------------------------------------------
  [[nodiscard]] int LineUnit() const { return lineUnit_; }
  [[nodiscard]] int ColumnUnit() const { return columnUnit_; }
  void SetUnits(int lineUnit, int columnUnit) {
    lineUnit_ = lineUnit;
    columnUnit_ = columnUnit;
  }
  [[nodiscard]] std::int32_t LinePosition() const { return linePosition_; }
  [[nodiscard]] std::int32_t ColumnPosition() const { return columnPosition_; }
  // The line position setter: the current location takes that line half.
  [[nodiscard]] virtual int SetLinePosition(std::int32_t value);
  // The column position setter: outside state 1 the current location takes that column half.
  [[nodiscard]] virtual int SetColumnPosition(std::int32_t value);
  // Work flags 2 and 3: the caret keeps its column, its line.
  [[nodiscard]] bool KeepsColumn() const { return workFlags_[1] != 0; }
  [[nodiscard]] bool KeepsLine() const { return workFlags_[2] != 0; }
  void SetWorkFlag(int index, std::int32_t value) { workFlags_[static_cast<std::size_t>(index)] = value; }
  [[nodiscard]] const Limits& GetLimits() const { return limits_; }
  void SetLimits(const Limits& limits) { limits_ = limits; }
  // The caret stops at the line's edge while the operation runs.
  [[nodiscard]] bool StopsAtLineEdge() const { return stopAtEdge_; }
  void SetStopsAtLineEdge(bool on) { stopAtEdge_ = on; }

  // ---- Positions ---------------------------------------------------------------
  // The start worker (a press): state 2 on success; 0 with the error code set
  // (or without one when the state does not take a start).
  [[nodiscard]] virtual int SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                                     std::int32_t lineEnd, std::int32_t user);
  // The current-position setter (a drag); fails in state 1.
  [[nodiscard]] virtual int SetCurrent(const KeisenLocation& at, bool snap);
  // The end worker (a release): state 3, or back to 1 when the end is the start.
  [[nodiscard]] virtual int SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow,
                                   std::int32_t lineEnd, std::int32_t toggle);
  // A bend or brace point at a location; 1 taken.
  [[nodiscard]] virtual int TogglePoint(const KeisenLocation& at, int mode);
  // The feedback points of the rubber band; false with error 4 when the list cannot grow.
  [[nodiscard]] virtual bool GetFeedbackPoints(std::vector<KeisenLocation>& out);
  // The start and the current location (none in state 1).
  [[nodiscard]] bool GetStartEndList(std::vector<KeisenLocation>& out) const;
  // Back to state 1, the work flags, limits and points gone.
  virtual void ResetPositions();
  // Abandons the operation under way.
  virtual void Cancel();
  // The host is told to wait while the document changes (1), and that it may go on (0).
  void FireWaitGuidance(bool waiting) { waiting_ = waiting; }
  [[nodiscard]] bool IsWaitGuidanceOn() const { return waiting_; }

  // ---- Settings the recorder reads ---------------------------------------------
  [[nodiscard]] std::int32_t LineType() const { return lineType_; }
  [[nodiscard]] std::int32_t LineStyle() const { return lineStyle_; }
  [[nodiscard]] std::int32_t LineColour() const { return lineColour_; }
  void SetLineSettings(std::int32_t type, std::int32_t style, std::int32_t colour) {
    lineType_ = type;
    lineStyle_ = style;
    lineColour_ = colour;
  }
  // Drawing state 2 draws the outline in its other style.
  [[nodiscard]] int DrawingState() const { return drawingState_; }
  void SetDrawingState(int state) { drawingState_ = state; }

 protected:
  void EnterStartState();
  void EnterIdle() { state_ = kNoStart; }
  void EnterEndState() { state_ = kEndSet; }

  std::int32_t errorCode_ = 0;
  KeisenLocation start_;
  KeisenLocation current_;
  int operation_ = kRuledLines;
  int state_ = kNoStart;
  std::int32_t userStart_ = 0;
  std::array<std::int32_t, 3> startFlags_{};
  std::array<std::int32_t, 3> endFlags_{};
  std::array<std::int32_t, 3> workFlags_{};
  int lineUnit_ = 2;
  int columnUnit_ = 2;
  std::int32_t linePosition_ = 0;
  std::int32_t columnPosition_ = 0;
  Limits limits_;
  bool stopAtEdge_ = false;
  bool waiting_ = false;
  std::int32_t lineType_ = 1;
  std::int32_t lineStyle_ = 1;
  std::int32_t lineColour_ = 0;
  int drawingState_ = 0;
};

// Operations 1 to 5: ruled lines and rectangles, polylines, braces, line
// pieces, changing or erasing lines.
class CKeisenMakeEngine : public CKeisenEngine {
 public:
  // The make initialisation: operation 1, execution mode 1.
  void Initialize(const KeisenLocation& caret);
  [[nodiscard]] int ExecutionMode() const { return executionMode_; }
  void SetExecutionMode(int mode) { executionMode_ = mode; }
  [[nodiscard]] const std::vector<KeisenLocation>& Partitions() const { return partitions_; }
  // Start and end arrows: kind (0 none, 1 or 2) and value; the brace kind.
  struct Arrow {
    std::int32_t kind = 0;
    std::int32_t value = 0;
  };
  Arrow startArrow;
  Arrow endArrow;
  std::int32_t braceKind = 0;
  std::array<std::int32_t, 2> pieceFlags{};

  [[nodiscard]] int SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                           std::int32_t toggle) override;
  [[nodiscard]] int TogglePoint(const KeisenLocation& at, int mode) override;
  [[nodiscard]] bool GetFeedbackPoints(std::vector<KeisenLocation>& out) override;
  void Cancel() override;

 private:
  int executionMode_ = 1;
  std::vector<KeisenLocation> partitions_;
};

// Operations 6 and 7 (rows and columns): the cell range of a change.
class CKeisenModifyEngine : public CKeisenEngine {
 public:
  // The modify initialisation: operation 6, execution mode 3.
  void Initialize(const KeisenLocation& caret);
  [[nodiscard]] int ExecutionMode() const { return executionMode_; }
  std::array<std::int32_t, 2> changeFlags{};

 private:
  int executionMode_ = 3;
};

}  // namespace mavo::ovmavo
