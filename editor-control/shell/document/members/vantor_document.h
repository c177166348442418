#pragma once
// The control's Document automation object (IDocument): the document's state
// word, its file and the members that load, save and close it. Made by the
// control's engine creation; the control holds one reference. The document
// file is owned here; everything else is reached through the control.

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/side_streams.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/document/members/vant_macros_site.h"
#include "editor-control/shell/objects/document_report.h"
#include "platform/system/wall_clock.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {

class CPaneRedrawLock;
class CDocFile;
class CDocFileInfo;
class CAlAreas;
class CCorrectionSetup;
class CIndexEntries;
class CSelectList;
class CSGMLControl;
class CSrhResult;
class CSummarizerInterface;
class CVantorControl;
struct SearchRequest;

class CHtmlHoldData;

class CVantorDocument : public automation::CAutomationTarget, public DocFileHost, public ControlDocument {
 public:
  // ControlObject: the automation face, as the automation target keeps it.
  [[nodiscard]] automation::CUvraDispatch* GetDispatch() override { return CAutomationTarget::GetDispatch(); }
  std::uint32_t ExternalRelease() override { return CAutomationTarget::ExternalRelease(); }

  // Answers the report interface besides the automation interfaces.
  [[nodiscard]] platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;
  CDocumentReport& Report() { return report_; }

  // File operation while a driver runs.
  static constexpr int kFileOperationNone = 0;
  static constexpr int kFileOperationSave = 1;
  static constexpr int kFileOperationLoad = 2;
  // A load that works on a storage of its own, into the open document.
  static constexpr int kFileOperationInsert = 0x12;

  explicit CVantorDocument(CVantorControl& control);
  ~CVantorDocument() override;
  // Every member answers Empty once the control is gone: a host may hold
  // the document longer than the control, and the members reach the control.
  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  // Makes the document file; false when it cannot.
  [[nodiscard]] bool Initialize() override;
  // Back to an empty document; keep leaves the document file as it is.
  void Reset(bool keep) override;

  [[nodiscard]] std::uint32_t GetStateFlags() const override { return stateFlags_; }
  // Stores the word; bits 0, 1, 9 and 29 are mirrored into the control's status flags.
  std::uint32_t SetStateFlags(std::uint32_t flags) override;
  void SetFieldMode(bool on);
  void SetCorrectionMode(bool on);

  // Brackets of one document operation; the operation clock restarts at the end.
  void BeginOperation() override { ++operationDepth_; }
  void EndOperation() override;
  [[nodiscard]] int OperationDepth() const override { return operationDepth_; }
  // Whole seconds since the last operation ended, 0 while one runs.
  [[nodiscard]] std::uint32_t GetPassedTime();
  // The TranslateKeyEvent property: keys go through the control's translation.
  [[nodiscard]] bool TranslateKeyEvent() const { return translateKeyEvent_; }
  void SetTranslateKeyEvent(bool on) { translateKeyEvent_ = on; }
  // The file type committed by the last load.
  [[nodiscard]] std::int32_t CurrentFileType() const { return fileType_; }
  void SetCurrentFileType(std::int32_t type) { fileType_ = type; }
  [[nodiscard]] int FileOperation() const { return fileOperation_; }
  // The file's content in at the caret (IEdit.InsertFile); the loader's result code.
  [[nodiscard]] std::int32_t InsertFile(const automation::MacroArgList& args);

  CDocFile* GetDocFile() const override { return docFile_.get(); }
  // The HTML settings the document file carries.
  HtmlSettings& Html() override { return html_; }
  // The document's macros; made on first need (null only when asked not to make it).
  CVantMacrosSite* MacrosSite(bool create);
  // A document opened in its place brings its own.
  [[nodiscard]] MacroSiteAccess* DocumentMacroSite(bool create) override;
  void DropMacrosSite() override { macrosSite_.reset(); }
  // The frame blocks of the last HTML import; null when none.
  [[nodiscard]] const CHtmlHoldData* HtmlHoldData() const { return htmlHold_.get(); }
  // Drops the held blocks and makes an empty hold data for an import to fill.
  CHtmlHoldData& CreateHtmlHoldData();
  // The last HTML file opened was not HTML and stays the plain text it was read as.
  [[nodiscard]] bool ReadHtmlAsPlainText() const { return htmlReadAsText_; }
  void SetReadHtmlAsPlainText(bool text) { htmlReadAsText_ = text; }
  // IRange.SaveAs and IRanges.SaveAs: the range list's range as a file of
  // its own; the list's answer turns some failures into its own numbers.
  static constexpr int kFileOperationRangeSave = 17;
  void SaveRangeAs(automation::MacroArgList& args, bool wholeList, automation::MacroValue& result);
  [[nodiscard]] static std::int32_t RangeListSaveResult(std::int32_t code);
  // The moment every date and time field of the document shows: the local
  // date, and the local time, as each was at its first request.
  void GetFieldDate(std::int32_t& year, std::int32_t& month, std::int32_t& day);
  void GetFieldTime(std::int32_t& hour, std::int32_t& minute, std::int32_t& second);
  // Notices of the last load, each cleared as it is read.
  [[nodiscard]] bool TakeMissingFontNotice() override;
  void SetMissingFontNotice() { fontNoticePending_ = true; }
  [[nodiscard]] bool TakeReferenceFilesUnreadable() override;
  // DocFileHost: the document file reaches the control's drivers and the model through here.
  [[nodiscard]] std::int32_t LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                   FormatRequest* request) override;
  [[nodiscard]] std::int32_t SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                   FormatRequest* request) override;
  [[nodiscard]] int ImportMainText(platform::Stream& stream) override;
  [[nodiscard]] int ImportLinkText(platform::Stream& stream, int code) override;
  [[nodiscard]] std::int32_t InsertTextAtCaret(platform::Stream& stream, int command) override;
  [[nodiscard]] std::int32_t ExportText(platform::Stream& stream, int code, bool range,
                                        std::int16_t linkValue) override;
  [[nodiscard]] bool HasDocumentModel() override;
  [[nodiscard]] std::unique_ptr<HtmlImportSteps> MakeHtmlImport() override;
  [[nodiscard]] std::unique_ptr<HtmlExportSteps> MakeHtmlExport() override;
  [[nodiscard]] std::int32_t ReadRtf(platform::Stream& rtf, platform::Storage& target) override;
  [[nodiscard]] bool WriteRtf(platform::Storage& source, platform::Stream& rtf, const std::u16string& fileName,
                              std::int32_t form) override;
  void LayOutDocument() override;
  [[nodiscard]] bool HoldsNothingToSave() override;
  [[nodiscard]] platform::IUnknown* ControlAutomation() override;
  [[nodiscard]] bool AskYesNo(const std::u16string& text) override;
  [[nodiscard]] platform::HWND ControlWindow() override;
  [[nodiscard]] std::int32_t InquireInstruction(std::int32_t code, std::int32_t buttonSet) override;
  void SetPanesRedraw(bool on) override;
  [[nodiscard]] bool InquirePassword(const std::u16string& path) override;
  [[nodiscard]] bool ClearOpenDocument() override;
  [[nodiscard]] std::int32_t PicturePage() override;
  void SetPicturePage(std::int32_t page) override;
  void CollectMarkTagNames(std::vector<std::u16string>& names) override;
  std::u16string DocumentPrinterName() override;
  void ReportFileEvent(std::uint16_t code) override;
  void FillSaveSummary(platform::SaveSummary& summary) override;
  // A print of the document began now: its next save keeps the time.
  void NotePrinted() override { printed_ = static_cast<std::time_t>(platform::WallClockSeconds()); }
  void SetReferenceFilesUnreadable() override { referenceFilesUnreadable_ = true; }
  // 1 when the main text holds more than its end unit.
  [[nodiscard]] int HasText() const;
  // The search-rule engine, made on first need; 0 when there is none.
  std::intptr_t GetSearchRuleEngine();
  [[nodiscard]] bool GetSearchRuleBit(std::uint32_t mask);
  // False when the engine is missing or does not keep the bits.
  [[nodiscard]] bool SetSearchRuleBits(std::uint32_t mask, bool on);
  // The document's field renewal state: 1 while RenewField runs.
  [[nodiscard]] int FieldRenewalState() const { return fieldRenewal_; }
  const std::u16string& SampleText() const { return sampleText_; }
  // The file-information objects: 0 the document's own file, 1 the set used
  // while the document is embedded or in KEB mode.
  CDocFileInfo* GetFileInfo(int which) const;
  // Stores the mode and tells the SGML object its low 4 bits; nothing without one.
  void AttachSGMLObject(ISGMLModeListener* sgml) { sgml_ = sgml; }
  void SetSGMLMode(std::uint16_t mode) override;
  [[nodiscard]] std::uint16_t SGMLModeWord() const override { return sgmlMode_; }
  // The setting word: bits 0x10, 0x20 and 0x40 let the markup tag marks 63,
  // 64 and 68 tell the host when they are clicked or keyed.
  [[nodiscard]] std::uint32_t SettingWord() const { return settingWord_; }
  void SetSettingWord(std::uint32_t word) { settingWord_ = word; }
  // The SGML object, null before the first read of the SGML property.
  CSGMLControl* GetSGMLControl() const override { return sgmlControl_; }
  // Detaches the SGML object while the control is still there; the mode word goes to 0.
  void ReleaseSGMLObject() override;

  // ---- Automation members ----------------------------------------------------
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;
  void MemberGetName(Args& args, Value& result);
  void MemberGetFullName(Args& args, Value& result);
  void MemberGetPath(Args& args, Value& result);
  void MemberGetTemplate(Args& args, Value& result);
  void MemberGetForceEditing(Args& args, Value& result);
  void MemberGetIsNew(Args& args, Value& result);
  void MemberGetSaved(Args& args, Value& result);
  void MemberPutSaved(Args& args, Value& result);
  void MemberGetIsEmpty(Args& args, Value& result);
  void MemberGetSavedOnce(Args& args, Value& result);
  void MemberGetBackuped(Args& args, Value& result);
  void MemberGetPassedTime(Args& args, Value& result);
  void MemberGetDisapproveEditing(Args& args, Value& result);
  void MemberPutDisapproveEditing(Args& args, Value& result);
  void MemberGetFieldMode(Args& args, Value& result);
  void MemberPutFieldMode(Args& args, Value& result);
  void MemberGetCorrectionMode(Args& args, Value& result);
  void MemberPutCorrectionMode(Args& args, Value& result);
  void MemberGetEditedAfterSearch(Args& args, Value& result);
  void MemberPutEditedAfterSearch(Args& args, Value& result);
  void MemberGetTranslateKeyEvent(Args& args, Value& result);
  void MemberPutTranslateKeyEvent(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

  // Edit modes and ranges.
  void MemberGetRangeMode(Args& args, Value& result);
  void MemberPutRangeMode(Args& args, Value& result);
  void MemberPutXovRangeMode(Args& args, Value& result);
  void MemberGetPointMode(Args& args, Value& result);
  void MemberPutPointMode(Args& args, Value& result);
  void MemberGetFrameSelectMode(Args& args, Value& result);
  void MemberPutFrameSelectMode(Args& args, Value& result);
  void MemberGetKelmoMode(Args& args, Value& result);
  void MemberPutKelmoMode(Args& args, Value& result);
  void MemberGetUnitRange(Args& args, Value& result);
  void MemberPutUnitRange(Args& args, Value& result);
  void MemberPutEnableUnitRange(Args& args, Value& result);
  void MemberStartRange(Args& args, Value& result);
  void MemberGetRangeState(Args& args, Value& result);
  void MemberBackRange(Args& args, Value& result);
  void MemberCancelMode(Args& args, Value& result);
  void MemberGetMoveCursorMode(Args& args, Value& result);
  void MemberPutMoveCursorMode(Args& args, Value& result);
  // The search options, one bit mask per member.
  template <std::uint32_t Mask>
  void MemberGetSearchRule(Args& args, Value& result);
  template <std::uint32_t Mask>
  void MemberPutSearchRule(Args& args, Value& result);

  // Search and the select list.
  void MemberSearchString(Args& args, Value& result);
  void MemberSearchStyle(Args& args, Value& result);
  void MemberReplaceStringAll(Args& args, Value& result);
  void MemberReplaceStyleAll(Args& args, Value& result);
  void MemberSelectStringAll(Args& args, Value& result);
  void MemberSelectStyleAll(Args& args, Value& result);
  void MemberXovSearchString(Args& args, Value& result);
  void MemberSelectList(Args& args, Value& result);
  void MemberCancelSelectList(Args& args, Value& result);
  void MemberReplaySelectList(Args& args, Value& result);
  void MemberGetSearchString(Args& args, Value& result);
  void MemberGetSelectListLevel(Args& args, Value& result);
  void MemberGetSelectListCount(Args& args, Value& result);

  // Printing.
  void MemberPrintOut(Args& args, Value& result);
  void MemberTackPrintOut(Args& args, Value& result);
  void MemberGetPrintingObjectCount(Args& args, Value& result);
  void MemberPrintingObjectDelete(Args& args, Value& result);

  // Merge data.
  void MemberGetPrintMergeFileName(Args& args, Value& result);
  void MemberGetPrintMergeFileFormat(Args& args, Value& result);
  void MemberGetMergeFieldIndexCount(Args& args, Value& result);
  void MemberPutMergeFieldIndexCount(Args& args, Value& result);
  void MemberGetMergeFieldIndex(Args& args, Value& result);
  void MemberSetPrintMergeFileName(Args& args, Value& result);
  void MemberSetMergeCalcOption(Args& args, Value& result);
  void MemberGetMergeCalcOption(Args& args, Value& result);

  // Undo.
  void MemberUndo(Args& args, Value& result);
  void MemberRedo(Args& args, Value& result);
  void MemberUndoStorage(Args& args, Value& result);
  void MemberUndoInternal(Args& args, Value& result);
  void MemberUndoClear(Args& args, Value& result);
  void MemberGetUndoCount(Args& args, Value& result);
  void MemberGetMaxUndoCount(Args& args, Value& result);
  void MemberPutMaxUndoCount(Args& args, Value& result);
  void MemberGetEnableUndoStorage(Args& args, Value& result);
  void MemberPutEnableUndoStorage(Args& args, Value& result);
  void MemberGroupUndoStorage(Args& args, Value& result);

  // Figures.
  void MemberGetFigure(Args& args, Value& result);
  void MemberGetFigureExist(Args& args, Value& result);
  void MemberFigureStart(Args& args, Value& result);
  void MemberFigureEnd(Args& args, Value& result);
  void MemberEnterEditMode(Args& args, Value& result);
  void MemberPartsCallStart(Args& args, Value& result);
  void MemberGetFigurePastePage(Args& args, Value& result);
  void MemberGetFigurePasteX(Args& args, Value& result);
  void MemberGetFigurePasteY(Args& args, Value& result);
  void MemberExistDrawingObject(Args& args, Value& result);

  // Fields, ruby and index tables.
  void MemberGetNumeralFieldSample(Args& args, Value& result);
  void MemberGetDateFieldSample(Args& args, Value& result);
  void MemberGetTimeFieldSample(Args& args, Value& result);
  void MemberRenewField(Args& args, Value& result);
  void MemberSetRuby(Args& args, Value& result);
  void MemberCreateIndexEntryTable(Args& args, Value& result);
  void MemberCreateIndexStringTable(Args& args, Value& result);

  // The rest.
  void MemberGetAverageStandardFontWidth(Args& args, Value& result);
  void MemberDispPage(Args& args, Value& result);
  void MemberBP(Args& args, Value& result);
  void MemberGetSGMLMode(Args& args, Value& result);
  void MemberAddFootnoteCharStyle(Args& args, Value& result);
  void MemberGetVisualListPage(Args& args, Value& result);

  // File information and the rest of the file members.
  void MemberGetType(Args& args, Value& result);
  void MemberGetHasPassword(Args& args, Value& result);
  void MemberGetInformation(Args& args, Value& result);
  void MemberLoadFormat(Args& args, Value& result);
  void MemberLoadAlbumLeaf(Args& args, Value& result);
  void MemberReplaceDocumentInformation(Args& args, Value& result);
  void MemberCheckV6MergeFile(Args& args, Value& result);
  void MemberCheckV6MergeFilePassword(Args& args, Value& result);
  void MemberConvertV6MergeFileToCSV(Args& args, Value& result);

  // ---- Child objects -----------------------------------------------------------
  // Kinds are the values of DocumentChild (document/document_children.h).
  // The child of a kind, made on first request and kept with one reference;
  // null when it cannot be made or, for a handed-out child, its owner is gone.
  automation::CAutomationTarget* GetChild(int kind, bool create) override;
  // The getter of every child member; an empty value when there is no child.
  void MemberGetChild(int kind, Value& result);
  void MemberGetSGML(Value& result);
  // SummarizerInterface set to an empty object lets the summarizer go.
  void MemberPutChild(int kind, Args& args);
  // Without an argument the document's macros object, with one the macro it names.
  void MemberGetDocumentMacros(Args& args, Value& result);
  CSrhResult* GetSearchResultObject();
  CCorrectionSetup* GetCorrectionSetupObject();
  CSummarizerInterface* GetSummarizer(bool create);
  CAlAreas* GetAutoLayoutAreasObject(bool create);
  CIndexEntries* GetIndexEntries();
  IndexTableSource* IndexEntriesTable() override;
  ContentTableSource* ContentEntriesTable() override;
  [[nodiscard]] bool VariableSpaceReferPoint(CEditLocation& out) override;
  void ApplyAutoLayoutStatus(std::int32_t status) override;
  void MarkKeisenCellsChanged() override;
  void ReleaseKeisenCellEngineObjects() override;
  void OnStyleFormatAddUndone(std::uint16_t key) override;
  void AnswerFrameObject(CFrameController& frames, std::int32_t index, automation::MacroValue& result) override;
  // The refer point is made by the editing code; the member only hands it out.
  automation::CAutomationTarget* GetReferPoint();
  // The refer point when one was designated; null otherwise.
  automation::CAutomationTarget* FindReferPoint();
  // 1 when there was one; the next GetReferPoint makes a new one.
  [[nodiscard]] int ReleaseReferPoint();
  // The engine reset lets these children go; true when there was one.
  [[nodiscard]] bool ReleaseSearchResultObject() override;
  [[nodiscard]] bool ReleaseSummarizer() override;
  // Unique for every document of the process, so that a child never takes
  // a later document for its own.
  [[nodiscard]] std::uint64_t Serial() const { return serial_; }
  // True while the control this document was made for is alive and still holds it.
  [[nodiscard]] bool HasLiveControl() const;

  void MemberLoad(Args& args, Value& result);
  void MemberLoadCopy(Args& args, Value& result);
  void MemberSave(Args& args, Value& result);
  void MemberSaveAs(Args& args, Value& result);
  void MemberSaveCopyAs(Args& args, Value& result);
  void MemberSaveBackUp(Args& args, Value& result);
  void MemberClose(Args& args, Value& result);
  void MemberClear(Args& args, Value& result);
  void MemberGetMakeBackFile(Args& args, Value& result);
  void MemberPutMakeBackFile(Args& args, Value& result);
  void MemberGetProhibitSaveBackup(Args& args, Value& result);
  void MemberPutProhibitSaveBackup(Args& args, Value& result);
  void MemberPutCheckPasswordResult(Args& args, Value& result);
  void MemberPutProhibitURLCache(Args& args, Value& result);
  void MemberGetKEB(Args& args, Value& result);
  void MemberPutKEB(Args& args, Value& result);
  void MemberGetSpecialKEB(Args& args, Value& result);
  void MemberPutSpecialKEB(Args& args, Value& result);
  void MemberGetTextCodeSet(Args& args, Value& result);
  void MemberGetHtmlReadType(Args& args, Value& result);
  void MemberPutHtmlReadType(Args& args, Value& result);
  void MemberGetIsFrameHtmlFile(Args& args, Value& result);
  // The four HTML strings and three HTML kinds, by index.
  template <int N>
  void MemberGetHtmlString(Args& args, Value& result);
  template <int N>
  void MemberPutHtmlString(Args& args, Value& result);
  template <int N>
  void MemberGetHtmlKind(Args& args, Value& result);
  template <int N>
  void MemberPutHtmlKind(Args& args, Value& result);

 private:
  CDocumentReport report_{*this};
  static constexpr int kHtmlStrings = HtmlSettings::kStrings;
  static constexpr int kHtmlKinds = HtmlSettings::kNumbers;

  // The control holds a document of its own, not one embedded in a container.
  [[nodiscard]] bool HoldsOwnDocument() const;
  // After a load or save member: the host hears of it.
  void NotifyDocumentFileChanged();
  [[nodiscard]] bool MacrosDirty() const { return false; }
  // Through the control, so that its container learns of the change too.
  void MarkModified();
  // The modified state and the mark of a change since the last backup.
  void ClearModified();
  // The panes stay frozen under redraw until the caller's lock goes.
  [[nodiscard]] int RunLoad(Args& args, CPaneRedrawLock& redraw);
  // The steps after a successful read of the document.
  void CompleteLoad(CPaneRedrawLock& redraw);
  [[nodiscard]] std::int32_t RunSaveAs(Args& args, bool copy, int& status);
  void AnswerSaveResult(int status, Value& result);
  void AnswerSaveCode(std::int32_t code, Value& result);
  void MirrorStatusFlags(std::uint32_t before, std::uint32_t after);
  // The first file-information object from the document file's current file.
  void RefreshFileInfo();
  // The mode a member returns to: 0 under NeutralMode, else 1.
  [[nodiscard]] std::int32_t BaseMode();
  void PutRangeMode(Args& args, Value& result, std::int32_t origin);
  void RunSearchDriver(void (*driver)(SearchRequest&, Args&, Value&), Args& args, Value& result);
  // The select list bound to the editing object; null without the rank display state.
  CSelectList* BoundSelectList();
  [[nodiscard]] std::int32_t FigurePaste(bool horizontal);

  CVantorControl& control_;
  std::unique_ptr<CDocFile> docFile_;
  int operationDepth_ = 0;
  std::uint32_t operationClock_ = 0;
  bool translateKeyEvent_ = true;
  std::int32_t fileType_ = 0;
  int fileOperation_ = kFileOperationNone;
  std::uint32_t stateFlags_ = 0;
  bool fontNoticePending_ = false;
  bool referenceFilesUnreadable_ = false;
  bool frameHtmlFile_ = false;
  HtmlSettings html_;
  std::unique_ptr<CVantMacrosSite> macrosSite_;
  std::unique_ptr<CHtmlHoldData> htmlHold_;
  bool htmlReadAsText_ = false;
  std::intptr_t searchRuleEngine_ = 0;
  std::int32_t rangeModeOrigin_ = 0;
  std::u16string sampleText_;
  std::int32_t fieldDate_[3] = {-1, -1, -1};
  std::int32_t fieldTime_[3] = {-1, -1, -1};
  int fieldRenewal_ = 0;
  // Editing is counted from the document's opening or last save.
  std::time_t editingSince_ = static_cast<std::time_t>(platform::WallClockSeconds());
  std::time_t printed_ = 0;
  std::uint16_t sgmlMode_ = 0;
  std::uint32_t settingWord_ = 0;
  ISGMLModeListener* sgml_ = nullptr;
  CSGMLControl* sgmlControl_ = nullptr;  // one reference
  std::unique_ptr<CDocFileInfo> fileInfo_[2];
  [[nodiscard]] static std::uint64_t NextSerial();
  [[nodiscard]] static std::uint32_t NumberOf(const CVantorControl& control);
  const std::uint64_t serial_ = NextSerial();
  const std::uint32_t controlNumber_ = NumberOf(control_);
  static constexpr int kChildSlots = 40;
  automation::CAutomationTarget* children_[kChildSlots] = {};
  void ReleaseChildren();
  [[nodiscard]] bool ReleaseChild(int slot);
};

// The control's Document object, for the folders at its level and above.
[[nodiscard]] CVantorDocument* DocumentOf(const CVantorControl& control);
// A Document object for the control, with the one reference the control holds.
[[nodiscard]] ControlDocument* MakeControlDocument(CVantorControl& control);

}  // namespace mavo::ovmavo
