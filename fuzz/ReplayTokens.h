#pragma once

#include <string>
#include <vector>

// The pieces a fuzz target's replay (ReplayMain.cpp) makes its random texts of; each target
// gives its own.
std::vector<std::string> ReplayTokens();
