#include "platform/makers/search_rule_engine.h"

#include "platform/makers/search_rule_records.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

constexpr char16_t kEscape = u'\\';
constexpr int kMaxDepth = 32;
constexpr std::uint16_t kFirstCode = 0x100;

struct Item {
  bool any = false;  // "\?"
  char16_t unit = 0;
};

struct Term {
  bool tag = false;
  std::u16string text;  // as written; a tag term's name
  std::vector<Item> items;  // a text term's pattern; a tag term's content pattern
  std::uint16_t code = 0;
};

enum class Op { kTerm, kAnd, kOr, kAndNot };
struct Node {
  Op op = Op::kTerm;
  int term = -1;
  int left = -1, right = -1;
};

struct Engine;

struct Parser {
  std::vector<Term> terms;
  std::vector<Node> nodes;
  int root = -1;
  SearchTermTable table;
  bool decisionOff = false;
  std::vector<std::uint16_t> codeList;  // pairs {code, term id}
  std::vector<const Term*> contents;    // a sub-parser's content patterns
  bool sub = false;
};

struct Engine {
  SearchRuleRecord rule{kSearchRuleVersion, 0};
  std::vector<std::u16string> names;
  std::map<std::intptr_t, std::unique_ptr<Parser>> parsers;
  std::intptr_t nextParser = 0;

  std::uint16_t CodeOf(const std::u16string& name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) it = names.insert(names.end(), name);
    return static_cast<std::uint16_t>(kFirstCode + (it - names.begin()));
  }
};

// Engines by handle; controls' thread only.
std::map<std::intptr_t, std::unique_ptr<Engine>>& Engines() {
  static std::map<std::intptr_t, std::unique_ptr<Engine>> engines;
  return engines;
}
std::intptr_t& NextEngine() {
  static std::intptr_t next = 0;
  return next;
}

Engine* FindEngine(std::intptr_t handle) {
  auto it = Engines().find(handle);
  return it == Engines().end() ? nullptr : it->second.get();
}
Parser* FindParser(std::intptr_t handle, std::intptr_t parser) {
  Engine* e = FindEngine(handle);
  if (!e) return nullptr;
  auto it = e->parsers.find(parser);
  return it == e->parsers.end() ? nullptr : it->second.get();
}

// ---- Folding ------------------------------------------------------------------------

char16_t FoldUnit(char16_t u, std::uint32_t options) {
  auto all = [options](std::uint32_t bits) { return (options & bits) == bits; };
  if (all(kRuleFoldWidth)) {
    if (u >= 0xFF01 && u <= 0xFF5E) u = static_cast<char16_t>(u - 0xFF01 + 0x21);
    if (u == 0x3000) u = u' ';
  }
  if (all(kRuleFoldCase)) {
    if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + 32);
  }
  if (all(kRuleFoldHiraKata) && u >= 0x30A1 && u <= 0x30F6) u = static_cast<char16_t>(u - 0x60);
  if (all(kRuleFoldSmallKana) && u >= 0x3041 && u <= 0x308E) {
    // small kana stand one below their large forms in the hiragana block
    static constexpr char16_t kSmall[] = {0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E};
    if (std::find(std::begin(kSmall), std::end(kSmall), u) != std::end(kSmall)) ++u;
  }
  if (all(kRuleFoldDiZi)) {
    if (u == 0x3062) u = 0x3058;  // di -> zi
    if (u == 0x3065) u = 0x305A;  // du -> zu
    if (u == 0x30C2) u = 0x30B8;
    if (u == 0x30C5) u = 0x30BA;
  }
  return u;
}

bool Skippable(char16_t u, std::uint32_t options) {
  auto all = [options](std::uint32_t bits) { return (options & bits) == bits; };
  if (all(kRuleSkipSpace) && (u == u' ' || u == 0x3000)) return true;
  if (all(kRuleSkipLongSound) && (u == 0x30FC || u == 0xFF70)) return true;
  if (all(kRuleSkipDelimiter)) {
    static constexpr char16_t kDelimiters[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, u',', u'.', 0xFF61, 0xFF64};
    return std::find(std::begin(kDelimiters), std::end(kDelimiters), u) != std::end(kDelimiters);
  }
  return false;
}

bool ItemMatches(const Item& item, char16_t u, std::uint32_t options) {
  return item.any || FoldUnit(item.unit, options) == FoldUnit(u, options);
}

// ---- Compiling ----------------------------------------------------------------------

enum class Tok { kTerm, kAnd, kOr, kAndNot, kOpen, kClose, kEnd };
struct Token {
  Tok kind = Tok::kEnd;
  int at = 0;
  Term term;
};

class Compiler {
 public:
  Compiler(std::u16string_view expr, Engine& engine) : s_(expr), engine_(engine) {}

  // -1 when accepted, else the 0-based position of the fault.
  int Compile(Parser& p) {
    if (s_.empty() || s_.size() > static_cast<std::size_t>(kMaxSearchExpression)) return 0;
    if (!Tokenize()) return fault_;
    p_ = &p;
    pos_ = 0;
    const int root = Or(0);
    if (root < 0) return fault_;
    if (tokens_[pos_].kind != Tok::kEnd) return tokens_[pos_].at;
    p.root = root;
    return -1;
  }

 private:
  bool Fail(std::size_t at) {
    fault_ = static_cast<int>(at);
    return false;
  }

  // One unit of a pattern after a backslash; false for an escape that is no item.
  static bool PatternEscape(char16_t c, Item& out) {
    if (c == u'?') out.any = true;
    else if (c == u't') out.unit = 9;
    else if (c == kEscape) out.unit = kEscape;
    else return false;
    return true;
  }

  bool Tokenize() {
    std::size_t i = 0;
    Token text;
    bool inText = false;
    auto flush = [&] {
      if (inText) tokens_.push_back(std::move(text));
      text = Token{};
      inText = false;
    };
    while (i < s_.size()) {
      const char16_t c = s_[i];
      if (c != kEscape) {
        if (!inText) text = Token{Tok::kTerm, static_cast<int>(i), {}};
        inText = true;
        text.term.items.push_back(Item{false, c});
        text.term.text.push_back(c);
        ++i;
        continue;
      }
      // a backslash at the very end stands for itself
      if (i + 1 >= s_.size()) {
        if (!inText) text = Token{Tok::kTerm, static_cast<int>(i), {}};
        inText = true;
        text.term.items.push_back(Item{false, kEscape});
        text.term.text.push_back(kEscape);
        ++i;
        continue;
      }
      const char16_t n = s_[i + 1];
      Item item;
      if (PatternEscape(n, item)) {
        if (!inText) text = Token{Tok::kTerm, static_cast<int>(i), {}};
        inText = true;
        text.term.items.push_back(item);
        text.term.text.append(s_.substr(i, 2));
        i += 2;
        continue;
      }
      flush();
      Token t{Tok::kEnd, static_cast<int>(i), {}};
      switch (n) {
        case u'&': t.kind = Tok::kAnd; break;
        case u'|': t.kind = Tok::kOr; break;
        case u':': t.kind = Tok::kAndNot; break;
        case u'(': t.kind = Tok::kOpen; break;
        case u')': t.kind = Tok::kClose; break;
        case u'{':
          if (!TagTerm(i, t)) return false;
          tokens_.push_back(std::move(t));
          continue;
        default:
          return Fail(i);
      }
      tokens_.push_back(std::move(t));
      i += 2;
    }
    flush();
    tokens_.push_back(Token{Tok::kEnd, static_cast<int>(s_.size()), {}});
    return true;
  }

  // "\{name\}" or "\{name=pattern\}" from i; i moves past it.
  bool TagTerm(std::size_t& i, Token& t) {
    const std::size_t open = i;
    t.kind = Tok::kTerm;
    t.term.tag = true;
    i += 2;
    bool content = false;
    while (i < s_.size()) {
      const char16_t c = s_[i];
      if (c == kEscape && i + 1 < s_.size() && s_[i + 1] == u'}') {
        i += 2;
        if (t.term.text.empty() || (content && t.term.items.empty())) return Fail(open);
        t.term.code = engine_.CodeOf(t.term.text);
        return true;
      }
      if (!content && c == u'=') {
        content = true;
        ++i;
        continue;
      }
      Item item{false, c};
      std::size_t step = 1;
      if (c == kEscape) {
        if (i + 1 >= s_.size() || !content || !PatternEscape(s_[i + 1], item)) return Fail(i);
        step = 2;
      }
      if (content) t.term.items.push_back(item);
      else t.term.text.push_back(c);
      i += step;
    }
    return Fail(open);
  }

  int Add(Node n) {
    p_->nodes.push_back(n);
    return static_cast<int>(p_->nodes.size()) - 1;
  }

  int Or(int depth) {
    int left = And(depth);
    while (left >= 0 && tokens_[pos_].kind == Tok::kOr) {
      ++pos_;
      const int right = And(depth);
      if (right < 0) return -1;
      left = Add(Node{Op::kOr, -1, left, right});
    }
    return left;
  }

  int And(int depth) {
    int left = Primary(depth);
    while (left >= 0 && (tokens_[pos_].kind == Tok::kAnd || tokens_[pos_].kind == Tok::kAndNot)) {
      const Op op = tokens_[pos_].kind == Tok::kAnd ? Op::kAnd : Op::kAndNot;
      ++pos_;
      const int right = Primary(depth);
      if (right < 0) return -1;
      left = Add(Node{op, -1, left, right});
    }
    return left;
  }

  int Primary(int depth) {
    Token& t = tokens_[pos_];
    if (t.kind == Tok::kOpen) {
      if (depth >= kMaxDepth) return FailNode(t.at);
      ++pos_;
      const int inner = Or(depth + 1);
      if (inner < 0) return -1;
      if (tokens_[pos_].kind != Tok::kClose) return FailNode(tokens_[pos_].at);
      ++pos_;
      return inner;
    }
    if (t.kind != Tok::kTerm) return FailNode(t.at);
    if (p_->terms.size() >= static_cast<std::size_t>(kMaxSearchTerms)) return FailNode(t.at);
    p_->terms.push_back(std::move(t.term));
    ++pos_;
    // two terms side by side need an operator between them
    if (tokens_[pos_].kind == Tok::kTerm || tokens_[pos_].kind == Tok::kOpen) return FailNode(tokens_[pos_].at);
    return Add(Node{Op::kTerm, static_cast<int>(p_->terms.size()) - 1, -1, -1});
  }

  int FailNode(int at) {
    fault_ = at;
    return -1;
  }

  std::u16string_view s_;
  Engine& engine_;
  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  int fault_ = 0;
  Parser* p_ = nullptr;
};

void FillTable(Parser& p) {
  p.table.count = static_cast<std::uint16_t>(p.terms.size());
  for (std::size_t k = 0; k < p.terms.size(); ++k) {
    const Term& t = p.terms[k];
    SearchTermEntry& e = p.table.entries[k];
    e = SearchTermEntry{};
    e.termId = static_cast<std::uint16_t>(k + 1);
    e.code = t.code;
    if (t.tag) {
      e.flags = kTermIsTag | (t.items.empty() ? 0u : kTermHasContent);
      p.codeList.push_back(t.code);
      p.codeList.push_back(e.termId);
    }
    p.table.companions[k].unitCount = static_cast<std::int32_t>(t.items.size());
  }
}

void ClearMatches(Parser& p) {
  for (int k = 0; k < p.table.count; ++k) {
    SearchTermEntry& e = p.table.entries[k];
    e.flags &= ~(kTermMatched | kTermOpen);
    e.start = 0;
    e.length = 0;
  }
}

// ---- Matching -----------------------------------------------------------------------

struct Scan {
  int bestStart = -1, bestEnd = -1;  // a completed match, inclusive
  int openStart = -1;                // the earliest partial match open at the end
};

// One pass of the pattern over units[from, count). latest: the match with the
// largest start wins, else the one with the smallest. Each unit costs one step
// per pattern item.
Scan ScanPattern(const std::vector<Item>& items, const char16_t* units, int from, int count, std::uint32_t options,
                 bool latest) {
  Scan out;
  const std::size_t n = items.size();
  if (n == 0) return out;
  std::vector<int> state(n + 1, -1), next(n + 1, -1);
  auto keep = [latest](int& slot, int start) {
    if (slot < 0 || (latest ? start > slot : start < slot)) slot = start;
  };
  for (int i = from; i < count; ++i) {
    const char16_t u = units[i];
    std::fill(next.begin(), next.end(), -1);
    for (std::size_t k = 1; k < n; ++k) {
      if (state[k] < 0) continue;
      if (ItemMatches(items[k], u, options)) keep(next[k + 1], state[k]);
      if (Skippable(u, options)) keep(next[k], state[k]);
    }
    if (ItemMatches(items[0], u, options)) keep(next[1], i);
    if (next[n] >= 0) {
      const int start = next[n];
      if (out.bestStart < 0 || (latest ? start >= out.bestStart : start < out.bestStart)) {
        out.bestStart = start;
        out.bestEnd = i;
      }
      next[n] = -1;
    }
    state.swap(next);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (state[k] >= 0 && (out.openStart < 0 || state[k] < out.openStart)) out.openStart = state[k];
  }
  return out;
}

std::intptr_t MatchSub(Parser& p, const SearchTextRecord& r, std::uint32_t options) {
  for (const Term* t : p.contents) {
    if (ScanPattern(t->items, r.units, std::max(r.start, 0), r.count, options, false).bestStart >= 0) return 1;
  }
  return 0;
}

std::intptr_t Match(Engine& e, Parser& p, SearchTextRecord& r) {
  r.carried = 0;
  if (!r.units || r.count < 0) return 0;
  if (p.sub) return MatchSub(p, r, e.rule.options);
  bool hadMatch = false;
  if (p.decisionOff) {
    for (int k = 0; k < p.table.count; ++k) {
      SearchTermEntry& en = p.table.entries[k];
      if (en.flags & kTermIsTag) continue;
      hadMatch = hadMatch || (en.flags & kTermMatched);
      en.flags &= ~(kTermMatched | kTermOpen);
    }
  }
  std::intptr_t result = 0;
  int openStart = -1;
  for (int k = 0; k < p.table.count; ++k) {
    const Term& t = p.terms[k];
    SearchTermEntry& en = p.table.entries[k];
    if (t.tag) continue;
    const Scan s = ScanPattern(t.items, r.units, std::max(r.start, 0), r.count, e.rule.options, p.decisionOff);
    if (s.openStart >= 0 && (openStart < 0 || s.openStart < openStart)) openStart = s.openStart;
    if (s.bestStart < 0) continue;
    const std::int32_t start = r.base + s.bestStart;
    if ((en.flags & kTermMatched) && !p.decisionOff && en.start <= start) continue;
    en.flags |= kTermMatched | kTermOpen;
    en.start = start;
    en.length = s.bestEnd - s.bestStart + 1;
    result |= kMatchSettled;
  }
  if (openStart >= 0 && !r.last) {
    result |= kMatchOpenAtEnd;
    r.carried = static_cast<std::uint16_t>(std::min(r.count - openStart, 0xFFFF));
  }
  if (!(result & kMatchSettled) && hadMatch) result |= kMatchRestoreTable;
  return result;
}

bool Evaluate(const Parser& p, int node) {
  const Node& n = p.nodes[node];
  switch (n.op) {
    case Op::kTerm:
      return (p.table.entries[n.term].flags & kTermMatched) != 0;
    case Op::kAnd:
      return Evaluate(p, n.left) && Evaluate(p, n.right);
    case Op::kOr:
      return Evaluate(p, n.left) || Evaluate(p, n.right);
    case Op::kAndNot:
      return Evaluate(p, n.left) && !Evaluate(p, n.right);
  }
  return false;
}

// The map of a matched text: per unit 0 or the 1-based wildcard; -1 at the end.
std::intptr_t WildCardMap(const Term& t, const char16_t* text, std::int32_t* map, std::uint32_t options) {
  std::size_t k = 0;
  int wild = 0, count = 0;
  for (const Item& item : t.items) count += item.any ? 1 : 0;
  std::size_t i = 0;
  for (; text[i]; ++i) {
    const char16_t u = text[i];
    if (k < t.items.size() && ItemMatches(t.items[k], u, options)) {
      if (t.items[k].any) ++wild;
      map[i] = t.items[k].any ? wild : 0;
      ++k;
      continue;
    }
    if (k == 0 || !Skippable(u, options)) return -1;
    map[i] = 0;
  }
  map[i] = -1;
  return k == t.items.size() ? count : -1;
}

// ---- Exports ------------------------------------------------------------------------

template <typename T>
T* Ptr(std::intptr_t v) {
  return reinterpret_cast<T*>(v);
}

std::intptr_t Create(const std::intptr_t*, std::size_t) {
  const std::intptr_t handle = ++NextEngine();
  Engines()[handle] = std::make_unique<Engine>();
  return handle;
}

std::intptr_t Destroy(const std::intptr_t* a, std::size_t) {
  Engines().erase(a[0]);
  return 0;
}

std::intptr_t VersionGet(const std::intptr_t* a, std::size_t) { return FindEngine(a[0]) ? kSearchRuleVersion : 0; }

std::intptr_t GetRule(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  if (e && a[1]) *Ptr<SearchRuleRecord>(a[1]) = e->rule;
  return 0;
}

std::intptr_t SetRule(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  if (e && a[1]) e->rule.options = Ptr<const SearchRuleRecord>(a[1])->options;
  return 0;
}

std::u16string_view Text(std::intptr_t p) {
  return p ? std::u16string_view(Ptr<const char16_t>(p)) : std::u16string_view();
}

std::intptr_t CheckSearchExp(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  auto* at = Ptr<std::uint16_t>(a[2]);
  if (!e) return 1;
  Parser scratch;
  const int fault = Compiler(Text(a[1]), *e).Compile(scratch);
  if (at) *at = static_cast<std::uint16_t>(fault < 0 ? 0 : fault);
  return fault < 0 ? 0 : 1;
}

std::intptr_t ParserOpen(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  if (!e) return 0;
  auto p = std::make_unique<Parser>();
  if (Compiler(Text(a[1]), *e).Compile(*p) >= 0) return 0;
  FillTable(*p);
  const std::intptr_t id = ++e->nextParser;
  e->parsers[id] = std::move(p);
  return id;
}

std::intptr_t ParserClose(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  return e && e->parsers.erase(a[1]) ? 1 : 0;
}

std::intptr_t AllClear(const std::intptr_t* a, std::size_t) {
  if (Parser* p = FindParser(a[0], a[1])) ClearMatches(*p);
  return 0;
}

std::intptr_t TableGet(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  return p ? reinterpret_cast<std::intptr_t>(&p->table) : 0;
}

std::intptr_t PaternMatching(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  Parser* p = FindParser(a[0], a[1]);
  if (!e || !p || !a[2]) return 0;
  return Match(*e, *p, *Ptr<SearchTextRecord>(a[2]));
}

std::intptr_t DecisionOff(const std::intptr_t* a, std::size_t) {
  if (Parser* p = FindParser(a[0], a[1])) p->decisionOff = a[2] != 0;
  return 0;
}

const Term* TermOf(Parser* p, std::intptr_t id) {
  if (!p || id < 1 || id > static_cast<std::intptr_t>(p->terms.size())) return nullptr;
  return &p->terms[static_cast<std::size_t>(id - 1)];
}

std::intptr_t TextGet(const std::intptr_t* a, std::size_t) {
  const Term* t = TermOf(FindParser(a[0], a[1]), a[2]);
  return t ? reinterpret_cast<std::intptr_t>(t->text.c_str()) : 0;
}

std::intptr_t GetWildCardMap(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  const Term* t = TermOf(FindParser(a[0], a[1]), a[4]);
  if (!e || !t || t->tag || !a[2] || !a[3]) return -1;
  return WildCardMap(*t, Ptr<const char16_t>(a[2]), Ptr<std::int32_t>(a[3]), e->rule.options);
}

std::intptr_t GetCodeAttrib(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  const std::u16string_view name = Text(a[1]);
  return e && !name.empty() ? e->CodeOf(std::u16string(name)) : 0;
}

std::intptr_t GetCodeList(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  if (auto* count = Ptr<std::uint16_t>(a[2])) *count = p ? static_cast<std::uint16_t>(p->codeList.size() / 2) : 0;
  return p && !p->codeList.empty() ? reinterpret_cast<std::intptr_t>(p->codeList.data()) : 0;
}

std::intptr_t TenkaiParserOpen(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  Parser* parent = FindParser(a[0], a[1]);
  if (!e || !parent) return 0;
  auto p = std::make_unique<Parser>();
  p->sub = true;
  for (const Term& t : parent->terms) {
    if (t.tag && t.code == a[2] && !t.items.empty()) p->contents.push_back(&t);
  }
  const std::intptr_t id = ++e->nextParser;
  e->parsers[id] = std::move(p);
  return id;
}

std::intptr_t IdSet(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  if (!p || a[2] < 1 || a[2] > p->table.count) return 0;
  SearchTermEntry& e = p->table.entries[a[2] - 1];
  e.flags |= kTermMatched | kTermOpen;
  e.start = static_cast<std::int32_t>(a[5]);
  e.length = 0;
  return 0;
}

std::intptr_t NotKakutei(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  return p && p->root >= 0 ? 1 : 0;
}

std::intptr_t RonriHyouka(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  if (!p || p->root < 0) return -1;
  return Evaluate(*p, p->root) ? 1 : 0;
}

constexpr MakerExport kExports[] = {
    {"Tovro_Create", &Create},
    {"Tovro_Destroy", &Destroy},
    {"Tovro_VersionGet", &VersionGet},
    {"Tovro_GetRule", &GetRule},
    {"Tovro_SetRule", &SetRule},
    {"Tovro_CheckSearchExp", &CheckSearchExp},
    {"Tovro_ParserOpen", &ParserOpen},
    {"Tovro_ParserClose", &ParserClose},
    {"Tovro_AllClear", &AllClear},
    {"Tovro_TableGet", &TableGet},
    {"Tovro_PaternMatching", &PaternMatching},
    {"Tovro_DecisionOFF", &DecisionOff},
    {"Tovro_TextGet", &TextGet},
    {"Tovro_GetWildCardMap", &GetWildCardMap},
    {"Tovro_GetCodeAttrib", &GetCodeAttrib},
    {"Tovro_GetCodeList", &GetCodeList},
    {"Tovro_TenkaiParserOpen", &TenkaiParserOpen},
    {"Tovro_IdSet", &IdSet},
    {"Tovro_NotKakutei", &NotKakutei},
    {"Tovro_RonriHyouka", &RonriHyouka},
};

constexpr MakerLibraryImage kImage{kSearchRuleLibraryName, kExports};

}  // namespace

const MakerLibraryImage& SearchRuleLibraryImage() { return kImage; }

}  // namespace mavo::platform
