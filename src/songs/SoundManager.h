#pragma once
// SoundManager: plays sound clips; one instance across scenes.
#include "frame/core/SingletonComponent.h"

class SoundManager : public SingletonComponent<SoundManager> {};
