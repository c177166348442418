/*
 * Turns HTML text into blocks and blocks back into HTML, through a table of exported functions
 * that take their arguments as an array of machine words and return 0 on failure. Parser state
 * lives behind handles. A rule file must be accepted before text can be checked, parsed or made.
 * Reading then goes in order: parse, choose a block, fetch it. Making takes the caller's blocks
 * and joins them, without using the parsed document. WriteHtmlRuleFile writes the signature line
 * that SetRuleFile looks for.
 */
#include "platform/makers/html_parser.h"

#include "platform/makers/html_markup_reader.h"
#include "platform/makers/html_records.h"
#include "platform/makers/maker_handles.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

constexpr char kParserLibraryName[] = "ovhp.dll";
// The first line of a rule file this parser reads.
constexpr char kRuleSignature[] = "MAVO HTML RULES 1";
constexpr char16_t kDocumentStart[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n";

// ruled opens the checking, parsing and making calls. block is 0 until ChangeBlock picks one, and
// GetHtmlData refuses while it is 0. parsed is shared with the tag data, so a document given out
// outlives the parser's own reference.
struct Parser {
  bool ruled = false;
  std::shared_ptr<const HtmlParsedDocument> parsed;
  std::int32_t block = 0;
};

MakerHandles<Parser>& Parsers() {
  static MakerHandles<Parser> parsers;
  return parsers;
}

Parser* Find(std::intptr_t handle) { return Parsers().Find(handle); }

// A null block, null data or a length of 0 or less gives empty text, so a caller may leave out any
// block it does not have.
std::u16string BlockText(std::intptr_t word) {
  const auto* b = reinterpret_cast<const HtmlDataBlock*>(word);
  return b && b->data && b->length > 0 ? std::u16string(b->data, static_cast<std::size_t>(b->length)) : std::u16string();
}

// (out text, out length): a malloc'd terminated copy.
bool HandOut(const std::u16string& text, std::intptr_t outText, std::intptr_t outLength) {
  // The outputs are written only once the copy exists, so they stay untouched on failure. The
  // length leaves out the terminator.
  auto** out = reinterpret_cast<char16_t**>(outText);
  auto* length = reinterpret_cast<std::int32_t*>(outLength);
  if (!out || !length) return false;
  char16_t* data = MallocCopy(text);
  if (!data) return false;
  *out = data;
  *length = static_cast<std::int32_t>(text.size());
  return true;
}

std::intptr_t InitializeParser(const std::intptr_t*, std::size_t) { return Parsers().Open(); }

std::intptr_t TerminateParser(const std::intptr_t* a, std::size_t) { return Parsers().Close(a[0]) ? 1 : 0; }

std::intptr_t SetRuleFile(const std::intptr_t* a, std::size_t) {
  Parser* p = Find(a[0]);
  const auto* path = reinterpret_cast<const char16_t*>(a[1]);
  if (!p || !path) return 0;
  std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
  std::string first;
  // The file is opened in binary and getline drops only the line feed, so a first line ending in a
  // carriage return as well does not match. Later lines are not read.
  if (!in || !std::getline(in, first) || first != kRuleSignature) return 0;
  p->ruled = true;
  return 1;
}

std::intptr_t DeleteContents(const std::intptr_t* a, std::size_t) {
  Parser* p = Find(a[0]);
  if (!p) return 0;
  // The rule state stays, so the parser can read another text without a new SetRuleFile.
  p->parsed.reset();
  p->block = 0;
  return 1;
}

// (parser, text, out kind): kind 1 HTML, 2 not.
std::intptr_t CheckHtmlType(const std::intptr_t* a, std::size_t) {
  const Parser* p = Find(a[0]);
  const auto* text = reinterpret_cast<const char16_t*>(a[1]);
  auto* kind = reinterpret_cast<std::int32_t*>(a[2]);
  if (!p || !p->ruled || !text || !kind) return 0;
  *kind = LooksLikeHtml(text) ? 1 : 2;
  return 1;
}

// (parser, text)
std::intptr_t ParseHtml(const std::intptr_t* a, std::size_t) {
  Parser* p = Find(a[0]);
  const auto* text = reinterpret_cast<const char16_t*>(a[1]);
  if (!p || !p->ruled || !text) return 0;
  // A new document replaces the old one instead of changing it, as tag data may still share the
  // old.
  p->parsed = std::make_shared<const HtmlParsedDocument>(ReadHtmlMarkup(text));
  // The choice belongs to the former document: ChangeBlock must be called again before
  // GetHtmlData.
  p->block = 0;
  return 1;
}

std::intptr_t ChangeBlock(const std::intptr_t* a, std::size_t) {
  Parser* p = Find(a[0]);
  if (!p || !p->parsed) return 0;
  if (a[1] != kHtmlHeadBlock && a[1] != kHtmlFrameBlock && a[1] != kHtmlBodyBlock) return 0;
  p->block = static_cast<std::int32_t>(a[1]);
  return 1;
}

// (parser, out block): the head's kept markup, the body's kept attributes,
// or the body's text with the parsed document as its first tag data.
std::intptr_t GetHtmlData(const std::intptr_t* a, std::size_t) {
  const Parser* p = Find(a[0]);
  auto* out = reinterpret_cast<HtmlDataBlock*>(a[1]);
  if (!p || !p->parsed || !out || p->block == 0) return 0;
  *out = HtmlDataBlock{};
  const std::u16string& text = p->block == kHtmlHeadBlock    ? p->parsed->head
                               : p->block == kHtmlFrameBlock ? p->parsed->frame
                                                             : p->parsed->text;
  // An empty block still succeeds, with null data and length 0.
  if (!text.empty()) {
    out->data = MallocCopy(text);
    if (!out->data) return 0;
    out->length = static_cast<std::int32_t>(text.size());
  }
  // The handle holds a reference to the document until FreeHtmlTagData, even after DeleteContents
  // or another parse.
  if (p->block == kHtmlBodyBlock) out->tagData[0] = KeepHtmlTagData(p->parsed);
  return 1;
}

// (parser, head, frame, body, out text, out length)
std::intptr_t MakeHtmlEx(const std::intptr_t* a, std::size_t) {
  const Parser* p = Find(a[0]);
  if (!p || !p->ruled) return 0;
  // The frame text follows the BODY tag's name directly, so attributes must bring their own
  // leading space. The head block lands inside the HEAD that kDocumentStart opens.
  const std::u16string text = kDocumentStart + BlockText(a[1]) + u"</HEAD>\n<BODY" + BlockText(a[2]) + u">\n" +
                              BlockText(a[3]) + u"</BODY>\n</HTML>\n";
  return HandOut(text, a[4], a[5]) ? 1 : 0;
}

// (parser, body, out text, out length)
std::intptr_t MakePartHtml(const std::intptr_t* a, std::size_t) {
  const Parser* p = Find(a[0]);
  if (!p || !p->ruled) return 0;
  return HandOut(BlockText(a[1]), a[2], a[3]) ? 1 : 0;
}

constexpr MakerExport kExports[] = {
    {"HP_InitializeParser", &InitializeParser}, {"HP_TerminateParser", &TerminateParser},
    {"HP_SetRuleFile", &SetRuleFile},           {"HP_DeleteContents", &DeleteContents},
    {"HP_MakeHtmlEx", &MakeHtmlEx},             {"HP_MakePartHtml", &MakePartHtml},
    {"HP_CheckHtmlType", &CheckHtmlType},       {"HP_ParseHtml", &ParseHtml},
    {"HP_ChangeBlock", &ChangeBlock},           {"HP_GetHtmlData", &GetHtmlData},
};

constexpr MakerLibraryImage kImage{kParserLibraryName, kExports};

}  // namespace

const MakerLibraryImage& HtmlParserImage() { return kImage; }

bool WriteHtmlRuleFile(const std::string& path) {
  // Written aside and renamed over the file, so a parser starting in another
  // process while this one registers never reads it half written.
  const std::string aside = path + "." + std::to_string(::getpid()) + ".tmp";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << kRuleSignature << "\n";
    // Flushing brings out a failed open or write before the rename, so a bad file never replaces a
    // good one.
    if (!out.flush()) {
      out.close();
      std::error_code ignored;
      std::filesystem::remove(aside, ignored);
      return false;
    }
  }
  std::error_code ec;
  // The side file sits in the same directory: "ovhp.rul" in process 412 goes through
  // "ovhp.rul.412.tmp". The stream's scope has ended, so the file is closed by now.
  std::filesystem::rename(aside, path, ec);
  if (!ec) return true;
  std::error_code ignored;
  std::filesystem::remove(aside, ignored);
  return false;
}

}  // namespace mavo::platform
