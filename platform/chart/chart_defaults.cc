// The chart's inserter settings by name. (Named .cc so the per-folder source
// globs leave it to the chart module.)

#include "platform/chart/chart_defaults.h"

#include <array>
#include <new>

#include "platform/chart/chart_objects.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerText;
using docutil::ArgLong;
using docutil::ArgText;
using docutil::ArgValue;
using docutil::MemberName;
using docutil::NamedMemberObject;

constexpr std::int32_t kFollowKanji = 2;

enum Member : std::int32_t { kKanjiFont = 1, kAlphabetFont };
constexpr std::array<MemberName, 2> kMembers{{{u"KanjiFont", 0}, {u"AlphabetFont", 0}}};

bool IsPut(std::uint32_t flags) { return (flags & (kInvokePut | kInvokePutRef)) != 0; }

class CharStyleObject final : public NamedMemberObject {
 public:
  CharStyleObject(std::shared_ptr<ChartDocument> chart, ModuleLifetime& module)
      : NamedMemberObject(kMembers, module), chart_(std::move(chart)) {}

  void InvokeMember(std::int32_t member, const char16_t*, std::uint32_t flags, MacroArgFrame& args,
                    MacroValueRecord& result) override {
    ChartDefaults& d = chart_->model.defaults;
    if (!IsPut(flags)) {
      if (member == kKanjiFont) return AnswerText(result, d.kanjiFont);
      if (member == kAlphabetFont) return AnswerText(result, d.alphabetFollowsKanji ? d.kanjiFont : d.alphabetFont);
      MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
    if (member == kKanjiFont) {
      d.kanjiFont = ArgText(args, args.count - 1u);
    } else if (member == kAlphabetFont) {
      // AlphabetFont(2) = 2: the alphabet follows the Kanji font.
      if (args.count >= 2 && ArgLong(args, 0, 0) == kFollowKanji && ArgLong(args, 1, 0) == kFollowKanji) {
        d.alphabetFollowsKanji = true;
      } else {
        d.alphabetFollowsKanji = false;
        d.alphabetFont = ArgText(args, args.count - 1u);
      }
    } else {
      MacroRaise(DISP_E_MEMBERNOTFOUND);
    }
    chart_->Changed();
  }

 private:
  ~CharStyleObject() override = default;
  std::shared_ptr<ChartDocument> chart_;
};

std::int32_t KeyedLong(const MacroValueRecord& array, std::u16string_view key, std::int32_t kept) {
  const MacroValueRecord* v = MacroArrayFindKey(array, key);
  return v ? MacroRoutinesFor(v->tag).toLong(*v) : kept;
}

}  // namespace

IUvraObject* NewChartCharStyleObject(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module) {
  return new (std::nothrow) CharStyleObject(chart, module);
}

void AnswerPasteDataInfo(const ChartDefaults& d, MacroValueRecord& result) {
  MacroValueRecord array;
  docutil::NewArray(array);
  docutil::PutLong(MacroArraySlotByKey(array, u"rowcol"), d.pasteRowCol);
  docutil::PutLong(MacroArraySlotByKey(array, u"rowlabels"), d.pasteRowLabels);
  docutil::PutLong(MacroArraySlotByKey(array, u"collabels"), d.pasteColLabels);
  docutil::Answer(result, array);
}

void PutPasteDataInfo(ChartDefaults& d, const MacroValueRecord& value) {
  const MacroValueRecord& v = MacroTypeOf(value.tag) == kMacroReference && value.payload.ref.target ? *value.payload.ref.target : value;
  if (MacroTypeOf(v.tag) != kMacroArray) MacroRaise(DISP_E_TYPEMISMATCH);
  d.pasteRowCol = KeyedLong(v, u"rowcol", d.pasteRowCol);
  d.pasteRowLabels = KeyedLong(v, u"rowlabels", d.pasteRowLabels);
  d.pasteColLabels = KeyedLong(v, u"collabels", d.pasteColLabels);
  d.pasteLayoutPut = true;
}

}  // namespace mavo::platform::chart
