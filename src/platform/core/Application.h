#pragma once
// Asking the application to end: the front-end (the window's loop) checks the request once a
// frame and quits the way closing the window does, saving first.
namespace engine::application {

void RequestQuit();
bool QuitRequested();
// Forgets the request (tests, a new run in the same process).
void ClearQuitRequest();

// Real seconds since the program began running its own code (its static initialisation,
// just before main; the system's loading of the program and its libraries comes before).
double SecondsSinceStart();

}  // namespace engine::application
