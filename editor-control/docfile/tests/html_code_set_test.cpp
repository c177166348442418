// The code set an HTML file is read in: its mark, the charset its head
// declares as pages write it, what Load asks for, or detection.

#include "editor-control/docfile/html_code_set.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mavo::ovmavo {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST(HtmlCodeSet, TheMetaCharsetIsFoundInEachFormPagesWrite) {
  struct Case {
    const char* page;
    const char* charset;
  };
  const Case cases[] = {
      {"<html><head><meta charset=\"utf-8\"></head>", "utf-8"},
      {"<HTML><HEAD><META CHARSET=UTF-8>", "UTF-8"},
      {"<meta charset='Shift_JIS'/>", "Shift_JIS"},
      {"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=euc-jp\">", "euc-jp"},
      {"<META CONTENT=\"text/html;charset=windows-31j\" HTTP-EQUIV=\"content-type\">", "windows-31j"},
      {"<meta content=\"text/html; charset = 'iso-2022-jp' \" http-equiv=Content-Type>", "iso-2022-jp"},
      // Not a declaration: a comment, another element, a Content-Type without http-equiv.
      {"<!-- <meta charset=\"euc-jp\"> --><meta charset=\"utf-8\">", "utf-8"},
      {"<metadata charset=\"euc-jp\"><p>", ""},
      {"<meta name=\"description\" content=\"charset=euc-jp\">", ""},
      {"<html><body>no head</body></html>", ""},
      {"<!-- open comment <meta charset=utf-8>", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMetaCharset(Bytes(c.page)), c.charset) << c.page;
}

TEST(HtmlCodeSet, OnlyTheHeadOfALongPageIsRead) {
  std::string page = "<html><head><title>t</title>" + std::string(5000, ' ') + "<meta charset=\"utf-8\">";
  EXPECT_EQ(FindMetaCharset(Bytes(page)), "");
  page = "<html><head><meta charset=\"utf-8\">" + std::string(100000, 'x');
  EXPECT_EQ(FindMetaCharset(Bytes(page)), "utf-8");
}

TEST(HtmlCodeSet, TheMarkThenTheDeclarationThenTheRequestThenDetectionDecide) {
  struct Case {
    std::string bytes;
    std::optional<std::u16string> requested;
    const char16_t* set;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF<meta charset=\"euc-jp\">", std::nullopt, u"UTF-8"},
      {std::string("\xFF\xFE<\0h\0", 6), std::nullopt, u"Unicode"},
      {"<meta charset=\"UTF-8\">", u"EUC-JP", u"UTF-8"},
      {"<meta charset=\"x-sjis\">", std::nullopt, u"ShiftJIS"},
      {"<meta charset=\"Windows-31J\">", std::nullopt, u"ShiftJIS"},
      {"<meta charset=\"euc-jp\">", u"UTF-8", u"euc-jp"},
      // A name no converter knows, and UTF-16 declared in bytes without a mark, are passed over.
      {"<meta charset=\"no-such-set\">", u"EUC-JP", u"EUC-JP"},
      {"<meta charset=\"utf-16\">", std::nullopt, u"Through"},
      {"<p>plain</p>", std::nullopt, u"Through"},
      {"<p>plain</p>", u"NOCONVERT", u"Through"},
  };
  for (const Case& c : cases) EXPECT_EQ(HtmlLoadCodeSet(Bytes(c.bytes), c.requested), c.set) << c.bytes;
}

}  // namespace
}  // namespace mavo::ovmavo
