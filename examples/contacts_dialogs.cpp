/*
 * Draws and runs the windows that stand in the middle of the screen: a form for one contact, a
 * message to acknowledge and a yes-or-no question. A shared base holds the window's layer and
 * place, paints background and frame, then calls the window's own drawing, which also sets the
 * cursor. Input changes the state first and redraws after. An answered window is marked finished
 * before its callback runs, and the callback comes last, from a local copy, because it may destroy
 * the window. Text fields keep their cursor and scroll position as byte offsets on cluster
 * boundaries.
 */
#include "contacts_dialogs.h"

#include <algorithm>
#include <array>
#include <utility>

#include <tui/cp437.h>
#include <tui/screen/text.h>

namespace contacts {

namespace {

namespace screen = tui::screen;
namespace keys = tui::keys;
using screen::Canvas;
using screen::Colour;
using screen::Point;
using screen::Style;

constexpr Style WINDOW{.foreground = Colour::White, .background = Colour::Blue};
constexpr Style FRAME{.foreground = Colour::LightCyan, .background = Colour::Blue};
constexpr Style FIELD{.foreground = Colour::Black, .background = Colour::Cyan};
constexpr Style FIELD_FOCUSED{.foreground = Colour::Black, .background = Colour::White};
constexpr Style BUTTON{.foreground = Colour::Black, .background = Colour::LightGray};
constexpr Style BUTTON_FOCUSED{.foreground = Colour::White, .background = Colour::Green};
constexpr Style FOCUSED_TEXT{.foreground = Colour::Yellow, .background = Colour::Blue};

// The contact dialog's cells, from its top-left corner.
constexpr screen::Size DIALOG_SIZE{40, 10};
// Drawing and mouse handling use the same numbers, so what is seen and what can be clicked move
// together.
constexpr int FIELD_COLUMN = 8;
constexpr int NAME_ROW = 2;
constexpr int PHONE_ROW = 4;
constexpr int KIND_ROW = 6;
constexpr int BUTTON_ROW = 8;
// The buttons and the gap between them take 6 + 2 + 10 = 18 cells, which leaves 11 on each side of
// a window 40 wide.
constexpr int OK_COLUMN = 11;
constexpr int CANCEL_COLUMN = 19;
constexpr std::string_view OK_LABEL = "[ OK ]";
constexpr std::string_view CANCEL_LABEL = "[ Cancel ]";
// Each choice of the kind: "(•) Home", then two spaces.
constexpr std::array<Kind, 3> KINDS{Kind::Home, Kind::Work, Kind::Mobile};
// In the order of KINDS, at 8, 18 and 28. "Mobile" with its mark is 10 cells long and ends at
// column 37, inside the frame at 39.
constexpr std::array<int, 3> KIND_COLUMNS{FIELD_COLUMN, FIELD_COLUMN + 10, FIELD_COLUMN + 20};

constexpr std::size_t NAME_CHARACTERS = MAX_NAME_CHARACTERS;
constexpr std::size_t PHONE_CHARACTERS = 40;

// The character a key types, as UTF-8: printable ASCII, or a character of
// code page 437 from the upper half; none for other keys.
std::optional<std::string> typed(tui::KeyCode key) {
    const std::uint8_t character = tui::keyCharacter(key);
    if (character >= 0x20 && character < 0x7F) return std::string(1, static_cast<char>(character));
    // A character of the upper half counts only with scan code 0; with another scan code the key
    // types nothing.
    if (character >= 0x80 && tui::keyScan(key) == 0)
        return tui::cp437ToUtf8(std::string(1, static_cast<char>(character)));
    return std::nullopt;
}

// The code point a cluster starts with.
char32_t firstCodePoint(std::string_view utf8) {
    // The text must not be empty. The lead byte tells the length, and the mask keeps its value
    // bits: for 0xC3 0xA9 the length is 2, the mask 0x7F >> 2 = 0x1F, and 0x03 << 6 | 0x29 gives
    // 0xE9.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    if (lead < 0x80) return lead;
    const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length && i < static_cast<int>(utf8.size()); ++i)
        point = point << 6 | (static_cast<unsigned char>(utf8[static_cast<std::size_t>(i)]) & 0x3F);
    return point;
}

bool isKey(const tui::InputEvent& input, tui::KeyCode key) {
    const tui::KeyCode* code = std::get_if<tui::KeyCode>(&input);
    return code != nullptr && *code == key;
}

// Takes the label's bytes for columns, which holds for the plain ASCII button labels. "[ OK ]"
// from column 11 covers columns 11 to 16.
bool within(Point cell, int row, int column, std::string_view label) {
    return cell.row == row && cell.column >= column &&
           cell.column < column + static_cast<int>(label.size());
}

}  // namespace

// --- TextField -------------------------------------------------------------------

TextField::TextField(int width, std::size_t maxCharacters, std::function<bool(char32_t)> accepts)
    : width_(width), maxCharacters_(maxCharacters), accepts_(std::move(accepts)) {}

// Puts the cursor after the text and scrolls only as far as that needs. The maximum and the filter
// apply to typing, not here: a longer text from a file is kept whole, and insert adds nothing
// until it has been shortened below the maximum.
void TextField::setText(std::string text) {
    text_ = screen::cleanText(text);
    cursor_ = text_.size();
    scroll_ = 0;
    keepCursorInView();
}

void TextField::insert(const std::string& cluster) {
    // Without a filter each character is let in. A refused one is dropped without a word, and
    // handle still counts the key as used.
    if (accepts_ && !accepts_(firstCodePoint(cluster))) return;
    // Counted in clusters, not bytes: a two-byte letter takes one place.
    if (screen::clusterCount(text_) >= maxCharacters_) return;
    text_.insert(cursor_, cluster);
    // A combining mark joins the cluster before it: the cursor goes to the
    // boundary after what was typed either way.
    std::size_t next = cursor_;
    const std::size_t typedEnd = cursor_ + cluster.size();
    while (next < typedEnd)
        next = screen::nextBoundary(text_, next);
    cursor_ = next;
}

bool TextField::handle(tui::KeyCode key) {
    if (key == keys::LEFT) {
        cursor_ = screen::previousBoundary(text_, cursor_);
    } else if (key == keys::RIGHT) {
        cursor_ = screen::nextBoundary(text_, cursor_);
    } else if (key == keys::HOME) {
        cursor_ = 0;
    } else if (key == keys::END) {
        cursor_ = text_.size();
    } else if (key == keys::BACKSPACE) {
        // Takes out a whole cluster, so a letter goes together with the marks joined to it and the
        // cursor stays on a boundary.
        const std::size_t start = screen::previousBoundary(text_, cursor_);
        text_.erase(start, cursor_ - start);
        cursor_ = start;
    } else if (key == keys::DELETE) {
        text_.erase(cursor_, screen::nextBoundary(text_, cursor_) - cursor_);
    } else if (const std::optional<std::string> character = typed(key)) {
        insert(*character);
    } else {
        // Neither an editing key nor a character: the caller may use it for something else.
        return false;
    }
    keepCursorInView();
    return true;
}

// The column counts from the field's left edge, where the text from scroll_ begins. The loop
// passes each cluster that ends at or before the column: in "abc", unscrolled, column 1 passes a
// and stops before b. A click beyond the text puts the cursor at its end.
void TextField::click(int column) {
    std::size_t offset = scroll_;
    int at = 0;
    while (offset < text_.size()) {
        const std::size_t next = screen::nextBoundary(text_, offset);
        const int width =
            screen::displayWidth(std::string_view(text_).substr(offset, next - offset));
        if (at + width > column) break;
        at += width;
        offset = next;
    }
    cursor_ = offset;
    keepCursorInView();
}

// The cursor takes a column of its own after the text, so the text in view
// is at most one column narrower than the field.
void TextField::keepCursorInView() {
    if (cursor_ < scroll_) scroll_ = cursor_;
    // Drops clusters on the left until the cursor fits. With a width of 20, 25 digits and the
    // cursor at the end, scroll_ goes to 6, and the 19 digits left are followed by the cursor in
    // the last column. This must run after each change of the cursor.
    while (scroll_ < cursor_ && screen::displayWidth(std::string_view(text_).substr(
                                    scroll_, cursor_ - scroll_)) > width_ - 1)
        scroll_ = screen::nextBoundary(text_, scroll_);
}

int TextField::cursorColumn() const {
    return screen::displayWidth(std::string_view(text_).substr(scroll_, cursor_ - scroll_));
}

void TextField::draw(Canvas& canvas, Point at, Style style) const {
    canvas.fill({at.column, at.row, width_, 1}, style);
    // The text from scroll_ on may be wider than the field, so it is drawn on a canvas of the
    // field's own size.
    Canvas field = canvas.sub({at.column, at.row, width_, 1});
    field.text({0, 0}, std::string_view(text_).substr(scroll_), style);
}

// --- CentredWindow -----------------------------------------------------------------

CentredWindow::CentredWindow(tui::ui::Screen& screen, screen::Size size)
    : screen_(&screen), size_(size) {}

// The layer goes with the window, so the screen must outlive it.
CentredWindow::~CentredWindow() {
    hide();
}

namespace {

// The window's place on a screen: centred, and never larger than it (its
// text is then cut).
screen::Rect placeOn(screen::Size screenSize, screen::Size size) {
    const screen::Size fitted{std::min(size.width, screenSize.width),
                              std::min(size.height, screenSize.height)};
    return screen::centredIn({0, 0, screenSize.width, screenSize.height}, fitted);
}

}  // namespace

// layer_ is also the sign that the window is shown: a second show() does nothing, and hide,
// layOut, redraw and setCursor do nothing without it.
void CentredWindow::show() {
    if (layer_) return;
    rect_ = placeOn(screen_->size(), size_);
    layer_ = screen_->addLayer(rect_, screen::Shadow{});
    redraw();
}

void CentredWindow::hide() {
    if (!layer_) return;
    screen_->removeLayer(*layer_);
    layer_.reset();
}

void CentredWindow::layOut(screen::Size screenSize) {
    if (!layer_) return;
    // Worked out from the wanted size, not from the present rectangle, so a window cut down by a
    // small screen grows back on a larger one.
    rect_ = placeOn(screenSize, size_);
    screen_->moveLayer(*layer_, rect_);
    redraw();
}

void CentredWindow::redraw() {
    if (!layer_) return;
    Canvas canvas(screen_->surfaceOf(*layer_));
    // Background and frame come first: they wipe the last drawing, and draw() then writes over
    // them, as with the title on the frame.
    canvas.fill(canvas.bounds(), WINDOW);
    canvas.frame(canvas.bounds(), FRAME, screen::FrameStyle::Double);
    draw(canvas);
}

// Turns a cell of the screen into one of the window, frame included. With the window at column 20,
// row 7, a mouse at column 31, row 15 gives column 11, row 8, where the OK button starts.
std::optional<Point> CentredWindow::inside(const tui::MouseEvent& mouse) const {
    const Point cell{mouse.column - rect_.column, mouse.row - rect_.row};
    if (cell.column < 0 || cell.row < 0 || cell.column >= rect_.width || cell.row >= rect_.height)
        return std::nullopt;
    return cell;
}

void CentredWindow::setCursor(std::optional<Point> cursor) {
    if (layer_) screen_->setCursor(*layer_, cursor);
}

// --- ContactDialog -----------------------------------------------------------------

ContactDialog::ContactDialog(tui::ui::Screen& screen, std::string title, const Contact& contact,
                             Done done, Complain complain)
    : CentredWindow(screen, DIALOG_SIZE),
      title_(std::move(title)),
      name_(30, NAME_CHARACTERS),
      phone_(20, PHONE_CHARACTERS, isPhoneCharacter),
      kind_(contact.kind),
      done_(std::move(done)),
      complain_(std::move(complain)) {
    name_.setText(contact.name);
    phone_.setText(contact.phone);
}

void ContactDialog::draw(Canvas& canvas) {
    canvas.title(canvas.bounds(), title_, FRAME);
    const auto labelStyle = [this](Part part) { return focus_ == part ? FOCUSED_TEXT : WINDOW; };
    canvas.text({2, NAME_ROW}, "Name", labelStyle(Part::Name));
    name_.draw(canvas, {FIELD_COLUMN, NAME_ROW}, focus_ == Part::Name ? FIELD_FOCUSED : FIELD);
    canvas.text({2, PHONE_ROW}, "Phone", labelStyle(Part::Phone));
    phone_.draw(canvas, {FIELD_COLUMN, PHONE_ROW}, focus_ == Part::Phone ? FIELD_FOCUSED : FIELD);
    canvas.text({2, KIND_ROW}, "Kind", labelStyle(Part::Kind));
    for (std::size_t i = 0; i < KINDS.size(); ++i) {
        const std::string choice = std::string(KINDS[i] == kind_ ? "(\xE2\x80\xA2) " : "( ) ") +
                                   std::string(kindLabel(KINDS[i]));
        const Style style = focus_ == Part::Kind && KINDS[i] == kind_ ? FOCUSED_TEXT : WINDOW;
        canvas.text({KIND_COLUMNS[i], KIND_ROW}, choice, style);
    }
    canvas.text({OK_COLUMN, BUTTON_ROW}, OK_LABEL, focus_ == Part::Ok ? BUTTON_FOCUSED : BUTTON);
    canvas.text({CANCEL_COLUMN, BUTTON_ROW}, CANCEL_LABEL,
                focus_ == Part::Cancel ? BUTTON_FOCUSED : BUTTON);
    // Set anew on each drawing, since typing, clicks and scrolling move it. The kind and the
    // buttons show their focus by colour alone.
    if (focus_ == Part::Name) {
        setCursor(Point{FIELD_COLUMN + name_.cursorColumn(), NAME_ROW});
    } else if (focus_ == Part::Phone) {
        setCursor(Point{FIELD_COLUMN + phone_.cursorColumn(), PHONE_ROW});
    } else {
        setCursor(std::nullopt);
    }
}

void ContactDialog::focusOn(Part part) {
    focus_ = part;
    redraw();
}

bool ContactDialog::handle(const tui::InputEvent& input) {
    // A second Enter after the first cannot call the callback again.
    if (finished()) return false;
    if (const tui::MouseEvent* mouse = tui::mouseEventOf(input)) return handleMouse(*mouse);
    if (const tui::KeyCode* key = std::get_if<tui::KeyCode>(&input)) return handleKey(*key);
    return false;
}

bool ContactDialog::handleKey(tui::KeyCode key) {
    constexpr int PARTS = 5;
    const int at = static_cast<int>(focus_);
    if (key == keys::TAB || key == keys::SHIFT_TAB) {
        // Adding PARTS - 1 steps back without a negative number: from 0, (0 + 4) % 5 = 4. PARTS
        // must match the number of parts, and their order is the order Tab follows.
        focusOn(static_cast<Part>((at + (key == keys::TAB ? 1 : PARTS - 1)) % PARTS));
    } else if (key == keys::ESC) {
        cancel();
    } else if (key == keys::ENTER) {
        // Enter accepts from each part but Cancel, so the form can be confirmed while still in a
        // text field.
        focus_ == Part::Cancel ? cancel() : accept();
    } else if (focus_ == Part::Name || focus_ == Part::Phone) {
        (focus_ == Part::Name ? name_ : phone_).handle(key);
        redraw();
    } else if (focus_ == Part::Kind) {
        // The choice wraps round: Left from Home is (0 + 2) % 3 = 2, Mobile, and Right from Mobile
        // is (2 + 1) % 3 = 0, Home.
        const auto index =
            static_cast<int>(std::find(KINDS.begin(), KINDS.end(), kind_) - KINDS.begin());
        if (key == keys::LEFT || key == keys::UP)
            kind_ = KINDS[static_cast<std::size_t>((index + 2) % 3)];
        if (key == keys::RIGHT || key == keys::DOWN)
            kind_ = KINDS[static_cast<std::size_t>((index + 1) % 3)];
        redraw();
    } else if (key == keys::SPACE) {
        // Only the buttons come here: a field types the space, and on the kind it changes nothing.
        focus_ == Part::Cancel ? cancel() : accept();
    }
    // Keys that do nothing here count as used too.
    return true;
}

bool ContactDialog::handleMouse(const tui::MouseEvent& mouse) {
    const std::optional<Point> cell = inside(mouse);
    // Tested before the cell, so a right click cancels outside the window as well.
    if (mouse.kind == tui::MouseEvent::Kind::RightClick) {
        cancel();
        return true;
    }
    if (!cell || mouse.kind != tui::MouseEvent::Kind::LeftClick) return true;
    const int column = cell->column - FIELD_COLUMN;
    if (cell->row == NAME_ROW && column >= 0 && column < name_.width()) {
        focus_ = Part::Name;
        name_.click(column);
    } else if (cell->row == PHONE_ROW && column >= 0 && column < phone_.width()) {
        focus_ = Part::Phone;
        phone_.click(column);
    } else if (cell->row == KIND_ROW) {
        for (std::size_t i = 0; i < KINDS.size(); ++i) {
            if (cell->column >= KIND_COLUMNS[i] && cell->column < KIND_COLUMNS[i] + 9) {
                focus_ = Part::Kind;
                kind_ = KINDS[i];
            }
        }
    } else if (within(*cell, BUTTON_ROW, OK_COLUMN, OK_LABEL)) {
        focus_ = Part::Ok;
        accept();
        // Returns without the redraw below: the callback may have destroyed the dialog, so no
        // member is touched after accept().
        return true;
    } else if (within(*cell, BUTTON_ROW, CANCEL_COLUMN, CANCEL_LABEL)) {
        cancel();
        return true;
    }
    redraw();
    return true;
}

void ContactDialog::accept() {
    // Spaces alone are no name, but spaces around one are kept as typed. The dialog is not
    // finished here, so after the complaint the user goes on in the name field.
    if (isBlank(name_.text())) {
        focus_ = Part::Name;
        redraw();
        if (complain_) complain_("A contact needs a name");
        return;
    }
    finish();
    // Copied: the callback may close this dialog.
    const Done done = done_;
    if (done) done(Contact{name_.text(), phone_.text(), kind_});
}

// Does not call done_, so what was typed is dropped.
void ContactDialog::cancel() {
    finish();
}

// --- Notice --------------------------------------------------------------------------

namespace {

// The 6 extra columns are the frame and two blanks on each side. For a question the buttons take 7
// + 2 + 6 = 15, so a text of 4 cells gives max(10, 21) = 21. Text stands on row 1, buttons on row
// 3.
screen::Size boxSize(std::string_view text, int buttons) {
    return {std::max(screen::displayWidth(text) + 6, buttons + 6), 6};
}

}  // namespace

Notice::Notice(tui::ui::Screen& screen, std::string message, std::function<void()> closed)
    : CentredWindow(screen, boxSize(screen::cleanText(message), 6)),
      message_(screen::cleanText(message)),
      closed_(std::move(closed)) {}

void Notice::draw(Canvas& canvas) {
    const int width = canvas.size().width;
    // Uses the real width, not the wanted one: on a small screen the message is cut to what the
    // window has.
    canvas.textInWidth({3, 1}, message_, WINDOW, width - 6);
    canvas.text({(width - static_cast<int>(OK_LABEL.size())) / 2, 3}, OK_LABEL, BUTTON_FOCUSED);
    setCursor(std::nullopt);
}

bool Notice::handle(const tui::InputEvent& input) {
    const tui::MouseEvent* mouse = tui::mouseEventOf(input);
    const bool click = mouse != nullptr && (mouse->kind == tui::MouseEvent::Kind::LeftClick ||
                                            mouse->kind == tui::MouseEvent::Kind::RightClick);
    // Mouse events other than clicks are used up without closing the notice. A left or right click
    // closes it wherever it lands, and so does input that is not from the mouse.
    if (finished() || (mouse != nullptr && !click)) return true;
    finish();
    const std::function<void()> closed = closed_;
    if (closed) closed();
    return true;
}

// --- Question --------------------------------------------------------------------------

namespace {

constexpr std::string_view YES_LABEL = "[ Yes ]";
constexpr std::string_view NO_LABEL = "[ No ]";

}  // namespace

Question::Question(tui::ui::Screen& screen, std::string question,
                   std::function<void(bool)> answered)
    : CentredWindow(screen, boxSize(screen::cleanText(question), 15)),
      question_(screen::cleanText(question)),
      answered_(std::move(answered)) {}

void Question::draw(Canvas& canvas) {
    const int width = canvas.size().width;
    canvas.textInWidth({3, 1}, question_, WINDOW, width - 6);
    // The 15 is "[ Yes ]", two blanks and "[ No ]"; the second button starts 7 + 2 = 9 further on.
    // In a window 30 wide Yes covers columns 7 to 13 and No 16 to 21. handle() repeats these
    // numbers for clicks, so change both together.
    const int yes = (width - 15) / 2;
    canvas.text({yes, 3}, YES_LABEL, yesFocused_ ? BUTTON_FOCUSED : BUTTON);
    canvas.text({yes + 9, 3}, NO_LABEL, yesFocused_ ? BUTTON : BUTTON_FOCUSED);
    setCursor(std::nullopt);
}

bool Question::handle(const tui::InputEvent& input) {
    if (finished()) return true;
    if (isKey(input, keys::TAB) || isKey(input, keys::SHIFT_TAB) || isKey(input, keys::LEFT) ||
        isKey(input, keys::RIGHT)) {
        // With two buttons, each of these keys just moves to the other one.
        yesFocused_ = !yesFocused_;
        redraw();
    } else if (isKey(input, keys::ENTER) || isKey(input, keys::SPACE)) {
        answer(yesFocused_);
    } else if (isKey(input, keys::ESC)) {
        // Esc counts as No, like a right click, so only choosing Yes itself gives true.
        answer(false);
    } else if (const tui::MouseEvent* mouse = tui::mouseEventOf(input)) {
        const std::optional<Point> cell = inside(*mouse);
        const int yes = (rect().width - 15) / 2;
        // Once answer() has run, only locals and the event are read, since the callback may have
        // destroyed the question. The click kinds exclude each other and the labels do not
        // overlap, so one event gives at most one answer.
        if (mouse->kind == tui::MouseEvent::Kind::RightClick) answer(false);
        if (cell && mouse->kind == tui::MouseEvent::Kind::LeftClick) {
            if (within(*cell, 3, yes, YES_LABEL)) answer(true);
            if (within(*cell, 3, yes + 9, NO_LABEL)) answer(false);
        }
    }
    return true;
}

void Question::answer(bool yes) {
    // Finished before the callback, so input that arrives while it runs is used up without a
    // second answer.
    finish();
    const std::function<void(bool)> answered = answered_;
    if (answered) answered(yes);
}

}  // namespace contacts
