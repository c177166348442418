#pragma once
// What the HTML converter asks of the document it converts: its model, its
// HTML settings and properties, its state flags and the host inquiry. The
// document object answers; the converter owns none of it.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CDocumentModel;
class CHtmlHoldData;
class HtmlLibraryCalls;

class HtmlDocumentHost {
 public:
  virtual ~HtmlDocumentHost() = default;

  [[nodiscard]] virtual HtmlLibraryCalls& HtmlLibraries() = 0;
  [[nodiscard]] virtual CDocumentModel* HtmlModel() = 0;
  // Null when the document holds none.
  [[nodiscard]] virtual const CHtmlHoldData* HtmlHoldData() = 0;
  // The document's character-set name ("ShiftJIS", "JIS", "EUC", "Unicode").
  [[nodiscard]] virtual std::u16string HtmlCharsetName() = 0;
  // xovHtmlExpressKind.
  [[nodiscard]] virtual std::int32_t HtmlExpressKind() = 0;
  [[nodiscard]] virtual std::u16string HtmlDocumentTitle() = 0;
  [[nodiscard]] virtual std::u16string HtmlDocumentKeywords() = 0;
  // 0x00BBGGRR, or -1 for the system's colour.
  [[nodiscard]] virtual std::int32_t HtmlBackColour() = 0;
  [[nodiscard]] virtual std::int32_t HtmlTextColour() = 0;
  // A width in hundredths of a millimetre as the screen's pixels.
  [[nodiscard]] virtual std::int32_t HtmlScreenPixels(std::int32_t hundredths) = 0;
  // The document file's upload property: 1 with its value, 0 when it cannot
  // be read or the document has no file.
  [[nodiscard]] virtual int ReadHtmlUploadProperty(std::uint32_t& value) = 0;
  [[nodiscard]] virtual std::uint32_t HtmlStateFlags() = 0;
  virtual void SetHtmlStateFlags(std::uint32_t flags) = 0;
  [[nodiscard]] virtual std::int32_t HtmlInquire(std::int32_t code, std::int32_t buttonSet) = 0;

  // What an import changes of the document; a host that cannot answers 0
  // (null), and the import fails.
  // The previous hold data dropped and a new empty one made.
  [[nodiscard]] virtual CHtmlHoldData* CreateHtmlHoldData() { return nullptr; }
  virtual void SetHtmlExpressKind(std::int32_t) {}
  // The active pane's background and character colours on every screen
  // (0x00BBGGRR, -1 leaves one as it is).
  virtual void SetHtmlViewColours(std::int32_t, std::int32_t) {}
  virtual void SetHtmlBackImageUrl(const std::u16string&) {}
  // The fetched background image (the document is changed).
  virtual void SetHtmlBackImageFileName(const std::u16string&) {}
  // The title and keywords into the document file's properties (each only
  // when not empty); the document's own location out. 1, or 0.
  [[nodiscard]] virtual int WriteHtmlProperties(const std::u16string&, const std::u16string&, std::u16string&) {
    return 0;
  }
  // A comment holding text at the position of the main text: its units, 0
  // when none went in.
  [[nodiscard]] virtual std::int32_t InsertHtmlNote(std::int32_t, const std::u16string&) { return 0; }
};

}  // namespace mavo::ovmavo
