#pragma once
// Open modes, commit flags, seek origins and the element description shared by
// storages and streams. Mode values are the classic bit flags callers pass.

#include "platform/com/guid.h"

#include <cstdint>
#include <string>

namespace mavo::platform {

// Access (low two bits; 3 is invalid).
constexpr std::uint32_t STGM_READ = 0x0;
constexpr std::uint32_t STGM_WRITE = 0x1;
constexpr std::uint32_t STGM_READWRITE = 0x2;
// Sharing. Kept and validated; conflicts between openers are not enforced.
constexpr std::uint32_t STGM_SHARE_DENY_NONE = 0x40;
constexpr std::uint32_t STGM_SHARE_DENY_READ = 0x30;
constexpr std::uint32_t STGM_SHARE_DENY_WRITE = 0x20;
constexpr std::uint32_t STGM_SHARE_EXCLUSIVE = 0x10;
// Creation and transactions.
constexpr std::uint32_t STGM_FAILIFTHERE = 0x0;
constexpr std::uint32_t STGM_CREATE = 0x1000;
constexpr std::uint32_t STGM_DIRECT = 0x0;
constexpr std::uint32_t STGM_TRANSACTED = 0x10000;
constexpr std::uint32_t STGM_PRIORITY = 0x40000;
constexpr std::uint32_t STGM_NOSCRATCH = 0x100000;
constexpr std::uint32_t STGM_NOSNAPSHOT = 0x200000;
constexpr std::uint32_t STGM_DELETEONRELEASE = 0x4000000;

// Commit flags.
constexpr std::uint32_t STGC_DEFAULT = 0;
constexpr std::uint32_t STGC_OVERWRITE = 1;
constexpr std::uint32_t STGC_ONLYIFCURRENT = 2;
constexpr std::uint32_t STGC_DANGEROUSLYCOMMITMERELYTODISKCACHE = 4;

enum class SeekOrigin : std::uint32_t { Set = 0, Current = 1, End = 2 };

enum class ElementType : std::uint32_t { Storage = 1, Stream = 2 };

// What Stat and the element enumeration report about one element.
struct ElementStat {
  std::u16string name;
  ElementType type = ElementType::Stream;
  std::uint64_t size = 0;  // streams only
  CLSID clsid{};           // storages only
  std::uint32_t mode = 0;  // the opener's mode; 0 in an enumeration
};

// Longest element name in 16-bit units.
constexpr std::size_t kMaxElementNameLength = 31;

}  // namespace mavo::platform
