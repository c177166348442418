#pragma once
// How footnote marks and page references are written: IFootnoteFormat and
// IPageReferFormat, single objects the document makes on first request and
// keeps. Neither keeps a copy: every member reads the document's footnote
// or page-reference link table afresh.

#include <cstdint>
#include <string>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFootnoteLinkTable;
class CPageRefLinkTable;

// The magic number of a Value put that lays the text out at once.
inline constexpr std::int32_t kLinkFormatApplyValue = 7;

class CFootnoteFormat final : public CDocumentChild {
 public:
  explicit CFootnoteFormat(const CVantorControl& control);

  void MemberGetFormat(Args& args, Value& result);
  void MemberPutFormat(Args& args, Value& result);
  // area false: the marks in the text; true: the numbers in the footnote area.
  template <bool Area>
  void MemberGetStyleName(Args& args, Value& result);
  template <bool Area>
  void MemberPutStyleName(Args& args, Value& result);
  void MemberPutValue(Args& args, Value& result);
  void MemberGetInitialized(Args& args, Value& result);

 private:
  // Null when the document is gone; made on first use.
  CFootnoteLinkTable* Table(Context& c) const;
};

class CPageReferFormat final : public CDocumentChild {
 public:
  explicit CPageReferFormat(const CVantorControl& control);

  void MemberGetFormat(Args& args, Value& result);
  void MemberPutFormat(Args& args, Value& result);
  void MemberGetStyleName(Args& args, Value& result);
  void MemberPutStyleName(Args& args, Value& result);
  void MemberPutValue(Args& args, Value& result);
  void MemberGetInitialized(Args& args, Value& result);

 private:
  CPageRefLinkTable* Table(Context& c) const;
};

const platform::UvraClassInfo& FootnoteFormatClassInfo();
const platform::UvraClassInfo& PageReferFormatClassInfo();

}  // namespace mavo::ovmavo
