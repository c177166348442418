// Readers of outside bytes that a document's load does not reach. Selector
// (mod 7) 0: the frame list of a pasted fragment (a storage image, see
// storage_image.h); 1: the document style image the settings keep (the
// input cut or padded with zeros to its size), which must write back as it
// read; 2: a file's properties (a storage image), which must write back as
// they read; 3: the page-reference links and 4: the index entries of a
// pasted fragment (storage images), pasted into an empty document's tables;
// 5: a mail-merge source's bytes as text and as an older document's record
// text, split into one segment per record; 6: the named-range name and entry
// records of an older file (a 16-bit length first parts them), which written again
// must read.

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/docfile/merge_record_source.h"
#include "editor-control/docfile/merge_source_reader.h"
#include "editor-control/docfile/segment_list.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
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

void MergeSources(std::span<const std::uint8_t> bytes) {
  const MergeMemoryText text(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  for (const std::uint16_t kind : {16, 17, 6}) {
    CMergeSourceReader reader;
    reader.SetKind(kind);
    reader.SetFieldCount(bytes.empty() ? 0 : bytes[0] % 5);
    CSegmentList segments;
    std::int32_t count = -1;
    const int status = kind == 6 ? reader.ReadOldDocumentText(text, count, segments)
                                 : reader.ReadTextFileIntoSegments(text, count, segments);
    fuzzing::Require(status == 1 || status == -2 || status == -7, "a block reader's unknown answer");
    if (status != 1) {
      fuzzing::Require(count == 0, "a failed block read with a count");
      continue;
    }
    std::int64_t units = 0;
    std::int32_t key = 0;
    for (const CSegmentList::Segment& segment : segments.Segments()) {
      fuzzing::Require(segment.key == key++, "segments not numbered in order");
      fuzzing::Require(segments.UnitsOf(segment).size() == segment.count, "a segment's units not where it says");
      units += segment.count;
    }
    fuzzing::Require(units == count, "a block reader's count that its segments do not hold");
  }
}

std::shared_ptr<platform::Stream> StreamOf(platform::Storage& storage, const std::u16string& name,
                                           std::span<const std::uint8_t> bytes) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(name, platform::STGM_CREATE | platform::STGM_READWRITE |
                                                      platform::STGM_SHARE_EXCLUSIVE, &stream)) ||
      (!bytes.empty() && platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())))) ||
      platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) {
    return nullptr;
  }
  return stream;
}

void OldNamedRanges(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return;
  const std::size_t cut = std::min<std::size_t>(bytes[0] | (bytes[1] << 8), bytes.size() - 2);
  const auto names = bytes.subspan(2, cut);
  const auto entries = bytes.subspan(2 + cut);
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(platform::CreateMemoryCompoundFile(
          platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &storage))) {
    return;
  }
  CNamedRangeTable table;
  auto in1 = StreamOf(*storage, u"n", names);
  auto in2 = StreamOf(*storage, u"e", entries);
  if (!table.Init(nullptr) || !in1 || !in2) return;
  if (table.ReadOldNames(*in1, static_cast<std::uint32_t>(names.size())) != 1) return;
  if (table.ReadOldEntries(*in2, static_cast<std::uint32_t>(entries.size())) != 1) return;
  for (std::uint16_t old = 1; old <= 8; ++old) {
    std::uint16_t array = 0;
    std::uint16_t index = 0;
    static_cast<void>(table.MapLegacyEntry(old, array, index));  // -1 for an entry the records do not hold
  }
  if (table.BuildLinks() != 0) return;
  auto out1 = StreamOf(*storage, u"n2", {});
  auto out2 = StreamOf(*storage, u"e2", {});
  std::uint32_t nameLength = 0;
  std::uint32_t entryLength = 0;
  fuzzing::Require(out1 && out2 && table.WriteOldNames(*out1, nameLength) == 1 &&
                       table.WriteOldEntries(*out2, entryLength) == 1,
                   "named-range records read do not write");
  CNamedRangeTable again;
  fuzzing::Require(again.Init(nullptr), "no second table");
  if (nameLength == 0) return;
  fuzzing::Require(out1->Seek(0, platform::SeekOrigin::Set) == platform::S_OK &&
                       again.ReadOldNames(*out1, nameLength) == 1,
                   "written named-range names do not read");
  fuzzing::Require(out2->Seek(0, platform::SeekOrigin::Set) == platform::S_OK &&
                       again.ReadOldEntries(*out2, entryLength) == 1,
                   "written named-range entries do not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  switch (selector % 7) {
    case 1: StyleImage(rest); return 0;
    case 2: Properties(rest); return 0;
    case 5: MergeSources(rest); return 0;
    case 6: OldNamedRanges(rest); return 0;
    default: break;
  }
  std::shared_ptr<platform::Storage> storage = fuzzing::StorageFromImage(rest);
  if (!storage) return 0;
  if (selector % 7 == 3) {
    FragmentLinks(*storage);
  } else if (selector % 7 == 4) {
    FragmentEntries(*storage);
  } else {
    CPastedFrameList frames;
    static_cast<void>(ReadPastedFrames(*storage, frames));  // any answer will do; no crash is the point
  }
  return 0;
}
