/*
 * Answers a sheet's page questions from fixed numbers, one page per paper with the same index, and
 * records the papers it is asked to format so that a test can read them back. Tests steer it by
 * writing the public fields between calls.
 */
#pragma once
// A page layout of a few papers of one page each, for the sheet tests.

#include <vector>

#include "editor-control/views/paper_layout.h"

namespace mavo::ovmavo::testing {

class FakePaperLayout : public PaperLayout {
 public:
  explicit FakePaperLayout(int papers, platform::WindowRect paper = {0, 0, 21000, 29700},
                           platform::WindowRect body = {2000, 3000, 19000, 26700})
      : papers_(papers), paper_(paper), body_(body) {}

  void FormatToPaper(std::int32_t paper) override { formatted.push_back(paper); }
  // Checks the upper bound alone: with two papers, 1 gives 1 and 2 gives -1.
  [[nodiscard]] std::int32_t GetPaperFirstPage(std::int32_t paper) override { return paper < papers_ ? paper : -1; }
  [[nodiscard]] std::int32_t GetPaperPageCount(std::int32_t) override { return 1; }
  [[nodiscard]] std::int32_t GetPaperOfPage(std::int32_t page) override { return page; }
  // No page from 0 up equals the default widePage of -1, so all have the paper's size until a test
  // picks one.
  platform::WindowRect GetPageSize(std::int32_t page) override { return page == widePage ? wide : paper_; }
  platform::WindowRect GetBodyRect(std::int32_t) override { return body_; }
  [[nodiscard]] std::int32_t GetPaperGroupState(std::int32_t paper) override { return paper == groupStart ? 1 : 0; }
  [[nodiscard]] std::int32_t GetLastPlacedPaper() override { return lastPlaced; }
  [[nodiscard]] std::int32_t GetWritingDirection() override { return vertical; }

  std::vector<std::int32_t> formatted;
  std::int32_t groupStart = -1;
  std::int32_t lastPlaced = 0;
  std::int32_t vertical = 0;
  std::int32_t widePage = -1;
  platform::WindowRect wide{0, 0, 29700, 21000};

 private:
  int papers_;
  platform::WindowRect paper_;
  platform::WindowRect body_;
};

}  // namespace mavo::ovmavo::testing
