#pragma once
// ChallengeGameLiveUpdate: the label of a challenge play that shows how the playing
// challenge's conditions stand. At its start it joins GameActivityCenter and shows the
// progress text of an empty play record; each progress report of the play shows the text for
// the report's record. It leaves the queue when destroyed.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "gameplay/activity/GameActivity.h"

class ChallengeGameLiveUpdate : public engine::Component, public IActivityHandler {
public:
    std::string handlerId;
    engine::Ref<engine::Text> txtChallengeGameInformation;

    ChallengeGameLiveUpdate();
    const std::string& Id() const override { return handlerId; }
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;
    void Start() override;
    void OnDestroy() override;
    void Dispose();

    // The playing achievement's progress text for the record; empty without a playing
    // challenge.
    static std::string ProgressText(const PlayResult& record);

private:
    void ShowText(const PlayResult& record);
    bool registered_ = false;
};
