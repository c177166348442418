#pragma once
// The editor's data source: a copied fragment with its renderings as a data
// object. One made for leaf content has no owner and holds everything it
// offers; reference counted, the creator holds the first reference.

#include <cstdint>
#include <vector>

#include "platform/com/data_source.h"

namespace mavo::ovmavo {

class CEditPublic;

class CEditDataSource final : public platform::DataSource {
 public:
  // With one reference; null when out of memory. owner null: a data object
  // that leaves the editor.
  [[nodiscard]] static CEditDataSource* Create(CEditPublic* owner);

  // The registered formats it offers by name.
  [[nodiscard]] std::uint16_t DocumentFormat() const { return documentFormat_; }
  [[nodiscard]] std::uint16_t BlockFormat() const { return blockFormat_; }
  [[nodiscard]] std::uint16_t RtfFormat() const { return rtfFormat_; }
  [[nodiscard]] static std::uint16_t SnapShot32Format();
  [[nodiscard]] CEditPublic* Owner() const { return owner_; }

  // Keeps the fragment's snapshot picture and offers it as "OVSnapShot32".
  void KeepPicture(std::vector<std::uint8_t> picture);

 private:
  explicit CEditDataSource(CEditPublic* owner);
  ~CEditDataSource() override = default;

  CEditPublic* owner_;
  std::uint16_t documentFormat_;
  std::uint16_t blockFormat_;
  std::uint16_t rtfFormat_;
  std::vector<std::uint8_t> picture_;
};

}  // namespace mavo::ovmavo
