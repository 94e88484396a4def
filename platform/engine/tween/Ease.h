#pragma once

namespace Engine::Tweening {

// The named eases. Unset takes the default ease (OutQuad).
enum class Ease {
    Unset, Linear,
    InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc, InElastic, OutElastic, InOutElastic, InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased fraction for a time fraction t in [0, 1]. `overshoot` is the back ease's overshoot, the elastic
// ease's amplitude and the flash eases' number of flashes; `period` is the elastic period.
float EaseValue(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

} // namespace Engine::Tweening
