#include "editor-control/attributes/style_name_directory.h"

#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"

#include <new>

namespace mavo::ovmavo {
namespace {

void WriteName(CStreamBuffer& out, const std::u16string& name) {
  out.WriteUInt16(static_cast<std::uint16_t>(name.size() + 1));
  out.WriteUnits(name.data(), name.size());
  out.WriteUInt16(0);
}

std::u16string ReadName(CStreamReaderBase& in) {
  const std::uint16_t n = in.ReadUInt16();
  if (n < 1 || n > StyleNameDirectory::kMaxNameUnits + 1) throw StreamFileError();
  in.Require(2u * n);
  std::u16string name(n, u'\0');
  if (in.ReadUnits(name.data(), n) != n) throw StreamFileError();
  name.resize(name.find(u'\0'));  // the terminator is within the n units
  return name;
}

template <typename Items, typename WriteValue>
int WriteList(CChunkedStream& stream, std::uint32_t chunk, const Items& items, WriteValue writeValue) {
  if (!stream.OpenChunkForWrite(chunk)) return StyleNameDirectory::kCannotOpenForWrite;
  try {
    CStreamChunkWriter out(&stream);
    out.WriteUInt16(static_cast<std::uint16_t>(items.size()));
    for (const auto& item : items) {
      WriteName(out, item.name);
      writeValue(out, item.value);
    }
    out.FlushAndDetach();
  } catch (const StreamFileError&) {
    static_cast<void>(stream.CloseChunk());  // the save has failed already
    return StyleNameDirectory::kWriteError;
  }
  return stream.CloseChunk() ? StyleNameDirectory::kOk : StyleNameDirectory::kWriteError;
}

template <typename Items, typename ReadValue>
int ReadList(CChunkedStream& stream, std::uint32_t chunk, Items& items, ReadValue readValue) {
  if (!stream.OpenChunkForRead(chunk)) return StyleNameDirectory::kCannotOpenForRead;
  int result = StyleNameDirectory::kOk;
  try {
    CStreamChunkReader in(&stream);
    const std::uint16_t count = in.ReadUInt16();
    for (std::uint16_t i = 0; i < count; ++i) {
      std::u16string name = ReadName(in);
      items.push_back({std::move(name), readValue(in)});
    }
  } catch (const StreamFileError&) {
    result = StyleNameDirectory::kReadError;
  } catch (const std::bad_alloc&) {
    result = StyleNameDirectory::kOutOfMemory;
  }
  static_cast<void>(stream.CloseChunk());  // opened above; closing a read cannot fail
  return result;
}

}  // namespace

bool StyleNameDirectory::Add(std::u16string_view name, std::int32_t chunk, std::uint16_t key) {
  try {
    keys_.reserve(keys_.size() + 1);
    chunks_.reserve(chunks_.size() + 1);
    std::u16string a(name), b(name);
    keys_.push_back({std::move(a), key});
    chunks_.push_back({std::move(b), chunk});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

bool StyleNameDirectory::GetNameByKey(std::uint16_t key, std::u16string& name) const {
  for (const auto& item : keys_) {
    if (item.value != key) continue;
    name = item.name;
    return true;
  }
  return false;
}

bool StyleNameDirectory::GetAt(std::size_t index, std::uint16_t& key, std::u16string& name) const {
  if (index >= keys_.size()) return false;
  key = keys_[index].value;
  name = keys_[index].name;
  return true;
}

std::uint16_t StyleNameDirectory::GetKeyByName(std::u16string_view name) const {
  for (const auto& item : keys_) {
    if (item.name == name) return item.value;
  }
  return kNoKey;
}

std::int32_t StyleNameDirectory::GetChunkAt(std::size_t index) const {
  return index < chunks_.size() ? chunks_[index].value : kNoChunk;
}

int StyleNameDirectory::Write(CChunkedStream& stream) const {
  const int keys = WriteList(stream, kKeysChunk, keys_,
                             [](CStreamBuffer& out, std::uint16_t key) { out.WriteUInt16(key); });
  if (keys != kOk) return keys;
  return WriteChunkList(stream);
}

int StyleNameDirectory::WriteChunkList(CChunkedStream& stream) const {
  return WriteList(stream, kChunkNumbersChunk, chunks_,
                   [](CStreamBuffer& out, std::int32_t chunk) { out.WriteInt32(chunk); });
}

int StyleNameDirectory::Read(CChunkedStream& stream) {
  Clear();
  int result = ReadList(stream, kKeysChunk, keys_, [](CStreamReaderBase& in) { return in.ReadUInt16(); });
  if (result == kOk) result = ReadChunkList(stream);
  if (result != kOk) Clear();
  return result;
}

int StyleNameDirectory::ReadChunkList(CChunkedStream& stream) {
  chunks_.clear();
  const int result =
      ReadList(stream, kChunkNumbersChunk, chunks_, [](CStreamReaderBase& in) { return in.ReadInt32(); });
  if (result != kOk) chunks_.clear();
  return result;
}

void StyleNameDirectory::Clear() {
  keys_.clear();
  chunks_.clear();
}

}  // namespace mavo::ovmavo
