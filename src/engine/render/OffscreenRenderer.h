#pragma once
// Pictures of the scenes without a display: the window's scene renderer (SdlSceneRenderer)
// drawing with SDL's software renderer into a surface of its own, the size of the engine's
// screen. Headless runs use it for their screenshots, so that they write the pictures the
// window would: the surface has the window's pixel layout (32-bit, no alpha channel), so
// blending lands on the same values. Nothing is drawn until asked; the first Draw makes the
// surface, and a change of the screen's size makes it again.
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlSceneRenderer;

class OffscreenRenderer {
public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the loaded scenes as they stand now; false, logged, when the surface or its renderer
    // could not be made.
    bool Draw();
    // Writes the last picture drawn as PNG; false, with the reason in `error`, when there is
    // none or it cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // The last picture drawn (null before the first).
    SDL_Surface* surface() const { return surface_; }

    // Writes a surface of any format as PNG, whole or not at all (a temporary name renamed into
    // place); false, with the reason in `error`, when it cannot.
    static bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error = nullptr);

private:
    void Release();

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlSceneRenderer> scene_;
};

}  // namespace engine
