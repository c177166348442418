/*
 * Turns a flat byte image into an in-memory compound file and a storage tree back into such an
 * image, and lists or replaces single streams by slash-separated path. Building moves one cursor
 * over the image: the root takes its class id first, then a recursive reader creates streams and
 * child storages record by record and gives up at the first one it cannot use. Writing walks the
 * tree depth first and leaves out elements that cannot be opened or read. Both directions share
 * the record kinds 0, 1 and 2, so a change to one needs the same change in the other.
 */
#include "fuzz/storage_image.h"

#include <cstring>
#include <string>

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

namespace mavo::fuzzing {

using namespace platform;

namespace {

constexpr std::uint32_t kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;
// The input decides the nesting, so this bounds the recursion. The root's elements are read at
// depth 0 and a storage record at depth 16 is refused, which allows 16 storages inside one another
// below the root.
constexpr int kMaxDepth = 16;

class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  bool Byte(std::uint8_t& out) {
    if (pos_ >= bytes_.size()) return false;
    out = bytes_[pos_++];
    return true;
  }
  // Answers fewer bytes than asked when the image runs short: with 3 left, Take(10) gives 3.
  // Callers needing an exact size must check it. pos_ never passes the end, so the subtraction
  // cannot wrap. The result points into the image and copies nothing.
  std::span<const std::uint8_t> Take(std::size_t n) {
    n = std::min(n, bytes_.size() - pos_);
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }
  bool Name(std::u16string& out) {
    std::uint8_t n = 0;
    if (!Byte(n)) return false;
    auto s = Take(n);
    out = Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(s.data()), s.size()));
    return !out.empty();
  }
  bool Clsid(CLSID& out) {
    auto s = Take(sizeof(CLSID));
    if (s.size() != sizeof(CLSID)) return false;
    std::memcpy(&out, s.data(), sizeof(CLSID));
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

// Answers false when the image ends (or turns bad) inside this storage.
bool ReadElements(Reader& in, Storage& storage, int depth) {
  std::uint8_t kind = 0;
  while (in.Byte(kind)) {
    // The end mark carries no name, so it is tested before one is read. At the root it ends the
    // image too, and later bytes are ignored.
    if (kind == 2) return true;
    std::u16string name;
    if (!in.Name(name)) return false;
    if (kind == 0) {
      auto length = in.Take(4);
      if (length.size() != 4) return false;
      // The bytes 04 01 00 00 give 4 + 256 = 260. The top byte is made unsigned before its shift,
      // so it cannot run into the sign bit of an int.
      const std::uint32_t n = length[0] | length[1] << 8 | length[2] << 16 | std::uint32_t(length[3]) << 24;
      auto data = in.Take(n);
      std::shared_ptr<Stream> stream;
      if (Failed(storage.CreateStream(name, kCreate, &stream))) return false;
      if (!data.empty() && Failed(stream->Write(data.data(), std::uint32_t(data.size())))) return false;
    } else if (kind == 1) {
      CLSID clsid{};
      std::shared_ptr<Storage> child;
      // The depth and the class id are checked before the child is created, so a class id cut
      // short leaves no storage behind.
      if (depth >= kMaxDepth || !in.Clsid(clsid) || Failed(storage.CreateStorage(name, kCreate, &child))) return false;
      // A false from the child passes up through every level, so no parent goes on reading from a
      // bad position. What was created before stays.
      if (Failed(child->SetClass(clsid)) || !ReadElements(in, *child, depth + 1)) return false;
    } else {
      return false;
    }
  }
  return false;
}

void PutName(std::vector<std::uint8_t>& out, const std::u16string& name) {
  const std::string text = Utf16ToUtf8(name);
  out.push_back(std::uint8_t(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

void PutClsid(std::vector<std::uint8_t>& out, const CLSID& clsid) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&clsid);
  out.insert(out.end(), p, p + sizeof clsid);
}

void WriteElements(Storage& storage, std::vector<std::uint8_t>& out) {
  std::vector<ElementStat> elements;
  if (Failed(storage.EnumElements(&elements))) return;
  for (const ElementStat& e : elements) {
    if (e.type == ElementType::Storage) {
      std::shared_ptr<Storage> child;
      if (Failed(storage.OpenStorage(e.name, kRead, &child))) continue;
      ElementStat stat;
      // Everything that can fail for a child comes before the first byte is put out, so a skipped
      // child leaves no half record.
      if (Failed(child->Stat(&stat))) continue;
      out.push_back(1);
      PutName(out, e.name);
      PutClsid(out, stat.clsid);
      WriteElements(*child, out);
      out.push_back(2);
      continue;
    }
    std::shared_ptr<Stream> stream;
    if (Failed(storage.OpenStream(e.name, kRead, &stream))) continue;
    std::vector<std::uint8_t> data(static_cast<std::size_t>(e.size));
    std::uint32_t read = 0;
    if (Failed(stream->Read(data.data(), std::uint32_t(data.size()), &read))) continue;
    // A read may deliver less than the size listed; the length written must match the bytes that
    // follow it.
    data.resize(read);
    out.push_back(0);
    PutName(out, e.name);
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(data.size() >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
  }
}

// Only streams are listed: "A" inside "Inner" becomes "Inner/A", while a storage without streams
// leaves no entry.
void CollectStreams(Storage& storage, const std::string& prefix, std::vector<StreamAtPath>& out) {
  std::vector<ElementStat> elements;
  if (Failed(storage.EnumElements(&elements))) return;
  for (const ElementStat& e : elements) {
    const std::string path = prefix + Utf16ToUtf8(e.name);
    if (e.type == ElementType::Storage) {
      std::shared_ptr<Storage> child;
      if (Succeeded(storage.OpenStorage(e.name, kRead, &child))) CollectStreams(*child, path + "/", out);
      continue;
    }
    std::shared_ptr<Stream> stream;
    if (Failed(storage.OpenStream(e.name, kRead, &stream))) continue;
    StreamAtPath s{path, std::vector<std::uint8_t>(static_cast<std::size_t>(e.size))};
    std::uint32_t read = 0;
    if (Failed(stream->Read(s.bytes.data(), std::uint32_t(s.bytes.size()), &read))) continue;
    s.bytes.resize(read);
    out.push_back(std::move(s));
  }
}

}  // namespace

std::vector<StreamAtPath> StreamsOf(Storage& storage) {
  std::vector<StreamAtPath> out;
  CollectStreams(storage, "", out);
  return out;
}

bool PutStream(Storage& storage, std::string_view path, std::span<const std::uint8_t> bytes) {
  const std::size_t slash = path.find('/');
  // Without a slash the count is npos and the whole path is the name. "A/B/C" takes "A" here and
  // passes "B/C" on.
  const std::u16string name = Utf8ToUtf16(path.substr(0, slash));
  if (name.empty()) return false;
  if (slash != std::string_view::npos) {
    std::shared_ptr<Storage> child;
    // Opening comes first so that an existing storage keeps its other elements.
    if (Failed(storage.OpenStorage(name, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &child)) &&
        Failed(storage.CreateStorage(name, kCreate, &child))) {
      return false;
    }
    // Each child commits after the levels below it have succeeded, innermost first. The storage
    // passed in by the outside caller is not committed here.
    return PutStream(*child, path.substr(slash + 1), bytes) && Succeeded(child->Commit());
  }
  std::shared_ptr<Stream> stream;
  if (Failed(storage.CreateStream(name, kCreate, &stream))) return false;
  return bytes.empty() || Succeeded(stream->Write(bytes.data(), std::uint32_t(bytes.size())));
}

std::shared_ptr<Storage> StorageFromImage(std::span<const std::uint8_t> image) {
  std::shared_ptr<Storage> root;
  if (Failed(CreateMemoryCompoundFile(kCreate, &root))) return nullptr;
  Reader in(image);
  CLSID clsid{};
  if (!in.Clsid(clsid) || Failed(root->SetClass(clsid))) return root;
  // The answer is dropped because running out of bytes at the root, the usual end of an image, is
  // also false.
  ReadElements(in, *root, 0);
  return root;
}

std::vector<std::uint8_t> ImageOfStorage(Storage& storage) {
  std::vector<std::uint8_t> out;
  ElementStat stat{};
  static_cast<void>(storage.Stat(&stat));  // a storage that cannot say its class is written with zeros
  PutClsid(out, stat.clsid);
  WriteElements(storage, out);
  return out;
}

}  // namespace mavo::fuzzing
