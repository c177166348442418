/*
 * Declares the adapter through which the HTML converter reads and changes one open document,
 * without knowing the document or control classes behind it. The getters hand out text, colours,
 * paths and state, while the setters and the insert calls carry what the converter found in the
 * other direction. Two factory functions make the import and export step objects from the same
 * pair of document and control.
 */
#pragma once
// The document object's answers to the HTML converter, and the HTML file
// export the document file storage runs. Made for one export.

#include <memory>

#include "editor-control/converters/html_document_host.h"

namespace mavo::ovmavo {

class CVantorControl;
class CVantorDocument;
class HtmlExportSteps;
class HtmlImportSteps;

// Owns neither the document nor the control. It holds plain references to both, so they must
// outlive it, and because a reference cannot be bound again, a link cannot be assigned over to
// another document.
class CHtmlDocumentLink final : public HtmlDocumentHost {
 public:
  CHtmlDocumentLink(CVantorDocument& document, CVantorControl& control);

  HtmlLibraryCalls& HtmlLibraries() override;
  CDocumentModel* HtmlModel() override;
  const CHtmlHoldData* HtmlHoldData() override;
  std::u16string HtmlCharsetName() override;
  std::int32_t HtmlExpressKind() override;
  std::u16string HtmlDocumentTitle() override;
  std::u16string HtmlDocumentKeywords() override;
  std::int32_t HtmlBackColour() override;
  std::int32_t HtmlTextColour() override;
  std::int32_t HtmlScreenPixels(std::int32_t hundredths) override;
  int ReadHtmlUploadProperty(std::uint32_t& value) override;
  std::uint32_t HtmlStateFlags() override;
  void SetHtmlStateFlags(std::uint32_t flags) override;
  std::int32_t HtmlInquire(std::int32_t code, std::int32_t buttonSet) override;
  // Hands out a block the converter may write to, where HtmlHoldData gives a read-only view. Both
  // return raw pointers, so nothing in the types passes ownership.
  CHtmlHoldData* CreateHtmlHoldData() override;
  void SetHtmlExpressKind(std::int32_t kind) override;
  void SetHtmlViewColours(std::int32_t back, std::int32_t text) override;
  void SetHtmlBackImageUrl(const std::u16string& url) override;
  void SetHtmlBackImageFileName(const std::u16string& name) override;
  int WriteHtmlProperties(const std::u16string& title, const std::u16string& keywords,
                          std::u16string& location) override;
  std::int32_t InsertHtmlNote(std::int32_t position, const std::u16string& text) override;
  std::int32_t HtmlSaveKind() override;
  std::int32_t HtmlUploadKind() override;
  std::u16string HtmlSavePath() override;
  std::u16string HtmlUploadUrl() override;
  std::u16string HtmlBackImageFileName() override;
  std::u16string HtmlBackImageUrl() override;
  void RefreshHtmlFields() override;
  bool HtmlObjectOf(std::int32_t frame, HtmlObjectFrame& out) override;
  std::vector<std::int32_t> HtmlObjectFrames() override;
  // The name is a view: it need not end in a null character and is only good for the length of the
  // call, so an implementation that wants to keep it must copy it.
  bool ReadHtmlControlText(std::int32_t frame, std::u16string_view name, std::int32_t id, std::u16string& out) override;
  bool ReadHtmlControlNumber(std::int32_t frame, std::u16string_view name, std::int32_t id, std::int32_t& out) override;
  HtmlFigureCalls* HtmlFigures() override;
  bool DrawHtmlObject(std::int32_t frame, std::int32_t width, std::int32_t height, platform::Bitmap& out) override;
  // The new frame's number comes back in frame, together with its natural size, and not in the
  // returned int.
  int InsertHtmlControl(const HtmlNewControl& control, std::int32_t& frame, std::int32_t& naturalWidth,
                        std::int32_t& naturalHeight) override;
  void SetHtmlFrameAlignment(std::int32_t frame, std::int16_t value) override;
  void SetHtmlFrameLink(std::int32_t frame, const std::u16string& address, const std::u16string& second) override;
  void SetHtmlFrameSource(std::int32_t frame, const std::u16string& url) override;
  void SetHtmlFrameMap(std::int32_t frame, const std::vector<std::uint8_t>& block) override;
  bool InvokeHtmlControl(std::int32_t frame, std::u16string_view name, std::int32_t id, std::uint16_t flags,
                         const std::vector<platform::DispValue>& args) override;
  bool HtmlObjectExtent(std::int32_t frame, std::int32_t& width, std::int32_t& height) override;
  void ResizeHtmlObject(std::int32_t frame, std::int32_t width, std::int32_t height) override;

 private:
  CVantorDocument& document_;
  CVantorControl& control_;
};

// The caller owns the steps object. Dropping the result would destroy it at once, hence the
// nodiscard. The types are only declared above, so code that destroys the pointer needs their full
// definitions.
[[nodiscard]] std::unique_ptr<HtmlImportSteps> MakeHtmlImportSteps(CVantorDocument& document,
                                                                   CVantorControl& control);
[[nodiscard]] std::unique_ptr<HtmlExportSteps> MakeHtmlExportSteps(CVantorDocument& document,
                                                                   CVantorControl& control);

}  // namespace mavo::ovmavo
