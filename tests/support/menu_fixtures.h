// Helpers shared by the menu tests: actions that report their destruction,
// a keeper that hands actions out the way each build of the library expects,
// a builder for the expected picture of a menu, and the speaker clicks.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include <tui/build_variant.h>
#include <tui/console.h>
#include <tui/frame.h>
#include <tui/headless_console.h>
#include <tui/menu.h>

namespace tui::testing {

// An action that counts its runs and writes its id into a log when destroyed.
class CountingAction : public MenuAction {
  public:
    CountingAction(int id, std::vector<int>& destroyed) : id_(id), destroyed_(destroyed) {}
    ~CountingAction() override { destroyed_.push_back(id_); }
    void run() override { ++runs; }
    int runs = 0;

  private:
    int id_;
    std::vector<int>& destroyed_;
};

// Creates actions for menu entries. In the mazewalk build the entry takes the
// action over; in the demo build the program keeps it, so the keeper does.
class ActionKeeper {
  public:
    template <typename Action, typename... Arguments>
    Action* make(Arguments&&... arguments) {
        auto action = std::make_unique<Action>(std::forward<Arguments>(arguments)...);
        Action* handedOut = action.get();
        if (DEMO_BUILD) {
            kept_.push_back(std::move(action));
        } else {
            action.release();
        }
        return handedOut;
    }

  private:
    std::vector<std::unique_ptr<MenuAction>> kept_;
};

// A new entry list with these labels, in this order, and these actions
// (none where the actions run out); the menu built over it owns it.
inline MenuItem* listOf(const std::vector<const char*>& labels,
                        const std::vector<MenuAction*>& actions = {}) {
    MenuItem* first = nullptr;
    for (std::size_t i = labels.size(); i-- > 0;) {
        first = new MenuItem(labels[i], i < actions.size() ? actions[i] : nullptr, first);
    }
    return first;
}

// The screen a test expects, drawn from a starting picture.
class Picture {
  public:
    explicit Picture(const ScreenArray& start) : cells_(start) {}

    // A single-line box on the border of the rectangle.
    Picture& singleFrame(Rect r, std::uint8_t attribute) {
        for (int c = r.left + 1; c < r.right; ++c) {
            put(c, r.top, 196, attribute);
            put(c, r.bottom, 196, attribute);
        }
        for (int row = r.top + 1; row < r.bottom; ++row) {
            put(r.left, row, 179, attribute);
            put(r.right, row, 179, attribute);
        }
        put(r.left, r.top, 218, attribute);
        put(r.right, r.top, 191, attribute);
        put(r.left, r.bottom, 192, attribute);
        put(r.right, r.bottom, 217, attribute);
        return *this;
    }
    Picture& fill(int left, int top, int right, int bottom, std::uint8_t character,
                  std::uint8_t attribute) {
        for (int row = top; row <= bottom; ++row) {
            for (int c = left; c <= right; ++c)
                put(c, row, character, attribute);
        }
        return *this;
    }
    Picture& text(int column, int row, std::string_view text, std::uint8_t attribute) {
        for (const char ch : text)
            put(column++, row, static_cast<std::uint8_t>(ch), attribute);
        return *this;
    }
    // New colours, characters kept: shadows and highlight bars.
    Picture& recolour(int left, int top, int right, int bottom, std::uint8_t attribute) {
        for (int row = top; row <= bottom; ++row) {
            for (int c = left; c <= right; ++c) {
                put(c, row, cellCharacter(cells_[row * SCREEN_COLUMNS + c]), attribute);
            }
        }
        return *this;
    }
    const ScreenArray& cells() const { return cells_; }

  private:
    void put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
        cells_[row * SCREEN_COLUMNS + column] = makeCell(character, attribute);
    }

    ScreenArray cells_;
};

// A range of columns, inclusive; {-1, -1} for none.
struct Span {
    int first = -1;
    int last = -1;
    bool operator==(const Span&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Span& span) {
        return out << "columns " << span.first << " to " << span.last;
    }
};
// The first and last column between from and to of a row that carry an
// attribute.
inline Span columnsWithAttribute(int row, std::uint8_t attribute, int from = 0,
                                 int to = SCREEN_COLUMNS - 1) {
    Span span;
    for (int column = from; column <= to; ++column) {
        if (cellAttribute(readCell(column, row)) != attribute) continue;
        if (span.first < 0) span.first = column;
        span.last = column;
    }
    return span;
}

// Records the screen at every key the program reads into shots.
inline void recordScreens(HeadlessConsole& console, std::vector<ScreenArray>& shots) {
    console.onKeyRead([&shots](std::size_t) { shots.push_back(screenCells()); });
}

// The tone and wait events of the console, keys and mouse events left out.
inline std::vector<ConsoleEvent> soundEvents(const HeadlessConsole& console) {
    std::vector<ConsoleEvent> result;
    for (const ConsoleEvent& event : console.events()) {
        if (event.kind != ConsoleEvent::Kind::KeyRead &&
            event.kind != ConsoleEvent::Kind::MouseRead) {
            result.push_back(event);
        }
    }
    return result;
}
inline std::vector<ConsoleEvent> clicks(int count, std::uint16_t hz, std::uint16_t ms) {
    std::vector<ConsoleEvent> result;
    for (int i = 0; i < count; ++i) {
        result.push_back({ConsoleEvent::Kind::ToneOn, hz});
        result.push_back({ConsoleEvent::Kind::Wait, ms});
        result.push_back({ConsoleEvent::Kind::ToneOff, 0});
    }
    return result;
}

// The highlight bar's colours with the menus' defaults: light cyan on dark gray.
inline constexpr std::uint8_t DEFAULT_HIGHLIGHT = 0x8B;

}  // namespace tui::testing
