#pragma once
// Our table library: lays out a table the HTML text engine read on the
// character grid of a page: the rows and columns after spans are spread,
// each column's width in characters, and per grid cell its text range, its
// look and its four lines. Reached through the maker-library table under
// its file name.

#include <cstdint>

#include "platform/makers/maker_library.h"

namespace mavo::platform {

const MakerLibraryImage& HtmlTableLibraryImage();

// What NtbGetTable answers.
struct HtmlTableShape {
  std::int32_t rows = 0;
  std::int32_t columns = 0;
};

// The cell record NtbGetTableData fills (60 bytes).
struct HtmlGridCell {
  std::int32_t attributeFlag = 0;
  std::int32_t first = -1;  // text in the table's unit copy, end exclusive
  std::int32_t end = -1;
  std::int32_t width = 0;  // characters
  std::int32_t reserved = 0;
  std::int32_t background = -1;  // 0x00BBGGRR
  std::int32_t alignment = 10;   // 5 centre, 10 left, 11 right
  std::int32_t line[4] = {-1, -1, -1, -1};    // top, bottom, left, right: kind, -1 none
  std::int32_t colour[4] = {0, 0, 0, 0};
};
static_assert(sizeof(HtmlGridCell) == 60);

}  // namespace mavo::platform
