#pragma once
// How a VariableJoystick places its ring: fixed in place, under the finger, or under the finger and
// following it past its edge.
#include <cstdint>

enum class JoystickType : std::int32_t { Fixed = 0, Floating = 1, Dynamic = 2 };
