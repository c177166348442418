#pragma once
// The member table of IDocument: 181 members, dispatch ids 1-181 in
// declaration order. Members whose work is not built yet have no entries and
// answer "member not found".

#include <cstddef>

namespace mavo::platform {
struct UvraClassInfo;
}

namespace mavo::ovmavo {

inline constexpr std::size_t kDocumentMemberCount = 181;

const platform::UvraClassInfo& DocumentClassInfo();

}  // namespace mavo::ovmavo
