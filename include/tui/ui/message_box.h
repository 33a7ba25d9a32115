// The boxes people expect, each a dialog layer over the program's screen with
// its result delivered to a callback, and a modal run() that keeps the screen
// presented and its background work running:
//
//   ui::MessageBox box(screen, {.message = "Rows must be 2 to 20"});
//   box.onClose([&] { dialog.focus(rows); });
//   box.show();                                  // or box.run();
//
//   ui::Confirmation ask(screen, {.message = "Delete " + name + "?"});
//   ask.onAnswer([&](ui::Answer answer) { if (answer == ui::Answer::Yes) ... });
//
//   ui::Prompt prompt(screen, {.label = "Name", .width = 30});
//   if (std::optional<std::string> name = prompt.run()) ...
//
// A message too long for one line of the screen is wrapped (at spaces where
// it can, else between characters), and one with more lines than the screen
// holds is cut: a box is never larger than the screen and never throws for
// its text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/ui/dialog.h>
#include <tui/ui/geometry.h>
#include <tui/ui/screen.h>
#include <tui/ui/text_field.h>
#include <tui/ui/theme.h>

namespace tui::ui {

struct MessageBoxOptions {
    std::string message{};  // UTF-8
    std::string button = "OK";
    std::string title{};
    // The window's top-left cell; none centres it on the screen.
    std::optional<Point> at{};
    Theme theme{};
};

// A message and a button under it: any key or a click presses the button
// (it plays its pressed look) and the box closes.
class MessageBox {
  public:
    // Throws RectError where `at` lies on no screen; any text is shown.
    MessageBox(Screen& screen, MessageBoxOptions options);
    // It hands itself to its dialog\'s callbacks, so it stays where it is.
    MessageBox(const MessageBox&) = delete;
    MessageBox& operator=(const MessageBox&) = delete;

    void onClose(std::function<void()> closed);
    void show() { dialog_.show(); }
    bool shown() const { return dialog_.shown(); }
    bool handle(const InputEvent& input);
    std::optional<Dialog::TimePoint> nextDeadline() const { return dialog_.nextDeadline(); }
    void tick(Dialog::TimePoint now) { dialog_.tick(now); }
    void run();
    // The window with its frame.
    const Rect& rect() { return dialog_.rect(); }
    Dialog& dialog() { return dialog_; }

  private:
    Dialog dialog_;
    Button* button_;
};

enum class Answer { Yes, No, Cancel };

struct ConfirmationOptions {
    std::string message{};  // UTF-8
    std::string title{};
    // Yes and No, or Yes, No and Cancel.
    bool withCancel = false;
    // The button with the focus at first.
    Answer focused = Answer::No;
    Theme theme{};
};

// A question with Yes and No (and Cancel) buttons: Tab moves between them,
// Enter or a click answers, Esc answers Cancel (No where there is no Cancel).
class Confirmation {
  public:
    // Throws nothing: any text is shown.
    Confirmation(Screen& screen, ConfirmationOptions options);
    // It hands itself to its dialog\'s callbacks, so it stays where it is.
    Confirmation(const Confirmation&) = delete;
    Confirmation& operator=(const Confirmation&) = delete;

    void onAnswer(std::function<void(Answer)> answered);
    void show() { dialog_.show(); }
    bool shown() const { return dialog_.shown(); }
    bool handle(const InputEvent& input) { return dialog_.handle(input); }
    std::optional<Dialog::TimePoint> nextDeadline() const { return dialog_.nextDeadline(); }
    void tick(Dialog::TimePoint now) { dialog_.tick(now); }
    Answer run();
    Dialog& dialog() { return dialog_; }

  private:
    Answer answerFor(const Button* button) const;

    Dialog dialog_;
    std::vector<Button*> buttons_;  // in the order of Answer
    bool withCancel_;
};

struct PromptOptions {
    std::string message{};  // UTF-8, above the field; none takes no row
    std::string label{};
    std::string title{};
    std::string text{};
    int width = 30;
    int maxLength = 80;
    std::function<bool(const std::string& utf8)> accepts{};
    Theme theme{};
};

// A one-line text field with OK and Cancel: Enter or OK gives the text, Esc or
// Cancel none.
class Prompt {
  public:
    // Throws std::invalid_argument as TextField does for its options.
    Prompt(Screen& screen, PromptOptions options);
    // It hands itself to its dialog\'s callbacks, so it stays where it is.
    Prompt(const Prompt&) = delete;
    Prompt& operator=(const Prompt&) = delete;

    void onClose(std::function<void(std::optional<std::string>)> closed);
    void show() { dialog_.show(); }
    bool shown() const { return dialog_.shown(); }
    bool handle(const InputEvent& input) { return dialog_.handle(input); }
    std::optional<Dialog::TimePoint> nextDeadline() const { return dialog_.nextDeadline(); }
    void tick(Dialog::TimePoint now) { dialog_.tick(now); }
    std::optional<std::string> run();
    TextField& field() { return *field_; }
    Dialog& dialog() { return dialog_; }

  private:
    Dialog dialog_;
    TextField* field_;
};

// The text as lines of at most `width` columns: broken at spaces where a
// word fits, else between clusters; at least one line.
std::vector<std::string> wrapText(std::string_view utf8, int width);

}  // namespace tui::ui
