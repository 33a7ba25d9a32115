#include <algorithm>
#include <ostream>
#include <string>
#include <utility>

#include <tui/cp437.h>
#include <tui/headless_console.h>
#include <tui/printers.h>
#include <tui/screen/text.h>

namespace tui {

namespace {

// The key that types a cluster, where code page 437 has it as a character
// (its codes below 32 are controls as keys); 0 for none.
KeyCode keyTyping(std::string_view cluster) {
    for (int code = ' '; code < 256; ++code) {
        const auto character = static_cast<std::uint8_t>(code);
        if (cp437Glyph(character).utf8() == cluster) return keyForCharacter(character);
    }
    return 0;
}

}  // namespace

HeadlessConsole::HeadlessConsole() : HeadlessConsole(screen::Size{SCREEN_COLUMNS, SCREEN_ROWS}) {}

HeadlessConsole::HeadlessConsole(screen::Size size)
    : size_(size), presented_(size), session_(*this) {}

HeadlessConsole::~HeadlessConsole() = default;

void HeadlessConsole::script(const InputEvent& input) {
    script_.push_back({input, pendingPauseMs_});
    pendingPauseMs_ = 0;
}

void HeadlessConsole::pause(std::uint32_t milliseconds) {
    pendingPauseMs_ += milliseconds;
}

void HeadlessConsole::resize(int columns, int rows) {
    if (columns < 1 || columns > 0xFFFF || rows < 1 || rows > 0xFFFF)
        throw std::invalid_argument("a display of " + std::to_string(columns) + " x " +
                                    std::to_string(rows));
    script(ResizeEvent{columns, rows});
}

void HeadlessConsole::pressKey(KeyCode key) {
    script(key);
}

void HeadlessConsole::click(int column, int row) {
    script(MouseEvent{MouseEvent::Kind::LeftClick, column, row});
}

void HeadlessConsole::rightClick(int column, int row) {
    script(MouseEvent{MouseEvent::Kind::RightClick, column, row});
}

void HeadlessConsole::wheelUp(int column, int row) {
    script(MouseEvent{MouseEvent::Kind::WheelUp, column, row});
}

void HeadlessConsole::wheelDown(int column, int row) {
    script(MouseEvent{MouseEvent::Kind::WheelDown, column, row});
}

void HeadlessConsole::pressKeys(std::string_view names) {
    while (!names.empty()) {
        const std::size_t start = names.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        names.remove_prefix(start);
        const std::size_t end = std::min(names.find(' '), names.size());
        const std::string_view name = names.substr(0, end);
        const std::optional<KeyCode> key = keyFromName(name);
        if (!key) throw std::invalid_argument("unknown key name: " + std::string(name));
        pressKey(*key);
        names.remove_prefix(end);
    }
}

void HeadlessConsole::typeText(std::string_view text) {
    for (const char c : text)
        pressKey(keyForCharacter(static_cast<std::uint8_t>(c)));
}

void HeadlessConsole::typeUtf8(std::string_view utf8) {
    if (!screen::isClean(utf8))
        throw std::invalid_argument("typed text must be UTF-8 without controls");
    std::string beyond;
    const auto typeBeyond = [&] {
        if (!beyond.empty()) script(TextInput{std::exchange(beyond, {})});
    };
    for (const screen::Cluster& cluster : screen::splitClusters(utf8)) {
        const std::string_view text = utf8.substr(cluster.offset, cluster.length);
        if (const KeyCode key = keyTyping(text)) {
            typeBeyond();
            pressKey(key);
        } else {
            beyond.append(text);
        }
    }
    typeBeyond();
}

void HeadlessConsole::onKeyRead(std::function<void(std::size_t)> observer) {
    keyObserver_ = std::move(observer);
}

void HeadlessConsole::onWait(std::function<void(std::uint16_t)> observer) {
    waitObserver_ = std::move(observer);
}

void HeadlessConsole::onPresent(std::function<void(const ScreenView&)> observer) {
    presentObserver_ = std::move(observer);
}

std::vector<std::uint16_t> HeadlessConsole::waits() const {
    std::vector<std::uint16_t> result;
    for (const ConsoleEvent& event : events_) {
        if (event.kind == ConsoleEvent::Kind::Wait) {
            result.push_back(static_cast<std::uint16_t>(event.value));
        }
    }
    return result;
}

std::string HeadlessConsole::rowText(int row, int first, int last) {
    std::string text;
    for (int column = first; column <= last; ++column) {
        text.push_back(static_cast<char>(character(column, row)));
    }
    return text;
}

std::vector<std::uint8_t> HeadlessConsole::rowAttributes(int row, int first, int last) {
    std::vector<std::uint8_t> result;
    for (int column = first; column <= last; ++column)
        result.push_back(attribute(column, row));
    return result;
}

std::vector<std::string> HeadlessConsole::screenText() {
    std::vector<std::string> rows;
    for (int row = 0; row < SCREEN_ROWS; ++row)
        rows.push_back(rowText(row));
    return rows;
}

void HeadlessConsole::passWaitingForInput(std::uint64_t milliseconds) {
    if (milliseconds == 0) return;
    elapsedMs_ += milliseconds;
    script_.front().comesAfterMs -= milliseconds;
    events_.push_back({ConsoleEvent::Kind::InputWait, static_cast<std::uint32_t>(milliseconds)});
}

InputEvent HeadlessConsole::nextInput() {
    if (keyObserver_) keyObserver_(keysRead_);
    if (script_.empty()) throw ScriptExhausted();
    passWaitingForInput(script_.front().comesAfterMs);
    const InputEvent input = script_.front().input;
    script_.pop_front();
    ++keysRead_;
    if (const MouseEvent* mouse = mouseEventOf(input)) {
        events_.push_back({ConsoleEvent::Kind::MouseRead, mouseEventValue(*mouse)});
    } else if (const auto* resize = std::get_if<ResizeEvent>(&input)) {
        size_ = {resize->columns, resize->rows};
        events_.push_back({ConsoleEvent::Kind::ResizeRead, resizeEventValue(*resize)});
    } else if (const TextInput* text = textInputOf(input)) {
        events_.push_back(
            {ConsoleEvent::Kind::TextRead, static_cast<std::uint32_t>(text->utf8.size())});
    } else {
        events_.push_back({ConsoleEvent::Kind::KeyRead, std::get<KeyCode>(input)});
    }
    return input;
}

std::optional<InputEvent> HeadlessConsole::nextInputWithin(std::chrono::milliseconds limit) {
    const auto allowed = static_cast<std::uint64_t>(std::max<std::int64_t>(limit.count(), 0));
    if (!script_.empty() && script_.front().comesAfterMs > allowed) {
        passWaitingForInput(allowed);
        return std::nullopt;
    }
    return nextInput();
}

std::chrono::steady_clock::time_point HeadlessConsole::now() const {
    return std::chrono::steady_clock::time_point(
        std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(elapsedMs_)));
}

void HeadlessConsole::waitMs(std::uint16_t milliseconds) {
    elapsedMs_ += milliseconds;
    // Input scripted to come later comes nearer while the program waits.
    if (!script_.empty()) {
        Scripted& next = script_.front();
        next.comesAfterMs -= std::min<std::uint64_t>(next.comesAfterMs, milliseconds);
    }
    events_.push_back({ConsoleEvent::Kind::Wait, milliseconds});
    if (waitObserver_) waitObserver_(milliseconds);
}

void HeadlessConsole::toneOn(std::uint16_t frequency) {
    toneSounding_ = true;
    events_.push_back({ConsoleEvent::Kind::ToneOn, frequency});
}

void HeadlessConsole::toneOff() {
    toneSounding_ = false;
    events_.push_back({ConsoleEvent::Kind::ToneOff, 0});
}

void HeadlessConsole::present(const ScreenView& view) {
    ++presentCount_;
    if (presentObserver_) presentObserver_(view);
}

void HeadlessConsole::present(const screen::Surface& surface, std::optional<screen::Point> cursor) {
    ++surfacePresentCount_;
    presented_ = surface;
    presentedCursor_ = cursor;
}

void PrintTo(const ConsoleEvent& event, std::ostream* out) {
    switch (event.kind) {
        case ConsoleEvent::Kind::KeyRead:
            *out << "key read " << describeKey(static_cast<KeyCode>(event.value));
            return;
        case ConsoleEvent::Kind::MouseRead:
            *out << "mouse read "
                 << describeMouse({static_cast<MouseEvent::Kind>(event.value >> 16),
                                   static_cast<int>(event.value & 0xFF),
                                   static_cast<int>(event.value >> 8 & 0xFF)});
            return;
        case ConsoleEvent::Kind::Wait:
            *out << "wait " << event.value << " ms";
            return;
        case ConsoleEvent::Kind::ToneOn:
            *out << "tone on " << event.value << " Hz";
            return;
        case ConsoleEvent::Kind::ToneOff:
            *out << "tone off";
            return;
        case ConsoleEvent::Kind::InputWait:
            *out << "input wait " << event.value << " ms";
            return;
        case ConsoleEvent::Kind::ResizeRead:
            *out << "resize read to " << (event.value >> 16) << " x " << (event.value & 0xFFFF);
            return;
        case ConsoleEvent::Kind::TextRead:
            *out << "text read of " << event.value << " bytes";
            return;
    }
}

}  // namespace tui
