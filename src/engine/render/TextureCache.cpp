/*
 * Uploads engine textures to SDL on demand and keeps the results in a map keyed by the texture's
 * address. Get is the drawing path: it returns a current copy, or discards a stale one, asks Fits,
 * uploads and stores the new one. The SDL textures belong to the cache, so a pointer from Get
 * holds only until that texture changes or is pruned, and the cache must be destroyed before its
 * renderer.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Texture.h"

namespace engine {

// One limit serves both sides, so a renderer reporting 16384 x 8192 gives 8192. A null renderer, a
// failed query or an unreported size leaves 0, which Fits takes as no limit.
TextureCache::TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        const int w = info.max_texture_width, h = info.max_texture_height;
        maxSize_ = w > 0 && h > 0 ? std::min(w, h) : 0;
    }
}

TextureCache::~TextureCache() {
    for (auto& [key, entry] : cache_) SDL_DestroyTexture(entry.texture);
}

bool TextureCache::Fits(int width, int height, const char* what) {
    if (maxSize_ <= 0 || (width <= maxSize_ && height <= maxSize_)) return true;
    const std::string line = std::string("Window: ") + what + " of " + std::to_string(width) + " x " +
                             std::to_string(height) + " is larger than the renderer's " + std::to_string(maxSize_) +
                             " pixels; it is not drawn";
    // The whole line is the key: a texture refused at every draw logs once, but a new size or
    // limit makes a new line.
    if (refused_.insert(line).second) Debug::LogError(line);
    return false;
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture2D>& tex) {
    if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
    auto it = cache_.find(tex.get());
    if (it != cache_.end()) {
        // A new texture can get the address of a dead one, so a matching key is not enough; the
        // weak owner must still lead to this very texture.
        const bool same = !it->second.owner.expired() && it->second.owner.lock() == tex;
        if (same && it->second.version == tex->version()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        // Erased before the size check, so a texture that grew too large leaves no dangling entry
        // behind.
        cache_.erase(it);
    }
    if (!Fits(tex->width(), tex->height(), tex->name.empty() ? "a texture" : ("the texture \"" + tex->name + "\"").c_str()))
        return nullptr;
    // The quality level picks how textures are sampled when drawn scaled; SDL reads the hint
    // when a texture is made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, QualitySettings::textureFilterHint());
    // Rows of R, G, B, A bytes: ABGR8888 in SDL's packed naming on a little-endian machine.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                       tex->height());
    if (!t) {
        Debug::LogError(std::string("Window: a texture could not be made: ") + SDL_GetError());
        return nullptr;
    }
    // The last argument is the bytes per row: a 256 pixel wide texture has rows of 1024.
    SDL_UpdateTexture(t, nullptr, tex->pixels().data(), tex->width() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    cache_[tex.get()] = {tex, t, tex->version()};
    ++uploads_;
    return t;
}

void TextureCache::Prune() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.owner.expired()) {
            SDL_DestroyTexture(it->second.texture);
            // erase returns the next entry, so only the other branch advances the iterator.
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
