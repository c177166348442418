#include "editor-control/styles/edit_style_engines.h"

#include <string>

namespace mavo::ovmavo {
namespace {

std::string Call(std::string_view step, std::int32_t command, std::uint16_t part, std::int32_t a, std::int32_t b) {
  return std::string(step) + "(" + std::to_string(command) + ", " + std::to_string(part) + ", " + std::to_string(a) +
         ", " + std::to_string(b) + ")";
}

}  // namespace

int CEditAttrText::Apply(std::int32_t command, std::uint16_t part, std::int32_t start, std::int32_t end) {
  return journal_.Note("CharStyle.Apply", Call("CharStyle.Apply", command, part, start, end)) ? 1 : 0;
}

int CEditParagraph::Apply(std::int32_t command, std::uint16_t part, std::int32_t firstLine, std::int32_t lastLine) {
  return journal_.Note("Paragraph.Apply", Call("Paragraph.Apply", command, part, firstLine, lastLine)) ? 1 : 0;
}

int CEditParagraph::Write(std::int32_t operation, std::uint16_t part, std::int32_t line, std::int32_t value) {
  return journal_.Note("Paragraph.Write", Call("Paragraph.Write", operation, part, line, value)) ? 1 : 0;
}

std::int32_t CEditParagraph::ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value) {
  const std::string call = Call("Paragraph.ApplyValue", code, part, firstLine, lastLine) + " = " + std::to_string(value);
  return journal_.Note("Paragraph.ApplyValue", call) ? firstLine : -1;
}

}  // namespace mavo::ovmavo
