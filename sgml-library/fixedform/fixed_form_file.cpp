/*
 * Moves a form record between memory and a compound file that has one storage for the form's
 * document and one stream for each stored text value. Loading copies the document storage into a
 * fresh temporary file and keeps just its path in the record; saving opens the file at that path
 * and copies it back. A load stops at the first required part it cannot read. A save builds the
 * new content in a transacted root, which takes effect with the final Commit.
 */
#include "sgml-library/fixedform/fixed_form_file.h"

#include <unistd.h>

#include <new>
#include <system_error>
#include <vector>

#include "platform/storage/compound_file.h"
#include "platform/storage/file_replace.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "sgml-library/fixedform/structure_info.h"

namespace mavo::sgml {
namespace {

using platform::Storage;
using platform::Stream;

constexpr char16_t kVersionStream[] = u"VERSION";
constexpr char16_t kDocumentStorage[] = u"MAVODOC";
constexpr char16_t kDoctypeStream[] = u"DOCTYPE";
constexpr char16_t kDtdStream[] = u"DTD";
constexpr char16_t kFullStructureStream[] = u"STRUCTUREINFO_1";
constexpr char16_t kReducedStructureStream[] = u"STRUCTUREINFO";
constexpr char16_t kDsfNameStream[] = u"DSFNAME";
constexpr char16_t kFrameStream[] = u"FRAMEINFO";
constexpr char16_t kCommentStream[] = u"COMMENT";
// The form document's temporary file: the prefix and suffix its name has
// always had, with a unique middle part made when the file is created.
constexpr char kTempPrefix[] = "ov";
constexpr char kTempSuffix[] = ".tmp";

// The record holds paths as UTF-16 while the file system calls here take UTF-8; LoadFile does the
// reverse when it stores the temporary file's path.
std::filesystem::path PathOf(const std::u16string& text) { return std::filesystem::path(platform::Utf16ToUtf8(text)); }

// The stream's text up to its first NUL; none when it cannot be opened.
CFixedFormFile::Value ReadTextStream(Storage& root, std::u16string_view name) {
  std::shared_ptr<Stream> stream;
  if (platform::Failed(root.OpenStream(name, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream)))
    return std::nullopt;
  platform::ElementStat stat;
  if (platform::Failed(stream->Stat(&stat))) return std::nullopt;
  // Keeps the size, with the two extra bytes added below, within the 32-bit count that Read takes.
  if (stat.size > 0x7FFFFFF0u) return std::nullopt;
  // The two extra zero bytes end the text even when the stream has no NUL, and they complete a
  // last odd byte: a stream of 5 bytes gives a buffer of 7, and byte 4 pairs with a zero.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size) + 2, 0);
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(bytes.data(), static_cast<std::uint32_t>(stat.size), &read))) return std::nullopt;
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The low byte comes first, put together by hand so that the result does not depend on the
    // machine's byte order: 41 00 becomes 0x0041.
    const char16_t unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == u'\0') break;
    text.push_back(unit);
  }
  return text;
}

// Replaces the stream with the text and one NUL, in one write.
bool WriteTextStream(Storage& root, std::u16string_view name, const std::u16string& text) {
  std::shared_ptr<Stream> stream;
  if (platform::Failed(root.CreateStream(
          name, platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &stream)))
    return false;
  std::vector<std::uint8_t> bytes;
  // Two bytes for each unit and two for the NUL, so 3 units take 8 bytes.
  bytes.reserve(text.size() * 2 + 2);
  for (char16_t unit : text) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  std::uint32_t written = 0;
  // A write that stored fewer bytes than asked counts as a failure, even if the call itself
  // succeeded.
  return platform::Succeeded(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

// The value changes only when the stream was read, so a failed try leaves it free for a second
// stream name or keeps what it had.
bool ReadInto(Storage& root, std::u16string_view name, CFixedFormFile::Value* value) {
  CFixedFormFile::Value read = ReadTextStream(root, name);
  if (!read) return false;
  *value = std::move(read);
  return true;
}

// The name part of a path written with any of the separators the older
// files used.
std::u16string FileNamePart(const std::u16string& path) {
  // C:\dtd\form.dtd gives form.dtd, a text without separators comes back whole, and one that ends
  // in a separator gives an empty name.
  const std::size_t last = path.find_last_of(u"/:\\");
  return last == std::u16string::npos ? path : path.substr(last + 1);
}

// The form document copied into a new temporary compound file made for it
// alone; its path, or none (and no file left) on failure.
std::optional<std::filesystem::path> ExtractDocument(Storage& root) {
  std::shared_ptr<Storage> document;
  if (platform::Failed(root.OpenStorage(kDocumentStorage, platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE,
                                        &document)))
    return std::nullopt;
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  std::filesystem::path made;
  // The file is created at once, which reserves its name. Its descriptor is then closed, because
  // the compound file calls open it by path.
  const int fd = platform::CreateFreshFile(folder, kTempPrefix, kTempSuffix, &made);
  if (fd < 0) return std::nullopt;
  ::close(fd);
  std::shared_ptr<Storage> copy;
  bool copied = platform::Succeeded(platform::CreateCompoundFile(
      made, platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &copy));
  // Commit runs only after a complete copy, and either failure leads to the removal below.
  copied = copied && platform::Succeeded(document->CopyTo(*copy)) && platform::Succeeded(copy->Commit());
  // The storage is let go before the file is removed or its path is handed on, so nothing here
  // still holds it open.
  copy.reset();
  if (!copied) {
    std::filesystem::remove(made, ec);
    return std::nullopt;
  }
  return made;
}

}  // namespace

std::unique_ptr<CFixedFormFile> CFixedFormFile::Create() {
  return std::unique_ptr<CFixedFormFile>(new (std::nothrow) CFixedFormFile());
}

// Removes the file named at this moment, whether LoadFile or SetDocumentFile put the path there,
// so a path given to the record must be one that may be deleted. Errors go into ec, as a
// destructor must not throw.
CFixedFormFile::~CFixedFormFile() {
  if (documentFile_ && !documentFile_->empty()) {
    std::error_code ec;
    std::filesystem::remove(PathOf(*documentFile_), ec);
  }
}

// The copy is finished before it replaces the value, so running out of memory leaves the old value
// in place.
bool CFixedFormFile::Set(Value* slot, const char16_t* text, std::int32_t length) {
  if (!text) {
    slot->reset();
    return true;
  }
  try {
    std::u16string copy;
    if (length < 0) {
      copy = text;
    } else {
      // A length of 0 or more copies exactly that many units, NULs included, and the text must be
      // at least that long.
      copy.assign(text, static_cast<std::size_t>(length));
    }
    *slot = std::move(copy);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CFixedFormFile::LoadFile(const std::filesystem::path& path) {
  std::shared_ptr<Storage> root;
  if (platform::Failed(platform::OpenCompoundFile(path, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &root)))
    return false;
  // Read first because the DTD step below depends on the version.
  if (!ReadInto(*root, kVersionStream, &version_)) return false;
  const std::optional<std::filesystem::path> document = ExtractDocument(*root);
  if (!document) return false;
  // From here the record owns the temporary file, so the failures further down need no cleanup of
  // their own; the destructor removes it.
  documentFile_ = platform::Utf8ToUtf16(document->string());
  if (!ReadInto(*root, kDoctypeStream, &doctype_)) return false;
  if (!ReadInto(*root, kDtdStream, &dtd_)) return false;
  // Files of version 0.1 may hold a whole path in the DTD stream, and only its last part is kept.
  if (version_ == u"0.1") dtd_ = FileNamePart(*dtd_);
  // The full structure is preferred; the reduced one is used only when the full stream cannot be
  // read.
  if (!ReadInto(*root, kFullStructureStream, &structureInfo_) &&
      !ReadInto(*root, kReducedStructureStream, &structureInfo_))
    return false;
  if (!ReadInto(*root, kDsfNameStream, &dsfName_)) return false;
  if (!ReadInto(*root, kFrameStream, &frameInfo_)) return false;
  // The comment is optional: without the stream the load still succeeds and the record's comment
  // stays as it was.
  static_cast<void>(ReadInto(*root, kCommentStream, &comment_));
  return true;
}

bool CFixedFormFile::SaveFile(const std::filesystem::path& path) {
  // Every value but the comment is required on reading: a file without one
  // would never load again, so the save refuses to write it.
  if (!documentFile_ || !doctype_ || !dtd_ || !structureInfo_ || !dsfName_ || !frameInfo_ || !version_) return false;
  std::shared_ptr<Storage> root;
  if (platform::Failed(platform::PrepareCompoundFile(
          path, platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE | platform::STGM_TRANSACTED,
          &root)))
    return false;
  {
    // This scope closes both storages before the text streams are written.
    std::shared_ptr<Storage> target;
    if (platform::Failed(root->CreateStorage(
            kDocumentStorage, platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &target)))
      return false;
    std::shared_ptr<Storage> document;
    if (platform::Failed(platform::OpenCompoundFile(PathOf(*documentFile_),
                                                    platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE, &document)))
      return false;
    // The commit of the inner storage passes its content to the root; the file itself waits for
    // the root's own Commit.
    if (platform::Failed(document->CopyTo(*target)) || platform::Failed(target->Commit())) return false;
  }
  if (!WriteTextStream(*root, kDoctypeStream, *doctype_)) return false;
  if (!WriteTextStream(*root, kDtdStream, *dtd_)) return false;
  if (!WriteTextStream(*root, kFullStructureStream, *structureInfo_)) return false;
  // Derived from the full text in the same save, so the two streams cannot disagree.
  if (!WriteTextStream(*root, kReducedStructureStream, ReduceStructureInfo(*structureInfo_))) return false;
  if (!WriteTextStream(*root, kDsfNameStream, *dsfName_)) return false;
  if (!WriteTextStream(*root, kFrameStream, *frameInfo_)) return false;
  // A comment that cannot be written does not stop the save, just as a missing one does not stop a
  // load.
  if (comment_) static_cast<void>(WriteTextStream(*root, kCommentStream, *comment_));
  if (!WriteTextStream(*root, kVersionStream, *version_)) return false;
  // The returns above leave without this call, which is what keeps the old file unchanged after a
  // failure.
  return platform::Succeeded(root->Commit());
}

}  // namespace mavo::sgml
