#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tui/headless_console.h>
#include <tui/ui/button.h>
#include <tui/ui/check_box.h>
#include <tui/ui/label.h>
#include <tui/ui/list_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/text_field.h>

namespace tui::ui {
namespace {

using Screen = HeadlessConsole;
const Theme THEME{};

InputEvent key(const char* name) {
    return *keyFromName(name);
}

InputEvent leftClick(int column, int row) {
    return MouseEvent{MouseEvent::Kind::LeftClick, column, row};
}

// Hands the widget each key by name, in order, and draws it again.
void press(Widget& widget, std::string_view names) {
    while (!names.empty()) {
        const std::size_t end = std::min(names.find(' '), names.size());
        widget.handle(key(std::string(names.substr(0, end)).c_str()));
        names.remove_prefix(std::min(end + 1, names.size()));
    }
    widget.draw(THEME);
}

void type(Widget& widget, std::string_view text) {
    for (const char c : text)
        widget.handle(keyForCharacter(static_cast<std::uint8_t>(c)));
    widget.draw(THEME);
}

// --- Text field ---------------------------------------------------------------

TextField nameField(int width = 6, int maxLength = 10) {
    TextField field({.label = "Name", .width = width, .maxLength = maxLength});
    field.moveTo({10, 3});
    return field;
}

TEST(TextField, DrawsItsLabelThenItsFieldWithEmptyCellsShaded) {
    HeadlessConsole console;
    TextField field = nameField();
    type(field, "ab");
    EXPECT_EQ(field.bounds(), (Rect{10, 3, 11, 1}));
    EXPECT_EQ(Screen::rowText(3, 10, 20), "Name ab\xb0\xb0\xb0\xb0");
    EXPECT_EQ(Screen::attribute(10, 3), attributeOf(THEME.dialog));
    EXPECT_EQ(Screen::attribute(15, 3), attributeOf(THEME.field));
    EXPECT_EQ(field.cursor(), (Point{17, 3}));
    field.setFocused(true);
    field.draw(THEME);
    EXPECT_EQ(Screen::attribute(10, 3), attributeOf(THEME.focused));
}

struct EditCase {
    const char* name;
    const char* typed;
    const char* keys;
    const char* text;
    int cursor;
};

class TextFieldEditing : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextFieldEditing, InsertsAtTheCursorAndMovesAndDeletes) {
    HeadlessConsole console;
    TextField field = nameField();
    type(field, GetParam().typed);
    press(field, GetParam().keys);
    EXPECT_EQ(field.text(), GetParam().text);
    EXPECT_EQ(field.cursorIndex(), GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldEditing,
    ::testing::Values(EditCase{"Typing", "maze", "", "maze", 4},
                      EditCase{"Backspace", "maze", "Backspace", "maz", 3},
                      EditCase{"BackspaceAtTheStart", "maze", "Home Backspace", "maze", 0},
                      EditCase{"DeleteUnderTheCursor", "maze", "Home Right Del", "mze", 1},
                      EditCase{"DeleteAtTheEnd", "maze", "Del", "maze", 4},
                      EditCase{"LeftThenInsert", "mze", "Left Left a", "maze", 2},
                      EditCase{"HomeThenInsert", "aze", "Home m", "maze", 1},
                      EditCase{"EndAfterHome", "maze", "Home End", "maze", 4},
                      EditCase{"LeftStopsAtTheStart", "ab", "Left Left Left", "ab", 0},
                      EditCase{"RightStopsAtTheEnd", "ab", "Right Right", "ab", 2},
                      EditCase{"SpaceIsACharacter", "a", "Space b", "a b", 3},
                      EditCase{"FullFieldRefusesMore", "0123456789", "x", "0123456789", 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextField, ScrollsSidewaysToKeepTheCursorInView) {
    HeadlessConsole console;
    TextField field = nameField(6, 20);
    type(field, "abcdefghij");
    EXPECT_EQ(Screen::rowText(3, 15, 20), "fghij\xb0");
    EXPECT_EQ(field.cursor(), (Point{20, 3}));
    press(field, "Home");
    EXPECT_EQ(Screen::rowText(3, 15, 20), "abcdef");
    EXPECT_EQ(field.cursor(), (Point{15, 3}));
    press(field, "End Left Left Left Left Left Left");
    EXPECT_EQ(field.cursorIndex(), 4);
    EXPECT_EQ(Screen::rowText(3, 15, 20), "efghij") << "scrolled back by as little as needed";
}

TEST(TextField, AFullFieldAsWideAsItsMaximumShowsItAllWithTheCursorOnTheLastCell) {
    HeadlessConsole console;
    TextField field({.label = "Rows", .width = 2, .maxLength = 2, .text = "10"});
    field.moveTo({0, 0});
    field.draw(THEME);
    EXPECT_EQ(Screen::rowText(0, 0, 6), "Rows 10");
    EXPECT_EQ(field.cursor(), (Point{6, 0}));
    press(field, "Backspace");
    EXPECT_EQ(field.text(), "1");
    EXPECT_EQ(Screen::rowText(0, 5, 6), "1\xb0");
    EXPECT_EQ(field.cursor(), (Point{6, 0}));
}

TEST(TextField, TheValidatorRefusesEveryEditThatWouldMakeAnUnacceptableText) {
    HeadlessConsole console;
    TextField field({.width = 4, .maxLength = 4, .text = "12", .accepts = digitsOnly});
    type(field, "a3-");
    EXPECT_EQ(field.text(), "123");
    EXPECT_FALSE(field.setText("12a"));
    EXPECT_EQ(field.text(), "123");
    EXPECT_TRUE(field.setText("7"));
    EXPECT_EQ(field.text(), "7");
    EXPECT_THROW(TextField({.text = "x1", .accepts = digitsOnly}), std::invalid_argument);
}

TEST(TextField, TextGoesInAndComesOutAsUtf8AndUnshowableTextIsRefused) {
    HeadlessConsole console;
    TextField field = nameField();
    EXPECT_TRUE(field.setText("caf\xc3\xa9"));
    field.draw(THEME);
    EXPECT_EQ(Screen::character(18, 3), 0x82);
    type(field, "\x9c");  // the pound sign of code page 437, as a key
    EXPECT_EQ(field.text(), "caf\xc3\xa9\xc2\xa3");
    EXPECT_FALSE(field.setText("5 \xe2\x82\xac"));
    EXPECT_FALSE(field.setText("far too long for it"));
    EXPECT_EQ(field.text(), "caf\xc3\xa9\xc2\xa3");
    EXPECT_THROW(TextField({.width = 0}), std::invalid_argument);
}

TEST(TextField, AClickPutsTheCursorOnTheCellOrAfterTheText) {
    HeadlessConsole console;
    TextField field = nameField();
    type(field, "maze");
    EXPECT_TRUE(field.handle(leftClick(16, 3)));
    EXPECT_EQ(field.cursorIndex(), 1);
    EXPECT_TRUE(field.handle(leftClick(20, 3)));
    EXPECT_EQ(field.cursorIndex(), 4);
    EXPECT_TRUE(field.handle(leftClick(11, 3))) << "on the label: taken, for the focus";
    EXPECT_EQ(field.cursorIndex(), 4);
}

TEST(TextField, LeavesEnterEscAndTabToItsDialog) {
    HeadlessConsole console;
    TextField field = nameField();
    for (const char* name : {"Enter", "Esc", "Tab", "Shift+Tab", "F1", "Up"})
        EXPECT_FALSE(field.handle(key(name))) << name;
}

// --- Check box ------------------------------------------------------------------

TEST(CheckBox, SpaceOrAClickOnTheBoxOrItsLabelToggles) {
    HeadlessConsole console;
    std::vector<bool> toggles;
    CheckBox box({.label = "Show the walk", .checked = true, .onToggle = [&](bool checked) {
                      toggles.push_back(checked);
                  }});
    box.moveTo({4, 2});
    box.draw(THEME);
    EXPECT_EQ(Screen::rowText(2, 4, 20), "[X] Show the walk");
    EXPECT_TRUE(box.handle(key("Space")));
    box.draw(THEME);
    EXPECT_EQ(Screen::rowText(2, 4, 6), "[ ]");
    EXPECT_TRUE(box.handle(leftClick(15, 2)));
    EXPECT_TRUE(box.checked());
    EXPECT_TRUE(box.handle(leftClick(4, 2)));
    EXPECT_FALSE(box.checked());
    EXPECT_FALSE(box.handle(key("Enter")));
    EXPECT_FALSE(box.handle(key("x")));
    EXPECT_EQ(toggles, (std::vector<bool>{false, true, false}));
}

// --- Radio group ------------------------------------------------------------------

RadioGroup speedGroup() {
    RadioGroup group({.title = "Speed", .choices = {"Slow", "Normal", "Fast"}, .chosen = 1});
    group.moveTo({30, 10});
    return group;
}

TEST(RadioGroup, ShowsItsTitleAndMarksTheChosenChoice) {
    HeadlessConsole console;
    RadioGroup group = speedGroup();
    group.setFocused(true);
    group.draw(THEME);
    EXPECT_EQ(group.bounds(), (Rect{30, 10, 10, 4}));
    EXPECT_EQ(Screen::rowText(10, 30, 34), "Speed");
    EXPECT_EQ(Screen::rowText(11, 30, 37), "( ) Slow");
    EXPECT_EQ(Screen::rowText(12, 30, 39), "(\x07) Normal");
    EXPECT_EQ(Screen::attribute(30, 12), attributeOf(THEME.focused));
    EXPECT_EQ(Screen::attribute(30, 11), attributeOf(THEME.dialog));
}

TEST(RadioGroup, UpAndDownMoveTheChoiceAndStopAtTheEnds) {
    HeadlessConsole console;
    std::vector<std::size_t> changes;
    RadioGroup group({.choices = {"Slow", "Normal", "Fast"},
                      .chosen = 1,
                      .onChange = [&](std::size_t chosen) { changes.push_back(chosen); }});
    press(group, "Down Down Down");
    EXPECT_EQ(group.chosenText(), "Fast");
    press(group, "Up Up Up Up");
    EXPECT_EQ(group.chosen(), 0u);
    EXPECT_EQ(changes, (std::vector<std::size_t>{2, 1, 0}));
    EXPECT_FALSE(group.handle(key("Enter")));
}

TEST(RadioGroup, AClickOnAChoiceOrItsLabelPicksItAndOnTheTitleNothing) {
    HeadlessConsole console;
    RadioGroup group = speedGroup();
    EXPECT_TRUE(group.handle(leftClick(36, 13)));
    EXPECT_EQ(group.chosenText(), "Fast");
    EXPECT_TRUE(group.handle(leftClick(30, 11)));
    EXPECT_EQ(group.chosenText(), "Slow");
    EXPECT_TRUE(group.handle(leftClick(31, 10)));
    EXPECT_EQ(group.chosenText(), "Slow");
    EXPECT_THROW(RadioGroup({.choices = {"a"}, .chosen = 1}), std::invalid_argument);
    EXPECT_THROW(RadioGroup({}), std::invalid_argument);
}

// --- List box ---------------------------------------------------------------------

std::vector<std::string> mazeFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i)
        names.push_back((i < 10 ? "maze0" : "maze") + std::to_string(i) + ".lab");
    return names;
}

ListBox mazeList() {
    ListBox list({.title = "Maze", .entries = mazeFiles(), .rows = 5});
    list.moveTo({40, 5});
    return list;
}

struct ListCase {
    const char* name;
    const char* keys;
    std::size_t chosen;
    std::size_t top;
};

class ListBoxKeys : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListBoxKeys, MoveTheChoiceAndScrollToKeepItInView) {
    HeadlessConsole console;
    ListBox list = mazeList();
    press(list, GetParam().keys);
    EXPECT_EQ(list.chosen(), GetParam().chosen);
    EXPECT_EQ(list.top(), GetParam().top);
    EXPECT_EQ(list.chosenEntry(), mazeFiles()[GetParam().chosen]);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(ListCase{"Start", "", 0, 0}, ListCase{"DownOne", "Down", 1, 0},
                      ListCase{"DownPastTheView", "Down Down Down Down Down", 5, 1},
                      ListCase{"UpAtTheTop", "Up", 0, 0},
                      ListCase{"PageDownByTheRowsInView", "PgDn", 5, 1},
                      ListCase{"PageDownTwice", "PgDn PgDn", 10, 6},
                      ListCase{"PageDownStopsAtTheEnd", "PgDn PgDn PgDn", 11, 7},
                      ListCase{"PageUpStopsAtTheStart", "PgDn PgUp PgUp", 0, 0},
                      ListCase{"PageUpFromTheEnd", "End PgUp", 6, 6}, ListCase{"End", "End", 11, 7},
                      ListCase{"HomeFromTheEnd", "End Home", 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListBox, ShowsTheTitleTheRowsInViewAndArrowsWhereMoreLie) {
    HeadlessConsole console;
    ListBox list = mazeList();
    list.draw(THEME);
    EXPECT_EQ(list.bounds(), (Rect{40, 5, 11, 6}));
    EXPECT_EQ(Screen::rowText(5, 40, 43), "Maze");
    EXPECT_EQ(Screen::rowText(6, 40, 50), "maze01.lab ");
    EXPECT_EQ(Screen::rowText(10, 40, 50), "maze05.lab\x19");
    EXPECT_EQ(Screen::attribute(40, 6), attributeOf(THEME.listChosen));
    EXPECT_EQ(Screen::attribute(40, 7), attributeOf(THEME.list));
    press(list, "PgDn PgDn");
    EXPECT_EQ(Screen::rowText(6, 40, 50), "maze07.lab\x18");
    EXPECT_EQ(Screen::rowText(10, 40, 50), "maze11.lab\x19");
    list.setFocused(true);
    list.draw(THEME);
    EXPECT_EQ(Screen::attribute(40, 10), attributeOf(THEME.listChosenFocused));
}

TEST(ListBox, TheWheelStepsAndAClickPicksTheEntryUnderIt) {
    HeadlessConsole console;
    ListBox list = mazeList();
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelDown, 41, 7}));
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelDown, 41, 7}));
    EXPECT_EQ(list.chosen(), 2u);
    EXPECT_TRUE(list.handle(MouseEvent{MouseEvent::Kind::WheelUp, 41, 7}));
    EXPECT_EQ(list.chosen(), 1u);
    EXPECT_TRUE(list.handle(leftClick(44, 10)));
    EXPECT_EQ(list.chosenEntry(), "maze05.lab");
    EXPECT_TRUE(list.handle(leftClick(50, 10))) << "the arrow below";
    EXPECT_EQ(list.chosenEntry(), "maze06.lab");
    EXPECT_EQ(list.top(), 1u);
    EXPECT_TRUE(list.handle(leftClick(42, 5))) << "the title: taken, nothing chosen";
    EXPECT_EQ(list.chosenEntry(), "maze06.lab");
    EXPECT_FALSE(list.handle(key("Enter")));
}

TEST(ListBox, AnEmptyListHasNothingChosenAndTakesNoKeys) {
    HeadlessConsole console;
    ListBox list({.rows = 3, .width = 8});
    EXPECT_EQ(list.chosen(), std::nullopt);
    EXPECT_EQ(list.chosenEntry(), "");
    EXPECT_FALSE(list.handle(key("Down")));
    EXPECT_THROW(ListBox({.rows = 0}), std::invalid_argument);
    EXPECT_THROW(ListBox({.entries = {"a"}, .chosen = 3}), std::invalid_argument);
}

// --- Label and button ------------------------------------------------------------

TEST(Label, TakesNoFocusAndNoInputAndShowsItsTextCutToItsWidth) {
    HeadlessConsole console;
    Label label({.text = "12:00:00", .width = 5});
    label.moveTo({1, 1});
    label.draw(THEME);
    EXPECT_FALSE(label.focusable());
    EXPECT_FALSE(label.handle(leftClick(1, 1)));
    EXPECT_EQ(Screen::rowText(1, 1, 6), "12:00 ");
    label.setText("9");
    label.draw(THEME);
    EXPECT_EQ(Screen::rowText(1, 1, 5), "9    ");
}

TEST(Button, DrawsTheClassicButtonAndPressesWithTheFlatBorder) {
    HeadlessConsole console;
    int commands = 0;
    Button button({.label = "OK", .command = [&] { ++commands; }});
    button.moveTo({0, 0});
    button.draw(THEME);
    // The classic look: a light gray single line on red around red on cyan.
    EXPECT_EQ(Screen::rowText(0, 0, 5), "\xda\xc4\xc4\xc4\xc4\xbf");
    EXPECT_EQ(Screen::rowText(1, 0, 5), "\xb3 OK \xb3");
    EXPECT_EQ(Screen::attribute(0, 0), 0x47);
    EXPECT_EQ(Screen::attribute(2, 1), 0x34);
    std::vector<std::uint8_t> borderDuringWaits;
    console.onWait([&](std::uint16_t) { borderDuringWaits.push_back(Screen::attribute(0, 0)); });
    button.press(THEME);
    EXPECT_EQ(console.waits(), (std::vector<std::uint16_t>{500, 250}));
    EXPECT_EQ(borderDuringWaits, (std::vector<std::uint8_t>{0x44, 0x47}));
    EXPECT_EQ(Screen::character(0, 0), 0xDA);
    EXPECT_EQ(commands, 1);
}

TEST(Button, EnterSpaceOrAClickAskForAPressAndOtherKeysDoNot) {
    HeadlessConsole console;
    Button button({.label = "Cancel", .role = ButtonRole::Cancel});
    for (const InputEvent& input : {key("Enter"), key("Space"), leftClick(0, 0)}) {
        EXPECT_TRUE(button.handle(input));
        EXPECT_TRUE(button.takePressRequest());
        EXPECT_FALSE(button.takePressRequest());
    }
    EXPECT_FALSE(button.handle(key("x")));
    EXPECT_FALSE(button.handle(key("Esc")));
    EXPECT_FALSE(button.takePressRequest());
}

// --- Values ----------------------------------------------------------------------

TEST(Widgets, AreValuesThatMoveIntoContainers) {
    HeadlessConsole console;
    std::vector<TextField> fields;
    for (int i = 0; i < 20; ++i)
        fields.push_back(TextField({.width = 4, .text = std::to_string(i)}));
    std::vector<ListBox> lists;
    lists.push_back(mazeList());
    lists.emplace_back(ListBoxOptions{.entries = {"a", "b"}});
    EXPECT_EQ(fields[13].text(), "13");
    type(fields[13], "x");
    EXPECT_EQ(fields[13].text(), "13x");
    EXPECT_EQ(fields[12].text(), "12");
    press(lists[0], "End");
    EXPECT_EQ(lists[0].chosenEntry(), "maze12.lab");
    TextField copy = fields[13];
    type(copy, "y");
    EXPECT_EQ(copy.text(), "13xy");
    EXPECT_EQ(fields[13].text(), "13x");
}

}  // namespace
}  // namespace tui::ui
