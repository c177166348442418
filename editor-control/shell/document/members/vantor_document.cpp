#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/converters/html_hold_data.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_info.h"
#include "editor-control/model/select_list.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/document_class_table.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_switches.h"
#include "platform/window/window_clock.h"
#include "platform/system/wall_clock.h"

#include <ctime>

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;

// Status flags that mirror bits of the state word.
constexpr std::uint32_t kFlagFieldMode = 3;
constexpr std::uint32_t kFlagCorrectionMode = 52;
constexpr std::uint32_t kFlagBit9Clear = 28;
constexpr std::uint32_t kFlagEditingDisapproved = 1;
constexpr std::uint32_t kTicksPerClockUnit = 100;
// The part of the SGML mode the SGML object is told.
constexpr std::uint16_t kSgmlModeBits = 0xF;
// The name an embedded document answers.
constexpr char16_t kEmbeddedDocumentName[] = u"文書";

std::uint32_t ClockNow() { return platform::GetTickCount() / kTicksPerClockUnit; }

const automation::MacroValue& LastArg(automation::MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : automation::MacroValue::SharedEmpty();
}

void SetText(automation::MacroValue& result, const std::u16string& text) {
  MacroStringRef s(text.c_str());
  result.SetString(s);
}

}  // namespace

CVantorDocument* DocumentOf(const CVantorControl& control) {
  return static_cast<CVantorDocument*>(control.GetDocument());
}

ControlDocument* MakeControlDocument(CVantorControl& control) { return new CVantorDocument(control); }

CVantorDocument::CVantorDocument(CVantorControl& control)
    : CAutomationTarget(&DocumentClassInfo()), control_(control), operationClock_(ClockNow()) {}

platform::HRESULT CVantorDocument::ExternalQueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (!CDocumentReport::Answers(iid)) return CAutomationTarget::ExternalQueryInterface(iid, out);
  *out = static_cast<IDocumentReport*>(&report_);
  ExternalAddRef();
  return platform::S_OK;
}

CVantorDocument::~CVantorDocument() {
  ReleaseSGMLObject();
  ReleaseChildren();
  if (searchRuleEngine_) Tovro_Destroy(searchRuleEngine_);
}

bool CVantorDocument::Initialize() {
  docFile_ = std::make_unique<CDocFile>(*this);
  for (auto& info : fileInfo_) info = std::make_unique<CDocFileInfo>();
  fileInfo_[0]->Refresh(*docFile_);
  return true;
}

void CVantorDocument::Reset(bool keep) {
  ReleaseStyleFormatObjects(*this);
  for (auto& info : fileInfo_) {
    if (info) info->Reset();
  }
  SetStateFlags(0);
  // a reset lets the file go whatever its close answers
  if (!keep && docFile_) static_cast<void>(docFile_->Close());
}

CDocFileInfo* CVantorDocument::GetFileInfo(int which) const {
  return which == 0 || which == 1 ? fileInfo_[which].get() : nullptr;
}

void CVantorDocument::SetSGMLMode(std::uint16_t mode) {
  if (!sgml_) return;
  sgmlMode_ = mode;
  sgml_->OnSGMLModeChanged(mode & kSgmlModeBits);
}

void CVantorDocument::MirrorStatusFlags(std::uint32_t before, std::uint32_t after) {
  const std::uint32_t changed = before ^ after;
  const struct {
    std::uint32_t bit;
    std::uint32_t flag;
  } mirrors[] = {{kStateFieldMode, kFlagFieldMode},
                 {kStateCorrectionMode, kFlagCorrectionMode},
                 {kStateEditingDisapproved, kFlagEditingDisapproved}};
  for (const auto& m : mirrors) {
    if (!(changed & m.bit)) continue;
    (after & m.bit) ? control_.SetStatusFlag(m.flag) : control_.ClearStatusFlag(m.flag);
  }
  // Bit 9 is mirrored inverted.
  if (changed & kStateBit9) {
    (after & kStateBit9) ? control_.ClearStatusFlag(kFlagBit9Clear) : control_.SetStatusFlag(kFlagBit9Clear);
  }
}

std::uint32_t CVantorDocument::SetStateFlags(std::uint32_t flags) {
  MirrorStatusFlags(stateFlags_, flags);
  stateFlags_ = flags;
  return flags;
}

void CVantorDocument::SetFieldMode(bool on) {
  SetStateFlags(on ? (stateFlags_ | kStateFieldMode) : (stateFlags_ & ~kStateFieldMode));
  if (CTileManager* tiles = control_.GetTileManager()) tiles->RefreshBottomBars();
  control_.ReportCharScale(!on);
}

void CVantorDocument::SetCorrectionMode(bool on) {
  SetStateFlags(on ? (stateFlags_ | kStateCorrectionMode) : (stateFlags_ & ~kStateCorrectionMode));
  if (CTileManager* tiles = control_.GetTileManager()) tiles->RefreshBottomBars();
  control_.ReportCharScale(!on);
}

namespace {

std::tm LocalNow() {
  const auto now = static_cast<std::time_t>(platform::WallClockSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

void CVantorDocument::GetFieldDate(std::int32_t& year, std::int32_t& month, std::int32_t& day) {
  if (fieldDate_[0] == -1) {
    const std::tm now = LocalNow();
    fieldDate_[0] = now.tm_year + 1900;
    fieldDate_[1] = now.tm_mon + 1;
    fieldDate_[2] = now.tm_mday;
  }
  year = fieldDate_[0];
  month = fieldDate_[1];
  day = fieldDate_[2];
}

void CVantorDocument::GetFieldTime(std::int32_t& hour, std::int32_t& minute, std::int32_t& second) {
  if (fieldTime_[0] == -1) {
    const std::tm now = LocalNow();
    fieldTime_[0] = now.tm_hour;
    fieldTime_[1] = now.tm_min;
    fieldTime_[2] = now.tm_sec;
  }
  hour = fieldTime_[0];
  minute = fieldTime_[1];
  second = fieldTime_[2];
}

void CVantorDocument::EndOperation() {
  operationClock_ = ClockNow();
  if (operationDepth_ > 0) --operationDepth_;
}

std::uint32_t CVantorDocument::GetPassedTime() {
  if (operationDepth_ > 0) return 0;
  const std::uint32_t now = ClockNow();
  // The tick count wrapped: count from here.
  if (now < operationClock_) operationClock_ = now;
  return (now - operationClock_ + 5) / 10;
}

bool CVantorDocument::TakeMissingFontNotice() {
  const bool had = fontNoticePending_;
  fontNoticePending_ = false;
  return had;
}

bool CVantorDocument::TakeReferenceFilesUnreadable() {
  const bool had = referenceFilesUnreadable_;
  referenceFilesUnreadable_ = false;
  return had;
}

int CVantorDocument::HasText() const {
  CTextStoreTable* table = control_.GetTextStoreTable();
  CTextStore* main = nullptr;
  return table && table->FindStore(CTextStoreTable::kMainText, main) && main->Count() > 1 ? 1 : 0;
}

bool CVantorDocument::HoldsOwnDocument() const { return !control_.IsPersistEnabled(); }

// ---- Identity and state members -----------------------------------------------

void CVantorDocument::MemberGetName(Args&, Value& result) {
  if (!docFile_) return SetText(result, u"");
  SetText(result, HoldsOwnDocument() ? docFile_->FileName() : kEmbeddedDocumentName);
}

void CVantorDocument::MemberGetFullName(Args&, Value& result) {
  if (!docFile_) return SetText(result, u"");
  if (!HoldsOwnDocument()) return SetText(result, kEmbeddedDocumentName);
  SetText(result, (docFile_->KebBits() & CDocFile::kKebMode) ? docFile_->FileName() : docFile_->FullPath());
}

void CVantorDocument::MemberGetPath(Args&, Value& result) {
  const bool hidden = !docFile_ || (docFile_->KebBits() & CDocFile::kKebMode) || !HoldsOwnDocument();
  SetText(result, hidden ? std::u16string() : docFile_->Folder());
}

void CVantorDocument::MemberGetTemplate(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->Attributes() & CDocFile::kAttributeTemplate));
}

void CVantorDocument::MemberGetForceEditing(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->Attributes() & CDocFile::kAttributeForceEditing));
}

void CVantorDocument::MemberGetIsNew(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->Attributes() & CDocFile::kAttributeNew));
}

void CVantorDocument::MemberGetSaved(Args&, Value& result) {
  result.SetBool(!(stateFlags_ & kStateModified) && !MacrosDirty());
}

void CVantorDocument::MemberPutSaved(Args& args, Value&) {
  SetStateFlags(LastArg(args).ToBool() ? (stateFlags_ & ~kStateModified) : (stateFlags_ | kStateModifiedBits));
}

void CVantorDocument::MarkModified() { control_.MarkModified(); }

void CVantorDocument::ClearModified() {
  control_.ClearModified();
  SetStateFlags(stateFlags_ & ~kStateChangedSinceBackup);
}

void CVantorDocument::MemberGetIsEmpty(Args&, Value& result) { result.SetBool(HasText() == 0 && !MacrosDirty()); }

void CVantorDocument::MemberGetSavedOnce(Args&, Value& result) { result.SetBool(docFile_ && docFile_->SavedOnce()); }

void CVantorDocument::MemberGetBackuped(Args&, Value& result) {
  const bool allowed = docFile_ && (docFile_->Options() & CDocFile::kOptionBackupsAllowed);
  result.SetBool(!allowed || !(stateFlags_ & kStateChangedSinceBackup));
}

void CVantorDocument::MemberGetPassedTime(Args&, Value& result) {
  result.SetLong(static_cast<std::int32_t>(GetPassedTime()));
}

void CVantorDocument::MemberGetDisapproveEditing(Args&, Value& result) {
  result.SetBool((stateFlags_ & kStateEditingDisapproved) != 0);
}

void CVantorDocument::MemberPutDisapproveEditing(Args& args, Value&) {
  const bool on = LastArg(args).ToShort() != 0;
  if (CTileManager* tiles = control_.GetTileManager()) SetEditingLockOnSheets(*tiles, !on);
  SetStateFlags(on ? (stateFlags_ | kStateEditingDisapproved) : (stateFlags_ & ~kStateEditingDisapproved));
}

void CVantorDocument::MemberGetFieldMode(Args&, Value& result) { result.SetBool(stateFlags_ & kStateFieldMode); }

void CVantorDocument::MemberPutFieldMode(Args& args, Value&) { SetFieldMode(LastArg(args).ToBool()); }

void CVantorDocument::MemberGetCorrectionMode(Args&, Value& result) {
  result.SetBool(stateFlags_ & kStateCorrectionMode);
}

void CVantorDocument::MemberPutCorrectionMode(Args& args, Value&) { SetCorrectionMode(LastArg(args).ToBool()); }

void CVantorDocument::MemberGetEditedAfterSearch(Args&, Value& result) {
  result.SetBool((stateFlags_ & kStateEditedAfterSearch) != 0);
}

void CVantorDocument::MemberPutEditedAfterSearch(Args& args, Value&) {
  if (!LastArg(args).ToBool()) SetStateFlags(stateFlags_ & ~kStateEditedAfterSearch);
}

void CVantorDocument::MemberGetTranslateKeyEvent(Args&, Value& result) { result.SetBool(translateKeyEvent_); }

void CVantorDocument::MemberPutTranslateKeyEvent(Args& args, Value&) { translateKeyEvent_ = LastArg(args).ToBool(); }

void CVantorDocument::MemberNoEffect(Args&, Value&) {}

}  // namespace mavo::ovmavo
