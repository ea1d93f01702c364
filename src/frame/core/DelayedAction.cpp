/*
 * Suspends for the wait, then calls the function unless empty.
 */
#include "frame/core/DelayedAction.h"

engine::Routine DelayedAction::DelayCall(float time, std::function<void()> func) {
    co_yield engine::WaitForSeconds{time};
    if (func) func();
}
