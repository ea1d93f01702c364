#pragma once
// The development tools as templates hold them: the content checks of characters and maps,
// the test stage holder, the keyboard character tester and the in-game debug panel, with their
// fields and the operations their buttons call. Part of the gameplay registrations.
void RegisterDevToolTypes();
// Forgets the test stage holder.
void ResetDevTools();
