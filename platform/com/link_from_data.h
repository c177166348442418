#pragma once
// Links made from offered data: a data object names its source in a
// "Link Source" stream, the source's moniker in its stored form followed by
// the class of the object it names.

#include <memory>

#include "platform/com/data_transfer.h"
#include "platform/com/links.h"
#include "platform/com/ole_object.h"

namespace mavo::platform {

// The "Link Source" data as a stream: the moniker, then the class.
[[nodiscard]] HRESULT WriteLinkSource(IMoniker* source, const CLSID& clsid, Stream& stream);
// The moniker and class a "Link Source" stream holds, read from its start;
// STG_E_READFAULT for a stream that is damaged, cut short or names nothing.
[[nodiscard]] HRESULT ReadLinkSource(Stream& stream, ComPtr<IMoniker>& source, CLSID& clsid);

// A link to the source the data's "Link Source" names, kept in storage; out
// receives iid. DV_E_FORMATETC when the data offers no such stream; the
// source is not run.
[[nodiscard]] HRESULT OleCreateLinkFromData(IDataObject* data, const IID& iid, IOleClientSite* site,
                                            const std::shared_ptr<Storage>& storage, void** out);

}  // namespace mavo::platform
