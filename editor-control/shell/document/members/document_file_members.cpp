// The document's file members: load, save, back up, close, clear, and the
// options and facts of the document file.

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_info.h"
#include "editor-control/docfile/document_information.h"
#include "editor-control/docfile/v6_merge_file.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/engine_request_log.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/page_setup/page_setup.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/elements/doc_info_field_accessor.h"
#include "editor-control/shell/core/document_field_renewal.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/views/pane_redraw_lock.h"
#include "editor-control/views/view_settings_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_records.h"

#include <limits>
#include <new>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

// Number of the control's status flag that MemberPutKEB sets and clears together with the document
// file's kKebMode bit.
constexpr std::uint32_t kFlagKeb = 32;
// Answer of the load members when there is no document file. The save members answer
// CDocFile::kStatusNoDocFile in that case, and MemberSaveBackUp answers 0.
constexpr std::int32_t kResultNoDocFileLoad = 0x1010838;
// The public types whose save leaves the document's modified state alone.
constexpr int kTypeFootnoteInterchange = 13;
// Compared with the document file's format name when a save gave its type as text; it stands for
// the same case as type number 13.
constexpr char16_t kFootnoteFormatName[] = u"MavoFootnote";
constexpr char16_t kBackupFormatName[] = u"MavoV8.0";
// Save flag taken from a macro argument: index 11 in RunSaveAs, index 8 in SaveRangeAs.
constexpr std::uint32_t kFlagExtract = 0x4000000;
// LoadFormat takes the page-layout part of a file, read-only.
constexpr std::uint32_t kFlagsLoadFormat = 0x103;
// Set as the format name before MemberLoadFormat loads with kTypeByName, which takes the format
// from that name.
constexpr char16_t kAutoFormatName[] = u"Auto";
constexpr std::int32_t kResultFragmentUnreadable = 0x101000A;

// A property put finds its new value in the last slot, so the put members read from the end of the
// list. An empty list yields the shared empty value instead of an index below zero.
const MacroValue& LastArg(MacroArgList& args) {
  return args.GetCount() > 0 ? *args.GetArg(args.GetCount() - 1) : MacroValue::SharedEmpty();
}

// Gives text only when the argument, once dereferenced, is a string; a number or an empty slot
// gives nullopt. An empty string gives an engaged optional with no characters, and NamesNoFile and
// AsksForPassword rely on that difference. The index is not checked against the count, so the list
// must hold slot i.
std::optional<std::u16string> OptionalText(const MacroArgList& args, std::uint32_t i) {
  MacroValue v;
  v.CopyViewDeref(*args.GetArg(i));
  if (v.Type() != platform::kMacroString) return std::nullopt;
  MacroStringRef s;
  v.ToString(s);
  return std::u16string(s.GetText(), s.GetLength());
}

// Suspends undo recording for its lifetime.
class UndoSuspension {
 public:
  // A null manager is accepted and makes the whole object a no-op.
  explicit UndoSuspension(CUndoManager* log) : log_(log) {
    if (log_) log_->EnableUndoStorage(false);
  }
  // Recording is switched on here, not put back to an earlier state. Suspensions therefore do not
  // nest: the end of an inner one would resume recording while the outer one still runs.
  ~UndoSuspension() {
    if (log_) log_->EnableUndoStorage(true);
  }
  // A copy would switch recording on when it dies, while the first object still means to hold it
  // off.
  UndoSuspension(const UndoSuspension&) = delete;
  UndoSuspension& operator=(const UndoSuspension&) = delete;

 private:
  CUndoManager* log_;
};

}  // namespace

// The host hears that the document's file changed hands: guidance 0.
void CVantorDocument::NotifyDocumentFileChanged() {
  // The load and save members call this after setting their answer, whether the operation
  // succeeded or not, so a host must not take the event as a sign of success.
  MacroValue arg;
  arg.SetLong(0);
  static_cast<void>(control_.FireEvent(kEventGuidance, &arg, 1));  // nobody listening is no failure
}

// ---- Load ------------------------------------------------------------------

int CVantorDocument::RunLoad(Args& args, CPaneRedrawLock& redraw) {
  // The refusals run from the most basic to the more specific, and each returns before anything in
  // the document has been touched. The caller turns the status into the macro's answer.
  if (!docFile_) return CDocFile::kStatusNoDocFile;
  // Loading as a copy skips both tests below, so MemberLoadCopy can fill a KEB document or one
  // that a container holds.
  if (!(docFile_->Options() & CDocFile::kOptionLoadAsCopy)) {
    if (docFile_->IsKebRefusal()) return CDocFile::kStatusKeb;
    if (!HoldsOwnDocument()) return CDocFile::kStatusNotOwnDocument;
  }
  int status = CDocFile::kStatusFailed;
  {
    // The inner block ends the suspension before the result is judged, so recording is on again
    // when the failure path resets the engine or CompleteLoad runs.
    UndoSuspension suspended(control_.GetUndoManager());
    BeginOperation();
    // Marks which file operation is running, for the length of this one call. It is set after
    // BeginOperation and taken back before EndOperation, an order the insert and save members
    // share.
    fileOperation_ = kFileOperationLoad;
    status = docFile_->LoadFromArguments(args);
    fileOperation_ = kFileOperationNone;
    EndOperation();
  }
  // A cancelled load leaves before the failure path, so the engine is not reset and the current
  // file is not forgotten. The whole value is compared here, while success is judged by the low 16
  // bits alone.
  if (status == CDocFile::kStatusCancelled) return status;
  if ((status & 0xFFFF) != CDocFile::kStatusOk) {
    // What the failed load read of the view settings is not shown.
    if (CViewSettingsStore* store = control_.GetViewSettingsStore()) store->FinishLoad(0);
    control_.RebuildPaneViews();
    // the load has failed already; an emptying that failed too was reported by the control
    static_cast<void>(control_.ResetEngine(true));
    // The emptied document must not be saved over the file it came from.
    docFile_->ForgetCurrentFile();
    return status;
  }
  // The file information is read again before CompleteLoad, so that what runs there finds the
  // facts of the new file.
  RefreshFileInfo();
  if (stateFlags_ & kStateFieldMode) control_.SetStatusFlag(3);
  CompleteLoad(redraw);
  return status;
}

// Wraps RunLoad with what applies to every outcome. The redraw lock is made first and lives to the
// end of the member, so the panes are held through the load and through the rebuilding after a
// failure.
void CVantorDocument::MemberLoad(Args& args, Value& result) {
  CPaneRedrawLock redraw(control_.GetTileManager(), control_.Window(), control_.GetPaneRedrawHost());
  // Cleared before the load so that an answer left from an earlier file cannot outlive it.
  frameHtmlFile_ = false;
  // The undo records go even if the load is then refused or cancelled.
  if (CUndoManager* log = control_.GetUndoManager()) log->Clear();
  const int status = RunLoad(args, redraw);
  result.SetLong(docFile_ ? docFile_->GetLoadResult(status) : kResultNoDocFileLoad);
  // A container saves the document it holds, and the modified mark is how it learns that there is
  // something to save.
  if (!HoldsOwnDocument()) MarkModified();
  NotifyDocumentFileChanged();
}

// The inserted text leaves nothing to undo: the log starts again. The caret
// is placed again where it stood, now among the inserted lines.
std::int32_t CVantorDocument::InsertFile(const automation::MacroArgList& args) {
  // Unlike RunLoad, this neither tests for KEB or a container nor suspends undo. The log is
  // cleared on success alone, so after a failed insert the earlier steps can still be undone.
  if (!docFile_) return kResultNoDocFileLoad;
  int status = CDocFile::kStatusFailed;
  {
    BeginOperation();
    fileOperation_ = kFileOperationInsert;
    status = docFile_->InsertFromArguments(args);
    fileOperation_ = kFileOperationNone;
    EndOperation();
  }
  if ((status & 0xFFFF) == CDocFile::kStatusOk) {
    if (CUndoManager* log = control_.GetUndoManager()) log->Clear();
    if (CEditPublic* edit = control_.GetEditPublic()) static_cast<void>(edit->RefreshAfterChange(0));  // a repaint request
    // Column and line are read back from the caret and set again with kPlaceAgain. The numbers
    // stay the same, but the caret is worked out afresh against the changed text.
    if (CEditCaret* caret = control_.GetEditCaret()) {
      static_cast<void>(caret->SetLocation(caret->GetColumn(), caret->GetLine(), CEditCaret::kPlaceAgain));  // as before
    }
  }
  return docFile_->GetLoadResult(status);
}

void CVantorDocument::MemberLoadCopy(Args& args, Value& result) {
  if (!docFile_) return result.SetLong(kResultNoDocFileLoad);
  // The option is on just around the load, where RunLoad tests it. MemberLoad does the rest,
  // including the answer and the guidance event.
  docFile_->SetOption(CDocFile::kOptionLoadAsCopy, true);
  MemberLoad(args, result);
  docFile_->SetOption(CDocFile::kOptionLoadAsCopy, false);
  // MemberLoad marks a document held by a container; this adds the KEB document, whose host also
  // has to write the new content back.
  if (docFile_->KebBits() & CDocFile::kKebMode) MarkModified();
}

// ---- Save ------------------------------------------------------------------

namespace {

// A type argument of no usable kind; no number gives it.
constexpr int kTypeRefused = std::numeric_limits<int>::min();

// FullName, Title, KeyWord, FileType and TextCodeSet, where both save
// members take them. The type: a number as it is, a text names a format,
// none is 0; with strict anything else is refused.
int ReadSaveTarget(MacroArgList& args, CDocFile& file, FormatRequest& request, std::u16string& path, bool strict) {
  // Starts from a clean request, then fills it by position: 0 path, 1 title, 3 keyword, 4 type, 5
  // name. Index 2, the password, is left to AsksForPassword. A name that is not text becomes an
  // empty path.
  CDocFile::InitFormatRequest(request);
  path = OptionalText(args, 0).value_or(u"");
  request.title = OptionalText(args, 1);
  request.keyword = OptionalText(args, 3);
  request.name = OptionalText(args, 5);
  MacroValue type;
  type.CopyViewDeref(*args.GetArg(4));
  // Examples: 13 returns 13, an empty slot returns 0, and the text "MavoFootnote" is stored as the
  // file's format name and returns kTypeByName. A boolean is converted to a number, or returns
  // kTypeRefused when strict.
  switch (type.Type()) {
    case platform::kMacroEmpty: return 0;
    case platform::kMacroString:
      file.SetFormatName(OptionalText(args, 4).value_or(u""));
      return CDocFile::kTypeByName;
    case platform::kMacroShort:
    case platform::kMacroLong:
    case platform::kMacroDouble: return type.ToLong();
    default: return strict ? kTypeRefused : type.ToLong();
  }
}

// An empty name given on purpose names no file: taken as "the current one",
// the save would write over the file the document came from.
bool NamesNoFile(MacroArgList& args) {
  // True for "" but not for an omitted name: the omitted one may mean the current file, the empty
  // one may not.
  const std::optional<std::u16string> name = OptionalText(args, 0);
  return name && name->empty();
}

// Our files cannot hold a password yet: a save asked to protect its file is
// refused rather than written open and answered as done.
bool AsksForPassword(MacroArgList& args) {
  // An omitted password and an empty one both ask for no protection and let the save go on.
  const std::optional<std::u16string> password = OptionalText(args, 2);
  return password && !password->empty();
}

}  // namespace


// Turns an internal status into the public code before answering. Without a document file there is
// nothing to map it, and the fixed code is answered whatever status was passed.
void CVantorDocument::AnswerSaveResult(int status, Value& result) {
  AnswerSaveCode(docFile_ ? docFile_->GetSaveResult(status) : CDocFile::kStatusNoDocFile, result);
}

// The answer has two shapes. Normally it is a plain number; when the document file reports an
// extended error it is an array keyed ErrorCode, SubResult1 and SubResult2, with the plain code
// under ErrorCode.
void CVantorDocument::AnswerSaveCode(std::int32_t code, Value& result) {
  if (!docFile_ || !docFile_->TakeExtendedError()) return result.SetLong(code);
  result.MakeArray();
  const std::pair<const char16_t*, std::int32_t> items[] = {
      {u"ErrorCode", code}, {u"SubResult1", docFile_->GetSubResult(0)}, {u"SubResult2", docFile_->GetSubResult(1)}};
  for (const auto& [key, value] : items) {
    MacroValue v;
    v.SetLong(value);
    automation::MacroArray::SetByKey(result, key, v);
  }
}

// The KEB refusal is tested before ownership, so a refused document gets its error code even
// inside a container. For another document in a container the member returns with no answer set
// and no event fired.
void CVantorDocument::MemberSave(Args&, Value& result) {
  int status = CDocFile::kStatusNoDocFile;
  if (docFile_ && docFile_->IsKebRefusal()) {
    status = CDocFile::kStatusKeb;
  } else if (docFile_ && !HoldsOwnDocument()) {
    // The container saves an embedded document; it only learns of the change.
    MarkModified();
    return;
  } else if (docFile_) {
    FormatRequest request;
    BeginOperation();
    fileOperation_ = kFileOperationSave;
    // The empty path stands for the current file, and kTypeOwn writes the document's own format.
    status = docFile_->Save(u"", CDocFile::kTypeOwn, 0x1000010, request);
    fileOperation_ = kFileOperationNone;
    EndOperation();
    // The modified state is cleared on success alone, so after a failed save the document still
    // counts as unsaved.
    if ((status & 0xFFFF) == CDocFile::kStatusOk) {
      RefreshFileInfo();
      ClearModified();
      docFile_->SetSavedOnce();
    }
  }
  AnswerSaveResult(status, result);
  NotifyDocumentFileChanged();
}

// Shared by MemberSaveAs and MemberSaveCopyAs. Both check docFile_ first, since it is dereferenced
// here. The arguments are read up to index 11, so the list must hold twelve slots. The result is
// the public type, and the outcome travels in status.
std::int32_t CVantorDocument::RunSaveAs(Args& args, bool copy, int& status) {
  // Both refusals come before ReadSaveTarget, which may change the file's format name, so a
  // refused call leaves that name alone.
  if (NamesNoFile(args)) {
    status = CDocFile::kStatusNoPath;
    return 0;
  }
  if (AsksForPassword(args)) {
    status = CDocFile::kStatusNoCapability;
    return 0;
  }
  FormatRequest request;
  std::u16string path;
  const int publicType = ReadSaveTarget(args, *docFile_, request, path, false);
  // From index 6 on, the positions differ from those in SaveRangeAs: option1 is index 8 here and 7
  // there, and the extract flag 11 here and 8 there. Change the two lists separately.
  request.option1 = args.GetArg(8)->ToShort();
  request.option2 = args.GetArg(10)->ToShort();
  std::uint32_t flags = copy ? CDocFile::kFlagCopy : CDocFile::kFlagSaveBase;
  if (args.GetArg(7)->ToBool()) flags |= CDocFile::kFlagReadOnly;
  if (args.GetArg(6)->ToBool()) flags |= CDocFile::kFlagFast;
  if (args.GetArg(11)->ToBool()) flags |= kFlagExtract;
  if (args.GetArg(9)->ToBool()) flags |= CDocFile::kFlagVisual;
  BeginOperation();
  // A copy runs with no file operation marked, because the document does not move to the new file.
  if (!copy) fileOperation_ = kFileOperationSave;
  status = docFile_->Save(path, publicType, flags, request);
  fileOperation_ = kFileOperationNone;
  EndOperation();
  return publicType;
}

// Translates the codes that have a counterpart of their own for a list of ranges: 0x101086C
// becomes 0x1010919, for instance. A code not in the table passes through unchanged, success
// included. The input must already be a public code from GetSaveResult.
std::int32_t CVantorDocument::RangeListSaveResult(std::int32_t code) {
  static constexpr std::pair<std::int32_t, std::int32_t> kListCodes[] = {
      {0x101086C, 0x1010919}, {0x101086D, 0x1010912}, {0x101086F, 0x1010918}, {0x10108A6, 0x1010917},
      {0x10108A7, 0x1010913}, {0x10108AC, 0x1010916}, {0x10108BC, 0x1010914}, {0x10108BF, 0x1010915},
  };
  for (const auto& [from, to] : kListCodes) {
    if (code == from) return to;
  }
  return code;
}

// Saves a part of the document as a fragment, so neither the modified state nor the file
// information changes. With wholeList the finished code is passed through RangeListSaveResult. The
// arguments are read up to index 8.
void CVantorDocument::SaveRangeAs(Args& args, bool wholeList, Value& result) {
  int status = CDocFile::kStatusNoDocFile;
  if (docFile_ && NamesNoFile(args)) {
    status = CDocFile::kStatusNoPath;
  } else if (docFile_ && AsksForPassword(args)) {
    status = CDocFile::kStatusNoCapability;
  } else if (docFile_) {
    FormatRequest request;
    std::u16string path;
    const int publicType = ReadSaveTarget(args, *docFile_, request, path, true);
    // A refused type becomes a failure here, and the test further down then keeps Save from being
    // called. Any other type starts as Ok and is replaced by the result of Save.
    status = publicType == kTypeRefused ? CDocFile::kStatusFailed : CDocFile::kStatusOk;
    request.option1 = args.GetArg(7)->ToShort();
    std::uint32_t flags = CDocFile::kFlagFragment;
    if (args.GetArg(6)->ToBool()) flags |= CDocFile::kFlagReadOnly;
    if (args.GetArg(8)->ToBool()) flags |= kFlagExtract;
    // These three public types are written as templates; type 7 or 11, for example, does not get
    // the flag.
    if (publicType == 8 || publicType == 9 || publicType == 10) flags |= CDocFile::kFlagTemplate;
    if (status == CDocFile::kStatusOk) {
      BeginOperation();
      fileOperation_ = kFileOperationRangeSave;
      status = docFile_->Save(path, publicType, flags, request);
      fileOperation_ = kFileOperationNone;
      EndOperation();
    }
  }
  const std::int32_t code = docFile_ ? docFile_->GetSaveResult(status) : CDocFile::kStatusNoDocFile;
  AnswerSaveCode(wholeList ? RangeListSaveResult(code) : code, result);
  NotifyDocumentFileChanged();
}

void CVantorDocument::MemberSaveAs(Args& args, Value& result) {
  int status = CDocFile::kStatusNoDocFile;
  if (docFile_ && docFile_->IsKebRefusal()) {
    status = CDocFile::kStatusKeb;
  } else if (docFile_ && !HoldsOwnDocument()) {
    status = CDocFile::kStatusNotOwnDocument;
  } else if (docFile_) {
    // RunSaveAs comes before the footnote test, because reading the arguments is what stores the
    // format name compared there.
    const int type = RunSaveAs(args, false, status);
    const bool footnote = type == kTypeFootnoteInterchange ||
                          (type == CDocFile::kTypeByName && docFile_->FormatName() == kFootnoteFormatName);
    if ((status & 0xFFFF) == CDocFile::kStatusOk) {
      RefreshFileInfo();
      // Fields of the document's information now show the new file's.
      if (stateFlags_ & kStateRenewInformation) {
        // the save succeeded; a field that cannot renew keeps its text
        static_cast<void>(RenewDocumentFields(control_, CDocInfoFieldAccessor::kDocumentInformation, true));
      }
    }
    // A footnote save still refreshes the file information above, but the document keeps its
    // modified state and is not marked as saved once, since its main text has not been saved.
    if ((status & 0xFFFF) == CDocFile::kStatusOk && !footnote) {
      ClearModified();
      docFile_->SetSavedOnce();
    }
  }
  AnswerSaveResult(status, result);
  NotifyDocumentFileChanged();
}

// A copy is allowed for KEB documents and for those in a container, as the document stays with its
// own file. For the same reason nothing here clears the modified state or refreshes the file
// information.
void CVantorDocument::MemberSaveCopyAs(Args& args, Value& result) {
  int status = CDocFile::kStatusNoDocFile;
  // status carries the answer
  if (docFile_) static_cast<void>(RunSaveAs(args, true, status));
  AnswerSaveResult(status, result);
  NotifyDocumentFileChanged();
}

// With persistence enabled and backups not allowed, the member writes nothing, drops the
// changed-since-backup mark and answers 0. Otherwise a backup is tried, and 0 is also the answer
// when there is no document file.
void CVantorDocument::MemberSaveBackUp(Args&, Value& result) {
  const bool allowed = docFile_ && (docFile_->Options() & CDocFile::kOptionBackupsAllowed);
  if (docFile_ && control_.IsPersistEnabled() && !allowed) {
    SetStateFlags(stateFlags_ & ~kStateChangedSinceBackup);
    return result.SetLong(0);
  }
  int status = CDocFile::kStatusNoDocFile;
  if (docFile_) {
    FormatRequest request;
    docFile_->SetFormatName(kBackupFormatName);
    status = docFile_->Save(u"", CDocFile::kTypeOwn, CDocFile::kFlagBackup, request);
    // After a failure the mark stays, so the document still counts as changed since its last
    // backup.
    if ((status & 0xFFFF) == CDocFile::kStatusOk) SetStateFlags(stateFlags_ & ~kStateChangedSinceBackup);
  }
  result.SetLong(docFile_ ? docFile_->GetSaveResult(status) : 0);
}

void CVantorDocument::MemberClose(Args&, Value& result) {
  const int status = docFile_ ? docFile_->Close() : CDocFile::kStatusNoDocFile;
  result.SetLong(docFile_ ? docFile_->MapStatus(status) : CDocFile::kStatusNoDocFile);
}

// Macros test the answer: it is true whatever happened.
void CVantorDocument::MemberClear(Args& args, Value& result) {
  const std::int32_t mode = args.GetArg(0)->ToLong();
  // False for a document without persistence whose file is absent or not in KEB mode.
  const bool keepsFile = control_.IsPersistEnabled() || (docFile_ && (docFile_->KebBits() & CDocFile::kKebMode));
  // A document that keeps its file stays modified, so that its container or
  // KEB host writes the cleared state back; any other forgets its file, so
  // that the next Save cannot write the empty document over it.
  try {
    // Mode 1 clears the document and mode 2 resets the engine, telling it whether the file is
    // kept. Any other number, such as 0 or 3, changes nothing and still answers true.
    if (mode == 1) {
      // a document that cannot be cleared further stays as it is; the close goes on
      static_cast<void>(control_.ClearDocument());
      if (keepsFile) MarkModified();
    } else if (mode == 2) {
      // the answer is true whatever happened; a failed emptying was reported by the control
      static_cast<void>(control_.ResetEngine(keepsFile, true));
      if (keepsFile) MarkModified();
    }
  } catch (...) {
  }
  result.SetBool(true);
}

// ---- Options of the document file -----------------------------------------------

void CVantorDocument::MemberGetMakeBackFile(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->Options() & CDocFile::kOptionMakeBackFile));
}

void CVantorDocument::MemberPutMakeBackFile(Args& args, Value&) {
  if (docFile_) docFile_->SetOption(CDocFile::kOptionMakeBackFile, LastArg(args).ToBool());
}

void CVantorDocument::MemberGetProhibitSaveBackup(Args&, Value& result) {
  // The stored option says that backups are allowed, so the getter and the setter both invert it.
  // Without a document file the answer is false.
  result.SetBool(docFile_ && !(docFile_->Options() & CDocFile::kOptionBackupsAllowed));
}

void CVantorDocument::MemberPutProhibitSaveBackup(Args& args, Value&) {
  if (docFile_) docFile_->SetOption(CDocFile::kOptionBackupsAllowed, !LastArg(args).ToBool());
}

void CVantorDocument::MemberPutCheckPasswordResult(Args& args, Value&) {
  if (docFile_) docFile_->SetOption(CDocFile::kOptionPasswordResult, LastArg(args).ToBool());
}

void CVantorDocument::MemberPutProhibitURLCache(Args& args, Value&) {
  // Inverted as well: prohibiting the cache switches the option that permits it off.
  if (docFile_) docFile_->SetOption(CDocFile::kOptionUrlCache, !LastArg(args).ToBool());
}

void CVantorDocument::MemberGetKEB(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->KebBits() & CDocFile::kKebMode));
}

void CVantorDocument::MemberPutKEB(Args& args, Value&) {
  // The number 1 alone switches the mode on; 0 or 2 switches it off.
  const bool on = LastArg(args).ToLong() == 1;
  if (docFile_) docFile_->SetKebBit(CDocFile::kKebMode, on);
  // The control's flag follows the request even when there is no document file to hold the bit.
  on ? control_.SetStatusFlag(kFlagKeb) : control_.ClearStatusFlag(kFlagKeb);
}

void CVantorDocument::MemberGetSpecialKEB(Args&, Value& result) {
  result.SetBool(docFile_ && (docFile_->KebBits() & CDocFile::kKebSpecial));
}

void CVantorDocument::MemberPutSpecialKEB(Args& args, Value&) {
  if (docFile_) docFile_->SetKebBit(CDocFile::kKebSpecial, LastArg(args).ToBool());
}

void CVantorDocument::MemberGetTextCodeSet(Args&, Value& result) {
  // The text is kept in a local so that the pointer given to MacroStringRef stays valid until
  // SetString has run. Without a document file the answer is an empty string, whereas
  // MemberGetHtmlReadType leaves its result untouched.
  const std::u16string text = docFile_ ? docFile_->TextCodeSet() : std::u16string();
  MacroStringRef s(text.c_str());
  result.SetString(s);
}

void CVantorDocument::MemberGetHtmlReadType(Args&, Value& result) {
  if (docFile_) result.SetLong(docFile_->HtmlReadType());
}

void CVantorDocument::MemberPutHtmlReadType(Args& args, Value&) {
  if (docFile_) docFile_->SetHtmlReadType(LastArg(args).ToLong());
}

void CVantorDocument::MemberGetIsFrameHtmlFile(Args&, Value& result) { result.SetBool(frameHtmlFile_); }

// One body serves each of the HTML strings, and the index is checked at compile time. A string
// that was never set leaves the result untouched, while one set to "" answers an empty string.
template <int N>
void CVantorDocument::MemberGetHtmlString(Args&, Value& result) {
  static_assert(N >= 0 && N < kHtmlStrings);
  if (!html_.strings[N]) return;
  MacroStringRef s(html_.strings[N]->c_str());
  result.SetString(s);
}

template <int N>
void CVantorDocument::MemberPutHtmlString(Args& args, Value&) {
  static_assert(N >= 0 && N < kHtmlStrings);
  MacroStringRef s;
  LastArg(args).ToString(s);
  try {
    html_.strings[N] = std::u16string(s.GetText(), s.GetLength());
  } catch (const std::bad_alloc&) {
    // When memory runs out the string counts as unset, so the old value is not reported as if it
    // were the new one.
    html_.strings[N].reset();
  }
  // The background image is part of the document; the save path and upload URL are not.
  if (N < 2 && html_.strings[N] && !html_.strings[N]->empty()) MarkModified();
}

template <int N>
void CVantorDocument::MemberGetHtmlKind(Args&, Value& result) {
  static_assert(N >= 0 && N < kHtmlKinds);
  result.SetLong(html_.numbers[N]);
}

template <int N>
void CVantorDocument::MemberPutHtmlKind(Args& args, Value&) {
  static_assert(N >= 0 && N < kHtmlKinds);
  // Stored as given, without a range check, and without marking the document as modified.
  html_.numbers[N] = LastArg(args).ToLong();
}

// The template bodies live in this source file, so other sources can link only to the instances
// named here. A new index needs its own line in this list as well as a bound that admits it.
template void CVantorDocument::MemberGetHtmlString<0>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlString<1>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlString<2>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlString<3>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlString<0>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlString<1>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlString<2>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlString<3>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlKind<0>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlKind<1>(Args&, Value&);
template void CVantorDocument::MemberGetHtmlKind<2>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlKind<0>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlKind<1>(Args&, Value&);
template void CVantorDocument::MemberPutHtmlKind<2>(Args&, Value&);

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

// ---- File information ------------------------------------------------------------

void CVantorDocument::RefreshFileInfo() {
  // Refreshes the first set alone; MemberGetInformation picks between this set and the second.
  if (fileInfo_[0] && docFile_) fileInfo_[0]->Refresh(*docFile_);
}

// Reads the first set even for a document in a container, unlike MemberGetInformation.
void CVantorDocument::MemberGetType(Args&, Value& result) {
  if (!fileInfo_[0]) return;
  const std::u16string name = fileInfo_[0]->PublicTypeName();
  MacroStringRef s(name.c_str());
  result.SetString(s);
}

void CVantorDocument::MemberGetHasPassword(Args&, Value& result) {
  if (fileInfo_[0]) result.SetBool(fileInfo_[0]->HasPassword());
}

// An embedded or KEB document shows the second set, which its own file never fills.
void CVantorDocument::MemberGetInformation(Args&, Value& result) {
  const bool keb = docFile_ && (docFile_->KebBits() & CDocFile::kKebMode);
  // Index 1 for a document in a container or in KEB mode, index 0 for one that owns its file. A
  // KEB document therefore gets index 1 even when it owns its file.
  CDocFileInfo* info = fileInfo_[(!HoldsOwnDocument() || keb) ? 1 : 0].get();
  CDocumentInformation* object = info ? info->GetInformation() : nullptr;
  if (!object) return;
  panes::SetObjectResult(result, *object);
}

// ---- Formats only, document information, album leaves -------------------------------

void CVantorDocument::MemberLoadFormat(Args& args, Value& result) {
  // Takes the path from index 0 and the password from index 1. The current file is not forgotten
  // after a failure, and no guidance event is fired, because the document stays with its file.
  if (!docFile_) return result.SetLong(kResultNoDocFileLoad);
  int status = CDocFile::kStatusFailed;
  {
    CPaneRedrawLock redraw(control_.GetTileManager(), control_.Window(), control_.GetPaneRedrawHost());
    UndoSuspension suspended(control_.GetUndoManager());
    FormatRequest request;
    CDocFile::InitFormatRequest(request);
    const std::u16string path = OptionalText(args, 0).value_or(u"");
    const std::optional<std::u16string> password = OptionalText(args, 1);
    // Has to come before Load, which is told by kTypeByName to go by this name.
    docFile_->SetFormatName(kAutoFormatName);
    BeginOperation();
    status = docFile_->Load(path, password, CDocFile::kTypeByName, kFlagsLoadFormat, request);
    EndOperation();
    if ((status & 0xFFFF) == CDocFile::kStatusOk) {
      // The formats now differ from those in the document's own file, so it counts as modified.
      // The undo steps from before the load are dropped, and the caret is placed anew for the
      // changed formats.
      MarkModified();
      if (CUndoManager* log = control_.GetUndoManager()) log->Clear();
      if (CEditCaret* caret = control_.GetEditCaret()) caret->UpdateCaretPosition();
      if (const CStyleTable* styles = control_.GetStyleTable()) {
        // The new styles may name fonts that cannot be had here, and their printer block may bring
        // other paper, so the notice and the paper flag are both brought up to date.
        if (styles->HasUnavailableStyleFormatFont()) SetMissingFontNotice();
        UpdatePaperFlag(control_, styles->DocumentPageStyle().PrinterBlock);
      }
    }
  }
  result.SetLong(docFile_->GetLoadResult(status));
}

void CVantorDocument::MemberReplaceDocumentInformation(Args& args, Value& result) {
  if (!docFile_) return result.SetLong(kResultNoDocFileLoad);
  const int status = docFile_->ReplaceDocumentInformation(args);
  // The refreshed set is the one MemberGetType and MemberGetHasPassword read, so they show the
  // replaced facts at once.
  if ((status & 0xFFFF) == CDocFile::kStatusOk) RefreshFileInfo();
  result.SetLong(docFile_->GetLoadResult(status));
}

// ---- Older merge files --------------------------------------------------------------

void CVantorDocument::MemberCheckV6MergeFile(Args& args, Value& result) { CheckV6MergeFile(args, result); }

// Like its two neighbours, this passes on just the arguments and the answer; docFile_ is not
// tested, so it also works while the document has no file.
void CVantorDocument::MemberCheckV6MergeFilePassword(Args& args, Value& result) {
  CheckV6MergeFilePassword(args, result);
}

void CVantorDocument::MemberConvertV6MergeFileToCSV(Args& args, Value& result) {
  ConvertV6MergeFileToCSV(args, result);
}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

// An album leaf arrives as a document fragment; until fragments can be read
// from a data object, no leaf can be opened.
void CVantorDocument::MemberLoadAlbumLeaf(Args&, Value& result) { result.SetLong(kResultFragmentUnreadable); }

}  // namespace mavo::ovmavo
