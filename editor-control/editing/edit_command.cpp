#include "editor-control/editing/edit_command.h"

#include "editor-control/editing/range_checks.h"

#include <new>

#include "editor-control/caret/caret_edit_services.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/column_command.h"
#include "editor-control/editing/command_check_text.h"
#include "editor-control/editing/content_table.h"
#include "editor-control/editing/index_table.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/range_spacing.h"
#include "editor-control/editing/paste_format.h"
#include "platform/com/data_transfer.h"
#include "editor-control/editing/line_stuff.h"

namespace mavo::ovmavo {
namespace {

using namespace edit_command;

// Nothing suitable on the clipboard: the paste test's refusal.

struct AccessorStep {
  AccessorKind kind;
  AccessorOperation op;
};

// The accessor commands; the others have workers of their own.
bool AccessorOf(std::int32_t command, AccessorStep& out) {
  using K = AccessorKind;
  using O = AccessorOperation;
  switch (command) {
    case kInsertNumbering: out = {K::kNumbering, O::kInsert}; return true;
    case kInsertFootnote: out = {K::kFootnote, O::kInsert}; return true;
    case kInsertLeader: out = {K::kLeader, O::kInsert}; return true;
    case kInsertVariableSpace: out = {K::kVariableSpace, O::kInsert}; return true;
    case kInsertReferNumbering: out = {K::kNumberingReference, O::kInsert}; return true;
    case kInsertReferPage: out = {K::kPageReference, O::kInsert}; return true;
    case kChangeCharacterField: out = {K::kCharacterField, O::kChange}; return true;
    case kChangeNumeralField: out = {K::kNumeralField, O::kChange}; return true;
    case kChangeDateField: out = {K::kDateField, O::kChange}; return true;
    case kChangeTimeField: out = {K::kTimeField, O::kChange}; return true;
    case kChangeDocumentInfoField: out = {K::kDocumentInfoField, O::kChange}; return true;
    case kChangePageNumberField: out = {K::kPageNumberField, O::kChange}; return true;
    case kCancelRuby: out = {K::kRuby, O::kCancel}; return true;
    case kCancelField: out = {K::kField, O::kCancel}; return true;
    case kCancelIndexEntry: out = {K::kIndexEntry, O::kCancel}; return true;
    case kInsertMemoField: out = {K::kMemoField, O::kInsert}; return true;
    case kInsertDateField: out = {K::kDateField, O::kInsert}; return true;
    case kInsertTimeField: out = {K::kTimeField, O::kInsert}; return true;
    case kInsertDocumentInfoField: out = {K::kDocumentInfoField, O::kInsert}; return true;
    case kInsertPageNumberField: out = {K::kPageNumberField, O::kInsert}; return true;
    case kInsertDocumentButton: out = {K::kDocumentButton, O::kInsert}; return true;
    case kInsertHyperlink: out = {K::kHyperlink, O::kInsert}; return true;
    case kCancelHyperlink: out = {K::kHyperlink, O::kCancel}; return true;
    default: return false;
  }
}

}  // namespace

int CEditTarget::TakeCaretLocation(const CEditCaret& caret) {
  location_ = caret.GetLocation();
  return 1;
}

int CEditTarget::Execute(std::int32_t command, void* record) {
  EditEngineHost& host = engine_->Host();
  if (command != kCheck) {
    const int mode = host.GetFunctionMode();
    if (mode != 0 && mode != 1) return 0;
  }
  if (command < 0 || command > kLastCommand) return 0;
  const int done = RunWorker(command, record);
  // The ranges the change marked invalid go.
  if (command != kCheck) {
    if (CEditRange* list = engine_->GetRangeList()) static_cast<void>(list->DeleteMarkedRanges(nullptr));  // always 1
  }
  return done;
}

int CEditTarget::RunWorker(std::int32_t command, void* record) {
  if (command <= kLastFragment) {
    EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
    auto* fragment = static_cast<FragmentCommandRecord*>(record);
    if (!workers || !fragment) return 0;
    fragment->result = workers->ReadFragment(command, location_, *fragment);
    return fragment->result == 1 ? 1 : 0;
  }
  if (command == kCheck) return record ? RunCheck(*static_cast<CommandCheckRecord*>(record)) : 0;
  if (command == kOverlayChange) {
    auto* overlay = static_cast<OverlayRecord*>(record);
    CEditCaret* caret = engine_->GetCaret();
    return overlay && caret ? caret_services::ChangeOverlay(*caret, overlay->mode, overlay->result) : 0;
  }
  if (command == kAccessorFirstOperation || command == kAccessorSecondOperation) {
    const AccessorOperation op =
        command == kAccessorFirstOperation ? AccessorOperation::kFirst : AccessorOperation::kSecond;
    return RunAccessor(AccessorKind::kField, op, record, false);
  }
  AccessorStep step{};
  if (AccessorOf(command, step)) return RunAccessor(step.kind, step.op, record);
  switch (command) {
    case kInsertColumns:
    case kInsertColumnBreak:
    case kGetColumns: return RunColumns(command, record);
    case kInsertTableOfContents: {
      auto* contents = static_cast<ContentsCommandRecord*>(record);
      if (!contents) return 0;
      return CTocBuilder(engine_, location_, contents->entries).Insert(contents->result);
    }
    case kDeleteTableOfContents:
    case kDeleteIndexTable: {
      std::int32_t result = 0;
      if (command == kDeleteIndexTable) return CIndexTableBuilder(engine_, location_, nullptr).Delete(result);
      return CTocBuilder(engine_, location_, nullptr).Delete(result);
    }
    case kHasContents: return CTocBuilder(engine_, location_, nullptr).HasTable() ? 1 : 0;
    // The evenly-spaced run whose element the target's column holds goes.
    case kCancelEvenlySpacing: return CRectUnitAccessor(engine_, location_, -1, 0).Cancel();
    case kInsertIndexTable:
      return CIndexTableBuilder(engine_, location_, static_cast<IndexTableSource*>(record)).InsertIndexTable();
    default: break;
  }
  // 18-20 never had a worker.
  return 0;
}

int CEditTarget::RunColumns(std::int32_t command, void* record) {
  if (!record) return 0;
  CColumnsText text(engine_);
  if (command == kInsertColumns) {
    auto* columns = static_cast<ColumnsCommandRecord*>(record);
    return text.InsertColumns(location_, columns->type, columns->result);
  }
  if (command == kInsertColumnBreak) return text.InsertColumnBreak(location_, *static_cast<std::int32_t*>(record));
  return text.GetColumns(location_, *static_cast<std::int16_t*>(record)) == CColumnsText::kDone ? 1 : 0;
}

int CEditTarget::RunAccessor(AccessorKind kind, AccessorOperation op, void* record, bool attach) {
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  if (!workers) return 0;
  std::unique_ptr<EditElementAccess> accessor = workers->MakeAccessor(kind, location_, attach);
  return accessor ? accessor->Run(op, record) : 0;
}

std::int32_t CEditTarget::AccessorTest(AccessorKind kind, std::int32_t which, std::int32_t first,
                                       std::int32_t second) {
  AccessorTestRecord test{which, first, second, 0};
  return RunAccessor(kind, AccessorOperation::kTest, &test) ? test.result : 0;
}

namespace {

// Whether what the clipboard holds may be pasted here: 0 also when there is
// nothing to paste; the fragment's class is tested by the reader.
std::int32_t CheckPasteFormat(CEditPublic& engine, EditCommandWorkers* workers) {
  constexpr std::int32_t kTextClass = 503;
  constexpr std::int32_t kDocumentClass = 504;
  constexpr std::int32_t kBlockClass = 505;
  constexpr std::int32_t kFrameCheck = 502;
  constexpr std::int32_t kNotPossible = 0x01010001;
  PasteChoice choice;
  if (!ChoosePasteFormat(engine, nullptr, engine.Host().GetDocumentFlags(), choice)) return 0;
  if (choice.choice == PasteChoice::kEmbeddedObject) return 0;
  if (choice.choice == PasteChoice::kFrameFragment) return engine.FrameTest(kFrameCheck);
  const std::uint16_t f = choice.format;
  std::int32_t kind = kNotPossible;
  if (f == platform::CF_UNICODETEXT || f == platform::CF_TEXT || f == platform::CF_OEMTEXT ||
      f == engine.ClipboardFormat(7) || f == engine.ClipboardFormat(6) || f == SgmlItemFormat()) {
    kind = kTextClass;
  } else if (f == engine.ClipboardFormat(0) || f == engine.ClipboardFormat(3) || f == EmbeddedObjectFormat()) {
    kind = kDocumentClass;
  } else if (f == engine.ClipboardFormat(1) || f == engine.ClipboardFormat(4)) {
    kind = kBlockClass;
  }
  if (kind == kNotPossible) return kNotPossible;
  return workers ? workers->FragmentTest(kind) : 0;
}

}  // namespace

int CEditTarget::RunCheck(CommandCheckRecord& record) {
  using K = AccessorKind;
  const std::int32_t code = static_cast<std::int32_t>(record.code & 0xFFFF);
  EditCommandWorkers* workers = engine_->Host().GetCommandWorkers();
  std::int32_t answer = 0;
  switch (code) {
    case 1: answer = AccessorTest(K::kNumbering, code, 0, 0); break;
    case 2:
    case 3: answer = AccessorTest(K::kNumberingReference, code, 0, 0); break;
    case 4:
    case 5: answer = AccessorTest(K::kPageReference, code, 0, 0); break;
    case 6: answer = AccessorTest(K::kFootnote, code, 0, 0); break;
    case 7: answer = AccessorTest(K::kLeader, code, 0, 0); break;
    case 8:
    case 9: answer = AccessorTest(K::kVariableSpace, code, 1, 0); break;
    case 100: answer = CColumnsText(engine_).CheckColumnsOn(location_); break;
    case 101: answer = CColumnsText(engine_).CheckColumnsOff(location_); break;
    case 102: answer = CColumnsText(engine_).CheckColumnBreak(location_); break;
    case 103: answer = AccessorTest(K::kField, code, 2, 0); break;
    case 104: answer = CIndexTableBuilder(engine_, location_, nullptr).CheckPlace(); break;
    case 106: answer = AccessorTest(K::kVariableSpace, code, 3, 0); break;
    case 109:
    case 110: answer = engine_->CheckCommentPlace(code == 109); break;
    case 205: {
      CEditCaret* caret = engine_->GetCaret();
      answer = caret ? caret_services::TestOverlay(*caret) : 0;
      break;
    }
    case 401:
    case 402: answer = CCommandCheckText(engine_).CheckCommand(code); break;
    case 500:
    case 502:
    case 506: answer = engine_->FrameTest(code); break;
    case 501: answer = CheckPasteFormat(*engine_, workers); break;
    case 503:
    case 504:
    case 505: answer = workers ? workers->FragmentTest(code) : 0; break;
    case 300: answer = CTocBuilder(engine_, location_, nullptr).CheckCommand(); break;
    case 507: answer = AccessorTest(K::kHyperlink, code, 0, 0); break;
    case 508: {
      CLineStuffer stuffer(*engine_);
      answer = stuffer.Query();
      break;
    }
    case 200:
    case 201:
    case 202:
    case 203:
    case 204: answer = CheckLocation(*engine_, code, location_); break;
    default: break;
  }
  record.result = answer;
  return 1;
}

int MakeCaretTarget(CEditPublic& engine) {
  CEditRange* list = engine.GetRangeList();
  CEditCaret* caret = engine.GetCaret();
  if (!list || !caret) return 0;
  std::unique_ptr<CEditTarget> target(new (std::nothrow) CEditTarget(&engine));
  if (!target) return 0;
  static_cast<void>(target->TakeCaretLocation(*caret));  // copying a location cannot fail
  return list->AddTarget(std::move(target));
}

int CEditRange::AddTarget(std::unique_ptr<CEditTarget> target) {
  try {
    targets_.push_back(std::move(target));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

void CEditRange::ClearTargets() {
  while (!targets_.empty()) targets_.pop_back();
}

int CEditRange::RunTargets(std::int32_t command, void* record) {
  engine_->Host().CompleteComposition();
  for (const std::unique_ptr<CEditTarget>& target : targets_) {
    if (!target) continue;
    if (!target->Execute(command, record)) return 0;
  }
  return 1;
}

int CEditPublic::ExecuteCommand(std::int32_t command, void* record) {
  BeginEditOperation();
  int result = 0;
  try {
    // An open range is listed for the command and opened again afterwards.
    CEditCaret* caret = GetCaret();
    const bool reopen = caret && caret->HasOpenRange() && caret->EndRange(0) == 1;
    if (range_ && range_->TargetCount() == 0) static_cast<void>(MakeCaretTarget(*this));  // checked by the count
    if (range_ && range_->TargetCount() != 0) result = range_->RunTargets(command, record);
    if (reopen) caret->ReopenLastRange();
  } catch (...) {
    if (range_) range_->ClearTargets();
    EndEditOperation();
    throw;
  }
  if (range_) range_->ClearTargets();
  EndEditOperation();
  return result;
}

}  // namespace mavo::ovmavo
