/*
 * Gives each test its own compound file in memory, held by root_, and the means to put bytes into
 * its streams and get them out again. Tests build an expected or damaged image with a builder,
 * store it through NewStream or let the code under test write, and compare through ReadAll.
 * RoundTrip puts a new root_ in place of the old one, so streams are opened again by name after
 * it.
 */
#pragma once
// A memory compound file for stream tests, with hand-made byte images and
// a round trip through the compound-file format.

#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/storage/storage_types.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace mavo::ovmavo::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint32_t kRootMode =
    platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
inline constexpr std::uint32_t kStreamReadWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;

// Appends big-endian values and UTF-16 units to a byte image.
struct ImageBuilder {
  // The appending calls return the builder itself, so an image can be written as one chain in the
  // order of its bytes.
  Bytes bytes;
  ImageBuilder& B(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  // The high byte goes first, and D builds on this: 0x53736D67 is stored as 53 73 6D 67.
  ImageBuilder& W(std::uint16_t v) { return B(static_cast<std::uint8_t>(v >> 8)).B(static_cast<std::uint8_t>(v)); }
  ImageBuilder& D(std::uint32_t v) { return W(static_cast<std::uint16_t>(v >> 16)).W(static_cast<std::uint16_t>(v)); }
  // Adds the units alone, with neither a count nor a terminator; a format that needs a count has
  // it written before.
  ImageBuilder& Text(std::u16string_view s) {
    for (char16_t c : s) W(c);
    return *this;
  }
  ImageBuilder& Raw(const Bytes& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  ImageBuilder& Fill(std::size_t n, std::uint8_t v) {
    bytes.insert(bytes.end(), n, v);
    return *this;
  }
};

// The same for the little-endian images of the older format.
struct LittleEndianBuilder {
  Bytes bytes;
  LittleEndianBuilder& W(std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  LittleEndianBuilder& D(std::uint32_t v) {
    // The low half goes first, and W puts its low byte first: 0x11223344 is stored as 44 33 22 11.
    return W(static_cast<std::uint16_t>(v)).W(static_cast<std::uint16_t>(v >> 16));
  }
  LittleEndianBuilder& Raw(std::initializer_list<std::uint8_t> more) {
    bytes.insert(bytes.end(), more);
    return *this;
  }
  LittleEndianBuilder& Zeros(std::size_t n) {
    bytes.insert(bytes.end(), n, 0);
    return *this;
  }
};

// The whole of a stream of storage; empty when there is no such stream.
inline Bytes ReadStreamBytes(platform::Storage& storage, const std::u16string& name) {
  std::shared_ptr<platform::Stream> s;
  // A missing stream and an empty one both give an empty result; HasStream tells them apart.
  if (storage.OpenStream(name, kStreamReadWrite, &s) != platform::S_OK || !s) return {};
  platform::ElementStat stat;
  EXPECT_EQ(s->Stat(&stat), platform::S_OK);
  Bytes out(static_cast<std::size_t>(stat.size));
  std::uint32_t got = 0;
  EXPECT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
  if (!out.empty()) {
    EXPECT_EQ(s->Read(out.data(), static_cast<std::uint32_t>(out.size()), &got), platform::S_OK);
  }
  // Cut to what was really read, so that a short read shows as a difference in size and not as
  // trailing zeros.
  out.resize(got);
  return out;
}

class CompoundFixture : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so tests may use root_ without checking
  // it.
  void SetUp() override { ASSERT_EQ(platform::CreateMemoryCompoundFile(kRootMode, &root_), platform::S_OK); }

  std::shared_ptr<platform::Stream> NewStream(const std::u16string& name, const Bytes& content = {}) {
    std::shared_ptr<platform::Stream> s;
    // STGM_CREATE replaces a stream of the same name, so a loop can store one image after another
    // under one name.
    EXPECT_EQ(root_->CreateStream(name, platform::STGM_CREATE | kStreamReadWrite, &s), platform::S_OK);
    if (s && !content.empty()) {
      EXPECT_EQ(s->Write(content.data(), static_cast<std::uint32_t>(content.size())), platform::S_OK);
      // Back to the start, since the position stands behind the content after writing.
      EXPECT_EQ(s->Seek(0, platform::SeekOrigin::Set), platform::S_OK);
    }
    return s;
  }

  std::shared_ptr<platform::Stream> OpenStream(const std::u16string& name) {
    std::shared_ptr<platform::Stream> s;
    // A missing stream gives null and records no failure, which lets HasStream use this as a
    // question.
    return root_->OpenStream(name, kStreamReadWrite, &s) == platform::S_OK ? s : nullptr;
  }

  bool HasStream(const std::u16string& name) { return OpenStream(name) != nullptr; }

  Bytes ReadAll(const std::u16string& name) { return ReadStreamBytes(*root_, name); }

  // Writes the compound file out and reads it back in as the new root.
  void RoundTrip() {
    Bytes image;
    ASSERT_EQ(platform::SaveToBytes(*root_, &image), platform::S_OK);
    // The old file is let go before the image is opened, so what is read afterwards can come from
    // the saved bytes alone.
    root_.reset();
    ASSERT_EQ(platform::OpenMemoryCompoundFile(image, platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &root_),
              platform::S_OK);
  }

  std::shared_ptr<platform::Storage> root_;
};

}  // namespace mavo::ovmavo::testing
