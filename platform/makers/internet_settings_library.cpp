/*
 * Serves the library's exports from values of one settings group under the current user. A call
 * arrives as an array of words and its count; an adapter checks the count, turns the words into
 * numbers or texts and hands them to one of four helpers that load or save a number or a text.
 * Each helper opens the group anew, so the exports keep nothing between calls and may come in any
 * order. Data of a single protocol lies in a key of its own below the group and passes a name
 * check first.
 */
#include "platform/makers/internet_settings_library.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/settings/registry_key.h"

namespace mavo::platform {
namespace {

constexpr char kProtocolsKey[] = "Protocols";
constexpr char kDataValue[] = "Data";
constexpr char kPortValue[] = "Port";

// Atomic, so a test may switch it while another thread is looking a library up.
std::atomic<bool> gHidden{false};

// A null word and an empty text become the same empty string, so callers that must tell them apart
// test the word itself.
std::string Text(std::intptr_t word) { return word ? std::string(reinterpret_cast<const char*>(word)) : std::string(); }

// With below "Protocols\http" the key is the group's path, a backslash and that text. When the key
// can't be had, a default key comes back, which is why each helper asks IsOpen before it reads or
// writes.
RegistryKey Group(const std::string& below = std::string()) {
  RegistryKey key;
  std::string path = kInternetSettingsKey;
  if (!below.empty()) path += "\\" + below;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, path, key) != ERROR_SUCCESS) return RegistryKey();
  return key;
}

// An absent value and a key that did not open both read as 0, just like a stored 0.
std::intptr_t LoadLong(const char* name, const std::string& below = std::string()) {
  const RegistryKey key = Group(below);
  std::uint32_t value = 0;
  if (!key.IsOpen() || key.GetDword(name, value) != ERROR_SUCCESS) return 0;
  // The signed step keeps negative numbers: a stored 0xFFFFFFFF comes back as -1 and not as
  // 4294967295 in a 64-bit word.
  return static_cast<std::int32_t>(value);
}

// Keeps the low 32 bits of the word; -1 is stored as 0xFFFFFFFF, which LoadLong turns back into
// -1.
bool SaveLong(const char* name, std::intptr_t value, const std::string& below = std::string()) {
  const RegistryKey key = Group(below);
  return key.IsOpen() && key.SetDword(name, static_cast<std::uint32_t>(static_cast<std::int32_t>(value))) == ERROR_SUCCESS;
}

std::string LoadText(const char* name, const std::string& below = std::string()) {
  const RegistryKey key = Group(below);
  std::string value;
  if (!key.IsOpen() || key.GetString(name, value) != ERROR_SUCCESS) return std::string();
  return value;
}

bool SaveText(const char* name, const std::string& value, const std::string& below = std::string()) {
  const RegistryKey key = Group(below);
  return key.IsOpen() && key.SetString(name, value) == ERROR_SUCCESS;
}

// At most size bytes of text and a zero after them; the answer is the length
// the whole text needs.
std::intptr_t Fill(const std::string& text, std::intptr_t buffer, std::intptr_t size) {
  // The buffer needs size + 1 bytes: "abcdef" with size 4 writes "abcd", puts the zero at index 4
  // and answers 6. A null buffer or a negative size writes nothing and just measures.
  if (buffer && size >= 0) {
    const std::size_t copied = std::min<std::size_t>(text.size(), static_cast<std::size_t>(size));
    std::memcpy(reinterpret_cast<char*>(buffer), text.data(), copied);
    reinterpret_cast<char*>(buffer)[copied] = 0;
  }
  return static_cast<std::intptr_t>(text.size());
}

// Does not look at the name itself; callers ask IsProtocolName before using the key.
std::string ProtocolKey(std::intptr_t name) { return std::string(kProtocolsKey) + "\\" + Text(name); }

// A protocol name is one key name: no folder separators, not empty.
bool IsProtocolName(std::intptr_t name) {
  const std::string text = Text(name);
  return !text.empty() && text.find('\\') == std::string::npos;
}

// The value's name is a template argument because an export is a plain function pointer and can
// carry no data; each name thus gets a function of its own.
template <const char* Name>
std::intptr_t Load(const std::intptr_t*, std::size_t) {
  return LoadLong(Name);
}

template <const char* Name>
std::intptr_t Save(const std::intptr_t* a, std::size_t n) {
  // Answers 1 just when the argument came and the write succeeded; a missing argument leaves the
  // stored value alone.
  return n >= 1 && SaveLong(Name, a[0]) ? 1 : 0;
}

// A null text is stored as an empty one.
template <const char* Name>
std::intptr_t SaveString(const std::intptr_t* a, std::size_t n) {
  return n >= 1 && SaveText(Name, Text(a[0])) ? 1 : 0;
}

std::intptr_t CacheDone(const std::intptr_t*, std::size_t) { return 1; }

// Named arrays, since a string literal can't be a template argument itself.
constexpr char kDialupConnect[] = "DialupConnect";
constexpr char kAutoDialup[] = "AutoDialup";
constexpr char kCacheMode[] = "CacheMode";
constexpr char kCacheDays[] = "CacheDays";
constexpr char kMaxCacheSize[] = "MaxCacheSize";
constexpr char kMinCacheFreeSpace[] = "MinCacheFreeSpace";
constexpr char kKanjiConvMode[] = "KanjiConvMode";
constexpr char kVisitDays[] = "VisitDays";
constexpr char kUseProxy[] = "UseProxy";
constexpr char kCacheDir[] = "CacheDir";
constexpr char kNoProxy[] = "NoProxy";
constexpr char kMailAddress[] = "MailAddress";

// (buffer, size).
std::intptr_t LoadCacheDir(const std::intptr_t* a, std::size_t n) {
  // Too few arguments answer 0, the same as an empty text does.
  return n >= 2 ? Fill(LoadText(kCacheDir), a[0], a[1]) : 0;
}

// (buffer, size, 0).
std::intptr_t LoadNoProxy(const std::intptr_t* a, std::size_t n) {
  return n >= 2 ? Fill(LoadText(kNoProxy), a[0], a[1]) : 0;
}

// (buffer, size, int* needed).
std::intptr_t LoadMailAddress(const std::intptr_t* a, std::size_t n) {
  if (n < 3) return 0;
  // Unlike the two reads above, the needed length goes out through the third argument, and the
  // result is 0 in every case.
  const std::intptr_t needed = Fill(LoadText(kMailAddress), a[0], a[1]);
  if (a[2]) *reinterpret_cast<std::int32_t*>(a[2]) = static_cast<std::int32_t>(needed);
  return 0;
}

// (protocol, buffer, size, int* port, 0).
std::intptr_t LoadProtocolData(const std::intptr_t* a, std::size_t n) {
  if (n < 4) return 0;
  const bool named = IsProtocolName(a[0]);
  // The port is written even for a refused name, as 0, so the caller's variable never keeps its
  // old content.
  if (a[3]) *reinterpret_cast<std::int32_t*>(a[3]) = named ? static_cast<std::int32_t>(LoadLong(kPortValue, ProtocolKey(a[0]))) : 0;
  // A refused name goes through Fill as an empty text, so the buffer still gets its terminating
  // zero and the answer is 0.
  return Fill(named ? LoadText(kDataValue, ProtocolKey(a[0])) : std::string(), a[1], a[2]);
}

// (protocol, data, port).
std::intptr_t SaveProtocolData(const std::intptr_t* a, std::size_t n) {
  if (n < 3 || !IsProtocolName(a[0])) return 0;
  // The port is written after the data and just when that succeeded; 1 means both writes went
  // through.
  return SaveText(kDataValue, Text(a[1]), ProtocolKey(a[0])) && SaveLong(kPortValue, a[2], ProtocolKey(a[0])) ? 1 : 0;
}

// (folder): the cache moves to the folder.
std::intptr_t ChangeCacheDir(const std::intptr_t* a, std::size_t n) {
  // Changes the CacheDir value and nothing else. A null folder is refused here, while
  // RegSaveCacheDir stores it as an empty text.
  return n >= 1 && a[0] && SaveText(kCacheDir, Text(a[0])) ? 1 : 0;
}

std::intptr_t LoadUseProxy(const std::intptr_t*, std::size_t) { return LoadLong(kUseProxy); }

// The lookup compares these names exactly and takes the first that fits, so a name must stand here
// once and in the spelling callers use.
constexpr MakerExport kExports[] = {
    {"InitCacheData", &CacheDone},
    {"TerminateCacheData", &CacheDone},
    {"DeleteAllCacheData", &CacheDone},
    {"RestoreCacheData", &CacheDone},
    {"SetAutoDialup", &Save<kAutoDialup>},
    {"RegLoadDialupConnect", &Load<kDialupConnect>},
    {"RegLoadCacheMode", &Load<kCacheMode>},
    {"RegLoadCacheDays", &Load<kCacheDays>},
    {"RegLoadMaxCacheSize", &Load<kMaxCacheSize>},
    {"RegLoadMinCacheFreeSpace", &Load<kMinCacheFreeSpace>},
    {"RegLoadKanjiConvMode", &Load<kKanjiConvMode>},
    {"RegLoadVisitDays", &Load<kVisitDays>},
    {"RegLoadUseProxy", &LoadUseProxy},
    {"RegSaveDialupConnect", &Save<kDialupConnect>},
    {"ChangeCacheDir", &ChangeCacheDir},
    {"RegSaveCacheMode", &Save<kCacheMode>},
    {"RegSaveCacheDays", &Save<kCacheDays>},
    {"RegSaveMaxCacheSize", &Save<kMaxCacheSize>},
    {"RegSaveMinCacheFreeSpace", &Save<kMinCacheFreeSpace>},
    {"RegSaveUseProxy", &Save<kUseProxy>},
    {"RegSaveKanjiConvMode", &Save<kKanjiConvMode>},
    {"RegSaveVisitDays", &Save<kVisitDays>},
    {"RegSaveCacheDir", &SaveString<kCacheDir>},
    {"RegSaveNoProxy", &SaveString<kNoProxy>},
    {"RegSaveMailAddress", &SaveString<kMailAddress>},
    {"RegLoadCacheDirPtr", &LoadCacheDir},
    {"RegLoadNoProxyPtr", &LoadNoProxy},
    {"RegLoadMailAddressPtr", &LoadMailAddress},
    {"RegLoadProtocolDataPtr", &LoadProtocolData},
    {"RegSaveProtocolData", &SaveProtocolData},
};

}  // namespace

const MakerLibraryImage& InternetSettingsLibraryImage() {
  // Built on the first call and kept to the end of the process, so the registry can hold its
  // address. It views kExports and copies nothing.
  static const MakerLibraryImage image{kInternetSettingsLibraryName, kExports};
  return image;
}

// Counts for later loads; a handle given out before keeps its image and its functions.
void SetInternetSettingsLibraryHiddenForTests(bool hidden) { gHidden = hidden; }

bool IsInternetSettingsLibraryHidden() { return gHidden; }

}  // namespace mavo::platform
