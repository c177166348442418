/*
 * Supplies the default behaviour of a converter: it asks for the storage route and passes storage
 * work back to the transfer's callbacks, while stream and file work is refused. Attach has to come
 * before a storage operation, which otherwise answers kNoControl. A derived converter that chooses
 * another route must also override the operation belonging to it.
 */
#include "editor-control/docfile/format_converter.h"

#include "editor-control/docfile/doc_file.h"
#include "editor-control/docfile/file_transfer.h"
#include "editor-control/docfile/format_codes.h"

namespace mavo::ovmavo {

// Stores both pointers without owning them, so they must stay valid while the converter is used. A
// null transfer is accepted here and shows up only in the storage operations.
int CFormatConverter::Attach(CFileTransfer* transfer, DocFileHost* host) {
  transfer_ = transfer;
  host_ = host;
  return converter_status::kOk;
}

// The code is ignored: whatever it is, the answer is 0x400.
int CFormatConverter::GetLoadRoute(int, std::uint32_t, const FormatRequest*) { return transfer_route::kByStorage; }

int CFormatConverter::GetSaveRoute(int, std::uint32_t, const FormatRequest*) { return transfer_route::kByStorage; }

int CFormatConverter::LoadFromStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                      FormatRequest* options) {
  if (!transfer_) return converter_status::kNoControl;
  // The callback takes a reference, so null options are replaced by a default request. It lives
  // only for this call, and whatever is written into it is lost to the caller.
  FormatRequest none;
  return transfer_->LoadCallback(storage, code, flags, options ? *options : none);
}

int CFormatConverter::LoadFromStream(platform::Stream&, int, std::uint32_t, FormatRequest*) {
  return converter_status::kNotSupported;
}

int CFormatConverter::LoadFromFile(const std::u16string&, const std::optional<std::u16string>&, int, std::uint32_t,
                                   FormatRequest*) {
  return converter_status::kNotSupported;
}

int CFormatConverter::SaveToStorage(platform::Storage& storage, int code, std::uint32_t flags,
                                    FormatRequest* options) {
  if (!transfer_) return converter_status::kNoControl;
  FormatRequest none;
  return transfer_->SaveCallback(storage, code, flags, options ? *options : none);
}

int CFormatConverter::SaveToStream(platform::Stream&, int, std::uint32_t, FormatRequest*) {
  return converter_status::kNotSupported;
}

int CFormatConverter::SaveToFile(const std::u16string&, const std::optional<std::u16string>&, int, std::uint32_t,
                                 FormatRequest*) {
  return converter_status::kNotSupported;
}

}  // namespace mavo::ovmavo
