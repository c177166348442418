#pragma once
// The file export to HTML: runs the HTML export of the main text, replaces
// the placeholders the build left, fixes the space units and writes the made
// text to the stream in the character set the markup declares. The document
// file storage makes one per export.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CHtmlItemStore;
class CHtmlMaker;
class CHtmlTableWalker;
class CHtmlTextBuffer;
class CHtmlDownloadList;
class CTextStore;
class HtmlDocumentHost;

// Run's answers.
inline constexpr int kHtmlExportOk = 0;
inline constexpr int kHtmlExportFailed = 3;
inline constexpr int kHtmlExportWriteFailed = 8;
// Asked of the host when a file the HTML refers to cannot be placed.
inline constexpr std::int32_t kHtmlPlaceFailedInquiry = 0x01010944;
// The chunk of bytes written at a time, and the window of the space fix-up.
inline constexpr std::size_t kHtmlWriteChunk = 4096;

class CHtmlExportContext {
 public:
  explicit CHtmlExportContext(HtmlDocumentHost& host);
  ~CHtmlExportContext();
  CHtmlExportContext(const CHtmlExportContext&) = delete;
  CHtmlExportContext& operator=(const CHtmlExportContext&) = delete;

  [[nodiscard]] int Prepare(const std::u16string& name);
  // 0, 3 (build) or 8 (write).
  [[nodiscard]] int Run(platform::Stream& stream);

  [[nodiscard]] HtmlDocumentHost& Host() const { return host_; }
  [[nodiscard]] CHtmlItemStore* Items() const { return items_.get(); }
  [[nodiscard]] int TargetMode() const { return targetMode_; }
  [[nodiscard]] const std::u16string& TargetName() const { return targetName_; }
  // The number the next figure file takes: once per export 1 + the largest
  // figure number of the picture controls' file names, then counting up.
  [[nodiscard]] std::int32_t TakeFigureNumber();
  // The files the build registered, placed once the HTML is written.
  [[nodiscard]] CHtmlDownloadList* Downloads() const;

 private:
  [[nodiscard]] int Build();
  [[nodiscard]] int ReplacePlaceholders();
  [[nodiscard]] int MakeItem(std::int32_t kind, std::int32_t key, CHtmlTextBuffer& buffer);
  [[nodiscard]] int MakeFootnoteArea(std::int32_t first, std::int32_t last, CHtmlTextBuffer& buffer);
  [[nodiscard]] int Write(platform::Stream& stream, std::int32_t charset);

  HtmlDocumentHost& host_;
  std::unique_ptr<CHtmlItemStore> items_;
  std::unique_ptr<CHtmlTableWalker> walker_;
  std::unique_ptr<CHtmlMaker> maker_;
  CTextStore* main_ = nullptr;
  std::u16string output_;
  std::u16string targetName_;
  int targetMode_ = 0;
  std::int32_t nextFigure_ = 0;  // 0 until computed
};

// The N of a file name whose part after its last "_" is "fig" (any case)
// and decimal digits; 0 for any other name.
[[nodiscard]] std::int32_t FigureNumberOf(std::u16string_view fileName);

// The next placeholder element of a made text at or after from: its
// position, kind and key; false when none is left.
[[nodiscard]] bool FindPlaceholderInText(const std::u16string& text, std::size_t from, std::size_t& at,
                                         std::int32_t& kind, std::int32_t& key);

// Unit 6 twice becomes one U+3000, a single unit 6 U+0020.
void FixSpaceUnits(std::u16string& text);
// Units as the bytes of the code set: line ends CR LF, other controls
// dropped, a character the set lacks as a numeric reference. Empty on an
// unknown set.
[[nodiscard]] bool EncodeHtmlOutput(const std::u16string& units, std::int32_t charset, std::string& out);
// The bytes to write in chunks of 4096: false at the first failed write.
[[nodiscard]] bool WriteInChunks(const std::string& bytes, const std::function<bool(const char*, std::size_t)>& write);

}  // namespace mavo::ovmavo
