// The control's side of ruled-line editing and the keyboard ruled-line
// operations on the live caret.

#include "editor-control/shell/edit_hosts/keisen_control_side.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/caret/caret_keisen_side.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_operation_lines.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/language/sm_iface.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rulelines/keisen_automation.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_stretch.h"
#include "editor-control/shell/view_hosts/keisen_outline_feedback.h"
#include "editor-control/shell/keys/accelerator_tables.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/macro_dispatch.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/vant_view_packet.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr int kFunctionText = 1;
constexpr int kFunctionRuledLines = 2;
constexpr std::int32_t kFunctionFrame = 16;
constexpr std::uint32_t kSummarizerKeysLocked = 512;
constexpr std::uint32_t kDocFieldOrCorrectionMode = 0x3;

bool KeyDown(int key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }

// One keyboard ruled-line operation on the control's caret; the undo log and
// the error display are the control side's.
class CaretKeyHost final : public KeisenKeyHost {
 public:
  CaretKeyHost(CVantorControl& control, CControlKeisenSide& side, CEditCaret& caret)
      : control_(control),
        side_(side),
        caret_(caret),
        grid_(caret),
        texts_(control.GetEditPublic(), control.GetLayoutManager() ? control.GetLayoutManager()->GetFrames() : nullptr) {}

  int GetCaretMode() override { return caret_.GetCaretMode(); }
  void SetCaretModeWord(int mode) override { caret_.SetCaretModeWord(mode); }
  Point GetCaretPoint() override {
    const PagePoint p = caret_.CaretPagePoint();
    return {p.x, p.y};
  }
  void UpdateArea() override { static_cast<void>(caret_.GetArea()); }  // brings the location up to date
  void SetCaretKind(int kind, Point from) override { caret_.SwitchKindAtPoint(kind, PagePoint{from.x, from.y}); }
  CEditLocation GetLocation() override { return caret_.GetLocation(); }
  void SetLocation(const CEditLocation& at) override { caret_.SetGridLocation(at); }
  Point MidCellPoint(std::int32_t line, std::int32_t column) override {
    CEditLocation at = caret_.GetLocation();
    at.line = line;
    at.column = column;
    at.halfCell = 0;
    at.columnOffset = 0;
    Point out{};
    if (!grid_.GridPagePoint(at, ClampedAdd(ClampedAdd(column, column), 1), 0, out)) return GetCaretPoint();
    return out;
  }
  void RedisplayCaret() override { caret_.Redisplay(); }
  bool IsCaretBusy() override { return caret_.IsKeisenBusy(); }
  void SetCaretBusy(bool on) override { caret_.SetKeisenBusy(on); }
  bool HasUndoLog() override { return control_.GetUndoManager() != nullptr; }
  void EndUndoStep() override { side_.EndUndoStep(); }
  void RollbackUndoStep() override { side_.RollbackUndoStep(); }
  void ShowError(std::int32_t number) override { side_.ReportError(number); }
  std::unique_ptr<CKeisenStretch> MakeStretch() override {
    std::unique_ptr<CKeisenStretch> worker(new (std::nothrow) CKeisenStretch());
    if (worker) static_cast<void>(worker->Bind(&texts_));  // always 1
    return worker;
  }

 private:
  CVantorControl& control_;
  CControlKeisenSide& side_;
  CEditCaret& caret_;
  CCaretKeisenSide grid_;
  // Where the worker finds the text of the caret's part.
  CEditKeisenTextSource texts_;
};

}  // namespace

CControlKeisenSide::CControlKeisenSide(CVantorControl& control)
    : control_(control), engineHost_(control), slots_(*this) {}

CControlKeisenSide::~CControlKeisenSide() = default;

CControlKeisenSide& KeisenSideOf(CVantorControl& control) {
  return static_cast<CControlKeisenSide&>(control.KeisenSide());
}

std::unique_ptr<KeisenControlSide> MakeControlKeisenSide(CVantorControl& control) {
  return std::make_unique<CControlKeisenSide>(control);
}

// ---- The controller's needs ----------------------------------------------------

bool CControlKeisenSide::HasPendingErrorDisplay() { return control_.HasPendingError(); }

void CControlKeisenSide::ReportError(std::int32_t result) {
  // A host session that answers query 14 shows the ruled-line engine's messages itself.
  if (result == 0 || control_.QueryHostSession14() != 0) return;
  static_cast<void>(control_.InquireInstructionAccepted(result, kErrorButtonSet));  // only shown
}

void CControlKeisenSide::SetStatusFlag(std::uint32_t n) { control_.SetStatusFlag(n); }

void CControlKeisenSide::ClearStatusFlag(std::uint32_t n) { control_.ClearStatusFlag(n); }

int CControlKeisenSide::GetPen() { return control_.KeisenPen(); }

void CControlKeisenSide::ResetPen() { control_.SetKeisenPen(0); }

bool CControlKeisenSide::SetFunctionMode(int mode) { return control_.SetEditMode(mode) == 1; }

void CControlKeisenSide::RefreshBars() {
  if (CTileManager* tiles = control_.GetTileManager()) tiles->RefreshBottomBars();
}

void CControlKeisenSide::BeginMacroGroup() { static_cast<void>(control_.RecordMacroCall0(kMacroGroupStart)); }  // off: nothing

void CControlKeisenSide::EndMacroGroup() { static_cast<void>(control_.RecordMacroCall0(kMacroGroupEnd)); }  // off: nothing

void CControlKeisenSide::RecordMacroCancel() { static_cast<void>(control_.RecordMacroCall0(kMacroCancel)); }  // off: nothing

void CControlKeisenSide::RecordMacro(std::int32_t function, const std::vector<std::int32_t>& args) {
  static_cast<void>(control_.RecordMacroCall(function, static_cast<std::uint32_t>(args.size()), args.data()));  // off: nothing
}

void CControlKeisenSide::EndUndoStep() {
  if (CUndoManager* log = control_.GetUndoManager()) static_cast<void>(log->EndStep());  // an empty step closes as well
}

void CControlKeisenSide::RollbackUndoStep() {
  if (CUndoManager* log = control_.GetUndoManager()) {
    static_cast<void>(log->RollbackStep(true));  // nothing to undo is no failure of the operation
  }
}

CKeisenCommands* CControlKeisenSide::OpenRuledLinePart() {
  CDocumentModel* model = control_.GetDocumentModel();
  if (!model || part_) return nullptr;
  ModelObjectPtr made;
  if (!model->CreateObject(CDocumentModel::kKeisenCommandsObject, made) || !made) return nullptr;
  // The engine of the document shown now.
  const CALayoutManager* layout = control_.GetLayoutManager();
  textSource_.reset(new (std::nothrow)
                        CEditKeisenTextSource(control_.GetEditPublic(), layout ? layout->GetFrames() : nullptr));
  if (!textSource_) return nullptr;
  part_ = std::move(made);
  auto* part = static_cast<CKeisenCommands*>(part_.get());
  part->SetTextSource(textSource_.get());
  return part;
}

void CControlKeisenSide::ReleaseRuledLinePart(CKeisenCommands* part) {
  if (part && part == part_.get()) part_.reset();
}

KeisenOutline* CControlKeisenSide::MakeOutline(int kind) {
  CFeedbackManager* list = control_.GetOverlayList();
  if (!list) return nullptr;
  // The outline belongs to the active pane's editing sheet.
  const CTileManager* tiles = control_.GetTileManager();
  const CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  CViewFeedback* feedback = list->Create(pane ? pane->SheetId() : kTileImageSheet, kind);
  if (!feedback) return nullptr;
  std::unique_ptr<KeisenOutline> outline(new (std::nothrow) CKeisenOutlineFeedback(*list, *feedback));
  if (!outline) {
    static_cast<void>(list->Remove(feedback));  // it was made just now: the list holds it
    return nullptr;
  }
  try {
    outlines_.push_back(std::move(outline));
  } catch (const std::bad_alloc&) {
    static_cast<void>(list->Remove(feedback));  // as above
    return nullptr;
  }
  return outlines_.back().get();
}

void CControlKeisenSide::RemoveOutline(KeisenOutline* outline) {
  const auto it = std::find_if(outlines_.begin(), outlines_.end(),
                               [outline](const std::unique_ptr<KeisenOutline>& o) { return o.get() == outline; });
  if (it == outlines_.end()) return;
  static_cast<CKeisenOutlineFeedback&>(**it).Erase();
  outlines_.erase(it);
}

void CControlKeisenSide::GetLineAreas(std::uint32_t part, std::int32_t first, std::int32_t last,
                                      std::vector<KeisenOutlineArea>& out) {
  out.clear();
  if (part > 0xFFFF || first < 0 || last < first) return;
  CTextFlow* flow = control_.GetPartFlow(static_cast<std::uint16_t>(part));
  if (!flow) return;
  std::int32_t line = first;
  while (line <= last) {
    LayoutAreaFacts facts;
    if (!control_.FindAreaOfLine(flow, line, facts) || facts.lastLine < line) return;
    out.push_back(KeisenOutlineArea{Rect{facts.left, facts.top, facts.right, facts.bottom}, facts.pageIndex,
                                    facts.firstLine, facts.lastLine, facts.vertical});
    if (facts.lastLine >= last) return;
    line = facts.lastLine + 1;
  }
}

// ---- The maker and modifier slots ------------------------------------------------

void CControlKeisenSide::CancelRanges() {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->CancelRanges(false, 0);
}

int CControlKeisenSide::GetStartOption() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->KeisenState().startOption : 1;
}

void CControlKeisenSide::SetStartOption(int option) {
  if (CEditCaret* caret = control_.GetEditCaret()) caret->KeisenState().startOption = option;
}

// The control takes the mode even where the caret could not make its
// controller: without one there is no ruled-line editing, so it is a refusal.
bool CControlKeisenSide::SwitchToRuledLineMode() {
  if (!control_.SwitchFunctionMode(kFunctionRuledLines)) return false;
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->GetCaretMode() == kFunctionRuledLines && caret->GetKeisenController();
}

void CControlKeisenSide::SyncController() {
  CEditCaret* caret = control_.GetEditCaret();
  if (CKeisenEditController* controller = caret ? caret->GetKeisenController() : nullptr) controller->SyncCaret();
}

// The maker's or the modifier's Delete ends the ruled-line edit mode.
void CControlKeisenSide::OnKeisenObjectDeleted() {
  if (control_.GetFunctionMode() == kFunctionRuledLines) {
    static_cast<void>(control_.SwitchFunctionMode(kFunctionText));  // a refusal leaves the mode as it is
  }
  // Back in text editing with Ctrl+Shift still held (a script run from a key
  // event): the held keys go on through their own table, which the switch
  // replaced with the text caret's.
  if (control_.SubMode() == keisen_keys::kSubMode && control_.GetFunctionMode() == kFunctionText) {
    control_.LoadAcceleratorTable(kSubModeAcceleratorTable);
  }
  if (CEditCaret* caret = control_.GetEditCaret()) caret->Redisplay();
}

CKeisenEditController* CControlKeisenSide::Controller() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->GetKeisenController() : nullptr;
}

void CControlKeisenSide::GetEditObject(automation::MacroValue& out) {
  ControlDocument* document = control_.GetDocument();
  if (!document) return;
  static_cast<void>(platform::MacroGetProperty(*document->GetDispatch(), u"Edit", out));  // Empty when it has none
}

int CControlKeisenSide::FinishKeisenEdit(int mode, int confirm) {
  CEditCaret* caret = control_.GetEditCaret();
  return caret ? caret->FinishKeisenEdit(mode, confirm) : 0;
}

// ---- The Ctrl+Shift+arrow commands ----------------------------------------------

bool CControlKeisenSide::MayRunKeisenKeys() {
  if (!control_.GetEditCaret() || !control_.GetDocument()) return false;
  if (CSmIFace* summarizer = control_.GetSummarizer(); summarizer && summarizer->TestFlag(kSummarizerKeysLocked)) {
    return false;
  }
  if (control_.GetDocumentStateFlags() & kDocFieldOrCorrectionMode) return false;
  return control_.EditMode() != kFunctionFrame;
}

void CControlKeisenSide::SetSubMode(std::int32_t subMode) { control_.SetSubMode(subMode); }

void CControlKeisenSide::LeaveSubMode() { control_.LeaveSubMode(); }

bool CControlKeisenSide::AreShiftAndCtrlDown() { return KeyDown(platform::VK_SHIFT) && KeyDown(platform::VK_CONTROL); }

bool CControlKeisenSide::IsVerticalWriting() {
  CEditCaret* caret = control_.GetEditCaret();
  return caret && caret->IsVerticalWriting();
}

int CControlKeisenSide::RunOperation(KeisenKeyOperation operation) {
  CEditCaret* caret = control_.GetEditCaret();
  if (!caret) return 0;
  CaretKeyHost host(control_, *this, *caret);
  return RunKeisenKeyOperation(host, operation);
}

// The row of a ruled-line key names the plain arrow command of the same key;
// the command table that holds the rows stands above, handed in as a maker.
void CControlKeisenSide::RunArrowCommand(std::uint32_t command) {
  if (const auto run = control_.Parts().arrowCommand) run(control_, command);
}

}  // namespace mavo::ovmavo
