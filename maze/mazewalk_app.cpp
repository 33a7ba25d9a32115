#include "mazewalk_app.h"

#include <array>
#include <cstddef>

#include <tui/console.h>
#include <tui/menu.h>
#include <tui/menu_bar.h>
#include <tui/painting.h>
#include <tui/pull_down_menu.h>

#include "editing_commands.h"
#include "maze_file.h"
#include "maze_grid.h"
#include "options_about.h"
#include "search_commands.h"

namespace mazewalk {
namespace {

using tui::DEFAULT;
using tui::MenuItem;

// The ten commands, in the order of their table.
enum CommandIndex : std::size_t {
    START_SEARCH,
    DEFINE_MARGINS,
    CLEAR,
    SEARCHING_SPEED,
    DEMO,
    ABOUT,
    DEFINE_WALLS,
    LOAD,
    SAVE,
    ANOTHER_WAY,
    COMMAND_COUNT
};

using CommandTable = std::array<tui::Command*, COMMAND_COUNT>;

// Created on the heap; each goes to the menu entry that runs it, which owns it.
CommandTable createCommands() {
    return {new tui::Command(startSearchCommand), new tui::Command(defineMarginsCommand),
            new tui::Command(clearCommand),       new tui::Command(searchingSpeedCommand),
            new tui::Command(demoCommand),        new tui::Command(aboutCommand),
            new tui::Command(defineWallsCommand), new tui::Command(loadCommand),
            new tui::Command(saveCommand),        new tui::Command(anotherWayCommand)};
}

// Entries are built from the innermost list outwards, each list from its last
// entry up, since every entry is constructed with the one that follows it.
MenuItem* createFileMenuItems(const CommandTable& commands) {
    MenuItem* save = new MenuItem("Save", commands[SAVE], nullptr);
    return new MenuItem("Load", commands[LOAD], save);
}

MenuItem* createOptionsMenuItems(const CommandTable& commands) {
    auto* fileMenu = new tui::PullDownMenu(createFileMenuItems(commands), 3, 13);
    MenuItem* file = new MenuItem("File funktions", fileMenu, nullptr);
    MenuItem* anotherWay = new MenuItem("Another way", commands[ANOTHER_WAY], file);
    return new MenuItem("Searching speed", commands[SEARCHING_SPEED], anotherWay);
}

MenuItem* createDesignMenuItems(const CommandTable& commands) {
    MenuItem* clear = new MenuItem("Clear the labirint", commands[CLEAR], nullptr);
    MenuItem* walls =
        new MenuItem("Define walls of current labirint", commands[DEFINE_WALLS], clear);
    MenuItem* margins =
        new MenuItem("Define margins of a new labirint", commands[DEFINE_MARGINS], walls);
    return new MenuItem("Start search", commands[START_SEARCH], margins);
}

MenuItem* createBarItems(const CommandTable& commands) {
    MenuItem* options = createOptionsMenuItems(commands);
    MenuItem* design = createDesignMenuItems(commands);
    MenuItem* about = new MenuItem("About", commands[ABOUT], nullptr);
    MenuItem* optionsEntry = new MenuItem("Options", new tui::PullDownMenu(options, 1, 10), about);
    MenuItem* designEntry =
        new MenuItem("Design", new tui::PullDownMenu(design, 1, 10), optionsEntry);
    return new MenuItem("Demo", commands[DEMO], designEntry);
}

}  // namespace

int run() {
    resetProgramState();
    tui::paintDesktop();
    {
        const CommandTable commands = createCommands();
        // Only as wide as its labels, with a drop shadow.
        tui::MenuBar bar(createBarItems(commands), 1, 1, DEFAULT, DEFAULT, DEFAULT, DEFAULT,
                         DEFAULT, DEFAULT, 0, 1);
        bar.execute();
        tui::clearScreen();
    }
    return 0;
}

}  // namespace mazewalk
