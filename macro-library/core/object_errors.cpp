#include "macro-library/core/object_errors.h"

namespace mavo::mavolib {

namespace {
std::int32_t gObjectCallFlag = 0;
}  // namespace

std::int32_t ObjectCallFlag() { return gObjectCallFlag; }
void SetObjectCallFlag(std::int32_t value) { gObjectCallFlag = value; }
bool IsObjectCallActive() { return gObjectCallFlag == 1; }

}  // namespace mavo::mavolib
