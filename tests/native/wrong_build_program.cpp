// A program that uses a message box of whichever build it is compiled for.
// The wrong-build test compiles it for the mazewalk build and links it with the
// demo build's library, which must fail.
#include <tui/message_box.h>

int main() {
    tui::MessageBox box("Which build?", "OK");
    return 0;
}
