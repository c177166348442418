// How a client item is kept in the document file and in the older format's
// single streams.

#include <algorithm>
#include <cstdio>

#include "editor-control/frames/class_format_lookup.h"
#include "editor-control/frames/ole_client_doc.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo {

using platform::FormatEtc;
using platform::HRESULT;
using platform::StgMedium;

namespace {

bool SameNameNoCase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
           auto up = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
           return up(x) == up(y);
         });
}

HRESULT CopyStream(platform::Storage& from, const std::u16string& name, platform::Storage& to) {
  std::shared_ptr<platform::Stream> in;
  std::shared_ptr<platform::Stream> out;
  if (const HRESULT hr = from.OpenStream(name, kReadExclusive, &in); platform::Failed(hr)) return hr;
  std::vector<std::uint8_t> bytes;
  if (platform::Failed(platform::ReadWholeStream(*in, platform::kLongestStreamRead, bytes))) {
    return platform::STG_E_READFAULT;
  }
  if (const HRESULT hr = to.CreateStream(name, kCreateReadWriteExclusive, &out); platform::Failed(hr)) return hr;
  std::uint32_t written = 0;
  if (const HRESULT hr = out->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written);
      platform::Failed(hr)) {
    return hr;
  }
  if (written != bytes.size()) return platform::STG_E_WRITEFAULT;
  return out->Commit(platform::STGC_ONLYIFCURRENT);
}

HRESULT CopyWholeStorage(platform::Storage& from, const std::u16string& name, platform::Storage& to) {
  std::shared_ptr<platform::Storage> in;
  std::shared_ptr<platform::Storage> out;
  if (const HRESULT hr = from.OpenStorage(name, kReadExclusive, &in); platform::Failed(hr)) return hr;
  if (const HRESULT hr = to.CreateStorage(name, kCreateReadWriteExclusive, &out); platform::Failed(hr)) return hr;
  if (const HRESULT hr = in->CopyTo(*out); platform::Failed(hr)) return hr;
  return out->Commit(platform::STGC_ONLYIFCURRENT);
}

}  // namespace

std::u16string ItemStorageName(std::uint32_t number) {
  return platform::AnsiToUnicode("Embedding " + std::to_string(number));
}

std::u16string OvsgStreamName(std::uint32_t first, std::uint32_t second, std::uint32_t third, std::uint32_t fourth) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "OVSG_%04X%04X%04X%01X", first & 0xFFFF, second & 0xFFFF, third & 0xFFFF,
                fourth & 0xF);
  return platform::AnsiToUnicode(buffer);
}

// The document's storage of the item.

void COvClientItem::SaveToContainer(platform::Storage& items, bool existing) {
  if (type_ == ItemType::kLink && (linkUpdate_ == 0 || linkHold_ != 0) && changed_) {
    static_cast<void>(SaveToOwnStorage());  // failures raise
  }
  saving_ = true;
  dirty_ = false;
  struct Clear {
    bool& flag;
    ~Clear() { flag = false; }
  } clear{saving_};
  std::shared_ptr<platform::Storage> sub;
  ThrowIfFailed(items.CreateStorage(ItemStorageName(itemNumber_), kCreateReadWriteExclusive, &sub));
  if (!sub) return;
  if (type_ != ItemType::kStatic && object_ &&
      (state_ == ItemState::kActive || state_ == ItemState::kUIActive)) {
    static_cast<void>(RefreshPicture(true, true));  // a picture not taken leaves the last one
    static_cast<void>(SaveToOwnStorage());  // failures raise
  } else if (type_ != ItemType::kStatic && object_ && ObjectIsDirty()) {
    // An object changed since it last wrote its storage would be copied as it was.
    static_cast<void>(SaveToOwnStorage());
  }
  HRESULT copied = platform::S_OK;
  if (type_ != ItemType::kStatic && storage_) copied = storage_->CopyTo(*sub);
  if (platform::Succeeded(copied)) {
    static_cast<void>(WritePicture(*sub));  // a picture that cannot be written is left out; the object is kept
    ThrowIfFailed(sub->Commit(platform::STGC_ONLYIFCURRENT));
  }
  sub.reset();
  ThrowIfFailed(copied);
  if (existing) changed_ = false;
}

int COvClientItem::WritePicture(platform::Storage& storage) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(kPictureStreamName, kCreateReadWriteExclusive, &stream))) return 0;
  const int written = CPresentationConverter().WritePresentation(request_, picture_, &palette_, *stream);
  stream.reset();
  if (!written) static_cast<void>(storage.DestroyElement(kPictureStreamName));  // a stream that cannot go is left empty
  return written;
}

int COvClientItem::ReadPicture(platform::Storage* storage) {
  if (!storage) storage = storage_.get();
  if (!storage) return 0;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage->OpenStream(kPictureStreamName, kReadExclusive, &stream))) return 0;
  FormatEtc format;
  StgMedium medium;
  platform::Palette palette;
  if (!CPresentationConverter().ReadPresentation(*stream, format, medium, &palette)) return 0;
  ReleaseConvertedPicture();
  request_.format = format.format;
  if (medium.tymed != platform::TYMED_NULL) request_.tymed = medium.tymed;
  picture_ = std::move(medium);
  palette_ = std::move(palette);
  return 1;
}

platform::HRESULT COvClientItem::CopyStorageFrom(platform::Storage* items) {
  if (!items || !storage_) return 0;
  std::shared_ptr<platform::Storage> source;
  ThrowIfFailed(items->OpenStorage(ItemStorageName(sourceNumber_ ? sourceNumber_ : itemNumber_), kReadExclusive,
                                   &source));
  std::vector<platform::ElementStat> elements;
  ThrowIfFailed(source->EnumElements(&elements));
  for (const platform::ElementStat& e : elements) {
    if (e.name.empty()) throw COleException(platform::E_OUTOFMEMORY);
    if (e.type == platform::ElementType::Storage) {
      ThrowIfFailed(CopyWholeStorage(*source, e.name, *storage_));
    } else if (!SameNameNoCase(e.name, kPictureStreamName)) {
      ThrowIfFailed(CopyStream(*source, e.name, *storage_));
    }
  }
  platform::CLSID clsid{};
  ThrowIfFailed(platform::ReadClassStg(*source, clsid));
  ThrowIfFailed(platform::WriteClassStg(*storage_, clsid));
  return storage_->Commit(platform::STGC_ONLYIFCURRENT);
}

void COvClientItem::LoadFromOwnStorage() {
  if (!document_) return;
  if (!storage_) {
    if (!document_->itemsStorage_) throw COleException(platform::STG_E_FILENOTFOUND);
    ThrowIfFailed(document_->itemsStorage_->OpenStorage(ItemStorageName(itemNumber_), kReadWriteExclusive, &storage_));
  }
  if (type_ == ItemType::kStatic) return;
  // Only registered classes of the program folder are created, after their
  // automatic conversion; an unknown class leaves the item its picture.
  platform::ComPtr<platform::IUnknown> loaded;
  const HRESULT hr =
      controlConnected_
          ? LoadControlFromStorage(storage_, platform::IUnknown::kIid, ClientSite(), loaded.PutVoid())
          : platform::OleLoad(storage_, platform::IUnknown::kIid, ClientSite(), loaded.PutVoid());
  ThrowIfFailed(hr);
  object_.Reset();
  if (platform::Failed(loaded->QueryInterface(platform::IOleObject::kIid, object_.PutVoid()))) {
    throw COleException(platform::E_OUTOFMEMORY);
  }
  if (!CompleteCreation(hr)) throw CArchiveException(CArchiveException::kGeneric);
}

void COvClientItem::LoadFromContainer(platform::Storage& documentStorage) {
  if (storage_) return;
  std::shared_ptr<platform::Storage> items = COvClientDoc::OpenItemsStorage(documentStorage, kReadExclusive);
  if (!items) return;
  if (itemNumber_ == 0) itemNumber_ = GetNewItemNumber();
  storage_ = CreateItemStorage();
  if (!storage_) throw std::bad_alloc();
  std::shared_ptr<platform::Storage> sub;
  ThrowIfFailed(items->OpenStorage(ItemStorageName(sourceNumber_ ? sourceNumber_ : itemNumber_), kReadExclusive, &sub));
  static_cast<void>(ReadPicture(sub.get()));  // an item without its picture shows none until its object draws
  static_cast<void>(CopyStorageFrom(items.get()));  // failures raise
  LoadFromOwnStorage();
  OnExtentChanged();
}

bool COvClientItem::IsStoredControl(platform::Storage& documentStorage) {
  if (storage_) return IsControlClass();
  if (sourceNumber_ == 0) return false;
  std::shared_ptr<platform::Storage> items = COvClientDoc::OpenItemsStorage(documentStorage, kReadExclusive);
  std::shared_ptr<platform::Storage> sub;
  if (!items || platform::Failed(items->OpenStorage(ItemStorageName(sourceNumber_), kReadExclusive, &sub))) {
    return false;
  }
  platform::CLSID clsid{};
  return platform::Succeeded(platform::ReadClassStg(*sub, clsid)) && platform::IsRegisteredControlClass(clsid);
}

platform::HRESULT PictureStreamLengthFix(platform::Storage& storage, std::u16string_view name) {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.OpenStream(name, kReadWriteExclusive, &stream))) return platform::S_OK;
  std::uint8_t head[40] = {};
  std::uint32_t read = 0;
  if (platform::Failed(stream->Read(head, 22, &read)) || read != 22) return platform::STG_E_READFAULT;
  if (platform::Failed(stream->Read(head + 22, 18, &read)) || read != 18) return platform::STG_E_READFAULT;
  platform::ElementStat stat;
  if (const HRESULT hr = stream->Stat(&stat); platform::Failed(hr)) return hr;
  const std::uint64_t low = 40 + 2 * static_cast<std::uint64_t>(platform::GetLe32(&head[28]));
  const std::uint64_t size = (stat.size & 0xFFFFFFFF00000000ULL) | (low & 0xFFFFFFFFULL);
  if (const HRESULT hr = stream->SetSize(size); platform::Failed(hr)) return hr;
  return stream->Commit(platform::STGC_DEFAULT);
}

// Flat storage streams.

namespace {

void PutFormatRecord(std::vector<std::uint8_t>& out, const FormatEtc& f) {
  platform::LeWriter w(out);
  w.U16(f.format);
  w.U32(0);
  w.U32(f.aspect);
  w.I32(f.index);
  w.U32(f.tymed);
}

bool WriteAll(platform::Stream& out, const std::vector<std::uint8_t>& bytes) {
  std::uint32_t written = 0;
  return platform::Succeeded(out.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) &&
         written == bytes.size();
}

// The element head: kind, the 72-byte description, the 32-byte name. A
// name that does not fit the field is refused: cutting it would rename it.
bool PutElementHead(std::vector<std::uint8_t>& out, std::uint32_t kind, const platform::ElementStat& e) {
  const std::string name = platform::UnicodeToAnsi(e.name);
  if (name.size() >= kFlatNameSize || name.find('\0') != std::string::npos) return false;
  platform::LeWriter w(out);
  w.U32(kind);
  std::uint8_t stat[kFlatElementSize] = {};
  platform::PutLe32(&stat[4], static_cast<std::uint32_t>(e.type));
  platform::PutLe32(&stat[8], static_cast<std::uint32_t>(e.size));
  platform::PutLe32(&stat[12], static_cast<std::uint32_t>(e.size >> 32));
  platform::PutLe32(&stat[48], e.clsid.data1);
  platform::PutLe16(&stat[52], e.clsid.data2);
  platform::PutLe16(&stat[54], e.clsid.data3);
  std::copy(std::begin(e.clsid.data4), std::end(e.clsid.data4), &stat[56]);
  w.Bytes(stat);
  std::uint8_t field[kFlatNameSize] = {};
  std::copy(name.begin(), name.end(), field);
  w.Bytes(field);
  return true;
}

bool WriteStorageRecords(const platform::Storage& storage, platform::Stream& out) {
  std::vector<platform::ElementStat> elements;
  if (platform::Failed(storage.EnumElements(&elements))) return false;
  for (const platform::ElementStat& e : elements) {
    std::vector<std::uint8_t> head;
    if (e.type == platform::ElementType::Storage) {
      std::shared_ptr<platform::Storage> child;
      if (platform::Failed(const_cast<platform::Storage&>(storage).OpenStorage(e.name, kReadExclusive, &child))) {
        return false;
      }
      platform::ElementStat stat;
      if (platform::Failed(child->Stat(&stat))) return false;
      stat.name = e.name;
      if (!PutElementHead(head, kFlatStorageRecord, stat) || !WriteAll(out, head)) return false;
      if (!WriteStorageRecords(*child, out)) return false;
    } else {
      std::shared_ptr<platform::Stream> in;
      std::vector<std::uint8_t> bytes;
      if (platform::Failed(const_cast<platform::Storage&>(storage).OpenStream(e.name, kReadExclusive, &in)) ||
          platform::Failed(platform::ReadWholeStream(*in, platform::kLongestStreamRead, bytes))) {
        return false;
      }
      platform::ElementStat stat = e;
      stat.size = bytes.size();
      if (!PutElementHead(head, kFlatStreamRecord, stat) || !WriteAll(out, head) || !WriteAll(out, bytes)) {
        return false;
      }
    }
  }
  std::vector<std::uint8_t> end;
  platform::LeWriter(end).U32(kFlatEndRecord);
  return WriteAll(out, end);
}

bool ReadExact(platform::Stream& in, std::size_t n, std::vector<std::uint8_t>& out) {
  out.assign(n, 0);
  std::uint32_t read = 0;
  return platform::Succeeded(in.Read(out.data(), static_cast<std::uint32_t>(n), &read)) && read == n;
}

std::uint64_t BytesLeft(platform::Stream& in) {
  std::uint64_t at = 0;
  platform::ElementStat stat;
  if (platform::Failed(in.Seek(0, platform::SeekOrigin::Current, &at)) || platform::Failed(in.Stat(&stat))) return 0;
  return stat.size > at ? stat.size - at : 0;
}

struct ElementHead {
  std::uint32_t kind = 0;
  std::uint64_t size = 0;
  platform::CLSID clsid{};
  std::u16string name;
};

// False on a short read, a name without its NUL, an empty name or an unknown kind.
bool ReadElementHead(platform::Stream& in, ElementHead& out) {
  std::vector<std::uint8_t> b;
  if (!ReadExact(in, 4, b)) return false;
  out.kind = platform::GetLe32(b.data());
  if (out.kind == kFlatEndRecord) return true;
  if (out.kind != kFlatStorageRecord && out.kind != kFlatStreamRecord) return false;
  if (!ReadExact(in, kFlatElementSize + kFlatNameSize, b)) return false;
  out.size = platform::GetLe32(&b[8]) | (static_cast<std::uint64_t>(platform::GetLe32(&b[12])) << 32);
  out.clsid.data1 = platform::GetLe32(&b[48]);
  out.clsid.data2 = platform::GetLe16(&b[52]);
  out.clsid.data3 = platform::GetLe16(&b[54]);
  std::copy(&b[56], &b[64], std::begin(out.clsid.data4));
  const auto name = b.begin() + kFlatElementSize;
  const auto nul = std::find(name, b.end(), 0);
  if (nul == b.end() || nul == name) return false;
  out.name = platform::AnsiToUnicode(std::string(name, nul));
  return true;
}

// The elements of one storage up to its end record; depth bounds nesting.
bool ReadStorageRecords(platform::Stream& in, platform::Storage& target, int depth) {
  if (depth > 64) return false;
  for (;;) {
    ElementHead head;
    if (!ReadElementHead(in, head)) return false;
    if (head.kind == kFlatEndRecord) return true;
    if (head.kind == kFlatStorageRecord) {
      std::shared_ptr<platform::Storage> child;
      if (platform::Failed(target.CreateStorage(head.name, kCreateReadWriteExclusive, &child)) ||
          platform::Failed(child->SetClass(head.clsid)) || !ReadStorageRecords(in, *child, depth + 1) ||
          platform::Failed(child->Commit())) {
        return false;
      }
      continue;
    }
    if (head.size > BytesLeft(in)) return false;
    std::vector<std::uint8_t> bytes;
    if (!ReadExact(in, static_cast<std::size_t>(head.size), bytes)) return false;
    std::shared_ptr<platform::Stream> stream;
    std::uint32_t written = 0;
    if (platform::Failed(target.CreateStream(head.name, kCreateReadWriteExclusive, &stream)) ||
        platform::Failed(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) ||
        written != bytes.size()) {
      return false;
    }
  }
}

bool ReadFormatRecord(platform::Stream& in, FormatEtc* out) {
  std::vector<std::uint8_t> b;
  if (!ReadExact(in, kFlatFormatRecordSize, b)) return false;
  if (out) {
    *out = FormatEtc{};
    out->format = platform::GetLe16(&b[0]);
    out->aspect = platform::GetLe32(&b[6]);
    out->index = static_cast<std::int32_t>(platform::GetLe32(&b[10]));
    out->tymed = platform::GetLe32(&b[14]);
  }
  return true;
}

}  // namespace

bool WriteFlatStorage(const platform::Storage& storage, const FormatEtc& first, const FormatEtc& second,
                      platform::Stream& out) {
  std::vector<std::uint8_t> head;
  PutFormatRecord(head, first);
  PutFormatRecord(head, second);
  head.resize(head.size() + kFlatHeaderReserved, 0);
  platform::ElementStat root;
  if (platform::Failed(storage.Stat(&root))) return false;
  root.name = u"Root Entry";
  root.type = platform::ElementType::Storage;
  return PutElementHead(head, kFlatStorageRecord, root) && WriteAll(out, head) && WriteStorageRecords(storage, out);
}

bool ReadFlatStorage(platform::Stream& in, platform::Storage& target, FormatEtc* first, FormatEtc* second) {
  std::vector<std::uint8_t> reserved;
  if (!ReadFormatRecord(in, first) || !ReadFormatRecord(in, second) || !ReadExact(in, kFlatHeaderReserved, reserved)) {
    return false;
  }
  ElementHead root;
  if (!ReadElementHead(in, root) || root.kind != kFlatStorageRecord) return false;
  if (platform::Failed(target.SetClass(root.clsid))) return false;
  return ReadStorageRecords(in, target, 0);
}

// The older protocol's metafile presentation.

bool WriteOle1MetafilePresentation(std::span<const std::uint8_t> metafilePict, platform::Stream& out) {
  MetafilePict picture;
  if (!DecodeMetafilePict(metafilePict, picture)) return false;
  const std::vector<std::uint8_t> bits = platform::EncodeMetafileBits(picture.bits);
  std::vector<std::uint8_t> block;
  platform::LeWriter w(block);
  w.U32(kOle1Version);
  w.U32(kOle1PresentationFormatId);
  static constexpr char kName[] = "METAFILEPICT";
  w.U32(sizeof kName);
  w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(kName), sizeof kName));
  w.I32(picture.xExt);
  w.I32(picture.yExt);
  w.U32(static_cast<std::uint32_t>(bits.size() + kOle1MetafileHead));
  w.U16(static_cast<std::uint16_t>(picture.mapMode));
  w.U16(static_cast<std::uint16_t>(picture.xExt));
  w.U16(static_cast<std::uint16_t>(picture.yExt));
  w.U16(0);
  w.Bytes(bits);
  block.resize(block.size() + kOle1Padding, 0);
  return WriteAll(out, block);
}

bool ReadOle1MetafilePresentation(platform::Stream& in, std::vector<std::uint8_t>& metafilePict) {
  std::vector<std::uint8_t> b;
  if (!ReadExact(in, 12, b)) return false;
  if (platform::GetLe32(&b[0]) != kOle1Version || platform::GetLe32(&b[4]) != kOle1PresentationFormatId ||
      platform::GetLe32(&b[8]) != 13) {
    return false;
  }
  if (!ReadExact(in, 13 + 12, b)) return false;
  const std::uint32_t dataSize = platform::GetLe32(&b[21]);
  if (dataSize < kOle1MetafileHead) return false;
  if (!ReadExact(in, 8, b)) return false;
  MetafilePict picture;
  picture.mapMode = static_cast<std::int16_t>(platform::GetLe16(&b[0]));
  picture.xExt = static_cast<std::int16_t>(platform::GetLe16(&b[2]));
  picture.yExt = static_cast<std::int16_t>(platform::GetLe16(&b[4]));
  const std::uint64_t bitsSize = dataSize - kOle1MetafileHead;
  if (bitsSize > BytesLeft(in)) return false;
  if (!ReadExact(in, static_cast<std::size_t>(bitsSize), b)) return false;
  if (!platform::DecodeMetafileBits(b, picture.bits)) return false;
  metafilePict = EncodeMetafilePict(picture);
  return true;
}

// The older format's item.

// Our objects answer the picture they keep through their data interface,
// without running; it is taken only in the request's format.
bool COvClientItem::TakeObjectPicture() {
  platform::IDataObject* data = DataObject();
  if (!data || request_.format == 0) return false;
  StgMedium medium;
  if (platform::Failed(data->GetData(request_, &medium))) return false;
  ReleaseConvertedPicture();
  if (medium.tymed == platform::TYMED_NULL) medium.tymed = request_.tymed;
  picture_ = std::move(medium);
  return true;
}

void COvClientItem::ConvertSnapShotPicture() {
  if (request_.format == 0 || request_.format != snapShotFormat_) return;
  const FormatEtc oldRequest = request_;
  StgMedium oldPicture = std::move(picture_);
  picture_ = StgMedium{};
  request_ = FormatEtc{};
  const platform::CLSID clsid = GetClassId();
  if (clsid != platform::GUID_NULL) CClassFormatLookup().PreferredPresentationFormat(clsid, request_);
  auto restore = [&] {
    request_ = oldRequest;
    picture_ = std::move(oldPicture);
  };
  if (request_.format == 0 || request_.format != snapShot32Format_) {
    restore();
    return;
  }
  const Block legacy = CPresentationConverter::UnwrapSnapShot(oldPicture.global, nullptr);
  Block converted;
  if (!legacy.empty()) converted = CPresentationConverter::LegacyStreamToGraphicsStream(legacy, nullptr);
  bool advised = false;
  if (!converted.empty()) {
    picture_.tymed = platform::TYMED_HGLOBAL;
    picture_.global = std::move(converted);
    advised = SetUpDataAdvise();
  }
  if (!advised) restore();
}

int COvELLItem::ApplyObjectKind(std::span<const std::uint8_t> header) {
  if (header.size() < 12) return 0;
  switch (platform::GetLe32(&header[8]) & 0xF) {
    case 1: type_ = ItemType::kEmbedded; break;
    case 2: type_ = ItemType::kLink; break;
    case 4: type_ = ItemType::kStatic; break;
    default: return 0;
  }
  drawAspect_ = (header[9] & 0x40) ? platform::DVASPECT_ICON : platform::DVASPECT_CONTENT;
  return 1;
}

int COvELLItem::LoadFromFlatStream(platform::Stream* stream) {
  if (!stream) return 0;
  if (!storage_ && !PrepareNewItem()) return 0;
  if (!ReadFlatStorage(*stream, *storage_, &headerFormats_[0], &headerFormats_[1])) return 0;
  platform::ComPtr<platform::IUnknown> loaded;
  const HRESULT hr = platform::OleLoad(storage_, platform::IUnknown::kIid, ClientSite(), loaded.PutVoid());
  if (platform::Failed(hr)) return 0;
  object_.Reset();
  if (platform::Failed(loaded->QueryInterface(platform::IOleObject::kIid, object_.PutVoid())) ||
      !CompleteCreation(hr)) {
    return 0;
  }
  static_cast<void>(TakeObjectPicture());  // a picture not taken leaves none; the object draws later
  if (request_.format != 0 && request_.format == snapShotFormat_) ConvertSnapShotPicture();
  return 1;
}

int COvELLItem::SaveToFlatStream(platform::Stream* stream) {
  if (!stream || !storage_) return 0;
  if (type_ != ItemType::kStatic && !IsControlClass()) {
    std::shared_ptr<platform::Storage> copy = CopyStorageToMemory(*storage_);
    if (!copy) return 0;
    // a copy without the stream is what is wanted either way
    static_cast<void>(copy->DestroyElement(kPictureStreamName));
    return WriteFlatStorage(*copy, request_, request_, *stream) ? 1 : 0;
  }
  // Static objects and controls are kept by their picture (see the report's left steps).
  return 0;
}

int COvELLItem::LoadFromOle1Stream(platform::Stream* stream) {
  if (!stream) return 0;
  if (!storage_ && !PrepareNewItem()) return 0;
  if (type_ == ItemType::kStatic && request_.format == platform::CF_METAFILEPICT) {
    std::vector<std::uint8_t> picture;
    if (!ReadOle1MetafilePresentation(*stream, picture)) return 0;
    ReleaseConvertedPicture();
    picture_ = StgMedium{};
    picture_.tymed = platform::TYMED_MFPICT;
    picture_.global = std::move(picture);
    request_.tymed = platform::TYMED_MFPICT;
    return 1;
  }
  // Converting an older protocol's object stream needs its object layer.
  return 0;
}

int COvELLItem::WriteOle1Picture(platform::Stream* stream) {
  if (!stream) return 0;
  CPresentationConverter converter;
  FormatEtc format;
  StgMedium medium;
  const bool snapShot = request_.format == snapShotFormat_ || request_.format == snapShot32Format_;
  const int made = snapShot || IsControlClass() ? converter.RenderAsMetafilePict(request_, picture_, &palette_, format, medium)
                                                : converter.PrepareStoredPresentation(request_, picture_, format, medium);
  if (!made || format.format != platform::CF_METAFILEPICT) return 0;
  return WriteOle1MetafilePresentation(medium.global, *stream) ? 1 : 0;
}

int COvELLItem::WriteSnapShotStream(platform::Stream* stream) {
  if (!stream || !document_) return 0;
  CPresentationConverter converter;
  Block legacy;
  if (request_.format == snapShotFormat_) {
    legacy = CPresentationConverter::UnwrapSnapShot(picture_.global, nullptr);
  } else {
    FormatEtc format;
    StgMedium medium;
    if (request_.format == snapShot32Format_) {
      medium = picture_;
    } else if (!converter.RenderAsSnapShot32(request_, picture_, &palette_, format, medium)) {
      return 0;
    }
    legacy = CPresentationConverter::GraphicsStreamToLegacyStream(medium.global);
  }
  if (legacy.empty()) return 0;
  return WriteAll(*stream, legacy) ? 1 : 0;
}

}  // namespace mavo::ovmavo
