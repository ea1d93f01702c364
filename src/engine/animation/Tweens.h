#pragma once
// Ready-made tweens of transforms, colours and texts, each linked to its target (so it dies
// with it) and built on the one-float Tween: the float runs from 0 to 1 and the setter
// places the target between the values read when the tween starts and the end values.
//
// Rotations take Euler angles in degrees:
//   Fast           the shortest way to the target angles (each axis turns at most 180 degrees);
//   FastBeyond360  the angles themselves: from 0 to 450 on z turns one and a quarter times;
//   LocalAxisAdd   the given angles are added to the start angles (a relative turn).
// A rotation shake (position and scale shakes alike) moves the local angles away from their start and back: `vibrato` shakes
// a second, each of up to `strength` per axis, its direction turned by up to `randomness`
// degrees from the last, smaller and smaller when fading out; it ends at the start angles.
// The random numbers come from the given seed, so one seed gives one shake.
//
// Typing shows a text character by character over the duration; with rich text the tags
// count for nothing and are kept whole (open tags are closed at the cut), so only visible
// characters take time.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/animation/Tween.h"

namespace engine {

class Transform;
class SpriteRenderer;
class Graphic;
class Text;
class RectTransform;

enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };

class Tweens {
public:
    static Tween::Ptr LocalMoveX(Transform* target, float x, float duration);
    static Tween::Ptr LocalMoveY(Transform* target, float y, float duration);
    static Tween::Ptr LocalMove(Transform* target, Vector3 position, float duration);
    // One axis, or both, of an interface element's anchored position (the other values stay).
    static Tween::Ptr AnchorPosX(RectTransform* target, float x, float duration);
    static Tween::Ptr AnchorPosY(RectTransform* target, float y, float duration);
    static Tween::Ptr AnchorPos(RectTransform* target, Vector2 position, float duration);
    // The world position.
    static Tween::Ptr Move(Transform* target, Vector3 position, float duration);
    static Tween::Ptr Scale(Transform* target, Vector3 scale, float duration);
    // World angles (the transform's rotation).
    static Tween::Ptr Rotate(Transform* target, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
    // Local angles.
    static Tween::Ptr LocalRotate(Transform* target, Vector3 euler, float duration,
                                  RotateMode mode = RotateMode::Fast);
    static Tween::Ptr ShakeRotation(Transform* target, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true, std::uint32_t seed = 1);
    // The same shake of the local position (snapping rounds each offset to whole units) and of
    // the local scale; both end at the start value.
    static Tween::Ptr ShakePosition(Transform* target, float duration, Vector3 strength, int vibrato = 10,
                                    float randomness = 90, bool snapping = false, bool fadeOut = true,
                                    std::uint32_t seed = 1);
    static Tween::Ptr ShakeScale(Transform* target, float duration, Vector3 strength, int vibrato = 10,
                                 float randomness = 90, bool fadeOut = true, std::uint32_t seed = 1);

    // Alpha of a sprite renderer or a UI graphic.
    static Tween::Ptr Fade(SpriteRenderer* target, float alpha, float duration);
    static Tween::Ptr Fade(Graphic* target, float alpha, float duration);
    // All four channels of a sprite renderer's colour.
    static Tween::Ptr ColorTo(SpriteRenderer* target, Color color, float duration);

    // Types `text` into the label from empty.
    static Tween::Ptr Type(Text* target, std::string text, float duration, bool richText = true);

    // The first `visible` visible characters of `text` (UTF-8), tags whole and closed.
    static std::string VisiblePrefix(const std::string& text, int visible, bool richText);
    // Characters a reader sees: UTF-8 code points outside rich-text tags.
    static int VisibleLength(const std::string& text, bool richText);
};

}  // namespace engine
