#include "platform/storage/element_document.h"

#include "platform/memory/byte_order.h"

namespace mavo::platform {
namespace {

constexpr std::uint32_t kImageMagic = 0x4144564D;  // "MVDA"

}  // namespace

void ElementDocument::Write(const ElementId& id, std::span<const std::uint8_t> bytes) {
  for (Element& e : elements_) {
    if (e.id != id) continue;
    e.bytes.assign(bytes.begin(), bytes.end());
    return;
  }
  elements_.push_back({id, {bytes.begin(), bytes.end()}});
}

const std::vector<std::uint8_t>* ElementDocument::Find(const ElementId& id) const {
  for (const Element& e : elements_) {
    if (e.id[1] != id[1]) continue;
    if (id[0] != kAnyElementWord && e.id[0] != id[0]) continue;
    return &e.bytes;
  }
  return nullptr;
}

std::vector<std::uint8_t> ElementDocument::Image() const {
  std::vector<std::uint8_t> out;
  LeWriter w(out);
  w.U32(kImageMagic);
  w.U32(static_cast<std::uint32_t>(elements_.size()));
  for (const Element& e : elements_) {
    for (std::uint16_t word : e.id) w.U16(word);
    w.U32(static_cast<std::uint32_t>(e.bytes.size()));
    w.Bytes(e.bytes);
  }
  return out;
}

bool ElementDocument::FromImage(std::span<const std::uint8_t> image, ElementDocument& out) {
  LeReader r(image);
  std::uint32_t magic = 0;
  std::uint32_t count = 0;
  if (!r.U32(magic) || magic != kImageMagic || !r.U32(count)) return false;
  ElementDocument doc;
  for (std::uint32_t i = 0; i < count; ++i) {
    Element e;
    std::uint32_t length = 0;
    std::span<const std::uint8_t> bytes;
    for (std::uint16_t& word : e.id) {
      if (!r.U16(word)) return false;
    }
    if (!r.U32(length) || !r.Bytes(length, bytes)) return false;
    e.bytes.assign(bytes.begin(), bytes.end());
    doc.elements_.push_back(std::move(e));
  }
  if (r.Left() != 0) return false;
  out = std::move(doc);
  return true;
}

}  // namespace mavo::platform
