/*
 * Compiles a search expression into a list of terms and a tree of operators, matches texts against
 * the terms, and evaluates the tree over the hits. An engine holds the folding options, the codes
 * of tag names and its parsers; each parser holds the terms, the tree and the table in which hits
 * are marked. The usual order is to create an engine, set its rule, open a parser, match the text
 * piece by piece while reporting tag hits by id, ask for the verdict, and clear the marks before
 * the next text. Nothing here is locked, so all calls belong on one thread.
 */
#include "platform/makers/search_rule_engine.h"

#include "platform/makers/search_rule_folding.h"
#include "platform/makers/search_rule_records.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
namespace {

constexpr char16_t kEscape = u'\\';
// Bounds the recursion of the parser: 32 nested "\(" are accepted, the 33rd is a fault.
constexpr int kMaxDepth = 32;
// The first tag name of an engine gets 0x100, the next 0x101, so 0 is free to mean no code.
constexpr std::uint16_t kFirstCode = 0x100;

// One position of a pattern: any unit at all, or exactly this one.
struct Item {
  bool any = false;  // "\?"
  char16_t unit = 0;
};

std::vector<Item> FoldItems(const std::vector<Item>& items, std::uint32_t options);

struct Term {
  bool tag = false;
  std::u16string text;  // as written; a tag term's name
  std::vector<Item> items;  // a text term's pattern; a tag term's content pattern
  // From Engine::CodeOf for a tag term; 0 for a text term.
  std::uint16_t code = 0;

  // The pattern folded as the text is; kept for the options last asked.
  const std::vector<Item>& Folded(std::uint32_t options) {
    // Each option set asked for gets its own folding, so a search that needs two of them folds the
    // pattern just once for each. A map's nodes do not move, so a returned reference survives
    // later additions. The items must not change after the first call.
    auto& slot = folded[options];
    if (!slot) slot = std::make_unique<std::vector<Item>>(FoldItems(items, options));
    return *slot;
  }
  std::map<std::uint32_t, std::unique_ptr<std::vector<Item>>> folded;
};

enum class Op { kTerm, kAnd, kOr, kAndNot };
// Nodes and terms refer to each other by index, as the vectors grow during compiling and pointers
// would go stale; -1 is none.
struct Node {
  Op op = Op::kTerm;
  int term = -1;
  int left = -1, right = -1;
};

struct Engine;

// Held by pointer in the engine, so that the addresses of the table and the code list stay good
// until the parser is closed.
struct Parser {
  std::vector<Term> terms;
  std::vector<Node> nodes;
  int root = -1;
  SearchTermTable table;
  bool decisionOff = false;
  std::vector<std::uint16_t> codeList;  // pairs {code, term id}
  // These point into the parent parser's terms, so the parent has to stay open as long as the
  // sub-parser is used.
  std::vector<Term*> contents;          // a sub-parser's content patterns
  bool sub = false;
};

struct Engine {
  SearchRuleRecord rule{kSearchRuleVersion, 0};
  std::vector<std::u16string> names;
  std::map<std::intptr_t, std::unique_ptr<Parser>> parsers;
  std::intptr_t nextParser = 0;

  // A new name is added at the end and names are never removed, so a code holds for the engine's
  // whole life and is shared by all its parsers. Names compare exactly, with case.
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
// Parser numbers count within one engine; the same number can exist in two, so both handles are
// needed.
Parser* FindParser(std::intptr_t handle, std::intptr_t parser) {
  Engine* e = FindEngine(handle);
  if (!e) return nullptr;
  auto it = e->parsers.find(parser);
  return it == e->parsers.end() ? nullptr : it->second.get();
}

// ---- Folding ------------------------------------------------------------------------

// A pattern's items under the options: each run of plain units folded as a
// text is, a wildcard kept as it stands.
std::vector<Item> FoldItems(const std::vector<Item>& items, std::uint32_t options) {
  std::vector<Item> out;
  out.reserve(items.size());
  std::u16string run;
  // Plain units are folded in runs and not one by one, because some foldings look at neighbours.
  // "ab\?c" gives "ab" folded, the wildcard, then "c" folded. The count of items may change on the
  // way, so positions in the result need not fit the unfolded pattern.
  auto flush = [&] {
    for (const FoldedUnit& u : FoldSearchText(run, options)) out.push_back(Item{false, u.unit});
    run.clear();
  };
  for (const Item& item : items) {
    if (item.any) {
      flush();
      out.push_back(item);
    } else {
      run.push_back(item.unit);
    }
  }
  flush();
  return out;
}

bool ItemMatches(const Item& item, const FoldedUnit& u) { return item.any || item.unit == u.unit; }

// ---- Compiling ----------------------------------------------------------------------

enum class Tok { kTerm, kAnd, kOr, kAndNot, kOpen, kClose, kEnd };
// at is the token's 0-based place in the expression, kept so that a fault can be reported there.
struct Token {
  Tok kind = Tok::kEnd;
  int at = 0;
  Term term;
};

// Cuts the expression into tokens, then parses them by recursive descent: Or calls And, And calls
// Primary, and Primary calls Or again for a bracket. One object compiles one expression into a
// fresh Parser.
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
    // A whole expression was read but something is left, such as a bracket that was never opened:
    // "a\)" answers 1.
    if (tokens_[pos_].kind != Tok::kEnd) return tokens_[pos_].at;
    // Set on success alone. After a fault the parser may hold some terms and nodes, and the
    // callers drop it.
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

  // Plain units and pattern escapes gather in one term until an operator ends it; blanks belong to
  // the term. "a\?b\&c" gives a term of three items at 0, an operator at 4 and a term at 6.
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
        // The text keeps both units of the escape while items gets one, so the two differ in
        // length once an escape occurs.
        text.term.text.append(s_.substr(i, 2));
        i += 2;
        continue;
      }
      // The term collected so far must enter the list before the operator that follows it.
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
          // TagTerm has already moved i past the closing "\}", so the step of two below is left
          // out.
          continue;
        default:
          return Fail(i);
      }
      tokens_.push_back(std::move(t));
      i += 2;
    }
    flush();
    // The closing token lets the parser look at the current token without a bounds check, for it
    // never steps past this one.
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
      // Tested ahead of the other escapes, since "\}" is no pattern item and would count as a
      // fault below.
      if (c == kEscape && i + 1 < s_.size() && s_[i + 1] == u'}') {
        i += 2;
        // Both "\{\}" and "\{name=\}" are refused, at the place where the tag opens.
        if (t.term.text.empty() || (content && t.term.items.empty())) return Fail(open);
        t.term.code = engine_.CodeOf(t.term.text);
        return true;
      }
      // Just the first "=" parts name and pattern: "\{a=b=c\}" has the name "a" and the pattern
      // "b=c".
      if (!content && c == u'=') {
        content = true;
        ++i;
        continue;
      }
      Item item{false, c};
      std::size_t step = 1;
      if (c == kEscape) {
        // Escapes are allowed in the pattern alone; one in the name, or a lone backslash at the
        // end, is a fault at its own place.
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

  // The weakest operator: "a\|b\&c" reads as a or (b and c). A chain groups from the left.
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

  // "\&" and "\:" bind equally and group from the left, so "a\&b\:c" reads as (a and b) and not c.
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
    // The reference stays good through the recursion, as the token list no longer grows once
    // parsing has begun.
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
    // FillTable later writes one table entry for each term without checking, so the limit has to
    // be kept here.
    if (p_->terms.size() >= static_cast<std::size_t>(kMaxSearchTerms)) return FailNode(t.at);
    // Terms are stored in the order they are written, and a term's public id is its index plus 1.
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

// Puts the compiled terms into the table callers read. Entry k belongs to term k and has the id k
// + 1; a tag with the code 0x100 as the second term also adds the pair {0x100, 2} to the code
// list.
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
    // The bits that mark a tag term and its content stay; they come from compiling and not from a
    // match.
    e.flags &= ~(kTermMatched | kTermOpen);
    e.start = 0;
    e.length = 0;
  }
}

// ---- Matching -----------------------------------------------------------------------

struct Scan {
  int bestStart = -1, bestEnd = -1;  // a completed match, inclusive, in source units
  int openStart = -1;                // the earliest partial match open at the end
};

// One pass of the pattern over the folded units. latest: the match with the
// largest start wins, else the one with the smallest. Each unit costs one
// step per pattern item.
Scan ScanFolded(const std::vector<Item>& items, const std::vector<FoldedUnit>& units, bool latest) {
  Scan out;
  const std::size_t n = items.size();
  if (n == 0) return out;
  // the folded index a partial match starts at
  std::vector<int> state(n + 1, -1), next(n + 1, -1);
  // Each slot holds a single start, the one the caller prefers, which keeps the work per unit
  // bounded by the pattern's length.
  auto keep = [latest](int& slot, int start) {
    if (slot < 0 || (latest ? start > slot : start < slot)) slot = start;
  };
  for (int i = 0; i < static_cast<int>(units.size()); ++i) {
    const FoldedUnit& u = units[static_cast<std::size_t>(i)];
    std::fill(next.begin(), next.end(), -1);
    for (std::size_t k = 1; k < n; ++k) {
      if (state[k] < 0) continue;
      if (ItemMatches(items[k], u)) keep(next[k + 1], state[k]);
      // A skippable unit may lie inside a match without using up an item, so the partial match
      // also waits where it is. The loop begins at 1, so nothing is skipped ahead of the first
      // item.
      if (u.skippable) keep(next[k], state[k]);
    }
    // Every unit may begin a match. This also completes a pattern of one item, as next[1] is then
    // next[n].
    if (ItemMatches(items[0], u)) keep(next[1], i);
    if (next[n] >= 0) {
      const int start = units[static_cast<std::size_t>(next[n])].first;
      // With latest, an equal start is taken again and moves the end further; otherwise the match
      // completed first is kept for its start.
      if (out.bestStart < 0 || (latest ? start >= out.bestStart : start < out.bestStart)) {
        out.bestStart = start;
        out.bestEnd = u.last;
      }
      next[n] = -1;
    }
    state.swap(next);
  }
  for (std::size_t k = 1; k < n; ++k) {
    if (state[k] < 0) continue;
    const int start = units[static_cast<std::size_t>(state[k])].first;
    // The earliest start is kept even with latest, since the caller must carry over enough text
    // for the longest open match.
    if (out.openStart < 0 || start < out.openStart) out.openStart = start;
  }
  return out;
}

// The better of two passes: a folding that looks at neighbours or words
// must not lose a match the plainer one finds.
Scan Better(const Scan& a, const Scan& b, bool latest) {
  Scan out = a;
  // On an equal start the longer match wins.
  if (b.bestStart >= 0 &&
      (a.bestStart < 0 || (latest ? b.bestStart > a.bestStart : b.bestStart < a.bestStart) ||
       (b.bestStart == a.bestStart && b.bestEnd > a.bestEnd))) {
    out.bestStart = b.bestStart;
    out.bestEnd = b.bestEnd;
  }
  if (b.openStart >= 0 && (a.openStart < 0 || b.openStart < a.openStart)) out.openStart = b.openStart;
  return out;
}

// A text folded under the options and, when they hold foldings that look at
// neighbours or words, under the options without those.
struct FoldedText {
  FoldedText(const char16_t* units, int from, int count, std::uint32_t options)
      : options_(options), plainOptions_(options & ~ContextualSearchOptions()) {
    const std::u16string_view text(units + from, static_cast<std::size_t>(std::max(count - from, 0)));
    // Folded positions count from where the folding began; Shift adds from, so that with from 5 a
    // unit at 2 becomes 7, its place in the caller's text.
    full_ = Shift(FoldSearchText(text, options_), from);
    if (plainOptions_ != options_) plain_ = Shift(FoldSearchText(text, plainOptions_), from);
  }

  // Pattern and text are compared under the same options in both passes; a pattern folded one way
  // would not fit a text folded another.
  Scan Find(Term& t, bool latest) const {
    Scan s = ScanFolded(t.Folded(options_), full_, latest);
    if (plainOptions_ != options_) s = Better(s, ScanFolded(t.Folded(plainOptions_), plain_, latest), latest);
    return s;
  }

 private:
  static std::vector<FoldedUnit> Shift(std::vector<FoldedUnit> v, int by) {
    for (FoldedUnit& u : v) {
      u.first += by;
      u.last += by;
    }
    return v;
  }
  std::uint32_t options_, plainOptions_;
  std::vector<FoldedUnit> full_, plain_;
};

std::intptr_t MatchSub(Parser& p, const SearchTextRecord& r, std::uint32_t options) {
  // The table is left untouched: a sub-parser just answers whether one of the content patterns
  // occurs, so the first hit ends the loop.
  const FoldedText text(r.units, std::max(r.start, 0), r.count, options);
  for (Term* t : p.contents) {
    if (text.Find(*t, false).bestStart >= 0) return 1;
  }
  return 0;
}

std::intptr_t Match(Engine& e, Parser& p, SearchTextRecord& r) {
  // Set before the early returns, so a call that matches nothing leaves no old count behind.
  r.carried = 0;
  if (!r.units || r.count < 0) return 0;
  if (p.sub) return MatchSub(p, r, e.rule.options);
  bool hadMatch = false;
  // In this mode each piece decides anew: earlier marks of text terms are taken away, and hadMatch
  // remembers that there were some. Tag terms keep theirs.
  if (p.decisionOff) {
    for (int k = 0; k < p.table.count; ++k) {
      SearchTermEntry& en = p.table.entries[k];
      if (en.flags & kTermIsTag) continue;
      hadMatch = hadMatch || (en.flags & kTermMatched);
      en.flags &= ~(kTermMatched | kTermOpen);
    }
  }
  const FoldedText text(r.units, std::max(r.start, 0), r.count, e.rule.options);
  std::intptr_t result = 0;
  int openStart = -1;
  for (int k = 0; k < p.table.count; ++k) {
    Term& t = p.terms[static_cast<std::size_t>(k)];
    SearchTermEntry& en = p.table.entries[k];
    // Tag terms are not searched in the text; their marks come from IdSet.
    if (t.tag) continue;
    const Scan s = text.Find(t, p.decisionOff);
    if (s.openStart >= 0 && (openStart < 0 || s.openStart < openStart)) openStart = s.openStart;
    if (s.bestStart < 0) continue;
    // A start within the piece becomes one in the whole text: base 100 and start 7 give 107.
    const std::int32_t start = r.base + s.bestStart;
    // A hit already marked at the same place or earlier stands, so that the first occurrence
    // survives the later pieces.
    if ((en.flags & kTermMatched) && !p.decisionOff && en.start <= start) continue;
    en.flags |= kTermMatched | kTermOpen;
    en.start = start;
    // Both ends are inclusive: 7 to 9 is a length of 3.
    en.length = s.bestEnd - s.bestStart + 1;
    result |= kMatchSettled;
  }
  if (openStart >= 0 && !r.last) {
    result |= kMatchOpenAtEnd;
    // The units from the open start on must come again with the next piece: count 50 and start 47
    // give 3. The field has 16 bits, hence the cap.
    r.carried = static_cast<std::uint16_t>(std::min(r.count - openStart, 0xFFFF));
  }
  // Reached just in the mode that drops marks: the old ones are gone and this piece gave none in
  // their place, which the caller learns from this bit.
  if (!(result & kMatchSettled) && hadMatch) result |= kMatchRestoreTable;
  return result;
}

// A node's term index is also its table index, so the tree sees marks from matching and from IdSet
// alike; a term without a mark counts as false.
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

// The map of a matched text: per unit 0 or the 1-based wildcard; -1 at the
// end. -1 when the pattern does not take the whole text.
std::intptr_t MapFolded(const std::vector<Item>& items, const std::vector<FoldedUnit>& units, std::size_t length,
                        std::int32_t* map) {
  // Unlike ScanFolded, the pattern must fit from the first unit to the last. "a\?c" against "abc"
  // fills the map with 0, 1, 0, -1 and answers 1, the number of wildcards. The map needs length +
  // 1 slots.
  std::size_t k = 0;
  int wild = 0, count = 0;
  for (const Item& item : items) count += item.any ? 1 : 0;
  for (const FoldedUnit& u : units) {
    int mark = 0;
    if (k < items.size() && ItemMatches(items[k], u)) {
      if (items[k].any) mark = ++wild;
      ++k;
    } else if (k == 0 || !u.skippable) {
      // A unit that fits no item is accepted just when it is skippable and the match has begun.
      // Slots written before this return keep their values.
      return -1;
    }
    // One folded unit can stand for several source units; all of them get the same mark.
    for (std::int32_t i = u.first; i <= u.last; ++i) map[i] = mark;
  }
  map[length] = -1;
  // Items left over mean the text ended too soon.
  return k == items.size() ? count : -1;
}

std::intptr_t WildCardMap(Term& t, const char16_t* text, std::int32_t* map, std::uint32_t options) {
  const std::u16string_view matched(text);
  const std::intptr_t full = MapFolded(t.Folded(options), FoldSearchText(matched, options), matched.size(), map);
  const std::uint32_t plain = options & ~ContextualSearchOptions();
  // The plainer folding gets a second try, as in FoldedText::Find, since the match may have been
  // found by that one; it writes the map again from the start.
  if (full >= 0 || plain == options) return full;
  return MapFolded(t.Folded(plain), FoldSearchText(matched, plain), matched.size(), map);
}

// ---- Exports ------------------------------------------------------------------------

template <typename T>
T* Ptr(std::intptr_t v) {
  return reinterpret_cast<T*>(v);
}

std::intptr_t Create(const std::intptr_t*, std::size_t) {
  // Counting starts at 1 and never goes back, so a destroyed engine's handle finds nothing later.
  const std::intptr_t handle = ++NextEngine();
  Engines()[handle] = std::make_unique<Engine>();
  return handle;
}

std::intptr_t Destroy(const std::intptr_t* a, std::size_t) {
  // The engine's parsers go with it, and so do the tables, texts and code lists whose addresses
  // were handed out.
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
  if (!e || !a[1]) return 1;
  // An option this library does not fold by is refused, not kept inert.
  const std::uint32_t options = Ptr<const SearchRuleRecord>(a[1])->options;
  if ((options & ~KnownSearchOptions()) != 0) return 1;
  // Only the options are taken over, the version stays. Open parsers need no new compiling, as
  // their patterns are folded for the options in force at each match. The answer 0 means accepted,
  // 1 refused.
  e->rule.options = options;
  return 0;
}

std::u16string_view Text(std::intptr_t p) {
  // A null expression becomes an empty one, which Compile refuses at position 0.
  return p ? std::u16string_view(Ptr<const char16_t>(p)) : std::u16string_view();
}

std::intptr_t CheckSearchExp(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  auto* at = Ptr<std::uint16_t>(a[2]);
  if (!e) return 1;
  // The scratch parser is thrown away, yet tag names met on the way keep their codes in the
  // engine.
  Parser scratch;
  const int fault = Compiler(Text(a[1]), *e).Compile(scratch);
  // Position 0 is written both for success and for a fault at the very start, so the caller has to
  // go by the result.
  if (at) *at = static_cast<std::uint16_t>(fault < 0 ? 0 : fault);
  return fault < 0 ? 0 : 1;
}

std::intptr_t ParserOpen(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  if (!e) return 0;
  auto p = std::make_unique<Parser>();
  // A refused expression gives 0 and no position; CheckSearchExp tells where the fault is.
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
  // The caller reads the live table, not a copy: later matches and clears show in it, and the
  // address holds until the parser is closed.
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

Term* TermOf(Parser* p, std::intptr_t id) {
  // Ids begin at 1, so 0 is refused like one past the last term.
  if (!p || id < 1 || id > static_cast<std::intptr_t>(p->terms.size())) return nullptr;
  return &p->terms[static_cast<std::size_t>(id - 1)];
}

std::intptr_t TextGet(const std::intptr_t* a, std::size_t) {
  const Term* t = TermOf(FindParser(a[0], a[1]), a[2]);
  // The text belongs to the term and lasts as long as the parser is open.
  return t ? reinterpret_cast<std::intptr_t>(t->text.c_str()) : 0;
}

std::intptr_t GetWildCardMap(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  Term* t = TermOf(FindParser(a[0], a[1]), a[4]);
  // A tag term is refused, for its items describe the tag's content and its hit has no matched
  // text.
  if (!e || !t || t->tag || !a[2] || !a[3]) return -1;
  return WildCardMap(*t, Ptr<const char16_t>(a[2]), Ptr<std::int32_t>(a[3]), e->rule.options);
}

std::intptr_t GetCodeAttrib(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  const std::u16string_view name = Text(a[1]);
  // Asking for an unknown name gives it a code. 0 means no engine or an empty name and can't be
  // mistaken for a code.
  return e && !name.empty() ? e->CodeOf(std::u16string(name)) : 0;
}

std::intptr_t GetCodeList(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  // Counts pairs, not words: a list of four words answers 2.
  if (auto* count = Ptr<std::uint16_t>(a[2])) *count = p ? static_cast<std::uint16_t>(p->codeList.size() / 2) : 0;
  return p && !p->codeList.empty() ? reinterpret_cast<std::intptr_t>(p->codeList.data()) : 0;
}

std::intptr_t TenkaiParserOpen(const std::intptr_t* a, std::size_t) {
  Engine* e = FindEngine(a[0]);
  Parser* parent = FindParser(a[0], a[1]);
  if (!e || !parent) return 0;
  auto p = std::make_unique<Parser>();
  p->sub = true;
  for (Term& t : parent->terms) {
    // Picks the parent's terms with this tag code and a content pattern. If there are none, the
    // sub-parser still opens and its matching answers 0.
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
  // Lets the caller report a hit it found itself, as it must for tags. The sixth argument gives
  // the start, the length is 0, and the two arguments before the sixth are not read.
  e.flags |= kTermMatched | kTermOpen;
  e.start = static_cast<std::int32_t>(a[5]);
  e.length = 0;
  return 0;
}

std::intptr_t NotKakutei(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  // Tells whether the parser has a compiled tree and does not look at the marks; a sub-parser has
  // none and answers 0.
  return p && p->root >= 0 ? 1 : 0;
}

std::intptr_t RonriHyouka(const std::intptr_t* a, std::size_t) {
  Parser* p = FindParser(a[0], a[1]);
  // -1 keeps a missing parser or tree apart from a verdict of false, which is 0.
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

// A constant of static storage, so its address may be kept for the whole run.
constexpr MakerLibraryImage kImage{kSearchRuleLibraryName, kExports};

}  // namespace

const MakerLibraryImage& SearchRuleLibraryImage() { return kImage; }

}  // namespace mavo::platform
