/*
 * Supplies compile-time constants that the storage, stream and tree code return directly. They
 * follow the HRESULT layout: the top bit marks failure, the upper half carries facility 3, and the
 * low 16 bits hold the code, so 0x80030002 is failure, facility 3, code 2.
 */
#pragma once
// Result codes of structured storage, written once here. The values are the
// 32-bit codes callers compare against and map to their own statuses.

#include "platform/com/result.h"

namespace mavo::platform {

constexpr HRESULT STG_E_INVALIDFUNCTION = MakeResult(0x80030001);
// Also the answer when the name exists but is the other kind of element, such as OpenStream on a
// storage.
constexpr HRESULT STG_E_FILENOTFOUND = MakeResult(0x80030002);
constexpr HRESULT STG_E_PATHNOTFOUND = MakeResult(0x80030003);
constexpr HRESULT STG_E_TOOMANYOPENFILES = MakeResult(0x80030004);
constexpr HRESULT STG_E_ACCESSDENIED = MakeResult(0x80030005);
constexpr HRESULT STG_E_INVALIDHANDLE = MakeResult(0x80030006);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = MakeResult(0x80030008);
constexpr HRESULT STG_E_INVALIDPOINTER = MakeResult(0x80030009);
constexpr HRESULT STG_E_NOMOREFILES = MakeResult(0x80030012);
constexpr HRESULT STG_E_DISKISWRITEPROTECTED = MakeResult(0x80030013);
constexpr HRESULT STG_E_SEEKERROR = MakeResult(0x80030019);
constexpr HRESULT STG_E_WRITEFAULT = MakeResult(0x8003001D);
constexpr HRESULT STG_E_READFAULT = MakeResult(0x8003001E);
constexpr HRESULT STG_E_SHAREVIOLATION = MakeResult(0x80030020);
constexpr HRESULT STG_E_LOCKVIOLATION = MakeResult(0x80030021);
constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeResult(0x80030050);
constexpr HRESULT STG_E_INVALIDPARAMETER = MakeResult(0x80030057);
// Streams return this for a size beyond 32 bits as well as for a planned write failure.
constexpr HRESULT STG_E_MEDIUMFULL = MakeResult(0x80030070);
constexpr HRESULT STG_E_INVALIDHEADER = MakeResult(0x800300FB);
constexpr HRESULT STG_E_INVALIDNAME = MakeResult(0x800300FC);
constexpr HRESULT STG_E_UNKNOWN = MakeResult(0x800300FD);
constexpr HRESULT STG_E_UNIMPLEMENTEDFUNCTION = MakeResult(0x800300FE);
constexpr HRESULT STG_E_INVALIDFLAG = MakeResult(0x800300FF);
constexpr HRESULT STG_E_INUSE = MakeResult(0x80030100);
constexpr HRESULT STG_E_NOTCURRENT = MakeResult(0x80030101);
// Once a node is marked reverted, handles on it keep giving this code; the element has to be
// opened again.
constexpr HRESULT STG_E_REVERTED = MakeResult(0x80030102);
constexpr HRESULT STG_E_CANTSAVE = MakeResult(0x80030103);
constexpr HRESULT STG_E_OLDFORMAT = MakeResult(0x80030104);
constexpr HRESULT STG_E_OLDDLL = MakeResult(0x80030105);
constexpr HRESULT STG_E_SHAREREQUIRED = MakeResult(0x80030106);
constexpr HRESULT STG_E_NOTFILEBASEDSTORAGE = MakeResult(0x80030107);
constexpr HRESULT STG_E_DOCFILECORRUPT = MakeResult(0x80030109);

// The top bit is clear, so this is a success code and must not be treated as an error.
constexpr HRESULT STG_S_CONVERTED = MakeResult(0x00030200);

}  // namespace mavo::platform
