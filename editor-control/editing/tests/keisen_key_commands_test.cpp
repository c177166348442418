// The keyboard ruled-line commands and the ruled-line object slots.

#include "editor-control/editing/keisen_key_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/keisen_object_slots.h"
#include "editor-control/rulelines/keisen_stretch.h"

namespace mavo::ovmavo {
namespace {

// Checks the order of calls as well as the results of the ruled-line key operations, the arrow
// commands above them and the slots that hold a maker or a modifier. Each host double appends the
// calls that matter to a string log and keeps plain state, such as the caret mode, in fields.
// ScriptedStretch writes into the log of the host that made it, so worker, caret and undo calls
// form one sequence; that host must outlive the worker. The command tests replace the whole
// operation by a preset result, and the slot tests release by hand the objects they are given.
struct ScriptedStretch : CKeisenStretch {
  std::vector<std::string>* log;
  std::int32_t failWith = 0;
  explicit ScriptedStretch(std::vector<std::string>* l, std::int32_t fail) : log(l), failWith(fail) {}
  // All four directions end here, so an entry names the direction and the caret position the
  // worker received: column 6 with half 1 gives "right 6/1". The line is not logged.
  int Run(const char* name, const KeisenLocation& at) {
    log->push_back(std::string(name) + " " + std::to_string(at.column) + "/" + std::to_string(at.columnHalf));
    if (failWith == 0) return 1;
    // The code goes into the inherited member before 0 is returned, as the operation takes the
    // number to show from the worker after a failure.
    errorCode_ = failWith;
    return 0;
  }
  int StretchLeft(const KeisenLocation& at) override { return Run("left", at); }
  int StretchRight(const KeisenLocation& at) override { return Run("right", at); }
  int StretchUp(const KeisenLocation& at) override { return Run("up", at); }
  int StretchDown(const KeisenLocation& at) override { return Run("down", at); }
};

struct ScriptedKeyHost : KeisenKeyHost {
  int caretMode = 1;
  int caretKind = 0;
  CEditLocation location;
  Point kindPoint;
  bool busy = false;
  bool undoLog = true;
  std::int32_t failWith = 0;
  bool makeWorker = true;
  std::vector<std::string> log;

  int GetCaretMode() override { return caretMode; }
  // Mode, kind, location and busy mark are kept without a log entry, so the tests see only the
  // values left at the end, not the changes on the way.
  void SetCaretModeWord(int mode) override { caretMode = mode; }
  Point GetCaretPoint() override { return {70, 80}; }
  void UpdateArea() override { log.push_back("area"); }
  void SetCaretKind(int kind, Point from) override {
    caretKind = kind;
    kindPoint = from;
  }
  CEditLocation GetLocation() override { return location; }
  void SetLocation(const CEditLocation& at) override { location = at; }
  Point MidCellPoint(std::int32_t line, std::int32_t column) override {
    return {(2 * column + 1) * 50, line * 400};
  }
  void RedisplayCaret() override { log.push_back("redisplay"); }
  bool IsCaretBusy() override { return busy; }
  void SetCaretBusy(bool on) override { busy = on; }
  bool HasUndoLog() override { return undoLog; }
  void EndUndoStep() override { log.push_back("endstep"); }
  void RollbackUndoStep() override { log.push_back("rollback"); }
  void ShowError(std::int32_t number) override { log.push_back("show " + std::to_string(number)); }
  // A null worker stands for one that cannot be made. Otherwise the worker borrows this host's
  // log, and failWith decides whether its single run succeeds.
  std::unique_ptr<CKeisenStretch> MakeStretch() override {
    if (!makeWorker) return nullptr;
    return std::make_unique<ScriptedStretch>(&log, failWith);
  }
};

TEST(KeisenKeyOperation, RunsAtTheCaretAndLeavesItMidCellAsATextCaret) {
  ScriptedKeyHost host;
  host.location.line = 4;
  host.location.column = 6;
  // Half and offset start at 1 so that the zeros expected below prove a reset.
  host.location.halfCell = 1;
  host.location.columnOffset = 1;
  EXPECT_EQ(RunKeisenKeyOperation(host, KeisenKeyOperation::kForward), 1);
  // The open undo step is closed before the worker runs, so the command's changes start a step of
  // their own. The worker still sees half 1; the location is moved to mid-cell only afterwards.
  EXPECT_EQ(host.log, (std::vector<std::string>{"area", "endstep", "right 6/1", "redisplay"}));
  EXPECT_EQ(host.caretMode, 1);
  EXPECT_EQ(host.caretKind, 0);
  EXPECT_EQ(host.location.halfCell, 0);
  EXPECT_EQ(host.location.columnOffset, 0);
  EXPECT_EQ(host.kindPoint, (Point{13 * 50, 4 * 400})) << "the middle of column 6's cell";
  EXPECT_FALSE(host.busy);
}

TEST(KeisenKeyOperation, ARefusedOperationRollsItsStepBackAndShowsTheWorkersError) {
  // Both failures take the same path and differ only in the number shown: code 5 has a message of
  // its own, while 0x7F comes out as 0x01010001, the number the stretch tests also get when no
  // text can be opened. The redisplay comes last even after a failure.
  const struct {
    std::int32_t failWith;
    std::vector<std::string> log;
  } cases[] = {
      {5, {"area", "endstep", "left 0/0", "rollback", "show " + std::to_string(0x01011770), "redisplay"}},
      {0x7F, {"area", "endstep", "left 0/0", "rollback", "show " + std::to_string(0x01010001), "redisplay"}},
  };
  for (const auto& c : cases) {
    ScriptedKeyHost host;
    host.failWith = c.failWith;
    EXPECT_EQ(RunKeisenKeyOperation(host, KeisenKeyOperation::kBackward), 0);
    EXPECT_EQ(host.log, c.log);
    EXPECT_EQ(host.caretMode, 1);
    EXPECT_EQ(host.caretKind, 0);
  }
}

TEST(KeisenKeyOperation, NothingRunsOutsideTextEditingWhileBusyOrWithoutAnUndoLog) {
  ScriptedKeyHost inRuledLines;
  // The operation starts only from caret mode 1. A refusal has to leave mode 2 as it was, not set
  // it to 1 as the end of a normal run does.
  inRuledLines.caretMode = 2;
  EXPECT_EQ(RunKeisenKeyOperation(inRuledLines, KeisenKeyOperation::kNextLine), 0);
  EXPECT_TRUE(inRuledLines.log.empty());
  EXPECT_EQ(inRuledLines.caretMode, 2);

  ScriptedKeyHost busy;
  // The busy mark set here belongs to someone else. Clearing it on the way out would let a second
  // operation in while the first still runs.
  busy.busy = true;
  EXPECT_EQ(RunKeisenKeyOperation(busy, KeisenKeyOperation::kNextLine), 0);
  EXPECT_TRUE(busy.log.empty());
  EXPECT_TRUE(busy.busy) << "another operation's mark is left alone";

  ScriptedKeyHost noLog;
  noLog.undoLog = false;
  EXPECT_EQ(RunKeisenKeyOperation(noLog, KeisenKeyOperation::kNextLine), 0);
  EXPECT_TRUE(noLog.log.empty());

  ScriptedKeyHost noWorker;
  noWorker.makeWorker = false;
  EXPECT_EQ(RunKeisenKeyOperation(noWorker, KeisenKeyOperation::kNextLine), 0);
  // Unlike the three refusals above, this failure comes after the caret has entered the grid, so
  // the way out must restore mode 1 even though no worker ever ran.
  EXPECT_EQ(noWorker.caretMode, 1) << "the grid is left again";
}

// Stands in for the level above the operation: RunOperation only logs the direction and returns
// the preset result, so these tests see how a command is mapped and what surrounds it, without
// caret or undo.
struct ScriptedCommandHost : KeisenKeyCommandHost {
  bool may = true;
  bool keysDown = true;
  bool vertical = false;
  int result = 1;
  std::vector<std::string> log;
  bool MayRunKeisenKeys() override { return may; }
  void SetSubMode(std::int32_t m) override { log.push_back("sub " + std::to_string(m)); }
  void LeaveSubMode() override { log.push_back("leave"); }
  bool AreShiftAndCtrlDown() override { return keysDown; }
  bool IsVerticalWriting() override { return vertical; }
  int RunOperation(KeisenKeyOperation op) override {
    // Indexed by the enumerator's value, so the names must stay in the enum's order; a reordered
    // enum would mislabel the log.
    static const char* const kNames[] = {"backward", "forward", "next", "previous"};
    log.push_back(kNames[static_cast<int>(op)]);
    return result;
  }
  void RunArrowCommand(std::uint32_t command) override { log.push_back("arrow " + std::to_string(command)); }
};

TEST(KeisenKeyCommand, TheArrowsTurnInVerticalWriting) {
  // The direction along the text runs the operation alone, while the one across lines is followed
  // by an arrow command that moves the caret. Down is "next" in horizontal writing and sends
  // 33193; in vertical writing Left is "next" and sends 33186. Sub mode 5 is set before the
  // operation in each case and stays, as the keys are held and the result is 1.
  const struct {
    std::uint32_t command;
    bool vertical;
    std::vector<std::string> log;
  } cases[] = {
      {keisen_keys::kLeft, false, {"sub 5", "backward"}},
      {keisen_keys::kRight, false, {"sub 5", "forward"}},
      {keisen_keys::kUp, false, {"sub 5", "previous", "arrow 33192"}},
      {keisen_keys::kDown, false, {"sub 5", "next", "arrow 33193"}},
      {keisen_keys::kLeft, true, {"sub 5", "next", "arrow 33186"}},
      {keisen_keys::kRight, true, {"sub 5", "previous", "arrow 33189"}},
      {keisen_keys::kUp, true, {"sub 5", "backward"}},
      {keisen_keys::kDown, true, {"sub 5", "forward"}},
  };
  for (const auto& c : cases) {
    ScriptedCommandHost host;
    host.vertical = c.vertical;
    EXPECT_TRUE(HandleKeisenKeyCommand(host, c.command));
    EXPECT_EQ(host.log, c.log) << c.command << " vertical " << c.vertical;
  }
}

TEST(KeisenKeyCommand, ARefusalOrReleasedKeysLeaveTheSubMode) {
  ScriptedCommandHost refused;
  // With the keys still held, the refusal alone resets the sub mode, and it does so by setting 0,
  // not by the leave call that released keys cause.
  refused.result = 0;
  EXPECT_TRUE(HandleKeisenKeyCommand(refused, keisen_keys::kDown));
  EXPECT_EQ(refused.log, (std::vector<std::string>{"sub 5", "next", "sub 0", "arrow 33193"}))
      << "the caret move follows whatever the result";

  ScriptedCommandHost released;
  // The result stays 1, so the leave call here comes from the released keys alone.
  released.keysDown = false;
  EXPECT_TRUE(HandleKeisenKeyCommand(released, keisen_keys::kLeft));
  EXPECT_EQ(released.log, (std::vector<std::string>{"sub 5", "leave"}));

  ScriptedCommandHost barred;
  // A barred command still returns true: it counts as handled though nothing ran. False is kept
  // for a command that is none of the four arrows, and that answer does not depend on the bar.
  barred.may = false;
  EXPECT_TRUE(HandleKeisenKeyCommand(barred, keisen_keys::kLeft));
  EXPECT_TRUE(barred.log.empty());
  EXPECT_FALSE(HandleKeisenKeyCommand(barred, 33187)) << "not one of the four";
}

// The start option is real state as well as a log entry, because the slots read it, change it for
// the mode switch and may put it back. The null controller is enough, as no test here starts an
// edit.
struct ScriptedSlotHost : KeisenSlotHost {
  int startOption = 1;
  bool refuseSwitch = false;
  std::vector<std::string> log;
  void CancelRanges() override { log.push_back("cancel"); }
  int GetStartOption() override { return startOption; }
  void SetStartOption(int option) override {
    startOption = option;
    log.push_back("option " + std::to_string(option));
  }
  bool SwitchToRuledLineMode() override {
    log.push_back("switch");
    return !refuseSwitch;
  }
  void SyncController() override { log.push_back("sync"); }
  void OnKeisenObjectDeleted() override { log.push_back("deleted"); }
  CKeisenEditController* Controller() override { return nullptr; }
  void GetEditObject(automation::MacroValue&) override {}
  int FinishKeisenEdit(int, int) override { return 0; }
};

TEST(KeisenObjectSlots, ARefusedModeSwitchKeepsTheMakerRegistered) {
  ScriptedSlotHost host;
  host.refuseSwitch = true;
  CKeisenObjectSlots slots(host);
  const auto made = slots.CreateKeisenMake(3);
  EXPECT_EQ(made.error, CKeisenObjectSlots::kErrorModeRefused);
  EXPECT_EQ(made.object, nullptr);
  // The maker enters its slot before the mode switch is tried, so after a refusal the slot is
  // filled although the caller got no object. The log ends at the switch: option 3 is not put back
  // and no sync follows.
  EXPECT_TRUE(slots.KeisenMakeExist());
  EXPECT_EQ(host.log, (std::vector<std::string>{"cancel", "option 3", "switch"}));
}

TEST(KeisenObjectSlots, ASecondMakeAnswersTheSameMakerWithOneMoreReference) {
  ScriptedSlotHost host;
  CKeisenObjectSlots slots(host);
  const auto first = slots.CreateKeisenMake(std::nullopt);
  ASSERT_NE(first.object, nullptr);
  EXPECT_EQ(first.object->RefCount(), 1u);
  EXPECT_EQ(host.startOption, 1) << "without Operation the remembered one stays";
  EXPECT_TRUE(first.object->IsBound());
  // With a maker in the slot the argument 4 is ignored: the same object comes back, its count goes
  // from 1 to 2 and the host's option stays 1.
  const auto second = slots.CreateKeisenMake(4);
  EXPECT_EQ(second.object, first.object);
  EXPECT_EQ(second.error, 0);
  EXPECT_EQ(first.object->RefCount(), 2u);
  EXPECT_EQ(host.startOption, 1) << "the remembered operation is kept";
  // While a maker is active no modifier is made.
  EXPECT_EQ(slots.CreateKeisenModify(1, 1).object, nullptr);
  EXPECT_FALSE(slots.KeisenModifyExist());

  // Delete empties the slot but does not end the object, which the two creates above still hold.
  // Each create is therefore matched by one release below, and the pointer must not be used after
  // the second.
  EXPECT_TRUE(first.object->Delete());
  EXPECT_FALSE(slots.KeisenMakeExist());
  EXPECT_EQ(slots.KeisenMake(), nullptr);
  first.object->ExternalRelease();
  first.object->ExternalRelease();
}

// A script may keep a deleted maker or modifier past the control: once a new
// one takes its slot the old one no longer calls back into the slots.
TEST(KeisenObjectSlots, ObjectsKeptPastTheSlotsOfTheirSuccessorsReleaseSafely) {
  ScriptedSlotHost host;
  // Held by pointer so that the slots can be destroyed while the four objects are still
  // referenced.
  auto slots = std::make_unique<CKeisenObjectSlots>(host);
  const auto firstMaker = slots->CreateKeisenMake(1);
  ASSERT_NE(firstMaker.object, nullptr);
  EXPECT_TRUE(firstMaker.object->Delete());
  const auto secondMaker = slots->CreateKeisenMake(1);
  ASSERT_NE(secondMaker.object, nullptr);
  // The first maker has not been released, so its address cannot have been reused and a different
  // pointer does mean a new object.
  ASSERT_NE(secondMaker.object, firstMaker.object);
  EXPECT_FALSE(firstMaker.object->IsBound());
  EXPECT_TRUE(secondMaker.object->Delete());
  const auto firstModifier = slots->CreateKeisenModify(1, 1);
  ASSERT_NE(firstModifier.object, nullptr);
  EXPECT_TRUE(firstModifier.object->Delete());
  const auto secondModifier = slots->CreateKeisenModify(2, 1);
  ASSERT_NE(secondModifier.object, nullptr);
  // Three of the objects were deleted before this and the second modifier was not, so the releases
  // below cover both states after the slots are gone.
  slots.reset();
  // The creates and deletes above filled the log. Cleared here, it can only show calls that the
  // releases make into the host.
  host.log.clear();
  firstMaker.object->ExternalRelease();
  secondMaker.object->ExternalRelease();
  firstModifier.object->ExternalRelease();
  secondModifier.object->ExternalRelease();
  EXPECT_TRUE(host.log.empty());
}

TEST(KeisenObjectSlots, WithAModifierActiveTheMakerAnswersEmptyAndMakesNothing) {
  ScriptedSlotHost host;
  // Any value other than 11 would do: it has to differ from the modifier's own option for the
  // restore to show.
  host.startOption = 4;
  CKeisenObjectSlots slots(host);
  const auto modifier = slots.CreateKeisenModify(2, 2);
  ASSERT_NE(modifier.object, nullptr);
  EXPECT_EQ(modifier.object->StartValue(), 2);
  EXPECT_EQ(host.log, (std::vector<std::string>{"cancel", "option 11", "switch", "option 4", "sync"}))
      << "the pending option is 11 for the switch and restored after it";
  host.log.clear();
  const auto made = slots.CreateKeisenMake(1);
  EXPECT_EQ(made.object, nullptr);
  // Error 0 with a null object is an empty answer, distinct from kErrorModeRefused; the empty log
  // shows that no switch was tried.
  EXPECT_EQ(made.error, 0);
  EXPECT_FALSE(slots.KeisenMakeExist());
  EXPECT_TRUE(host.log.empty());
  // Reading the slot hands out a counted reference, so this call needs a release of its own
  // besides the one for the create.
  CKeisenModify* again = slots.KeisenModify();
  EXPECT_EQ(again, modifier.object);
  EXPECT_EQ(again->RefCount(), 2u);
  again->ExternalRelease();
  modifier.object->ExternalRelease();
  EXPECT_EQ(slots.KeisenModify(), nullptr) << "a released modifier is not handed out again";
}

}  // namespace
}  // namespace mavo::ovmavo
