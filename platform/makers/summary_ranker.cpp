#include "platform/makers/summary_ranker.h"

#include "platform/makers/summary_records.h"
#include "platform/settings/ansi_name.h"
#include "platform/text/codepage.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace mavo::platform {
namespace {

constexpr int kDictionaryLimit = 9;
constexpr std::int32_t kProgressChunk = 64;

struct Sentence {
  std::int32_t start = 0;
  std::int32_t length = 0;
  std::vector<std::u16string> terms;  // in the order they appear
  double position = 0;                 // 1 the text's first sentence, 0.5 a paragraph's first
};

struct Session {
  std::unordered_map<std::u16string, int> dictionary;
  std::vector<Sentence> sentences;
  std::vector<std::uint8_t> charWeights;
  std::vector<SummaryParagraphWeight> paragraphs;
  bool properNouns = false;
  SummaryScoringOption option;
  std::int32_t length = 0;  // characters of the last text
  bool ranked = false;
  std::vector<SummarySentenceRecord> results;
};

struct Sessions {
  std::mutex lock;
  std::map<std::uint32_t, std::unique_ptr<Session>> open;
  std::uint32_t next = 0;
};

Sessions& State() {
  static Sessions sessions;
  return sessions;
}

// The options the next run on a thread scores with (the option call names no
// context); a table, not thread storage, so the library holds no thread data.
std::map<std::thread::id, SummaryScoringOption>& PendingOptions() {
  static std::map<std::thread::id, SummaryScoringOption> options;
  return options;
}

SummaryScoringOption PendingOption() {
  Sessions& s = State();
  std::lock_guard guard(s.lock);
  auto it = PendingOptions().find(std::this_thread::get_id());
  return it == PendingOptions().end() ? SummaryScoringOption{} : it->second;
}

Session* Find(std::intptr_t context) {
  if (!context) return nullptr;
  const auto* c = reinterpret_cast<const SummaryContext*>(context);
  Sessions& s = State();
  std::lock_guard guard(s.lock);
  auto it = s.open.find(c->words[0]);
  return it == s.open.end() ? nullptr : it->second.get();
}

bool IsBlank(char16_t u) { return u == u' ' || u == u'\t' || u == 0x3000; }
bool IsLetterOrDigit(char16_t u) { return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z'); }
bool IsKanji(char16_t u) { return (u >= 0x4E00 && u <= 0x9FFF) || u == 0x3005; }
bool IsKatakana(char16_t u) { return (u >= 0x30A1 && u <= 0x30FA) || u == 0x30FC || (u >= 0xFF66 && u <= 0xFF9F); }
bool EndsSentence(char16_t u) {
  return u == 0x3002 || u == 0xFF0E || u == 0xFF01 || u == 0xFF1F || u == u'!' || u == u'?';
}
bool ClosesQuote(char16_t u) { return u == 0x300D || u == 0x300F || u == 0xFF09 || u == u')' || u == u'"'; }

bool IsStopWord(std::u16string_view w) {
  static const char16_t* const kWords[] = {u"the", u"a", u"an", u"of", u"to", u"in", u"and", u"or", u"is", u"are",
                                           u"was", u"were", u"be", u"it", u"this", u"that", u"for", u"on", u"with",
                                           u"as", u"by", u"at", u"from", u"not", u"but"};
  return std::any_of(std::begin(kWords), std::end(kWords), [w](const char16_t* s) { return w == s; });
}

// One UTF-16 unit per character of the ANSI text.
std::u16string Decode(const char* text) {
  std::string_view bytes(text);
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = IsShiftJisLeadByte(static_cast<unsigned char>(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
    chars.push_back(bytes.substr(i, n));
    i += n;
  }
  std::u16string whole = AnsiToUnicode(bytes);
  if (whole.size() == chars.size()) return whole;
  std::u16string out;
  out.reserve(chars.size());
  for (std::string_view c : chars) {
    const std::u16string u = AnsiToUnicode(c);
    out.push_back(u.empty() ? u'?' : u.front());
  }
  return out;
}

// Words of letters and digits (lower-cased, two or more), runs of kanji and
// of katakana; a proper noun (a katakana run, a capitalised word) counts twice.
void CollectTerms(std::u16string_view s, std::int32_t language, bool properNouns, std::vector<std::u16string>& out) {
  const bool words = language != kSummaryJapanese;
  const bool runs = language != kSummaryEnglish;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t j = i + 1;
    if (IsLetterOrDigit(s[i])) {
      while (j < s.size() && IsLetterOrDigit(s[j])) ++j;
      if (!words || j - i < 2) {
        i = j;
        continue;
      }
      std::u16string w(s.substr(i, j - i));
      const bool capital = w[0] >= u'A' && w[0] <= u'Z';
      for (char16_t& u : w) {
        if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + 32);
      }
      if (!IsStopWord(w)) {
        out.push_back(w);
        if (properNouns && capital) out.push_back(w);
      }
    } else if (IsKanji(s[i]) || IsKatakana(s[i])) {
      const bool kana = IsKatakana(s[i]);
      while (j < s.size() && (kana ? IsKatakana(s[j]) : IsKanji(s[j]))) ++j;
      if (runs) {
        out.emplace_back(s.substr(i, j - i));
        if (properNouns && kana) out.emplace_back(s.substr(i, j - i));
      }
    }
    i = j;
  }
}

void Split(Session& session, const std::u16string& text, const std::set<std::int32_t>& breaks, std::int32_t language,
           SummaryProgress progress) {
  const auto n = static_cast<std::int32_t>(text.size());
  std::int32_t start = -1;
  bool paragraphStart = true;
  const auto close = [&](std::int32_t endExclusive) {
    std::int32_t end = endExclusive;
    while (end > start && (IsBlank(text[static_cast<std::size_t>(end - 1)]) || text[static_cast<std::size_t>(end - 1)] == u'\n')) --end;
    if (start >= 0 && end > start) {
      Sentence s;
      s.start = start;
      s.length = end - start;
      CollectTerms(std::u16string_view(text).substr(static_cast<std::size_t>(start), static_cast<std::size_t>(s.length)),
                   language, session.properNouns, s.terms);
      s.position = session.sentences.empty() ? 1.0 : paragraphStart ? 0.5 : 0.0;
      session.sentences.push_back(std::move(s));
      paragraphStart = false;
    }
    start = -1;
  };
  for (std::int32_t i = 0; i < n; ++i) {
    const char16_t u = text[static_cast<std::size_t>(i)];
    if (start < 0 && !IsBlank(u) && u != u'\n') start = i;
    bool ends = breaks.count(i) != 0 || u == u'\n';
    if (EndsSentence(u) || (u == u'.' && (i + 1 == n || IsBlank(text[static_cast<std::size_t>(i + 1)]) ||
                                         text[static_cast<std::size_t>(i + 1)] == u'\n'))) {
      while (i + 1 < n && ClosesQuote(text[static_cast<std::size_t>(i + 1)])) ++i;
      ends = true;
    }
    if (ends && start >= 0) close(i + 1);
    if (u == u'\n' || breaks.count(i) != 0) paragraphStart = true;
    if (progress && (i % (kProgressChunk * 16)) == 0) progress(i, n);
  }
  if (start >= 0) close(n);
}

void Rank(Session& session) {
  std::unordered_map<std::u16string, int> frequency;
  for (const Sentence& s : session.sentences) {
    for (const std::u16string& t : s.terms) ++frequency[t];
  }
  const SummaryScoringOption& o = session.option;
  std::vector<SummarySentenceRecord> records;
  records.reserve(session.sentences.size());
  for (const Sentence& s : session.sentences) {
    double terms = 0;
    std::set<std::u16string> seen;
    for (const std::u16string& t : s.terms) {
      if (!seen.insert(t).second) continue;
      int weight = 1;
      if (auto it = session.dictionary.find(t); it != session.dictionary.end()) weight = it->second;
      if (weight <= 0) continue;
      terms += static_cast<double>(frequency[t] - 1) * weight;
    }
    terms /= std::sqrt(static_cast<double>(s.terms.size()) + 1.0);
    double emphasis = 0;
    if (!session.charWeights.empty() && s.length > 0) {
      std::int64_t sum = 0;
      for (std::int32_t i = s.start; i < s.start + s.length && static_cast<std::size_t>(i) < session.charWeights.size(); ++i) {
        sum += session.charWeights[static_cast<std::size_t>(i)];
      }
      emphasis = static_cast<double>(sum) / s.length;
    }
    for (const SummaryParagraphWeight& p : session.paragraphs) {
      if (p.start < s.start + s.length && s.start < p.start + p.length) emphasis += p.weight;
    }
    SummarySentenceRecord r;
    r.start = s.start;
    r.length = s.length;
    r.score = o.termWeight * terms + o.positionWeight * s.position + o.emphasisWeight * emphasis;
    records.push_back(r);
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const SummarySentenceRecord& a, const SummarySentenceRecord& b) { return a.score > b.score; });
  for (std::size_t i = 0; i < records.size(); ++i) records[i].rank = static_cast<std::int32_t>(i + 1);
  session.results = std::move(records);
  session.ranked = true;
}

// Missing: no dictionary. Present but not ours: false.
bool ReadDictionary(const char* path, std::unordered_map<std::u16string, int>& out) {
  if (!path || !*path) return true;
  std::string name(path);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name.front() != '/') return true;
  std::ifstream in(name, std::ios::binary);
  if (!in) return true;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) return false;
    int weight = 0;
    try {
      std::size_t used = 0;
      weight = std::stoi(line.substr(tab + 1), &used);
      if (used != line.size() - tab - 1) return false;
    } catch (const std::logic_error&) {
      return false;
    }
    if (weight < -kDictionaryLimit || weight > kDictionaryLimit) return false;
    std::u16string term = Utf8ToUtf16(line.substr(0, tab));
    for (char16_t& u : term) {
      if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + 32);
    }
    out[term] = weight;
  }
  return true;
}

std::intptr_t Open(const std::intptr_t* a, std::size_t) {
  auto* context = reinterpret_cast<SummaryContext*>(a[0]);
  const auto* params = reinterpret_cast<const SummaryOpenParams*>(a[1]);
  if (!context || !params) return kSummaryBadArgument;
  try {
    auto session = std::make_unique<Session>();
    if (params->dataPath && *params->dataPath && !ReadDictionary(params->dictionary, session->dictionary)) {
      return kSummaryDataFile | kSummaryDictionaryBad;
    }
    Sessions& s = State();
    std::lock_guard guard(s.lock);
    const std::uint32_t id = ++s.next;
    s.open[id] = std::move(session);
    *context = SummaryContext{};
    context->words[0] = id;
    return 0;
  } catch (const std::bad_alloc&) {
    return kSummaryNoMemory;
  }
}

std::intptr_t Close(const std::intptr_t* a, std::size_t) {
  auto* context = reinterpret_cast<SummaryContext*>(a[0]);
  if (!context) return 0;
  Sessions& s = State();
  std::lock_guard guard(s.lock);
  s.open.erase(context->words[0]);
  context->words[0] = 0;
  return 0;
}

std::intptr_t SetScoringOption(const std::intptr_t* a, std::size_t) {
  if (const auto* o = reinterpret_cast<const SummaryScoringOption*>(a[0])) {
    Sessions& s = State();
    std::lock_guard guard(s.lock);
    PendingOptions()[std::this_thread::get_id()] = *o;
  }
  return 0;
}

std::intptr_t Run(const std::intptr_t* a, SummaryProgress progress) {
  Session* session = Find(a[0]);
  const auto* text = reinterpret_cast<const char*>(a[1]);
  const auto breakCount = static_cast<std::int32_t>(a[2]);
  const auto* breaks = reinterpret_cast<const std::int32_t*>(a[3]);
  if (!session || !text || breakCount < 0 || (breakCount > 0 && !breaks)) return kSummaryBadArgument;
  try {
    session->option = PendingOption();
    session->properNouns = session->option.properNouns != 0;
    session->sentences.clear();
    session->charWeights.clear();
    session->paragraphs.clear();
    session->results.clear();
    session->ranked = false;
    const std::u16string units = Decode(text);
    session->length = static_cast<std::int32_t>(units.size());
    if (progress) progress(0, static_cast<std::int32_t>(units.size()));
    const std::set<std::int32_t> at(breaks, breaks + breakCount);
    Split(*session, units, at, static_cast<std::int32_t>(a[4]), progress);
    if (progress) progress(static_cast<std::int32_t>(units.size()), static_cast<std::int32_t>(units.size()));
    return session->sentences.empty() ? kSummaryNoSentence : 0;
  } catch (const std::bad_alloc&) {
    session->sentences.clear();
    return kSummaryNoMemory;
  }
}

std::intptr_t Execute(const std::intptr_t* a, std::size_t) { return Run(a, nullptr); }

std::intptr_t ExecuteProgress(const std::intptr_t* a, std::size_t) {
  return Run(a, reinterpret_cast<SummaryProgress>(a[5]));
}

std::intptr_t AddCharWeight(const std::intptr_t* a, std::size_t) {
  Session* session = Find(a[0]);
  const auto* weights = reinterpret_cast<const std::uint8_t*>(a[1]);
  if (!session || !weights) return kSummaryBadArgument;
  try {
    session->charWeights.assign(weights, weights + session->length);
  } catch (const std::bad_alloc&) {
    return kSummaryNoMemory;
  }
  session->ranked = false;
  return 0;
}

std::intptr_t AddParagraphWeight(const std::intptr_t* a, std::size_t) {
  Session* session = Find(a[0]);
  const auto* records = reinterpret_cast<const SummaryParagraphWeight*>(a[1]);
  const auto count = static_cast<std::int32_t>(a[2]);
  if (!session || count < 0 || (count > 0 && !records)) return kSummaryBadArgument;
  try {
    session->paragraphs.assign(records, records + count);
  } catch (const std::bad_alloc&) {
    return kSummaryNoMemory;
  }
  session->ranked = false;
  return 0;
}

std::intptr_t GetSentenceResultCount(const std::intptr_t* a, std::size_t) {
  Session* session = Find(a[0]);
  if (!session) return 0;
  try {
    if (!session->ranked) Rank(*session);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return static_cast<std::intptr_t>(session->results.size());
}

std::intptr_t GetSentenceResultAt(const std::intptr_t* a, std::size_t) {
  Session* session = Find(a[0]);
  if (!session || !session->ranked || a[1] < 0 || static_cast<std::size_t>(a[1]) >= session->results.size()) return 0;
  return reinterpret_cast<std::intptr_t>(&session->results[static_cast<std::size_t>(a[1])]);
}

constexpr MakerExport kExports[] = {
    {"CLSummary_Open", &Open},
    {"CLSummary_Close", &Close},
    {"CLSummary_SetScoringOption", &SetScoringOption},
    {"CLSummary_Execute", &Execute},
    {"CLSummary_Execute_Progress", &ExecuteProgress},
    {"CLSummary_AddCharWeight", &AddCharWeight},
    {"CLSummary_AddParagraphWeight", &AddParagraphWeight},
    {"CLSummary_GetSentenceResultCount", &GetSentenceResultCount},
    {"CLSummary_GetSentenceResultAt", &GetSentenceResultAt},
};

constexpr MakerLibraryImage kImage{kSummaryLibraryName, kExports};

}  // namespace

const MakerLibraryImage& SummaryLibraryImage() { return kImage; }

}  // namespace mavo::platform
