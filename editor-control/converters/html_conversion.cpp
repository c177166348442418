/*
 * Drives an HTML parser and a document engine through named library calls that the host supplies.
 * Initialize comes first and starts both. ParseHtml carries HTML from the parser to the engine as
 * three data blocks, and Make goes the other way, from the engine's blocks to text built by the
 * parser. The handles parser_ and engine_ are shared by these steps, with 0 meaning not started,
 * and Terminate ends both.
 */
#include "editor-control/converters/html_conversion.h"

#include <new>

#include "editor-control/converters/html_document_host.h"
#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_hold_data.h"
#include "editor-control/converters/html_item_store.h"
#include "editor-control/converters/html_library_calls.h"
#include "editor-control/converters/html_settings.h"

namespace mavo::ovmavo {

CHtmlConversion::CHtmlConversion() = default;

// Terminate still calls through calls_, so the host's libraries must outlive this object once
// Initialize has run.
CHtmlConversion::~CHtmlConversion() { Terminate(); }

// A failure partway undoes nothing here; whatever had started keeps its handle until Terminate
// ends it.
int CHtmlConversion::Initialize(HtmlDocumentHost& host) {
  host_ = &host;
  calls_ = &host.HtmlLibraries();
  try {
    items_ = std::make_unique<CHtmlItemStore>();
    downloads_ = std::make_unique<CHtmlDownloadList>();
  } catch (const std::bad_alloc&) {
    // Lack of memory gives the same answer as a missing rule file, so the caller cannot tell the
    // two apart.
    return kHtmlNoRuleFile;
  }
  std::u16string rule;
  if (ReadHtmlSettingString(kHtmlRuleValue, rule, kHtmlRulePathBytes) != 1) return kHtmlNoRuleFile;
  parser_ = calls_->Call("HP_InitializeParser", {});
  // The rule file is set only on a parser that started, and either failure gives the same answer.
  if (parser_ == 0 || calls_->Call("HP_SetRuleFile", {parser_, Word(rule.c_str())}) == 0) return kHtmlLibraryMissing;
  engine_ = calls_->Call("HteInitialize", {});
  return engine_ == 0 ? kHtmlLibraryMissing : kHtmlStarted;
}

void CHtmlConversion::Terminate() {
  if (items_) items_->Clear();
  items_.reset();
  downloads_.reset();
  baseLocation_.clear();
  if (!calls_) return;
  // the libraries' answers to their ends change nothing here
  if (parser_ != 0) static_cast<void>(calls_->Call("HP_TerminateParser", {parser_}));
  if (engine_ != 0) static_cast<void>(calls_->Call("HteTerminate", {engine_}));  // its answer to its end changes nothing
  // Zeroing the handles keeps a second Terminate, such as the destructor's, from ending them
  // twice.
  parser_ = 0;
  engine_ = 0;
}

int CHtmlConversion::ParseHtml(const char16_t* text, HtmlDataBlock& b1, HtmlDataBlock& b2, HtmlDataBlock& b3) {
  if (!calls_) return 0;
  int result = 0;
  // HP_ChangeBlock picks the block that the next HP_GetHtmlData reads, so each pair must stay
  // together and in this order. The first call that answers 0 stops the chain, and the engine is
  // then not set up.
  if (calls_->Call("HP_ParseHtml", {parser_, Word(text)}) != 0 &&
      calls_->Call("HP_ChangeBlock", {parser_, platform::kHtmlHeadBlock}) != 0 &&
      calls_->Call("HP_GetHtmlData", {parser_, Word(&b1)}) != 0 &&
      calls_->Call("HP_ChangeBlock", {parser_, platform::kHtmlFrameBlock}) != 0 &&
      calls_->Call("HP_GetHtmlData", {parser_, Word(&b2)}) != 0 &&
      calls_->Call("HP_ChangeBlock", {parser_, platform::kHtmlBodyBlock}) != 0 &&
      calls_->Call("HP_GetHtmlData", {parser_, Word(&b3)}) != 0) {
    result = calls_->Call("HteSetupDocument", {engine_, 1, Word(&b1), Word(&b2), Word(&b3)}) != 0 ? 1 : 0;
  }
  // Runs whether or not the chain came through, so that one parse leaves no contents behind for
  // the next.
  static_cast<void>(calls_->Call("HP_DeleteContents", {parser_}));  // answers nothing
  return result;
}

// Having no hold data counts as success and leaves the engine alone. Initialize sets host_ and
// calls_ together, so once hold data is found calls_ is set too.
int CHtmlConversion::SetupFromHoldData() {
  const CHtmlHoldData* hold = host_ ? host_->HtmlHoldData() : nullptr;
  if (!hold) return 1;
  HtmlDataBlock c1, c2, c3;
  static_cast<void>(hold->Load(c1, c2, c3));  // always 1
  return calls_->Call("HteSetupDocument", {engine_, 1, Word(&c1), Word(&c2), Word(&c3)}) != 0 ? 1 : 0;
}

// Only the engine is replaced; the parser and its rule file stay. The new engine gets no document
// here, which is left to ParseHtml or SetupFromHoldData.
int CHtmlConversion::RestartEngine() {
  if (!calls_) return 0;
  if (engine_ != 0) static_cast<void>(calls_->Call("HteTerminate", {engine_}));  // a fresh one follows
  engine_ = calls_->Call("HteInitialize", {});
  return engine_ != 0 ? 1 : 0;
}

int CHtmlConversion::Make(bool whole, const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                          std::int32_t& outLength) {
  if (!calls_ || !host_) return 0;
  HtmlDataBlock b1, b2, b3;
  // the setter answers nothing
  if (whole) static_cast<void>(calls_->Call("HteSetCharSet", {engine_, GetDocumentCharset(*host_)}));
  const std::intptr_t pixels = width != 0 ? host_->HtmlScreenPixels(width) : 0;
  // From here a failed engine call leaves the caller with null and 0; the early return above
  // leaves both as they came.
  out = nullptr;
  outLength = 0;
  int made = 0;
  if (calls_->Call("HteMakeHTML", {engine_, Word(text), length, pixels, Word(&b1), Word(&b2), Word(&b3)}) != 0) {
    // A whole page is built from all three blocks, a part from the third alone, the one ParseHtml
    // fills from the body.
    made = whole ? calls_->Call("HP_MakeHtmlEx", {parser_, Word(&b1), Word(&b2), Word(&b3), Word(&out), Word(&outLength)})
                 : calls_->Call("HP_MakePartHtml", {parser_, Word(&b3), Word(&out), Word(&outLength)});
  }
  // The blocks are released on failure as well, and only after the parser has built its text from
  // them.
  ReleaseDataBlock(*calls_, b1);
  ReleaseDataBlock(*calls_, b2);
  ReleaseDataBlock(*calls_, b3);
  return made != 0 ? 1 : 0;
}

int CHtmlConversion::MakeHtml(const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                              std::int32_t& outLength) {
  return Make(true, text, length, width, out, outLength);
}

int CHtmlConversion::MakePartHtml(const char16_t* text, std::int32_t length, std::int32_t width, char16_t*& out,
                                  std::int32_t& outLength) {
  return Make(false, text, length, width, out, outLength);
}

}  // namespace mavo::ovmavo
