#pragma once
// SoundManager: plays sound clips; one instance across scenes.
#include "frame/SingletonComponent.h"

class SoundManager : public SingletonComponent<SoundManager> {};
