/*
 * The last holder to awake is Instance; destroying an older one leaves it.
 */
#include "gameplay/devtools/TestMap.h"

void TestMap::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void TestMap::OnDestroy() {
    if (Instance.get() == this) Instance = nullptr;
}
