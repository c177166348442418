#include "platform/com/metafile_picture.h"

#include <utility>

#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {
constexpr std::uint32_t kMappingAnisotropic = 8;
}  // namespace

std::vector<std::uint8_t> MetafilePictureBlock(const MetafileBits& bits) {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kMappingAnisotropic);
  w.I32(bits.width);
  w.I32(bits.height);
  w.U32(0);
  w.Bytes(EncodeMetafileBits(bits));
  return out;
}

HRESULT QueryMetafilePicture(const FormatEtc& format) {
  if (format.format != CF_METAFILEPICT || format.aspect != DVASPECT_CONTENT) return DV_E_FORMATETC;
  return format.tymed == TYMED_MFPICT ? S_OK : DV_E_TYMED;
}

std::vector<FormatEtc> MetafilePictureFormats() {
  FormatEtc f;
  f.format = CF_METAFILEPICT;
  f.tymed = TYMED_MFPICT;
  return {f};
}

HRESULT GiveMetafilePicture(const FormatEtc& format, StgMedium* medium, std::vector<std::uint8_t> block) {
  if (!medium) return E_POINTER;
  if (const HRESULT hr = QueryMetafilePicture(format); Failed(hr)) return hr;
  medium->tymed = TYMED_MFPICT;
  medium->global = std::move(block);
  return S_OK;
}

}  // namespace mavo::platform
