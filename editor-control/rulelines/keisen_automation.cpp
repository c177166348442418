// The ruled-line maker and modifier: their member tables and members, and
// the keyboard stretch's four operations.

#include "editor-control/rulelines/keisen_automation.h"

#include <new>

#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/rulelines/keisen_collections.h"
#include "editor-control/rulelines/keisen_manager.h"

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace panes;
using M = CKeisenMake;
using D = CKeisenModify;

// Passed to RecordMacroCall by SetDivideType when a division is switched on.
constexpr std::int32_t kFunctionDivisionBase = 1340;
// Shared failure code; within this code it is answered through kModeEnded when a call finds no
// engine.
constexpr std::int32_t kGeneralFailure = 0x01010001;
// Once the ruled-line mode has ended (Delete, or another edit mode entered) the
// object has no engine left: a position, drawing or commit asked of it fails.
constexpr std::int32_t kModeEnded = kGeneralFailure;


// Each macro defines one constant entry whose name is built from the member's name, so a member
// called X needs a matching MemberGetX, MemberPutX or MemberX in the class. The maker and the
// modifier expand them in separate namespaces because both have members such as Operation and
// State.
#define KEISEN_GET(T, name, types) \
  constexpr UvraEntry kGet##name{Fn<T, &T::MemberGet##name>, &kMin0, &kNoParams, types};
// A put entry describes one value; the handler fetches it with LastArg through PutLong or PutBool.
#define KEISEN_PUT(T, name, types) \
  constexpr UvraEntry kPut##name{Fn<T, &T::MemberPut##name>, &kMin0, &kOneValue, types};
#define KEISEN_METHOD(T, name, types) \
  constexpr UvraEntry kCall##name{Fn<T, &T::Member##name>, &kMin0, &kNoParams, types};

namespace make {
KEISEN_GET(M, Parent, kTypesObject)
KEISEN_GET(M, Operation, kTypesLong)
KEISEN_PUT(M, Operation, kTypesPutLong)
KEISEN_GET(M, ExecMode, kTypesLong)
KEISEN_PUT(M, ExecMode, kTypesPutLong)
KEISEN_GET(M, State, kTypesLong)
KEISEN_GET(M, LineStyle, kTypesLong)
KEISEN_PUT(M, LineStyle, kTypesPutLong)
KEISEN_GET(M, LineColor, kTypesLong)
KEISEN_PUT(M, LineColor, kTypesPutLong)
KEISEN_GET(M, LineBackColor, kTypesBool)
KEISEN_PUT(M, LineBackColor, kTypesPutBool)
KEISEN_GET(M, Partitions, kTypesObject)
KEISEN_GET(M, LineDivideType, kTypesLong)
KEISEN_PUT(M, LineDivideType, kTypesPutLong)
KEISEN_GET(M, LineDivideEqually, kTypesLong)
KEISEN_PUT(M, LineDivideEqually, kTypesPutLong)
KEISEN_GET(M, LineDivideInterval, kTypesLong)
KEISEN_PUT(M, LineDivideInterval, kTypesPutLong)
KEISEN_GET(M, ColumnDivideType, kTypesLong)
KEISEN_PUT(M, ColumnDivideType, kTypesPutLong)
KEISEN_GET(M, ColumnDivideEqually, kTypesLong)
KEISEN_PUT(M, ColumnDivideEqually, kTypesPutLong)
KEISEN_GET(M, ColumnDivideInterval, kTypesLong)
KEISEN_PUT(M, ColumnDivideInterval, kTypesPutLong)
KEISEN_GET(M, RoundCorner, kTypesBool)
KEISEN_PUT(M, RoundCorner, kTypesPutBool)
KEISEN_GET(M, Corners, kTypesObject)
KEISEN_GET(M, BraceType, kTypesLong)
KEISEN_PUT(M, BraceType, kTypesPutLong)
KEISEN_GET(M, StartArrow, kTypesBool)
KEISEN_PUT(M, StartArrow, kTypesPutBool)
KEISEN_GET(M, EndArrow, kTypesBool)
KEISEN_PUT(M, EndArrow, kTypesPutBool)
KEISEN_GET(M, ChangeRange, kTypesLong)
KEISEN_PUT(M, ChangeRange, kTypesPutLong)
KEISEN_GET(M, ChangeLineStyle, kTypesBool)
KEISEN_PUT(M, ChangeLineStyle, kTypesPutBool)
KEISEN_GET(M, ChangeLineColor, kTypesBool)
KEISEN_PUT(M, ChangeLineColor, kTypesPutBool)
KEISEN_GET(M, ChangeRoundCorner, kTypesBool)
KEISEN_PUT(M, ChangeRoundCorner, kTypesPutBool)
KEISEN_METHOD(M, Delete, kTypesBool)
KEISEN_METHOD(M, SetStartPosition, kTypesLong)
KEISEN_METHOD(M, ResetStartPosition, kTypesBool)
KEISEN_METHOD(M, SetEndPosition, kTypesLong)
KEISEN_METHOD(M, ResetEndPosition, kTypesBool)
KEISEN_METHOD(M, Draw, kTypesLong)
KEISEN_METHOD(M, SetLineDivideBase, kTypesBool)
KEISEN_METHOD(M, SetColumnDivideBase, kTypesBool)
KEISEN_METHOD(M, SetFreeBraceOfParen, kTypesBool)
KEISEN_METHOD(M, Repeat, kTypesLong)
KEISEN_METHOD(M, SwitchKeisenCorner, kTypesLong)

constexpr UvraParam kIndexParam{0x13, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr const UvraParam* kIndexRecords[] = {&kIndexParam};
constexpr UvraParams kIndex{1, 1, kIndexRecords};
// The first type is that of the answer and the rest are those of the arguments: a long answered
// for one long index.
constexpr std::uint8_t kTypesIndex[] = {kUvraTypeLong, kUvraTypeLong};
constexpr UvraEntry kCallDeleteDiagramOnEdge{Fn<M, &M::MemberDeleteDiagramOnEdge>, &kMin1, &kIndex, kTypesIndex};
// One parameter record serves all four positions, since the four arguments are described alike.
constexpr const UvraParam* kFormRecords[] = {&kIndexParam, &kIndexParam, &kIndexParam, &kIndexParam};
constexpr UvraParams kForm{4, 4, kFormRecords};
// A bool answer followed by four long arguments, matching what MemberDrawRegularForm reads and
// sets.
constexpr std::uint8_t kTypesForm[] = {kUvraTypeBool, kUvraTypeLong, kUvraTypeLong, kUvraTypeLong, kUvraTypeLong};
constexpr std::uint32_t kMin4 = 4;
constexpr UvraEntry kCallDrawRegularForm{Fn<M, &M::MemberDrawRegularForm>, &kMin4, &kForm, kTypesForm};

// A property names its getter and then its setter, with null for one that cannot be put. A method
// keeps its single entry in the getter's place and has no second one.
constexpr MemberSpec kSpecs[] = {
    {u"Application", &kKeisenApplicationGet, nullptr, Prop},
    {u"Parent", &kGetParent, nullptr, Prop},
    {u"Operation", &kGetOperation, &kPutOperation, Prop},
    {u"ExecMode", &kGetExecMode, &kPutExecMode, Prop},
    {u"State", &kGetState, nullptr, Prop},
    {u"LineStyle", &kGetLineStyle, &kPutLineStyle, Prop},
    {u"lineColor", &kGetLineColor, &kPutLineColor, Prop},
    {u"LineBackColor", &kGetLineBackColor, &kPutLineBackColor, Prop},
    {u"Partitions", &kGetPartitions, nullptr, Prop},
    {u"LineDivideType", &kGetLineDivideType, &kPutLineDivideType, Prop},
    {u"LineDivideEqually", &kGetLineDivideEqually, &kPutLineDivideEqually, Prop},
    {u"LineDivideInterval", &kGetLineDivideInterval, &kPutLineDivideInterval, Prop},
    {u"ColumnDivideType", &kGetColumnDivideType, &kPutColumnDivideType, Prop},
    {u"ColumnDivideEqually", &kGetColumnDivideEqually, &kPutColumnDivideEqually, Prop},
    {u"ColumnDivideInterval", &kGetColumnDivideInterval, &kPutColumnDivideInterval, Prop},
    {u"RoundCorner", &kGetRoundCorner, &kPutRoundCorner, Prop},
    {u"Corners", &kGetCorners, nullptr, Prop},
    {u"BraceType", &kGetBraceType, &kPutBraceType, Prop},
    {u"StartArrow", &kGetStartArrow, &kPutStartArrow, Prop},
    {u"EndArrow", &kGetEndArrow, &kPutEndArrow, Prop},
    {u"ChangeRange", &kGetChangeRange, &kPutChangeRange, Prop},
    {u"ChangeLineStyle", &kGetChangeLineStyle, &kPutChangeLineStyle, Prop},
    {u"ChangeLineColor", &kGetChangeLineColor, &kPutChangeLineColor, Prop},
    {u"ChangeRoundCorner", &kGetChangeRoundCorner, &kPutChangeRoundCorner, Prop},
    {u"Delete", &kCallDelete, nullptr, Meth},
    {u"SetStartPosition", &kCallSetStartPosition, nullptr, Meth},
    {u"ResetStartPosition", &kCallResetStartPosition, nullptr, Meth},
    {u"SetEndPosition", &kCallSetEndPosition, nullptr, Meth},
    {u"ResetEndPosition", &kCallResetEndPosition, nullptr, Meth},
    {u"Draw", &kCallDraw, nullptr, Meth},
    {u"SetLineDivideBase", &kCallSetLineDivideBase, nullptr, Meth},
    {u"SetColumnDivideBase", &kCallSetColumnDivideBase, nullptr, Meth},
    {u"SetFreeBraceOfParen", &kCallSetFreeBraceOfParen, nullptr, Meth},
    {u"Repeat", &kCallRepeat, nullptr, Meth},
    {u"DeleteDiagramOnEdge", &kCallDeleteDiagramOnEdge, nullptr, Meth},
    {u"SwitchKeisenCorner", &kCallSwitchKeisenCorner, nullptr, Meth},
    {u"DrawRegularForm", &kCallDrawRegularForm, nullptr, Meth},
};
// The modifier's identifier differs from this one only in the last digit of its first field; the
// two must stay distinct because each is a template argument of its own member class.
constexpr IID kIid{0x6B1E4C2A, 0x93A0, 0x4F52, {0x8D, 0x14, 0x2E, 0x7A, 0xC0, 0x59, 0x31, 0xB6}};
// The class description is built from the table and the identifier at compile time, and the
// constructor hands its address to the automation base.
constexpr const UvraClassInfo& kClass = MemberClass<kSpecs, kIid>::info;
}  // namespace make

namespace modify {
KEISEN_GET(D, Parent, kTypesObject)
KEISEN_GET(D, Operation, kTypesLong)
KEISEN_PUT(D, Operation, kTypesPutLong)
KEISEN_GET(D, ExecMode, kTypesLong)
KEISEN_PUT(D, ExecMode, kTypesPutLong)
KEISEN_GET(D, State, kTypesLong)
KEISEN_GET(D, ChangeWidth, kTypesLong)
KEISEN_GET(D, ColumnOperation, kTypesLong)
KEISEN_PUT(D, ColumnOperation, kTypesPutLong)
KEISEN_GET(D, ExecOption, kTypesLong)
KEISEN_PUT(D, ExecOption, kTypesPutLong)
KEISEN_METHOD(D, Delete, kTypesBool)
KEISEN_METHOD(D, SetStartPosition, kTypesLong)
KEISEN_METHOD(D, ResetStartPosition, kTypesBool)
KEISEN_METHOD(D, SetEndPosition, kTypesLong)
KEISEN_METHOD(D, ResetEndPosition, kTypesBool)
KEISEN_METHOD(D, Modify, kTypesLong)
KEISEN_METHOD(D, Repeat, kTypesBool)

constexpr MemberSpec kSpecs[] = {
    {u"Application", &kKeisenApplicationGet, nullptr, Prop},
    {u"Parent", &kGetParent, nullptr, Prop},
    {u"Operation", &kGetOperation, &kPutOperation, Prop},
    {u"ExecMode", &kGetExecMode, &kPutExecMode, Prop},
    {u"State", &kGetState, nullptr, Prop},
    {u"ChangeWidth", &kGetChangeWidth, nullptr, Prop},
    {u"ColumnOperation", &kGetColumnOperation, &kPutColumnOperation, Prop},
    {u"ExecOption", &kGetExecOption, &kPutExecOption, Prop},
    {u"Delete", &kCallDelete, nullptr, Meth},
    {u"SetStartPosition", &kCallSetStartPosition, nullptr, Meth},
    {u"ResetStartPosition", &kCallResetStartPosition, nullptr, Meth},
    {u"SetEndPosition", &kCallSetEndPosition, nullptr, Meth},
    {u"ResetEndPosition", &kCallResetEndPosition, nullptr, Meth},
    {u"Modify", &kCallModify, nullptr, Meth},
    {u"Repeat", &kCallRepeat, nullptr, Meth},
};
constexpr IID kIid{0x6B1E4C2B, 0x93A0, 0x4F52, {0x8D, 0x14, 0x2E, 0x7A, 0xC0, 0x59, 0x31, 0xB6}};
constexpr const UvraClassInfo& kClass = MemberClass<kSpecs, kIid>::info;
}  // namespace modify

#undef KEISEN_GET
#undef KEISEN_PUT
#undef KEISEN_METHOD

// The value being assigned is the last argument of a put call, so every setter here reads it
// through this pair of helpers.
std::int32_t PutLong(CKeisenMake::Args& args) { return LastArg(args).ToLong(); }
// Any true value becomes exactly 1, so the engine's integer switches receive 0 or 1.
std::int32_t PutBool(CKeisenMake::Args& args) { return LastArg(args).ToBool() ? 1 : 0; }

// A setting read from the engine while it lasts: 0 or FALSE after.
template <class Engine, class Read>
void AnswerLong(Engine* e, automation::MacroValue& result, Read read) {
  // The null test comes before the read, so a getter may pass the result of Engine() straight in
  // without checking it.
  result.SetLong(e ? static_cast<std::int32_t>(read(*e)) : 0);
}
template <class Engine, class Read>
void AnswerBool(Engine* e, automation::MacroValue& result, Read read) {
  result.SetBool(e && read(*e) != 0);
}

}  // namespace

// ---- The maker ------------------------------------------------------------------------

CKeisenMake::CKeisenMake() : CAutomationTarget(&make::kClass) {}

// Both collections were built with a pointer to this maker. They are detached before the release
// because a reference held elsewhere could keep one alive longer than the maker.
CKeisenMake::~CKeisenMake() {
  if (partitions_) {
    partitions_->DetachFromMaker();
    partitions_->ExternalRelease();
  }
  if (corners_) {
    corners_->DetachFromMaker();
    corners_->ExternalRelease();
  }
  // The owner is told last, so it can drop its own pointer to this object.
  if (owner_) owner_->OnObjectDestroyed(this);
}

// Ties the maker to the engine that is current now by remembering its address and serial; Engine()
// later compares against both. The collections are made once and survive a second Bind. If either
// allocation fails the pointer stays null and the matching property simply sets no object, while
// Bind still answers 1.
int CKeisenMake::Bind(KeisenObjectOwner* owner) {
  owner_ = owner;
  engine_ = owner ? owner->CurrentEngine() : nullptr;
  serial_ = engine_ ? engine_->Serial() : 0;
  if (owner && !partitions_) partitions_ = new (std::nothrow) CKeisenPartitions(this);
  if (owner && !corners_) corners_ = new (std::nothrow) CKeisenCorners(this);
  return 1;
}

// Gives the engine this maker was bound to, or null once another engine or none is current. The
// serial goes along with the address because a later engine may be allocated at the same place. A
// non-null answer also proves owner_ is set, which is why the members below use owner_ without
// testing it. Ask again after any call that may end the mode.
CKeisenMakeEngine* CKeisenMake::Engine() {
  if (!owner_) return nullptr;
  // The cast also yields null when the engine is of another type, such as a modifier's.
  return dynamic_cast<CKeisenMakeEngine*>(CKeisenEngine::SameEngine(owner_->CurrentEngine(), engine_, serial_));
}

bool CKeisenMake::Delete() {
  // The second argument tells the owner whether the mode this maker was bound to is still running.
  if (owner_) owner_->OnMakerDeleted(this, Engine() != nullptr);
  return true;
}

void CKeisenMake::EmptyPartitions() {
  if (partitions_) static_cast<void>(partitions_->DeleteAll());  // 0 when there was none
}

// Throws away the parts collected for the drawing in progress: partitions for ruled lines, corners
// for a polyline. It asks the engine for its operation, so it must run before SwitchOperation;
// afterwards the new operation would decide what is dropped.
void CKeisenMake::DropDrawing(CKeisenMakeEngine& engine) {
  if (engine.GetOperation() == CKeisenEngine::kRuledLines) EmptyPartitions();
  if (engine.GetOperation() == CKeisenEngine::kPolyline && engine.CornerCount() > 0) engine.ClearCorners();
}

void M::MemberGetParent(Args&, Value& result) {
  // With the mode ended the result is left as the caller passed it; no object is set.
  if (owner_ && Engine()) owner_->GetEditObject(result);
}

void M::MemberGetOperation(Args&, Value& result) {
  CKeisenMakeEngine* e = Engine();
  // An operation that does not belong to making reads as 0, just as an ended mode does.
  result.SetLong(e && e->IsMakeOperation() ? e->GetOperation() : 0);
}

// Changes what is being drawn. The old operation's partitions or corners go first, then its
// settings, and only then does the engine switch, since both clean-up steps depend on the old
// operation. The start position itself is not reset here.
void M::SetOperation(std::int32_t value) {
  CKeisenMakeEngine* e = Engine();
  if (!e) return;
  // When the engine is not in a make operation, current is set to value, so the next test returns
  // and nothing is switched.
  const int current = e->IsMakeOperation() ? e->GetOperation() : value;
  if (value == current) return;
  DropDrawing(*e);
  e->ClearOperationSettings(current);
  e->SwitchOperation(value);
  // The controller is refreshed only while a start position is set and the end is still open.
  if (e->GetState() == CKeisenEngine::kStartSet) owner_->RefreshController();
}

void M::MemberPutOperation(Args& args, Value&) { SetOperation(PutLong(args)); }

// Translates the engine's mode into the numbers scripts use, 1 to 4; any mode not listed, like an
// ended one, gives 0. SetExecMode holds the reverse mapping in kModes, so the two must be changed
// together.
std::int32_t M::GetExecMode() {
  CKeisenMakeEngine* e = Engine();
  if (!e) return 0;
  switch (e->EffectiveExecMode()) {
    case CKeisenEngine::kModeDraw: return 1;
    case CKeisenEngine::kModeErase: return 2;
    case CKeisenEngine::kModeLineEnd: return 3;
    case CKeisenEngine::kModeLineEndArrow: return 4;
    default: return 0;
  }
}

void M::MemberGetExecMode(Args&, Value& result) { result.SetLong(GetExecMode()); }

// Modes 1 and 2 form one group and the line-end modes 3 and 4 another. A move within a group, such
// as 1 to 2, keeps the drawing in progress; a move between groups, such as 1 to 3, discards it.
void M::SetExecMode(std::int32_t value) {
  CKeisenMakeEngine* e = Engine();
  if (!e) return;
  const std::int32_t d = GetExecMode();
  if (value == d) return;
  // A current mode of 0 counts with the first group here.
  if ((d <= 2 && value >= 3) || (d >= 3 && value <= 2)) {
    // The collected parts are dropped before the reset, while the engine still knows which
    // operation they belong to.
    DropDrawing(*e);
    e->ResetAll();
    owner_->RedrawFeedback();
  }
  static constexpr int kModes[] = {CKeisenEngine::kModeDraw, CKeisenEngine::kModeErase, CKeisenEngine::kModeLineEnd,
                                   CKeisenEngine::kModeLineEndArrow};
  // The range test guards the table index: 1 picks kModes[0], the draw mode, and 4 picks
  // kModes[3], the line end with an arrow.
  if (value >= 1 && value <= 4) e->SetExecModeWithLineEnd(kModes[value - 1]);
  if (e->GetState() == CKeisenEngine::kStartSet) owner_->RefreshController();
}

void M::MemberPutExecMode(Args& args, Value&) { SetExecMode(PutLong(args)); }

void M::MemberGetState(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.GetState(); });
}

void M::MemberGetLineStyle(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.LineStyle(); });
}

void M::MemberPutLineStyle(Args& args, Value&) {
  // Only the low 16 bits are kept, so 0x10002 sets style 2.
  if (CKeisenMakeEngine* e = Engine()) e->SetLineStyle(PutLong(args) & 0xFFFF);
}

void M::MemberGetLineColor(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.LineColour(); });
}

void M::MemberPutLineColor(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetLineColour(PutLong(args));
}

void M::MemberGetLineBackColor(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.BackColour(); });
}

void M::MemberPutLineBackColor(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetBackColour(PutBool(args));
}

void M::MemberGetPartitions(Args&, Value& result) {
  // No object is set when the collection could not be allocated or the mode has ended.
  if (partitions_ && Engine()) SetObjectResult(result, *partitions_);
}

// Serves both directions, with columns choosing which division. Putting the type already in force
// does nothing, so it records no macro call either. Switching a division on may record its base
// position, while switching it off only refreshes the controller when a start is set.
void M::SetDivideType(bool columns, std::int32_t value) {
  CKeisenMakeEngine* e = Engine();
  if (!e || value == e->GetDivision(columns).type) return;
  e->SetDivisionType(columns, value);
  if (value != 0) {
    if (e->UserStart() != 0) {
      const KeisenLocation at = owner_->CaretLocation();
      owner_->RecordMacroCall(kFunctionDivisionBase, {at.page + 1, at.line + 1, at.column + 1});
    }
  } else if (e->GetState() == CKeisenEngine::kStartSet) {
    owner_->RefreshController();
  }
}

void M::MemberGetLineDivideType(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.GetDivision(false).type; });
}

void M::MemberPutLineDivideType(Args& args, Value&) { SetDivideType(false, PutLong(args)); }

void M::MemberGetColumnDivideType(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.GetDivision(true).type; });
}

void M::MemberPutColumnDivideType(Args& args, Value&) { SetDivideType(true, PutLong(args)); }

namespace {

void GetEqually(CKeisenMakeEngine* e, bool columns, automation::MacroValue& result) {
  // The engine holds the count less 1, so a stored 2 reads as 3 and a stored 0 as 1. An answer of
  // 0 therefore means that the mode has ended.
  result.SetLong(e ? e->GetDivision(columns).equalCount + 1 : 0);
}

void GetInterval(CKeisenMakeEngine* e, bool columns, automation::MacroValue& result) {
  // Unlike the equal count, the interval is answered as stored.
  result.SetLong(e ? e->GetDivision(columns).interval : 0);
}

}  // namespace

void M::MemberGetLineDivideEqually(Args&, Value& result) { GetEqually(Engine(), false, result); }
void M::MemberGetColumnDivideEqually(Args&, Value& result) { GetEqually(Engine(), true, result); }
void M::MemberGetLineDivideInterval(Args&, Value& result) { GetInterval(Engine(), false, result); }
void M::MemberGetColumnDivideInterval(Args&, Value& result) { GetInterval(Engine(), true, result); }

namespace {

// LineDivideEqually and kin: an equal count (stored less 1) or an interval.
void PutDivisionCount(CKeisenMake& maker, bool columns, bool equal, std::int32_t value) {
  CKeisenMakeEngine* e = maker.Engine();
  if (!e) return;
  if (equal) {
    // A count of 3 is stored as 2, and GetEqually adds the 1 back when it is read.
    e->SetDivisionEqualCount(columns, static_cast<std::uint16_t>(value - 1));
  } else {
    e->SetDivisionInterval(columns, static_cast<std::uint16_t>(value));
  }
  // Owner() needs no test of its own here, since the engine obtained above implies an owner.
  if (e->GetState() == CKeisenEngine::kStartSet) maker.Owner()->RefreshController();
}

}  // namespace

void M::MemberPutLineDivideEqually(Args& args, Value&) { PutDivisionCount(*this, false, true, PutLong(args)); }
void M::MemberPutColumnDivideEqually(Args& args, Value&) { PutDivisionCount(*this, true, true, PutLong(args)); }
void M::MemberPutLineDivideInterval(Args& args, Value&) { PutDivisionCount(*this, false, false, PutLong(args)); }
void M::MemberPutColumnDivideInterval(Args& args, Value&) { PutDivisionCount(*this, true, false, PutLong(args)); }

void M::MemberGetRoundCorner(Args&, Value& result) {
  // The getter answers the value in effect while the setter stores a setting, so what was just put
  // need not be what is read back. BraceType and the two arrow properties work the same way.
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.EffectiveRoundCorner(); });
}

void M::MemberPutRoundCorner(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetRoundCorner(PutBool(args));
}

void M::MemberGetCorners(Args&, Value& result) {
  if (corners_ && Engine()) SetObjectResult(result, *corners_);
}

void M::MemberGetBraceType(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.EffectiveBraceType(); });
}

// Types 0 and 1 are stored as the setting and clear any free brace point. Type 2 is never stored:
// it is kept if already in effect, and otherwise the setting falls back to 0. The point for a free
// brace is given through MemberSetFreeBraceOfParen. The controller is refreshed whatever the
// value.
void M::MemberPutBraceType(Args& args, Value&) {
  CKeisenMakeEngine* e = Engine();
  if (!e) return;
  const std::int32_t value = PutLong(args);
  if (value == 0 || value == 1) {
    e->SetBraceSetting(value);
    e->ClearBracePoint();
  } else if (value == 2 && e->EffectiveBraceType() != 2) {
    // Reached when 2 is asked for but not in effect; the setting goes to 0 and the point is
    // cleared.
    e->SetBraceSetting(0);
    e->ClearBracePoint();
  }
  owner_->RefreshController();
}

void M::MemberGetStartArrow(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.EffectiveStartArrow(); });
}

void M::MemberPutStartArrow(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetStartArrowSetting(PutBool(args));
}

void M::MemberGetEndArrow(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.EffectiveEndArrow(); });
}

void M::MemberPutEndArrow(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetEndArrowSetting(PutBool(args));
}

void M::MemberGetChangeRange(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenMakeEngine& e) { return e.ChangeRange(); });
}

void M::MemberPutChangeRange(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetChangeRange(PutLong(args));
}

void M::MemberGetChangeLineStyle(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.ChangeStyle(); });
}

void M::MemberPutChangeLineStyle(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetChangeStyle(PutBool(args));
}

void M::MemberGetChangeLineColor(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.ChangeColour(); });
}

void M::MemberPutChangeLineColor(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetChangeColour(PutBool(args));
}

void M::MemberGetChangeRoundCorner(Args&, Value& result) {
  AnswerBool(Engine(), result, [](const CKeisenMakeEngine& e) { return e.ChangeRoundCorner(); });
}

void M::MemberPutChangeRoundCorner(Args& args, Value&) {
  if (CKeisenMakeEngine* e = Engine()) e->SetChangeRoundCorner(PutBool(args));
}

void M::MemberDelete(Args&, Value& result) {
  // Also once its mode has ended elsewhere: the slot is freed for a new maker,
  // and a mode the maker did not start is left alone.
  result.SetBool(Delete());
}

// First step of a drawing; SetEndPosition and Draw follow. It answers 0 both on success and when a
// start is already set, in which case nothing changes, so State tells the two apart. The owner
// reports success as non-zero, which is turned round here; on failure its LastResult is the
// answer.
std::int32_t M::SetStartPosition() {
  CKeisenMakeEngine* e = Engine();
  if (!e) return kModeEnded;
  if (e->GetState() != CKeisenEngine::kNoStart) return 0;
  const int m = e->EffectiveExecMode();
  const std::int32_t arrow = m == CKeisenEngine::kModeLineEndArrow ? 1 : 0;
  // Both line-end modes raise this flag, but only the arrow mode raises the one above: a plain
  // line end passes arrow 0 and lineEnd 1, an arrow line end passes 1 and 1.
  const std::int32_t lineEnd = m == CKeisenEngine::kModeLineEnd || m == CKeisenEngine::kModeLineEndArrow ? 1 : 0;
  return owner_->SetStartPosition(0, arrow, lineEnd, 0) ? 0 : owner_->LastResult();
}

void M::MemberSetStartPosition(Args&, Value& result) { result.SetLong(SetStartPosition()); }

void M::MemberResetStartPosition(Args&, Value& result) {
  // The answer is set at once, so the early returns below need not set it.
  result.SetBool(false);
  CKeisenMakeEngine* e = Engine();
  if (!e || e->GetState() != CKeisenEngine::kStartSet) return;
  static_cast<void>(owner_->FinishKeisenEdit(1, 0));  // the answer is FALSE either way
  // Finishing the edit can end the mode, so the pointer obtained before that call must not be used
  // again.
  e = Engine();
  if (!e) return;
  // The same clean-up as DropDrawing, done after the edit has been finished rather than before.
  if (e->GetOperation() == CKeisenEngine::kRuledLines) EmptyPartitions();
  if (e->GetOperation() == CKeisenEngine::kPolyline && e->CornerCount() > 0) e->ClearCorners();
}

// Second step, accepted only while a start is set and no end is. In any other state it does
// nothing and answers 0. Unlike the start, it passes no line-end flag, only the arrow.
std::int32_t M::SetEndPosition() {
  CKeisenMakeEngine* e = Engine();
  if (!e) return kModeEnded;
  if (e->GetState() != CKeisenEngine::kStartSet) return 0;
  const std::int32_t arrow = e->EffectiveExecMode() == CKeisenEngine::kModeLineEndArrow ? 1 : 0;
  return owner_->SetEndPosition(0, arrow, 0, 0) ? 0 : owner_->LastResult();
}

void M::MemberSetEndPosition(Args&, Value& result) { result.SetLong(SetEndPosition()); }

void M::MemberResetEndPosition(Args&, Value& result) {
  CKeisenMakeEngine* e = Engine();
  // Answers FALSE when the mode has ended or the engine had no end to reset.
  result.SetBool(e && e->ResetEnd());
}

// Last step: commits what lies between the start and end positions. Without both of them it
// answers 0 and draws nothing. The collected partitions or corners are cleaned up whether or not
// the commit succeeds.
std::int32_t M::Draw() {
  CKeisenMakeEngine* e = Engine();
  if (!e) return kModeEnded;
  if (e->GetState() != CKeisenEngine::kEndSet) return 0;
  // The operation and the presence of corners are noted before the commit, which may reset the
  // engine or end its mode.
  const int operation = e->GetOperation();
  const bool hadCorners = e->CornerCount() > 0;
  // The partitions are committed with the drawing; the collection lets go of
  // its elements before the engine resets its lists.
  const int done = owner_->CommitDrawing();
  if (operation == CKeisenEngine::kRuledLines && partitions_) partitions_->DetachElements();
  // The engine is looked up again because the commit may have ended the mode; its corners are then
  // no longer this object's concern.
  if (CKeisenMakeEngine* still = Engine(); still && operation == CKeisenEngine::kPolyline && hadCorners) {
    still->ClearCorners();
  }
  return done ? 0 : owner_->LastResult();
}

void M::MemberDraw(Args&, Value& result) { result.SetLong(Draw()); }

// Takes the caret's present location as the point the division counts from. Unlike SetDivideType,
// it records no macro call.
void M::SetDivisionBase(bool columns) {
  if (CKeisenMakeEngine* e = Engine()) e->SetDivisionBase(columns, owner_->CaretLocation());
}

void M::MemberSetLineDivideBase(Args&, Value& result) {
  SetDivisionBase(false);
  // The answer comes from a fresh lookup after the base is set, so TRUE means the mode is still
  // running.
  result.SetBool(Engine() != nullptr);
}

void M::MemberSetColumnDivideBase(Args&, Value& result) {
  SetDivisionBase(true);
  result.SetBool(Engine() != nullptr);
}

void M::MemberSetFreeBraceOfParen(Args&, Value& result) {
  CKeisenMakeEngine* e = Engine();
  // A free brace point is accepted only in the brace operation and only between setting the start
  // and setting the end.
  if (!e || e->GetOperation() != CKeisenEngine::kBrace || e->GetState() != CKeisenEngine::kStartSet) {
    result.SetBool(false);
    return;
  }
  e->SetFreeBracePoint(owner_->CaretLocation());
  owner_->RefreshController();
  result.SetBool(true);
}

// the controller does not offer yet: not done.
void M::MemberRepeat(Args&, Value& result) {
  if (!Engine()) {
    result.SetLong(kModeEnded);
    return;
  }
  result.SetLong(owner_->RepeatDrawing() ? 0 : owner_->LastResult());
}

// Index 1 braces, 2 free lines, 3 both; any other index does nothing.
void M::MemberDeleteDiagramOnEdge(Args& args, Value& result) {
  const automation::MacroValue* index = args.GetArg(0);
  // A missing argument counts as index 0, which does nothing and answers 0.
  const std::int32_t i = index ? index->ToLong() : 0;
  result.SetLong(0);
  // The index is tested before the engine, so an index of 5 answers 0 even after the mode has
  // ended.
  if (i < 1 || i > 3) return;
  if (!Engine()) {
    result.SetLong(kModeEnded);
    return;
  }
  constexpr std::int32_t kMasks[] = {kKeisenBraces, kKeisenFreeLines, kKeisenAllPieces};
  // Index 2 picks kMasks[1], the free lines. The answer is already 0 and is replaced only when the
  // owner reports failure.
  if (!owner_->DeletePiecesAtCaret(kMasks[i - 1])) result.SetLong(owner_->LastResult());
}

// Borrows the line-changing operation for a single step at the caret and then returns to the
// previous operation. It runs only while no start is set; with a start in place it answers 0 and
// does nothing. When line changing is already the operation, both the switch and the return are
// skipped.
void M::MemberSwitchKeisenCorner(Args&, Value& result) {
  CKeisenMakeEngine* e = Engine();
  if (!e || e->GetState() != CKeisenEngine::kNoStart) {
    result.SetLong(e ? 0 : kModeEnded);
    return;
  }
  const int previous = e->GetOperation();
  if (previous != CKeisenEngine::kChangeLines) {
    // The settings are cleared while the previous operation is still current, in the same order as
    // in SetOperation.
    e->ClearOperationSettings(previous);
    e->SwitchOperation(CKeisenEngine::kChangeLines);
    owner_->RefreshController();
  }
  const int done = owner_->SetStartPosition(0, 1, 0, 0);
  // The owner's result is read before the operation is switched back, since the calls below could
  // replace it.
  const std::int32_t code = done ? 0 : owner_->LastResult();
  if (previous != CKeisenEngine::kChangeLines) {
    // Setting the start may have ended the mode, and then there is no operation left to go back
    // to.
    if (CKeisenMakeEngine* still = Engine()) {
      still->SwitchOperation(previous);
      owner_->RefreshController();
    }
  }
  result.SetLong(code);
}

// Regular-form tables are drawn by the ruled-line part's form drawing,
// which is not there yet: FALSE, as when the part cannot be made.
void M::MemberDrawRegularForm(Args& args, Value& result) {
  std::int32_t v[4] = {};
  // Arguments that are absent or null stay 0, because v starts out zeroed.
  for (std::uint32_t i = 0; i < 4 && i < args.GetCount(); ++i) {
    if (const automation::MacroValue* a = args.GetArg(i)) v[i] = a->ToLong();
  }
  result.SetBool(owner_ && Engine() && owner_->DrawRegularForm(v[0], v[1], v[2], v[3]) != 0);
}

// ---- The modifier ---------------------------------------------------------------------

CKeisenModify::CKeisenModify() : CAutomationTarget(&modify::kClass) {}

CKeisenModify::~CKeisenModify() {
  if (owner_) owner_->OnObjectDestroyed(this);
}

// Binds the modifier to the current engine as Bind does for the maker, and also sets the execution
// mode. It answers 1 even when there is no engine or the engine is not a modifier's.
int CKeisenModify::Start(KeisenObjectOwner* owner, int value) {
  owner_ = owner;
  startValue_ = value;
  engine_ = owner ? owner->CurrentEngine() : nullptr;
  serial_ = engine_ ? engine_->Serial() : 0;
  // Engine() compares against the three fields set above, so this call has to follow them.
  if (CKeisenModifyEngine* e = Engine()) e->SetExecutionMode(value);
  return 1;
}

// Works as the maker's Engine() does, but accepts only a modify engine. Here too a non-null answer
// means owner_ is set.
CKeisenModifyEngine* CKeisenModify::Engine() {
  if (!owner_) return nullptr;
  return dynamic_cast<CKeisenModifyEngine*>(CKeisenEngine::SameEngine(owner_->CurrentEngine(), engine_, serial_));
}

bool CKeisenModify::Delete() {
  // The owner is told even after the mode has ended; the flag lets it distinguish the two cases.
  if (owner_) owner_->OnModifierDeleted(this, Engine() != nullptr);
  return true;
}

void D::MemberGetParent(Args&, Value& result) {
  if (owner_ && Engine()) owner_->GetEditObject(result);
}

// Rows read as 1 and columns as 2; any other operation, or an ended mode, reads as 0.
void D::MemberGetOperation(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  std::int32_t value = 0;
  if (e && e->GetOperation() == CKeisenEngine::kRows) value = 1;
  if (e && e->GetOperation() == CKeisenEngine::kColumns) value = 2;
  result.SetLong(value);
}

// Uses the same mapping as the getter. A value other than 1 or 2 leaves the operation alone,
// though the controller is still refreshed if the value differs from the current one.
void D::MemberPutOperation(Args& args, Value&) {
  CKeisenModifyEngine* e = Engine();
  if (!e) return;
  const std::int32_t value = PutLong(args);
  const std::int32_t current =
      e->GetOperation() == CKeisenEngine::kRows ? 1 : (e->GetOperation() == CKeisenEngine::kColumns ? 2 : 0);
  if (value == current) return;
  if (value == 1) e->SwitchOperation(CKeisenEngine::kRows);
  if (value == 2) e->SwitchOperation(CKeisenEngine::kColumns);
  owner_->RefreshController();
}

// The numbers differ in meaning from the maker's: 1 is the modify mode here and 2 the erase mode,
// with 0 for anything else.
void D::MemberGetExecMode(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  std::int32_t value = 0;
  if (e && e->ExecutionMode() == CKeisenEngine::kModeErase) value = 2;
  if (e && e->ExecutionMode() == CKeisenEngine::kModeModify) value = 1;
  result.SetLong(value);
}

void D::MemberPutExecMode(Args& args, Value&) {
  CKeisenModifyEngine* e = Engine();
  if (!e) return;
  const std::int32_t value = PutLong(args);
  Value current;
  Args none(0);
  // The getter is called with an empty argument list so that its mapping is not written out a
  // second time.
  MemberGetExecMode(none, current);
  if (value == current.ToLong()) return;
  // Starting from the present mode means that a value other than 1 or 2 writes the same mode back.
  int mode = e->ExecutionMode();
  if (value == 1) mode = CKeisenEngine::kModeModify;
  if (value == 2) mode = CKeisenEngine::kModeErase;
  e->SetExecutionMode(mode);
  owner_->RefreshController();
}

void D::MemberGetState(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenModifyEngine& e) { return e.GetState(); });
}

void D::MemberGetChangeWidth(Args&, Value& result) {
  AnswerLong(Engine(), result, [](const CKeisenModifyEngine& e) { return e.ChangeWidth(); });
}

void D::MemberGetColumnOperation(Args&, Value& result) {
  // The engine counts column operations from 0 and scripts from 1, so engine value 0 reads as 1
  // and an answer of 0 means the mode has ended.
  AnswerLong(Engine(), result, [](const CKeisenModifyEngine& e) { return e.ColumnOperation() + 1; });
}

void D::MemberPutColumnOperation(Args& args, Value&) {
  CKeisenModifyEngine* e = Engine();
  if (!e) return;
  // Takes off the 1 the getter adds: a put of 2 reaches the engine as 1.
  e->ChangeColumnOperation(PutLong(args) - 1);
  // The caret is moved after the engine has changed its column operation, and the controller is
  // refreshed last so that it sees both changes.
  owner_->MoveCaretToCursor();
  owner_->RefreshController();
}

// Has a meaning only for columns: with a running engine in any other operation it answers -1, and
// after the mode has ended 0. For columns, one flag set at either the start or the end is enough
// for 1.
void D::MemberGetExecOption(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  if (!e || e->GetOperation() != CKeisenEngine::kColumns) {
    result.SetLong(e ? -1 : 0);
    return;
  }
  result.SetLong(e->StartFlags()[2] || e->EndFlags()[2] ? 1 : 0);
}

void D::MemberPutExecOption(Args& args, Value&) {
  CKeisenModifyEngine* e = Engine();
  // The value is ignored unless the operation is columns, the same condition under which the
  // getter answers something other than -1.
  if (!e || e->GetOperation() != CKeisenEngine::kColumns) return;
  e->SetLineEndFlags(PutLong(args) != 1 ? 1 : 0);
}

void D::MemberDelete(Args&, Value& result) { result.SetBool(Delete()); }

// Follows the maker's order of start, end and commit, but with all four flags 0, as arrows and
// line ends play no part in modifying. A start already set is left in place and answers 0.
void D::MemberSetStartPosition(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  if (!e || e->GetState() != CKeisenEngine::kNoStart) {
    result.SetLong(e ? 0 : kModeEnded);
    return;
  }
  result.SetLong(owner_->SetStartPosition(0, 0, 0, 0) ? 0 : owner_->LastResult());
}

void D::MemberResetStartPosition(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  if (e && e->GetState() == CKeisenEngine::kStartSet) {
    // The maker passes 1 as the first argument of this call and the modifier 0. Nothing here uses
    // the engine afterwards, so it is not looked up again.
    static_cast<void>(owner_->FinishKeisenEdit(0, 0));  // TRUE in every state
  }
  result.SetBool(true);
}

void D::MemberSetEndPosition(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  if (!e || e->GetState() != CKeisenEngine::kStartSet) {
    result.SetLong(e ? 0 : kModeEnded);
    return;
  }
  // As for the maker, the owner's non-zero success becomes 0 and a failure is answered with its
  // LastResult.
  result.SetLong(owner_->SetEndPosition(0, 0, 0, 0) ? 0 : owner_->LastResult());
}

void D::MemberResetEndPosition(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  result.SetBool(e && e->ResetEnd());
}

// Commits the change once both positions are set; in any earlier state it answers 0 without
// changing the document. There are no collections to let go of, so nothing follows the commit.
void D::MemberModify(Args&, Value& result) {
  CKeisenModifyEngine* e = Engine();
  if (!e || e->GetState() != CKeisenEngine::kEndSet) {
    result.SetLong(e ? 0 : kModeEnded);
    return;
  }
  result.SetLong(owner_->CommitDrawing() ? 0 : owner_->LastResult());
}

void D::MemberRepeat(Args&, Value& result) { result.SetBool(true); }

}  // namespace mavo::ovmavo
