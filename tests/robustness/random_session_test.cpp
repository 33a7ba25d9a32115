// A long random session through the whole workbench: thousands of keys with a
// fixed seed, through every menu and command, on the headless console. Between
// keys the program must keep a valid maze, a sane cursor and, after each clean
// end, a cleared screen; the run must reach every command and every message
// on the way, or the walk proves nothing. The key choice is biased: dialogs
// that insist on a valid answer are sometimes given a whole answer at once, so
// the walk does not spend itself inside one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tui/headless_console.h>

#include "maze_file.h"
#include "maze_grid.h"
#include "mazewalk_app.h"

namespace mazewalk {
namespace {

namespace fs = std::filesystem;
using tui::KeyCode;
using Screen = tui::HeadlessConsole;

constexpr std::size_t KEYS_PER_SESSION = 10000;
// More violations than this say nothing new; the first ones are kept.
constexpr std::size_t VIOLATIONS_KEPT = 5;
// Far more pauses than 10,000 keys can cause (a search of the largest maze
// pauses some 600 times): past this the program is taken as running away, and
// the session ends there rather than run on without bound.
constexpr std::size_t WAIT_LIMIT = 2000000;

// Thrown from a pause to end a session whose program runs away.
struct RunawayProgram {};

struct WeightedKey {
    KeyCode key;
    int weight;
};

// The keys of a user who knows the program: mostly arrows and Enter, now and
// then Esc, digits for the prompts, and a few keys nothing reacts to.
const std::vector<WeightedKey> KEY_MIX = [] {
    namespace k = tui::keys;
    std::vector<WeightedKey> mix = {
        {k::UP, 8},
        {k::DOWN, 9},
        {k::LEFT, 6},
        {k::RIGHT, 9},
        {k::ENTER, 14},
        {k::ESC, 4},
        {k::BACKSPACE, 2},
        {k::TAB, 1},
        {k::HOME, 1},
        {k::DELETE, 1},
        {k::F1, 1},
        {0x3920, 1},
        {tui::keyForCharacter('a'), 1},
        {tui::keyForCharacter('.'), 1},
    };
    for (char digit = '0'; digit <= '9'; ++digit)
        mix.push_back({tui::keyForCharacter(digit), 1});
    return mix;
}();

// Texts whose sight proves that the walk reached a command or a message.
constexpr std::array<std::string_view, 15> TEXT_LANDMARKS = {
    "Labirint's not exist",
    "No way.",
    "Enter number of cols:",
    "Enter number of rows:",
    "Value you put less than valid ones!",
    "Given by you value exceeds valid ones!",
    "Labirint's cleared.",
    "You must first define a new labirint!",
    "Enter searching speed:",
    "Laboratory work number 2",
    "Which file to open",
    "Which file save to?",
    "Not open file",
    "Not save file",
    "Not a labirint file!",
};
// Pictures that prove the wall editor ran and a search found its way.
constexpr std::string_view EDITOR_LANDMARK = "the wall editor";
constexpr std::string_view WAY_LANDMARK = "a way painted";
constexpr std::size_t LANDMARK_COUNT = TEXT_LANDMARKS.size() + 2;

constexpr std::array<std::string_view, 3> NUMBER_PROMPTS = {
    "Enter number of cols:", "Enter number of rows:", "Enter searching speed:"};
constexpr std::array<std::string_view, 2> FILE_PROMPTS = {"Which file to open",
                                                          "Which file save to?"};
constexpr std::array<std::string_view, 17> NUMBER_ANSWERS = {
    "1",  "2",  "3", "5",  "8",   "10",    "12",  "20",   "21",
    "30", "31", "0", "-5", "abc", "65538", " 12", "12xyz"};
// Names inside the working folder only: no answer holds a slash.
constexpr std::array<std::string_view, 9> FILE_ANSWERS = {
    "1.lab", "2.lab", "maze.lab", "bad.lab", "sub", "nofile.lab", "", "..", "abcdefgh.labx"};

// The characters of the whole screen, row after row, with a line break
// between rows so that no text is found across two of them.
std::string screenCharacters() {
    std::string text;
    text.reserve(tui::SCREEN_CELLS + tui::SCREEN_ROWS);
    for (int row = 0; row < tui::SCREEN_ROWS; ++row) {
        for (int column = 0; column < tui::SCREEN_COLUMNS; ++column) {
            text += static_cast<char>(Screen::character(column, row));
        }
        text += '\n';
    }
    return text;
}

// From the bar as a run begins, the way to each command of the menu tree.
constexpr std::array<std::string_view, 10> WAYS_TO_COMMANDS = {
    "Enter",                                         // Demo
    "Right Enter Enter",                             // Start search
    "Right Enter Down Enter",                        // Define margins of a new labirint
    "Right Enter Down Down Enter",                   // Define walls of current labirint
    "Right Enter Down Down Down Enter",              // Clear the labirint
    "Right Right Enter Enter",                       // Searching speed
    "Right Right Enter Down Enter",                  // Another way
    "Right Right Enter Down Down Enter Enter",       // File funktions, Load
    "Right Right Enter Down Down Enter Down Enter",  // File funktions, Save
    "Right Right Right Enter",                       // About
};

bool screenShowsCell(tui::ScreenCell picture) {
    const tui::ScreenArray& cells = tui::screenCells();
    return std::find(cells.begin(), cells.end(), picture) != cells.end();
}

bool messageBoxShown() {
    return Screen::character(20, 12) == 0xBA;
}

bool isVisitedCode(CellCode code, int cellCount) {
    const auto bits = static_cast<std::uint16_t>(code);
    const int step = bits & 0x7FFF;
    return (bits & VISITED_FLAG) != 0 && step >= 1 && step <= cellCount;
}

// A session: its seed, and how often the user clicks, right-clicks or turns
// the wheel somewhere on the screen instead of pressing a key.
struct SessionKind {
    std::uint32_t seed;
    double mouseShare;
};

void PrintTo(const SessionKind& kind, std::ostream* out) {
    *out << "seed " << kind.seed << ", mouse " << kind.mouseShare;
}

class RandomSession {
  public:
    explicit RandomSession(SessionKind kind) : random_(kind.seed), mouseShare_(kind.mouseShare) {
        console_.onKeyRead([this](std::size_t keysRead) { observe(keysRead); });
        console_.onWait([this](std::uint16_t) {
            if (++waits_ <= WAIT_LIMIT) return;
            violation(keysRead_ + 1, "the program pauses without end");
            throw RunawayProgram{};
        });
    }

    // Runs the workbench again and again until the keys are spent.
    void play() {
        for (;;) {
            runStarting_ = true;
            try {
                EXPECT_EQ(run(), 0);
            } catch (const tui::ScriptExhausted&) {
                return;
            } catch (const RunawayProgram&) {
                return;
            }
            ++cleanEnds_;
            checkCleanEnd();
        }
    }

    const std::map<std::string, std::size_t>& seen() const { return seen_; }
    const std::vector<std::string>& violations() const { return violations_; }
    std::size_t violationCount() const { return violationCount_; }
    std::size_t keysGiven() const { return keysGiven_; }
    std::size_t cleanEnds() const { return cleanEnds_; }
    std::size_t waits() const { return waits_; }

  private:
    void observe(std::size_t keysRead) {
        keysRead_ = keysRead;
        screen_ = screenCharacters();
        checkState(keysRead);
        noteLandmarks();
        if (console_.keysLeft() == 0 && keysGiven_ < KEYS_PER_SESSION) giveKeys();
    }

    bool shows(std::string_view text) const { return screen_.find(text) != std::string::npos; }

    // --- Checks -----------------------------------------------------------------

    void violation(std::size_t keysRead, const std::string& what) {
        if (violations_.size() < VIOLATIONS_KEPT) {
            violations_.push_back("before key " + std::to_string(keysRead) + ": " + what);
        }
        ++violationCount_;
    }

    void checkState(std::size_t keysRead) {
        const std::optional<tui::CursorPosition> cursor = tui::cursorPosition();
        if (cursor && (cursor->column < 0 || cursor->column >= tui::SCREEN_COLUMNS ||
                       cursor->row < 0 || cursor->row > tui::SCREEN_ROWS)) {
            violation(keysRead, "cursor at " + std::to_string(cursor->column) + ", " +
                                    std::to_string(cursor->row));
        }
        const Maze& maze = program.maze;
        if (maze.exists == 0) return;
        if (maze.rows < 2 || maze.rows > MAX_ROWS || maze.columns < 2 ||
            maze.columns > MAX_COLUMNS) {
            violation(keysRead, "a maze of " + std::to_string(maze.rows) + " x " +
                                    std::to_string(maze.columns));
            return;
        }
        // Only the "No way." box runs while the search's step numbers are in the cells.
        const bool searchPaused = messageBoxShown() && shows("No way.");
        for (int row = 0; row < maze.rows; ++row) {
            for (int column = 0; column < maze.columns; ++column) {
                const CellCode code = maze.cells[row][column];
                if (code == WALL || code == FREE) continue;
                if (searchPaused && isVisitedCode(code, maze.rows * maze.columns)) continue;
                violation(keysRead, "cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                        ") holds " + std::to_string(code));
                return;
            }
        }
    }

    // The program ended with Esc on the bar: a cleared screen, the cursor home.
    void checkCleanEnd() {
        const tui::ScreenCell blank = tui::makeCell(' ', tui::textAttribute());
        const tui::ScreenArray& cells = tui::screenCells();
        const auto notBlank = std::count_if(cells.begin(), cells.end(),
                                            [blank](tui::ScreenCell c) { return c != blank; });
        if (notBlank != 0) {
            violation(keysRead_ + 1, std::to_string(notBlank) + " cells left after the end");
        }
        if (tui::cursorPosition() != tui::CursorPosition{0, 0}) {
            violation(keysRead_ + 1, "the cursor not home after the end");
        }
    }

    void noteLandmarks() {
        for (std::string_view landmark : TEXT_LANDMARKS) {
            if (shows(landmark)) ++seen_[std::string(landmark)];
        }
        if (screenShowsCell(pictures::CURSOR_WALL) || screenShowsCell(pictures::CURSOR_FREE)) {
            ++seen_[std::string(EDITOR_LANDMARK)];
        }
        if (screenShowsCell(pictures::WAY_CELL)) ++seen_[std::string(WAY_LANDMARK)];
    }

    // --- Keys -------------------------------------------------------------------

    void give(KeyCode key) {
        console_.pressKey(key);
        ++keysGiven_;
    }

    // Mostly left clicks, anywhere on the screen: most land on nothing, the
    // rest on the bar, a menu, a field or the grid.
    void giveMouseEvent() {
        const int column = std::uniform_int_distribution<int>(0, tui::SCREEN_COLUMNS - 1)(random_);
        const int row = std::uniform_int_distribution<int>(0, tui::SCREEN_ROWS - 1)(random_);
        const int kind = std::uniform_int_distribution<int>(0, 19)(random_);
        if (kind < 17) {
            console_.click(column, row);
        } else if (kind == 17) {
            console_.rightClick(column, row);
        } else if (kind == 18) {
            console_.wheelUp(column, row);
        } else {
            console_.wheelDown(column, row);
        }
        ++keysGiven_;
    }

    KeyCode randomKey() {
        int total = 0;
        for (const WeightedKey& k : KEY_MIX)
            total += k.weight;
        int pick = std::uniform_int_distribution<int>(0, total - 1)(random_);
        for (const WeightedKey& k : KEY_MIX) {
            if ((pick -= k.weight) < 0) return k.key;
        }
        return tui::keys::ENTER;
    }

    template <std::size_t N>
    std::string_view pickFrom(const std::array<std::string_view, N>& choices) {
        return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(random_)];
    }

    // The field under a shown prompt: two rows below it and as wide as it.
    struct Field {
        int column;
        int row;
        int width;
    };
    Field fieldUnder(std::string_view prompt) const {
        const std::size_t at = screen_.find(prompt);
        return {static_cast<int>(at % (tui::SCREEN_COLUMNS + 1)),
                static_cast<int>(at / (tui::SCREEN_COLUMNS + 1)) + 2,
                static_cast<int>(prompt.size())};
    }

    // How far the text reaches: empty cells show 176, and the text may have
    // empty cells inside where the cursor was moved on over them.
    static int textLength(const Field& field) {
        int length = field.width;
        while (length > 0 && Screen::character(field.column + length - 1, field.row) == 176) {
            --length;
        }
        return length;
    }

    // Clears the field, types the answer and ends the edit. The hardware
    // cursor shows where editing stands; it cannot go past the last cell, so
    // in a full field the last character is left over and comes off last.
    void answer(std::string_view prompt, std::string_view text) {
        const Field field = fieldUnder(prompt);
        const int length = textLength(field);
        const int end = std::min(length, field.width - 1);
        const std::optional<tui::CursorPosition> cursor = tui::cursorPosition();
        int at = cursor ? std::clamp(cursor->column - field.column, 0, field.width - 1) : 0;
        for (; at < end; ++at)
            give(tui::keys::RIGHT);
        for (; at > end; --at)
            give(tui::keys::LEFT);
        for (int i = 0; i < end; ++i)
            give(tui::keys::BACKSPACE);
        if (length == field.width) {
            give(tui::keys::RIGHT);
            give(tui::keys::BACKSPACE);
        }
        for (char c : text)
            give(tui::keyForCharacter(static_cast<std::uint8_t>(c)));
        give(tui::keys::ENTER);
    }

    template <std::size_t N>
    std::optional<std::string_view> shownPrompt(const std::array<std::string_view, N>& prompts) {
        for (std::string_view prompt : prompts) {
            if (shows(prompt)) return prompt;
        }
        return std::nullopt;
    }

    // Half the runs start with a straight way to one command, so that every
    // command is also tried before any maze exists.
    void giveKeys() {
        if (std::exchange(runStarting_, false) && std::bernoulli_distribution(0.5)(random_)) {
            std::string_view way = pickFrom(WAYS_TO_COMMANDS);
            while (!way.empty()) {
                const std::size_t end = std::min(way.find(' '), way.size());
                give(*tui::keyFromName(way.substr(0, end)));
                way.remove_prefix(std::min(end + 1, way.size()));
            }
            return;
        }
        const bool wholeAnswer = std::bernoulli_distribution(0.5)(random_);
        if (!messageBoxShown() && wholeAnswer) {
            if (const auto prompt = shownPrompt(NUMBER_PROMPTS)) {
                return answer(*prompt, pickFrom(NUMBER_ANSWERS));
            }
            if (const auto prompt = shownPrompt(FILE_PROMPTS)) {
                return answer(*prompt, pickFrom(FILE_ANSWERS));
            }
        }
        // A session without the mouse draws exactly the keys it always drew.
        if (mouseShare_ > 0 && std::bernoulli_distribution(mouseShare_)(random_)) {
            return giveMouseEvent();
        }
        give(randomKey());
    }

    Screen console_;
    std::string screen_;  // the characters on the screen at this key
    std::mt19937 random_;
    double mouseShare_;
    std::size_t keysGiven_ = 0;  // keys and mouse events
    std::size_t keysRead_ = 0;   // by the program, before the key it reads now
    std::size_t waits_ = 0;
    std::size_t cleanEnds_ = 0;
    bool runStarting_ = false;
    std::map<std::string, std::size_t> seen_;
    std::vector<std::string> violations_;
    std::size_t violationCount_ = 0;
};

// The session's files go to a folder of its own, which it works in.
class RandomSessions : public ::testing::TestWithParam<SessionKind> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "random_session.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
        previous = fs::current_path();
        fs::current_path(directory);
        // Files that hold no maze (counts of 0); all but bad.lab are there
        // to be saved over, 1.lab under the name Load and Save propose.
        for (const char* name : {"bad.lab", "1.lab", "2.lab", "maze.lab"}) {
            std::ofstream(name, std::ios::binary) << '\0' << '\0';
        }
        fs::create_directory("sub");
    }
    void TearDown() override {
        fs::current_path(previous);
        fs::remove_all(directory);
        resetProgramState();
    }

    fs::path directory;
    fs::path previous;
};

TEST_P(RandomSessions, KeepEverythingValidAndReachEveryCommand) {
    RandomSession session(GetParam());
    session.play();
    std::printf(
        "seed %u, mouse %.2f: %zu inputs, %zu pauses, %zu runs ended by Esc on the bar, %zu of "
        "%zu landmarks seen\n",
        GetParam().seed, GetParam().mouseShare, session.keysGiven(), session.waits(),
        session.cleanEnds(), session.seen().size(), LANDMARK_COUNT);

    EXPECT_GE(session.keysGiven(), KEYS_PER_SESSION);
    EXPECT_EQ(session.violationCount(), 0u) << ::testing::PrintToString(session.violations());
    std::vector<std::string> missed;
    std::vector<std::string_view> landmarks(TEXT_LANDMARKS.begin(), TEXT_LANDMARKS.end());
    landmarks.insert(landmarks.end(), {EDITOR_LANDMARK, WAY_LANDMARK});
    for (std::string_view landmark : landmarks) {
        if (!session.seen().contains(std::string(landmark))) missed.emplace_back(landmark);
    }
    EXPECT_EQ(missed, std::vector<std::string>{}) << "never reached";
    EXPECT_GE(session.cleanEnds(), 1u) << "Esc on the bar never ended the program";
    const auto holdsAMaze = [](const char* name) {
        const std::optional<std::vector<std::uint8_t>> bytes = readMazeFile(name);
        Maze maze;
        return bytes && decodeMazeFile(*bytes, maze) == MazeFileReading::Loaded;
    };
    EXPECT_TRUE(holdsAMaze("1.lab") || holdsAMaze("2.lab") || holdsAMaze("maze.lab"))
        << "no save ever succeeded";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomSessions,
                         ::testing::Values(SessionKind{1, 0}, SessionKind{2, 0},
                                           SessionKind{3, 0}));
// The same with one input in ten from the mouse.
INSTANTIATE_TEST_SUITE_P(SeedsWithTheMouse, RandomSessions,
                         ::testing::Values(SessionKind{1, 0.1}, SessionKind{2, 0.1},
                                           SessionKind{3, 0.1}));

}  // namespace
}  // namespace mazewalk
