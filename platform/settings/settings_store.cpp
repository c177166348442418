/*
 * Keeps one in-memory tree per registry root and mirrors each to its own JSON file. RootNode comes
 * first in an operation: it follows a changed settings folder and loads the tree on first use, and
 * CheckWritable and CommitRoot then rely on that loaded state. CommitRoot turns the whole tree
 * back into JSON and replaces the file, or just marks the root while a SettingsBatch is open, in
 * which case the outermost Commit writes it. Damaged input surfaces as exceptions in the JSON
 * readers, which LoadRoot turns into an empty tree and an error text. One mutex guards all of this
 * state.
 */
#include "platform/settings/settings_store.h"

#include "platform/settings/ansi_name.h"
#include "platform/settings/key_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace mavo::platform {

using settings_detail::KeyNode;
using settings_detail::KeyValue;
using json = nlohmann::json;

namespace {

constexpr int kRootCount = 3;
constexpr int kFormatVersion = 1;
// Indexed by the RegistryRoot value, so the order must match the enum: 0 current_user, 1
// local_machine, 2 classes_root.
constexpr const char* kRootFileNames[kRootCount] = {"current_user.json", "local_machine.json",
                                                    "classes_root.json"};

struct RootState {
  std::unique_ptr<KeyNode> tree;  // null until loaded
  std::string loadError;
  bool writable = true;
  bool changedInBatch = false;  // written when the batch commits
};

struct Store {
  // Not recursive: a thread that holds it through LockSettings must not call SettingsLoadError or
  // ResetSettingsForTests, or open or commit a SettingsBatch, as these lock it themselves.
  std::mutex mutex;
  std::string folder;  // the folder the loaded trees came from
  std::array<RootState, kRootCount> roots;
  // Counts open batches across the whole process, so a batch opened on one thread also delays the
  // writes of changes made on others.
  int batchDepth = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

int Index(RegistryRoot root) { return static_cast<int>(root); }

std::string FileIn(const std::string& folder, RegistryRoot root) {
  return folder + "/" + kRootFileNames[Index(root)];
}

std::string NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// ---- Byte strings in JSON -------------------------------------------------
// A name or string that is valid UTF-8 is stored as a JSON string; any other
// bytes (Shift-JIS text) as {"hex": "..."}, so every byte comes back.

bool IsValidUtf8(std::string_view s) {
  // The JSON library's dump throws on invalid UTF-8, so a wrong yes from here would make the whole
  // root fail to save. Each sequence is decoded to its code point for the range checks: E3 82 A2
  // gives 3, then 3*64+2 = 194, then 194*64+34 = 12450, which is U+30A2.
  std::size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    std::uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      len = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4, cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the string is invalid; the test also keeps the loop below
    // inside the string.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

std::string ToHex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0xF]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct BadFile : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string FromHex(const json& j) {
  if (!j.is_string()) throw BadFile("hex data is not a string");
  const auto& text = j.get_ref<const std::string&>();
  if (text.size() % 2 != 0) throw BadFile("hex data has an odd length");
  std::string out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) throw BadFile("hex data holds a non-hex digit");
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

json BytesToJson(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return json(std::string(bytes));
  return json{{"hex", ToHex(bytes)}};
}

std::string BytesFromJson(const json& j) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object() && j.size() == 1 && j.contains("hex")) return FromHex(j["hex"]);
  throw BadFile("a name or string is neither text nor hex");
}

// ---- Tree <-> JSON --------------------------------------------------------

constexpr std::pair<RegValueType, const char*> kTypeNames[] = {
    {RegValueType::String, "string"}, {RegValueType::Binary, "binary"}, {RegValueType::Dword, "dword"},
    {RegValueType::MultiString, "multi"}, {RegValueType::Qword, "qword"}};

const char* TypeName(RegValueType t) {
  for (const auto& [type, name] : kTypeNames) {
    if (type == t) return name;
  }
  return "string";
}

RegValueType TypeFromName(const json& j) {
  if (j.is_string()) {
    for (const auto& [type, name] : kTypeNames) {
      if (j.get_ref<const std::string&>() == name) return type;
    }
  }
  throw BadFile("unknown value type");
}

json ValueToJson(const KeyValue& v) {
  json out{{"name", BytesToJson(v.name)}, {"type", TypeName(v.type)}};
  switch (v.type) {
    case RegValueType::Dword:
    case RegValueType::Qword: out["data"] = v.number; break;
    case RegValueType::String: out["data"] = BytesToJson(v.bytes); break;
    case RegValueType::Binary: out["data"] = ToHex(v.bytes); break;
    case RegValueType::MultiString: {
      json list = json::array();
      for (const std::string& s : v.strings) list.push_back(BytesToJson(s));
      out["data"] = std::move(list);
      break;
    }
  }
  return out;
}

json KeyToJson(const KeyNode& node) {
  json values = json::array();
  for (const KeyValue& v : node.values) values.push_back(ValueToJson(v));
  json keys = json::array();
  // The folded map key is not saved; KeyFromJson computes it again from the name.
  for (const auto& [folded, child] : node.children) keys.push_back(KeyToJson(*child));
  return json{{"name", BytesToJson(node.name)}, {"values", std::move(values)}, {"keys", std::move(keys)}};
}

const json& Member(const json& j, const char* name) {
  if (!j.is_object() || !j.contains(name)) throw BadFile(std::string("missing member \"") + name + "\"");
  return j[name];
}

KeyValue ValueFromJson(const json& j) {
  KeyValue v;
  v.name = BytesFromJson(Member(j, "name"));
  if (v.name.size() > settings_detail::kMaxValueNameLength) throw BadFile("value name too long");
  v.type = TypeFromName(Member(j, "type"));
  const json& data = Member(j, "data");
  switch (v.type) {
    case RegValueType::Dword:
      // The range is checked on the 64-bit number: 4294967295 passes, 4294967296 is refused, and
      // negative or fractional numbers fail the unsigned test.
      if (!data.is_number_unsigned() || data.get<std::uint64_t>() > UINT32_MAX) throw BadFile("bad dword");
      v.number = data.get<std::uint64_t>();
      break;
    case RegValueType::Qword:
      if (!data.is_number_unsigned()) throw BadFile("bad qword");
      v.number = data.get<std::uint64_t>();
      break;
    case RegValueType::String: v.bytes = BytesFromJson(data); break;
    case RegValueType::Binary: v.bytes = FromHex(data); break;
    case RegValueType::MultiString:
      if (!data.is_array()) throw BadFile("multi-string data is not a list");
      for (const json& s : data) v.strings.push_back(BytesFromJson(s));
      break;
  }
  return v;
}

// Fills node from its JSON object and recurses for subkeys, with depth counted from 0 at the root.
// The node is filled in place, so an exception leaves it half built and the caller must discard
// it. The root's own "name" is not read.
void KeyFromJson(const json& j, KeyNode& node, std::size_t depth) {
  if (depth > settings_detail::kMaxKeyDepth) throw BadFile("keys nested too deeply");
  const json& values = Member(j, "values");
  const json& keys = Member(j, "keys");
  if (!values.is_array() || !keys.is_array()) throw BadFile("values or keys is not a list");
  for (const json& jv : values) {
    KeyValue v = ValueFromJson(jv);
    for (const KeyValue& other : node.values) {
      if (AnsiNameEquals(other.name, v.name)) throw BadFile("a value name appears twice");
    }
    node.values.push_back(std::move(v));
  }
  for (const json& jk : keys) {
    auto child = std::make_unique<KeyNode>();
    child->name = BytesFromJson(Member(jk, "name"));
    // A backslash separates keys in a path, so a stored name holding one could not be addressed. A
    // plain byte search would be wrong here, because 0x5C can also be the second byte of a
    // Shift-JIS character.
    if (child->name.empty() || child->name.size() > settings_detail::kMaxKeyNameLength ||
        FindAnsiChar(child->name, '\\') != std::string::npos) {
      throw BadFile("bad key name");
    }
    KeyFromJson(jk, *child, depth + 1);
    if (!node.children.emplace(FoldAnsiName(child->name), std::move(child)).second) {
      throw BadFile("a key name appears twice");
    }
  }
}

// ---- Files ----------------------------------------------------------------

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return buf.str();
}

bool WriteAll(int fd, const std::string& data) {
  // write may take fewer bytes than asked or be interrupted by a signal, so the loop resumes at
  // done. A result of 0 counts as failure, which keeps the loop from spinning.
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Flushes the directory entry so that the rename itself survives a power loss. Errors are ignored,
// as the new file is already in place by then.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Temporary file beside the target, flushed to disk, then renamed over it:
// a reader sees the old file or the new one, never a part of one.
bool WriteFileAtomically(const std::string& folder, const std::string& path, const std::string& data) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string tmpl = path + ".tmp.XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // close stands to the left of && so that the descriptor is closed even after a failed write.
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = std::rename(tmpl.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(tmpl.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

// Moves a damaged file to the first free "<file>.bad", "<file>.bad.1", ...
bool SetAside(const std::string& path) {
  // Tries .bad, then .bad.1 up to .bad.99. A name whose existence cannot be determined is skipped
  // too, since rename would replace whatever file stands there.
  for (int n = 0; n < 100; ++n) {
    std::string target = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    std::error_code ec;
    if (std::filesystem::exists(target, ec) || ec) continue;
    if (std::rename(path.c_str(), target.c_str()) == 0) return true;
  }
  return false;
}

// Replaces the root's whole state, including its error, write permission and batch mark, with what
// the file gives. The old nodes are destroyed, so references to them must not be used afterwards.
void LoadRoot(Store& store, RegistryRoot root) {
  RootState& state = store.roots[Index(root)];
  state = RootState{};
  state.tree = std::make_unique<KeyNode>();
  if (store.folder.empty()) return;
  const std::string path = FileIn(store.folder, root);
  std::error_code ec;
  // A missing file is the normal first run: an empty, writable root with no error. If the check
  // itself fails, loading goes on so that the read can report the trouble.
  if (!std::filesystem::exists(path, ec) && !ec) return;
  std::optional<std::string> text = ReadWholeFile(path);
  try {
    if (!text) throw BadFile("cannot be read");
    json doc = json::parse(*text);
    if (Member(doc, "format") != kFormatVersion) throw BadFile("unknown format version");
    KeyFromJson(Member(doc, "root"), *state.tree, 0);
    return;
  } catch (const std::exception& e) {
    // Drops whatever KeyFromJson had added before it threw.
    state.tree = std::make_unique<KeyNode>();
    state.loadError = path + ": " + e.what();
  }
  state.writable = SetAside(path);
  state.loadError += state.writable ? "; kept as .bad, starting empty" : "; left in place, read-only";
  std::fprintf(stderr, "mavo: settings file damaged: %s\n", state.loadError.c_str());
}

// Loaded trees belong to one folder; a changed folder drops them.
void FollowFolder(Store& store) {
  std::string folder = SettingsFolder();
  if (folder == store.folder) return;
  store.folder = std::move(folder);
  for (RootState& r : store.roots) r = RootState{};
}

// The caller holds the mutex. FollowFolder must run first, as it may clear the very tree that the
// null test looks at.
RootState& LoadedRoot(RegistryRoot root) {
  Store& store = TheStore();
  FollowFolder(store);
  RootState& state = store.roots[Index(root)];
  if (!state.tree) LoadRoot(store, root);
  return state;
}

}  // namespace

std::string SettingsFolder() {
  // MAVO_HOME is used as given, while XDG_CONFIG_HOME counts only as an absolute path; a relative
  // one falls through to HOME.
  if (std::string home = NonEmptyEnv("MAVO_HOME"); !home.empty()) return home;
  if (std::string xdg = NonEmptyEnv("XDG_CONFIG_HOME"); !xdg.empty() && xdg.front() == '/') return xdg + "/mavo";
  if (std::string home = NonEmptyEnv("HOME"); !home.empty()) return home + "/.config/mavo";
  return {};
}

std::string SettingsFilePath(RegistryRoot root) {
  std::string folder = SettingsFolder();
  // Without this test an empty folder would yield "/current_user.json", a path in the filesystem
  // root.
  return folder.empty() ? std::string() : FileIn(folder, root);
}

void ResetSettingsForTests() {
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  store.folder.clear();
  for (RootState& r : store.roots) r = RootState{};
}

std::string SettingsLoadError(RegistryRoot root) {
  std::lock_guard lock(TheStore().mutex);
  return LoadedRoot(root).loadError;
}

namespace settings_detail {

std::unique_lock<std::mutex> LockSettings() { return std::unique_lock(TheStore().mutex); }

// Call it with the lock from LockSettings held. The reference lasts until the tree is dropped or
// reloaded, which a failed CommitRoot also does.
KeyNode& RootNode(RegistryRoot root) { return *LoadedRoot(root).tree; }

// The two below run inside an operation that began with RootNode, so the tree
// is loaded and must not be dropped under the caller's feet.
RegResult CheckWritable(RegistryRoot root) {
  const Store& store = TheStore();
  return store.roots[Index(root)].writable && !store.folder.empty() ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Saves the root after a change. When the write fails, the root is read back from its file, so
// memory gives up the change and agrees with the disk again.
RegResult CommitRoot(RegistryRoot root) {
  Store& store = TheStore();
  RootState& state = store.roots[Index(root)];
  if (store.batchDepth > 0) {
    state.changedInBatch = true;
    // Success here only means that the change is pending; a write error shows up in the outermost
    // Commit.
    return ERROR_SUCCESS;
  }
  try {
    json doc{{"format", kFormatVersion}, {"root", KeyToJson(*state.tree)}};
    if (WriteFileAtomically(store.folder, FileIn(store.folder, root), doc.dump(1) + "\n")) return ERROR_SUCCESS;
  } catch (const std::exception&) {
    // Out of memory while serialising: fall through to the reload.
  }
  LoadRoot(store, root);
  return ERROR_ACCESS_DENIED;
}

}  // namespace settings_detail

SettingsBatch::SettingsBatch() {
  std::lock_guard lock(TheStore().mutex);
  ++TheStore().batchDepth;
}

SettingsBatch::~SettingsBatch() { static_cast<void>(Commit()); }

// Only the batch that brings the depth to 0 writes: with two nested, the inner one takes it from 2
// to 1 and answers success. done_ makes a second call, such as the destructor's after an explicit
// Commit, leave the depth alone.
RegResult SettingsBatch::Commit() {
  if (done_) return ERROR_SUCCESS;
  done_ = true;
  Store& store = TheStore();
  std::lock_guard lock(store.mutex);
  if (--store.batchDepth > 0) return ERROR_SUCCESS;
  RegResult result = ERROR_SUCCESS;
  for (int i = 0; i < kRootCount; ++i) {
    RootState& state = store.roots[i];
    if (!state.changedInBatch) continue;
    state.changedInBatch = false;
    if (!state.tree) continue;  // dropped by a folder switch: nothing to write
    const RegResult r = settings_detail::CommitRoot(static_cast<RegistryRoot>(i));
    // The first failure becomes the answer, yet the remaining roots are still written.
    if (result == ERROR_SUCCESS) result = r;
  }
  return result;
}

}  // namespace mavo::platform
