#pragma once
// Streams and storages of a document file that this program does not read
// (written by a later release, by another program sharing the format, or
// property sets): copied aside into a temporary storage when the document is
// loaded and copied back into the file at each save, so that none is lost.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

class CForeignElements {
 public:
  // The document's own names: never copied aside.
  static const std::vector<std::u16string>& OwnNames();

  // Replaces what the previous document left; 1 or a code (nothing kept then).
  [[nodiscard]] int CopyAside(platform::Storage& root);
  // Nothing is written for a Fast save (the file still holds them) or one
  // into a storage handed over by handle (0x200); the elements stay kept.
  [[nodiscard]] int WriteBack(platform::Storage& target, std::uint32_t flags);
  [[nodiscard]] bool HasKept() const { return kept_ != nullptr; }
  void Drop() { kept_.reset(); }

 private:
  std::shared_ptr<platform::Storage> kept_;
};

}  // namespace mavo::ovmavo
