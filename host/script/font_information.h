#pragma once
// The host's font information component ("OV.FontInformation"): a factory
// whose CreateFontInfo(flags, 0, 0) makes a list of faces (bit 0x800 of the
// flags the Japanese faces, bit 0x400 the Roman faces, both all of them),
// named by what it holds ("和文", "欧文", "全書体"), answering
// GetFontIndex(name) (its place from 1, 0 when absent), GetFontCount and
// GetFaceName(i), and GetStyleCount(i) and GetStyleName(i, j) for the styles
// of the face at place i (none outside the list). The faces are the text
// library's own faces, which the editor sets, then the machine's other
// families; pinned, the text library's faces alone, so that no installed
// font decides a result.

#include <functional>
#include <string>

#include "host/script/host_object.h"

namespace mavo::host {

// A new factory with one reference for the caller; note journals each list
// it makes.
HostObject* MakeFontInformation(std::function<void(std::string)> note, bool pinnedFaces);

}  // namespace mavo::host
