#pragma once
// NoticeNewVersionController: offers the newer version of a song's week before the song is
// played. The weeks with a newer version are the comma-separated NEW_VERSION_WEEK_IDS (exact,
// case-sensitive entries; an empty setting is one empty entry, which a song with an empty week
// id matches).
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Song;

class NoticeNewVersionController : public engine::Component {
public:
    static constexpr const char* Title = "New Version";
    static constexpr const char* YesTextId = "text_3012";
    static constexpr const char* YesText = "Yes";
    static constexpr const char* NoTextId = "text_3013";
    static constexpr const char* NoText = "No";
    static constexpr const char* HighlightOpen = "<color=#FF8000>";
    static constexpr const char* HighlightClose = "</color>";

    // Set when the component is created.
    static inline engine::Ref<NoticeNewVersionController> ins;

    void Awake() override;

    static bool HasNewVersionOfSong(const Song& song);
    static bool HasNewVersionOfWeek(const std::string& weekId);
    // With a song of such a week: the common dialog "New Version" asks; its first button opens
    // newGameUrl (the dialog stays), its second hides the dialog and runs callback. Otherwise
    // callback runs at once.
    void CheckAndShowNewGameVersionPopup(const std::shared_ptr<Song>& song, const std::string& newGameUrl,
                                         std::function<void()> callback);
    // NEW_VERSION_MESSAGE with the song's name and singer put in, highlighted.
    static std::string Message(const Song& song);
};
