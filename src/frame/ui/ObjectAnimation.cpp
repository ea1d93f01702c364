/*
 * Turns a text command into a looping rotation of the component's object. The constructor
 * registers both rotation methods as messages taking one string. Each of them has Parse check the
 * whole text first, logs and stops when it does not read, and otherwise hands a target to Run,
 * which replaces the rotation in progress with a new sequence.
 */
#include "frame/ui/ObjectAnimation.h"
#include "frame/text/TextUtils.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/animation/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/animation/Tweens.h"

namespace {

std::string Trim(const std::string& s) {
    // Only spaces and tabs count as blank. For " 90 " the first kept index is 1 and the last is 2,
    // so two characters, "90", come back.
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// from_chars reads the invariant form whatever the process locale is.
template <class T>
bool Read(const std::string& raw, T& out) {
    const std::string s = Trim(raw);
    if (s.empty()) return false;
    // from_chars does not accept a leading plus, so "+90" is read from the 9 on.
    const char* begin = s.data() + (s[0] == '+' ? 1 : 0);
    auto [end, ec] = std::from_chars(begin, s.data() + s.size(), out);
    // The number must use up the whole field: "1.5s" fails at the s, and "1.5" fails for the
    // integer loop count because reading stops at the point.
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

ObjectAnimation::ObjectAnimation() {
    // The function-local static makes the registration run once, when the first instance is
    // constructed, however many follow.
    static const bool registered = [] {
        engine::Messages::Register<ObjectAnimation, std::string>("RotateObject", &ObjectAnimation::RotateObject);
        engine::Messages::Register<ObjectAnimation, std::string>("RotateObjectByValue",
                                                                 &ObjectAnimation::RotateObjectByValue);
        return true;
    }();
    (void)registered;
}

std::optional<ObjectAnimation::Spec> ObjectAnimation::Parse(const std::string& text) {
    const auto parts = TextUtils::Split(text, ':');
    if (parts.size() != 3) return std::nullopt;
    const auto angles = TextUtils::Split(parts[0], ',');
    if (angles.size() != 3) return std::nullopt;
    Spec spec;
    if (!Read(angles[0], spec.angles.x) || !Read(angles[1], spec.angles.y) || !Read(angles[2], spec.angles.z) ||
        !Read(parts[1], spec.duration) || !Read(parts[2], spec.loops))
        return std::nullopt;
    // from_chars also accepts "inf" and "nan", so these need a check of their own. A duration of 0
    // passes, and the loop count is not range-checked here.
    if (!std::isfinite(spec.duration) || spec.duration < 0 || !std::isfinite(spec.angles.x) ||
        !std::isfinite(spec.angles.y) || !std::isfinite(spec.angles.z))
        return std::nullopt;
    return spec;
}

void ObjectAnimation::Run(const Spec& spec, engine::Vector3 target, bool local) {
    engine::Transform* t = transform();
    // The sequence below carries the same id, so a rotation started earlier is ended before the
    // new one begins and the two do not compete for the transform.
    engine::KillTweensById(t);
    auto tween = local ? engine::Tweens::LocalRotate(t, target, spec.duration, engine::RotateMode::FastBeyond360)
                       : engine::Tweens::Rotate(t, target, spec.duration, engine::RotateMode::FastBeyond360);
    // The callback holds its own reference, taken now: a later SetLogicTrigger affects the next
    // run, not this one.
    engine::Ref<LogicTrigger> trigger = logicTrigger_;
    engine::Sequence::Create()
        ->SetId(t)
        ->SetLink(t)
        ->Append(tween)
        ->SetLoops(spec.loops)
        ->OnStepComplete([trigger] {
            if (trigger) trigger->Trigger();
        });
}

void ObjectAnimation::RotateObject(std::string text) {
    const auto spec = Parse(text);
    if (!spec) {
        engine::Debug::LogWarning("ObjectAnimation: '" + text + "' is not \"x,y,z:duration:loops\"; nothing turns");
        return;
    }
    Run(*spec, spec->angles, false);
}

void ObjectAnimation::RotateObjectByValue(std::string text) {
    const auto spec = Parse(text);
    if (!spec) {
        engine::Debug::LogWarning("ObjectAnimation: '" + text + "' is not \"x,y,z:duration:loops\"; nothing turns");
        return;
    }
    Run(*spec, transform()->eulerAngles() + spec->angles, true);
}
