#pragma once
// UIColliderDetectorManager: tests the registered UI collider detectors for overlaps once a
// fixed step; made on first use, it lives across scenes. A detector with triggers (A) fires
// once when a detector whose id it reacts to (B) starts to overlap it, strictly (touching
// edges do not count), and again only after the two have been apart for a step. Relations
// are one-way; a detector is never compared with itself.
#include <vector>

#include "engine/core/Object.h"
#include "frame/core/Singleton.h"

class UIColliderDetector;

class UIColliderDetectorManager : public Singleton<UIColliderDetectorManager> {
public:
    // The live instance, without making one.
    static UIColliderDetectorManager* Current() { return instance.get(); }

    std::vector<engine::Ref<UIColliderDetector>> detectors;

    void RegistorDetector(UIColliderDetector* detector);
    void UnRegistorDetector(UIColliderDetector* detector);
    // The overlap pass.
    void FixedUpdate() override;
};
