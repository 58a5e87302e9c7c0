#pragma once
// Which axes of a joystick's input are kept: both, or only one of them.
#include <cstdint>

enum class AxisOptions : std::int32_t { Both = 0, Horizontal = 1, Vertical = 2 };
