// numprompt: asks for a whole number between 1 and 19 in an input box and
// answers every other value with a message box, until it gets a good one.
#pragma once

namespace numprompt {

// Runs the program on the active console and returns its exit status (0).
int run();

}  // namespace numprompt
