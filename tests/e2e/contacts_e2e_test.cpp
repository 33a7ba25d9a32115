// The contacts example as built against the installed package, in a real
// terminal emulator: the whole pane, keys and clicks, a resize, the file
// saved, the refused file, and the shell's screen back on every way out.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tmux_session.h"

namespace tui::e2e {
namespace {

namespace fs = std::filesystem;

// An unset variable comes back as an empty string, since building a std::string from a null
// pointer is undefined; SetUp tests for the empty case.
std::string contactsPath() {
    const char* path = std::getenv("CONTACTS_PATH");
    return path == nullptr ? std::string() : path;
}

// shellScreenBack searches for words of the first line, so the two have to change together.
const std::vector<std::string> SHELL_SCREEN = {"$ the shell's own screen", "$ contacts book.tsv"};

// GoogleTest builds a new fixture for each test, so each one works on a book in a temporary
// directory of its own.
class ContactsInPane : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(contactsPath().empty()) << "CONTACTS_PATH is not set";
        // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string;
        // afterwards it holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "contacts-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        book = (directory / "book.tsv").string();
    }
    void TearDown() override { fs::remove_all(directory); }

    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a program is started on it.
    void write(const std::string& text) { std::ofstream(book, std::ios::binary) << text; }
    // Stream buffer iterators skip no whitespace, so tabs and newlines are compared too; a file
    // that can't be opened reads as empty.
    std::string read() const {
        std::ifstream in(book, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Needs the book path that SetUp fills in. With the default 25 rows, the last row is number
    // 24.
    PaneRun run(int columns = 80, int rows = 25) const {
        return {.program = contactsPath(),
                .arguments = {book},
                .screenText = SHELL_SCREEN,
                .columns = columns,
                .rows = rows};
    }

    fs::path directory;
    std::string book;
};

// The whole pane, for a failure's message.
std::string picture(const Screen& screen) {
    std::string rows;
    for (int row = 0; row < screen.rows(); ++row)
        rows += screen.text(row) + "\n";
    return rows;
}

// The bottom row counts the contacts, and "contact" matches both "1 contact" and "2 contacts".
// Taking the row from the screen's height makes this work at any pane size.
bool showsBook(const Screen& screen) {
    return screen.text(screen.rows() - 1).find("contact") != std::string::npos;
}

bool shellScreenBack(const Screen& screen) {
    return screen.contains("the shell's own screen");
}

TEST_F(ContactsInPane, AddsAContactByTheKeysSavesItAndGivesTheShellItsScreenBack) {
    write("Ann Lee\t+1 555 0100\thome\n");
    ProgramInPane pane(run());
    ASSERT_TRUE(pane.waitForScreen(showsBook))
        << pane.stateFile("stderr") << picture(pane.screen());
    // Both end columns are included: 0 to 11 are the 12 characters of the expected text.
    EXPECT_EQ(pane.screen().text(0, 0, 11), " File  Help ") << picture(pane.screen());
    EXPECT_TRUE(pane.screen().text(1).find("Ann Lee") != std::string::npos);
    EXPECT_NE(pane.screen().text(24).find("1 contact"), std::string::npos);
    pane.tmux().sendKeys({"IC"});  // Ins
    // Typing waits for the dialog, so that "Bo" lands in its first field.
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("New contact"); }));
    pane.tmux().typeText("Bo");
    pane.tmux().sendKeys({"Tab"});
    pane.tmux().typeText("0123");
    pane.tmux().sendKeys({"Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("2 contacts"); }));
    // The program is still running here, so the save has to come with Enter, not with the exit.
    // The group was never typed; "home" is what a new contact gets.
    EXPECT_EQ(read(), "Ann Lee\t+1 555 0100\thome\nBo\t0123\thome\n");
    pane.tmux().sendKeys({"Escape"});
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
    EXPECT_TRUE(pane.waitForScreen(shellScreenBack)) << pane.screen().text(0);
    EXPECT_EQ(pane.stateFile("stty.after"), pane.stateFile("stty.before"));
}

// "friend" is not an accepted group, and the message counts lines from 1, hence ":2:". The program
// ends by itself, so no key is sent, and the book must stay untouched.
TEST_F(ContactsInPane, AFileWithALineThatIsNotAContactIsRefusedWithStatusTwo) {
    write("Ann\t1\thome\nBob\t2\tfriend\n");
    ProgramInPane pane(run());
    EXPECT_EQ(pane.waitForStatus(), 2);
    EXPECT_EQ(pane.stateFile("stderr"), "contacts: " + book + ":2: not a contact");
    EXPECT_EQ(read(), "Ann\t1\thome\nBob\t2\tfriend\n");
    EXPECT_TRUE(pane.waitForScreen(shellScreenBack));
}

TEST_F(ContactsInPane, ClicksChooseADoubleClickEditsAndTheMenuOpensWithF10) {
    write("Ann\t1\thome\nBob\t2\twork\nCy\t3\tmobile\n");
    ProgramInPane pane(run());
    ASSERT_TRUE(pane.waitForScreen(showsBook))
        << pane.stateFile("stderr") << picture(pane.screen());
    // The first contact is on row 1, so row 3 is Cy. The second click follows without a wait, so
    // that the pair counts as a double click.
    pane.tmux().click(4, 3);
    pane.tmux().click(4, 3);
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("Edit contact"); }))
        << pane.screen().text(3);
    EXPECT_TRUE(pane.screen().contains("Cy"));
    pane.tmux().sendKeys({"Escape"});
    pane.tmux().sendKeys({"F10", "Enter"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("Quit"); }));
    pane.tmux().sendKeys({"Up", "Enter"});  // Quit, the last entry
    EXPECT_EQ(pane.waitForStatus(), 0) << pane.stateFile("stderr");
}

TEST_F(ContactsInPane, TheListFillsThePaneAndFollowsAResize) {
    std::string text;
    // Numbers from 100 to 199 all have three digits, so no name is part of another one.
    for (int i = 0; i < 100; ++i)
        text += "Contact " + std::to_string(100 + i) + "\t555\twork\n";
    write(text);
    ProgramInPane pane(run(140, 45));
    ASSERT_TRUE(pane.waitForScreen(showsBook))
        << pane.stateFile("stderr") << picture(pane.screen());
    // Row 1 holds Contact 100, so row 43 holds 100 + 42 = 142, just above the count on row 44.
    EXPECT_NE(pane.screen().text(43).find("Contact 142"), std::string::npos);
    EXPECT_NE(pane.screen().text(44).find("100 contacts"), std::string::npos);
    pane.tmux().resize(90, 30);
    // Both rows are checked on the same screen, so a half repainted one does not pass. Row 28 now
    // holds 100 + 27 = 127.
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return s.text(29).find("100 contacts") != std::string::npos &&
               s.text(28).find("Contact 127") != std::string::npos;
    })) << pane.screen().text(29);
    pane.tmux().sendKeys({"Escape"});
    EXPECT_EQ(pane.waitForStatus(), 0);
}

TEST_F(ContactsInPane, BelowFortyByTenTheSizeNoticeShowsUntilThePaneGrows) {
    write("Ann\t1\thome\n");
    // Only the width is too small here: 36 columns against 40, while 10 rows are just enough.
    ProgramInPane pane(run(36, 10));
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("40 x 10"); }))
        << pane.stateFile("stderr") << picture(pane.screen());
    pane.tmux().resize(60, 12);
    // The notice being gone is not enough, as a blank screen would pass too; the count must also
    // be on the new last row.
    EXPECT_TRUE(pane.waitForScreen([](const Screen& s) {
        return !s.contains("40 x 10") && s.text(11).find("1 contact") != std::string::npos;
    })) << picture(pane.screen());
    pane.tmux().sendKeys({"Escape"});
    EXPECT_EQ(pane.waitForStatus(), 0);
}

struct SignalCase {
    const char* name;
    int signal;
};

// The base fixture is a plain Test, so the parameter comes in through WithParamInterface.
class ContactsEnded : public ContactsInPane, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(ContactsEnded, AtOnceWithTheTerminalAndTheFileAsTheyWere) {
    write("Ann\t1\thome\n");
    ProgramInPane pane(run());
    ASSERT_TRUE(pane.waitForScreen(showsBook))
        << pane.stateFile("stderr") << picture(pane.screen());
    pane.tmux().sendKeys({"IC"});
    ASSERT_TRUE(pane.waitForScreen([](const Screen& s) { return s.contains("New contact"); }));
    pane.tmux().typeText("Half typed");
    // Ctrl+C goes in as a key through the terminal; the other signal is sent straight to the
    // process, whose pid must be known first.
    if (GetParam().signal == SIGINT) {
        pane.tmux().sendKeys({"C-c"});
    } else {
        ASSERT_TRUE(pane.pid());
        ::kill(*pane.pid(), GetParam().signal);
    }
    // A shell reports death by a signal as 128 plus its number: 130 for SIGINT, 143 for SIGTERM.
    EXPECT_EQ(pane.waitForStatus(), 128 + GetParam().signal);
    EXPECT_TRUE(pane.waitForScreen(shellScreenBack));
    EXPECT_EQ(pane.stateFile("stty.after"), pane.stateFile("stty.before"));
    // The half typed contact must not reach the file.
    EXPECT_EQ(read(), "Ann\t1\thome\n");
}

// The case name becomes the end of the test's name, where GoogleTest allows only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Signals, ContactsEnded,
                         ::testing::Values(SignalCase{"CtrlC", SIGINT},
                                           SignalCase{"Sigterm", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tui::e2e
