#include "hello.h"

#include <tui/console.h>
#include <tui/menu.h>
#include <tui/menu_bar.h>
#include <tui/message_box.h>
#include <tui/painting.h>
#include <tui/pull_down_menu.h>
#include <tui/window.h>

namespace hello {
namespace {

using tui::DEFAULT;

// A command is a plain function: it opens its dialog, runs it and returns.
void sayHello() {
    tui::MessageBox box("Hello, world!", "OK");
    box.run();  // shows the box, waits for any key, restores the screen
}

void showHelp() {
    tui::MessageBox box("Esc closes a menu, Esc on the bar ends", "OK");
    box.run();
}

// Entries are built from the last one up, each with its successor. In the
// mazewalk build (tui::tui) every entry owns its action, so commands and
// submenus are created with new and never deleted by the program.
tui::MenuItem* fileMenuEntries() {
    auto* help = new tui::MenuItem("Help", new tui::Command(showHelp), nullptr);
    return new tui::MenuItem("Say hello", new tui::Command(sayHello), help);
}

tui::MenuItem* barEntries() {
    // The pull-down menu opens under the bar, at column 1, row 3.
    auto* fileMenu = new tui::PullDownMenu(fileMenuEntries(), 1, 3);
    return new tui::MenuItem("File", fileMenu, nullptr);
}

}  // namespace

int run() {
    tui::paintDesktop();
    tui::hideCursor();

    // A window from column 20, row 8 to column 59, row 12: yellow text on
    // blue, filled with spaces, default frame, drop shadow on.
    using namespace tui::colour;
    tui::Window note(20, 8, 59, 12, Yellow, Blue, ' ', DEFAULT, DEFAULT, DEFAULT, 1);
    note.show();
    const tui::Rect& inside = note.inner();
    tui::writeAt("File > Say hello greets you.", inside.left + 1, inside.top + 1, Yellow, Blue);

    {
        // The bar owns its entries; everything but the position is default.
        tui::MenuBar bar(barEntries());
        bar.execute();  // show, run until Esc, hide
    }

    note.hide();
    tui::clearScreen();
    return 0;
}

}  // namespace hello
