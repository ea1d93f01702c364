#pragma once
// SongDiscAvatar: the disc pictures of the song cells, one per scene. A song id is matched to the
// picture of the first listed id it contains; the first picture stands in when none matches.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class SongDiscAvatar : public engine::Component {
public:
    static inline engine::Ref<SongDiscAvatar> ins;

    std::vector<std::string> listId;
    // Same order as listId.
    std::vector<std::shared_ptr<engine::Sprite>> listAvatar;

    void Awake() override { ins = this; }
    void OnDestroy() override {
        if (ins.get() == this) ins = nullptr;
    }
    // Empty when there is no picture at all.
    std::shared_ptr<engine::Sprite> getAvatar(const std::string& songId) const {
        for (std::size_t i = 0; i < listId.size() && i < listAvatar.size(); ++i)
            if (!listId[i].empty() && songId.find(listId[i]) != std::string::npos) return listAvatar[i];
        return listAvatar.empty() ? nullptr : listAvatar.front();
    }
};
