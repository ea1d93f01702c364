#pragma once
// The stages of the loading-scene transition, in the order they are passed.
enum class LoadingState {
    LOADING_STARTUP,
    LOADING_ASSETBUNDLES,
    LOADING_DISCRETE,
    LOADING_ASSETS,
    LOADING_COMPLETE,
    LOADING_ERROR,
};
