/*
 * Draws the scenes into a surface in memory and writes surfaces as PNG files. Draw makes the
 * surface, its software renderer and the scene renderer together on first use, keeps them for
 * later calls, and replaces them when the screen's size changes. SavePng hands the surface to
 * WritePng, which also serves surfaces from elsewhere.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/render/Texture.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer() = default;

OffscreenRenderer::~OffscreenRenderer() { Release(); }

void OffscreenRenderer::Release() {
    // The scene renderer destroys its textures through the SDL renderer, and that renderer draws
    // into the surface, so they go in this order.
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

bool OffscreenRenderer::Draw() {
    const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
    if (surface_ && (surface_->w != w || surface_->h != h)) Release();
    if (!surface_) {
        // The layout of a window's surface on a 24-bit display: blending ignores the missing
        // alpha there, and so it does here.
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_) {
            Debug::LogError(std::string("Off-screen drawing: no software renderer: ") + SDL_GetError());
            // Frees a surface left without a renderer; the next Draw then finds none and tries
            // again.
            Release();
            return false;
        }
        scene_ = std::make_unique<SdlSceneRenderer>(renderer_);
    }
    scene_->Draw();
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // finished picture.
    SDL_RenderPresent(renderer_);
    return true;
}

bool OffscreenRenderer::SavePng(const std::string& path, std::string* error) const {
    if (!surface_) {
        if (error) *error = "nothing was drawn";
        return false;
    }
    return WritePng(surface_, path, error);
}

bool OffscreenRenderer::WritePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface) {
        if (error) *error = "there is no picture";
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        if (error) *error = std::string("the picture could not be converted: ") + SDL_GetError();
        return false;
    }
    Texture2D picture(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width
        // times 4.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const Uint8* p = row + static_cast<size_t>(x) * 4;
            picture.SetPixel(x, y, {p[0], p[1], p[2], p[3]});
        }
    }
    SDL_FreeSurface(rgba);
    const std::string png = picture.EncodeToPNG();
    if (png.empty()) {
        if (error) *error = "the picture could not be encoded";
        return false;
    }
    return Application::WriteFileAtomic(path, png, error);
}

}  // namespace engine
