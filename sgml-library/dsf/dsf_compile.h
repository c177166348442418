#pragma once
// One DSF format item applied to the record of its level.

#include <cstdint>
#include <memory>

#include "sgml-library/dsf/dsf_file.h"

namespace mavo::sgml {

// Each makes its record on first use; 0, or -1 when it cannot be made.
std::int32_t ConvertCharFunction(const DSFFormatItem& item, std::unique_ptr<DSFCharFormat>& record,
                                 const DsfFontSource& fonts);
std::int32_t ConvertParagraphFunction(const DSFFormatItem& item, std::unique_ptr<DSFParagraphFormat>& record,
                                      std::unique_ptr<DSFCharFormat>& character, const DsfFontSource& fonts);
std::int32_t ConvertPageFunction(const DSFFormatItem& item, std::unique_ptr<DSFPageFormat>& record,
                                 const DsfFontSource& fonts);

}  // namespace mavo::sgml
