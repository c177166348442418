#pragma once
// One table of DSF lines and what they mean, read by both readers of the
// format (the SGML library's and the DSF editor's): each reader's test
// answers the field a case names from its own model and compares it with
// the one expected value.

namespace mavo::sgml::testing {

struct DsfReadingCase {
  const char16_t* text;
  // "name", "dtd", "dtdfile", "init" (the first template line), "alias:E",
  // "note:E", "search:E", "xchr:N" (the reference of code N), "level:E"
  // (1-3 of the element's Form line), "size:E" (the argument of サイズ)
  const char* field;
  const char16_t* expected;  // null: the field is absent
};

inline constexpr DsfReadingCase kDsfReadingCases[] = {
    {u"Name = \"a\\\"b\"\r\n", "name", u"a\"b"},
    {u"NAME = x # y\r\n", "name", u"x # y"},
    {u"nAmE = 'it\\'s' and more\r\n", "name", u"it's"},
    {u"Name = \"C:\\\\dir\\\\a\"\r\n", "name", u"C:\\dir\\a"},
    {u"name = \"first\"\r\nName = \"\"\r\n", "name", u"first"},
    {u"DTD = book PUBLIC \"-//M//DTD b//JA\"\r\n", "dtd", u"book PUBLIC \"-//M//DTD b//JA\""},
    {u"DTD     = \"book PUBLIC \\\"-//M//DTD b//JA\\\"\"\r\n", "dtd", u"book PUBLIC \"-//M//DTD b//JA\""},
    {u"DTDFILE = \"dtd\\\\book.dtd\"\r\n", "dtdfile", u"dtd\\book.dtd"},
    {u"INIT    = \"\"\r\n", "init", u""},
    {u"Init = \"<a>\\r\\n\"\r\n", "init", u"<a>\r\n"},
    {u"Alias( e ) = \"a\\\\b\"\r\n", "alias:e", u"a\\b"},
    {u"Alias( e ) = \"q\\\"x\"\r\n", "alias:e", u"q\"x"},
    {u"Alias(e) = 題名 # comment\r\n", "alias:e", u"題名 # comment"},
    {u"Note( e ) = \"n\\\"o\\\\te\"\r\n", "note:e", u"n\"o\\te"},
    {u"Search( e ) = 's'\r\n", "search:e", u"s"},
    {u"XChr( 0x0026 ) = \"&amp;\"\r\n", "xchr:38", u"&amp;"},
    {u"XChr(38) = \"&amp;\"\r\n", "xchr:38", u"&amp;"},
    {u"XChr(046) = \"&amp;\"\r\n", "xchr:38", u"&amp;"},
    {u"XChr( 0x001f ) = \"x\"\r\n", "xchr:31", nullptr},
    {u"XChr(9) = x\r\n", "xchr:9", nullptr},
    {u"Form( p ) = 段落 + サイズ( 140 )\r\n", "level:p", u"2"},
    {u"Form( p ) = 段落 + サイズ( 140 )\r\n", "size:p", u"140"},
    {u"Form( h ) = ページ + サイズ( 0x20 )\r\n", "level:h", u"3"},
    {u"Form( h ) = ページ + サイズ( 0x20 )\r\n", "size:h", u"32"},
    {u"Form( c ) = サイズ( 90 ) + 下線( 1 )\r\n", "level:c", u"1"},
    {u"Form( c ) = 和文( \"ＭＳ\\\\明朝\", 1, 0 ) + サイズ( 90 )\r\n", "size:c", u"90"},
    // lone CR and lone LF end lines as CR LF does
    {u"Form( a ) = サイズ( 20 )\rForm( b ) = 段落\rName = \"n\"", "level:b", u"2"},
    {u"Form( a ) = サイズ( 20 )\nForm( b ) = 段落\n", "size:a", u"20"},
    {u"Alias( e ) = \"x\"\rName = \"n\"\r", "name", u"n"},
};

}  // namespace mavo::sgml::testing
