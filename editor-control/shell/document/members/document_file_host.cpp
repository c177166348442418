// The document object's side of its document file: the control's drivers,
// the page picture and the model's facts a save records.

#include <algorithm>
#include <span>

#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/clipboard/plain_text_import.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/converters/html_hold_data.h"
#include "editor-control/converters/rtf_export.h"
#include "editor-control/converters/rtf_import.h"
#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_info.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/document_information.h"
#include "editor-control/docfile/format_codes.h"
#include "editor-control/docfile/html_converter.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/html_document_link.h"
#include "editor-control/shell/document/styles/style_collections.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/document_model_link.h"
#include "editor-control/shell/libraries/outside_libraries.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/tables/mark_tag_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "platform/print/print_manager.h"
#include "platform/window/message_box.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"
#include "platform/system/wall_clock.h"

namespace mavo::ovmavo {

std::int32_t CVantorDocument::LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                                  FormatRequest* request) {
  return control_.LoadDocumentStorage(storage, version, flags, request, false);
}

std::int32_t CVantorDocument::SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                                  FormatRequest* request) {
  return control_.SaveDocumentStorage(storage, type, flags, request, false);
}

int CVantorDocument::ImportMainText(platform::Stream& stream) {
  constexpr int kNoMainText = 3;
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* main = nullptr;
  if (!stores || !stores->GetStore(0, main) || !main) return kNoMainText;
  // The emptied main text still holds its end unit; the text goes before it.
  static_cast<void>(ImportPlainText(&stream, main, 0, false));  // the count is not needed; errors throw
  return 0;
}

int CVantorDocument::ImportLinkText(platform::Stream& stream, int code) {
  constexpr int kNoMainText = 3;
  CDocumentModel* model = control_.GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  CTextStore* main = nullptr;
  if (!stores || !stores->GetStore(0, main) || !main) return kNoMainText;
  // the count is not needed; errors throw
  if (code == format_code::kLinkText1) {
    static_cast<void>(ImportCsvAsLines(&stream, main, 0, false));  // errors throw
  } else {
    static_cast<void>(ImportCsvAsTabs(&stream, main, 0, false));  // errors throw
  }
  return 0;
}

std::int32_t CVantorDocument::InsertTextAtCaret(platform::Stream& stream, int command) {
  CEditPublic* edit = control_.GetEditPublic();
  if (!edit) return MapTransferError(transfer::kMemory, CTransferReader::kPasteKind);
  FragmentCommandRecord record;
  record.source = &stream;
  if (edit->ExecuteCommand(command, &record)) return 0;
  return MapTransferError(record.result, CTransferReader::kPasteKind);
}

// Text saves write the main text (the footnotes for their own code) through
// the fragment writer's text export.
std::int32_t CVantorDocument::ExportText(platform::Stream& stream, int code, bool range, std::int16_t linkValue) {
  CControlCommandWorkers* workers = CommandWorkersOf(control_);
  if (!workers) return MapTransferError(transfer::kMemory, 0);
  const bool unicode = code == format_code::kUnicodeText;
  int kind = transfer::kExportText;
  if (code == format_code::kFootnoteText) kind = transfer::kExportFootnotes;
  if (code == format_code::kLinkText1) kind = transfer::kExportCsv;
  if (code == format_code::kLinkText2) kind = transfer::kExportBlankSeparated;
  return MapTransferError(workers->ExportText(stream, kind, unicode, linkValue, range), 0);
}

bool CVantorDocument::HasDocumentModel() { return control_.GetDocumentModel() != nullptr; }

std::unique_ptr<HtmlImportSteps> CVantorDocument::MakeHtmlImport() { return MakeHtmlImportSteps(*this, control_); }
std::unique_ptr<HtmlExportSteps> CVantorDocument::MakeHtmlExport() { return MakeHtmlExportSteps(*this, control_); }

CVantMacrosSite* CVantorDocument::MacrosSite(bool create) {
  if (!macrosSite_ && create) macrosSite_ = std::make_unique<CVantMacrosSite>(GetDispatch());
  return macrosSite_.get();
}

MacroSiteAccess* CVantorDocument::DocumentMacroSite(bool create) { return MacrosSite(create); }

CHtmlHoldData& CVantorDocument::CreateHtmlHoldData() {
  htmlHold_ = std::make_unique<CHtmlHoldData>(HtmlLibraries());
  return *htmlHold_;
}

std::int32_t CVantorDocument::ReadRtf(platform::Stream& rtf, platform::Storage& target) {
  std::int32_t read = ImportRtf(rtf, target);
  // An RTF file keeps no page-number format: the document numbers its pages as a new one does.
  if (read == kRtfImported && WriteNewDocumentHeader(target) != style_streams::kOk) read = kRtfWriteFailure;
  return MapDocumentResult(read);
}

// Both forms write the same RTF; the file's name is not its title.
bool CVantorDocument::WriteRtf(platform::Storage& source, platform::Stream& rtf, const std::u16string&, std::int32_t) {
  CRtfExport exporter;
  return exporter.Export(source, rtf, nullptr);
}

void CVantorDocument::LayOutDocument() {
  // run for its effect: the whole document is laid out
  if (CALayoutManager* layout = control_.GetLayoutManager()) static_cast<void>(layout->IsLayoutEmpty());
}

bool CVantorDocument::HoldsNothingToSave() { return HasText() == 0; }

platform::IUnknown* CVantorDocument::ControlAutomation() { return control_.GetDispatch(); }

platform::HWND CVantorDocument::ControlWindow() { return control_.Window(); }

bool CVantorDocument::AskYesNo(const std::u16string& text) {
  return platform::MessageBox(control_.Window(), text, u"", platform::MB_YESNO | platform::MB_ICONQUESTION) ==
         platform::IDYES;
}

std::int32_t CVantorDocument::InquireInstruction(std::int32_t code, std::int32_t buttonSet) {
  return control_.InquireInstruction(code, buttonSet);
}

bool CVantorDocument::InquirePassword(const std::u16string& path) {
  // The file being opened is not yet the document's: its facts are shown by an object of its own.
  CDocFileInfo asked;
  DocFileFacts facts;
  facts.fullPath = path;
  facts.hasPassword = true;
  asked.SetFacts(std::move(facts));
  CDocumentInformation* object = asked.GetInformation();
  if (!object) return false;
  automation::MacroValue arg;
  arg.SetObject(object->GetDispatch(), 0);
  static_cast<void>(control_.FireEvent(kEventInquirePassword, &arg, 1));  // a host without a sink lets the file open
  return true;
}

void CVantorDocument::SetPanesRedraw(bool on) {
  CTileManager* tiles = control_.GetTileManager();
  if (!tiles || !tiles->RegisteredRedrawLock()) return;
  if (!platform::IsWindow(tiles->Window()) || !platform::IsWindowVisible(tiles->Window())) return;
  for (CTileChild* pane : tiles->CollectPanes(0)) {
    platform::SendMessage(pane->Window(), platform::WM_SETREDRAW, on ? 1 : 0, 0);
  }
}

// The layout and the engine hold the cleared model's parts: they start again,
// whether or not the model could be made whole.
bool CVantorDocument::ClearOpenDocument() {
  ReleaseStyleFormatObjects(*this);
  const bool cleared = ClearDocumentModel(control_.GetDocumentModel());
  editingSince_ = static_cast<std::time_t>(platform::WallClockSeconds());
  printed_ = 0;
  if (CALayoutManager* layout = control_.GetLayoutManager()) layout->Reset();
  // a fresh engine state has nothing to refuse
  if (CEditPublic* edit = control_.GetEditPublic()) static_cast<void>(edit->ResetForDocument());
  return cleared;
}

std::int32_t CVantorDocument::PicturePage() { return control_.PicturePage(); }

void CVantorDocument::SetPicturePage(std::int32_t page) { control_.SetPicturePage(page); }

// Without a report target nobody is told; that is no failure of the file.
void CVantorDocument::ReportFileEvent(std::uint16_t code) {
  constexpr std::uint16_t kSaved = 3;
  // The file now holds the editing time until this save.
  if (code == kSaved) editingSince_ = static_cast<std::time_t>(platform::WallClockSeconds());
  static_cast<void>(report_.SendReport(code));  // as above
}

void CVantorDocument::FillSaveSummary(platform::SaveSummary& summary) {
  summary.editingSeconds = std::max<std::int64_t>(0, static_cast<std::int64_t>(summary.now - editingSince_));
  summary.printed = printed_;
  CDocumentModel* model = control_.GetDocumentModel();
  if (const CStyleTable* styles = model ? model->GetStyleTable() : nullptr) {
    platform::PaperInfo info;
    const auto& block = styles->DocumentPageStyle().PrinterBlock;
    if (platform::GetPaperInfo(std::span<const std::uint8_t, platform::kPaperBlockSize>(block), info)) {
      summary.paperSize = info.paperName;
    }
  }
  // The pages up to the main text's last line; a layout not through the
  // text yet knows no count.
  CALayoutManager* layout = control_.GetLayoutManager();
  std::int32_t lastLine = 0;
  if (layout && layout->IsMainFlowComplete(lastLine) == 1 && layout->GetMainFlow()) {
    const std::int32_t page = layout->FindPageOfLine(layout->GetMainFlow(), std::max<std::int32_t>(lastLine, 0));
    if (page >= 0) summary.pageCount = page + 1;
  }
}

void CVantorDocument::CollectMarkTagNames(std::vector<std::u16string>& names) {
  names.clear();
  CDocumentModel* model = control_.GetDocumentModel();
  CMarkTagTable* tags = model ? model->GetMarkTags(0) : nullptr;
  if (!tags) return;
  MarkTagEntry entry;
  for (bool more = tags->SortedFirst(entry, 1); more; more = tags->SortedNext(entry)) names.push_back(entry.name);
}

std::u16string CVantorDocument::DocumentPrinterName() {
  CDocumentModel* model = control_.GetDocumentModel();
  const CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles) return {};
  platform::PaperInfo info;
  const auto& block = styles->DocumentPageStyle().PrinterBlock;
  if (!platform::GetPaperInfo(std::span<const std::uint8_t, platform::kPaperBlockSize>(block), info)) return {};
  return info.printerName;
}

}  // namespace mavo::ovmavo
