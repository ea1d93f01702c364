/*
 * Turns a change of a target's position, angles, scale, colour or text into a tween linked to that
 * target. Single values (one axis, an alpha) go to Tween::To directly, with a getter and a setter
 * on the value itself. The rest go through Progress, whose begin step stores the start value in a
 * shared block and whose apply step places the target between that value and the end, so begin
 * must run before the first apply. Targets are held as Ref and tested in the callbacks before use.
 */
#include "engine/animation/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace engine {

namespace {

// A tween of progress 0..1 whose start step captures the target's values; `begin` runs when
// the tween starts (after its delay) and `apply` with each progress value.
template <class Begin, class Apply>
Tween::Ptr Progress(const Object* link, float duration, Begin begin, Apply apply) {
    // The getter doubles as the start hook: it calls begin and then reports 0, so the tweened
    // float is the progress itself and runs to 1. The lambda is mutable so that begin may change
    // its own captures.
    return Tween::To(
               [begin]() mutable {
                   begin();
                   return 0.0f;
               },
               apply, 1.0f, duration)
        ->SetLink(link);
}

// Signed turn between two angles, within -180 to 180. fmod keeps the sign and leaves less than a
// full turn, so one correction is enough: from 350 to 10 gives -340, then 20; from 10 to 350 gives
// 340, then -20.
float ShortestDelta(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

// The turn added to the start angles over the whole tween. With z starting at 90 and a target of
// 450, Fast gives 0 because both point the same way, FastBeyond360 gives 360 and LocalAxisAdd
// gives 450.
Vector3 RotationDelta(Vector3 start, Vector3 target, RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast:
            return {ShortestDelta(start.x, target.x), ShortestDelta(start.y, target.y), ShortestDelta(start.z, target.z)};
        case RotateMode::FastBeyond360: return target - start;
        case RotateMode::LocalAxisAdd: return target;
    }
    return target - start;
}

// Length of the rich-text tag starting at text[i] ('<'), or 0 when none starts there.
size_t TagLength(const std::string& text, size_t i) {
    if (text[i] != '<') return 0;
    const size_t close = text.find('>', i);
    if (close == std::string::npos) return 0;
    std::string tag = text.substr(i + 1, close - i - 1);
    if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
    static const char* known[] = {"color", "b", "i", "size"};
    for (const char* k : known) {
        const std::string ks(k);
        // The name must match whole or be followed by '='. Between the brackets, b gives 3 and
        // color=#fff gives 12, while bold and B give 0 and count as visible characters.
        if (tag == ks || tag.rfind(ks + "=", 0) == 0) return close - i + 1;
    }
    return 0;
}

// Byte length of a UTF-8 sequence, judged by its first byte. A stray continuation byte counts as
// 1, so callers move forward even on malformed text. The result can reach past the end of a text
// that is cut off, which is why VisiblePrefix limits it.
size_t CodePointLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

std::string TagName(const std::string& tag) {
    std::string name = tag.substr(1, tag.size() - 2);
    if (!name.empty() && name[0] == '/') name.erase(0, 1);
    const size_t eq = name.find('=');
    return eq == std::string::npos ? name : name.substr(0, eq);
}

}  // namespace

namespace {
// One axis (0 x, 1 y) of the local position.
Tween::Ptr LocalMoveAxis(Transform* target, int axis, float value, float duration) {
    Ref<Transform> t(target);
    auto component = [axis](Vector3& p) -> float& { return axis == 0 ? p.x : p.y; };
    return Tween::To(
               [t, component] {
                   Vector3 p = t ? t->localPosition() : Vector3{};
                   return component(p);
               },
               [t, component](float v) {
                   if (!t) return;
                   // The position is read afresh at each step and one component replaced, so an x
                   // tween and a y tween can run on the same target together.
                   Vector3 p = t->localPosition();
                   component(p) = v;
                   t->setLocalPosition(p);
               },
               value, duration)
        ->SetLink(target);
}
}  // namespace

namespace {
// One axis (0 x, 1 y) of an interface element's anchored position.
Tween::Ptr AnchorAxis(RectTransform* target, int axis, float value, float duration) {
    Ref<RectTransform> t(target);
    return Tween::To(
               [t, axis] {
                   const Vector2 p = t ? t->anchoredPosition() : Vector2{};
                   return axis == 0 ? p.x : p.y;
               },
               [t, axis](float v) {
                   RectTransform* rect = t.get();
                   if (!rect) return;
                   Vector2 p = rect->anchoredPosition();
                   (axis == 0 ? p.x : p.y) = v;
                   rect->setAnchoredPosition(p);
               },
               value, duration)
        ->SetLink(target);
}
}  // namespace

Tween::Ptr Tweens::AnchorPosX(RectTransform* target, float x, float duration) { return AnchorAxis(target, 0, x, duration); }

Tween::Ptr Tweens::AnchorPosY(RectTransform* target, float y, float duration) { return AnchorAxis(target, 1, y, duration); }

Tween::Ptr Tweens::AnchorPos(RectTransform* target, Vector2 position, float duration) {
    Ref<RectTransform> t(target);
    // Both callbacks need the same start value, and each holds its own copies of its captures, so
    // the value lives in a shared block.
    auto start = std::make_shared<Vector2>();
    return Progress(
        target, duration, [t, start] { *start = t ? t->anchoredPosition() : Vector2{}; },
        [t, start, position](float p) {
            if (RectTransform* rect = t.get())
                rect->setAnchoredPosition({start->x + (position.x - start->x) * p, start->y + (position.y - start->y) * p});
        });
}

Tween::Ptr Tweens::LocalMoveX(Transform* target, float x, float duration) { return LocalMoveAxis(target, 0, x, duration); }

Tween::Ptr Tweens::LocalMoveY(Transform* target, float y, float duration) { return LocalMoveAxis(target, 1, y, duration); }

namespace {
// A vector of the transform (read by `get`, written by `set`) moved in a straight line.
Tween::Ptr LerpVector(Transform* target, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3), Vector3 end,
                      float duration) {
    Ref<Transform> t(target);
    auto start = std::make_shared<Vector3>();
    // The setter writes the whole vector, so two of these tweens on one property overwrite each
    // other, unlike the single-axis ones.
    return Progress(
        target, duration, [t, start, get] { *start = t ? (t.get()->*get)() : Vector3{}; },
        [t, start, set, end](float p) {
            if (t) (t.get()->*set)(Vector3::Lerp(*start, end, p));
        });
}
}  // namespace

Tween::Ptr Tweens::Move(Transform* target, Vector3 position, float duration) {
    return LerpVector(target, &Transform::position, &Transform::setPosition, position, duration);
}

Tween::Ptr Tweens::LocalMove(Transform* target, Vector3 position, float duration) {
    return LerpVector(target, &Transform::localPosition, &Transform::setLocalPosition, position, duration);
}

Tween::Ptr Tweens::Scale(Transform* target, Vector3 scale, float duration) {
    return LerpVector(target, &Transform::localScale, &Transform::setLocalScale, scale, duration);
}

namespace {
// World (`local` false) or local Euler angles.
Tween::Ptr RotateAngles(Transform* target, Vector3 euler, float duration, RotateMode mode, bool local) {
    Ref<Transform> t(target);
    auto from = std::make_shared<Vector3>();
    auto delta = std::make_shared<Vector3>();
    // The turn is fixed at the start step, and later steps are computed from the stored start
    // without reading the angles back. From z 350 to 10 with Fast the turn is 20, so half way the
    // setter receives 360.
    return Progress(
        target, duration,
        [t, from, delta, euler, mode, local] {
            *from = !t ? Vector3{} : local ? t->localEulerAngles() : t->eulerAngles();
            *delta = RotationDelta(*from, euler, mode);
        },
        [t, from, delta, local](float p) {
            if (!t) return;
            if (local)
                t->setLocalEulerAngles(*from + *delta * p);
            else
                t->setEulerAngles(*from + *delta * p);
        });
}
}  // namespace

Tween::Ptr Tweens::Rotate(Transform* target, Vector3 euler, float duration, RotateMode mode) {
    return RotateAngles(target, euler, duration, mode, false);
}

Tween::Ptr Tweens::LocalRotate(Transform* target, Vector3 euler, float duration, RotateMode mode) {
    return RotateAngles(target, euler, duration, mode, true);
}

namespace {
// A shake of one Vector3 property of a transform (local position, local angles or local
// scale): from the value at the tween's start out to each shake point and back, ending at
// the start value.
Tween::Ptr Shake(Transform* target, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 std::uint32_t seed, bool snapping, Vector3 (Transform::*get)() const,
                 void (Transform::*set)(Vector3)) {
    // The shake's points: one per vibration, then the start again.
    const int shakes = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
    // Offsets from the start value, worked out when the tween is built. A vibrato of 10 over 0.5
    // seconds gives 5 shakes and 6 points; a product that rounds to 0 still gives one shake.
    std::vector<Vector3> points;
    points.reserve(static_cast<size_t>(shakes) + 1);
    std::mt19937 rng(seed);
    // The lower bound may not exceed the upper, so randomness must not be negative. The order of
    // the draws, first the starting angle and then one per shake, is part of what a seed gives.
    std::uniform_real_distribution<float> spread(-randomness, randomness);
    constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
    float angle = std::uniform_real_distribution<float>(0.0f, 360.0f)(rng);
    for (int i = 0; i < shakes; ++i) {
        // Each shake swings to the other side, its direction turned by up to `randomness`.
        angle += 180.0f + spread(rng);
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / shakes : 1.0f;
        const float c = std::cos(angle * degToRad), s = std::sin(angle * degToRad);
        // An axis with strength 0 stays still. z has no angle of its own: it takes the cosine on
        // even shakes and the sine on odd ones.
        Vector3 point{strength.x * c * fade, strength.y * s * fade, strength.z * (i % 2 == 0 ? c : s) * fade};
        if (snapping) point = {std::round(point.x), std::round(point.y), std::round(point.z)};
        points.push_back(point);
    }
    points.push_back({});

    Ref<Transform> t(target);
    auto base = std::make_shared<Vector3>();
    return Progress(
        target, duration, [t, base, get] { *base = t ? (t.get()->*get)() : Vector3{}; },
        [t, base, points, set](float p) {
            if (!t) return;
            // From the start to the first point, then point to point, ending at the start.
            const float pos = p * static_cast<float>(points.size());
            // With 6 points, a progress of 0.25 gives pos 1.5, half way from point 0 to point 1.
            // At progress 1 pos is 6, one past the last index, hence the limit to 5; the offset is
            // then the final zero.
            const size_t i = std::min(points.size() - 1, static_cast<size_t>(pos));
            const Vector3 from = i == 0 ? Vector3{} : points[i - 1];
            const float f = std::clamp(pos - static_cast<float>(i), 0.0f, 1.0f);
            (t.get()->*set)(*base + Vector3::Lerp(from, points[i], p >= 1.0f ? 1.0f : f));
        });
}
}  // namespace

Tween::Ptr Tweens::ShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut, std::uint32_t seed) {
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, seed, false, &Transform::localEulerAngles,
                 &Transform::setLocalEulerAngles);
}

Tween::Ptr Tweens::ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut, std::uint32_t seed) {
    // Shake takes fadeOut, seed and then snapping, while this method takes snapping before
    // fadeOut. A bool converts silently to an integer and back, so swapped arguments would still
    // compile.
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, seed, snapping, &Transform::localPosition,
                 &Transform::setLocalPosition);
}

Tween::Ptr Tweens::ShakeScale(Transform* target, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut, std::uint32_t seed) {
    return Shake(target, duration, strength, vibrato, randomness, fadeOut, seed, false, &Transform::localScale,
                 &Transform::setLocalScale);
}

namespace {
// The alpha of anything with a `color`.
template <class T>
Tween::Ptr FadeAlpha(T* target, float alpha, float duration) {
    Ref<T> r(target);
    return Tween::To([r] { return r ? r->color.a : 0.0f; },
                     [r](float v) {
                         if (r) r->color.a = v;
                     },
                     alpha, duration)
        ->SetLink(target);
}
}  // namespace

Tween::Ptr Tweens::Fade(SpriteRenderer* target, float alpha, float duration) { return FadeAlpha(target, alpha, duration); }

Tween::Ptr Tweens::Fade(Graphic* target, float alpha, float duration) { return FadeAlpha(target, alpha, duration); }

Tween::Ptr Tweens::ColorTo(SpriteRenderer* target, Color color, float duration) {
    Ref<SpriteRenderer> r(target);
    auto from = std::make_shared<Color>();
    return Progress(
        target, duration, [r, from] { *from = r ? r->color : Color{}; },
        [r, from, color](float p) {
            if (!r) return;
            // Limited at the upper end, so the tween cannot overshoot the end colour. Alpha is
            // written too, so this tween and a Fade on the same renderer overwrite each other's
            // alpha.
            const float t = p >= 1.0f ? 1.0f : p;
            r->color = {from->r + (color.r - from->r) * t, from->g + (color.g - from->g) * t,
                        from->b + (color.b - from->b) * t, from->a + (color.a - from->a) * t};
        });
}

Tween::Ptr Tweens::Type(Text* target, std::string text, float duration, bool richText) {
    Ref<Text> label(target);
    // Counted before the text is moved into the callback below.
    const int total = VisibleLength(text, richText);
    return Progress(
        target, duration,
        [label] {
            // Cleared at the start step, so the old text stays through a delay.
            if (label) label->text.clear();
        },
        [label, text = std::move(text), total, richText](float p) {
            if (!label) return;
            // Rounds down: 10 characters at progress 0.55 show 5. The end is tested apart, so
            // float rounding cannot drop the last character.
            const int shown = p >= 1.0f ? total : static_cast<int>(std::floor(p * static_cast<float>(total)));
            label->text = VisiblePrefix(text, shown, richText);
        });
}

// Has to step through the text as VisiblePrefix does, since Type uses this count as the number of
// characters to ask for. With rich text, 'hi' inside b tags followed by '!' gives 3.
int Tweens::VisibleLength(const std::string& text, bool richText) {
    int n = 0;
    for (size_t i = 0; i < text.size();) {
        if (const size_t tag = richText ? TagLength(text, i) : 0) {
            i += tag;
            continue;
        }
        i += CodePointLength(static_cast<unsigned char>(text[i]));
        ++n;
    }
    return n;
}

// Copies tags and characters until enough characters are shown, then closes what is still open.
// For 'hi' in b tags followed by '!', a count of 1 stops before the i and adds a closing b tag; a
// count of 2 still copies the text's own closing tag and stops at the '!' with nothing left to
// close.
std::string Tweens::VisiblePrefix(const std::string& text, int visible, bool richText) {
    std::string out;
    std::vector<std::string> open;
    int shown = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (const size_t tag = richText ? TagLength(text, i) : 0) {
            const std::string t = text.substr(i, tag);
            // Tags before the next visible character belong to the prefix.
            if (shown >= visible && t[1] != '/') break;
            if (t[1] == '/') {
                // The last opened tag is taken as the one being closed, without comparing names.
                if (!open.empty()) open.pop_back();
            } else {
                open.push_back(TagName(t));
            }
            out += t;
            i += tag;
            continue;
        }
        if (shown >= visible) break;
        const size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        out.append(text, i, len);
        i += len;
        ++shown;
    }
    // Only a cut text gets closing tags, innermost first: b opened before i is closed after it. A
    // text copied to its end keeps its tags as written, even unclosed ones.
    if (i < text.size())
        for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + *it + ">";
    return out;
}

}  // namespace engine
