#pragma once
// A package: the object a file of no class of its own is embedded as. It keeps
// the file's name and bytes in its storage's native stream, draws a picture
// naming the file, and has no verbs (nothing here opens the file).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/com/unknown.h"

namespace mavo::platform {

class IOleClientSite;
class Storage;

inline constexpr CLSID CLSID_Package{0x0003000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// The native stream: the name's length in UTF-16 units, the name, the
// bytes' count, the bytes (little-endian counts).
inline constexpr char16_t kPackageStreamName[] = u"\u0001Package";

// A new package of the file's name and bytes, saved into storage; out receives iid.
[[nodiscard]] HRESULT CreatePackage(std::u16string_view name, std::vector<std::uint8_t> bytes, const IID& iid,
                                    IOleClientSite* site, const std::shared_ptr<Storage>& storage, void** out);
// A package as it was saved in storage (OleLoad's path for the class);
// STG_E_READFAULT when its native stream is damaged.
[[nodiscard]] HRESULT LoadPackage(const std::shared_ptr<Storage>& storage, const IID& iid, IOleClientSite* site,
                                  void** out);

}  // namespace mavo::platform
