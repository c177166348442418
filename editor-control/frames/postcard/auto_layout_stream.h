#pragma once
// The document stream "AutoLayout": the card type, the status words and the
// areas with their items' texts and font names.

#include <cstdint>
#include <string_view>

namespace mavo::platform {
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class AutoLayoutData;
struct AutoLayoutAreaRecord;

inline constexpr char kAutoLayoutStreamName[] = "AutoLayout";

// The words the collection keeps beside its data.
struct AutoLayoutStatus {
  std::int32_t status = 0;
  std::int32_t statusEnable = 1;
  std::int32_t currentRecord = 0;
};

// What reading asks of the collection: a font number by name for a slot,
// and a new area announced as Add announces it.
class AutoLayoutStreamHost {
 public:
  [[nodiscard]] virtual std::int16_t FontNumberOf(int slot, std::u16string_view name) = 0;
  virtual void AreaRead(AutoLayoutAreaRecord& area) = 0;

 protected:
  ~AutoLayoutStreamHost() = default;
};

// 1; -1 when the stream cannot be made, -3 when writing fails. Status 0
// leaves no stream.
[[nodiscard]] int WriteAutoLayoutStream(platform::Storage& storage, const AutoLayoutData& data,
                                        const AutoLayoutStatus& status);
// 1; -2 on a short read, -21 for a header of another form, -7 out of
// memory. status gets the words as read.
[[nodiscard]] int ReadAutoLayoutStream(platform::Stream& stream, AutoLayoutData& data, AutoLayoutStatus& status,
                                       AutoLayoutStreamHost& host);

}  // namespace mavo::ovmavo
