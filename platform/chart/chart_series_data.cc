// A chart's series values, category names and their links to data sheet
// cells. (Named .cc so the per-folder source globs leave it to the chart
// module.)

#include "platform/chart/chart_series_data.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>
#include <string>
#include <utility>

#include "platform/chart/chart_objects.h"
#include "platform/com/dispatch_errors.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/document_utility/module_values.h"
#include "platform/storage/document_utility/named_member_object.h"

namespace mavo::platform::chart {

namespace {

using docutil::AnswerText;
using docutil::ArgLong;
using docutil::ArgText;
using docutil::HasArg;

// LeWriter puts the low byte first, so the written block opens with the letters O, V, S, D in that
// order. ReadSeriesData refuses a block that begins otherwise.
constexpr std::uint32_t kDataTag = 0x4453564F;  // "OVSD"
// A point takes at least its kind, number and text count.
constexpr std::size_t kLeastPointBytes = 16;
// These least sizes feed the count check in ReadSeriesData. One set larger than the real minimum
// would make it refuse data that WriteSeriesData wrote.
constexpr std::size_t kLeastTextBytes = 4;
// The values of a code take at least their code and two counts.
constexpr std::size_t kLeastValuesBytes = 12;
// An element's look: its key, weight, thirteen numbers and a count.
constexpr std::size_t kLeastFormatBytes = 16 + 8 + 13 * 4 + 4;
// A transition is a position and a colour, four bytes each.
constexpr std::size_t kLeastTransitionBytes = 8;

// The contents of a range's cells, one by one, with each cell's source text.
struct LinkedCells {
  // The three lists run in step: entry i of each comes from the same cell.
  std::vector<ChartValue> values;
  std::vector<std::u16string> texts;
  std::vector<std::u16string> sources;
};

// Calls a member of the range by name; a failure is raised again here so
// that it reaches the script that put the link.
void Call(IUvraObject& object, std::u16string_view name, std::uint32_t flags, const MacroValueRecord* args,
          std::uint32_t count, MacroValueRecord& result) {
  if (Failed(MacroCallByName(object, name, flags, args, count, result))) {
    // The code is copied out first, because the next line clears the error it is read from. A
    // failure that left no failing code is raised as E_FAIL.
    const HRESULT code = MacroLastError().code;
    MacroClearLastError();
    MacroRaise(Failed(code) ? code : E_FAIL);
  }
}

// The characters are copied before the handle's string is freed, and it is freed only when the
// conversion marked it as owned. No string at all reads as "".
std::u16string TextOf(const MacroValueRecord& value) {
  MacroStringHandle h{kStringShared, nullptr};
  MacroRoutinesFor(value.tag).toString(value, h);
  std::u16string text = h.string ? std::u16string(h.string->Chars(), h.string->Length()) : std::u16string();
  if (h.state == kStringOwned) MacroFreeString(h.string);
  return text;
}

// The cell's address as a link keeps it: with its book and sheet, absolute.
std::u16string SourceOf(IUvraObject& cell) {
  std::array<MacroValueRecord, 4> args{};
  for (MacroValueRecord& a : args) MacroSetEmpty(a);
  docutil::SetBool(args[0], false);
  docutil::SetBool(args[1], false);
  docutil::SetBool(args[2], false);
  docutil::SetLong(args[3], 3);
  MacroValueRecord address;
  MacroSetEmpty(address);
  Call(cell, u"Address", kInvokeMethod, args.data(), 4, address);
  // The equals sign is part of the stored source, so a script has to give the text back with it
  // for MergeKeepingLinks or PutSeriesName to recognise the link.
  std::u16string text = u"=" + TextOf(address);
  MacroResetValue(address);
  return text;
}

// Walks the range through its own enumerator and asks each cell for Value, Text and Address by
// name. Any of these calls may raise, and then nothing is returned, so callers assign the lists
// only after it comes back.
LinkedCells ReadLinkedCells(IUvraObject& range) {
  LinkedCells cells;
  MacroValueRecord walker;
  MacroSetEmpty(walker);
  Call(range, u"_NewEnum", kInvokeMethodOrGet, nullptr, 0, walker);
  IMacroEnum* items = nullptr;
  if (MacroTypeOf(walker.tag) == kMacroEnumerator && walker.payload.unknown) {
    void* found = nullptr;
    if (Succeeded(walker.payload.unknown->QueryInterface(IID_IMacroEnum, &found))) items = static_cast<IMacroEnum*>(found);
  }
  // QueryInterface gave items a reference of its own, so the enumerator outlives the record it
  // came in. The reset also stands before the raise below so that the record is freed on that path
  // too.
  MacroResetValue(walker);
  if (!items) MacroRaise(DISP_E_TYPEMISMATCH);
  try {
    for (;;) {
      MacroValueRecord item;
      MacroSetEmpty(item);
      std::uint32_t fetched = 0;
      // The status is ignored on purpose: the number fetched alone decides whether the walk goes
      // on.
      static_cast<void>(items->Next(1, &item, &fetched));
      if (fetched == 0) break;
      // An item that is no object is passed over in all three lists, which keeps them the same
      // length. The pointer is borrowed from item, so item is reset only after the cell's last
      // use.
      IUvraObject* cell = MacroTypeOf(item.tag) == kMacroObject ? item.payload.object : nullptr;
      if (cell) {
        MacroValueRecord v;
        MacroSetEmpty(v);
        Call(*cell, u"Value", kInvokeMethodOrGet, nullptr, 0, v);
        cells.values.push_back(ValueOfRecord(v));
        MacroResetValue(v);
        Call(*cell, u"Text", kInvokeMethodOrGet, nullptr, 0, v);
        cells.texts.push_back(TextOf(v));
        MacroResetValue(v);
        cells.sources.push_back(SourceOf(*cell));
      }
      MacroResetValue(item);
    }
  } catch (...) {
    // Calls on a cell can raise out of the loop; the enumerator's reference is given back here
    // before the error travels on to the script.
    items->Release();
    throw;
  }
  items->Release();
  return cells;
}

// Follows references down to the value they stand for. The object is borrowed, not counted; null
// means the value is plain data, and the callers then take it as values or text.
IUvraObject* RangeOf(const MacroValueRecord& value) {
  const MacroValueRecord* v = &value;
  while (MacroTypeOf(v->tag) == kMacroReference && v->payload.ref.target) v = v->payload.ref.target;
  return MacroTypeOf(v->tag) == kMacroObject ? v->payload.object : nullptr;
}

void AnswerTexts(const std::vector<std::u16string>& texts, MacroValueRecord& result) {
  std::vector<ChartValue> values;
  values.reserve(texts.size());
  for (const std::u16string& t : texts) values.push_back(ChartValue::Text(t));
  MacroResetValue(result);
  ArrayOfValues(values, result);
}

// Given back its own source text, a linked element keeps its link and value.
template <typename Element, typename Make>
void MergeKeepingLinks(std::vector<Element>& elements, std::vector<std::u16string>& sources,
                       const std::vector<ChartValue>& given, Make make) {
  std::vector<Element> kept;
  std::vector<std::u16string> keptSources;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // Matching is by position. With sources "=X" and "", giving back "=X" and 5 keeps element 0
    // with its link and makes element 1 from 5 without one. "=X" given at position 1 would be
    // stored as ordinary text.
    const bool linked = i < sources.size() && i < elements.size() && !sources[i].empty() &&
                        given[i].kind == ChartValue::Kind::kText && given[i].text == sources[i];
    kept.push_back(linked ? elements[i] : make(given[i]));
    keptSources.push_back(linked ? sources[i] : std::u16string());
  }
  // Both lists end as long as what was given: elements beyond it are dropped together with their
  // links.
  elements = std::move(kept);
  sources = std::move(keptSources);
}

// Finds the values of a code or adds an empty set for it. The reference points into series.values,
// so it holds only until that vector grows.
SeriesValues& ValuesOfCode(ChartSeries& series, std::int32_t code) {
  for (SeriesValues& v : series.values) {
    if (v.code == code) return v;
  }
  series.values.push_back(SeriesValues{code, {}, {}});
  return series.values.back();
}

// The reading counterpart of ValuesOfCode: asking for a code the series lacks gives null and adds
// nothing.
const SeriesValues* FindValues(const ChartSeries& series, std::int32_t code) {
  for (const SeriesValues& v : series.values) {
    if (v.code == code) return &v;
  }
  return nullptr;
}

// Screen updating stays off for as long as an object of this class lives. It has no members a
// script could call; holding and releasing it is its whole use.
class ScreenUpdateHolder final : public docutil::NamedMemberObject {
 public:
  ScreenUpdateHolder(std::shared_ptr<ChartDocument> chart, ModuleLifetime& module)
      : NamedMemberObject({}, module), chart_(std::move(chart)) {
    ++chart_->updateHolders;
    chart_->screenUpdating = 0;
  }
  void InvokeMember(std::int32_t, const char16_t*, std::uint32_t, MacroArgFrame&, MacroValueRecord&) override {
    MacroRaise(DISP_E_MEMBERNOTFOUND);
  }

 private:
  ~ScreenUpdateHolder() override {
    // With two holders, the first release takes the count from 2 to 1 and stops here. The second
    // takes it to 0, turns updating on again and reports one change for all that happened
    // meanwhile.
    if (--chart_->updateHolders > 0) return;
    chart_->screenUpdating = 1;
    chart_->Changed();
  }
  // Shared ownership keeps the document alive until the destructor has used it.
  std::shared_ptr<ChartDocument> chart_;
};

}  // namespace

// A code the series has no values for answers an empty result, not an empty array.
void AnswerSeriesValues(const ChartSeries& series, std::int32_t code, MacroValueRecord& result) {
  MacroResetValue(result);
  const SeriesValues* values = FindValues(series, code);
  if (!values) return;
  ArrayOfValues(values->points, result);
}

// An object is read as a range and replaces points and sources together, each point linked to its
// cell. Anything else goes through MergeKeepingLinks, so links survive only where their source
// text comes back.
void PutSeriesValues(ChartSeries& series, std::int32_t code, const MacroValueRecord& value) {
  SeriesValues& v = ValuesOfCode(series, code);
  if (IUvraObject* range = RangeOf(value)) {
    LinkedCells cells = ReadLinkedCells(*range);
    v.points = std::move(cells.values);
    v.sources = std::move(cells.sources);
    return;
  }
  MergeKeepingLinks(v.points, v.sources, ValuesOfRecord(value), [](const ChartValue& c) { return c; });
}

void PutSeriesName(ChartSeries& series, const MacroValueRecord& value) {
  if (IUvraObject* range = RangeOf(value)) {
    LinkedCells cells = ReadLinkedCells(*range);
    // A range that yields no cells is refused before the series is touched, so the old name and
    // link stay.
    if (cells.texts.empty()) MacroRaise(E_INVALIDARG);
    // The name is the first cell's text as the cell shows it, not its value; further cells of the
    // range are ignored.
    series.name = cells.texts.front();
    series.nameSource = cells.sources.front();
    return;
  }
  const std::u16string text = TextOf(value);
  // Giving the link's own text back changes nothing, so a script can read the source and put it
  // again without turning the name into that text. Any other text becomes the name and drops the
  // link.
  if (!series.nameSource.empty() && text == series.nameSource) return;
  series.name = text;
  series.nameSource.clear();
}

void AnswerSeriesSources(const ChartSeries& series, const MacroArgFrame& args, MacroValueRecord& result) {
  const std::u16string what = HasArg(args, 0) ? ArgText(args, 0) : std::u16string(u"Name");
  if (UvraSameName(what, u"Name")) {
    if (series.nameSource.empty()) return MacroResetValue(result);
    return AnswerText(result, series.nameSource);
  }
  if (!UvraSameName(what, u"Values")) MacroRaise(E_INVALIDARG);
  const SeriesValues* values = FindValues(series, ArgLong(args, 1, kPlainValues));
  if (!values) return MacroResetValue(result);
  std::vector<std::u16string> sources = values->sources;
  // The answer has one entry per point: three points without links give three empty texts. The
  // resize works on a copy, so the series itself is unchanged.
  sources.resize(values->points.size());
  AnswerTexts(sources, result);
}

void AnswerCategoryNames(const ChartModel& model, MacroValueRecord& result) { AnswerTexts(model.categories, result); }

void PutCategoryNames(ChartModel& model, const MacroValueRecord& value) {
  if (IUvraObject* range = RangeOf(value)) {
    LinkedCells cells = ReadLinkedCells(*range);
    model.categories = std::move(cells.texts);
    model.categorySources = std::move(cells.sources);
    return;
  }
  std::vector<ChartValue> given = ValuesOfRecord(value);
  // Categories are kept as texts, so a given number is stored the way Shown writes it.
  MergeKeepingLinks(model.categories, model.categorySources, given, [](const ChartValue& c) { return c.Shown(); });
}

void AnswerCategorySources(const ChartModel& model, MacroValueRecord& result) {
  std::vector<std::u16string> sources = model.categorySources;
  sources.resize(model.categories.size());
  AnswerTexts(sources, result);
}

// Rebuilds categories and series from the grid. With byRows set, series s is row s and the column
// names are the categories; otherwise it is column s and the row names are. The model must not
// have more series than the grid has lines that way, since data is indexed unchecked.
void TakeSeriesDataFromGrid(ChartModel& m) {
  m.categories = m.byRows ? m.columnNames : m.rowNames;
  m.categorySources.clear();
  for (std::size_t s = 0; s < m.series.size(); ++s) {
    SeriesValues plain{kPlainValues, {}, {}};
    for (std::size_t c = 0; c < m.categories.size(); ++c) {
      const double v = m.byRows ? m.data[s][c] : m.data[c][s];
      plain.points.push_back(ChartValue::Number(v));
    }
    // The whole list is replaced, so values under other codes go as well as the links.
    m.series[s].values = {plain};
    m.series[s].nameSource.clear();
  }
}

// The order of the writes is the format, and ReadSeriesData must follow it step by step. The
// number of series is not written, so the reader depends on a model that already has the same
// series.
void WriteSeriesData(const ChartModel& m, std::vector<std::uint8_t>& out) {
  LeWriter w(out);
  auto texts = [&](const std::vector<std::u16string>& list) {
    w.U32(static_cast<std::uint32_t>(list.size()));
    for (const std::u16string& t : list) WriteCountedText(w, t);
  };
  w.U32(kDataTag);
  w.U32(m.main.percentage ? 1 : 0);
  w.U32(m.sub.percentage ? 1 : 0);
  texts(m.categories);
  texts(m.categorySources);
  for (const ChartSeries& s : m.series) {
    WriteCountedText(w, s.nameSource);
    w.U32(static_cast<std::uint32_t>(s.values.size()));
    for (const SeriesValues& v : s.values) {
      w.I32(v.code);
      w.U32(static_cast<std::uint32_t>(v.points.size()));
      for (const ChartValue& p : v.points) {
        // The number travels as its exact bits, low half first, so nothing is lost to rounding.
        const auto bits = std::bit_cast<std::uint64_t>(p.number);
        w.U32(static_cast<std::uint32_t>(p.kind));
        w.U32(static_cast<std::uint32_t>(bits));
        w.U32(static_cast<std::uint32_t>(bits >> 32));
        WriteCountedText(w, p.text);
      }
      texts(v.sources);
    }
  }
  w.U32(static_cast<std::uint32_t>(m.formats.size()));
  for (const auto& [key, f] : m.formats) {
    for (const std::int32_t n : {key.kind, key.first, key.second, key.third}) w.I32(n);
    const auto weight = std::bit_cast<std::uint64_t>(f.borderWeight);
    w.U32(static_cast<std::uint32_t>(weight));
    w.U32(static_cast<std::uint32_t>(weight >> 32));
    // Thirteen numbers in a fixed order, the same as in the reader's field list. A field added
    // here has to be added there and counted in kLeastFormatBytes.
    for (const std::int32_t n : {f.lineStyle, f.borderColor, f.interiorType, f.patternStyle, f.patternColor,
                                 f.patternBackground, f.transparent ? 1 : 0, f.gradationBorder, f.gradationCenter,
                                 f.centerX, f.centerY, f.gradationType, f.slantAngle}) {
      w.I32(n);
    }
    w.U32(static_cast<std::uint32_t>(f.transitions.size()));
    for (const auto& [position, colour] : f.transitions) {
      w.I32(position);
      w.I32(colour);
    }
  }
}

// Fills m while it reads, so after a false answer m may hold a mix of old and new parts. Once ok
// is false, each later loop ends or never starts.
bool ReadSeriesData(std::span<const std::uint8_t> bytes, ChartModel& m) {
  LeReader r(bytes);
  bool ok = true;
  // A count is taken only when what is left can hold that many items.
  auto count = [&](std::size_t least) {
    std::uint32_t n = 0;
    // A count of 100 points needs at least 1600 bytes; with 800 left it fails before anything is
    // stored. The product is taken in 64 bits so that a huge count cannot wrap round to a small
    // one.
    ok = ok && r.U32(n) && static_cast<std::uint64_t>(n) * least <= r.Left();
    return ok ? n : 0u;
  };
  auto texts = [&](std::vector<std::u16string>& list) {
    list.clear();
    for (std::uint32_t n = count(kLeastTextBytes); ok && n > 0; --n) {
      std::u16string t;
      ok = ReadCountedText(r, t);
      list.push_back(std::move(t));
    }
  };
  std::uint32_t tag = 0, mainPercentage = 0, subPercentage = 0;
  ok = r.U32(tag) && tag == kDataTag && r.U32(mainPercentage) && r.U32(subPercentage) && mainPercentage <= 1 &&
       subPercentage <= 1;
  m.main.percentage = mainPercentage == 1;
  m.sub.percentage = subPercentage == 1;
  texts(m.categories);
  texts(m.categorySources);
  for (ChartSeries& s : m.series) {
    if (!ok) break;
    ok = ReadCountedText(r, s.nameSource);
    s.values.clear();
    for (std::uint32_t n = count(kLeastValuesBytes); ok && n > 0; --n) {
      SeriesValues v;
      ok = r.I32(v.code);
      for (std::uint32_t k = count(kLeastPointBytes); ok && k > 0; --k) {
        ChartValue p;
        std::uint32_t kind = 0, low = 0, high = 0;
        // The kind is checked before the cast below. The test takes kBool as the highest kind, so
        // a kind added after it would be refused here.
        ok = r.U32(kind) && kind <= static_cast<std::uint32_t>(ChartValue::Kind::kBool) && r.U32(low) && r.U32(high) &&
             ReadCountedText(r, p.text);
        p.kind = static_cast<ChartValue::Kind>(kind);
        p.number = std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
        v.points.push_back(std::move(p));
      }
      texts(v.sources);
      s.values.push_back(std::move(v));
    }
  }
  m.formats.clear();
  for (std::uint32_t n = count(kLeastFormatBytes); ok && n > 0; --n) {
    ElementKey key;
    ElementFormat f;
    std::uint32_t low = 0, high = 0;
    std::int32_t transparent = 0;
    ok = r.I32(key.kind) && r.I32(key.first) && r.I32(key.second) && r.I32(key.third) && r.U32(low) && r.U32(high);
    f.borderWeight = std::bit_cast<double>(static_cast<std::uint64_t>(high) << 32 | low);
    // Transparency is a bool in the format but a number in the data, so it passes through a local
    // to keep its place in the order.
    for (std::int32_t* field : {&f.lineStyle, &f.borderColor, &f.interiorType, &f.patternStyle, &f.patternColor,
                                &f.patternBackground, &transparent, &f.gradationBorder, &f.gradationCenter,
                                &f.centerX, &f.centerY, &f.gradationType, &f.slantAngle}) {
      ok = ok && r.I32(*field);
    }
    f.transparent = transparent != 0;
    for (std::uint32_t k = count(kLeastTransitionBytes); ok && k > 0; --k) {
      std::int32_t position = 0, colour = 0;
      ok = r.I32(position) && r.I32(colour);
      f.transitions.emplace_back(position, colour);
    }
    m.formats.emplace_back(key, std::move(f));
  }
  // Bytes left over mean the data does not fit this model, for instance one with fewer series, and
  // are refused like data that ends too soon.
  return ok && r.Left() == 0;
}

IUvraObject* NewScreenUpdateHolder(const std::shared_ptr<ChartDocument>& chart, ModuleLifetime& module) {
  // Null when memory runs out, since this form of new does not throw; the caller has to check.
  return new (std::nothrow) ScreenUpdateHolder(chart, module);
}

}  // namespace mavo::platform::chart
