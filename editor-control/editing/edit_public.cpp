#include "editor-control/editing/edit_public.h"

#include <new>

#include "editor-control/attributes/page_style_record.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"
#include "editor-control/editing/paste_format.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"

namespace mavo::ovmavo {
namespace {

bool gFailNextCreate = false;
int gFailChild = -1;
std::function<void(std::string_view)>& ChildObserver() {
  static std::function<void(std::string_view)> observer;
  return observer;
}

// The GUID format names the engine's own objects to other instances.
constexpr std::u16string_view kClipboardFormatNames[CEditPublic::kClipboardFormats] = {
    u"Mavo文書オブジェクト",
    u"Mavoブロック単位オブジェクト",
    u"Mavo枠オブジェクト",
    u"Mavo７ドキュメント",
    u"Mavo７ブロック単位",
    u"{6D61766F-6564-6974-2D65-6E67696E6530}",
    u"Corvel８ドキュメント",
    u"Rich Text Format",
};

void FailChildIfAsked(int n) {
  if (gFailChild == n) {
    gFailChild = -1;
    throw std::bad_alloc();
  }
}

// Makes child n unless a test asked it to fail.
template <class T, class... Args>
std::unique_ptr<T> MakeChild(int n, Args&&... args) {
  FailChildIfAsked(n);
  return std::make_unique<T>(std::forward<Args>(args)...);
}

}  // namespace

CEditPublic::CEditPublic(EditEngineHost& host) : host_(host) {
  host_.SetStatusFlag(kFlagEngine);
  host_.ClearStatusFlag(kFlagNoEngine);
}

CEditPublic::~CEditPublic() {
  FlushOwnClipboard();
  ReleaseChildren();
}

void CEditPublic::Note(std::string_view what) {
  if (ChildObserver()) ChildObserver()(what);
}

CEditPublic* CEditPublic::Create(EditEngineHost& host) {
  if (gFailNextCreate) {
    gFailNextCreate = false;
    return nullptr;
  }
  CEditPublic* engine = new (std::nothrow) CEditPublic(host);
  if (!engine) return nullptr;
  if (!engine->Initialize()) {
    delete engine;
    return nullptr;
  }
  engine->RefreshViewState();
  return engine;
}

void CEditPublic::Destroy(CEditPublic* engine) { delete engine; }
void CEditPublic::FailNextCreateForTests() { gFailNextCreate = true; }
void CEditPublic::FailChildForTests(int child) { gFailChild = child; }
void CEditPublic::SetChildObserverForTests(std::function<void(std::string_view)> observer) {
  ChildObserver() = std::move(observer);
}

int CEditPublic::Initialize() {
  if (!pagePosition_ && !RebuildPagePosition()) return 0;
  try {
    caret_ = MakeChild<CEditCaret>(0, this);
    Note("+caret");
    range_ = MakeChild<CEditRange>(1, this);
    Note("+range list");
    mouse_ = MakeChild<CEditMouse>(2);
    Note("+mouse tracker");
    FailChildIfAsked(3);
    MakeFrameController();
    Note("+frame controller");
    setup_ = MakeChild<CEditSetup>(4);
    Note("+edit setup");
    input_ = MakeChild<CTextInput>(5, this);
    Note("+typed input");
  } catch (const std::bad_alloc&) {
    ReleaseChildren();
    return 0;
  }
  for (int i = 0; i < kClipboardFormats; ++i) {
    clipboardFormats_[static_cast<std::size_t>(i)] = platform::RegisterClipboardFormat(kClipboardFormatNames[i]);
  }
  return 1;
}

void CEditPublic::ReleaseChildren() {
  if (mouse_) {
    mouse_.reset();
    Note("-mouse tracker");
  }
  if (caret_) {
    caret_.reset();
    Note("-caret");
  }
  if (range_) {
    range_.reset();
    Note("-range list");
  }
  if (frameController_) {
    frameController_.reset();
    Note("-frame controller");
  }
  if (setup_) {
    setup_.reset();
    Note("-edit setup");
  }
  if (input_) {
    input_.reset();
    Note("-typed input");
  }
}

int CEditPublic::RebuildPagePosition() {
  auto position = std::unique_ptr<CEditPagePosition>(new (std::nothrow) CEditPagePosition);
  if (!position) return 0;
  pagePosition_.reset();
  // A document the layout shows no flow for yet has no page geometry: the
  // position waits on page 0 until the flow exists.
  if (CTextFlow* main = host_.GetPartFlow(0)) {
    CEditParts parts(this);
    LayoutAreaFacts facts;
    if (!parts.GetLineFacts(main, 0, facts)) return 0;
    position->Position(facts.page, facts.area);
  } else {
    position->Position(0, AreaRef{});
  }
  pagePosition_ = std::move(position);
  return 1;
}

void CEditPublic::RefreshViewState() {
  pageAreas_.Clear();
  lineGeometry_.record[0] = LineGeometryCache::kEmpty;
  static_cast<void>(RebuildPagePosition());  // without geometry the caret keeps its place
  if (caret_) {
    caret_->RecomputeIfStale();
    caret_->MarkViewContextChanged();
  }
  const DocumentPageStyleRecord* style = host_.GetPageStyleOfPage(0);
  footnotePosition_ = style && style->PageFlag4 != 0 && style->FootnotePosition == 1 ? 1 : 0;
  RefreshScreenFlags();
  host_.TellSummarizerOfRelayout();
}

void CEditPublic::RefreshScreenFlags() {
  if (caret_) caret_->MarkStale();
  const std::int32_t draft = host_.GetScreenType() == EditEngineHost::kDraftScreen ? 1 : 0;
  if (draft != draftScreen_ && caret_) caret_->ClearPendingColumn();
  draftScreen_ = draft;
  printScreen_ = host_.GetCaretPaneScreenType() == EditEngineHost::kPrintScreen ? 1 : 0;
}

void CEditPublic::RefreshAfterRelayout() {
  pageAreas_.Clear();
  if (caret_) {
    caret_->ForgetTrackedPosition();
    caret_->RecomputeIfStale();
  }
  host_.TellSummarizerOfRelayout();
}

void CEditPublic::BeginEditOperation() {
  static_cast<void>(pageAreas_.Begin());  // without the cache lookups ask the layout
  lineGeometry_.record[0] = LineGeometryCache::kEmpty;
  host_.BeginDocumentOperation();
}

void CEditPublic::EndEditOperation() {
  pageAreas_.End();
  lineGeometry_.record[0] = LineGeometryCache::kOff;
  host_.EndDocumentOperation();
}

int CEditPublic::SelectAccelerators(int caretMode) {
  const bool firstAssignment = host_.GetKeyAssign() == 1;
  const bool moveCursor = caret_ && caret_->MoveCursorModeWord() == 1;
  if (!moveCursor && (caretMode == 0 || caretMode == 4 || caretMode == 8 || caretMode == 9)) {
    static_cast<void>(host_.LoadAccelerators(0));  // using no table always succeeds
    return 1;
  }
  const std::uint16_t id = host_.PickAcceleratorTable(caretMode, firstAssignment, moveCursor);
  return host_.LoadAccelerators(id) ? 1 : 0;
}

void CEditPublic::MakeFrameController() {
  frameController_ = host_.MakeFrameController();
  if (!frameController_) throw std::bad_alloc();
  frameController_->SetFrameTable(host_.GetDocumentFrameList());
}

void CEditPublic::SetFrameTable(ModelFrameList* frames) {
  if (frameController_) frameController_->SetFrameTable(frames);
}

bool CEditPublic::DeleteFrame(std::int32_t frameId) {
  return frameController_ && frameController_->DeleteFrame(frameId);
}

int CEditPublic::TransferFrameSelection(int mode) {
  return frameController_ && frameController_->TransferSelection(mode) ? 1 : 0;
}

void CEditPublic::ApplyMoveCursorMode() {
  ++moveCursorApplications_;
  if (caret_) static_cast<void>(SelectAccelerators(caret_->GetCaretMode()));  // a missing table leaves keys untranslated
}

int CEditPublic::StartRangeBuild(std::int32_t) { return buildingRange_ ? 1 : 0; }

bool CEditPublic::IsFigureHostBusy() const { return frameController_ && frameController_->IsFigureHostBusy(); }

void CEditPublic::MakeFrameControllerForTests() { MakeFrameController(); }

void CEditPublic::DropFrameControllerForTests() { frameController_.reset(); }

std::int32_t CEditPublic::FrameTest(std::int32_t code) {
  return frameController_ ? frameController_->CheckMakeCommand(code) : 0;
}

int CEditPublic::ClearField() {
  CEditWorkText work(this);
  return work.ClearField();
}

int CEditPublic::ResetForDocument() {
  if (!caret_) return 0;
  alternativeOn_ = false;
  alternativeDirty_.clear();
  pageAreas_.Clear();
  lineGeometry_.record[0] = LineGeometryCache::kEmpty;
  typeAhead_.Reset();
  buildingRange_ = false;
  pendingRanges_ = 0;
  layoutReset_ = false;
  // The input style's fonts are numbers of the document being replaced.
  if (CInputStyle* style = setup_ ? setup_->GetInputStyle() : nullptr) style->ResetRecord();
  caret_->Reset();
  if (frameController_) frameController_->ResetForDocument();
  if (mouse_) mouse_->Reset();
  if (range_) {
    range_->ClearTargets();
    range_->DeleteAll();
    static_cast<void>(range_->ClearReleased());  // counts only what it dropped
  }
  dirty_.clear();
  return 1;
}

void CEditPublic::OnLayoutReset() {
  layoutReset_ = true;
  dirty_.clear();
  pageAreas_.Clear();
  if (caret_) caret_->MarkLayoutStale();
}

bool CEditPublic::PlaceCaretAtPosition(std::uint16_t part, std::int32_t position) {
  if (!caret_ || caret_->GetPartNumber() != part) return false;
  return caret_->JumpToPosition(position, CEditCaret::kPlaceAgain) != 0;
}

int CEditPublic::RefreshAfterChange(int mode) {
  if (!caret_) return 0;
  caret_->HideCaret();
  host_.RefreshViews(mode == 1 ? 2 : mode == 2 ? 3 : 0);
  dirty_.clear();
  if (CUndoManager* log = EngineUndoLog(*this)) {
    static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
  }
  return caret_->ShowCaretWindow() ? 1 : 0;
}

void CEditPublic::AddDirtyRect(const DirtyRect& rect) {
  if (host_.GetScreenType() != EditEngineHost::kPageImageScreen) return;
  (alternativeOn_ ? alternativeDirty_ : dirty_).push_back(rect);
}

bool CEditPublic::HyperlinkInCaretColumn(std::u16string& address, std::u16string& subAddress) {
  if (hasHyperlink_) {
    address = hyperlink_;
    subAddress = hyperlinkSub_;
    return true;
  }
  CEditCaret* caret = GetCaret();
  if (!caret) return false;
  CEditText text(this);
  const CEditLocation& at = caret->GetLocation();
  CEditText::HyperlinkAtColumn link;
  if (!text.SelectPart(at.PartNumber()) || text.SetLine(at.line) != at.line ||
      !text.GetHyperlinkAtColumn(at.column, link)) {
    return false;
  }
  address = std::move(link.address);
  subAddress = std::move(link.subAddress);
  return true;
}

void CEditPublic::SetHyperlinkForTests(std::u16string address, std::u16string subAddress) {
  hyperlink_ = std::move(address);
  hyperlinkSub_ = std::move(subAddress);
  hasHyperlink_ = !hyperlink_.empty();
}

bool CEditPublic::ClipboardOffers(std::uint16_t format, bool asStorage) const {
  return format != 0 &&
         platform::IsClipboardFormatAvailable(format, asStorage ? platform::TYMED_ISTORAGE : platform::TYMED_HGLOBAL);
}

int CEditPublic::CanPaste(std::uint32_t* format, std::uint32_t* medium) {
  PasteChoice choice;
  if (!ChoosePasteFormat(*this, nullptr, host_.GetDocumentFlags(), choice)) return 0;
  if (format) *format = choice.format;
  if (medium) *medium = choice.tymed;
  return 1;
}

void CEditPublic::KeepClipboardSource(platform::IDataObject* source) {
  if (source) source->AddRef();
  if (clipboardSource_) clipboardSource_->Release();
  clipboardSource_ = source;
}

bool CEditPublic::IsOwnClipboardSource(platform::IDataObject* data) const {
  return data && data == clipboardSource_ && platform::OleIsCurrentClipboard(data) == platform::S_OK;
}

void CEditPublic::ClearOwnClipboard() {
  if (!clipboardSource_) return;
  if (platform::OleIsCurrentClipboard(clipboardSource_) == platform::S_OK) {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // emptying cannot fail
  }
  clipboardSource_->Release();
  clipboardSource_ = nullptr;
}

// The clipboard keeps what this engine copied, as renderings of its own.
void CEditPublic::FlushOwnClipboard() noexcept {
  if (!clipboardSource_) return;
  if (platform::OleIsCurrentClipboard(clipboardSource_) == platform::S_OK &&
      platform::Failed(platform::OleFlushClipboard())) {
    static_cast<void>(platform::OleSetClipboard(nullptr));  // content that cannot be kept is not left naming us
  }
  clipboardSource_->Release();
  clipboardSource_ = nullptr;
}

bool CEditPublic::HoldsInputStyle() const {
  return caret_ && (caret_->StateWord() & CEditCaret::kHoldInputStyle) != 0;
}

}  // namespace mavo::ovmavo
