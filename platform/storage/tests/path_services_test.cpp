// Paths and URLs split, joined, resolved and related as the HTML converter
// asks the storage library to.

#include <gtest/gtest.h>

#include "platform/storage/path_services.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Converts to UTF-8 so that results compare with narrow literals and failures print as readable
// text.
std::string U8(const std::u16string& s) { return Utf16ToUtf8(s); }

TEST(PathServices, SplitGivesSchemeFolderNameAndExtensionThatJoinBack) {
  struct Case {
    const char16_t* path;
    const char* parts;  // scheme|folder|name|extension
  } cases[] = {
      {u"/home/u/a.b.html", "|/home/u/|a.b|.html"},
      {u"http://host/dir/x.gif?q=1/2.3", "http:|//host/dir/|x|.gif?q=1/2.3"},
      {u"file:///tmp/.hidden", "file:|///tmp/|.hidden|"},
      {u"name", "||name|"},
  };
  // The last dot of the file name starts the extension, so "a.b.html" gives "a.b" and ".html". A
  // leading dot belongs to the name, and a "/" or "." inside a query cuts nothing: "?q=1/2.3"
  // stays with ".gif".
  for (const Case& c : cases) {
    PathParts p;
    ASSERT_TRUE(SplitPath(c.path, p)) << U8(c.path);
    EXPECT_EQ(U8(p.scheme + u"|" + p.folder + u"|" + p.name + u"|" + p.extension), c.parts);
    EXPECT_EQ(JoinPath(p), c.path);
  }
  PathParts none;
  EXPECT_FALSE(SplitPath(u"", none));
}

// Each component but the last keeps the "/" that ends it, the root first.
TEST(PathServices, ComponentsKeepTheirSeparatorsAndJoinBack) {
  struct Case {
    const char16_t* path;
    const char* components;  // joined by '|'
  } cases[] = {
      {u"/home/u/a.txt", "/|home/|u/|a.txt"},
      {u"/home/u/", "/|home/|u/"},
      {u"http://host/dir/x.gif", "http://host/|dir/|x.gif"},
      {u"file:///tmp/x", "file:///|tmp/|x"},
      {u"rel/名前.txt", "rel/|名前.txt"},
      {u"/", "/"},
  };
  // For a URL the scheme and host together form the root component. A path ending in "/" yields no
  // empty component after it.
  for (const Case& c : cases) {
    const std::vector<std::u16string> parts = PathComponents(c.path);
    std::u16string shown, joined;
    for (const std::u16string& p : parts) {
      shown += (shown.empty() ? u"" : u"|") + p;
      joined += p;
    }
    EXPECT_EQ(U8(shown), c.components);
    EXPECT_EQ(joined, c.path);
  }
  EXPECT_TRUE(PathComponents(u"").empty());
  EXPECT_TRUE(HasUrlScheme(u"http://h/x"));
  // A colon that comes after a "/" does not make what precedes it a scheme.
  EXPECT_FALSE(HasUrlScheme(u"/home/u/http:x"));
}

TEST(PathServices, CombineResolvesAgainstTheBasesFolder) {
  struct Case {
    const char16_t* base;
    const char16_t* reference;
    const char* expected;
  } cases[] = {
      {u"http://h/a/b/c.html", u"../x.gif", "http://h/a/x.gif"},
      {u"http://h/a/b/c.html", u"../../../../x.gif", "http://h/x.gif"},
      {u"http://h/a/c.html#f", u"/root.gif", "http://h/root.gif"},
      {u"http://h/a/c.html", u"ftp://o/y", "ftp://o/y"},
      {u"/home/u/doc.html", u"img/./p.gif", "/home/u/img/p.gif"},
      {u"/home/u/doc.html", u"#top", "/home/u/doc.html#top"},
  };
  for (const Case& c : cases) {
    std::u16string out;
    ASSERT_TRUE(CombineUrl(8, c.base, c.reference, out));
    EXPECT_EQ(U8(out), c.expected) << U8(c.base) << " + " << U8(c.reference);
  }
}

TEST(PathServices, RelativePathsClimbOutOfTheBasesFolderAndRefuseOtherHosts) {
  std::u16string out;
  ASSERT_TRUE(MakeRelativePath(8, u"/home/u/site/index.html", u"/home/u/site/img/a.gif", out));
  EXPECT_EQ(U8(out), "img/a.gif");
  // The base's file name is no step. From "/home/u/site/", two steps up leave "site" and "u" and
  // reach "/home/", from where "v/a.gif" leads on.
  ASSERT_TRUE(MakeRelativePath(8, u"/home/u/site/index.html", u"/home/v/a.gif", out));
  EXPECT_EQ(U8(out), "../../v/a.gif");
  ASSERT_TRUE(MakeRelativePath(8, u"http://h/d/i.html", u"http://h/d/p.html", out));
  EXPECT_EQ(U8(out), "p.html");
  // The folders match, so the refusal is owed to the differing host alone.
  EXPECT_FALSE(MakeRelativePath(8, u"http://h/d/i.html", u"http://g/d/p.html", out));
}

}  // namespace
}  // namespace mavo::platform
