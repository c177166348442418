// The HTML text engine and parser as the converter reaches them: loaded by
// file name, every call by name with machine words, ranges that follow the
// caller's edits, and the markup made from them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/makers/html_parser.h"
#include "platform/makers/html_records.h"
#include "platform/makers/maker_library.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

// Drives the HTML engine and parser libraries through name lookup alone, passing every argument as
// a machine word. The fixture loads both images, starts one engine and writes a rule file for the
// parsers. Tests put styles, links and solids over unit ranges in that engine; HteMakeHTML then
// turns the caller's text into three blocks, and the parser joins them into a document or makes
// the body alone. The engine keeps the ranges but gets the text anew with each make, so every edit
// of the text must be reported to it. Pointers cross as integers, so what they point to must
// outlive the call.
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

class HtmlLibraries : public ::testing::Test {
 protected:
  void SetUp() override {
    engineLib_ = LoadMakerLibrary("/program/ovhte32.dll");
    parserLib_ = LoadMakerLibrary("/program/ovhp.dll");
    ASSERT_NE(engineLib_, 0u);
    ASSERT_NE(parserLib_, 0u);
    engine_ = Call("HteInitialize", {});
    ASSERT_NE(engine_, 0);
    // The process id keeps test processes that run at the same time off each other's rule file;
    // tests within one process reuse the name, since TearDown removes the file.
    rule_ = (std::filesystem::temp_directory_path() / ("mavo_rule_" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(WriteHtmlRuleFile(rule_));
  }
  void TearDown() override {
    // The engine ends before its library is freed, because HteTerminate is itself looked up in
    // that library.
    EXPECT_EQ(Call("HteTerminate", {engine_}), 1);
    EXPECT_TRUE(FreeMakerLibrary(engineLib_));
    EXPECT_TRUE(FreeMakerLibrary(parserLib_));
    std::filesystem::remove(rule_);
  }
  // Looks a name up in the engine library first and in the parser library only when that fails. An
  // unknown name fails the test and yields 0 instead of calling through null.
  std::intptr_t Call(const char* name, std::initializer_list<std::intptr_t> args) {
    MakerFunction fn = GetMakerFunction(engineLib_, name);
    if (!fn) fn = GetMakerFunction(parserLib_, name);
    EXPECT_NE(fn, nullptr) << name;
    return fn ? fn(args.begin(), args.size()) : 0;
  }
  // Gives a parser that is ready to work, since it refuses to make or read anything before a rule
  // file is accepted. The caller ends it with HP_TerminateParser.
  std::intptr_t Parser() {
    const std::intptr_t parser = Call("HP_InitializeParser", {});
    const std::u16string path = Utf8ToUtf16(rule_);
    EXPECT_EQ(Call("HP_SetRuleFile", {parser, W(path.c_str())}), 1);
    return parser;
  }
  // The body the engine makes of text, as UTF-8 with unit 1 shown as '~'.
  std::string Body(const std::u16string& text) {
    HtmlDataBlock b1, b2, b3;
    EXPECT_EQ(Call("HteMakeHTML", {engine_, W(text.c_str()), static_cast<std::intptr_t>(text.size()), 0, W(&b1),
                                   W(&b2), W(&b3)}),
              1);
    // The length counts UTF-16 units, and the string is built from it rather than from a
    // terminating zero. The copy is taken before the blocks, which belong to the caller, are
    // freed.
    std::u16string body(b3.data, static_cast<std::size_t>(b3.length));
    for (char16_t& c : body) {
      if (c == 1) c = u'~';
    }
    std::free(b1.data);
    std::free(b2.data);
    std::free(b3.data);
    return Utf16ToUtf8(body);
  }

  MakerLibraryHandle engineLib_ = 0, parserLib_ = 0;
  std::intptr_t engine_ = 0;
  std::string rule_;
};

// Every process that registers the control writes the rule file again, while
// a converter in another process may be starting its parser on it: the
// parser never finds it empty or half written.
TEST_F(HtmlLibraries, AParserNeverReadsTheRuleFileHalfWrittenWhileItIsWrittenAgain) {
  // The child only writes the file and leaves through _exit, so neither TearDown nor the test
  // framework's reporting runs a second time in the copied process.
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    for (int i = 0; i < 4000; ++i) static_cast<void>(WriteHtmlRuleFile(rule_));
    ::_exit(0);
  }
  const std::u16string path = Utf8ToUtf16(rule_);
  int refused = 0;
  for (int i = 0; i < 4000; ++i) {
    const std::intptr_t parser = Call("HP_InitializeParser", {});
    // Refusals are counted, not asserted, so that the loop always runs on to the waitpid below.
    if (Call("HP_SetRuleFile", {parser, W(path.c_str())}) != 1) ++refused;
    static_cast<void>(Call("HP_TerminateParser", {parser}));
  }
  int status = 0;
  // Waiting for the writer also keeps it from putting the rule file back after TearDown has
  // removed it.
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  EXPECT_EQ(refused, 0);
}

TEST_F(HtmlLibraries, ParagraphsRunsAndLinksBecomeClosedMarkupWithEscapedText) {
  const std::u16string text = u"Title\nA<b & c\n";
  HtmlParaRecord h1;
  h1.kind = html_para::kH1;
  HtmlParaRecord p;
  p.alignment = html_para::kCentre;
  HtmlCharFlags bold;
  bold.flag[kHtmlBold] = 1;
  // Ranges include their last unit: 0 to 5 is "Title" with its line end, and 6 to 13 is the second
  // line with its own.
  ASSERT_EQ(Call("HteSetParaStyle", {engine_, 0, 5, W(&h1)}), 1);
  ASSERT_EQ(Call("HteSetParaStyle", {engine_, 6, 13, W(&p)}), 1);
  ASSERT_EQ(Call("HteSetCharStyle", {engine_, 7, 8, W(&bold)}), 1);
  // The link on 8 to 10 shares the b with the bold run on 7 to 8. To keep the tags nested, the
  // bold is closed before the link opens and opened again inside it. The second string follows the
  // address after a '#'.
  ASSERT_EQ(Call("HteSetHyperLink", {engine_, 8, 10, W(u"http://x/?a=1&b=\"2\""), W(u"top")}), 1);
  // Colours come as 0x00BBGGRR and go out red first.
  ASSERT_EQ(Call("HteSetCharColor", {engine_, 12, 12, 0x00332211}), 1);
  EXPECT_EQ(Body(text),
            "<H1>Title</H1>\n"
            "<P ALIGN=\"center\">A<B>&lt;</B><A HREF=\"http://x/?a=1&amp;b=&quot;2&quot;#top\"><B>b</B> &amp;</A> "
            "<FONT COLOR=\"#112233\">c</FONT></P>\n");
}

TEST_F(HtmlLibraries, RangesFollowInsertionsAndDeletionsOfTheCallersText) {
  HtmlCharFlags italic;
  italic.flag[kHtmlItalic] = 1;
  ASSERT_EQ(Call("HteSetCharStyle", {engine_, 2, 3, W(&italic)}), 1);  // "cd" of "abcdef"
  // Two units put in before the run move it from 2..3 to 4..5. The deletion at 7 lies behind it
  // and changes nothing, and the unit inserted at 5 falls inside and stretches it to 4..6.
  ASSERT_EQ(Call("HteInsertText", {engine_, 0, 2, 1}), 1);             // "XYabcdef"
  Call("HteDeleteText", {engine_, 7, 1});                              // "XYabcde"
  ASSERT_EQ(Call("HteInsertText", {engine_, 5, 1, 1}), 1);             // inside: "XYabc-de"
  EXPECT_EQ(Body(u"XYabc-de"), "<P>XYab<I>c-d</I>e</P>\n");
  Call("HteDeleteText", {engine_, 3, 4});  // "XYae": the run is gone
  EXPECT_EQ(Body(u"XYae"), "<P>XYae</P>\n");
}

TEST_F(HtmlLibraries, SolidsAndMarkupRangesStandWhereTheyWereAdded) {
  HtmlLineBreakSolid br;
  HtmlRuleSolid rule;
  // This colour goes out in the order it is written, as #FF8000, unlike character colours, whose
  // lowest byte is red.
  rule.colour = 0x00FF8000;
  HtmlAnchorSolid anchor;
  anchor.name = u"m\"1";
  HtmlBlockSolid script;
  script.attributes = u"LANGUAGE=\"x\"";
  script.content = u"go();";
  ASSERT_EQ(Call("HteAddSolid", {engine_, 1, br.type, W(&br)}), 1);
  // Added after the solid at 1 but made before it: position decides the order in the markup, not
  // the order of the calls.
  ASSERT_EQ(Call("HteAddSolid", {engine_, 0, anchor.type, W(&anchor)}), 1);
  // A unit in such a range goes out as unit 1, here the x at 3, while the unmarked \x10 before it
  // passes as it is.
  ASSERT_EQ(Call("HteSetNonCharRange", {engine_, 3, 3}), 1);
  ASSERT_EQ(Call("HteAddSolid", {engine_, 3, script.type, W(&script)}), 1);
  // A record whose type is not the one given is refused.
  EXPECT_EQ(Call("HteAddSolid", {engine_, 2, html_solid::kRule, W(&br)}), 0);
  ASSERT_EQ(Call("HteAddSolid", {engine_, 5, rule.type, W(&rule)}), 1);
  ASSERT_EQ(Call("HteSetNonCharRange", {engine_, 5, 5}), 1);
  EXPECT_EQ(Body(u"ab\x10x\n\x15\n"),
            "<P><A NAME=\"m&quot;1\"></A>a<BR>b\x10<SCRIPT LANGUAGE=\"x\">go();</SCRIPT>~</P>\n"
            "<HR WIDTH=\"100%\" SIZE=\"1\" COLOR=\"#FF8000\">~\n");
}

// A block takes no paragraph tag: its units are made as any others, while
// an embedded tag (28, its kind, its length in two units) passes whole.
TEST_F(HtmlLibraries, ABlockPlaceholderRangeMakesItsUnitsAndPassesEmbeddedTagsWhole) {
  HtmlParaRecord block;
  block.kind = html_para::kBlockPlaceholder;
  // The length is 5, low unit first, and counts the four leading units as well as the x.
  const std::u16string tag{u'\x1C', u'\x07', u'\x05', u'\0', u'x'};
  ASSERT_EQ(Call("HteSetParaStyle", {engine_, 2, 8, W(&block)}), 1);
  // The explicit size 5 is needed because the tag holds a zero, which would otherwise end the
  // string.
  EXPECT_EQ(Body(u"a\n<" + tag + u">"), "<P>a</P>\n&lt;" + std::string("\x1C\x07\x05\0x", 5) + "&gt;\n");
}

TEST_F(HtmlLibraries, TheDocumentDeclaresTheCharsetOfItsCodeAndCarriesItsHead) {
  const std::intptr_t parser = Parser();
  Call("HteSetCharSet", {engine_, html_charset::kEuc});
  Call("HteSetTitleText", {engine_, W(u"T<1>")});
  Call("HteSetBackColor", {engine_, 0x000000FF});
  HtmlDataBlock b1, b2, b3;
  const std::u16string text = u"x";
  ASSERT_EQ(Call("HteMakeHTML", {engine_, W(text.c_str()), 1, 0, W(&b1), W(&b2), W(&b3)}), 1);
  char16_t* out = nullptr;
  std::int32_t length = 0;
  ASSERT_EQ(Call("HP_MakeHtmlEx", {parser, W(&b1), W(&b2), W(&b3), W(&out), W(&length)}), 1);
  const std::string html = Utf16ToUtf8(std::u16string(out, static_cast<std::size_t>(length)));
  // The parser's result is the caller's to free, and must be freed here because out is reused for
  // the part made below.
  std::free(out);
  EXPECT_NE(html.find("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=EUC-JP\">"), std::string::npos)
      << html;
  EXPECT_NE(html.find("<TITLE>T&lt;1&gt;</TITLE>"), std::string::npos) << html;
  EXPECT_NE(html.find("<BODY BGCOLOR=\"#FF0000\">\n<P>x</P>\n</BODY>\n</HTML>\n"), std::string::npos) << html;
  ASSERT_EQ(Call("HP_MakePartHtml", {parser, W(&b3), W(&out), W(&length)}), 1);
  EXPECT_EQ(Utf16ToUtf8(std::u16string(out, static_cast<std::size_t>(length))), "<P>x</P>\n");
  std::free(out);
  // Making the document leaves the blocks with the caller; b3 is read a second time above, so they
  // are freed only now.
  for (HtmlDataBlock* b : {&b1, &b2, &b3}) std::free(b->data);
  EXPECT_EQ(Call("HP_TerminateParser", {parser}), 1);
}

TEST_F(HtmlLibraries, AParserWithoutAReadableRuleFileMakesNothing) {
  const std::intptr_t parser = Call("HP_InitializeParser", {});
  ASSERT_NE(parser, 0);
  // Starting a parser needs no rule file, but after this refusal making, checking and parsing all
  // answer 0. Ending it still succeeds.
  EXPECT_EQ(Call("HP_SetRuleFile", {parser, W(u"/no/such/rule")}), 0);
  HtmlDataBlock b3;
  char16_t* out = nullptr;
  std::int32_t length = 0;
  EXPECT_EQ(Call("HP_MakePartHtml", {parser, W(&b3), W(&out), W(&length)}), 0);
  std::int32_t kind = 0;
  EXPECT_EQ(Call("HP_CheckHtmlType", {parser, W(u"<html>"), W(&kind)}), 0);
  EXPECT_EQ(Call("HP_ParseHtml", {parser, W(u"<html>")}), 0);
  EXPECT_EQ(Call("HP_TerminateParser", {parser}), 1);
}

}  // namespace
}  // namespace mavo::platform
