// Embedded objects of the older documents: read from the object storages an
// older file keeps beside its text, and written back into them when a
// document is saved in that format.

#include "editor-control/frames/ole_old_objects.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <new>

#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {
namespace {

using platform::GetLe16;
using platform::GetLe32;
using platform::PutLe16;
using platform::PutLe32;

// Import turns an object storage and its two records into a client item; export does the reverse.
// The storage is first sorted into a kind from 1 to 4: kinds 1 and 2 load the object from its own
// stream, while 3 and 4 load what can be shown and keep a memory copy of the whole storage. The
// kind stays on the item and steers export: 0 to 2 are written afresh, 3 and 4 are copied back.
// Status steps return 1 for success and negative values for failure, so testing for non-zero is
// not enough.
constexpr std::int16_t kOk = 1;
constexpr std::int16_t kRaised = -7;
constexpr std::int16_t kNotAttached = -130;
constexpr int kImportFailed = -208;

// Stream names: (first, second, 1, 0).
constexpr std::uint32_t kObjectGroup = 0x20;
constexpr std::uint32_t kOle2Stream = 0x23;
constexpr std::uint32_t kOldFormStream = 0x20;
constexpr std::uint32_t kSnapShotStream = 0x0C;
constexpr std::uint32_t kKeptStreams[] = {0x28, 0x27};

// Header fields.
constexpr std::size_t kFormAt = 0;
constexpr std::size_t kSizeAt = 4;
constexpr std::size_t kItemAt = 6;
constexpr std::size_t kFlagsAt = 8;
constexpr std::size_t kLinkFlagsAt = 12;
constexpr std::size_t kFormatAt = 14;
// Start of eight 32-bit values. The reader takes its width and height from the third and fourth,
// at bytes 24 and 28; the writer fills those and repeats the size in old units in the last two.
constexpr std::size_t kExtentAt = 16;
constexpr std::size_t kPaletteFlagAt = 176;
constexpr std::uint32_t kKindBits = 0xF;
constexpr std::uint32_t kForm2Flag = 0x10;
constexpr std::uint32_t kIconFlag = 0x4000;
constexpr std::uint32_t kPaletteFollows = 1;
// Formats as the header stores them.
constexpr std::uint16_t kStoredSnapShot = 23;
constexpr std::uint16_t kForm1SnapShot = 1;
constexpr std::uint16_t kForm1Bitmap = 16;
constexpr std::uint16_t kForm1Metafile = 32;
constexpr std::uint16_t kForm1Dib = 64;

// Record fields.
constexpr std::size_t kObjectIdAt = 4;
constexpr std::size_t kDataWidthAt = 72;
constexpr std::size_t kDataHeightAt = 76;
constexpr std::size_t kStorageNumberAt = 468;
constexpr std::size_t kRecordOneAt = 56;
// Equals kObjectGroup. ExportOldObject puts the snapshot stream under that group, and an import
// looks for it under the id in the record, so the two must change together.
constexpr std::uint16_t kRecordObjectId = 32;
constexpr std::size_t kPositionWidthAt = 4;
constexpr std::size_t kPositionHeightAt = 6;
constexpr std::size_t kTurnedAt = 10;
constexpr std::uint16_t kNoOldSize = 0xFFFF;

constexpr std::int32_t Clamp32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}
// Old units to the item's: 1000 becomes 2500. Division drops the fraction, so 3 gives 7 and ToOld
// brings 7 back as 2; an odd size can lose a unit in a round trip.
constexpr std::int32_t FromOld(std::int32_t v) { return Clamp32(static_cast<std::int64_t>(v) * 5 / 2); }
constexpr std::int32_t ToOld(std::int32_t v) { return Clamp32(static_cast<std::int64_t>(v) * 2 / 5); }
// The position record holds 16-bit sizes, so a larger one is capped: 100000 becomes 40000 and is
// stored as 32767.
std::int16_t ToOld16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(ToOld(v), std::numeric_limits<std::int16_t>::min(),
                                                            std::numeric_limits<std::int16_t>::max()));
}
// a x b / c in 64 bits, 0x7FFFFFFF past the 32-bit range.
std::int32_t Scaled(std::int32_t a, std::int32_t b, std::int32_t c) {
  // A zero divisor is answered like an overflow, so a caller for whom 0 means no scale must test
  // for it first, as ConvertOldSizes does.
  if (c == 0) return std::numeric_limits<std::int32_t>::max();
  const std::int64_t v = static_cast<std::int64_t>(a) * b / c;
  return v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(v);
}

std::shared_ptr<platform::Stream> OpenOld(platform::Storage& storage, std::uint32_t first, std::uint32_t second) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(OvsgStreamName(first, second, 1, 0), kReadExclusive, &stream))) return nullptr;
  return stream;
}

std::shared_ptr<platform::Stream> CreateOld(platform::Storage& storage, std::uint32_t first, std::uint32_t second) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(OvsgStreamName(first, second, 1, 0), kCreateReadWriteExclusive, &stream))) {
    return nullptr;
  }
  return stream;
}

// A stream whose size cannot be asked counts as empty, which makes OldFormHeaderValid refuse it.
std::uint64_t StreamSize(platform::Stream& stream) {
  platform::ElementStat stat;
  return platform::Succeeded(stream.Stat(&stat)) ? stat.size : 0;
}

// The older object form's stream is taken only when the 8 bytes after its
// header can be read and the count they hold fits the stream.
bool OldFormHeaderValid(platform::Stream& stream) {
  const std::uint64_t size = StreamSize(stream);
  if (size <= kOldObjectHeaderSize) return false;
  std::uint8_t after[8] = {};
  std::uint32_t read = 0;
  if (platform::Failed(stream.Seek(static_cast<std::int64_t>(kOldObjectHeaderSize), platform::SeekOrigin::Set)) ||
      platform::Failed(stream.Read(after, sizeof after, &read)) || read != sizeof after) {
    return false;
  }
  // Each counted entry takes four bytes. With a count of 3 the stream must be longer than 208 + 8
  // + 12 = 228 bytes; a count of 0 needs only the eight bytes just read.
  const std::uint16_t count = GetLe16(&after[6]);
  return count == 0 || kOldObjectHeaderSize + 8 + 4ULL * count < size;
}

// The first match wins: 1 for the OLE 2 stream, 2 for an older-form stream with a valid header, 4
// for a kept stream under group 0, 3 for the rest. An older-form stream that fails its check gives
// 3 at once, without a look at the kept streams. Each probing stream is let go on return, since
// the import opens it again for exclusive access.
int FindOldKind(platform::Storage& storage) {
  if (OpenOld(storage, kObjectGroup, kOle2Stream)) return 1;
  if (const auto stream = OpenOld(storage, kObjectGroup, kOldFormStream)) return OldFormHeaderValid(*stream) ? 2 : 3;
  for (const std::uint32_t second : kKeptStreams) {
    if (OpenOld(storage, 0, second)) return 4;
  }
  return 3;
}

// A step whose client-item calls may raise: a failure raised is -7.
template <typename Step>
std::int16_t Guarded(Step step) {
  try {
    return step();
  } catch (const COleException&) {
  } catch (const CArchiveException&) {
  } catch (const std::bad_alloc&) {
  }
  // Only the three exception types above end here; others pass through. What the step changed
  // before raising is not undone.
  return kRaised;
}

// A short write is a failure even when the stream reports success.
bool WriteBytes(platform::Stream& stream, const std::uint8_t* bytes, std::size_t n) {
  std::uint32_t written = 0;
  return platform::Succeeded(stream.Write(bytes, static_cast<std::uint32_t>(n), &written)) && written == n;
}

}  // namespace

// Only the low 16 bits count, as the record's number field is 16 bits wide: 0x1002A and 0x2A both
// give OVFM_002A.
std::u16string OldObjectStorageName(std::uint32_t number) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "OVFM_%04X", number & 0xFFFF);
  return platform::AnsiToUnicode(buffer);
}

// ---- Reading -------------------------------------------------------------------------------

bool COelFrameInfo::ReadOldHeader(platform::Stream& stream, OldObjectHeader& header) {
  // Members are filled as the header is read, so a later failure leaves the item partly changed;
  // ImportOldObject deletes such an item. On success the stream stands just past the header, where
  // the palette or object data begins.
  std::uint32_t read = 0;
  if (platform::Failed(stream.Read(header.data(), static_cast<std::uint32_t>(header.size()), &read)) ||
      read != header.size()) {
    SetLastStatus(kOldReadFailed);
    return false;
  }
  const std::uint32_t flags = GetLe32(&header[kFlagsAt]);
  switch (flags & kKindBits) {
    case 1: type_ = ItemType::kEmbedded; break;
    case 2: type_ = ItemType::kLink; break;
    case 4:
    case 8: type_ = ItemType::kStatic; break;
    default: SetLastStatus(kOldReadFailed); return false;
  }
  drawAspect_ = (flags & kIconFlag) != 0 ? platform::DVASPECT_ICON : platform::DVASPECT_CONTENT;
  extentWidth_ = static_cast<std::int32_t>(GetLe32(&header[kExtentAt + 8]));
  extentHeight_ = static_cast<std::int32_t>(GetLe32(&header[kExtentAt + 12]));
  dataWidth_ = extentWidth_;
  dataHeight_ = extentHeight_;
  const std::uint16_t linkFlags = GetLe16(&header[kLinkFlagsAt]);
  const std::uint16_t stored = GetLe16(&header[kFormatAt]);
  std::uint16_t format = 0;
  const std::uint32_t form = GetLe32(&header[kFormAt]);
  if (form == kOldHeaderForm1) {
    // Each form refuses different values of these bits: 4 and 5 here, 1 and 2 in form 2.
    // WriteOldHeader keeps clear of them, writing 1 in form 1 and 0 in form 2.
    if ((linkFlags & 0xF) == 4 || (linkFlags & 0xF) == 5) {
      SetLastStatus(kOldKindUnsupported);
      return false;
    }
    // The bit is the inverse of the member: 0x10 set gives linkUpdate_ 0. WriteOldHeader matches
    // this, so its 0x11 reads back as 0 and its 1 as 1.
    linkUpdate_ = (linkFlags & 0x10) != 0 ? 0 : 1;
    linkHold_ = (linkFlags & 0x100) != 0 ? 1 : 0;
    switch (stored) {
      case kForm1SnapShot: format = snapShotFormat_; break;
      case kForm1Bitmap: format = platform::CF_BITMAP; break;
      case kForm1Metafile: format = platform::CF_METAFILEPICT; break;
      case kForm1Dib: format = platform::CF_DIB; break;
      default: break;
    }
  } else if (form == kOldHeaderForm2) {
    if ((linkFlags & 0xF) == 1 || (linkFlags & 0xF) == 2) {
      SetLastStatus(kOldKindUnsupported);
      return false;
    }
    linkUpdate_ = (linkFlags & 0x20) != 0 ? 0 : 1;
    linkHold_ = (linkFlags & 0x80) != 0 ? 1 : 0;
    if (stored == platform::CF_BITMAP || stored == platform::CF_METAFILEPICT || stored == platform::CF_DIB) {
      format = stored;
    } else if (stored == kStoredSnapShot) {
      format = snapShotFormat_;
    }
  }
  // Still 0 for an unknown header form as well as for a format the form does not list, so one test
  // refuses both.
  if (format == 0) {
    SetLastStatus(kOldReadFailed);
    return false;
  }
  request_ = platform::FormatEtc{};
  request_.format = format;
  request_.aspect = platform::DVASPECT_CONTENT;
  request_.tymed = PresentationTymed(format);
  return true;
}

// Takes the snapshot from its own stream under the given group, wraps it and makes it the item's
// picture. An empty wrapped block is a failure and leaves the picture alone. No status is set
// here; the callers choose one.
bool COelFrameInfo::ReadOldSnapShot(platform::Storage& storage, std::uint32_t objectId) {
  const auto stream = OpenOld(storage, objectId, kSnapShotStream);
  std::vector<std::uint8_t> legacy;
  if (!stream || platform::Failed(platform::ReadWholeStream(*stream, platform::kLongestStreamRead, legacy))) {
    return false;
  }
  Block block = CPresentationConverter::WrapSnapShot(legacy, nullptr);
  if (block.empty()) return false;
  platform::FormatEtc format = request_;
  format.format = snapShotFormat_;
  request_.tymed = platform::TYMED_HGLOBAL;
  platform::StgMedium medium;
  medium.global = std::move(block);
  SetPicture(format, std::move(medium));
  return true;
}

// The stream is read front to back, so the order is fixed: header, palette if the header announces
// one, then the object. Skipping an announced palette would hand its bytes to the loader as object
// data.
std::int16_t COelFrameInfo::ImportOldObjectStream(platform::Storage& storage, std::uint32_t second,
                                                  const OldFrameRecordBytes& frame) {
  const auto stream = OpenOld(storage, kObjectGroup, second);
  if (!stream || platform::Failed(stream->Seek(0, platform::SeekOrigin::Set))) return kOldReadFailed;
  OldObjectHeader header{};
  if (!ReadOldHeader(*stream, header)) return LastStatus();
  if ((GetLe32(&header[kPaletteFlagAt]) & kPaletteFollows) != 0 && !ReadPaletteStream(*stream, palette_)) {
    return kOldReadFailed;
  }
  const int loaded = second == kOle2Stream ? LoadFromFlatStream(stream.get()) : LoadFromOle1Stream(stream.get());
  if (loaded != 1) return kOldReadFailed;
  // A snapshot object can load without a picture, because the snapshot has a separate stream. If
  // that cannot be read either, the import fails.
  if (picture_.tymed == platform::TYMED_NULL && request_.format == snapShotFormat_ &&
      !ReadOldSnapShot(storage, GetLe16(&frame[kObjectIdAt]))) {
    return kOldReadFailed;
  }
  SetDisplayAsIcon(drawAspect_ == platform::DVASPECT_ICON);
  // An icon comes with the class's icon and name from the registry; the
  // picture stays the one the older document kept.
  if (DisplayAsIcon() && icon_) {
    std::u16string file;
    std::u16string typeName;
    std::int32_t index = 0;
    if (GetRegistryIcon(file, index, typeName)) {
      icon_->file = std::move(file);
      icon_->index = index;
      icon_->label = std::move(typeName);
    }
  }
  return kOk;
}

// Loads a picture for kinds 3 and 4 and keeps the storage and both records for ExportOld. Kind 3
// has no header to go by, so type and aspect are set here and the snapshot must be present. Kind 4
// is read like an older-form stream, with the snapshot filling in for a missing picture.
std::int16_t COelFrameInfo::ImportOldKeptData(platform::Storage& storage, const OldFrameRecordBytes& frame,
                                              const OldPositionRecordBytes& position) {
  auto saved = std::make_unique<OldSavedObject>();
  saved->position = position;
  saved->frame = frame;
  // Copied because the storage passed in is let go when ImportOld returns, while an export may
  // come much later.
  saved->storage = CopyStorageToMemory(storage);
  if (!saved->storage) return kOldReadFailed;
  oldSaved_ = std::move(saved);
  const std::uint32_t objectId = GetLe16(&frame[kObjectIdAt]);
  bool read = false;
  if (oldKind_ == 3) {
    type_ = ItemType::kStatic;
    drawAspect_ = platform::DVASPECT_CONTENT;
    if (!storage_ && !PrepareNewItem()) return kOldReadFailed;
    read = ReadOldSnapShot(storage, objectId);
  } else {
    std::shared_ptr<platform::Stream> stream = OpenOld(storage, 0, kKeptStreams[0]);
    if (!stream) stream = OpenOld(storage, 0, kKeptStreams[1]);
    OldObjectHeader header{};
    read = stream && ReadOldHeader(*stream, header) &&
           ((GetLe32(&header[kPaletteFlagAt]) & kPaletteFollows) == 0 || ReadPaletteStream(*stream, palette_)) &&
           LoadFromOle1Stream(stream.get()) == 1;
    SetDisplayAsIcon(false);
    if (read && picture_.tymed == platform::TYMED_NULL && request_.format == snapShotFormat_) {
      read = ReadOldSnapShot(storage, objectId);
    }
  }
  if (!read) {
    // A failed import must not leave saved data that ExportOld would write back.
    oldSaved_.reset();
    return LastStatus() == kOldKindUnsupported ? kOldKindUnsupported : kOldReadFailed;
  }
  return kOk;
}

// The shown size is the extent scaled by frame size over old data size. With an extent of 5000, a
// record width of 1000 (2500 converted) and a position width of 800 (2000 converted), it is 5000 *
// 2000 / 2500 = 4000.
void COelFrameInfo::ConvertOldSizes(const OldFrameRecordBytes& frame, const OldPositionRecordBytes& position) {
  const auto oldSize = [](std::int32_t v) {
    const std::int32_t size = FromOld(v);
    return size < 0 ? static_cast<std::int32_t>(kNoOldSize) : size;
  };
  const std::int32_t oldWidth = oldSize(static_cast<std::int32_t>(GetLe32(&frame[kDataWidthAt])));
  const std::int32_t oldHeight = oldSize(static_cast<std::int32_t>(GetLe32(&frame[kDataHeightAt])));
  std::int32_t frameWidth = FromOld(static_cast<std::int16_t>(GetLe16(&position[kPositionWidthAt])));
  std::int32_t frameHeight = FromOld(static_cast<std::int16_t>(GetLe16(&position[kPositionHeightAt])));
  // One negative side discards both, and the shown size then equals the extent.
  if (frameWidth < 0 || frameHeight < 0) {
    frameWidth = oldWidth;
    frameHeight = oldHeight;
  }
  // Replaced only when both sides are 0. The loaded picture's own size is preferred, except for
  // kind 3; the record's size is the last resort.
  if (extentWidth_ == 0 && extentHeight_ == 0) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (oldKind_ != 3 && CPresentationConverter().GetPresentationExtent(request_, picture_, width, height) &&
        (width != 0 || height != 0)) {
      extentWidth_ = width;
      extentHeight_ = height;
    } else {
      extentWidth_ = oldWidth;
      extentHeight_ = oldHeight;
    }
  }
  dataWidth_ = extentWidth_;
  dataHeight_ = extentHeight_;
  // An old size of 0 gives no scale: the presentation stays the data size.
  presentationWidth_ = oldWidth != 0 ? Scaled(extentWidth_, frameWidth, oldWidth) : extentWidth_;
  presentationHeight_ = oldHeight != 0 ? Scaled(extentHeight_, frameHeight, oldHeight) : extentHeight_;
}

// The kind must be found first, as the loading and the size conversion both depend on it, and
// sizes come after loading because they need the extent and picture. The status passed out and the
// item's last status agree on every return.
bool COelFrameInfo::ImportOld(platform::Storage& root, const OldFrameRecordBytes& frame,
                              const OldPositionRecordBytes& position, std::int16_t& status) {
  status = kOk;
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(root.OpenStorage(OldObjectStorageName(GetLe16(&frame[kStorageNumberAt])), kReadExclusive,
                                        &storage)) ||
      !storage) {
    status = kOldDataMissing;
    SetLastStatus(status);
    return false;
  }
  std::int16_t result = Guarded([&] {
    oldKind_ = FindOldKind(*storage);
    switch (oldKind_) {
      case 1: return ImportOldObjectStream(*storage, kOle2Stream, frame);
      case 2: return ImportOldObjectStream(*storage, kOldFormStream, frame);
      default: return ImportOldKeptData(*storage, frame, position);
    }
  });
  if (result != kOk) {
    // Other failures collapse into kOldReadFailed. The unsupported kind stays apart because
    // ImportOldObject answers it differently.
    if (result != kOldKindUnsupported && result != kRaised) result = kOldReadFailed;
    status = result;
    SetLastStatus(result);
    return false;
  }
  ConvertOldSizes(frame, position);
  static_cast<void>(SnapPresentationSize());  // sizes far from the data size stay as the records give them
  if (GetLe16(&position[kTurnedAt]) != 0) SetTurned(true);
  dirty_ = false;
  SetLastStatus(kOk);
  return true;
}

// A return of kOk does not promise an item: an unsupported kind also gives kOk, with out left
// null, so the caller must test out. Other failures give kImportFailed. The item joins the
// document before it is loaded and is deleted again if loading fails.
int CFrameController::ImportOldObject(COvClientDoc& items, platform::Storage& root, const OldFrameRecordBytes& frame,
                                      const OldPositionRecordBytes& position, COelFrameInfo*& out) {
  out = nullptr;
  COvClientItem* made = items.AddItem(items.CreateItem());
  auto* item = dynamic_cast<COelFrameInfo*>(made);
  std::int16_t status = kOldReadFailed;
  if (item && item->ImportOld(root, frame, position, status)) {
    out = item;
    return kOk;
  }
  items.DeleteItem(made);
  return status == kOldKindUnsupported ? kOk : kImportFailed;
}

// ---- Writing -------------------------------------------------------------------------------

bool COelFrameInfo::WriteOldHeader(platform::Stream* stream, OldObjectHeader& header) {
  if (!stream || !document_) {
    SetLastStatus(kNotAttached);
    return false;
  }
  // The caller passes the wanted form in the header's first field. It has to be read before
  // fill(0) wipes the block.
  const std::uint32_t form = GetLe32(&header[kFormAt]);
  std::uint16_t linkFlags = 0;
  if (form == kOldHeaderForm1) {
    linkFlags = linkUpdate_ == 0 ? 0x11 : 1;
    if (linkHold_ != 0) linkFlags |= 0x100;
  } else if (form == kOldHeaderForm2) {
    linkFlags = linkUpdate_ == 0 ? 0x20 : 0;
    if (linkHold_ != 0) linkFlags |= 0x80;
  } else {
    SetLastStatus(kOldDataMissing);
    return false;
  }
  header.fill(0);
  PutLe32(&header[kFormAt], form);
  PutLe16(&header[kSizeAt], static_cast<std::uint16_t>(kOldObjectHeaderSize));
  PutLe16(&header[kItemAt], static_cast<std::uint16_t>(itemNumber_ - 1));
  PutLe16(&header[kLinkFlagsAt], linkFlags);
  const std::int32_t extent[8] = {0, 0, dataWidth_, dataHeight_, 0, 0, ToOld(dataWidth_), ToOld(dataHeight_)};
  for (std::size_t i = 0; i < std::size(extent); ++i) {
    PutLe32(&header[kExtentAt + 4 * i], static_cast<std::uint32_t>(extent[i]));
  }
  const bool control = IsControlClass();
  // A control goes out as static whatever its type, so ReadOldHeader takes it back as a static
  // item.
  std::uint32_t flags = control ? 4 : type_ == ItemType::kLink ? 2 : type_ == ItemType::kEmbedded ? 1 : 4;
  if (form == kOldHeaderForm2) flags |= kForm2Flag;
  if (form == kOldHeaderForm2 && drawAspect_ == platform::DVASPECT_ICON) flags |= kIconFlag;
  PutLe32(&header[kFlagsAt], flags);
  // ReadOldHeader accepts no enhanced metafile, so one is stored under the plain metafile's
  // number. A snapshot is stored as 23, or as a metafile for a control. Form 1 then maps to its
  // own numbers, 23 to 1 and a metafile to 32, and refuses formats it has no number for.
  std::uint16_t format = request_.format;
  const bool snapShot = format != 0 && (format == snapShotFormat_ || format == snapShot32Format_);
  if (control && snapShot) {
    format = platform::CF_METAFILEPICT;
  } else if (snapShot) {
    format = kStoredSnapShot;
  } else if (format == platform::CF_ENHMETAFILE) {
    format = platform::CF_METAFILEPICT;
  }
  if (form == kOldHeaderForm1) {
    switch (format) {
      case platform::CF_BITMAP: format = kForm1Bitmap; break;
      case platform::CF_METAFILEPICT: format = kForm1Metafile; break;
      case platform::CF_DIB: format = kForm1Dib; break;
      case kStoredSnapShot: format = kForm1SnapShot; break;
      default: SetLastStatus(kOldWriteFailed); return false;
    }
  }
  PutLe16(&header[kFormatAt], format);
  // Form 1 carries a palette even when palette_ is empty, form 2 only for a bitmap that has one.
  // Flag and data must agree, as the reader finds the start of the object data by the flag.
  const bool palette = form == kOldHeaderForm1 || (format == platform::CF_BITMAP && !palette_.empty());
  if (palette) PutLe32(&header[kPaletteFlagAt], kPaletteFollows);
  if (!WriteBytes(*stream, header.data(), header.size()) || (palette && !WritePaletteStream(*stream, palette_))) {
    SetLastStatus(kOldWriteFailed);
    return false;
  }
  return true;
}

// Writes the object stream in the order ImportOldObjectStream reads it, then a snapshot stream
// under the same group; both must succeed. Nothing is rolled back here, but ExportOld does not
// commit after a failure.
std::int16_t COelFrameInfo::ExportOldObject(platform::Storage& storage, int target) {
  if (target != kOldTargetOle2 && target != kOldTargetOldForm) return kOldDataMissing;
  const bool ole2 = target == kOldTargetOle2;
  const auto stream = CreateOld(storage, kObjectGroup, ole2 ? kOle2Stream : kOldFormStream);
  if (!stream) return kOldWriteFailed;
  OldObjectHeader header{};
  PutLe32(&header[kFormAt], ole2 ? kOldHeaderForm2 : kOldHeaderForm1);
  if (!WriteOldHeader(stream.get(), header)) return LastStatus();
  // An object changed since it last wrote its storage would go out as it was.
  if (type_ != ItemType::kStatic && object_ && ObjectIsDirty()) static_cast<void>(SaveToOwnStorage());  // failures raise
  int written = 0;
  if (ole2) {
    written = SaveToFlatStream(stream.get());
  } else if (type_ == ItemType::kStatic || IsControlClass()) {
    written = WriteOle1Picture(stream.get());
  }
  // A live object in the older object form needs the older protocol's
  // stream conversion, which the platform does not give: not written.
  if (written != 1) return kOldWriteFailed;
  const auto snapShot = CreateOld(storage, kObjectGroup, kSnapShotStream);
  if (!snapShot || WriteSnapShotStream(snapShot.get()) != 1) return kOldWriteFailed;
  return kOk;
}

// Writes the object into a new storage and updates both records to match. Kinds 3 and 4 ignore
// target, width and height and return the bytes saved at import. The records may already be
// changed when this fails, so use them only after a return of true.
bool COelFrameInfo::ExportOld(platform::Storage& root, std::uint16_t number, OldFrameRecordBytes& frame,
                              OldPositionRecordBytes& position, int target, std::int32_t width,
                              std::int32_t height) {
  std::shared_ptr<platform::Storage> storage;
  if (platform::Failed(root.CreateStorage(OldObjectStorageName(number), kCreateReadWriteExclusive, &storage)) ||
      !storage) {
    SetLastStatus(kOldWriteFailed);
    return false;
  }
  std::int16_t result = Guarded([&]() -> std::int16_t {
    if (oldKind_ >= 0 && oldKind_ <= 2) {
      const std::int16_t written = ExportOldObject(*storage, target);
      if (written == kOk) {
        frame.fill(0);
        PutLe16(&frame[0], 1);
        PutLe16(&frame[2], static_cast<std::uint16_t>(frame.size()));
        PutLe16(&frame[kObjectIdAt], kRecordObjectId);
        PutLe16(&frame[kRecordOneAt], 1);
        // Undoes the scale of ConvertOldSizes: with a data width of 5000 and a presentation width
        // of 4000, a width of 2000 gives 2500, stored as 1000.
        PutLe32(&frame[kDataWidthAt], static_cast<std::uint32_t>(ToOld(Scaled(width, dataWidth_, presentationWidth_))));
        PutLe32(&frame[kDataHeightAt],
                static_cast<std::uint32_t>(ToOld(Scaled(height, dataHeight_, presentationHeight_))));
        // A non-zero first field means the sizes come from width and height; with 0 the record's
        // own sizes are kept. It ends as 1 either way, so the same record passed in again takes
        // the first branch.
        if (GetLe16(&position[0]) != 0) {
          position.fill(0);
          PutLe16(&position[kPositionWidthAt], static_cast<std::uint16_t>(ToOld16(width)));
          PutLe16(&position[kPositionHeightAt], static_cast<std::uint16_t>(ToOld16(height)));
        } else {
          const std::uint16_t keptWidth = GetLe16(&position[kPositionWidthAt]);
          const std::uint16_t keptHeight = GetLe16(&position[kPositionHeightAt]);
          position.fill(0);
          PutLe16(&position[kPositionWidthAt], keptWidth);
          PutLe16(&position[kPositionHeightAt], keptHeight);
        }
        PutLe16(&position[0], 1);
      }
      return written;
    }
    if ((oldKind_ == 3 || oldKind_ == 4) && oldSaved_ && oldSaved_->storage) {
      frame = oldSaved_->frame;
      position = oldSaved_->position;
      return platform::Failed(oldSaved_->storage->CopyTo(*storage)) ? kOldWriteFailed : kOk;
    }
    return kOldDataMissing;
  });
  if (result == kOk && platform::Failed(storage->Commit())) result = kOldWriteFailed;
  if (result != kOk) {
    SetLastStatus(result);
    return false;
  }
  // Needed for copied-back records too: they still hold the number from the import, and ImportOld
  // finds the storage by this field.
  PutLe16(&frame[kStorageNumberAt], number);
  SetLastStatus(kOk);
  return true;
}

}  // namespace mavo::ovmavo
