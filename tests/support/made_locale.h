// Locales a test makes for itself, since a machine may have none but C and
// C.UTF-8 installed: localedef compiles one into a temporary folder, and
// LOCPATH (which setlocale reads on every call) leads the C library there.
#pragma once

#include <stdlib.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tui::testing {

class MadeLocale {
  public:
    // The locale "input.charmap", as from localedef -i input -f charmap.
    MadeLocale(const std::string& input, const std::string& charmap)
        : name_(input + "." + charmap) {
        std::string pattern = (std::filesystem::temp_directory_path() / "locale.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        const std::string command = "localedef -i " + input + " -f " + charmap + " '" +
                                    (folder_ / name_).string() + "' >/dev/null 2>&1";
        // localedef warns, and exits with 1, over definitions it skips.
        const int status = std::system(command.c_str());
        if (!std::filesystem::exists(folder_ / name_ / "LC_CTYPE")) {
            std::filesystem::remove_all(folder_);
            throw std::runtime_error("localedef could not make " + name_ + " (status " +
                                     std::to_string(status) +
                                     "); tools/run-tests installs the package locales");
        }
    }
    ~MadeLocale() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    MadeLocale(const MadeLocale&) = delete;
    MadeLocale& operator=(const MadeLocale&) = delete;

    const std::string& name() const { return name_; }
    // The value of LOCPATH that finds it.
    std::string path() const { return folder_.string(); }

  private:
    std::string name_;
    std::filesystem::path folder_;
};

// LC_CTYPE of this process set to a locale for the scope, then back to "C".
class LocaleInUse {
  public:
    // A locale of the system's own ("C.UTF-8"), or one made, through LOCPATH.
    explicit LocaleInUse(const std::string& name, const std::string& locpath = "") {
        if (!locpath.empty()) setenv("LOCPATH", locpath.c_str(), 1);
        if (std::setlocale(LC_CTYPE, name.c_str()) == nullptr) {
            unsetenv("LOCPATH");
            throw std::runtime_error("no locale " + name);
        }
    }
    ~LocaleInUse() {
        std::setlocale(LC_CTYPE, "C");
        unsetenv("LOCPATH");
    }
    LocaleInUse(const LocaleInUse&) = delete;
    LocaleInUse& operator=(const LocaleInUse&) = delete;
};

}  // namespace tui::testing
