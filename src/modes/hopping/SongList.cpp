/*
 * Builds the song list on screen from packaged records. The list's Awake registers the record
 * loader before it loads the folder, then makes a row from the template for each record and hands
 * the record to the row's holder. The holder rereads the stored stars before it draws, so the
 * stored number decides which stars are lit.
 */
#include "modes/hopping/SongList.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

namespace Tarnwick {

void SongTarnwick::LoadStars() { stars = engine::PlayerPrefs::GetInt(name + "Stars", 0); }

void SongTarnwick::RegisterResourceType() {
    // The static initialiser runs once per process, so a second list waking does not register the
    // type again.
    static const bool registered = [] {
        engine::Resources::RegisterType<SongTarnwick>(
            {".songtarnwick"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<SongTarnwick> {
                std::ifstream in(file, std::ios::binary);
                const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                auto record = std::make_shared<SongTarnwick>();
                // "Songs/Abc" gives the name "Abc". The stars' key is built from this name, so a
                // renamed file starts again at 0 stars.
                const std::size_t slash = path.find_last_of('/');
                record->name = slash == std::string::npos ? path : path.substr(slash + 1);
                // With exceptions off, malformed text gives a discarded value, which is not an
                // object; the record then keeps its name, BPM 0 and no clip.
                const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
                if (!j.is_object()) {
                    engine::Debug::LogWarning("SongTarnwick: " + path + " is not a song record");
                    return record;
                }
                if (auto bpm = j.find("BPM"); bpm != j.end() && bpm->is_number_integer()) record->BPM = bpm->get<int>();
                if (auto song = j.find("song"); song != j.end() && song->is_string())
                    record->song = engine::Resources::TryLoad<engine::AudioClip>(song->get<std::string>());
                return record;
            });
        return true;
    }();
    (void)registered;
}

void SongHolder::SetSong(std::shared_ptr<SongTarnwick> value) {
    song = std::move(value);
    UpdateInfo();
}

void SongHolder::UpdateInfo() {
    if (!song) return;
    song->LoadStars();
    // With 2 stars, i = 0 and 1 are active and i = 2 inactive.
    for (int i = 0; i < 3; ++i)
        if (engine::Image* star = stars[static_cast<std::size_t>(i)].get())
            star->color = i < song->stars ? activeStars : inactiveStars;
    if (engine::Text* label = songName.get()) label->text = song->name;
}

void SongManager::Awake() {
    SongTarnwick::RegisterResourceType();
    engine::GameObject* templ = songHolderPrefab.get();
    if (!templ) return;
    for (const auto& record : engine::Resources::LoadAll<SongTarnwick>(SONG_FOLDER)) {
        engine::GameObject* row = engine::Instantiate(templ, contentHolder ? contentHolder.get() : transform());
        if (!row) continue;
        row->SetActive(true);
        if (SongHolder* holder = row->GetComponent<SongHolder>()) {
            holder->SetSong(record);
            rows.emplace_back(holder);
        }
    }
}

}  // namespace Tarnwick
