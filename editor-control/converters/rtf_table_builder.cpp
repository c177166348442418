#include "editor-control/converters/rtf_table_builder.h"

#include <algorithm>

#include "editor-control/converters/rtf_document_builder.h"

namespace mavo::ovmavo {

bool CRtfTableBuilder::AppendText(std::u16string_view units, const CharAttr& attr) {
  text_ += units;
  attrs_.insert(attrs_.end(), units.size(), attr);
  return true;
}

bool CRtfTableBuilder::AppendText(std::u16string_view units, const std::vector<CharAttr>& attrs) {
  text_ += units;
  attrs_.insert(attrs_.end(), attrs.begin(), attrs.begin() + static_cast<std::ptrdiff_t>(std::min(attrs.size(), units.size())));
  attrs_.resize(text_.size(), kDefaultCharAttr);
  return true;
}

bool CRtfTableBuilder::TakeLastText(std::int32_t count, std::u16string& units, std::vector<CharAttr>& attrs) {
  const std::size_t n = std::min(text_.size(), static_cast<std::size_t>(std::max(count, 0)));
  const std::size_t from = text_.size() - n;
  units = text_.substr(from);
  attrs.assign(attrs_.begin() + static_cast<std::ptrdiff_t>(from), attrs_.end());
  text_.resize(from);
  attrs_.resize(from);
  return true;
}

void CRtfTableBuilder::EndCell(const RtfCellRecord& cell, int alignment) {
  Cell c;
  c.definition = cell;
  c.text = std::move(text_);
  c.attrs = std::move(attrs_);
  c.value = alignment;
  cells_.push_back(std::move(c));
  text_.clear();
  attrs_.clear();
}

int CRtfTableBuilder::EndRow(const RtfRowState&) { return 0; }

void CRtfTableBuilder::Reset() {
  cells_.clear();
  text_.clear();
  attrs_.clear();
}

}  // namespace mavo::ovmavo
