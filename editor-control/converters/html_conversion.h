#pragma once
// One instance of the HTML parser and the HTML text engine with the rule
// file, the item store and the download list of one conversion: parses HTML
// into three data blocks and makes HTML from the engine's state.

#include <cstdint>
#include <memory>
#include <string>

#include "editor-control/converters/html_data_block.h"

namespace mavo::ovmavo {

class CHtmlDownloadList;
class CHtmlItemStore;
class HtmlDocumentHost;
class HtmlLibraryCalls;

// Initialize's answers.
inline constexpr int kHtmlNoRuleFile = 0;
inline constexpr int kHtmlStarted = 1;
inline constexpr int kHtmlLibraryMissing = 4;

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
};

}  // namespace mavo::ovmavo
