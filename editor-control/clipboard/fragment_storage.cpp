/*
 * Gathers copied text into temporary stores and builds the storage and property words that go with
 * it. CFragmentText makes its text store on the first copy or append and hands the work to one
 * span copier, which also collects the footnote ids that CopyFootnotes later works from.
 * Ruled-line pieces travel beside the text and are shifted to where it landed. The property makers
 * turn the finished result into 16-bit words, so they run after the copying; WritePasteProperty
 * stores them and ReadPasteUnit reads the first one back.
 */
#include "editor-control/clipboard/fragment_storage.h"

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/clipboard/span_copier.h"
#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/element_header.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/tables/named_range_table.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"

namespace mavo::ovmavo {
namespace {

using transfer::kMemory;
constexpr int kWrite = transfer::kWriteFailure;
constexpr char16_t kLineFeed = 10;
constexpr platform::HRESULT kLibraryNotFound = platform::MakeResult(0x800F0000);

}  // namespace

// The table is held by reference and used again in the destructor, so it must outlive this object;
// the plain text must live as long as copies are made.
CFragmentText::CFragmentText(CTextStoreTable& stores, std::u16string* plain) : stores_(stores), plain_(plain) {}

CFragmentText::~CFragmentText() {
  // Temporary stores: nothing else refers to them.
  if (store_) static_cast<void>(stores_.RemoveStore(number_));
  if (footnoteStore_) static_cast<void>(stores_.RemoveStore(footnoteNumber_));  // a temporary store nobody else holds
}

// A failure leaves store null, so the null tests elsewhere go on meaning that there is no store,
// and the destructor has nothing to remove.
bool CFragmentText::MakeStore(std::uint16_t& number, CTextStore*& store) {
  if (stores_.CreateStore(CTextStoreTable::kSecondaryKind, number, store) && store) return true;
  store = nullptr;
  return false;
}

// Once the store exists this returns at once, so a model, summary mode or ruled-line setting
// changed after the first copy no longer reaches the copier.
bool CFragmentText::Open() {
  if (store_) return true;
  if (!MakeStore(number_, store_)) return false;
  copier_ = std::make_unique<CSpanCopier>(store_, plain_);
  copier_->SetModel(model_);
  copier_->SetSummaryMode(summary_);
  copier_->SetPlainRuledLines(ruledUnit_, spaceRules_);
  // Links a failed copy left linked are not this fragment's.
  if (CNamedRangeTable* ranges = model_ ? model_->GetNamedRanges(0) : nullptr) ranges->ClearLinks();
  return true;
}

// The copier reports trouble by throwing; here and in Copy and CopyFootnotes the exceptions end
// and become return codes.
int CFragmentText::Append(const std::u16string& units) {
  try {
    if (!Open()) return kMemory;
    copier_->AppendUnits(units, true);
  } catch (const CpErrorCode& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  return 1;
}

int CFragmentText::Copy(CTextStore& source, std::int32_t start, std::int32_t end, bool endWithBreak) {
  try {
    if (!Open()) return kMemory;
    // The count before the copy is the place where this span will start in the fragment. It has to
    // be taken before CopySpan adds to it.
    const std::int32_t at = Count();
    copier_->CopySpan(source, start, end);
    // Pieces are taken only after the text went in: a span the copier refuses by throwing leaves
    // without registering any.
    TakeSpanPieces(source, start, end, at);
    // With several copies in a row this keeps each one on lines of its own without doubling a
    // break that is already there. The flag is set by hand so that EndsWithBreak counts the added
    // line feed.
    if (endWithBreak && !copier_->EndsWithBreak()) {
      copier_->AppendUnits(std::u16string(1, kLineFeed), true);
      copier_->SetEndsWithBreak();
    }
  } catch (const CpErrorCode& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  return 1;
}

// The pieces wait under the source's number, measured from the span's
// start, until they are moved to where the span went and renamed.
void CFragmentText::TakeSpanPieces(const CTextStore& source, std::int32_t start, std::int32_t end, std::int32_t at) {
  // The end is exclusive here while the registration takes the last unit, hence end - 1; an empty
  // span has no last unit to name.
  if (!pieces_ || end <= start) return;
  pieces_->RegisterSpan(source.Number(), start, end - 1);
  if (pieces_->CountPending(source.Number()) == 0) return;
  // Shifts the waiting pieces as if text had been inserted before them: with 10 units already in
  // the fragment, a piece at 2 moves to 12. This must precede the renumbering, because under the
  // fragment's number the pieces of earlier copies would be shifted as well.
  if (at > 0) pieces_->NotifyUnitsChanged(source.Number(), false, 0, at);
  static_cast<void>(pieces_->RenumberPieces(source.Number(), number_));  // the count is the list's own
  holdsPieces_ = true;
}

// Does nothing until a copy or append has made the store, since the pieces need its number. No
// shift follows as for a span, because these pieces are anchored by line and half column.
void CFragmentText::TakeRectanglePieces(std::uint16_t source, const KeisenLineIndex& lines, std::int32_t first,
                                        std::int32_t last, std::int32_t x0, std::int32_t x1) {
  if (!pieces_ || !store_) return;
  pieces_->RegisterRectangle(source, lines, first, last, x0, x1);
  if (pieces_->CountPending(source) == 0) return;
  static_cast<void>(pieces_->RenumberPieces(source, number_));  // the count is the list's own
  holdsPieces_ = true;
}

// A note's pieces wait under the fragment's footnote store, where the
// note's text went in it.
void CFragmentText::TakeNoteSpanPieces(std::uint16_t source, std::int32_t start, std::int32_t end, std::int32_t at) {
  if (!notePieces_ || end <= start) return;
  std::vector<KeisenPieceValues> list;
  // Pieces that cannot be read stay behind; the text goes all the same.
  if (!notePieces_->GetStorePieces(source, list)) return;
  for (KeisenPieceValues piece : list) {
    // Only pieces lying wholly inside the note go along: for a note at [20, 30) both ends must
    // fall within 20 to 29.
    if (piece.startPosition < start || piece.endPosition > end - 1) continue;
    // From the source's position to the fragment's: with start 20 and at 5, a piece from 22 to 24
    // becomes 7 to 9.
    piece.startPosition += at - start;
    piece.endPosition += at - start;
    // CopyFootnotes catches this and returns the code.
    if (!notePieces_->AddPendingPiece(footnoteNumber_, piece)) throw CpErrorCode(kMemory);
    holdsPieces_ = true;
  }
}

int CFragmentText::CopyFootnotes(CTextStore& footnotes, std::vector<std::int32_t>* unitsEach) {
  // Leaves before a store is made, so a fragment without footnotes does not get an empty footnote
  // store.
  if (!copier_ || copier_->Footnotes().empty()) return 0;
  try {
    if (!footnoteStore_ && !MakeStore(footnoteNumber_, footnoteStore_)) return kMemory;
    // A copier of its own, without a plain text, keeps the notes out of the plain text gathered
    // from the main copies.
    CSpanCopier copier(footnoteStore_, nullptr);
    copier.SetModel(model_);
    copier.SetMainSpan(false);
    for (const std::uint16_t id : copier_->Footnotes()) {
      std::int32_t start = 0;
      std::int32_t end = 0;
      // A mark whose text is missing has nothing to carry.
      const std::int32_t before = footnoteStore_->Count();
      if (FindFootnoteText(footnotes, id, start, end)) {
        copier.CopySpan(footnotes, start, end);
        // The store's count includes one unit beyond the copied text, so the note began at before
        // - 1. If the count goes from 1 to 13, the note starts at 0.
        TakeNoteSpanPieces(footnotes.Number(), start, end, before - 1);
      }
      // Pushed for a missing text too, as 0, so that the entries stay in step with the ids in
      // Footnotes(). The extra unit cancels out in the difference: 13 - 1 gives 12.
      if (unitsEach) unitsEach->push_back(footnoteStore_->Count() - before);
    }
    ElementHeader closer(footnoteStore_);
    std::int32_t length = 0;
    std::int32_t delta = 0;
    // After the last note's text, but before the store's final unit.
    const std::int32_t at = footnoteStore_->Count() - 1;
    if (!closer.Insert(at, kFootnoteCloserType, kFootnoteCloserFlags, 0, &kFootnoteCloserPayload, 1, nullptr,
                       length) ||
        !closer.SetPart(1, 0, kFootnoteCloserPart, 4, nullptr, delta)) {
      return kMemory;
    }
  } catch (const CpErrorCode& error) {
    return error.Code();
  } catch (const std::bad_alloc&) {
    return kMemory;
  }
  return 1;
}

// Leaves out the store's one unit beyond the copied text, the same one CopyFootnotes steps over.
std::int32_t CFragmentText::Count() const { return store_ ? store_->Count() - 1 : 0; }
bool CFragmentText::EndsWithBreak() const { return copier_ && copier_->EndsWithBreak(); }
bool CFragmentText::HoldsBreak() const { return copier_ && copier_->HasBreak(); }

std::vector<std::int32_t> CFragmentText::Frames() const { return copier_ ? copier_->Frames() : std::vector<std::int32_t>{}; }

const std::vector<std::uint16_t>& CFragmentText::Footnotes() const {
  // The result is a reference, so the empty answer needs a list that outlives the call.
  static const std::vector<std::uint16_t> kNone;
  return copier_ ? copier_->Footnotes() : kNone;
}

// Words not set here stay 0 from the initialization; 10 and 11 are left for MarkFrameModes. The
// 32-bit numbers are split low half first: instance 0x00012345 gives 0x2345 in word 1 and 0x0001
// in word 2.
RangePasteProperty MakeRangePasteProperty(int unit, std::uint32_t instance, std::uint32_t process,
                                          const CFragmentText& text, const RuledLineWidths& ruled) {
  RangePasteProperty w{};
  w[0] = static_cast<std::uint16_t>(unit);
  w[1] = static_cast<std::uint16_t>(instance & 0xFFFF);
  w[2] = static_cast<std::uint16_t>(instance >> 16);
  w[3] = static_cast<std::uint16_t>(process & 0xFFFF);
  w[4] = static_cast<std::uint16_t>(process >> 16);
  w[5] = 1;  // copied whole
  const bool lineUnit = unit == 3 || unit == 6 || unit == 7;
  // A line unit gives 1 whatever the text holds. Otherwise 1 means a break at the end, 2 a break
  // only further inside, and 0 none: "a", line feed, "b" copied as unit 0 gives 2.
  w[6] = lineUnit || text.EndsWithBreak() ? 1 : text.HoldsBreak() ? 2 : 0;
  if (ruled.ruled) {
    w[7] = 1;
    // Clamped because a plain cast would wrap: a width of 70000 is stored as 65535, not as 4464.
    w[8] = static_cast<std::uint16_t>(std::clamp<std::int32_t>(ruled.areaWidth, 0, 0xFFFF));
    w[9] = static_cast<std::uint16_t>(std::clamp<std::int32_t>(ruled.widestRow, 0, 0xFFFF));
  }
  w[12] = text.HoldsPieces() ? 1 : 0;
  return w;
}

// Both words are written each time, so an earlier mark does not linger. Modes 0x4 sets word 10 and
// clears word 11; bits of other types are ignored.
void MarkFrameModes(RangePasteProperty& words, std::uint32_t modes) {
  constexpr std::uint32_t kModeOneBit = 1u << 1;
  constexpr std::uint32_t kModeTwoBit = 1u << 2;
  words[kFrameModeTwoWord] = (modes & kModeTwoBit) != 0 ? 1 : 0;
  words[kFrameModeOneWord] = (modes & kModeOneBit) != 0 ? 1 : 0;
}

int CreateFragmentStorage(std::shared_ptr<platform::Storage>& root) {
  constexpr std::uint32_t kMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
  // Emptied before the attempt and again on failure, so the caller is not left holding an earlier
  // container.
  root.reset();
  if (platform::Failed(platform::CreateMemoryCompoundFile(kMode, &root)) || !root) {
    root.reset();
    return kMemory;
  }
  return 1;
}

int CommitFragmentStorage(platform::Storage& root) {
  return platform::Succeeded(root.Commit(platform::STGC_DEFAULT)) ? 1 : kWrite;
}

std::vector<std::uint16_t> MakeBlockPasteProperty(std::uint32_t instance, std::uint32_t process,
                                                  std::int32_t firstColumn,
                                                  const std::vector<BlockFragmentLine>& lines, bool keisenData) {
  constexpr std::size_t kHeaderWords = 10;
  constexpr std::size_t kLineWords = 10;
  // Zero filled, which settles the words no statement below sets, such as 3 to 5 and 9 of each
  // line's record. Two lines make 30 words, the second record starting at word 20.
  std::vector<std::uint16_t> w(kHeaderWords + kLineWords * lines.size(), 0);
  w[0] = 5;
  w[1] = static_cast<std::uint16_t>(instance & 0xFFFF);
  w[2] = static_cast<std::uint16_t>(instance >> 16);
  w[3] = static_cast<std::uint16_t>(process & 0xFFFF);
  w[4] = static_cast<std::uint16_t>(process >> 16);
  w[5] = 1;  // copied whole
  w[6] = static_cast<std::uint16_t>(lines.size());
  std::int32_t widest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    widest = std::max(widest, lines[i].columns);
    w[kHeaderWords + kLineWords * i] = static_cast<std::uint16_t>(lines[i].columns);
    w[kHeaderWords + kLineWords * i + 1] = static_cast<std::uint16_t>(lines[i].units);
    w[kHeaderWords + kLineWords * i + 2] = lines[i].ruledChars ? 1 : 0;
    w[kHeaderWords + kLineWords * i + 6] = lines[i].leftInCell ? 1 : 0;
    w[kHeaderWords + kLineWords * i + 7] = lines[i].rightInCell ? 1 : 0;
    w[kHeaderWords + kLineWords * i + 8] = static_cast<std::uint16_t>(lines[i].footnoteUnits);
  }
  // Known only after the loop; 0 without lines. Word 8 keeps no more than the parity of the first
  // column: zero-based column 4 gives 1, column 5 gives 0.
  w[7] = static_cast<std::uint16_t>(widest);
  // Counted from 1 in the word.
  w[8] = static_cast<std::uint16_t>((firstColumn + 1) % 2);
  w[9] = keisenData ? 1 : 0;
  return w;
}

int WritePasteProperty(CDocumentModel& model, platform::Storage& storage, std::span<const std::uint16_t> words) {
  StreamPtr stream;
  if (platform::Failed(model.CreateDocumentStream(storage, "PasteProperty", kStreamCreateMode, 1, &stream)) ||
      !stream) {
    return kMemory;
  }
  // Bytes are laid out by hand, high one first, so the stream does not depend on the machine's
  // byte order: 0x1234 is written as 12 34.
  std::vector<std::uint8_t> bytes(words.size() * 2);
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(words[i] >> 8);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(words[i] & 0xFF);
  }
  std::uint32_t done = 0;
  const platform::HRESULT hr = StreamWrite(*stream, bytes.data(), static_cast<std::uint32_t>(bytes.size()), &done);
  // A short write counts as a failure even when the call itself succeeded.
  return platform::Succeeded(hr) && done == bytes.size() ? 1 : kWrite;
}

std::vector<std::uint16_t> MakeFramePasteProperty(std::uint32_t instance, std::uint32_t process, bool modeTwo,
                                                  bool modeOne, bool otherMode) {
  // Words 0 to 5 follow the range layout, but the frame flags sit at 6 to 8 here, not at 10 and
  // 11.
  return {32,
          static_cast<std::uint16_t>(instance & 0xFFFF),
          static_cast<std::uint16_t>(instance >> 16),
          static_cast<std::uint16_t>(process & 0xFFFF),
          static_cast<std::uint16_t>(process >> 16),
          1,
          static_cast<std::uint16_t>(modeTwo ? 1 : 0),
          static_cast<std::uint16_t>(modeOne ? 1 : 0),
          static_cast<std::uint16_t>(otherMode ? 1 : 0)};
}

std::int32_t ReadPasteUnit(platform::Storage& storage) {
  StreamPtr stream;
  platform::HRESULT hr = StorageOpenStream(storage, "PasteProperty", kStreamOpenMode, &stream);
  // The older name is tried only when the first stream is missing. One that exists but cannot be
  // opened ends in -1 without a second attempt.
  if (hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound) {
    hr = StorageOpenStream(storage, "PastePropaties", kStreamOpenMode, &stream);
    if (hr == platform::STG_E_FILENOTFOUND || hr == kLibraryNotFound) return 0;
  }
  if (platform::Failed(hr) || !stream) return -1;
  std::uint8_t bytes[2] = {};
  std::uint32_t done = 0;
  if (platform::Failed(StreamRead(*stream, bytes, 2, &done)) || done != 2) return -1;
  // The counterpart of WritePasteProperty's order: bytes 00 20 give 32. The value lies between 0
  // and 65535, so it cannot be mistaken for -1.
  return static_cast<std::int32_t>((bytes[0] << 8) | bytes[1]);
}

}  // namespace mavo::ovmavo
