/*
 * Saves and loads the view and edit style streams: a four-byte header, then blocks that each start
 * with a two-byte id and a four-byte content length. WriteStyleStream gathers blocks from the
 * host's tables and the document's state, then appends the blocks kept from the last read.
 * ReadStyleStream walks the stream by those lengths and hands each block to its owner, or keeps or
 * passes over it. The walk never relies on where an owner left the stream, so the length in a
 * block's head must be exact. ReadViewStyles and ReadEditStyles empty the matching kept list
 * first, because reading only appends to it.
 */
#include "editor-control/docfile/style_block_streams.h"

#include "editor-control/model/model_parts.h"

#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/model/model_parts.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"

#include <array>
#include <memory>
#include <new>

namespace mavo::ovmavo {
namespace {

using platform::SeekOrigin;
using platform::Storage;
using platform::Stream;

constexpr std::size_t kViewStylesEntry = 2;
constexpr std::size_t kEditStylesEntry = 3;
constexpr std::uint16_t kStreamFormat = 1;
// The kind words in the stream run opposite to the kind arguments: view styles are 2 here but
// kStyleStreamView is 1, and edit styles are 1 here but kStyleStreamEdit is 2. The two sets must
// not be interchanged.
constexpr std::uint16_t kViewStreamKind = 2;
constexpr std::uint16_t kEditStreamKind = 1;
constexpr std::uint32_t kHeadBytes = 6;
// Closes the tagged records inside a block; it is followed by a zero length, so the end record
// takes four bytes.
constexpr std::uint16_t kEndTag = 0xFFFF;

// Block ids.
constexpr std::uint16_t kViewStyleBlock = 0x1000;
constexpr std::uint16_t kViewFormatBlock = 0x1001;
constexpr std::uint16_t kViewSettingsBlock = 0x1002;
constexpr std::uint16_t kCaretBlock = 0x2000;
constexpr std::uint16_t kPageRefFormatBlock = CPageRefLinkTable::kFormatBlockId;
constexpr std::uint16_t kNumberingFormatsBlock = 0x2001;
constexpr std::uint16_t kFootnoteSettingsBlock = 0x2002;
constexpr std::uint16_t kNeverWrittenBlock = 0x2004;
constexpr std::uint16_t kStateBlock = 0x2005;
constexpr std::uint16_t kFormatWordBlock = 0x2006;
constexpr std::uint16_t kAutoLayoutBlock = 0x2007;
// Covers the record's tag and length (4), the five 32-bit values (20) and the end record (4); the
// six-byte block head is not counted.
constexpr std::uint32_t kCaretBlockLength = 28;
constexpr std::uint16_t kCaretRecordLength = 20;

constexpr std::uint32_t kModeImport = 3;
constexpr std::uint32_t kModeFragment = 8;
constexpr int kPreviousRelease = 5;

std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>((p[0] << 8) | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

const char* StreamNameOf(int kind) {
  // Every kind but the edit one maps to the view entry, so style files and imports read the view
  // styles stream.
  return kDocStreamTable[kind == kStyleStreamEdit ? kEditStylesEntry : kViewStylesEntry].name;
}

// Reads exactly n bytes at the stream's position: 1, 0 when the stream ended
// first, -2 on a read error.
int ReadExact(Stream& stream, void* out, std::uint32_t n) {
  std::uint32_t got = 0;
  if (platform::Failed(stream.Read(out, n, &got))) return kDocReadError;
  // A partial read and an immediate end of stream both give 0; callers cannot tell them apart.
  return got == n ? 1 : 0;
}

// ---- Writing ---------------------------------------------------------------

void WriteBlockHead(CStreamBuffer& out, std::uint16_t id, std::uint32_t length) {
  out.WriteUInt16(id);
  out.WriteUInt32(length);
}

// A block of one tagged value and the end record.
void WriteValueBlock(CStreamBuffer& out, std::uint16_t id, std::uint16_t valueLength, std::uint32_t value) {
  // A two-byte value gives a length of 4 + 2 + 4 = 10, a four-byte one 12. Only these two sizes
  // are valid, since any valueLength but 2 writes four bytes.
  WriteBlockHead(out, id, 4u + valueLength + 4u);
  out.WriteUInt16(0);
  out.WriteUInt16(valueLength);
  if (valueLength == 2) {
    out.WriteUInt16(static_cast<std::uint16_t>(value));
  } else {
    out.WriteUInt32(value);
  }
  out.WriteUInt16(kEndTag);
  out.WriteUInt16(0);
}

int WriteViewBlocks(CStreamBuffer& out, int type, std::uint32_t flags, StyleStreamHost& host) {
  CStyleTable* styles = host.StyleTableForStreams();
  // Without a style table the stream is still valid: it holds the header and any kept blocks.
  if (!styles) return kDocOk;
  std::size_t length = 0;
  int result = kDocOk;
  auto derived = std::make_unique<DocumentPageStyleRecord>();
  // Only a fragment save asks the host for page settings; when the host has none, the table saves
  // its own page style as in a full save.
  if ((flags & kDocModeMask) == kModeFragment && host.FragmentPageSettings(*derived)) {
    result = styles->SaveViewStyleBlock(out, length, type, *derived);
  } else {
    result = styles->SaveViewStyleBlock(out, length, type);
  }
  if (result == kDocOk && styles->IsViewFormatChanged()) result = styles->SaveViewFormatBlock(out, length, type);
  // Leaves both on an earlier failure and when there are no view settings worth writing.
  if (result != kDocOk || !host.ViewSettingsChanged()) return result;
  std::vector<std::uint8_t> content;
  const int saved = host.SaveViewSettings(content, type, static_cast<int>(flags & kDocModeMask));
  if (saved == kDocNoMemory) return kDocNoMemory;
  // Anything but 1 fails the save, including the 0 of the default SaveViewSettings. A host that
  // reports changed settings must therefore also override the save.
  if (saved != 1) return kDocWriteError;
  // The settings are collected in a vector first because their length has to be written ahead of
  // them.
  WriteBlockHead(out, kViewSettingsBlock, static_cast<std::uint32_t>(content.size()));
  for (std::uint8_t b : content) out.WriteByte(b);
  return kDocOk;
}

int WriteEditBlocks(CStreamBuffer& out, int type, std::uint32_t flags, StyleStreamHost& host,
                    const StyleStreamState& state) {
  CaretLocationRecord at;
  // A fragment carries no caret. The order of the fields below is fixed by ReadCaretBlock, which
  // picks them by offset: page at 4, unit at 8, column at 12, line at 16 and text part at 20.
  if ((flags & kDocModeMask) != kModeFragment && host.GetCaretLocation(at)) {
    WriteBlockHead(out, kCaretBlock, kCaretBlockLength);
    out.WriteUInt16(0);
    out.WriteUInt16(kCaretRecordLength);
    out.WriteInt32(at.page);
    out.WriteInt32(at.unit);
    out.WriteInt32(at.column);
    out.WriteInt32(at.line);
    out.WriteUInt32(at.textPart);
    out.WriteUInt16(kEndTag);
    out.WriteUInt16(0);
  }
  // Passing false keeps a save from creating tables; a document without one simply gets no such
  // block. The three owners below deliver complete blocks, head included, so no WriteBlockHead is
  // called for them. An owner that left out its head would put the reader out of step with every
  // later block.
  if (ModelNumberingLinks* numbering = host.NumberingLinksForStreams(false)) {
    std::vector<std::uint8_t> block;
    if (numbering->WriteFormatsBlock(block, static_cast<int>(flags & kDocModeMask), type) != 1) return kDocWriteError;
    for (std::uint8_t b : block) out.WriteByte(b);
  }
  if (ModelFootnoteLinks* footnotes = host.FootnoteLinksForStreams(false)) {
    std::vector<std::uint8_t> block;
    if (footnotes->WriteSettingsBlock(block) != 1) return kDocWriteError;
    for (std::uint8_t b : block) out.WriteByte(b);
  }
  if (const CPageRefLinkTable* pageRefs = host.PageRefLinksForStreams(false)) {
    std::vector<std::uint8_t> block;
    std::size_t length = 0;
    if (pageRefs->SaveFormat(block, length) != 1) return kDocWriteError;
    for (std::uint8_t b : block) out.WriteByte(b);
  }
  // Only the low half of the state word is stored, though in a four-byte field; ReadStateBlock
  // puts it back without touching the high half.
  WriteValueBlock(out, kStateBlock, 4, host.DocumentStateWord() & 0xFFFF);
  // Writes the constant, not the word that the last read stored in state.
  WriteValueBlock(out, kFormatWordBlock, 2, kDocumentFormatWord);
  // The reader passes over this block for version 5 as well, so both sides must keep the same
  // condition.
  if (type != kPreviousRelease) {
    WriteValueBlock(out, kAutoLayoutBlock, 4, static_cast<std::uint32_t>(state.AutoLayoutValue()));
  }
  return kDocOk;
}

// ---- Reading ---------------------------------------------------------------

// The sub-records of block 0x2005: tag 0 carries the state value.
int ReadStateBlock(const std::vector<std::uint8_t>& content, StyleStreamHost& host) {
  std::size_t pos = 0;
  while (true) {
    // pos never exceeds the content size, so the subtraction cannot wrap. Content that runs out
    // before an end record is refused. For the 12 bytes that the save writes, pos goes from 0 to
    // 4, past the value to 8, and the end tag found there finishes the walk.
    if (content.size() - pos < 4) return kDocUnsupported;
    const std::uint16_t tag = Be16(&content[pos]);
    const std::uint16_t length = Be16(&content[pos + 2]);
    pos += 4;
    if (tag == kEndTag) return kDocOk;
    if (content.size() - pos < length) return kDocUnsupported;
    // Other tags, and a tag 0 with fewer than four bytes, are stepped over by their length.
    if (tag == 0 && length >= 4) {
      const std::uint32_t value = Be32(&content[pos]);
      // With a present word of 0x00120003 and a stored value of 5 the result is 0x00120005.
      host.SetDocumentStateWord((host.DocumentStateWord() & 0xFFFF0000u) | (value & 0xFFFF));
    }
    pos += length;
  }
}

// Tag, length, the value, then the end record; short -> -2.
int ReadValueBlock(const std::vector<std::uint8_t>& content, std::uint16_t valueLength, std::uint32_t& value) {
  // Requires room for the end record too, so a two-byte value needs 10 bytes of content. The value
  // is then taken by position, just after its tag and length.
  if (content.size() < 4u + valueLength + 4u) return kDocReadError;
  value = valueLength == 2 ? Be16(&content[4]) : Be32(&content[4]);
  return kDocOk;
}

int ReadCaretBlock(const std::vector<std::uint8_t>& content, StyleStreamHost& host) {
  // 24 bytes are enough: the end record that the save adds is not required here.
  if (content.size() < 4u + kCaretRecordLength) return kDocUnsupported;
  CaretLocationRecord at;
  at.page = static_cast<std::int32_t>(Be32(&content[4]));
  at.unit = static_cast<std::int32_t>(Be32(&content[8]));
  at.column = static_cast<std::int32_t>(Be32(&content[12]));
  at.line = static_cast<std::int32_t>(Be32(&content[16]));
  at.textPart = static_cast<std::uint16_t>(Be32(&content[20]) & 0xFFFF);
  host.KeepCaretReturnPosition(at);
  return kDocOk;
}

// Fetches block content from a stream it only borrows, checked against the size given at
// construction. Both methods take the offset of the block's head, move the stream position and
// replace what out held.
class BlockReader {
 public:
  BlockReader(Stream& stream, std::uint64_t size) : stream_(stream), size_(size) {}

  // The content of the block at its start; -2 when it runs past the stream.
  int Content(std::uint64_t start, std::uint32_t length, std::vector<std::uint8_t>& out) {
    // The check comes before the resize, so a damaged length fails here instead of causing a huge
    // allocation. The sum is 64-bit and cannot wrap at 4 GB. With start 4 and length 10 the stream
    // must hold at least 20 bytes.
    if (start + kHeadBytes + length > size_) return kDocReadError;
    out.resize(length);
    if (platform::Failed(stream_.Seek(static_cast<std::int64_t>(start + kHeadBytes), SeekOrigin::Set))) {
      return kDocReadError;
    }
    // An empty block succeeds without a read and leaves out empty.
    return length == 0 || ReadExact(stream_, out.data(), length) == 1 ? kDocOk : kDocReadError;
  }
  // The whole block as it stands in the stream.
  int Whole(std::uint64_t start, std::uint32_t length, std::vector<std::uint8_t>& out) {
    if (start + kHeadBytes + length > size_) return kDocReadError;
    // The head is included because WriteStyleStream writes kept blocks back byte for byte, without
    // adding one.
    out.resize(kHeadBytes + static_cast<std::size_t>(length));
    if (platform::Failed(stream_.Seek(static_cast<std::int64_t>(start), SeekOrigin::Set))) return kDocReadError;
    return ReadExact(stream_, out.data(), static_cast<std::uint32_t>(out.size())) == 1 ? kDocOk : kDocReadError;
  }

 private:
  Stream& stream_;
  std::uint64_t size_;
};

int ReadViewBlock(Stream& stream, std::uint64_t start, std::uint16_t id, std::uint32_t length, int version,
                  int kind, StyleStreamHost& host) {
  CStyleTable* styles = host.StyleTableForStreams();
  // The import pass merges through the style table's import reader, which
  // this table does not have: the block is passed over.
  if (!styles || kind == kStyleStreamImport) return kDocOk;
  if (platform::Failed(stream.Seek(static_cast<std::int64_t>(start + kHeadBytes), SeekOrigin::Set))) {
    return kDocReadError;
  }
  // The table reads directly from the stream, placed just past the block head. What it reports as
  // consumed is not used, since the caller advances by the block's length.
  CStreamReader in(&stream);
  std::size_t consumed = 0;
  if (id == kViewStyleBlock) {
    // The reset must come before the load, or it would discard what was just read. It happens only
    // when the block is present, so a stream without one leaves the current style as it is.
    styles->ResetViewStyle();
    return styles->LoadViewStyleBlock(in, length, consumed, version);
  }
  styles->ResetViewFormat();
  return styles->LoadViewFormatBlock(in, length, consumed);
}

}  // namespace

// Only view and edit styles have a kept list; the style file and import kinds are refused.
int StyleStreamState::EmptyKeptBlocks(int kind) {
  if (kind == kStyleStreamView) {
    view_.clear();
  } else if (kind == kStyleStreamEdit) {
    edit_.clear();
  } else {
    return kDocBadKind;
  }
  return kDocOk;
}

const std::vector<std::vector<std::uint8_t>>& StyleStreamState::KeptBlocks(int kind) const {
  // Any kind but edit falls to the view list. The result refers to the live list, which KeepBlock
  // and EmptyKeptBlocks change.
  return kind == kStyleStreamEdit ? edit_ : view_;
}

void StyleStreamState::KeepBlock(int kind, std::vector<std::uint8_t> block) {
  (kind == kStyleStreamEdit ? edit_ : view_).push_back(std::move(block));
}

int WriteStyleStream(Storage& storage, int type, std::uint32_t flags, int kind, StyleStreamHost& host,
                     StyleStreamState& state) {
  // The style file and import kinds exist for reading only.
  if (kind != kStyleStreamView && kind != kStyleStreamEdit) return kDocBadKind;
  const char* name = StreamNameOf(kind);
  StreamPtr stream;
  if (platform::Failed(host.CreateStyleStream(storage, name, &stream)) || !stream) return kDocCannotCreate;
  int result = kDocOk;
  try {
    // The writer lives inside the try block, so it is gone before the stream is released in the
    // failure path below.
    CStreamWriter out(stream.get());
    out.WriteUInt16(kStreamFormat);
    out.WriteUInt16(kind == kStyleStreamView ? kViewStreamKind : kEditStreamKind);
    if (kind == kStyleStreamView) {
      result = WriteViewBlocks(out, type, flags, host);
    } else {
      result = WriteEditBlocks(out, type, flags, host, state);
    }
    // Blocks this program does not read go back as they came, after the known ones.
    for (const std::vector<std::uint8_t>& block : state.KeptBlocks(kind)) {
      // Kept blocks are added only after the known ones succeeded, since a failed stream is
      // removed anyway.
      if (result != kDocOk) break;
      for (std::uint8_t b : block) out.WriteByte(b);
    }
    // Reached only on success; a failed save skips the explicit flush.
    if (result == kDocOk) out.FlushAndDetach();
  } catch (const StreamFileError&) {
    result = kDocWriteError;
  } catch (const std::bad_alloc&) {
    result = kDocNoMemory;
  }
  if (result != kDocOk) {
    // The stream is released first so that this function no longer holds it open when its element
    // is destroyed.
    stream.reset();
    static_cast<void>(StorageDestroyElement(storage, name));  // a half-written stream goes; the failure stands
  }
  return result;
}

int ReadStyleStream(Storage& storage, int version, std::uint32_t flags, int kind, StyleStreamHost& host,
                    StyleStreamState& state) {
  if (kind < kStyleStreamView || kind > kStyleStreamImport) return kDocBadKind;
  StreamPtr stream;
  const HRESULT hr = StorageOpenStream(storage, StreamNameOf(kind), kStreamOpenMode, &stream);
  // A document without this stream is not an error: the read succeeds and the blocks' owners are
  // not called.
  if (hr == platform::STG_E_FILENOTFOUND) return kDocOk;
  if (platform::Failed(hr) || !stream) return kDocCannotOpen;
  platform::ElementStat stat;
  if (platform::Failed(stream->Stat(&stat))) return kDocReadError;
  std::array<std::uint8_t, kHeadBytes> head{};
  if (ReadExact(*stream, head.data(), 4) != 1) return kDocReadError;
  // Format words 0 and 1 are accepted. The kind word in the next two bytes is read but not
  // compared with kind.
  if (Be16(head.data()) >= 2) return kDocBadHeader;
  const bool importMode = (flags & kDocModeMask) == kModeImport;
  // Reading a style file or importing must not add foreign blocks to the document's kept lists,
  // which the next save would write out.
  const bool keepsUnknown = (kind == kStyleStreamView || kind == kStyleStreamEdit) && !importMode;
  BlockReader blocks(*stream, stat.size);
  std::uint64_t start = 4;
  try {
    while (true) {
      // Sought anew for each block because the handlers leave the stream at different positions.
      if (platform::Failed(stream->Seek(static_cast<std::int64_t>(start), SeekOrigin::Set))) return kDocReadError;
      const int got = ReadExact(*stream, head.data(), kHeadBytes);
      // The normal way out: no complete six-byte head is left.
      if (got == 0) return kDocOk;
      if (got != 1) return got;
      const std::uint16_t id = Be16(head.data());
      const std::uint32_t length = Be32(head.data() + 2);
      std::vector<std::uint8_t> content;
      int result = kDocOk;
      // A case that breaks with result still kDocOk passes its block over; start moves on by the
      // length all the same.
      switch (id) {
        case kViewStyleBlock:
        case kViewFormatBlock:
          if (id == kViewFormatBlock && kind == kStyleStreamImport) break;
          result = ReadViewBlock(*stream, start, id, length, version, kind, host);
          break;
        case kViewSettingsBlock: {
          if (kind != kStyleStreamView || importMode) break;
          result = blocks.Content(start, length, content);
          if (result != kDocOk) break;
          const int read = host.LoadViewSettings(content, version);
          // Content now receives the block again with its head. The guard above already limits
          // this case to a normal view read, so keepsUnknown needs no test.
          if (read == 0 && blocks.Whole(start, length, content) == kDocOk) {
            state.KeepBlock(kind, std::move(content));
          } else if (read < 0) {
            result = read == kDocNoMemory ? kDocNoMemory : kDocReadError;
          }
          break;
        }
        case kCaretBlock:
          if (importMode) break;
          result = blocks.Content(start, length, content);
          if (result == kDocOk) result = ReadCaretBlock(content, host);
          // Any failure here, even a block running past the stream's end, is reported as
          // kDocUnsupported and not as a read error.
          if (result != kDocOk) result = kDocUnsupported;
          break;
        case kPageRefFormatBlock: {
          if (kind != kStyleStreamEdit) break;
          // The block needs an owner, so the table is created if missing; a null answer is treated
          // as lack of memory.
          CPageRefLinkTable* pageRefs = host.PageRefLinksForStreams(true);
          if (!pageRefs) return kDocNoMemory;
          result = blocks.Content(start, length, content);
          if (result == kDocOk && pageRefs->LoadFormat(content, static_cast<int>(flags & kDocModeMask)) != 1) {
            result = kDocReadError;
          }
          break;
        }
        case kNumberingFormatsBlock: {
          if (kind != kStyleStreamEdit) break;
          ModelNumberingLinks* numbering = host.NumberingLinksForStreams(true);
          if (!numbering) return kDocNoMemory;
          result = blocks.Content(start, length, content);
          if (result != kDocOk) break;
          const int read = numbering->ReadFormatsBlock(content, static_cast<int>(flags & kDocModeMask));
          // Import mode does get this far, so keepsUnknown decides whether a block that the table
          // leaves unread is stored.
          if (read == 0 && keepsUnknown && blocks.Whole(start, length, content) == kDocOk) {
            state.KeepBlock(kind, std::move(content));
          } else if (read < 0) {
            result = kDocReadError;
          }
          break;
        }
        case kFootnoteSettingsBlock: {
          if (kind != kStyleStreamEdit) break;
          ModelFootnoteLinks* footnotes = host.FootnoteLinksForStreams(true);
          if (!footnotes) return kDocNoMemory;
          result = blocks.Content(start, length, content);
          // Unlike the numbering table, an answer of 0 is a failure here and the block is not
          // kept.
          if (result == kDocOk &&
              footnotes->ReadSettingsBlock(content, static_cast<int>(flags & kDocModeMask)) != 1) {
            result = kDocReadError;
          }
          break;
        }
        case kNeverWrittenBlock:
          // No owner reads it: passed over by its length.
          break;
        case kStateBlock:
          // An import leaves the state word of the receiving document alone.
          if (importMode) break;
          result = blocks.Content(start, length, content);
          if (result == kDocOk) result = ReadStateBlock(content, host);
          break;
        case kFormatWordBlock: {
          std::uint32_t word = 0;
          result = blocks.Content(start, length, content);
          if (result == kDocOk) result = ReadValueBlock(content, 2, word);
          if (result == kDocOk) state.SetFormatWord(static_cast<std::uint16_t>(word));
          break;
        }
        case kAutoLayoutBlock: {
          if (version == kPreviousRelease) break;
          std::uint32_t value = 0;
          result = blocks.Content(start, length, content);
          if (result == kDocOk) result = ReadValueBlock(content, 4, value);
          if (result == kDocOk) state.SetAutoLayoutValue(static_cast<std::int32_t>(value));
          break;
        }
        default:
          // Every other block, the pane's view settings and the link tables'
          // settings among them until their owners read them, is kept whole.
          if (keepsUnknown && blocks.Whole(start, length, content) == kDocOk) state.KeepBlock(kind, std::move(content));
          break;
      }
      if (result != kDocOk) return result;
      // Whatever an owner read, the next block starts after this one's length.
      start += kHeadBytes + static_cast<std::uint64_t>(length);
    }
  } catch (const StreamFileError&) {
    return kDocReadError;
  } catch (const std::bad_alloc&) {
    return kDocNoMemory;
  }
}

int ReadViewStyles(Storage& storage, int version, std::uint32_t flags, StyleStreamHost& host,
                   StyleStreamState& state) {
  // Emptied before the stream is opened, so a document that lacks the stream does not inherit the
  // blocks of the one before. BeginViewSettingsLoad is called ahead of the read for the same
  // reason.
  if (const int emptied = state.EmptyKeptBlocks(kStyleStreamView); emptied != kDocOk) return emptied;
  host.BeginViewSettingsLoad();
  return ReadStyleStream(storage, version, flags, kStyleStreamView, host, state);
}

int ReadEditStyles(Storage& storage, int version, std::uint32_t flags, StyleStreamHost& host,
                   StyleStreamState& state) {
  // Without this, reading again would append the same blocks a second time and the next save would
  // write them twice.
  if (const int emptied = state.EmptyKeptBlocks(kStyleStreamEdit); emptied != kDocOk) return emptied;
  return ReadStyleStream(storage, version, flags, kStyleStreamEdit, host, state);
}

}  // namespace mavo::ovmavo
