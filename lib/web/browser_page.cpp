#include "web/browser_page.h"

#include <emscripten.h>

#include <string>

// The waits suspend the program (Asyncify) until the page's promise settles:
// the browser runs meanwhile, and a program waiting for a key uses no
// processor time.

// clang-format off
EM_JS(void, page_write, (const char* bytes, int length), {
    Module.page.write(HEAPU8.slice(bytes, bytes + length));
});

EM_ASYNC_JS(int, page_await_input, (int timeoutMs), {
    return await Module.page.awaitInput(timeoutMs);
});

EM_ASYNC_JS(int, page_await_frame, (), {
    return await Module.page.awaitFrame();
});

EM_JS(int, page_take_input, (char* buffer, int size), {
    const bytes = Module.page.takeInput(size);
    HEAPU8.set(bytes, buffer);
    return bytes.length;
});

EM_JS(void, page_tone_on, (int frequency), {
    Module.page.toneOn(frequency);
});

EM_JS(void, page_tone_off, (), {
    Module.page.toneOff();
});

EM_JS(void, page_fill_window, (int columns, int rows), {
    Module.page.fillWindow(columns, rows);
});

EM_JS(int, page_terminal_columns, (), {
    return Module.page.terminalSize().columns;
});

EM_JS(int, page_terminal_rows, (), {
    return Module.page.terminalSize().rows;
});

EM_JS(void, page_program_ended, (const char* how, int length), {
    Module.page.programEnded(UTF8ToString(how, length));
});
// clang-format on

namespace tui::web {

namespace {

constexpr int NO_TIMEOUT = -1;
constexpr int INPUT_PIECE = 4096;

class BrowserPage final : public Page {
  public:
    void write(std::string_view bytes) override {
        page_write(bytes.data(), static_cast<int>(bytes.size()));
    }
    std::string awaitInput(std::optional<std::chrono::milliseconds> timeout) override {
        page_await_input(timeout ? static_cast<int>(timeout->count()) : NO_TIMEOUT);
        return takeInput();
    }
    std::string awaitFrame() override {
        page_await_frame();
        return takeInput();
    }
    void toneOn(std::uint16_t frequency) override { page_tone_on(frequency); }
    void toneOff() override { page_tone_off(); }
    void fillWindow(screen::Size minimum) override {
        page_fill_window(minimum.width, minimum.height);
    }
    screen::Size terminalSize() override { return {page_terminal_columns(), page_terminal_rows()}; }
    void programEnded(std::string_view how) override {
        page_program_ended(how.data(), static_cast<int>(how.size()));
    }

  private:
    // One piece at a time: a long paste stays in the page until the program
    // has taken in what came before it, so the program's memory holds no
    // more of it than one piece.
    static std::string takeInput() {
        std::string bytes(INPUT_PIECE, '\0');
        bytes.resize(static_cast<std::size_t>(page_take_input(bytes.data(), INPUT_PIECE)));
        return bytes;
    }
};

}  // namespace

Page& browserPage() {
    static BrowserPage page;
    return page;
}

}  // namespace tui::web
