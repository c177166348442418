// A summarizing run: the extracted text and its breaks go to the summarizer
// library, whose sentence list becomes the result list.

#include <algorithm>
#include <map>
#include <mutex>
#include <new>
#include <thread>

#include "editor-control/language/sm_iface.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/paragraph_filter.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/tables/paragraph_bounds.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

// States handed to the host's FireProgress: 1 with a percent while the library works, 0 with 100
// once a run is over.
constexpr std::int32_t kProgressRunning = 1;
constexpr std::int32_t kProgressDone = 0;
constexpr std::int32_t kPercentAll = 100;

// The summarizer whose run reports progress, per thread; a run started while
// one is under way on the same thread (from a progress handler) is refused.
// Kept in a table, not in thread storage: the module may be unloaded while
// threads that ran it live on.
struct ProgressTarget {
  CSmIFace* summarizer = nullptr;
  SummarizerHost* host = nullptr;
};
// Guards the table only. CurrentTarget copies the entry out and drops the lock before the host is
// called, so a progress handler that starts another run can take this non-recursive mutex again
// without a deadlock.
std::mutex progressLock;
std::map<std::thread::id, ProgressTarget>& ProgressTargets() {
  static std::map<std::thread::id, ProgressTarget> targets;
  return targets;
}

ProgressTarget CurrentTarget() {
  std::lock_guard guard(progressLock);
  auto it = ProgressTargets().find(std::this_thread::get_id());
  return it == ProgressTargets().end() ? ProgressTarget{} : it->second;
}

// The callback given to the library's Execute. Its arguments carry no context, so the host is
// found through the calling thread; the answer is 0 with or without one.
std::int32_t ReportProgress(std::int32_t done, std::int32_t total) {
  SummarizerHost* host = CurrentTarget().host;
  if (!host) return 0;
  // Multiplying in 64 bits keeps large counts from overflowing: 30,000,000 of 60,000,000 passes
  // through 3,000,000,000 and gives 50. A total below 1 counts as 0 percent, and 0 goes out as 1,
  // so 1 of 250 is reported as 1.
  const std::int32_t percent =
      total < 1 ? 0 : static_cast<std::int32_t>(static_cast<std::int64_t>(done) * kPercentAll / total);
  host->FireProgress(kProgressRunning, percent == 0 ? 1 : percent);
  return 0;
}

// Removes the thread's entry on scope exit, also when an exception leaves Execute. Construction
// overwrites an entry already there and destruction erases it, so scopes must not nest on one
// thread; the check at the top of Summarize sees to that.
class ProgressScope {
 public:
  ProgressScope(CSmIFace* target, SummarizerHost* host) {
    std::lock_guard guard(progressLock);
    ProgressTargets()[std::this_thread::get_id()] = {target, host};
  }
  ~ProgressScope() {
    std::lock_guard guard(progressLock);
    ProgressTargets().erase(std::this_thread::get_id());
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
};

bool IsBlank(char16_t u) { return u == u' ' || u == 0x3000 || u == u'\t'; }
bool OneOf(char16_t u, std::u16string_view set) { return set.find(u) != std::u16string_view::npos; }
bool IsNumeral(char16_t u) {
  return (u >= u'0' && u <= u'9') || (u >= 0xFF10 && u <= 0xFF19) || (u >= 0x2460 && u <= 0x2473) ||
         (u >= 0x2160 && u <= 0x2169) || OneOf(u, u"一二三四五六七八九〇壱弐参伍拾十百千万億兆");
}
// Some signs stand in both this set and the openers. StartsHeading tries the bullets first, so ○
// makes a heading with or without a number after it, whereas 第 or a bracket needs one.
constexpr std::u16string_view kBullets = u"・○●◎◇◆□■△▲▽▼※☆★";
constexpr std::u16string_view kOpeners = u"第§（(【［[○●◎◇◆□■";
constexpr std::u16string_view kClosers = u".:．：）)】］]";
constexpr std::u16string_view kCounters = u"部章節";

std::size_t SkipBlanks(std::u16string_view s, std::size_t i) {
  while (i < s.size() && IsBlank(s[i])) ++i;
  return i;
}

std::size_t SkipNumerals(std::u16string_view s, std::size_t i) {
  while (i < s.size() && IsNumeral(s[i])) ++i;
  return i;
}

}  // namespace

// Judges a line by its first characters. "1. Intro", "(2) Scope" and "第3章 概要" are headings;
// "2024年" is not, as neither a blank nor a closer follows the numerals, and "12" alone is not, as
// something must follow.
bool StartsHeading(std::u16string_view line) {
  std::size_t i = SkipBlanks(line, 0);
  if (i >= line.size()) return false;
  if (OneOf(line[i], kBullets)) return true;
  if (OneOf(line[i], kOpeners)) {
    i = SkipBlanks(line, i + 1);
    const std::size_t digits = SkipNumerals(line, i);
    if (digits == i) return false;
    i = SkipBlanks(line, digits);
    if (i >= line.size()) return false;
    if (OneOf(line[i], kClosers)) return true;
    // The blank behind the counter keeps running text such as "第3章では" from counting as a heading.
    return OneOf(line[i], kCounters) && i + 1 < line.size() && IsBlank(line[i + 1]);
  }
  const std::size_t digits = SkipNumerals(line, i);
  return digits > i && digits < line.size() && (IsBlank(line[digits]) || OneOf(line[digits], kClosers));
}

// The result is a set of bits and the first match wins, so the order of the tests ranks the
// errors. A data-file result with none of the bits 0xF00 set is passed through unchanged, so
// callers can receive values besides the named codes.
int CSmIFace::MapLibraryResult(std::intptr_t result) {
  if (result & platform::kSummaryDataFile) return (result & 0xF00) != 0 ? kCodeDataFile : static_cast<int>(result);
  if (result & platform::kSummaryNoMemory) return kCodeNoMemory;
  if (result & platform::kSummaryBadArgument) return kCodeLibrary;
  if (result & platform::kSummaryNoSentence) return 12;
  return result != 0 ? kCodeLibrary : kCodeDone;
}

// Whatever the properties held, the library opens with these files.
int CSmIFace::OpenLibrary(SummaryLibraryCalls& library) {
  texts[kEnglishLanguageFile] = u"ovtsmegr.tsg";
  texts[kEnglishLexiconsFile] = u"ovtsmelx.tsl";
  texts[kLanguageFile] = u"ovtsmjgr.tsg";
  texts[kLexiconsFile] = u"ovtsmjlx.tsl";
  texts[kDictionaryFile] = texts[kDataPath] + u"\\ovicmp.dic";
  // These strings own the characters that params points to, so they must live until Open has
  // returned.
  std::string ansi[kTextCount];
  for (int i = 0; i < kTextCount; ++i) ansi[i] = platform::UnicodeToAnsi(texts[i]);
  platform::SummaryOpenParams params;
  params.dataPath = ansi[kDataPath].c_str();
  params.japaneseGrammar = ansi[kLanguageFile].c_str();
  params.japaneseLexicon = ansi[kLexiconsFile].c_str();
  params.englishGrammar = ansi[kEnglishLanguageFile].c_str();
  params.englishLexicon = ansi[kEnglishLexiconsFile].c_str();
  params.dictionary = ansi[kDictionaryFile].c_str();
  const int code = MapLibraryResult(library.Open(context_, params));
  // Set only on success: later runs then skip the opening, while after a failure the next run
  // tries again.
  if (code == kCodeDone) static_cast<void>(SetFlags(kLibraryOpen));  // always 1
  return code;
}

// Paragraph ends and the positions before paragraph starts, ruled-line tags,
// and the breaks around headings, as indexes of extracted units.
std::vector<std::int32_t> CSmIFace::CollectBreaks() {
  // Breaks are gathered as text positions from two sources, the store's tags and the extracted
  // lines, and turned into indexes at the end. Without a store the headings alone supply them.
  std::vector<std::int32_t> positions;
  const std::vector<std::int32_t>& map = extraction_.positions;
  if (CTextStore* store = host_ ? host_->MainTextStore() : nullptr) {
    const std::int32_t count = store->Count();
    std::u16string units(static_cast<std::size_t>(count), u'\0');
    // A short read cuts the buffer and a negative result empties it, so the scan stays within
    // units really read.
    units.resize(static_cast<std::size_t>(std::max(store->ReadUnits(0, count, units.data()), 0)));
    const auto end = static_cast<std::int32_t>(units.size());
    for (std::int32_t pos = 0; pos < end;) {
      const char16_t u = units[static_cast<std::size_t>(pos)];
      int kind = -1;
      std::int32_t length = 1;
      if ((u == tag::kOpen || u == tag::kPartClose) &&
          (!GetTagKindAndLength(units.data() + pos, units.size() - static_cast<std::size_t>(pos), kind, length) ||
           length < 1)) {
        // Without a tag's length the next unit cannot be found, so the scan stops and keeps the
        // breaks it has.
        break;
      }
      if (kind == tag::kParagraphBlockKind) {
        positions.push_back(FindParagraphEnd(pos + length, end, *store, false));
        // The unit before the tag closes the preceding paragraph. For a tag at 0 this is -1, which
        // the index step below drops.
        positions.push_back(pos - 1);
      } else if (kind == tag::kRuledLineKind) {
        positions.push_back(pos);
      }
      pos += length;
    }
  }
  // Headings: the first line, and each line after a run of breaks.
  const std::u16string& text = extraction_.text;
  // A last line without a line feed ends at the last unit. The text must not be empty, or size() -
  // 1 would wrap around; both uses check this first.
  const auto lineEnd = [&text](std::size_t from) {
    const std::size_t nl = text.find(u'\n', from);
    return nl == std::u16string::npos ? text.size() - 1 : nl;
  };
  const auto at = [&map](std::size_t index) { return map[index]; };
  if (!text.empty() && StartsHeading(std::u16string_view(text).substr(0, lineEnd(0) + 1))) {
    positions.push_back(at(lineEnd(0)));
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the last line feed of a run opens a line, and one at the very end opens none. In
    // "A\n\n1. B\nC" the feed at 1 is passed over, the one at 2 opens the heading, and breaks go
    // to 2 and 7.
    if (text[i] != u'\n' || (i + 1 < text.size() && text[i + 1] == u'\n') || i + 1 >= text.size()) continue;
    const std::size_t end = lineEnd(i + 1);
    if (StartsHeading(std::u16string_view(text).substr(i + 1, end - i))) {
      positions.push_back(at(i));
      positions.push_back(at(end));
    }
  }
  // Both unique calls rest on this order: rising positions give rising indexes, so equal ones are
  // neighbours.
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  // Each position as the last extracted unit at or before it.
  std::vector<std::int32_t> indexes;
  // The map's closing entry stays out of the search, so a position past the last extracted unit
  // yields that unit's index and not the text length. With units from positions 5, 6 and 9,
  // position 8 gives index 1 and position 4 gives none.
  const auto units = map.begin() + static_cast<std::ptrdiff_t>(extraction_.Length());
  for (std::int32_t p : positions) {
    const auto after = std::upper_bound(map.begin(), units, p);
    if (after == map.begin()) continue;
    indexes.push_back(static_cast<std::int32_t>(after - map.begin() - 1));
  }
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  return indexes;
}

namespace {

std::int32_t LevelWeight(std::int32_t level) { return level >= 1 && level <= 3 ? 7 - level : 0; }

// The outline level of the paragraph style the text part resolves for its
// paragraph: a rank format's own rank, else the style's level byte.
std::int32_t ResolvedLevel(const CTextPart& part, const CStyleTable* styles) {
  constexpr std::uint16_t kNoStyle = 0xFFFF;
  constexpr std::int32_t kRankKeyBase = 0xFFFE;
  constexpr std::int32_t kDeepestRank = 31;
  const std::uint16_t key = part.GetParaStyleKey();
  if (key == kNoStyle || !styles) return 0;
  // Keys just under 0xFFFE hold the rank itself: 0xFFFD gives 1 and 0xFFDF gives 31. Other keys
  // are looked up in the style table.
  const std::int32_t rank = kRankKeyBase - key;
  if (rank >= 1 && rank <= kDeepestRank) return rank;
  const CStyleEntry* style = styles->FindStyleFormatByKey(key);
  return style ? OutlineRankOf(style->record) : 0;
}

}  // namespace

// Paragraphs of outline levels 1-3 weigh 6, 5 and 4: the level the
// paragraph's record or style names, or the one its text part resolves.
std::vector<platform::SummaryParagraphWeight> CSmIFace::ParagraphWeights() {
  std::vector<platform::SummaryParagraphWeight> out;
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  CParagraphFilter* filter = host_ ? host_->SummaryFilter() : nullptr;
  if (!store || !filter) return out;
  // Without a model the records and styles alone give the levels.
  CDocumentModel* model = host_->DocumentModel();
  const TextId main{};
  ModelObjectPtr holder;
  if (model && model->CreateObject(CDocumentModel::kTextPartObject, holder, &main) != 1) holder.reset();
  auto* part = dynamic_cast<CTextPart*>(holder.get());
  const std::vector<std::int32_t>& map = extraction_.positions;
  const auto units = map.begin() + static_cast<std::ptrdiff_t>(extraction_.Length());
  const std::int32_t last = store->Count() - 1;
  for (std::int32_t start = 0; start < last;) {
    const std::int32_t end = FindParagraphEnd(start, last + 1, *store, false);
    const ParagraphRank rank = filter->RankAt(start);
    // The paragraph must be selected before its style key is read; if that fails, the key would
    // not speak for this paragraph, so the level counts as 0.
    const std::int32_t own =
        part && part->SelectParagraph(start) == 1 ? ResolvedLevel(*part, model->GetStyleTable()) : 0;
    // The heavier source wins: a record of rank 2 (5) against a resolved level 1 (6) gives 6.
    const std::int32_t weight = std::max(rank.hasRecord ? LevelWeight(rank.rank) : 0, LevelWeight(own));
    if (weight > 0) {
      const auto first = std::lower_bound(map.begin(), units, start);
      const auto after = std::upper_bound(map.begin(), units, end);
      // A paragraph with no extracted unit gets no entry. With units from positions 0, 1, 5, 6 and
      // 7, a paragraph from 5 to 7 becomes start 2, length 3.
      if (first < after) {
        const auto s = static_cast<std::int32_t>(first - map.begin());
        const auto e = static_cast<std::int32_t>(after - map.begin() - 1);
        out.push_back({s, e - s + 1, weight});
      }
    }
    // Such an end would not move start forward, and the loop would never finish.
    if (end < start) break;
    start = end + 1;
  }
  return out;
}

// Each step runs only while code is still kCodeDone. The two early returns send no progress
// report; past them host_ is known to be non-null, because the library was obtained through it.
int CSmIFace::Summarize(int runFlags) {
  SummaryLibraryCalls* library = host_ ? host_->Library() : nullptr;
  if (CurrentTarget().summarizer) return kCodeFailure;
  if (!library) return kCodeLibrary;
  int code = kCodeDone;
  try {
    bool opened = false;
    if (!(flags_ & kLibraryOpen)) {
      code = OpenLibrary(*library);
      opened = code == kCodeDone;
    }
    if (code == kCodeDone) {
      const std::vector<std::int32_t> breaks = CollectBreaks();
      const std::string ansi = platform::UnicodeToAnsi(extraction_.text);
      platform::SummaryScoringOption option;
      option.properNouns = (runFlags & kRunProperNouns) != 0 ? 1 : 0;
      library->SetScoringOption(option);
      const std::int32_t languageCode = language == 1 || language == 2 ? language : 0;
      const auto breakCount = static_cast<std::int32_t>(breaks.size());
      // Progress is reported for a long text, while kResultFromLibrary is unset, or when this run
      // had to open the library. Other runs pass no callback and do not register the thread.
      if (extraction_.Length() > kQuietRunLength || !(flags_ & kResultFromLibrary) || opened) {
        std::intptr_t result = 0;
        {
          ProgressScope scope(this, host_);
          result = library->Execute(context_, ansi.c_str(), breakCount, breaks.data(), languageCode, &ReportProgress);
        }
        host_->FireProgress(kProgressDone, kPercentAll);
        code = MapLibraryResult(result);
      } else {
        code = MapLibraryResult(library->Execute(context_, ansi.c_str(), breakCount, breaks.data(), languageCode, nullptr));
      }
      if (code == kCodeDone && (runFlags & kRunCharWeights)) {
        const std::vector<std::uint8_t> weights = CharacterWeights();
        // Weights that are all zero are not sent. A refusal here, unlike one of the paragraph
        // weights, becomes the run's code and keeps the results from being read.
        if (std::any_of(weights.begin(), weights.end(), [](std::uint8_t w) { return w > 0; })) {
          code = MapLibraryResult(library->AddCharWeight(context_, weights.data()));
        }
      }
      if (code == kCodeDone && (runFlags & kRunParagraphWeights)) {
        const std::vector<platform::SummaryParagraphWeight> weights = ParagraphWeights();
        if (!weights.empty()) {
          // The weights only add to the ranking: a refusal keeps the run.
          static_cast<void>(library->AddParagraphWeight(context_, weights.data(), static_cast<std::int32_t>(weights.size())));
        }
      }
      if (code == kCodeDone) {
        const std::int32_t count = library->GetSentenceResultCount(context_);
        // Filled locally and handed over whole: a null record part way ends with kCodeLibrary and
        // SetResults is not called. A count of 0 or less is a success with an empty list.
        std::vector<SummarySentence> results;
        results.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t i = 0; i < count; ++i) {
          const platform::SummarySentenceRecord* r = library->GetSentenceResultAt(context_, i);
          if (!r) {
            code = kCodeLibrary;
            break;
          }
          results.push_back({r->start, r->length});
        }
        if (code == kCodeDone) SetResults(std::move(results));
      }
    }
  } catch (const std::bad_alloc&) {
    code = kCodeNoMemory;
  }
  // Also reached when opening or a later step failed, so the host hears the end of those runs too.
  host_->FireProgress(kProgressDone, kPercentAll);
  return code;
}

}  // namespace mavo::ovmavo
