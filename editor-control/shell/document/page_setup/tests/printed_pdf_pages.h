#pragma once
// A document printed by name to a PDF file (IDocument.PrintOut, one copy,
// numbered from 1), and the pages' texts as pdftotext reads them, spaces
// left out.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/rendering/tests/pdf_text_pages.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/print/print_document.h"

namespace mavo::ovmavo::testing {

inline std::vector<std::string> PrintedPdfPages(platform::IUvraObject& doc, const std::filesystem::path& file) {
  const std::string pdf = file.string();
  platform::SetPrintDestination({pdf, platform::PrintFileKind::kPdf, 1});
  std::vector<automation::MacroValue> args(16);
  args[2].SetLong(1);  // one copy
  args[4].SetLong(1);  // numbered from 1
  args[5].SetBool(true);
  args[15].SetBool(true);
  automation::MacroValue r;
  EXPECT_EQ(platform::MacroCallByName(doc, u"PrintOut", platform::kInvokeMethod, args.data(), 16, r), platform::S_OK);
  EXPECT_EQ(r.ToLong(), 0);
  EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + pdf + ".txt'").c_str()), 0);
  std::ifstream in(pdf + ".txt", std::ios::binary);
  return PdfTextPages(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

}  // namespace mavo::ovmavo::testing
