#pragma once
// The SGML bridge's fixture: a control whose document reads its SGML property
// by name, with the test SGML library registered under the library's ProgID.

#include <gtest/gtest.h>

#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_tag_styles.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_ptr.h"
#include "platform/com/module_loader.h"
#include "tests/modules/sgml_test_library/sgml_test_library.h"

namespace mavo::ovmavo {
namespace {

using tests::sgmltest::ISGMLLibraryProbe;

class SgmlTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    sgml_tag_styles::ResetTagStylesForTests();
  }
  void TearDown() override {
    sgml_tag_styles::ResetTagStylesForTests();
    DocumentFileTest::TearDown();
  }

  // full: the class that answers the parser interface.
  void RegisterLibrary(bool full) {
    ASSERT_EQ(tests::sgmltest::RegisterUnder(kSGMLLibraryProgId, full), S_OK);
  }

  // The document's SGML property read by name, as a script reads it.
  static MacroValue ReadSgml(Editor& e) { return e.Get(u"SGML"); }

  // The bound library's test face; null when none is bound. Not counted: the library holds it.
  static ISGMLLibraryProbe* Probe(Editor& e) {
    CSGMLControl* sgml = e.Control().GetSGMLControl();
    if (!sgml || !sgml->Library()) return nullptr;
    ISGMLLibraryProbe* probe = nullptr;
    if (sgml->Library()->QueryInterface(ISGMLLibraryProbe::kIid, reinterpret_cast<void**>(&probe)) != S_OK) {
      return nullptr;
    }
    probe->Release();
    return probe;
  }

  // The full host the library was given, after binding the document.
  ISGMLHost& Host(Editor& e) {
    RegisterLibrary(true);
    EXPECT_EQ(ReadSgml(e).Type(), kMacroObject);
    ISGMLLibraryProbe* probe = Probe(e);
    EXPECT_NE(probe, nullptr);
    ISGMLHost* host = probe ? probe->FullHost() : nullptr;
    EXPECT_NE(host, nullptr);
    return *host;
  }

  // A member of the library's automation object by name.
  static MacroValue LibraryGet(MacroValue& sgml, std::u16string_view name) {
    MacroValue r;
    EXPECT_EQ(MacroGetProperty(*sgml.payload.object, name, r), S_OK);
    return r;
  }
};

}  // namespace
}  // namespace mavo::ovmavo
