#pragma once
// The content picture a simple embedded object offers: a metafile picture
// block (its mapping, its extent and the metafile bits) in global memory,
// and the data-object answers that offer it and nothing else.

#include <cstdint>
#include <vector>

#include "platform/com/data_transfer.h"
#include "platform/com/result.h"
#include "platform/graphics/picture_records.h"

namespace mavo::platform {

// The block of a picture drawn over its extent, mapped anisotropically.
[[nodiscard]] std::vector<std::uint8_t> MetafilePictureBlock(const MetafileBits& bits);
// S_OK for the content's metafile picture; DV_E_FORMATETC or DV_E_TYMED for anything else.
[[nodiscard]] HRESULT QueryMetafilePicture(const FormatEtc& format);
// The one format offered.
[[nodiscard]] std::vector<FormatEtc> MetafilePictureFormats();
// medium receives block when format asks for the content picture; else QueryMetafilePicture's refusal.
[[nodiscard]] HRESULT GiveMetafilePicture(const FormatEtc& format, StgMedium* medium, std::vector<std::uint8_t> block);

}  // namespace mavo::platform
