/*
 * Storage handles work on a shared in-memory tree of nodes. Each handle keeps a base node, which
 * sits in the root's or parent's tree, and a working node, which is the same node in direct mode
 * and a private clone in transacted mode. Lookups and edits go to the working node, and edits also
 * set the dirty flag shared by the whole root. Commit carries a transacted clone back into base,
 * and on a root also writes through Persist; Revert refills the clone from base.
 */
#include "platform/storage/storage.h"

#include "platform/storage/storage_result.h"
#include "platform/storage/storage_state.h"
#include "platform/storage/stream.h"

#include <new>

namespace mavo::platform {

namespace detail {

namespace {
constexpr std::uint32_t kAccessMask = 0x3;
constexpr std::uint32_t kShareMask = 0x70;
constexpr std::uint32_t kKnownFlags = kAccessMask | kShareMask | STGM_CREATE | STGM_TRANSACTED | STGM_PRIORITY |
                                      STGM_NOSCRATCH | STGM_NOSNAPSHOT | STGM_DELETEONRELEASE;
}  // namespace

// Both tests pass for access 3, so they mean something only for a mode that CheckModeBits has
// accepted.
bool CanRead(std::uint32_t mode) { return (mode & kAccessMask) != STGM_WRITE; }
bool CanWrite(std::uint32_t mode) { return (mode & kAccessMask) != STGM_READ; }
bool IsTransacted(std::uint32_t mode) { return (mode & STGM_TRANSACTED) != 0; }

HRESULT CheckModeBits(std::uint32_t mode) {
  if (mode & ~kKnownFlags) return STG_E_INVALIDFLAG;
  if ((mode & kAccessMask) == kAccessMask) return STG_E_INVALIDFLAG;
  // Sharing is one number, not a set of flags: 0x40 and 0x10 together give 0x50, above
  // STGM_SHARE_DENY_NONE, and are refused, while no sharing bits give 0 and pass.
  if ((mode & kShareMask) > STGM_SHARE_DENY_NONE) return STG_E_INVALIDFLAG;
  return S_OK;
}

}  // namespace detail

namespace {

using detail::CanRead;
using detail::CanWrite;
using detail::Node;
using detail::NodePtr;

enum class Opening { Create, Open };

// Mode checks shared by the four ways of reaching a child element.
HRESULT CheckChildMode(std::uint32_t mode, std::uint32_t parent_mode, Opening how, bool stream) {
  if (HRESULT hr = detail::CheckModeBits(mode); Failed(hr)) return hr;
  if (mode & STGM_DELETEONRELEASE) return STG_E_INVALIDFLAG;
  if (how == Opening::Open && (mode & STGM_CREATE)) return STG_E_INVALIDFLAG;
  // Streams of a compound file are always direct.
  if (stream && detail::IsTransacted(mode)) return STG_E_INVALIDFLAG;
  // Creating changes the parent, so it must be writable even when the child is asked for read
  // only.
  if (how == Opening::Create && !CanWrite(parent_mode)) return STG_E_ACCESSDENIED;
  // A child never gets more access than its parent: STGM_READWRITE under a STGM_READ parent passes
  // this test and fails the next.
  if (CanRead(mode) && !CanRead(parent_mode)) return STG_E_ACCESSDENIED;
  if (CanWrite(mode) && !CanWrite(parent_mode)) return STG_E_ACCESSDENIED;
  return S_OK;
}

std::shared_ptr<Storage> MakeStorageHandle(const std::shared_ptr<detail::RootState>& root, NodePtr node,
                                           std::uint32_t mode) {
  auto state = std::make_unique<detail::StorageState>();
  state->root = root;
  // The node must be read before the next line moves it away. CloneTree does not carry the
  // generation over, so Commit compares generations on base.
  state->working = detail::IsTransacted(mode) ? detail::CloneTree(*node) : node;
  state->base = std::move(node);
  state->mode = mode;
  state->seen_generation = state->base->generation;
  return std::make_shared<Storage>(std::move(state));
}

std::shared_ptr<Stream> MakeStreamHandle(const std::shared_ptr<detail::RootState>& root, NodePtr node,
                                         std::uint32_t mode) {
  auto state = std::make_unique<detail::StreamState>();
  state->root = root;
  state->node = std::move(node);
  state->mode = mode;
  return std::make_shared<Stream>(std::move(state));
}

// Destroying an element marks the node in its parent's tree. A transacted clone is not part of
// that tree, so looking at working alone would miss it.
bool IsReverted(const detail::StorageState& s) { return s.working->reverted || s.base->reverted; }

// The checks every way of reaching a child makes, in the order callers see them.
HRESULT CheckChildRequest(const detail::StorageState& s, std::u16string_view name, std::uint32_t mode, Opening how,
                          bool stream) {
  if (IsReverted(s)) return STG_E_REVERTED;
  if (HRESULT hr = CheckChildMode(mode, s.mode, how, stream); Failed(hr)) return hr;
  return detail::ValidateElementName(name);
}

// Runs an operation that may allocate, turning exhaustion into its code.
template <typename F>
HRESULT Guarded(F&& f) {
  // Only std::bad_alloc is translated; another exception passes through to the caller.
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace

std::shared_ptr<Storage> detail::MakeRootStorage(const std::shared_ptr<RootState>& root, std::uint32_t mode) {
  auto handle = MakeStorageHandle(root, root->tree, mode);
  handle->state_->is_root = true;
  return handle;
}

Storage::Storage(std::unique_ptr<detail::StorageState> state) : state_(std::move(state)) {}
Storage::~Storage() = default;

HRESULT Storage::CreateStream(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Stream>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  // Cleared before the checks, so a failed call leaves the caller with null and not with an
  // earlier handle.
  out->reset();
  if (HRESULT hr = CheckChildRequest(*state_, name, mode, Opening::Create, true); Failed(hr)) return hr;
  Node& parent = *state_->working;
  // Find ignores the kind of element, so with STGM_CREATE a new stream may take the place of a
  // storage and all it held.
  if (parent.Find(name) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
  return Guarded([&] {
    NodePtr node = Node::NewStream(std::u16string(name));
    // The tree and the new handle each hold a share of the node. PutChild marks a replaced element
    // reverted, so handles still open on it fail instead of editing a detached node.
    detail::PutChild(parent, node);
    state_->root->dirty = true;
    *out = MakeStreamHandle(state_->root, std::move(node), mode);
    return S_OK;
  });
}

HRESULT Storage::OpenStream(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Stream>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckChildRequest(*state_, name, mode, Opening::Open, true); Failed(hr)) return hr;
  auto it = state_->working->children.find(name);
  // A storage under this name is reported as missing, as if nothing were there.
  if (it == state_->working->children.end() || it->second->is_storage) return STG_E_FILENOTFOUND;
  return Guarded([&] {
    *out = MakeStreamHandle(state_->root, it->second, mode);
    return S_OK;
  });
}

HRESULT Storage::CreateStorage(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckChildRequest(*state_, name, mode, Opening::Create, false); Failed(hr)) return hr;
  Node& parent = *state_->working;
  if (parent.Find(name) && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
  return Guarded([&] {
    NodePtr node = Node::NewStorage(std::u16string(name));
    // The empty storage enters the parent at once even for a transacted child; only what is later
    // put inside waits for that child's Commit.
    detail::PutChild(parent, node);
    state_->root->dirty = true;
    *out = MakeStorageHandle(state_->root, std::move(node), mode);
    return S_OK;
  });
}

HRESULT Storage::OpenStorage(std::u16string_view name, std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckChildRequest(*state_, name, mode, Opening::Open, false); Failed(hr)) return hr;
  auto it = state_->working->children.find(name);
  if (it == state_->working->children.end() || !it->second->is_storage) return STG_E_FILENOTFOUND;
  return Guarded([&] {
    *out = MakeStorageHandle(state_->root, it->second, mode);
    return S_OK;
  });
}

HRESULT Storage::DestroyElement(std::u16string_view name) {
  if (IsReverted(*state_)) return STG_E_REVERTED;
  if (!CanWrite(state_->mode)) return STG_E_ACCESSDENIED;
  if (HRESULT hr = detail::ValidateElementName(name); Failed(hr)) return hr;
  auto& children = state_->working->children;
  auto it = children.find(name);
  if (it == children.end()) return STG_E_FILENOTFOUND;
  // Marking comes before erase, which invalidates the iterator and may free the node. Open handles
  // keep the node alive and find the mark on it.
  detail::MarkReverted(*it->second);
  children.erase(it);
  state_->root->dirty = true;
  return S_OK;
}

HRESULT Storage::RenameElement(std::u16string_view old_name, std::u16string_view new_name) {
  if (IsReverted(*state_)) return STG_E_REVERTED;
  if (!CanWrite(state_->mode)) return STG_E_ACCESSDENIED;
  if (HRESULT hr = detail::ValidateElementName(old_name); Failed(hr)) return hr;
  if (HRESULT hr = detail::ValidateElementName(new_name); Failed(hr)) return hr;
  auto& children = state_->working->children;
  auto it = children.find(old_name);
  if (it == children.end()) return STG_E_FILENOTFOUND;
  // A change of case only renames the element in place.
  if (!detail::SameElementName(old_name, new_name) && children.count(new_name)) return STG_E_FILEALREADYEXISTS;
  return Guarded([&] {
    // Extracting moves the map entry without replacing the child node, so open handles stay valid.
    // Key and node name must change together: lookup uses the key, EnumElements reports the name.
    auto entry = children.extract(it);
    entry.key() = std::u16string(new_name);
    entry.mapped()->name = std::u16string(new_name);
    children.insert(std::move(entry));
    state_->root->dirty = true;
    return S_OK;
  });
}

HRESULT Storage::EnumElements(std::vector<ElementStat>* out) const {
  if (!out) return STG_E_INVALIDPOINTER;
  out->clear();
  if (IsReverted(*state_)) return STG_E_REVERTED;
  return Guarded([&] {
    for (const auto& [key, child] : state_->working->children) {
      ElementStat s;
      s.name = child->name;
      s.type = child->is_storage ? ElementType::Storage : ElementType::Stream;
      s.size = child->is_storage ? 0 : child->data.size();
      s.clsid = child->clsid;
      out->push_back(std::move(s));
    }
    return S_OK;
  });
}

HRESULT Storage::Stat(ElementStat* out) const {
  if (!out) return STG_E_INVALIDPOINTER;
  if (IsReverted(*state_)) return STG_E_REVERTED;
  return Guarded([&] {
    *out = ElementStat{};
    // A child's name comes from base because a rename through the parent changes that node, while
    // a transacted clone keeps the name it was opened with.
    out->name = state_->is_root ? state_->root->path.u16string() : state_->base->name;
    out->type = ElementType::Storage;
    out->clsid = state_->working->clsid;
    out->mode = state_->mode;
    return S_OK;
  });
}

HRESULT Storage::SetClass(const CLSID& clsid) {
  if (IsReverted(*state_)) return STG_E_REVERTED;
  if (!CanWrite(state_->mode)) return STG_E_ACCESSDENIED;
  state_->working->clsid = clsid;
  state_->root->dirty = true;
  return S_OK;
}

HRESULT Storage::CopyTo(Storage& target, const std::vector<std::u16string>& exclude) const {
  if (IsReverted(*state_) || IsReverted(*target.state_)) return STG_E_REVERTED;
  if (!CanRead(state_->mode) || !CanWrite(target.state_->mode)) return STG_E_ACCESSDENIED;
  return Guarded([&] {
    // Copy from a snapshot so that copying into itself or a descendant ends.
    NodePtr snapshot = detail::CloneTree(*state_->working);
    // The class id is copied whatever exclude says; exclude itself covers only the top level of
    // children.
    target.state_->working->clsid = snapshot->clsid;
    detail::MergeInto(*target.state_->working, *snapshot, exclude);
    target.state_->root->dirty = true;
    return S_OK;
  });
}

HRESULT Storage::Commit(std::uint32_t flags) {
  detail::StorageState& s = *state_;
  if (IsReverted(s)) return STG_E_REVERTED;
  if (!CanWrite(s.mode)) return S_OK;
  // Say two transacted handles open at generation 0. The first commits and base becomes 1, so the
  // second, still at 0, gets STG_E_NOTCURRENT. Without the flag its contents would replace those
  // of the first.
  if ((flags & STGC_ONLYIFCURRENT) && s.base->generation != s.seen_generation) return STG_E_NOTCURRENT;
  return Guarded([&] {
    // Direct edits are in the shared tree already, so only a root has work left. A failed write
    // keeps the dirty flag set.
    if (!detail::IsTransacted(s.mode)) {
      if (!s.is_root) return S_OK;
      HRESULT hr = s.root->Persist(*s.base);
      if (Succeeded(hr)) s.root->dirty = false;
      return hr;
    }
    if (s.is_root) {
      // The file is written before base changes, so a failed write leaves base and the pending
      // edits as they were.
      if (HRESULT hr = s.root->Persist(*s.working); Failed(hr)) return hr;
    } else {
      s.root->dirty = true;
    }
    // Base receives a second clone, so the working tree stays separate and handles opened below
    // this one remain usable. Handles on base's former children become reverted.
    NodePtr snapshot = detail::CloneTree(*s.working);
    detail::ReplaceContents(*s.base, std::move(*snapshot));
    s.seen_generation = ++s.base->generation;
    return S_OK;
  });
}

HRESULT Storage::Revert() {
  detail::StorageState& s = *state_;
  if (IsReverted(s)) return STG_E_REVERTED;
  if (!detail::IsTransacted(s.mode)) return S_OK;
  return Guarded([&] {
    // Working is refilled in place, so this handle lives on while child handles opened through it
    // become reverted. It now matches base, hence base's generation is taken over.
    NodePtr snapshot = detail::CloneTree(*s.base);
    detail::ReplaceContents(*s.working, std::move(*snapshot));
    s.seen_generation = s.base->generation;
    return S_OK;
  });
}

}  // namespace mavo::platform
