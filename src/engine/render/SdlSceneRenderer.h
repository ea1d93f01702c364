#pragma once
// Draws the loaded scenes into an SDL renderer, one frame a call, bottom to top:
//  - every enabled camera by depth (the first clears to its background colour): its sprite
//    renderers by sorting layer, order in layer, then hierarchy (a child above its parent,
//    later siblings above earlier ones), with colour and alpha, flip (also by negative
//    scale), rotation about the sprite's pivot and scale; renderers that interact with sprite
//    masks are clipped to (or outside) the masks' bounds; then the camera's particles;
//  - the canvases in sort order, each graphic in hierarchy order: images (colour, fill amount
//    from the left, preserved aspect), raw images, sliders without graphics of their own (a
//    track and its fill), and texts at their font and size, aligned and wrapped as TextLayout
//    measures them, with their <color=...> runs.
// A label is set into a texture of its own, kept until its text, font, size, colour,
// alignment, wrapping or rectangle changes; other textures come from the TextureCache.
// The renderer may draw into a window or into a surface (tests, the window bench).
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Text;
class Component;
class Graphic;
struct Color;

class SdlSceneRenderer {
public:
    explicit SdlSceneRenderer(SDL_Renderer* renderer);
    ~SdlSceneRenderer();
    SdlSceneRenderer(const SdlSceneRenderer&) = delete;
    SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

    // Clears the target and draws the scenes (the caller presents).
    void Draw();

    TextureCache& textures() { return textures_; }
    // Times a label was set into a new texture since this renderer was made.
    int labelRenders() const { return labelRenders_; }

private:
    struct Label {
        std::string key;  // everything the picture depends on
        SDL_Texture* texture = nullptr;
        float offsetX = 0, offsetY = 0;  // of the texture from the rectangle's top left
        int width = 0, height = 0;
        int lastFrame = 0;
    };
    struct Target;
    void DrawWorld(const Target& target);
    // The world through a perspective camera: sprites as projected quads, far to near.
    void DrawPerspective(const Target& target);
    void DrawUI(const Target& target);
    void DrawUIItem(const Target& target, Component* component, const std::function<Color(const Graphic*)>& tinted);
    void DrawLabel(const Target& target, Text* text, float x, float y, float w, float h, float pixelsPerUnit);
    bool RenderLabel(Label& label, Text* text, float w, float h, int size);

    SDL_Renderer* renderer_;
    TextureCache textures_;
    std::map<int, Label> labels_;  // by the text component's instance id
    int frame_ = 0;
    int labelRenders_ = 0;
};

}  // namespace engine
