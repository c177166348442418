#pragma once
// What the document container needs of the document object that owns it and
// of the control behind it. The document object implements it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/document_properties.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class IUnknown;
class Storage;
class Stream;
}

namespace mavo::ovmavo {

class CDocumentModel;
class HtmlExportSteps;
class HtmlImportSteps;
struct FormatRequest;

class DocFileHost {
 public:
  // The control's load and save drivers (result codes, 0 success).
  [[nodiscard]] virtual std::int32_t LoadDocumentStorage(platform::Storage& storage, int version, std::uint32_t flags,
                                           FormatRequest* request) = 0;
  [[nodiscard]] virtual std::int32_t SaveDocumentStorage(platform::Storage& storage, int type, std::uint32_t flags,
                                           FormatRequest* request) = 0;
  // Reads a plain-text stream into the emptied main text: 0, or 3 without
  // a main text; the importer's errors are thrown.
  [[nodiscard]] virtual int ImportMainText(platform::Stream& stream) = 0;
  // Reads a comma-separated stream into the emptied main text, each field a
  // line of its own (code 16) or the fields of a row apart by tabs (17): 0,
  // or 3 without a main text; the importer's errors are thrown.
  [[nodiscard]] virtual int ImportLinkText(platform::Stream& stream, int code) = 0;
  // Inserts a text file's stream at the caret by the editing engine's insert
  // command (3 plain text, 4 comma-separated fields as lines, 5 as tabs): 0,
  // or the control's result code of the failure.
  [[nodiscard]] virtual std::int32_t InsertTextAtCaret(platform::Stream& stream, int command) = 0;
  // Writes the document's text export of a text format code (16, 17, 18,
  // 21, 25) into stream, with range the lines of the one listed range, the
  // interchange kinds with their link value: 0, or the control's result code
  // of the failure.
  [[nodiscard]] virtual std::int32_t ExportText(platform::Stream& stream, int code, bool range,
                                                std::int16_t linkValue) = 0;
  [[nodiscard]] virtual bool HasDocumentModel() = 0;
  // The HTML import over a loaded text and the HTML export; null while the
  // control has no HTML parser or writer.
  [[nodiscard]] virtual std::unique_ptr<HtmlImportSteps> MakeHtmlImport() = 0;
  [[nodiscard]] virtual std::unique_ptr<HtmlExportSteps> MakeHtmlExport() = 0;
  // The RTF reader: the RTF stream as a current-format document in target:
  // 0, or the control's result code of the failure.
  [[nodiscard]] virtual std::int32_t ReadRtf(platform::Stream& rtf, platform::Storage& target) = 0;
  // The RTF writer: a current-format document as RTF (form 1 for another
  // vendor's reader); false when it fails.
  [[nodiscard]] virtual bool WriteRtf(platform::Storage& source, platform::Stream& rtf, const std::u16string& fileName,
                                      std::int32_t form) = 0;
  // Lays the whole document out, as writers that read the layout need.
  virtual void LayOutDocument() = 0;
  // The main text holds at most its end unit and nothing else is in the document.
  [[nodiscard]] virtual bool HoldsNothingToSave() = 0;
  // A question with Yes and No in the control's message box: true for Yes.
  [[nodiscard]] virtual bool AskYesNo(const std::u16string& text) = 0;
  // The control's window, over which the file's own dialogs open.
  [[nodiscard]] virtual platform::HWND ControlWindow() = 0;
  // The host's answer to the control's inquiry event (-1 when it gives none).
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::int32_t code, std::int32_t buttonSet) = 0;
  // The host is asked for the password of the file at path, shown to it as
  // a document-information object of that file; it answers while the event
  // runs, through IDocument.xovCheckPasswordResult. False when the object
  // cannot be made and nothing was asked.
  [[nodiscard]] virtual bool InquirePassword(const std::u16string& path) = 0;
  // Switches the drawing of the panes a running load froze on or off again,
  // so that they repaint under a question; panes nothing froze are left alone.
  virtual void SetPanesRedraw(bool on) = 0;
  // The control's automation object, handed to outside converters; not owned.
  [[nodiscard]] virtual platform::IUnknown* ControlAutomation() = 0;
  // Empties the open document before a load replaces it; false when it could
  // not be emptied, and the load then does not go on.
  [[nodiscard]] virtual bool ClearOpenDocument() = 0;
  // Notices of the last load, each cleared as it is read.
  [[nodiscard]] virtual bool TakeMissingFontNotice() = 0;
  [[nodiscard]] virtual bool TakeReferenceFilesUnreadable() = 0;
  // The page the document's page picture shows; a load sets it from the file.
  [[nodiscard]] virtual std::int32_t PicturePage() = 0;
  virtual void SetPicturePage(std::int32_t page) = 0;
  // Announces a document event to whoever asked for the document's reports
  // (3 saved, 4 closed).
  virtual void ReportFileEvent(std::uint16_t code) = 0;
  // The names of the document's mark tags, for the file's name list.
  virtual void CollectMarkTagNames(std::vector<std::u16string>& names) = 0;
  // The printer the document page style names, for the file's properties;
  // empty when it names none.
  [[nodiscard]] virtual std::u16string DocumentPrinterName() = 0;
  // What the file's summary keeps of the document being saved: its editing
  // time, last printing, paper and pages (the save fills in when and who).
  virtual void FillSaveSummary(platform::SaveSummary& /*summary*/) {}

 protected:
  ~DocFileHost() = default;
};

}  // namespace mavo::ovmavo
