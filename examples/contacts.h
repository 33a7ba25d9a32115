// An address book on the whole terminal: the menu bar on the first row, the
// contacts filling every row but the last, a status line with the count and
// the time of day at the bottom; Ins adds a contact, Enter edits the chosen
// one, Del deletes it after asking, and every change is saved at once.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <tui/screen/display.h>

#include "contacts_book.h"

namespace contacts {

// The file it keeps when none is named.
inline constexpr const char* DEFAULT_FILE = "contacts.tsv";
// Below this size the size notice shows.
inline constexpr int MINIMUM_COLUMNS = 40;
inline constexpr int MINIMUM_ROWS = 10;

// A book read from its file, ready to show.
struct Opened {
    std::string path;
    std::vector<Contact> book;
};

// The book a command line names ([FILE]), or the status to end with after
// saying why on `errors`: 2 for a file with a line that is not a contact
// ("contacts: FILE:N: not a contact") or a wrong command line, 1 for a file
// that cannot be read. The file is not touched either way.
std::variant<Opened, int> open(const std::vector<std::string>& arguments, std::ostream& errors);

// The time of day as the status line shows it, "HH:MM:SS".
using TimeOfDay = std::function<std::string()>;
std::string localTimeOfDay();

// Runs the book on a display until Esc or File > Quit: status 0.
int run(tui::screen::Display& display, Opened opened, TimeOfDay timeOfDay = localTimeOfDay);

// open() and run() in one: the whole program.
int main(tui::screen::Display& display, const std::vector<std::string>& arguments,
         std::ostream& errors, TimeOfDay timeOfDay = localTimeOfDay);

}  // namespace contacts
