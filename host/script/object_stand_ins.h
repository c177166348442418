#pragma once
// The outside objects the frame and album commands create by ProgID: the
// object server that names the ProgID of a type ("OV.OleServer.1"), the
// album of named leaves over a small JSON file of ours ("MAVO.Album.1"),
// and the library a saved document is registered to
// ("OV.BrimwaveLibrary.1"), which journals what it is given.

#include <functional>
#include <string>
#include <string_view>

#include "host/script/host_object.h"

namespace mavo::host {

// The stand-in of the ProgID, or an empty holder for another one.
[[nodiscard]] Held<HostObject> MakeObjectStandIn(std::u16string_view progId,
                                                const std::function<void(std::string)>& note);

// The album contents kept in this process forgotten (tests).
void ForgetAlbumContents();

}  // namespace mavo::host
