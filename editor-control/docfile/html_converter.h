#pragma once
// The converter of HTML files (code 105): the file is read as plain text
// first, then the HTML import turns that text into a formatted document;
// saving writes the document through the HTML export.

#include <memory>
#include <string>

#include "editor-control/docfile/text_converter.h"

namespace mavo::ovmavo {

// One HTML import over the text just loaded, made by the document for one
// load; its passes answer as the parser does.
class HtmlImportSteps {
 public:
  virtual ~HtmlImportSteps() = default;
  // 0 the parser did not start, 4 its library is missing, else started.
  [[nodiscard]] virtual int StartParser() = 0;
  // 0 failed, 1 parsed, 2 the text is not HTML, 3 parsed without text,
  // 5 the type check failed.
  [[nodiscard]] virtual int ParseText() = 0;
  [[nodiscard]] virtual bool BuildDocument() = 0;
  [[nodiscard]] virtual bool DownloadResources() = 0;
  // The document is marked as read as plain text.
  virtual void MarkReadAsPlainText() = 0;
  virtual void FinishParser() = 0;
};

// One HTML export of the document.
class HtmlExportSteps {
 public:
  virtual ~HtmlExportSteps() = default;
  [[nodiscard]] virtual bool Prepare(const std::u16string& targetPath) = 0;
  // 0 or a converter status.
  [[nodiscard]] virtual int Write(platform::Stream& stream) = 0;
};

class CHtmlConverter : public CTextConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int LoadFromStream(platform::Stream& stream, int code, std::uint32_t flags,
                                   FormatRequest* options) override;
  [[nodiscard]] int SaveToStream(platform::Stream& stream, int code, std::uint32_t flags,
                                 FormatRequest* options) override;

 private:
  [[nodiscard]] static int ConvertLoadedText(HtmlImportSteps& steps);
  // Null when the stream cannot be read or its code set converted.
  [[nodiscard]] static std::shared_ptr<platform::Stream> DecodedText(platform::Stream& stream,
                                                                      const FormatRequest* options);
};

}  // namespace mavo::ovmavo
