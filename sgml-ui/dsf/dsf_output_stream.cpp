/*
 * Collects UTF-16 little-endian bytes in a scratch file and converts them to the chosen text form
 * only at Commit. Create builds the object and runs Open, which makes the scratch file and checks
 * the target; Write appends to it, and Commit reads it back, encodes it and replaces the target.
 * Releasing the stream without a Commit leaves the target untouched.
 */
#include "sgml-ui/dsf/dsf_output_stream.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/file_replace.h"
#include "platform/storage/scratch_file.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/text_file.h"

namespace mavo::sgml {
namespace {

constexpr char kScratchPrefix[] = "DSF";
constexpr char kSavePrefix[] = ".mavo-dsf-";

}  // namespace

platform::HRESULT CDSFOutputStream::Create(std::uint32_t mark, const char16_t* target, IStream** out) {
  if (!out) return platform::E_INVALIDARG;
  *out = nullptr;
  if (mark != kTextAnsi && mark != kTextUtf16 && mark != kTextUtf16Swapped) return platform::E_INVALIDARG;
  auto* stream = new (std::nothrow) CDSFOutputStream(mark);
  if (!stream) return platform::E_OUTOFMEMORY;
  const platform::HRESULT hr = stream->Open(target);
  if (platform::Failed(hr)) {
    // The count starts at one, so this Release deletes the stream that failed to open, and the
    // caller's pointer stays null.
    stream->Release();
    return hr;
  }
  *out = stream;
  return platform::S_OK;
}

CDSFOutputStream::CDSFOutputStream(std::uint32_t mark) : mark_(mark) {}
CDSFOutputStream::~CDSFOutputStream() = default;

platform::HRESULT CDSFOutputStream::Open(const char16_t* target) {
  if (!target) return platform::E_INVALIDARG;
  try {
    target_ = target;
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  }
  text_ = platform::ScratchFile::Make(kScratchPrefix);
  if (!text_) return platform::E_UNEXPECTED;
  // The target is only written at Commit; a folder that is not there
  // refuses it now, before any text is collected.
  std::error_code ec;
  const std::filesystem::path host = HostPath(target_);
  // The error_code overloads report a failed lookup as false instead of throwing, so a folder that
  // cannot be examined is refused like a missing one; a target that is itself a folder is refused
  // too.
  if (host.empty() || !std::filesystem::is_directory(platform::FolderOf(host), ec) ||
      std::filesystem::is_directory(host, ec)) {
    text_.reset();
    return platform::STG_E_CANTSAVE;
  }
  return platform::S_OK;
}

platform::HRESULT CDSFOutputStream::QueryInterface(const platform::IID& iid, void** out) {
  if (!out) return platform::E_INVALIDARG;
  if (iid == platform::IID_IUnknown || iid == IStream::kIid) {
    *out = static_cast<IStream*>(this);
    // The pointer handed out carries its own reference, which the caller must release.
    AddRef();
    return platform::S_OK;
  }
  *out = nullptr;
  return platform::E_NOINTERFACE;
}

std::uint32_t CDSFOutputStream::Release() {
  const std::uint32_t left = --references_;
  // The count is returned from a local because the members are gone after the delete.
  if (left == 0) delete this;
  return left;
}

platform::HRESULT CDSFOutputStream::MapWriteError(int err) {
  switch (err) {
    case EACCES:
    case EPERM: return platform::STG_E_ACCESSDENIED;
    case EBADF: return platform::STG_E_INVALIDHANDLE;
    case ENOMEM: return platform::E_OUTOFMEMORY;
    case EROFS: return platform::STG_E_DISKISWRITEPROTECTED;
    case EIO:
    case ENOSPC:
    case EDQUOT: return platform::STG_E_WRITEFAULT;
    default: return platform::STG_E_UNKNOWN;
  }
}

platform::HRESULT CDSFOutputStream::Write(const void* data, std::uint32_t count, std::uint32_t* written) {
  if (!text_) return platform::STG_E_INVALIDHANDLE;
  if (count && !data) return platform::E_INVALIDARG;
  // errno is read straight after the failed Append, before another call can change it.
  if (!text_->Append(data, count, written)) return MapWriteError(errno);
  return platform::S_OK;
}

platform::HRESULT CDSFOutputStream::Commit(std::uint32_t /*flags*/) {
  if (!text_) return platform::STG_E_INVALIDHANDLE;
  const std::uint64_t n = text_->Size();
  // Checked before ReadAll, so the memory taken is bounded; exactly 0x100000 bytes, or 524288
  // units, still passes.
  if (n > kDsfTextLimit) return platform::E_OUTOFMEMORY;
  // nothing written is no DSF: the target is left as it is
  if (n == 0) return platform::STG_E_UNKNOWN;
  try {
    std::vector<std::uint8_t> text;
    if (!text_->ReadAll(&text)) return platform::STG_E_UNKNOWN;
    // Clearing the lowest bit drops a trailing half unit: 7 bytes give 6, so the pair reads below
    // stay in range.
    const std::size_t even = text.size() & ~static_cast<std::size_t>(1);
    std::vector<std::uint8_t> out;
    if (mark_ == kTextAnsi) {
      std::u16string units(even / 2, u'\0');
      for (std::size_t i = 0; i < units.size(); ++i) {
        // Low byte first: 41 00 becomes 0x0041.
        units[i] = static_cast<char16_t>(text[2 * i] | (text[2 * i + 1] << 8));
      }
      const std::string ansi = platform::UnicodeToAnsi(units);
      out.assign(ansi.begin(), ansi.end());
    } else {
      const bool swapped = mark_ == kTextUtf16Swapped;
      out.reserve(even + 2);
      out.push_back(swapped ? 0xFE : 0xFF);
      out.push_back(swapped ? 0xFF : 0xFE);
      for (std::size_t i = 0; i < even; i += 2) {
        // Swapped output exchanges each pair, so 41 00 is written as 00 41, matching the mark FE
        // FF above.
        out.push_back(text[swapped ? i + 1 : i]);
        out.push_back(text[swapped ? i : i + 1]);
      }
    }
    return platform::ReplaceFile(HostPath(target_), out, kSavePrefix);
  } catch (const std::bad_alloc&) {
    return platform::E_OUTOFMEMORY;
  }
}

}  // namespace mavo::sgml
