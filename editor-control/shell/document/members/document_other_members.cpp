// The document's single-purpose members: the standard font width, showing a
// page, the debugging entry and the SGML mode.

#include "editor-control/attributes/style_table.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/model/document_model.h"

#include <iterator>

namespace mavo::ovmavo {
namespace {

using automation::MacroArgList;
using automation::MacroStringRef;
using automation::MacroValue;

constexpr std::uint16_t kSgmlModeBits = 0xF;

// The footnote styles by size: scale (width and height) and baseline shift.
struct FootnoteSize {
  std::uint16_t ratio;
  std::int16_t shift;
};
constexpr FootnoteSize kFootnoteSizes[] = {{100, 0}, {66, -50}, {50, 0}, {50, -50}};

const MacroValue& Arg(MacroArgList& args, std::uint32_t i) {
  return i < args.GetCount() ? *args.GetArg(i) : MacroValue::SharedEmpty();
}

}  // namespace

// The pitch p in half units of the line part at the caret gives (p + 1) x 0.5 x 0.01.
void CVantorDocument::MemberGetAverageStandardFontWidth(Args&, Value& result) {
  CEditCaret* caret = control_.GetEditCaret();
  const std::int32_t pitch = caret ? caret->CharPitchX2() : 0;
  result.SetDouble((pitch + 1) * 0.5 * 0.01);
}

void CVantorDocument::MemberDispPage(Args& args, Value& result) {
  CALayoutManager* layout = control_.GetLayoutManager();
  result.SetLong(layout ? layout->ShowPage(Arg(args, 0).ToLong()) : 0);
}

// ID, val1, val2, val3: read and left alone.
void CVantorDocument::MemberBP(Args& args, Value&) {
  (void)Arg(args, 0).ToShort();  // read so that a bad argument is refused; its value is not used
  (void)Arg(args, 1).ToShort();  // read so that a bad argument is refused; its value is not used
  (void)Arg(args, 2).ToLong();  // read so that a bad argument is refused; its value is not used
  MacroStringRef text;
  Arg(args, 3).ToString(text);
}

void CVantorDocument::MemberGetSGMLMode(Args&, Value& result) {
  result.SetShort(static_cast<std::int16_t>(sgmlMode_ & kSgmlModeBits));
}

// Size 1-4 picks a row of the table; any other size does nothing.
void CVantorDocument::MemberAddFootnoteCharStyle(Args& args, Value&) {
  const std::int32_t size = Arg(args, 0).ToLong();
  if (size < 1 || size > static_cast<std::int32_t>(std::size(kFootnoteSizes))) return;
  CDocumentModel* model = control_.GetDocumentModel();
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles) return;
  const FootnoteSize& f = kFootnoteSizes[size - 1];
  // the member's answer does not carry this step's result
  static_cast<void>(styles->EnsureFootnoteStyles(f.ratio, f.ratio, f.shift, true));
}

void CVantorDocument::MemberGetVisualListPage(Args&, Value& result) { result.SetLong(control_.PicturePage()); }

}  // namespace mavo::ovmavo
