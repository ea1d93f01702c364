/*
 * Registers the component type during static initialisation, so that prefab data can name it.
 */
#include "services/VideoSiteEvents.h"

#include "engine/scene/Prefab.h"

namespace {
const bool registered = [] {
    engine::ComponentRegistry::Register<VideoSiteEvents>("VideoSiteEvents");
    return true;
}();
}  // namespace

VideoSiteEvents::VideoSiteEvents() { (void)registered; }
