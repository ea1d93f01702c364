#pragma once
// A trigger for tests: counts how often it fires and, given a log, writes its object's name there.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "frame/core/DoTrigger.h"

namespace testsupport {

class CountingTrigger : public DoTrigger {
public:
    std::vector<std::string>* log = nullptr;
    int fired = 0;
    void Trigger() override {
        ++fired;
        if (log) log->push_back(gameObject()->name());
    }
};

}  // namespace testsupport
