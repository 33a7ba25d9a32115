#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <tui/headless_console.h>
#include <tui/painting.h>
#include <tui/ui/canvas.h>
#include <tui/ui/geometry.h>

namespace tui::ui {
namespace {

struct BadRectCase {
    const char* name;
    Rect rect;
    const char* message;
};

class RequireOnScreen : public ::testing::TestWithParam<BadRectCase> {};

TEST_P(RequireOnScreen, ThrowsNamingTheObjectAndTheRectangle) {
    try {
        requireOnScreen(GetParam().rect, "dialog \"Sizes\"");
        FAIL() << "accepted " << describe(GetParam().rect);
    } catch (const RectError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rectangles, RequireOnScreen,
    ::testing::Values(
        BadRectCase{"PastTheRightEdge",
                    {70, 5, 11, 3},
                    "dialog \"Sizes\": the rectangle {column 70, row 5, 11 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"LeftOfTheScreen",
                    {-1, 0, 10, 3},
                    "dialog \"Sizes\": the rectangle {column -1, row 0, 10 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"BelowTheScreen",
                    {0, 23, 10, 3},
                    "dialog \"Sizes\": the rectangle {column 0, row 23, 10 x 3} leaves the 80 x 25 "
                    "screen"},
        BadRectCase{"NoWidth",
                    {5, 5, 0, 3},
                    "dialog \"Sizes\": the rectangle {column 5, row 5, 0 x 3} is empty"},
        BadRectCase{"PastIntMax",
                    {INT_MAX, 0, 10, 5},
                    "dialog \"Sizes\": the rectangle {column 2147483647, row 0, 10 x 5} leaves "
                    "the 80 x 25 screen"},
        BadRectCase{"WidthPastIntMax",
                    {5, 0, INT_MAX, 5},
                    "dialog \"Sizes\": the rectangle {column 5, row 0, 2147483647 x 5} leaves "
                    "the 80 x 25 screen"},
        BadRectCase{"NegativeHeight",
                    {5, 5, 4, -2},
                    "dialog \"Sizes\": the rectangle {column 5, row 5, 4 x -2} is empty"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RequireOnScreen, AcceptsTheWholeScreenAndItsCorners) {
    EXPECT_NO_THROW(requireOnScreen(SCREEN, "screen"));
    EXPECT_NO_THROW(requireOnScreen({79, 24, 1, 1}, "last cell"));
    EXPECT_NO_THROW(requireOnScreen({0, 0, 1, 1}, "first cell"));
}

TEST(RequirePlaceable, RefusesOnlyWhatCouldLieOnNoScreen) {
    EXPECT_NO_THROW(requirePlaceable({1500, 900, 100, 50}, "big"));
    EXPECT_THROW(requirePlaceable({INT_MAX - 5, 0, 34, 7}, "box"), RectError);
    EXPECT_THROW(requirePlaceable({0, -1, 3, 3}, "box"), RectError);
    EXPECT_THROW(requirePlaceable({0, 0, 3, 0}, "box"), RectError);
}

TEST(Geometry, FittingMovesThenCuts) {
    const Rect screen{0, 0, 80, 25};
    EXPECT_EQ(fittedInto({70, 20, 20, 10}, screen), (Rect{60, 15, 20, 10}));
    EXPECT_EQ(fittedInto({5, 5, 100, 30}, screen), screen);
    EXPECT_EQ(fittedInto({10, 10, 5, 5}, screen), (Rect{10, 10, 5, 5}));
    EXPECT_EQ(fittedInto({INT_MAX, INT_MAX, INT_MAX, 1}, screen), (Rect{0, 24, 80, 1}));
}

TEST(Geometry, CentresOnTheScreenWithTheOddCellsRightAndBelow) {
    EXPECT_EQ(centredOnScreen({40, 11}), (Rect{20, 7, 40, 11}));
    EXPECT_EQ(centredOnScreen({41, 12}), (Rect{19, 6, 41, 12}));
    EXPECT_EQ(centredOnScreen({80, 25}), SCREEN);
}

TEST(Geometry, RectangleEdgesAndContainment) {
    const Rect rect{.column = 10, .row = 5, .width = 20, .height = 3};
    EXPECT_EQ(rect.right(), 29);
    EXPECT_EQ(rect.bottom(), 7);
    EXPECT_TRUE(rect.contains({10, 5}));
    EXPECT_TRUE(rect.contains({29, 7}));
    EXPECT_FALSE(rect.contains({30, 7}));
    EXPECT_FALSE(rect.contains({10, 8}));
    EXPECT_EQ(rect.shrunk(1), (Rect{11, 6, 18, 1}));
    EXPECT_TRUE(rect.encloses(rect.shrunk(1)));
    EXPECT_FALSE(rect.shrunk(1).encloses(rect));
}

struct TextCase {
    const char* name;
    std::string utf8;
    std::optional<std::string> cp437;
};

class Cp437Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(Cp437Text, ConvertsWhatTheScreenCanShowAndRefusesTheRest) {
    EXPECT_EQ(toCp437(GetParam().utf8), GetParam().cp437);
    if (GetParam().cp437) {
        EXPECT_EQ(toUtf8(*GetParam().cp437), GetParam().utf8);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp437Text,
    ::testing::Values(TextCase{"Ascii", "maze01.lab", "maze01.lab"},
                      TextCase{"EAcuteAndPound", "caf\xc3\xa9 \xc2\xa3", "caf\x82 \x9c"},
                      TextCase{"BoxAndShade", "\xe2\x95\x94\xe2\x96\x91", "\xc9\xb0"},
                      TextCase{"Empty", "", ""},
                      TextCase{"EuroIsNotThere", "5 \xe2\x82\xac", std::nullopt},
                      TextCase{"ControlCharacter", "a\tb", std::nullopt},
                      TextCase{"Delete", "a\x7f", std::nullopt},
                      TextCase{"CutSequence", "caf\xc3", std::nullopt},
                      TextCase{"Overlong", "\xc0\xaf", std::nullopt},
                      TextCase{"Surrogate", "\xed\xa0\x80", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Canvas, FramesTitlesAndShadowsInTheClassicCharacters) {
    HeadlessConsole console;
    fillScreen(7, 1, 'x');
    const Rect window{10, 5, 12, 4};
    drawFrame(window, {Colour::Cyan, Colour::Black}, FrameStyle::Double);
    drawTitle(window, "Hi", {Colour::Cyan, Colour::Black});
    drawShadow(window, {Colour::DarkGray, Colour::Black});
    EXPECT_EQ(HeadlessConsole::rowText(5, 10, 21), "\xc9\xcd\xcd\xcd Hi \xcd\xcd\xcd\xbb");
    EXPECT_EQ(HeadlessConsole::rowText(8, 10, 21),
              "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc");
    EXPECT_EQ(HeadlessConsole::character(10, 6), 0xBA);
    EXPECT_EQ(HeadlessConsole::character(11, 6), 'x') << "the interior is not touched";
    // The shadow: two columns right from the second row down, and the row
    // below from the third column on; characters stay.
    EXPECT_EQ(HeadlessConsole::attribute(22, 5), 0x17);
    EXPECT_EQ(HeadlessConsole::attribute(22, 6), 0x08);
    EXPECT_EQ(HeadlessConsole::attribute(23, 9), 0x08);
    EXPECT_EQ(HeadlessConsole::attribute(11, 9), 0x17);
    EXPECT_EQ(HeadlessConsole::attribute(12, 9), 0x08);
    EXPECT_EQ(HeadlessConsole::attribute(24, 9), 0x17);
    EXPECT_EQ(HeadlessConsole::character(12, 9), 'x');
    EXPECT_EQ(withShadow(window), (Rect{10, 5, 14, 5}));
}

TEST(Canvas, SavedCellsPutBackExactlyWhatWasThere) {
    HeadlessConsole console;
    paintDesktop();
    const std::vector<std::string> before = HeadlessConsole::screenText();
    const ScreenArray cellsBefore = screenCells();
    const SavedCells saved({5, 5, 30, 10});
    fill({5, 5, 30, 10}, 'z', {Colour::White, Colour::Blue});
    EXPECT_NE(screenCells(), cellsBefore);
    saved.restore();
    EXPECT_EQ(screenCells(), cellsBefore);
}

TEST(Canvas, MovedFromSavedCellsAreEmptyAndRestoreNothing) {
    HeadlessConsole console;
    paintDesktop();
    SavedCells saved({5, 5, 30, 10});
    SavedCells taken = std::move(saved);
    EXPECT_TRUE(saved.rect().empty());
    fill({0, 0, 80, 25}, 'z', {Colour::White, Colour::Blue});
    const ScreenArray filled = screenCells();
    saved.restore();
    EXPECT_EQ(screenCells(), filled);
    saved = SavedCells({0, 0, 2, 2});
    EXPECT_EQ(saved.rect(), (Rect{0, 0, 2, 2})) << "reusable";
    const SavedCells offScreen({INT_MAX - 1, 0, 10, 10});
    EXPECT_TRUE(offScreen.rect().empty()) << "only the part on the screen is kept";
    offScreen.restore();
}

}  // namespace
}  // namespace tui::ui
