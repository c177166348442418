#pragma once
// A data object that offers the renderings it holds and those it makes when a
// consumer asks: the base of the data sources that copies hand to the
// clipboard, drags and leaf contents. Formats are offered in the order given.

#include "platform/com/com_object.h"
#include "platform/com/data_transfer.h"

#include <cstdint>
#include <vector>

namespace mavo::platform {

class DataSource : public ComObject<IDataObject> {
 public:
  // Holds medium as the rendering of format, in place of an earlier one.
  void CacheData(std::uint16_t format, StgMedium medium);
  // Offers format on the media of tymed; OnRenderData makes it on request.
  void DelayRenderData(std::uint16_t format, std::uint32_t tymed);
  // A cached rendering: a copy of the block, the same storage or stream.
  [[nodiscard]] HRESULT GetData(const FormatEtc& format, StgMedium* medium) override;
  // DV_E_FORMATETC for a format not offered, DV_E_TYMED for another medium.
  [[nodiscard]] HRESULT QueryGetData(const FormatEtc& format) override;
  // What is offered, in order.
  [[nodiscard]] std::vector<FormatEtc> Offered() const;
  [[nodiscard]] std::vector<FormatEtc> EnumFormatEtc() override { return Offered(); }

 protected:
  DataSource() = default;
  // Makes a delayed rendering; false when it cannot, and the request fails.
  [[nodiscard]] virtual bool OnRenderData(const FormatEtc& format, StgMedium* medium);

 private:
  struct Offer {
    FormatEtc format;
    bool cached = false;
    StgMedium medium;
  };
  [[nodiscard]] HRESULT Find(const FormatEtc& format, const Offer** out) const;

  std::vector<Offer> offers_;
};

}  // namespace mavo::platform
