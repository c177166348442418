#include "platform/storage/compound_file.h"
#include "platform/storage/write_faults.h"

#include "platform/storage/compound_file_format.h"
#include "platform/storage/file_replace.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>

namespace mavo::platform {

namespace {

using detail::NodePtr;
using detail::RootState;

constexpr char16_t kRootName[] = u"Root Entry";

// A name holding NUL would reach the system cut short, naming another file.
HRESULT CheckPathName(const std::filesystem::path& path) {
  if (path.empty() || path.native().find('\0') != std::string::npos) return STG_E_INVALIDNAME;
  return S_OK;
}

// Reads up to n bytes; fewer only where the file ends.
HRESULT ReadUpTo(int fd, std::uint8_t* into, std::size_t n, std::size_t* got) {
  std::size_t done = 0;
  while (done < n) {
    ssize_t r = ::read(fd, into + done, n - done);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return STG_E_READFAULT;
    if (r == 0) break;
    done += static_cast<std::size_t>(r);
  }
  *got = done;
  return S_OK;
}

// The header is looked at before the rest is read: a large file that is no
// compound file costs one sector.
HRESULT ReadOpenFile(int fd, std::vector<std::uint8_t>* bytes) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return STG_E_READFAULT;
  if (!S_ISREG(st.st_mode)) return STG_E_ACCESSDENIED;
  std::uint8_t header[detail::kCompoundHeaderSize];
  std::size_t got = 0;
  if (HRESULT hr = ReadUpTo(fd, header, sizeof header, &got); Failed(hr)) return hr;
  if (!detail::LooksLikeCompoundFile(std::span<const std::uint8_t>(header, got))) return STG_E_INVALIDHEADER;
  try {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    bytes->assign(header, header + got);
    // The file may have changed size since; what is there is read.
    bytes->resize(size > got ? static_cast<std::size_t>(size) : got);
    std::size_t rest = 0;
    if (HRESULT hr = ReadUpTo(fd, bytes->data() + got, bytes->size() - got, &rest); Failed(hr)) return hr;
    bytes->resize(got + rest);
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  } catch (const std::length_error&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
  return S_OK;
}

// Only a regular file is opened: a pipe or a device could block for ever.
HRESULT ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>* bytes) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return ReadErrorFromErrno(errno, path);
  if (!S_ISREG(st.st_mode)) return STG_E_ACCESSDENIED;
  // Not blocking either should the file be swapped for a pipe meanwhile.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return ReadErrorFromErrno(errno, path);
  HRESULT hr = ReadOpenFile(fd, bytes);
  ::close(fd);
  return hr;
}

// A file or folder whose owner may not write it is marked read-only: that
// holds for every user, the superuser too, who could write it otherwise.
bool MarkedReadOnly(const struct stat& st) { return (st.st_mode & S_IWUSR) == 0; }

// What the folder and file allow is checked at open, not first at commit;
// a file that is not there yet needs only its folder.
// Why is noted for the host, but for a file marked read-only, which its
// host can see for itself.
HRESULT CheckWritable(const std::filesystem::path& named) {
  std::filesystem::path path;
  if (!ResolveLinks(named, &path)) {
    NoteFileWriteFailure(named, errno);
    return STG_E_ACCESSDENIED;
  }
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) {
      NoteFileWriteFailure(named, S_ISDIR(st.st_mode) ? EISDIR : EACCES);
      return STG_E_ACCESSDENIED;
    }
    if (MarkedReadOnly(st)) return STG_E_ACCESSDENIED;
    if (::access(path.c_str(), W_OK) != 0) {
      NoteFileWriteFailure(named, errno);
      return STG_E_ACCESSDENIED;
    }
  }
  const std::filesystem::path folder = FolderOf(path);
  if (::access(folder.c_str(), W_OK) != 0) {
    const int err = errno;
    NoteFileWriteFailure(named, err);
    return err == ENOENT || err == ENOTDIR ? STG_E_PATHNOTFOUND : STG_E_ACCESSDENIED;
  }
  if (::stat(folder.c_str(), &st) == 0 && MarkedReadOnly(st)) {
    NoteFileWriteFailure(named, EACCES);
    return STG_E_ACCESSDENIED;
  }
  return S_OK;
}

HRESULT CheckRootMode(std::uint32_t mode, bool creating) {
  if (HRESULT hr = detail::CheckModeBits(mode); Failed(hr)) return hr;
  if (creating) return detail::CanWrite(mode) ? S_OK : STG_E_INVALIDFLAG;
  return (mode & (STGM_CREATE | STGM_DELETEONRELEASE)) ? STG_E_INVALIDFLAG : S_OK;
}

std::shared_ptr<RootState> NewRootState(std::filesystem::path path, NodePtr tree, std::uint32_t mode) {
  auto root = std::make_shared<RootState>();
  root->path = std::move(path);
  root->tree = std::move(tree);
  root->flush_on_release = !root->path.empty() && !detail::IsTransacted(mode) && detail::CanWrite(mode);
  root->delete_on_release = (mode & STGM_DELETEONRELEASE) != 0;
  return root;
}

// A root over the tree held in bytes; path is empty for a memory root.
HRESULT OpenParsed(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, std::uint32_t mode,
                   std::shared_ptr<Storage>* out) {
  NodePtr tree;
  if (HRESULT hr = detail::ParseCompoundFile(bytes, &tree); Failed(hr)) return hr;
  try {
    *out = detail::MakeRootStorage(NewRootState(path, std::move(tree), mode), mode);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

}  // namespace

namespace detail {

RootState::~RootState() {
  if (path.empty()) return;
  if (delete_on_release) {
    ::unlink(path.c_str());
    return;
  }
  // A direct root keeps its changes even when the caller never committed.
  if (flush_on_release && dirty) (void)Persist(*tree);
}

bool RootState::WriteFails(const std::u16string& stream) {
  if (!write_fault || write_fault->stream != stream) return false;
  if (write_fault->seen < write_fault->passing) {
    ++write_fault->seen;
    return false;
  }
  return true;
}

HRESULT RootState::Persist(const Node& from) const {
  if (path.empty()) return S_OK;
  std::vector<std::uint8_t> bytes;
  if (HRESULT hr = SerializeCompoundFile(from, &bytes); Failed(hr)) return hr;
  return ReplaceFile(path, bytes, kSaveTempPrefix);
}

}  // namespace detail

HRESULT CreateCompoundFile(const std::filesystem::path& path, std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, true); Failed(hr)) return hr;
  if (HRESULT hr = CheckPathName(path); Failed(hr)) return hr;
  std::error_code ec;
  if (!(mode & STGM_CREATE) && std::filesystem::exists(path, ec)) return STG_E_FILEALREADYEXISTS;
  try {
    auto root = NewRootState(path, detail::Node::NewStorage(kRootName), mode);
    if (HRESULT hr = root->Persist(*root->tree); Failed(hr)) {
      root->delete_on_release = false;  // nothing of ours is there to remove
      return hr;
    }
    *out = detail::MakeRootStorage(root, mode);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT OpenCompoundFile(const std::filesystem::path& path, std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, false); Failed(hr)) return hr;
  if (HRESULT hr = CheckPathName(path); Failed(hr)) return hr;
  std::vector<std::uint8_t> bytes;
  if (HRESULT hr = ReadWholeFile(path, &bytes); Failed(hr)) return hr;
  // What a save into this folder left when it was killed goes now.
  static_cast<void>(RemoveStaleSaveTemps(FolderOf(path)));  // a cleaning that fails leaves them for the next
  if (detail::CanWrite(mode)) {
    if (HRESULT hr = CheckWritable(path); Failed(hr)) return hr;
  }
  return OpenParsed(path, bytes, mode, out);
}

HRESULT PrepareCompoundFile(const std::filesystem::path& path, std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, true); Failed(hr)) return hr;
  // Released without a commit it must leave no trace, and least of all remove the old file.
  if (!detail::IsTransacted(mode) || (mode & STGM_DELETEONRELEASE)) return STG_E_INVALIDFLAG;
  if (HRESULT hr = CheckPathName(path); Failed(hr)) return hr;
  if (HRESULT hr = CheckWritable(path); Failed(hr)) return hr;
  try {
    *out = detail::MakeRootStorage(NewRootState(path, detail::Node::NewStorage(kRootName), mode), mode);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT CreateTemporaryCompoundFile(std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, true); Failed(hr)) return hr;
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::temp_directory_path(ec);
  if (ec) return STG_E_PATHNOTFOUND;
  std::filesystem::path path;
  int fd = CreateFreshFile(dir, "mavo-", ".stg", &path);
  if (fd < 0) return WriteErrorFromErrno(errno);
  ::close(fd);
  HRESULT hr = CreateCompoundFile(path, mode | STGM_CREATE | STGM_DELETEONRELEASE, out);
  if (Failed(hr)) ::unlink(path.c_str());
  return hr;
}

HRESULT CreateFailingMemoryCompoundFile(std::u16string_view stream, std::uint32_t passing,
                                        std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  constexpr std::uint32_t kMode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  try {
    auto root = NewRootState({}, detail::Node::NewStorage(kRootName), kMode);
    root->write_fault = detail::WriteFault{std::u16string(stream), passing, 0};
    *out = detail::MakeRootStorage(root, kMode);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT CreateMemoryCompoundFile(std::uint32_t mode, std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, true); Failed(hr)) return hr;
  try {
    *out = detail::MakeRootStorage(NewRootState({}, detail::Node::NewStorage(kRootName), mode), mode);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return STG_E_INSUFFICIENTMEMORY;
  }
}

HRESULT OpenMemoryCompoundFile(std::span<const std::uint8_t> bytes, std::uint32_t mode,
                               std::shared_ptr<Storage>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->reset();
  if (HRESULT hr = CheckRootMode(mode, false); Failed(hr)) return hr;
  return OpenParsed({}, bytes, mode, out);
}

HRESULT SaveToBytes(const Storage& storage, std::vector<std::uint8_t>* out) {
  if (!out) return STG_E_INVALIDPOINTER;
  out->clear();
  const detail::StorageState& s = *storage.state_;
  if (s.working->reverted || s.base->reverted) return STG_E_REVERTED;
  return detail::SerializeCompoundFile(*s.working, out);
}

}  // namespace mavo::platform
