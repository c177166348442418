#pragma once
// The small functions the macro dialogs and the system macros call: adding
// macros to the system or a document's collection with the name check's
// answer as a code, the spelling of the automatic macros' names, the file
// format names and their codes, the settings element switch, the system
// macro file's save and check, the form names, and the document buttons.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mavo::mavolib {

struct FormatName {
  std::u16string_view name;
  std::int32_t code;
};
inline constexpr FormatName kFormatNameTable[] = {
    {u"MavoV8.0", 0},     {u"MavoV8.0Template", 1}, {u"Text", 10},          {u"MavoLink1", 11},
    {u"MavoLink2", 12},   {u"MavoFootnote", 13},    {u"RTFV1.0", 15},       {u"HTML", 16},
    {u"UnicodeText", 32768}, {u"MSWordRTF", 20},    {u"MSWordV6.0", 20},    {u"MSWordV5.0", 20},
    {u"MavoV7.0", 70},    {u"MavoV7.0Template", 71}, {u"MavoV6.0", 60},     {u"MavoV6.0Template", 61},
    {u"MavoV5.0", 50},    {u"MavoV5.0Template", 51}, {u"MavoV4.0", 40},     {u"MavoV3.0", 30},
    {u"KEB", 4},          {u"MTX", 14},
};
inline constexpr std::size_t kFormatNameCount = sizeof(kFormatNameTable) / sizeof(kFormatNameTable[0]);

inline constexpr std::u16string_view kEscortFormNames[] = {
    u"日記作成", u"ﾋﾞｼﾞﾈｽﾌｫｰﾑ", u"名刺", u"ﾗﾍﾞﾙ", u"ｶﾚﾝﾀﾞｰ", u"ﾌｧｲﾙ背表紙",
    u"雑誌風ﾌｫｰﾑ", u"賞状", u"時間割表", u"のし紙", u"ｶｾｯﾄ･ﾋﾞﾃﾞｵｲﾝﾃﾞｯｸｽ",
};

inline constexpr std::int32_t kMessageMacroNotAdded = 0x103240B;

// -1 for a name not in the table; the first row's name of a code, or empty.
[[nodiscard]] std::int32_t FormatCodeOfName(std::u16string_view name);
[[nodiscard]] std::u16string_view FormatNameOfCode(std::int32_t code);

// The gate procedure's hook: the question command's key (221 with shift 3)
// reaches the host's "RecordCIDQuestion".
void RecordCIDQuestion(std::int32_t a, std::int32_t b);

void BindMacroManagementFunctions();
// Empties the document-button parameter (the library object's destruction).
void ReleaseDocumentButtonParameter();

}  // namespace mavo::mavolib
