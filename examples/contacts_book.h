// The address book of the contacts example and its file: UTF-8, one contact
// a line, name TAB phone TAB kind, each line ended by LF.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace contacts {

enum class Kind { Home, Work, Mobile };

// "home", "work", "mobile".
std::string_view kindName(Kind kind);
// "Home", "Work", "Mobile", as the dialog shows them.
std::string_view kindLabel(Kind kind);

struct Contact {
    std::string name;
    std::string phone;
    Kind kind = Kind::Home;
    bool operator==(const Contact&) const = default;
};

// A line that is not a contact: its number, from 1.
class NotAContact : public std::runtime_error {
  public:
    explicit NotAContact(std::size_t line);
    std::size_t line() const { return line_; }

  private:
    std::size_t line_;
};

// A file that could not be read or written, with the system's reason.
class FileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The contact a line holds (without its LF), or none: a line with another
// number of fields than three, an unknown kind, invalid UTF-8 or a control
// character is not a contact.
std::optional<Contact> parseContact(std::string_view line);
// The whole text of a file; throws NotAContact for the first line that is not one.
std::vector<Contact> parseBook(std::string_view text);
std::string formatBook(const std::vector<Contact>& book);

// What the dialog takes: a name of at most 60 characters that is not blank,
// a phone of digits, spaces and + - ( ).
inline constexpr std::size_t MAX_NAME_CHARACTERS = 60;
bool isBlank(std::string_view text);
bool isPhoneCharacter(char32_t character);

// The book in a file: a missing file is an empty book. Throws NotAContact, or
// FileError for a file that cannot be read.
std::vector<Contact> loadBook(const std::string& path);
// Replaces the file whole: a new file beside it, flushed, given the old
// one's mode (a new book gets the usual mode for new files), renamed over it;
// through a symbolic link, the file it names. On any failure the old file is
// as it was and no new file is left; throws FileError.
void saveBook(const std::string& path, const std::vector<Contact>& book);

}  // namespace contacts
