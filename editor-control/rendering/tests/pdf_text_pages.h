#pragma once
// The pages of a printed PDF's text (as pdftotext writes it, a form feed
// after each page) without blanks and line ends, so tests compare what a page
// shows whatever its layout.

#include <algorithm>
#include <string>
#include <vector>

namespace mavo::ovmavo::testing {

inline std::vector<std::string> PdfTextPages(std::string text) {
  std::erase(text, ' ');
  std::erase(text, '\n');
  std::vector<std::string> pages;
  std::size_t from = 0;
  for (std::size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', from)) {
    pages.push_back(text.substr(from, feed - from));
    from = feed + 1;
  }
  if (from < text.size()) pages.push_back(text.substr(from));
  return pages;
}

}  // namespace mavo::ovmavo::testing
