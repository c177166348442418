#pragma once
// The document's small setting objects: IPasteSetup (the repeat count of a
// fragment paste and two values kept for macros), ICorrectionSetup (how
// corrections are marked, filled once from the user settings) and
// IIndentSetup / ITabSetup (the free indent and tab positions of the document
// page style). Made by the document on first request and kept by it.

#include <cstdint>
#include <string>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

struct DocumentPageStyleRecord;

class CPasteSetup final : public CDocumentChild {
 public:
  explicit CPasteSetup(const CVantorControl& control);
  [[nodiscard]] std::int32_t Times() const { return values_[0]; }

  // 0 Times, 1 Direction, 2 OverWrite.
  template <int K>
  void MemberGetValue(Args& args, Value& result);
  template <int K>
  void MemberPutValue(Args& args, Value& result);

 private:
  std::int32_t values_[3] = {1, 0, 0};
};

class CCorrectionSetup final : public CDocumentChild {
 public:
  static constexpr std::size_t kMaxCorrector = 64;
  // The fields in member order after the corrector: inserted text colour,
  // underline kind, underline colour, deleted text strike-through kind and colour.
  static constexpr int kValueCount = 5;

  explicit CCorrectionSetup(const CVantorControl& control);
  // Takes the values of the user settings section; a missing value keeps the default.
  void ReadUserSettings();

  const std::u16string& Corrector() const { return corrector_; }
  [[nodiscard]] std::int32_t ValueAt(int k) const { return values_[k]; }

  void MemberGetCorrector(Args& args, Value& result);
  void MemberPutCorrector(Args& args, Value& result);
  template <int K>
  void MemberGetValue(Args& args, Value& result);
  template <int K>
  void MemberPutValue(Args& args, Value& result);

 private:
  std::u16string corrector_;
  std::int32_t values_[kValueCount] = {255, 1, 255, 1, 255};
};

// One position list of the document page style with its width: the free
// indents (IIndentSetup) or the tabs (ITabSetup).
class CPositionListSetup : public CDocumentChild {
 public:
  // The list's fields inside a record.
  struct Fields {
    std::uint8_t& positionUnit;  // 1 absolute (hundredths of a millimetre), 0 relative
    std::uint8_t& count;
    std::int32_t* positions;
    std::uint8_t& widthUnit;
    std::int32_t& width;
  };

  void MemberGetAbsPosition(Args& args, Value& result);
  void MemberGetRelPosition(Args& args, Value& result);
  void MemberGetAbsWidth(Args& args, Value& result);
  void MemberGetRelWidth(Args& args, Value& result);
  // Each put changes a copy of the document page style, stores it and lays
  // the document out again; an empty argument changes nothing.
  void MemberPutAbsPosition(Args& args, Value& result);
  void MemberPutRelPosition(Args& args, Value& result);
  void MemberPutAbsWidth(Args& args, Value& result);
  void MemberPutRelWidth(Args& args, Value& result);

 protected:
  using Select = Fields (*)(DocumentPageStyleRecord& record);
  // refreshAgain: the tab lists refresh the editing state once more after a put.
  CPositionListSetup(const platform::UvraClassInfo* info, const CVantorControl& control, Select select,
                     bool refreshAgain);

 private:
  // The document page style copied out of the style table; false without one.
  [[nodiscard]] bool ReadRecord(DocumentPageStyleRecord& out) const;
  void AnswerPositions(bool absolute, Value& result);
  void AnswerWidth(bool absolute, Value& result);
  void PutPositions(bool absolute, const Value& list);
  void PutWidth(bool absolute, const Value& width);
  // The changed copy back into the style table, then the document laid out
  // again from its first page and every view refreshed.
  void WriteBack(const DocumentPageStyleRecord& record);

  Select select_;
  bool refreshAgain_;
};

class CIndentSetup final : public CPositionListSetup {
 public:
  explicit CIndentSetup(const CVantorControl& control);
};

class CTabSetup final : public CPositionListSetup {
 public:
  explicit CTabSetup(const CVantorControl& control);
};

const platform::UvraClassInfo& PasteSetupClassInfo();
const platform::UvraClassInfo& CorrectionSetupClassInfo();
const platform::UvraClassInfo& IndentSetupClassInfo();
const platform::UvraClassInfo& TabSetupClassInfo();

}  // namespace mavo::ovmavo
