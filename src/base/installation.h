#pragma once
// The installation directory and its relative paths ("Setup\Setup.txt",
// "Graphics\Thermo21.jpg"): "\" separates folders, and a name that does not exist
// exactly is looked up without regard to letter case.
#include <filesystem>
#include <string>
#include <string_view>

namespace sudlino {

class Installation {
public:
    explicit Installation(std::filesystem::path basis = {});

    const std::filesystem::path& basis() const { return basis_; }
    void setzeBasis(std::filesystem::path basis) { basis_ = std::move(basis); }

    // Resolves a relative path of the installation; an absolute path stays as it is.
    std::filesystem::path pfad(std::string_view relativ) const;

private:
    std::filesystem::path basis_;
};

// True when the file or folder exists; an error counts as "not there".
bool vorhanden(const std::filesystem::path& pfad);
// A file's name without its folder ("\" or "/") and without its last extension.
std::string nameOhneEndung(std::string_view pfad);

// Resolves `teile` below `basis`, each part exactly or else without regard to case.
std::filesystem::path findeOhneGrossKlein(const std::filesystem::path& basis, std::string_view relativ);

}  // namespace sudlino
