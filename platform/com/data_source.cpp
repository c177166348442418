/*
 * Keeps a list of offers, one per format number, and answers requests from it. CacheData and
 * DelayRenderData replace an existing offer in place, so a format keeps its first position in the
 * list. GetData and QueryGetData both go through Find, which settles whether format and medium
 * fit; GetData then copies a cached rendering or has OnRenderData make a delayed one.
 */
#include "platform/com/data_source.h"

#include <utility>

namespace mavo::platform {
namespace {

// A request names one medium or several; -1 asks for the whole rendering.
bool Matches(const FormatEtc& offered, const FormatEtc& asked) {
  // Offers made here keep the default index of -1, so a request for index 0 matches none of them.
  return offered.format == asked.format && offered.aspect == asked.aspect &&
         (asked.index == -1 || asked.index == offered.index);
}

}  // namespace

void DataSource::CacheData(std::uint16_t format, StgMedium medium) {
  for (Offer& offer : offers_) {
    if (offer.format.format != format) continue;
    offer.format.tymed = medium.tymed;
    offer.cached = true;
    offer.medium = std::move(medium);
    return;
  }
  Offer offer;
  offer.format.format = format;
  offer.format.tymed = medium.tymed;
  offer.cached = true;
  offer.medium = std::move(medium);
  offers_.push_back(std::move(offer));
}

void DataSource::DelayRenderData(std::uint16_t format, std::uint32_t tymed) {
  for (Offer& offer : offers_) {
    if (offer.format.format != format) continue;
    offer.format.tymed = tymed;
    offer.cached = false;
    offer.medium = {};
    return;
  }
  Offer offer;
  offer.format.format = format;
  offer.format.tymed = tymed;
  offers_.push_back(std::move(offer));
}

HRESULT DataSource::Find(const FormatEtc& format, const Offer** out) const {
  // Tells the two failures apart: a format offered on medium 1 but asked for on 4 was named, so
  // the answer is DV_E_TYMED.
  bool named = false;
  for (const Offer& offer : offers_) {
    if (!Matches(offer.format, format)) continue;
    named = true;
    if ((offer.format.tymed & format.tymed) == 0) continue;
    *out = &offer;
    return S_OK;
  }
  return named ? DV_E_TYMED : DV_E_FORMATETC;
}

HRESULT DataSource::QueryGetData(const FormatEtc& format) {
  const Offer* offer = nullptr;
  return Find(format, &offer);
}

HRESULT DataSource::GetData(const FormatEtc& format, StgMedium* medium) {
  if (!medium) return E_POINTER;
  const Offer* offer = nullptr;
  const HRESULT found = Find(format, &offer);
  if (Failed(found)) return found;
  if (offer->cached) {
    *medium = offer->medium;
    return S_OK;
  }
  FormatEtc asked = offer->format;
  // Leaves only the media both sides accept: offered 5 and asked 12 give 4. Find has already ruled
  // out an empty overlap.
  asked.tymed &= format.tymed;
  // Rendered into a local, so a failed rendering leaves the caller's medium untouched.
  StgMedium made;
  if (!OnRenderData(asked, &made)) return DV_E_FORMATETC;
  *medium = std::move(made);
  return S_OK;
}

std::vector<FormatEtc> DataSource::Offered() const {
  std::vector<FormatEtc> out;
  out.reserve(offers_.size());
  for (const Offer& offer : offers_) out.push_back(offer.format);
  return out;
}

bool DataSource::OnRenderData(const FormatEtc&, StgMedium*) { return false; }

}  // namespace mavo::platform
