#pragma once
// The ruled-line automation objects the editing engine hands out: the maker
// (IKeisenMake) with its partitions and corners, and the modifier
// (IKeisenModify), reference counted. The objects show the settings of the
// current edit engine and ask the caret's ruled-line controller, through
// their owner, to take positions and to commit. Once the engine goes with
// the edit mode they answer empty, 0 or FALSE and change nothing.

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/rulelines/keisen_engine.h"

namespace mavo::ovmavo {

// What the maker and the modifier need of the editing engine that made them.
class KeisenObjectOwner {
 public:
  virtual ~KeisenObjectOwner() = default;
  // The object's Delete: the engine's active flag goes, unless a newer object
  // has taken the slot, and with endMode the caret leaves the ruled-line mode.
  virtual void OnMakerDeleted(const void* object, bool endMode) = 0;
  virtual void OnModifierDeleted(const void* object, bool endMode) = 0;
  // The object's last reference went: the owner forgets its pointer.
  virtual void OnObjectDestroyed(const void* object) = 0;
  // The engine of the ruled-line edit mode under way; null outside it.
  [[nodiscard]] virtual CKeisenEngine* CurrentEngine() = 0;
  // The IEdit object that made the objects (their Parent).
  virtual void GetEditObject(automation::MacroValue& out) = 0;
  [[nodiscard]] virtual KeisenLocation CaretLocation() = 0;
  // The controller takes a start or an end at the caret, or commits the
  // ended drawing; 1 done, else 0 with LastResult() holding the result code.
  [[nodiscard]] virtual int SetStartPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                             std::int32_t user) = 0;
  [[nodiscard]] virtual int SetEndPosition(std::int32_t first, std::int32_t arrow, std::int32_t lineEnd,
                                           std::int32_t toggle) = 0;
  [[nodiscard]] virtual int CommitDrawing() = 0;
  // The last figure drawn again at the caret; as CommitDrawing.
  [[nodiscard]] virtual int RepeatDrawing() = 0;
  // A ready-made table below the caret line; 1 drawn, 0 not.
  [[nodiscard]] virtual int DrawRegularForm(std::int32_t form, std::int32_t lineCount, std::int32_t columnCount,
                                            std::int32_t colour) = 0;
  // Every piece of the type mask (1 free lines, 2 braces) with an end at the
  // caret goes, in an undo step of its own; as CommitDrawing.
  [[nodiscard]] virtual int DeletePiecesAtCaret(std::int32_t typeMask) = 0;
  [[nodiscard]] virtual std::int32_t LastResult() = 0;
  // The controller follows the engine again (caret, outline); the outline only.
  virtual void RefreshController() = 0;
  virtual void RedrawFeedback() = 0;
  virtual void MoveCaretToCursor() = 0;
  // The caret ends the ruled-line edit under way (mode 0 steps back, 1 cancels).
  [[nodiscard]] virtual int FinishKeisenEdit(int mode, int confirm) = 0;
  // A macro call recorded while macros are recorded.
  virtual void RecordMacroCall(std::int32_t function, std::initializer_list<std::int32_t> args) = 0;
};

class CKeisenPartitions;
class CKeisenCorners;

class CKeisenMake : public automation::CAutomationTarget {
 public:
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;

  CKeisenMake();
  ~CKeisenMake() override;
  CKeisenMake(const CKeisenMake&) = delete;
  CKeisenMake& operator=(const CKeisenMake&) = delete;
  // Binds the maker to its owner and the owner's current engine, with its
  // two collections; 1. A null owner detaches it.
  [[nodiscard]] int Bind(KeisenObjectOwner* owner);
  [[nodiscard]] bool IsBound() const { return owner_ != nullptr; }
  // The engine while the edit mode it was made for lasts; null after.
  [[nodiscard]] CKeisenMakeEngine* Engine();
  [[nodiscard]] KeisenObjectOwner* Owner() const { return owner_; }
  // IKeisenMake.Delete: true.
  [[nodiscard]] bool Delete();

  void MemberGetParent(Args&, Value& result);
  void MemberGetOperation(Args&, Value& result);
  void MemberPutOperation(Args& args, Value&);
  void MemberGetExecMode(Args&, Value& result);
  void MemberPutExecMode(Args& args, Value&);
  void MemberGetState(Args&, Value& result);
  void MemberGetLineStyle(Args&, Value& result);
  void MemberPutLineStyle(Args& args, Value&);
  void MemberGetLineColor(Args&, Value& result);
  void MemberPutLineColor(Args& args, Value&);
  void MemberGetLineBackColor(Args&, Value& result);
  void MemberPutLineBackColor(Args& args, Value&);
  void MemberGetPartitions(Args&, Value& result);
  void MemberGetLineDivideType(Args&, Value& result);
  void MemberPutLineDivideType(Args& args, Value&);
  void MemberGetLineDivideEqually(Args&, Value& result);
  void MemberPutLineDivideEqually(Args& args, Value&);
  void MemberGetLineDivideInterval(Args&, Value& result);
  void MemberPutLineDivideInterval(Args& args, Value&);
  void MemberGetColumnDivideType(Args&, Value& result);
  void MemberPutColumnDivideType(Args& args, Value&);
  void MemberGetColumnDivideEqually(Args&, Value& result);
  void MemberPutColumnDivideEqually(Args& args, Value&);
  void MemberGetColumnDivideInterval(Args&, Value& result);
  void MemberPutColumnDivideInterval(Args& args, Value&);
  void MemberGetRoundCorner(Args&, Value& result);
  void MemberPutRoundCorner(Args& args, Value&);
  void MemberGetCorners(Args&, Value& result);
  void MemberGetBraceType(Args&, Value& result);
  void MemberPutBraceType(Args& args, Value&);
  void MemberGetStartArrow(Args&, Value& result);
  void MemberPutStartArrow(Args& args, Value&);
  void MemberGetEndArrow(Args&, Value& result);
  void MemberPutEndArrow(Args& args, Value&);
  void MemberGetChangeRange(Args&, Value& result);
  void MemberPutChangeRange(Args& args, Value&);
  void MemberGetChangeLineStyle(Args&, Value& result);
  void MemberPutChangeLineStyle(Args& args, Value&);
  void MemberGetChangeLineColor(Args&, Value& result);
  void MemberPutChangeLineColor(Args& args, Value&);
  void MemberGetChangeRoundCorner(Args&, Value& result);
  void MemberPutChangeRoundCorner(Args& args, Value&);
  void MemberDelete(Args&, Value& result);
  void MemberSetStartPosition(Args&, Value& result);
  void MemberResetStartPosition(Args&, Value& result);
  void MemberSetEndPosition(Args&, Value& result);
  void MemberResetEndPosition(Args&, Value& result);
  void MemberDraw(Args&, Value& result);
  void MemberSetLineDivideBase(Args&, Value& result);
  void MemberSetColumnDivideBase(Args&, Value& result);
  void MemberSetFreeBraceOfParen(Args&, Value& result);
  void MemberRepeat(Args&, Value& result);
  void MemberDeleteDiagramOnEdge(Args& args, Value& result);
  void MemberSwitchKeisenCorner(Args&, Value& result);
  void MemberDrawRegularForm(Args& args, Value& result);

  // The members as the host reaches them by name, in C++.
  [[nodiscard]] std::int32_t SetStartPosition();
  [[nodiscard]] std::int32_t SetEndPosition();
  [[nodiscard]] std::int32_t Draw();
  void SetOperation(std::int32_t value);
  void SetExecMode(std::int32_t value);
  [[nodiscard]] std::int32_t GetExecMode();
  void SetDivideType(bool columns, std::int32_t value);

 private:
  // The drawing under way dropped before a mode or operation change.
  void DropDrawing(CKeisenMakeEngine& engine);
  void EmptyPartitions();
  void SetDivisionBase(bool columns);

  KeisenObjectOwner* owner_ = nullptr;
  CKeisenEngine* engine_ = nullptr;
  std::uint64_t serial_ = 0;
  CKeisenPartitions* partitions_ = nullptr;
  CKeisenCorners* corners_ = nullptr;
};

class CKeisenModify : public automation::CAutomationTarget {
 public:
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;

  CKeisenModify();
  ~CKeisenModify() override;
  CKeisenModify(const CKeisenModify&) = delete;
  CKeisenModify& operator=(const CKeisenModify&) = delete;
  // Starts the modifier on the owner's engine with execution mode 2 or 3; 1.
  [[nodiscard]] int Start(KeisenObjectOwner* owner, int value);
  [[nodiscard]] int StartValue() const { return startValue_; }
  [[nodiscard]] CKeisenModifyEngine* Engine();
  [[nodiscard]] bool Delete();

  void MemberGetParent(Args&, Value& result);
  void MemberGetOperation(Args&, Value& result);
  void MemberPutOperation(Args& args, Value&);
  void MemberGetExecMode(Args&, Value& result);
  void MemberPutExecMode(Args& args, Value&);
  void MemberGetState(Args&, Value& result);
  void MemberGetChangeWidth(Args&, Value& result);
  void MemberGetColumnOperation(Args&, Value& result);
  void MemberPutColumnOperation(Args& args, Value&);
  void MemberGetExecOption(Args&, Value& result);
  void MemberPutExecOption(Args& args, Value&);
  void MemberDelete(Args&, Value& result);
  void MemberSetStartPosition(Args&, Value& result);
  void MemberResetStartPosition(Args&, Value& result);
  void MemberSetEndPosition(Args&, Value& result);
  void MemberResetEndPosition(Args&, Value& result);
  void MemberModify(Args&, Value& result);
  void MemberRepeat(Args&, Value& result);

 private:
  KeisenObjectOwner* owner_ = nullptr;
  CKeisenEngine* engine_ = nullptr;
  std::uint64_t serial_ = 0;
  int startValue_ = 0;
};

}  // namespace mavo::ovmavo
