/*
 * Draws the loaded scenes through an SDL renderer. Draw clears the picture, runs one world pass
 * for each active camera in order of depth, orthographic or perspective, and then lays the UI over
 * the result once. Each pass collects its components, sorts them into drawing order and paints
 * them back to front, setting clip rectangles for masks and removing them afterwards. Text is set
 * into a picture of its own by RenderLabel, which DrawLabel keeps until something that shapes it
 * changes; labels not drawn in a frame are freed at its end.
 */
#include "engine/render/SdlSceneRenderer.h"

#include "engine/ui/RectMask2D.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/render/Fonts.h"
#include "engine/core/Log.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLayout.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/UI.h"
#include "engine/ui/UILayout.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Clamping comes first because tinted colours can leave the range 0 to 1; adding 0.5 rounds to the
// nearest step, so 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// A rectangle of the world as screen pixels (y down) seen through one camera.
SDL_FRect ToPixels(const Rect& world, float unitsToPixels, Vector3 cameraPos, int width, int height) {
    // On a 200 by 100 picture at 10 pixels a unit, with the camera at the origin, a 2 by 1
    // rectangle whose lower left corner is the origin lands at x 100, top 40, 20 by 10 pixels.
    const float x = width / 2.0f + (world.x - cameraPos.x) * unitsToPixels;
    const float top = height / 2.0f - (world.y + world.height - cameraPos.y) * unitsToPixels;
    return {x, top, world.width * unitsToPixels, world.height * unitsToPixels};
}

// Rounds the edges, not the size, so rectangles that share an edge still meet after rounding. From
// x 0.4 with width 1.2 the edges 0.4 and 1.6 become 0 and 2, a width of 2.
SDL_Rect Rounded(const SDL_FRect& r) {
    const int x0 = static_cast<int>(std::floor(r.x + 0.5f)), y0 = static_cast<int>(std::floor(r.y + 0.5f));
    const int x1 = static_cast<int>(std::floor(r.x + r.w + 0.5f)), y1 = static_cast<int>(std::floor(r.y + r.h + 0.5f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The modulation stays on the texture after the draw, and several components may show one texture,
// so it has to be set again before each copy.
void Tint(SDL_Texture* tex, Color c) {
    SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(tex, Byte(c.a));
}

void FillRect(SDL_Renderer* r, const SDL_FRect& dst, Color c) {
    SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    SDL_RenderFillRectF(r, &dst);
}

// A canvas switched off hides everything under it.
bool UnderDisabledCanvas(const Component* c) {
    // The walk begins at the component's own object and goes up to the root, so a disabled canvas
    // at any level is enough.
    for (const Transform* t = c->transform(); t; t = t->parent())
        if (const Canvas* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && !canvas->enabled()) return true;
    return false;
}

}  // namespace

// What a pass needs to know about the picture and the camera it looks through. Draw sets the size
// once a frame and the camera's values anew for each camera; the UI pass uses only the height.
struct SdlSceneRenderer::Target {
    int width = 0, height = 0;
    // Pixels for one world unit; this holds for orthographic cameras only, since in perspective
    // the scale depends on depth.
    float unitsToPixels = 1;
    Vector3 cameraPos{};
    // DrawWorld accepts null and then draws every layer; DrawPerspective needs a camera.
    const Camera* camera = nullptr;
};

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {
    // SDL's fills overwrite by default; with blending on, a translucent colour lets what is behind
    // it show.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The label pictures belong to this object and were made by the renderer, so it must be destroyed
// while that renderer still exists.
SdlSceneRenderer::~SdlSceneRenderer() {
    for (auto& [id, label] : labels_)
        if (label.texture) SDL_DestroyTexture(label.texture);
}

void SdlSceneRenderer::Draw() {
    // Labels drawn from here on are stamped with this number, which is how the clean-up at the end
    // tells them from stale ones.
    ++frame_;
    Target t;
    SDL_GetRendererOutputSize(renderer_, &t.width, &t.height);
    std::vector<Camera*> cameras;
    for (Camera* c : World::Get().FindObjectsOfType<Camera>())
        if (c->isActiveAndEnabled()) cameras.push_back(c);
    // Cameras of a higher depth draw over those of a lower one; the stable sort leaves cameras of
    // equal depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // Only the lowest camera's background is used, because clearing again for a later camera would
    // wipe out what is already drawn.
    const Color bg = cameras.empty() ? Color{0.08f, 0.08f, 0.12f, 1} : cameras.front()->backgroundColor;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
    SDL_RenderClear(renderer_);
    for (Camera* cam : cameras) {
        // The orthographic size is half the visible height: 720 pixels at size 5 give 72 pixels a
        // unit. The lower bound keeps a size of zero or less from dividing by zero or turning the
        // picture over.
        t.unitsToPixels = t.height / (2.0f * std::max(1e-4f, cam->orthographicSize));
        t.cameraPos = cam->transform()->position();
        t.camera = cam;
        if (cam->orthographic) DrawWorld(t);
        else DrawPerspective(t);
    }
    // Drawn once after all the cameras, so the UI lies over every one of them and appears even
    // when there is none.
    DrawUI(t);
    // Labels not drawn this frame belong to texts that are gone or hidden: free their pictures.
    for (auto it = labels_.begin(); it != labels_.end();) {
        if (it->second.lastFrame != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = labels_.erase(it);
        } else {
            ++it;
        }
    }
    textures_.Prune();
}

// Sprites and skeleton meshes share one sorted list, so that either kind can lie between two of
// the other.
void SdlSceneRenderer::DrawWorld(const Target& t) {
    struct Item {
        SpriteRenderer* renderer;
        // Breaks ties of layer and order. Paths compare element by element, and one that is the
        // beginning of another comes first.
        std::vector<int> path;
        // Set in place of `renderer` for a skeleton's mesh.
        SkeletonMeshRenderer* mesh = nullptr;
        const std::string& layer() const { return mesh ? mesh->sortingLayerName : renderer->sortingLayerName; }
        int order() const { return mesh ? mesh->sortingOrder : renderer->sortingOrder; }
    };
    std::vector<Item> items;
    for (SpriteRenderer* r : World::Get().FindObjectsOfType<SpriteRenderer>())
        if (r->isActiveAndEnabled() && (!t.camera || t.camera->DrawsLayer(r->gameObject()->layer)))
            items.push_back({r, Canvas::HierarchyPath(r->gameObject())});
    for (SkeletonMeshRenderer* m : World::Get().FindObjectsOfType<SkeletonMeshRenderer>())
        if (m->isActiveAndEnabled() && m->hasMesh() && (!t.camera || t.camera->DrawsLayer(m->gameObject()->layer)))
            items.push_back({nullptr, Canvas::HierarchyPath(m->gameObject()), m});
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // DrawsBefore is asked in both directions; when neither item precedes the other they count
        // as equal, and the hierarchy decides.
        if (SortingLayer::DrawsBefore(a.layer(), a.order(), b.layer(), b.order())) return true;
        if (SortingLayer::DrawsBefore(b.layer(), b.order(), a.layer(), a.order())) return false;
        return a.path < b.path;
    });
    // Gathered once for the whole pass; a mask without a sprite takes no part.
    std::vector<SpriteMask*> masks;
    for (SpriteMask* m : World::Get().FindObjectsOfType<SpriteMask>())
        if (m->isActiveAndEnabled() && m->sprite) masks.push_back(m);

    for (const Item& item : items) {
        if (item.mesh) {
            // A skeleton's mesh: its bounds in the skeleton's tint.
            FillRect(renderer_, ToPixels(item.mesh->bounds(), t.unitsToPixels, t.cameraPos, t.width, t.height),
                     item.mesh->skeleton()->GetColor());
            continue;
        }
        SpriteRenderer* r = item.renderer;
        const Transform* tr = r->transform();
        const Vector3 scale = tr->lossyScale();
        const Vector3 pos = tr->position();
        const Sprite* sprite = r->sprite.get();
        // A renderer without a sprite stands for a square of one unit with its pivot in the
        // middle, filled with its colour.
        const Vector2 size = sprite ? sprite->boundsSize() : Vector2{1, 1};
        const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
        // Sizes take the scale without its sign; a negative scale is turned into a flip on the
        // next line.
        const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
        // The two causes cancel out: flipX on an object whose x scale is negative shows the
        // picture unflipped.
        const bool flipX = r->flipX != (scale.x < 0), flipY = r->flipY != (scale.y < 0);
        // The pivot sits at the object's position; a flip mirrors the pivot too.
        const float px = flipX ? 1 - pivot.x : pivot.x, py = flipY ? 1 - pivot.y : pivot.y;
        // For a sprite 2 units wide at x 3 with a pivot of 0.25, the left edge is at 2.5; flipped,
        // the pivot becomes 0.75 and the left edge 1.5.
        const Rect world{pos.x - px * w, pos.y - py * h, w, h};
        const SDL_FRect dst = ToPixels(world, t.unitsToPixels, t.cameraPos, t.width, t.height);
        // Rotation about the pivot, in screen pixels (y down, so the angle turns the other way).
        const SDL_FPoint centre{px * dst.w, (1 - py) * dst.h};
        const double angle = -tr->eulerAngles().z;
        SDL_Texture* tex = nullptr;
        if (sprite && sprite->texture) {
            tex = textures_.Get(sprite->texture);
            if (!tex) continue;  // too large, or could not be made: logged by the cache
        }
        // May run several times for one sprite, each time under another clip rectangle, so it must
        // not change anything that the next run reads.
        auto draw = [&]() {
            if (tex) {
                Tint(tex, r->color);
                const SDL_Rect src{static_cast<int>(sprite->rect.x), static_cast<int>(sprite->rect.y),
                                   static_cast<int>(sprite->rect.width), static_cast<int>(sprite->rect.height)};
                const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
                SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &centre, static_cast<SDL_RendererFlip>(flip));
            } else {
                FillRect(renderer_, dst, r->color);
            }
        };
        if (r->maskInteraction == SpriteMaskInteraction::None) {
            draw();
            continue;
        }
        std::vector<SDL_Rect> clips;
        for (SpriteMask* m : masks)
            if (m->Affects(*r)) clips.push_back(Rounded(ToPixels(m->bounds(), t.unitsToPixels, t.cameraPos, t.width, t.height)));
        // With no mask affecting the sprite there is no rectangle to go through, and it stays
        // hidden.
        if (r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
            // Seen only inside the masks: once through each mask's rectangle.
            for (const SDL_Rect& clip : clips) {
                // A mask that rounds to no pixels shows nothing.
                if (clip.w <= 0 || clip.h <= 0) continue;
                SDL_RenderSetClipRect(renderer_, &clip);
                draw();
            }
        } else if (clips.empty()) {
            // No mask affects the sprite, so nothing is cut out of it.
            draw();
        } else {
            // Seen only outside the masks: through the four bands around the first one (where
            // several overlap, the first decides).
            const SDL_Rect& m = clips.front();
            // Above, below, left and right of the mask, without overlap, so a translucent sprite
            // is not blended twice. On a 100 by 80 picture a mask at (20, 30) of 40 by 10 leaves
            // bands of 100 by 30, 100 by 40, 20 by 10 and 40 by 10.
            const SDL_Rect bands[4] = {{0, 0, t.width, std::max(0, m.y)},
                                       {0, m.y + m.h, t.width, std::max(0, t.height - m.y - m.h)},
                                       {0, m.y, std::max(0, m.x), m.h},
                                       {m.x + m.w, m.y, std::max(0, t.width - m.x - m.w), m.h}};
            for (const SDL_Rect& band : bands) {
                if (band.w <= 0 || band.h <= 0) continue;
                SDL_RenderSetClipRect(renderer_, &band);
                draw();
            }
        }
        // Items without a mask set no clip of their own and count on finding the whole picture
        // open.
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    // Particles over the sprites, as small squares of their colour.
    for (ParticleSystem* ps : World::Get().FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || (t.camera && !t.camera->DrawsLayer(ps->gameObject()->layer))) continue;
        for (const Particle& p : ps->particles()) {
            const Rect world{p.position.x - p.size / 2, p.position.y - p.size / 2, p.size, p.size};
            FillRect(renderer_, ToPixels(world, t.unitsToPixels, t.cameraPos, t.width, t.height), p.color);
        }
    }
}

// Projects the four corners of each sprite and draws them as two triangles, so that turned and
// receding sprites take their proper outline.
void SdlSceneRenderer::DrawPerspective(const Target& t) {
    const Camera& cam = *t.camera;
    struct Item {
        SpriteRenderer* renderer;
        float depth;
        std::vector<int> path;
    };
    std::vector<Item> items;
    for (SpriteRenderer* r : World::Get().FindObjectsOfType<SpriteRenderer>()) {
        if (!r->isActiveAndEnabled() || !cam.DrawsLayer(r->gameObject()->layer)) continue;
        // One depth stands for the whole sprite, taken at its object's position; the corners are
        // tested on their own later.
        const float depth = cam.WorldToViewPoint(r->transform()->position()).z;
        if (depth <= cam.nearClipPlane) continue;
        items.push_back({r, depth, Canvas::HierarchyPath(r->gameObject())});
    }
    // By sorting layer and order first (a ground drawn first stays under what stands on it),
    // then far to near, then in hierarchy order.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (SortingLayer::DrawsBefore(*a.renderer, *b.renderer)) return true;
        if (SortingLayer::DrawsBefore(*b.renderer, *a.renderer)) return false;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.path < b.path;
    });
    const float screenW = static_cast<float>(t.width), screenH = static_cast<float>(t.height);
    // Screen pixels (y down) of a world point; false when it lies behind the near plane.
    auto project = [&](Vector3 world, SDL_FPoint& out) {
        // The division by v.z below relies on this near plane test having turned away points at or
        // behind the camera.
        const Vector3 v = cam.WorldToViewPoint(world);
        if (v.z <= cam.nearClipPlane) return false;
        const float tanHalf = std::tan(cam.fieldOfView * 0.5f * 3.14159265358979323846f / 180.0f);
        // Taken from the size of the picture being drawn, which is also what the pixels below are
        // scaled to.
        const float aspect = screenH > 0 ? screenW / screenH : 1.0f;
        const float nx = v.x / (v.z * tanHalf * aspect), ny = v.y / (v.z * tanHalf);
        // With a 90 degree field of view on a 200 by 100 picture, the view point (10, 5, 10) gives
        // nx and ny 0.5, so x is 150 and y, counted from the top, is 25.
        out = {(nx + 1) / 2 * screenW, screenH - (ny + 1) / 2 * screenH};
        return true;
    };
    for (const Item& item : items) {
        SpriteRenderer* r = item.renderer;
        const Transform* tr = r->transform();
        const Sprite* sprite = r->sprite.get();
        const Vector2 size = sprite ? sprite->boundsSize() : Vector2{1, 1};
        const Vector2 pivot = sprite ? sprite->pivot : Vector2{0.5f, 0.5f};
        // The corners are measured from the pivot, which is the object's origin: 2 units wide with
        // a pivot of 0.25 runs from -0.5 to 1.5.
        const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
        const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
        // Corners bottom left, bottom right, top right, top left, in the object's own plane.
        const Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
        SDL_Vertex v[4];
        bool visible = true;
        // Stops at the first corner that cannot be projected. The sprite is then left out whole,
        // and the positions not yet filled in are never read.
        for (int i = 0; i < 4 && visible; ++i) visible = project(tr->TransformPoint(corners[i]), v[i].position);
        if (!visible) continue;
        SDL_Texture* tex = nullptr;
        float u0 = 0, u1 = 1, w0 = 0, w1 = 1;
        if (sprite && sprite->texture) {
            tex = textures_.Get(sprite->texture);
            if (!tex) continue;
            int tw = 1, th = 1;
            // Geometry takes texture coordinates from 0 to 1, so the sprite's pixel rectangle is
            // divided by the texture's size.
            SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
            u0 = sprite->rect.x / static_cast<float>(tw);
            u1 = (sprite->rect.x + sprite->rect.width) / static_cast<float>(tw);
            // Texture rows run top down; the sprite's rect is given that way too.
            w0 = (sprite->rect.y + sprite->rect.height) / static_cast<float>(th);
            w1 = sprite->rect.y / static_cast<float>(th);
            // The sprite's colour travels in the vertices, so the texture itself is left neutral.
            Tint(tex, Color::white());
        }
        // Flips exchange texture coordinates and leave the corners where they are: the picture is
        // mirrored within the same outline.
        if (r->flipX) std::swap(u0, u1);
        if (r->flipY) std::swap(w0, w1);
        // In the same order as the corners: bottom left, bottom right, top right, top left.
        const SDL_FPoint uv[4] = {{u0, w0}, {u1, w0}, {u1, w1}, {u0, w1}};
        const SDL_Color c{Byte(r->color.r), Byte(r->color.g), Byte(r->color.b), Byte(r->color.a)};
        for (int i = 0; i < 4; ++i) {
            v[i].color = c;
            v[i].tex_coord = uv[i];
        }
        // Two triangles that share the diagonal from bottom left to top right.
        static const int indices[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
    }
    for (ParticleSystem* ps : World::Get().FindObjectsOfType<ParticleSystem>()) {
        if (!ps->isActiveAndEnabled() || !cam.DrawsLayer(ps->gameObject()->layer)) continue;
        for (const Particle& p : ps->particles()) {
            SDL_FPoint centre, edge;
            // A second point, one particle size along world x, is projected to find how large the
            // particle appears at its distance.
            if (!project(p.position, centre) || !project(p.position + Vector3{p.size, 0, 0}, edge)) continue;
            // At least one pixel, so a distant particle does not vanish.
            const float side = std::max(1.0f, std::fabs(edge.x - centre.x));
            FillRect(renderer_, {centre.x - side / 2, centre.y - side / 2, side, side}, p.color);
        }
    }
}

// Brings the graphics of all canvases into one list, sorted by canvas order and then by hierarchy,
// and draws each under the clip of its mask.
void SdlSceneRenderer::DrawUI(const Target& t) {
    struct Item {
        Component* component;
        int order;
        std::vector<int> path;
    };
    std::vector<Item> items;
    auto add = [&](Component* c) {
        // DrawUIItem uses the RectTransform without testing it, so components lacking one are kept
        // out here.
        if (!c->isActiveAndEnabled() || !c->GetComponent<RectTransform>() || UnderDisabledCanvas(c)) return;
        items.push_back({c, Canvas::SortingOrderOf(c->gameObject()), Canvas::HierarchyPath(c->gameObject())});
    };
    for (Graphic* g : World::Get().FindObjectsOfType<Graphic>()) add(g);
    // A selectable's colour block tints its target graphic by the selectable's state.
    std::unordered_map<const Graphic*, Color> tints;
    // When several selectables tint the same graphic, the last one found decides.
    for (Selectable* s : World::Get().FindObjectsOfType<Selectable>())
        if (s->isActiveAndEnabled())
            if (const Graphic* g = s->TintedGraphic()) tints[g] = s->StateTint();
    // Gives the graphic's own colour, multiplied channel by channel by the tint when there is one:
    // red 0.5 under a tint of 0.8 becomes 0.4.
    auto tinted = [&tints](const Graphic* g) {
        auto it = tints.find(g);
        if (it == tints.end()) return g->color;
        const Color& t = it->second;
        return Color{g->color.r * t.r, g->color.g * t.g, g->color.b * t.b, g->color.a * t.a};
    };
    // A slider is drawn by the images it is made of; one without any gets a plain track.
    for (Slider* s : World::Get().FindObjectsOfType<Slider>())
        if (!s->GetComponentInChildren<Graphic>()) add(s);
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.path < b.path;
    });
    for (const Item& item : items) {
        // Inside a mask only the part within it is drawn; wholly outside, nothing.
        Rect clip;
        // The clip rectangle is read only when ClipOf answers true.
        const bool clipped = RectMask2D::ClipOf(item.component, clip);
        if (clipped) {
            if (clip.width <= 0 || clip.height <= 0) continue;
            // UI rectangles count y upwards from the bottom and SDL downwards from the top, so the
            // clip's upper edge yMax becomes its y here.
            const SDL_Rect c{static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(t.height - clip.yMax())),
                             static_cast<int>(std::ceil(clip.width)), static_cast<int>(std::ceil(clip.height))};
            SDL_RenderSetClipRect(renderer_, &c);
        }
        DrawUIItem(t, item.component, tinted);
        // Otherwise the next item without a mask would still be cut by this one's.
        if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    }
}

void SdlSceneRenderer::DrawUIItem(const Target& t, Component* component,
                                  const std::function<Color(const Graphic*)>& tinted) {
    {
        auto* rt = component->GetComponent<RectTransform>();
        const Rect r = UILayout::ScreenRect(rt);
        // The same turn from y up to y down: the box's top edge is the picture's height less the
        // rectangle's upper edge.
        const SDL_FRect box{r.x, t.height - (r.y + r.height), r.width, r.height};
        if (auto* img = dynamic_cast<Image*>(component)) {
            const float fill = std::clamp(img->fillAmount, 0.0f, 1.0f);
            if (fill <= 0) return;
            const Sprite* sprite = img->sprite.get();
            SDL_FRect dst = box;
            if (img->preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0 && box.w > 0 &&
                box.h > 0) {
                const float aspect = sprite->rect.width / sprite->rect.height;
                // The box is wider than the sprite, so the height is kept and the width centred: a
                // square sprite in a 200 by 100 box is drawn 100 wide, moved 50 to the right.
                if (box.w / box.h > aspect) {
                    dst.w = box.h * aspect;
                    dst.x += (box.w - dst.w) / 2;
                } else {
                    // Here the box is too tall: the width is kept and the spare height shared
                    // above and below.
                    dst.h = box.w / aspect;
                    dst.y += (box.h - dst.h) / 2;
                }
            }
            // Filled from the left: the drawn part of the rectangle and of the sprite shrink together.
            dst.w *= fill;
            if (sprite && sprite->texture) {
                SDL_Texture* tex = textures_.Get(sprite->texture);
                if (!tex) return;
                Tint(tex, tinted(img));
                const SDL_FRect src{sprite->rect.x, sprite->rect.y, sprite->rect.width * fill, sprite->rect.height};
                // SDL takes whole source pixels. At least one column is kept, so a small fill
                // still has something to show: 10 pixels at 0.04 round to 0 and become 1.
                const SDL_Rect srcI{static_cast<int>(src.x), static_cast<int>(src.y),
                                    std::max(1, static_cast<int>(src.w + 0.5f)), static_cast<int>(src.h)};
                SDL_RenderCopyF(renderer_, tex, &srcI, &dst);
            } else {
                FillRect(renderer_, dst, tinted(img));
            }
        } else if (auto* raw = dynamic_cast<RawImage*>(component)) {
            // Unlike an Image, which falls back to a flat fill, a raw image without a texture
            // draws nothing.
            if (!raw->texture) return;
            if (SDL_Texture* tex = textures_.Get(raw->texture)) {
                Tint(tex, tinted(raw));
                SDL_RenderCopyF(renderer_, tex, nullptr, &box);
            }
        } else if (auto* text = dynamic_cast<Text*>(component)) {
            DrawLabel(t, text, box.x, box.y, box.w, box.h, UILayout::PixelsPerUnit(rt));
        } else if (auto* slider = dynamic_cast<Slider*>(component)) {
            const float span = slider->maxValue - slider->minValue;
            // With a range of 1 to 5 the value 3 gives 0.5; a range without extent would divide by
            // zero and shows an empty track.
            const float part = span != 0 ? std::clamp((slider->value() - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
            // The track takes the middle 30 percent of the height, with 35 percent free above and
            // below.
            const SDL_FRect track{box.x, box.y + box.h * 0.35f, box.w, box.h * 0.3f};
            FillRect(renderer_, track, Color{0.35f, 0.35f, 0.4f, 1});
            FillRect(renderer_, SDL_FRect{track.x, track.y, track.w * part, track.h}, Color::white());
        }
    }
}

void SdlSceneRenderer::DrawLabel(const Target& t, Text* text, float x, float y, float w, float h,
                                 float pixelsPerUnit) {
    (void)t;
    // Scaled to real pixels before rendering, so that the picture is copied at its own size and
    // stays sharp. The minimum is 1 because Fonts gives no font for a size of 0.
    const int size = std::max(1, static_cast<int>(text->fontSize * pixelsPerUnit + 0.5f));
    std::ostringstream key;
    // Holds what RenderLabel's result depends on, so a text property that changes the picture has
    // to be added here or the old picture stays. The position is left out, which lets a moving
    // label keep its picture. The separators stop neighbouring fields from running together into
    // the same key.
    key << text->text << '\x1f' << text->font << '\x1f' << size << '\x1f' << text->color.r << ',' << text->color.g
        << ',' << text->color.b << ',' << text->color.a << '\x1f' << w << 'x' << h << '\x1f'
        << static_cast<int>(text->alignment) << static_cast<int>(text->horizontalOverflow)
        << static_cast<int>(text->verticalOverflow) << text->supportRichText << '\x1f' << text->lineSpacing;
    // A first draw creates an empty entry, whose empty key cannot equal a built one, so the
    // picture is rendered then.
    Label& label = labels_[text->GetInstanceID()];
    label.lastFrame = frame_;
    if (label.key != key.str()) {
        // Stored before rendering, so a label that fails or has no text is not tried again each
        // frame but only once its key changes.
        label.key = key.str();
        if (label.texture) SDL_DestroyTexture(label.texture);
        label.texture = nullptr;
        RenderLabel(label, text, w, h, size);
    }
    if (!label.texture) return;
    const SDL_FRect dst{x + label.offsetX, y + label.offsetY, static_cast<float>(label.width),
                        static_cast<float>(label.height)};
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &dst);
}

// Sets the label's lines into one picture: each line in pieces of one colour, side by side,
// placed as the text's layout says; lines below a truncating rectangle are left out.
bool SdlSceneRenderer::RenderLabel(Label& label, Text* text, float w, float h, int size) {
    // The layout's lines and the colour runs both refer to this text, and their positions are byte
    // offsets into it.
    const std::string plain = text->PlainText();
    if (plain.empty()) return false;
    const bool wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
    // A width of 0 is passed for text that does not wrap.
    const TextLayoutResult layout = TextLayout::Layout(text->font, size, plain, wrap ? w : 0, text->lineSpacing);
    Fonts::Handle font = Fonts::ForText(text->font, size, plain);
    if (!font) return false;  // a missing font is logged once by Fonts; its text draws nothing
    const std::vector<Text::ColorRun> runs = text->ColorRuns();

    struct Piece {
        SDL_Surface* surface;
        float x, y;
    };
    std::vector<Piece> pieces;
    size_t cursor = 0;  // where the next line starts in the plain text
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Vector2 at = text->LineOrigin(layout, i, {w, h});
        // The first line is kept even when the rectangle is too low for it, and half a pixel is
        // allowed for rounding. In a height of 30 with lines of 16, a second line at y 16 would
        // end at 32 and is left out with all that follow.
        if (text->verticalOverflow == VerticalWrapMode::Truncate && at.y + layout.lineHeight > h + 0.5f && i > 0) break;
        const std::string& line = layout.lines[i].text;
        if (line.empty()) continue;
        // Searching from the cursor finds a repeated line at its own place: in "go", newline, "go"
        // the second search starts at 2 and finds 3, not 0.
        const size_t start = plain.find(line, cursor);
        if (start != std::string::npos) cursor = start + line.size();
        std::vector<std::pair<std::string, Color>> parts;
        if (start == std::string::npos) {
            // A line that cannot be found in the plain text has no known runs, so it is set whole
            // in the text's own colour.
            parts.emplace_back(line, text->color);
        } else {
            const size_t end = start + line.size();
            for (const Text::ColorRun& run : runs)
                if (run.end > start && run.start < end) {
                    // Only the overlap of run and line is taken: for a line at 5 to 12 and a run
                    // at 8 to 20 it is 8 to 12, which is 4 bytes from offset 3 of the line.
                    const size_t from = std::max(run.start, start), to = std::min(run.end, end);
                    parts.emplace_back(line.substr(from - start, to - from), run.color);
                }
        }
        float px = at.x;
        for (const auto& [part, c] : parts) {
            if (part.empty()) continue;
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, part.c_str(), SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)});
            if (s) pieces.push_back({s, px, at.y});
            // Advances even when the piece gave no surface, so that the pieces after it keep their
            // places.
            px += TextLayout::Width(font, part);
        }
    }
    if (pieces.empty()) return false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        // The first piece sets the box; starting from the zeros would stretch it to the label's
        // origin.
        if (i == 0) {
            minX = p.x, minY = p.y, maxX = p.x + p.surface->w, maxY = p.y + p.surface->h;
            continue;
        }
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x + p.surface->w), maxY = std::max(maxY, p.y + p.surface->h);
    }
    const int width = static_cast<int>(std::ceil(maxX - minX)), height = static_cast<int>(std::ceil(maxY - minY));
    // When the picture cannot be made, the code runs on to the end without a canvas, so that the
    // pieces' surfaces are still freed.
    bool ok = width > 0 && height > 0 && textures_.Fits(width, height, "a label");
    SDL_Surface* canvas = ok ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (canvas) {
        // Starts fully transparent, so the gaps between pieces show what lies behind the label.
        SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 0, 0, 0, 0));
        for (const Piece& p : pieces) {
            // Copied as they are: the pieces sit side by side, and blending onto the clear
            // picture would darken their soft edges.
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_NONE);
            // Places are relative to the box's corner, which can lie away from the label's origin
            // when the text is centred or runs over.
            SDL_Rect dst{static_cast<int>(std::lround(p.x - minX)), static_cast<int>(std::lround(p.y - minY)),
                         p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, canvas, &dst);
        }
        label.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
        if (label.texture) {
            SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
            // Puts the picture back where the box was cut out; whole pixels add no fractional
            // shift of their own, which would blur the letters.
            label.offsetX = std::round(minX);
            label.offsetY = std::round(minY);
            label.width = width;
            label.height = height;
            ++labelRenders_;
        }
        // The texture has its own copy of the pixels.
        SDL_FreeSurface(canvas);
    }
    for (Piece& p : pieces) SDL_FreeSurface(p.surface);
    return label.texture != nullptr;
}

}  // namespace engine
