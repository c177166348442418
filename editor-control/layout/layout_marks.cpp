// The layout cache kept in the document file: where each main-text line
// starts, the papers and pages, and the metrics of each page's first and
// last line, so that a late page of a long document comes back without
// composing everything before it.

#include <algorithm>
#include <array>
#include <new>
#include <string_view>
#include <vector>

#include "editor-control/common/checked_math.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/streams/stream_error.h"
#include "editor-control/textstore/streams/stream_reader.h"
#include "editor-control/textstore/streams/stream_writer.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_owner.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

constexpr std::string_view kLineMark = "LineMark";
constexpr std::string_view kPaperMark = "PaperMark";
constexpr std::string_view kPageMark = "PageMark";
constexpr std::int16_t kLineMarkVersion = 2050;
constexpr int kMaxReplayPasses = 4096;
constexpr std::uint32_t kWriteMode = 0x1011;
constexpr std::uint32_t kReadMode = 16;
constexpr std::int32_t kPaperRecordSize = 12;
constexpr std::int32_t kPageHeaderSize = 16;
constexpr std::uint32_t kLineRecordBytes = 4;
constexpr std::uint32_t kPaperRecordBytes = 8;
constexpr std::uint32_t kPageRecordBytes = 16;
constexpr std::uint32_t kMetricsBytes = 28;
constexpr std::int16_t kGroupBits = 0xE;
constexpr std::int16_t kGroupOptionBit = 0x8;
constexpr std::uint32_t kNotCached = CLayoutLine::kDraftHidden;

// The 16-bit metrics of a line, in the order they are kept.
std::array<std::int32_t, 10> ShortMetrics(const CLayoutLine& l) {
  return {l.height, l.draftHeight, l.gap, l.SpaceBefore(), l.SpaceAfter(), l.ascent, l.alignedHeight, l.charSize,
          static_cast<std::int32_t>(l.SpacingMode()), l.SpacingValue()};
}

// False when a 16-bit metric would not read back as written.
bool WriteMetrics(CStreamWriter& w, const CLayoutLine& l) {
  const auto shorts = ShortMetrics(l);
  for (std::int32_t v : shorts) {
    if (v < 0 || v > 0x7FFF) return false;
  }
  w.WriteInt32(l.top);
  w.WriteInt16(static_cast<std::int16_t>(shorts[0]));
  w.WriteInt32(l.draftPosition);
  for (std::size_t i = 1; i < shorts.size(); ++i) w.WriteInt16(static_cast<std::int16_t>(shorts[i]));
  return true;
}

void ReadMetrics(CStreamReader& r, CLayoutLine& l) {
  l.top = r.ReadInt32();
  l.height = r.ReadUInt16();
  l.draftPosition = r.ReadInt32();
  l.draftHeight = r.ReadUInt16();
  l.gap = r.ReadUInt16();
  l.SetSpaceBefore(r.ReadUInt16());
  l.SetSpaceAfter(r.ReadUInt16());
  l.ascent = r.ReadUInt16();
  l.alignedHeight = r.ReadUInt16();
  l.charSize = r.ReadUInt16();
  l.SetSpacingMode(r.ReadUInt16());
  l.SetSpacingValue(r.ReadUInt16());
}

// A stream step whose reader or writer gave up answers 0.
template <class Step>
int Guarded(CALayoutManager& manager, Step step, platform::Stream& stream) {
  try {
    return (manager.*step)(stream);
  } catch (const StreamFileError&) {
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

// The count must fit in what is left of the stream.
bool Holds(const CStreamReader& r, std::int32_t count, std::uint32_t recordBytes) {
  return count >= 0 && static_cast<std::uint64_t>(count) * recordBytes <= r.Remaining();
}

// The paper and page streams open alike: a count, a size word that is not
// trusted, and the frontier, which must name one of the records that follow.
bool ReadMarkHeader(CStreamReader& r, std::uint32_t recordBytes, std::int32_t& count, std::int32_t& frontier) {
  count = r.ReadInt32();
  static_cast<void>(r.ReadInt32());  // the size word is not trusted
  frontier = r.ReadInt32();
  return count >= 1 && Holds(r, count, recordBytes) && frontier >= 0 && frontier < count;
}

}  // namespace

// --- writing ---------------------------------------------------------------------------------------------

int CALayoutManager::WriteLineMarks(platform::Stream& stream) {
  CLineComposer* composer = mainFlow_ ? mainFlow_->GetComposer() : nullptr;
  if (!composer) return 0;
  const std::int32_t p = std::max(mainFlow_->GetLastPlacedLine(), -1);
  const std::int32_t e = mainFlow_->GetLastLineIndex();
  if (p > e) return 0;
  const std::int32_t n = p + 1 + std::min(2, e - p);
  CStreamWriter w(&stream);
  w.WriteInt16(kLineMarkVersion);
  w.WriteInt32(n);
  w.WriteInt32(p);
  for (std::int32_t i = 0; i < n; ++i) {
    const CLayoutLine* l = mainFlow_->GetLine(i);
    const CLayoutLine* next = mainFlow_->GetLine(i + 1);
    if (!l || (l->flags & kNotCached)) return 0;
    const std::int32_t start = l->StartPosition();
    // A record after the placed lines may not be composed yet: it ends where the next one starts.
    const std::int32_t end = l->endPosition >= start ? l->endPosition : next ? std::max(next->StartPosition(), start) : start;
    const std::int32_t count = end - start;
    if (count < 0 || count > 0xFFFF) return 0;
    w.WriteUInt16(static_cast<std::uint16_t>(count));
    w.WriteUInt16(static_cast<std::uint16_t>(l->flags & 0xFFFF));
  }
  w.Flush();
  return 1;
}

int CALayoutManager::WritePaperMarks(platform::Stream& stream) {
  const std::int32_t n = frontierPaper_ + 1;
  if (n > PaperCount()) return 0;
  CStreamWriter w(&stream);
  w.WriteInt32(n);
  w.WriteInt32(kPaperRecordSize);
  w.WriteInt32(frontierPaper_);
  for (std::int32_t i = 0; i < n; ++i) {
    LayoutPaper* r = GetPaper(i);
    std::int16_t flags = static_cast<std::int16_t>(r->flags & ~kGroupBits);
    flags = static_cast<std::int16_t>(flags | ((r->groupState & 3) << 1));
    if (r->groupOption) flags = static_cast<std::int16_t>(flags | kGroupOptionBit);
    r->flags = flags;
    w.WriteInt32(r->firstPage);
    w.WriteInt16(r->pageCount);
    w.WriteInt16(flags);
  }
  w.Flush();
  return 1;
}

int CALayoutManager::WritePageMarks(platform::Stream& stream) {
  // The frontier paper's pages may not all be made yet: only records that exist go out.
  const std::int32_t n = std::min(frontierPage_ + GetPaperPageCount(frontierPaper_), PageCount());
  CStreamWriter w(&stream);
  w.WriteInt32(n);
  w.WriteInt32(kPageHeaderSize);
  w.WriteInt32(frontierPage_);
  for (std::int32_t i = 0; i < n; ++i) {
    const LayoutPage* r = GetPage(i);
    const bool built = r->HasAreas() && r->IsBodyPage();
    const std::int32_t first = built ? GetFirstLineOfPage(i) : r->firstLine;
    const std::int32_t last = built ? GetLastLineOfPage(i) : r->lastLine;
    w.WriteInt32(r->paper);
    w.WriteInt16(r->flags);
    w.WriteByte(r->styleNumber);
    w.WriteByte(r->columnsMinusOne);
    w.WriteInt32(first);
    w.WriteInt32(last);
    const CLayoutLine* firstLine = mainFlow_ ? mainFlow_->GetLine(first) : nullptr;
    if (!firstLine) continue;
    if (!WriteMetrics(w, *firstLine)) return 0;
    const CLayoutLine* lastLine = mainFlow_->GetLine(last);
    if (lastLine && !WriteMetrics(w, *lastLine)) return 0;
  }
  w.Flush();
  return 1;
}

int CALayoutManager::SaveLayoutMarks(platform::Storage& storage) {
  TextStoreOwner* control = model_ ? model_->GetControl() : nullptr;
  int result = 1;
  // Notes and linked frames are laid out in ways the cache does not keep.
  if (notes_ && notes_->NoteCount() > 0) result = 0;
  if (frames_ && frames_->HasLinkedFrames()) result = 0;
  using Writer = int (CALayoutManager::*)(platform::Stream&);
  const std::pair<std::string_view, Writer> streams[] = {{kLineMark, &CALayoutManager::WriteLineMarks},
                                                         {kPaperMark, &CALayoutManager::WritePaperMarks},
                                                         {kPageMark, &CALayoutManager::WritePageMarks}};
  for (const auto& [name, write] : streams) {
    if (result == 0) break;
    // Made anew each time: a shorter cache must not keep the tail of an older one.
    StreamPtr stream;
    const HRESULT hr = control ? control->CreateDocumentStream(storage, name, kWriteMode, 1, &stream)
                               : CreateStorageStream(storage, name, kWriteMode, 1, &stream);
    if (hr < 0 || !stream) {
      result = 0;
      break;
    }
    result = Guarded(*this, write, *stream);
  }
  if (result == 0) {
    // No partial or outdated cache may stay in the file.
    for (std::string_view name : {kPaperMark, kPageMark, kLineMark}) {
      static_cast<void>(RemoveOldStream(storage, name));  // a stream that cannot go is read as a damaged cache and dropped
    }
  }
  return result;
}

// --- reading ---------------------------------------------------------------------------------------------

int CALayoutManager::ReadLineMarks(platform::Stream& stream) {
  CStreamReader r(&stream);
  if (r.ReadInt16() != kLineMarkVersion) return 0;
  const std::int32_t n = r.ReadInt32();
  const std::int32_t p = r.ReadInt32();
  if (n < 1 || !Holds(r, n, kLineRecordBytes) || p < -1 || p >= n) return 0;
  CTextStore* main = nullptr;
  CTextStoreTable* stores = model_ ? model_->GetTextStoreTable() : nullptr;
  if (!stores || !stores->FindStore(CTextStoreTable::kMainText, main) || !main) return 0;
  if (!mainFlow_) mainFlow_ = CreateFlow(CTextFlow::kLargeLines);
  CLineComposer* composer = mainFlow_ ? mainFlow_->GetComposer() : nullptr;
  if (!composer) return 0;
  composer->ResetLines();
  while (composer->GetLineCount() < n) {
    if (!composer->AppendLine()) return 0;
  }
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t count = r.ReadUInt16();
    const std::uint32_t flags = r.ReadUInt16();
    CLayoutLine* l = composer->GetLine(i);
    const std::int32_t end = position + count;
    // Lines past the text would send the composer outside it.
    if (end > main->Count()) return 0;
    l->SetStartPosition(position);
    l->endPosition = end;
    l->flags = flags | (i <= p ? CLayoutLine::kStale : 0);
    l->state = CLayoutLine::kToCompose;
    position = end;
  }
  composer->SetLastPlacedLine(p);
  return 1;
}

int CALayoutManager::ReadPaperMarks(platform::Stream& stream) {
  CStreamReader r(&stream);
  std::int32_t n = 0;
  std::int32_t frontier = 0;
  if (!ReadMarkHeader(r, kPaperRecordBytes, n, frontier)) return 0;
  // Nothing is kept before every record is read: the layout goes on from
  // these papers, and a paper that starts past the pages before it would send
  // it that far.
  std::vector<LayoutPaper> read(static_cast<std::size_t>(n));
  std::int32_t nextPage = 0;
  for (LayoutPaper& p : read) {
    p = LayoutPaper{0, 1, 0, 0, 0};
    p.firstPage = r.ReadInt32();
    p.pageCount = r.ReadInt16();
    p.flags = r.ReadInt16();
    if (p.firstPage != nextPage || p.pageCount < 1 || p.pageCount > 2) return 0;
    nextPage += p.pageCount;
    p.groupState = static_cast<std::int16_t>((p.flags >> 1) & 3);
    p.groupOption = static_cast<std::int16_t>((p.flags >> 3) & 1);
    p.flags = static_cast<std::int16_t>(p.flags & ~LayoutPaper::kRuledAreasCurrent);
  }
  while (PaperCount() < n) papers_.push_back(std::make_unique<LayoutPaper>());
  for (std::int32_t i = 0; i < n; ++i) *papers_[static_cast<std::size_t>(i)] = read[static_cast<std::size_t>(i)];
  frontierPaper_ = frontier;
  return 1;
}

int CALayoutManager::ReadPageMarks(platform::Stream& stream) {
  CStreamReader r(&stream);
  std::int32_t n = 0;
  std::int32_t frontier = 0;
  if (!ReadMarkHeader(r, kPageRecordBytes, n, frontier)) return 0;
  while (PageCount() < n) pages_.push_back(std::make_unique<LayoutPage>());
  for (std::int32_t i = 0; i < n; ++i) {
    LayoutPage& page = *pages_[static_cast<std::size_t>(i)];
    if (!page.secondLayer) page.secondLayer = std::make_unique<AreaList>();
    if (!page.areas) page.areas = std::make_unique<AreaList>();
    if (!page.linkMarks) page.linkMarks = std::make_unique<AreaList>();
    if (i > 0) {
      // Page 0 keeps the draft runs that show the notes.
      for (AreaList* l : {page.secondLayer.get(), page.areas.get(), page.linkMarks.get()}) {
        l->ForEach([this](CLayoutArea* a) { ForgetInContexts(a); });
        l->Clear();
      }
    }
    const std::int32_t paper = r.ReadInt32();
    if (paper < 0 || paper >= PaperCount()) return 0;
    page.paper = paper;
    page.flags = r.ReadInt16();
    page.styleNumber = r.ReadByte();
    page.columnsMinusOne = r.ReadByte();
    page.firstLine = r.ReadInt32();
    page.lastLine = r.ReadInt32();
    CLayoutLine* first = mainFlow_ ? mainFlow_->GetLine(page.firstLine) : nullptr;
    if (!first) continue;
    if (r.Remaining() < kMetricsBytes) return 0;
    ReadMetrics(r, *first);
    CLayoutLine* last = mainFlow_->GetLine(page.lastLine);
    if (!last) continue;
    if (r.Remaining() < kMetricsBytes) return 0;
    ReadMetrics(r, *last);
  }
  frontierPage_ = frontier;
  return 1;
}

int CALayoutManager::LoadLayoutMarks(platform::Storage& storage) {
  using Reader = int (CALayoutManager::*)(platform::Stream&);
  const std::pair<std::string_view, Reader> streams[] = {{kLineMark, &CALayoutManager::ReadLineMarks},
                                                         {kPaperMark, &CALayoutManager::ReadPaperMarks},
                                                         {kPageMark, &CALayoutManager::ReadPageMarks}};
  int result = EnsureArrays() ? 1 : 0;
  for (const auto& [name, read] : streams) {
    if (result == 0) break;
    StreamPtr stream;
    if (StorageOpenStream(storage, name, kReadMode, &stream) < 0 || !stream) {
      result = 0;
      break;
    }
    result = Guarded(*this, read, *stream);
  }
  if (result == 0) {
    // Whatever was read goes: the layout starts from nothing.
    frontierPage_ = frontierPaper_ = 0;
    step_.nextLine = 0;
    if (mainFlow_ && mainFlow_->GetComposer()) {
      static_cast<void>(mainFlow_->InitFlow(CTextFlow::kLargeLines));  // a flow that cannot start again is made anew on first use
      mainFlow_->GetComposer()->ResetLines();
    }
  }
  cacheRestored_ = result;
  return result;
}

// --- replay ----------------------------------------------------------------------------------------------

int CALayoutManager::ReplayRestoredPaper(std::int32_t paper) {
  if (paper < 0 || paper >= frontierPaper_ || !mainFlow_) return 0;
  LayoutPaper* r = GetPaper(paper);
  const LayoutPage* first = r ? GetPage(r->firstPage) : nullptr;
  // Only a paper restored from the marks and not laid out since comes back here.
  if (!first || first->HasAreas() || !mainFlow_->IsLineStale(first->firstLine)) return 0;
  const std::int32_t page = r->firstPage;
  const std::int32_t end = page + std::max<std::int32_t>(r->pageCount, 1);
  const std::int32_t savedPage = frontierPage_;
  const std::int32_t savedPaper = frontierPaper_;
  const LayoutPage* after = GetPage(end);
  const std::int32_t cachedNext = after ? after->firstLine : -1;
  // What the cache says of the page after the paper: a replay that fills the
  // paper's last page appends that page anew over it.
  struct {
    std::int32_t paper = 0, lastLine = 0;
    std::int16_t flags = 0;
    std::uint8_t style = 0, columns = 0;
  } cachedAfter;
  if (after) cachedAfter = {after->paper, after->lastLine, after->flags, after->styleNumber, after->columnsMinusOne};
  int result = 0;
  for (std::int32_t p = page; p < end; ++p) {
    const LayoutPage* restored = GetPage(p);
    // A page the replay before it reached is laid out already.
    if (!restored || restored->HasAreas() || GetPaperOfPage(p) != paper) break;
    result = ReplayPage(p);
  }
  r->flags = static_cast<std::int16_t>(r->flags & ~LayoutPaper::kRuledAreasCurrent);
  // The replay placed the paper's last page up to its cached end and left
  // it open: the pages after it stay restored and the frontier goes back to
  // where the cache left it.
  const bool asCached = cachedNext > 0 && savedPage >= end && mainFlow_->GetLastPlacedLine() == cachedNext - 1;
  if (asCached && frontierPage_ == end - 1) {
    SetFrontier(savedPage, savedPaper);
    RestoreStepFromPage(savedPage);
    return 1;
  }
  // The replay filled the paper's last page and made the next one, which
  // starts where the cache said: that page goes back to its restored record.
  LayoutPage* next = GetPage(frontierPage_);
  if (frontierPage_ == end && savedPage > end && next && next->firstLine == cachedNext) {
    for (AreaList* l : {next->secondLayer.get(), next->areas.get(), next->linkMarks.get()}) {
      if (!l) continue;
      l->ForEach([this](CLayoutArea* a) { ForgetInContexts(a); });
      l->Clear();
    }
    next->paper = cachedAfter.paper;
    next->lastLine = cachedAfter.lastLine;
    next->flags = cachedAfter.flags;
    next->styleNumber = cachedAfter.style;
    next->columnsMinusOne = cachedAfter.columns;
    SetFrontier(savedPage, savedPaper);
    RestoreStepFromPage(savedPage);
    return result;
  }
  // The text no longer ends the paper where the cache did: the pages go on
  // from where the replay stopped.
  if (frontierPage_ < end) {
    step_.nextLine = ClampedAdd(mainFlow_->GetLastPlacedLine(), 1);
    if (FormatPagesUpTo(end - 1) == 0) return 0;
  }
  return 1;
}

void CALayoutManager::RestoreStepFromPage(std::int32_t page) {
  const LayoutPage* r = GetPage(page);
  if (!r) return;
  step_.currentStyle = r->styleNumber;
  step_.columnsMinusOne = r->columnsMinusOne;
  step_.nextLine = r->firstLine;
}

int CALayoutManager::ReplayPage(std::int32_t page) {
  LayoutPage* r = GetPage(page);
  if (!r || !mainFlow_) return 0;
  const std::int32_t a = std::max(r->firstLine, 0);
  const std::int32_t b = r->lastLine;
  RestoreStepFromPage(page);
  step_.nextLine = a;
  SetFrontier(page, r->paper);
  // Re-created as the cache had it: the page keeps its flags.
  step_.replaying = 1;
  AppendPage(r->paper, page);
  step_.replaying = 0;
  const int result = ReplayLines(a, b);
  if (frontierPage_ == page) {
    // The replay stopped where the cache ends the page: the column the last
    // line went into ends there, as a page the step closes.
    const std::int32_t placed = mainFlow_->GetLastPlacedLine();
    CLayoutArea* column = placed >= a ? FindAreaOfLine(mainFlow_, placed) : nullptr;
    if (column && column->Kind() == CLayoutArea::kTextColumn && column->GetFirstLine() <= placed) {
      column->SetLastLine(placed);
    }
    if (result == 1) r->lastLine = placed >= a ? placed : b;
  }
  return result;
}

int CALayoutManager::ReplayLines(std::int32_t a, std::int32_t b) {
  CTextFlow* flow = mainFlow_;
  CLineComposer* composer = flow ? flow->GetComposer() : nullptr;
  CPaginationContext* context = composer ? composer->GetPaginationContext() : nullptr;
  if (!context) return 1;
  step_.stepState = 0;
  step_.repeat = 0;
  step_.replaying = 1;
  int answer = 1;
  // Restarts end once nothing moves; a pass count far beyond any page keeps a fault from hanging the replay.
  for (int guard = 0; guard < kMaxReplayPasses; ++guard) {
    step_.lastColumn = 0;
    step_.resumeLine = step_.restartLine = a;
    if (context->EnterArea(flow, a, 0) == 0) break;
    std::int32_t n = a;
    int formatted = 0;
    if (step_.replaying && flow->IsLineStale(a) && b >= a) {
      // The page's cached lines: composed in the page the cache gave them,
      // ending where the cache's page ended; breaks in them keep that end.
      formatted = flow->FormatFlowLines(a, b, n);
    } else {
      step_.replaying = 0;
      formatted = flow->FormatFlowLines(a, kOneArea, n);
    }
    if (formatted == 1 && n >= flow->GetLastLineIndex()) answer = 0;
    if (step_.stepState != 0) {
      if (step_.stepState == kStepRestartOnce) step_.stepState = 0;
      a = step_.restartLine;
    } else {
      a = n;
    }
    if (!step_.repeat && step_.stepState == kStepRestartNotes) {
      step_.repeat = 1;
      step_.stepState = kStepRestart;
    }
    if (step_.breakState == 3) step_.breakMode = -1;
    if (step_.repeat && !step_.replaying) b = kOneArea;
    if (b < a) {
      step_.replaying = 0;
      b = kToFlowEnd;
    }
    if (!step_.repeat) break;
  }
  step_.replaying = 0;
  return answer;
}

}  // namespace mavo::ovmavo
