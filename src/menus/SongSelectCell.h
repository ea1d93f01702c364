#pragma once
// SongSelectCell: a cell of the list that chooses the song whose music other songs use. It shows
// the song's opponent picture, its week and name, and a description of the choice.
// SongSelectCellView: the recycling-list cell that holds one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "menus/CharacterSelect.h"
#include "menus/CharacterSelectCell.h"

class Song;

class SongSelectCell : public CharacterSelectCell {
public:
    static constexpr const char* DEFAULT_SONG_ID = "default-song";
    static constexpr const char* DEFAULT_SONG_TEXT = "Use default song!";
    static constexpr const char* SONG_MUSIC_TEXT =
        "The music of song <color=#FF9800>{0}</color> will be used for any other songs!";

    engine::Ref<engine::Text> text;

    // Fills the cell for `song` and remembers the list.
    void SetInfo(CharacterSelect* owner, const std::shared_ptr<Song>& song);
    void Start() override {}
};

class SongSelectCellView : public engine::Component {
public:
    engine::Ref<SongSelectCell> songSelectCell;
    // Has the cell's list show the cell's state.
    void RefreshCellView();
};
