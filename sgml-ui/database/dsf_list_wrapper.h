#pragma once
// COVDSFList: the DTD/DSF list control as the database dialogs call it, by
// the dispatch numbers of its members. A member the control cannot answer
// gives an empty text, 0 or nothing.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"

namespace mavo::sgml {

class COVDSFList {
 public:
  // Takes over the caller's reference.
  void Attach(platform::IDispatch* control) { control_.Attach(control); }
  [[nodiscard]] bool Attached() const { return static_cast<bool>(control_); }

  [[nodiscard]] std::int32_t Count() { return Long(5); }
  [[nodiscard]] std::u16string IdKind() { return Text(6); }
  [[nodiscard]] std::u16string Identifier() { return Text(7); }
  [[nodiscard]] std::u16string DoctypeName() { return Text(8); }
  [[nodiscard]] std::u16string StandardMark() { return Text(9); }
  [[nodiscard]] std::u16string DsfName() { return Text(11); }
  [[nodiscard]] std::u16string DtdName() { return Text(12); }
  [[nodiscard]] std::int32_t SelectedDsf() { return Long(14); }
  [[nodiscard]] std::int32_t SelectedDtd() { return Long(15); }
  [[nodiscard]] std::int32_t Acceptable() { return Long(17); }
  void Refill() { Call(18, {}); }
  // Called with nothing after a kind or database change, with two empty
  // texts when the dialog starts.
  void Fill(std::int32_t mask, bool initial);
  void DeleteEntry() { Call(20, {}); }
  void SaveDatabase() { Call(22, {std::int32_t{1}}); }
  void SetDoctype(const std::u16string& name, const std::u16string& kind, const std::u16string& identifier,
                  const std::u16string& dtd) {
    Call(23, {name, kind, identifier, dtd});
  }
  [[nodiscard]] std::u16string DoctypeNameAt(std::int32_t i) { return Text(24, {i}); }
  [[nodiscard]] std::u16string IdentifierAt(std::int32_t i) { return Text(25, {i}); }
  void Register(const std::u16string& path) { Call(26, {path}); }
  void Restrict(const std::u16string& name, const std::u16string& keyword, const std::u16string& identifier,
                const std::u16string& extra) {
    Call(27, {name, keyword, identifier, extra});
  }
  void OpenAll() { Call(28, {}); }
  void CloseAll() { Call(29, {}); }
  void SetStandard() { Call(30, {}); }
  void ClearStandard() { Call(31, {}); }
  [[nodiscard]] bool StandardChosen();
  [[nodiscard]] std::u16string IdKindAt(std::int32_t i) { return Text(33, {i}); }

 private:
  platform::DispValue Call(std::int32_t id, const std::vector<platform::DispValue>& args,
                           std::uint16_t flags = platform::DISPATCH_METHOD);
  std::u16string Text(std::int32_t id, const std::vector<platform::DispValue>& args = {});
  std::int32_t Long(std::int32_t id);

  platform::ComPtr<platform::IDispatch> control_;
};

}  // namespace mavo::sgml
