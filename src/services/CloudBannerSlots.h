#pragma once
// The built-in layouts of the cloud banner slots: a strip with the icon on the left, the text,
// previous and next buttons, over the banner's background picture; the full-screen slot is a
// dimmed screen with a large banner and a close button. Every slot stays hidden until a banner
// shows in it.
#include "engine/core/Math.h"

namespace engine {
class Transform;
}
class CloudAdsBannerController;

// The home screen's controller with its full-screen, home and forced-update slots.
CloudAdsBannerController* CreateHomeCloudBanners();
// A controller with the support slot only, under `parent` at `position`.
CloudAdsBannerController* CreateSupportCloudBanner(engine::Transform* parent, engine::Vector2 position);
