#pragma once
// Which picture format to ask an object of a class for: what the class
// registers for getting data, or for a class of the older object protocol
// the request list of its registration. Made where it is needed.

#include <cstdint>
#include <string_view>

#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"

namespace mavo::ovmavo {

inline constexpr char kProtocolRequestFormatsKey[] = "protocol\\StdFileEditing\\RequestDataFormats";
// The longest request list read.
inline constexpr std::size_t kRequestFormatsLimit = 256;

class CClassFormatLookup {
 public:
  CClassFormatLookup();

  // Never fails: a class that names none gets the metafile picture.
  void PreferredPresentationFormat(const platform::CLSID& clsid, platform::FormatEtc& out) const;
  [[nodiscard]] bool IsOle1Class(const platform::CLSID& clsid) const;
  // A format name of the older registration, without regard to case.
  [[nodiscard]] bool FormatFromName(std::string_view name, platform::FormatEtc& out) const;

 private:
  [[nodiscard]] bool IsPresentation(std::uint16_t format) const;
  [[nodiscard]] bool FromRequestList(const platform::CLSID& clsid, platform::FormatEtc& out) const;

  std::uint16_t snapShot_;
  std::uint16_t snapShot32_;
};

}  // namespace mavo::ovmavo
