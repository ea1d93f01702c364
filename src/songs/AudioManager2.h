#pragma once
// AudioManager2: background music and sound effects by clip name; one instance across scenes.
#include "frame/SingletonComponent.h"

class AudioManager2 : public SingletonComponent<AudioManager2> {};
