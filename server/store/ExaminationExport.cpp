#include "ExaminationExport.h"

#include <stdexcept>

#include "ExaminationName.h"
#include "PlatformFiles.h"

namespace kolt::server {

namespace {
void Check(const IoResult& result, const std::string& what) {
    if (!result.ok()) throw std::runtime_error(what + ": " + result.error);
}
}  // namespace

int ExaminationExport::Write(pqxx::connection& connection, const std::string& folder) {
    if (const IoResult made = PlatformFiles::CreateDirectories(folder); !made.ok()) throw std::runtime_error(made.error);
    // One snapshot: an examination and its rows as they stood together.
    pqxx::transaction<pqxx::repeatable_read, pqxx::read_only> work(connection);
    int written = 0;
    for (const auto& examination :
         work.exec("SELECT id, stem, header, sidecar_text FROM examination ORDER BY stem")) {
        const std::string stem = examination[1].as<std::string>();
        std::string table = examination[2].as<std::string>() + '\n';
        for (const auto& row : work.exec_params(
                 "SELECT line FROM answer WHERE examination_id = $1 ORDER BY trial_index", examination[0].c_str()))
            (table += row[0].c_str()) += '\n';
        const std::string tableName = stem + std::string(ExaminationName::kTableSuffix);
        const std::string sidecarName = stem + std::string(ExaminationName::kSidecarSuffix);
        Check(PlatformFiles::WriteAtomically(folder, tableName, table), PlatformFiles::Join(folder, tableName));
        Check(PlatformFiles::WriteAtomically(folder, sidecarName, examination[3].as<std::string>()),
              PlatformFiles::Join(folder, sidecarName));
        ++written;
    }
    return written;
}

}  // namespace kolt::server
