#pragma once
// Builders of tagged texts for the tests, written unit by unit from the
// in-text format so that the code under test never produces its own fixture.

#include "editor-control/textstore/text_store.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mavo::ovmavo::testing {

using Units = std::vector<char16_t>;

inline Units operator+(Units a, const Units& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline Units Header(char16_t type, std::uint32_t flags, Units payload, char16_t subtype = 0) {
  const auto l = static_cast<char16_t>(payload.size() + 12);
  Units u{28, 0, l, 0, type, subtype, static_cast<char16_t>(flags), static_cast<char16_t>(flags >> 16)};
  return u + payload + Units{l, 0, 0, 31};
}
inline Units Part(char16_t id, Units content, char16_t flags = 1) {
  return Units{28, 1, 7, 0, id, flags, 29} + content + Units{30, 5, 0, 1, 31};
}
inline Units LongTag(char16_t kind, char16_t length) {
  Units u{28, kind, length, 0};
  while (u.size() + 4 < length) u.push_back(0x41);
  return u + Units{length, 0, kind, 31};
}
inline Units Text(std::size_t n, char16_t unit = u'a') { return Units(n, unit); }

// A store without owner (no undo, no notification) holding u.
inline std::unique_ptr<CTextStore> StoreWith(const Units& u) {
  auto store = std::make_unique<CTextStore>(nullptr, 5, false);
  const auto n = static_cast<std::int32_t>(u.size());
  if (n > 0) {
    EXPECT_EQ(store->InsertUnitsDefault(0, n, u.data()), n);
  }
  return store;
}

// The store's units without the end unit.
inline Units UnitsOf(CTextStore& s) {
  Units u(static_cast<std::size_t>(s.Count()));
  EXPECT_EQ(s.ReadUnits(0, s.Count(), u.data()), s.Count());
  u.pop_back();
  return u;
}

}  // namespace mavo::ovmavo::testing
