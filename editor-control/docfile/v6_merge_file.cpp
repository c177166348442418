// The older merge files are record-format documents that carry a merge header
// stream; the checks and the conversion read them through the merge source
// reader.

#include "editor-control/docfile/v6_merge_file.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_loading.h"
#include "platform/text/codepage.h"

#include <filesystem>
#include <string>

namespace mavo::ovmavo {
namespace {

// Names the storage library accepts: a path of at most this many units.
constexpr std::size_t kMaxPathUnits = 260;

// A missing argument counts as empty text.
std::u16string TextArg(const automation::MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? panes::ArgText(*args.GetArg(i)) : std::u16string();
}

bool IsAcceptedPath(const std::u16string& path) {
  return !path.empty() && path.size() <= kMaxPathUnits && path.find(u'\0') == std::u16string::npos;
}

std::filesystem::path PathOf(const std::u16string& name) { return std::filesystem::path(platform::Utf16ToUtf8(name)); }

bool IsFile(const std::u16string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(PathOf(path), ec);
}

// The source of a check or conversion: -1, -6 or 0 when it may be read.
int OpenSource(const std::u16string& path) {
  if (!IsAcceptedPath(path)) return kV6MergeBadPath;
  return IsFile(path) ? kV6MergeOk : kV6MergeMissing;
}

// A target is written into an existing folder, never over a folder.
int OpenTarget(const std::u16string& path) {
  if (!IsAcceptedPath(path)) return kV6MergeBadPath;
  const std::filesystem::path target = PathOf(path);
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) return kV6MergeTargetFailed;
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  return std::filesystem::is_directory(folder, ec) ? kV6MergeOk : kV6MergeTargetFailed;
}

}  // namespace

void CheckV6MergeFilePassword(const automation::MacroArgList& args, automation::MacroValue& result) {
  const std::u16string path = TextArg(args, 0);
  // The compound files of this storage library carry no password protection.
  result.SetLong(IsAcceptedPath(path) ? 0 : kV6MergeBadPath);
}

void CheckV6MergeFile(const automation::MacroArgList& args, automation::MacroValue& result) {
  const std::u16string path = TextArg(args, 0);
  int code = OpenSource(path);
  if (code == kV6MergeOk) {
    const int check = IsV6MergeFile(path);
    code = check == 1 ? kV6MergeOk : check == kMergeSourceRefused ? kV6MergeNotMergeFile : kV6MergeOtherFailure;
  }
  result.SetLong(code);
}

void ConvertV6MergeFileToCSV(const automation::MacroArgList& args, automation::MacroValue& result) {
  const std::u16string source = TextArg(args, 0);
  const std::u16string target = TextArg(args, 2);
  int code = OpenSource(source);
  if (code == kV6MergeOk) code = OpenTarget(target);
  if (code == kV6MergeOk) {
    const int converted = ConvertV6MergeFile(source, target);
    code = converted == kMergeSourceOk            ? kV6MergeOk
           : converted == kMergeSourceRefused     ? kV6MergeNotMergeFile
           : converted == kMergeTargetFailed      ? kV6MergeTargetFailed
                                                  : kV6MergeOtherFailure;
  }
  result.SetLong(code);
}

}  // namespace mavo::ovmavo
