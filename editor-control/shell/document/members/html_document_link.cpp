#include "editor-control/shell/document/members/html_document_link.h"

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/html_converter.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/elements/comment_element.h"
#include "editor-control/elements/generated_text_refresh.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "platform/com/class_registry.h"
#include "platform/com/dispatch.h"
#include "platform/graphics/gci_library.h"
#include "platform/graphics/picture_objects.h"
#include "platform/graphics/picture_records.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kHundredthsPerInch = 2540;
constexpr std::int32_t kExpressKindIndex = 2;
constexpr std::int32_t kBackImageFileNameIndex = 0;
constexpr std::int32_t kBackImageUrlIndex = 1;
constexpr std::int32_t kSavePathIndex = 2;
constexpr std::int32_t kUploadUrlIndex = 3;
constexpr std::int32_t kSaveKindIndex = 0;
constexpr std::int32_t kUploadKindIndex = 1;
constexpr std::uint16_t kPropertyGet = 2;

class CHtmlImportRun final : public HtmlImportSteps {
 public:
  CHtmlImportRun(CVantorDocument& document, CVantorControl& control) : document_(document), link_(document, control) {}
  int StartParser() override { return conversion_.Initialize(link_); }
  int ParseText() override { return conversion_.ParseForImport(); }
  bool BuildDocument() override { return conversion_.BuildDocument() == 1; }
  bool DownloadResources() override { return conversion_.DownloadResources() == 1; }
  void MarkReadAsPlainText() override { document_.SetReadHtmlAsPlainText(true); }
  void FinishParser() override { conversion_.EndImport(); }

 private:
  CVantorDocument& document_;
  CHtmlDocumentLink link_;
  CHtmlConversion conversion_;
};

class CHtmlExportRun final : public HtmlExportSteps {
 public:
  CHtmlExportRun(CVantorDocument& document, CVantorControl& control) : link_(document, control), context_(link_) {}
  bool Prepare(const std::u16string& targetPath) override { return context_.Prepare(targetPath) == 1; }
  int Write(platform::Stream& stream) override { return context_.Run(stream); }

 private:
  CHtmlDocumentLink link_;
  CHtmlExportContext context_;
};

}  // namespace

CHtmlDocumentLink::CHtmlDocumentLink(CVantorDocument& document, CVantorControl& control)
    : document_(document), control_(control) {}

HtmlLibraryCalls& CHtmlDocumentLink::HtmlLibraries() { return ovmavo::HtmlLibraries(); }
CDocumentModel* CHtmlDocumentLink::HtmlModel() { return control_.GetDocumentModel(); }
const CHtmlHoldData* CHtmlDocumentLink::HtmlHoldData() { return document_.HtmlHoldData(); }

std::u16string CHtmlDocumentLink::HtmlCharsetName() {
  const CDocFile* file = document_.GetDocFile();
  return file ? file->TextCodeSet() : std::u16string();
}

std::int32_t CHtmlDocumentLink::HtmlExpressKind() { return document_.Html().numbers[kExpressKindIndex]; }

std::u16string CHtmlDocumentLink::HtmlDocumentTitle() {
  const CDocFile* file = document_.GetDocFile();
  return file ? file->Title() : std::u16string();
}

// The document keeps no keywords of its own between saves.
std::u16string CHtmlDocumentLink::HtmlDocumentKeywords() { return {}; }

// The panes' paper and text colours are not read yet: the reader's own.
std::int32_t CHtmlDocumentLink::HtmlBackColour() { return -1; }
std::int32_t CHtmlDocumentLink::HtmlTextColour() { return -1; }

// Rounded to the nearest, as the screen's mapping does: a size of 40
// pixels read as 1058 hundredths goes out as 40 again.
std::int32_t CHtmlDocumentLink::HtmlScreenPixels(std::int32_t hundredths) {
  const std::int64_t scaled = static_cast<std::int64_t>(hundredths) * platform::kScreenDpi;
  const std::int64_t half = kHundredthsPerInch / 2;
  return static_cast<std::int32_t>((scaled >= 0 ? scaled + half : scaled - half) / kHundredthsPerInch);
}

// The storage keeps no upload mark for a local file: a save to a folder.
int CHtmlDocumentLink::ReadHtmlUploadProperty(std::uint32_t& value) {
  value = 0;
  return 1;
}

std::uint32_t CHtmlDocumentLink::HtmlStateFlags() { return document_.GetStateFlags(); }

void CHtmlDocumentLink::SetHtmlStateFlags(std::uint32_t flags) {
  static_cast<void>(document_.SetStateFlags(flags));  // answers the old flags
}

std::int32_t CHtmlDocumentLink::HtmlInquire(std::int32_t code, std::int32_t buttonSet) {
  return control_.InquireInstruction(code, buttonSet);
}

CHtmlHoldData* CHtmlDocumentLink::CreateHtmlHoldData() { return &document_.CreateHtmlHoldData(); }

void CHtmlDocumentLink::SetHtmlExpressKind(std::int32_t kind) { document_.Html().numbers[kExpressKindIndex] = kind; }

void CHtmlDocumentLink::SetHtmlViewColours(std::int32_t back, std::int32_t text) {
  constexpr std::int32_t kAllScreens = 3;
  CTileManager* tiles = control_.GetTileManager();
  CTileChild* pane = tiles ? tiles->ActivePane() : nullptr;
  if (!pane || (back == -1 && text == -1)) return;
  ViewSettings s = pane->Settings();
  if (back != -1) {
    s.SetBackColorType(0, kAllScreens);
    s.image.paperColorType = 0;
    s.print.paperColorType = 0;
    s.SetBackColor(static_cast<std::uint32_t>(back), kAllScreens);
  }
  if (text != -1) {
    s.SetCharColorType(0, kAllScreens);
    s.SetCharColor(static_cast<std::uint32_t>(text), kAllScreens);
  }
  CTileManager::ApplyPaneViewSettings(*pane, s);
}

void CHtmlDocumentLink::SetHtmlBackImageUrl(const std::u16string& url) {
  document_.Html().strings[kBackImageUrlIndex] = url;
}

void CHtmlDocumentLink::SetHtmlBackImageFileName(const std::u16string& name) {
  document_.Html().strings[kBackImageFileNameIndex] = name;
}

// The file's own location is the document's full name; the keywords have no
// place in the document file yet.
int CHtmlDocumentLink::WriteHtmlProperties(const std::u16string& title, const std::u16string&,
                                           std::u16string& location) {
  CDocFile* file = document_.GetDocFile();
  if (!file) return 0;
  if (!title.empty()) file->SetTitle(title);
  location = file->OperationPath();
  return 1;
}

std::int32_t CHtmlDocumentLink::InsertHtmlNote(std::int32_t position, const std::u16string& text) {
  CDocumentModel* model = control_.GetDocumentModel();
  CNoteTable* notes = model ? model->GetNotes(1) : nullptr;
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* main = nullptr;
  if (!notes || !stores || !stores->GetStore(0, main) || !main) return 0;
  const int added = notes->AddNote(u"");
  if (added < 0 || (added & 0x8000) != 0) return 0;
  const auto note = static_cast<std::int16_t>(added);
  const std::int32_t inserted = notes->SetText(note, text) == 1 ? comment_element::InsertIntoText(*main, position, note) : 0;
  if (inserted == 0) static_cast<void>(notes->RemoveNote(note));  // the note was added above; taking it back cannot fail
  return inserted;
}

std::int32_t CHtmlDocumentLink::HtmlSaveKind() { return document_.Html().numbers[kSaveKindIndex]; }
std::int32_t CHtmlDocumentLink::HtmlUploadKind() { return document_.Html().numbers[kUploadKindIndex]; }
std::u16string CHtmlDocumentLink::HtmlSavePath() { return document_.Html().strings[kSavePathIndex].value_or(u""); }
std::u16string CHtmlDocumentLink::HtmlUploadUrl() { return document_.Html().strings[kUploadUrlIndex].value_or(u""); }
std::u16string CHtmlDocumentLink::HtmlBackImageFileName() {
  return document_.Html().strings[kBackImageFileNameIndex].value_or(u"");
}
std::u16string CHtmlDocumentLink::HtmlBackImageUrl() { return document_.Html().strings[kBackImageUrlIndex].value_or(u""); }

namespace {

CFrameTable* FrameTableOf(CVantorControl& control) {
  CEditPublic* edit = control.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  return frames ? frames->GetFrameTable() : nullptr;
}

// The embedded object's frame of the index and its client item (null
// while the container has none for it).
const CEmbedFrame* EmbedFrameAt(CVantorControl& control, std::int32_t index, COelFrameInfo** item) {
  CFrameTable* table = FrameTableOf(control);
  const auto* frame = table ? dynamic_cast<const CEmbedFrame*>(table->GetFrame(index)) : nullptr;
  ControlContainer* doc = control.GetClientDoc();
  *item = nullptr;
  if (frame && doc && frame->ClientItemNumber() >= 0) {
    *item = dynamic_cast<COelFrameInfo*>(doc->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())));
  }
  return frame;
}

// A property of the control's dispatch interface, by name or by id.
bool ReadControlProperty(COelFrameInfo* item, std::u16string_view name, std::int32_t id, platform::DispValue& out) {
  if (!item || !item->object_) return false;
  platform::ComPtr<platform::IDispatch> dispatch;
  if (platform::Failed(item->object_->QueryInterface(platform::IDispatch::kIid, dispatch.PutVoid())) || !dispatch) {
    return false;
  }
  if (!name.empty() && platform::Failed(dispatch->GetIDsOfNames({std::u16string(name)}, &id))) return false;
  return platform::Succeeded(dispatch->Invoke(id, kPropertyGet, {}, &out));
}

}  // namespace

void CHtmlDocumentLink::RefreshHtmlFields() {
  constexpr std::uint32_t kAllGeneratedTexts = generated_text::kAllNumbering | generated_text::kAllFootnotes |
                                                generated_text::kAllNumberingReferences |
                                                generated_text::kAllPageReferences;
  CDocumentModel* model = control_.GetDocumentModel();
  if (!model || RefreshAllFields(*model, kAllGeneratedTexts) == 0) return;
  if (CALayoutManager* layout = control_.GetLayoutManager()) {
    layout->Reset();
    static_cast<void>(layout->FormatToPage(0, 0));  // the views lay out again what failed here
  }
}

bool CHtmlDocumentLink::HtmlObjectOf(std::int32_t index, HtmlObjectFrame& out) {
  COelFrameInfo* item = nullptr;
  const CEmbedFrame* frame = EmbedFrameAt(control_, index, &item);
  if (!frame || frame->GetKind() != CFrameBase::kEmbeddedObject) return false;
  out = HtmlObjectFrame{};
  if (item) static_cast<void>(item->GetProgID(out.progId));  // none: no control
  out.mode = frame->GetPlacementType();
  out.wrapKind = frame->GetWrapKind();
  out.verticalAlignment = frame->GetVAlign();
  out.horizontalPosition = frame->GetHAlign();
  out.left = frame->GetHOffset();
  out.width = frame->GetWidth();
  out.height = frame->GetHeight();
  if (item && !item->NaturalSize(out.naturalWidth, out.naturalHeight)) out.naturalWidth = out.naturalHeight = 0;
  const HyperlinkStrings& link = frame->Hyperlink();
  out.hasLink = link.HasLink();
  out.linkAddress = link.Get(HyperlinkStrings::kAddress).value_or(u"");
  out.linkSubAddress = link.Get(HyperlinkStrings::kSubAddress).value_or(u"");
  out.sourceUrl = frame->Source().text.value_or(u"");
  out.map = frame->Map().Block();
  return true;
}

std::vector<std::int32_t> CHtmlDocumentLink::HtmlObjectFrames() {
  std::vector<std::int32_t> out;
  CFrameTable* table = FrameTableOf(control_);
  for (std::int32_t i = 0; table && i < table->FrameCount(); ++i) {
    if (table->GetFrame(i) && table->GetFrameKind(i) == CFrameBase::kEmbeddedObject) out.push_back(i);
  }
  return out;
}

bool CHtmlDocumentLink::ReadHtmlControlText(std::int32_t frame, std::u16string_view name, std::int32_t id,
                                            std::u16string& out) {
  COelFrameInfo* item = nullptr;
  platform::DispValue value;
  if (!EmbedFrameAt(control_, frame, &item) || !ReadControlProperty(item, name, id, value)) return false;
  const auto* text = std::get_if<std::u16string>(&value);
  if (!text) return false;
  out = *text;
  return true;
}

bool CHtmlDocumentLink::ReadHtmlControlNumber(std::int32_t frame, std::u16string_view name, std::int32_t id,
                                              std::int32_t& out) {
  COelFrameInfo* item = nullptr;
  platform::DispValue value;
  if (!EmbedFrameAt(control_, frame, &item) || !ReadControlProperty(item, name, id, value)) return false;
  if (const auto* n = std::get_if<std::int32_t>(&value)) {
    out = *n;
  } else if (const auto* b = std::get_if<bool>(&value)) {
    out = *b ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

HtmlFigureCalls* CHtmlDocumentLink::HtmlFigures() { return &HtmlFigureLibrary(); }

bool CHtmlDocumentLink::DrawHtmlObject(std::int32_t frame, std::int32_t width, std::int32_t height,
                                       platform::Bitmap& out) {
  COelFrameInfo* item = nullptr;
  platform::PictureRecords records;
  platform::GciRect logical{};
  if (!EmbedFrameAt(control_, frame, &item) || !item || !item->PictureRecords(records, logical)) return false;
  return platform::PlayRecords(records, logical, width, height, out);
}

namespace {

// The embedded frame of the index, to change.
CEmbedFrame* MutableEmbedFrame(CVantorControl& control, std::int32_t index) {
  CFrameTable* table = FrameTableOf(control);
  return table ? dynamic_cast<CEmbedFrame*>(table->GetFrame(index)) : nullptr;
}

}  // namespace

int CHtmlDocumentLink::InsertHtmlControl(const HtmlNewControl& control, std::int32_t& frame,
                                         std::int32_t& naturalWidth, std::int32_t& naturalHeight) {
  constexpr std::uint32_t kMadeByThisImport = 0x1;
  frame = -1;
  CEditPublic* edit = control_.GetEditPublic();
  CFrameController* frames = edit ? CFrameController::Of(edit->GetFrameController()) : nullptr;
  ControlContainer* doc = control_.GetClientDoc();
  CDocumentModel* model = control_.GetDocumentModel();
  if (!frames || !frames->GetFrameTable() || !doc || !model) return 0;
  platform::CLSID clsid{};
  if (platform::Failed(platform::CLSIDFromProgID(platform::UnicodeToAnsi(control.progId), clsid))) return 0;
  const platform::HRESULT made = doc->InsertByClass(clsid, nullptr, nullptr, false);
  auto* item = platform::Succeeded(made) ? dynamic_cast<COelFrameInfo*>(doc->GetCurrentItem()) : nullptr;
  if (!item) return 0;
  item->SetProgId(control.progId);
  item->ResetSizes();

  FrameSpec spec;
  frames->GetSetup().FillSpec(spec);
  spec.kind = CFrameBase::kEmbeddedObject;
  spec.clientItem = static_cast<std::int32_t>(item->itemNumber_);
  spec.placementType = control.floating ? 1 : 0;
  spec.hOffset = spec.vOffset = 0;
  if (control.floating) {
    spec.hAlign = control.hAlign;
    if (control.wrapKind >= 0) spec.wrapKind = control.wrapKind;
  }
  if (!item->NaturalSize(naturalWidth, naturalHeight) && !item->Extent(naturalWidth, naturalHeight)) {
    naturalWidth = naturalHeight = 0;
  }
  spec.width = naturalWidth;
  spec.height = naturalHeight;
  const std::int32_t index = frames->CreateFrameFromSpec(spec);
  if (index < 0) {
    doc->DeleteItem(item);
    return 0;
  }
  CTextStoreAccess text(model, TextId{});
  std::int32_t inserted = 0;
  if (!text.Attach() || text.InsertRuledLineElement(control.position, static_cast<std::uint32_t>(index), inserted,
                                                    control.floating) != 1) {
    static_cast<void>(frames->GetFrameTable()->DeleteFrame(index));  // made above, without an anchor yet
    doc->DeleteItem(item);
    return 0;
  }
  item->SetFrameIndex(index);
  if (CFrameBase* made = frames->GetFrameTable()->GetFrame(index)) made->SetFlags(made->Flags() | kMadeByThisImport);
  frame = index;
  return 1;
}

void CHtmlDocumentLink::SetHtmlFrameAlignment(std::int32_t frame, std::int16_t value) {
  if (CFrameTable* table = FrameTableOf(control_)) table->SetVAlign(frame, value);
}

void CHtmlDocumentLink::SetHtmlFrameLink(std::int32_t frame, const std::u16string& address,
                                         const std::u16string& second) {
  CEmbedFrame* embed = MutableEmbedFrame(control_, frame);
  if (!embed || (address.empty() && second.empty())) return;
  // A string the frame cannot hold leaves the link without it.
  static_cast<void>(embed->SetHyperlinkString(HyperlinkStrings::kAddress, address));
  // As the address: a sub-address the frame cannot hold is left out.
  if (!second.empty()) static_cast<void>(embed->SetHyperlinkString(HyperlinkStrings::kSubAddress, second));
}

void CHtmlDocumentLink::SetHtmlFrameSource(std::int32_t frame, const std::u16string& url) {
  CEmbedFrame* embed = MutableEmbedFrame(control_, frame);
  // An address the frame cannot hold leaves it without a source.
  if (embed && !url.empty()) static_cast<void>(embed->SetSourceLink(url, 0));
}

void CHtmlDocumentLink::SetHtmlFrameMap(std::int32_t frame, const std::vector<std::uint8_t>& block) {
  // A block the frame refuses leaves the picture without a map.
  if (CEmbedFrame* embed = MutableEmbedFrame(control_, frame)) static_cast<void>(embed->SetClickableMap(block));
}

bool CHtmlDocumentLink::InvokeHtmlControl(std::int32_t frame, std::u16string_view name, std::int32_t id,
                                          std::uint16_t flags, const std::vector<platform::DispValue>& args) {
  COelFrameInfo* item = nullptr;
  if (!EmbedFrameAt(control_, frame, &item) || !item || !item->object_) return false;
  platform::ComPtr<platform::IDispatch> dispatch;
  if (platform::Failed(item->object_->QueryInterface(platform::IDispatch::kIid, dispatch.PutVoid())) || !dispatch) {
    return false;
  }
  if (!name.empty() && platform::Failed(dispatch->GetIDsOfNames({std::u16string(name)}, &id))) return false;
  return platform::Succeeded(dispatch->Invoke(id, flags, args, nullptr));
}

bool CHtmlDocumentLink::HtmlObjectExtent(std::int32_t frame, std::int32_t& width, std::int32_t& height) {
  COelFrameInfo* item = nullptr;
  return EmbedFrameAt(control_, frame, &item) && item && item->NaturalSize(width, height);
}

void CHtmlDocumentLink::ResizeHtmlObject(std::int32_t frame, std::int32_t width, std::int32_t height) {
  COelFrameInfo* item = nullptr;
  CFrameTable* table = FrameTableOf(control_);
  if (!table || !EmbedFrameAt(control_, frame, &item) || width <= 0 || height <= 0) return;
  table->SetSize(frame, width, height);
  // An object that is not running keeps its own extent; the frame shows it at this size.
  if (item) static_cast<void>(item->SetObjectExtent(platform::PositionRect{0, 0, width, height}));
}

std::unique_ptr<HtmlImportSteps> MakeHtmlImportSteps(CVantorDocument& document, CVantorControl& control) {
  document.SetReadHtmlAsPlainText(false);
  return std::make_unique<CHtmlImportRun>(document, control);
}

std::unique_ptr<HtmlExportSteps> MakeHtmlExportSteps(CVantorDocument& document, CVantorControl& control) {
  return std::make_unique<CHtmlExportRun>(document, control);
}

}  // namespace mavo::ovmavo
