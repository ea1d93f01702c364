/*
 * Fills one cell of the music-choosing list with a song's picture, week, name and translated
 * description. SetInfo keeps the owning list in BGSelect, and RefreshCellView later goes through
 * it to have the cell's state updated.
 */
#include "menus/SongSelectCell.h"

#include "frame/text/TextTranslator.h"
#include "frame/ui/UIUtils.h"
#include "menus/SongUI.h"
#include "songs/Song.h"

namespace {

// A missing translator or an empty translation falls back to the given text.
std::string Translated(const std::string& content) {
    const TextTranslator* translator = TextTranslator::Instance();
    const std::string text = translator ? translator->GetCurrentLanguageTextByContentDefault(content) : std::string();
    return text.empty() ? content : text;
}

}  // namespace

void SongSelectCell::SetInfo(CharacterSelect* owner, const std::shared_ptr<Song>& song) {
    BGSelect = engine::Ref<CharacterSelect>(owner);
    if (!song) return;
    if (song->id == DEFAULT_SONG_ID) {
        characterDescription = Translated(DEFAULT_SONG_TEXT);
    } else {
        std::string format = Translated(SONG_MUSIC_TEXT);
        const std::string name = SongUI::PlainText(song->songName);
        // A translation without {0} is left whole. The name has passed PlainText, so a '<' in it
        // starts no tag while the colour tag of the format still works.
        if (const auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, name);
        characterDescription = format;
    }
    if (engine::Text* label = descriptionText.get()) label->text = characterDescription;
    if (engine::Image* picture = image.get()) {
        if (song->opCharacterIcon) picture->sprite = song->opCharacterIcon;
        UIUtils::FitImageHeightToSprite(picture);
    }
    if (engine::Text* label = text.get())
        label->text = "Week " + std::to_string(song->week) + "\n---------\n" + SongUI::PlainText(song->songName);
    characterModel = song->id;
}

void SongSelectCellView::RefreshCellView() {
    SongSelectCell* cell = songSelectCell.get();
    if (!cell) return;
    if (CharacterSelect* owner = cell->BGSelect.get()) owner->UpdateStateCell(cell);
}
