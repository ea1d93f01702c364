#pragma once
// PianoSoundController: plays sound-font notes; one instance across scenes.
#include "frame/SingletonComponent.h"

class PianoSoundController : public SingletonComponent<PianoSoundController> {};
