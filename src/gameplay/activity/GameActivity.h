#pragma once
// The activities that the play and the screens hand to the progress systems through
// GameActivityCenter, and the handler interface those systems implement.
//
// An activity is made once with its payload and never changed. Its Id is a fresh GUID text
// ("0f8c2a4e-5b1d-4c3e-9a7f-1e2d3c4b5a69"): two pushes of the same activity object queue it
// once. A handler receives only the kinds its own class declares (see
// SupportedActivitiesAttribute::Declare): the kind is matched by its exact type name, so a
// kind derived from a declared one, or a handler class derived from a declaring one, is not
// matched unless declared too.
#include <memory>
#include <string>

#include "frame/core/SupportedActivitiesAttribute.h"
#include "gameplay/screens/PlayResult.h"
#include "gameplay/activity/ActionEvent.h"

// What an activity hands to the achievement filters: the filters recognise the data they need
// by the context's type.
class IActivityContext {
public:
    virtual ~IActivityContext() = default;
};

// The record of a finished play, won or lost.
class MatchRecordContext : public IActivityContext {
public:
    explicit MatchRecordContext(std::shared_ptr<const PlayResult> record) : record_(std::move(record)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }

private:
    std::shared_ptr<const PlayResult> record_;
};

// The running record of a challenge play.
class ChallengeProgressContext : public IActivityContext {
public:
    explicit ChallengeProgressContext(std::shared_ptr<const PlayResult> record) : record_(std::move(record)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    // Around a new, empty record: what the live challenge view shows before any progress.
    static std::shared_ptr<ChallengeProgressContext> CreateEmpty() {
        return std::make_shared<ChallengeProgressContext>(std::make_shared<PlayResult>());
    }

private:
    std::shared_ptr<const PlayResult> record_;
};

class IChallengeCondition;
class IGameActivity;

// The running record of a challenge play and the challenge it broke.
class ChallengeBrokenContext : public IActivityContext {
public:
    ChallengeBrokenContext(std::shared_ptr<const PlayResult> record, std::shared_ptr<const IChallengeCondition> challenge)
        : record_(std::move(record)), challenge_(std::move(challenge)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    const std::shared_ptr<const IChallengeCondition>& Challenge() const { return challenge_; }

private:
    std::shared_ptr<const PlayResult> record_;
    std::shared_ptr<const IChallengeCondition> challenge_;
};

// A stage action event.
class ActionEventContext : public IActivityContext {
public:
    explicit ActionEventContext(std::shared_ptr<const ActionEvent> event) : event_(std::move(event)) {}
    const std::shared_ptr<const ActionEvent>& Event() const { return event_; }

private:
    std::shared_ptr<const ActionEvent> event_;
};

class IGameActivity {
public:
    virtual ~IGameActivity() = default;
    virtual const std::string& Id() const = 0;
    // A new context around the activity's payload at every read.
    virtual std::shared_ptr<IActivityContext> Context() const = 0;
    // True: the queue lets the activity go at its first dispatch even when no handler takes it.
    virtual bool DropWhenUnhandled() const = 0;
};

class GameActivity : public IGameActivity {
public:
    GameActivity();
    const std::string& Id() const override { return id_; }
    bool DropWhenUnhandled() const override { return false; }

    // 32 lowercase hexadecimal digits in groups of 8-4-4-4-12 joined by hyphens (version 4).
    static std::string NewGuid();

private:
    std::string id_;
};

// A stage animation fired an action event during play.
class ActionEventActivity : public GameActivity {
public:
    explicit ActionEventActivity(std::shared_ptr<const ActionEvent> event) : event_(std::move(event)) {}
    const std::shared_ptr<const ActionEvent>& Event() const { return event_; }
    std::shared_ptr<IActivityContext> Context() const override { return std::make_shared<ActionEventContext>(event_); }

private:
    std::shared_ptr<const ActionEvent> event_;
};

// The running record of a challenge play, after a judged touch, a miss or a score change.
class ChallengeProgressActivity : public GameActivity {
public:
    explicit ChallengeProgressActivity(std::shared_ptr<const PlayResult> record) : record_(std::move(record)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    std::shared_ptr<IActivityContext> Context() const override {
        return std::make_shared<ChallengeProgressContext>(record_);
    }

private:
    std::shared_ptr<const PlayResult> record_;
};

// The rule set of a challenge, as the broken-challenge activity carries it. The challenge
// classes derive from it.
class IChallengeCondition {
public:
    virtual ~IChallengeCondition() = default;
    // The challenge can no longer be passed in the play that produced this running record.
    virtual bool IsBroken(const PlayResult& /*running*/) const { return false; }
    // The challenge is passed by this activity.
    virtual bool IsMatch(const std::shared_ptr<IGameActivity>& /*activity*/) const { return false; }
};

// The playing challenge is broken by the running record.
class ChallengeBrokenActivity : public GameActivity {
public:
    ChallengeBrokenActivity(std::shared_ptr<const IChallengeCondition> challenge, std::shared_ptr<const PlayResult> record)
        : challenge_(std::move(challenge)), record_(std::move(record)) {}
    const std::shared_ptr<const IChallengeCondition>& Challenge() const { return challenge_; }
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    std::shared_ptr<IActivityContext> Context() const override {
        return std::make_shared<ChallengeBrokenContext>(record_, challenge_);
    }

private:
    std::shared_ptr<const IChallengeCondition> challenge_;
    std::shared_ptr<const PlayResult> record_;
};

// A play was won (the song was played to its end).
class FinishedSongActivity : public GameActivity {
public:
    explicit FinishedSongActivity(std::shared_ptr<const PlayResult> record) : record_(std::move(record)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    std::shared_ptr<IActivityContext> Context() const override { return std::make_shared<MatchRecordContext>(record_); }

private:
    std::shared_ptr<const PlayResult> record_;
};

// A play was lost. Nobody waits for a lost play that no live handler takes: it is dropped at
// the first dispatch in which any handler is registered.
class LostGameActivity : public GameActivity {
public:
    explicit LostGameActivity(std::shared_ptr<const PlayResult> record) : record_(std::move(record)) {}
    const std::shared_ptr<const PlayResult>& Record() const { return record_; }
    std::shared_ptr<IActivityContext> Context() const override { return std::make_shared<MatchRecordContext>(record_); }
    bool DropWhenUnhandled() const override { return true; }

private:
    std::shared_ptr<const PlayResult> record_;
};

// A progress system that takes activities. Each instance has its own GUID text as Id.
class IActivityHandler {
public:
    virtual ~IActivityHandler() = default;
    virtual const std::string& Id() const = 0;
    virtual void Handle(const std::shared_ptr<IGameActivity>& activity) = 0;
};

// Base of the handlers: an Id of its own.
class ActivityHandler : public IActivityHandler {
public:
    ActivityHandler() : id_(GameActivity::NewGuid()) {}
    const std::string& Id() const override { return id_; }

private:
    std::string id_;
};
