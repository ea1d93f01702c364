#pragma once
// SongDataUnitTest: a self-check of a song catalogue, run at its start: every in-build song must
// have its stage template ("maps/" + id) and every song its chart ("Level/" + file id) inside
// the app. Each missing piece is logged as an error; "Hoan thanh unit test songData" ends it.
#include <memory>

#include "engine/core/Component.h"

class SongData;

class SongDataUnitTest : public engine::Component {
public:
    static constexpr const char* MissingMapLine = "Thieu map trong build ";
    static constexpr const char* MissingLevelLine = "Thieu level trong build ";
    static constexpr const char* DoneLine = "Hoan thanh unit test songData";

    std::shared_ptr<::SongData> songData;

    void Start() override;
    // The check itself (Start runs it).
    void Check() const;
};
