/*
 * Builds three ready-made dialogs, a message with one button, a question and a text prompt, and
 * fits their text to the screen. Each constructor wraps the message into labels, adds the controls
 * to the dialog, which hands back references, and arranges them in a layout. A result can be had
 * through a callback on closing or from run(), which loops until the box is gone. The boxes share
 * the wrapping and the modal loop, and keep pointers to controls that live in their dialog.
 */
#include <algorithm>

#include <tui/screen/text.h>
#include <tui/ui/label.h>
#include <tui/ui/layout.h>
#include <tui/ui/message_box.h>

namespace tui::ui {

namespace {

// The text area is at least as wide as the classic boxes'.
constexpr int MINIMUM_TEXT_WIDTH = 30;
// The frame and a blank column either side of the text.
constexpr int BORDER = 4;

// At least 1 even on a screen narrower than the border, so there is always a width to wrap to.
int textRoomOn(const Screen& screen) {
    return std::max(screen.size().width - BORDER, 1);
}

// Shows the box, and hands it input and time until it is no longer shown.
template <typename Box>
void runModally(Screen& screen, Box& box) {
    box.show();
    while (box.shown()) {
        // The wait may end without input; tick() runs in either case, so timed work in the box
        // goes on while no key is pressed.
        const std::optional<InputEvent> input = screen.waitForInput(box.nextDeadline());
        if (input) box.handle(*input);
        box.tick(screen.now());
    }
    screen.present();
}

// The message's lines, centred, one label each.
void addLines(Dialog& dialog, Box& layout, std::string_view message, int width) {
    // wrapText() gives at least one line, so an empty message still adds one empty label.
    for (const std::string& line : wrapText(message, width))
        layout.add(dialog.add(Label({.text = line})));
}

}  // namespace

// Fills each line as far as it goes and breaks at the last space, or inside a word that has none.
// "one two three" at width 6 gives "one", "two", "three"; "abcdefgh" at width 3 gives "abc",
// "def", "gh". It goes by clusters, so a character made of several code points is not split.
std::vector<std::string> wrapText(std::string_view utf8, int width) {
    width = std::max(width, 1);
    const std::string clean = screen::cleanText(utf8);
    std::vector<std::string> lines;
    std::string line;
    int lineWidth = 0;
    std::size_t lastSpace = std::string::npos;  // in `line`, where it may break
    for (const screen::Cluster& cluster : screen::splitClusters(clean)) {
        const std::string_view text =
            std::string_view(clean).substr(cluster.offset, cluster.length);
        if (lineWidth + cluster.width > width) {
            // A space that does not fit is itself the break: it is dropped and does not start the
            // next line.
            if (text == " ") {
                lines.push_back(line);
                line.clear(), lineWidth = 0, lastSpace = std::string::npos;
                continue;
            }
            // Breaks at the last space and carries what follows over. At width 6, "one tw" meeting
            // "o" yields the line "one" and goes on with "tw", whose width must be measured again.
            if (lastSpace != std::string::npos) {
                std::string rest = line.substr(lastSpace + 1);
                line.resize(lastSpace);
                lines.push_back(line);
                line = std::move(rest);
            } else {
                lines.push_back(line);
                line.clear();
            }
            lineWidth = screen::displayWidth(line);
            lastSpace = std::string::npos;
        }
        if (text == " ") lastSpace = line.size();
        line += text;
        lineWidth += cluster.width;
    }
    // The last line is added even when empty, so the result is never an empty list.
    lines.push_back(line);
    return lines;
}

// --- MessageBox ------------------------------------------------------------------

namespace {

// Works out the size before any control exists, from the widest of the minimum, the wrapped lines
// and the button. With 80 columns there is room for 76; a short message gets 30, and the box is 34
// wide.
Dialog messageDialog(Screen& screen, const MessageBoxOptions& options) {
    const int room = textRoomOn(screen);
    int textWidth = std::min(MINIMUM_TEXT_WIDTH, room);
    for (const std::string& line : wrapText(options.message, room))
        textWidth = std::max(textWidth, screen::displayWidth(line));
    const int buttonWidth = screen::displayWidth(screen::cleanText(options.button)) + 4;
    textWidth = std::max(textWidth, std::min(buttonWidth, room));
    DialogOptions dialog{
        .title = options.title, .minimumSize = {textWidth + BORDER, 0}, .theme = options.theme};
    if (options.at) {
        dialog.rect = Rect{options.at->column, options.at->row, textWidth + BORDER, 0};
        // The height follows from the number of lines, so the wrapping width must match the one
        // the constructor passes to addLines(). Two lines make 8 rows.
        dialog.rect->height = static_cast<int>(wrapText(options.message, room).size()) + 6;
        // The test covers two more columns and one more row than the box itself, for the shadow.
        requirePlaceable(
            Rect{dialog.rect->column, dialog.rect->row, dialog.rect->width + 2,
                 dialog.rect->height + 1},
            "message box \"" + screen::cleanText(options.message) + "\" with its shadow");
    }
    return Dialog(screen, std::move(dialog));
}

}  // namespace

MessageBox::MessageBox(Screen& screen, MessageBoxOptions options)
    : dialog_(messageDialog(screen, options)) {
    auto layout = column({.align = Align::Centre});
    layout.addSpace(fixed(1));
    addLines(dialog_, layout, options.message, textRoomOn(screen));
    button_ = &dialog_.add(Button({.label = options.button}));
    layout.add(*button_);
    dialog_.setLayout(std::move(layout));
}

void MessageBox::onClose(std::function<void()> closed) {
    // With a single button it makes no difference how the box was closed, so the button is not
    // passed on.
    dialog_.onClose([closed = std::move(closed)](const Button*) {
        if (closed) closed();
    });
}

bool MessageBox::handle(const InputEvent& input) {
    const MouseEvent* mouse = mouseEventOf(input);
    const bool click = mouse != nullptr && (mouse->kind == MouseEvent::Kind::LeftClick ||
                                            mouse->kind == MouseEvent::Kind::RightClick);
    // While the box is shown, a key or a click anywhere counts as pressing the button. Other
    // input, such as the wheel, takes the dialog's usual path.
    if (!dialog_.shown() || !(keyOf(input) || click)) return dialog_.handle(input);
    dialog_.press(*button_);
    return true;
}

void MessageBox::run() {
    runModally(dialog_.screen(), *this);
}

// --- Confirmation ------------------------------------------------------------------

Confirmation::Confirmation(Screen& screen, ConfirmationOptions options)
    : dialog_(screen, {.title = options.title, .theme = options.theme}),
      withCancel_(options.withCancel) {
    auto layout = column({.gap = 0, .padding = 1, .align = Align::Centre});
    addLines(dialog_, layout, options.message, textRoomOn(screen));
    auto buttons = row({.gap = 2});
    // The order matters: answerFor() and the initial focus both go by position in buttons_.
    buttons_.push_back(&dialog_.add(Button({.label = "Yes"})));
    buttons_.push_back(&dialog_.add(Button({.label = "No"})));
    if (withCancel_)
        buttons_.push_back(&dialog_.add(Button({.label = "Cancel", .role = ButtonRole::Cancel})));
    for (Button* button : buttons_)
        buttons.add(*button);
    layout.addSpace(fixed(1));
    layout.add(std::move(buttons));
    dialog_.setLayout(std::move(layout));
    const auto focused = static_cast<std::size_t>(options.focused);
    // Without a Cancel button a focus of 2 has no button to go to; the limit turns it into 1,
    // which is "No".
    dialog_.focus(*buttons_[std::min(focused, buttons_.size() - 1)]);
}

// A null button, from a box closed without one, is treated like Cancel, and as "No" where Cancel
// was not offered; it never becomes "Yes".
Answer Confirmation::answerFor(const Button* button) const {
    if (button == buttons_[0]) return Answer::Yes;
    if (button == buttons_[1]) return Answer::No;
    return withCancel_ ? Answer::Cancel : Answer::No;
}

void Confirmation::onAnswer(std::function<void(Answer)> answered) {
    // The handler keeps `this`, so the box must stay at its address for as long as the dialog may
    // call it.
    dialog_.onClose([this, answered = std::move(answered)](const Button* button) {
        if (answered) answered(answerFor(button));
    });
}

Answer Confirmation::run() {
    runModally(dialog_.screen(), *this);
    return answerFor(dialog_.result());
}

// --- Prompt ----------------------------------------------------------------------

Prompt::Prompt(Screen& screen, PromptOptions options)
    : dialog_(screen, {.title = options.title, .theme = options.theme}) {
    auto layout = column({.gap = 0, .padding = 1, .align = Align::Centre});
    // An empty message is skipped here, since addLines() would still spend a row on an empty
    // label.
    if (!options.message.empty()) addLines(dialog_, layout, options.message, textRoomOn(screen));
    field_ = &dialog_.add(TextField({.label = options.label,
                                     .width = options.width,
                                     .maxLength = options.maxLength,
                                     .text = options.text,
                                     .accepts = std::move(options.accepts)}));
    layout.add(*field_, content(), Align::Start);
    auto buttons = row({.gap = 2});
    buttons.add(dialog_.add(Button({.label = "OK", .isDefault = true})));
    buttons.add(dialog_.add(Button({.label = "Cancel", .role = ButtonRole::Cancel})));
    layout.addSpace(fixed(1));
    layout.add(std::move(buttons));
    dialog_.setLayout(std::move(layout));
    // The prompt opens with the field focused, so typing can start at once.
    dialog_.focus(*field_);
}

void Prompt::onClose(std::function<void(std::optional<std::string>)> closed) {
    dialog_.onClose([this, closed = std::move(closed)](const Button* button) {
        // Whether there is a button decides the result, not the text: accepting an empty field
        // gives an empty string, while nullopt means that no button was reported.
        if (closed) closed(button ? std::optional<std::string>(field_->text()) : std::nullopt);
    });
}

std::optional<std::string> Prompt::run() {
    runModally(dialog_.screen(), *this);
    if (dialog_.result() == nullptr) return std::nullopt;
    return field_->text();
}

}  // namespace tui::ui
