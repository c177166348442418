/*
 * Converts RTF by way of a compound file in memory, so the base class's load and save drivers only
 * ever handle the current format. Loading goes from the stream through the host's RTF reader into
 * the image and then to LoadFromStorage; saving goes through SaveToStorage, a commit and the
 * host's RTF writer to the stream. Attach must have supplied the host and the transfer first. The
 * derived class shares the save path and changes only the writer's form and the accepted codes.
 */
#include "editor-control/docfile/rtf_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/doc_file_host.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

#include <memory>

namespace mavo::ovmavo {
namespace {

constexpr std::uint32_t kTemporaryMode = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::int32_t kVendorForm = 1;

// The temporary document lives in memory: nothing is left behind on any path.
std::shared_ptr<platform::Storage> MakeTemporaryDocument() {
  std::shared_ptr<platform::Storage> image;
  if (platform::Failed(platform::CreateMemoryCompoundFile(kTemporaryMode, &image))) return nullptr;
  return image;
}

}  // namespace

int CRtfConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kRtf ? transfer_route::kByStream : transfer_route::kNone;
}

int CRtfConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kRtf ? transfer_route::kByStream : transfer_route::kNone;
}

int CRtfConverter::LoadFromStream(platform::Stream& stream, int, std::uint32_t flags, FormatRequest* options) {
  if (!host_ || !transfer_) return converter_status::kNoControl;
  const std::shared_ptr<platform::Storage> image = MakeTemporaryDocument();
  if (!image) return converter_status::kStorageFailed;
  // A nonzero reader result ends the load before the image is used; what KeepEngineResult answers
  // for it becomes the status.
  if (const std::int32_t read = host_->ReadRtf(stream, *image); read != 0) return transfer_->KeepEngineResult(read);
  // The image holds the current format, so the base driver gets kCurrent instead of the caller's
  // code; flags and options pass through unchanged.
  return CFormatConverter::LoadFromStorage(*image, format_code::kCurrent, flags, options);
}

int CRtfConverter::SaveToStream(platform::Stream& stream, int, std::uint32_t flags, FormatRequest* options) {
  if (!host_ || !transfer_) return converter_status::kNoControl;
  // The writer reads the laid-out document, an empty one included.
  if ((flags & transfer_mode::kMask) == transfer_mode::kReplace) host_->LayOutDocument();
  const std::shared_ptr<platform::Storage> image = MakeTemporaryDocument();
  if (!image) return converter_status::kNoMemory;
  // A failed save is reported, but the writer still gets what was written.
  int status = CFormatConverter::SaveToStorage(*image, format_code::kCurrent, flags, options);
  // The commit comes before WriteRtf reads the image. A failure in either replaces the status of
  // the save.
  if (platform::Failed(image->Commit())) return converter_status::kStorageFailed;
  if (!host_->WriteRtf(*image, stream, transfer_->OwnFileName(), writerForm_)) return converter_status::kStorageFailed;
  return status;
}

int CVendorRtfConverter::Attach(CFileTransfer* transfer, DocFileHost* host) {
  const int status = CRtfConverter::Attach(transfer, host);
  if (status == converter_status::kOk) writerForm_ = kVendorForm;
  return status;
}

int CVendorRtfConverter::GetLoadRoute(int, std::uint32_t, const FormatRequest*) { return transfer_route::kNone; }

int CVendorRtfConverter::GetSaveRoute(int code, std::uint32_t, const FormatRequest*) {
  return code == format_code::kVendorRtf ? transfer_route::kByStream : transfer_route::kNone;
}

}  // namespace mavo::ovmavo
