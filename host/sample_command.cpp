/*
 * Writes a small compound file stamped with the editor control's class id, then reopens it and
 * prints its tree. RunSample drives the run: it creates the control, looks up the class id, has
 * WriteSample fill the file, and walks the result with ListStorage. WriteSample's root is local to
 * it, so that reference is dropped before the same path is opened again with exclusive sharing.
 */
#include "host/commands.h"
#include "host/module_list.h"
#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace mavo::host {
namespace {

using platform::HRESULT;
using platform::Storage;
using platform::Stream;

constexpr std::uint32_t kCreateMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kReadMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
constexpr char kSampleFile[] = "sample.cfb";

struct SampleStream {
  const char16_t* storage;  // null: the root
  const char16_t* name;
  std::string bytes;
};

// Puts the high byte first whatever the machine's own byte order: U+65E5 becomes 0x65, 0xE5.
std::string BigEndianUnits(std::u16string_view text) {
  std::string out;
  for (char16_t u : text) {
    out.push_back(static_cast<char>(u >> 8));
    out.push_back(static_cast<char>(u & 0xFF));
  }
  return out;
}

std::vector<SampleStream> SampleStreams() {
  return {
      {nullptr, u"Title", platform::UnicodeToAnsi(u"見本の文書")},
      {nullptr, u"Body", BigEndianUnits(u"日本語の文書エンジン。\r")},
      {u"Settings", u"Empty", ""},
      {u"Settings", u"Large", std::string(5000, 'x')},
  };
}

HRESULT WriteSample(const std::filesystem::path& path, const platform::CLSID& clsid) {
  std::shared_ptr<Storage> root;
  HRESULT hr = platform::CreateCompoundFile(path, kCreateMode, &root);
  if (platform::Failed(hr)) return hr;
  hr = root->SetClass(clsid);
  if (platform::Failed(hr)) return hr;
  for (const auto& s : SampleStreams()) {
    // Scoped to one pass, so the exclusive hold on a sub-storage is let go before the next entry
    // opens it again.
    std::shared_ptr<Storage> parent = root;
    if (s.storage) {
      // Opening comes first because two entries share "Settings": the first finds nothing and
      // creates it, the second opens it. Creating it again with STGM_CREATE would replace the
      // storage and lose the first stream.
      hr = root->OpenStorage(s.storage, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &parent);
      if (platform::Failed(hr)) hr = root->CreateStorage(s.storage, kCreateMode, &parent);
      if (platform::Failed(hr)) return hr;
    }
    std::shared_ptr<Stream> stream;
    hr = parent->CreateStream(s.name, kCreateMode, &stream);
    if (platform::Failed(hr)) return hr;
    hr = stream->Write(s.bytes.data(), static_cast<std::uint32_t>(s.bytes.size()));
    if (platform::Failed(hr)) return hr;
  }
  return root->Commit();
}

// Prints a storage's elements and recurses into sub-storages one level deeper. A storage that
// cannot be enumerated or opened is passed over, so the listing goes on with its siblings.
void ListStorage(Storage& storage, int depth) {
  std::vector<platform::ElementStat> elements;
  if (platform::Failed(storage.EnumElements(&elements))) return;
  for (const auto& e : elements) {
    std::string name = platform::Utf16ToUtf8(e.name);
    if (e.type == platform::ElementType::Storage) {
      std::printf("%*s%s/  class %s\n", depth * 2, "", name.c_str(), platform::GuidToString(e.clsid).c_str());
      std::shared_ptr<Storage> child;
      if (platform::Succeeded(storage.OpenStorage(e.name, kReadMode, &child))) ListStorage(*child, depth + 1);
      continue;
    }
    std::printf("%*s%s  %llu bytes\n", depth * 2, "", name.c_str(), static_cast<unsigned long long>(e.size));
  }
}

}  // namespace

int RunSample(std::string_view folder) {
  platform::IUnknown* control = nullptr;
  HRESULT hr = platform::CreateObject(kEditorControlProgId, platform::IID_IUnknown,
                                      reinterpret_cast<void**>(&control));
  if (platform::Failed(hr)) {
    std::fprintf(stderr, "mavo: creating the editor control failed: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }
  platform::CLSID clsid;
  hr = platform::CLSIDFromProgID(kEditorControlProgId, clsid);
  if (platform::Failed(hr)) {
    // Once the control exists, each way out of this function releases it exactly once.
    control->Release();
    std::fprintf(stderr, "mavo: the editor control has no class id: 0x%08X\n", static_cast<unsigned>(hr));
    return 1;
  }

  std::filesystem::path path = std::filesystem::path(folder) / kSampleFile;
  hr = WriteSample(path, clsid);
  // Released before the result is tested, so a failed write does not leak the control.
  control->Release();
  if (platform::Failed(hr)) {
    std::fprintf(stderr, "mavo: writing %s failed: 0x%08X\n", path.c_str(), static_cast<unsigned>(hr));
    return 1;
  }

  std::shared_ptr<Storage> root;
  hr = platform::OpenCompoundFile(path, kReadMode, &root);
  if (platform::Failed(hr)) {
    std::fprintf(stderr, "mavo: reading %s failed: 0x%08X\n", path.c_str(), static_cast<unsigned>(hr));
    return 1;
  }
  platform::ElementStat stat;
  hr = root->Stat(&stat);
  if (platform::Failed(hr)) {
    std::fprintf(stderr, "mavo: reading %s failed: 0x%08X\n", path.c_str(), static_cast<unsigned>(hr));
    return 1;
  }
  std::printf("%s  class %s\n", path.c_str(), platform::GuidToString(stat.clsid).c_str());
  ListStorage(*root, 1);

  std::shared_ptr<Stream> title;
  if (platform::Succeeded(root->OpenStream(u"Title", kReadMode, &title))) {
    char buf[64];
    std::uint32_t n = 0;
    // The stream holds no terminator, so the n bytes read set the length of the text. A failed
    // read sets n to 0 and still prints the line.
    if (platform::Failed(title->Read(buf, sizeof buf, &n))) n = 0;
    std::printf("Title: %s\n", platform::Utf16ToUtf8(platform::AnsiToUnicode(std::string_view(buf, n))).c_str());
  }
  return 0;
}

}  // namespace mavo::host
