// RTF written by another program: the office suite's headless converter turns
// a Japanese text into RTF, and the import gives every character back. Skipped
// where the office suite is not installed.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "editor-control/converters/rtf_export.h"
#include "editor-control/converters/tests/rtf_export_fixture.h"
#include "editor-control/converters/tests/rtf_import_fixture.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::filesystem::path FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / program;
    if (!folder.empty() && std::filesystem::exists(candidate)) return candidate;
  }
  return {};
}

// A profile of the run's own: runs side by side (the test shards) would
// otherwise share the user's profile, and a second instance refuses to start.
std::string OwnProfile(const std::filesystem::path& folder) {
  return "'-env:UserInstallation=file://" + (folder / "profile").string() + "'";
}

TEST(RtfFromTheOfficeSuite, JapaneseTextComesBackWhole) {
  const std::filesystem::path soffice = FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  platform::TempSettingsHome home;
  const std::filesystem::path folder = std::filesystem::path(home.folder()) / "office";
  std::filesystem::create_directories(folder);
  const std::u16string lines[] = {u"吾輩は猫である。名前はまだ無い。", u"ｶﾀｶﾅ、ひらがな、English 123 ＡＢＣ",
                                  u"「括弧」と記号：①②③ ～ ‐ ￥ ＼"};
  std::ofstream text(folder / "in.txt", std::ios::binary);
  for (const std::u16string& line : lines) text << platform::Utf16ToUtf8(line) << "\n";
  text.close();
  const std::string command = "'" + soffice.string() + "' " + OwnProfile(folder) +
                              " --headless \"--infilter=Text (encoded):UTF8\" " +
                              "--convert-to rtf --outdir '" + folder.string() + "' '" + (folder / "in.txt").string() +
                              "' > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream rtf(folder / "in.rtf", std::ios::binary);
  ASSERT_TRUE(rtf);
  const std::string bytes((std::istreambuf_iterator<char>(rtf)), std::istreambuf_iterator<char>());
  auto source = rtf_test::StreamOf(bytes);
  auto storage = rtf_test::NewStorage();
  ASSERT_EQ(ImportRtf(*source, *storage), 1);
  auto imported = rtf_test::LoadText(*storage);
  ASSERT_TRUE(imported);
  std::u16string got = rtf_test::VisibleText(*imported);
  std::u16string want;
  for (const std::u16string& line : lines) want += line + u"\n";
  // Line ends are the suite's paragraphs; the characters between them must be the same.
  std::erase(got, u'\n');
  std::erase(want, u'\n');
  EXPECT_EQ(got, want);
}

// Our RTF read by the office suite: Japanese text with a bold run, a ruby
// (its base text, which the field's result carries) and a page break comes
// out as the same text.
TEST(RtfToTheOfficeSuite, ItReadsOurTextBack) {
  const std::filesystem::path soffice = FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  platform::TempSettingsHome home;
  const std::filesystem::path folder = std::filesystem::path(home.folder()) / "office";
  std::filesystem::create_directories(folder);
  rtf_test::Imported doc(
      "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}\\f0 "
      "\\'93\\'fa\\'96\\'7b{\\b \\'8c\\'ea}\\par "
      "{\\field{\\*\\fldinst eq \\\\o\\\\ad(\\\\s\\\\up(\\'82\\'a9\\'82\\'c8),\\'8a\\'bf\\'8e\\'9a)}"
      "{\\fldrslt }}\\page end\\par}");
  ASSERT_EQ(doc.written, 1);
  std::string rtf = rtf_test::ExportedRtf(*doc.storage);
  std::ofstream(folder / "ours.rtf", std::ios::binary) << rtf;
  const std::string command = "cd '" + folder.string() + "' && '" + soffice.string() + "' " + OwnProfile(folder) +
                              " --headless --convert-to \"txt:Text (encoded):UTF8\" ours.rtf > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream txt(folder / "ours.txt", std::ios::binary);
  ASSERT_TRUE(txt);
  std::string text((std::istreambuf_iterator<char>(txt)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::erase(text, '\r');
  EXPECT_EQ(text, platform::Utf16ToUtf8(u"日本語\n漢字\nend\n")) << rtf;
}

// A table among them: the suite reads each of our cells, in order, between
// the text before and after; our import reads the same RTF back as a table
// with the ruby still an element.
TEST(RtfToTheOfficeSuite, ItReadsOurTableBetweenTheText) {
  const std::filesystem::path soffice = FindOnPath("soffice");
  if (soffice.empty()) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  platform::TempSettingsHome home;
  const std::filesystem::path folder = std::filesystem::path(home.folder()) / "office";
  std::filesystem::create_directories(folder);
  const std::string box = "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
  rtf_test::Imported doc(
      "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0\\fmodern\\fcharset128 Mincho;}}\\f0 "
      "{\\b \\'93\\'fa\\'96\\'7b}\\par "
      "\\trowd" + box + "\\cellx3000" + box + "\\cellx6000\\pard\\intbl \\'8c\\'ea\\cell "
      "{\\field{\\*\\fldinst eq \\\\o\\\\ad(\\\\s\\\\up(\\'82\\'a9\\'82\\'c8),\\'8a\\'bf\\'8e\\'9a)}{\\fldrslt }}"
      "\\cell\\row\\pard\\page end\\par}");
  ASSERT_EQ(doc.written, 1);
  std::string rtf = rtf_test::ExportedRtf(*doc.storage);
  ASSERT_NE(rtf.find("\\trowd"), std::string::npos) << rtf;
  std::ofstream(folder / "table.rtf", std::ios::binary) << rtf;
  const std::string command = "cd '" + folder.string() + "' && '" + soffice.string() + "' " + OwnProfile(folder) +
                              " --headless --convert-to \"txt:Text (encoded):UTF8\" table.rtf > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream txt(folder / "table.txt", std::ios::binary);
  ASSERT_TRUE(txt);
  std::string text((std::istreambuf_iterator<char>(txt)), std::istreambuf_iterator<char>());
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::erase(text, '\r');
  EXPECT_EQ(text, platform::Utf16ToUtf8(u"日本\n語\n漢字\nend\n")) << rtf;

  rtf.pop_back();  // the clipboard's closing byte
  rtf_test::Imported back(rtf);
  ASSERT_EQ(back.written, 1);
  EXPECT_TRUE(back.builder.ResultFlags() & CRtfDocumentBuilder::kWroteTable) << rtf;
  const std::uint32_t bold = (back.AttrOf(u'日').flags >> 26) & 3;
  EXPECT_TRUE(bold == 1 || bold == 2) << "the bold run is bold again";
  const std::u16string units = rtf_test::AllUnits(*back.text);
  const std::u16string ruby = {tag::kOpen, 0};
  const std::size_t element = units.find(ruby);
  ASSERT_NE(element, std::u16string::npos) << "the ruby is an element again";
  EXPECT_EQ(units[element + 4], 5);
}

// The shape of the suite's output, written out: ignorable destinations, a
// page-description table, words this import does not know, and Japanese as
// \u with one fallback byte each.
TEST(RtfFromTheOfficeSuite, ItsShapeOfRtfImportsWhole) {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff4\\adeflang1025\n"
      "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\froman\\fprq2\\fcharset2 Symbol;}"
      "{\\f4\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}"
      "{\\f5\\fnil\\fprq2\\fcharset128 IPAMincho;}}\n"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
      "{\\stylesheet{\\s0\\snext0\\dbch\\af5\\langfe1041\\dbch\\af5\\afs24\\alang1081\\loch\\f4\\fs24\\lang1033 Normal;}\n"
      "{\\*\\cs15\\snext15 Numbering Symbols;}}{\\*\\generator LibreOffice/7.4$Linux_X86_64}"
      "{\\info{\\creatim\\yr2024\\mo1\\dy2\\hr3\\min4}{\\revtim\\yr2024\\mo1\\dy2\\hr3\\min4}}\\deftab709\n"
      "\\hyphauto1\\viewscale100\n"
      "{\\*\\pgdsctbl\n{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134"
      "\\margtsxn1134\\margbsxn1134\\pgdscnxt0 Default Page Style;}}\n"
      "\\formshade{\\*\\pgdscno0}\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\\sectd"
      "\\sbknone\\sectunlocked1\\pgndec\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134"
      "\\margbsxn1134\\ftnbj\\ftnstart1\\ftnrstcont\\ftnnar\\aenddoc\\aftnrstcont\\aftnstart1\\aftnnrlc\\htmautsp\n"
      "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\ql\\widctlpar\\hyphpar0\\ltrpar\\cf0\\dbch\\af5"
      "\\langfe1041\\loch\\f4\\fs24\\lang1033{\\loch\\hich\\af5\\dbch\\af5\\rtlch \\ltrch\\loch"
      "\\u21566\\'3f\\u36649\\'3f\\u12399\\'3f\\u29483\\'3f}\n"
      "\\par \\pard\\plain \\s0\\ql{\\rtlch \\ltrch\\loch English 123 \\u65313\\'3f}\n"
      "\\par }";
  auto source = rtf_test::StreamOf(rtf);
  auto storage = rtf_test::NewStorage();
  ASSERT_EQ(ImportRtf(*source, *storage), 1);
  auto imported = rtf_test::LoadText(*storage);
  ASSERT_TRUE(imported);
  EXPECT_EQ(rtf_test::VisibleText(*imported), u"吾輩は猫\nEnglish 123 Ａ\n");
  // The page is the document's own, so no page style is needed.
  EXPECT_FALSE(rtf_test::HasStream(*storage, u"PageLayoutStyle"));
}

}  // namespace
}  // namespace mavo::ovmavo
