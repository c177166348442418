#pragma once
// The converters of the word processor's own compound documents: the fifth
// and sixth generations and the named-stream layout of the seventh and the
// current one. Their storage operations are the document drivers'; they
// differ only in the routes, which keep a save from overwriting a file of
// another generation unasked.

#include "editor-control/docfile/format_converter.h"

namespace mavo::ovmavo {

class CVersion5Converter : public CFormatConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
};

class CVersion6Converter : public CFormatConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
};

// Codes 5, 6, 10 and 11.
class CNamedStreamConverter : public CFormatConverter {
 public:
  [[nodiscard]] int GetLoadRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
  [[nodiscard]] int GetSaveRoute(int code, std::uint32_t flags, const FormatRequest* options) override;
};

}  // namespace mavo::ovmavo
