/*
 * Carries one editor control from construction to destruction: it numbers the control among the
 * live ones, builds its engine, makes its window, keeps its status flags and fires its events.
 * CreateControlWindow hooks the new window to the control, and OnCreate then makes the engine if
 * there is none yet and places the tile window inside. Most engine parts hold plain pointers to
 * one another, so CreateEngine makes them in order of dependence and the destructor detaches users
 * before it frees what they use. Errors and questions reach the container as events through
 * FireEvent, and their state is kept in pendingError_ and inquireResult_. The interface parts at
 * the top only forward to the control that owns them.
 */
#include "editor-control/shell/core/vantor_control.h"

#include "editor-control/language/kelmo_if.h"
#include "editor-control/editing/keisen_calc_cells.h"
#include "editor-control/rulelines/ruled_line_accessor.h"
#include "editor-control/docfile/merge_source_loading.h"


#include "editor-control/attributes/page_style_record.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/keisen_edit_controller.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/item_activation_manager.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/rendering/control_palette.h"
#include "editor-control/rendering/print_job_list.h"
#include "editor-control/rendering/print_output.h"
#include "editor-control/shell/core/control_class_table.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/interfaces/control_ids.h"
#include "editor-control/shell/core/measure_context.h"
#include "editor-control/shell/core/ole_interface_parts.h"
#include "editor-control/shell/core/vantor_control_module.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/active_pane_view.h"
#include "editor-control/views/document_lock.h"
#include "editor-control/views/draft_view_host.h"
#include "editor-control/views/feedback/feedback_manager.h"
#include "editor-control/views/ime_context.h"
#include "editor-control/views/overlay_owner.h"
#include "editor-control/views/ruler_document.h"
#include "editor-control/views/sheet_page_painter.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/tile_manager_host.h"
#include "editor-control/views/vant_view_packet.h"
#include "editor-control/views/view_caret.h"
#include "editor-control/views/view_settings_store.h"
#include "platform/macro/macro_runtime.h"
#include "platform/window/beep.h"
#include "platform/window/dialogs/hosted_control.h"
#include "platform/window/registered_messages.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <unistd.h>

#include <new>

namespace mavo::ovmavo {

using platform::HRESULT;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// Flag numbers count from one, as in SetStatusFlag, which the constructor calls with each of
// these.
constexpr std::uint32_t kInitialStatusFlags[] = {8, 25, 38, 39, 28, 59, 64};
constexpr std::uint32_t kFlagSubMode = 1;
constexpr std::uint32_t kFlagOnePane = 18;
constexpr std::uint32_t kFlagPersistEngine = 66;
// Bits 31, 30 and 27. MarkModified sets all three, while ClearModified takes away bit 31 alone.
constexpr std::uint32_t kDocumentModifiedBits = 0xC8000000;
constexpr std::uint32_t kDocumentModifiedBit = 0x80000000;
constexpr char kControlWindowClass[] = "OVMavoControl";
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::int32_t kAutomationErrorPending = static_cast<std::int32_t>(0x800A0005);
constexpr std::int32_t kAutomationErrorMemory = static_cast<std::int32_t>(0x800A0007);

// The live controls in ascending instance-number order. Unguarded: controls
// live on the user-interface thread only.
struct LiveList {
  // Lowest instance number first. The links are the controls' own prev_ and next_, and the list
  // owns none of them.
  CVantorControl* head = nullptr;
  CVantorControl* tail = nullptr;
};
// The list is a local static, built at the first call, so it is ready even for a control made
// during static initialisation.
LiveList& Live() {
  static LiveList list;
  return list;
}

// The rectangle the tile manager takes in a client area: at least the
// minimum, reached by moving the left or top edge into the negative.
platform::WindowRect TileRect(std::int32_t width, std::int32_t height) {
  // With a minimum width of 200, say, a client width of 150 gives left = 150 - 200 = -50 and right
  // = 150, which is 200 wide. The right and bottom edges stay on the client area's edges, and the
  // part that does not fit lies beyond the left or top.
  platform::WindowRect r{0, 0, width, height};
  if (width < kMinimumTileWidth) r.left = width - kMinimumTileWidth;
  if (height < kMinimumTileHeight) r.top = height - kMinimumTileHeight;
  return r;
}

// Checks one argument against its declared type. A by-reference parameter is followed one step to
// its target and the target's type is compared; a plain value passed for such a parameter is
// compared directly. A declared type without a case here accepts every argument.
bool ArgMatches(std::uint8_t declared, const platform::MacroValueRecord& arg) {
  const bool byRef = (declared & kEvByRef) && arg.tag == platform::kTagReference && arg.payload.ref.target;
  const platform::MacroValueRecord& v = byRef ? *arg.payload.ref.target : arg;
  const std::uint32_t type = platform::MacroTypeOf(v.tag);
  switch (declared & kEvTypeMask) {
    case kEvI2: return type == platform::kMacroShort;
    case kEvI4: return type == platform::kMacroLong;
    case kEvBool: return type == platform::kMacroBool;
    case kEvString: return type == platform::kMacroString;
    case kEvObject: return type == platform::kMacroObject;
    default: return true;
  }
}

}  // namespace

// ---- Interface parts -------------------------------------------------------

class CVantorControl::EventConnection final : public IOVMavoEventSource {
 public:
  explicit EventConnection(CVantorControl& owner) : owner_(owner) {}
  // Identity and reference counts are the control's in each of these parts. The part is a member
  // that goes with the control, so its Release must never delete the part itself.
  HRESULT QueryInterface(const platform::IID& iid, void** out) override { return owner_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner_.AddRef(); }
  std::uint32_t Release() override { return owner_.Release(); }
  HRESULT Advise(IOVMavoEvents* sink, std::uint32_t* cookie) override {
    if (!sink || !cookie) return platform::E_POINTER;
    // The map holds this reference until Unadvise or the control's destructor gives it back. A
    // sink advised twice gets two cookies and receives each event twice.
    sink->AddRef();
    *cookie = ++owner_.nextSinkCookie_;
    owner_.sinks_[*cookie] = sink;
    return platform::S_OK;
  }
  HRESULT Unadvise(std::uint32_t cookie) override {
    auto it = owner_.sinks_.find(cookie);
    if (it == owner_.sinks_.end()) return platform::E_INVALIDARG;
    IOVMavoEvents* sink = it->second;
    // The entry goes before Release, because Release can run the sink's own code, which may call
    // back into Advise or Unadvise.
    owner_.sinks_.erase(it);
    sink->Release();
    return platform::S_OK;
  }

 private:
  CVantorControl& owner_;
};

class CVantorControl::Embedding final : public IOVMavoEmbedding {
 public:
  explicit Embedding(CVantorControl& owner) : owner_(owner) {}
  HRESULT QueryInterface(const platform::IID& iid, void** out) override { return owner_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner_.AddRef(); }
  std::uint32_t Release() override { return owner_.Release(); }
  // A null handle from the control, as when it already has a window, becomes E_FAIL.
  HRESULT CreateControlWindow(HWND parent, platform::WindowRect rect, HWND* out) override {
    if (!out) return platform::E_POINTER;
    *out = owner_.CreateControlWindow(parent, rect);
    return *out ? platform::S_OK : platform::E_FAIL;
  }
  void ListEngineObjects(void (*visit)(const char*, void*), void* context) override {
    if (!visit) return;
    // The visitor gets a pointer into the log's own string, so it must copy a name it wants to
    // keep, and it must not cause entries to be added while the loop runs.
    for (const std::string& name : owner_.creationLog_) visit(name.c_str(), context);
  }

 private:
  CVantorControl& owner_;
};

class CVantorControl::Notification final : public IOVMavoNotify {
 public:
  explicit Notification(CVantorControl& owner) : owner_(owner) {}
  HRESULT QueryInterface(const platform::IID& iid, void** out) override { return owner_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner_.AddRef(); }
  std::uint32_t Release() override { return owner_.Release(); }
  // Codes 11 and 13 refresh the active pane's tiles and 14 refreshes every pane; other codes, and
  // calls before the tile manager exists, succeed without doing anything. Standard exceptions
  // become result codes here, since a COM caller cannot catch them. The bad_alloc handler must
  // stay first, as std::exception would catch it too.
  HRESULT Notify(std::int32_t code) override {
    CTileManager* tiles = owner_.GetTileManager();
    if (!tiles) return platform::S_OK;
    try {
      if (code == 11 || code == 13) tiles->RefreshActivePaneTiles();
      else if (code == 14) tiles->RefreshEveryPane();
    } catch (const std::bad_alloc&) {
      return platform::E_OUTOFMEMORY;
    } catch (const std::exception&) {
      return platform::E_FAIL;
    }
    return platform::S_OK;
  }
  HRESULT NotifyReserved1() override { return platform::E_NOTIMPL; }
  HRESULT NotifyReserved2() override { return platform::E_NOTIMPL; }

 private:
  CVantorControl& owner_;
};

// A dialog that places the control from its template: the control's window
// as the dialog's child of the template's id. The control fires its events
// to its connected sinks, not to the dialog's site.
class CVantorControl::DialogPart final : public platform::IHostedControl {
 public:
  explicit DialogPart(CVantorControl& owner) : owner_(owner) {}
  HRESULT QueryInterface(const platform::IID& iid, void** out) override { return owner_.QueryInterface(iid, out); }
  std::uint32_t AddRef() override { return owner_.AddRef(); }
  std::uint32_t Release() override { return owner_.Release(); }
  HRESULT CreateControlWindow(HWND parent, const platform::WindowRect& rect, std::int32_t id, HWND* out) override {
    if (!out) return platform::E_POINTER;
    *out = owner_.CreateControlWindow(parent, rect, id);
    return *out ? platform::S_OK : platform::E_FAIL;
  }
  void SetControlSite(platform::IControlSite*) override {}
  // The container's message loop offers the control every message first: its
  // keys, and the keys of the windows the SGML library opened beside it.
  bool PreTranslateMessage(const platform::MSG& msg) override { return owner_.PreTranslateMessage(msg); }

 private:
  CVantorControl& owner_;
};

// ---- Construction and the live list ----------------------------------------

CVantorControl::CVantorControl(const ControlPartMakers& parts)
    : CAutomationTarget(&ControlClassInfo()),
      moduleToken_(CVantorControlModule::Lifetime()),
      connection_(std::make_unique<EventConnection>(*this)),
      embedding_(std::make_unique<Embedding>(*this)),
      notification_(std::make_unique<Notification>(*this)),
      dialogPart_(std::make_unique<DialogPart>(*this)),
      // The embedding part answers for the control, so it serves as their outer object.
      oleParts_(std::make_unique<COleInterfaceParts>(*this, *embedding_)),
      parts_(parts) {
  // The initialiser list above dereferences embedding_ to make oleParts_. Members are initialised
  // in the order the class declares them, so embedding_ has to stay declared ahead of oleParts_.
  for (std::uint32_t n : kInitialStatusFlags) SetStatusFlag(n);
  LinkIntoLiveList();
}

// Gives the control its number and keeps the list ascending. A new control takes the tail's number
// plus one, so gaps are not refilled: with 1, 2 and 3 live and 2 gone, the next is 4. An empty
// list starts again at 1.
void CVantorControl::LinkIntoLiveList() {
  LiveList& live = Live();
  if (!live.head) {
    instance_ = 1;
    live.head = live.tail = this;
    return;
  }
  const std::uint32_t next = live.tail->instance_ + 1;
  // The sum is 0 only when the tail holds 0xFFFFFFFF, as unsigned addition wraps. Zero is never
  // given out as a number.
  if (next != 0) {
    instance_ = next;
    prev_ = live.tail;
    live.tail->next_ = this;
    live.tail = this;
    return;
  }
  // The numbers wrapped: take the smallest free one.
  std::uint32_t candidate = 1;
  // Walks the ascending list to the first gap. With 1, 2, 5 and 0xFFFFFFFF live, the candidate
  // rises to 2, then 3; at 5 it is smaller, so this control becomes 3 and is linked in just before
  // 5.
  for (CVantorControl* c = live.head; c; c = c->next_) {
    if (candidate < c->instance_) {
      instance_ = candidate;
      next_ = c;
      prev_ = c->prev_;
      (prev_ ? prev_->next_ : live.head) = this;
      c->prev_ = this;
      return;
    }
    // A candidate that wraps to 0 has found every 32-bit number taken, so there is none left to
    // give.
    if (candidate == c->instance_ && ++candidate == 0) break;
  }
  throw std::bad_alloc();
}

// Needs a control that is in the list. With both links null it is taken for the only member and
// head and tail are cleared, so a second call while others live would lose them.
void CVantorControl::UnlinkFromLiveList() {
  LiveList& live = Live();
  (prev_ ? prev_->next_ : live.head) = next_;
  (next_ ? next_->prev_ : live.tail) = prev_;
  prev_ = next_ = nullptr;
}

// Answers null for a number no live control has. The pointer comes without a reference, so a
// caller that keeps it must add its own.
CVantorControl* CVantorControl::FromInstanceNumber(std::uint32_t number) {
  for (CVantorControl* c = Live().head; c; c = c->next_) {
    if (c->instance_ == number) return c;
  }
  return nullptr;
}

std::size_t CVantorControl::LiveControlCount() {
  std::size_t n = 0;
  for (CVantorControl* c = Live().head; c; c = c->next_) ++n;
  return n;
}

// Instance numbers are counted per process, so the process id is needed to tell apart controls
// with the same number in different processes.
void CVantorControl::GetInstanceIdentity(std::uint32_t& instance, std::uint32_t& process) const {
  instance = instance_;
  process = static_cast<std::uint32_t>(::getpid());
}

// Looks among the control's own parts first, then the OLE parts, and leaves the rest to the base
// class. Each cast to the exact interface matters: the caller reads the void pointer as that
// interface, and a pointer to another base would reach the wrong virtual table.
platform::HRESULT CVantorControl::ExternalQueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_POINTER;
  if (iid == IOVMavoEventSource::kIid) {
    *out = static_cast<IOVMavoEventSource*>(connection_.get());
  } else if (iid == IOVMavoEmbedding::kIid) {
    *out = static_cast<IOVMavoEmbedding*>(embedding_.get());
  } else if (iid == IOVMavoNotify::kIid) {
    *out = static_cast<IOVMavoNotify*>(notification_.get());
  } else if (iid == platform::IHostedControl::kIid) {
    *out = static_cast<platform::IHostedControl*>(dialogPart_.get());
  } else if (void* part = oleParts_->Find(iid)) {
    *out = part;
  } else {
    return CAutomationTarget::ExternalQueryInterface(iid, out);
  }
  // One reference on the control covers whichever part was found, since the parts forward their
  // counts to it. The base class path returns earlier and does not pass here.
  AddRef();
  return platform::S_OK;
}

// ---- Destruction -----------------------------------------------------------

CVantorControl::~CVantorControl() {
  shuttingDown_ = true;
  // Queued prints end first: their workers post to this control's window.
  printJobs_.reset();
  // The window's procedure points at this control: it must not outlive it,
  // nor call back into a control that is being destroyed.
  if (platform::IsWindow(window_)) {
    platform::SetWindowProc(window_, &platform::DefWindowProc);
    platform::DestroyWindow(window_);
  }
  // Ruled-cell reversals go while the engine that shows them is whole.
  if (document_) document_->ReleaseKeisenCellEngineObjects();
  // The process's table calculation forgets a control that goes.
  CKeisenCalcCells::Instance().Unbind(edit_);
  // From here FromInstanceNumber no longer finds the half-destroyed control, and the test for the
  // last live control further down sees the list without it.
  UnlinkFromLiveList();
  // The SGML library lets go of the host while the control it reaches is whole.
  if (document_) document_->ReleaseSGMLObject();
  if (proofread_) proofread_->DropHighlights();  // its region is shown by the engine
  CEditPublic::Destroy(edit_);
  // With edit_ null, GetEditCaret and GetFigureManager answer null to anything that calls them
  // during the rest of the teardown.
  edit_ = nullptr;
  itemActivation_.reset();
  // The model and the layout hold plain pointers to activePaneView_, so both are told to forget it
  // before it is freed.
  if (model_) model_->SetActiveView(nullptr);
  if (layout_) layout_->SetParagraphDisplay(nullptr);
  activePaneView_.reset();
  overlayList_.reset();  // its feedbacks reach the panes through the tile manager
  tiles_.reset();
  inputMethod_.reset();
  layout_.reset();
  undo_.reset();
  viewPacket_.reset();
  // The macro object holds the document as its parent: it lets go first.
  if (document_) document_->DropMacrosSite();
  // The document, the panes, the system file and the memo are reference counted: the control gives
  // up its own reference here, and an outside holder may keep the object alive.
  if (document_) document_->ExternalRelease();
  if (panes_) panes_->ExternalRelease();
  if (systemFile_) {
    // A script may hold the object longer; its store's texts go with the document.
    systemFile_->CloseStores();
    systemFile_->ExternalRelease();
  }
  if (memo_) memo_->ExternalRelease();
  printOutput_.reset();
  // GetPrintJobList makes a list on demand, so one asked for since the first reset goes here.
  printJobs_.reset();
  viewCaret_.reset();
  overlayOwner_.reset();
  documentLock_.reset();
  model_.reset();
  EndHostSession();
  // The outside libraries serve the whole process, so they are freed only when the last live
  // control goes. This control has already left the list.
  if (!Live().head) FreeOutsideLibraries();
  measure_.reset();
  dataBlocks_.Clear();
  // Returns the reference Advise took for each sink that never unadvised.
  for (auto& [cookie, sink] : sinks_) sink->Release();
  sinks_.clear();
}

// ---- Engine ----------------------------------------------------------------

void CVantorControl::RegisterClipboardFormats() { ++clipboardRegistrations_; }

// Builds the engine once. engineCreated_ is set only at the very end, so an attempt that throws or
// returns early can be repeated, and the next call replaces what the failed one left. A call after
// success registers the clipboard formats again and does nothing else.
void CVantorControl::CreateEngine() {
  RegisterClipboardFormats();
  if (engineCreated_) return;

  measure_ = std::make_unique<CMeasureContext>();
  Note("CMeasureContext");
  undo_ = std::make_unique<CUndoManager>(this);
  if (parts_.undoReplay) parts_.undoReplay(*undo_, *this);
  undo_->Clear();
  Note("CUndoManager");
  // A retry makes a new model: a layout made over the old one goes with it.
  layout_.reset();
  model_ = CreateDocumentModel(*this);
  if (model_) Note("CDocumentModel");
  if (CFrameTable* frames = model_ ? FrameTableOf(*model_) : nullptr) {
    ControlLayoutHosts* hosts = GetLayoutHosts();
    // The frame table keeps a null host when the control was made without layout hosts; the other
    // users of GetLayoutHosts below are handled the same way.
    frames->SetHost(hosts ? &hosts->FrameTable() : nullptr);
  }
  viewPacket_ = std::make_unique<CVantViewPacket>();
  Note("CVantViewPacket");
  // A document left by a failed attempt goes in the destructor's order: the macro site first, then
  // the reference.
  if (document_) document_->DropMacrosSite();
  if (document_) document_->ExternalRelease();
  document_ = parts_.document ? parts_.document(*this) : nullptr;
  // A missing maker and a failed Initialize are both reported as out of memory. OnCreate turns the
  // exception into a failed window creation.
  if (!document_ || !document_->Initialize()) throw std::bad_alloc();
  Note("CVantorDocument");
  if (panes_) {
    panes_->EndSplit();
    panes_->ExternalRelease();
  }
  panes_ = parts_.panes ? parts_.panes(*this) : nullptr;
  if (!panes_) throw std::bad_alloc();
  Note("CVantorPanes");
  viewPacket_->SetViewSettings(ViewSettings{});
  viewPacket_->SetValue(0);
  documentLock_ = std::make_unique<CDocumentLock>();
  Note("CDocumentLock");
  LoadDecoDefaults(model_.get(), 0);
  ClearStatusFlag(kFlagSubMode);
  if (persistEnabled_) SetStatusFlag(kFlagPersistEngine);
  tiles_ = std::make_unique<CTileManager>();
  // The tile, draft, mouse and zoom hosts are made only when absent, so a later attempt reuses
  // them. viewSettingsHost_ and rulerDocument_ are made again each time.
  if (!tileHost_ && parts_.tileHost) tileHost_ = parts_.tileHost(*this);
  tiles_->SetHost(tileHost_.get());
  activePaneView_ = std::make_unique<CActivePaneView>(*tiles_, model_.get());
  if (model_) model_->SetActiveView(activePaneView_.get());
  // The layout is made on demand and may not exist yet. In that case GetLayoutManager passes it
  // this same view when it makes it.
  if (layout_) layout_->SetParagraphDisplay(activePaneView_.get());
  Note("CTileManager");
  viewSettingsHost_ = parts_.viewSettings ? parts_.viewSettings(*this) : nullptr;
  viewSettingsStore_ = std::make_unique<CViewSettingsStore>(tiles_.get(), viewSettingsHost_.get());
  viewCaret_ = std::make_unique<CViewCaret>();
  ControlLayoutHosts* hosts = GetLayoutHosts();
  viewCaret_->SetFacts(hosts ? &hosts->CaretScroll() : nullptr);
  rulerDocument_ = parts_.rulerDocument ? parts_.rulerDocument(*this) : nullptr;
  if (!draftHost_ && parts_.draft) draftHost_ = parts_.draft(*this);
  Note("CViewCaret");
  if (!mouseHost_ && parts_.mouse) mouseHost_ = parts_.mouse(*this);
  if (!zoomHost_ && parts_.zoom) zoomHost_ = parts_.zoom(*this);
  if (!edit_) {
    // Paper 0 is laid out ahead of the views; they lay it out again when it failed.
    static_cast<void>(GetLayoutManager()->FormatToPage(0, 0));
    edit_ = CEditPublic::Create(*this);
    // A null editor ends the attempt without an exception. engineCreated_ stays false, so the next
    // call starts over.
    if (!edit_) return;
    Note("CEditPublic");
    if (CEditCaret* caret = edit_->GetCaret()) caret->SetView(hosts ? &hosts->Caret() : nullptr);
    if (CEditMouse* mouse = edit_->GetMouse()) mouse->SetTrackingHost(mouseHost_.get());
    edit_->SetKeisenControl(&KeisenSide());
    if (CFrameController* frames = CFrameController::Of(edit_->GetFrameController())) {
      frames->SetFigureLayout(hosts ? &hosts->Figures() : nullptr);
      frames->SetFigureUndoLog(undo_.get());
      frames->GetFigureManager()->SetDrawingLibrary(&DrawingLibrary());
    }
  }
  // Two packets are filled side by side: temporary goes to the tile manager now, while viewPacket_
  // stays with the control and is cloned in OnCreate. A collaborator added to one has to be added
  // to the other, or the tiles will differ before and after the window is made.
  ViewSettings settings;
  settings.ReadUserSettings();
  CVantViewPacket temporary;
  temporary.SetViewSettings(settings);
  temporary.SetValue(0);
  temporary.SetCaret(viewCaret_.get());
  viewPacket_->SetCaret(viewCaret_.get());
  // The first GetOverlayList call makes the feedback manager over tiles_, so it must not come
  // before the tile manager is made above.
  temporary.SetFeedback(GetOverlayList());
  viewPacket_->SetFeedback(GetOverlayList());
  temporary.SetMouseHost(mouseHost_.get());
  viewPacket_->SetMouseHost(mouseHost_.get());
  temporary.SetZoomHost(zoomHost_.get());
  viewPacket_->SetZoomHost(zoomHost_.get());
  // Must run before the packets take paperLayout_ and pagePainter_, and after zoomHost_ is made,
  // because the paint document stores that pointer.
  SetUpPagePainting();
  temporary.SetLayout(paperLayout_.get());
  temporary.SetPainter(pagePainter_.get());
  temporary.SetRulerDocument(rulerDocument_.get());
  temporary.SetDraftHost(draftHost_.get());
  viewPacket_->SetLayout(paperLayout_.get());
  viewPacket_->SetPainter(pagePainter_.get());
  viewPacket_->SetRulerDocument(rulerDocument_.get());
  viewPacket_->SetDraftHost(draftHost_.get());
  tiles_->TakePacket(temporary);
  viewPacket_->SetViewSettings(settings);
  overlayOwner_ = std::make_unique<COverlayOwner>(*tiles_);
  Note("COverlayOwner");
  // Set last, so that an exception anywhere above leaves the engine marked as not made.
  engineCreated_ = true;
  subMode_ = 0;
  compatibilityMode_ = 0;
}

void CVantorControl::SetUpPagePainting() {
  // pagePainter_ is made last and so marks the set as complete: an exception midway leaves it null
  // and the next call builds the set again.
  if (pagePainter_) return;
  paintDocument_ = std::make_unique<PaintDocument>();
  paintDocument_->layout = GetLayoutManager();
  paintDocument_->frames = model_ ? FrameTableOf(*model_) : nullptr;
  paintDocument_->editMode = editMode_;
  paintDocument_->modeZoom = zoomHost_.get();
  ruledLines_ = std::make_unique<CStoreRuledLineAccessor>(model_ ? model_->GetKeisenStore() : nullptr);
  // The paint document holds a plain pointer to ruledLines_, and the painter one to the paint
  // document, so each has to live as long as its user.
  paintDocument_->ruledLines = ruledLines_.get();
  paintDocument_->summary = GetSummaryPaintSource();
  paperLayout_ = std::make_unique<CLayoutPapers>(GetLayoutManager());
  pagePainter_ = std::make_unique<CSheetPagePainter>(GetLayoutManager(), paintDocument_.get());
}

CFigureManager* CVantorControl::GetFigureManager() {
  CFrameController* frames = edit_ ? CFrameController::Of(edit_->GetFrameController()) : nullptr;
  return frames ? frames->GetFigureManager() : nullptr;
}

CALayoutManager* CVantorControl::GetLayoutManager() {
  // The layout is bound to the model_ of the first call, so a new model needs a new layout.
  // activePaneView_ may still be null at this point; CreateEngine passes the view on once it has
  // made it.
  if (!layout_) {
    layout_ = std::make_unique<CALayoutManager>(model_.get());
    ControlLayoutHosts* hosts = GetLayoutHosts();
    layout_->SetFrames(hosts ? &hosts->Frames() : nullptr);
    layout_->SetNotes(hosts ? &hosts->Notes() : nullptr);
    layout_->SetPagesSink(hosts ? &hosts->PagesSink() : nullptr);
    layout_->SetParagraphDisplay(activePaneView_.get());
    layout_->SetTableFitter(hosts ? &hosts->TableFitter() : nullptr);
    Note("CALayoutManager");
  }
  return layout_.get();
}

ControlLayoutHosts* CVantorControl::GetLayoutHosts() {
  // Answers null when there is no maker, so callers test the result before they take a host from
  // it.
  if (!layoutHosts_ && parts_.layoutHosts) layoutHosts_ = parts_.layoutHosts(*this);
  return layoutHosts_.get();
}

CFeedbackManager* CVantorControl::GetOverlayList() {
  if (!overlayList_) overlayList_ = std::make_unique<CFeedbackManager>(tiles_.get());
  return overlayList_.get();
}

// One object plays both roles: the host that serves the view settings also redraws the panes. It
// stays the control's property.
PaneRedrawHost* CVantorControl::GetPaneRedrawHost() const { return viewSettingsHost_.get(); }

CPrintOutput* CVantorControl::GetPrintQueue() {
  if (!printOutput_ && parts_.printOutput) printOutput_ = parts_.printOutput(*this);
  return printOutput_.get();
}

CPrintJobList* CVantorControl::GetPrintJobList() {
  // Uses the non-throwing new, so a failed allocation gives null and the next call tries again.
  if (!printJobs_) printJobs_.reset(new (std::nothrow) CPrintJobList);
  return printJobs_.get();
}

CItemActivationManager* CVantorControl::GetItemActivationManager() {
  if (!itemActivation_ && HasContainerDocument()) {
    ControlContainer* doc = GetClientDoc();
    // The container is passed twice because it fills both of the manager's roles. Without a
    // container document there is no manager, and the answer is null.
    if (doc) itemActivation_.reset(new (std::nothrow) CItemActivationManager(doc, doc));
  }
  return itemActivation_.get();
}

CTileSheet* CVantorControl::ActiveSheet() const {
  CTileChild* pane = tiles_ ? tiles_->ActivePane() : nullptr;
  return pane ? pane->GetSheet() : nullptr;
}

ControlContainer* CVantorControl::GetClientDoc() {
  if (!clientDoc_ && parts_.container) clientDoc_ = parts_.container(*this);
  return clientDoc_.get();
}

void CVantorControl::DeactivateInPlaceObject() {
  // Reads clientDoc_ directly instead of calling GetClientDoc, so that no container is made merely
  // to find nothing active in it. The activation manager is likewise asked for only when an item
  // really was deactivated.
  ControlContainer* doc = clientDoc_.get();
  COvClientItem* item = doc ? doc->DeactivateUIActiveItem() : nullptr;
  CItemActivationManager* objects = item ? GetItemActivationManager() : nullptr;
  if (objects) objects->ActivateIfVisible(*item);
}

CEditCaret* CVantorControl::GetEditCaret() { return edit_ ? edit_->GetCaret() : nullptr; }

// Returns a reference and so cannot answer that there is none; a missing maker has to be an
// exception.
KeisenControlSide& CVantorControl::KeisenSide() {
  if (!keisenSide_) {
    if (!parts_.keisenSide) throw std::bad_alloc();  // a control is made with its parts
    keisenSide_ = parts_.keisenSide(*this);
  }
  return *keisenSide_;
}

// The ovmavo:: prefix is needed here and in the calls below: without it the name would mean the
// member function itself, which hides the free function of the same name.
CTextStoreTable* CVantorControl::GetTextStoreTable() { return ovmavo::GetTextStoreTable(model_.get()); }
CMarkTagTable* CVantorControl::GetMarkTagTable(bool create) { return ovmavo::GetMarkTagTable(model_.get(), create); }
KeisenStore* CVantorControl::GetKeisenStore() { return ovmavo::GetKeisenStore(model_.get()); }
MergeSourceLoader* CVantorControl::GetMergeSourceLoader() {
  // Keeps no state between loads: one serves every control.
  static OutsideMergeConversion conversions;
  // The loader keeps a pointer to conversions. Local statics are destroyed in reverse order, so
  // conversions, made first, outlives it.
  static CMergeSourceLoading loader(&conversions);
  return &loader;
}
CStyleTable* CVantorControl::GetStyleTable() { return ovmavo::GetStyleTable(model_.get()); }
void CVantorControl::MarkFootnoteLinksForRenumber() { ovmavo::MarkFootnoteLinksForRenumber(model_.get()); }
void CVantorControl::RenameStyleReferences(std::u16string_view from, std::u16string_view to) {
  ovmavo::RenameStyleReferences(model_.get(), from, to);
}

void CVantorControl::OnStyleFormatAddUndone(std::uint16_t key) {
  if (document_) document_->OnStyleFormatAddUndone(key);
}
// A font id the table does not know leaves the widths measured last.
void CVantorControl::ApplyDocumentDefaultFont(std::uint16_t font) {
  CFontTable* fonts = GetFontTable();
  platform::TexFontBlock block;
  if (!measure_ || !fonts || !fonts->GetLogFont(static_cast<std::int16_t>(font), block)) return;
  measure_->MeasureAsciiWidths(block);
}
bool CVantorControl::ReplayDocumentTableUndo(CUndoManager& log, std::uint32_t type) {
  return ovmavo::ReplayTableUndo(model_.get(), log, type);
}
CFontTable* CVantorControl::GetFontTable() const {
  // A font table set on the control itself takes precedence over the model's.
  return fontTable_ ? fontTable_ : ovmavo::GetFontTable(model_.get());
}

std::uint32_t CVantorControl::GetDocumentStateFlags() { return document_ ? document_->GetStateFlags() : 0; }

void CVantorControl::SetDocumentStateFlags(std::uint32_t flags) {
  if (document_) document_->SetStateFlags(flags);
}

// Marks both the control and its document. Without a document only the control's own flag changes,
// as the state flags then read as 0 and the write is dropped.
void CVantorControl::MarkModified() {
  SetModifiedFlag(true);
  SetDocumentStateFlags(GetDocumentStateFlags() | kDocumentModifiedBits);
}

// Document flags of 1 become 0xC8000001 after MarkModified and 0x48000001 after this call: bits 30
// and 27 stay on.
void CVantorControl::ClearModified() {
  SetModifiedFlag(false);
  SetDocumentStateFlags(GetDocumentStateFlags() & ~kDocumentModifiedBit);
}

// ---- Window ----------------------------------------------------------------

HWND CVantorControl::CreateControlWindow(HWND parent, const platform::WindowRect& rect, std::int32_t id) {
  // A control has one window at a time. A second request gets a null handle, which the interface
  // parts report as E_FAIL.
  if (platform::IsWindow(window_)) return HWND();
  // The class procedure captures nothing, because the class is shared by every control. The
  // control arrives with WM_NCCREATE through createParam, and messages before that go to the
  // default procedure.
  platform::RegisterWindowClass(kControlWindowClass, [](HWND hwnd, std::uint32_t message, WPARAM w, LPARAM l) {
    if (message != platform::WM_NCCREATE) return platform::DefWindowProc(hwnd, message, w, l);
    const auto* params = platform::CreateParamsOf(l);
    auto* control = params ? static_cast<CVantorControl*>(params->createParam) : nullptr;
    // Answering 0 to WM_NCCREATE stops the creation of a window that has no control to serve.
    if (!control) return LRESULT(0);
    // Stored this early because messages sent during creation already reach the control, and
    // OnCreate uses window_ before CreateWindow has returned.
    control->window_ = hwnd;
    platform::SetWindowProc(hwnd, [control](HWND h, std::uint32_t m, WPARAM wp, LPARAM lp) {
      return control->WindowProc(h, m, wp, lp);
    });
    return platform::DefWindowProc(hwnd, message, w, l);
  });
  platform::CreateWindowParams params;
  params.className = kControlWindowClass;
  params.style = platform::WS_CHILD | platform::WS_VISIBLE | WS_CLIPCHILDREN;
  params.rect = rect;
  params.parent = parent;
  params.createParam = this;
  params.id = id;
  const HWND hwnd = platform::CreateWindow(params);
  // WM_NCCREATE may have stored a handle before creation failed, so it is cleared here.
  if (!hwnd) window_ = HWND();
  return hwnd;
}

LRESULT CVantorControl::OnCreate() {
  // Answering -1 makes the window's creation fail. Everything thrown inside ends in that answer,
  // since an exception must not pass through the window procedure into the window system.
  try {
    // An engine made before the window is used as it stands.
    if (!engineCreated_) CreateEngine();
    if (!tiles_) return -1;
    platform::WindowRect client;
    platform::GetClientRect(window_, client);
    if (!tiles_->Create(TileRect(client.Width(), client.Height()), window_)) return -1;
    windowCreated_ = true;
    // With persistence enabled the tile manager's settings apply; otherwise those of the control's
    // own packet, and plain defaults if it has none.
    ViewSettings settings = persistEnabled_ ? tiles_->Settings()
                                            : (viewPacket_ && viewPacket_->Settings() ? *viewPacket_->Settings()
                                                                                      : ViewSettings{});
    // Takes bit 10 as 0 or 1: flags of 0x400 give 1 and 0x3FF gives 0. The page divide line below
    // comes from bit 5, 0x20, of draftFlags.
    tiles_->SetCommentLineDisplay((settings.draft.flags >> 10) & 1, 1);
    tiles_->SetPageDivideLine((settings.draft.draftFlags >> 5) & 1);
    tiles_->SetScreenType(settings.ScreenType());
    // Made before the first pane, whose sheets complete compositions through it.
    inputMethod_ = std::make_unique<CImeContext>(*this);
    if (viewPacket_) {
      // Works on a clone, so viewPacket_ keeps its own settings and gets no pointer to this
      // window's input method.
      auto copy = viewPacket_->Clone();
      copy->SetViewSettings(settings);
      copy->SetInputMethod(inputMethod_.get());
      tiles_->SetPacket(*copy, 0);
    }
    SetStatusFlag(kFlagOnePane);
    inputMethod_->Attach();
    Note("CImeContext");
    // the engine was made above
    static_cast<void>(SetEditMode(1));  // normal mode
    LoadDecoDefaults(model_.get(), 1);
    return 0;
  } catch (...) {
    return -1;
  }
}

// A pane the Panes collection cannot know must not stay: the window goes
// again, and so its creation fails as when memory runs out.
void CVantorControl::OnPaneWindowCreated(HWND pane) {
  if (panes_ && !panes_->AddPane(pane)) platform::DestroyWindow(pane);
}

void CVantorControl::OnPaneWindowDestroyed(HWND pane) {
  if (panes_) panes_->RemovePane(pane);
}

void CVantorControl::OnSize(std::uint32_t sizeType, std::int32_t width, std::int32_t height) {
  QueryHostSize(sizeType);
  // A size message can come before the engine exists; the host is still asked, and there are no
  // tiles to resize.
  if (!tiles_) return;
  platform::InvalidateRect(window_, nullptr, true);
  tiles_->Resize(sizeType, TileRect(width, height));
}

void CVantorControl::ShowPendingError() {
  // The question runs the sinks' code, which may report another error. The running mark makes that
  // nested call return at once instead of opening a question inside the question.
  if (pendingError_ == 0 || errorReportRunning_) return;
  errorReportRunning_ = true;
  // an OK-only message has one answer
  static_cast<void>(InquireInstruction(pendingError_, kInquireButtonSetOk));
  errorReportRunning_ = false;
  pendingError_ = 0;
}

// Only records this control posted are fired and freed; anything else that
// arrives with the message is answered 0 and left alone.
LRESULT CVantorControl::OnPostedEvent(WPARAM wParam, LPARAM lParam) {
  // lParam carries a number given out by PostDocumentButtonEvent, not a pointer, so a number
  // without a record is simply not found.
  if (wParam != static_cast<WPARAM>(kEventDocumentButtonClicked)) return 0;
  auto it = postedEvents_.find(static_cast<std::uint32_t>(lParam));
  if (lParam <= 0 || it == postedEvents_.end()) return 0;
  // The record is moved out and erased before the event fires. Each post therefore fires at most
  // once, and a sink may post new events while this one is handled. The local copy keeps the tag's
  // text alive for the call.
  const PostedEvent posted = std::move(it->second);
  postedEvents_.erase(it);
  automation::MacroValue args[3];
  automation::MacroStringRef tag(posted.tag.c_str());
  args[0].SetString(tag);
  args[1].SetLong(posted.tagType);
  args[2].SetLong(0);
  FireEvent(kEventDocumentButtonClicked, args, 3);
  return 1;
}

// Defers the event through the message queue, so the caller finishes before a sink runs. Answers
// false when there is no registered message, no window, or the post fails.
bool CVantorControl::PostDocumentButtonEvent(std::int32_t tagType, std::u16string_view tag) {
  if (!postFireEventMessage_ || !platform::IsWindow(window_)) return false;
  const std::uint32_t id = ++nextPostedEvent_;
  // Stored before the post, so the record is there whenever the message arrives; a failed post
  // takes it out again.
  postedEvents_[id] = PostedEvent{tagType, std::u16string(tag)};
  if (platform::PostMessage(window_, postFireEventMessage_, kEventDocumentButtonClicked, static_cast<LPARAM>(id))) {
    return true;
  }
  postedEvents_.erase(id);
  return false;
}

// ---- Status flags ------------------------------------------------------------

// Numbers outside 1-288 are refused locally: they would address past the array.
void CVantorControl::SetStatusFlag(std::uint32_t n) {
  // During a host session the host keeps the flags and the local array is left alone, so flags set
  // on one side are not copied to the other here.
  if (HasHostSession()) {
    // a notification: the host's answer means nothing here
    static_cast<void>(CallHost(kHostSetFlag, &n, nullptr));
  } else if (n >= 1 && n <= kStatusFlagCount) {
    // Number 38 gives 37 / 32 = word 1 and 37 % 32 = bit 5. The last number, 288, is bit 31 of
    // word 8.
    flags_[(n - 1) / 32] |= 1u << ((n - 1) % 32);
  }
}

void CVantorControl::ClearStatusFlag(std::uint32_t n) {
  if (HasHostSession()) {
    // a notification: the host's answer means nothing here
    static_cast<void>(CallHost(kHostClearFlag, &n, nullptr));
  } else if (n >= 1 && n <= kStatusFlagCount) {
    flags_[(n - 1) / 32] &= ~(1u << ((n - 1) % 32));
  }
}

std::int32_t CVantorControl::IsStatusFlagSet(std::uint32_t n) {
  // Reads from the side the setters write to. A number out of range reads as not set when the
  // flags are local.
  if (HasHostSession()) {
    std::int32_t answer = 0;
    // without a host the answer keeps its default
    static_cast<void>(CallHost(kHostQueryFlag, &n, &answer));
    return answer;
  }
  if (n < 1 || n > kStatusFlagCount) return 0;
  return (flags_[(n - 1) / 32] >> ((n - 1) % 32)) & 1;
}

void CVantorControl::SetStatusFlags(const StatusFlagList& list) {
  for (std::uint32_t n : list.flags) {
    // A zero in the list is an empty slot. It has to be skipped here, because during a host
    // session SetStatusFlag would pass it on.
    if (n != 0) SetStatusFlag(n);
  }
}

void CVantorControl::ClearStatusFlags(const StatusFlagList& list) {
  for (std::uint32_t n : list.flags) {
    if (n != 0) ClearStatusFlag(n);
  }
}

// ---- Errors and questions ------------------------------------------------------

std::int32_t CVantorControl::TakeLastError() {
  // Reading clears the error, so a second call answers 0 until another one is recorded.
  const std::int32_t id = pendingError_;
  pendingError_ = 0;
  return id;
}

void CVantorControl::ReportError(std::int32_t messageId) {
  pendingError_ = messageId;
  ShowPendingError();
}

std::int32_t CVantorControl::InquireInstruction(std::int32_t messageId, std::int32_t buttonSet) {
  const HWND capture = platform::GetCapture();
  // Makes the window that holds the mouse give up what it is doing, such as a drag, before the
  // question takes over.
  if (capture) platform::SendMessage(capture, platform::WM_CANCELMODE, 0, 0);
  // The host may draw on the control while it asks: redraw is on for the question.
  const bool redrawWasOff = redrawOff_;
  if (redrawWasOff) SetRedraw(true);
  // The value -1 means no answer. It is put back before each question, so an earlier answer cannot
  // pass for this one's.
  inquireResult_ = -1;
  FireInquireInstruction(messageId, buttonSet);
  if (redrawWasOff) SetRedraw(false);
  return inquireResult_;
}

int CVantorControl::InquireInstructionAccepted(std::int32_t messageId, std::int32_t buttonSet) {
  const std::int32_t r = InquireInstruction(messageId, buttonSet);
  // An unanswered question, -1, counts as accepted, so a control with no sinks goes ahead. An
  // answer of 7, for example, gives 0.
  return (r == 4 || r == 6 || r == 20 || r == -1) ? 1 : 0;
}

void CVantorControl::Beep() { platform::MessageBeep(platform::MB_BEEP_STANDARD); }

void CVantorControl::ThrowAutomationError(std::int32_t messageId) {
  // Stored before the raise, so whoever handles the automation error can fetch the message number
  // with TakeLastError. Unlike ReportError, this asks the container nothing.
  pendingError_ = messageId;
  platform::MacroRaise(platform::MakeResult(static_cast<std::uint32_t>(kAutomationErrorPending)));
}

void CVantorControl::ThrowOutOfMemoryError() {
  // Cleared so that an older message number is not taken for the cause of this error.
  pendingError_ = 0;
  platform::MacroRaise(platform::MakeResult(static_cast<std::uint32_t>(kAutomationErrorMemory)));
}

// ---- Events --------------------------------------------------------------------

HRESULT CVantorControl::FireEvent(std::int32_t dispid, automation::MacroValue* args, std::uint32_t count) {
  const ControlEventInfo* info = FindControlEvent(dispid);
  // The count and every argument are checked before any sink is called, so a mismatch reaches none
  // of them. An event without arguments may pass a null array.
  if (!info || count != info->argCount || (count && !args)) return platform::E_INVALIDARG;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (!ArgMatches(info->args[i], args[i])) return platform::E_INVALIDARG;
  }
  // A sink may unadvise while it handles the event: fire to a held copy.
  std::vector<IOVMavoEvents*> sinks;
  for (auto& [cookie, sink] : sinks_) {
    // Each held sink gets its own reference, released right after its call. One that is unadvised
    // meanwhile still receives this event, and one advised meanwhile does not.
    sink->AddRef();
    sinks.push_back(sink);
  }
  for (IOVMavoEvents* sink : sinks) {
    static_cast<void>(sink->Invoke(dispid, args, count));  // one sink's failure does not stop the others
    sink->Release();
  }
  return platform::S_OK;
}

// The answer does not come back through this call: InquireInstruction reads it from inquireResult_
// once the sinks have run.
void CVantorControl::FireInquireInstruction(std::int32_t messageId, std::int32_t buttonSet) {
  automation::MacroValue args[3];
  args[0].SetLong(messageId);
  args[1].SetLong(buttonSet);
  args[2].SetLong(static_cast<std::int32_t>(window_.id()));
  FireEvent(kEventInquireInstruction, args, 3);
}

void CVantorControl::FireLock(bool focus, bool menu) {
  automation::MacroValue args[2];
  args[0].SetBool(focus);
  args[1].SetBool(menu);
  FireEvent(kEventLock, args, 2);
}

void CVantorControl::FireFunctionIn(std::int32_t mode) {
  automation::MacroValue arg;
  // The event's argument is a 16-bit number, so only the low half of mode is sent: 65537 arrives
  // as 1.
  arg.SetShort(static_cast<std::int16_t>(mode));
  FireEvent(kEventFunctionIn, &arg, 1);
}

void CVantorControl::FireSummarizeStatusChanged() { FireEvent(kEventSummarizeStatusChanged, nullptr, 0); }

void CVantorControl::FireMacroRecord(std::int32_t functionNumber, const platform::MacroValueRecord& argument) {
  // Callers need not test for recording themselves: with it off, nothing is built or fired.
  if (!macroRecording_) return;
  automation::MacroValue args[2];
  args[0].SetLong(functionNumber);
  args[1].CopyView(argument);
  FireEvent(kEventMacroRecord, args, 2);
}

}  // namespace mavo::ovmavo
