#pragma once
// COvSgTrVw: the structure tree control (an outside control, class
// {EB9EB054-1435-11D1-B70F-0020AFE5F0C2}) as the document structure window
// drives it, by dispatch id. A call the control refuses answers FALSE, 0 or
// nothing: a failing tree never ends the window's handler. Strings reach it
// as the automation layer hands them on, through the ANSI code page.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace mavo::ovmavo {
class ISGMLParserAccess;
}

namespace mavo::sgml {

// The {EB9EB054-1435-11D1-B70F-0020AFE5F0C2} of the template's control 1157.
inline constexpr platform::CLSID kStructureTreeClsid{0xEB9EB054, 0x1435, 0x11D1, {0xB7, 0x0F, 0x00, 0x20, 0xAF, 0xE5, 0xF0, 0xC2}};

// One structure error as the tree reports it.
struct StructureErrorItem {
  std::int32_t node = 0;
  std::int32_t reason = 0;
  std::u16string tagPath;  // empty for none
};

class COvSgTrVw {
 public:
  // control: the hosted control's object (may be null: every call then fails).
  explicit COvSgTrVw(platform::IUnknown* control = nullptr);
  void Attach(platform::IUnknown* control);

  // Method 18: the tree built from the document text with the parser.
  bool Build(ovmavo::ISGMLParserAccess* parser, std::u16string_view text);
  bool SearchUp() { return Bool(19); }
  bool SearchDown() { return Bool(20); }
  bool SelectNode(std::int32_t node);
  [[nodiscard]] std::int32_t LastResult() { return Long(10); }
  void PutLong(std::int32_t id, std::int32_t value);
  void PutBool(std::int32_t id, bool value);
  void PutText(std::int32_t id, std::u16string_view text);
  // Property 14 read item by item ("Count", "item", "NodeID", "Reason",
  // "TagPath" by name); an item that cannot be read is 0 or empty.
  [[nodiscard]] std::vector<StructureErrorItem> Errors();

 private:
  platform::DispValue Call(std::int32_t id, std::uint16_t flags, const std::vector<platform::DispValue>& args = {});
  bool Bool(std::int32_t id);
  std::int32_t Long(std::int32_t id);

  platform::ComPtr<platform::IDispatch> control_;
};

}  // namespace mavo::sgml
