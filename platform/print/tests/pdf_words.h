#pragma once
// The words pdftotext finds on a printed file, with their boxes in points and
// the sheet each stands on, for tests that check where text was printed.

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mavo::platform::testing {

struct PdfWord {
  std::string text;  // UTF-8, as pdftotext writes it
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  int sheet = 0;  // 0-based
};

// Empty when pdftotext is missing or fails; its listing is removed unless kept.
// sheets, when given, receives the number of sheets, those without words too.
inline std::vector<PdfWord> ReadPdfWords(const std::filesystem::path& pdf, int* sheets = nullptr,
                                         bool keepListing = false) {
  if (sheets) *sheets = 0;
  const std::string listing = pdf.string() + ".html";
  std::vector<PdfWord> words;
  if (std::system(("pdftotext -bbox '" + pdf.string() + "' '" + listing + "'").c_str()) != 0) return words;
  std::string text;
  {
    std::ifstream in(listing, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  if (!keepListing) std::filesystem::remove(listing);
  // <page ...> <word xMin="..." yMin="..." xMax="..." yMax="...">text</word> ... </page>
  const auto number = [&](std::size_t from, std::size_t end, const char* name) {
    const std::size_t at = text.find(name, from);
    return at == std::string::npos || at > end ? 0.0 : std::atof(text.c_str() + at + std::strlen(name));
  };
  int sheet = -1;
  std::size_t nextPage = text.find("<page ");
  for (std::size_t at = text.find("<word "); at != std::string::npos; at = text.find("<word ", at + 1)) {
    while (nextPage != std::string::npos && nextPage < at) {
      ++sheet;
      nextPage = text.find("<page ", nextPage + 1);
    }
    const std::size_t open = text.find('>', at);
    const std::size_t close = text.find("</word>", at);
    if (open == std::string::npos || close == std::string::npos) break;
    words.push_back({text.substr(open + 1, close - open - 1), number(at, open, "xMin=\""), number(at, open, "yMin=\""),
                     number(at, open, "xMax=\""), number(at, open, "yMax=\""), sheet < 0 ? 0 : sheet});
  }
  if (sheets) {
    for (std::size_t at = text.find("<page "); at != std::string::npos; at = text.find("<page ", at + 1)) ++*sheets;
  }
  return words;
}

}  // namespace mavo::platform::testing
