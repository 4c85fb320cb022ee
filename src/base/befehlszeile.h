#pragma once
// The command line of every program. `--help` and `--version` print and end the program
// before it opens anything; an unknown option or one without its value is an error on
// stderr with the list of options and exit code 2, also before anything is opened: a
// mistyped `--verzeichnis` must never start the program on another kettle's installation.
// "--option=value" is read as well as "--option value".
#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace sudlino {

struct Optionsform {
    std::string_view name;  // "--verzeichnis"
    bool mitWert = false;
};

// One argument as given: an option with its value, or a plain argument (name empty).
struct Argument {
    std::string name;
    std::string wert;
};

struct Programmaufruf {
    std::string_view programm;  // "sudlino-sim", the first word of every message
    std::string_view version;
    std::string_view hilfe;     // the text of --help
    std::span<const Optionsform> optionen;
    size_t freieArgumente = 0;  // plain arguments allowed (a database file)
};

inline constexpr int Aufruffehlercode = 2;

// The arguments read by form, or the text of the first fault. `--help`/`-h` and
// `--version` come back as arguments of those names.
std::variant<std::vector<Argument>, std::string> zerlegeBefehlszeile(const Programmaufruf& aufruf,
                                                                    const std::vector<std::string>& argumente);

// Nothing when the program goes on (with `gelesen` filled); else the exit code, after
// printing the help or version (0) or the fault with the list of options (2).
std::optional<int> pruefeAufruf(const Programmaufruf& aufruf, const std::vector<std::string>& argumente,
                                std::ostream& aus, std::ostream& fehler, std::vector<Argument>* gelesen = nullptr);

// "--a WERT, --b, …": the options in one line, for the fault message.
std::string optionsliste(const Programmaufruf& aufruf);

}  // namespace sudlino
