#include "menudemo.h"

#include <tui/console.h>
#include <tui/menu.h>
#include <tui/menu_bar.h>
#include <tui/painting.h>

namespace menudemo {
namespace {

using tui::DEFAULT;

// The entries have nothing to do: the program shows the bar, not commands.
void brax() {}
void unda() {}
void sorp() {}
void halvern() {}

// The entries do not own their actions in this build, so the commands live
// for the whole run.
tui::Command braxCommand(brax);
tui::Command undaCommand(unda);
tui::Command sorpCommand(sorp);
tui::Command halvernCommand(halvern);

// The list is built from its last entry, since each entry takes its successor.
tui::MenuItem* barEntries() {
    auto* entries = new tui::MenuItem("Halvern", &halvernCommand, nullptr);
    entries = new tui::MenuItem("Sorp", &sorpCommand, entries);
    entries = new tui::MenuItem("Unda", &undaCommand, entries);
    return new tui::MenuItem("Brax", &braxCommand, entries);
}

}  // namespace

int run() {
    tui::paintTiles(0);
    {
        // As wide as its labels, with a drop shadow; everything else default.
        tui::MenuBar bar(barEntries(), DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
                         DEFAULT, DEFAULT, 0, 1);
        bar.execute();
        tui::clearScreen();
    }
    return 0;
}

}  // namespace menudemo
