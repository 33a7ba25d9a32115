/*
 * Checks what menus share whatever their look: the linked list of items, who destroys the actions,
 * the order of calls in execute, and the beeper. Counting actions note their number when
 * destroyed, and a recording menu notes its calls in place of drawing, so the tests compare plain
 * lists of numbers and names. The expected destruction order depends on the build, because the
 * demo build leaves the actions alone.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <tui/build_variant.h>
#include <tui/headless_console.h>
#include <tui/menu.h>

#include "menu_fixtures.h"

namespace tui {
namespace {

using testing::ActionKeeper;
using testing::CountingAction;

// A menu that only records the calls execute makes on it.
class RecordingMenu : public Menu {
  public:
    // Keeps a reference to the caller's vector, which must therefore outlive the menu; the tests
    // declare it first.
    RecordingMenu(MenuItem* items, std::vector<std::string>& calls)
        : Menu(items, DEFAULT, DEFAULT, 0), calls_(calls) {}
    void show() override { calls_.push_back("show"); }
    void loop() override { calls_.push_back("loop"); }
    void hide() override { calls_.push_back("hide"); }

  private:
    std::vector<std::string>& calls_;
};

TEST(MenuItem, ListsAreBuiltFromTheLastEntryAndLabelsAreCopied) {
    std::vector<int> destroyed;
    std::vector<std::string> calls;
    ActionKeeper keeper;
    char labelA[] = "A";
    std::string labelB = "B";
    // An item takes its successor in the constructor, so the last entry has to be made first.
    auto* b = new MenuItem(labelB.c_str(), keeper.make<CountingAction>(2, destroyed), nullptr);
    auto* a = new MenuItem(labelA, keeper.make<CountingAction>(1, destroyed), b);
    // Both sources change after construction. An item that had kept the pointer would now show X,
    // or read a buffer the string may have given up.
    labelA[0] = 'X';
    labelB = "changed and longer than before";

    RecordingMenu menu(a, calls);
    ASSERT_EQ(menu.itemAt(0), a);
    ASSERT_EQ(menu.itemAt(1), b);
    EXPECT_EQ(menu.itemAt(2), nullptr);
    EXPECT_STREQ(a->label(), "A");
    EXPECT_STREQ(b->label(), "B");
    EXPECT_NE(a->label(), labelA);
}

// The list is linked forwards but destroyed backwards, so first, second, third yields 3, 2, 1.
TEST(MenuItem, DestroyListGoesFromTheLastEntryToTheFirst) {
    std::vector<int> destroyed;
    ActionKeeper keeper;
    auto* third = new MenuItem("third", keeper.make<CountingAction>(3, destroyed), nullptr);
    auto* second = new MenuItem("second", keeper.make<CountingAction>(2, destroyed), third);
    auto* first = new MenuItem("first", keeper.make<CountingAction>(1, destroyed), second);
    first->destroyList();
    const std::vector<int> expected = DEMO_BUILD ? std::vector<int>{} : std::vector<int>{3, 2, 1};
    EXPECT_EQ(destroyed, expected);
}

TEST(Menu, DestroyingAMenuDestroysTheActionsOnlyInTheMazewalkBuild) {
    std::vector<int> destroyed;
    std::vector<std::string> calls;
    ActionKeeper keeper;
    {
        auto* subTail = new MenuItem("s2", keeper.make<CountingAction>(22, destroyed), nullptr);
        auto* subItems = new MenuItem("s1", keeper.make<CountingAction>(21, destroyed), subTail);
        auto* last = new MenuItem("c", keeper.make<CountingAction>(3, destroyed), nullptr);
        auto* middle = new MenuItem("sub", keeper.make<RecordingMenu>(subItems, calls), last);
        RecordingMenu menu(new MenuItem("a", keeper.make<CountingAction>(1, destroyed), middle),
                           calls);
    }
    // Destruction starts at the last item and finishes a submenu before moving on: 3 for c, then
    // 22 and 21 from inside sub, then 1 for a.
    const std::vector<int> expected =
        DEMO_BUILD ? std::vector<int>{} : std::vector<int>{3, 22, 21, 1};
    EXPECT_EQ(destroyed, expected);
    EXPECT_TRUE(calls.empty()) << "destruction draws nothing";
}

TEST(Menu, ExecuteAndRunShowLoopAndHideThroughTheVirtualTable) {
    std::vector<std::string> calls;
    RecordingMenu menu(nullptr, calls);
    menu.execute();
    // Through the base reference, run must reach the same three overrides as execute, so the
    // sequence appears twice.
    static_cast<MenuAction&>(menu).run();
    EXPECT_EQ(calls, (std::vector<std::string>{"show", "loop", "hide", "show", "loop", "hide"}));
}

struct BeeperCase {
    std::uint16_t frequency, duration;
    std::uint16_t expectedFrequency, expectedDuration;
};

TEST(Beeper, SetTakesTheDefaultsOnlyForExactly255AndBeepPlaysIt) {
    // The two values are judged separately: 300 with 255 keeps 300 and takes the default 10. Zero
    // is passed on as given, and 256 stays 256, where a byte would have turned it into 0.
    const BeeperCase cases[] = {
        {255, 255, 200, 10}, {300, 255, 300, 10}, {254, 0, 254, 0}, {255, 256, 200, 256}};
    for (const BeeperCase& c : cases) {
        HeadlessConsole console;
        Beeper beeper(c.frequency, c.duration);
        EXPECT_EQ(beeper.frequency(), c.expectedFrequency);
        EXPECT_EQ(beeper.duration(), c.expectedDuration);
        beeper.beep();
        EXPECT_EQ(testing::soundEvents(console),
                  testing::clicks(1, c.expectedFrequency, c.expectedDuration));
        // A beep must end its own tone before it returns.
        EXPECT_FALSE(console.toneSounding());
    }
}

}  // namespace
}  // namespace tui
