#pragma once
// The process-wide clipboard: one data object at a time, held by reference.
// A flush renders every offered format, delayed ones too, into a copy that
// no longer needs its source, so that content outlives the control that
// copied it.

#include "platform/com/data_transfer.h"

#include <cstdint>
#include <vector>

namespace mavo::platform {

// Puts data on the clipboard (null empties it), releasing what was there.
[[nodiscard]] HRESULT OleSetClipboard(IDataObject* data);
// The clipboard's data object with a reference for the caller; S_FALSE and
// null when the clipboard is empty.
[[nodiscard]] HRESULT OleGetClipboard(IDataObject** out);
// S_OK when data is what the clipboard holds, else S_FALSE.
[[nodiscard]] HRESULT OleIsCurrentClipboard(IDataObject* data);
// Replaces the clipboard's data object by the renderings it gives now; a
// format that cannot be rendered is no longer offered. S_OK, also for an
// empty clipboard.
[[nodiscard]] HRESULT OleFlushClipboard();

// The formats on the clipboard, in the order offered; empty when it is empty.
[[nodiscard]] std::vector<FormatEtc> ClipboardFormats();
// The clipboard offers format on one of the media of tymed.
[[nodiscard]] bool IsClipboardFormatAvailable(std::uint16_t format, std::uint32_t tymed);

}  // namespace mavo::platform
