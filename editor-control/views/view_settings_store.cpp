/*
 * Turns the current view settings into a chain of sub-blocks and back, and hands loaded settings
 * to the panes. Saving copies the current record, writes its blocks in a fixed order, then adds
 * the foreign blocks kept from the last shown load. Loading, from sub-blocks or from older
 * records, fills one target record and a separate collection of unknown bytes; until FinishLoad
 * runs, neither the panes nor the kept bytes change. FinishLoad completes an older document from
 * the user's settings, applies the record and drops the load's state. The steps share format_,
 * from which the blocks take their version.
 */
#include "editor-control/views/view_settings_store.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/views/old_view_records.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"

namespace mavo::ovmavo {
namespace {

// A 16-bit id and a 16-bit length open each sub-block; the end marker has the same four-byte form,
// with length 0.
constexpr std::size_t kSubBlockHead = 4;
constexpr std::uint32_t kSummaryShown = 0x1;
// The save of a listed range.
constexpr int kSaveKindFragment = 8;

// The pointer goes into s itself, so reading through it changes the target in place. An id without
// a case, 5 for instance, gives null, and Load then keeps that block as foreign bytes.
CSettingsBlock* BlockOf(ViewSettings& s, std::uint16_t id) {
  switch (id) {
    case 0: return &s.grid;
    case 1: return &s.draft;
    case 2: return &s.image;
    case 3: return &s.common;
    case 4: return &s.option;
    case 6: return &s.print;
    default: return nullptr;
  }
}

// An active pane with a packet wins even when that packet has no settings, so GetCurrentSettings
// checks Settings() again. The manager's own packet counts only when it has settings.
const CVantViewPacket* CurrentPacket(const CTileManager& tiles) {
  if (const CTileChild* active = tiles.ActivePane(); active && active->HasPacket()) return &active->Packet();
  return tiles.OwnPacket().Settings() ? &tiles.OwnPacket() : nullptr;
}

}  // namespace

int CViewSettingsStore::SettingsFormatOf(int formatCode) {
  switch (formatCode) {
    case 3:
    case 4:
    case 8:
    case 9: return 0;
    case 5:
    case 10: return 1;
    default: return 2;
  }
}

bool CViewSettingsStore::GetCurrentSettings(ViewSettings& out) const {
  const CVantViewPacket* packet = tiles_ ? CurrentPacket(*tiles_) : nullptr;
  if (!packet || !packet->Settings()) return false;
  out = *packet->Settings();
  return true;
}

bool CViewSettingsStore::HasChanges() const {
  ViewSettings current;
  return GetCurrentSettings(current) && !current.Equals(ViewSettings());
}

const std::vector<std::uint8_t>* CViewSettingsStore::TailOf(std::int32_t blockId) const {
  for (const KeptTail& tail : kept_.tails) {
    if (tail.blockId == blockId) return &tail.bytes;
  }
  return nullptr;
}

int CViewSettingsStore::Save(std::vector<std::uint8_t>& out, int formatCode, int saveKind) {
  try {
    ViewSettings copy;
    if (!GetCurrentSettings(copy)) return kBlockUnwritable;
    // Only the copy loses the bit; the settings of the panes stay as they are.
    if (saveKind == kSaveKindFragment || (host_ && host_->SummaryDisplayHeld())) copy.draft.summaryFlags &= ~kSummaryShown;
    format_ = SettingsFormatOf(formatCode);
    std::vector<CSettingsBlock*> blocks{&copy.common, &copy.grid, &copy.draft, &copy.image};
    if (format_ == 2) blocks.push_back(&copy.print);
    blocks.push_back(&copy.option);
    std::size_t size = kSubBlockHead;  // the end marker
    for (CSettingsBlock* block : blocks) {
      // The version is set before the size is asked for, because Write and WriteExtension choose
      // their layout by it. A format 2 draft puts out 76 + 28 bytes, so with its head it adds 108,
      // plus a kept tail.
      block->version = format_;
      const std::vector<std::uint8_t>* tail = TailOf(block->GetBlockId());
      size += kSubBlockHead + block->GetStreamSize() + (tail ? tail->size() : 0);
    }
    for (const ForeignBlock& foreign : kept_.blocks) size += kSubBlockHead + foreign.bytes.size();
    out.assign(size, 0);
    BigEndianWriter writer(out);
    for (const CSettingsBlock* block : blocks) {
      const std::vector<std::uint8_t>* tail = TailOf(block->GetBlockId());
      const std::size_t length = block->GetStreamSize() + (tail ? tail->size() : 0);
      // The length field has 16 bits: 65535 still fits, 65536 would be written as 0 and break the
      // chain.
      if (length > 0xFFFF) return kBlockUnwritable;
      writer.PutU16(static_cast<std::uint16_t>(block->GetBlockId()));
      writer.PutU16(static_cast<std::uint16_t>(length));
      const std::size_t start = writer.Position();
      block->Write(writer);
      block->WriteExtension(writer);
      // A block that puts out more or less than its announced size would give the reader a wrong
      // start for the next block.
      if (writer.Position() - start != block->GetStreamSize()) return kBlockUnwritable;
      if (tail) writer.PutBytes(tail->data(), tail->size());
    }
    for (const ForeignBlock& foreign : kept_.blocks) {
      writer.PutU16(foreign.id);
      // The cast loses nothing: Load took these bytes under a 16-bit length.
      writer.PutU16(static_cast<std::uint16_t>(foreign.bytes.size()));
      writer.PutBytes(foreign.bytes.data(), foreign.bytes.size());
    }
    writer.PutU16(kEndMarker);
    writer.PutU16(0);
    return writer.Ok() && writer.Position() == size ? 1 : kMalformed;
  } catch (const std::bad_alloc&) {
    out.clear();
    return kNoMemory;
  }
}

int CViewSettingsStore::ReadKnownBlock(CSettingsBlock& block, std::span<const std::uint8_t> content) {
  block.version = format_;
  // The reader sees this block's bytes only, so a short block cannot run into its neighbour.
  BigEndianReader in(content);
  block.Read(in);
  // A block shorter than its layout ends there; the next one is read as usual.
  if (!in.Ok()) return 1;
  if (!block.ReadExtension(in)) block.UpgradeOldVersion();
  if (in.Remaining() == 0) return 1;
  // What a newer version wrote after the fields known here goes back with the block.
  std::vector<std::uint8_t> rest(in.Current(), in.Current() + in.Remaining());
  // A later block with the same id replaces the earlier tail, which leaves one tail per block for
  // TailOf to find.
  for (KeptTail& tail : reading_.tails) {
    if (tail.blockId != block.GetBlockId()) continue;
    tail.bytes = std::move(rest);
    return 1;
  }
  reading_.tails.push_back({block.GetBlockId(), std::move(rest)});
  return 1;
}

int CViewSettingsStore::Load(std::span<const std::uint8_t> content, int formatCode) {
  try {
    format_ = SettingsFormatOf(formatCode);
    // TakeOldRecord may have started the load already; starting again would throw away what was
    // read so far.
    if (!loading_) BeginLoad();
    ViewSettings& target = GetLoadTarget(format_);
    int result = 1;
    BigEndianReader in(content);
    // Fewer than four bytes left end the loop with result 1, so a missing end marker is accepted.
    while (in.Remaining() >= kSubBlockHead) {
      std::uint16_t id = 0;
      std::uint16_t length = 0;
      // With 6 bytes left after the head, a length of 10 gives kMalformed. Blocks read before it
      // stay in the target; the argument of FinishLoad decides whether they reach the panes.
      if (!in.GetU16(id) || !in.GetU16(length) || length > in.Remaining()) {
        result = kMalformed;
        break;
      }
      if (id == kEndMarker) break;
      const std::span<const std::uint8_t> block(in.Current(), length);
      if (CSettingsBlock* known = BlockOf(target, id)) {
        result = ReadKnownBlock(*known, block);
      } else {
        reading_.blocks.push_back({id, std::vector<std::uint8_t>(block.begin(), block.end())});
      }
      // The outer reader still stands at the block's start, so skipping the full length reaches
      // the next head however much of the block was understood.
      if (result != 1 || !in.Skip(length)) break;
    }
    // The common block was read in place: the current record follows its screen type.
    target.FollowScreenType();
    if (result == 1 && host_ && host_->SummaryDisplayHeld()) target.draft.summaryFlags |= kSummaryShown;
    return result;
  } catch (const std::bad_alloc&) {
    return kNoMemory;
  }
}

void CViewSettingsStore::BeginLoad() {
  // kept_ stays untouched here: it is replaced only when FinishLoad shows the new document.
  reading_.Clear();
  loading_ = true;
  std::fill(std::begin(oldRecordsRead_), std::end(oldRecordsRead_), 0);
}

namespace {

int OldRecordSlot(std::uint16_t id) {
  switch (id) {
    case kOldViewDisplayRecord: return 0;
    case kOldViewGridRecord: return 1;
    case kOldViewFlagRecord: return 2;
    default: return -1;
  }
}

}  // namespace

bool CViewSettingsStore::MakeOldRecord(std::uint16_t id, bool version4, std::vector<std::uint8_t>& payload) const {
  ViewSettings current;
  return GetCurrentSettings(current) && MakeOldViewRecord(current, id, version4, payload);
}

void CViewSettingsStore::TakeOldRecord(std::uint16_t id, bool version4, std::span<const std::uint8_t> payload) {
  const int slot = OldRecordSlot(id);
  // Tested first, so that a record of another id neither starts a load nor changes format_.
  if (slot < 0) return;
  format_ = 0;
  if (!loading_) BeginLoad();
  // The first record of an id finds 0 and is read; the second finds 1 and is ignored.
  if (oldRecordsRead_[slot]++ > 0) return;
  TakeOldViewRecord(GetLoadTarget(format_), id, version4, payload);
}

ViewSettings& CViewSettingsStore::GetLoadTarget(int format) {
  if (!loaded_) {
    // The format counts only when the target is made. Format 0 starts from the user's settings, 1
    // from defaults with the user's settings held aside, 2 from defaults plus the rate now in use,
    // since ReadExtension does not take the rate from the document.
    if (format == 0) {
      loaded_ = std::make_unique<ViewSettings>();
      loaded_->ReadUserSettings();
      user_ = std::make_unique<ViewSettings>(*loaded_);
    } else {
      loaded_ = std::make_unique<ViewSettings>();
      if (format == 1) {
        user_ = std::make_unique<ViewSettings>();
        user_->ReadUserSettings();
      } else {
        ViewSettings current;
        if (GetCurrentSettings(current)) loaded_->StoreKeisenWidthRate(current.Current().keisenWidthRate, kSelectAll);
      }
    }
    // The stored common block has no full screen field, so the store supplies its own value.
    loaded_->common.fullScreen = fullScreen_;
  }
  return *loaded_;
}

void CViewSettingsStore::FinishLoad(int apply) {
  if (loaded_ && apply == 1) {
    ViewSettings& s = *loaded_;
    s.SetPrintScreenFlag(s.ScreenType() == kScreenPrint);
    if (format_ < 2 && user_) {
      // An older document stored less of the page image: the user's settings fill it in.
      if (s.ScreenType() == kScreenImage) {
        s.SetDisplayMarginArea(1, kSelectImage);
        s.SetDisplayBetweenLine(0, kSelectImage);
      } else {
        const CImageScreenSettings& from = user_->image;
        constexpr std::uint32_t kShownBits = kShowMarginLine | kShowTombo | kShowMarginLine2 | kShowTombo2;
        // Just the four shown bits come from the user; the document's other display bits stay.
        s.image.displayWord = (s.image.displayWord & ~kShownBits) | (from.displayWord & kShownBits);
        s.image.marginLine = from.marginLine;
        s.image.tombo = from.tombo;
        s.image.marginLine2 = from.marginLine2;
        s.image.tombo2 = from.tombo2;
        s.SetDisplayMarginArea((from.displayWord2 & kShowMarginArea) ? 1 : 0, kSelectImage);
        s.SetDisplayBetweenLine((from.flags2 & kShowBetweenLine) ? 1 : 0, kSelectImage);
      }
      s.print.zoom = user_->print.zoom;
      s.print.zoomCode = user_->print.zoomCode;
    }
    ApplyToAllPanes(s, 1);
  }
  if (loading_) {
    // Only a document that is shown keeps what its load read; one without
    // view settings keeps nothing of the document before it.
    if (apply == 1) kept_ = std::move(reading_);
    // A moved-from vector has no promised content, so the clear is needed even after the move.
    reading_.Clear();
    loading_ = false;
  }
  std::fill(std::begin(oldRecordsRead_), std::end(oldRecordsRead_), 0);
  ClearLoaded();
}

void CViewSettingsStore::ApplyToAllPanes(const ViewSettings& settings, int refresh) {
  if (!tiles_) return;
  const CVantViewPacket* packet = CurrentPacket(*tiles_);
  if (!packet) return;
  // Working on a clone lets the new settings be set without changing the packet the pane or
  // manager still holds.
  std::unique_ptr<CVantViewPacket> clone = packet->Clone();
  clone->SetViewSettings(settings);
  tiles_->SetViewPacket(*clone, 4);
  const CDraftScreenSettings& draft = settings.draft;
  // One departure is enough: a contents or level value other than -1, the summary bit set, or the
  // comment line bit clear.
  const bool outline = draft.pickOutContents != -1 || draft.rankDisplayLevel != -1 ||
                       (draft.summaryFlags & kSummaryShown) || !(draft.flags & kShowCommentLine);
  if (refresh && outline && host_) host_->RefreshOutlineViews(0);
  for (std::size_t i = 0; CTileChild* pane = tiles_->PaneAt(i); ++i) pane->ApplyViewPacket(*clone);
}

void CViewSettingsStore::ClearLoaded() {
  loaded_.reset();
  user_.reset();
}

}  // namespace mavo::ovmavo
