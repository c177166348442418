// Readers of outside bytes that a document's load does not reach. Selector
// (mod 5) 0: the frame list of a pasted fragment (a storage image, see
// storage_image.h); 1: the document style image the settings keep (the
// input cut or padded with zeros to its size), which must write back as it
// read; 2: a file's properties (a storage image), which must write back as
// they read; 3: the page-reference links and 4: the index entries of a
// pasted fragment (storage images), pasted into an empty document's tables.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/frames/frame_streams.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

using Image = std::array<std::uint8_t, kDocumentStyleImageSize>;

void StyleImage(std::span<const std::uint8_t> bytes) {
  auto input = std::make_unique<Image>();
  std::copy_n(bytes.begin(), std::min(bytes.size(), input->size()), input->begin());
  auto record = std::make_unique<DocumentPageStyleRecord>();
  InitPageStyleRecord(*record, true, true, true);
  if (!ReadDocumentStyleImage(*input, *record)) return;
  auto first = std::make_unique<Image>();
  WriteDocumentStyleImage(*record, *first);
  fuzzing::Require(ReadDocumentStyleImage(*first, *record), "a written style image does not read");
  auto second = std::make_unique<Image>();
  WriteDocumentStyleImage(*record, *second);
  fuzzing::Require(*first == *second, "a style image does not read back as written");
}

// The properties stream of a storage as it reads and writes again; empty
// when it does not read.
std::vector<std::uint8_t> PropertiesRewritten(platform::Storage& from) {
  platform::FileProperties props;
  std::shared_ptr<platform::Storage> to;
  if (platform::Failed(props.Read(from)) ||
      platform::Failed(platform::CreateMemoryCompoundFile(
          platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &to))) {
    return {};
  }
  fuzzing::Require(platform::Succeeded(props.Write(*to)), "read file properties do not write");
  for (fuzzing::StreamAtPath& s : fuzzing::StreamsOf(*to)) return std::move(s.bytes);
  return {};
}

void Properties(std::span<const std::uint8_t> bytes) {
  std::shared_ptr<platform::Storage> storage = fuzzing::StorageFromImage(bytes);
  if (!storage) return;
  const std::vector<std::uint8_t> first = PropertiesRewritten(*storage);
  if (first.empty()) return;
  std::shared_ptr<platform::Storage> again;
  fuzzing::Require(platform::Succeeded(platform::CreateMemoryCompoundFile(
                       platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &again)) &&
                       fuzzing::PutStream(*again, "\x03" "FileProperties", first),
                   "written file properties do not store");
  fuzzing::Require(PropertiesRewritten(*again) == first, "file properties do not read back as written");
}

void FragmentLinks(platform::Storage& storage) {
  CPageRefLinkTable links;
  if (links.LoadFragmentLinks(storage) != 1) return;
  for (std::uint16_t id = 0; id < 8; ++id) {
    static_cast<void>(links.PasteLink(id, CPageRefLinkTable::kTargetKind, 0x20));  // a missing id pastes nothing
    static_cast<void>(links.PasteLink(id, CPageRefLinkTable::kReferenceKind, 0));  // the same link or none
  }
}

void FragmentEntries(platform::Storage& storage) {
  CPageIndexLinkTable entries;
  if (entries.LoadFragmentEntries(storage) != 1) return;
  for (std::int32_t number = 0; number < 8; ++number) {
    static_cast<void>(entries.PasteEntry(number, number % 2 == 0 ? CPageIndexLinkTable::kKeepDocumentParent : 0));  // -1 for a missing one
  }
  entries.FreeFragmentEntries();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  switch (selector % 5) {
    case 1: StyleImage(rest); return 0;
    case 2: Properties(rest); return 0;
    default: break;
  }
  std::shared_ptr<platform::Storage> storage = fuzzing::StorageFromImage(rest);
  if (!storage) return 0;
  if (selector % 5 == 3) {
    FragmentLinks(*storage);
  } else if (selector % 5 == 4) {
    FragmentEntries(*storage);
  } else {
    CPastedFrameList frames;
    static_cast<void>(ReadPastedFrames(*storage, frames));  // any answer will do; no crash is the point
  }
  return 0;
}
