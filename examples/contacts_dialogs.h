// The windows of the contacts example, each a layer centred on the screen
// and laid out again on a resize, with its answer handed to a callback: the
// contact dialog, a notice that any key closes, and the Yes / No question.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <tui/input_event.h>
#include <tui/screen/canvas.h>
#include <tui/ui/application.h>

#include "contacts_book.h"

namespace contacts {

// One line of text edited by grapheme cluster (Backspace takes "é" or "👍🏽"
// whole), scrolled by display columns so that the cursor stays in view.
class TextField {
  public:
    TextField(int width, std::size_t maxCharacters, std::function<bool(char32_t)> accepts = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // Edits on a key; true when the key was the field's.
    bool handle(tui::KeyCode key);
    // Puts the cursor at a column of the field (a click).
    void click(int column);
    void draw(tui::screen::Canvas& canvas, tui::screen::Point at, tui::screen::Style style) const;
    // The cursor's column within the field.
    int cursorColumn() const;
    int width() const { return width_; }

  private:
    void insert(const std::string& cluster);
    void keepCursorInView();

    int width_;
    std::size_t maxCharacters_;
    std::function<bool(char32_t)> accepts_;
    std::string text_;
    std::size_t cursor_ = 0;  // a byte offset at a cluster boundary
    std::size_t scroll_ = 0;  // the first cluster in view
};

// Centred on the screen, on a layer of its own, drawn again whenever it
// changes or the screen's size does.
class CentredWindow {
  public:
    CentredWindow(tui::ui::Screen& screen, tui::screen::Size size);
    CentredWindow(const CentredWindow&) = delete;
    CentredWindow& operator=(const CentredWindow&) = delete;
    virtual ~CentredWindow();

    void show();
    void hide();
    void layOut(tui::screen::Size screen);
    bool finished() const { return finished_; }
    // The window on the screen.
    tui::screen::Rect rect() const { return rect_; }

  protected:
    virtual void draw(tui::screen::Canvas& canvas) = 0;
    void redraw();
    void finish() { finished_ = true; }
    // A mouse event's cell in the window, or none off it.
    std::optional<tui::screen::Point> inside(const tui::MouseEvent& mouse) const;
    void setCursor(std::optional<tui::screen::Point> cursor);
    tui::ui::Screen& screen() { return *screen_; }

  private:
    tui::ui::Screen* screen_;
    tui::screen::Size size_;
    tui::screen::Rect rect_;
    std::optional<tui::ui::Screen::LayerId> layer_;
    bool finished_ = false;
};

// "New contact" or "Edit contact": Name, Phone, Kind, OK and Cancel.
class ContactDialog final : public CentredWindow {
  public:
    using Done = std::function<void(const Contact&)>;
    // Opens the notice that a name is missing.
    using Complain = std::function<void(const std::string&)>;

    ContactDialog(tui::ui::Screen& screen, std::string title, const Contact& contact, Done done,
                  Complain complain);

    bool handle(const tui::InputEvent& input);

    // The focus order: Name, Phone, Kind, OK, Cancel.
    enum class Part { Name, Phone, Kind, Ok, Cancel };
    Part focus() const { return focus_; }
    const TextField& name() const { return name_; }

  protected:
    void draw(tui::screen::Canvas& canvas) override;

  private:
    bool handleKey(tui::KeyCode key);
    bool handleMouse(const tui::MouseEvent& mouse);
    void focusOn(Part part);
    void accept();
    void cancel();

    std::string title_;
    TextField name_;
    TextField phone_;
    Kind kind_;
    Part focus_ = Part::Name;
    Done done_;
    Complain complain_;
};

// A line of text and an OK button; any key or click closes it.
class Notice final : public CentredWindow {
  public:
    Notice(tui::ui::Screen& screen, std::string message, std::function<void()> closed = {});
    bool handle(const tui::InputEvent& input);

  protected:
    void draw(tui::screen::Canvas& canvas) override;

  private:
    std::string message_;
    std::function<void()> closed_;
};

// A question with Yes and No, No focused; Tab moves between them, Enter or a
// click answers, Esc is No.
class Question final : public CentredWindow {
  public:
    Question(tui::ui::Screen& screen, std::string question, std::function<void(bool)> answered);
    bool handle(const tui::InputEvent& input);
    bool yesFocused() const { return yesFocused_; }

  protected:
    void draw(tui::screen::Canvas& canvas) override;

  private:
    void answer(bool yes);

    std::string question_;
    std::function<void(bool)> answered_;
    bool yesFocused_ = false;
};

}  // namespace contacts
