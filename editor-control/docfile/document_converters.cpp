#include "editor-control/docfile/document_converters.h"

#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {
namespace {

using namespace format_code;

// A save over a file of another generation needs the caller's leave.
constexpr std::uint32_t kFlagOverwriteAnyFile = 0x10000000;
constexpr std::uint32_t kFlagsOverwriteVersion6 = 0x10000200;
constexpr std::uint32_t kFlagsOverwriteNamedStream = 0x10000200;

int StorageIf(bool allowed) { return allowed ? transfer_route::kByStorage : transfer_route::kNone; }

bool TargetCarries(const CFileTransfer* transfer, std::u16string_view ext) {
  return transfer && PathHasExtension(transfer->TargetName(), ext);
}

bool StorageHandedOver(const CFileTransfer* transfer) { return transfer && transfer->StorageHandedOver(); }
bool ForeignName(const CFileTransfer* transfer) { return transfer && transfer->FormatDiffers(); }

}  // namespace

int CVersion5Converter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return StorageIf(code == kVersion5 || code == kVersion5Template);
}

int CVersion5Converter::GetSaveRoute(int code, std::uint32_t flags, const FormatRequest*) {
  if (code != kVersion5 && code != kVersion5Template) return transfer_route::kNone;
  return StorageIf((flags & kFlagOverwriteAnyFile) ||
                   TargetCarries(transfer_, code == kVersion5 ? u"oaw" : u"omw"));
}

int CVersion6Converter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return StorageIf(code == kVersion6 || code == kVersion6Template);
}

int CVersion6Converter::GetSaveRoute(int code, std::uint32_t flags, const FormatRequest*) {
  if (code != kVersion6 && code != kVersion6Template) return transfer_route::kNone;
  return StorageIf((flags & kFlagsOverwriteVersion6) || ForeignName(transfer_) ||
                   TargetCarries(transfer_, code == kVersion6 ? u"obw" : u"ouw"));
}

int CNamedStreamConverter::GetLoadRoute(int code, std::uint32_t, const FormatRequest*) {
  return StorageIf(code == kVersion7 || code == kCurrent || code == kVersion7Template || code == kCurrentTemplate);
}

int CNamedStreamConverter::GetSaveRoute(int code, std::uint32_t flags, const FormatRequest*) {
  const bool document = code == kVersion7 || code == kCurrent;
  if (!document && code != kVersion7Template && code != kCurrentTemplate) return transfer_route::kNone;
  if ((flags & kFlagsOverwriteNamedStream) || StorageHandedOver(transfer_) || ForeignName(transfer_)) {
    return transfer_route::kByStorage;
  }
  return StorageIf(document ? TargetCarries(transfer_, u"omd") || TargetCarries(transfer_, u"ofw")
                            : TargetCarries(transfer_, u"omt") || TargetCarries(transfer_, u"ovw"));
}

}  // namespace mavo::ovmavo
