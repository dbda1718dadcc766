#pragma once

#include <functional>

// Ends the program at once: no window gets a chance to save. Tests replace the ending to
// observe it without leaving the test.
void EndProgram();
void SetProgramEndHandler(std::function<void()> handler);
