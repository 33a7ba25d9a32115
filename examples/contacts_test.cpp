// The contacts example on the headless console: keys, clicks and resizes
// from a script, the book in a scratch directory, the screen looked at
// whenever the program waits for input.
#include "contacts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/screen/text.h>

namespace {

namespace fs = std::filesystem;
using tui::HeadlessConsole;
using tui::screen::Surface;

// chosenName finds the highlighted row by comparing a cell's whole style with this one, so a
// change to the list's highlight must be made here too, or it answers "" on every screen.
const tui::screen::Style CHOSEN{.foreground = tui::screen::Colour::Black,
                                .background = tui::screen::Colour::Cyan};

// Joins the cells' texts as UTF-8, so a position in the result is a byte offset. It equals the
// display column only while everything before it on the row is ASCII; columnOf makes the
// conversion for the rest.
std::string rowText(const Surface& surface, int row) {
    std::string text;
    for (const tui::screen::Cell& cell : surface.row(row))
        text += cell.text();
    return text;
}

// The text has to lie on one row: a phrase broken across two rows is not found.
bool shows(const Surface& surface, const std::string& text) {
    for (int row = 0; row < surface.size().height; ++row) {
        if (rowText(surface, row).find(text) != std::string::npos) return true;
    }
    return false;
}

// The display column at which a text starts on a row, or -1.
int columnOf(const Surface& surface, int row, const std::string& text) {
    // The search gives a byte offset, turned into columns by measuring what stands before it. With
    // 李雷 as the name, six bytes on four columns, the phone begins at byte 53 and at column 51.
    const std::string line = rowText(surface, row);
    const std::size_t at = line.find(text);
    if (at == std::string::npos) return -1;
    return tui::screen::displayWidth(line.substr(0, at));
}

// The name on the highlighted row of the list, or "" for none.
std::string chosenName(const Surface& surface) {
    // The first and the last row are the menu bar and the status line, so the search covers the
    // rows between them.
    for (int row = 1; row + 1 < surface.size().height; ++row) {
        if (!(surface.at({1, row}).style() == CHOSEN)) continue;
        std::string line = rowText(surface, row);
        // A name ends at the first pair of spaces after the leading one. For " Ann Lee   " the
        // pair is found at 8 and seven bytes are taken from 1, giving "Ann Lee"; the single space
        // inside does not end it.
        const std::size_t end = line.find("  ", 1);
        return line.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    return "";
}

// Builds a book whose names carry their own position: row i is "Contact 0000i", with the phone
// "555 i". The tests can so tell from a name which index is chosen, and the zero padding keeps the
// names equally long.
std::string numbered(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Contact %05d", i);
        text += std::string(name) + "\t555 " + std::to_string(i) + "\twork\n";
    }
    return text;
}

// A button's press plays for 750 ms before it acts: the next input comes
// after it.
void afterThePress(HeadlessConsole& console) {
    console.pause(1000);
}

// Gives each test a scratch directory of its own. The order in a test is: write the book, put the
// whole script into the console, call run, which returns when the program has ended, and then look
// at screens, errors, read() and entries().
class Contacts : public ::testing::Test {
  protected:
    // mkdtemp replaces the six X's in place, so it needs a writable string, and the directory's
    // name is taken from that string after the call.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "contacts-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        path = (directory / "book.tsv").string();
    }
    void TearDown() override { fs::remove_all(directory); }

    // Binary mode keeps "\r" and "\n" as given. The stream is a temporary, closed at the end of
    // the statement, so the file is complete before the program opens it.
    void write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // A file that cannot be opened reads as "", the same as an empty one; a test that must tell
    // them apart uses entries().
    std::string read() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The directory is listed in no particular order, so a comparison with more than one expected
    // name would have to sort first.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Runs the program on the console, the screen kept before every input
    // it reads; the time of day is noon plus the virtual clock.
    int run(HeadlessConsole& console, std::vector<std::string> arguments = {}) {
        // An empty list stands for the scratch book here, so a test of the program without
        // arguments has to call contacts::main itself.
        if (arguments.empty()) arguments = {path};
        // A resize counts as an input just as a key or a click does, and each typed character is
        // one of its own; the indices into screens in the tests below are counted that way.
        console.onKeyRead([&](std::size_t) { screens.push_back(console.presented()); });
        const auto noon = [&console] {
            // The cast drops the fraction of a second: after 2500 ms the count is 2 and the text
            // "12:00:02". The hour runs from 12 to 23 and then starts at 12 again, so 3661 seconds
            // give "13:01:01".
            const auto seconds =
                std::chrono::duration_cast<std::chrono::seconds>(console.now().time_since_epoch())
                    .count();
            char text[16];
            std::snprintf(text, sizeof text, "%02d:%02d:%02d",
                          static_cast<int>(12 + seconds / 3600 % 12),
                          static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
            return std::string(text);
        };
        std::ostringstream out;
        const int status = contacts::main(console, arguments, out, noon);
        errors = out.str();
        return status;
    }

    // Removed with all its contents in TearDown, so nothing a test leaves here reaches the next
    // one.
    fs::path directory;
    std::string path;
    // What the last run wrote to its error stream, replaced by each run.
    std::string errors;
    // screens[i] is what stood on the screen when input i, counted from 0, was read, so the effect
    // of that input is looked for in screens[i + 1]. The last element precedes the final input,
    // usually Esc; the screen left at the end is console.presented().
    std::vector<Surface> screens;
};

// --- The file ------------------------------------------------------------------

struct RefusedCase {
    // Becomes the last part of the test's name, where GoogleTest takes letters, digits and
    // underscores but no spaces.
    const char* name;
    const char* text;
    // The line the message must name, counted from 1.
    int line;
};

// Contacts is a test class already, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second ::testing::Test base.
class RefusedFile : public Contacts, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, IsNamedWithItsLineAndTheProgramDoesNotStart) {
    write(GetParam().text);
    ::chmod(path.c_str(), 0640);
    // The mode and the time are noted before the run, because a file written again with the same
    // bytes would pass the comparison of its text.
    struct stat before {};
    ::stat(path.c_str(), &before);
    HeadlessConsole console;
    // These keys would start a new contact if the program ran. They are there to be left unread,
    // which keysRead() confirms at the end.
    console.pressKeys("Ins a Enter");
    EXPECT_EQ(run(console), 2);
    EXPECT_EQ(errors,
              "contacts: " + path + ":" + std::to_string(GetParam().line) + ": not a contact\n");
    EXPECT_EQ(read(), GetParam().text) << "the file untouched";
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(console.surfacePresentCount(), 0u) << "nothing was shown";
    EXPECT_EQ(console.keysRead(), 0u);
}

// A bad second line after a good first one shows that lines are counted from 1 and that the bad
// one is named. In AnEmptyLine the good third line does not excuse the empty one before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedFile,
    ::testing::Values(RefusedCase{"TwoFields", "Ann\t1\thome\nBob\t2\n", 2},
                      RefusedCase{"FourFields", "Ann\t1\thome\tmore\n", 1},
                      RefusedCase{"AnUnknownKind", "Ann\t1\thome\nCy\t3\tfriend\n", 2},
                      RefusedCase{"InvalidUtf8", "Ann\t1\thome\nS\xf8ren\t2\twork\n", 2},
                      RefusedCase{"AControlCharacter", "Ann\x01\t1\thome\n", 1},
                      RefusedCase{"ACarriageReturn", "Ann\t1\thome\r\n", 1},
                      RefusedCase{"AnEmptyLine", "Ann\t1\thome\n\nBob\t2\twork\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, TheFileDefaultsToContactsTsvAndAMissingOneIsAnEmptyBookUntilTheFirstChange) {
    // The default name is relative, so the test moves into the scratch directory. The working
    // directory belongs to the whole process and has to be put back; the checks in between are
    // EXPECTs, since a failed ASSERT would return before that and leave later tests in a removed
    // directory.
    const fs::path before = fs::current_path();
    fs::current_path(directory);
    {
        HeadlessConsole console;
        console.pressKeys("Esc");
        EXPECT_EQ(contacts::main(console, {}, std::cerr), 0);
        EXPECT_TRUE(entries().empty()) << "not created without a change";
        EXPECT_TRUE(shows(console.presented(), "0 contacts"));
    }
    {
        // A second console and a second start: the first run left no file, and this one makes a
        // change, which creates it.
        HeadlessConsole console;
        console.pressKeys("Ins");
        console.typeText("Ann");
        console.pressKeys("Enter");
        afterThePress(console);
        console.pressKeys("Esc");
        EXPECT_EQ(contacts::main(console, {}, std::cerr), 0);
    }
    fs::current_path(before);
    EXPECT_EQ(entries(), (std::vector<std::string>{"contacts.tsv"}));
    std::ifstream in(directory / "contacts.tsv");
    // The phone was left empty but keeps its place: two tabs stand side by side, so the line still
    // has three fields.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Ann\t\thome\n");
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the new file is expected to have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status {};
    ::stat((directory / "contacts.tsv").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(Contacts, MoreThanOneFileIsRefused) {
    HeadlessConsole console;
    // The status is 2, the same as for a file that is refused.
    EXPECT_EQ(run(console, {"a.tsv", "b.tsv"}), 2);
    EXPECT_NE(errors.find("contacts: "), std::string::npos);
}

// --- The screen ----------------------------------------------------------------

TEST_F(Contacts, ShowsTheBarTheListAndTheStatusLineOnTheWholeScreen) {
    // Longer than the name column at this width, so that the row has to be cut.
    const std::string longName(70, 'L');
    write(
        "Ann Lee\t+1 555 0100\thome\n"
        "\xe6\x9d\x8e\xe9\x9b\xb7\t(0)20 7946\twork\n"  // 李雷
        "Zoe\xcc\x88 \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd\t\tmobile\n" +
        longName + "\t112\thome\n");
    HeadlessConsole console(tui::screen::Size{80, 25});
    // Two and a half seconds of the virtual clock, so the status line must have moved on from
    // 12:00:00 to 12:00:02 without any key.
    console.pause(2500);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    const Surface& screen = screens.back();
    EXPECT_EQ(rowText(screen, 0).substr(0, 12), " File  Help ");
    EXPECT_EQ(rowText(screen, 24).substr(0, 11), " 4 contacts");
    // The status line is ASCII, so byte 70 is column 70 and the time with its spaces fills the
    // last ten columns.
    EXPECT_EQ(rowText(screen, 24).substr(70), " 12:00:02 ") << "the time of day, every second";
    EXPECT_EQ(chosenName(screen), "Ann Lee") << "the first chosen at start";
    // The phone starts at one display column on every row, whatever the name.
    EXPECT_EQ(columnOf(screen, 1, "+1 555 0100"), 51);
    EXPECT_EQ(columnOf(screen, 2, "(0)20 7946"), 51);
    EXPECT_EQ(columnOf(screen, 4, "112"), 51);
    // This row has no phone and a name with a combining mark and a skin tone; the kind still has
    // to begin in its own column.
    EXPECT_EQ(columnOf(screen, 3, "mobile"), 73);
    EXPECT_EQ(columnOf(screen, 2, "\xe6\x9d\x8e\xe9\x9b\xb7"), 1) << "two columns each";
    EXPECT_TRUE(screen.at({1, 2}).isWide());
    // 47 letters and the ellipsis fill columns 1 to 48, which leaves two blank before the phone at
    // 51. The ellipsis is three bytes long, so the 50 taken here are bytes, not columns.
    EXPECT_EQ(rowText(screen, 4).substr(1, 50), std::string(47, 'L') + "\xe2\x80\xa6");
    EXPECT_EQ(rowText(screen, 5), std::string(80, ' '));
}

TEST_F(Contacts, OneContactIsCountedInTheSingular) {
    write("Ann\t1\thome\n");
    // The smallest size at which the list is shown, with the status line on row 9.
    HeadlessConsole console(tui::screen::Size{40, 10});
    console.pressKeys("Esc");
    run(console);
    EXPECT_EQ(rowText(console.presented(), 9).substr(0, 10), " 1 contact");
}

TEST_F(Contacts, BelowFortyByTenTheSizeNoticeShowsUntilTheTerminalGrows) {
    write("Ann\t1\thome\n");
    // Each of the first two sizes misses the minimum in one direction, 39 x 10 by a column and 40
    // x 9 by a row, so both limits are tried separately.
    HeadlessConsole console(tui::screen::Size{39, 10});
    console.pressKeys("Down");
    console.pause(10);
    console.resize(40, 9);
    console.pause(10);
    console.resize(40, 10);
    console.pause(10);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    // One screen for each of Down, the two resizes and Esc. The first size is looked at in
    // screens[1], the second in screens[2] and the third in screens[3].
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_TRUE(shows(screens[1], "40 x 10")) << "39 x 10";
    EXPECT_TRUE(shows(screens[2], "40 x 10")) << "40 x 9";
    EXPECT_TRUE(shows(screens[3], "1 contact"));
    EXPECT_FALSE(shows(screens[3], "40 x 10"));
}

TEST_F(Contacts, AtOneHundredFortyByFortyFiveTheListShowsFortyContactsOrMore) {
    // More contacts than there are rows, so the height of the screen alone limits how many are
    // seen. The status line is not counted with them, as its "contacts" has a small c.
    write(numbered(100));
    HeadlessConsole console(tui::screen::Size{140, 45});
    console.pressKeys("Esc");
    run(console);
    int shown = 0;
    for (int row = 0; row < 45; ++row)
        shown += rowText(console.presented(), row).find("Contact ") != std::string::npos ? 1 : 0;
    EXPECT_GE(shown, 40);
    EXPECT_EQ(rowText(console.presented(), 44).substr(0, 13), " 100 contacts");
}

// --- Keys ----------------------------------------------------------------------

struct MoveCase {
    const char* name;
    const char* keys;
    // The index in the book, from 0, which is also the number in the name that numbered() gives.
    int chosen;
};

class ChoiceMoves : public Contacts, public ::testing::WithParamInterface<MoveCase> {};

// The pause lets the last move be drawn before Esc is read, so screens.back() shows where the
// choice ended.
TEST_P(ChoiceMoves, ByTheKeysOfTheList) {
    write(numbered(30));
    HeadlessConsole console(tui::screen::Size{80, 25});
    console.pressKeys(GetParam().keys);
    console.pause(10);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    char name[32];
    std::snprintf(name, sizeof name, "Contact %05d", GetParam().chosen);
    EXPECT_EQ(chosenName(screens.back()), name);
}

// At 25 rows the list has 23 in view and a page moves by 22, so that one row stays in sight: PgDn
// goes from 0 to 22, a second one would reach 44 and stops at 29, and PgUp from 29 arrives at 7.
INSTANTIATE_TEST_SUITE_P(Keys, ChoiceMoves,
                         ::testing::Values(MoveCase{"Down", "Down Down", 2},
                                           MoveCase{"UpStopsAtTheTop", "Down Up Up", 0},
                                           MoveCase{"End", "End", 29},
                                           MoveCase{"HomeAfterEnd", "End Home", 0},
                                           MoveCase{"PgDnByTheRowsInView", "PgDn", 22},
                                           MoveCase{"PgDnStopsAtTheEnd", "PgDn PgDn", 29},
                                           MoveCase{"PgUp", "End PgUp", 7},
                                           MoveCase{"DownPastTheLastStays", "End Down", 29}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, F10OpensTheMenuBarAndItsEntriesDoWhatTheKeysDo) {
    write("Ann\t1\thome\n");
    HeadlessConsole console;
    // The inputs are F10, Enter, Enter and the letters of the name, so screens[2] has the File
    // menu open and screens[3] the dialog that its first entry brought up.
    console.pressKeys("F10 Enter");
    console.pause(10);
    console.pressKeys("Enter");  // File > New
    console.pause(10);
    console.typeText("Bo");
    console.pressKeys("Enter");
    afterThePress(console);
    // Leaves through the menu instead of Esc, so that Quit is tried as well.
    console.pressKeys("Alt+F q");
    EXPECT_EQ(run(console), 0);
    for (const char* entry : {"New", "Edit", "Delete", "Quit"}) {
        const int row = [&] {
            for (int r = 2; r < 10; ++r)
                if (columnOf(screens[2], r, entry) == 1) return r;
            return -1;
        }();
        ASSERT_GE(row, 0) << entry << " in the open File menu";
        // The shortcut must stand on the entry's own row, not just somewhere on the screen.
        const std::string shortcut = std::string(entry) == "New"      ? "Ins"
                                     : std::string(entry) == "Edit"   ? "Enter"
                                     : std::string(entry) == "Delete" ? "Del"
                                                                      : "Esc";
        EXPECT_NE(rowText(screens[2], row).find(shortcut), std::string::npos) << entry;
    }
    EXPECT_TRUE(shows(screens[3], "New contact"));
    EXPECT_EQ(read(), "Ann\t1\thome\nBo\t\thome\n");
}

// --- The dialog ----------------------------------------------------------------

// The dialog at 80 x 25: 40 x 10 centred at column 20, row 7.
constexpr int DIALOG_LEFT = 20;
// 25 rows less 10 leave 15, and half of that is rounded down to 7.
constexpr int DIALOG_TOP = 7;
constexpr int NAME_ROW = DIALOG_TOP + 2;
// The column of a field's first character; the Phone field is on the row below NAME_ROW and starts
// at the same column.
constexpr int FIELD_COLUMN = DIALOG_LEFT + 8;

TEST_F(Contacts, InsAddsAContactAtTheEndChosenAfterwardsAndSavedAtOnce) {
    write("Ann\t1\thome\nBob\t2\twork\n");
    ::chmod(path.c_str(), 0640);
    HeadlessConsole console;
    console.pressKeys("Ins");
    console.pause(10);
    console.typeText("Cy Young");
    console.pressKeys("Tab");
    console.typeText("+44 (0)20-7946 x1");  // the x is refused
    // From Phone, Tab goes to Kind, Down moves from Home to Work, and Enter means OK without a
    // walk to the button.
    console.pressKeys("Tab Down Enter");
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    const Surface& dialog = screens[1];
    // The title takes 13 columns with its spaces; (40 - 13) / 2 is 13, rounded down.
    EXPECT_EQ(columnOf(dialog, DIALOG_TOP, " New contact "), DIALOG_LEFT + 13) << "centred";
    EXPECT_EQ(columnOf(dialog, DIALOG_TOP + 5, "(\xe2\x80\xa2) Home"), DIALOG_LEFT + 2)
        << "Home for a new contact";
    // The cursor is hidden again once the dialog and its fields are gone.
    EXPECT_EQ(console.presentedCursor(), std::nullopt);
    EXPECT_EQ(read(), "Ann\t1\thome\nBob\t2\twork\nCy Young\t+44 (0)20-7946 1\twork\n");
    EXPECT_EQ(chosenName(screens.back()), "Cy Young");
    EXPECT_TRUE(shows(screens.back(), "3 contacts"));
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u) << "the mode kept";
    // Saving may not leave a second file next to the book.
    EXPECT_EQ(entries(), (std::vector<std::string>{"book.tsv"})) << "no other file left";
}

TEST_F(Contacts, TheFocusStartsOnNameAndWalksTheFiveInOrder) {
    write("Ann\t1\thome\n");
    HeadlessConsole console;
    std::vector<std::optional<tui::screen::Point>> cursors;
    // This test needs the cursor before each input, not the screen, so it sets its own callback
    // and calls contacts::main directly, with a clock that stands still.
    console.onKeyRead([&](std::size_t) { cursors.push_back(console.presentedCursor()); });
    console.pressKeys("Enter");
    console.pause(10);
    console.pressKeys("Tab");
    console.pause(10);
    console.pressKeys("Shift+Tab");
    console.pause(10);
    console.pressKeys("Esc Esc");
    const auto noon = [] { return std::string("12:00:00"); };
    EXPECT_EQ(contacts::main(console, {path}, std::cerr, noon), 0);
    ASSERT_GE(cursors.size(), 4u);
    // The field opens with the cursor behind its text: three columns in for "Ann", and one for the
    // phone "1" on the next row.
    EXPECT_EQ(cursors[1], (tui::screen::Point{FIELD_COLUMN + 3, NAME_ROW})) << "after \"Ann\"";
    EXPECT_EQ(cursors[2], (tui::screen::Point{FIELD_COLUMN + 1, NAME_ROW + 1})) << "on Phone";
    EXPECT_EQ(cursors[3], cursors[1]) << "back on Name";
}

struct EnterCase {
    const char* name;
    // Pressed after the "e" has been typed into Name, so whether the file says "Anne" or "Ann"
    // tells OK from Cancel.
    const char* keys;
    const char* file;
};

class EnterInTheDialog : public Contacts, public ::testing::WithParamInterface<EnterCase> {};

// The cursor starts at the end of the name, so the "e" makes "Anne". The pause covers the button's
// press; without it the last Esc could arrive while the dialog is still open.
TEST_P(EnterInTheDialog, MeansOkOnEveryPartButCancel) {
    write("Ann\t1\thome\n");
    HeadlessConsole console;
    console.pressKeys("Enter");
    console.typeText("e");
    console.pressKeys(GetParam().keys);
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    EXPECT_EQ(read(), GetParam().file);
}

// In OnKind two Downs go from Home past Work to Mobile. In OnCancel, Shift+Tab from Name, the
// first part, wraps round to Cancel, the last.
INSTANTIATE_TEST_SUITE_P(
    Parts, EnterInTheDialog,
    ::testing::Values(EnterCase{"OnName", "Enter", "Anne\t1\thome\n"},
                      EnterCase{"OnPhone", "Tab Enter", "Anne\t1\thome\n"},
                      EnterCase{"OnKind", "Tab Tab Down Down Enter", "Anne\t1\tmobile\n"},
                      EnterCase{"OnOk", "Tab Tab Tab Enter", "Anne\t1\thome\n"},
                      EnterCase{"OnCancel", "Shift+Tab Enter", "Ann\t1\thome\n"},
                      EnterCase{"Esc", "Esc", "Ann\t1\thome\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, OkWithABlankNameSaysSoAndAKeyTakesTheFocusBackToName) {
    write("Ann\t1\thome\n");
    HeadlessConsole console;
    console.pressKeys("Ins");
    console.typeText("  ");
    console.pressKeys("Tab Tab Tab Enter");
    afterThePress(console);
    console.pressKeys("x");  // closes the notice, types nothing
    afterThePress(console);
    console.typeText("Bo");
    console.pressKeys("Enter");
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    // Ins, two spaces, three Tabs and Enter are inputs 0 to 6; x is input 7, which finds the
    // notice open, and B is input 8, which finds it closed.
    ASSERT_GE(screens.size(), 9u);
    EXPECT_TRUE(shows(screens[7], "A contact needs a name"));
    EXPECT_FALSE(shows(screens[8], "A contact needs a name")) << "the x closed it";
    EXPECT_EQ(console.presentedCursor(), std::nullopt);
    // The two spaces typed before the notice are still in the field and are saved: a name of
    // spaces alone is refused, but leading ones are not trimmed. The x is not in the name.
    EXPECT_EQ(read(), "Ann\t1\thome\n  Bo\t\thome\n");
}

TEST_F(Contacts, TheNameTakesSixtyCharactersOfAnyScriptEditedByCluster) {
    write("Zoe\xcc\x88\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd\t1\thome\n");  // Zoë👍🏽, the ë
                                                                      // combining
    HeadlessConsole console;
    // The first Backspace takes the thumb with its skin tone, two code points, and the second the
    // e with its combining mark, which leaves "Zo".
    console.pressKeys("Enter End Backspace Backspace Enter");
    afterThePress(console);
    console.pressKeys("Ins");
    // Ten more than the field takes; the surplus is dropped and the first sixty are saved.
    console.typeText(std::string(70, 'n'));
    console.pressKeys("Enter");
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    EXPECT_EQ(read(), "Zo\t1\thome\n" + std::string(60, 'n') + "\t\thome\n");
}

// Typed as a terminal hands it over: the letters code page 437 has as keys,
// the others as text.
TEST_F(Contacts, TheNameTakesTypedCjkAndEmoji) {
    // A file of no bytes is an empty book, not a refused one.
    write("");
    HeadlessConsole console;
    console.pressKeys("Ins");
    console.typeUtf8("李雷 Søren 👍🏽");
    console.pressKeys("Enter");
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    EXPECT_EQ(read(), "李雷 Søren 👍🏽\t\thome\n");
    EXPECT_EQ(chosenName(screens.back()), "李雷 Søren 👍🏽");
}

// --- Delete ----------------------------------------------------------------------

TEST_F(Contacts, DelAsksWithYesAndNoWithNoFocused) {
    write("Ann\t1\thome\nBob\t2\twork\nCy\t3\tmobile\n");
    HeadlessConsole console;
    // Down chooses Bob. Answering No leaves both the book and the choice as they were, so the
    // second Del asks about Bob again.
    console.pressKeys("Down Del");
    console.pause(10);
    console.pressKeys("Enter");  // No
    afterThePress(console);
    console.pressKeys("Del Tab");
    console.pause(10);
    console.pressKeys("Enter");  // Yes
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    // Down, Del, Enter, Del, Tab, Enter and Esc: screens[2] is the question as it opens, and
    // screens[5] the second one after Tab.
    ASSERT_EQ(screens.size(), 7u);
    EXPECT_TRUE(shows(screens[2], "Delete Bob?"));
    const auto buttonRow = [](const Surface& screen) {
        for (int row = 0; row < 25; ++row)
            if (columnOf(screen, row, " Yes ") >= 0) return row;
        return -1;
    };
    const int row = buttonRow(screens[2]);
    ASSERT_GE(row, 0);
    // The match begins at the space before the label, so one is added to reach its first letter,
    // whose style is then examined.
    const int yes = columnOf(screens[2], row, " Yes ") + 1;
    const int no = columnOf(screens[2], row, " No ") + 1;
    EXPECT_LT(yes, no) << "Yes, then No";
    const auto focused = [](const Surface& screen, int column, int line) {
        // The focused button is told by its white letters.
        return screen.at({column, line}).style().foreground == tui::screen::Colour::White;
    };
    EXPECT_TRUE(focused(screens[2], no, row) && !focused(screens[2], yes, row)) << "No focused";
    EXPECT_TRUE(focused(screens[5], yes, row) && !focused(screens[5], no, row)) << "Tab: Yes";
    EXPECT_EQ(read(), "Ann\t1\thome\nCy\t3\tmobile\n");
    // The contact after the deleted one takes over the choice.
    EXPECT_EQ(chosenName(screens.back()), "Cy");
}

// --- The mouse -------------------------------------------------------------------

TEST_F(Contacts, AClickChoosesADoubleClickEditsAndTheWheelMoves) {
    write(numbered(10));
    HeadlessConsole console;
    // Contact 0 is on row 1 below the menu bar, so row 4 holds number 3 and row 6 number 5.
    console.click(5, 4);  // Contact 00003
    console.pause(10);
    console.wheelDown(5, 10);
    console.pause(10);
    console.click(5, 6);
    // The two clicks on the same row are 100 ms apart, close enough to count as a double click.
    console.pause(100);
    console.click(5, 6);  // a double click: edit Contact 00005
    console.pause(10);
    console.pressKeys("End");
    console.typeText("!");
    console.click(DIALOG_LEFT + 20, DIALOG_TOP + 6);  // OK
    afterThePress(console);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    // Click, wheel, click, click and End are inputs 0 to 4, so screens[1] follows the first click,
    // screens[2] the wheel, which moved the choice by one, and screens[4] the double click.
    EXPECT_EQ(chosenName(screens[1]), "Contact 00003");
    EXPECT_EQ(chosenName(screens[2]), "Contact 00004");
    EXPECT_TRUE(shows(screens[4], "Edit contact"));
    EXPECT_NE(read().find("Contact 00005!\t555 5\twork\n"), std::string::npos);
    EXPECT_EQ(chosenName(screens.back()), "Contact 00005!");
}

// --- Any size, any time -------------------------------------------------------------

TEST_F(Contacts, AResizeLaysOutTheListTheStatusLineAndTheOpenDialogAgain) {
    write(numbered(5));
    HeadlessConsole console(tui::screen::Size{80, 25});
    console.pressKeys("Ins");
    console.pause(10);
    // The size changes while the dialog is open, so the list beneath and the window above both
    // have to be laid out anew.
    console.resize(120, 40);
    console.pause(10);
    console.pressKeys("Esc");
    console.pause(10);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    const Surface& after = screens[2];
    ASSERT_EQ(after.size(), (tui::screen::Size{120, 40}));
    // The dialog keeps its 40 x 10, so its top left corner moves to row 15, column 40.
    EXPECT_EQ(columnOf(after, (40 - 10) / 2, "\xe2\x95\x94"), (120 - 40) / 2) << "centred again";
    EXPECT_TRUE(shows(after, "New contact"));
    EXPECT_EQ(rowText(after, 39).substr(0, 11), " 5 contacts");
    // The phone keeps its distance from the right edge: column 91 of 120, as it was 51 of 80.
    EXPECT_EQ(columnOf(after, 1, "555 0"), 120 - 32 + 3);
}

TEST_F(Contacts, TheClockTicksWhileADialogIsOpen) {
    write("Ann\t1\thome\n");
    HeadlessConsole console;
    console.pressKeys("Ins");
    // No input arrives during these three and a half seconds, so the time seen at the next key,
    // 12:00:03, was drawn by the clock alone.
    console.pause(3500);
    console.pressKeys("Esc");
    console.pause(10);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    EXPECT_TRUE(shows(screens[1], "New contact"));
    EXPECT_TRUE(shows(screens[1], "12:00:03"));
}

// --- A large book -------------------------------------------------------------------

TEST_F(Contacts, TenThousandContactsShowTheirFirstScreenAndAMoveChangesTwoRows) {
    write(numbered(10000));
    HeadlessConsole console;
    console.pause(10);
    console.pressKeys("Down");
    console.pause(10);
    console.pressKeys("Esc");
    EXPECT_EQ(run(console), 0);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(shows(screens[0], "10000 contacts"));
    EXPECT_EQ(chosenName(screens[0]), "Contact 00000");
    // Cells are compared with their styles, so the row that loses the highlight and the row that
    // gains it both count. The script lasts 20 ms, too short for the clock in the status line to
    // change a third.
    int changed = 0;
    for (int row = 0; row < 25; ++row) {
        const auto before = screens[0].row(row);
        const auto after = screens[1].row(row);
        changed += std::equal(before.begin(), before.end(), after.begin(), after.end()) ? 0 : 1;
    }
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(chosenName(screens[1]), "Contact 00001");
}

}  // namespace
