#pragma once
// What the HTML converter asks of the document it converts: its model, its
// HTML settings and properties, its state flags and the host inquiry. The
// document object answers; the converter owns none of it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch.h"

namespace mavo::platform {
struct Bitmap;
}

namespace mavo::ovmavo {

// An embedded object's frame as the export reads it; lengths in hundredths
// of a millimetre.
struct HtmlObjectFrame {
  std::u16string progId;  // its control's class, empty for none
  std::int32_t mode = 0;  // 0 in the line, 1 and 2 floating
  std::int32_t wrapKind = 0;
  std::int32_t verticalAlignment = 0;   // in the line: 1, 2, 3
  std::int32_t horizontalPosition = 0;  // floating: 1, 2
  std::int32_t left = 0;                // the order of objects at one place
  std::int32_t width = 0;
  std::int32_t height = 0;
  // The object's own extent; 0 when unknown.
  std::int32_t naturalWidth = 0;
  std::int32_t naturalHeight = 0;
  bool hasLink = false;
  std::u16string linkAddress, linkSubAddress;
  std::u16string sourceUrl;        // the URL kept with the frame
  std::vector<std::uint8_t> map;   // its clickable-map block, empty for none
};

// An embedded control the HTML import places: its class, where its anchor
// goes in the main text, and for a floating frame its horizontal position
// and wrap kind (-1 keeps the setup's).
struct HtmlNewControl {
  std::u16string progId;
  std::int32_t position = 0;
  bool floating = false;
  std::int16_t hAlign = 0;
  std::int16_t wrapKind = -1;
};

class CDocumentModel;
class CHtmlHoldData;
class HtmlFigureCalls;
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
  // xovHtmlSaveKind, xovHtmlUploadKind, xovHtmlSavePath, xovHtmlUploadURL,
  // xovHtmlBackImageFileName, xovHtmlBackImageFileURL.
  [[nodiscard]] virtual std::int32_t HtmlSaveKind() { return 1; }
  [[nodiscard]] virtual std::int32_t HtmlUploadKind() { return 1; }
  [[nodiscard]] virtual std::u16string HtmlSavePath() { return {}; }
  [[nodiscard]] virtual std::u16string HtmlUploadUrl() { return {}; }
  [[nodiscard]] virtual std::u16string HtmlBackImageFileName() { return {}; }
  [[nodiscard]] virtual std::u16string HtmlBackImageUrl() { return {}; }

  // The shown results of the fields, numbering and footnote marks brought
  // up to date before the export reads them.
  virtual void RefreshHtmlFields() {}

  // The frame of the index when it holds an embedded object; false else.
  [[nodiscard]] virtual bool HtmlObjectOf(std::int32_t /*frame*/, HtmlObjectFrame& /*out*/) { return false; }
  // The frames of the main text that hold embedded objects.
  [[nodiscard]] virtual std::vector<std::int32_t> HtmlObjectFrames() { return {}; }
  // A property of the object's control, by name when name is not empty,
  // else by its dispatch id; false when the control does not answer it.
  [[nodiscard]] virtual bool ReadHtmlControlText(std::int32_t /*frame*/, std::u16string_view /*name*/,
                                                 std::int32_t /*id*/, std::u16string& /*out*/) {
    return false;
  }
  [[nodiscard]] virtual bool ReadHtmlControlNumber(std::int32_t /*frame*/, std::u16string_view /*name*/,
                                                   std::int32_t /*id*/, std::int32_t& /*out*/) {
    return false;
  }
  // The figure library's ellipse calls; null when the host has none.
  [[nodiscard]] virtual HtmlFigureCalls* HtmlFigures() { return nullptr; }
  // The object's presentation drawn on white over width x height pixels.
  [[nodiscard]] virtual bool DrawHtmlObject(std::int32_t /*frame*/, std::int32_t /*width*/, std::int32_t /*height*/,
                                            platform::Bitmap& /*out*/) {
    return false;
  }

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

  // The embedded control of the class in a frame of its own size anchored
  // at the position of the main text (the anchor element written there):
  // 1 with the frame's index and the object's own size, 0 when the control
  // or its frame cannot be made (nothing of either stays).
  [[nodiscard]] virtual int InsertHtmlControl(const HtmlNewControl&, std::int32_t& /*frame*/,
                                              std::int32_t& /*naturalWidth*/, std::int32_t& /*naturalHeight*/) {
    return 0;
  }
  // The frame's in-line alignment value.
  virtual void SetHtmlFrameAlignment(std::int32_t /*frame*/, std::int16_t /*value*/) {}
  // The frame marked made by this import, with its hyperlink when either
  // string is set.
  virtual void SetHtmlFrameLink(std::int32_t /*frame*/, const std::u16string& /*address*/,
                                const std::u16string& /*second*/) {}
  virtual void SetHtmlFrameSource(std::int32_t /*frame*/, const std::u16string& /*url*/) {}
  virtual void SetHtmlFrameMap(std::int32_t /*frame*/, const std::vector<std::uint8_t>& /*block*/) {}
  // A member of the object's control, by name when name is not empty, else
  // by its dispatch id: put (flags 4) or called (flags 1) with the
  // arguments; false when the control does not take it.
  [[nodiscard]] virtual bool InvokeHtmlControl(std::int32_t /*frame*/, std::u16string_view /*name*/,
                                               std::int32_t /*id*/, std::uint16_t /*flags*/,
                                               const std::vector<platform::DispValue>& /*args*/) {
    return false;
  }
  // The object's own extent as it reports it now; false when it has none.
  [[nodiscard]] virtual bool HtmlObjectExtent(std::int32_t /*frame*/, std::int32_t& /*width*/,
                                              std::int32_t& /*height*/) {
    return false;
  }
  // The frame and the object's extent made that size.
  virtual void ResizeHtmlObject(std::int32_t /*frame*/, std::int32_t /*width*/, std::int32_t /*height*/) {}
};

}  // namespace mavo::ovmavo
