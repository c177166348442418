#pragma once
// The document's page setup (IPageSetup): paper, margins, character grid,
// line breaking, footnote placement and print settings of the document page
// style. It keeps a working copy of that record, read again from the style
// table before every getter unless __Initialize holds it.

#include <cstdint>
#include <memory>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;

class CPageSetup final : public CDocumentChild {
 public:
  explicit CPageSetup(const CVantorControl& control);
  ~CPageSetup() override;

  // The derived grid values in hundredths of a millimetre (counts as they are).
  struct Grid {
    std::int32_t charCount = 0;
    std::int32_t lineCount = 0;
    std::int32_t charPitch = 0;
    std::int32_t linePitch = 0;
  };
  static Grid DeriveGrid(const DocumentPageStyleRecord& r);
  // Block 2 or 3: its pitch (hundredths) and its count; both 0 while unset.
  static void DeriveBlock(const DocumentPageStyleRecord& r, int block, std::int32_t& pitch, std::int32_t& count);

  // A getter of one value by its row in the getter table.
  template <int Row>
  void MemberGetRow(Args& args, Value& result);
  void MemberGetPaperName(Args& args, Value& result);
  void MemberGetHeadForbidden(Args& args, Value& result);
  void MemberGetTailForbidden(Args& args, Value& result);
  void MemberGetRegRecordStyle(Args& args, Value& result);
  void MemberPutRegRecordStyle(Args& args, Value& result);
  void MemberReflect(Args& args, Value& result);
  // The 52 values of the host's page-setup dialog into the working copy;
  // TRUE when it changed. Reflect stores it.
  void MemberSetDocumentStyle(Args& args, Value& result);
  void MemberGetStyleName(Args& args, Value& result);
  void MemberPutStyleName(Args& args, Value& result);
  void MemberInitialize(Args& args, Value& result);
  void MemberEnd(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  // Stores record as the document page style and lays out again; 0, or
  // 0x010109C5 when the store fails.
  [[nodiscard]] std::int32_t ApplyRecord(const DocumentPageStyleRecord& record);
  // The working copy, reloaded from the style table unless held; null when
  // the document has no style table.
  const DocumentPageStyleRecord* Working();

  std::unique_ptr<DocumentPageStyleRecord> working_;
  bool hold_ = false;
};

const platform::UvraClassInfo& PageSetupClassInfo();

// Sets the control's status flag 67 while the paper of a printer block lies
// landscape, clears it otherwise (the print manager's paper information).
void UpdatePaperFlag(CVantorControl& control, const std::uint8_t* printerBlock);

}  // namespace mavo::ovmavo
