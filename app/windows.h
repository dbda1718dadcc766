#pragma once

// Tells the window owner how to make each of the program's windows.
void RegisterWindows();
