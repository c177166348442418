/*
 * Carries the parts of a document file that the program does not interpret from load to save.
 * CopyAside filters the root's elements by name and puts the rest into a temporary compound file,
 * while KeepUnreadable holds the raw bytes of single streams in memory. WriteBack returns both to
 * the target, the raw streams first. CopyAside starts by dropping everything held, the raw streams
 * included, so for one document it has to run before KeepUnreadable.
 */
#include "editor-control/docfile/foreign_elements.h"

#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/docfile/stream_bytes.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"

#include <new>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kFlagFast = 0x10;
constexpr std::uint32_t kFlagHandedStorage = 0x200;
// Names beginning with it belong to the storage library.
constexpr char16_t kLibraryPrefix = 0x0003;
// Read and write, because the same temporary storage is filled in CopyAside and read again at each
// full save.
constexpr std::uint32_t kKeptMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// The storage library's own not-found status counts as absent as well.
constexpr platform::HRESULT kLibraryNotFound = platform::MakeResult(0x800F0000);

// Separates a stream that is not there from one that fails to open: the first is a normal case for
// both callers, the second ends their work with a mapped code.
bool IsAbsent(platform::HRESULT hr) { return hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound; }

// Not the stream table: three names differ on purpose and two are missing.
constexpr const char16_t* kOwnNames[] = {
    u"DocumentText", u"DocumentTextPositionTables", u"DocumentViewStyles", u"DocumentEditStyles", u"Font",
    u"Header", u"PageLayoutStyle", u"PageLayoutStyleHeader", u"TextLayoutStyle", u"Frame", u"LayoutBox",
    u"LayoutBoxText", u"LayoutBoxTextPositionTables", u"MarkTag", u"MergeField", u"MergeFieldItemName",
    u"EmbedFrame", u"Figure", u"NamedRange", u"NumberingLink", u"NumberingReferenceLink", u"PageReferenceLink",
    u"FootnoteLink", u"Footnote", u"FootnotePositionTables", u"Note", u"Prism-Sidenote", u"PageIndexLink",
    u"GroupingFileName", u"ReferenceFiles", u"MergeDataName", u"PageMark", u"PaperMark", u"LineMark",
    u"AbstractRange", u"VisualList", u"FrameName", u"AbstractLevel", u"AutoLayout", u"HyperLink",
    u"HyperLinkFrame", u"Summarizer", u"HtmlAdditionalData", u"Toolbox", u"DocumentMacro", u"FigureData",
    u"EmbedItems",
};
// Adding or removing a name stops the build until the count is changed too, so the list cannot
// change length by accident.
static_assert(std::size(kOwnNames) == 47);

}  // namespace

// Built once at the first call and shared afterwards, so a caller that needs more names has to
// extend a copy.
const std::vector<std::u16string>& CForeignElements::OwnNames() {
  static const std::vector<std::u16string> names(std::begin(kOwnNames), std::end(kOwnNames));
  return names;
}

int CForeignElements::CopyAside(platform::Storage& root) {
  // Dropped before anything can fail: every error return below then leaves nothing of the previous
  // document to be written into this one's file.
  Drop();
  std::vector<platform::ElementStat> elements;
  platform::HRESULT hr = root.EnumElements(&elements);
  if (platform::Failed(hr)) return MapStorageResult(hr);
  std::shared_ptr<platform::Storage> kept;
  try {
    // A copy, because the library names found in this one file are added to it and must not stay
    // in the shared list.
    std::vector<std::u16string> exclude = OwnNames();
    for (const platform::ElementStat& e : elements) {
      // The test for an empty name comes first, since front() on an empty string is undefined.
      if (!e.name.empty() && e.name.front() == kLibraryPrefix) exclude.push_back(e.name);
    }
    hr = platform::CreateTemporaryCompoundFile(kKeptMode, &kept);
    if (platform::Succeeded(hr)) hr = root.CopyTo(*kept, exclude);
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  // The copy becomes visible in kept_ only after this commit succeeds, so HasKept never reports a
  // half-filled storage.
  if (platform::Succeeded(hr)) hr = kept->Commit();
  if (platform::Failed(hr)) return MapStorageResult(hr);
  kept_ = std::move(kept);
  return kDocOk;
}

int CForeignElements::KeepUnreadable(platform::Storage& root, std::string_view name) {
  StreamPtr stream;
  const platform::HRESULT hr = StorageOpenStream(root, name, kStreamOpenMode, &stream);
  if (IsAbsent(hr)) return kDocOk;
  if (platform::Failed(hr) || !stream) return MapStorageResult(hr);
  try {
    std::vector<std::uint8_t> bytes;
    if (!ReadStreamFromStart(*stream, bytes)) return kDocReadError;
    for (auto& kept : unreadable_) {
      // One entry for each name: with two, WriteBackUnreadable would create the stream from the
      // older bytes and then skip the newer ones as already present.
      if (kept.first == name) {
        kept.second = std::move(bytes);
        return kDocOk;
      }
    }
    unreadable_.emplace_back(std::string(name), std::move(bytes));
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
  return kDocOk;
}

// Every save, the fast one and one into a handed storage included, has
// rewritten the document's own streams by now: an unreadable stream the
// save removed goes back as it was read.
int CForeignElements::WriteBackUnreadable(platform::Storage& target) {
  bool wrote = false;
  for (const auto& [name, bytes] : unreadable_) {
    StreamPtr stream;
    platform::HRESULT hr = StorageOpenStream(target, name, kStreamOpenMode, &stream);
    if (platform::Succeeded(hr)) continue;  // the table wrote a readable one in its place
    // Only an absent stream may be created anew. Any other failure ends the loop, and streams
    // created before it are not committed here.
    if (!IsAbsent(hr)) return MapStorageResult(hr);
    hr = CreateStorageStream(target, name, kStreamCreateMode, 1, &stream);
    if (platform::Failed(hr) || !stream) return platform::Failed(hr) ? MapStorageResult(hr) : kDocCannotCreate;
    if (!WriteAll(*stream, bytes.data(), bytes.size())) return kDocWriteError;
    wrote = true;
  }
  // With nothing created there is nothing to commit, and the target is left as it was.
  if (!wrote) return kDocOk;
  const platform::HRESULT hr = target.Commit();
  return platform::Failed(hr) ? MapStorageResult(hr) : kDocOk;
}

int CForeignElements::WriteBack(platform::Storage& target, std::uint32_t flags) {
  if (const int unreadable = WriteBackUnreadable(target); unreadable != kDocOk) return unreadable;
  // Either flag is enough to stop here: 0x10, 0x200 and 0x210 all skip the copy, while flags of
  // 0x3 go on to it. The raw streams have been handled by then in each case.
  if (!kept_ || (flags & (kFlagFast | kFlagHandedStorage))) return kDocOk;
  platform::ElementStat stat;
  // Has to come before the copy, while the class read is still the target's own; SetClass puts it
  // back afterwards. Each step runs only if the one before succeeded, so a failed Stat means no
  // copy, and a failed SetClass means no commit.
  platform::HRESULT hr = target.Stat(&stat);
  // The copy brings the temporary storage's class along: the target keeps its own.
  if (platform::Succeeded(hr)) hr = kept_->CopyTo(target);
  if (platform::Succeeded(hr)) hr = target.SetClass(stat.clsid);
  if (platform::Succeeded(hr)) hr = target.Commit();
  return platform::Failed(hr) ? MapStorageResult(hr) : kDocOk;
}

}  // namespace mavo::ovmavo
