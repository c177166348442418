#pragma once
// The document's ruled-line store, as far as the text stores need it so far:
// following text changes and the kind-1 section of the position tables. It
// holds no positions yet, so it writes no section.

#include <cstdint>

namespace mavo::ovmavo {

class CStreamBuffer;
class CStreamReaderBase;
class TextStoreOwner;

class KeisenStore {
 public:
  void Bind(TextStoreOwner* control) { control_ = control; }
  // Whether the document has ruled-line tables; none are kept yet.
  [[nodiscard]] bool HasTables() const { return false; }
  TextStoreOwner* Control() const { return control_; }

  void OnUnitsInserted(std::uint16_t, std::int32_t, std::int32_t, std::int32_t) {}
  void OnUnitsDeleted(std::uint16_t, std::int32_t, std::int32_t, std::int32_t) {}
  void OnUnitsReplaced(std::uint16_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
  void OnStoreRemoved(std::uint16_t) {}

  // Nonzero when a section was written for the store.
  [[nodiscard]] bool WritePositionSection(CStreamBuffer& out, std::uint16_t store);
  // A section it cannot read raises StreamFileError.
  void ReadPositionSection(CStreamReaderBase& in, std::uint16_t store);

 private:
  TextStoreOwner* control_ = nullptr;
};

}  // namespace mavo::ovmavo
