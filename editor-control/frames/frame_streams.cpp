#include "editor-control/frames/frame_streams.h"

#include <new>
#include <utility>

#include "editor-control/textstore/transfer_font_map.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

bool OpenNamed(platform::Storage& storage, const char* name, StreamPtr& out) {
  out.reset();
  return platform::Succeeded(StorageOpenStream(storage, name, kStreamOpenMode, &out)) && out != nullptr;
}

}  // namespace

bool OpenFrameStream(platform::Storage& storage, StreamPtr& out) { return OpenNamed(storage, kFrameStream, out); }

bool OpenGroupingFileNameStream(platform::Storage& storage, StreamPtr& out) {
  return OpenNamed(storage, kGroupingFileNameStream, out);
}

bool OpenPastedFrameStream(platform::Storage& storage, StreamPtr& out) {
  return OpenNamed(storage, kPastedFrameStream, out);
}

bool CSortedPairList::Add(std::int32_t key, std::int32_t value) {
  try {
    pairs_.push_back({key, value});
  } catch (const std::bad_alloc&) {
    return false;
  }
  sorted_ = false;
  return true;
}

void CSortedPairList::Clear() {
  pairs_.clear();
  sorted_ = false;
}

void CSortedPairList::Sort() {
  if (sorted_) return;
  // Exchange sort: equal keys keep no particular order, as frames never share one.
  for (std::size_t i = 0; i + 1 < pairs_.size(); ++i) {
    for (std::size_t j = i + 1; j < pairs_.size(); ++j) {
      if (pairs_[j].key < pairs_[i].key) std::swap(pairs_[i], pairs_[j]);
    }
  }
  sorted_ = true;
}

bool ReadPastedFrames(platform::Storage& storage, CPastedFrameList& list) {
  StreamPtr stream;
  if (!OpenPastedFrameStream(storage, stream)) return false;
  try {
    CStreamReader in(stream.get());
    const std::int32_t count = in.ReadInt32();
    if (count < 0) return false;
    for (std::int32_t i = 0; i < count; ++i) {
      auto record = std::make_unique<PastedFrameRecord>();
      for (std::uint8_t& b : record->bytes) b = in.ReadByte();
      list.push_back(std::move(record));
    }
  } catch (const StreamFileError&) {
    return false;
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

CFrameStreamSet::CFrameStreamSet(platform::Storage& storage)
    : storage_(storage),
      texts_(std::make_unique<CChunkedStream>()),
      positionTables_(std::make_unique<CChunkedStream>()) {}

CFrameStreamSet::~CFrameStreamSet() { Release(); }

void CFrameStreamSet::Release() {
  for (auto& stream : streams_) stream.reset();
  texts_->DestroyContents();
  positionTables_->DestroyContents();
}

namespace {
constexpr std::uint16_t kSpecialFont = 0x8000;
}  // namespace

std::uint16_t MapTransferFont(const CTransferFontMap& map, std::uint16_t font) {
  return (font & kSpecialFont) != 0 ? font : map.Lookup(font);
}

}  // namespace mavo::ovmavo
