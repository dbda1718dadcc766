#pragma once

class AppWindows;

// The windows the program hands its features.
AppWindows& TheProgramWindows();

// Tells the window owner how to make each of the program's windows.
void RegisterWindows();
