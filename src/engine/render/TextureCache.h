#pragma once
// The window front end's GPU copies of engine textures: each Texture2D is uploaded the first
// time it is drawn and again only when its pixels changed (its version moved on); a copy is
// dropped once its texture is gone. A texture larger than the renderer takes is logged once
// and not drawn.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture2D;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The GPU copy of `texture`, uploaded when needed; null for an empty or too large texture.
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& texture);
    // Drops the copies of textures that no longer exist.
    void Prune();

    // The largest side the renderer takes (0: no limit); set from the renderer, tests lower it.
    int maxTextureSize() const { return maxSize_; }
    void SetMaxTextureSize(int pixels) { maxSize_ = pixels; }
    // Whether a texture of this size fits, logging `what` once when it does not.
    bool Fits(int width, int height, const char* what);
    // Uploads so far (a test watches that an unchanged texture is not uploaded again).
    int uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };
    SDL_Renderer* renderer_;
    std::map<const Texture2D*, Entry> cache_;
    std::set<std::string> refused_;  // lines logged for textures too large
    int maxSize_ = 0;
    int uploads_ = 0;
};

}  // namespace engine
