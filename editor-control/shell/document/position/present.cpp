// The Present, Character and Line automation objects and their member tables.

#include "editor-control/shell/document/position/present.h"

#include <climits>
#include <new>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/command_check_text.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/rulelines/keisen_grid.h"
#include "editor-control/rulelines/keisen_manager.h"
#include "editor-control/rulelines/keisen_piece_list.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/shell/document/elements/correction_info.h"
#include "editor-control/shell/document/elements/current_elements.h"
#include "editor-control/shell/document/frames/frame_objects.h"
#include "editor-control/shell/document/ruled_cells/keisen_cell.h"
#include "editor-control/shell/document/position/caret_context.h"
#include "editor-control/shell/document/position/keisen_answers.h"
#include "editor-control/shell/document/position/present_character.h"
#include "editor-control/shell/document/position/present_line.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/model/element_editor.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

using namespace platform;
using namespace panes;


// ---- IPresent ---------------------------------------------------------------------

using P = CPresent;
// The result type leads and the argument type follows: IsExecutable answers a Long and takes a
// Short.
constexpr std::uint8_t kTypesCommand[] = {kUvraTypeLong, kUvraTypeShort};
constexpr std::uint8_t kTypesPiece[] = {kUvraTypeAnyValue, kUvraTypeLong};
constexpr UvraEntry kCharacter{Fn<P, &P::MemberGetCharacter>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kLine{Fn<P, &P::MemberGetLine>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kHyperlink{Fn<P, &P::MemberGetHyperlink>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kMemoField{Fn<P, &P::MemberGetMemoField>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kDocumentButton{Fn<P, &P::MemberGetDocumentButton>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCorrection{Fn<P, &P::MemberGetCorrection>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kCommentObject{Fn<P, &P::MemberGetComment>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kIsExecutable{Fn<P, &P::MemberIsExecutable>, &kMin1, &kOneArg, kTypesCommand};
constexpr UvraEntry kStageWidth{Fn<P, &P::MemberGetStageWidth>, &kMin0, &kNoParams, kTypesAny};
// The argument may be left out, so the minimum is 0 although a parameter is described;
// MemberHasKeisenPiece checks the count itself. The result type is open because the answer is
// either a number or an array.
constexpr UvraEntry kHasPiece{Fn<P, &P::MemberHasKeisenPiece>, &kMin0, &kOneValue, kTypesPiece};
constexpr UvraEntry kLineStatus{Fn<P, &P::MemberGetKeisenLineStatus>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPieceOf{Fn<P, &P::MemberGetPieceOfKeisen>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kDiagonals{Fn<P, &P::MemberGetDiagonalsInText>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kKeisenCell{Fn<P, &P::MemberGetKeisenCell>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kLayoutBox{Fn<P, &P::MemberGetLayoutBox>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kMergeField{Fn<P, &P::MemberGetMergeField>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kFrame{Fn<P, &P::MemberGetFrame>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kOleObject{Fn<P, &P::MemberGetOleObject>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kParentheses{Fn<P, &P::MemberGetParenthesesInText>, &kMin0, &kNoParams, kTypesAny};

// The frame, cell and element descriptions belong to their owners' objects;
// until those exist the members answer Empty, as for nothing found.
constexpr MemberSpec kPresentSpecs[] = {
    {u"Application", &kNoEffectGet, nullptr, Prop},
    {u"Parent", &kNoEffectGet, nullptr, Prop},
    {u"Keisen", &kNoEffectGet, nullptr, Prop},
    {u"Paragraph", &kNoEffectGet, nullptr, Prop},
    {u"Page", &kNoEffectGet, nullptr, Prop},
    {u"Character", &kCharacter, nullptr, Prop},
    {u"Line", &kLine, nullptr, Prop},
    {u"frame", &kFrame, nullptr, Prop},
    {u"LayoutBox", &kLayoutBox, nullptr, Prop},
    {u"MergeField", &kMergeField, nullptr, Prop},
    {u"OleObject", &kOleObject, nullptr, Prop},
    {u"KeisenCell", &kKeisenCell, nullptr, Prop},
    {u"MemoField", &kMemoField, nullptr, Prop},
    {u"DocumentButton", &kDocumentButton, nullptr, Prop},
    {u"Comment", &kCommentObject, nullptr, Prop},
    {u"Correction", &kCorrection, nullptr, Prop},
    {u"Hyperlink", &kHyperlink, nullptr, Prop},
    {u"IsExecutable", &kIsExecutable, nullptr, Meth},
    {u"StageWidth", &kStageWidth, nullptr, Prop},
    {u"HasKeisenPiece", &kHasPiece, nullptr, Meth},
    {u"KeisenLineStatus", &kLineStatus, nullptr, Prop},
    {u"V7GetPieceOfKeisen", &kPieceOf, nullptr, Meth},
    {u"xovGetDiagonalsInText", &kDiagonals, nullptr, Meth},
    {u"xovGetParenthesesInText", &kParentheses, nullptr, Meth},
};
constexpr IID kPresentIid{0x4B8D2F15, 0xA073, 0x4E6C, {0x92, 0x5A, 0x1D, 0xC4, 0x60, 0x3B, 0x87, 0xE2}};
// The CPresent constructor passes this table to CAutomationTarget, so a member can be reached by
// name only if it has a row in kPresentSpecs.
constexpr const UvraClassInfo& kPresentClass = MemberClass<kPresentSpecs, kPresentIid>::info;

// ---- ICharacter -------------------------------------------------------------------

using C = CPresentCharacter;
constexpr UvraEntry kGetValue{Fn<C, &C::MemberGetValue>, &kMin0, &kNoParams, kTypesString};
// A put goes to NoEffect and not to a method of CPresentCharacter, so assigning to Value runs no
// code of that class.
constexpr UvraEntry kPutValue{&NoEffect, &kMin0, &kOneValue, kTypesPutAny};
constexpr MemberSpec kCharacterSpecs[] = {{u"Value", &kGetValue, &kPutValue, Prop}};
constexpr IID kCharacterIid{0x7C20E6A9, 0x3F5B, 0x4A17, {0xB4, 0x0C, 0x58, 0x9E, 0x21, 0xD6, 0x4F, 0x73}};
// Value is the default member.
constexpr std::int32_t kCharacterSpecials[kUvraSpecialCount] = {-1, -1, 1, -1, -1, -1, -1};
constexpr const UvraClassInfo& kCharacterClass = MemberClass<kCharacterSpecs, kCharacterIid, kCharacterSpecials>::info;

// ---- ILine ------------------------------------------------------------------------

using L = CPresentLine;
constexpr UvraEntry kComment{Fn<L, &L::MemberGetIsCommentLine>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kBorder{Fn<L, &L::MemberGetIsPageStyleBorder>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kKeisen{Fn<L, &L::MemberGetIsKeisenLine>, &kMin0, &kNoParams, kTypesBool};
constexpr MemberSpec kLineSpecs[] = {
    {u"IsCommentLine", &kComment, nullptr, Prop},
    {u"IsPageStyleBorder", &kBorder, nullptr, Prop},
    {u"IsKeisenLine", &kKeisen, nullptr, Prop},
};
constexpr IID kLineIid{0x15F4A8C2, 0x6E39, 0x4D8B, {0xA1, 0x77, 0x3C, 0x05, 0xEB, 0x92, 0x6D, 0x40}};
constexpr const UvraClassInfo& kLineClass = MemberClass<kLineSpecs, kLineIid>::info;

// The lines of an edit text, as a ruled-line grid view prepares them.
class EditTextLines final : public KeisenLineText {
 public:
  // Keeps only a reference, so the edit text must outlive this adapter; ReadCaretRow declares the
  // text first for that reason.
  explicit EditTextLines(CEditText& text) : text_(text) {}
  std::int32_t SetLine(std::int32_t line) override { return text_.SetLine(line); }
  std::int32_t LineStart() override { return text_.GetLineStart(); }
  // Start and end both refer to the line last chosen through SetLine. A line that starts at 120
  // with length 30 ends at 150, one past its last unit.
  std::int32_t LineEnd() override { return text_.GetLineStart() + text_.GetLineLength(); }
  // Unlike LineStart and LineEnd, this asks for the line by number and does not depend on the
  // current one. Without a flow the answer is 0.
  std::int32_t LineColumns(std::int32_t line) override {
    const CTextFlow* flow = text_.GetFlow();
    return flow ? flow->GetLineStyleValue(line) : 0;
  }
  CTextStore* Store() override { return text_.GetAccess() ? text_.GetAccess()->GetStore() : nullptr; }

 private:
  CEditText& text_;
};

// The caret line's ruled-line row, read through an edit text of its own on
// the caret's part; x: the caret's position along the row. False on a line
// that cannot be reached or holds no row of its own length.
bool ReadCaretRow(CVantorControl* control, CKeisenGrid& grid, std::int32_t& x) {
  CEditCaret* caret = control ? control->GetEditCaret() : nullptr;
  if (!caret || !caret->Engine()) return false;
  CEditText text(caret->Engine());
  // The line number taken from the caret counts within its part, so the part has to be selected
  // before the grid loads the line.
  if (!text.SelectPart(caret->GetPartNumber())) return false;
  EditTextLines lines(text);
  if (!grid.LoadLine(lines, caret->GetLine())) return false;
  // Counts half cells from 1: column 0 with half 0 gives 1, and column 3 with half 1 gives 8. The
  // grid queries of the callers expect this value.
  x = 2 * caret->GetColumn() + caret->GetHalf() + 1;
  // The row can be read only after LoadLine has succeeded. A result other than 1 counts as no row,
  // and x is then already set but must not be used.
  return grid.ReadRow() == 1;
}

// The three Ask functions that read the caret row share this pattern: a fresh grid for each call,
// and an output that stays untouched when the row cannot be read.
bool AskPieceMask(CVantorControl* control, std::uint8_t& mask) {
  CKeisenGrid grid;
  std::int32_t x = 0;
  if (!ReadCaretRow(control, grid, x)) return false;
  mask = grid.GetLineStatusAt(x);
  return true;
}

bool AskLineStatus(CVantorControl* control, std::uint8_t& status) {
  CKeisenGrid grid;
  std::int32_t x = 0;
  if (!ReadCaretRow(control, grid, x)) return false;
  // The status describes the row as a whole, so x is needed only to satisfy ReadCaretRow and is
  // not used here.
  status = grid.GetRowLineKinds();
  return true;
}

bool AskPieceDescription(CVantorControl* control, KeisenPieceAnswer& piece) {
  CKeisenGrid grid;
  std::int32_t x = 0;
  if (!ReadCaretRow(control, grid, x)) return false;
  const KeisenCornerStatus status = grid.GetCornerStatus(x);
  // Both loops run over the grid's own arrays, so chamfers and sides must be at least as long as
  // corners and sides there. The order is carried over unchanged, and SetPieceDescription names
  // the elements by that order.
  for (std::size_t i = 0; i < status.corners.size(); ++i) piece.chamfers[i] = status.corners[i];
  for (std::size_t i = 0; i < status.sides.size(); ++i) {
    piece.sides[i].lineType = status.sides[i].style;
    piece.sides[i].lineColor = static_cast<std::int32_t>(status.sides[i].colour);
    piece.sides[i].background = status.sides[i].back;
  }
  return true;
}

// One end of a piece as the drawn-line lists give it: page and line on the page of its position.
bool ResolveEnd(CEditText& text, const KeisenPoint& point, DrawnLineEnd& out) {
  // Also moves the shared edit text to the line found, so after this call the text no longer
  // stands where it did before. A negative line means the position lies on no line.
  const std::int32_t line = text.SetLineOfPosition(point.position);
  if (line < 0) return false;
  const std::int32_t page = text.GetPageOfLine(line);
  // The first line is asked for only with a valid page; otherwise -1 stands in and the next test
  // fails.
  const std::int32_t first = page >= 0 ? text.GetPageFirstLine(page) : -1;
  if (page < 0 || first < 0) return false;
  out.page = page + 1;
  out.halfCells = point.x;
  out.lineOnPage = line - first + 1;
  out.row = point.edge;
  return true;
}

// Collects the drawn lines of one type from the whole text store in which the caret's part lies.
// False means that nothing may be answered, and the vector can then already hold some lines, so
// callers must test the result first.
bool AskDrawnLines(CVantorControl& control, const CaretContext&, int type, std::vector<DrawnLine>& lines) {
  CEditCaret* caret = control.GetEditCaret();
  CDocumentModel* model = control.GetDocumentModel();
  ModelObjectPtr part;
  // The tests run from left to right, so the caret and model pointers are known to be set before
  // they are used, and the piece list is created only when both are there.
  if (!caret || !caret->Engine() || !model || model->CreateObject(CDocumentModel::kKeisenPieceListObject, part) != 1) {
    return false;
  }
  // This is a plain pointer into the object that part holds, so part has to stay alive until the
  // loop below is done. An object of another class gives null and ends in the failure below.
  auto* pieces = dynamic_cast<CKeisenPieceList*>(part.get());
  CEditText text(caret->Engine());
  if (!pieces || !text.SelectPart(caret->GetPartNumber()) || !text.GetAccess() || !text.GetAccess()->GetStore()) {
    return false;
  }
  // Pieces are looked up by store number, which confines the search to the text of the caret's
  // part.
  const std::uint32_t store = text.GetAccess()->GetStore()->Number();
  CKeisenPiece piece;
  std::int32_t index = 0;
  // The range from 0 to INT32_MAX covers every position a unit can have. The index set here
  // carries the search on, so the loop passes it back unchanged to FindNextInRange.
  int found = pieces->FindFirstInRange(store, 0, INT32_MAX, piece, index);
  for (; found == 1; found = pieces->FindNextInRange(piece, index)) {
    // The continue still runs the loop's step, so a piece of the other type is passed over and the
    // search goes on.
    if (piece.type != type) continue;
    DrawnLine line;
    line.type = piece.type;
    KeisenPoint start, end;
    CKeisenManager::GetPiecePoints(piece, start, end);
    // One end that cannot be placed on a page gives up the whole answer, not just this piece, so a
    // macro gets no partial list.
    if (!ResolveEnd(text, start, line.start) || !ResolveEnd(text, end, line.end)) return false;
    line.lineKind = piece.lineKind;
    line.lineColor = static_cast<std::int32_t>(piece.colour);
    line.startArrow = piece.startMark;
    line.endArrow = static_cast<std::uint8_t>(piece.endMark);
    // The start mark serves two purposes: for type 1 it is the start arrow, otherwise the brace
    // kind. Both fields are filled here, and AppendDrawnLine picks the one that fits the type.
    line.braceKind = piece.startMark;
    lines.push_back(line);
  }
  // The search has ended properly only with 0; any other value than 1 stops the loop as a failure.
  // An empty list is also answered as false.
  return found == 0 && !lines.empty();
}

// Hands a new object out in place of the one kept before.
template <class T>
void Replace(T*& kept, T* made, MacroValue& result) {
  // Gives up the reference to the earlier object before the pointer is overwritten, as it would
  // otherwise be lost. If the new object could not be allocated, kept becomes null and the result
  // is left as it was.
  if (kept) kept->ExternalRelease();
  kept = made;
  if (kept) SetObjectResult(result, *kept);
}

}  // namespace

// ---- CPresent ------------------------------------------------------------------------

CPresent::CPresent(const CVantorControl& control)
    : CAutomationTarget(&kPresentClass), controlNumber_(control.InstanceNumber()) {}

// Each pointer that is set stands for one reference, which is given back here. Members never asked
// for are still null.
CPresent::~CPresent() {
  if (character_) character_->ExternalRelease();
  if (line_) line_->ExternalRelease();
  if (hyperlink_) hyperlink_->ExternalRelease();
  if (memoField_) memoField_->ExternalRelease();
  if (documentButton_) documentButton_->ExternalRelease();
  if (keisenCell_) {
    // The cell object was made with a pointer to this Present. A macro may hold it beyond the
    // release, so it has to be detached while this object still exists.
    keisenCell_->Detach();
    keisenCell_->ExternalRelease();
  }
}

void CPresent::MemberGetKeisenCell(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  // Made once and then handed out again on each request, unlike the character and line objects.
  // The control is needed only for the making; if that fails, the pointer stays null and the next
  // request tries again.
  if (!keisenCell_ && control) keisenCell_ = new (std::nothrow) cell_objects::CKeisenCell(*control, this, {});
  if (keisenCell_) SetObjectResult(result, *keisenCell_);
}

void CPresent::MemberGetLayoutBox(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) {
    // The four frame members differ only in the kind they pass. The search at the caret and the
    // filling of the result are left to AnswerAtCaret.
    CFrameObject::AnswerAtCaret(*control, CFrameBase::kLayoutBox, result);
  }
}

void CPresent::MemberGetMergeField(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) {
    CFrameObject::AnswerAtCaret(*control, CFrameBase::kMergeField, result);
  }
}

void CPresent::MemberGetFrame(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) {
    CFrameObject::AnswerAtCaret(*control, CFrameObject::kAnyFrameKind, result);
  }
}

void CPresent::MemberGetOleObject(MacroArgList&, MacroValue& result) {
  if (CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_)) {
    CFrameObject::AnswerAtCaret(*control, CFrameBase::kEmbeddedObject, result);
  }
}

void CPresent::MemberGetHyperlink(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  // The caret is tested before anything is replaced: with no hyperlink there, the result stays
  // untouched and the object kept from an earlier request lives on.
  if (!control || !CCurrentHyperlinkObject::AtCaret(*control)) return;
  // The cast gives the new object the same type as the kept pointer; without it, the template
  // parameter of Replace would be deduced in two different ways and the call would not compile.
  Replace(hyperlink_, static_cast<automation::CAutomationTarget*>(new (std::nothrow) CCurrentHyperlinkObject(*control)),
          result);
}

void CPresent::MemberGetMemoField(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control || !CCurrentMemoFieldObject::AtCaret(*control)) return;
  Replace(memoField_, static_cast<automation::CAutomationTarget*>(new (std::nothrow) CCurrentMemoFieldObject(*control)),
          result);
}

void CPresent::MemberGetDocumentButton(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control || !CCurrentDocumentButtonObject::AtCaret(*control)) return;
  Replace(documentButton_,
          static_cast<automation::CAutomationTarget*>(new (std::nothrow) CCurrentDocumentButtonObject(*control)), result);
}

namespace {

// Hands out a new object with the reference the result holds.
template <class T>
void AnswerNew(std::uint32_t controlNumber, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber);
  // A null here means that the control is gone or that the allocation failed; either way the
  // result is not touched.
  T* made = control ? new (std::nothrow) T(*control) : nullptr;
  if (!made) return;
  panes::SetObjectResult(result, *made);
  // Gives back the creator's reference, which leaves the object to the result. Unlike Replace, no
  // pointer is kept, so Present has nothing to release later.
  made->ExternalRelease();
}

}  // namespace

void CPresent::MemberGetCorrection(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  // AnswerNew does not look at the caret, so the test for a correction mark has to stand here.
  if (!control || !CCorrectionInfo::AtCaret(*control)) return;
  AnswerNew<CCorrectionInfo>(controlNumber_, result);
}

// Makes the object without a test at the caret, so an answer shows only that the control exists,
// not that a comment was found.
void CPresent::MemberGetComment(MacroArgList&, MacroValue& result) { AnswerNew<CCommentInfo>(controlNumber_, result); }

void CPresent::MemberGetCharacter(MacroArgList&, MacroValue& result) {
  // Passes on the control number and not a pointer, so the object can outlive the control. It is
  // made even when the control is already gone, and its Value is then an empty string.
  Replace(character_, new (std::nothrow) CPresentCharacter(controlNumber_), result);
}

void CPresent::MemberGetLine(MacroArgList&, MacroValue& result) {
  Replace(line_, new (std::nothrow) CPresentLine(controlNumber_), result);
}

void CPresent::MemberIsExecutable(MacroArgList& args, MacroValue& result) {
  // Only the ruled-line command 400 has a check here; any other answers 0.
  constexpr std::int32_t kRuledLineCommand = 400;
  // Set first so that each early return below answers the number 0 and not Empty.
  result.SetLong(0);
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control || !control->GetEditPublic() || args.GetCount() == 0) return;
  if (LastArg(args).ToLong() != kRuledLineCommand) return;
  // What the check returns is handed on as a number, without being reduced to 0 or 1.
  result.SetLong(CCommandCheckText(control->GetEditPublic()).CheckCommand(kRuledLineCommand));
}

// The width of the layout area that shows the caret's line, in millimetres.
void CPresent::MemberGetStageWidth(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CaretContext context;
  // The line number is used to find the area, so a caret whose line could not be reached ends here
  // and the result stays Empty.
  if (!control || !GetCaretContext(*control, context) || !context.hasLine) return;
  // The caret needs no test of its own, since GetCaretContext has just succeeded and does so only
  // with a caret.
  const CEditLocation& at = control->GetEditCaret()->GetLocation();
  LayoutAreaFacts area;
  if (!control->FindAreaOfLine(control->GetPartFlow(at.PartNumber()), at.line, area)) return;
  constexpr double kHundredthsToMillimetres = 0.01;
  // The edges are in hundredths of a millimetre: left 1000 and right 18000 give 170.0. The cast
  // makes the subtraction run in floating point.
  result.SetDouble((static_cast<double>(area.right) - area.left) * kHundredthsToMillimetres);
}

// Common gate of the piece and line status members. It fills the context on the way, so after a
// false answer the context may be partly set.
bool CPresent::CaretOnRuledLine(CaretContext& context) const {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  if (!control || !GetCaretContext(*control, context)) return false;
  // Column stays -1 when the caret's line could not be reached, so this test also covers a missing
  // line.
  if (context.page < 0 || context.column < 0) return false;
  CEditCaret* caret = control->GetEditCaret();
  return caret && caret->IsCaretLineRuled();
}

void CPresent::MemberHasKeisenPiece(MacroArgList& args, MacroValue& result) {
  CaretContext context;
  std::uint8_t mask = 0;
  // On a line without ruled lines, or when the row cannot be read, the result stays Empty, which a
  // macro can tell from a mask of zeros.
  if (!CaretOnRuledLine(context) || !AskPieceMask(CVantorControl::FromInstanceNumber(controlNumber_), mask)) return;
  const MacroValue& position = LastArg(args);
  if (args.GetCount() > 0 && position.Type() != kMacroEmpty) {
    // A position outside 1 to 4 is no error: PieceMaskField answers 0, the same as for a field
    // with no bits set.
    result.SetLong(PieceMaskField(mask, position.ToLong()));
  } else {
    // Reached with no argument or with an Empty one; all eight bits are then given as Booleans,
    // lowest bit first.
    SetMaskArray(result, mask, 8);
  }
}

void CPresent::MemberGetKeisenLineStatus(MacroArgList&, MacroValue& result) {
  CaretContext context;
  std::uint8_t status = 0;
  // The status is read only after the caret test has passed. Its low four bits become the array,
  // and higher bits are dropped.
  if (CaretOnRuledLine(context) && AskLineStatus(CVantorControl::FromInstanceNumber(controlNumber_), status)) {
    SetMaskArray(result, status, 4);
  }
}

void CPresent::MemberGetPieceOfKeisen(MacroArgList&, MacroValue& result) {
  CaretContext context;
  KeisenPieceAnswer piece;
  // The piece starts out zeroed and is handed on only when the grid could be read, so a zeroed
  // description is not answered in place of a failure.
  if (CaretOnRuledLine(context) && AskPieceDescription(CVantorControl::FromInstanceNumber(controlNumber_), piece)) {
    SetPieceDescription(result, piece);
  }
}

// Serves both drawn-line members. The result becomes an array with the first record appended, so
// with no matching line it stays Empty and is not an empty array.
void CPresent::GetDrawnLines(int type, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CaretContext context;
  std::vector<DrawnLine> lines;
  // The context is needed here only as proof that there is a caret with a main text; AskDrawnLines
  // finds the part and its store by itself.
  if (!control || !GetCaretContext(*control, context) || !AskDrawnLines(*control, context, type, lines)) return;
  for (const DrawnLine& line : lines) {
    if (line.type == type) AppendDrawnLine(result, line);
  }
}

// Type 1 selects the straight lines, whose records carry the two arrow elements.
void CPresent::MemberGetDiagonalsInText(MacroArgList&, MacroValue& result) { GetDrawnLines(1, result); }

// Type 2 selects the braces, whose records carry a brace kind in place of the arrows.
void CPresent::MemberGetParenthesesInText(MacroArgList&, MacroValue& result) { GetDrawnLines(2, result); }

// ---- CPresentCharacter -----------------------------------------------------------------

CPresentCharacter::CPresentCharacter(std::uint32_t controlNumber)
    : CAutomationTarget(&kCharacterClass), controlNumber_(controlNumber) {}

void CPresentCharacter::MemberGetValue(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CaretContext context;
  std::u16string text;
  // At the end of the text, position is -1 and nothing is copied, so the answer is an empty
  // string.
  if (control && GetCaretContext(*control, context) && context.position >= 0) {
    // The limit is the end of the caret's cell, or one unit past the caret when that end is
    // unknown: position 7 without a cell end copies up to 8.
    CElementEditor elements(context.text, control->GetDocumentModel());
    std::int32_t end = 0;
    // text and end are filled as far as the cell allows
    static_cast<void>(elements.CopyPlainText(context.position, context.CellLimit(), text, end, false));
  }
  // Keeps the first UTF-16 unit, so "abc" gives "a". On an empty string substr(0, 1) is valid and
  // gives an empty one, so the result is set in each case.
  SetText(result, text.substr(0, 1));
}

// ---- CPresentLine ----------------------------------------------------------------------

CPresentLine::CPresentLine(std::uint32_t controlNumber) : CAutomationTarget(&kLineClass), controlNumber_(controlNumber) {}

// Comment lines and page-style borders are marks of the line table, which the
// layout has not made yet: no line is either.
void CPresentLine::MemberGetIsCommentLine(MacroArgList&, MacroValue& result) { result.SetBool(0); }

void CPresentLine::MemberGetIsPageStyleBorder(MacroArgList&, MacroValue& result) { result.SetBool(0); }

void CPresentLine::MemberGetIsKeisenLine(MacroArgList&, MacroValue& result) {
  CVantorControl* control = CVantorControl::FromInstanceNumber(controlNumber_);
  CEditCaret* caret = control ? control->GetEditCaret() : nullptr;
  // Without a control or caret the answer is false and not Empty, so a macro gets a Boolean in
  // each case.
  result.SetBool(caret && caret->IsCaretLineRuled() ? 1 : 0);
}

}  // namespace mavo::ovmavo
