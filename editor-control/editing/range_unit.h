#pragma once
// One range: a stretch of one text part selected by the user or a macro,
// with the unit its ends snap to. The caret owns the range being made; the
// range list owns closed ones, which follow later edits through a tracked
// range of the document. Each range owns its text access and its reverse
// display.

#include <cstdint>
#include <memory>

#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/range_unit_code.h"
#include "editor-control/editing/reverse_region.h"

namespace mavo::ovmavo {

class CEditPublic;
class CEditText;
class CTrackedRangeTable;

class CRangeUnit {
 public:
  static constexpr int kRectangle = kUnitBlock;
  static constexpr std::uint16_t kNoTrackedRange = 0xFFFF;
  // Flag word.
  static constexpr std::uint32_t kHasRuledLine = 0x1;
  static constexpr std::uint32_t kHoldDisplay = 0x2;
  static constexpr std::uint32_t kSingleLine = 0x4;
  static constexpr std::uint32_t kBackwards = 0x10;
  static constexpr std::uint32_t kEndKept = 0x20;
  // Extension phases of a word range.
  static constexpr std::int32_t kNotExtended = 0;
  static constexpr std::int32_t kExtended = 1;
  static constexpr std::int32_t kLeftByEnd = 2;
  static constexpr std::int32_t kLeftByStart = 3;
  // Sides the last normalization snapped.
  static constexpr int kLowSide = 1;
  static constexpr int kHighSide = 2;
  // What following the caret changed.
  static constexpr int kValidityChanged = 1;
  static constexpr int kLinesChanged = 2;

  explicit CRangeUnit(CEditPublic* engine);
  ~CRangeUnit();
  CRangeUnit(const CRangeUnit&) = delete;
  CRangeUnit& operator=(const CRangeUnit&) = delete;

  // Makes the range's text access; false when it cannot be made.
  [[nodiscard]] bool MakeText();
  CEditText* Text() const { return text_.get(); }

  // ---- Unit and ends ---------------------------------------------------------
  [[nodiscard]] int GetUnit() const { return unitChangePending_ ? pendingUnit_ : unit_; }
  // The range's type, as undo records and the typing code know it: its unit.
  [[nodiscard]] int GetType() const { return GetUnit(); }
  const CEditLocation& GetStart() const { return unitChangePending_ ? pendingStart_ : start_; }
  const CEditLocation& GetEnd() const { return unitChangePending_ ? pendingEnd_ : end_; }
  const CEditLocation& NormalizedStart() const { return normStart_; }
  const CEditLocation& NormalizedEnd() const { return normEnd_; }
  [[nodiscard]] std::uint32_t Flags() const { return flags_; }
  void SetFlags(std::uint32_t flags, bool on) { flags_ = on ? flags_ | flags : flags_ & ~flags; }
  [[nodiscard]] bool IsValid() const { return valid_; }
  [[nodiscard]] bool IsSingleLine() const { return (flags_ & kSingleLine) != 0; }
  [[nodiscard]] std::uint16_t EnabledUnits() const { return enabledUnits_; }
  void SetEnabledUnits(std::uint16_t mask) { enabledUnits_ = mask == 0 ? kAllRangeUnits : mask; }
  [[nodiscard]] std::int32_t Phase() const { return phase_; }
  [[nodiscard]] int LastSides() const { return lastSides_; }
  [[nodiscard]] std::int32_t PageOverride() const { return pageOverride_; }
  void SetCaretPoint(std::int32_t x, std::int32_t y) {
    caretX_ = x;
    caretY_ = y;
  }

  // ---- Opening and growing ---------------------------------------------------
  // Starts at a location (the caret's when null): the start check in range
  // mode, the unit, the end at the caret, the display. 0 when the start
  // cannot hold the unit.
  [[nodiscard]] int Start(int unit, const CEditLocation& caret, const CEditLocation* at, bool rangeMode);
  // Orders and snaps the ends by the unit; the range's validity.
  [[nodiscard]] bool Normalize();
  // The end follows the caret; kValidityChanged / kLinesChanged bits.
  [[nodiscard]] int FollowCaret(const CEditLocation& caret);
  // After an edit under the range being made (units 0-5): its display is made
  // again from where the edit left its ends. kValidityChanged when it gained or
  // lost its extent, else kLinesChanged when it went from one line (or a block)
  // to several or back, against what the caret's commands were last told.
  [[nodiscard]] int CorrectAfterEdit();
  // The caret's commands now show the range as it is.
  void NoteCommandsTold() {
    toldValid_ = valid_;
    toldSingle_ = IsSingleLine() || unit_ == kUnitBlock;
  }
  // A range made backwards has its ends exchanged, so that its end is the far one.
  void Unswap();
  // Another unit; 1 for the same unit, 0 when its mask bit is not enabled.
  // Choosing the block keeps the caret's location as its anchor.
  [[nodiscard]] int SetUnitChecked(int unit, const CEditLocation& caret);
  // Where the caret stood when the block was chosen; false without one.
  [[nodiscard]] bool GetAnchor(CEditLocation& out) const {
    if (hasAnchor_) out = anchor_;
    return hasAnchor_;
  }
  // Fixes the ends at their normalized places; 0 when an end has no position.
  [[nodiscard]] int Commit(bool keepEnd);
  // Flags a range keeps when it is set again from recorded ends.
  static constexpr std::uint32_t kRecordedFlags = kHasRuledLine | kHoldDisplay | kEndKept;
  // Whether a range of the unit may start at a location (the start check of
  // range mode); the range's own unit is left as it is.
  [[nodiscard]] bool CanStartAt(int unit, const CEditLocation& at);
  // The kind of the layout area the range starts in; 0 when it has none.
  [[nodiscard]] std::int32_t StartAreaKind();
  // Sets the range from two locations with a unit and its recorded flags
  // (undo replay): ends with a position are found again from it, so that they
  // stand on the text as it is now. 0 for no unit or without text access.
  [[nodiscard]] int SetFromLocations(const CEditLocation& start, const CEditLocation& end, int unit,
                                     std::uint32_t flags);

  // ---- Display ---------------------------------------------------------------
  // Normalizes and builds the reverse rectangles; the range counts as shown afterwards.
  void UpdateDisplay();
  void RefreshDisplay();
  void RemoveDisplay();
  void HideDisplay();
  [[nodiscard]] bool IsShown() const { return shown_; }
  // Clears the hidden flag and shows the region, measured again.
  void ShowRegion();
  // The hidden flag (0x2), mirrored in the region; the bit as it is now.
  std::uint32_t SetHidden(bool on);
  // After an edit of lines of a text part: a shown range of that part redraws
  // the changed lines it shows (characters, words and blocks from the first
  // changed line within it; ranges to the end all their lines).
  void UpdateRegionLines(std::uint16_t part, std::int32_t first, std::int32_t last);
  CReverseRegion* Region() const { return region_.get(); }

  // ---- Tracking ----------------------------------------------------------------
  [[nodiscard]] std::uint16_t TrackedId() const { return trackedId_; }
  // A tracked range over the normalized ends; false when the table refuses.
  [[nodiscard]] bool RegisterTrackedRange();
  // The positions a tracked range holds; false when there is none or it is gone.
  [[nodiscard]] bool ReadTrackedRange(std::int32_t& store, std::int32_t& start, std::int32_t& end) const;
  // Takes the positions as the range's union with another.
  void TakeUnion(std::int32_t start, std::int32_t end);
  // Forgets the tracked range; 0 when there was none.
  int ReleaseTrackedRange();
  // Reloads from the tracked range and tracks it again; 1 while still valid.
  [[nodiscard]] int Revalidate(int mode);
  // Reloads before use; false when the tracked range is gone.
  [[nodiscard]] bool Reload();

  // ---- Numbered operations -----------------------------------------------------
  // Runs an operation (Execute), then revalidates the range in the list, which
  // drops it when the operation broke it; 1 or a worker's nonzero success, 0 failure.
  [[nodiscard]] std::int32_t RunOperation(std::int32_t op, void* arg);
  // The dispatcher alone, inside one edit operation; a worker's exception gives 0.
  [[nodiscard]] std::int32_t Execute(std::int32_t op, void* arg);
  // Tells the range apart from those made after it; automation objects hold it.
  [[nodiscard]] std::uint32_t Serial() const { return serial_; }
  // Takes over the serial of the range this one replaces (an undo making the
  // range again), so the automation objects that held that one find this one.
  void TakeOverSerial(std::uint32_t serial) { serial_ = serial; }

  // ---- Pieces ------------------------------------------------------------------
  // Walk flags.
  static constexpr std::uint32_t kPieceSnapElements = 0x01;  // ends inside an element go to its edges
  static constexpr std::uint32_t kPieceKeepUnitIndex = 0x02;
  static constexpr std::uint32_t kPieceRoundStartUp = 0x04;  // block walks: the left column rounds up
  static constexpr std::uint32_t kPieceForward = 0x08;       // block walks
  static constexpr std::uint32_t kPieceRoundEndUp = 0x10;    // block walks: the right column rounds up
  static constexpr std::uint32_t kPieceRoundAgain = 0x20;    // a rounded column past the line rounds down
  static constexpr std::uint32_t kPieceBackward = 0x40;      // text walks
  static constexpr std::uint32_t kPieceWholeEndElement = 0x80;
  static constexpr std::uint32_t kPieceGridColumns = 0x100;  // ends as half-width grid columns
  // The next stretch of consecutive text the range covers (previous -1 for the
  // first); its index, -1 after the last. A block gives one piece per line.
  [[nodiscard]] std::int32_t GetNextPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                          std::uint32_t flags);
  // The piece of one line of a block; 0 when the line is outside it or the range is no block.
  [[nodiscard]] int GetPieceOfLine(std::int32_t line, CEditLocation& start, CEditLocation& end, std::uint32_t flags);
  // A line the range keeps: not negative and not a comment line.
  [[nodiscard]] bool IsMemberLine(std::int32_t line) const;

  // The form copying and saving take a range in: kind 2 lines, 3 paragraphs,
  // 5 a block, with its ends.
  struct TransferForm {
    int kind = -1;
    CEditLocation start, end;
    bool converted = false;
  };
  // 1 when converted or already of that kind; 0 once converted, or when the
  // range cannot be given in that kind.
  [[nodiscard]] int MakeTransferForm(int kind);
  const TransferForm& GetTransferForm() const { return transfer_; }
  // What an undo record keeps of the range: unit, flags and ends (a word
  // range its snapped ends, the ones it shows).
  struct SavedForm {
    int unit = kUnitCharacter;
    std::uint32_t flags = 0;
    CEditLocation start, end;
  };
  void GetSavedForm(SavedForm& out) const;
  // 1 when the range no longer holds its lines: a block always, a range over
  // the whole text never, a range to the end by its start line, others by
  // their start line or the line before their end.
  [[nodiscard]] int IsStale();

 private:
  [[nodiscard]] bool CheckStart(const CEditLocation& at);
  [[nodiscard]] bool ExtendStart(CEditLocation& low);
  [[nodiscard]] bool ExtendEnd(CEditLocation& high);
  [[nodiscard]] bool SnapCharacterColumn(CEditLocation& loc, bool isEnd);
  [[nodiscard]] bool AttachTo(const CEditLocation& loc);
  [[nodiscard]] bool LineBeyondText(std::int32_t line);
  [[nodiscard]] bool RebuildFromPositions(std::int32_t start, std::int32_t end, bool strict);
  void RefreshLineFlags();
  void ComputeRegion();
  CTrackedRangeTable* Tracked() const;
  [[nodiscard]] std::int32_t Dispatch(std::int32_t op, void* arg);
  [[nodiscard]] std::int32_t Transfer(std::int32_t op);
  [[nodiscard]] std::int32_t RunAccessor(std::int32_t op, void* arg);

  CEditPublic* engine_;
  std::unique_ptr<CEditText> text_;
  std::unique_ptr<CReverseRegion> region_;
  int unit_ = kUnitCharacter;
  int pendingUnit_ = kUnitCharacter;
  bool unitChangePending_ = false;
  CEditLocation pendingStart_, pendingEnd_;
  CEditLocation start_, end_;
  CEditLocation normStart_, normEnd_;
  CEditLocation wordStart_, wordEnd_;
  std::int32_t phase_ = kNotExtended;
  bool lastBackwards_ = false;
  int lastSides_ = 0;
  std::int32_t caretX_ = 0, caretY_ = 0;
  std::int32_t keptX_ = -1, keptY_ = -1;
  std::int32_t pageOverride_ = -1;
  std::uint16_t trackedId_ = kNoTrackedRange;
  std::uint16_t trackedStore_ = 0;
  std::uint32_t flags_ = 0;
  std::uint16_t enabledUnits_ = kAllRangeUnits;
  bool valid_ = false;
  bool toldValid_ = false;
  bool toldSingle_ = true;
  bool shown_ = false;
  bool displayEnabled_ = true;
  std::uint32_t serial_ = 0;
  // The unread lines of a piece walk.
  std::int32_t walkLine_ = -1;
  std::int32_t walkCount_ = 0;
  [[nodiscard]] std::int32_t NextTextPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                           std::uint32_t flags);
  [[nodiscard]] std::int32_t NextBlockPiece(std::int32_t previous, CEditLocation& start, CEditLocation& end,
                                            std::uint32_t flags);
  [[nodiscard]] bool LineEdge(std::int32_t line, bool atEnd, CEditLocation& out, bool beforeBreak = false) const;
  void TrimUnitIndex(CEditLocation& at, bool isEnd) const;
  void SnapToElement(CEditLocation& at, bool isEnd, bool always) const;
  void ToGridColumn(CEditLocation& at, bool up) const;
  [[nodiscard]] std::int32_t RoundBlockColumn(const CEditLocation& corner, bool up, bool again,
                                              std::int32_t lineEndColumn) const;
  [[nodiscard]] bool IsPositionLineMember(std::int32_t position, std::int32_t line) const;
  TransferForm transfer_;
  CEditLocation anchor_;
  bool hasAnchor_ = false;
};

}  // namespace mavo::ovmavo
