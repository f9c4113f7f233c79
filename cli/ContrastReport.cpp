#include "cli/ContrastReport.h"

#include <fstream>

namespace cli {

bool writeContrastReport(const std::filesystem::path& path, const std::vector<render::ContrastEntry>& entries) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    // A string the host drew may hold bytes that are no UTF-8: they are
    // written as replacement characters rather than refused.
    file << render::toJson(entries).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    file.flush();
    return static_cast<bool>(file);
}

}  // namespace cli
