// CustomObjectCollectionManagerTool: draws one avatar picture per health bar of a health-bar
// collection, without a window (SDL's software renderer over a surface), as a 900 x 340 PNG:
//
//   build/dev/custom_object_collection_manager_tool [assets folder] [collection resource path]
//
// The folder defaults to "assets", the collection to "healthbars/HealthBarResourceCollection" (a JSON
// data asset of CustomObjectResource records). It makes <assets>/healthbars/items, /prefabs and
// /avatars when they are missing and writes <assets>/healthbars/avatars/<id>.png for each item
// whose template loads, logging "Start make avatar for object :: <id>" before and
// "Make avatar for <id> COMPLETED!" after each. The picture is the whole screen, which is set
// to the picture's size, with the bar at its own place on its canvas.
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/GameRegistration.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/SdlSceneRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/World.h"
#include "frame/ui/ShowAnimationTranform.h"
#include "gameplay/stage/HealthBar.h"
#include "gameplay/cosmetics/CustomObjectCollection.h"

namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 900, kHeight = 340;

// The surface's pixels (rows from the top, as the texture counts them) as PNG bytes.
std::string SurfacePng(SDL_Surface* surface) {
    engine::Texture2D picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < kWidth; ++x) {
            const std::uint8_t* p = row + static_cast<size_t>(x) * 4;
            picture.SetPixel(x, y, engine::Color32{p[0], p[1], p[2], p[3]});
        }
    }
    return picture.EncodeToPNG();
}

void Say(const std::string& line) {
    engine::Debug::Log(line);
    std::cout << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    const std::string assets = argc > 1 ? argv[1] : "assets";
    const std::string collectionPath = argc > 2 ? argv[2] : "healthbars/HealthBarResourceCollection";
    engine::Application::SetStreamingAssetsPath(assets);
    app::RegisterAll();

    const auto document = engine::Resources::TryLoad<engine::JsonAsset>(collectionPath);
    const auto collection = document ? HealthBarCollection::FromJson(document->json, collectionPath) : nullptr;
    if (!collection) {
        std::cerr << "No health-bar collection at " << assets << "/" << collectionPath << ".json\n";
        return 1;
    }
    std::error_code ec;
    for (const char* folder : {"/items", "/prefabs", "/avatars"}) fs::create_directories(assets + "/healthbars" + folder, ec);
    const std::string target = assets + "/healthbars/avatars/";

    engine::Screen::SetSize(kWidth, kHeight);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::cerr << "No software renderer: " << SDL_GetError() << "\n";
        return 1;
    }
    int failures = 0;
    {
        engine::SdlSceneRenderer scene(renderer);
        engine::GameObject* tool = engine::GameObject::Create("CustomObjectCollectionManagerTool");
        engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>()->orthographicSize = 5;
        for (const auto& item : collection->collection) {
            Say("Start make avatar for object :: " + item->Id());
            engine::Routine load = item->Load(tool->transform());
            std::shared_ptr<engine::Prefab> found;
            while (load.MoveNext())
                if (const auto* r = load.Current<LoadedObjectResult>(); r && r->Value) found = r->Value;
            engine::GameObject* copy = found ? engine::Instantiate(*found, tool->transform()) : nullptr;
            if (!copy) {
                ++failures;
                continue;
            }
            if (auto* show = copy->GetComponent<ShowAnimationTranform>()) engine::Object::DestroyImmediate(show);
            copy->transform()->setLocalScale({1, 1, 1});
            copy->transform()->setLocalPosition({0, 0, 0});
            copy->SetActive(true);
            if (auto* bar = copy->GetComponentInChildren<HealthBar>(true)) bar->Init();
            for (int frame = 0; frame < 30; ++frame) engine::World::Get().Step(1.0 / 60.0);
            scene.Draw();
            std::ofstream(target + item->Id() + ".png", std::ios::binary | std::ios::trunc) << SurfacePng(surface);
            Say("Make avatar for " + item->Id() + " COMPLETED!");
            engine::Object::DestroyImmediate(copy);
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return failures == 0 ? 0 : 2;
}
