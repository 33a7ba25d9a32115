/*
 * Joins the page's terminal to the console backend: reads and waits share one input queue, so keys
 * that come during a wait are kept for the next read, while screens go out as the renderer's
 * bytes.
 */
#include "web/web_console.h"

#include <chrono>

#include "vt/escapes.h"
#include "web/xterm_js.h"

namespace tui::web {

WebConsole::WebConsole(Page& page) : page_(page), input_(page), renderer_(rendererForXtermJs()) {
    renderer_.setCursorHome(XTERM_JS_CURSOR_HOME);
    std::string start(terminal::escapes::AUTOWRAP_OFF);
    start += terminal::escapes::MOUSE_REPORTING_ON;
    page_.write(start);
}

WebConsole::~WebConsole() {
    toneOff();
    std::string end(terminal::escapes::MOUSE_REPORTING_OFF);
    end += terminal::escapes::RESET_ATTRIBUTES;
    page_.write(end);
}

tui::InputEvent WebConsole::nextInput() {
    return input_.next();
}

std::optional<tui::InputEvent> WebConsole::nextInputWithin(std::chrono::milliseconds limit) {
    return input_.nextWithin(limit);
}

void WebConsole::waitMs(std::uint16_t milliseconds) {
    if (milliseconds == 0) {
        input_.awaitFrame();
        return;
    }
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    // Input ends awaitUntil early, so the loop waits out the rest: a key 30 ms into a 100 ms wait
    // leaves about 70 ms.
    do {
        input_.awaitUntil(deadline);
    } while (Clock::now() < deadline);
}

void WebConsole::toneOn(std::uint16_t frequency) {
    page_.toneOn(frequency);
    sounding_ = true;
}

void WebConsole::toneOff() {
    // The page is told only while a tone sounds, so a repeated call sends nothing.
    if (sounding_) page_.toneOff();
    sounding_ = false;
}

void WebConsole::present(const ScreenView& view) {
    // The member still holds the previous call's bytes.
    update_.clear();
    renderer_.render(view, update_);
    if (!update_.empty()) page_.write(update_);
}

}  // namespace tui::web
