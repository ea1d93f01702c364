#pragma once
// A drawing target without a display: SDL's software renderer over an RGBA surface, the size
// of the engine's screen, with pixel reads for the drawing tests.
#include <SDL.h>

#include <cstdint>
#include <cstdlib>

#include "engine/platform/Screen.h"

namespace windowtest {

struct Pixel {
    int r, g, b, a;
};

class SurfaceTarget {
public:
    SurfaceTarget(int width, int height) {
        engine::Screen::SetSize(width, height);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    ~SurfaceTarget() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // A pixel by column and row from the top left.
    Pixel At(int x, int y) const { return Read(surface_, x, y); }

    static Pixel Read(SDL_Surface* s, int x, int y) {
        const auto* row = static_cast<const std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

inline bool Near(Pixel p, int r, int g, int b, int tolerance = 2) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

}  // namespace windowtest
