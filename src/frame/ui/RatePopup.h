#pragma once
// RatePopup: the "do you like the game" prompt that leads to the store page. RandomShow (for
// the screens that offer it) shows the first question on one call in three while "Rated" is
// not 1; the question chain goes like -> rate now or remind later, unlike -> "Ghét vãi" closes.
// Choosing to rate opens the store page and stores "Rated" = 1, after which RandomShow never
// shows it again. The texts are fixed, not translated.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "frame/ui/Popup.h"

class RatePopup : public Popup {
public:
    static constexpr const char* RATED_KEY = "Rated";
    static constexpr const char* RateLogLine = " Is rate ";
    static constexpr const char* enjoy = "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?";
    static constexpr const char* like = "Hãy bình luận trên trang ứng dụng giúp mình nhé?";
    static constexpr const char* dont_like = "Méo thích thì thôi :))";
    static constexpr const char* LikeQuestionYes = "Có chứ <3";
    static constexpr const char* LikeQuestionNo = "Ghét vãi";
    static constexpr const char* LikeYes = "Ngay và luôn";
    static constexpr const char* LikeNo = "Biến !!!";
    static constexpr const char* UnlikeYes = "Ok, sure";
    static constexpr const char* UnlikeNo = "No, thanks";
    // The scene in which "remind later" quits the app (on Android only).
    static constexpr const char* QuitSceneName = "main";

    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;

    // The popup base initialises, then the first question is prepared (not shown).
    void Start() override;

    void RandomShow();
    void ShowLikeQuestion();
    void ShowLike();
    void showUnlike();
    void RateNow();
    void RemindLater();
    void NotRate();

    static bool IsRated();

private:
    // Labels both buttons, writes the status and binds the buttons afresh.
    void Ask(const char* yesLabel, const char* noLabel, const char* text, void (RatePopup::*onYes)(),
             void (RatePopup::*onNo)());
};
