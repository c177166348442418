#include "platform/makers/html_parser.h"

#include "platform/makers/html_records.h"
#include "platform/makers/maker_handles.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

constexpr char kParserLibraryName[] = "ovhp.dll";
// The first line of a rule file this parser reads.
constexpr char kRuleSignature[] = "MAVO HTML RULES 1";
constexpr char16_t kDocumentStart[] =
    u"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<HTML>\n<HEAD>\n";

struct Parser {
  bool ruled = false;
};

MakerHandles<Parser>& Parsers() {
  static MakerHandles<Parser> parsers;
  return parsers;
}

Parser* Find(std::intptr_t handle) { return Parsers().Find(handle); }

std::u16string BlockText(std::intptr_t word) {
  const auto* b = reinterpret_cast<const HtmlDataBlock*>(word);
  return b && b->data && b->length > 0 ? std::u16string(b->data, static_cast<std::size_t>(b->length)) : std::u16string();
}

// (out text, out length): a malloc'd terminated copy.
bool HandOut(const std::u16string& text, std::intptr_t outText, std::intptr_t outLength) {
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
  if (!in || !std::getline(in, first) || first != kRuleSignature) return 0;
  p->ruled = true;
  return 1;
}

std::intptr_t DeleteContents(const std::intptr_t*, std::size_t) { return 0; }

// (parser, head, frame, body, out text, out length)
std::intptr_t MakeHtmlEx(const std::intptr_t* a, std::size_t) {
  const Parser* p = Find(a[0]);
  if (!p || !p->ruled) return 0;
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
};

constexpr MakerLibraryImage kImage{kParserLibraryName, kExports};

}  // namespace

const MakerLibraryImage& HtmlParserImage() { return kImage; }

bool WriteHtmlRuleFile(const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << kRuleSignature << "\n";
  return static_cast<bool>(out.flush());
}

}  // namespace mavo::platform
