#pragma once
// The editor control: one document and the whole engine behind it. Created by
// the control's class factory, owned by the host through its references; every
// live control is in a process-wide list, numbered from 1.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/caret/document_button_click.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/shell/core/control_data_blocks.h"
#include "editor-control/shell/interfaces/control_document.h"
#include "editor-control/shell/interfaces/control_interfaces.h"
#include "editor-control/shell/interfaces/control_mouse.h"
#include "editor-control/shell/interfaces/control_objects.h"
#include "editor-control/shell/core/control_part_makers.h"
#include "editor-control/shell/interfaces/control_view_hosts.h"
#include "editor-control/shell/core/handed_blocks.h"
#include "editor-control/shell/core/host_session.h"
#include "editor-control/shell/face/ov_control.h"
#include "editor-control/shell/interfaces/control_layout_hosts.h"
#include "editor-control/shell/core/document_model_link.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/views/ime_context.h"
#include "platform/com/module_lifetime.h"
#include "platform/window/window_types.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::ovmavo {


class COleInterfaceParts;
class CFontTable;
class CALayoutManager;
class CControlPalette;
class ViewSettings;
class CSGMLControl;
class CDocumentLock;
class CViewSettingsStore;
class PaneRedrawHost;
class CLayoutPapers;
class CSheetPagePainter;
class CStoreRuledLineAccessor;
struct PaintDocument;
class SummaryPaintSource;
struct PagePicture;
class TileManagerHost;
class CEditCaret;
class CEditPublic;
class CFigureManager;
class CFrameTable;
class CIKelmoIf;
class CSmIFace;
class CStyleTable;
class CItemActivationManager;
class CMeasureContext;
class CFeedbackManager;
class ReverseFeedback;
class COverlayOwner;
class CPrintJobList;
class CPrintOutput;
class CActivePaneView;
class CTileManager;
class CTileSheet;
class CUndoManager;
class CVantViewPacket;
class CViewCaret;

// One element of a recorded macro statement: kind 1 empty, 2 a short, 3 a
// long, 8 a string; index is read only by RecordMacroCallIndexed.
struct MacroCallArg {
  std::int32_t kind = 3;
  std::int32_t value = 0;
  std::u16string_view text;
  std::int32_t index = 0;
};

// Up to eight flag numbers set or cleared at once; 0 is unused.
struct StatusFlagList {
  std::array<std::uint32_t, 8> flags{};
};

inline constexpr std::int32_t kMinimumTileWidth = 240;
inline constexpr std::int32_t kMinimumTileHeight = 140;
inline constexpr std::uint32_t kInquireButtonSetOk = 100;
// The background layout timer and the view caret's blink timer.
inline constexpr std::uintptr_t kBackgroundTimerId = 15;
inline constexpr std::uintptr_t kCaretBlinkTimerId = 0xE00;
inline constexpr std::uint32_t kBackgroundTimerElapse = 2000;
// The command that ends the operation holding the UI lock.
inline constexpr std::uint16_t kCommandCancelLock = 33040;

struct FormatRequest;

class CVantorControl final : public automation::CAutomationTarget,
                             public TextStoreOwner,
                             public COvControl,
                             public DocumentButtonTarget,
                             public EditEngineHost,
                             public ImeContextHost {
 public:
  // Made with the makers of the parts the folders above the core build.
  explicit CVantorControl(const ControlPartMakers& parts);
  CVantorControl(const CVantorControl&) = delete;
  CVantorControl& operator=(const CVantorControl&) = delete;

  // For the class factory: IUnknown, the automation interfaces, the event
  // connection and the embedding.
  [[nodiscard]] platform::HRESULT QueryInterface(const platform::IID& iid, void** out) { return ExternalQueryInterface(iid, out); }
  [[nodiscard]] platform::HRESULT ExternalQueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() { return ExternalAddRef(); }
  std::uint32_t Release() { return ExternalRelease(); }

  // ---- Identity and the list of live controls ------------------------------
  [[nodiscard]] std::uint32_t InstanceNumber() const { return instance_; }
  // The live control with that number; null when none has it.
  static CVantorControl* FromInstanceNumber(std::uint32_t number);
  [[nodiscard]] static std::size_t LiveControlCount();
  void GetInstanceIdentity(std::uint32_t& instance, std::uint32_t& process) const;

  // ---- Engine ---------------------------------------------------------------
  // Builds the engine once; raises std::bad_alloc when a step fails. Returns
  // early, without the created mark, when the editing engine cannot be made.
  void CreateEngine();
  [[nodiscard]] bool IsEngineCreated() const { return engineCreated_; }
  [[nodiscard]] int ClipboardFormatRegistrations() const { return clipboardRegistrations_; }
  // Names of the engine objects in the order they were made.
  const std::vector<std::string>& EngineCreationLog() const { return creationLog_; }

  CALayoutManager* GetLayoutManager();
  // The page painter and paper layout the panes paint through, made once.
  void SetUpPagePainting();
  CFeedbackManager* GetOverlayList();
  CPrintOutput* GetPrintQueue();
  CPrintJobList* GetPrintJobList();
  // Made on first use while a container document exists.
  CItemActivationManager* GetItemActivationManager();
  // The document's container of embedded objects, made on first use.
  ControlContainer* GetClientDoc();
  // The container's UI-active object saved and closed, then activated in
  // place again when it asks to be active while shown; nothing without one.
  void DeactivateInPlaceObject();
  // From the start of the control's destruction on.
  [[nodiscard]] bool IsShuttingDown() const { return shuttingDown_; }
  CEditCaret* GetEditCaret();
  CEditPublic* GetEditPublic() const { return edit_; }
  // What the painters read of the document; null before the engine is made.
  PaintDocument* GetPaintDocument() const { return paintDocument_.get(); }
  // What ruled-line editing needs of the control; made with the control's engine.
  KeisenControlSide& KeisenSide();
  CTileManager* GetTileManager() const { return tiles_.get(); }
  // The makers of the parts above the core, for a control made to serve this one.
  const ControlPartMakers& Parts() const { return parts_; }
  // The active pane's sheet; null without panes or a sheet.
  CTileSheet* ActiveSheet() const;
  // The view settings a document carries; null until the engine is made.
  CViewSettingsStore* GetViewSettingsStore() const { return viewSettingsStore_.get(); }
  // What the redraw locks of document-wide changes ask of the control; null before the engine.
  PaneRedrawHost* GetPaneRedrawHost() const;
  // What the caret reads of the pages and panes.
  // The layout, frame list, figure and caret hosts, made on first need;
  // null without their maker.
  ControlLayoutHosts* GetLayoutHosts();
  ControlPanes* GetPanes() const { return panes_; }
  // The tile manager tells the panes collection when pane windows come and go.
  void OnPaneWindowCreated(platform::HWND pane);
  void OnPaneWindowDestroyed(platform::HWND pane);
  ControlDocument* GetDocument() const { return document_; }
  CDocumentModel* GetDocumentModel() const { return model_.get(); }
  // The page shown as the document's page picture (0: none).
  [[nodiscard]] std::int32_t PicturePage() const { return picturePage_; }
  void SetPicturePage(std::int32_t page) { picturePage_ = page; }
  CControlDataBlocks& DataBlocks() { return dataBlocks_; }
  CHandedBlocks& HandedBlocks() { return handedBlocks_; }
  // The window's input context; null before the window is made.
  CImeContext* GetImeContext() const { return inputMethod_.get(); }
  // The sheets' mouse and the engine's mouse tracker reach the caret through it.
  ControlMouse* GetMouseHost() const { return mouseHost_.get(); }
  CUndoManager* GetUndoManager() override { return undo_.get(); }
  // The frame controller's, which replays the figure steps.
  CFigureManager* GetFigureManager();
  // The document's summarizer; null until its face is made.
  CSmIFace* GetSummarizer();
  // The document's proofreading session, which replays its undo records; null
  // until a walk began. Not owned.
  CIKelmoIf* GetProofreadSession() const { return proofread_; }
  void SetProofreadSession(CIKelmoIf* session) { proofread_ = session; }
  // 1 while the first pane redraws, 0 while its no-redraw mark is set, -1 without a pane.
  [[nodiscard]] int IsRedrawOn() const;
  // Redraw of the control and every pane on or off, the panes' marks in step;
  // on again, every pane is drawn anew and the caret shown.
  void SwitchRedraw(bool on);
  // What the painters ask for the summarizer's colours.
  [[nodiscard]] const SummaryPaintSource* GetSummaryPaintSource();
  [[nodiscard]] std::uint32_t GetSummarizerFlags() override;
  CTextStoreTable* GetTextStoreTable() override;
  CMarkTagTable* GetMarkTagTable(bool create) override;
  KeisenStore* GetKeisenStore() override;
  MergeSourceLoader* GetMergeSourceLoader() override;
  CStyleTable* GetStyleTable();
  [[nodiscard]] bool ReplayDocumentTableUndo(CUndoManager& log, std::uint32_t type) override;
  // Text changes reach the document's position tables through the model.
  void OnTextInserted(std::uint16_t store, std::int32_t pos, std::int32_t count) override;
  void OnTextDeleted(std::uint16_t store, std::int32_t pos, std::int32_t count, std::int32_t storeCount) override;
  void OnTextReplaced(std::uint16_t store, std::int32_t pos, std::int32_t oldCount, std::int32_t newCount,
                      std::int32_t storeCount) override;
  void OnMainTextDeleting(std::int32_t pos, std::int32_t count) override;
  void OnInsertReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) override;
  void OnDeleteReplayed(std::uint16_t store, std::int32_t pos, std::int32_t count) override;
  void OnStoreAppended(std::uint16_t target, std::uint16_t source, std::int32_t pos) override;
  void OnStoreDropped(std::uint16_t store) override;
  void ReportOutOfMemory() override;

  // The document's room for its main text in a format (file storage); flag
  // 8 asks for the first selection only.
  [[nodiscard]] bool HasRoomForText(std::int32_t formatType, std::uint32_t flags, std::int64_t capacity);
  // The engine back to an empty document; keep leaves the pane views and the
  // document file. The document's Clear passes forClear: a document in KEB
  // mode then has its views renewed too.
  // False when the model could not be emptied: the user is told, and the
  // layout and the engine still let go of the old document.
  [[nodiscard]] bool ResetEngine(bool keep, bool forClear = false);
  // A new empty document that keeps most of the model's tables; the answer of
  // the editing engine's refresh.
  [[nodiscard]] int ClearDocument();
  // Every pane's views made anew from the user's settings.
  void RebuildPaneViews();

  // ---- Document storage ------------------------------------------------------
  // The load and save drivers: a whole document through a storage. raw answers
  // the internal code (1 success), else the result code (0 success).
  [[nodiscard]] std::int32_t LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                   FormatRequest* request, bool raw);
  [[nodiscard]] std::int32_t SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                   FormatRequest* request, bool raw);
  // The tagged-record formats (versions 3 and 4 and the save types 3, 4, 8
  // and 9): load modes 0 and 2 open the document, 3 takes its page layout,
  // other modes -32; save mode 8 -32. 1 or a negative code.
  [[nodiscard]] int LoadRecordFormat(platform::Storage& storage, int version, std::uint32_t flags);
  [[nodiscard]] int SaveRecordFormat(platform::Storage& storage, int type, std::uint32_t flags,
                                     FormatRequest* request = nullptr);
  // The sidenote blocks' chunked stream "Prism-Sidenote": load 1 or 0, save 1 or a code.
  [[nodiscard]] int LoadSidenotes(platform::Storage& storage);
  [[nodiscard]] int SaveSidenotes(platform::Storage& storage);
  // A page (from 1) drawn as printed, as the document's page picture; false when it cannot be drawn.
  [[nodiscard]] bool GetPagePicture(std::int32_t page, PagePicture& out);

  // ---- Window -----------------------------------------------------------------
  platform::HWND CreateControlWindow(platform::HWND parent, const platform::WindowRect& rect, std::int32_t id = 0);
  platform::HWND Window() const { return window_; }
  platform::LRESULT WindowProc(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                               platform::LPARAM lParam);
  [[nodiscard]] bool HasContainerDocument() const { return clientDoc_ != nullptr; }
  // 1 when the container holds an item an embedded-object frame of the
  // document shows; 0 otherwise, also without frames.
  [[nodiscard]] int HasReportedEmbeddedItem();
  // The host's loop offers each message here before dispatching it; true when
  // the message was consumed.
  [[nodiscard]] bool PreTranslateMessage(const platform::MSG& msg);
  // Starts the background timer when it is enabled and not running.
  void SetTimer(std::uint32_t elapseMs);
  // A document was read: the background layout may run again.
  void EnableBackgroundTimer() { timerEnabled_ = true; }
  [[nodiscard]] bool IsBackgroundTimerRunning() const { return timerRunning_; }
  // The print worker's error text (ANSI), shown once the message reaches the
  // window. Only texts handed in here are ever shown.
  [[nodiscard]] bool PostPrintError(std::string_view ansiText);
  // The help context of an area code, 0 when the table has none.
  [[nodiscard]] std::int32_t HelpContextOf(std::int32_t area) const;

  // ---- Routing to the pane windows (control_routing_panes.cpp) --------------
  // The area code of what lies under a client point (the help table's key).
  [[nodiscard]] std::int32_t HitTestArea(platform::WindowPoint point) const;
  // Sends the tile under the cursor a mouse move carrying the current Shift
  // and Ctrl, so that it updates its feedback and cursor.
  void RouteMouseMove();
  // The container changed an ambient property (its dispatch id).
  void OnAmbientPropertyChange(std::int32_t dispid);
  // The class library's mark of a container whose user interface is dead.
  void SetUserInterfaceDead(bool on) { userInterfaceDead_ = on; }
  // A running operation locks the host's user interface (the split in progress).
  [[nodiscard]] bool HasUiLock() const;
  CViewCaret* GetViewCaret() const { return viewCaret_.get(); }
  // Gives the active sheet the main text's line feed for the wheel; true when it was unchanged.
  bool UpdateWheelLineHeight();
  // Made on first use; raises std::bad_alloc when it cannot be.
  CControlPalette* GetPalette();
  // The SGML library attached to the document; null while none is.
  CSGMLControl* GetSGMLControl() const;

  // ---- Edit modes, keys and accelerators --------------------------------------
  [[nodiscard]] std::int32_t EditMode() const { return editMode_; }
  // 0 without an editing engine, else 1.
  // 1, or 0 when the control has no engine to switch.
  [[nodiscard]] int SetEditMode(std::int32_t mode);
  [[nodiscard]] std::int32_t SubMode() const { return subMode_; }
  // The ruled-line pen: 0 none, 1-4 a pen for one operation, 5 one that stays.
  [[nodiscard]] std::int32_t KeisenPen() const { return keisenPen_; }
  void SetKeisenPen(std::int32_t pen) { keisenPen_ = pen >= 0 && pen <= 5 ? pen : 0; }
  [[nodiscard]] std::int16_t NeutralMode() const { return neutralMode_; }
  void SetSubMode(std::int32_t subMode);
  void LeaveSubMode();
  [[nodiscard]] bool IsCompatibilityMode() const { return compatibilityMode_ != 0; }
  [[nodiscard]] std::int32_t KeyAssign() const { return keyAssign_; }
  // Display FALSE is forced while the host may not show the scale gadget.
  void ReportCharScale(bool display, std::u16string_view name = {});
  // The key with its shift state (Shift 1, Ctrl 2, Alt 4) is handed to the host.
  [[nodiscard]] bool IsHostKey(std::uint16_t key, std::uint8_t shift);
  // 0 for none; translation stops then.
  void LoadAcceleratorTable(std::uint16_t resourceId);
  [[nodiscard]] std::uint16_t AcceleratorTableId() const { return acceleratorLoaded_ ? acceleratorId_ : 0; }
  // Reloads the table of the caret's current state.
  void SelectAcceleratorTable();

  // ---- What the editing engine asks of the control ------------------------------
  [[nodiscard]] bool HasStatusFlag(std::uint32_t n) override { return IsStatusFlagSet(n) != 0; }
  [[nodiscard]] std::int32_t GetKeyAssign() override { return keyAssign_; }
  [[nodiscard]] std::uint16_t PickAcceleratorTable(int caretMode, bool firstAssignment, bool moveCursorState) override;
  [[nodiscard]] bool LoadAccelerators(std::uint16_t id) override;
  [[nodiscard]] bool ShowCaretWindow() override;
  void HideCaretWindow() override;
  void SetCaretWindowActive(bool active) override;
  [[nodiscard]] bool IsCaretWindowActive() override;
  void PlaceCaretWindow(const CaretMark& mark, bool remake) override;
  [[nodiscard]] bool ScrollRecordIntoView(const ReverseRecord& record, int option) override;
  [[nodiscard]] bool HasFocus() override { return IsFocused(); }
  CDocumentModel* GetDocumentModel() override { return model_.get(); }
  CFrameTable* GetDocumentFrameTable();
  ModelFrameList* GetDocumentFrameList() override;
  [[nodiscard]] std::unique_ptr<FrameControllerPart> MakeFrameController() override;
  CTextFlow* GetPartFlow(std::uint16_t part) override;
  [[nodiscard]] bool FindAreaOfLine(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) override;
  [[nodiscard]] bool FindAreaOnPage(const AreaRef& area, std::int32_t page, LayoutAreaFacts& out, CTextFlow*& flow) override;
  [[nodiscard]] bool GetPageLines(CTextFlow* flow, std::int32_t page, std::int32_t& first, std::int32_t& last) override;
  const DocumentPageStyleRecord* GetPageStyleOfPage(std::int32_t page) override;
  [[nodiscard]] std::int32_t GetColumnCountOfLine(std::int32_t line) override;
  [[nodiscard]] int GetScreenType() override;
  [[nodiscard]] int GetCaretPaneScreenType() override;
  void BeginDocumentOperation() override;
  void EndDocumentOperation() override;
  void LockDocument(int flags) override;
  void UnlockDocument() override;
  // Typed input and its repaint (control_typing_host.cpp).
  // A control input at the caret (0 tab, 1 return, 2 page break, 5 return of
  // the second kind), recorded as what it became: itself or a caret move.
  [[nodiscard]] int InputControl(int kind);
  [[nodiscard]] std::uint32_t GetDocumentFlags() override { return GetDocumentStateFlags(); }
  void PutDocumentFlags(std::uint32_t flags) override { SetDocumentStateFlags(flags); }
  [[nodiscard]] int GetFunctionMode() override { return editMode_; }
  [[nodiscard]] bool SwitchFunctionMode(int mode) override { return SetEditMode(mode) != 0 && editMode_ == mode; }
  [[nodiscard]] std::uint32_t PeekPendingKeyDown() override;
  [[nodiscard]] bool IsModifierKeyHeld() override;
  void CompleteComposition() override;
  void CancelComposition() override;
  [[nodiscard]] bool HasPendingComposition() override;
  // ---- ImeContextHost --------------------------------------------------------------
  platform::HWND ImeWindow() const override { return window_; }
  [[nodiscard]] bool IsUserInterfaceDead() const override { return userInterfaceDead_; }
  [[nodiscard]] std::int32_t ImeEditMode() const override { return editMode_; }
  [[nodiscard]] bool IsImeStatusFlagSet(std::int32_t flag) override;
  void BeginImeOperation() override;
  void EndImeOperation() override;
  [[nodiscard]] bool HasEditingEngine() const override { return edit_ != nullptr; }
  [[nodiscard]] int InsertResult(const std::u16string& text) override;
  [[nodiscard]] int InsertResultWithReading(const std::u16string& text, const std::u16string& reading) override;
  [[nodiscard]] bool RequestAlbumContent(const std::u16string& name) override;
  [[nodiscard]] bool IsCaretVerticalWriting() override;
  [[nodiscard]] bool CompositionFontFace(bool fullWidth, std::u16string& face, std::uint8_t& charSet) override;
  CViewCaret* ImeCaretHolder() override { return viewCaret_.get(); }
  void FlushPendingCaretDisplay() override;
  void RedisplayCaret() override;
  void FirePresentStyleChanged(bool font, bool point, bool paragraphStyle) override;
  void FireInputStyleChanged(std::uint16_t items) override;
  [[nodiscard]] bool IsRuredInput() override { return compatibilityMode_ != 0; }
  void ReportInputSize() override { ReportCharScale(true); }
  void TellSummarizerOfRelayout() override;
  void FireCursorOnUnknownTag(std::u16string_view text) override;
  void RecordInputMacro(std::int32_t function, std::uint32_t count, const std::int32_t* args) override;
  void RecordInputMacroText(std::int32_t function, std::u16string_view text) override;
  [[nodiscard]] bool GetOutlineDisplay(std::int32_t& rankLevel, bool& pickOut) override;
  void RepaintLines(std::uint16_t part, std::int32_t first, std::int32_t last, std::int32_t fromColumn) override;
  void RefreshViews(int kind) override;
  // Ranges of the engine: their events, the overlay feedback of their reverse display.
  void FireRangeUnitChanged(std::int32_t unit) override;
  void FireSgmlTagClicked(std::int32_t type, std::int32_t subtype, std::int32_t operation) override;
  void FireRangeStatusChanged(std::int32_t type, std::int32_t status) override;
  ReverseFeedback* RequestFeedback(int kind) override;
  void ReleaseFeedback(ReverseFeedback* feedback) override;
  [[nodiscard]] bool GetCaretUndoState(std::uint8_t* out48) override;
  void RestoreCaretUndoState(const std::uint8_t* in48) override;
  // Takes back (or does again) one undo step and puts the caret where the step left it.
  [[nodiscard]] int ReplayUndoStep(bool redo);
  void SetPaneIndicator(std::int32_t id, std::int32_t value) override;
  void SetPaneBarItems(std::span<const CaretBarItem> items) override;
  // What line sorting and stuffing read of the caret's view and the layout.
  [[nodiscard]] bool ShowsCommentLines() override;
  [[nodiscard]] bool ShowsHiddenLines() override;
  [[nodiscard]] std::int32_t GetAreaColumnCount(const AreaRef& area, std::int32_t page) override;
  [[nodiscard]] bool IsAnchoredFrameArea(const AreaRef& area) override;
  [[nodiscard]] bool PageHasAnchoredFrame(std::int32_t page) override;
  EditCommandWorkers* GetCommandWorkers() override;
  // The document's correction settings, read into the engine's form (control_corrections.cpp).
  [[nodiscard]] bool GetCorrectionSettings(CorrectionSettings& out) override;
  // The element accessors, fragment reader and comment anchors of the edit commands; made on first use.
  [[nodiscard]] std::int32_t CaretPageEnd(std::uint16_t textNumber) override;
  [[nodiscard]] std::uint16_t PageStyleNumberOf(std::int32_t page) override;
  [[nodiscard]] bool PageNumberStart(bool pageStyleStart, std::int32_t& start) override;
  void OnFootnoteLinksChanged() override;

  // ---- Status flags -----------------------------------------------------------
  void SetStatusFlag(std::uint32_t n) override;
  void ClearStatusFlag(std::uint32_t n) override;
  [[nodiscard]] std::int32_t IsStatusFlagSet(std::uint32_t n);
  // The number of the first page, as painting and printing count pages;
  // a stored page setup gives it.
  [[nodiscard]] std::int32_t FirstPageNumber() const { return firstPageNumber_; }
  void SetFirstPageNumber(std::int32_t number) { firstPageNumber_ = number; }
  void SetStatusFlags(const StatusFlagList& list);
  void ClearStatusFlags(const StatusFlagList& list);
  const std::uint32_t* LocalStatusFlags() const { return flags_.data(); }

  // ---- Host session -----------------------------------------------------------
  // The cookie, 0 when refused (the previous cookie when the host refuses).
  [[nodiscard]] std::int32_t EstablishSession(const platform::MacroValueRecord& record);
  [[nodiscard]] bool HasHostSession() const { return sessionHandle_ != 0 && hostCommand_ != nullptr; }
  void EndHostSession();
  void NotifyHostFocus(int gained);
  void NotifyHostActivation(bool active);
  void QueryHostSize(std::uint32_t& sizeType);
  [[nodiscard]] std::int32_t QueryHostSession14();

  // ---- Errors and questions to the host ----------------------------------------
  void SetLastError(std::int32_t messageId) { pendingError_ = messageId; }
  [[nodiscard]] std::int32_t TakeLastError();
  // An error waits to be shown or is being shown.
  [[nodiscard]] bool HasPendingError() const { return pendingError_ != 0 || errorReportRunning_; }
  void ReportError(std::int32_t messageId);
  [[nodiscard]] std::int32_t InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) override;
  [[nodiscard]] int InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet);
  void SetInquireInstructionResult(std::int32_t result) { inquireResult_ = result; }
  // 0 for a control that holds a document for the user; 1-3 the hidden
  // controls of the insert, transfer and conversion paths; 4 a print job's copy.
  [[nodiscard]] int AuxiliaryRole() const { return auxiliaryRole_; }
  void SetAuxiliaryRole(int role) { auxiliaryRole_ = role; }
  [[nodiscard]] bool MacrosEnabled() const { return macrosEnabled_; }
  void SetMacrosEnabled(bool on) { macrosEnabled_ = on; }
  [[noreturn]] void ThrowAutomationError(std::int32_t messageId);
  [[noreturn]] void ThrowOutOfMemoryError();
  // The system's default beep, for refused commands.
  void Beep() override;
  // The container's modified flag with the document's state bits.
  void MarkModified();
  void ClearModified();

  // ---- Events -------------------------------------------------------------------
  // Fires an event to every sink; E_INVALIDARG when the arguments do not match
  // the event's declaration. By-reference arguments carry the host's answer back.
  platform::HRESULT FireEvent(std::int32_t dispid, automation::MacroValue* args, std::uint32_t count);
  void FireInquireInstruction(std::int32_t messageId, std::int32_t buttonSet);
  void FireLock(bool focus, bool menu);
  // After a print pass of a document with a postcard Status: the host's
  // answer to xovPostCardPrinted (nonzero prints another pass); else 0.
  [[nodiscard]] int AskPostCardContinue();
  void FireFunctionIn(std::int32_t mode);
  void FireSummarizeStatusChanged();
  // Only while macro recording is on.
  void FireMacroRecord(std::int32_t functionNumber, const platform::MacroValueRecord& argument);
  void SetMacroRecording(bool on) { macroRecording_ = on ? 1 : 0; }
  [[nodiscard]] bool IsMacroRecording() const { return macroRecording_ != 0; }

  // ---- Macro recording (commands/macro_recording.cpp) ---------------------------
  // Report a statement to the host as xovMacroRecord with its arguments in a
  // runtime array from its lower bound. 0 while recording is off or when an
  // element's kind is unknown (nothing is fired then), else 1.
  int RecordMacroCall(std::int32_t function, std::uint32_t count, const std::int32_t* values);
  int RecordMacroCall0(std::int32_t function) { return RecordMacroCall(function, 0, nullptr); }
  int RecordMacroCall1(std::int32_t function, std::int32_t value) { return RecordMacroCall(function, 1, &value); }
  int RecordMacroCallTyped(std::int32_t function, std::uint32_t count, const MacroCallArg* args);
  int RecordMacroCallIndexed(std::int32_t function, std::uint32_t count, const MacroCallArg* args);
  // Posts event 34 to the control window; the window procedure fires it.
  [[nodiscard]] bool PostDocumentButtonEvent(std::int32_t tagType, std::u16string_view tag) override;
  [[nodiscard]] std::uint32_t PostFireEventMessage() const { return postFireEventMessage_; }
  [[nodiscard]] std::size_t PendingPostedEvents() const { return postedEvents_.size(); }

  // ---- TextStoreOwner -------------------------------------------------------------
  void MarkDocumentModified() override { MarkModified(); }
  [[nodiscard]] bool IsControlModified() override { return IsDirty(); }
  void SetControlModified(bool on) override { SetModifiedFlag(on); }
  [[nodiscard]] std::uint32_t GetDocumentStateFlags() override;
  void SetDocumentStateFlags(std::uint32_t flags) override;
  void SetStatusFlag52(bool on) override { on ? SetStatusFlag(52) : ClearStatusFlag(52); }
  void MarkFootnoteLinksForRenumber() override;
  void ApplyDocumentDefaultFont(std::uint16_t font) override;
  void RenameStyleReferences(std::u16string_view from, std::u16string_view to) override;
  void OnStyleFormatAddUndone(std::uint16_t key) override;
  CMeasureContext* GetMeasureContext() const { return measure_.get(); }

  // ---- Automation members ------------------------------------------------------------
  void MemberEstablishSession(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberSetInquireInstructionResult(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberDisposeKeyEvent(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetLastError(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetMacroRecording(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutMacroRecording(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetWindowHandle(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetPanes(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetDocument(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetAutoRedraw(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutAutoRedraw(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetFunctionMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetDisplayFullScreen(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutDisplayFullScreen(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetSystemFile(automation::MacroArgList& args, automation::MacroValue& result);
  // The SystemFile object, made on first use; null when out of memory.
  ControlSystemFile* GetSystemFile();
  void MemberGetKeyAssign(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutKeyAssign(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetHelpContextID(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutHelpContextID(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetMemo(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetNeutralMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutNeutralMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetQuitType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutQuitType(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetRuredMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPutRuredMode(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetRuredKeisenDrawing(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetForbidDisplayRuredGadget(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberRedraw(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberInformFontChanged(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberStockPrinterInformation(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetBorderStyle(automation::MacroArgList& args, automation::MacroValue& result);

  // The status callback's work for this control.
  [[nodiscard]] std::int32_t StatusCallback(std::int32_t code, void* input, void* output);

  // The document model's font table, unless a caller attached another one
  // (a comparison of records from outside the document).
  CFontTable* GetFontTable() const;
  void AttachFontTable(CFontTable* table) { fontTable_ = table; }

 private:
  ~CVantorControl() override;

  class EventConnection;
  class Embedding;
  class Notification;
  class DialogPart;
  struct PostedEvent {
    std::int32_t tagType;
    std::u16string tag;
  };

  void LinkIntoLiveList();
  [[nodiscard]] bool DocumentInKebMode() const;
  // Blocks of the style streams kept for the next save of the document now gone.
  void ForgetKeptStyleBlocks();
  void UnlinkFromLiveList();
  void RegisterClipboardFormats() override;
  // COvControl: the document in the container's storage.
  [[nodiscard]] platform::HWND OwnWindow() const override { return window_; }
  std::u16string GetStorageClipboardFormat() override;
  platform::CLSID GetStorageClassId() override;
  [[nodiscard]] bool IsOwnFormatStorage(platform::Storage& storage) override;
  [[nodiscard]] bool LoadDocumentFromStorage(platform::Storage& storage) override;
  [[nodiscard]] bool SaveDocumentToStorage(platform::Storage& storage) override;
  [[nodiscard]] bool LoadStorageAsDocument(platform::Storage& storage) override;
  [[nodiscard]] bool GetNativeData(std::vector<std::uint8_t>& block) override;
  void EnsureEngine() override { CreateEngine(); }
  void OnResetState() override;
  void Note(std::string name) { creationLog_.push_back(std::move(name)); }
  platform::LRESULT OnCreate();
  void OnSize(std::uint32_t sizeType, std::int32_t width, std::int32_t height);
  platform::LRESULT OnPostedEvent(platform::WPARAM wParam, platform::LPARAM lParam);
  void ShowPendingError();
  // The settings of the pane that holds the caret, else the tile manager's; null without panes.
  const ViewSettings* CaretViewSettings() const;
  [[nodiscard]] std::int32_t CallHost(std::uint32_t operation, void* input, void* output);
  void ForgetSession();
  [[nodiscard]] std::int32_t ViewSettingStatus(std::int32_t code, std::int32_t& out);

  // Message routing.
  platform::LRESULT RouteMessage(platform::HWND hwnd, std::uint32_t message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
  platform::LRESULT OnUndoResultString(platform::WPARAM count);
  platform::LRESULT OnPrintError(platform::LPARAM lParam);
  void OnCommand(std::uint16_t command);
  void OnSetFocus();
  void OnKillFocus();
  void OnTimer(std::uintptr_t id);
  void OnBackgroundTimer();
  // key comes back as the host left it.
  [[nodiscard]] bool OnKeyDown(std::uint32_t message, platform::WPARAM& key, platform::LPARAM flags);
  void ForwardKeyToFigureEditor(std::uint32_t message, platform::WPARAM key, platform::LPARAM flags);
  [[nodiscard]] bool OnKeyUp(platform::WPARAM key);
  void OnRightButtonDown(platform::WPARAM keys, platform::LPARAM lParam);
  void RequestShortcutMenu(platform::LPARAM lParam, CTileSheet* sheet, platform::WindowPoint onSheet);
  void OnDropFiles(platform::WPARAM drop);
  void OnChar(platform::WPARAM wParam);
  void OnTypedCharacter(char16_t c);
  [[nodiscard]] bool FireKeyEventToHost(std::uint16_t key, std::uint8_t shift);
  std::uint8_t CurrentShiftState() const;
  [[nodiscard]] bool IsFocused() const;
  struct PaneTarget;
  PaneTarget FindPaneTarget(platform::WindowPoint point) const;
  void OnParentNotify(platform::WPARAM wParam, platform::LPARAM lParam);
  void OnRightButtonUp(platform::LPARAM lParam);
  void OnRightButtonDoubleClick(platform::WPARAM keys, platform::LPARAM lParam);
  void UpdateDragFeedback();
  void OnCancelMode();
  void ReplaceActivePaneSheets();
  [[nodiscard]] bool ActivePaneHoldsCaret() const;
  platform::LRESULT OnPaint();
  platform::LRESULT OnEraseBackground();

  // Edit modes.
  [[nodiscard]] bool ForbidsScaleGadget();
  void SetCaretMode(int caretMode);
  void SetRedraw(bool on);

  platform::ModuleObjectToken moduleToken_;
  CFontTable* fontTable_ = nullptr;
  std::uint32_t instance_ = 0;
  CVantorControl* prev_ = nullptr;
  CVantorControl* next_ = nullptr;
  std::int32_t macroRecording_ = 0;

  // Engine, in the order it is made.
  std::vector<std::string> creationLog_;
  // Before everything they serve, so that they go after it.
  std::unique_ptr<ControlLayoutHosts> layoutHosts_;
  std::unique_ptr<CMeasureContext> measure_;
  std::unique_ptr<CUndoManager> undo_;
  DocumentModelPtr model_;
  std::unique_ptr<CVantViewPacket> viewPacket_;
  ControlDocument* document_ = nullptr;  // one automation reference
  ControlPanes* panes_ = nullptr;        // one automation reference
  std::unique_ptr<CDocumentLock> documentLock_;
  // The sheets paint the layout's pages through these; they outlive the panes.
  std::unique_ptr<PaintDocument> paintDocument_;
  std::unique_ptr<SummaryPaintSource> summaryPaint_;
  std::unique_ptr<CStoreRuledLineAccessor> ruledLines_;
  std::unique_ptr<CLayoutPapers> paperLayout_;
  std::unique_ptr<CSheetPagePainter> pagePainter_;
  std::unique_ptr<TileManagerHost> tileHost_;  // outlives the tile manager it serves
  std::unique_ptr<CTileManager> tiles_;
  std::unique_ptr<ControlViewSettings> viewSettingsHost_;
  std::unique_ptr<CViewSettingsStore> viewSettingsStore_;
  // The active pane as the document's outline filter sees it.
  std::unique_ptr<CActivePaneView> activePaneView_;
  // The page settings last asked for a page (GetPageStyleOfPage answers it).
  std::unique_ptr<DocumentPageStyleRecord> pageSettings_;
  std::unique_ptr<RulerDocument> rulerDocument_;
  std::unique_ptr<DraftViewHost> draftHost_;
  std::unique_ptr<CViewCaret> viewCaret_;
  CEditPublic* edit_ = nullptr;
  std::unique_ptr<COverlayOwner> overlayOwner_;
  std::unique_ptr<CALayoutManager> layout_;
  std::unique_ptr<CFeedbackManager> overlayList_;
  std::unique_ptr<CPrintOutput> printOutput_;
  std::unique_ptr<CPrintJobList> printJobs_;
  // Before the container: its items read it while they go.
  bool shuttingDown_ = false;
  std::unique_ptr<CItemActivationManager> itemActivation_;
  std::unique_ptr<ControlContainer> clientDoc_;
  std::unique_ptr<CImeContext> inputMethod_;
  std::unique_ptr<ControlMouse> mouseHost_;
  std::unique_ptr<ControlZoom> zoomHost_;
  std::unique_ptr<EditCommandWorkers> commandWorkers_;
  std::unique_ptr<KeisenControlSide> keisenSide_;
  CControlDataBlocks dataBlocks_;
  CHandedBlocks handedBlocks_;
  std::unique_ptr<CControlPalette> palette_;
  bool userInterfaceDead_ = false;

  platform::HWND window_;
  std::int32_t editMode_ = 0;
  std::int32_t subMode_ = 0;
  std::int32_t keisenPen_ = 0;
  std::int32_t compatibilityMode_ = 0;
  std::int32_t keyEventDisposed_ = 0;
  std::int32_t keyAssign_ = 1;
  std::uint16_t acceleratorId_ = 205;  // held in place of a table until the first selection
  bool acceleratorLoaded_ = false;
  std::int16_t neutralMode_ = 0;
  std::int32_t neutralSavedMode_ = 1;
  std::int32_t quitType_ = 0;
  std::int16_t borderStyle_ = 0;
  bool redrawOff_ = false;
  bool timerEnabled_ = true;
  bool timerRunning_ = false;
  std::vector<std::pair<std::int32_t, std::int32_t>> helpTable_;
  std::map<std::uint32_t, std::string> printErrors_;
  std::uint32_t nextPrintError_ = 0;
  ControlSystemFile* systemFile_ = nullptr;  // one automation reference
  ControlObject* memo_ = nullptr;            // one automation reference
  bool persistEnabled_ = false;
  bool windowCreated_ = false;
  bool engineCreated_ = false;
  int clipboardRegistrations_ = 0;
  std::int32_t picturePage_ = 0;

  std::array<std::uint32_t, kStatusFlagWords> flags_{};
  std::int32_t firstPageNumber_ = 1;
  std::uint32_t sessionHandle_ = 0;
  std::uint32_t hostModule_ = 0;
  HostCommandFn hostCommand_ = nullptr;
  std::uint32_t cookie_ = 0;
  bool sessionEstablished_ = false;

  std::int32_t pendingError_ = 0;
  bool errorReportRunning_ = false;
  std::int32_t inquireResult_ = 0;
  int auxiliaryRole_ = 0;
  bool macrosEnabled_ = true;

  std::uint32_t postFireEventMessage_ = 0;
  std::map<std::uint32_t, PostedEvent> postedEvents_;
  std::uint32_t nextPostedEvent_ = 0;
  std::map<std::uint32_t, IOVMavoEvents*> sinks_;
  std::uint32_t nextSinkCookie_ = 0;
  std::unique_ptr<EventConnection> connection_;
  std::unique_ptr<Embedding> embedding_;
  std::unique_ptr<Notification> notification_;
  std::unique_ptr<DialogPart> dialogPart_;  // a dialog hosts the control by its class id
  std::unique_ptr<COleInterfaceParts> oleParts_;
  // The makers this control was made with.
  ControlPartMakers parts_;
  CIKelmoIf* proofread_ = nullptr;
};

}  // namespace mavo::ovmavo
