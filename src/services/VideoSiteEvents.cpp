#include "services/VideoSiteEvents.h"

#include "engine/Prefab.h"

namespace {
const bool registered = [] {
    engine::ComponentRegistry::Register<VideoSiteEvents>("VideoSiteEvents");
    return true;
}();
}  // namespace

VideoSiteEvents::VideoSiteEvents() { (void)registered; }
