#include "macro-library/commandui/toolbox_control_table.h"

#include <array>

namespace mavo::mavolib {

namespace {

constexpr std::array<std::int32_t, kToolBoxBindingCount> kBoundCommands{
    384, 385, 386, 387, 388, 389, 392, 393, 395, 396, 403, 404,
    409, 416, 426, 425, 427, 428, 429, 433, 439, 450, 799, 209,
    221, 222, 219, 220, 35, 121, 122, 126, 127, 142, 143, 144,
    149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159, 160,
    161, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173,
    174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 402,
    473, 405, 406, 410, 411, 412, 417, 418, 419, 420, 434, 435,
    440, 441, 442, 443, 199, 545, 592, 588, 589, 590, 591, 597,
    593, 595, 596, 598, 594, 555, 563, 566, 565, 561, 562, 574,
    572, 571, 576, 577, 575, 573, 578, 579, 585, 583, 581, 569,
    584, 582, 580, 586, 668, 689, 686, 687, 684, 685, 705, 790,
    791, 792, 793, 794, 795, 798, 796,
};

constexpr std::array<std::int32_t, kToolBoxResetCount> kResetCommands{
    384, 385, 386, 387, 388, 389, 392, 393, 395, 396, 403, 404,
    409, 416, 426, 425, 433, 450, 705, 219, 220, 35, 121, 122,
    126, 127, 142, 143, 144, 149, 150, 151, 152, 153, 154, 155,
    156, 157, 158, 159, 160, 161, 163, 164, 165, 166, 167, 168,
    169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 179, 180,
    181, 182, 183, 184, 402, 473, 405, 406, 410, 411, 412, 417,
    418, 419, 420, 434, 435, 440, 441, 442, 443, 199, 545, 592,
    588, 589, 590, 591, 597, 593, 595, 596, 598, 594, 555, 563,
    566, 565, 561, 562, 574, 572, 571, 576, 577, 575, 573, 578,
    579, 585, 583, 581, 569, 584, 582, 580, 586, 668, 686, 687,
    684, 685,
};

std::array<ToolBoxBinding, kToolBoxBindingCount>& Bindings() {
  static std::array<ToolBoxBinding, kToolBoxBindingCount> bindings{};
  return bindings;
}

}  // namespace

std::span<ToolBoxBinding> ToolBoxBindings() { return Bindings(); }

std::span<const std::int32_t> ToolBoxResetCommands() { return kResetCommands; }

void FillToolBoxBindings() {
  auto& bindings = Bindings();
  for (std::size_t i = 0; i < bindings.size(); ++i) bindings[i] = {kBoundCommands[i], {}};
}

}  // namespace mavo::mavolib
