#pragma once
// The library object as the editor binds it: both SGML modules registered
// beside the editor, and the document's SGML property creating the library
// by its ProgID and handing it the editor's host.

#include <gtest/gtest.h>

#include <memory>

#include "editor-control/converters/sgml_control.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/com/module_loader.h"
#include "sgml-library/core/sgml_core.h"

namespace mavo::ovmavo::testing {

class SgmlCoreBoundTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgmlui.so"), S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), S_OK);
  }
  // The editor's library object, null when the editor made none.
  sgml::CSGMLCore* Bind(Editor& e) {
    sgml_.reset(new MacroValue(e.Get(u"SGML")));
    CSGMLControl* control = e.Control().GetSGMLControl();
    return control && control->Library() ? static_cast<sgml::CSGMLCore*>(control->Library()) : nullptr;
  }
  std::unique_ptr<MacroValue> sgml_;
};

}  // namespace mavo::ovmavo::testing
