/*
 * Runs summary operations on the main text. RunOperation is the frame: it brings the extracted
 * text up to date, has the sentences ranked when the result is stale, calls the operation's body
 * and turns its code into an automation result. The flags_ word is the state they share; SetFlags
 * keeps highlight and abstract exclusive and Mirror passes the display bits to the host.
 * RemoveDisplay logs a state block before it touches the text, and ReplayUndo swaps such a block
 * with the present state, so one record type serves both directions. Rates are converted against
 * results_, the ranked sentence list.
 */
#include "editor-control/language/sm_iface.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "editor-control/model/paragraph_filter.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

// The top two bits of the document's state flags, which RunOperation saves before an operation and
// puts back afterwards.
constexpr std::uint32_t kModifiedBits = 0xC0000000u;
constexpr std::uint32_t kLevelShift = 16;
// Bits 16 and 17 of a character's flags (0x00030000), so a unit's summary level is 0 to 3 and 0
// means none.
constexpr std::uint32_t kLevelMask = 0x3u << kLevelShift;
// Attributes are read and written in runs of this many units, which also sizes the stack buffer in
// ClearAllLevels.
constexpr std::int32_t kLevelRun = 64;
constexpr std::uint16_t kStateBlockVersion = 1;
constexpr std::int32_t kWaitStart = 1;
constexpr std::int32_t kWaitEnd = 0;
constexpr std::int32_t kWaitLibrary = 2;
constexpr int kCodeRefusedByView = 8;

std::uint32_t Bit(std::uint32_t flags, std::uint32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

// Operations for which the frame calls PrepareText before the body; any other, such as kOpInsert,
// works with the extraction as it stands.
bool NeedsText(CSmIFace::Operation op) {
  return op == CSmIFace::kOpHighlight || op == CSmIFace::kOpAbstract || op == CSmIFace::kOpSelectAll ||
         op == CSmIFace::kOpRemoveDisplay;
}

}  // namespace

// Does not call Teardown, so an open library context is not closed here.
CSmIFace::~CSmIFace() = default;

// Codes 0 and 5 both answer 0, and RunOperation restores the caret on a 0 result, so it does so
// for either. A code without a case of its own becomes the general failure, 0x01010001.
std::int32_t CSmIFace::AutomationResult(int code) {
  switch (code) {
    case 0:
    case 5:
      return 0;
    case 2:
      return 0x0101000A;
    case 7:
      return 0x010125E9;
    case 8:
      return 0x010125E7;
    case 10:
      return 0x010125E8;
    case 12:
      return 0x010125E5;
    case 14:
      return 0x010125E4;
    case 15:
      return 0x010125E6;
    default:
      return 0x01010001;
  }
}

// Sets the bits, then applies one exclusion rule, the first that matches: possibly changed text
// voids the rebuilt edit access, a highlight ends an abstract, an abstract ends a highlight. Bits
// passed together therefore get only the first rule that fits.
int CSmIFace::SetFlags(std::uint32_t bits) {
  flags_ |= bits;
  if (bits & kTextMayHaveChanged) {
    flags_ &= ~kEditAccessRebuilt;
  } else if (bits & kHighlightShown) {
    flags_ &= ~(kAbstractShown | kAbstractWhole);
  } else if (bits & (kAbstractShown | kAbstractWhole)) {
    flags_ &= ~kHighlightShown;
  }
  Mirror();
  return 1;
}

void CSmIFace::ClearFlags(std::uint32_t bits) {
  flags_ &= ~bits;
  Mirror();
}

// Called after changes made through SetFlags and ClearFlags. Code that writes flags_ directly
// skips it, which is harmless only for bits that do not show in the display, such as kRunning and
// kSnapshotValid.
void CSmIFace::Mirror() {
  if (!host_) return;
  host_->SetSummaryStatusFlag(kFlagSummaryShown, DisplayShown());
  host_->SetSummaryStatusFlag(kFlagAbstractShown, (flags_ & kAbstractShown) != 0);
}

// 1 for a highlight, 2 for an abstract, 0 for neither; kStatusNotReady until the status is enabled
// and the library has delivered a result.
std::int32_t CSmIFace::Status() const {
  if (!(flags_ & kStatusEnable) || !(flags_ & kResultFromLibrary)) return kStatusNotReady;
  if (flags_ & kHighlightShown) return 1;
  return (flags_ & (kAbstractShown | kAbstractWhole)) ? 2 : 0;
}

// Only 0 has an effect, and only while something is shown. The open undo step is ended first
// because RemoveDisplay writes an undo record of its own.
void CSmIFace::PutStatus(std::int32_t value) {
  if (value != 0 || !DisplayShown()) return;
  if (host_) host_->EndUndoStep();
  // Status is a property: the frame's result has nowhere to go.
  static_cast<void>(RunOperation(kOpRemoveDisplay, [this] { return RemoveDisplay(); }));
}

void CSmIFace::OnTextRelaidOut() {
  // Layout caused by an operation itself, as in Extract or at the end of RunOperation, must not
  // count as a text change, or each run would make its own extraction stale.
  if (!(flags_ & kRunning)) static_cast<void>(SetFlags(kTextMayHaveChanged));  // always 1
}

// Removes the display directly, without RunOperation, so no text is extracted for it; kRunning is
// therefore set by hand. Clearing kLibraryOpen at the end keeps a second call from closing the
// context again.
void CSmIFace::Teardown() {
  if (DisplayShown() && host_) {
    flags_ |= kRunning;
    static_cast<void>(RemoveDisplay());  // what could not be cleared stays in the text
    host_->FireWaitGuidance(kWaitEnd);
    flags_ &= ~kRunning;
  }
  if ((flags_ & kLibraryOpen) && host_) {
    if (SummaryLibraryCalls* library = host_->Library()) library->Close(context_);
  }
  ClearFlags(kEditAccessRebuilt | kLibraryOpen);
}

// Replaces the list and keeps the resultCount member equal to its size; assigning results_
// directly would let the two drift apart.
void CSmIFace::SetResults(std::vector<SummarySentence> results) {
  results_ = std::move(results);
  resultCount = static_cast<std::int32_t>(results_.size());
}

// ---- The operation frame ----------------------------------------------------------------

std::int32_t CSmIFace::RunOperation(Operation op, const std::function<int()>& body) {
  resultWasCurrent_ = (flags_ & kResultCurrent) != 0;
  static_cast<void>(SetFlags(kRunning));  // always 1
  const std::uint32_t modified = host_ ? host_->DocumentStateFlags() & kModifiedBits : 0;
  const bool shows = op == kOpHighlight || op == kOpAbstract;
  // Reset for every run, so that a caret place or redraw request left by an earlier operation is
  // not acted on when this one's body never gets to run.
  caretKnown_ = false;
  redraw_ = false;
  int code = kCodeDone;
  // A filtered first pane refuses a new highlight or abstract, unless the abstract is already
  // shown.
  if (shows && host_ && host_->FirstPaneFiltered() && !(flags_ & kAbstractShown)) code = kCodeRefusedByView;
  if (code == kCodeDone) static_cast<void>(SetFlags(kEditAccessRebuilt));  // always 1
  // Must come before the ranking: PrepareText clears kResultCurrent when the text has changed, and
  // the next line tests that bit. Each step runs only if the ones before it succeeded.
  if (code == kCodeDone && NeedsText(op)) code = PrepareText();
  if (code == kCodeDone && shows && !(flags_ & kResultCurrent)) code = MakeResult();
  if (code == kCodeDone) code = body();
  const std::int32_t result = AutomationResult(code);
  if (redraw_ && host_) host_->RelayoutMainText();
  if (result == 0 && caretKnown_ && host_ && (shows || op == kOpRemoveDisplay)) host_->RestoreCaretPlace(caretBefore_);
  // An insertion changes the text itself, so the modified bits stay as the edit left them and the
  // next operation checks the extraction again.
  if (op == kOpInsert) {
    static_cast<void>(SetFlags(kTextMayHaveChanged));  // always 1
  } else if (host_) {
    // Showing or removing a summary never marks the document changed.
    host_->SetDocumentStateFlags((host_->DocumentStateFlags() & ~kModifiedBits) | modified);
  }
  if (host_) host_->FireWaitGuidance(kWaitEnd);
  // Cleared last, after the relayout and the caret, so that OnTextRelaidOut ignores layout they
  // cause.
  ClearFlags(kRunning);
  return result;
}

// An empty text has no sentences; otherwise the library ranks them.
int CSmIFace::MakeResult() {
  if (extraction_.Empty()) {
    SetResults({});
    static_cast<void>(SetFlags(kResultCurrent));  // always 1
    return kCodeNothingToShow;
  }
  if (host_) host_->FireWaitGuidance(kWaitLibrary);
  int runFlags = kRunAnalyse;
  if (settings[kRespectCharacter] != 0) runFlags |= kRunCharWeights;
  if (settings[kRespectParagraph] != 0) runFlags |= kRunParagraphWeights;
  if (respectProperNoun != 0) runFlags |= kRunProperNouns;
  const int code = Summarize(runFlags);
  if (code == kCodeDone) {
    static_cast<void>(SetFlags(kResultFromLibrary | kResultCurrent));  // always 1
    appliedCount_ = 0;
  }
  if (host_) host_->FireWaitGuidance(kWaitEnd);
  return code;
}

// Nothing is done when the text is known to be unchanged and an extraction exists. If memory runs
// out, the extraction is emptied, which forces a new one next time.
int CSmIFace::PrepareText() {
  try {
    if (flags_ & kTextMayHaveChanged) {
      // The text may only have been laid out again. If the new extraction equals the old one,
      // kResultCurrent survives and the ranking is not repeated.
      if (!TextChanged()) return kCodeDone;
      ClearFlags(kResultCurrent);
      if (host_) host_->FireWaitGuidance(kWaitStart);
      // TextChanged may already have extracted the text, which clears kTextMayHaveChanged. The bit
      // is still set only if it answered without a look or its extraction failed; then the
      // extraction runs here.
      const int code = (flags_ & kTextMayHaveChanged) ? Extract() : kCodeDone;
      if (host_) host_->FireWaitGuidance(kWaitEnd);
      return code;
    }
    return extraction_.Empty() ? Extract() : kCodeDone;
  } catch (const std::bad_alloc&) {
    extraction_ = SummaryExtraction{};
    return kCodeNoMemory;
  }
}

int CSmIFace::Extract() {
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!store) return kCodeNoMemory;
  // The whole text is laid out before it is extracted. The changed bit is cleared only after the
  // extraction has succeeded, so an exception leaves it set for the next run.
  host_->LayOutMainTextToEnd();
  extraction_ = ExtractSummaryText(*store);
  ClearFlags(kTextMayHaveChanged);
  return kCodeDone;
}

// A fresh extraction stays whether or not the text changed; with the
// character weights on, or nothing extracted before, the text counts as
// changed without a look.
bool CSmIFace::TextChanged() {
  if (settings[kRespectCharacter] != 0 || extraction_.Empty()) return true;
  SummaryExtraction kept = std::move(extraction_);
  if (Extract() != kCodeDone) {
    // The old extraction is put back, and answering true makes PrepareText try again and report
    // the failure code.
    extraction_ = std::move(kept);
    return true;
  }
  return !(kept == extraction_);
}

// ---- Remove display -------------------------------------------------------------------

int CSmIFace::RemoveDisplay() {
  // The order matters: the undo record has to be written while the display bits still describe
  // what is shown, and RestoreParagraphs does nothing once kAbstractShown is gone. If the record
  // cannot be written, the display is left as it was.
  if (host_) {
    host_->FireWaitGuidance(kWaitStart);
    caretKnown_ = host_->GetCaretPlace(caretBefore_);
  }
  // StateBlock takes the settings from the snapshot, not from the live members, so one must exist
  // before the record is built.
  if (!(flags_ & kSnapshotValid)) TakeSnapshot();
  try {
    if (!WriteUndoRecord(host_ ? host_->UndoLog() : nullptr, kUndoRemoveDisplay, StateBlock())) return kCodeUndoWrite;
  } catch (const std::bad_alloc&) {
    return kCodeNoMemory;
  }
  if (flags_ & kAbstractShown) RestoreParagraphs();
  ClearFlags(kDisplayBits);
  const int code = ClearAllLevels();
  TakeSnapshot();
  return code;
}

// Keeps a copy of the settings apart from the live members, which may change later without
// altering what the next undo record stores.
void CSmIFace::TakeSnapshot() {
  snapshot_.rateUnit = rateUnit;
  snapshot_.rate = rate;
  snapshot_.respectCharacter = static_cast<std::int16_t>(settings[kRespectCharacter]);
  snapshot_.respectParagraph = static_cast<std::int16_t>(settings[kRespectParagraph]);
  snapshot_.respectProperNoun = respectProperNoun;
  snapshot_.language = language;
  for (int kind = 0; kind < 2; ++kind) std::copy(colors[kind], colors[kind] + kLevels, snapshot_.colors[kind]);
  snapshot_.grayColor = grayColor;
  snapshot_.grayout = grayout ? 1 : 0;
  flags_ |= kSnapshotValid;
}

// Only while the abstract is shown: the summary ranges go and every
// paragraph shows again.
void CSmIFace::RestoreParagraphs() {
  if (!(flags_ & kAbstractShown) || !host_) return;
  if (CParagraphFilter* filter = host_->SummaryFilter()) filter->RemoveList(CParagraphFilter::kSummary);
  host_->RevalidateAllPages();
  host_->SetParagraphFilterDisplay(false);
}

// Every unit of the main text loses its summary level; runs that carry none
// are not written again.
int CSmIFace::ClearAllLevels() {
  appliedCount_ = 0;
  CTextStore* store = host_ ? host_->MainTextStore() : nullptr;
  if (!store) return kCodeDone;
  CharAttr records[kLevelRun];
  // The end unit carries no level and takes none.
  const std::int32_t length = store->Count() - 1;
  // With a Count of 151, the length is 150 and the runs are 64, 64 and 22 units. A text holding
  // only the end unit skips the loop.
  for (std::int32_t pos = 0; pos < length; pos += kLevelRun) {
    const std::int32_t n = std::min(kLevelRun, length - pos);
    if (store->ReadCharAttrs(pos, n, records) != n) return kCodeNoMemory;
    bool leveled = false;
    for (std::int32_t i = 0; i < n; ++i) {
      leveled = leveled || (records[i].flags & kLevelMask) != 0;
      records[i].flags &= ~kLevelMask;
    }
    if (leveled && store->WriteCharAttrs(pos, n, records) != n) return kCodeNoMemory;
  }
  return kCodeDone;
}

// ---- Undo records ---------------------------------------------------------------------

void CSmIFace::EncodeSettings(std::uint8_t* p, bool live, bool bigEndian) const {
  const auto put16 = [bigEndian](std::uint8_t* at, std::int32_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    if (!bigEndian) return PutLE16(at, u);
    at[0] = static_cast<std::uint8_t>(u >> 8);
    at[1] = static_cast<std::uint8_t>(u);
  };
  const auto put32 = [bigEndian](std::uint8_t* at, std::uint32_t u) {
    if (!bigEndian) return PutLE32(at, u);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(u >> (24 - 8 * i));
  };
  Snapshot now;
  if (live) {
    now = {rateUnit, rate, static_cast<std::int16_t>(settings[kRespectCharacter]),
           static_cast<std::int16_t>(settings[kRespectParagraph]), respectProperNoun, language, {}, grayColor,
           static_cast<std::int16_t>(grayout ? 1 : 0)};
    for (int kind = 0; kind < 2; ++kind) std::copy(colors[kind], colors[kind] + kLevels, now.colors[kind]);
  }
  const Snapshot& s = live ? now : snapshot_;
  // Bit reduces a flag to 0 or 1, since put16 would cut off a flag lying above bit 15.
  put16(p + 0, static_cast<std::int32_t>(Bit(flags_, kHighlightShown)));
  put16(p + 2, static_cast<std::int32_t>(Bit(flags_, kAbstractShown)));
  put16(p + 4, static_cast<std::int32_t>(Bit(flags_, kAbstractWhole)));
  put16(p + 6, s.rateUnit);
  put32(p + 8, static_cast<std::uint32_t>(s.rate));
  for (int i = 0; i < kLevels; ++i) {
    put32(p + 12 + 4 * i, s.colors[1][i]);
    put32(p + 24 + 4 * i, s.colors[0][i]);
  }
  put32(p + 36, s.grayColor);
  put16(p + 40, s.grayout);
  put16(p + 42, s.respectCharacter);
  put16(p + 44, s.respectParagraph);
  put16(p + 46, s.respectProperNoun);
  put16(p + 48, s.language);
  put16(p + 50, static_cast<std::int32_t>(Bit(flags_, kResultFromLibrary)));
}

// The display bits go through the state word's rules, in their order.
void CSmIFace::ApplySettings(const std::uint8_t* p, bool bigEndian) {
  const auto get16 = [bigEndian](const std::uint8_t* at) {
    return static_cast<std::int16_t>(bigEndian ? (at[0] << 8) | at[1] : GetLE16(at));
  };
  const auto get32 = [bigEndian](const std::uint8_t* at) {
    return bigEndian ? (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3]
                     : GetLE32(at);
  };
  const std::uint32_t bits[] = {kHighlightShown, kAbstractShown, kAbstractWhole, kResultFromLibrary};
  const int offsets[] = {0, 2, 4, 50};
  for (int i = 0; i < 4; ++i) {
    if (get16(p + offsets[i]) != 0) {
      // Order decides conflicts: if a record has both highlight and abstract set, the later
      // abstract clears the highlight through SetFlags.
      static_cast<void>(SetFlags(bits[i]));  // always 1
    } else {
      ClearFlags(bits[i]);
    }
  }
  rateUnit = get16(p + 6);
  rate = static_cast<std::int32_t>(get32(p + 8));
  for (int i = 0; i < kLevels; ++i) {
    colors[1][i] = get32(p + 12 + 4 * i);
    colors[0][i] = get32(p + 24 + 4 * i);
  }
  grayColor = get32(p + 36);
  grayout = get16(p + 40) != 0;
  settings[kRespectCharacter] = get16(p + 42);
  settings[kRespectParagraph] = get16(p + 44);
  respectProperNoun = get16(p + 46);
  language = get16(p + 48);
}

// The settings from the snapshot, the display bits and the result flag as
// they are now, then the result list.
std::vector<std::uint8_t> CSmIFace::StateBlock() const {
  // Each sentence adds eight bytes after the head, start then length, so three sentences add 24.
  std::vector<std::uint8_t> b(kStateBlockHead + 8 * results_.size());
  std::uint8_t* p = b.data();
  EncodeSettings(p, false, false);
  PutLE32(p + kSettingsRecordSize, static_cast<std::uint32_t>(results_.size()));
  std::uint8_t* pair = p + kStateBlockHead;
  for (const SummarySentence& s : results_) {
    PutLE32(pair, static_cast<std::uint32_t>(s.start));
    PutLE32(pair + 4, static_cast<std::uint32_t>(s.length));
    pair += 8;
  }
  return b;
}

// The block goes in first, then the four-byte head, then the type, because ReplayUndo takes them
// back in reverse. Without a log there is nothing to record and the operation may go on.
bool CSmIFace::WriteUndoRecord(CUndoManager* log, std::uint32_t type, const std::vector<std::uint8_t>& block) {
  if (!log) return true;
  std::uint8_t head[4];
  PutLE16(head, kStateBlockVersion);
  PutLE16(head + 2, static_cast<std::uint16_t>(block.size()));
  return log->RecordBlock(block.data(), block.size()) == 1 && log->RecordBlock(head, sizeof head) == 1 &&
         log->Record(type) == 1;
}

// The display bits, the settings and the result flag of a state block; its
// pairs replace the result list when it has any.
void CSmIFace::ApplyStateBlock(const std::vector<std::uint8_t>& block) {
  const std::uint8_t* p = block.data();
  ApplySettings(p, false);
  const std::uint32_t n = GetLE32(p + kSettingsRecordSize);
  // The count must fit the bytes present before any pair is read: with 24 bytes after the head, up
  // to 3 is accepted, and 4 leaves the result list alone. Callers must pass at least
  // kStateBlockHead bytes, or the subtraction wraps.
  if (n > 0 && n <= (block.size() - kStateBlockHead) / 8) {
    std::vector<SummarySentence> pairs(n);
    for (std::uint32_t i = 0; i < n; ++i) {
      const std::uint8_t* q = p + kStateBlockHead + 8 * i;
      pairs[i] = {static_cast<std::int32_t>(GetLE32(q)), static_cast<std::int32_t>(GetLE32(q + 4))};
    }
    SetResults(std::move(pairs));
  }
}

// False means the type belongs to someone else; true means it was handled here, even when the
// record was dropped or memory ran out.
bool CSmIFace::ReplayUndo(CUndoManager& log, std::uint32_t type) {
  if (type < kUndoHighlight || type > kUndoRemoveDisplay) return false;
  // A record not of our making is dropped whole, so that the log stays framed.
  std::uint8_t head[4];
  if (log.PeekDataLength() != static_cast<std::int32_t>(sizeof head) || log.PopRecordData(head, sizeof head) != sizeof head ||
      GetLE16(head) != kStateBlockVersion) {
    static_cast<void>(log.DropRecordData());  // only the count of entries dropped
    return true;
  }
  const std::int32_t length = log.PeekDataLength();
  if (length < static_cast<std::int32_t>(kStateBlockHead)) {
    static_cast<void>(log.DropRecordData());  // only the count of entries dropped
    return true;
  }
  try {
    // Has to be taken before the block is applied, as it becomes the record for the opposite
    // direction.
    const std::vector<std::uint8_t> before = StateBlock();
    std::vector<std::uint8_t> block(static_cast<std::size_t>(length));
    if (log.PopRecordData(block.data(), block.size()) != block.size()) return true;
    ApplyStateBlock(block);
    // The step is redone (or undone again) from the state it replaced.
    static_cast<void>(WriteUndoRecord(&log, type, before));  // a failed write has cleared the log
  } catch (const std::bad_alloc&) {
    return true;
  }
  if (host_) {
    host_->RevalidateAllPages();
    host_->SetParagraphFilterDisplay((flags_ & kAbstractShown) != 0);
  }
  // Makes the restored settings the ones the next StateBlock stores; with the old snapshot, a
  // further undo or redo would bring back the wrong settings.
  TakeSnapshot();
  // The rate is expressed in sentences of the restored list; the -1 for an invalid unit becomes 0.
  appliedCount_ = std::max(ConvertRate(rateUnit, kUnitSentences, rate), 0);
  if (host_) {
    host_->RelayoutMainText();
    host_->FireSummarizeStatusChanged();
  }
  return true;
}

// ---- Rate conversion ----------------------------------------------------------------

std::int32_t CSmIFace::ConvertRate(std::int16_t from, std::int16_t to, std::int32_t value) const {
  const auto valid = [](std::int16_t u) { return u >= kUnitPercent && u <= kUnitCharacters; };
  if (!valid(from) || !valid(to)) return -1;
  const auto count = static_cast<std::int32_t>(results_.size());
  std::int64_t total = 0;
  for (const SummarySentence& s : results_) total += s.length;
  // Characters of the first n sentences.
  const auto charsOf = [this](std::int64_t n) {
    std::int64_t sum = 0;
    for (std::int64_t i = 0; i < n && i < static_cast<std::int64_t>(results_.size()); ++i) sum += results_[static_cast<std::size_t>(i)].length;
    return sum;
  };
  const std::int64_t bound = from == kUnitPercent ? 100 : from == kUnitSentences ? count : total;
  const std::int64_t v = std::clamp<std::int64_t>(value, 0, bound);
  std::int64_t sentences = 0;
  switch (from) {
    case kUnitPercent:
      // Percent to percent returns the clamped value directly, avoiding the rounding to whole
      // sentences.
      if (to == kUnitPercent) return static_cast<std::int32_t>(v);
      // Rounds down: 25 percent of 7 sentences is 1.75, so 1 is taken.
      sentences = static_cast<std::int64_t>(static_cast<double>(count) * static_cast<double>(v) * 0.01);
      break;
    case kUnitSentences:
      sentences = v;
      break;
    default: {
      std::int64_t sum = 0;
      for (const SummarySentence& s : results_) {
        // A sentence counts only if it fits whole. With lengths 10, 20 and 30, a value of 35 gives
        // 2 sentences, and converting back to characters gives 30.
        if (sum + s.length > v) break;
        sum += s.length;
        ++sentences;
      }
    }
  }
  switch (to) {
    case kUnitPercent:
      if (count < 1) return 0;
      // Rounds up, so one sentence of 7 is (100 + 6) / 7 = 15 percent and a nonzero choice never
      // shows as 0. The check above avoids dividing by zero on an empty list.
      return static_cast<std::int32_t>((sentences * 100 + count - 1) / count);
    case kUnitSentences:
      return static_cast<std::int32_t>(sentences);
    default:
      return static_cast<std::int32_t>(charsOf(sentences));
  }
}

}  // namespace mavo::ovmavo
