#include "cli/ContrastReport.h"

#include "cli/OutputFile.h"

namespace cli {

void writeContrastReport(const std::filesystem::path& path, const std::vector<render::ContrastEntry>& entries,
                         const sim::Device& device) {
    // A string the host drew may hold bytes that are no UTF-8: they are
    // written as replacement characters rather than refused.
    writeOutputFile(path, render::toJson(entries).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                    device);
}

}  // namespace cli
