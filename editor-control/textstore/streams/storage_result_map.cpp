/*
 * Translates storage statuses into internal codes by a linear search for an exact match, with
 * success answered before the table is consulted.
 */
#include "editor-control/textstore/streams/storage_result_map.h"

#include "platform/storage/storage_result.h"

#include <utility>

namespace mavo::ovmavo {
namespace {

using platform::HRESULT;
constexpr HRESULT kAlreadyInitialized = platform::MakeResult(0x800401F1);

// Codes need not be unique: both out-of-memory statuses give -7. A missing file gives 0, which
// sets it apart from success (1) and from the negative codes.
const std::pair<HRESULT, int> kStorageResults[] = {
    {platform::S_FALSE, 31},
    {platform::E_UNEXPECTED, -33},
    {platform::STG_E_INVALIDFUNCTION, -46},
    {platform::STG_E_FILENOTFOUND, 0},
    {platform::STG_E_TOOMANYOPENFILES, -48},
    {platform::STG_E_ACCESSDENIED, -41},
    {platform::STG_E_INSUFFICIENTMEMORY, -7},
    {platform::E_OUTOFMEMORY, -7},
    {platform::STG_E_INVALIDPOINTER, -44},
    {platform::STG_E_WRITEFAULT, -3},
    {platform::STG_E_READFAULT, -2},
    {platform::STG_E_LOCKVIOLATION, -50},
    {platform::STG_E_FILEALREADYEXISTS, -11},
    {platform::STG_E_INVALIDPARAMETER, -45},
    {platform::STG_E_MEDIUMFULL, -6},
    {platform::STG_E_INVALIDNAME, -43},
    {platform::STG_E_INVALIDFLAG, -42},
    {platform::STG_E_NOTCURRENT, -49},
    {platform::STG_E_REVERTED, -47},
    {platform::STG_E_CANTSAVE, -51},
    {kAlreadyInitialized, -31},
    {platform::E_INVALIDARG, -34},
};

}  // namespace

int MapStorageResult(HRESULT hr) {
  if (hr == platform::S_OK) return 1;
  for (const auto& [status, internal] : kStorageResults) {
    if (status == hr) return internal;
  }
  // Success statuses other than S_OK and S_FALSE also end here, since the lookup compares values
  // and not severity.
  return -32;
}

}  // namespace mavo::ovmavo
