/*
 * Reads single fields of shortcut files. Both public functions build a LinkFile, which checks the
 * signature, opens the file and keeps the outcome as a status; only after testing that status do
 * they go on. Text fields come from liblnk through ReadField, while the show command is taken from
 * the raw header bytes. The LinkFile closes the link when the function returns, so nothing is
 * shared between calls.
 */
#include "platform/shell/shell_link.h"

#include <liblnk.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/memory/byte_order.h"
#include "platform/text/codepage.h"

namespace mavo::platform {
namespace {

constexpr std::size_t kLinkHeaderSize = 76;
constexpr std::size_t kShowCommandOffset = 0x3C;

// One open link file, closed and freed with its holder.
class LinkFile {
 public:
  explicit LinkFile(std::u16string_view path) {
    if (liblnk_file_initialize(&file_, nullptr) != 1) {
      // A null handle tells the destructor that there is nothing to close or free.
      file_ = nullptr;
      status_ = E_OUTOFMEMORY;
      return;
    }
    const std::string name = Utf16ToUtf8(path);
    if (name.empty() || liblnk_check_file_signature(name.c_str(), nullptr) != 1) {
      // A file that can be read but lacks the signature is no link. One that cannot be read, or an
      // empty name, is reported as not found.
      status_ = ::access(name.c_str(), R_OK) == 0 ? kShellLinkNotALink : kShellLinkFileNotFound;
      return;
    }
    // The link's narrow strings are in the system code page.
    if (liblnk_file_set_ascii_codepage(file_, LIBLNK_CODEPAGE_WINDOWS_932, nullptr) != 1 ||
        liblnk_file_open(file_, name.c_str(), LIBLNK_OPEN_READ, nullptr) != 1) {
      status_ = kShellLinkNotALink;
      return;
    }
    open_ = true;
    status_ = S_OK;
  }
  ~LinkFile() {
    if (!file_) return;
    // Close is called only after a successful open, whereas the handle is freed whenever it was
    // initialized, also after a failed signature check.
    if (open_) liblnk_file_close(file_, nullptr);
    liblnk_file_free(&file_, nullptr);
  }
  LinkFile(const LinkFile&) = delete;
  LinkFile& operator=(const LinkFile&) = delete;

  [[nodiscard]] HRESULT Status() const { return status_; }
  liblnk_file_t* Handle() const { return file_; }

 private:
  liblnk_file_t* file_ = nullptr;
  bool open_ = false;
  HRESULT status_ = E_FAIL;
};

using SizeReader = int (*)(liblnk_file_t*, std::size_t*, liblnk_error_t**);
using TextReader = int (*)(liblnk_file_t*, std::uint16_t*, std::size_t, liblnk_error_t**);

// The field in UTF-16; false when the link does not hold it.
bool ReadField(liblnk_file_t* file, SizeReader size, TextReader read, std::u16string& out) {
  std::size_t units = 0;
  // A size of zero is treated like a missing field, and out is left as it was.
  if (size(file, &units, nullptr) != 1 || units == 0) return false;
  std::vector<std::uint16_t> buffer(units, 0);
  if (read(file, buffer.data(), buffer.size(), nullptr) != 1) return false;
  out.clear();
  for (const std::uint16_t unit : buffer) {
    // Copying stops at the first zero unit, so the terminator does not end up in out. A field
    // holding only a terminator still returns true, with out empty.
    if (unit == 0) break;
    out.push_back(static_cast<char16_t>(unit));
  }
  return true;
}

bool ReadLocalPath(liblnk_file_t* file, std::u16string& out) {
  return ReadField(file, &liblnk_file_get_utf16_local_path_size, &liblnk_file_get_utf16_local_path, out);
}

bool ReadNetworkPath(liblnk_file_t* file, std::u16string& out) {
  return ReadField(file, &liblnk_file_get_utf16_network_path_size, &liblnk_file_get_utf16_network_path, out);
}

}  // namespace

HRESULT ReadShellLinkText(std::u16string_view path, ShellLinkField field, std::u16string& text) {
  text.clear();
  LinkFile link(path);
  if (Failed(link.Status())) return link.Status();
  liblnk_file_t* file = link.Handle();
  switch (field) {
    case ShellLinkField::kDescription:
      // A missing description is no failure: text stays empty from the clear above and the answer
      // is S_OK. The working directory and the arguments are treated the same way.
      static_cast<void>(
          ReadField(file, &liblnk_file_get_utf16_description_size, &liblnk_file_get_utf16_description, text));
      return S_OK;
    case ShellLinkField::kWorkingDirectory:
      static_cast<void>(ReadField(file, &liblnk_file_get_utf16_working_directory_size,
                                  &liblnk_file_get_utf16_working_directory, text));
      return S_OK;
    case ShellLinkField::kArguments:
      static_cast<void>(ReadField(file, &liblnk_file_get_utf16_command_line_arguments_size,
                                  &liblnk_file_get_utf16_command_line_arguments, text));
      return S_OK;
    case ShellLinkField::kNetworkPath:
      // The two path fields share their code and differ in order: kNetworkPath tries the network
      // path and then falls through to the local one, kLocalPath tries them the other way round.
      if (ReadNetworkPath(file, text)) return S_OK;
      [[fallthrough]];
    case ShellLinkField::kLocalPath:
      if (ReadLocalPath(file, text)) return S_OK;
      // The test on field keeps a kNetworkPath request, which has already tried the network path,
      // from reading it a second time.
      if (field == ShellLinkField::kLocalPath && ReadNetworkPath(file, text)) return S_OK;
      text.clear();
      // S_FALSE is a success code to a plain failure test, so a caller that needs a path must
      // compare with S_OK, as the send-to listing does.
      return S_FALSE;
  }
  return E_FAIL;
}

HRESULT ReadShellLinkShowCommand(std::u16string_view path, std::int32_t& value) {
  value = 0;
  // The link is opened here just for its checks, so that a missing file or one that is no link
  // gets the same status as in ReadShellLinkText. On failure value stays 0.
  LinkFile link(path);
  if (Failed(link.Status())) return link.Status();
  // The header's show command is read here: the library (2018-12-27)
  // answers the target's file size for it.
  std::array<std::uint8_t, kLinkHeaderSize> header{};
  std::ifstream in(Utf16ToUtf8(path), std::ios::binary);
  // A file shorter than the 76 header bytes fails this read, so the lookup below works on a
  // completely filled header.
  if (!in.read(reinterpret_cast<char*>(header.data()), static_cast<std::streamsize>(header.size()))) {
    return kShellLinkNotALink;
  }
  // The four bytes at 60 to 63 lie within the header and are read lowest byte first: 03 00 00 00
  // gives 3.
  value = static_cast<std::int32_t>(GetLe32(&header[kShowCommandOffset]));
  return S_OK;
}

}  // namespace mavo::platform
