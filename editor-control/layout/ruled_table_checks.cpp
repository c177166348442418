// Format changes that shorten lines, tested against the ruled-line tables in
// those lines before they are made: refused when a row would be wider than
// its new line, else every row reached is refitted to it.

#include <functional>
#include <memory>
#include <vector>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/ruled_table_fit.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/paragraphs/para_props.h"

namespace mavo::ovmavo {
namespace {
constexpr int kRefuse = -1;
using Kind = TableFitChange::Kind;

// How a change walks its lines.
struct WalkRule {
  bool testsSwitched = true;      // lines with flag 0x200000 are looked at
  bool freshParts = false;        // a new part for every line looked at
  bool setsBlock = true;          // the layout block follows the area's columns
  bool blockPerLine = false;      // and is set again after the page style
  bool pageStylePerLine = false;  // the area's page style is selected for each line
  enum Select { kNever, kFirstLines, kEveryLine } select = kFirstLines;
};

WalkRule RuleFor(Kind kind, bool apply) {
  WalkRule r;
  switch (kind) {
    case Kind::kLinesStyle:
      r.freshParts = true;
      if (apply) {
        r.pageStylePerLine = true;
        r.select = WalkRule::kEveryLine;
      }
      break;
    case Kind::kParagraphStyle:
      r.testsSwitched = false;
      r.freshParts = true;
      r.select = WalkRule::kEveryLine;
      break;
    case Kind::kLinesStyleRemoval:
      r.testsSwitched = false;
      r.setsBlock = apply;
      r.pageStylePerLine = true;
      break;
    case Kind::kLinesFormat:
      r.blockPerLine = true;
      r.pageStylePerLine = true;
      break;
    case Kind::kLinesFormatPart: break;
    case Kind::kFrameFormat:
      r.testsSwitched = apply;
      r.setsBlock = false;
      r.select = WalkRule::kNever;
      break;
    case Kind::kNoteAreaPageSetup:
      r.testsSwitched = false;
      r.select = WalkRule::kNever;
      break;
  }
  return r;
}

// What the check does with a line: pass it over, compare the row with the
// characters per line, or its length with the line's physical length.
enum class Compare { kSkip, kPlain, kPhysical, kPhysicalAndPlain };

Compare CompareFor(Kind kind, std::int32_t mode, std::uint16_t paragraphValue) {
  switch (kind) {
    case Kind::kLinesStyle:
    case Kind::kParagraphStyle: return mode == 0 ? Compare::kPlain : mode == 1 ? Compare::kPhysical : Compare::kSkip;
    case Kind::kLinesFormat: return mode == 0 ? Compare::kPlain : Compare::kSkip;
    case Kind::kLinesStyleRemoval:
    case Kind::kLinesFormatPart: return Compare::kPlain;
    case Kind::kFrameFormat:
      if (paragraphValue == CLayoutLine::kNone16) return Compare::kPlain;
      return mode == 0 ? Compare::kSkip : mode == 1 ? Compare::kPhysical : Compare::kPlain;
    case Kind::kNoteAreaPageSetup:
      if (paragraphValue == CLayoutLine::kNone16) return Compare::kPlain;
      return mode == 0 ? Compare::kSkip : mode == 1 ? Compare::kPhysicalAndPlain : Compare::kPlain;
  }
  return Compare::kSkip;
}

bool Refits(Kind kind, std::int32_t mode, std::uint16_t paragraphValue) {
  switch (kind) {
    case Kind::kLinesStyle:
    case Kind::kParagraphStyle: return mode == 0 || mode == 1;
    case Kind::kLinesFormat: return mode == 0;
    case Kind::kLinesStyleRemoval:
    case Kind::kLinesFormatPart: return true;
    case Kind::kFrameFormat:
    case Kind::kNoteAreaPageSetup: return paragraphValue == CLayoutLine::kNone16 || mode != 0;
  }
  return false;
}

// The lines a change reaches: a flow's range, shown by one area or by
// whichever area shows each line.
struct LineSpan {
  CTextFlow* flow = nullptr;
  std::int32_t first = 0;
  std::int32_t last = -1;
  CLayoutArea* area = nullptr;
};

TextId PartIdOf(const CLayoutArea& area) {
  const TextId& style = area.GetStyleRef();
  return style.kind == CLayoutArea::kStyleBody ? TextId{} : style;
}

LineLengthShare ShareOf(CTextPart& part) {
  LineLengthShare share;
  share.pitch = part.GetCharPitch();
  part.GetLineExtent(share.used, share.rest);
  return share;
}

std::int32_t LengthAlongLines(const CLayoutArea& area) {
  const AreaRect r = area.GetContentRect();
  return area.IsVerticalArea() ? r.bottom - r.top : r.right - r.left;
}

// A change's check and refit as one walk.
std::function<int(bool)> WalkOf(CALayoutManager& layout, const TableFitChange& change) {
  return [&layout, change](bool apply) { return apply ? layout.ApplyTableFit(change) : layout.CheckTableFit(change); };
}
}  // namespace

int CALayoutManager::WalkTableFit(const TableFitChange& c, bool apply) {
  if (!model_ || (apply && !fitter_)) return kRefuse;
  const WalkRule rule = RuleFor(c.kind, apply);

  std::vector<LineSpan> spans;
  if (c.kind == Kind::kParagraphStyle) {
    // Every line of the style is looked at, so every line must be there.
    if (!apply && IsLayoutEmpty() == 0) return kRefuse;
    for (const auto& flow : flows_) spans.push_back({flow.get(), 0, flow->GetLastLineIndex(), nullptr});
  } else if (c.kind == Kind::kNoteAreaPageSetup) {
    if (!c.area || !c.area->GetFlow()) return 0;
    spans.push_back({c.area->GetFlow(), c.area->GetFirstLine(), c.area->GetLastLine(), c.area});
  } else if (c.kind == Kind::kFrameFormat) {
    CLayoutArea* area = FindArea(AreaRef{CLayoutArea::kFrameText, c.frameId, 0, 0, 0});
    if (!area || !area->GetFlow() || !c.frame) return kRefuse;
    spans.push_back({area->GetFlow(), area->GetFirstLine(), area->GetLastLine(), area});
  } else {
    if (!c.flow) return kRefuse;
    spans.push_back({c.flow, c.first, c.last, nullptr});
  }

  // The records the new part reads stay alive as long as it does.
  PageStyleRecord pageCopy{};
  DocumentPageStyleRecord documentCopy{};
  StyleFormatRecord noStyle{};
  static_cast<void>(InitStyleFormatRecord(noStyle));  // the unset record whatever it answers
  std::unique_ptr<ParaProps> format;
  if (c.kind == Kind::kLinesFormat || c.kind == Kind::kLinesFormatPart) {
    format = NewParaProps();
    if (!format) return kRefuse;
    const ParaProps* given[] = {c.kind == Kind::kLinesFormat ? c.format1 : nullptr, c.format2};
    for (const ParaProps* f : given) {
      if (f && !ApplyParaPropsMask(f, *format, kParaPropsAllGroups)) return kRefuse;
    }
  }

  ModelObjectPtr holder;
  CTextPart* part = nullptr;
  std::int32_t frameLength = 0;  // a layout box's characters per line, taken before the walk
  std::int32_t frameLimit = 0;   // and its new length along the lines
  int answer = 0;
  // The new part for the area: it gives the line length the change would make.
  const auto makePart = [&](const CLayoutArea& area) -> bool {
    const TextId id = PartIdOf(area);
    part = nullptr;
    if (model_->CreateObject(CDocumentModel::kTextPartObject, holder, &id) != 1) return false;
    part = dynamic_cast<CTextPart*>(holder.get());
    if (!part) return false;
    std::int32_t base = GetAreaLineExtent(area);
    switch (c.kind) {
      case Kind::kLinesStyle:
      case Kind::kParagraphStyle: part->SetParaStyleOverride(c.style); break;
      case Kind::kLinesStyleRemoval: part->SetParaStyleOverride(&noStyle); break;
      case Kind::kLinesFormat:
      case Kind::kLinesFormatPart:
        if (!part->SetParaPropsOverride(format.get(), kParaPropsAllGroups)) return false;
        break;
      case Kind::kNoteAreaPageSetup:
        // The part reads the new settings from copies; the stored ones stay.
        static_cast<void>(part->UsePageStyle(c.styleNumber));  // a missing style keeps the one bound
        if (c.styleNumber != 0 && c.page) {
          pageCopy = *c.page;
          part->SetPageStyleRecord(&pageCopy);
        } else if (c.styleNumber == 0 && c.document) {
          documentCopy = *c.document;
          part->SetDocPageStyleRecord(&documentCopy);
        }
        break;
      case Kind::kFrameFormat: {
        auto* frame = dynamic_cast<CFrameTextPart*>(part);
        if (!frame) return false;
        frame->SetFrameSettings(*c.frame);
        frame->SetBoxSize(c.width, c.height);
        base = frame->IsVertical() ? c.height - frame->GetTopMargin() - frame->GetBottomMargin()
                                   : c.width - frame->GetLeftMargin() - frame->GetRightMargin();
        break;
      }
    }
    part->SetLineLengthBase(base);
    if (rule.setsBlock && part->SetLayoutBlock(area.GetLastColumnIndex()) != 1) return false;
    if (c.kind == Kind::kFrameFormat) {
      frameLength = part->GetLineLength();
      frameLimit = base;
    }
    return true;
  };

  for (const LineSpan& span : spans) {
    for (std::int32_t i = std::max(span.first, 0); i <= span.last; ++i) {
      const CLayoutLine* line = span.flow->GetLine(i);
      if (!line) break;
      if (line->keisenCells.empty()) continue;
      if (c.kind == Kind::kParagraphStyle && line->ParagraphValue() != c.styleNumber) continue;
      if (line->Has(CLayoutLine::kParagraphSwitch) && !rule.testsSwitched) {
        // A note area's switched line is not measured but still counts as a table met.
        if (c.kind == Kind::kNoteAreaPageSetup) answer = 1;
        continue;
      }
      const CLayoutArea* area = span.area ? span.area : FindAreaOfLine(span.flow, i);
      if (!area) return kRefuse;
      if ((!part || rule.freshParts) && !makePart(*area)) return kRefuse;
      if (rule.pageStylePerLine) {
        static_cast<void>(part->UsePageStyle(area->GetPageStyleTag()));  // a missing style keeps the one bound
        if (rule.blockPerLine && part->SetLayoutBlock(area->GetLastColumnIndex()) != 1) return kRefuse;
      }
      const bool select = rule.select == WalkRule::kEveryLine ||
                          (rule.select == WalkRule::kFirstLines && line->Has(CLayoutLine::kParagraphStart));
      if (select) static_cast<void>(part->SelectParagraph(line->StartPosition()));  // a line start lies in the text
      answer = 1;
      const std::int32_t mode = part->GetParaLineKind();
      if (apply) {
        if (!Refits(c.kind, mode, line->ParagraphValue())) continue;
        const std::int32_t width = c.kind == Kind::kFrameFormat && mode != 1 ? frameLength : part->GetLineLength();
        if (fitter_->RefitRow(*span.flow, i, width) != 1) return kRefuse;
        continue;
      }
      const Compare how = CompareFor(c.kind, mode, line->ParagraphValue());
      if (how == Compare::kSkip) continue;
      const std::int32_t columns = MeasureRowWidth(span.flow, i);
      if (columns < 0) return kRefuse;
      if (how == Compare::kPlain) {
        const std::int32_t chars = c.kind == Kind::kFrameFormat ? frameLength : part->GetLineLength();
        if (columns > chars) return kRefuse;
        continue;
      }
      const std::int32_t limit = c.kind == Kind::kFrameFormat         ? frameLimit
                                 : c.kind == Kind::kNoteAreaPageSetup ? GetAreaLineExtent(*area)
                                                                      : LengthAlongLines(*area);
      if (RowWidthToLength(2 * columns, ShareOf(*part)) > limit) return kRefuse;
      if (how == Compare::kPhysicalAndPlain && columns > part->GetLineLength()) return kRefuse;
    }
  }
  return apply ? 1 : answer;
}

int CALayoutManager::CheckTableFit(const TableFitChange& change) { return WalkTableFit(change, false); }

int CALayoutManager::ApplyTableFit(const TableFitChange& change) { return WalkTableFit(change, true); }

int CALayoutManager::UpdateFrameFormat(std::int32_t frameId, std::int32_t width, std::int32_t height,
                                       const FrameTextLayout& data) {
  return UpdateTables(WalkOf(
      *this, TableFitChange{
                 .kind = Kind::kFrameFormat, .frameId = frameId, .width = width, .height = height, .frame = &data}));
}

int CALayoutManager::UpdateParagraphStyle(std::int32_t style, const StyleFormatRecord& data) {
  return UpdateTables(
      WalkOf(*this, TableFitChange{.kind = Kind::kParagraphStyle, .styleNumber = style, .style = &data}));
}

int CALayoutManager::UpdateLinesStyle(CTextFlow* flow, std::int32_t first, std::int32_t last,
                                      const StyleFormatRecord& data) {
  return UpdateTables(WalkOf(
      *this, TableFitChange{.kind = Kind::kLinesStyle, .flow = flow, .first = first, .last = last, .style = &data}));
}

int CALayoutManager::UpdateLinesStyleRemoval(CTextFlow* flow, std::int32_t first, std::int32_t last) {
  return UpdateTables(
      WalkOf(*this, TableFitChange{.kind = Kind::kLinesStyleRemoval, .flow = flow, .first = first, .last = last}));
}

int CALayoutManager::UpdateLinesFormat(CTextFlow* flow, std::int32_t first, std::int32_t last, const ParaProps* format1,
                                       const ParaProps* format2) {
  return UpdateTables(WalkOf(*this, TableFitChange{.kind = Kind::kLinesFormat,
                                                   .flow = flow,
                                                   .first = first,
                                                   .last = last,
                                                   .format1 = format1,
                                                   .format2 = format2}));
}

int CALayoutManager::UpdateLinesFormatPart(CTextFlow* flow, std::int32_t first, std::int32_t last,
                                           const ParaProps* format2) {
  return UpdateTables(WalkOf(
      *this,
      TableFitChange{.kind = Kind::kLinesFormatPart, .flow = flow, .first = first, .last = last, .format2 = format2}));
}

}  // namespace mavo::ovmavo
