#include "editor-control/elements/document_button_tag.h"

#include "platform/makers/maker_text_call.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::document_button {
namespace {

// The converter's input buffer, with its terminator.
constexpr std::size_t kInputBytes = 256;

}  // namespace

std::optional<std::u16string> Convert(std::string_view exportName, std::u16string_view text, std::size_t maxUnits) {
  const std::optional<std::string> answer =
      platform::CallMakerTextExport(kConverterFile, exportName, {}, platform::UnicodeToAnsi(text), kInputBytes);
  if (!answer) return std::nullopt;
  std::u16string back = platform::AnsiToUnicode(*answer);
  if (back.size() > maxUnits) back.resize(maxUnits);
  return back;
}

}  // namespace mavo::ovmavo::document_button
