/*
 * Serves table and range commands in tests: calls become strings or stored requests that a test
 * compares afterwards, and the answers come from public fields set beforehand. ApplyLineStyle is
 * the exception, as it edits a text store of the given model. The raw pointers start null and are
 * not owned. A free helper makes page-control tags readable, so that a whole text can be compared
 * as one string.
 */
#pragma once
// Command workers for the generated tables: accessors that attach unless
// told not to, the spacing elements written as "leader(kind,position,colour)"
// and "space(kind,position,colour) width", and the document's entries.

#include <memory>
#include <string>
#include <vector>

#include "editor-control/editing/content_table.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/range_operation.h"
#include "editor-control/model/document_model.h"
#include "editor-control/styles/line_style_applier.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo::testing {

class TableWorkers final : public EditCommandWorkers {
 public:
  struct Access final : EditElementAccess {
    int Run(AccessorOperation, void*) override { return 1; }
  };
  std::unique_ptr<EditElementAccess> MakeAccessor(AccessorKind, const CEditLocation&, bool attach) override {
    // The refusal concerns attaching calls alone: with refuseAttach set, a call with attach false
    // still gets an accessor.
    if (attach && refuseAttach) return nullptr;
    return std::make_unique<Access>();
  }
  std::int32_t ReadFragment(std::int32_t, const CEditLocation&, FragmentCommandRecord&) override { return 0; }
  std::int32_t FragmentTest(std::int32_t) override { return 0; }
  int PlaceComment(std::int16_t, const CEditLocation&) override { return 0; }
  std::int32_t RemoveCommentAt(std::uint16_t, std::int32_t) override { return -1; }
  ContentTableSource* DocumentContentEntries() override { return contents; }
  IndexTableSource* DocumentIndexEntries() override { return index; }
  int InsertSpacingElement(bool leader, const CEditLocation&, const SpacingRecord& r, std::int32_t width) override {
    // The index counts recorded insertions, and a refused call is not recorded. With failSpacingAt
    // 1 the first call succeeds, the second fails, and so does any later one until the field
    // changes; -1 matches no size.
    if (static_cast<std::int32_t>(spacings.size()) == failSpacingAt) return 0;
    std::string call = std::string(leader ? "leader(" : "space(") + std::to_string(r.first) + "," +
                       std::to_string(r.second) + "," + std::to_string(r.value) + ")";
    if (!leader) call += " " + std::to_string(width);
    spacings.push_back(call);
    return 1;
  }

  int ApplyLineStyle(std::uint16_t part, std::int32_t position, const std::u16string& name,
                     std::int32_t& delta) override {
    CTextStore* store = nullptr;
    // Without a model, or for a part that has no store, the answer is -1 and delta keeps the
    // caller's value.
    if (!model || !model->GetTextStoreTable()->FindStore(part, store)) return -1;
    CLineStyleApplier applier(model->GetStyleTable(), store);
    return applier.Apply(position, name, delta);
  }

  // The paragraph engine and the print queue as the range workers reach them.
  std::int32_t SetParagraphValue(std::uint16_t part, std::int32_t first, std::int32_t last, std::int32_t attribute,
                                 std::int32_t value) override {
    // Attribute 3 set to 7 on part 0 from 5 to 9 is kept as "3(0,5-9)=7".
    paragraphValues.push_back(std::to_string(attribute) + "(" + std::to_string(part) + "," + std::to_string(first) +
                              "-" + std::to_string(last) + ")=" + std::to_string(value));
    return first;
  }
  int PrintRangePages(const RangePrintRequest& request, std::int32_t& error) override {
    // The request is stored before the outcome is decided, so a print that fails through
    // printError is listed too.
    prints.push_back(request);
    error = printError;
    return printError == 0 ? 1 : 0;
  }

  std::vector<std::string> paragraphValues;
  std::vector<RangePrintRequest> prints;
  std::int32_t printError = 0;
  CDocumentModel* model = nullptr;
  ContentTableSource* contents = nullptr;
  IndexTableSource* index = nullptr;
  std::vector<std::string> spacings;
  bool refuseAttach = false;
  std::int32_t failSpacingAt = -1;
};

// A text with each page-control tag written as <subtype> (or <subtype:value>).
inline std::u16string WithPageControls(const std::u16string& text, CTextStore* store, bool values) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size();) {
    CPageControlTags control;
    // An opening unit that does not bind as a page control falls through and is copied like any
    // other unit.
    if (text[i] == tag::kOpen && control.Bind(store, static_cast<std::int32_t>(i))) {
      PageControlHeader h;
      control.GetHeader(h);
      std::string shown = "<" + std::to_string(h.subtype);
      if (values) shown += ":" + std::to_string(h.value32);
      for (char c : shown + ">") out.push_back(static_cast<char16_t>(c));
      // Skips the whole tag, so none of its inner units reach the output; subtype 3 with value 7
      // shows as "<3:7>", or "<3>" without values.
      i += static_cast<std::size_t>(control.Length());
      continue;
    }
    out.push_back(text[i++]);
  }
  return out;
}

}  // namespace mavo::ovmavo::testing
