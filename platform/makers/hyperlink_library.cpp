/*
 * Keeps browse contexts with their histories of visited places, plus a per-user list of typed
 * URLs, and offers both through a table of functions that take an array of words and its count. A
 * context number leads to a list number, and that leads to the history; some functions take the
 * one, some the other. Histories live in a single object guarded by a mutex, while typed URLs are
 * read from the registry anew on each call. A move either just shifts the current entry or also
 * asks the navigator callback to show the document, so a navigator must be set before such a move
 * can succeed.
 */
#include "platform/makers/hyperlink_library.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/settings/registry_key.h"
#include "platform/storage/path_services.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

constexpr char kTypedUrlValue[] = "List";
constexpr std::string_view kOptionHead = "/HLINK/";
// Contexts count up from 256, which leaves 0 free as the "no context" answer of SplitOption.
constexpr std::uint32_t kFirstContext = 0x100;

// One visited place. The option block is stored and returned as raw bytes without being
// interpreted, and is all zero until SetOptionData fills it.
struct Entry {
  std::string file, location, title;
  std::array<std::uint8_t, kHyperlinkOptionBytes> option{};
};

// A history, oldest entry first. The current index is -1 while there are no entries; Push and
// MoveTo otherwise keep it on an existing entry.
struct List {
  std::vector<Entry> entries;
  std::int32_t current = -1;
};

// All state the exports share. A context and its list are created together and deleted together.
// The helpers that take a Library& expect the caller to hold the lock already and must not take it
// themselves, because a std::mutex cannot be locked twice by one thread.
struct Library {
  std::mutex lock;
  std::map<std::uint32_t, std::int32_t> contexts;  // context -> its list number
  std::map<std::int32_t, List> lists;
  std::uint32_t nextContext = kFirstContext;
  std::int32_t nextList = 0;
  // Texts handed out, valid until the next call that hands out texts.
  std::array<std::string, 3> handedOut;
  HyperlinkNavigator navigator = nullptr;
  bool hidden = false;
};

// The object is built on first use, and C++ makes that initialisation happen once even when
// several threads arrive together.
Library& State() {
  static Library library;
  return library;
}

// A null word becomes an empty string, so a missing location and an empty one are stored alike.
std::string Text(std::intptr_t word) { return word ? std::string(reinterpret_cast<const char*>(word)) : std::string(); }

template <typename T>
T* Out(std::intptr_t word) {
  return reinterpret_cast<T*>(word);
}

// One place: the same file (a "file:" address standing for its local path).
bool SameFile(const std::string& a, const std::string& b) {
  // Identical spellings skip the two conversions below.
  if (a == b) return true;
  return FileUrlToLocalPath(AnsiToUnicode(a)) == FileUrlToLocalPath(AnsiToUnicode(b));
}

// The pointer stays good only while the lock is held and the list exists; look it up again after
// the lock has been released.
List* ListOf(Library& l, std::intptr_t number) {
  auto it = l.lists.find(static_cast<std::int32_t>(number));
  return it == l.lists.end() ? nullptr : &it->second;
}

List* ListOfContext(Library& l, std::intptr_t context) {
  auto it = l.contexts.find(static_cast<std::uint32_t>(context));
  return it == l.contexts.end() ? nullptr : ListOf(l, it->second);
}

// Accepts a null list and any index, including the -1 of an empty history, so callers can pass
// lookups and computed positions straight in and test only the result.
Entry* EntryAt(List* list, std::intptr_t index) {
  if (!list || index < 0 || index >= static_cast<std::intptr_t>(list->entries.size())) return nullptr;
  return &list->entries[static_cast<std::size_t>(index)];
}

// Gives the context an empty history. The context counter is read before it is raised and the list
// counter after, so the first call yields context 256 with list 1, and list number 0 is never the
// first one given out.
std::uint32_t NewContext(Library& l) {
  const std::uint32_t context = l.nextContext++;
  const std::int32_t number = ++l.nextList;
  l.contexts[context] = number;
  l.lists[number] = List{};
  return context;
}

// A new entry after the current one; the entries after it are dropped.
void Push(List& list, Entry entry) {
  // With four entries and current 1, the resize keeps entries 0 and 1, and the new one becomes
  // entry 2 and current. With current -1 everything is dropped and the new entry becomes 0.
  list.entries.resize(static_cast<std::size_t>(list.current + 1));
  list.entries.push_back(std::move(entry));
  list.current = static_cast<std::int32_t>(list.entries.size()) - 1;
}

// Writes pointers to the texts of an entry into the caller's out-words; a null entry yields null
// pointers.
void HandOut(Library& l, const Entry* entry, std::intptr_t name, std::intptr_t location, std::intptr_t title) {
  const std::string* texts[] = {entry ? &entry->file : nullptr, entry ? &entry->location : nullptr,
                                entry ? &entry->title : nullptr};
  const std::intptr_t outs[] = {name, location, title};
  for (std::size_t i = 0; i < 3; ++i) {
    // A caller may pass 0 for a text it does not want; the slot for that text then keeps its
    // earlier content.
    if (!outs[i]) continue;
    if (!texts[i]) {
      *Out<const char*>(outs[i]) = nullptr;
      continue;
    }
    // The text is copied into the library's own slot because the entry may change or vanish once
    // the lock is released, while the caller still reads the pointer.
    l.handedOut[i] = *texts[i];
    *Out<const char*>(outs[i]) = l.handedOut[i].c_str();
  }
}

// Asks the host to bring the entry's document up under the context; the
// lock is not held, since the host comes back into this library.
std::intptr_t DeliverToHost(std::unique_lock<std::mutex>& held, std::uint32_t context, const Entry& entry) {
  Library& l = State();
  // The callback is copied while the lock is held, so the call below does not read shared state
  // after the unlock.
  const HyperlinkNavigator navigator = l.navigator;
  // A quote mark in the file or location is refused, as is an empty file, before the host is
  // called.
  if (!navigator || entry.file.empty() || entry.file.find('"') != std::string::npos ||
      entry.location.find('"') != std::string::npos) {
    return 0;
  }
  // Context 256, file "a.htm" and location "top" give "256/a.htm#top"; without a location the "#"
  // is left out as well.
  std::string parameter = std::to_string(context) + "/" + entry.file;
  if (!entry.location.empty()) parameter += "#" + entry.location;
  held.unlock();
  const std::int32_t answer = navigator(parameter);
  // Locked again before returning, as the callers go on to touch the library. Pointers into lists
  // that were taken before this call may be stale by now.
  held.lock();
  return answer != 0 ? 1 : 0;
}

// Moves the list to entry `to` and, outside the document, delivers it;
// a delivery that fails leaves the list as it was.
std::intptr_t MoveTo(std::unique_lock<std::mutex>& held, std::uint32_t context, std::int32_t to, bool inside) {
  Library& l = State();
  List* list = ListOfContext(l, context);
  // This also ends Back at the first entry and Forward at the last: the position asked for is then
  // -1 or the size of the list, and neither names an entry.
  if (!EntryAt(list, to)) return 0;
  const std::int32_t before = list->current;
  // The position changes before delivery, so a host that calls back during it already finds the
  // new entry as current.
  list->current = to;
  if (inside) return 1;
  // A copy, since the list can be changed or deleted while DeliverToHost has the lock released.
  const Entry entry = list->entries[static_cast<std::size_t>(to)];
  if (DeliverToHost(held, context, entry) != 0) return 1;
  // The list is looked up afresh, and the old position returns only if the current index is still
  // the one set here; a move made by someone else in the meantime stands.
  if (List* again = ListOfContext(l, context); again && again->current == to) again->current = before;
  return 0;
}

// ---- Browse contexts and their lists ----------------------------------------------

std::intptr_t GetDataNum(const std::intptr_t* a, std::size_t n) {
  // Here and in the functions below, the argument count is checked before any word is read.
  if (n < 2 || !a[1]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOf(l, a[0]);
  if (!list) return 0;
  *Out<std::int32_t>(a[1]) = static_cast<std::int32_t>(list->entries.size());
  return 1;
}

std::intptr_t GetData(const std::intptr_t* a, std::size_t n) {
  if (n < 5) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  // An unknown list or an index out of range shows up as null texts, not in the return value,
  // which is 0 either way.
  HandOut(l, EntryAt(ListOf(l, a[0]), a[1]), a[2], a[3], a[4]);
  return 0;
}

std::intptr_t GetCurrentData(const std::intptr_t* a, std::size_t n) {
  if (n < 4) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOf(l, a[0]);
  HandOut(l, list ? EntryAt(list, list->current) : nullptr, a[1], a[2], a[3]);
  return 0;
}

std::intptr_t GetCurrentPos(const std::intptr_t* a, std::size_t n) {
  if (n < 1) return -1;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOf(l, a[0]);
  // An unknown list and an empty history both answer -1.
  return list ? list->current : -1;
}

std::intptr_t SetOptionData(const std::intptr_t* a, std::size_t n) {
  if (n < 3 || !a[2]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  Entry* entry = EntryAt(ListOf(l, a[0]), a[1]);
  if (!entry) return 0;
  // Exactly kHyperlinkOptionBytes are read, so the caller's block must be at least that long.
  std::memcpy(entry->option.data(), reinterpret_cast<const void*>(a[2]), kHyperlinkOptionBytes);
  return 1;
}

std::intptr_t GetOptionData(const std::intptr_t* a, std::size_t n) {
  // The fourth word is the size of the caller's buffer; one too small for the whole block gets
  // nothing.
  if (n < 4 || !a[2] || a[3] < static_cast<std::intptr_t>(kHyperlinkOptionBytes)) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  Entry* entry = EntryAt(ListOf(l, a[0]), a[1]);
  if (!entry) return 0;
  std::memcpy(reinterpret_cast<void*>(a[2]), entry->option.data(), kHyperlinkOptionBytes);
  return 1;
}

std::intptr_t CreateBrowseContext(const std::intptr_t* a, std::size_t n) {
  if (n < 1 || !a[0]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  *Out<std::uint32_t>(a[0]) = NewContext(l);
  return 0;
}

std::intptr_t DeleteBrowseContext(const std::intptr_t* a, std::size_t n) {
  if (n < 1) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  auto it = l.contexts.find(static_cast<std::uint32_t>(a[0]));
  if (it == l.contexts.end()) return 0;
  // The list goes first because its number is read through the iterator that the next line
  // invalidates.
  l.lists.erase(it->second);
  l.contexts.erase(it);
  return 1;
}

std::intptr_t IsBrowseContext(const std::intptr_t* a, std::size_t n) {
  if (n < 1) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  return l.contexts.count(static_cast<std::uint32_t>(a[0])) != 0 ? 1 : 0;
}

std::intptr_t GetNavigateListNo(const std::intptr_t* a, std::size_t n) {
  if (n < 1) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  auto it = l.contexts.find(static_cast<std::uint32_t>(a[0]));
  // 0 means there is no such context, since list numbers begin at 1.
  return it == l.contexts.end() ? 0 : it->second;
}

std::intptr_t Add(const std::intptr_t* a, std::size_t n) {
  if (n < 4 || !a[0]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOfContext(l, a[3]);
  if (!list) return 0;
  Push(*list, Entry{Text(a[0]), Text(a[1]), Text(a[2]), {}});
  return 1;
}

// The context's current entry names the file (and the location, when one
// is given).
std::intptr_t IsCurrent(const std::intptr_t* a, std::size_t n) {
  if (n < 4 || !a[1]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOfContext(l, a[0]);
  const Entry* entry = list ? EntryAt(list, list->current) : nullptr;
  if (!entry || !SameFile(entry->file, Text(a[1]))) return 0;
  // A null location accepts any place in the file, whereas an empty string matches only an entry
  // without a location.
  return !a[2] || entry->location == Text(a[2]) ? 1 : 0;
}

// (window, context, 0, file, location, title, scratch): the document the
// window now shows. The current entry takes its title when it names the
// same place; another place becomes a new entry.
std::intptr_t OnNavigate(const std::intptr_t* a, std::size_t n) {
  if (n < 7) return 0;
  // Cleared ahead of the remaining checks, so it is set even when the call records nothing.
  if (a[6]) *Out<std::int32_t>(a[6]) = 0;
  if (!a[3]) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  List* list = ListOfContext(l, a[1]);
  if (!list) return 0;
  const std::string file = Text(a[3]), location = Text(a[4]), title = Text(a[5]);
  Entry* current = EntryAt(list, list->current);
  if (current && SameFile(current->file, file) && current->location == location) {
    // An entry pushed by NavigateToStringReference is already current when the host reports the
    // same place, so it is completed here and not added twice. An empty title keeps the one
    // already known.
    if (!title.empty()) current->title = title;
    return 0;
  }
  Push(*list, Entry{file, location, title, {}});
  return 0;
}

// (target, location, window, flags, context).
std::intptr_t NavigateToStringReference(const std::intptr_t* a, std::size_t n) {
  if (n < 5) return 0;
  Library& l = State();
  // A unique_lock and not a lock_guard, because DeliverToHost has to release and retake it.
  std::unique_lock held(l.lock);
  const auto context = static_cast<std::uint32_t>(a[4]);
  const auto flags = static_cast<std::uint32_t>(a[3]);
  List* list = ListOfContext(l, context);
  if (!list) return 0;
  const bool inside = (flags & kNavigateInsideDocument) != 0;
  // Forward is tested before Back, and both ignore the target text; the moves keep the entries of
  // the history and change only the position.
  if (flags & kNavigateForward) return MoveTo(held, context, list->current + 1, inside);
  if (flags & kNavigateBack) return MoveTo(held, context, list->current - 1, inside);
  if (!a[0]) return 0;
  Entry target{Text(a[0]), Text(a[1]), {}, {}};
  if (const Entry* current = EntryAt(list, list->current); current && SameFile(current->file, target.file)) {
    // A jump within the same file keeps the title of the document, as the caller passes none.
    target.title = current->title;
  }
  if (inside) {
    Push(*list, std::move(target));
    return 1;
  }
  // The target is delivered under a newly made context, which leaves the caller's history as it
  // is.
  if (flags & kNavigateWithoutHistory) return DeliverToHost(held, NewContext(l), target);
  // The whole list is saved, not just the position, because Push drops the entries after the
  // current one and a failed delivery has to bring them back.
  const List before = *list;
  Push(*list, target);
  if (DeliverToHost(held, context, target) != 0) return 1;
  if (List* again = ListOfContext(l, context)) *again = before;
  return 0;
}

// (entry, with bit 0x80000000 for a move inside the document; window; context).
std::intptr_t NavigateToPosition(const std::intptr_t* a, std::size_t n) {
  if (n < 3) return 0;
  Library& l = State();
  std::unique_lock held(l.lock);
  const auto word = static_cast<std::uint32_t>(a[0]);
  // The top bit is split off the entry number: 0x80000002 means entry 2, moved to without asking
  // the host.
  const bool inside = (word & kNavigateInsideDocument) != 0;
  return MoveTo(held, static_cast<std::uint32_t>(a[2]), static_cast<std::int32_t>(word & ~kNavigateInsideDocument),
                inside);
}

// "/HLINK/<context>/\"<target>\"" -> the context, when it lives, and the target.
std::intptr_t SplitOption(const std::intptr_t* a, std::size_t n) {
  if (n < 2 || !a[0] || !a[1]) return 0;
  *Out<const char*>(a[1]) = nullptr;
  const std::string option = Text(a[0]);
  if (!option.starts_with(kOptionHead)) return 0;
  const std::size_t slash = option.find('/', kOptionHead.size());
  // Needs at least one digit and something after the opening quote. That keeps a lone quote from
  // counting as both the opening and the closing one, and keeps the length computed below from
  // wrapping.
  if (slash == std::string::npos || slash == kOptionHead.size() || slash + 2 >= option.size()) return 0;
  std::uint32_t context = 0;
  for (std::size_t i = kOptionHead.size(); i < slash; ++i) {
    const char c = option[i];
    // The limit is 429496728; ten times that plus 9 is 4294967289, which still fits in 32 bits.
    if (c < '0' || c > '9' || context > (UINT32_MAX - 9) / 10) return 0;
    context = context * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (option[slash + 1] != '"' || option.back() != '"') return 0;
  // For /HLINK/256/"a.htm" the slash is at 10 and the length is 18, so 5 characters from position
  // 12 give a.htm.
  const std::string target = option.substr(slash + 2, option.size() - slash - 3);
  if (target.empty() || target.find('"') != std::string::npos) return 0;
  Library& l = State();
  std::lock_guard guard(l.lock);
  if (!l.contexts.count(context)) return 0;
  // This shares the first slot with HandOut, so a file text handed out earlier is no longer valid
  // after this call.
  l.handedOut[0] = target;
  *Out<const char*>(a[1]) = l.handedOut[0].c_str();
  return context;
}

// ---- Typed URLs ---------------------------------------------------------------------

std::vector<std::string> ReadTypedUrls() {
  std::vector<std::string> urls;
  RegistryKey key;
  // A key that cannot be opened reads as an empty list, so the first URL can be registered before
  // the key exists.
  if (RegistryKey::Open(RegistryRoot::CurrentUser, kTypedUrlKey, key) != ERROR_SUCCESS) return urls;
  if (key.GetMultiString(kTypedUrlValue, urls) != ERROR_SUCCESS) urls.clear();
  return urls;
}

bool WriteTypedUrls(const std::vector<std::string>& urls) {
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, kTypedUrlKey, key) != ERROR_SUCCESS) return false;
  return key.SetMultiString(kTypedUrlValue, urls) == ERROR_SUCCESS;
}

// The oldest first: a URL typed again moves to the end.
std::intptr_t RegistInputUrl(const std::intptr_t* a, std::size_t n) {
  if (n < 1 || !a[0]) return 0;
  const std::string url = Text(a[0]);
  if (url.empty()) return 0;
  std::vector<std::string> urls = ReadTypedUrls();
  // With a, b, c stored, registering a again gives b, c, a. The comparison is exact, so spellings
  // that differ in letter case stay separate entries.
  std::erase(urls, url);
  urls.push_back(url);
  // Trimming removes from the front, where the oldest URLs are.
  if (urls.size() > kTypedUrlLimit) urls.erase(urls.begin(), urls.end() - kTypedUrlLimit);
  return WriteTypedUrls(urls) ? 1 : 0;
}

// The two-call protocol: without a buffer *size becomes the bytes the text
// needs with its zero; with one at most *size bytes are written, ending in 0.
void FillBuffer(const std::string& text, std::intptr_t buffer, std::intptr_t size) {
  if (!size) return;
  auto* bytes = Out<std::uint32_t>(size);
  if (!buffer) {
    *bytes = static_cast<std::uint32_t>(text.size() + 1);
    return;
  }
  // Without this check the subtraction below would wrap around for a size of 0.
  if (*bytes == 0) return;
  // One byte is kept for the ending zero: "abc" with a size of 3 is cut to "ab". The size word is
  // left unchanged, so a caller sees no sign of the cut.
  const std::size_t copied = std::min<std::size_t>(text.size(), *bytes - 1);
  std::memcpy(reinterpret_cast<char*>(buffer), text.data(), copied);
  reinterpret_cast<char*>(buffer)[copied] = 0;
}

std::intptr_t GetInputUrl(const std::intptr_t* a, std::size_t n) {
  if (n < 3) return 0;
  const std::vector<std::string> urls = ReadTypedUrls();
  if (a[0] < 0 || a[0] >= static_cast<std::intptr_t>(urls.size())) {
    // An index out of range still gives the caller an empty text, or a needed size of 1, along
    // with the answer 0.
    FillBuffer(std::string(), a[1], a[2]);
    return 0;
  }
  FillBuffer(urls[static_cast<std::size_t>(a[0])], a[1], a[2]);
  return 1;
}

std::intptr_t GetInputUrlNum(const std::intptr_t*, std::size_t) {
  return static_cast<std::intptr_t>(ReadTypedUrls().size());
}

// Folds only the letters A to Z; all other bytes must match exactly. The length test comes first
// because std::equal with three iterators would read past the end of a shorter text.
bool StartsWithFolded(std::string_view text, std::string_view head) {
  if (head.size() > text.size()) return false;
  return std::equal(head.begin(), head.end(), text.begin(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

// The newest typed URL that begins with the text (letter case ignored):
// 1 and that URL; else 0 and the text itself.
std::intptr_t AssistInputUrl(const std::intptr_t* a, std::size_t n) {
  if (n < 3) return 0;
  const std::string typed = Text(a[0]);
  const std::vector<std::string> urls = ReadTypedUrls();
  // An empty text is a prefix of every URL and would bring up the newest one, so it skips the
  // search.
  if (!typed.empty()) {
    // Walks from the back because the newest URL is stored last.
    for (auto it = urls.rbegin(); it != urls.rend(); ++it) {
      if (!StartsWithFolded(*it, typed)) continue;
      FillBuffer(*it, a[1], a[2]);
      return 1;
    }
  }
  FillBuffer(typed, a[1], a[2]);
  return 0;
}

// Ties the exported names to the functions above. They share one signature, so what each argument
// word means is settled only inside the function.
constexpr MakerExport kExports[] = {
    {"OVHL_GetDataNum", &GetDataNum},
    {"OVHL_GetData", &GetData},
    {"OVHL_GetCurrentData", &GetCurrentData},
    {"OVHL_GetCurrentPos", &GetCurrentPos},
    {"OVHL_SetOptionData", &SetOptionData},
    {"OVHL_GetOptionData", &GetOptionData},
    {"OVHL_CreateBrowseContext", &CreateBrowseContext},
    {"OVHL_DeleteBrowseContext", &DeleteBrowseContext},
    {"OVHL_Add", &Add},
    {"OVHL_NavigateToStringReference", &NavigateToStringReference},
    {"OVHL_OnNavigate", &OnNavigate},
    {"OVHL_GetNavigateListNo", &GetNavigateListNo},
    {"OVHL_SplitOption", &SplitOption},
    {"OVHL_IsBrowseContext", &IsBrowseContext},
    {"OVHL_IsCurrent", &IsCurrent},
    {"OVHL_RegistInputURL", &RegistInputUrl},
    {"OVHL_GetInputURL", &GetInputUrl},
    {"OVHL_GetInputURLNum", &GetInputUrlNum},
    {"OVHL_AssistInputURL", &AssistInputUrl},
    {"OVHL_NavigateToPosition", &NavigateToPosition},
};

}  // namespace

const MakerLibraryImage& HyperlinkLibraryImage() {
  static const MakerLibraryImage image{kHyperlinkLibraryName, kExports};
  return image;
}

void SetHyperlinkNavigator(HyperlinkNavigator navigator) {
  Library& l = State();
  std::lock_guard guard(l.lock);
  l.navigator = navigator;
}

// Clears contexts and histories only. The counters run on, so later contexts get new numbers, and
// the navigator and the hidden flag stay as set.
void ResetHyperlinkLibraryForTests() {
  Library& l = State();
  std::lock_guard guard(l.lock);
  l.contexts.clear();
  l.lists.clear();
}

// The flag is merely stored here for IsHyperlinkLibraryHidden to report; the exported functions do
// not consult it.
void SetHyperlinkLibraryHiddenForTests(bool hidden) {
  Library& l = State();
  std::lock_guard guard(l.lock);
  l.hidden = hidden;
}

bool IsHyperlinkLibraryHidden() {
  Library& l = State();
  std::lock_guard guard(l.lock);
  return l.hidden;
}

}  // namespace mavo::platform
