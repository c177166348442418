#pragma once
// The file object of a style file: opens the compound file at the given
// path, lets the style file table read or write the streams of the kind it
// asked for, and commits a write. Made for the style file tables of a
// document through MakeStyleFile.

#include <cstdint>
#include <memory>

#include "editor-control/attributes/style_file_object.h"

namespace mavo::ovmavo {

class CStyleFile final : public StyleFileObject {
 public:
  void InitFormatRequest(std::int32_t index, int kind) override;
  void Reset() override;
  [[nodiscard]] std::uint16_t Read(std::u16string_view path, std::u16string_view second, std::uint32_t access,
                                   int fileType, StyleFileStreams& streams) override;
  [[nodiscard]] std::uint16_t Write(std::u16string_view path, std::u16string_view second, std::uint32_t access,
                                    int fileType, StyleFileStreams& streams) override;

  [[nodiscard]] std::int32_t RequestIndex() const { return index_; }
  [[nodiscard]] int RequestKind() const { return kind_; }

 private:
  std::int32_t index_ = -1;
  int kind_ = 0;
};

std::unique_ptr<StyleFileObject> MakeStyleFile();

}  // namespace mavo::ovmavo
