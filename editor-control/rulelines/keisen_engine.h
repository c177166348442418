#pragma once
// The state of one interactive ruled-line edit: which operation runs, in
// which execution mode, whether a start and an end have been taken and where,
// the units, positions and limits the caret follows, and every drawing
// setting. The caret's ruled-line edit controller makes one for the edit mode
// and owns it; the automation objects keep a pointer it clears on the way out.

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

// A location with the look a line drawn through it takes.
struct KeisenStyledPoint {
  KeisenLocation at;
  std::uint32_t colour = 0;
  std::uint16_t style = 1;
  std::int32_t back = 0;
};

// The location made horizontal or vertical to the reference: horizontal
// (the reference's line) when it lies less than half as far across the lines
// as along them, else vertical (the reference's column).
[[nodiscard]] KeisenLocation SnapToLine(const KeisenLocation& reference, const KeisenLocation& at);

// Distances in half lines (v = 2 * line + lineHalf) and half columns
// (h = 2 * column + columnHalf) from a to b; absolute: without the sign.
[[nodiscard]] std::int32_t LineDistance(const KeisenLocation& a, const KeisenLocation& b, bool absolute);
[[nodiscard]] std::int32_t ColumnDistance(const KeisenLocation& a, const KeisenLocation& b, bool absolute);
// The location moved by n half lines, or n half columns.
void MoveLines(KeisenLocation& at, std::int32_t n);
void MoveColumns(KeisenLocation& at, std::int32_t n);
// a becomes the upper-left, b the lower-right corner of the rectangle they span.
void OrderCorners(KeisenLocation& a, KeisenLocation& b);

// The result code the host is shown for an engine error code (0: nothing).
[[nodiscard]] std::int32_t KeisenErrorResult(std::int32_t errorCode);

class CKeisenModifyEngine;

// A free line or brace found by one of its ends: its index among the
// document's pieces, its other end and (a brace with its tip placed) its tip
// as locations, and what it looks like. Marks are seen from the found end.
struct KeisenFoundPiece {
  std::int32_t index = -1;
  KeisenLocation other;
  KeisenLocation tip;
  std::uint16_t type = 0;
  std::uint8_t direction = 0;
  std::uint8_t braceKind = 0;
  std::uint8_t nearMark = 0;
  std::uint16_t farMark = 0;
  std::uint16_t lineKind = 0;
  std::uint32_t colour = 0;
  std::uint32_t back = 0;
  // Set with -1: the piece list's error.
  std::int32_t error = 0;
};

// What an engine tells the control and asks of it.
class KeisenEngineHost {
 public:
  virtual ~KeisenEngineHost() = default;
  virtual void SetStatusFlag(std::uint32_t n) = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;
  // xovKeisenStatusChanged, xovGuidance, xovLock, xovWaitGuidance.
  virtual void FireKeisenStatusChanged(std::int32_t status, std::int32_t operation) = 0;
  virtual void FireGuidance(std::int32_t message) = 0;
  virtual void FireLock(bool focus, bool menu) = 0;
  virtual void FireWaitGuidance(std::int32_t flag) = 0;
  [[nodiscard]] virtual std::int32_t InputSubMode() = 0;
  [[nodiscard]] virtual bool HasEditCaret() = 0;
  // The document's operation level.
  virtual void BeginDocumentOperation() = 0;
  virtual void EndDocumentOperation() = 0;
  virtual void UpdateMousePointer() = 0;
  virtual void Beep() = 0;
  // Every sheet window is told that ruled-line editing begins or ends.
  virtual void TellSheetsKeisenEditing(bool begins) = 0;
  // 0 where ruled lines may be drawn, else the engine error (2 or 5).
  [[nodiscard]] virtual std::int32_t CheckLocation(const KeisenLocation& at) = 0;
  // xovKeisenModifyGuidance: the direction (1 rows, 2 columns) and the width changed.
  virtual void FireModifyGuidance(std::int32_t direction, std::int32_t size) = 0;
  // The host's answer to query 14 (it keeps the caret's column itself).
  [[nodiscard]] virtual bool HostAnswersQuery14() = 0;
  // The range a column change from start may span: first and second come in
  // as the rows between which it runs (column operation 2) and go out as the
  // range's corners. false with error set (0: no room, no fault).
  [[nodiscard]] virtual bool ComputeColumnRange(CKeisenModifyEngine& engine, const KeisenLocation& start,
                                                KeisenLocation& first, KeisenLocation& second,
                                                std::int32_t& error) = 0;
  // The page that shows a line of a part as laid out now; -1 when it is not laid out.
  [[nodiscard]] virtual std::int32_t PageOfLine(std::uint32_t part, std::int32_t line) = 0;
  // The first piece of the type mask from index from on with an end exactly at
  // the location: 1 found, 0 none, -1 when a piece cannot be read (error set)
  // or the location lies on no line.
  [[nodiscard]] virtual int FindPieceEnd(const KeisenLocation& at, std::int32_t typeMask, std::int32_t from,
                                         KeisenFoundPiece& out) = 0;
};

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
  // Execution modes.
  static constexpr int kModeDraw = 1;
  static constexpr int kModeErase = 2;
  static constexpr int kModeModify = 3;
  static constexpr int kModeLineEnd = 4;
  static constexpr int kModeLineEndArrow = 5;
  static constexpr int kModeCornerSwitch = 7;
  // Error codes.
  static constexpr std::int32_t kErrorGeneral = 1;
  static constexpr std::int32_t kErrorNoObject = 2;
  static constexpr std::int32_t kErrorMemory = 4;
  static constexpr std::int32_t kErrorNotHere = 5;
  static constexpr std::int32_t kErrorNotInLine = 9;
  static constexpr std::int32_t kNoLimit = -1;
  // Status flags and guidance messages.
  static constexpr std::uint32_t kFlagDrawing = 13;
  static constexpr std::uint32_t kFlagPolylineOrColumns = 14;
  static constexpr std::uint32_t kFlagRowsRunning = 27;
  static constexpr std::uint32_t kFlagColumnsRunning = 36;
  static constexpr std::uint32_t kFlagMakeOperation = 12;
  static constexpr std::uint32_t kFlagRowsOperation = 37;
  static constexpr std::uint32_t kFlagColumnsOperation = 44;
  static constexpr std::uint32_t kFlagNoMakeOperation = 64;
  static constexpr std::uint32_t kFlagMakeEngine = 50;

  // The caret's limits while an operation runs: lowest and highest line,
  // lowest and highest grid column, the grid row; -1 each when free.
  struct Limits {
    std::int32_t lowLine = kNoLimit;
    std::int32_t highLine = kNoLimit;
    std::int32_t lowColumn = kNoLimit;
    std::int32_t highColumn = kNoLimit;
    std::int32_t gridRow = kNoLimit;
  };

  CKeisenEngine();
  virtual ~CKeisenEngine();
  CKeisenEngine(const CKeisenEngine&) = delete;
  CKeisenEngine& operator=(const CKeisenEngine&) = delete;

  // State 1 with the start and the current location at the caret; guidance 2.
  void InitializeBase(KeisenEngineHost* host, const KeisenLocation& caret);
  [[nodiscard]] KeisenEngineHost* Host() const { return host_; }
  // Tells this engine apart from any made before it, wherever it lies.
  [[nodiscard]] std::uint64_t Serial() const { return serial_; }
  // The engine the objects of an edit mode were made for, while it lasts:
  // the current one when it is that same engine, else null.
  [[nodiscard]] static CKeisenEngine* SameEngine(CKeisenEngine* current, const CKeisenEngine* made,
                                                 std::uint64_t serial) {
    return current && current == made && current->serial_ == serial ? current : nullptr;
  }

  [[nodiscard]] int GetState() const { return state_; }
  [[nodiscard]] int GetOperation() const { return operation_; }
  [[nodiscard]] std::int32_t GetErrorCode() const { return errorCode_; }
  void SetErrorCode(std::int32_t code) { errorCode_ = code; }
  const KeisenLocation& GetStart() const { return start_; }
  const KeisenLocation& GetCurrent() const { return current_; }
  [[nodiscard]] std::int32_t UserStart() const { return userStart_; }
  [[nodiscard]] const std::array<std::int32_t, 3>& StartFlags() const { return startFlags_; }
  [[nodiscard]] const std::array<std::int32_t, 3>& EndFlags() const { return endFlags_; }
  [[nodiscard]] bool LineEndMode() const { return startFlags_[2] != 0; }
  // Both line-end flags (the column change's option).
  void SetLineEndFlags(std::int32_t on) {
    startFlags_[2] = on;
    endFlags_[2] = on;
  }

  // ---- Operation and execution mode ------------------------------------------------
  // The switch of the operation code: prepares the new one, moves the status
  // flags and announces the status. Nothing when the code is the current one.
  void SwitchOperation(int operation);
  [[nodiscard]] int ExecutionMode() const { return executionMode_; }
  // Stores the mode; the mouse pointer follows.
  void SetExecutionMode(int mode);
  // The mode as the maker shows it: the line-end flags set with it.
  void SetExecModeWithLineEnd(int mode);
  [[nodiscard]] int EffectiveExecMode() const;
  [[nodiscard]] bool IsMakeOperation() const { return operation_ >= kRuledLines && operation_ <= kChangeLines; }
  [[nodiscard]] bool IsMakeDrawing() const { return !LineEndMode() && IsMakeOperation(); }

  // ---- What the caret mirrors ----------------------------------------------
  [[nodiscard]] int LineUnit() const { return lineUnit_; }
  [[nodiscard]] int ColumnUnit() const { return columnUnit_; }
  void SetUnits(int lineUnit, int columnUnit) {
    lineUnit_ = lineUnit;
    columnUnit_ = columnUnit;
  }
  [[nodiscard]] std::int32_t LinePosition() const { return linePosition_; }
  [[nodiscard]] std::int32_t ColumnPosition() const { return columnPosition_; }
  // The line position setter: the current location moves to that line half.
  [[nodiscard]] virtual int SetLinePosition(std::int32_t value);
  // Stores the line position; outside state 1 the current location takes it.
  int SetLinePositionValue(std::int32_t value);
  // The column position setter: outside state 1 the current location takes that column half.
  [[nodiscard]] virtual int SetColumnPosition(std::int32_t value);
  // The current location, the line and column positions made equal to its halves.
  void GetCurrentAndSyncPositions(KeisenLocation& out);
  // Work flags 2 and 3: the caret keeps its column, its line.
  [[nodiscard]] bool KeepsColumn() const { return workFlags_[1] != 0; }
  [[nodiscard]] bool KeepsLine() const { return workFlags_[2] != 0; }
  [[nodiscard]] std::int32_t WorkFlag(int index) const { return workFlags_[static_cast<std::size_t>(index)]; }
  void SetWorkFlag(int index, std::int32_t value) { workFlags_[static_cast<std::size_t>(index)] = value; }
  [[nodiscard]] const Limits& GetLimits() const { return limits_; }
  void SetLimits(const Limits& limits) { limits_ = limits; }
  // The caret stops at the line's edge while the operation runs.
  [[nodiscard]] bool StopsAtLineEdge() const { return stopAtEdge_; }
  void SetStopsAtLineEdge(bool on) { stopAtEdge_ = on; }
  [[nodiscard]] bool RepeatAvailable() const { return repeatAvailable_ != 0; }
  [[nodiscard]] std::int32_t ColumnOperation() const { return columnOperation_; }
  void SetColumnOperation(std::int32_t value) { columnOperation_ = value; }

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
  // The start and the current location (none in state 1); false with error 4.
  [[nodiscard]] bool GetStartEndList(std::vector<KeisenLocation>& out);
  // Back to state 1, the work flags, limits and points gone.
  virtual void ResetPositions();
  // The interactive state reset after a commit (the make engine drops its lists too).
  virtual void ResetAll() { ResetPositions(); }
  // Abandons the operation under way (keepCorners: a polyline drops its corners
  // instead of stepping back).
  virtual int Cancel(bool keepCorners = false);
  // The host is told to wait while the document changes (1), and that it may go on (0).
  void FireWaitGuidance(bool waiting);
  [[nodiscard]] bool IsWaitGuidanceOn() const { return waiting_; }
  // Back to state 1 after an edit; the host is told.
  void EnterIdle();
  void EnterEndState();
  // ResetEndPosition: state 3 back to 2.
  [[nodiscard]] bool ResetEnd();

  // ---- Settings the recorder reads ---------------------------------------------
  [[nodiscard]] std::int32_t LineType() const { return lineType_; }
  [[nodiscard]] virtual std::int32_t LineStyle() const { return lineStyle_; }
  [[nodiscard]] virtual std::int32_t LineColour() const { return static_cast<std::int32_t>(lineColour_); }
  void SetLineSettings(std::int32_t type, std::int32_t style, std::int32_t colour) {
    lineType_ = type;
    lineStyle_ = static_cast<std::uint16_t>(style);
    lineColour_ = static_cast<std::uint32_t>(colour);
  }
  // Drawing state 2 draws the outline in its other style.
  [[nodiscard]] int DrawingState() const { return drawingState_; }
  void SetDrawingState(int state) { drawingState_ = state; }

 protected:
  // What a switch to the operation prepares (the make engine's settings).
  virtual void PrepareOperation(int /*operation*/) {}
  // What follows a switch once the new operation is set.
  virtual void OperationSwitched() {}
  // The start worker's location check: 0 allowed, else the error code.
  [[nodiscard]] std::int32_t CheckLocation(const KeisenLocation& at) const;
  void EnterStartState();
  void MoveStatusFlags(bool before);
  void AnnounceStatus();
  void FireStatusChanged(std::int32_t status);
  void SendGuidance(std::int32_t message);
  void ClearRunningFlags();
  [[nodiscard]] bool GrowPoints(std::size_t size);

  KeisenEngineHost* host_ = nullptr;
  std::uint64_t serial_ = 0;
  std::int32_t errorCode_ = 0;
  KeisenLocation start_;
  KeisenLocation current_;
  std::vector<KeisenLocation> points_;
  int operation_ = kRuledLines;
  int executionMode_ = kModeDraw;
  int state_ = kNoStart;
  std::int32_t userStart_ = 0;
  std::array<std::int32_t, 3> startFlags_{};
  std::array<std::int32_t, 3> endFlags_{};
  int lineUnit_ = 2;
  std::int32_t linePosition_ = 0;
  int columnUnit_ = 2;
  std::int32_t columnPosition_ = 0;
  Limits limits_;
  std::array<std::int32_t, 3> workFlags_{};
  std::int32_t repeatAvailable_ = 0;
  std::int32_t savedRepeatAvailable_ = 0;
  std::int32_t columnOperation_ = 0;
  std::int32_t temporaryErase_ = 0;
  bool stopAtEdge_ = false;
  bool waiting_ = false;
  bool documentOperation_ = false;
  std::int32_t lineType_ = 1;
  std::uint16_t lineStyle_ = 1;
  std::uint32_t lineColour_ = 0;
  int drawingState_ = 0;
};

// Operations 1 to 5: ruled lines and rectangles, polylines, braces, line
// pieces, changing or erasing lines.
class CKeisenMakeEngine : public CKeisenEngine {
 public:
  // One direction's divisions of a rectangle.
  struct Division {
    std::int32_t baseSet = 0;
    KeisenLocation base;
    std::int32_t type = 0;  // 0 none, 1 equally, 2 by interval
    std::uint16_t equalCount = 1;  // the count of parts less 1
    std::uint16_t interval = 1;
    std::uint16_t style = 1;
    std::uint32_t colour = 0;
    std::int32_t back = 0;
  };
  // Start and end arrows as the macro recorder names them: kind (0 none, 1 or 2) and value.
  struct Arrow {
    std::int32_t kind = 0;
    std::int32_t value = 0;
  };

  ~CKeisenMakeEngine() override;
  // The make initialisation: operation 1, execution mode 1, every setting at its start value.
  void Initialize(KeisenEngineHost* host, const KeisenLocation& caret);
  void Initialize(const KeisenLocation& caret) { Initialize(nullptr, caret); }

  Arrow startArrow;
  Arrow endArrow;
  std::int32_t braceKind = 0;
  std::array<std::int32_t, 2> pieceFlags{};

  // ---- Settings ----------------------------------------------------------------
  [[nodiscard]] std::int32_t LineStyle() const override;
  [[nodiscard]] std::int32_t LineColour() const override;
  [[nodiscard]] std::int32_t BackColour() const;
  void SetLineStyle(std::int32_t style);
  // Clears the matching back-colour flag.
  void SetLineColour(std::int32_t colour);
  void SetBackColour(std::int32_t flag);
  [[nodiscard]] std::int32_t RoundCornerSetting() const { return roundCorner_; }
  void SetRoundCorner(std::int32_t on) { roundCorner_ = on; }
  // What a drawing under way takes: 1 while the end's line-end flag is set.
  [[nodiscard]] std::int32_t EffectiveRoundCorner() const;
  [[nodiscard]] std::int32_t StartArrowSetting() const { return startArrowSetting_; }
  [[nodiscard]] std::int32_t EndArrowSetting() const { return endArrowSetting_; }
  void SetStartArrowSetting(std::int32_t on) { startArrowSetting_ = on; }
  void SetEndArrowSetting(std::int32_t on) { endArrowSetting_ = on; }
  [[nodiscard]] std::int32_t EffectiveStartArrow() const;
  [[nodiscard]] std::int32_t EffectiveEndArrow() const;
  [[nodiscard]] std::int32_t BraceSetting() const { return braceSetting_; }
  void SetBraceSetting(std::int32_t value) { braceSetting_ = value; }
  [[nodiscard]] std::int32_t EffectiveBraceType() const;
  [[nodiscard]] bool BracePointPending() const { return bracePending_ != 0; }
  void ClearBracePoint();
  // SetFreeBraceOfParen: the free point of a brace, pending.
  void SetFreeBracePoint(const KeisenLocation& at);
  [[nodiscard]] const KeisenLocation& BracePoint() const { return bracePoint_; }
  [[nodiscard]] std::int32_t ChangeRange() const { return changeRange_; }
  void SetChangeRange(std::int32_t value) { changeRange_ = value; }
  [[nodiscard]] std::int32_t ChangeStyle() const { return changeStyle_; }
  [[nodiscard]] std::int32_t ChangeColour() const { return changeColour_; }
  [[nodiscard]] std::int32_t ChangeRoundCorner() const { return changeRoundCorner_; }
  void SetChangeStyle(std::int32_t on) { changeStyle_ = on; }
  void SetChangeColour(std::int32_t on) { changeColour_ = on; }
  void SetChangeRoundCorner(std::int32_t on) { changeRoundCorner_ = on; }
  [[nodiscard]] bool TemporaryErase() const { return temporaryErase_ != 0; }
  void SetTemporaryErase(bool on) { temporaryErase_ = on ? 1 : 0; }

  // ---- Divisions (lines: columns = false) --------------------------------------
  [[nodiscard]] const Division& GetDivision(bool columns) const { return columns ? columnDivision_ : lineDivision_; }
  void SetDivisionType(bool columns, std::int32_t type);
  void SetDivisionBase(bool columns, const KeisenLocation& at);
  void SetDivisionEqualCount(bool columns, std::uint16_t stored);
  void SetDivisionInterval(bool columns, std::uint16_t interval);
  void ResetDivisions();
  [[nodiscard]] bool DivisionsBuilt() const { return divisionsBuilt_ != 0; }

  // ---- Partitions ----------------------------------------------------------------
  [[nodiscard]] const std::vector<KeisenStyledPoint>& Partitions() const { return partitions_; }
  [[nodiscard]] std::int32_t PartitionCount() const { return static_cast<std::int32_t>(partitions_.size()); }
  // Appends one at the location with the current look; 0 with error 4.
  [[nodiscard]] int AddPartition(const KeisenLocation& at);
  [[nodiscard]] bool FindPartition(const KeisenLocation& at, std::int32_t& index) const;
  void RemovePartition(std::int32_t index);
  void ClearPartitions() { partitions_.clear(); }
  KeisenStyledPoint* PartitionAt(std::int32_t index);

  // ---- Corners -------------------------------------------------------------------
  [[nodiscard]] const std::vector<KeisenLocation>& Corners() const { return corners_; }
  [[nodiscard]] std::int32_t CornerCount() const { return static_cast<std::int32_t>(corners_.size()); }
  void ClearCorners() { corners_.clear(); }

  // ---- Workers -------------------------------------------------------------------
  [[nodiscard]] int SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                             std::int32_t user) override;
  [[nodiscard]] int SetCurrent(const KeisenLocation& at, bool snap) override;
  [[nodiscard]] int SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                           std::int32_t toggle) override;
  [[nodiscard]] int TogglePoint(const KeisenLocation& at, int mode) override;
  [[nodiscard]] bool GetFeedbackPoints(std::vector<KeisenLocation>& out) override;
  int Cancel(bool keepCorners = false) override;
  // Clears the settings of an operation before a switch away from it.
  void ClearOperationSettings(int operation);
  // The drawing under way dropped: lists, divisions, corners and positions.
  void ResetAll() override;
  // The styled work list of operation 1 (start, end, partitions): what a
  // drawing commits. False with error 4.
  [[nodiscard]] bool BuildWorkList();
  // The last figure drawn again at a new location (the end state on success;
  // back to state 1 with the error set on failure). 0 when it cannot be.
  [[nodiscard]] int Repeat(const KeisenLocation& at);
  [[nodiscard]] const std::vector<KeisenStyledPoint>& WorkList() const { return workList_; }

  // ---- Line-end mode ---------------------------------------------------------------
  // The next piece of the operation's type after the last one found with an
  // end at the location, from the first again when none follows: its index,
  // look and brace kind are kept. 1, 0 none, -1 the search failed.
  [[nodiscard]] int PickPieceEnd(const KeisenLocation& at, KeisenFoundPiece& out);
  // The piece the line-end mode picked up last (index -1: none).
  [[nodiscard]] const KeisenFoundPiece& FoundPiece() const { return found_; }
  // The lines the picked piece ran over.
  [[nodiscard]] std::int32_t FoundFirstLine() const { return foundFirstLine_; }
  [[nodiscard]] std::int32_t FoundLastLine() const { return foundLastLine_; }
  // The end snapped to the start as a brace takes it: in line-end mode the
  // picked brace keeps standing or lying.
  [[nodiscard]] KeisenLocation SnapToStart(const KeisenLocation& end) const;

 protected:
  void PrepareOperation(int operation) override;

 private:
  void RememberFigure();
  [[nodiscard]] KeisenStyledPoint Styled(const KeisenLocation& at) const;
  // The current end becomes a corner when the chain turns there toward next;
  // false with error 4 when the list cannot grow.
  [[nodiscard]] bool AddCornerIfTurning(const KeisenLocation& next);
  // The division points of one direction for the work list as it stands
  // (start, end, partitions).
  void AddDivisionPoints(bool columns, std::vector<KeisenStyledPoint>& out);
  // The third entry of a brace: its free or middle point.
  [[nodiscard]] KeisenLocation BracePointEntry(const KeisenLocation& end) const;

  std::int32_t bracePending_ = 0;
  std::int32_t bracePointKind_ = 0;
  std::vector<KeisenStyledPoint> workList_;
  std::int32_t backColour_ = 0;
  std::int32_t roundCorner_ = 0;
  std::vector<KeisenStyledPoint> partitions_;
  std::int32_t divisionsBuilt_ = 0;
  Division lineDivision_;
  Division columnDivision_;
  KeisenLocation savedLocation_;
  std::vector<KeisenLocation> corners_;
  std::int32_t polylineEndCount_ = 0;
  std::int16_t polylineStep_ = 0;
  std::int32_t braceSetting_ = 0;
  KeisenLocation bracePoint_;
  std::int32_t startArrowSetting_ = 0;
  std::int32_t endArrowSetting_ = 0;
  std::int32_t changeRange_ = 1;
  std::int32_t changeStyle_ = 1;
  std::int32_t changeColour_ = 1;
  std::int32_t changeRoundCorner_ = 0;
  std::uint16_t lineEndStyle_ = 1;
  std::uint32_t lineEndColour_ = 0;
  std::int32_t lineEndBack_ = 0;
  KeisenFoundPiece found_;
  std::int32_t foundFirstLine_ = -1;
  std::int32_t foundLastLine_ = -1;
  // The last figure, for repeat and for an end set on its start.
  struct Figure {
    KeisenLocation start;
    KeisenLocation current;
    KeisenLocation bracePoint;
    std::int32_t temporaryErase = 0;
    std::int32_t startArrow = 0;
    std::int32_t endArrow = 0;
    std::int32_t bracePending = 0;
    std::int32_t braceKind = 0;
  } figure_;
  bool sheetsTold_ = false;
};

// Operations 6 and 7 (rows and columns): the cell range of a change, with
// the width it spans reported to the host as it changes.
class CKeisenModifyEngine : public CKeisenEngine {
 public:
  // The modify initialisation: operation 6, execution mode 3.
  void Initialize(KeisenEngineHost* host, const KeisenLocation& caret);
  void Initialize(const KeisenLocation& caret) { Initialize(nullptr, caret); }
  std::array<std::int32_t, 2> changeFlags{};

  [[nodiscard]] int SetStart(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                             std::int32_t user) override;
  // The moving end.
  [[nodiscard]] int SetCurrent(const KeisenLocation& at, bool snap) override;
  [[nodiscard]] int SetEnd(const KeisenLocation& at, std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                           std::int32_t toggle) override;
  int Cancel(bool keepCorners = false) override;
  void ResetAll() override;
  [[nodiscard]] int SetLinePosition(std::int32_t value) override;
  [[nodiscard]] int SetColumnPosition(std::int32_t value) override;
  // IKeisenModify.ColumnOperation less 1; outside state 1 the current
  // location takes the line and column position settings again.
  void ChangeColumnOperation(std::int32_t value);
  // The lines (rows) or columns from the start to the current location, both
  // counted; 0 in state 1.
  [[nodiscard]] std::int32_t ChangeWidth() const;
  // The two locations an operation of the engine changes between: start
  // and current end on the half the line and column position settings
  // name; none while idle.
  [[nodiscard]] std::vector<KeisenLocation> GetCellRange() const;

 protected:
  void OperationSwitched() override;

 private:
  void EvaluateWorkFlags();
  void FireWidth(std::int32_t size);
  // The columns a column change may span around its start; false with the
  // error set when they cannot be had.
  [[nodiscard]] bool ComputeColumnRange();
  std::array<std::int32_t, 2> rangeComputed_{};
  // The range column operation 1 computed: its rows and columns.
  KeisenLocation rangeFirst_;
  KeisenLocation rangeSecond_;
};

}  // namespace mavo::ovmavo
