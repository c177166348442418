// An embedded-object frame item's records in the document, its sizes inside
// the frame, and what it tells its object of the container.

#include <algorithm>
#include <limits>

#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "platform/com/ole_storage.h"
#include "platform/storage/storage.h"
#include "platform/window/window_system.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kSaturated = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kDefaultSize = 300;
constexpr std::size_t kTailReserved = 4;
constexpr std::size_t kRecordReserved = 32;

const char16_t kContainerName[] = u"Mavo Ver.8";
const char16_t kUntitledDocument[] = u"文書";

// Ambient properties the item answers.
constexpr std::int32_t kAmbientAppearance = -716;
constexpr std::int32_t kAmbientShowHatching = -712;
constexpr std::int32_t kAmbientShowGrabHandles = -711;
constexpr std::int32_t kAmbientUIDead = -710;
constexpr std::int32_t kAmbientUserMode = -709;
constexpr std::int32_t kAmbientTextAlign = -708;
constexpr std::int32_t kAmbientScaleUnits = -707;
constexpr std::int32_t kAmbientLocaleId = -705;
constexpr std::int32_t kAmbientForeColor = -704;
constexpr std::int32_t kAmbientFont = -703;
constexpr std::int32_t kAmbientDisplayName = -702;
constexpr std::int32_t kAmbientBackColor = -701;

// value × numerator ÷ denominator in 64 bits; what does not fit a positive
// 32-bit value (or has no denominator) is stored as the largest one.
std::int32_t Scale(std::int32_t value, std::int64_t numerator, std::int64_t denominator) {
  if (denominator == 0) return kSaturated;
  const std::int64_t scaled = static_cast<std::int64_t>(value) * numerator / denominator;
  return scaled < 0 || scaled > kSaturated ? kSaturated : static_cast<std::int32_t>(scaled);
}

std::u16string Utf16FromBytes(std::span<const std::uint8_t> bytes) {
  std::u16string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (unit == 0) break;
    out.push_back(unit);
  }
  return out;
}

// A count of UTF-16 bytes with its terminating zero, then the string.
void WriteCountedString(platform::LeWriter& w, const std::u16string& text) {
  w.U32(static_cast<std::uint32_t>(2 * (text.size() + 1)));
  for (const char16_t unit : text) w.U16(unit);
  w.U16(0);
}

// A counted string; an odd count or one past the bytes left fails the
// archive. Only the first `keep` bytes are taken, the rest is skipped.
std::u16string ReadCountedString(platform::LeReader& archive, std::uint32_t count, std::size_t keep) {
  std::span<const std::uint8_t> bytes;
  if (count % 2 != 0 || !archive.Bytes(count, bytes)) throw CArchiveException(CArchiveException::kGeneric);
  return Utf16FromBytes(bytes.first(std::min<std::size_t>(bytes.size(), keep)));
}

std::uint32_t ReadU32(platform::LeReader& archive) {
  std::uint32_t value = 0;
  if (!archive.U32(value)) throw CArchiveException(CArchiveException::kEndOfFile);
  return value;
}

std::int32_t ReadI32(platform::LeReader& archive) { return static_cast<std::int32_t>(ReadU32(archive)); }

void SkipReserved(platform::LeReader& archive, std::size_t count) {
  std::span<const std::uint8_t> reserved;
  if (!archive.Bytes(count, reserved)) throw CArchiveException(CArchiveException::kEndOfFile);
}

}  // namespace

void COelFrameInfo::WriteFramePart(std::vector<std::uint8_t>& archive, std::size_t reservedBytes) const {
  platform::LeWriter w(archive);
  w.I32(frameIndex_);
  w.I32(presentationWidth_);
  w.I32(presentationHeight_);
  w.I32(offsetX_);
  w.I32(offsetY_);
  w.U32(displayAsIcon_ ? 1 : 0);
  w.I32(icon_ ? icon_->index : 0);
  // An icon is written only whole: its file and a label with characters.
  const bool withIcon = displayAsIcon_ && icon_ && icon_->file && icon_->label && !icon_->file->empty() &&
                        !icon_->label->empty();
  if (withIcon) {
    WriteCountedString(w, *icon_->file);
    WriteCountedString(w, *icon_->label);
  } else {
    w.U32(0);
    w.U32(0);
  }
  w.U32(linkUpdate_);
  w.U32(linkHold_);
  w.U32(turned_ ? 1 : 0);
  w.Bytes(std::vector<std::uint8_t>(reservedBytes, 0));
}

void COelFrameInfo::ReadFramePart(platform::LeReader& archive, std::size_t reservedBytes) {
  frameIndex_ = ReadI32(archive);
  presentationWidth_ = ReadI32(archive);
  presentationHeight_ = ReadI32(archive);
  offsetX_ = ReadI32(archive);
  offsetY_ = ReadI32(archive);
  displayAsIcon_ = ReadU32(archive) != 0;
  const std::int32_t iconIndex = ReadI32(archive);
  const std::uint32_t fileBytes = ReadU32(archive);
  std::u16string file = ReadCountedString(archive, fileBytes, kIconStringBytes);
  const std::uint32_t labelBytes = ReadU32(archive);
  std::u16string label = ReadCountedString(archive, labelBytes, kIconStringBytes);
  if (icon_) {
    icon_->index = iconIndex;
    if (fileBytes != 0) icon_->file = std::move(file);
    if (labelBytes != 0) icon_->label = std::move(label);
  }
  linkUpdate_ = ReadU32(archive);
  linkHold_ = ReadU32(archive);
  turned_ = ReadU32(archive) != 0;
  SkipReserved(archive, reservedBytes);
  SyncDataSize(extentWidth_, extentHeight_);
  changed_ = false;
  sizesFromFile_ = true;
}

void COelFrameInfo::WriteItemRecord(std::vector<std::uint8_t>& archive) const {
  if (!document_) throw COleException(platform::E_UNEXPECTED);
  platform::LeWriter w(archive);
  w.U32(kEmbedItemRecordVersion);
  w.U32(static_cast<std::uint32_t>(type_));
  w.U32(itemNumber_);
  w.U16(monikerAssigned_ ? 1 : 0);
  w.I32(extentWidth_);
  w.I32(extentHeight_);
  w.U32(StoredFormat(request_.format));
  w.U32(0);
  w.U32(request_.aspect);
  w.I32(request_.index);
  w.U32(request_.tymed);
  if (progId_) {
    WriteCountedString(w, *progId_);
  } else {
    w.U32(0);
  }
  WriteFramePart(archive, kRecordReserved);
}

void COelFrameInfo::ReadItemRecord(platform::LeReader& archive, bool keepStoredNumber) {
  if (!document_) throw COleException(platform::E_UNEXPECTED);
  if (ReadU32(archive) != kEmbedItemRecordVersion) throw CArchiveException(CArchiveException::kGeneric);
  const std::uint32_t type = ReadU32(archive);
  const std::uint32_t number = ReadU32(archive);
  std::uint16_t moniker = 0;
  if (!archive.U16(moniker)) throw CArchiveException(CArchiveException::kEndOfFile);
  const std::int32_t width = ReadI32(archive);
  const std::int32_t height = ReadI32(archive);
  std::uint32_t format = ReadU32(archive);
  static_cast<void>(ReadU32(archive));  // target device: never kept
  const std::uint32_t aspect = ReadU32(archive);
  const std::int32_t index = ReadI32(archive);
  const std::uint32_t tymed = ReadU32(archive);
  const std::uint32_t progIdBytes = ReadU32(archive);
  std::u16string progId = ReadCountedString(archive, progIdBytes, progIdBytes);

  type_ = static_cast<ItemType>(type);
  if (keepStoredNumber) sourceNumber_ = number;
  itemNumber_ = number != 0 && document_->IsItemNumberUsed(number, this) ? GetNewItemNumber() : number;
  monikerAssigned_ = moniker != 0;
  extentWidth_ = width;
  extentHeight_ = height;
  format = RegisteredFormat(format);
  request_ = platform::FormatEtc{};
  request_.format = static_cast<std::uint16_t>(format);
  request_.aspect = aspect;
  request_.index = index;
  request_.tymed = tymed;
  drawAspect_ = aspect;
  if (progIdBytes != 0) progId_ = std::move(progId);
  else progId_.reset();
  ReadFramePart(archive, kRecordReserved);
}

void COelFrameInfo::WriteClientItemRecord(std::vector<std::uint8_t>& archive) const {
  COvClientItem::WriteClientItemRecord(archive);
  WriteFramePart(archive, kTailReserved);
}

void COelFrameInfo::ReadClientItemRecord(platform::LeReader& archive, bool keepSourceNumber) {
  COvClientItem::ReadClientItemRecord(archive, keepSourceNumber);
  ReadFramePart(archive, kTailReserved);
}

void COelFrameInfo::SyncDataSize(std::int32_t width, std::int32_t height) {
  if (width != 0) dataWidth_ = width;
  if (height != 0) dataHeight_ = height;
}

void COelFrameInfo::OnExtentChanged() {
  if (state_ == ItemState::kActive || state_ == ItemState::kUIActive || sizesFromFile_) return;
  if (extentWidth_ == 0 || extentHeight_ == 0) return;
  if (extentWidth_ == dataWidth_ && extentHeight_ == dataHeight_) return;
  RescaleToExtent();
}

void COelFrameInfo::RescaleToExtent() {
  presentationWidth_ = Scale(presentationWidth_, extentWidth_, dataWidth_);
  presentationHeight_ = Scale(presentationHeight_, extentHeight_, dataHeight_);
  SyncDataSize(extentWidth_, extentHeight_);
  ApplyPresentationToFrame();
}

void COelFrameInfo::ApplyPresentationToFrame() {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  // a frame that cannot take the size now leaves the presentation as it is
  if (owner && frameIndex_ >= 0) static_cast<void>(owner->ApplyItemSize(frameIndex_, presentationWidth_, presentationHeight_));
}

void COelFrameInfo::ChangePresentation(const platform::WindowRect& before, const platform::WindowRect& after,
                                       int mode) {
  if (before.IsEmpty() || after.IsEmpty()) return;
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (owner && frameIndex_ >= 0) owner->RecordPresentation(frameIndex_);
  const std::int64_t oldWidth = static_cast<std::int64_t>(before.right) - before.left;
  const std::int64_t oldHeight = static_cast<std::int64_t>(before.bottom) - before.top;
  const std::int64_t newWidth = static_cast<std::int64_t>(after.right) - after.left;
  const std::int64_t newHeight = static_cast<std::int64_t>(after.bottom) - after.top;
  switch (mode) {
    case 0:
      if (after.top != before.top) offsetY_ = after.top - before.top;
      if (after.left != before.left) offsetX_ = after.left - before.left;
      break;
    case 1:
      presentationWidth_ = Scale(presentationWidth_, newWidth, oldWidth);
      presentationHeight_ = Scale(presentationHeight_, newHeight, oldHeight);
      break;
    case 2:
      // newWidth / oldWidth < newHeight / oldHeight, compared exactly.
      if (newWidth * oldHeight < newHeight * oldWidth) {
        presentationWidth_ = Scale(presentationWidth_, newWidth, oldWidth);
        presentationHeight_ = Scale(presentationHeight_, newWidth, oldWidth);
      } else {
        presentationWidth_ = Scale(presentationWidth_, newHeight, oldHeight);
        presentationHeight_ = Scale(presentationHeight_, newHeight, oldHeight);
      }
      break;
    default:
      break;
  }
}

void COelFrameInfo::ResetSizes() {
  std::int32_t width = extentWidth_;
  std::int32_t height = extentHeight_;
  if (width == 0 || height == 0) width = height = kDefaultSize;
  dataWidth_ = presentationWidth_ = width;
  dataHeight_ = presentationHeight_ = height;
  offsetX_ = offsetY_ = 0;
}

bool COelFrameInfo::SnapPresentationSize() {
  const std::int32_t tolerance = 3 * (dataWidth_ / 100);
  const auto near = [tolerance](std::int32_t value, std::int32_t target) {
    return static_cast<std::int64_t>(value) >= static_cast<std::int64_t>(target) - tolerance &&
           static_cast<std::int64_t>(value) <= static_cast<std::int64_t>(target) + tolerance;
  };
  if (!near(presentationWidth_, dataWidth_) || !near(presentationHeight_, dataHeight_)) return false;
  presentationWidth_ = dataWidth_;
  presentationHeight_ = dataHeight_;
  return true;
}

namespace {
constexpr std::int16_t kStatusOk = 1;
constexpr std::int16_t kStatusNotIcon = -143;
}  // namespace

bool COelFrameInfo::GetIconFile(std::u16string& out) {
  if (!icon_) {
    SetLastStatus(kStatusNotIcon);
    return false;
  }
  out = icon_->file.value_or(std::u16string());
  SetLastStatus(displayAsIcon_ ? kStatusOk : kStatusNotIcon);
  return displayAsIcon_;
}

bool COelFrameInfo::GetIconLabel(std::u16string& out) {
  if (!icon_) {
    SetLastStatus(kStatusNotIcon);
    return false;
  }
  out = icon_->label.value_or(std::u16string());
  SetLastStatus(displayAsIcon_ ? kStatusOk : kStatusNotIcon);
  return displayAsIcon_;
}

std::int32_t COelFrameInfo::GetIconIndex() {
  if (!icon_ || !displayAsIcon_) {
    SetLastStatus(kStatusNotIcon);
    return -1;
  }
  SetLastStatus(kStatusOk);
  return icon_->index;
}

bool COelFrameInfo::SetIconFile(std::u16string_view file) {
  if (!icon_) {
    SetLastStatus(kStatusNotIcon);
    return false;
  }
  icon_->file = std::u16string(file);
  SetLastStatus(kStatusOk);
  return true;
}

bool COelFrameInfo::SetIconLabel(std::u16string_view label) {
  if (!icon_) {
    SetLastStatus(kStatusNotIcon);
    return false;
  }
  icon_->label = std::u16string(label);
  SetLastStatus(kStatusOk);
  return true;
}

bool COelFrameInfo::SetIconIndex(std::int32_t index) {
  if (!icon_) {
    SetLastStatus(kStatusNotIcon);
    return false;
  }
  icon_->index = static_cast<std::int16_t>(index);
  SetLastStatus(kStatusOk);
  return true;
}

bool COelFrameInfo::PutPresentationValue(int which, std::int32_t value) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames() || which < 0 || which > 3) return false;
  if (which < 2 && value <= 0) return false;
  std::int32_t* const fields[] = {&presentationWidth_, &presentationHeight_, &offsetX_, &offsetY_};
  if (frameIndex_ >= 0) owner->RecordPresentation(frameIndex_);
  if (*fields[which] == value) return true;
  *fields[which] = value;
  if (frameIndex_ >= 0) static_cast<void>(owner->RedrawFrame(frameIndex_));  // without frames nothing is drawn
  return true;
}

bool COelFrameInfo::CanActivateInPlace() const {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  return owner && owner->HasFrames() && !turned_ && COvClientItem::CanActivateInPlace();
}

void COelFrameInfo::OnChange(ChangeCode code, std::uint32_t parameter) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  if (!owner || !owner->HasFrames() || !owner->HasWindow() || owner->OwnerClosing()) return;
  COvClientItem::OnChange(code, parameter);
  const bool asIcon = drawAspect_ == platform::DVASPECT_ICON;
  const bool inPlace = state_ == ItemState::kActive || state_ == ItemState::kUIActive;
  switch (code) {
    case ChangeCode::kChanged:
      // Embeddings are redrawn when they report a save; a link only while it follows its source.
      if (type_ == ItemType::kLink && linkUpdate_ == 1 && linkHold_ == 0 && !asIcon) {
        static_cast<void>(owner->RedrawFrame(frameIndex_));  // as above
      }
      return;
    case ChangeCode::kSaved:
      if (asIcon) return;
      owner->ClearUndoLog();
      ApplyPresentationToFrame();
      if (frameIndex_ >= 0) owner->RelayoutFrame(frameIndex_);
      if (frameIndex_ >= 0 && !inPlace) static_cast<void>(owner->RedrawFrame(frameIndex_));  // as above
      owner->MarkDocumentChanged();
      return;
    case ChangeCode::kClosed:
      owner->ClearUndoLog();
      // An object closed without content does not stay in the document;
      // one drawn as its icon stays and counts as saved.
      if (IsBlankObject() && !asIcon) {
        if (frameIndex_ >= 0) owner->DeleteItemFrame(frameIndex_);
      } else if (asIcon) {
        notYetSaved_ = false;
      }
      return;
    case ChangeCode::kStateChanged:
      if (parameter == static_cast<std::uint32_t>(ItemState::kUIActive)) owner->EnterObjectEditMode();
      return;
    default:
      return;
  }
}

bool COelFrameInfo::IsBlankObject() {
  if (!storage_) return false;
  if (type_ == ItemType::kEmbedded && notYetSaved_) return true;
  return !IsControlClass() && (extentWidth_ == 0 || extentHeight_ == 0);
}

platform::HWND COelFrameInfo::GetInPlaceWindow() {
  if (state_ != ItemState::kActive && state_ != ItemState::kUIActive) return {};
  platform::ComPtr<platform::IOleInPlaceObject> object = InPlaceObject();
  platform::HWND window{};
  if (!object || platform::Failed(object->GetWindow(&window)) || !platform::IsWindow(window)) return {};
  return window;
}

bool COelFrameInfo::IsOfClass(const platform::CLSID& clsid) {
  if (type_ == ItemType::kStatic || clsid == platform::GUID_NULL) return false;
  platform::CLSID own{};
  if (storage_) {
    own = GetClassId();
  } else if (sourceNumber_ != 0 && document_ && document_->itemsStorage_) {
    std::shared_ptr<platform::Storage> stored;
    if (platform::Failed(document_->itemsStorage_->OpenStorage(ItemStorageName(sourceNumber_), kReadExclusive, &stored)) ||
        !stored || platform::Failed(platform::ReadClassStg(*stored, own))) {
      return false;
    }
  }
  return own != platform::GUID_NULL && own == clsid;
}

void COelFrameInfo::SetHostNames() {
  if (!object_) return;
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  std::u16string name = owner ? owner->DocumentFullName() : std::u16string();
  if (name.empty()) name = kUntitledDocument;
  static_cast<void>(object_->SetHostNames(kContainerName, name));  // the server is only told
}

std::int32_t COelFrameInfo::GetAmbientDispatchId(std::u16string_view name) {
  struct Named {
    std::u16string_view name;
    std::int32_t id;
  };
  static constexpr Named kNames[] = {
      {u"Appearance", kAmbientAppearance}, {u"ShowHatching", kAmbientShowHatching},
      {u"ShowGrabHandles", kAmbientShowGrabHandles}, {u"UIDead", kAmbientUIDead},
      {u"UserMode", kAmbientUserMode}, {u"TextAlign", kAmbientTextAlign},
      {u"ScaleUnits", kAmbientScaleUnits}, {u"LocaleID", kAmbientLocaleId},
      {u"ForeColor", kAmbientForeColor}, {u"Font", kAmbientFont},
      {u"DisplayName", kAmbientDisplayName}, {u"BackColor", kAmbientBackColor},
  };
  for (const Named& n : kNames) {
    if (n.name == name) return n.id;
  }
  return platform::DISPID_UNKNOWN;
}

void COelFrameInfo::GetAmbientProperty(std::int32_t id, platform::DispValue& result) {
  IClientItemOwner* owner = document_ ? document_->Owner() : nullptr;
  const auto own = [&](std::int32_t property, platform::DispValue& value) {
    return owner && owner->OwnerAmbient(property, value);
  };
  platform::DispValue value;
  switch (id) {
    case kAmbientShowHatching:
      result = true;
      return;
    case kAmbientShowGrabHandles:
      result = IsGrabHandleClass();
      return;
    case kAmbientUIDead:
    case kAmbientUserMode:
      if (!own(id, value)) return;
      if (const auto* b = std::get_if<bool>(&value)) result = *b;
      else if (const auto* i = std::get_if<std::int32_t>(&value)) result = *i != 0;
      return;
    case kAmbientTextAlign:
      if (!own(id, value)) return;
      if (const auto* i = std::get_if<std::int32_t>(&value)) result = static_cast<std::int32_t>(static_cast<std::int16_t>(*i));
      return;
    case kAmbientScaleUnits:
    case kAmbientDisplayName:
      if (own(id, value) && std::holds_alternative<std::u16string>(value)) result = std::move(value);
      return;
    case kAmbientFont:
      if (own(id, value)) result = std::move(value);
      return;
    case kAmbientBackColor: {
      std::uint32_t paper = 0;
      if (owner && owner->PanePaperColor(paper)) {
        result = static_cast<std::int32_t>(paper);
        return;
      }
      if (own(id, value) && std::holds_alternative<std::int32_t>(value)) result = value;
      return;
    }
    case kAmbientAppearance:
    case kAmbientLocaleId:
    case kAmbientForeColor:
      if (own(id, value) && std::holds_alternative<std::int32_t>(value)) result = value;
      return;
    default:
      return;
  }
}

}  // namespace mavo::ovmavo
