#include "editor-control/styles/edit_style_engines.h"

#include <string>

#include "editor-control/editing/area_ref.h"
#include "editor-control/editing/edit_text.h"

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
  constexpr std::uint16_t kCommentLineRecord = 45;
  if (operation != kCommentLineOperation || !engine_) return 0;
  CEditText text(engine_);
  if (!text.SelectPart(part) || !text.IsTextLine(line)) return 0;
  AreaRef area;
  if (text.GetLineAreaCopy(area, line) &&
      (area.kind == AreaRef::kFrameText || area.kind == AreaRef::kPageDecoration)) {
    return 0;
  }
  const std::int32_t head = text.GetParagraphFirstLine(line);
  if (head < 0 || text.SetLine(head) < 0) return 0;
  const char16_t flag = value != 0 ? 1 : 0;
  static_cast<void>(text.SetParagraphRecordAt(text.GetLineStart(), kCommentLineRecord, 1, &flag, head));
  if (text.GetError() != 0) return 0;
  return text.RelayoutLineSpan(head, line) == 1 ? 1 : 0;
}

std::int32_t CEditParagraph::ApplyValue(std::int32_t code, std::uint16_t part, std::int32_t firstLine,
                                        std::int32_t lastLine, std::int32_t value) {
  const std::string call = Call("Paragraph.ApplyValue", code, part, firstLine, lastLine) + " = " + std::to_string(value);
  return journal_.Note("Paragraph.ApplyValue", call) ? firstLine : -1;
}

}  // namespace mavo::ovmavo
