#pragma once
// General helpers of the game code: condition comparisons and their texts, ordinals,
// enum display texts, file names for caches and charts, duration and date texts.
// and the small chores on scene objects that screens share.
#include "frame/core/ComparisonKind.h"
#include "frame/core/GameDateTime.h"
#include "frame/core/GameMode.h"

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI.h"

class GameUtils {
public:
    // The record as indented JSON (four spaces), through the record's to_json.
    template <class T>
    static std::string ToJson(const T& record) {
        return nlohmann::json(record).dump(4);
    }

    // "1st", "2nd", "3rd", then "th" for every other number (11th, 12th, 22th, ...).
    // Fails with std::invalid_argument "number {n} is invalid order" for n <= 0.
    static std::string ToOrdinal(int n);

    // MORE_THAN: a > b; LESS_THAN: a < b; any other kind: a == b.
    static bool Compare(ComparisonKind kind, int a, int b);
    static bool Compare(ComparisonKind kind, float a, float b);

    // "<", ">" or "=", wrapped in "<color=...>...</color>" when a colour is given.
    static std::string ComparisonSymbolText(ComparisonKind kind, const std::string& color);
    // "less than", "more than" or "equal".
    static std::string ComparisonWords(ComparisonKind kind);

    // The date and time in the general form "MM/dd/yyyy HH:mm:ss".
    static std::string DateText(GameDateTime date);

    // The display text an enum declares for a value: enums opt in by providing
    // `const char* EnumDescription(E value)` next to their declaration (nullptr for none).
    // The empty text when the enum or the value has none.
    template <class E>
    static std::string GetEnumDescription(E value) {
        if constexpr (requires { EnumDescription(value); }) {
            const char* text = EnumDescription(value);
            return text ? std::string(text) : std::string();
        } else {
            return {};
        }
    }

    // Removes every character other than A-Z a-z 0-9 _ and "." ("my song (live).mp3"
    // gives "mysonglive.mp3").
    static std::string SanitizeFileName(const std::string& text);

    // Chart and bundle file suffix: "-easy", "" (normal), "-hard", "-hell", "" for other values.
    static std::string GetDifficultySuffix(Difficulty difficulty);

    // persistent folder + "/" + folder + "/" + host + "/" + path of the address, with the
    // characters @ $ % ^ * & ' ( ) < > # and white space removed (and "." from the path);
    // creates the containing folder. The empty text for a bad address or a file-system error.
    static std::string GetCachePathForUrl(const std::string& url, const std::string& folder);

    // "hh:mm:ss" under one day, else "dd" + "d - hh:mm:ss" (each part at least two digits).
    static std::string DurationText(std::chrono::seconds span);
    template <class Rep, class Period>
    static std::string DurationText(std::chrono::duration<Rep, Period> span) {
        return DurationText(std::chrono::duration_cast<std::chrono::seconds>(span));
    }

    // --- scene-object chores ---

    // Makes `parent` the parent (world position kept) and resets the local scale to one.
    static void SetParentResetScale(engine::Transform* transform, engine::Transform* parent);
    // Destroys every child object at the end of the frame.
    static void DestroyChildren(engine::GameObject* object);
    // Turns every persistent click listener off and removes the ones added at run time.
    static void ClearButtonListeners(engine::Button* button);
    // Destroys the object's component of type T at once.
    template <class T>
    static void RemoveComponent(engine::GameObject* object) {
        if (!object) return;
        if (T* c = object->GetComponent<T>()) engine::Object::DestroyImmediate(c);
    }
    // Destroys (at the end of the frame) the object of every active T at or below `object`.
    template <class T>
    static void DestroyComponentObjectsInChildren(engine::GameObject* object) {
        if (!object) return;
        for (T* c : object->GetComponentsInChildren<T>(false)) engine::Object::Destroy(c->gameObject());
    }
    // None for none; else the object's T, added when missing.
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* object) {
        return object ? object->GetOrAddComponent<T>() : nullptr;
    }
    // Scales the renderer by k = min(width / sprite width, height / sprite height) and returns k
    // (1 when there is no sprite).
    static float FitSpriteScale(engine::SpriteRenderer* renderer, float width, float height);
    // Makes the renderer visible only inside sprite masks.
    static void ShowInsideMask(engine::SpriteRenderer* renderer);
    // Keeps the image's colour and sets its alpha.
    static void SetAlpha(engine::Graphic* image, float alpha);
    // A copy of a data asset that carries the same name.
    template <class T>
    static std::shared_ptr<T> CloneAsset(const std::shared_ptr<T>& asset) {
        return asset ? std::make_shared<T>(*asset) : nullptr;
    }
};
