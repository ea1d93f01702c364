/*
 * Opens an SDL window and runs the game in it: each turn handles the waiting events, steps the
 * World by the real time that passed, then draws and presents the picture. Sprites are drawn
 * first, then particles, then UI, all through a Frame that carries the renderer, the texture cache
 * and the camera mapping. Input has to be handled before the step, and the step has to come before
 * the drawing. The texture cache must end before the renderer is destroyed.
 */
#include "engine/WindowHost.h"

#include "engine/Screen.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Fonts.h"
#include "engine/Log.h"
#include "engine/Mixer.h"
#include "engine/RectTransform.h"
#include "engine/SdlAudioDevice.h"
#include "engine/ParticleSystem.h"
#include "engine/QualitySettings.h"
#include "engine/SortingLayer.h"
#include "engine/SdlGameClock.h"
#include "engine/SdlInput.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/TextLayout.h"
#include "engine/UI.h"
#include "engine/UILayout.h"
#include "engine/World.h"

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and values outside 0..1 land on 0
// or 255.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Uploads engine textures once and keeps the GPU copies while they live.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* r) : renderer_(r) {}
    ~TextureCache() {
        for (auto& [k, t] : cache_) SDL_DestroyTexture(t.texture);
    }
    SDL_Texture* Get(const std::shared_ptr<Texture2D>& tex) {
        if (!tex || tex->width() <= 0 || tex->height() <= 0) return nullptr;
        auto it = cache_.find(tex.get());
        // The key is a raw address, which a new texture can get once the old one is freed. The
        // expired weak_ptr tells the two apart, so a stale copy is dropped and the upload done
        // again.
        if (it != cache_.end() && !it->second.owner.expired()) return it->second.texture;
        if (it != cache_.end()) {
            SDL_DestroyTexture(it->second.texture);
            cache_.erase(it);
        }
        // The quality level picks how textures are sampled when drawn scaled; SDL reads the hint
        // when a texture is made.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, QualitySettings::textureFilterHint());
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, tex->width(),
                                           tex->height());
        if (!t) return nullptr;
        // Each pixel takes four bytes, hence the pitch. ABGR8888 names a packed value, which lies
        // in memory as R, G, B, A on a little-endian machine.
        SDL_UpdateTexture(t, nullptr, tex->pixels().data(), tex->width() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        cache_[tex.get()] = {tex, t};
        return t;
    }

private:
    // The weak_ptr only watches the engine texture and doesn't keep it alive; the SDL texture
    // belongs to the cache, which destroys it.
    struct Entry {
        std::weak_ptr<Texture2D> owner;
        SDL_Texture* texture;
    };
    SDL_Renderer* renderer_;
    std::map<const Texture2D*, Entry> cache_;
};

// What the drawing functions need for one picture. The renderer and the cache are borrowed.
// unitsToPixels is the output height over twice the camera's orthographic size: 960 pixels at size
// 5 give 96 pixels a unit.
struct Frame {
    SDL_Renderer* renderer;
    TextureCache* textures;
    int width, height;
    float unitsToPixels;
    Vector3 cameraPos;
};

// World y points up and SDL's y points down, hence the minus for cy. With a 540x960 output, 96
// pixels a unit and the camera at the origin, a 1x1 square centred at (1, 2) has its centre at
// (366, 288) and its top left corner at (318, 240).
SDL_FRect WorldRect(const Frame& f, Vector3 center, Vector2 size) {
    float cx = f.width / 2.0f + (center.x - f.cameraPos.x) * f.unitsToPixels;
    float cy = f.height / 2.0f - (center.y - f.cameraPos.y) * f.unitsToPixels;
    float w = size.x * f.unitsToPixels, h = size.y * f.unitsToPixels;
    return {cx - w / 2, cy - h / 2, w, h};
}

void DrawSprite(const Frame& f, SDL_Texture* tex, const Sprite* sprite, SDL_FRect dst, Color c, bool flipX, bool flipY,
                float angle) {
    // Without a texture or a sprite the rectangle is filled with the plain colour, and flips and
    // angle are ignored. Particles are drawn this way on purpose, with both passed as null.
    if (tex && sprite) {
        // The colour and alpha mods stay on the cached texture, which several sprites may share,
        // so they are set again before each copy.
        SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
        SDL_SetTextureAlphaMod(tex, Byte(c.a));
        SDL_Rect src{static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                     static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height)};
        int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        // SDL turns clockwise for a positive angle, so the sign is flipped to make positive angles
        // turn counter-clockwise. The null centre means turning about the middle of dst.
        SDL_RenderCopyExF(f.renderer, tex, &src, &dst, -angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        SDL_SetRenderDrawColor(f.renderer, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
        SDL_RenderFillRectF(f.renderer, &dst);
    }
}

void DrawUI(const Frame& f);

void DrawScene(const Frame& f) {
    // Sprites, by sorting layer and order (then creation order).
    std::vector<SpriteRenderer*> sprites;
    for (auto* r : World::Get().FindObjectsOfType<SpriteRenderer>())
        if (r->enabled()) sprites.push_back(r);
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](SpriteRenderer* a, SpriteRenderer* b) { return SortingLayer::DrawsBefore(*a, *b); });
    for (auto* r : sprites) {
        Vector3 s = r->transform()->lossyScale();
        // A renderer without a sprite still shows, as a square of one unit times its scale.
        Vector2 size = r->sprite ? r->sprite->boundsSize() : Vector2{1, 1};
        SDL_FRect dst = WorldRect(f, r->transform()->position(), {size.x * s.x, size.y * s.y});
        DrawSprite(f, r->sprite ? f.textures->Get(r->sprite->texture) : nullptr, r->sprite.get(), dst, r->color,
                   r->flipX, r->flipY, r->transform()->eulerAngles().z);
    }
    // Particles over the sprites, as small squares of their colour.
    for (auto* ps : World::Get().FindObjectsOfType<ParticleSystem>()) {
        if (!ps->enabled()) continue;
        for (const Particle& p : ps->particles()) {
            SDL_FRect dst = WorldRect(f, p.position, {p.size, p.size});
            DrawSprite(f, nullptr, nullptr, dst, p.color, false, false, 0);
        }
    }
    DrawUI(f);
}

// One label: its lines set at the size its canvas gives it, in its own font (or the CJK font for
// texts the font lacks), aligned inside its rectangle; lines below a truncating rectangle are
// left out.
void DrawLabel(const Frame& f, Text* text, SDL_FRect box, float pixelsPerUnit) {
    const std::string plain = text->PlainText();
    if (plain.empty()) return;
    // Rounded, and never below 1: a font size of 24 at 1.5 pixels a unit gives 36, and a tiny
    // canvas scale still gives a size of 1.
    const int size = std::max(1, static_cast<int>(text->fontSize * pixelsPerUnit + 0.5f));
    const bool wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
    TextLayoutResult layout = TextLayout::Layout(text->font, size, plain, wrap ? box.w : 0, text->lineSpacing);
    Fonts::Handle font = Fonts::ForText(text->font, size, plain);
    if (!font) return;
    const std::vector<Text::ColorRun> runs = text->ColorRuns();
    size_t cursor = 0;  // where the next line starts in the plain text
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Vector2 at = text->LineOrigin(layout, i, {box.w, box.h});
        // Half a pixel of slack keeps a line that just fits from being lost to rounding. The first
        // line is drawn even when the box is too low for it.
        if (text->verticalOverflow == VerticalWrapMode::Truncate && at.y + layout.lineHeight > box.h + 0.5f && i > 0) break;
        const std::string& line = layout.lines[i].text;
        if (line.empty()) continue;
        // Colour runs are given as offsets in the plain text, so the line's own offset is needed.
        // Searching from cursor stops a repeated line from matching its first copy: for the lines
        // "ab" and "ab" of "ab\nab", the second is found at 3, not at 0.
        const size_t start = plain.find(line, cursor);
        if (start != std::string::npos) cursor = start + line.size();
        // The line in pieces of one colour each, drawn side by side.
        std::vector<std::pair<std::string, Color>> pieces;
        // A line that can't be found again in the plain text has no known colour runs, so it is
        // drawn whole in the label's own colour.
        if (start == std::string::npos) {
            pieces.emplace_back(line, text->color);
        } else {
            const size_t end = start + line.size();
            for (const Text::ColorRun& run : runs)
                if (run.end > start && run.start < end) {
                    // The part of the run that lies inside the line, both being half-open ranges:
                    // a run of 3..8 on a line at 5..12 gives 5..8, the first three bytes of the
                    // line.
                    const size_t from = std::max(run.start, start), to = std::min(run.end, end);
                    pieces.emplace_back(line.substr(from - start, to - from), run.color);
                }
        }
        float x = box.x + at.x;
        for (const auto& [piece, c] : pieces) {
            SDL_Surface* surf =
                TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
            if (!surf) continue;
            SDL_Texture* tex = SDL_CreateTextureFromSurface(f.renderer, surf);
            SDL_FRect dst{x, box.y + at.y, static_cast<float>(surf->w), static_cast<float>(surf->h)};
            SDL_RenderCopyF(f.renderer, tex, nullptr, &dst);
            // Surface and texture are made anew for each piece in each frame, so both are released
            // at once.
            SDL_DestroyTexture(tex);
            SDL_FreeSurface(surf);
            // The next piece starts after the width TextLayout measures, not after the width of
            // the rendered surface.
            x += TextLayout::Width(font, piece);
        }
    }
}

// UI graphics bottom to top: by canvas order, then hierarchy, the order the event system
// hit-tests in reverse.
void DrawUI(const Frame& f) {
    // Order and path are worked out once for each graphic, so the sort's comparisons needn't fetch
    // them again.
    struct Item {
        Graphic* graphic;
        int order;
        std::vector<int> path;
    };
    std::vector<Item> items;
    for (Graphic* g : World::Get().FindObjectsOfType<Graphic>())
        if (g->isActiveAndEnabled() && g->GetComponent<RectTransform>())
            items.push_back({g, Canvas::SortingOrderOf(g->gameObject()), Canvas::HierarchyPath(g->gameObject())});
    // Within one canvas order, paths compare element by element, and a path that is the start of
    // another comes first: {0, 1} is drawn before {0, 1, 0}, and so lies beneath it.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.path < b.path;
    });
    for (const Item& item : items) {
        auto* rt = item.graphic->GetComponent<RectTransform>();
        const Rect r = UILayout::ScreenRect(rt);
        // ScreenRect counts y from the bottom and SDL from the top: in an output 960 high, a rect
        // with y 100 and height 50 gets its top edge at 810.
        const SDL_FRect box{r.x, f.height - (r.y + r.height), r.width, r.height};
        if (auto* img = dynamic_cast<Image*>(item.graphic)) {
            DrawSprite(f, img->sprite ? f.textures->Get(img->sprite->texture) : nullptr, img->sprite.get(), box,
                       img->color, false, false, 0);
        } else if (auto* raw = dynamic_cast<RawImage*>(item.graphic)) {
            SDL_Texture* tex = raw->texture ? f.textures->Get(raw->texture) : nullptr;
            // Unlike an Image, which falls back to a filled box, a RawImage without a usable
            // texture draws nothing.
            if (tex) {
                SDL_SetTextureColorMod(tex, Byte(raw->color.r), Byte(raw->color.g), Byte(raw->color.b));
                SDL_SetTextureAlphaMod(tex, Byte(raw->color.a));
                SDL_RenderCopyF(f.renderer, tex, nullptr, &box);
            }
        } else if (auto* text = dynamic_cast<Text*>(item.graphic)) {
            DrawLabel(f, text, box, UILayout::PixelsPerUnit(rt));
        }
    }
}

// The drawn frame as a PNG file (the picture before it is presented).
void SaveScreenshot(SDL_Renderer* renderer, const std::string& path) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Texture2D picture(w, h);
    std::vector<Uint8> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // RGBA32: the bytes R, G, B, A in memory, whatever the machine's byte order.
    if (w <= 0 || h <= 0 || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        Debug::LogError(std::string("Window: cannot read the frame: ") + SDL_GetError());
        return;
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows follow each other without padding, so in a picture 10 wide, pixel (2, 1) starts
            // at byte (1 * 10 + 2) * 4 = 48.
            const Uint8* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            picture.SetPixel(x, y, {p[0], p[1], p[2], p[3]});
        }
    std::string error;
    if (!Application::WriteFileAtomic(path, picture.EncodeToPNG(), &error))
        Debug::LogError("Window: cannot write the screenshot " + path + ": " + error);
}

}  // namespace

// Looks only at the environment and tries no connection, so Run can still fail with -1 after this
// returned true. A variable that is set but empty doesn't count.
bool WindowHost::Available() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (display && *display) || (wayland && *wayland);
}

int WindowHost::Run(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError(std::string("Window: SDL could not start: ") + SDL_GetError());
        return -1;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.width, options.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Debug::LogError(std::string("Window: cannot open a window: ") + SDL_GetError());
        // The clean-up at the end of Run isn't reached from here, so SDL is shut down on the spot.
        SDL_Quit();
        return -1;
    }
    Screen::SetSize(options.width, options.height);
    // With vsync, SDL_RenderPresent waits for the display, which paces the loop. The software
    // renderer is the second choice.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    // This blend mode applies to fills, so untextured sprites and particles show their alpha.
    // Textures carry a blend mode of their own.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    Mixer::Get().SetDevice(std::make_unique<SdlAudioDevice>());
    SDL_StartTextInput();

    int frames = 0;
    {
        // The inner scope ends the cache before SDL_DestroyRenderer below. That call frees the
        // renderer's textures itself, and the cache's destructor would then destroy them a second
        // time.
        TextureCache textures(renderer);
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        // From here on the audio callback and the events read the game clock through SDL's.
        SdlGameClock::Start(Time::state().unscaledTime);
        SdlInput input;
        bool running = true;
        // A limit of 0 ends the loop before its first frame, and Run returns 0.
        while (running && !Application::quitRequested() && (options.maxFrames < 0 || frames < options.maxFrames)) {
            Uint64 now = SDL_GetPerformanceCounter();
            double delta = static_cast<double>(now - last) / static_cast<double>(freq);
            last = now;
            // The frame about to run shows this moment; every event carries its own.
            const double frameTime = Time::state().unscaledTime + delta;
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                int w, h;
                SDL_GetWindowSize(window, &w, &h);
                // An event that the input takes is finished here; only the others reach the
                // switch.
                if (input.Handle(e, w, h, frameTime)) continue;
                switch (e.type) {
                    // The rest of the queue is still read and this frame still runs; the loop ends
                    // at its next test.
                    case SDL_QUIT: running = false; break;
                    case SDL_WINDOWEVENT:
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) World::Get().SendApplicationFocus(true);
                        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) World::Get().SendApplicationFocus(false);
                        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
                        break;
                    default: break;
                }
            }
            // Step adds delta to unscaledTime and so arrives at the frameTime the events above
            // were handled with.
            World::Get().Step(delta);
            ++frames;

            int w, h;
            // Measured again for each frame, so a resize shows in the very next picture.
            SDL_GetRendererOutputSize(renderer, &w, &h);
            Camera* cam = Camera::main();
            Color bg = cam ? cam->backgroundColor : Color{0.08f, 0.08f, 0.12f, 1};
            SDL_SetRenderDrawColor(renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
            SDL_RenderClear(renderer);
            // Without a main camera the picture is taken from the origin with a half height of 5
            // units, on a dark background.
            float ortho = cam ? cam->orthographicSize : 5.0f;
            Frame f{renderer, &textures, w, h, h / (2.0f * ortho), cam ? cam->transform()->position() : Vector3{}};
            DrawScene(f);
            // Has to come before the present, after which SDL no longer promises what the back
            // buffer holds.
            if (frames == options.screenshotFrame && !options.screenshotPath.empty()) SaveScreenshot(renderer, options.screenshotPath);
            SDL_RenderPresent(renderer);
        }
    }
    // The mixer lets go of the audio device while SDL is still up. Renderer, window and SDL then
    // go in the reverse order of their creation.
    Mixer::Get().SetDevice(nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return frames;
}

}  // namespace engine
