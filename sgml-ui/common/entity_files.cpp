#include "sgml-ui/common/entity_files.h"

#include <filesystem>

#include "platform/text/codepage.h"
#include "platform/window/dialogs/dialog_window.h"
#include "platform/window/message_box.h"
#include "sgml-ui/common/sgml_ui_dialogs.h"

namespace mavo::sgml {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kOutOfMemory = 8002;
constexpr std::int32_t kFileNotFound = 8003;
constexpr std::int32_t kNoAssociation = 8004;
constexpr std::int32_t kCannotRun = 8005;

void Exclaim(platform::HWND owner, std::int32_t id) {
  static_cast<void>(platform::MessageBox(owner, SgmlUiString(id), u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
}

}  // namespace

EntityFileTarget ResolveEntityFile(std::u16string_view identifier, std::u16string_view dtdPath) {
  std::u16string id(identifier);
  for (char16_t& c : id) {
    if (c == u'\\') c = u'/';
  }
  // an address or a network path is not a file of the document
  if (id.find(u"://") != std::u16string::npos || id.starts_with(u"//")) return {{}, kCannotRun};
  fs::path file(platform::Utf16ToUtf8(id));
  if (file.is_relative()) {
    const fs::path dtd(platform::Utf16ToUtf8(dtdPath));
    file = (dtd.has_parent_path() ? dtd.parent_path() : fs::current_path()) / file;
  }
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (ec || !fs::exists(status)) return {{}, kFileNotFound};
  if (!fs::is_regular_file(status)) return {{}, kCannotRun};
  // a program, by its mode, is never started from a document
  if ((status.permissions() & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) != fs::perms::none) {
    return {{}, kCannotRun};
  }
  return {fs::canonical(file, ec).string(), 0};
}

std::u16string_view InternalEntityKindWord(std::uint32_t kind) {
  switch (kind) {
    case 2: return u"CDATA";
    case 3: return u"SDATA";
    case 4: return u"PI";
    case 5: return u"STARTTAG";
    case 6: return u"ENDTAG";
    case 7: return u"MS";
    case 8: return u"MD";
    default: return {};
  }
}

std::u16string_view ExternalEntityKindWord(std::uint32_t kind) {
  switch (kind) {
    case 1: return u"（なし）";
    case 2: return u"CDATA";
    case 3: return u"SDATA";
    case 9: return u"NDATA";
    case 10: return u"SUBDOC";
    default: return {};
  }
}

ExternalEntityTexts ExternalTextsOf(std::uint32_t type, std::u16string_view text, std::u16string_view extra) {
  const std::uint32_t form = (type >> 8) & 0xF;
  const std::uint32_t owner = (type >> 12) & 0xF;
  if (form == 3 && !extra.empty() && (owner != 1 || text.empty())) return {std::u16string(extra), {}};
  return {std::u16string(text), std::u16string(extra)};
}

void OpenEntityFile(platform::HWND owner, std::u16string_view identifier, std::u16string_view dtdPath) {
  if (identifier.empty()) return;
  const EntityFileTarget target = ResolveEntityFile(identifier, dtdPath);
  if (target.refusal) return Exclaim(owner, target.refusal);
  const fs::path file(target.path);
  const int answer = platform::ShellOpen(platform::Utf8ToUtf16(file.string()), platform::Utf8ToUtf16(file.parent_path().string()));
  if (answer > 32) return;
  Exclaim(owner, answer == 0 ? kOutOfMemory : answer == 2 || answer == 3 ? kFileNotFound : answer == 31 ? kNoAssociation : kCannotRun);
}

}  // namespace mavo::sgml
