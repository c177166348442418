/*
 * Stream handles read and write the byte vector of a shared node directly. Each handle has its own
 * position, while the bytes are common to all handles on that node, so a write through one is seen
 * by the others. Changes mark the root dirty and are not written to a file here. Operations first
 * check that the node has not been reverted.
 */
#include "platform/storage/stream.h"

#include "platform/storage/storage_result.h"
#include "platform/storage/storage_state.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace mavo::platform {

namespace {
// Streams of the files we write carry 32-bit sizes.
constexpr std::uint64_t kMaxStreamSize = 0xFFFFFFFFu;

HRESULT Resize(std::vector<std::uint8_t>& data, std::uint64_t size) {
  // Failures come back as codes, since Write and SetSize have no handler of their own for
  // allocation errors.
  if (size > kMaxStreamSize) return STG_E_MEDIUMFULL;
  try {
    data.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  } catch (const std::length_error&) {
    return STG_E_MEDIUMFULL;
  }
  return S_OK;
}
}  // namespace

Stream::Stream(std::unique_ptr<detail::StreamState> state) : state_(std::move(state)) {}
Stream::~Stream() = default;

HRESULT Stream::Read(void* buffer, std::uint32_t count, std::uint32_t* read) {
  if (read) *read = 0;
  if (state_->node->reverted) return STG_E_REVERTED;
  if (!buffer && count > 0) return STG_E_INVALIDPOINTER;
  if (!detail::CanRead(state_->mode)) return STG_E_ACCESSDENIED;
  const auto& data = state_->node->data;
  std::uint64_t pos = state_->position;
  // With 10 bytes, position 7 and count 8, n is 3; at position 12 it is 0. Both succeed, so
  // callers must look at read to notice the end.
  std::uint64_t n = pos >= data.size() ? 0 : std::min<std::uint64_t>(count, data.size() - pos);
  if (n > 0) std::memcpy(buffer, data.data() + pos, static_cast<std::size_t>(n));
  state_->position += n;
  if (read) *read = static_cast<std::uint32_t>(n);
  return S_OK;
}

HRESULT Stream::Write(const void* data, std::uint32_t count, std::uint32_t* written) {
  if (written) *written = 0;
  if (state_->node->reverted) return STG_E_REVERTED;
  if (!data && count > 0) return STG_E_INVALIDPOINTER;
  if (!detail::CanWrite(state_->mode)) return STG_E_ACCESSDENIED;
  // An empty write returns before WriteFails is asked, and it does not extend the stream even when
  // the position is past its end.
  if (count == 0) return S_OK;
  if (state_->root->WriteFails(state_->node->name)) return STG_E_MEDIUMFULL;
  auto& bytes = state_->node->data;
  std::uint64_t end = state_->position + count;
  // Position is tested by itself because Seek allows huge values, for which adding count could
  // wrap to a small end.
  if (state_->position > kMaxStreamSize || end > kMaxStreamSize) return STG_E_MEDIUMFULL;
  // Writing past the end fills the gap with zeros: 4 bytes, position 10 and count 2 give 12 bytes,
  // with 4 to 9 zero.
  if (end > bytes.size()) {
    HRESULT hr = Resize(bytes, end);
    if (Failed(hr)) return hr;
  }
  std::memcpy(bytes.data() + state_->position, data, count);
  state_->position = end;
  state_->root->dirty = true;
  if (written) *written = count;
  return S_OK;
}

HRESULT Stream::Seek(std::int64_t offset, SeekOrigin origin, std::uint64_t* new_position) {
  if (state_->node->reverted) return STG_E_REVERTED;
  std::uint64_t from;
  switch (origin) {
    case SeekOrigin::Set: from = 0; break;
    case SeekOrigin::Current: from = state_->position; break;
    case SeekOrigin::End: from = state_->node->data.size(); break;
    default: return STG_E_INVALIDFUNCTION;
  }
  std::uint64_t target;
  if (offset < 0) {
    // Adding 1 before negating keeps the smallest 64-bit offset from overflowing; for -1 this
    // gives 0 + 1 = 1.
    std::uint64_t back = static_cast<std::uint64_t>(-(offset + 1)) + 1;
    if (back > from) return STG_E_INVALIDFUNCTION;
    target = from - back;
  } else {
    target = from + static_cast<std::uint64_t>(offset);
    // A sum below its start has wrapped around. A target beyond the end of the data is accepted.
    if (target < from) return STG_E_INVALIDFUNCTION;
  }
  state_->position = target;
  if (new_position) *new_position = target;
  return S_OK;
}

HRESULT Stream::SetSize(std::uint64_t size) {
  if (state_->node->reverted) return STG_E_REVERTED;
  if (!detail::CanWrite(state_->mode)) return STG_E_ACCESSDENIED;
  // The position is left alone, so after shrinking it may lie past the end, where Read returns 0
  // bytes.
  HRESULT hr = Resize(state_->node->data, size);
  if (Succeeded(hr)) state_->root->dirty = true;
  return hr;
}

// Writes are in the node already, so there is nothing to commit or undo.
HRESULT Stream::Commit(std::uint32_t) { return state_->node->reverted ? STG_E_REVERTED : S_OK; }

HRESULT Stream::Revert() { return state_->node->reverted ? STG_E_REVERTED : S_OK; }

HRESULT Stream::Stat(ElementStat* out) const {
  if (!out) return STG_E_INVALIDPOINTER;
  if (state_->node->reverted) return STG_E_REVERTED;
  *out = ElementStat{};
  out->name = state_->node->name;
  out->type = ElementType::Stream;
  out->size = state_->node->data.size();
  out->mode = state_->mode;
  return S_OK;
}

}  // namespace mavo::platform
