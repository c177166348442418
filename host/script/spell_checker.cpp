#include "host/script/spell_checker.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "host/script/journal_text.h"
#include "platform/makers/word_breaks.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// ErrorCode's answers of the stand-in itself.
constexpr std::int32_t kNoDictionary = 1;
constexpr std::int32_t kNotInitialized = 2;

// The codes a script asked for, taken by the next instance made.
std::map<std::u16string, std::int32_t>& PendingForcedCodes() {
  static std::map<std::u16string, std::int32_t> codes;
  return codes;
}

bool IsWordUnit(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'; }

struct Word {
  std::int32_t start = 0;
  std::u16string text;
};

// The word of letters (hyphens between them kept) that holds position at,
// or the first one from it.
bool WordAt(const std::u16string& text, std::int32_t at, bool covering, Word& out) {
  const std::int32_t n = static_cast<std::int32_t>(text.size());
  std::int32_t i = std::clamp(at, 0, n);
  if (covering) {
    const bool inside = (i < n && IsWordUnit(text[static_cast<std::size_t>(i)])) ||
                        (i > 0 && IsWordUnit(text[static_cast<std::size_t>(i - 1)]));
    if (!inside) return false;
    while (i > 0 && IsWordUnit(text[static_cast<std::size_t>(i - 1)])) --i;
  } else {
    while (i < n && !IsWordUnit(text[static_cast<std::size_t>(i)])) ++i;
  }
  std::int32_t end = i;
  while (end < n && IsWordUnit(text[static_cast<std::size_t>(end)])) ++end;
  // Hyphens at the ends are not the word's.
  while (i < end && text[static_cast<std::size_t>(i)] == u'-') ++i;
  std::int32_t last = end;
  while (last > i && text[static_cast<std::size_t>(last - 1)] == u'-') --last;
  if (last <= i) return false;
  out = {i, text.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(last - i))};
  return true;
}

struct HyphenationState {
  std::function<void(std::string)> note;
  std::map<std::u16string, std::int32_t> forced;
  std::unique_ptr<HyphenationPatterns> patterns;
  std::u16string dictionary;
  std::u16string paragraph;
  std::int32_t keyPos = 0;
  std::int32_t next = 0;  // where GetHypho(1) looks from
  std::u16string key;
  std::vector<std::int32_t> pieces;
  std::int32_t errorCode = 0;

  void Called(const char16_t* member) {
    errorCode = 0;
    if (auto it = forced.find(member); it != forced.end()) errorCode = it->second;
  }
  std::vector<std::int32_t> PiecesOf(const std::u16string& word) const {
    std::vector<std::int32_t> out;
    std::int32_t before = 0;
    for (const int b : patterns->Breaks(word)) {
      out.push_back(b - before);
      before = b;
    }
    return out;
  }
  bool Take(const Word& w) {
    std::vector<std::int32_t> p = PiecesOf(w.text);
    if (p.empty()) return false;
    keyPos = w.start;
    key = w.text;
    pieces = std::move(p);
    next = w.start + static_cast<std::int32_t>(w.text.size());
    return true;
  }
  std::int32_t Find(std::int32_t mode) {
    Called(u"GetHypho");
    if (errorCode != 0) return 0;
    if (!patterns) {
      errorCode = kNotInitialized;
      return 0;
    }
    Word w;
    if (mode == 0) return WordAt(paragraph, keyPos, true, w) && Take(w) ? 1 : 0;
    for (std::int32_t from = next; WordAt(paragraph, from, false, w);) {
      if (Take(w)) return 1;
      from = w.start + static_cast<std::int32_t>(w.text.size());
    }
    key.clear();
    pieces.clear();
    next = static_cast<std::int32_t>(paragraph.size());
    return 0;
  }
  void Init() {
    Called(u"Init");
    if (errorCode != 0) return;
    const std::string path = Utf16ToUtf8(dictionary);
    patterns = path.empty() ? nullptr : HyphenationPatterns::Load(path);
    // The maker's own dictionary files are none of ours: an English
    // dictionary that is not a pattern file reads as the system's.
    if (!patterns) patterns = HyphenationPatterns::Load(kDefaultHyphenationPatterns);
    if (!patterns) errorCode = kNoDictionary;
    note("Spell.Hyphenation.Init " + std::string(patterns ? "ready" : "failed"));
  }
};

Held<HostObject> MakeHyphenation(std::shared_ptr<HyphenationState> s) {
  Held<HostObject> h = Make<HostObject>();
  h->AddProperty(u"Paragraph", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostText(r, s->paragraph);
    s->Called(u"Paragraph");
    s->paragraph = HostText(HostPutValue(args));
    s->keyPos = s->next = 0;
    s->key.clear();
    s->pieces.clear();
  });
  h->AddProperty(u"KeyPos", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostLong(r, s->keyPos);
    s->keyPos = s->next = HostLong(HostPutValue(args));
  });
  h->AddProperty(u"Key", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, s->key); });
  h->AddMethod(u"GetHypho", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    SetHostLong(r, s->Find(HostLong(HostArg(args, 0))));
  });
  h->AddMethod(u"HyphenInfo", [s](std::uint32_t, MacroArgFrame& args, MacroValueRecord& r) {
    const std::int32_t i = HostLong(HostArg(args, 0));
    SetHostLong(r, i >= 0 && i < static_cast<std::int32_t>(s->pieces.size()) ? s->pieces[static_cast<std::size_t>(i)] : 0);
  });
  h->AddProperty(u"ErrorCode", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (IsPut(flags)) {
      s->errorCode = HostLong(HostPutValue(args));
      return;
    }
    SetHostLong(r, s->errorCode);
  });
  h->AddProperty(u"EWordDic", [s](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
    if (!IsPut(flags)) return SetHostText(r, s->dictionary);
    s->dictionary = HostText(HostPutValue(args));
    s->note("Spell.Hyphenation.EWordDic=" + Utf16ToUtf8(s->dictionary));
  });
  h->AddMethod(u"Init", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { s->Init(); });
  h->AddMethod(u"Term", [s](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    s->patterns.reset();
    s->note("Spell.Hyphenation.Term");
  });
  return h;
}

Held<HostObject> MakeOption(std::shared_ptr<HyphenationState> s) {
  Held<HostObject> o = Make<HostObject>();
  for (const char16_t* name : {u"Oomoji", u"Number", u"Repeat", u"Zenkaku", u"JpnDic", u"SplKind"}) {
    auto value = NewValue();
    const std::string shown = Utf16ToUtf8(name);
    o->AddProperty(name, [s, value, shown](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      if (!IsPut(flags)) return SetHostCopy(r, *value);
      MacroResetValue(*value);
      MacroCopyValue(*value, HostPutValue(args));
      s->Called(u"Option");
      s->note("Spell.Option." + shown + "=" + JournalText(*value));
    });
  }
  return o;
}

}  // namespace

HostObject* MakeSpellChecker(std::function<void(std::string)> note) {
  auto s = std::make_shared<HyphenationState>();
  s->note = std::move(note);
  s->forced.swap(PendingForcedCodes());
  const Held<HostObject> hyphenation = MakeHyphenation(s);
  const Held<HostObject> option = MakeOption(s);
  auto* spell = new HostObject();
  spell->AddProperty(u"Hyphenation", [hyphenation](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, hyphenation.get());
  });
  spell->AddProperty(u"Option", [option](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    SetHostObject(r, option.get());
  });
  spell->AddMethod(u"ForceErrorCode", [](std::uint32_t, MacroArgFrame& args, MacroValueRecord&) {
    PendingForcedCodes()[HostText(HostArg(args, 0))] = HostLong(HostArg(args, 1));
  });
  return spell;
}

}  // namespace mavo::host
