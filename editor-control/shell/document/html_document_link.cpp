#include "editor-control/shell/document/html_document_link.h"

#include "editor-control/converters/html_conversion.h"
#include "editor-control/converters/html_export_context.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/elements/comment_element.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/tables/note_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"
#include "editor-control/docfile/html_converter.h"
#include "editor-control/shell/outside_libraries.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kHundredthsPerInch = 2540;
constexpr std::int32_t kExpressKindIndex = 2;
constexpr std::int32_t kBackImageFileNameIndex = 0;
constexpr std::int32_t kBackImageUrlIndex = 1;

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

std::int32_t CHtmlDocumentLink::HtmlScreenPixels(std::int32_t hundredths) {
  return static_cast<std::int32_t>(static_cast<std::int64_t>(hundredths) * platform::kScreenDpi / kHundredthsPerInch);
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

std::unique_ptr<HtmlImportSteps> MakeHtmlImportSteps(CVantorDocument& document, CVantorControl& control) {
  document.SetReadHtmlAsPlainText(false);
  return std::make_unique<CHtmlImportRun>(document, control);
}

std::unique_ptr<HtmlExportSteps> MakeHtmlExportSteps(CVantorDocument& document, CVantorControl& control) {
  return std::make_unique<CHtmlExportRun>(document, control);
}

}  // namespace mavo::ovmavo
