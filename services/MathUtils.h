#pragma once
// Small angle helpers of the framework.
namespace Kembra {

class MathUtils {
public:
    /// `angle` in degrees brought into 0 … 360 by whole turns: a negative angle comes out in [0, 360),
    /// one above 360 in (0, 360]; 0 and 360 come back unchanged. NaN and infinities give NaN.
    static float Clamp360(float angle);
};

}  // namespace Kembra
