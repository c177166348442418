#pragma once
// Scripts that meet the SGML modules: both registered beside the editor
// control, and the DTD and DSF files they load written in the ANSI code page
// (Shift-JIS) or as UTF-16 with its mark.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/tests/script_output_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/text/codepage.h"

namespace mavo::host::testing {

class SgmlScriptTest : public ScriptOutputTest {
 protected:
  void SetUp() override {
    ScriptOutputTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), platform::S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgmlui.so"), platform::S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), platform::S_OK);
  }
  // The file written in the ANSI code page, or as UTF-16 with its mark; its path.
  std::string WriteText(const char* name, const std::u16string& text, bool utf16 = false) {
    const std::filesystem::path path = std::filesystem::path(Folder()) / name;
    std::ofstream out(path, std::ios::binary);
    if (utf16) {
      out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
      for (char16_t c : text) out.put(static_cast<char>(c & 0xFF)).put(static_cast<char>(c >> 8));
    } else {
      out << platform::UnicodeToAnsi(text);
    }
    return path.string();
  }
};

}  // namespace mavo::host::testing
