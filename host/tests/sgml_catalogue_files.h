#pragma once
// The SGML database's catalogue file as the tests write and read it: the
// eight header strings, then the records' strings, each UTF-16LE with its NUL.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "sgml-library/database/tests/catalogue_test_support.h"

namespace mavo::host::testing {

// A catalogue of one database whose records' strings follow its header.
inline void WriteCatalogueRecords(const std::filesystem::path& file, const std::vector<std::u16string>& records) {
  std::vector<std::u16string> strings = {u"OVSGMLDB", u"1", u"0", u"", u"", u"", u"", u"AAAAAAAA"};
  strings.insert(strings.end(), records.begin(), records.end());
  const std::vector<std::uint8_t> bytes = sgml::testing::CatalogueBytes(strings);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The catalogue's strings after its header, joined by '|'.
inline std::string CatalogueRecords(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::u16string text;
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    text += static_cast<char16_t>(static_cast<unsigned char>(b[i]) | (static_cast<unsigned char>(b[i + 1]) << 8));
  }
  std::vector<std::u16string> strings;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find(u'\0', pos);
    strings.push_back(text.substr(pos, end == std::u16string::npos ? std::u16string::npos : end - pos));
    if (end == std::u16string::npos) break;
    pos = end + 1;
  }
  std::string out;
  for (std::size_t i = 8; i < strings.size(); ++i) out += (i > 8 ? "|" : "") + platform::Utf16ToUtf8(strings[i]);
  return out;
}

}  // namespace mavo::host::testing
