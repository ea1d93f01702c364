#pragma once
// DebugList: the list of debug commands; lives across scenes.
#include "frame/Singleton.h"

class DebugList : public Singleton<DebugList> {};
