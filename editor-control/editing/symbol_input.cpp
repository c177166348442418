/*
 * Turns a character code and a font into one UTF-16 unit and types it at the caret. The two entry
 * points differ in where the attribute record comes from: a font id is written into a copy of the
 * input style's record, while a font name is resolved by the input style itself. From there one
 * path serves both: the record's font gives the character set, the code is split into bytes, the
 * bytes become a unit, and the unit goes to the text input. A code that names no unit is refused
 * before the input is asked to insert.
 */
#include "editor-control/editing/symbol_input.h"

#include <optional>
#include <string>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/font_table.h"
#include "platform/fonts/text_library.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::symbol_input {
namespace {

// The id is narrowed to 16 signed bits further on; 0x8000 would arrive there as -32768.
constexpr std::int32_t kLargestFontId = 0x7FFF;

constexpr std::uint8_t kThreeByteLead = 28;

CInputStyle* InputStyleOf(CTextInput& input) {
  CEditPublic* engine = input.GetEngine();
  return engine && engine->GetSetup() ? engine->GetSetup()->GetInputStyle() : nullptr;
}

// Inserts the unit of the code in the record's font.
std::int32_t InsertWith(CTextInput& input, CEditCaret& caret, CFontTable& fonts, const CharAttr& record,
                        std::uint32_t code, char16_t* inserted) {
  platform::TexFontBlock block;
  if (!fonts.GetFontInfoBlock(static_cast<std::int16_t>(record.fontId), block)) return kNoSymbol;
  std::array<std::uint8_t, 3> bytes{};
  const int count = SplitCode(code, bytes);
  char16_t unit = 0;
  if (!UnitOfBytes(block.charSet, bytes.data(), count, unit)) return kNoSymbol;
  // Cleared first, so that the result code returned below belongs to this insertion and not to an
  // earlier refusal.
  input.ClearError();
  if (!input.InsertSymbol(caret, unit, record)) return input.GetResultCode();
  if (inserted) *inserted = unit;
  return 0;
}

std::int32_t Insert(CTextInput& input, CEditCaret& caret, CFontTable& fonts, std::int16_t id, std::uint32_t code,
                    char16_t* inserted) {
  const CInputStyle* style = InputStyleOf(input);
  CharAttr record = style ? style->Record() : kDefaultCharAttr;
  record.fontId = static_cast<std::uint16_t>(id);
  record.flags |= kCharAttrMayDiffer;
  return InsertWith(input, caret, fonts, record, code, inserted);
}

}  // namespace

// 0x8140 gives 81 40 and 0x1C8140 gives 1C 81 40; zero gives one zero byte. Above 0xFFFFFF the top
// byte is lost: 0x12345678 gives 34 56 78. Entries past the count are not written.
int SplitCode(std::uint32_t code, std::array<std::uint8_t, 3>& bytes) {
  const int count = code < 0x100 ? 1 : code < 0x10000 ? 2 : 3;
  for (int i = 0; i < count; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(code >> (8 * (count - 1 - i)));
  return count;
}

bool UnitOfBytes(std::uint8_t charSet, const std::uint8_t* bytes, int count, char16_t& unit) {
  const int conversion = platform::TexSymbolConversion(charSet);
  if (conversion == platform::kTexBytesAsTheyAre) {
    if (count > 2) return false;  // a unit holds two bytes
    unit = static_cast<char16_t>(count == 1 ? bytes[0] : bytes[0] << 8 | bytes[1]);
    return true;
  }
  if (conversion == platform::kTexAnsiCodePage) {
    const std::optional<std::u16string> text =
        platform::AnsiToUnicodeStrict(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count)));
    // The bytes can convert to more than one unit, for instance two single-byte characters, and
    // that is not one symbol.
    if (!text || text->size() != 1) return false;
    unit = (*text)[0];
    return true;
  }
  return conversion != platform::kTexNoConversion && platform::TexConvertSymbolBytes(conversion, bytes, count, &unit);
}

std::int32_t InsertByFontId(CTextInput& input, CEditCaret& caret, CFontTable& fonts, std::int32_t font,
                            std::uint32_t code, char16_t* inserted) {
  if (font < 0 || font > kLargestFontId) return kNoSymbol;
  return Insert(input, caret, fonts, static_cast<std::int16_t>(font), code, inserted);
}

std::int32_t InsertByFontName(CTextInput& input, CEditCaret& caret, CFontTable& fonts, std::u16string_view name,
                              std::uint32_t code, char16_t* inserted) {
  // The face chosen at the caret: the input style gives the record.
  CInputStyle* style = InputStyleOf(input);
  CharAttr record;
  // Without an input style a name is refused, whereas an id falls back on the default record.
  if (!style || style->SetFontByName(&fonts, name, caret.StateWord(), record) != 1) return kNoSymbol;
  return InsertWith(input, caret, fonts, record, code, inserted);
}

// 0x1C8140 comes back unchanged as 0x1C0000 + 0x8140, while 0x058140 gives -1 because its first
// byte is 5.
std::int32_t RecordedCode(std::uint32_t code) {
  std::array<std::uint8_t, 3> bytes{};
  const int count = SplitCode(code, bytes);
  if (count < 3) return static_cast<std::int32_t>(code);
  if (bytes[0] != kThreeByteLead) return -1;
  return static_cast<std::int32_t>(0x1C0000u + (std::uint32_t{bytes[1]} << 8 | bytes[2]));
}

}  // namespace mavo::ovmavo::symbol_input
