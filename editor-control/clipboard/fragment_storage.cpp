#include "editor-control/clipboard/fragment_storage.h"

#include <algorithm>
#include <vector>

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

constexpr int kMemory = -7;
constexpr int kWrite = -3;
constexpr char16_t kLineFeed = 10;

bool IsBreak(char16_t unit) { return unit >= 10 && unit <= 13; }

}  // namespace

CFragmentText::~CFragmentText() {
  if (store_) static_cast<void>(stores_.RemoveStore(number_));  // a temporary store: nothing else refers to it
}

int CFragmentText::Copy(CTextStore& source, std::int32_t start, std::int32_t end, bool endWithBreak) {
  if (start < 0 || end < start || end > source.Count()) return kMemory;
  if (!store_ && !stores_.CreateStore(CTextStoreTable::kSecondaryKind, number_, store_)) {
    store_ = nullptr;
    return kMemory;
  }
  const std::int32_t count = end - start;
  std::vector<char16_t> units(static_cast<std::size_t>(count));
  std::vector<CharAttr> records(static_cast<std::size_t>(count), kDefaultCharAttr);
  if (count > 0 && (source.ReadUnitsAndCharAttrs(start, count, units.data(), records.data()) != count ||
                    store_->InsertUnits(copied_, count, units.data(), records.data()) != count)) {
    return kMemory;
  }
  copied_ += count;
  for (const char16_t u : units) holdsBreak_ = holdsBreak_ || IsBreak(u);
  if (!units.empty()) endsWithBreak_ = IsBreak(units.back());
  if (endWithBreak && !endsWithBreak_) {
    if (store_->InsertUnits(copied_, 1, &kLineFeed, &kDefaultCharAttr) != 1) return kMemory;
    ++copied_;
    endsWithBreak_ = holdsBreak_ = true;
  }
  return 1;
}

RangePasteProperty MakeRangePasteProperty(int unit, std::uint32_t instance, std::uint32_t process,
                                          const CFragmentText& text) {
  RangePasteProperty w{};
  w[0] = static_cast<std::uint16_t>(unit);
  w[1] = static_cast<std::uint16_t>(instance & 0xFFFF);
  w[2] = static_cast<std::uint16_t>(instance >> 16);
  w[3] = static_cast<std::uint16_t>(process & 0xFFFF);
  w[4] = static_cast<std::uint16_t>(process >> 16);
  w[5] = 1;  // copied whole
  const bool lineUnit = unit == 3 || unit == 6 || unit == 7;
  w[6] = lineUnit || text.EndsWithBreak() ? 1 : text.HoldsBreak() ? 2 : 0;
  return w;
}

int CreateFragmentStorage(std::shared_ptr<platform::Storage>& root) {
  constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  root.reset();
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &root)) || !root) {
    root.reset();
    return kMemory;
  }
  return 1;
}

int CommitFragmentStorage(platform::Storage& root) {
  return platform::Succeeded(root.Commit(platform::STGC_DEFAULT)) ? 1 : kWrite;
}

std::vector<std::uint16_t> MakeBlockPasteProperty(std::uint32_t instance, std::uint32_t process,
                                                  std::int32_t firstColumn,
                                                  const std::vector<BlockFragmentLine>& lines) {
  constexpr std::size_t kHeaderWords = 10;
  constexpr std::size_t kLineWords = 10;
  std::vector<std::uint16_t> w(kHeaderWords + kLineWords * lines.size(), 0);
  w[0] = 5;
  w[1] = static_cast<std::uint16_t>(instance & 0xFFFF);
  w[2] = static_cast<std::uint16_t>(instance >> 16);
  w[3] = static_cast<std::uint16_t>(process & 0xFFFF);
  w[4] = static_cast<std::uint16_t>(process >> 16);
  w[5] = 1;  // copied whole
  w[6] = static_cast<std::uint16_t>(lines.size());
  std::int32_t widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    widest = std::max(widest, lines[i].columns);
    w[kHeaderWords + kLineWords * i] = static_cast<std::uint16_t>(lines[i].columns);
    w[kHeaderWords + kLineWords * i + 1] = static_cast<std::uint16_t>(lines[i].units);
  }
  w[7] = static_cast<std::uint16_t>(widest);
  // Counted from 1 in the word.
  w[8] = static_cast<std::uint16_t>((firstColumn + 1) % 2);
  return w;
}

int WritePasteProperty(CDocumentModel& model, platform::Storage& storage, std::span<const std::uint16_t> words) {
  StreamPtr stream;
  if (platform::Failed(model.CreateDocumentStream(storage, "PasteProperty", kStreamCreateMode, 1, &stream)) ||
      !stream) {
    return kMemory;
  }
  std::vector<std::uint8_t> bytes(words.size() * 2);
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] & 0xFF);
  }
  std::uint32_t done = 0;
  const platform::HRESULT hr = StreamWrite(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done);
  return platform::Succeeded(hr) && done == bytes.size() ? 1 : kWrite;
}

}  // namespace mavo::ovmavo
