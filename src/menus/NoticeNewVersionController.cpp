/*
 * Stands between choosing a song and playing it: the caller passes the play step as a callback,
 * which runs at once or after the dialog's second button. The week id alone decides whether the
 * dialog appears, and Message fills the configured text for it. The first button does not run the
 * callback, so the song does not start from there.
 */
#include "menus/NoticeNewVersionController.h"

#include "engine/platform/Application.h"
#include "frame/ui/CommonPopup.h"
#include "frame/core/GameSettings.h"
#include "frame/text/TextTranslator.h"
#include "songs/Song.h"

namespace {

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    // An empty search text is found at every position, so the loop below would never end.
    if (what.empty()) return;
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // itself is not expanded again.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

void NoticeNewVersionController::Awake() { ins = this; }

bool NoticeNewVersionController::HasNewVersionOfWeek(const std::string& weekId) {
    const std::string& ids = GameSettings::NEW_VERSION_WEEK_IDS;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = ids.find(',', start);
        const std::string entry = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Whole entries are compared, so with "week1,week12" the id "week" matches nothing and
        // "week12" matches only the second entry.
        if (entry == weekId) return true;
        if (comma == std::string::npos) return false;
        start = comma + 1;
    }
}

bool NoticeNewVersionController::HasNewVersionOfSong(const Song& song) { return HasNewVersionOfWeek(song.weekId); }

std::string NoticeNewVersionController::Message(const Song& song) {
    std::string message = GameSettings::NEW_VERSION_MESSAGE;
    ReplaceAll(message, "{song_name}", std::string(HighlightOpen) + song.songName + HighlightClose);
    ReplaceAll(message, "{week_name}", std::string(HighlightOpen) + song.singer + HighlightClose);
    return message;
}

void NoticeNewVersionController::CheckAndShowNewGameVersionPopup(const std::shared_ptr<Song>& song,
                                                                 const std::string& newGameUrl,
                                                                 std::function<void()> callback) {
    CommonPopup* popup = CommonPopup::ins.get();
    // Without a song or a common dialog the question is skipped and play goes on.
    if (song && HasNewVersionOfSong(*song) && popup) {
        TextTranslator* translator = TextTranslator::Instance();
        const std::string yes = translator->GetCurrentLanguageText(YesTextId, YesText);
        const std::string no = translator->GetCurrentLanguageText(NoTextId, NoText);
        engine::Ref<CommonPopup> popupRef(popup);
        popup->Show(
            Title, Message(*song), yes, [newGameUrl] { engine::Application::OpenURL(newGameUrl); }, no,
            [popupRef, callback] {
                // The Ref covers a dialog destroyed in the meantime; the callback runs either way.
                if (CommonPopup* p = popupRef.get()) p->Hide();
                if (callback) callback();
            },
            false);
        // Keeps the callback from also running now, while the question is still open.
        return;
    }
    if (callback) callback();
}
