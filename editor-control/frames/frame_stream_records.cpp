// The frame table in the frame streams: the frame records, names, links,
// decorations, text formats and figure records of a document or fragment,
// and their reading back into the table.

#include <algorithm>
#include <cstring>
#include <new>

#include "editor-control/frames/figure_frame.h"
#include "editor-control/frames/figure_manager.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_records.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/frame_text_layout_stream.h"
#include "editor-control/textstore/streams/chunked_stream.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kNameTag = 1793;
constexpr std::uint16_t kHyperlinkTag = 2049;
constexpr std::uint16_t kMapTag = 2050;
constexpr std::uint16_t kSourceTag = 2051;
constexpr std::uint16_t kLinkTag = 513;
constexpr std::uint16_t kDecorationFirstTag = 1025;
constexpr std::uint16_t kDecorationSecondTag = 1026;
constexpr std::uint16_t kDecorationThirdTag = 1027;
constexpr std::uint16_t kDecorationFourthTag = 1028;
constexpr std::uint16_t kMergeIndexTag = 1281;
constexpr std::uint16_t kFigureTag = 1537;
constexpr std::uint32_t kAttributesRecord = 50;
constexpr std::uint32_t kDecorationRecord = 53;
// Names are stored at full length with their terminating 0, so a name field has the same size in
// every record.
constexpr std::size_t kNameUnits = FrameAttributes::kNameLength + 1;
// Slots a file may name: far above any document's frames, and a bound on
// what one index from a file can make the table allocate.
constexpr std::int32_t kMaxStoredIndex = 0xFFFF;
// A 2-byte id followed by a 4-byte length.
constexpr std::size_t kGroupHeader = 6;
constexpr char kBoxTextStream[] = "LayoutBoxText";
constexpr char kBoxPositionStream[] = "LayoutBoxTextPositionTables";

using FS = FrameStreamKind;

// ---- decoration fields by their offsets in the decoration -------------------------

std::int32_t DecoInt32(const FrameDecoration& d, std::size_t at) {
  // Copying bytes reads the field at any offset without needing a typed pointer into the
  // structure.
  std::int32_t v = 0;
  std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&d) + at, sizeof v);
  return v;
}
std::int16_t DecoInt16(const FrameDecoration& d, std::size_t at) {
  std::int16_t v = 0;
  std::memcpy(&v, reinterpret_cast<const std::uint8_t*>(&d) + at, sizeof v);
  return v;
}
std::uint8_t* DecoBytes(FrameDecoration& d, std::size_t at) { return reinterpret_cast<std::uint8_t*>(&d) + at; }

// The order here is the order in the record, not in memory: 124 stands between 88 and 92. Writer
// and reader share these lists, so reordering one makes existing streams read into the wrong
// fields.
constexpr std::size_t kFirstInts[] = {52, 56, 60, 64, 68, 72, 76, 80, 84, 88, 124, 92, 96, 100, 104};
constexpr std::size_t kFirstShorts[] = {108, 110, 112, 114};
constexpr std::size_t kFirstBytes[] = {116, 117, 118, 119};
// 15 ints, 4 shorts and 4 bytes make 72; the short at 120, the bytes at 122 and 123 and the ints
// at 128 and 132 add 12.
constexpr std::size_t kMainBlockSize = 84;
// The thirteen lengths of the main block (its two values at 72 and 76 are not).
constexpr std::size_t kMainLengths[] = {52, 56, 60, 64, 68, 80, 84, 88, 124, 92, 96, 100, 104};
// 1 when the lengths are hundredths of a millimetre, 0 for tenths.
constexpr std::size_t kUnitMarkerAt = 118;
constexpr std::size_t kSecondRawFirst = 138;
// One past the last byte, so 240 raw bytes are copied.
constexpr std::size_t kSecondRawEnd = 378;
constexpr std::size_t kPairCount = 104;

void WriteName(FrameRecordBuffer& b, const FrameAttributes& attrs) {
  // Takes the whole array rather than stopping at the first 0; ReadName expects exactly this many
  // units.
  b.WriteUnits(std::u16string_view(attrs.name.data(), kNameUnits));
}

bool ReadName(FrameRecordBuffer& b, FrameAttributes& attrs) {
  std::u16string units;
  if (!b.ReadUnits(kNameUnits, units)) return false;
  std::copy(units.begin(), units.end(), attrs.name.begin());
  // A stored name may lack its terminator; setting the last unit makes every search for the end
  // stop inside the array.
  attrs.name.back() = u'\0';
  return true;
}

void WriteDecorationRecords(platform::Stream& s, const FrameDecoration& d) {
  FrameRecordBuffer b;
  // The first and third records are always written, the second and fourth only when the fields at
  // 108 and 380 call for them. The reader decides from the same two fields, so each condition must
  // match its twin in ReadDecorationRecords.
  for (std::size_t at : kFirstInts) b.WriteInt32(DecoInt32(d, at));
  for (std::size_t at : kFirstShorts) b.WriteInt16(DecoInt16(d, at));
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&d);
  for (std::size_t at : kFirstBytes) b.WriteByte(raw[at]);
  b.WriteInt16(DecoInt16(d, 120));
  b.WriteByte(raw[122]);
  b.WriteByte(raw[123]);
  b.WriteInt32(DecoInt32(d, 128));
  b.WriteInt32(DecoInt32(d, 132));
  b.WriteRecord(s, kDecorationFirstTag);
  if (DecoInt16(d, 108) != 0) {
    // Holds exactly the 2-byte field and the 240 raw bytes.
    FrameRecordBuffer second(242);
    second.WriteInt16(DecoInt16(d, 136));
    second.WriteBytes(std::span(raw + kSecondRawFirst, raw + kSecondRawEnd));
    second.WriteRecord(s, kDecorationSecondTag);
  }
  // WriteRecord emptied the buffer above, so it starts the third record clean.
  b.WriteInt32(DecoInt32(d, 380));
  b.WriteInt32(DecoInt32(d, 384));
  b.WriteRecord(s, kDecorationThirdTag);
  if (DecoInt32(d, 380) == 2) {
    FrameRecordBuffer fourth(874);
    // Five ints and 104 pairs come to 20 + 832 = 852 bytes, within the capacity of 874.
    for (std::size_t at : {388, 392, 396, 400, 404}) fourth.WriteInt32(DecoInt32(d, at));
    for (std::size_t k = 0; k < kPairCount; ++k) {
      fourth.WriteInt32(DecoInt32(d, 420 + 8 * k));
      fourth.WriteInt32(DecoInt32(d, 424 + 8 * k));
    }
    fourth.WriteRecord(s, kDecorationFourthTag);
  }
}

// Reads one field whose width follows from T and stores it in the machine's own byte order at the
// given offset. If the record has run out, the decoration keeps its value.
template <class T>
bool ReadInto(FrameRecordBuffer& b, FrameDecoration& d, std::size_t at) {
  T v{};
  bool ok = false;
  if constexpr (sizeof(T) == 4) ok = b.ReadInt32(v);
  if constexpr (sizeof(T) == 2) ok = b.ReadInt16(v);
  if constexpr (sizeof(T) == 1) ok = b.ReadByte(v);
  if (ok) std::memcpy(DecoBytes(d, at), &v, sizeof v);
  return ok;
}

bool ExpectRecord(platform::Stream& s, FrameRecordBuffer& b, std::uint16_t tag) {
  std::uint16_t got = 0;
  // A record with another tag has been consumed all the same; there is no stepping back, so
  // callers treat a mismatch as a failed read.
  return b.ReadRecord(s, got) && got == tag;
}

// The main block read whole, its lengths brought from tenths of a
// millimetre to hundredths when its unit marker is 0.
bool ReadDecorationMainBlock(FrameRecordBuffer& b, FrameDecoration& d) {
  for (std::size_t at : kFirstInts) {
    if (!ReadInto<std::int32_t>(b, d, at)) return false;
  }
  for (std::size_t at : kFirstShorts) {
    if (!ReadInto<std::int16_t>(b, d, at)) return false;
  }
  for (std::size_t at : kFirstBytes) {
    if (!ReadInto<std::uint8_t>(b, d, at)) return false;
  }
  if (!ReadInto<std::int16_t>(b, d, 120) || !ReadInto<std::uint8_t>(b, d, 122) || !ReadInto<std::uint8_t>(b, d, 123) ||
      !ReadInto<std::int32_t>(b, d, 128) || !ReadInto<std::int32_t>(b, d, 132)) {
    return false;
  }
  std::uint8_t* marker = DecoBytes(d, kUnitMarkerAt);
  // The marker is one of the bytes read above, so it describes this very block. At 1 the lengths
  // are already in hundredths and must not be scaled.
  if (*marker != 0) return true;
  for (std::size_t at : kMainLengths) {
    std::int32_t v = 0;
    std::memcpy(&v, DecoBytes(d, at), sizeof v);
    // 250 tenths become 2500 hundredths. The unsigned product wraps for an extreme value, where a
    // signed one would be undefined. The marker is then set to 1, so a later save and load does
    // not scale the lengths again.
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(v) * 10u);
    std::memcpy(DecoBytes(d, at), &v, sizeof v);
  }
  *marker = 1;
  return true;
}

bool ReadDecorationRecords(platform::Stream& s, FrameDecoration& d) {
  FrameRecordBuffer b;
  if (!ExpectRecord(s, b, kDecorationFirstTag)) return false;
  // A main block of another size is passed over: the frame keeps its own.
  if (b.Remaining() == kMainBlockSize && !ReadDecorationMainBlock(b, d)) return false;
  // Whether a second record follows depends on a field of the first, so the records can only be
  // read in this order.
  if (DecoInt16(d, 108) != 0) {
    std::vector<std::uint8_t> raw;
    if (!ExpectRecord(s, b, kDecorationSecondTag) || !ReadInto<std::int16_t>(b, d, 136) ||
        !b.ReadBytes(kSecondRawEnd - kSecondRawFirst, raw)) {
      return false;
    }
    // Copied only after the whole run was read, so a short record leaves these bytes of the
    // decoration alone.
    std::copy(raw.begin(), raw.end(), DecoBytes(d, kSecondRawFirst));
  }
  if (!ExpectRecord(s, b, kDecorationThirdTag) || !ReadInto<std::int32_t>(b, d, 380) ||
      !ReadInto<std::int32_t>(b, d, 384)) {
    return false;
  }
  // Only the value 2 is followed by a fourth record; looking for one in other cases would swallow
  // the next frame's data.
  if (DecoInt32(d, 380) != 2) return true;
  if (!ExpectRecord(s, b, kDecorationFourthTag)) return false;
  for (std::size_t at : {388, 392, 396, 400, 404}) {
    if (!ReadInto<std::int32_t>(b, d, at)) return false;
  }
  for (std::size_t k = 0; k < kPairCount; ++k) {
    if (!ReadInto<std::int32_t>(b, d, 420 + 8 * k) || !ReadInto<std::int32_t>(b, d, 424 + 8 * k)) return false;
  }
  return true;
}

// A text format group, read without buffering ahead so the records after it stay in place.
bool ReadTextLayoutGroup(platform::Stream& s, FrameTextLayout& layout) {
  FrameRecordBuffer b;
  std::int16_t id = 0;
  std::int32_t length = 0;
  std::vector<std::uint8_t> data;
  // The header and the data are read separately, each to its exact size. The length is limited to
  // 65535 before the second read, which allocates that much.
  if (!b.ReadRaw(s, kGroupHeader) || !b.ReadInt16(id) || !b.ReadInt32(length) || length < 0 || length > 0xFFFF ||
      !b.ReadRaw(s, static_cast<std::size_t>(length)) || !b.ReadBytes(static_cast<std::size_t>(length), data)) {
    return false;
  }
  return DecodeFrameTextLayoutGroup(static_cast<std::uint16_t>(id), data, layout);
}

void WriteTextLayoutGroup(platform::Stream& s, const FrameTextLayout& layout, const CFrameTable& table) {
  CStreamWriter out(&s);
  if (SaveFrameTextLayout(out, layout, table) == 0) throw FrameStreamFailure{};
  // The records that follow are written straight to the stream, so the writer has to hand over its
  // data before this function returns.
  out.FlushAndDetach();
}

}  // namespace

// ---- what a load keeps -----------------------------------------------------------------

struct CFrameTable::LoadState {
  // True for a paste, where frames take new indices and record undo; a document load puts each
  // frame back at its stored index.
  bool paste = false;
  // Fragment or stored index -> index in the table, once every frame is read.
  CFrameIndexMap indexMap;
  // Stored indices met so far: one met twice fails the read.
  std::vector<bool> stored;
  // Table indices in the order the frame records were read. The streams for the single kinds carry
  // no index, so ReadOwnStreams relies on this order to match a record with its frame.
  std::vector<std::int32_t> order;
  CFramePasteHints hints;
  // What a pasted frame's stored stacking position is raised by.
  std::int32_t stackBase = 0;

  [[nodiscard]] CFrameBase* Frame(const CFrameTable& table, std::int32_t index) const {
    // Works only after ReadFrameRecords has built the map. A negative or unmapped index gives
    // null, which callers take as a frame that did not come along.
    const std::int32_t at = index < 0 ? -1 : indexMap.Lookup(index);
    return at < 0 ? nullptr : table.GetFrame(at);
  }
};

void CFrameTable::PrepareSave(bool selectedOnly) {
  std::vector<CFrameBase*> frames;
  for (const auto& f : slots_) {
    // Every frame gets its present position first; for a save of the selection, the selected ones
    // are then overwritten below.
    if (f) f->savedStack = f->stack_;
    if (f && selectedOnly && f->IsSelected()) frames.push_back(f.get());
  }
  std::sort(frames.begin(), frames.end(), [](const CFrameBase* a, const CFrameBase* b) { return a->stack_ < b->stack_; });
  // Closes the gaps: selected frames at 4, 9 and 12 are saved as 1, 2 and 3. A paste adds its own
  // base, so the frames keep their order among themselves.
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->savedStack = static_cast<std::int32_t>(i) + 1;
}

bool CFrameTable::IsWritten(const CFrameStreamSet& set, std::int32_t index) const {
  const CFrameBase* f = GetFrame(index);
  // All the savers of a set ask this same question, which keeps their streams in agreement about
  // the frames they hold.
  return f && (set.Mode() == CFrameStreamSet::kDocumentSave || f->IsSelected());
}

int CFrameTable::SaveFrameRecords(CFrameStreamSet& set) {
  try {
    std::int32_t count = 0;
    // The count stands in the first record, so the frames are counted before any of them is
    // written.
    for (std::int32_t i = 0; i < FrameCount(); ++i) count += IsWritten(set, i) ? 1 : 0;
    set.SetFrameCount(count);
    platform::Stream* s = set.Get(FS::kFrame);
    if (!s) return 0;
    FrameRecordBuffer head;
    head.WriteInt32(count);
    head.WriteRecord(*s, kFrameCountTag);
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < FrameCount(); ++i) {
      if (!IsWritten(set, i)) continue;
      const CFrameBase& f = *GetFrame(i);
      const FrameAttributes& a = f.attrs_;
      FrameRecordBuffer b;
      // The table index goes along because empty slots are skipped; names, links and texts refer
      // to the frame by this number.
      b.WriteInt32(i);
      b.WriteInt16(f.kind_);
      b.WriteInt32(f.savedStack);
      b.WriteInt16(f.behind_);
      for (std::int16_t v : {a.placementType, a.pageBasePosition, a.charBasePosition, a.hAlign, a.vAlign}) b.WriteInt16(v);
      // A figure's offset is stored without the table's figure origin and gets it back on reading:
      // with origin 500, an offset of 1700 is stored as 1200.
      b.WriteInt32(f.kind_ == CFrameBase::kFigure ? a.hOffset - figureOrigin_ : a.hOffset);
      for (std::int32_t v : {a.vOffset, a.width, a.height, a.textMargin}) b.WriteInt32(v);
      b.WriteInt16(a.wrapKind);
      b.WriteInt16(a.wrapAlongDecoration);
      if (set.IsExtended()) {
        // Stored the other way round: a print flag of 0 is written as 1. ReadFrameRecords turns it
        // back.
        b.WriteInt16(a.printFlag == 0 ? 1 : 0);
        b.WriteInt32(static_cast<std::int32_t>(a.linkFlags));
        b.WriteInt32(a.reservedValue);
      } else {
        // This format carries the name in the frame record itself; the extended one leaves it to
        // SaveFrameNames.
        b.WriteInt16(a.legacyWord);
        WriteName(b, a);
      }
      if (b.WriteRecord(*s, kFrameDataTag) != 0) ++written;
    }
    return written == count ? 1 : 0;
  } catch (const FrameStreamFailure&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CFrameTable::SaveFrameNames(CFrameStreamSet& set) {
  try {
    platform::Stream* s = set.Get(FS::kFrameName);
    if (!s) return 0;
    for (std::int32_t i = 0; i < FrameCount(); ++i) {
      // An unnamed frame gets no record and stays unnamed when read back.
      if (!IsWritten(set, i) || GetFrame(i)->Name().empty()) continue;
      FrameRecordBuffer b;
      b.WriteInt32(i);
      WriteName(b, GetFrame(i)->attrs_);
      b.WriteRecord(*s, kNameTag);
    }
    // Written even when no frame has a name, because ReadIndexedList treats a stream without an
    // end record as failed.
    WriteEndRecord(*s);
    return 1;
  } catch (const FrameStreamFailure&) {
    return 0;
  }
}

int CFrameTable::SaveHyperlinks(CFrameStreamSet& set) {
  try {
    platform::Stream* s = nullptr;
    // The stream is made only for its first record.
    const auto stream = [&]() -> platform::Stream& {
      // Throwing lets a failure inside the lambda take the same way out as a short write.
      if (!s && !(s = set.Get(FS::kHyperLinkFrame))) throw FrameStreamFailure{};
      return *s;
    };
    for (std::int32_t i = 0; i < FrameCount(); ++i) {
      // An empty slot gives a null pointer, and so does a frame of another kind; both are skipped
      // by the next test.
      const auto* f = dynamic_cast<const CEmbedFrame*>(GetFrame(i));
      if (!f || !IsWritten(set, i)) continue;
      if (!f->Hyperlink().IsEmpty()) {
        std::size_t size = 0;
        // A count, the units and a terminating 0: "ab" takes 2 * (2 + 2) = 8 bytes. The 20 added
        // below covers the frame index and leaves some over.
        for (int w = 0; w < 3; ++w) size += 2 * (f->Hyperlink().Get(w).value_or(u"").size() + 2);
        FrameRecordBuffer b(size + 20);
        b.WriteInt32(i);
        for (int w = 0; w < 3; ++w) b.WriteCountedString(f->Hyperlink().Get(w));
        b.WriteRecord(stream(), kHyperlinkTag);
      }
      if (f->Map().HasBlock()) {
        FrameRecordBuffer b(f->Map().Block().size() + 20);
        b.WriteInt32(i);
        b.WriteBytes(f->Map().Block());
        b.WriteRecord(stream(), kMapTag);
      }
      if (f->Source().IsPresent()) {
        FrameRecordBuffer b(2 * (f->Source().text.value_or(u"").size() + 2) + 4 + 20);
        b.WriteInt32(i);
        b.WriteCountedString(f->Source().text);
        b.WriteInt32(f->Source().status);
        b.WriteRecord(stream(), kSourceTag);
      }
    }
    // Without a single record there is no stream at all, which the reader accepts as an empty
    // list.
    if (s) WriteEndRecord(*s);
    return 1;
  } catch (const FrameStreamFailure&) {
    return 0;
  }
}

int CFrameTable::SaveOwnStreams(CFrameStreamSet& set) {
  CFigureManager* figures = host_ ? host_->Figures() : nullptr;
  // The layers noted by an earlier save must go before this one notes its own further down.
  if (figures) figures->ClearWrittenLayers();
  // Cuts a chain at the edge of what is saved. If only boxes 3 and 8 of the chain 3, 5, 8 are
  // written, 3 has no next link and 8 no previous one.
  const auto written = [&](std::int32_t link) { return link >= 0 && IsWritten(set, link) ? link : -1; };
  try {
    for (std::int32_t i = 0; i < FrameCount(); ++i) {
      // The walk runs by rising index, as in SaveFrameRecords. Nothing in these streams says which
      // frame a record belongs to, so the two orders must stay the same.
      if (!IsWritten(set, i)) continue;
      CFrameBase& f = *GetFrame(i);
      switch (f.kind_) {
        case CFrameBase::kEmbeddedObject: {
          platform::Stream* s = set.Get(FS::kEmbedFrame);
          if (!s) return 0;
          WriteDecorationRecords(*s, *f.GetDecoration());
          break;
        }
        case CFrameBase::kLayoutBox:
        case CFrameBase::kMergeField: {
          platform::Stream* s = set.Get(f.kind_ == CFrameBase::kLayoutBox ? FS::kLayoutBox : FS::kMergeField);
          if (!s) return 0;
          // The reader expects links, text format, decoration and, for a merge field, the merge
          // index in exactly this order.
          FrameRecordBuffer link;
          link.WriteInt32(written(f.GetPrevLink()));
          link.WriteInt32(written(f.GetNextLink()));
          link.WriteRecord(*s, kLinkTag);
          WriteTextLayoutGroup(*s, *f.GetTextLayout(), *this);
          WriteDecorationRecords(*s, *f.GetDecoration());
          if (f.kind_ == CFrameBase::kMergeField) {
            FrameRecordBuffer merge;
            merge.WriteInt32(static_cast<CMergeFieldFrame&>(f).GetMergeIndex());
            merge.WriteRecord(*s, kMergeIndexTag);
          }
          break;
        }
        case CFrameBase::kFigure: {
          platform::Stream* s = set.Get(FS::kFigure);
          if (!s) return 0;
          const std::int32_t id = static_cast<CFigureFrame&>(f).GetFigureId();
          const FigureRecord* found = figures ? figures->GetRecord(id) : nullptr;
          // A figure without a record still writes a default one, so the stream keeps one record
          // for each figure frame written.
          FigureRecord record = found ? *found : FigureRecord{};
          // A fragment carries its figures' drawings in its own main and
          // footnote data; a page's figure goes there too, or the paste
          // would name a drawing the fragment does not hold.
          if (found && set.Mode() == CFrameStreamSet::kFrameSaveMode) {
            // A figure of layer 1 stays in its box's drawing set only when that box heads its
            // chain, since SaveFigureData puts just the sets of chain heads into a fragment. One
            // in a later box is copied to the main data instead.
            const bool toMain = record.layer == 0 || record.rangeMark != 0 ||
                                (record.layer == 1 && GetPrevLink(record.key) >= 0);
            if (toMain || record.layer == 2) {
              // The copy gets a place of its own in the transfer data. Layer, key, page and index
              // are therefore rewritten to name the copy; the document's own record is untouched,
              // as record is a local copy.
              const std::int32_t at = figures->CopyFigureToTransfer(id, toMain ? 0 : 1);
              if (at < 0) return 0;
              record.layer = toMain ? 0 : 2;
              record.key = 0;
              record.page = 1;
              record.index = at;
            }
          }
          if (figures && found) figures->NoteWrittenLayer(record.layer);
          FrameRecordBuffer b;
          if (set.IsExtended()) {
            // The compact form takes 12 bytes: an int, three shorts and two bytes. The other
            // branch writes 38 and includes the position and size.
            const CompactFigureRecord c = ToCompact(record);
            b.WriteInt32(c.key);
            b.WriteInt16(c.layer);
            b.WriteInt16(c.page);
            b.WriteInt16(c.index);
            b.WriteByte(c.inUse);
            b.WriteByte(c.marked);
          } else {
            b.WriteInt32(record.page);
            b.WriteInt32(record.index);
            b.WriteInt16(record.inUse);
            for (std::int32_t v : {record.x, record.y, record.width, record.height, record.key, record.layer,
                                   record.marked}) {
              b.WriteInt32(v);
            }
          }
          b.WriteRecord(*s, kFigureTag);
          break;
        }
        default: break;
      }
    }
    return 1;
  } catch (const FrameStreamFailure&) {
    return 0;
  } catch (const StreamFileError&) {
    return 0;
  }
}

// ---- reading -------------------------------------------------------------------------

bool CFrameTable::ReadFrameRecords(CFrameStreamSet& set, LoadState& state) {
  platform::Stream* s = set.Get(FS::kFrame);
  // A document or fragment without frames has no "Frame" stream.
  if (!s) return true;
  FrameRecordBuffer b;
  std::int32_t count = 0;
  // A negative count would simply skip the loop and pass for an empty table, so it is refused.
  if (!ExpectRecord(*s, b, kFrameCountTag) || !b.ReadInt32(count) || count < 0) return false;
  set.SetFrameCount(count);
  // The count only limits the loop: if it is larger than the number of records, the first missing
  // one fails the read.
  for (std::int32_t n = 0; n < count; ++n) {
    std::int32_t index = 0, stack = 0;
    std::int16_t kind = 0, behind = 0;
    if (!ExpectRecord(*s, b, kFrameDataTag) || !b.ReadInt32(index) || !b.ReadInt16(kind) || !b.ReadInt32(stack) ||
        !b.ReadInt16(behind)) {
      return false;
    }
    std::unique_ptr<CFrameBase> frame = CreateFrame(kind);
    if (!frame || index < 0 || index > kMaxStoredIndex) return false;
    // Sized once for every index that passed the check above, so the lookups below stay in range.
    if (state.stored.empty()) state.stored.resize(kMaxStoredIndex + 1);
    if (state.stored[static_cast<std::size_t>(index)]) return false;
    state.stored[static_cast<std::size_t>(index)] = true;
    NoteKindRead(*frame);
    // Starts from the new frame's own values, so fields the format does not carry, such as the
    // name in the extended one, keep them. The frame takes the result only after all fields were
    // read.
    FrameAttributes a = frame->attrs_;
    std::int16_t notPrinted = 0;
    std::int32_t linkFlags = 0;
    bool ok = b.ReadInt16(a.placementType) && b.ReadInt16(a.pageBasePosition) && b.ReadInt16(a.charBasePosition) &&
              b.ReadInt16(a.hAlign) && b.ReadInt16(a.vAlign) && b.ReadInt32(a.hOffset) && b.ReadInt32(a.vOffset) &&
              b.ReadInt32(a.width) && b.ReadInt32(a.height) && b.ReadInt32(a.textMargin) && b.ReadInt16(a.wrapKind) &&
              b.ReadInt16(a.wrapAlongDecoration);
    if (set.IsExtended()) {
      ok = ok && b.ReadInt16(notPrinted) && b.ReadInt32(linkFlags) && b.ReadInt32(a.reservedValue);
      a.printFlag = notPrinted == 0 ? 1 : 0;
      a.linkFlags = static_cast<std::uint32_t>(linkFlags);
    } else {
      ok = ok && b.ReadInt16(a.legacyWord) && ReadName(b, a);
    }
    if (!ok) return false;
    if (kind == CFrameBase::kFigure) a.hOffset += figureOrigin_;
    frame->attrs_ = a;
    frame->behind_ = behind;
    frame->savedStack = stack;
    // Lets LoadFrames find and delete the frames of this load if a later step fails.
    frame->transient_ |= CFrameBase::kLoadedMark;
    // Remembers the number the file uses for this frame, which in a paste differs from its place
    // in the table.
    frame->savedIndex = index;
    std::int32_t at = index;
    if (state.paste) {
      // The table owns the frame from here on and the local pointer is empty, so the frame is
      // fetched again by its new index.
      at = AddFrame(std::move(frame));
      if (at < 0) return false;
      CFrameBase& entered = *GetFrame(at);
      if (const FramePasteHint* hint = state.hints.Find(index)) {
        // The links are not read until ReadOwnStreams, but the next step must already know whether
        // this box heads its chain.
        entered.savedPrev = hint->prevLink;
        entered.savedNext = hint->nextLink;
      }
      // A pasted chain head's store comes before the records whose undo lays
      // the box out again, so that an undo meets it while it still exists.
      if (auto* box = dynamic_cast<CLayoutBoxFrame*>(&entered); box && entered.savedPrev < 0 && !box->CreateText()) {
        return false;
      }
      if (!entered.RecordUndo(kAttributesRecord) || !entered.RecordUndo(kDecorationRecord)) return false;
    } else {
      if (!PutFrameAt(index, std::move(frame))) return false;
      // A loaded document keeps its stacking positions as stored; a pasted frame gets its own in
      // LoadFrames, where the base is added.
      GetFrame(index)->stack_ = stack;
    }
    state.order.push_back(at);
  }
  // Runs after the last frame, so that links and names can refer to frames whose records came
  // later.
  return BuildIndexMap(state.indexMap);
}

namespace {

// A record list that ends with the end record, each record starting with
// the index of its frame; a missing stream is an empty list.
template <class Handle>
bool ReadIndexedList(platform::Stream* s, Handle&& handle) {
  if (!s) return true;
  FrameRecordBuffer b;
  std::uint16_t tag = 0;
  while (b.ReadRecord(*s, tag)) {
    if (tag == kEndTag) return true;
    std::int32_t index = 0;
    // The index is taken off here, so the handler finds the buffer at the first field after it.
    if (!b.ReadInt32(index) || !handle(tag, index, b)) return false;
  }
  // The stream ran out before its end record, so the list was cut short.
  return false;
}

}  // namespace

bool CFrameTable::ReadFrameNames(CFrameStreamSet& set, LoadState& state) {
  return ReadIndexedList(set.Get(FS::kFrameName), [&](std::uint16_t tag, std::int32_t index, FrameRecordBuffer& b) {
    FrameAttributes name;
    if (tag != kNameTag || !ReadName(b, name)) return false;
    // A name for a frame the fragment does not hold is passed over.
    CFrameBase* f = state.Frame(*this, index);
    // The name has been read by now, so passing over it does not disturb the records that follow.
    if (!f) return true;
    if (set.Mode() != CFrameStreamSet::kPaste) {
      f->attrs_.name = name.name;
      return true;
    }
    // A pasted frame keeps its name only while no frame of its kind has it:
    // a name finds one frame.
    const auto end = std::find(name.name.begin(), name.name.end(), u'\0');
    static_cast<void>(SetFrameName(f->Index(), std::u16string_view(name.name.data(), end - name.name.begin())));  // taken: the copy goes unnamed
    return true;
  });
}

bool CFrameTable::ReadHyperlinkFrames(CFrameStreamSet& set, LoadState& state) {
  return ReadIndexedList(set.Get(FS::kHyperLinkFrame), [&](std::uint16_t tag, std::int32_t index,
                                                           FrameRecordBuffer& b) {
    // May be null for a frame that did not come along or is of another kind. The record is still
    // read and checked in full, and its content is then dropped.
    auto* f = dynamic_cast<CEmbedFrame*>(state.Frame(*this, index));
    if (tag == kHyperlinkTag) {
      HyperlinkStrings strings;
      for (int w = 0; w < 3; ++w) {
        std::optional<std::u16string> text;
        if (!b.ReadCountedString(text) ||
            !strings.SetString(w, text ? std::optional<std::u16string_view>(*text) : std::nullopt)) {
          return false;
        }
      }
      if (f) f->MutableHyperlink() = std::move(strings);
      return true;
    }
    if (tag == kMapTag) {
      std::vector<std::uint8_t> block;
      ClickableMap map;
      // The map's own length must match the block the record gives.
      if (!b.ReadBytes(b.Remaining(), block) || !map.SetBlock(block) || map.Block().size() != block.size()) return false;
      if (f) f->MutableMap() = std::move(map);
      return true;
    }
    // A tag that is none of the three fails the read instead of being skipped.
    if (tag != kSourceTag) return false;
    SourceLink source;
    if (!b.ReadCountedString(source.text) || !b.ReadInt32(source.status)) return false;
    if (f) f->MutableSource() = std::move(source);
    return true;
  });
}

bool CFrameTable::ReadOwnStreams(CFrameStreamSet& set, LoadState& state) {
  CFigureManager* figures = host_ ? host_->Figures() : nullptr;
  // Turns a stored link into an index in this table; a negative link means none and never reaches
  // the map.
  const auto remap = [&](std::int32_t link) { return link < 0 ? -1 : state.indexMap.Lookup(link); };
  FrameRecordBuffer b;
  // Follows the order of the frame records, which gives each frame the next record in its kind's
  // stream.
  for (std::int32_t at : state.order) {
    CFrameBase& f = *GetFrame(at);
    switch (f.kind_) {
      case CFrameBase::kEmbeddedObject: {
        platform::Stream* s = set.Get(FS::kEmbedFrame);
        if (!s || !ReadDecorationRecords(*s, *f.GetDecoration())) return false;
        break;
      }
      case CFrameBase::kLayoutBox:
      case CFrameBase::kMergeField: {
        platform::Stream* s = set.Get(f.kind_ == CFrameBase::kLayoutBox ? FS::kLayoutBox : FS::kMergeField);
        std::int32_t prev = -1, next = -1;
        if (!s || !ExpectRecord(*s, b, kLinkTag) || !b.ReadInt32(prev) || !b.ReadInt32(next) ||
            !ReadTextLayoutGroup(*s, *f.GetTextLayout()) || !ReadDecorationRecords(*s, *f.GetDecoration())) {
          return false;
        }
        // Still stored indices, translated in the second loop. They replace what the paste hints
        // gave, which served only to tell chain heads apart.
        f.savedPrev = prev;
        f.savedNext = next;
        if (f.kind_ == CFrameBase::kMergeField) {
          std::int32_t merge = 0;
          if (!ExpectRecord(*s, b, kMergeIndexTag) || !b.ReadInt32(merge)) return false;
          static_cast<CMergeFieldFrame&>(f).mergeIndex_ = merge;
        }
        break;
      }
      case CFrameBase::kFigure: {
        platform::Stream* s = set.Get(FS::kFigure);
        if (!s || !ExpectRecord(*s, b, kFigureTag)) return false;
        FigureRecord record;
        if (set.IsExtended()) {
          CompactFigureRecord c;
          if (!b.ReadInt32(c.key) || !b.ReadInt16(c.layer) || !b.ReadInt16(c.page) || !b.ReadInt16(c.index) ||
              !b.ReadByte(c.inUse) || !b.ReadByte(c.marked)) {
            return false;
          }
          record = FromCompact(c);
        } else {
          std::int16_t inUse = 0;
          if (!b.ReadInt32(record.page) || !b.ReadInt32(record.index) || !b.ReadInt16(inUse) || !b.ReadInt32(record.x) ||
              !b.ReadInt32(record.y) || !b.ReadInt32(record.width) || !b.ReadInt32(record.height) ||
              !b.ReadInt32(record.key) || !b.ReadInt32(record.layer) || !b.ReadInt32(record.marked)) {
            return false;
          }
          record.inUse = inUse;
        }
        // A paste moves its figures from layers 0 and 2 to 3 and 4, apart from those the document
        // already has there. Layer 1 keeps its number and gets the new index of its box below.
        if (state.paste && (record.layer == 0 || record.layer == 2)) record.layer = record.layer == 0 ? 3 : 4;
        // A box's figure belongs to the box the paste made; one whose box
        // did not come along would draw into a stranger's.
        if (state.paste && record.inUse != 0 && record.layer == 1) {
          const std::int32_t box = record.key < 0 ? -1 : state.indexMap.Lookup(record.key);
          if (box < 0) return false;
          record.key = box;
        }
        if (figures) {
          const std::int32_t id = figures->AppendRecord(record);
          if (id < 0) return false;
          // The stored number is not reused: the figure takes the id that its record got on being
          // appended.
          static_cast<CFigureFrame&>(f).SetFigureId(id);
        }
        break;
      }
      default: break;
    }
  }
  // Links name stored indices: in the table they name the frames those became.
  for (std::int32_t at : state.order) {
    CFrameBase& f = *GetFrame(at);
    if (!f.IsLinkable()) continue;
    // If stored boxes 3 and 8 entered the table as 20 and 21, the next link 8 of the first becomes
    // 21.
    f.savedPrev = remap(f.savedPrev);
    f.savedNext = remap(f.savedNext);
    if (state.paste) {
      // A paste goes through the setters, while a document load writes the two fields directly.
      f.SetPrevLink(f.savedPrev);
      f.SetNextLink(f.savedNext);
    } else {
      f.prev_ = f.savedPrev;
      f.next_ = f.savedNext;
    }
  }
  return true;
}

int CFrameTable::LoadFrames(CFrameStreamSet& set, std::vector<std::int32_t>* loaded) {
  LoadState state;
  state.paste = set.Mode() == CFrameStreamSet::kPaste;
  ResetForRead();
  SetSaveFormatFlag(set.IsExtended() ? 1 : 0);
  // Taken before the first frame enters, so every pasted frame is raised by the same amount.
  state.stackBase = stackBase_;
  // Marks left from before would make a failed load delete frames it did not bring in.
  ClearTransientFlags(CFrameBase::kLoadedMark);
  if (state.paste) static_cast<void>(state.hints.Read(set.Storage()));  // a fragment without hints keeps its own links
  // This step fills the index map and the frame order that all later ones use, so it has to come
  // first.
  bool ok = set.OpenForRead() && ReadFrameRecords(set, state);
  if (ok && set.IsExtended()) ok = ReadFrameNames(set, state) && ReadHyperlinkFrames(set, state);
  if (ok) ok = ReadOwnStreams(set, state);
  // Comes after the links are set, because only a box without a previous link has a text of its
  // own to load.
  if (ok) ok = LoadBoxTexts(set, state);
  if (ok) ok = LoadFigureData(set, state.indexMap);
  if (ok) {
    for (std::int32_t at : state.order) {
      CFrameBase& f = *GetFrame(at);
      // With a base of 20, the saved positions 1, 2 and 3 become 21, 22 and 23.
      if (state.paste) f.stack_ = f.savedStack + state.stackBase;
      if (auto* embed = dynamic_cast<CEmbedFrame*>(&f)) embed->UpdateLinkFlags();
      // A box keeps its chain's store; the chain's head makes one when it has none.
      if (auto* box = dynamic_cast<CLayoutBoxFrame*>(&f); box && box->GetPrevLink() < 0 && box->textLink_ == -1) {
        ok = ok && box->CreateText();
      }
    }
    // A second pass, because a later box in a chain can only take the head's store once the loop
    // above has made sure that there is one.
    for (std::int32_t at : state.order) {
      if (auto* box = dynamic_cast<CLayoutBoxFrame*>(GetFrame(at)); box && box->GetPrevLink() >= 0) {
        static_cast<void>(box->GetTextLinkId());  // takes the head's store
      }
    }
  }
  if (!ok) {
    // Going from the end downward keeps the indices still to be visited valid even if a deletion
    // shortens the table.
    for (std::int32_t at = FrameCount() - 1; at >= 0; --at) {
      CFrameBase* f = GetFrame(at);
      if (f && (f->transient_ & CFrameBase::kLoadedMark) != 0) static_cast<void>(DeleteFrame(at));  // each loaded frame goes; one that refuses stays
    }
    BindClientItems();
    return 0;
  }
  BindClientItems();
  ClearTransientFlags(CFrameBase::kLoadedMark);
  // The caller's list is filled on success only; after a failure it keeps its old content.
  if (loaded) *loaded = state.order;
  return 1;
}

// ---- figure data ----------------------------------------------------------------------

namespace {
constexpr char16_t kFigureData[] = u"FigureData";
constexpr std::uint32_t kStorageCreateMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kStorageOpenMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;

}  // namespace

int CFrameTable::SaveFigureData(CFrameStreamSet& set) {
  CFigureManager* figures = host_ ? host_->Figures() : nullptr;
  // With nothing to save no storage is made, and LoadFigureData accepts its absence.
  if (!figures || !figures->HasData()) return 1;
  std::shared_ptr<platform::Storage> data;
  if (platform::Failed(set.Storage().CreateStorage(kFigureData, kStorageCreateMode, &data)) || !data) return 0;
  if (set.Mode() == CFrameStreamSet::kDocumentSave) return figures->SaveDocumentData(*data, set.IsExtended());
  // A fragment carries the sets of the chain heads it holds.
  return figures->SaveFragmentData(*data, [&](std::int32_t box) {
    // Three conditions must hold: the box goes into this save, is a layout box and has no previous
    // link. A figure in a later box of a chain was copied to the main data by SaveOwnStreams.
    return IsWritten(set, box) && GetFrameKind(box) == CFrameBase::kLayoutBox && GetPrevLink(box) < 0;
  });
}

bool CFrameTable::LoadFigureData(CFrameStreamSet& set, const CFrameIndexMap& indexMap) {
  CFigureManager* figures = host_ ? host_->Figures() : nullptr;
  std::shared_ptr<platform::Storage> data;
  if (platform::Failed(set.Storage().OpenStorage(kFigureData, kStorageOpenMode, &data)) || !data) return true;
  // Drawings are present but there is nobody to take them, which fails the load instead of losing
  // them silently.
  if (!figures) return false;
  if (set.Mode() == CFrameStreamSet::kPaste) {
    if (figures->LoadFragmentData(*data) != 1) return false;
    // The sets are named by stored box indices; the map leads them to the boxes that the paste
    // made.
    figures->MergePastedDrawingSets(indexMap);
    return true;
  }
  return figures->LoadDocumentData(*data, [this](std::int32_t box) { return GetFrameKind(box) == CFrameBase::kLayoutBox; }) == 1;
}

// ---- the drivers -----------------------------------------------------------------------

namespace {
// Figures a paste left in the fragment memories keep their drawings only
// once they are in the document's own: a save or copy writes the page
// memories, and the next paste reads the fragment memories anew.
bool SettleFigures(CFrameTableHost* host) {
  CFigureManager* figures = host ? host->Figures() : nullptr;
  // Without a figure manager there is nothing to settle, and that counts as success.
  return !figures || figures->SettleWaitingFigures();
}
}  // namespace

int CFrameTable::SaveBoxTexts(CFrameStreamSet& set) {
  if (!host_) return 1;
  std::shared_ptr<platform::Stream> texts, positions;
  bool ok = true;
  for (std::int32_t i = 0; i < FrameCount() && ok; ++i) {
    auto* box = IsWritten(set, i) ? dynamic_cast<CLayoutBoxFrame*>(GetFrame(i)) : nullptr;
    // A chain shares one text, so only its head writes it. A head without a store is passed over
    // too.
    if (!box || box->GetPrevLink() >= 0 || !host_->TextStore(box->textLink_)) continue;
    // The two streams are made at the first text found, so a save without texts leaves none
    // behind.
    if (!texts) {
      ok = platform::Succeeded(CreateStorageStream(set.Storage(), kBoxTextStream, kStreamCreateMode, 1, &texts)) &&
           platform::Succeeded(
               CreateStorageStream(set.Storage(), kBoxPositionStream, kStreamCreateMode, 1, &positions)) &&
           set.Texts().Open(texts.get(), false, CChunkedStream::kWritable) &&
           set.PositionTables().Open(positions.get(), false, CChunkedStream::kWritable);
      if (!ok) break;
    }
    CTextStore* store = host_->TextStoreToWrite(box->textLink_, set.IsExtended());
    // The chunk bears the frame's index in the table, and LoadBoxTexts looks it up by that stored
    // index.
    const auto chunk = static_cast<std::uint32_t>(i);
    ok = store && store->SaveUnits(set.Texts(), chunk) &&
         store->SavePositionTable(set.PositionTables(), chunk, set.IsExtended() ? 6 : 5);
    // Called after a failed save as well, so each store taken for writing is also given back.
    if (store) host_->TextStoreWritten(store, box->textLink_);
  }
  // The earlier result stands last in the condition, so closing is still attempted after a box
  // failed.
  if (texts) ok = set.Texts().Close(true) && set.PositionTables().Close(true) && ok;
  return ok ? 1 : 0;
}

bool CFrameTable::LoadBoxTexts(CFrameStreamSet& set, const LoadState& state) {
  std::shared_ptr<platform::Stream> texts, positions;
  if (!host_ || platform::Failed(StorageOpenStream(set.Storage(), kBoxTextStream, kStreamOpenMode, &texts)) || !texts) {
    return true;
  }
  // Position tables are optional: without them the texts load alone.
  const bool withPositions =
      platform::Succeeded(StorageOpenStream(set.Storage(), kBoxPositionStream, kStreamOpenMode, &positions)) && positions;
  bool ok = set.Texts().Open(texts.get(), true, CChunkedStream::kReadOnly) &&
            (!withPositions || set.PositionTables().Open(positions.get(), true, CChunkedStream::kReadOnly));
  for (const auto& [stored, at] : state.indexMap.Pairs()) {
    auto* box = dynamic_cast<CLayoutBoxFrame*>(GetFrame(at));
    const auto chunk = static_cast<std::uint32_t>(stored);
    // After a failure the remaining boxes are skipped rather than returning at once, so the
    // streams below still get closed.
    if (!ok || !box || box->GetPrevLink() >= 0 || !set.Texts().HasChunk(chunk)) continue;
    std::int16_t number = box->textLink_;
    // Uses the store the box already has, as a pasted chain head does, and makes a new one only at
    // -1. CreateFrameTextStore then puts the new number into the variable.
    CTextStore* store = number != -1 || host_->CreateFrameTextStore(number) ? host_->TextStore(number) : nullptr;
    ok = store && store->LoadFromStream(set.Texts(), chunk) &&
         (!withPositions || !set.PositionTables().HasChunk(chunk) || store->LoadPositionTable(set.PositionTables(), chunk));
    // Kept even when reading the text failed, so that a newly made store still has a box it
    // belongs to.
    if (number != -1) box->textLink_ = number;
  }
  static_cast<void>(set.Texts().Close(false));  // read only: nothing to write back
  if (withPositions) static_cast<void>(set.PositionTables().Close(false));  // read only: nothing to write back
  return ok;
}

int CFrameTable::SaveDocumentFrames(platform::Storage& storage, bool extended) {
  // A save into the file the document came from finds the frames it had then.
  CFrameStreamSet set(storage, CFrameStreamSet::kDocumentSave, extended);
  // Comes before the test for frames: a document whose last frame was deleted must lose its old
  // streams too.
  if (!set.DestroyOld()) return 0;
  if (!HasFrames()) return 1;
  if (!SettleFigures(host_)) return 0;
  SetSaveFormatFlag(extended ? 1 : 0);
  // The whole document is saved, so the stacking positions go out as they are.
  PrepareSave(false);
  int ok = SaveFrameRecords(set);
  if (ok && extended) ok = SaveFrameNames(set) && SaveHyperlinks(set);
  if (ok) ok = SaveBoxTexts(set);
  if (ok) ok = SaveOwnStreams(set);
  // Drawings are saved last, after SaveOwnStreams has noted which layers its figures use.
  return ok && set.IsReady() && SaveFigureData(set) == 1 ? 1 : 0;
}

int CFrameTable::LoadDocumentFrames(platform::Storage& storage, bool extended) {
  ResetFrames();
  // Lives until the function returns and so covers the whole load.
  RecordingPause pause(*this);
  CFrameStreamSet set(storage, CFrameStreamSet::kDocumentLoad, extended);
  // Set only around the reading and cleared whether it succeeds or not.
  loading_ = true;
  const int ok = LoadFrames(set);
  loading_ = false;
  return ok;
}

int CFrameTable::SaveFragment(platform::Storage& storage, bool extended) {
  if (!SettleFigures(host_)) return 0;
  SetSaveFormatFlag(extended ? 1 : 0);
  // Only the selected frames are saved, so they are numbered from 1 in their stacking order.
  PrepareSave(true);
  CFrameStreamSet set(storage, CFrameStreamSet::kFrameSaveMode, extended);
  int ok = SaveFrameRecords(set);
  if (ok && extended) ok = SaveFrameNames(set) && SaveHyperlinks(set);
  // The texts of the boxes are not written here; a caller that wants them calls SaveBoxText on the
  // same storage, as SaveFrameList does.
  if (ok) ok = SaveOwnStreams(set);
  if (!ok || !set.IsReady() || SaveFigureData(set) != 1) return 0;
  std::vector<FramePasteHint> hints;
  try {
    for (std::int32_t i = 0; i < FrameCount(); ++i) {
      if (!IsWritten(set, i)) continue;
      const CFrameBase& f = *GetFrame(i);
      FramePasteHint hint;
      hint.index = i;
      hint.kind = f.kind_;
      hint.placementType = f.attrs_.placementType;
      // Cut at the edge of the selection, just as in the link records, so a hint never names a
      // frame that the fragment lacks.
      hint.prevLink = IsWritten(set, f.GetPrevLink()) ? f.GetPrevLink() : -1;
      hint.nextLink = IsWritten(set, f.GetNextLink()) ? f.GetNextLink() : -1;
      // A frame that has no placement at the moment still gets its hint, with the rectangle left
      // at its initial values.
      if (Placement placed; GetPlacement(i, placed)) {
        hint.left = placed.left;
        hint.top = placed.top;
        hint.right = placed.right;
        hint.bottom = placed.bottom;
      }
      hints.push_back(hint);
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return CFramePasteHints::Write(storage, hints) ? 1 : 0;
}

int CFrameTable::LoadFragment(platform::Storage& storage, bool extended, std::vector<std::int32_t>* pasted) {
  // The paste reads its drawings into the fragment memories anew.
  if (!SettleFigures(host_)) return 0;
  SetSaveFormatFlag(extended ? 1 : 0);
  CFrameStreamSet set(storage, CFrameStreamSet::kPaste, extended);
  return LoadFrames(set, pasted);
}

int CFrameTable::SaveBoxText(platform::Storage& storage, bool extended) {
  CFrameStreamSet set(storage, CFrameStreamSet::kFrameSaveMode, extended);
  // Needs the same selection as SaveFragment, since its chunks are numbered by the frames' indices
  // in the table.
  return SaveBoxTexts(set);
}

int CFrameTable::SaveFrameList(const std::vector<std::int32_t>& frames, platform::Storage& storage, bool extended,
                               std::uint32_t& modes, bool withTexts) {
  modes = 0;
  // SaveFragment works on the selected frames, so the marks are borrowed for the list: they are
  // noted and cleared, set for the listed frames, and put back at the end. This is done on the
  // frames directly, not through CFrameSelection.
  std::vector<std::int32_t> wasSelected;
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    CFrameBase* f = GetFrame(i);
    if (!f || !f->IsSelected()) continue;
    wasSelected.push_back(i);
    f->Deselect();
  }
  for (const std::int32_t i : frames) {
    if (CFrameBase* f = GetFrame(i)) {
      f->Select();
      // One bit for each placement type met: types 0 and 2 together give 5. The range check
      // matters because shifting a 32-bit value by 32 or more, or by a negative count, is
      // undefined.
      if (f->attrs_.placementType >= 0 && f->attrs_.placementType < 32) modes |= 1u << f->attrs_.placementType;
    }
  }
  // The result is kept in a variable instead of being returned here, so the selection is restored
  // after a failed save as well.
  const int ok = SaveFragment(storage, extended) == 1 && (!withTexts || SaveBoxText(storage, extended) == 1) ? 1 : 0;
  for (std::int32_t i = 0; i < FrameCount(); ++i) {
    if (CFrameBase* f = GetFrame(i)) f->Deselect();
  }
  for (const std::int32_t i : wasSelected) GetFrame(i)->Select();
  return ok;
}

}  // namespace mavo::ovmavo
