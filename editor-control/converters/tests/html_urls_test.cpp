// Links and file names of the HTML converter, its settings, and the files it
// moves: relative links, escapes, fresh names, and fetches that stay inside
// the HTML file's folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "editor-control/converters/html_download_list.h"
#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/url_path_helper.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/tests/temp_settings_home.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::string U8(const std::u16string& s) { return platform::Utf16ToUtf8(s); }
std::u16string U16(const std::string& s) { return platform::Utf8ToUtf16(s); }

// A short link needs the same scheme and host on both sides; otherwise the whole address is
// written. From /home/u/site/ to /home/u/img/a.gif the way is one folder up, then img. A local
// target seen from an http page becomes a file address. The user name of an ftp address plays no
// part in the comparison and is not written, and a fragment is dropped while the query stays.
TEST(UrlPathHelper, RelativeLinksByTheKindsOfTargetAndBase) {
  struct Case {
    const char16_t* target;
    const char16_t* base;
    const char* expected;
  } cases[] = {
      {u"http://www.example.com/docs/page.html", u"http://www.example.com/docs/index.html", "page.html"},
      {u"http://www.example.com/docs/page.html", u"http://other.example.com/docs/index.html",
       "http://www.example.com/docs/page.html"},
      {u"/home/u/site/my file.gif", u"/home/u/site/index.html", "my%20file.gif"},
      {u"/home/u/img/a.gif", u"file:///home/u/site/index.html", "../img/a.gif"},
      {u"/home/u/a.gif", u"http://h/index.html", "file:///home/u/a.gif"},
      {u"ftp://me@h/pub/a.gif", u"http://h/index.html", "ftp://h/pub/a.gif"},
      {u"ftp://me@h/pub/a.gif", u"ftp://you@h/pub/i.html", "a.gif"},
      {u"http://h/d/p.html?x=1#frag", u"http://h/d/i.html", "p.html?x=1"},
  };
  for (const Case& c : cases) {
    std::u16string out;
    ASSERT_EQ(CUrlPathHelper::MakeRelativeUrl(c.target, c.base, out), 1);
    EXPECT_EQ(U8(out), c.expected) << U8(c.target) << " from " << U8(c.base);
  }
}

TEST(UrlPathHelper, DotPrefixesEscapesAndSchemeKinds) {
  // A run of n dots means n - 1 folders up, so five dots become four "../" steps and two dots stay
  // one.
  EXPECT_EQ(U8(CUrlPathHelper::NormalizeDotPrefix(u"...../a.gif")), "../../../../a.gif");
  EXPECT_EQ(U8(CUrlPathHelper::NormalizeDotPrefix(u"../a.gif")), "../a.gif");
  std::u16string out;
  // The page lies in /1/2/3/4/5/, and four steps up leave /1/. The base's own name and fragment
  // drop out first.
  ASSERT_EQ(CUrlPathHelper::ResolveUrl(u"...../a.gif", u"http://h/1/2/3/4/5/i.html#x", u"", out), 1);
  EXPECT_EQ(U8(out), "http://h/1/a.gif");
  std::u16string text = CUrlPathHelper::EscapeControlChars(u"a b\tc%");
  EXPECT_EQ(U8(text), "a%20b%09c%");
  // The escape left the lone percent sign as it was, so the text now reads a%20b%09c%%41%2. Going
  // back, %20 and %09 are turned into characters, while %41 is a letter and %2 is cut short, so
  // both stay.
  text += u"%41%2";
  CUrlPathHelper::UnescapeControlChars(text);
  EXPECT_EQ(U8(text), "a b\tc%%41%2") << "only what the escape writes comes back";
  // The scheme is recognised whatever its case. A path without a scheme is local, but an empty
  // text has no kind at all.
  EXPECT_EQ(CUrlPathHelper::GetSchemeKind(u"FILE:///x"), url_kind::kFile);
  EXPECT_EQ(CUrlPathHelper::GetSchemeKind(u"ftp://x/"), url_kind::kFtp);
  EXPECT_EQ(CUrlPathHelper::GetSchemeKind(u"http://x/"), url_kind::kHttp);
  EXPECT_EQ(CUrlPathHelper::GetSchemeKind(u"/x"), url_kind::kLocal);
  EXPECT_EQ(CUrlPathHelper::GetSchemeKind(u""), url_kind::kUnsplittable);
}

TEST(UrlPathHelper, ImageNamesTakeTheNextCountOrAFreshNameWhenOneExists) {
  std::set<std::u16string> existing = {u"/dl/0000ABCD.GIF", u"/dl/pic.gif", u"/dl/pic_2.gif"};
  // The caller supplies the test for existing files, so the names can be checked without touching
  // the disk.
  const auto exists = [&](const std::u16string& p) { return existing.count(p) != 0; };
  std::u16string out;
  // The address ends in a query and offers no usable file name, so the name is the count in eight
  // hex digits. 0000ABCD.GIF exists, so the count goes on to ABCE.
  ASSERT_EQ(CUrlPathHelper::MakeImageFileName(u"/dl", u"http://h/cgi?img=1", out, 0xABCD, exists), 1);
  EXPECT_EQ(U8(out), "/dl/0000ABCE.GIF");
  // A name from the address is kept and numbered from _2 upward when taken: pic.gif and pic_2.gif
  // exist, so _3 is free. The slash at the end of the folder is not doubled.
  ASSERT_EQ(CUrlPathHelper::MakeImageFileName(u"/dl/", u"http://h/a/pic.gif", out, 0, exists), 1);
  EXPECT_EQ(U8(out), "/dl/pic_3.gif");
  // The escape is undone for the disk: %20 becomes a real space in the file name.
  ASSERT_EQ(CUrlPathHelper::MakeImageFileName(u"/dl", u"http://h/my%20new.gif", out, 0, exists), 1);
  EXPECT_EQ(U8(out), "/dl/my new.gif");
  ASSERT_EQ(CUrlPathHelper::MakeFigureFileName(u"/web/page.html", u"/web/img", 3, out), 1);
  EXPECT_EQ(U8(out), "/web/img/page_fig3.gif");
}

TEST(UrlPathHelper, LinksKeepTheSchemesTheExportDoesNotResolve) {
  // A result of 0 leaves the output untouched, so the caller can go on with the link as it was
  // written. Only http is resolved here, not https.
  for (const char16_t* kept : {u"mailto:a@b", u"MAILTO:a@b", u"https://h/", u"news:x", u""}) {
    std::u16string out = u"unchanged";
    EXPECT_EQ(ConvertHtmlLink(kept, out), 0) << U8(kept);
    EXPECT_EQ(out, u"unchanged");
  }
  std::u16string out;
  ASSERT_EQ(ConvertHtmlLink(u"http://h/a b.html", out), 1);
  EXPECT_EQ(U8(out), "http://h/a%20b.html");
  EXPECT_EQ(ConvertHtmlLink(u"/no/such/file.html", out), 0) << "a local file that does not open";
  const std::filesystem::path here = std::filesystem::temp_directory_path();
  // The folder for temporary files serves as a local path that exists, which is what the
  // conversion asks for before it writes a file address.
  ASSERT_EQ(ConvertHtmlLink(U16(here.string()), out), 1);
  EXPECT_EQ(U8(out), "file://" + here.string());
}

// GoogleTest builds a new fixture for each test, so every test gets its own settings home; the
// first check for a missing key relies on that.
class HtmlSettingsTest : public ::testing::Test {
 protected:
  // An ASSERT in a helper leaves only the helper, and the test itself goes on. The key is created
  // before each write because the first write finds none.
  void Set(const std::string& name, const std::string& value) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetString(name, value), platform::ERROR_SUCCESS);
  }
  void SetDword(const std::string& name, std::uint32_t value) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::LocalMachine, kHtmlSettingsKey, key),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword(name, value), platform::ERROR_SUCCESS);
  }
  platform::TempSettingsHome home_;
};

TEST_F(HtmlSettingsTest, StringsMustBeStringsThatFitTheReadBufferAndTheCallers) {
  std::u16string out;
  EXPECT_EQ(ReadHtmlSettingString(kHtmlRuleValue, out, kHtmlRulePathBytes), 0) << "no key";
  Set("RULE", "/lib/ovhp.rul");
  ASSERT_EQ(ReadHtmlSettingString(kHtmlRuleValue, out, kHtmlRulePathBytes), 1);
  EXPECT_EQ(U8(out), "/lib/ovhp.rul");
  // The limit counts bytes of UTF-16 with the closing zero: 309 characters take (309 + 1) * 2 =
  // 620 bytes and fit, while 310 take 622 and do not.
  Set("RULE", std::string(309, 'r'));
  EXPECT_EQ(ReadHtmlSettingString(kHtmlRuleValue, out, kHtmlRulePathBytes), 1);
  Set("RULE", std::string(310, 'r'));
  EXPECT_EQ(ReadHtmlSettingString(kHtmlRuleValue, out, kHtmlRulePathBytes), 0) << "past 620 bytes";
  // The caller's limit is set far too high to matter, so only the size of the read itself can
  // refuse this value.
  Set("DOWNLOADFOLDER", std::string(1024, 'd'));
  EXPECT_EQ(ReadHtmlSettingString(kHtmlDownloadFolderValue, out, 1 << 20), 0) << "past the 1024-byte read";
  // This replaces the string under the same name by a number, so the type is what fails and not
  // the lookup.
  SetDword("RULE", 5);
  EXPECT_EQ(ReadHtmlSettingString(kHtmlRuleValue, out, kHtmlRulePathBytes), 0) << "not a string";
  std::uint32_t method = 0;
  EXPECT_EQ(ReadHtmlSettingDword(kHtmlDownloadMethodValue, method), 0);
  SetDword("DOWNLOADMETHOD", 1);
  ASSERT_EQ(ReadHtmlSettingDword(kHtmlDownloadMethodValue, method), 1);
  EXPECT_EQ(method, 1u);
}

class HtmlDownloads : public HtmlSettingsTest {
 protected:
  void SetUp() override {
    root_ = std::filesystem::path(home_.folder()) / "web";
    std::filesystem::create_directories(root_ / "site" / "img");
    std::filesystem::create_directories(root_ / "downloads");
    std::ofstream(root_ / "site" / "img" / "a.gif") << "GIF-A";
    // This file lies beside the site folder and not in it, for the fetches that have to be
    // refused.
    std::ofstream(root_ / "secret.key") << "PRIVATE";
    Set("DOWNLOADFOLDER", (root_ / "downloads").string());
    // The page itself is never created; its path alone tells the list which folder files may come
    // from.
    list_.SetHtmlFile(U16((root_ / "site" / "page.html").string()));
  }
  std::filesystem::path root_;
  CHtmlDownloadList list_;
};

// An entry is told apart by its kind and address together. The first two uses share entry 0 in the
// order they came, and the same address under kind 4 gets an entry of its own.
TEST_F(HtmlDownloads, OneAddressIsOneEntryWithAUseForEachObject) {
  list_.AddImportUse(0, {1}, 10, u"http://h/a.gif", false);
  list_.AddImportUse(0, {2}, 20, u"http://h/a.gif", false);
  list_.AddImportUse(0, {3}, 30, u"http://h/b.gif", false);
  list_.AddImportUse(4, {}, 40, u"http://h/a.gif", false);
  ASSERT_EQ(list_.Count(), 3);
  EXPECT_EQ(list_.GetEntry(0).uses.size(), 2u);
  EXPECT_EQ(list_.GetEntry(0).uses[1].value, 20);
  EXPECT_EQ(list_.GetEntry(2).kind, 4);
}

TEST_F(HtmlDownloads, FilesInTheHtmlFilesFolderAreFetchedUnderFreshNamesAndOthersKeepTheirAddress) {
  // The five addresses all differ as text, so they become entries 0 to 4 in this order, and the
  // indices below rely on it.
  list_.AddImportUse(0, {}, 1, U16((root_ / "site" / "img" / "a.gif").string()), false);
  list_.AddImportUse(0, {}, 2, U16("file://" + (root_ / "site" / "img" / "a.gif").string() + "#x"), false);
  list_.AddImportUse(0, {}, 3, U16((root_ / "secret.key").string()), false);
  // As text this path begins with the site folder, so it is refused only if ".." is resolved
  // before the folders are compared.
  list_.AddImportUse(0, {}, 4, U16((root_ / "site" / ".." / "secret.key").string()), false);
  list_.AddImportUse(0, {}, 5, u"http://h/a.gif", false);
  // The name has to be taken before the fetch runs, so that the fetch must choose a_2.gif.
  std::ofstream(root_ / "downloads" / "a.gif") << "OLD";
  ASSERT_EQ(list_.Fetch(0), 1);
  EXPECT_EQ(U8(list_.GetEntry(0).second), (root_ / "downloads" / "a_2.gif").string());
  std::ifstream kept(root_ / "downloads" / "a.gif");
  std::string old;
  kept >> old;
  EXPECT_EQ(old, "OLD") << "an earlier download is not overwritten";
  EXPECT_EQ(list_.Fetch(2), 0) << "a file outside the HTML file's folder";
  EXPECT_EQ(list_.Fetch(3), 0) << "\"..\" does not lead out";
  EXPECT_EQ(list_.Fetch(4), 0) << "no network transfer";
  EXPECT_FALSE(std::filesystem::exists(root_ / "downloads" / "secret.key"));
  // The second name is filled only by a fetch that succeeds, so an entry that was refused can be
  // told by its being empty.
  EXPECT_TRUE(list_.GetEntry(2).second.empty());
}

}  // namespace
}  // namespace mavo::ovmavo
