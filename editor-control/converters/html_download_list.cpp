/*
 * Keeps the list of files one conversion moves and copies them on the local file system. The Add
 * methods gather entries, merging repeated uses of one file; an export then runs PlaceAll once,
 * while an import calls Fetch entry by entry. What the two strings of an entry mean depends on the
 * direction, so one list serves either an export or an import. Clear comes last, since it may
 * delete the files the entries still name.
 */
#include "editor-control/converters/html_download_list.h"

#include <filesystem>
#include <new>

#include "editor-control/converters/html_settings.h"
#include "editor-control/converters/url_path_helper.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

std::filesystem::path Path(const std::u16string& p) { return std::filesystem::path(platform::Utf16ToUtf8(p)); }

// Whether file lies in folder or below it, links and ".." worked out.
bool IsInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  std::error_code ec;
  const std::filesystem::path f = std::filesystem::weakly_canonical(file, ec);
  if (ec) return false;
  const std::filesystem::path d = std::filesystem::weakly_canonical(folder, ec);
  if (ec) return false;
  // Compares whole path components, so /a/bc/x.png is not inside /a/b although the strings share a
  // prefix. The folder itself does not count: with every component matched, something must be left
  // over in the file's path.
  auto fi = f.begin();
  for (auto di = d.begin(); di != d.end(); ++di, ++fi) {
    if (di->empty()) continue;  // the trailing "/" of a folder
    if (fi == f.end() || *fi != *di) return false;
  }
  return fi != f.end();
}

bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(from, ec)) return false;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
  return !ec;
}

}  // namespace

int CHtmlDownloadList::AddImportUse(std::int32_t kind, std::vector<std::uint8_t> record, std::int32_t value,
                                    std::u16string address, bool flag) {
  try {
    for (Entry& e : entries_) {
      if (e.kind == kind && e.first == address) {
        e.uses.push_back({value, std::move(record)});
        return 1;
      }
    }
    // Count() is read before the entry is pushed, so index equals the entry's position in the
    // list.
    Entry entry{std::move(address), {}, Count(), kind, flag, {}};
    entry.uses.push_back({value, std::move(record)});
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    // the half-made entry was never added
  }
  return 1;
}

int CHtmlDownloadList::AddExportFile(std::int32_t kind, std::int32_t value, std::u16string target,
                                     std::u16string source, bool deleteAfter) {
  try {
    for (Entry& e : entries_) {
      // Exports match on the source, not the target: a second use of a picture keeps the first
      // use's target and deleteAfter.
      if (e.kind == kind && e.second == source) {
        e.uses.push_back({value, {}});
        return 1;
      }
    }
    Entry entry{std::move(target), std::move(source), Count(), kind, deleteAfter, {}};
    entry.uses.push_back({value, {}});
    entries_.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int CHtmlDownloadList::Transfer(const Entry& entry) const {
  std::error_code ec;
  const std::filesystem::path source = Path(entry.second);
  // A source that is no local file has nothing to place.
  if (CUrlPathHelper::GetSchemeKind(entry.second) != url_kind::kLocal || !std::filesystem::is_regular_file(source, ec)) {
    return 1;
  }
  std::u16string target = entry.first;
  const int kind = CUrlPathHelper::GetSchemeKind(target);
  // A file URL becomes a plain path here; kind still holds the scheme of the original address,
  // which the next test relies on.
  if (kind == url_kind::kFile) target = CUrlPathHelper::LocalPathOf(target);
  // Uploading to a server needs a network transfer this system does not have.
  if (kind == url_kind::kHttp || kind == url_kind::kFtp || target.empty()) return 0;
  return CopyFile(source, Path(target)) ? 1 : 0;
}

int CHtmlDownloadList::PlaceAll() {
  int all = 1;
  for (const Entry& e : entries_) {
    // A failed entry does not stop the loop, so the files after it are still placed.
    if (Transfer(e) != 1) all = 0;
  }
  return all;
}

int CHtmlDownloadList::Fetch(std::int32_t i) {
  if (i < 0 || i >= Count()) return 0;
  Entry& entry = entries_[static_cast<std::size_t>(i)];
  std::u16string folder;
  if (ReadHtmlSettingString(kHtmlDownloadFolderValue, folder, kHtmlDownloadFolderBytes) != 1 || folder.empty()) {
    return 0;
  }
  const int kind = CUrlPathHelper::GetSchemeKind(entry.first);
  if (kind != url_kind::kFile && kind != url_kind::kLocal) return 0;
  std::u16string source = entry.first;
  if (kind == url_kind::kFile) source = CUrlPathHelper::LocalPathOf(source);
  if (htmlFile_.empty() || source.empty() || source.front() != u'/') return 0;
  const std::filesystem::path html = Path(htmlFile_);
  // SetHtmlFile must have been called before a fetch, since this check measures against that
  // file's folder.
  if (!IsInside(Path(source), html.parent_path())) return 0;
  std::u16string local;
  if (CUrlPathHelper::MakeImageFileName(folder, source, local) != 1) return 0;
  if (!CopyFile(Path(source), Path(local))) return 0;
  // Set only after the copy succeeded, so a failed fetch leaves second as it was.
  entry.second = local;
  return 1;
}

void CHtmlDownloadList::Clear() {
  for (const Entry& e : entries_) {
    std::error_code ec;
    // a source already gone needs no deleting
    if (e.flag && !e.second.empty()) static_cast<void>(std::filesystem::remove(Path(e.second), ec));
  }
  entries_.clear();
}

}  // namespace mavo::ovmavo
