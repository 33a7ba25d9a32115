#include <algorithm>
#include <string>
#include <utility>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>
#include <tui/ui/application.h>

namespace tui::ui {

namespace {

// Inputs handed over in one turn before the screen is shown again: enough
// for a burst of typing or a paste, few enough that the screen keeps up.
constexpr int BATCH_LIMIT = 256;

// What a counter of calls in progress guards: the object is not destroyed
// while one of its own calls is on the stack.
class Busy {
  public:
    explicit Busy(int& count) : count_(count) { ++count_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy() { --count_; }

  private:
    int& count_;
};

// A size as the notice says it, "40 x 10", its spaces ones that no line is
// broken at.
constexpr char UNBROKEN_SPACE = '\x01';

std::string sizeText(screen::Size size) {
    return std::to_string(size.width) + UNBROKEN_SPACE + 'x' + UNBROKEN_SPACE +
           std::to_string(size.height);
}

std::vector<std::string> noticeSentences(screen::Size needed, screen::Size size) {
    return {
        "This program needs a window of " + sizeText(needed) + " characters.",
        "This window has " + sizeText(size) + ".",
        "Make the window larger to go on, or press Ctrl-C to end.",
    };
}

// The words of a text in lines of at most `width` columns; a word longer
// than that is cut.
std::vector<std::string> wrapped(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        std::string word = text.substr(start, end - start);
        std::replace(word.begin(), word.end(), UNBROKEN_SPACE, ' ');
        start = end + 1;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (screen::displayWidth(joined) <= width || line.empty()) {
            line = joined;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    for (std::string& each : lines)
        each = screen::fitToWidth(each, width);
    return lines;
}

std::vector<std::string> noticeLines(screen::Size needed, screen::Size size) {
    std::vector<std::string> lines;
    for (const std::string& sentence : noticeSentences(needed, size)) {
        for (std::string& line : wrapped(sentence, size.width))
            lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

Application::Application(screen::Display& display, ApplicationOptions options)
    : screen_(display, options.blank), options_(options) {
    screen_.setBackground([this](TimePoint now) { return runDue(now); });
}

Application::~Application() {
    screen_.setBackground({});
    // The windows' own layers and watches go before the screen does.
    while (!windows_.empty()) {
        windows_.back()->hide();
        windows_.pop_back();
    }
    bar_.reset();
}

// --- Running ----------------------------------------------------------------

int Application::run() {
    status_.reset();
    layOutAll();
    while (!status_)
        turn();
    screen_.present();
    return *status_;
}

void Application::quit(int status) {
    if (!status_) status_ = status;
}

void Application::runUntil(const std::function<bool()>& done) {
    while (!status_ && !done())
        turn();
}

// One turn: the screen's wait runs what is due (runDue, as its background
// work) and shows the screen; every input that has arrived by then is handed
// over before the screen is shown again.
void Application::turn() {
    std::optional<InputEvent> input = screen_.waitForInput(std::nullopt);
    for (int handed = 1; input; ++handed) {
        dispatch(*input);
        if (status_ || handed == BATCH_LIMIT) break;
        input = nextWaitingInput();
    }
    runDue(now());
}

// Input a closed dialog handed back comes first, then what the display has.
std::optional<InputEvent> Application::nextWaitingInput() {
    if (std::optional<InputEvent> unread = screen_.takeUnread()) return unread;
    std::optional<InputEvent> input =
        screen_.display().nextInputWithin(std::chrono::milliseconds(0));
    if (input) screen_.follow(*input);
    return input;
}

std::optional<Application::TimePoint> Application::runDue(TimePoint now) {
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        Window& window = *windows_[i];
        if (window.closing) continue;
        const std::optional<TimePoint> deadline = window.nextDeadline();
        if (!deadline || *deadline > now) continue;
        const Busy busy(window.busy);
        window.tick(now);
    }
    settle();
    runDueTimers(now);
    settle();
    return nextDeadline();
}

void Application::runDueTimers(TimePoint now) {
    // One pass over the timers due now; a timer an action adds or makes due
    // waits for the next turn, so that an action cannot keep the loop here.
    std::vector<TimerId> due;
    for (const auto& [id, timer] : timers_) {
        if (timer.due <= now) due.push_back(id);
    }
    std::sort(due.begin(), due.end(),
              [this](TimerId a, TimerId b) { return timers_.at(a).due < timers_.at(b).due; });
    for (const TimerId id : due) {
        const auto found = timers_.find(id);
        if (found == timers_.end()) continue;  // cancelled by an action before it
        Timer& timer = found->second;
        // The action is copied: it may cancel its own timer.
        const std::function<void()> action = timer.action;
        if (timer.period) {
            while (timer.due <= now)
                timer.due += *timer.period;
        } else {
            timers_.erase(found);
        }
        if (action) action();
    }
}

std::optional<Application::TimePoint> Application::nextDeadline() const {
    std::optional<TimePoint> next;
    const auto consider = [&next](std::optional<TimePoint> deadline) {
        if (deadline && (!next || *deadline < *next)) next = deadline;
    };
    for (const auto& [id, timer] : timers_)
        consider(timer.due);
    for (const std::unique_ptr<Window>& window : windows_) {
        if (!window->closing) consider(window->nextDeadline());
    }
    return next;
}

// --- Timers -------------------------------------------------------------------

Application::TimerId Application::every(std::chrono::milliseconds period,
                                        std::function<void()> action) {
    const Clock::duration step = std::max<Clock::duration>(period, std::chrono::milliseconds(1));
    const TimerId id = nextTimer_++;
    timers_[id] = Timer{now() + step, step, std::move(action)};
    return id;
}

Application::TimerId Application::after(std::chrono::milliseconds delay,
                                        std::function<void()> action) {
    const TimerId id = nextTimer_++;
    timers_[id] = Timer{now() + delay, std::nullopt, std::move(action)};
    return id;
}

void Application::cancel(TimerId timer) {
    timers_.erase(timer);
}

// --- Input ----------------------------------------------------------------------

void Application::onInput(std::function<bool(const InputEvent&)> handler) {
    input_ = std::move(handler);
}

void Application::onLayOut(std::function<void(screen::Size)> layOut) {
    layOut_ = std::move(layOut);
}

bool Application::tooSmall() const {
    const screen::Size size = screen_.size();
    return size.width < options_.minimumSize.width || size.height < options_.minimumSize.height;
}

void Application::dispatch(const InputEvent& input) {
    if (std::holds_alternative<ResizeEvent>(input)) {
        layOutAll();
    } else if (!tooSmall()) {
        route(input);
    }
    settle();
}

void Application::route(const InputEvent& input) {
    if (toTopWindow(input) || toMenuBar(input)) return;
    // Copied: the handler may replace itself.
    if (const std::function<bool(const InputEvent&)> handler = input_) handler(input);
}

// The window on top takes every key and mouse event while it is open, as a
// modal dialog does.
bool Application::toTopWindow(const InputEvent& input) {
    Window* window = topWindow();
    if (window == nullptr) return false;
    const Busy busy(window->busy);
    window->handle(input);
    return true;
}

bool Application::toMenuBar(const InputEvent& input) {
    if (!bar_) return false;
    const Busy busy(barBusy_);
    return bar_->handle(input);
}

Application::Window* Application::topWindow() const {
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if (!(*it)->closing) return it->get();
    }
    return nullptr;
}

void Application::layOutAll() {
    const screen::Size size = screen_.size();
    if (bar_) bar_->layOut();
    for (const std::unique_ptr<Window>& window : windows_)
        window->layOut(size);
    if (const std::function<void(screen::Size)> layOut = layOut_) layOut(size);
    showSizeNotice();
}

// The notice covers the whole screen on a layer above everything while the
// screen is smaller than the program needs.
void Application::showSizeNotice() {
    if (notice_) {
        screen_.removeLayer(*notice_);
        notice_.reset();
    }
    if (!tooSmall()) return;
    const screen::Size size = screen_.size();
    notice_ = screen_.addLayer({0, 0, size.width, size.height});
    screen::Canvas canvas(screen_.surfaceOf(*notice_));
    canvas.fill(canvas.bounds(), screen::Cell{});
    const std::vector<std::string> lines = noticeLines(options_.minimumSize, size);
    const int shown = std::min(static_cast<int>(lines.size()), size.height);
    const int top = (size.height - shown) / 2;
    for (int i = 0; i < shown; ++i) {
        const std::string& text = lines[static_cast<std::size_t>(i)];
        const int column = std::max(0, (size.width - screen::displayWidth(text)) / 2);
        canvas.text({column, top + i}, text, {});
    }
    screen_.setCursor(*notice_, std::nullopt);
}

// --- The menu bar -----------------------------------------------------------------

void Application::setMenuBar(MenuBar bar) {
    nextBar_ = std::move(bar);
    settle();
}

// --- Windows ------------------------------------------------------------------------

void Application::adopt(std::unique_ptr<Window> window) {
    if (bar_) bar_->deactivate();
    windows_.push_back(std::move(window));
    Window& adopted = *windows_.back();
    const Busy busy(adopted.busy);
    adopted.show();
    adopted.layOut(screen_.size());
    if (notice_) screen_.raiseLayer(*notice_);
}

void Application::close(const void* window) {
    for (const std::unique_ptr<Window>& held : windows_) {
        if (held->address() == window) held->closing = true;
    }
    settle();
}

bool Application::isOpen(const void* window) const {
    return std::any_of(windows_.begin(), windows_.end(),
                       [window](const std::unique_ptr<Window>& held) {
                           return held->address() == window && !held->closing;
                       });
}

void Application::settle() {
    if (nextBar_ && barBusy_ == 0) {
        bar_ = std::move(nextBar_);
        nextBar_.reset();
        bar_->show(screen_);
        if (notice_) screen_.raiseLayer(*notice_);
    }
    for (std::size_t i = windows_.size(); i-- > 0;) {
        Window& window = *windows_[i];
        if (!window.closing && window.busy == 0 && window.finished()) window.closing = true;
        if (!window.closing || window.busy > 0) continue;
        // Taken out of the stack before it is destroyed: its destructor may
        // open or close windows in turn.
        std::unique_ptr<Window> closed = std::move(windows_[i]);
        windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
        closed->hide();
        closed.reset();
        i = std::min(i, windows_.size());
    }
}

}  // namespace tui::ui
