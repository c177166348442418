#pragma once
// One alignment for every paragraph of the designated ranges: ranges that
// stand are taken when every one of them may take it, else the user
// designates them in the last unit used (paragraphs or pages), and the
// alignment goes on lumped, recorded as its statement.

#include <cstdint>
#include <string>

namespace mavo::mavolib {

void AlignWholeParagraphs(const std::u16string& commandName, std::int32_t alignment);

void BindWholeAlignmentFunctions();

}  // namespace mavo::mavolib
