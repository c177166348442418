#include "editor-control/views/document_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace mavo::ovmavo {
namespace {

// Another thread gets the section only once every entry that holds it is gone.
TEST(DocumentLockTest, NestedEntriesReleaseTheSectionWithTheLast) {
  CDocumentLock lock;
  lock.LockDocument(CDocumentLock::kHoldsSection);
  lock.LockDocument(CDocumentLock::kHoldsSection);
  EXPECT_EQ(lock.Depth(), 2u);
  lock.UnlockDocument();
  lock.UnlockDocument();
  EXPECT_EQ(lock.Depth(), 0u);
  std::atomic<bool> entered{false};
  std::thread other([&] {
    lock.LockDocument(CDocumentLock::kHoldsSection);
    entered = true;
    lock.UnlockDocument();
  });
  other.join();
  EXPECT_TRUE(entered);
}

TEST(DocumentLockTest, AnUnlockWithoutEntryDoesNothing) {
  CDocumentLock lock;
  lock.UnlockDocument();
  EXPECT_EQ(lock.Depth(), 0u);
  lock.LockDocument(CDocumentLock::kHoldsSection);
  lock.UnlockDocument();
  lock.UnlockDocument();
  EXPECT_EQ(lock.Depth(), 0u);
  // The section is free: another thread enters it.
  std::atomic<bool> entered{false};
  std::thread other([&] {
    lock.LockDocument(CDocumentLock::kHoldsSection);
    entered = true;
    lock.UnlockDocument();
  });
  other.join();
  EXPECT_TRUE(entered);
}

// An entry without bit 0 is counted but holds no section.
TEST(DocumentLockTest, AnEntryWithoutTheSectionBitLeavesItFree) {
  CDocumentLock lock;
  lock.LockDocument(0);
  EXPECT_EQ(lock.Depth(), 1u);
  std::atomic<bool> entered{false};
  std::thread other([&] {
    lock.LockDocument(CDocumentLock::kHoldsSection);
    entered = true;
    lock.UnlockDocument();
  });
  other.join();
  EXPECT_TRUE(entered);
  EXPECT_EQ(lock.Depth(), 1u);
  lock.UnlockDocument();
  EXPECT_EQ(lock.Depth(), 0u);
}

}  // namespace
}  // namespace mavo::ovmavo
