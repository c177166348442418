#pragma once
// Member tables of IPanes, IPane and ISplitter, dispatch ids from 1 in
// declaration order (the enumerator of IPanes is special member -4).

namespace mavo::platform {
struct UvraClassInfo;
}

namespace mavo::ovmavo {

const platform::UvraClassInfo& PanesClassInfo();
const platform::UvraClassInfo& PaneClassInfo();
const platform::UvraClassInfo& SplitterClassInfo();

}  // namespace mavo::ovmavo
