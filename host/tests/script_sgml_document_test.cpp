// An SGML document edited from a macro: prepared with its DSF and DTD,
// loaded into tag elements, formatted, saved back in the library's own form
// (Shift-JIS or UTF-16 as it came), verified, with the user's questions
// answered in message boxes.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/tests/page_setup_arguments.h"
#include "host/tests/sgml_script_fixture.h"
#include "platform/com/class_registry.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

constexpr char16_t kDocBookDtd[] =
    u"<!ELEMENT book - - (title, para+)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA|em|b|i|br|blk)*>\n"
    u"<!ELEMENT (em|b|blk) - - (#PCDATA)>\n"
    u"<!ELEMENT i - - (#PCDATA|b)*>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST para id ID #IMPLIED kind (a|b) a>\n"
    u"<!ENTITY co \"株式会社\">\n";

constexpr char16_t kDocBookDsf[] =
    u"# 本\r\n"
    u"Name = \"本\"\r\n"
    u"DTD = book\r\n"
    u"DTDFile = book.dtd\r\n"
    u"Alias(title) = \"題名\"\r\n"
    u"Form(blk) = 段落 + サイズ(12)\r\n"
    u"Form(em) = サイズ(100)\r\n";

// The preparation's flags: a document, a DSF and a DTD are given.
constexpr int kGiven = 0x10000 | 0x20000 | 0x40000;
constexpr int kSilent = 0x8;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Utf16Le(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
  return out;
}

// The outside parser's judgement of a saved document with its DTD beside
// it, where that parser is installed (without it nothing is checked): its
// complaints, empty when it takes the document.
std::string OutsideParserComplaints(const std::string& path, bool utf16 = false) {
  if (std::system("command -v onsgmls >/dev/null 2>&1") != 0) return "";
  std::filesystem::path file(path);
  if (utf16) {
    // Its DTD is in the ANSI code page: the parser reads both alike.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::u16string text;
    const std::string b = bytes.str();
    for (std::size_t i = 2; i + 1 < b.size(); i += 2) {
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8));
    }
    file.replace_extension(".ansi.sgm");
    std::ofstream(file, std::ios::binary) << platform::UnicodeToAnsi(text);
  }
  const std::string command = "cd '" + file.parent_path().string() +
                              "' && SP_CHARSET_FIXED=YES SP_ENCODING=sjis onsgmls -s '" + file.filename().string() +
                              "' 2>&1";
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    if (pclose(p) != 0 && out.empty()) out = "failed";
  }
  return out;
}

class ScriptSgmlDocument : public testing::SgmlScriptTest {
 protected:
  std::string Run(const std::string& script) { return ScriptOutputTest::Run(script, "=sgml document"); }
  void SetUp() override {
    SgmlScriptTest::SetUp();
    dtd_ = WriteText("book.dtd", kDocBookDtd);
    dsf_ = WriteText("book.dsf", kDocBookDsf);
  }
  std::string WriteBytes(const char* name, const std::string& bytes) {
    const std::string path = (std::filesystem::path(Folder()) / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Prepares the document with the book's DSF and DTD, silently.
  std::string Prepare(const std::string& doc, int flags = kGiven | kSilent) {
    return "local doc = Control.Document\n"
           "local sgml = doc.SGML\n"
           "local prepared = sgml:PreLoadEx2('" + doc + "', '" + dsf_ + "', '" + dtd_ + "', '', " +
           std::to_string(flags) + ")\n";
  }
  std::string dtd_, dsf_;
};

// A document the user wrote is read into tag elements and saved in the
// library's own form: attributes as name="value", entity references kept,
// a comment as a comment, CR LF line ends, the declaration with the subset
// regenerated; the paragraph-level element stands on lines of its own. Read
// again and saved again, that form comes back byte for byte: in Shift-JIS for
// an ANSI document, as UTF-16 with its mark for one that had a mark.
TEST_F(ScriptSgmlDocument, ASavedDocumentComesBackByteForByte) {
  const std::u16string source =
      u"\r\n\r\n<!DOCTYPE book SYSTEM \"book.dtd\">\r\n"
      u"<book><title>本の題</title><para id=p1 kind=b>一行目\r\n二行目 &co; と <em>強調</em>"
      u"<blk>段</blk>後<br>末</para><!-- 注記 --></book>\r\n";
  const std::u16string saved =
      u"<!DOCTYPE book SYSTEM \"book.dtd\"\r\n[\r\n]>\r\n"
      u"<book><title>本の題</title><para id=\"p1\" kind=\"b\">一行目\r\n二行目 &co; と <em>強調</em>\r\n"
      u"<blk>段</blk>\r\n後<br>末</para>\r\n<!-- 注記 -->\r\n</book>";
  for (bool utf16 : {false, true}) {
    const std::string doc = WriteText("doc.sgm", source, utf16);
    const std::string first = Run(Prepare(doc) +
                                  "out('prepared', prepared, doc.SGMLMode, sgml.ErrorCount)\n"
                                  "out('save', sgml:Save())\n");
    EXPECT_EQ(first, "prepared\t0\t2\t0\nsave\t0\n") << utf16;
    const std::string bytes = Bytes(doc);
    const std::string expected =
        utf16 ? std::string("\xFF\xFE") + Utf16Le(saved) : platform::UnicodeToAnsi(saved) + "\n";
    EXPECT_EQ(bytes, expected) << utf16;
    const std::string second = Run(Prepare(doc) + "out('again', prepared, sgml.ErrorCount, sgml:Save())\n");
    EXPECT_EQ(second, "again\t0\t0\t0\n") << utf16;
    EXPECT_EQ(Bytes(doc), bytes) << utf16;
    EXPECT_EQ(OutsideParserComplaints(doc, utf16), "") << utf16;
  }
}

// The characters that are markup are written as references whether or not
// the DSF names the document; a DSF replacement for one comes first. A
// double quote is a reference only for a document the DSF does not name.
TEST_F(ScriptSgmlDocument, MarkupCharactersInTheTextStayText) {
  struct Case {
    const char16_t* dsf;
    const char* title;
  };
  const Case cases[] = {
      {u"Name = \"本\"\r\nDTD = book\r\n", "a&lt;b &amp; \"c\" &gt;"},
      {u"Name = \"本\"\r\nXChr(0x3C) = \"＜\"\r\n", "a＜b &amp; \"c\" &gt;"},
      {u"DTD = book\r\nXChr(0x3C) = \"＜\"\r\n", "a&lt;b &amp; &quot;c&quot; &gt;"},
  };
  for (const Case& c : cases) {
    const std::string dsf = WriteText("x.dsf", c.dsf);
    const std::string doc = WriteText(
        "doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>a&#60;b &#38; &#34;c&#34; &#62;</title>"
                   u"<para>p</para></book>\r\n");
    const std::string out = Run(
        "local sgml = Control.Document.SGML\n"
        "out(sgml:PreLoadEx2('" + doc + "', '" + dsf + "', '" + dtd_ + "', '', " + std::to_string(kGiven | kSilent) +
        "), sgml:Save())\n");
    EXPECT_EQ(out, "0\t0\n") << c.title;
    const std::string saved = Bytes(doc);
    EXPECT_NE(saved.find(platform::UnicodeToAnsi(u"<title>") + platform::UnicodeToAnsi(platform::Utf8ToUtf16(c.title)) +
                         "</title>"),
              std::string::npos)
        << saved;
  }
}

// Entities the document declares in its own subset are known to the DTD
// before the text is read, so their references are no error; they are
// written back in the subset, an empty text as "", a text holding both
// quotes in double quotes with its double quotes as references.
TEST_F(ScriptSgmlDocument, TheDocumentsOwnEntitiesAreKnownAndWrittenBack) {
  const std::string doc = WriteText(
      "doc.sgm",
      u"<!DOCTYPE book SYSTEM \"book.dtd\" [\r\n<!ENTITY own \"自前\">\r\n<!ENTITY none \"\">\r\n"
      u"<!ENTITY both \"x'y&#34;z\">\r\n]>\r\n<book><title>&own;&none;&both;</title><para>p</para></book>\r\n");
  const std::string out = Run(Prepare(doc) + "out(prepared, sgml.ErrorCount, sgml:Save())\n");
  EXPECT_EQ(out, "0\t0\t0\n");
  const std::u16string saved = platform::AnsiToUnicode(Bytes(doc));
  EXPECT_EQ(saved.substr(0, saved.find(u"<book>")),
            u"<!DOCTYPE book SYSTEM \"book.dtd\"\r\n[\r\n<!ENTITY both \"x'y&#34;z\">\r\n<!ENTITY none \"\">\r\n"
            u"<!ENTITY own \"自前\">\r\n]>\r\n");
  EXPECT_NE(saved.find(u"<title>&own;&none;&both;</title>"), std::u16string::npos) << platform::Utf16ToUtf8(saved);
  // Read again, the subset it wrote declares the same entities.
  EXPECT_EQ(Run(Prepare(doc) + "out(prepared, sgml.ErrorCount)\n"), "0\t0\n");
  EXPECT_EQ(OutsideParserComplaints(doc), "");
}

// A document in UTF-16 with the big-endian mark reads as the text it holds
// and is saved little-endian with its mark.
TEST_F(ScriptSgmlDocument, ABigEndianDocumentReadsAsItsText) {
  const std::u16string text = u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title><para>本文</para></book>";
  std::string bytes = "\xFE\xFF";
  for (char16_t c : text) bytes.append({static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)});
  const std::string doc = WriteBytes("doc.sgm", bytes);
  EXPECT_EQ(Run(Prepare(doc) + "out(prepared, sgml.ErrorCount, sgml:Save())\n"), "0\t0\t0\n");
  const std::string saved = Bytes(doc);
  ASSERT_GE(saved.size(), 2u);
  EXPECT_EQ(saved.substr(0, 2), "\xFF\xFE");
  EXPECT_NE(saved.find(Utf16Le(u"<book><title>題</title><para>本文</para></book>")), std::string::npos);
}

// The macro walks the tags of a loaded document and asks the library what
// stands at the caret and what may follow it.
constexpr char kToTag[] =
    "local function to(name, kind)\n"
    "  doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
    "  repeat\n"
    "    if sgml:GetTagName() == name and sgml:GetTagType() == kind then return true end\n"
    "  until not sgml:NextTag()\n"
    "  return false\n"
    "end\n";

// Tags go in at the caret as the user's macro asks: an element with an end
// tag as start tag, blank, end tag with the caret on the blank; an EMPTY
// element as one stand-alone tag; an entity reference; each saved as markup.
// The tags before the caret are the path the DTD answers with the elements
// that may follow.
// (The attribute dialog hosts the check list control: with its class not
// registered it cannot be shown, which the macro is told, and the document
// keeps its text.)
TEST_F(ScriptSgmlDocument, ReplacingATagsAttributesWithoutTheListControlsIsRefusedAndKeepsTheText) {
  // {A0A0FF68-08BA-11D1-A162-00C04FDB64B2}, the check list; the palette's tag list stays
  constexpr platform::CLSID kCheckList{0xA0A0FF68, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
  ASSERT_EQ(platform::UnregisterClass(kCheckList, "OV.SGMLCheckListCtrl.1"), platform::S_OK);
  const std::string doc =
      WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title><para id=\"p1\">xy</para></book>\r\n");
  const std::string out = Run(Prepare(doc) + kToTag +
                              "out('on', to('para', 1), sgml:GetTagName())\n"
                              "local ok, e = pcall(function() return sgml:ReplaceTag() end)\n"
                              "out('replace', ok, type(e) == 'table' and string.format('%08X', e.code) or tostring(e))\n"
                              "out('kept', sgml:GetTagAttributes(0), sgml:Save())\n");
  EXPECT_EQ(out, "on\ttrue\tpara\nreplace\tfalse\t80004005\nkept\tid p1\t0\n");
  EXPECT_NE(Bytes(doc).find("<para id=\"p1\">xy</para>"), std::string::npos) << Bytes(doc);
}

TEST_F(ScriptSgmlDocument, TagsGoInAtTheCaret) {
  const std::string doc =
      WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title><para id=\"p1\">xy</para></book>\r\n");
  const std::string out = Run(Prepare(doc) + kToTag +
                              "out('start', sgml:GetTagType(), sgml:GetTagName(), sgml:GetEnableTagListCount(),\n"
                              "    sgml:GetEnableTagList())\n"
                              "out('attributes', to('para', 1), sgml:GetTagAttributesCount(), sgml:GetTagAttributes(0))\n"
                              "out('path', to('para', 2), sgml:CollectTags(0), sgml:GetEnableTagListCount(),\n"
                              "    sgml:GetEnableTagList())\n"
                              "out('em', sgml:InsertTag('em', '', 0), sgml:GetTagType())\n"
                              "out('on', sgml:PreviousTag(), sgml:GetTagType(), sgml:GetTagName())\n"
                              "to('para', 2)\n"
                              "out('br', sgml:InsertTag('br', '', 0), sgml:GetTagType())\n"
                              "out('entity', sgml:InsertEntity('co'))\n"
                              "out('back', sgml:PreviousTag(), sgml:GetTagName(), sgml:NextTag(), sgml:GetTagName())\n"
                              "out('errors', sgml:Verify(), sgml.ErrorCount)\n"
                              "out('save', sgml:Save())\n");
  EXPECT_EQ(out,
            "start\t1\tbook\t0\tbook\n"
            "attributes\ttrue\t1\tid p1\n"
            "path\ttrue\t<book<title</title<para\t6\t# em b blk i br\n"
            "em\ttrue\t0\n"
            "on\ttrue\t1\tem\n"
            "br\ttrue\t2\n"
            "entity\ttrue\n"
            "back\ttrue\tbr\ttrue\tpara\n"
            "errors\ttrue\t0\n"
            "save\t0\n");
  EXPECT_NE(Bytes(doc).find("<para id=\"p1\">xy<em> </em><br>&co;</para>"), std::string::npos) << Bytes(doc);
  EXPECT_EQ(OutsideParserComplaints(doc), "");
}

// A document that breaks its DTD verifies with errors (codes from 1000),
// each error's place given as a line. In a long document of paragraphs the
// error's place in the written text maps back, stretch after stretch, to
// the tag that broke it: every line end counts as the CR LF it is written.
TEST_F(ScriptSgmlDocument, VerifyingABrokenDocumentListsItsErrors) {
  const std::string dsf = WriteText("long.dsf", u"Name = \"長\"\r\nForm(para) = 段落\r\n");
  std::u16string body;
  for (int i = 0; i < 1500; ++i) body += u"<para>段落 " + platform::Utf8ToUtf16(std::to_string(i)) + u"</para>\r\n";
  const std::string doc = WriteText(
      "doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title>\r\n" + body + u"</book>\r\n");
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('clean', sgml:PreLoadEx2('" + doc + "', '" + dsf + "', '" + dtd_ + "', '', " +
      std::to_string(kGiven | kSilent) + "), sgml.ErrorCount)\n"
      "local n = 0\n"
      "while sgml:NextTag() do\n"
      "  if sgml:GetTagName() == 'para' and sgml:GetTagType() == 2 then n = n + 1 end\n"
      "  if n == 1200 then break end\n"
      "end\n"
      "out('title', sgml:InsertTag('title', '', 0))\n"
      "out('verify', sgml:Verify(), sgml.ErrorCount > 0, sgml:GetErrorCode(0) >= 1000)\n"
      "out('line', sgml:GetErrorPos(0) > 0, sgml:GetErrorPos(sgml.ErrorCount), sgml:GetErrorCode(-1))\n"
      "doc.Cursor.Row = 1; doc.Cursor.Column = 1\n"
      "out('jump', sgml:JumpError(0), sgml:GetTagName(), sgml:GetTagType())\n"
      "out('before', sgml:PreviousTag(), sgml:GetTagName(), sgml:GetTagType())\n");
  EXPECT_EQ(out,
            "clean\t0\t0\n"
            "title\ttrue\n"
            "verify\ttrue\ttrue\ttrue\n"
            "line\ttrue\t-1\t0\n"
            "jump\ttrue\ttitle\t1\n"
            "before\ttrue\tpara\t1\n");
}

// The preparation tells the user of every problem in a box (or not, with
// 0x8) and decides the mode: each case as a macro passes its files.
TEST_F(ScriptSgmlDocument, ThePreparationAsksAndRefusesInBoxes) {
  const std::string doc = WriteText("doc.sgm", u"<book><title>題</title><para>p</para></book>\r\n");
  const std::string txt = WriteText("book.txt", kDocBookDtd);
  const std::string missing = Folder() + "/new.sgm";
  struct Case {
    std::string call;
    const char* answer;  // queued before the call, or null
    std::string expected;
  };
  const std::string exclamation = std::to_string(0x30), question = std::to_string(0x34), stop = std::to_string(0x10);
  const Case cases[] = {
      // A DTD named otherwise than ".dtd": box 116 and a refusal; silent with 0x8.
      {"'" + doc + "', '', '" + txt + "', '', " + std::to_string(0x10000 | 0x40000), nullptr,
       "-1\t0\t1\t" + exclamation + "\t" + platform::Utf16ToUtf8(u"DTDファイルとして、拡張子が\".DTD\"でないファイルが指定されました。\nDTDファイルの拡張子は、\".DTD\"でなければなりません。") + "\n"},
      {"'" + doc + "', '', '" + txt + "', '', " + std::to_string(0x10000 | 0x40000 | 0x8), nullptr, "-1\t0\t0\n"},
      // A missing document the user agrees to create is created with its declaration.
      {"'" + missing + "', '" + dsf_ + "', '" + dtd_ + "', '', " + std::to_string(kGiven), "6",
       "0\t2\t1\t" + question + "\t" + platform::Utf16ToUtf8(u"指定された文書ファイルが見つかりません。\n作成しますか？") + "\n"},
      // A DTD alone without a document is DTD editing.
      {"'', '', '" + dtd_ + "', '', " + std::to_string(0x40000), nullptr, "1\t1\t0\n"},
      // A DSF alone without a document: box 119 with the stop icon, refused.
      {"'', '" + dsf_ + "', '', '', " + std::to_string(0x20000), nullptr,
       "-1\t0\t1\t" + stop + "\t" + platform::Utf16ToUtf8(u"SGML文書の作成が指定されていない場合は、指定されたDSFファイル名は無視されます。") + "\n"},
      // A missing DSF: box 108.
      {"'" + doc + "', '" + Folder() + "/none.dsf', '', '', " + std::to_string(0x10000 | 0x20000), nullptr,
       "-1\t0\t1\t" + exclamation + "\t" + platform::Utf16ToUtf8(u"指定されたDSFファイルが見つかりません。\n編集を中止します。") + "\n"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(missing);
    const std::string out = Run(std::string("local doc = Control.Document\n") +
                                (c.answer ? std::string("Screen:Answer(") + c.answer + ")\n" : "") +
                                "local r = doc.SGML:PreLoadEx2(" + c.call + ")\n"
                                "local boxes = Screen:Boxes()\n"
                                "local t = {r, doc.SGMLMode, #boxes}\n"
                                "for _, b in ipairs(boxes) do t[#t + 1] = b.type; t[#t + 1] = b.text end\n"
                                "out(table.unpack(t))\n");
    EXPECT_EQ(out, c.expected) << c.call;
  }
  // The created document holds the declaration built from the DSF's type
  // and the DTD's file name.
  Run("local doc = Control.Document\nScreen:Answer(6)\ndoc.SGML:PreLoadEx2('" + missing + "', '" + dsf_ + "', '" +
      dtd_ + "', '', " + std::to_string(kGiven) + ")\n");
  EXPECT_EQ(Bytes(missing).substr(0, 35), "<!DOCTYPE book SYSTEM \"book.dtd\"\r\n[");
}

// The library's own answers before and after a document: the kind of a
// missing DSF, the declaration head of a file, the tags a new document may
// begin with.
TEST_F(ScriptSgmlDocument, TheFilesAreToldApart) {
  const std::string pub = WriteText("pub.sgm", u"<!doctype book public '-//X//DTD Y//EN'>\r\n<book></book>\r\n");
  const std::string comment =
      WriteText("comment.sgm", u"<!-- <!DOCTYPE x> -->\r\n<!DOCTYPE book SYSTEM \"a.dtd\">\r\n<book></book>\r\n");
  const std::string none = WriteText("none.sgm", u"<book></book>\r\n");
  const std::string out = Run(
      "local sgml = Control.Document.SGML\n"
      "out('kind', '[' .. sgml:GetKindOfDSF('" + Folder() + "/no.dsf') .. ']', sgml:GetKindOfDSF('" + dsf_ + "'))\n"
      "out('doctype', sgml:GetDOCTYPE('" + pub + "'), sgml:GetDOCTYPE('" + comment + "'), '[' .. sgml:GetDOCTYPE('" +
      none + "') .. ']')\n");
  EXPECT_EQ(out,
            "kind\t[]\tB\n"
            "doctype\tbook public -//X//DTD Y//EN\tbook SYSTEM a.dtd\t[]\n");
}

// The DSF's formats on a loaded document: nested character-level elements
// merge, the inner one winning where both set a field; page-level elements
// stand in paragraphs of their own, each with a page style named by its
// element (long names cut to 20 characters and counted), and the page goes
// back to the document's style after them. On a vertical page of 30
// columns as on the default page; formatted again, and saved and read
// again, the text is the same.
TEST_F(ScriptSgmlDocument, TheDsfFormatsTheLoadedText) {
  const std::string dtd = WriteText(
      "f.dtd",
      u"<!ELEMENT book - - (title, (para|averyveryverylongchaptera|averyveryverylongchapterb|otherlongnamexxxxxxxxxxxx)+)>\n"
      u"<!ELEMENT title - - (#PCDATA)>\n"
      u"<!ELEMENT (para|averyveryverylongchaptera|averyveryverylongchapterb|otherlongnamexxxxxxxxxxxx) - - (#PCDATA|i|b)*>\n"
      u"<!ELEMENT i - - (#PCDATA|b)*>\n"
      u"<!ELEMENT b - - (#PCDATA)>\n");
  const std::string dsf = WriteText("f.dsf",
                                    u"Name = \"f\"\r\n"
                                    u"Form(i) = サイズ(100) + 下線(1)\r\n"
                                    u"Form(b) = サイズ(140)\r\n"
                                    u"Form(averyveryverylongchaptera) = ページ + サイズ(100)\r\n"
                                    u"Form(averyveryverylongchapterb) = ページ\r\n"
                                    u"Form(otherlongnamexxxxxxxxxxxx) = ページ\r\n");
  const std::u16string source =
      u"<!DOCTYPE book SYSTEM \"f.dtd\">\r\n<book><title>t</title><para>a<i>b<b>c</b>d</i>e</para>"
      u"<averyveryverylongchaptera>x</averyveryverylongchaptera><averyveryverylongchapterb>y</averyveryverylongchapterb>"
      u"<otherlongnamexxxxxxxxxxxx>z</otherlongnamexxxxxxxxxxxx><para>w</para></book>\r\n";
  const std::string saved =
      "<!DOCTYPE book SYSTEM \"f.dtd\">\r\n<book><title>t</title><para>a<i>b<b>c</b>d</i>e</para>\r\n"
      "<averyveryverylongchaptera>x</averyveryverylongchaptera>\r\n<averyveryverylongchapterb>y</averyveryverylongchapterb>\r\n"
      "<otherlongnamexxxxxxxxxxxx>z</otherlongnamexxxxxxxxxxxx>\r\n<para>w</para></book>\n";
  const std::string vertical = std::string(testing::kPageSetupArguments) +
                               "local s = Control.Document.PageSetup\n"
                               "s:__Initialize()\n"
                               "local v = values(s)\n"
                               "v[5] = 2\n"    // __TextFlow: vertical
                               "v[13] = 60\n"  // __CharCount, in half columns
                               "v[14] = 40\n"
                               "v[46] = 0\n"
                               "s:__SetDocumentStyle(table.unpack(v, 1, #NAMES))\n"
                               "s:Reflect()\n"
                               "s:__End()\n";
  for (const std::string& page : {std::string(), vertical}) {
    const std::string doc = WriteText("f.sgm", source);
    const std::string script = page +
                               "local doc = Control.Document\n"
                               "local sgml = doc.SGML\n"
                               "out('prepared', sgml:PreLoadEx2('" + doc + "', '" + dsf + "', '" + dtd + "', '', " +
                               std::to_string(kGiven | kSilent) + "), sgml.ErrorCount)\n" + kToTag +
                               "local t = {}\n"
                               "for _, e in ipairs({{'para', 1}, {'i', 1}, {'b', 1}, {'b', 2}, {'i', 2}, {'para', 2}}) do\n"
                               "  to(e[1], e[2]); t[#t + 1] = doc.CurrentCharacter.Style.CharSize\n"
                               "end\n"
                               "out('sizes', table.concat(t, ' '))\n"
                               "local ps = doc.PageStyles\n"
                               "local names = {}\n"
                               "for i = 1, ps.Count do names[#names + 1] = ps:Item(i).StyleName end\n"
                               "out('styles', table.concat(names, ' '))\n"
                               "out('again', sgml:Formatting(), ps.Count)\n"
                               "out('save', sgml:Save())\n";
    const std::string expected =
        "prepared\t0\t0\n"
        "sizes\t3.7 3.52 4.93 4.93 3.52 3.7\n"
        "styles\t" + platform::Utf16ToUtf8(u"<averyveryverylongcha･･･>-001 <averyveryverylongcha･･･>-002 "
                                           u"<otherlongnamexxxxxxx･･･>-001") + "\n"
        "again\ttrue\t3\n"
        "save\t0\n";
    EXPECT_EQ(Run(script), expected) << page.empty();
    EXPECT_EQ(Bytes(doc), saved) << page.empty();
    EXPECT_EQ(Run(script), expected) << page.empty();
    EXPECT_EQ(Bytes(doc), saved) << page.empty();
    EXPECT_EQ(OutsideParserComplaints(doc), "");
  }
}

// Tags put around what the user selected: each of three selected ranges is
// wrapped in its own start and end tag. A paragraph-level element put in the
// middle of a line gets a line of its own, the caret on the blank between
// its tags.
TEST_F(ScriptSgmlDocument, SelectedRangesAreWrappedAndParagraphElementsBreakTheLine) {
  const std::string doc = WriteText(
      "doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>t</title><para>aaaa bbbb cccc</para></book>\r\n");
  const std::string wrapped = Run(Prepare(doc) + kToTag + "cur = doc.Cursor\n" + testing::kMakeRange +
                                  "to('para', 1)\n"
                                  "local c = cur.Column + 6\n"
                                  "for i = 0, 2 do range(0, 1, c + 5 * i, 1, c + 5 * i + 4) end\n"
                                  "out('wrapped', sgml:InsertTag('b', '', 0))\n"
                                  "doc.Ranges:Release(2)\n"
                                  "out('save', sgml:Save())\n");
  EXPECT_EQ(wrapped, "wrapped\ttrue\nsave\t0\n");
  EXPECT_NE(Bytes(doc).find("<para><b>aaaa</b> <b>bbbb</b> <b>cccc</b></para>"), std::string::npos) << Bytes(doc);
  WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>t</title><para>aaaa bbbb</para></book>\r\n");
  const std::string broken = Run(Prepare(doc) + kToTag +
                                 "local cur = doc.Cursor\n"
                                 "to('para', 1)\n"
                                 "cur.Column = cur.Column + 11\n"
                                 "out('blk', sgml:InsertTag('blk', '', 0), sgml:GetTagType())\n"
                                 "out('before', sgml:PreviousTag(), sgml:GetTagName(), sgml:GetTagType())\n"
                                 "out('save', sgml:Save())\n");
  EXPECT_EQ(broken, "blk\ttrue\t0\nbefore\ttrue\tblk\t1\nsave\t0\n");
  EXPECT_NE(Bytes(doc).find("<para>aaaa \r\n<blk> </blk>\r\nbbbb</para>"), std::string::npos) << Bytes(doc);
  EXPECT_EQ(OutsideParserComplaints(doc), "");
}

// A new document begins with the DSF's initial lines: prepared without a
// file name it is tag editing at once, the lines loaded as its text and
// verified; saved under a name it is those lines with the declaration the
// preparation built from the DSF's type and the DTD's file name. Loaded
// again the lines go after the text there: a second book, which the DTD
// does not allow.
TEST_F(ScriptSgmlDocument, ANewDocumentBeginsWithTheDsfsInitialLines) {
  const std::string dsf = WriteText("init.dsf",
                                    u"Name = \"新\"\r\nDTD = book\r\nInit = \"<book><title>新しい本</title>\"\r\n"
                                    u"Init = \"<para>最初の段落</para></book>\"\r\n");
  const std::string saved = Folder() + "/new.sgm";
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('new', sgml:PreLoadEx2('', '" + dsf + "', '" + dtd_ + "', '', " + std::to_string(kGiven | kSilent) +
      "), doc.SGMLMode, sgml.ErrorCount)\n"
      "out('saved', sgml:SaveAs('" + saved + "'))\n"
      "out('again', sgml:LoadTemplate(), sgml.ErrorCount)\n");
  EXPECT_EQ(out, "new\t0\t2\t0\nsaved\t0\nagain\ttrue\t1\n");
  EXPECT_EQ(Bytes(saved),
            platform::UnicodeToAnsi(u"<!DOCTYPE book SYSTEM \"book.dtd\"\r\n[\r\n]>\r\n"
                                    u"<book><title>新しい本</title><para>最初の段落</para></book>\n"));
  EXPECT_EQ(OutsideParserComplaints(saved), "");
}

// The members that open the user interface's dialogs answer what its
// object answers: each dialog, left to the queue, is cancelled, so none
// reports a change but the database's, which answers TRUE whatever the
// user did; the palette shows and hides; a tag at the caret is no option
// field. Without the DTD/DSF list control the database's dialogs cannot be
// made, and the macro hears so.
TEST_F(ScriptSgmlDocument, DialogMembersAnswerWhatTheUserInterfaceAnswers) {
  ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libmavodsflist.so"), platform::S_OK);
  const std::string doc =
      WriteText("doc.sgm", u"<!DOCTYPE book SYSTEM \"book.dtd\">\r\n<book><title>題</title><para>&co;</para></book>\r\n");
  const std::string out = Run(Prepare(doc) + kToTag +
                              "to('para', 1)\n"
                              "out('dialogs', sgml:EditDSF(), sgml:MaintainDB(), sgml:TreeView(), sgml:SetEnv())\n"
                              "out('palette', sgml:Show(), sgml:IsVisible(), sgml:Hide(), sgml:IsVisible())\n"
                              "out('errors', type(sgml.Errors), sgml.SelectionType)\n");
  EXPECT_EQ(out,
            "dialogs\tfalse\ttrue\tfalse\tfalse\n"
            "palette\ttrue\ttrue\ttrue\tfalse\n"
            "errors\tnil\t-1\n");
}

// In DTD editing the edited text is the DTD: verifying gives it to the DTD
// object, whose errors are the DTD's, not the document's.
TEST_F(ScriptSgmlDocument, VerifyingInDtdEditingChecksTheTextAsADtd) {
  const std::string out = Run(
      "local doc = Control.Document\n"
      "local sgml = doc.SGML\n"
      "out('dtd', sgml:PreLoadEx2('', '', '" + dtd_ + "', '', " + std::to_string(0x40000) + "), doc.SGMLMode)\n"
      "doc.Edit:Insert('<!ELEMENT a - - (b)>\\n<!ELEMENT b - - (#PCDATA)\\n')\n"
      "out('broken', sgml:Verify(), sgml.ErrorCount, sgml.DTD.ErrorCount > 0)\n"
      "doc.Edit:SelectAll(1, false)\n"
      "doc.Edit:Delete()\n"
      "doc.Edit:Insert('<!ELEMENT a - - (b)>\\n<!ELEMENT b - - (#PCDATA)>\\n')\n"
      "out('mended', sgml:Verify(), sgml.ErrorCount, sgml.DTD.ErrorCount, sgml.DTD.TagNameCount)\n");
  EXPECT_EQ(out,
            "dtd\t1\t1\n"
            "broken\ttrue\t0\ttrue\n"
            "mended\ttrue\t0\t0\t2\n");
}

}  // namespace
}  // namespace mavo::host
