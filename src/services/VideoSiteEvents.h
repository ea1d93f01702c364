#pragma once
// VideoSiteEvents: the event set of the video-site player on the same object. Players of the
// game listen here for the streamed video becoming ready to start and for its load failing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"

class VideoSiteEvents : public engine::Component {
public:
    VideoSiteEvents();

    // The video is prepared and can start at once.
    engine::Event<> OnVideoReadyToStart;
    // The address could not be resolved or the video could not be prepared; with the reason.
    engine::Event<const std::string&> OnVideoLoadError;
};
