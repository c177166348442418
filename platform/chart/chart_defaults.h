#pragma once
// The settings a new chart takes from its inserter (internal to the chart
// module): how blank cells are plotted, the default colour, the fonts of its
// text (CharStyle with KanjiFont and AlphabetFont, which may instead follow
// the Kanji font: the form (2, 2)) and how pasted data is laid out
// (pastedatainfo, a keyed array of "rowcol", "rowlabels" and "collabels").

#include <cstdint>
#include <memory>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::platform {
class IUvraObject;
class ModuleLifetime;
}  // namespace mavo::platform

namespace mavo::platform::chart {

struct ChartDocument;

struct ChartDefaults {
  std::int32_t displayBlanksAs = 1;
  std::int32_t defaultColor = 0;
  std::u16string kanjiFont;
  std::u16string alphabetFont;
  // The (2, 2) form: the alphabet font follows the Kanji font.
  bool alphabetFollowsKanji = false;
  std::int32_t pasteRowCol = 0, pasteRowLabels = 0, pasteColLabels = 0;
  // Whether a script put the layout; before, a paste takes the block's own.
  bool pasteLayoutPut = false;
  bool operator==(const ChartDefaults&) const = default;
};

// The chart's CharStyle object.
[[nodiscard]] IUvraObject* NewChartCharStyleObject(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module);
// pastedatainfo read into result, or put from the keyed array value.
void AnswerPasteDataInfo(const ChartDefaults& d, MacroValueRecord& result);
void PutPasteDataInfo(ChartDefaults& d, const MacroValueRecord& value);

}  // namespace mavo::platform::chart
