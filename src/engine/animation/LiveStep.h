#pragma once
// LiveStep: the step over the live tweens or sequences, shared by Tween::StepAll and
// Sequence::StepAll. The elements listed when the step starts are stepped in place: those
// created by callbacks during the step are appended (and wait for the next frame); none leaves
// the list before the outermost step ends, so an element stays alive though the list may grow
// and move. `depth` counts the steps under way; only when it is back at 0 are the elements for
// which `leaves` holds taken off the list.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::live_step {

template <class Ptr, class StepOne, class Leaves>
void StepListed(std::vector<Ptr>& live, int& depth, StepOne stepOne, Leaves leaves) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        const Depth under(depth);
        const std::size_t count = live.size();
        for (std::size_t i = 0; i < count; ++i) stepOne(*live[i]);
    }
    if (depth == 0) std::erase_if(live, leaves);
}

}  // namespace engine::live_step
