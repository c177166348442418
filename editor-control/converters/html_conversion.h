#pragma once
// One instance of the HTML parser and the HTML text engine with the rule
// file, the item store and the download list of one conversion: parses HTML
// into three data blocks and makes HTML from the engine's state.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/html_data_block.h"

namespace mavo::ovmavo {

class CHtmlDownloadList;
class CHtmlItemStore;
class CTextStore;
class HtmlDocumentHost;
class HtmlLibraryCalls;
struct HtmlImportItem;

// Initialize's answers.
inline constexpr int kHtmlNoRuleFile = 0;
inline constexpr int kHtmlStarted = 1;
inline constexpr int kHtmlLibraryMissing = 4;

// ParseForImport's answers.
inline constexpr int kHtmlImportFailed = 0;
inline constexpr int kHtmlImportParsed = 1;
inline constexpr int kHtmlImportNotHtml = 2;
inline constexpr int kHtmlImportNoText = 3;
inline constexpr int kHtmlImportTypeUnknown = 5;

// Item kinds of an import.
namespace html_import_item {
inline constexpr std::int32_t kTable = 3;
inline constexpr std::int32_t kMark = 4;
inline constexpr std::int32_t kNote = 5;
inline constexpr std::int32_t kRule = 6;
inline constexpr std::int32_t kImage = 7;
inline constexpr std::int32_t kKeptMarkup = 8;
inline constexpr std::int32_t kApplet = 9;
inline constexpr std::int32_t kPlugIn = 10;
inline constexpr std::int32_t kMarquee = 11;
inline constexpr std::int32_t kMapImage = 12;
inline constexpr std::int32_t kScript = 14;
inline constexpr std::int32_t kStyle = 15;
}  // namespace html_import_item

class CHtmlConversion {
 public:
  CHtmlConversion();
  ~CHtmlConversion();
  CHtmlConversion(const CHtmlConversion&) = delete;
  CHtmlConversion& operator=(const CHtmlConversion&) = delete;

  // 1 started; 0 no rule file setting (or memory); 4 a library does not start.
  [[nodiscard]] int Initialize(HtmlDocumentHost& host);
  void Terminate();

  [[nodiscard]] int ParseHtml(const char16_t* text, HtmlDataBlock& b1, HtmlDataBlock& b2, HtmlDataBlock& b3);
  // 1 without hold data, else the engine's answer to the held blocks.
  [[nodiscard]] int SetupFromHoldData();
  // A whole document, or only the body; out is malloc'd (the caller frees).
  [[nodiscard]] int MakeHtml(const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                             std::int32_t& outLength);
  [[nodiscard]] int MakePartHtml(const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                                 std::int32_t& outLength);

  // The import of the HTML text in the main text store: 0 failed, 1 parsed,
  // 2 not HTML, 3 no text, 5 the type check failed.
  [[nodiscard]] int ParseForImport();
  [[nodiscard]] int BuildDocument();
  [[nodiscard]] int DownloadResources();
  void EndImport();
  // The page's characters per line, text width and text height.
  [[nodiscard]] std::int32_t CharactersPerLine() const { return charactersPerLine_; }
  [[nodiscard]] std::int32_t TextWidth() const { return textWidth_; }
  [[nodiscard]] std::int32_t TextHeight() const { return textHeight_; }
  [[nodiscard]] const std::u16string& BaseLocation() const { return baseLocation_; }

  // The engine restarted: 0 when it gives no handle.
  [[nodiscard]] int RestartEngine();
  [[nodiscard]] std::intptr_t Engine() const { return engine_; }
  [[nodiscard]] std::intptr_t Parser() const { return parser_; }
  [[nodiscard]] HtmlLibraryCalls& Calls() const { return *calls_; }
  [[nodiscard]] HtmlDocumentHost& Host() const { return *host_; }
  [[nodiscard]] CHtmlItemStore* Items() const { return items_.get(); }
  [[nodiscard]] CHtmlDownloadList* Downloads() const { return downloads_.get(); }

 private:
  [[nodiscard]] int Make(bool whole, const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                         std::int32_t& outLength);

  HtmlDocumentHost* host_ = nullptr;
  HtmlLibraryCalls* calls_ = nullptr;
  std::intptr_t parser_ = 0;
  std::intptr_t engine_ = 0;
  std::unique_ptr<CHtmlItemStore> items_;
  std::unique_ptr<CHtmlDownloadList> downloads_;
  std::u16string baseLocation_;

  // ---- Import ----
  [[nodiscard]] int ImportProperties();
  [[nodiscard]] int ImportSolids();
  [[nodiscard]] int ImportParagraphs();
  [[nodiscard]] int ImportCharAttrs();
  [[nodiscard]] int ImportHyperlinks();
  [[nodiscard]] int ImportTables();
  [[nodiscard]] int ConvertTables();
  [[nodiscard]] int BuildObjects();
  [[nodiscard]] int RemovePlaceholders();
  [[nodiscard]] int BuildObject(std::int32_t kind, const std::vector<std::uint8_t>& item, std::int32_t position);
  // Pictures, movies, plug-ins and applets (kinds 7, 9, 10, 12) as
  // embedded controls in frames anchored at position, registered for the
  // fetch of their files; 1, or 0 when the control or its frame cannot be
  // made. A marquee likewise, without a file.
  [[nodiscard]] int BuildControl(std::int32_t position, const HtmlImportItem& item, std::int32_t kind);
  [[nodiscard]] int BuildMarquee(std::int32_t position, const HtmlImportItem& item);
  // The control of the frame given its fetched file (local, empty when
  // none was fetched) and sized.
  void SetUpControl(std::int32_t frame, const std::vector<std::uint8_t>& use, const std::u16string& local);
  // The grid positions of the ruled-line cell the main text's position
  // stands in; 0 outside one.
  [[nodiscard]] std::int32_t CellWidthBefore(std::int32_t position) const;
  // The placeholder for item (kind, key) at position: 1 when its 18 units went in.
  [[nodiscard]] int InsertPlaceholderFor(std::int32_t kind, std::int32_t key, std::int32_t position);
  // A link address resolved against the document's base location with its
  // own base and made relative to it.
  [[nodiscard]] std::u16string ImportAddress(const std::u16string& address, const std::u16string& base, bool always);

  CTextStore* text_ = nullptr;
  std::int32_t charactersPerLine_ = 0;
  std::int32_t textWidth_ = 0;
  std::int32_t textHeight_ = 0;
  // Tag data the import took from the engine, freed at its end.
  std::vector<std::uint32_t> importTagData_;
};

}  // namespace mavo::ovmavo
