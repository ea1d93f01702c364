/*
 * Turns the notes parsed by the base reader into the hop tiles the mode plays from. Both loaders
 * empty the old list, let the base read the chart, make one tile per note in boxesOriginal and
 * pass them to BuildList, which cuts, numbers, links and sorts them. Emptying the list lets go of
 * its nodes, so raw tile pointers from an earlier load must not be used afterwards.
 */
#include "modes/hopping/TarnwickLevelData.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "frame/core/DNBSettings.h"

namespace Tarnwick {

std::vector<std::shared_ptr<HopTileNode>> TarnwickLevelData::TilesFromNotesRead() const {
    std::vector<std::shared_ptr<HopTileNode>> tiles;
    tiles.reserve(boxesOriginal.size());
    int running = 0;
    for (const BoxBaseData& note : boxesOriginal) {
        // A negative id marks an event row, not a note: no tile, and no index step.
        if (note.note_id < 0) continue;
        auto tile = std::make_shared<HopTileNode>();
        // Provisional: BuildList numbers the tiles anew once long notes are cut.
        tile->index = running++;
        tile->time = note.start_time;
        tile->noteId = note.note_id;
        tile->length = note.length;
        tile->noteTag = note.note_tag;
        tile->isPlayerSide = note.mustHitSection;
        tiles.push_back(std::move(tile));
    }
    return tiles;
}

std::shared_ptr<LevelSong> TarnwickLevelData::LoadV2(const std::string& text) {
    listNotesData.clear();
    std::shared_ptr<LevelSong> record = LevelData::LoadV2(text);
    if (record) {
        Level& song = record->song;
        if (song.gfVersion.empty() && !song.gf.empty()) song.gfVersion = song.gf;
        // "My Song" becomes "my-song". The unsigned cast is needed because std::tolower is
        // undefined for negative char values, which bytes outside ASCII can be.
        for (char& c : song.song) {
            if (c == ' ') c = '-';
            else c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    auto tiles = TilesFromNotesRead();
    // The notes read, as the compact format's "num_note" counts them (event rows left out).
    numNote = static_cast<int>(tiles.size());
    std::stable_sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
    BuildList(std::move(tiles));
    return record;
}

void TarnwickLevelData::LoadV1(const std::string& text) {
    listNotesData.clear();
    // The base reader renames the compact keys only (values such as a tag "b1" stay as written).
    LevelData::LoadV1(text);
    BuildList(TilesFromNotesRead());
}

void TarnwickLevelData::BuildList(std::vector<std::shared_ptr<HopTileNode>> tiles) {
    const float step = DNBSettings::LONG_NOTE_STEP;
    std::vector<std::shared_ptr<HopTileNode>> split;
    split.reserve(tiles.size());
    for (auto& tile : tiles) {
        // Below two steps a cut would give at most one piece, so the tile stays whole. A length of
        // 0.5 gives floor(2.5) = 2 pieces, at the note's time and 0.2 s later; the last 0.1 s gets
        // none.
        if (tile->length >= 2.0f * step) {
            // Single precision on purpose: 1.0f / 0.2f is exactly 5.
            const int pieces = static_cast<int>(std::floor(tile->length / step));
            for (int k = 0; k < pieces; ++k) {
                auto piece = std::make_shared<HopTileNode>();
                piece->noteId = tile->noteId;
                piece->isPlayerSide = tile->isPlayerSide;
                // Each piece carries the length of the whole note, not of its 0.2 s share.
                piece->length = tile->length;
                piece->noteTag = tile->noteTag;
                piece->time = tile->time + step * static_cast<float>(k);
                piece->isLongContinuation = k > 0;
                piece->isLongEnd = k == pieces - 1;
                split.push_back(std::move(piece));
            }
        } else {
            split.push_back(std::move(tile));
        }
    }
    for (std::size_t i = 0; i < split.size(); ++i) {
        split[i]->index = static_cast<int>(i);
        split[i]->previous = i > 0 ? split[i - 1].get() : nullptr;
        split[i]->next = i + 1 < split.size() ? split[i + 1].get() : nullptr;
    }
    // Sorting after linking keeps a long note's pieces joined through previous and next even when
    // another tile falls between them. A 0.4 s note at 1.0 gives indexes 0 and 1; a note read next
    // at 1.1 gets index 2 but lands at position 1, so index is not a list position.
    std::stable_sort(split.begin(), split.end(), [](const auto& a, const auto& b) { return a->time < b->time; });
    listNotesData = std::move(split);
}

void TarnwickLevelData::SwapData() {
    for (auto& tile : listNotesData) tile->isPlayerSide = !tile->isPlayerSide;
}

HopTileNode* TarnwickLevelData::At(int position) const {
    if (position < 0 || position >= Size()) return nullptr;
    return listNotesData[static_cast<std::size_t>(position)].get();
}

}  // namespace Tarnwick
