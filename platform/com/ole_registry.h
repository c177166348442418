#pragma once
// What the registry says of an object class for data transfer, under
// CLSID\{clsid} of the classes root:
//   (default)                      the full user type name
//   MiscStatus                     (default) status; subkey <aspect> (default) status for that aspect
//   DataFormats\GetSet\<n>         (default) "format,aspect,tymed,direction"; the format a
//                                  number or a registered name, direction 1 get, 2 set, 3 both
//   Ole1Class                      present for a class of the older object protocol
//   Verb\<n>                       (default) "name,flags,attributes" of verb n

#include "platform/com/data_transfer.h"
#include "platform/com/guid.h"
#include "platform/com/ole_object.h"
#include "platform/com/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::platform {

inline constexpr std::string_view kDataFormatsKey = "DataFormats\\GetSet";
inline constexpr std::string_view kOle1ClassKey = "Ole1Class";

inline constexpr std::uint32_t DATADIR_GET = 1;
inline constexpr std::uint32_t DATADIR_SET = 2;

// How the platform describes an object offered for transfer: by its object
// descriptor, or (the older kind) by its class name in "ObjectLink" data.
enum class OleTransferKind { kDescriptor, kObjectLink };
[[nodiscard]] constexpr OleTransferKind CurrentOleTransferKind() { return OleTransferKind::kDescriptor; }

// The formats registered for direction, in their key order;
// REGDB_E_CLASSNOTREG when the class is not registered.
[[nodiscard]] HRESULT OleRegEnumFormatEtc(const CLSID& clsid, std::uint32_t direction, std::vector<FormatEtc>& out);
// REGDB_E_CLASSNOTREG when the class is not registered.
[[nodiscard]] HRESULT OleRegGetUserType(const CLSID& clsid, std::u16string& out);
// The aspect's status, else the class's; REGDB_E_CLASSNOTREG without either.
[[nodiscard]] HRESULT OleRegGetMiscStatus(const CLSID& clsid, std::uint32_t aspect, std::uint32_t& out);

// The class's verbs in the order of their numbers; REGDB_E_CLASSNOTREG when
// the class is not registered, OLEOBJ_E_NOVERBS when it lists none.
[[nodiscard]] HRESULT OleRegEnumVerbs(const CLSID& clsid, std::vector<OleVerb>& out);

}  // namespace mavo::platform
