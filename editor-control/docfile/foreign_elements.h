#pragma once
// Streams and storages of a document file that this program does not read
// (written by a later release, by another program sharing the format, or
// property sets): copied aside into a temporary storage when the document is
// loaded and copied back into the file at each save, so that none is lost.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
  void Drop() {
    kept_.reset();
    unreadable_.clear();
  }

  // A stream of the document's own that could not be read though the
  // document loads without it (a damaged link stream): its bytes are kept as
  // they were and written back by every save that writes no stream of that
  // name, so the damage never costs the file the stream. An absent stream
  // keeps nothing; 1 or a code.
  [[nodiscard]] int KeepUnreadable(platform::Storage& root, std::string_view name);
  [[nodiscard]] std::size_t UnreadableCount() const { return unreadable_.size(); }

 private:
  [[nodiscard]] int WriteBackUnreadable(platform::Storage& target);

  std::shared_ptr<platform::Storage> kept_;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> unreadable_;
};

}  // namespace mavo::ovmavo
