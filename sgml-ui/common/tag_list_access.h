#pragma once
// What a host hands the tag list control beside its dispatch members: the
// library's parser and style accesses, kept by the control without a
// reference (the host keeps the library alive while the control lives).

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/unknown.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
class ISGMLStyleAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class ITagListAccess : public platform::IUnknown {
 public:
  // {7D5E2B41-93A6-4C1F-B8E2-1A4F6C3D8E27}
  static constexpr platform::IID kIid{0x7D5E2B41, 0x93A6, 0x4C1F, {0xB8, 0xE2, 0x1A, 0x4F, 0x6C, 0x3D, 0x8E, 0x27}};
  // SetParser's work: the lists filled; TRUE.
  virtual std::int32_t SetParserAccess(ovmavo::ISGMLParserAccess* parser) = 0;
  // SetDSF's: the style access kept, nothing refilled; TRUE.
  virtual std::int32_t SetStyleAccess(ovmavo::ISGMLStyleAccess* style) = 0;

 protected:
  ~ITagListAccess() = default;
};

}  // namespace mavo::sgml
