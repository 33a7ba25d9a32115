/*
 * Loads an address book from one file, lets the user browse and change it on the screen, and
 * writes the whole book back after a change. main reads the file through open before run builds an
 * Application, so a refused file ends in a message and an exit status. BookScreen registers
 * callbacks that app.run then drives: layout and a one-second timer draw, input moves the choice,
 * menu actions open dialogs. A dialog hands its result to a callback, which alters book_ and calls
 * changed. chosen_ and top_ index book_, and keepChoiceInView brings them back into range.
 */
#include "contacts.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <memory>
#include <ostream>

#include <tui/screen/canvas.h>
#include <tui/screen/text.h>
#include <tui/ui/application.h>
#include <tui/ui/button.h>
#include <tui/ui/dialog.h>
#include <tui/ui/label.h>
#include <tui/ui/message_box.h>
#include <tui/ui/radio_group.h>
#include <tui/ui/text_field.h>

namespace contacts {

namespace {

namespace screen = tui::screen;
namespace ui = tui::ui;
namespace keys = tui::keys;
using screen::Canvas;
using screen::Colour;
using screen::Style;

constexpr Style LIST{};
constexpr Style CHOSEN{.foreground = Colour::Black, .background = Colour::Cyan};

// The columns of a row: a space, the name, two spaces, the phone, two
// spaces, the kind; the name takes what the others leave.
constexpr int PHONE_COLUMNS = 20;
constexpr int KIND_COLUMNS = 6;
// The sum is 32, with the last 1 a blank column at the right edge. On 80 columns the name gets 48,
// the phone starts at column 51 and the kind at 73.
constexpr int FIXED_COLUMNS = 1 + 2 + PHONE_COLUMNS + 2 + KIND_COLUMNS + 1;
// Two clicks on one row this close together are a double click.
constexpr std::chrono::milliseconds DOUBLE_CLICK{500};

std::string countText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " contact" : " contacts");
}

// The order must match the radio group's choices in contactDialog, since positions in this array
// stand for the chosen button in both directions.
constexpr std::array<Kind, 3> KINDS{Kind::Home, Kind::Work, Kind::Mobile};

// A kind missing from KINDS would give KINDS.size(), one past the last choice, so a new kind has
// to be added there too.
std::size_t indexOf(Kind kind) {
    return static_cast<std::size_t>(std::find(KINDS.begin(), KINDS.end(), kind) - KINDS.begin());
}

// Checks byte by byte, and an empty text passes, so the phone may be left blank. The cast keeps
// bytes above 127 from turning negative where char is signed.
bool isPhoneText(const std::string& utf8) {
    return std::all_of(utf8.begin(), utf8.end(),
                       [](char c) { return isPhoneCharacter(static_cast<unsigned char>(c)); });
}

// "New contact" or "Edit contact": Name, Phone, Kind, OK and Cancel in that
// focus order, 40 x 10 with its frame so that it fits the smallest screen.
// OK with a blank name says so in a box, and the focus goes back to Name
// once the box is closed; the contact goes to `done` on OK.
std::unique_ptr<ui::Dialog> contactDialog(ui::Application& app, const std::string& title,
                                          const Contact& contact,
                                          std::function<void(const Contact&)> done) {
    auto dialog = std::make_unique<ui::Dialog>(app.screen(), ui::DialogOptions{.title = title});
    auto& name = dialog->add(ui::TextField({.label = "Name",
                                            .labelWidth = 6,
                                            .width = 30,
                                            .maxLength = static_cast<int>(MAX_NAME_CHARACTERS),
                                            .text = contact.name}),
                             {.row = 1, .column = 1});
    auto& phone = dialog->add(ui::TextField({.label = "Phone",
                                             .labelWidth = 6,
                                             .width = 20,
                                             .maxLength = 40,
                                             .text = contact.phone,
                                             .accepts = isPhoneText}),
                              {.row = 2, .column = 1});
    auto& kind = dialog->add(ui::RadioGroup({.title = "Kind",
                                             .choices = {"Home", "Work", "Mobile"},
                                             .chosen = indexOf(contact.kind)}),
                             {.row = 3, .column = 1});
    dialog->add(ui::Button({.label = "OK", .isDefault = true}), {.row = 4, .column = 17});
    dialog->add(ui::Button({.label = "Cancel", .role = ui::ButtonRole::Cancel}),
                {.row = 4, .column = 25});
    // The handlers need a reference to the dialog itself: the unique_ptr is moved out on return,
    // while the object it points to keeps its address.
    ui::Dialog& shown = *dialog;
    dialog->onAccept([&app, &shown, &name] {
        // True lets the dialog close; false keeps it open under the message box, with what was
        // typed still in its fields.
        if (!isBlank(name.text())) return true;
        auto& box = app.open(std::make_unique<ui::MessageBox>(
            app.screen(), ui::MessageBoxOptions{.message = "A contact needs a name"}));
        box.onClose([&shown, &name] { shown.focus(name); });
        return false;
    });
    // The fields are read at closing time, through references into the dialog that owns them. A
    // null button means that it closed without a choice, and then done is not called.
    dialog->onClose([&name, &phone, &kind, done = std::move(done)](const ui::Button* button) {
        if (button != nullptr) done(Contact{name.text(), phone.text(), KINDS[kind.chosen()]});
    });
    return dialog;
}

// The book on the screen: the list, the status line, the menus and the
// dialogs, every change saved at once.
class BookScreen {
  public:
    // Nothing is drawn here; the first picture comes from the layout callback. The callbacks
    // capture this, so the object must stay at its address and live as long as the application may
    // call them.
    BookScreen(ui::Application& app, Opened opened, TimeOfDay timeOfDay)
        : app_(app),
          path_(std::move(opened.path)),
          book_(std::move(opened.book)),
          timeOfDay_(std::move(timeOfDay)) {
        app_.setMenuBar(menuBar());
        app_.onLayOut([this](screen::Size) { drawAll(); });
        app_.onInput([this](const tui::InputEvent& input) { return handle(input); });
        app_.every(std::chrono::seconds(1), [this] { drawStatus(); });
    }

  private:
    // Insert, Enter, Delete and Esc are bound here as the entries' keys; handle has no branch for
    // them and returns false.
    ui::MenuBar menuBar() {
        return ui::MenuBar({.entries = {{"&File",
                                         {{"&New", [this] { add(); }, keys::INSERT},
                                          {"&Edit", [this] { edit(); }, keys::ENTER},
                                          {"&Delete", [this] { remove(); }, keys::DELETE},
                                          ui::MenuEntry::separator(),
                                          {"&Quit", [this] { app_.quit(0); }, keys::ESC}}},
                                        {"&Help", {{"&About", [this] { about(); }}}}},
                            .framed = false});
    }

    screen::Surface& base() { return app_.screen().base(); }
    // Row 0 belongs to the menu bar and the last row to the status line, so 24 rows leave 22 for
    // the list; a tiny screen gives 0 rather than a negative count.
    int listRows() const { return std::max(0, app_.screen().size().height - 2); }

    // --- Drawing ------------------------------------------------------------

    void drawAll() {
        Canvas canvas(base());
        canvas.fill(canvas.bounds(), LIST);
        // Must come before drawList, which reads top_ and chosen_: after a deletion or a resize
        // either may be out of range or out of view.
        keepChoiceInView();
        drawList();
        drawStatus();
    }

    void drawRow(Canvas& canvas, int row, std::size_t index) {
        const int width = canvas.size().width;
        const Style style = index == chosen_ ? CHOSEN : LIST;
        // Rows below the last contact are blanked before book_ is indexed. In an empty book
        // chosen_ is 0 and matches the first row, but the fill uses LIST, so no highlight appears.
        if (index >= book_.size()) {
            canvas.fill({0, row, width, 1}, LIST);
            return;
        }
        const Contact& contact = book_[index];
        const int nameWidth = std::max(1, width - FIXED_COLUMNS);
        canvas.fill({0, row, width, 1}, style);
        canvas.textInWidth({1, row}, contact.name, style, nameWidth);
        canvas.textInWidth({1 + nameWidth + 2, row}, contact.phone, style, PHONE_COLUMNS);
        canvas.textInWidth({1 + nameWidth + 2 + PHONE_COLUMNS + 2, row}, kindName(contact.kind),
                           style, KIND_COLUMNS);
    }

    void drawList() {
        Canvas canvas(base());
        for (int line = 0; line < listRows(); ++line)
            drawRow(canvas, 1 + line, top_ + static_cast<std::size_t>(line));
    }

    // The status line: the count at the left, the time of day at the right.
    void drawStatus() {
        Canvas canvas(base());
        const screen::Size size = canvas.size();
        // With a single row the status line would land on the menu bar's row.
        if (size.height < 2) return;
        status_.place({0, size.height - 1, size.width, 1});
        status_.setLeft(std::string(1, ' ').append(countText(book_.size())));
        status_.setRight(timeOfDay_().append(1, ' '));
        Canvas line = canvas.sub(status_.bounds());
        status_.draw(line, ui::Theme{});
    }

    // --- The choice ------------------------------------------------------------

    void keepChoiceInView() {
        const auto rows = static_cast<std::size_t>(std::max(1, listRows()));
        if (chosen_ >= book_.size()) chosen_ = book_.empty() ? 0 : book_.size() - 1;
        if (chosen_ < top_) top_ = chosen_;
        if (chosen_ >= top_ + rows) top_ = chosen_ + 1 - rows;
        // No empty rows at the bottom while contacts above are out of view.
        if (book_.size() >= rows && top_ > book_.size() - rows) top_ = book_.size() - rows;
        if (book_.size() < rows) top_ = 0;
    }

    // Redraws the list alone, as the count in the status line does not depend on the choice.
    void choose(std::size_t index) {
        chosen_ = index;
        keepChoiceInView();
        drawList();
    }

    // Works in signed numbers so that a step above the first contact clamps to 0 instead of
    // wrapping. Home and End rely on this: with 10 contacts and chosen_ 3, they reach for -7 and
    // 13 and get 0 and 9.
    void move(long step) {
        if (book_.empty()) return;
        const long last = static_cast<long>(book_.size()) - 1;
        choose(static_cast<std::size_t>(std::clamp(static_cast<long>(chosen_) + step, 0L, last)));
    }

    bool handle(const tui::InputEvent& input) {
        if (const tui::MouseEvent* mouse = tui::mouseEventOf(input)) return handleMouse(*mouse);
        const tui::KeyCode* key = std::get_if<tui::KeyCode>(&input);
        if (key == nullptr) return false;
        // One row less than the list shows, so that a row carries over between pages: 22 rows move
        // by 21.
        const long page = std::max(1, listRows() - 1);
        if (*key == keys::UP) {
            move(-1);
        } else if (*key == keys::DOWN) {
            move(1);
        } else if (*key == keys::PAGE_UP) {
            move(-page);
        } else if (*key == keys::PAGE_DOWN) {
            move(page);
        } else if (*key == keys::HOME) {
            move(-static_cast<long>(book_.size()));
        } else if (*key == keys::END) {
            move(static_cast<long>(book_.size()));
        } else {
            return false;
        }
        return true;
    }

    bool handleMouse(const tui::MouseEvent& mouse) {
        using Kind = tui::MouseEvent::Kind;
        if (mouse.kind == Kind::WheelUp || mouse.kind == Kind::WheelDown) {
            move(mouse.kind == Kind::WheelUp ? -1 : 1);
            return true;
        }
        if (mouse.kind != Kind::LeftClick || mouse.row < 1 || mouse.row > listRows()) return false;
        // Row 1 of the screen is the contact at top_: with top_ 5, a click on row 3 gives index 7.
        const std::size_t index = top_ + static_cast<std::size_t>(mouse.row - 1);
        if (index >= book_.size()) return true;
        const ui::Application::TimePoint now = app_.now();
        // Compared before lastClick_ is overwritten below. The index is compared, not the screen
        // row, so scrolling between two clicks does not pair different contacts; a gap of exactly
        // 500 ms still counts.
        const bool twice =
            lastClick_ && lastClick_->index == index && now - lastClick_->at <= DOUBLE_CLICK;
        lastClick_ = Click{index, now};
        choose(index);
        if (twice) {
            // Forgets the pair, so a third quick click starts a new one. edit works on chosen_,
            // which choose has just set.
            lastClick_.reset();
            edit();
        }
        return true;
    }

    // --- Changes --------------------------------------------------------------------

    void openDialog(const std::string& title, const Contact& contact,
                    std::function<void(const Contact&)> done) {
        app_.open(contactDialog(app_, title, contact, std::move(done)));
    }

    void tell(const std::string& message) {
        app_.open(std::make_unique<ui::MessageBox>(app_.screen(),
                                                   ui::MessageBoxOptions{.message = message}));
    }

    // The book stays as it is until the dialog delivers a contact; the new one goes to the end and
    // becomes the choice.
    void add() {
        openDialog("New contact", Contact{}, [this](const Contact& contact) {
            book_.push_back(contact);
            changed(book_.size() - 1);
        });
    }

    void edit() {
        if (book_.empty()) return;
        // The index is fixed when the dialog opens, so the result goes to the contact that was
        // shown, and it is checked again in case the book has shrunk.
        const std::size_t index = chosen_;
        openDialog("Edit contact", book_[index], [this, index](const Contact& contact) {
            if (index >= book_.size()) return;
            book_[index] = contact;
            changed(index);
        });
    }

    void remove() {
        if (book_.empty()) return;
        const std::size_t index = chosen_;
        auto& question = app_.open(std::make_unique<ui::Confirmation>(
            app_.screen(),
            ui::ConfirmationOptions{.message = "Delete " + book_[index].name + "?"}));
        question.onAnswer([this, index](ui::Answer answer) {
            if (answer != ui::Answer::Yes || index >= book_.size()) return;
            book_.erase(book_.begin() + static_cast<long>(index));
            // The contact after the deleted one now has this index and becomes the choice.
            // Deleting the last of 5 leaves index 4 in a book of 4, which keepChoiceInView turns
            // into 3.
            changed(index);
        });
    }

    void about() { tell("contacts: an address book on tui"); }

    // Saves the book and shows the contact that changed.
    void changed(std::size_t index) {
        chosen_ = index;
        // Drawn before saving, so the change is visible even when the save fails. The book in
        // memory then keeps it, and the next change writes the whole book again.
        drawAll();
        try {
            saveBook(path_, book_);
        } catch (const FileError& error) {
            tell(std::string("Not saved: ") + error.what());
        }
    }

    struct Click {
        std::size_t index;
        ui::Application::TimePoint at;
    };

    ui::Application& app_;
    std::string path_;
    std::vector<Contact> book_;
    TimeOfDay timeOfDay_;
    ui::StatusLine status_;
    std::size_t chosen_ = 0;
    // The index of the contact on the list's first row.
    std::size_t top_ = 0;
    std::optional<Click> lastClick_;
};

}  // namespace

// The text takes 8 characters and its terminator, which fit in the 16 bytes.
std::string localTimeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return text;
}

// Gives either the loaded book or an exit status: 2 for too many arguments or a line that is not a
// contact, 1 for a file error. The message has been written to errors by then.
std::variant<Opened, int> open(const std::vector<std::string>& arguments, std::ostream& errors) {
    if (arguments.size() > 1) {
        errors << "contacts: too many arguments (usage: contacts [FILE])\n";
        return 2;
    }
    Opened opened{arguments.empty() ? DEFAULT_FILE : arguments[0], {}};
    try {
        opened.book = loadBook(opened.path);
    } catch (const NotAContact& refused) {
        errors << "contacts: " << opened.path << ":" << refused.line() << ": not a contact\n";
        return 2;
    } catch (const FileError& error) {
        errors << "contacts: " << error.what() << "\n";
        return 1;
    }
    return opened;
}

int run(screen::Display& display, Opened opened, TimeOfDay timeOfDay) {
    // Declared before book, which keeps a reference to it and is therefore destroyed first.
    ui::Application app(display, {.minimumSize = {MINIMUM_COLUMNS, MINIMUM_ROWS}});
    BookScreen book(app, std::move(opened), std::move(timeOfDay));
    return app.run();
}

int main(screen::Display& display, const std::vector<std::string>& arguments, std::ostream& errors,
         TimeOfDay timeOfDay) {
    std::variant<Opened, int> opened = open(arguments, errors);
    // An int in the variant means that open has already reported the problem, so no Application is
    // built.
    if (const int* status = std::get_if<int>(&opened)) return *status;
    return run(display, std::move(std::get<Opened>(opened)), std::move(timeOfDay));
}

}  // namespace contacts
