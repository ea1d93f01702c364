#pragma once
// The gameplay folder's process-wide state, registered with the engine's reset path
// (engine::ProcessReset), so a program that links this folder and those below puts every such
// state back between runs in one process (the tests between cases). Harmless to call more than once.

void RegisterGameplayResets();
