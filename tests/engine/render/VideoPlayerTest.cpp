// The engine video player stand-in: preparing after a delay or never, errors, seeking, the end
// of the video, and its position on the fixed clock.
#include "engine/render/VideoPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The listeners turn the player's events into strings in one list, so a test can compare both
// which events came and their order.
class VideoPlayerTest : public testsupport::EngineTest {
protected:
    VideoPlayer* video = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        EngineTest::SetUp();
        video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
        video->playOnAwake = false;
        video->url = "file:///videos/stage.mp4";
        video->prepareCompleted.AddListener([this](VideoPlayer*) { events.push_back("prepared"); });
        video->started.AddListener([this](VideoPlayer*) { events.push_back("started"); });
        video->loopPointReached.AddListener([this](VideoPlayer*) { events.push_back("end"); });
        video->seekCompleted.AddListener([this](VideoPlayer*) { events.push_back("seeked"); });
        video->errorReceived.AddListener(
            [this](VideoPlayer*, const std::string& error) { events.push_back("error: " + error); });
    }
};

TEST_F(VideoPlayerTest, PlayPreparesAfterTheDelayThenRunsToTheEnd) {
    video->standIn.prepareDelay = 0.5f;
    video->standIn.length = 2.0;
    video->Play();
    EXPECT_FALSE(video->isPrepared());
    // 0.45 s is just short of the 0.5 s delay, and the next 0.1 s crosses it.
    RunFor(0.45);
    EXPECT_TRUE(events.empty());
    RunFor(0.1);
    ASSERT_EQ(events, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_TRUE(video->isPlaying());
    // The count covers the whole video, not the frames shown so far: 2 s at 30 frames a second.
    EXPECT_EQ(video->frameCount(), 60u);

    const double before = video->time();
    RunFor(1.0);
    EXPECT_NEAR(video->time() - before, 1.0, 1e-6) << "the position moves with the clock";
    // With the second before it and the moment after preparing, this passes the 2 s length. The
    // position then stays at the end.
    RunFor(1.1);
    EXPECT_EQ(events.back(), "end");
    EXPECT_FALSE(video->isPlaying());
    EXPECT_DOUBLE_EQ(video->time(), 2.0);
}

TEST_F(VideoPlayerTest, NeverPreparesWhenTheStandInSaysSo) {
    // A negative delay means that preparing never finishes, and no error is reported either.
    video->standIn.prepareDelay = -1;
    video->Play();
    RunFor(30.0);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(video->isPrepared());
    EXPECT_DOUBLE_EQ(video->time(), 0.0);
}

TEST_F(VideoPlayerTest, FailedPrepareReportsTheErrorAndDoesNotPlay) {
    video->standIn.error = "codec not supported";
    video->Play();
    Frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"error: codec not supported"}));
    EXPECT_FALSE(video->isPrepared());

    events.clear();
    video->standIn.error.clear();
    video->url.clear();
    video->Prepare();
    Frames(2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("error: ", 0), 0u);
}

TEST_F(VideoPlayerTest, SeekIsClampedAndReportedOnTheNextStep) {
    video->standIn.length = 20.0;
    video->Prepare();
    Frames(1);
    // Drops the "prepared" event so that the seek's own event stands alone.
    events.clear();

    video->setTime(50.0);
    EXPECT_DOUBLE_EQ(video->time(), 20.0);
    EXPECT_TRUE(events.empty()) << "seek completion never comes inside the call";
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"seeked"}));

    // A looping video starts over at its end.
    video->isLooping = true;
    // 19.5 s plus 1 s passes the 20 s end and wraps to 0.5 s; the tolerance is two steps of 1/60
    // s. The end is reported on a loop too, though playing goes on.
    video->setTime(19.5);
    video->Play();
    RunFor(1.0);
    EXPECT_TRUE(video->isPlaying());
    EXPECT_NEAR(video->time(), 0.5, 2.0 / 60);
    EXPECT_EQ(events.back(), "end");
}

}  // namespace
