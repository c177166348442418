#pragma once
// The small routines the older format shares with the frames and the style
// files: the frame streams' names, the record streams opened by kind, the
// temporary storages a record is parked in while its owner is rebuilt, and
// the status word of a codec result.

#include <cstdint>
#include <memory>
#include <string>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {
class BlockArrayRef;
}

namespace mavo::ovmavo::oldformat {

// "OVFM_" and the low 16 bits of n in four upper-case hex digits.
[[nodiscard]] std::string MakeFrameStreamName(std::uint32_t n);

// The record stream of a kind (named 1, kind, 1, 1), opened to read; null
// when it cannot be opened.
[[nodiscard]] std::shared_ptr<platform::Stream> OpenRecordStream(platform::Storage& storage, std::uint32_t kind);

// The status word of a codec result: 0 -> 9, 1 -> 0, -43 -> 14, -11 -> 10,
// -7 -> 3, -1 -> 15, anything else 8.
[[nodiscard]] std::uint16_t RecordStatusOfCode(int code);

// A temporary compound file kept across operations. The handle keeps the
// file; the storage is the interface taken from it while it is open. Both
// empty mean closed.
struct KeptStorage {
  std::shared_ptr<platform::Storage> handle;
  std::shared_ptr<platform::Storage> storage;
  [[nodiscard]] bool IsOpen() const { return storage != nullptr; }
};
// False, with everything closed, when the file cannot be made.
[[nodiscard]] bool CreateKeptStorage(KeptStorage& out);
// Takes the storage of a kept file by its handle; false, with everything
// closed, when the handle keeps nothing.
[[nodiscard]] bool OpenKeptStorage(const std::shared_ptr<platform::Storage>& handle, KeptStorage& out);
[[nodiscard]] bool CommitKeptStorage(KeptStorage& kept);
void CloseKeptStorage(KeptStorage& kept);

// Parks the bytes of one array of a block (those after its leading 4-byte
// count) in a new temporary storage, 1024 bytes at a time; false when any
// step fails (handle then empty).
[[nodiscard]] bool ParkRecordData(const BlockArrayRef& block, std::uint16_t record,
                                  std::shared_ptr<platform::Storage>& handle);
// Reads the parked bytes back into the array (made when absent) from its
// offset 0, then puts their count in front: 1, or 0 when a step fails.
[[nodiscard]] int RestoreRecordData(BlockArrayRef& block, std::uint16_t record,
                                    const std::shared_ptr<platform::Storage>& handle);

}  // namespace mavo::ovmavo::oldformat
