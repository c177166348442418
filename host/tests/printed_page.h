#pragma once
// The first page of a PDF the program wrote, as gray pixels at 72 per inch
// (one pixel a point), read through pdftoppm.

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace mavo::host::testing {

[[nodiscard]] inline bool HavePdfRasterizer() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

class PrintedPage {
 public:
  // Empty (width 0) when the file cannot be read as a page.
  explicit PrintedPage(const std::filesystem::path& pdf) {
    const std::string base = pdf.string() + ".page";
    if (std::system(("pdftoppm -gray -r 72 -singlefile '" + pdf.string() + "' '" + base + "'").c_str()) != 0) return;
    std::ifstream in(base + ".pgm", std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(base + ".pgm");
    // P5 <width> <height> <max> then the pixels.
    std::size_t at = 2;
    int head[3] = {};
    for (int& v : head) {
      while (at < data_.size() && std::isspace(static_cast<unsigned char>(data_[at]))) ++at;
      v = std::atoi(data_.c_str() + at);
      while (at < data_.size() && !std::isspace(static_cast<unsigned char>(data_[at]))) ++at;
    }
    ++at;
    if (head[0] <= 0 || head[1] <= 0 || data_.size() < at + static_cast<std::size_t>(head[0]) * head[1]) return;
    width_ = head[0];
    height_ = head[1];
    at_ = at;
  }
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] int Height() const { return height_; }
  [[nodiscard]] bool Dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ &&
           static_cast<unsigned char>(data_[at_ + static_cast<std::size_t>(y) * width_ + x]) < 128;
  }

 private:
  std::string data_;
  std::size_t at_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace mavo::host::testing
