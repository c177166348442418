#pragma once
// The test module libmavosgmltest.so: an SGML library that binds the editing
// host and calls it slot by slot, registered by the tests under the SGML
// library's ProgID. Two classes: one that answers the parser interface (and
// so receives the full host) and one that does not.
//
// The automation object's members (reached from scripts through the
// document's SGML property):
//   HostKind            "ISGMLHost", "ISGMLHostBase" or "" for the host it holds
//   LastPosition        the host's last position of the main text
//   InsertText(p, s)    s inserted at p; the host's answer
//   Mode                the document's SGML mode word; put: stores it
//   ErrorMarks()        the host sets the error marks of the last check
//   PageStyleByte(o)    byte o of the host's current page style record
//   RegisterPageStyle(name, o, v)
//                       the current page style with byte o set to v,
//                       registered under name: the key, or the host's failure
//   SelectRange(s, e, u)  the host makes a range of unit u; its answer
//   PrepareSelection()  the host closes the range being made; its answer
//   EndRangeEdit()      the host reopens the last range; its answer
//   SelectionCount      the host's count of listed ranges
//   SelectionRange(i)   "start end" of listed range i, "" when refused
//   ElementLength(p)    the host's length of the element at p
//   CaretPosition       the host's caret position
//   PlaceInCell(k, s)   s placed in ruled cell k through the cell access
//   OpenStream(path, m) the host opens the document stream (path "" none)
//   WriteStream(s), ReadStream(), CommitStream(), CloseStream()
//                       the open stream written (a byte a unit), read to
//                       its end, committed and closed by the host
//   LoadStorage(path, creator, release)
//                       the document file at path handed over as a storage,
//                       its creator and release rewritten unless creator is ""
//
// A dropped item's "item" stream holds the units of a whole element, which
// the library inserts through the host; without one it inserts nothing.

#include <cstdint>
#include <string>

#include "platform/com/class_registry.h"
#include "platform/com/guid.h"
#include "platform/com/module_loader.h"
#include "platform/com/unknown.h"

namespace mavo::ovmavo {
class ISGMLHost;
}

namespace mavo::tests::sgmltest {

inline constexpr char kModuleFileName[] = "libmavosgmltest.so";
inline constexpr char kTypeName[] = "Mavo SGML Test Library";
inline constexpr platform::CLSID kFullClsid{0x51C0A8E1, 0x7D24, 0x4B6A, {0x93, 0x0E, 0x2C, 0x5F, 0x71, 0x8A, 0x40, 0xD6}};
inline constexpr platform::CLSID kBareClsid{0x51C0A8E2, 0x7D24, 0x4B6A, {0x93, 0x0E, 0x2C, 0x5F, 0x71, 0x8A, 0x40, 0xD6}};

// The module registered under a ProgID (the SGML library's): the class that
// answers the parser interface (full) or the one that does not.
[[nodiscard]] inline platform::HRESULT RegisterUnder(const std::string& progId, bool full = true) {
  platform::ControlClassRegistration reg;
  reg.modulePath = platform::ProgramFolder() + "/" + kModuleFileName;
  reg.clsid = full ? kFullClsid : kBareClsid;
  reg.progId = progId;
  reg.typeName = kTypeName;
  return platform::RegisterControlClass(reg);
}

// What the tests ask of the library beside its own interface.
class ISGMLLibraryProbe : public platform::IUnknown {
 public:
  static constexpr platform::IID kIid{0x51C0A8E3, 0x7D24, 0x4B6A, {0x93, 0x0E, 0x2C, 0x5F, 0x71, 0x8A, 0x40, 0xD6}};

  // The host it holds (null when none); full is null unless it is the full host.
  virtual platform::IUnknown* HostGiven() = 0;
  virtual mavo::ovmavo::ISGMLHost* FullHost() = 0;
  virtual std::int32_t SetHostCalls() = 0;
  // The last check's errors; a negative count is answered as it is.
  virtual void SetErrors(std::int16_t kind, std::int32_t count, const std::int32_t* codes,
                         const std::int32_t* positions) = 0;
  virtual void SetConsumesMessages(bool on) = 0;
  virtual std::int32_t OfferedCount() = 0;
  virtual std::uint32_t Offered(std::int32_t index) = 0;
  // Drops: an answer to give in place of inserting the item, and the
  // position last asked for.
  virtual void SetDropAnswer(std::int32_t answer) = 0;
  virtual std::int32_t LastDropPosition() = 0;

 protected:
  ~ISGMLLibraryProbe() = default;
};

}  // namespace mavo::tests::sgmltest
