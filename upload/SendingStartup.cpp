#include "SendingStartup.h"

namespace kolt::upload::SendingStartup {

namespace {
#ifdef _WIN32
constexpr const char* kPlatform = "win32";
#else
constexpr const char* kPlatform = "linux-x86_64";
#endif
}  // namespace

std::string Check(const ResultsStartup::Options& options) {
    if (!options.sendUrl) return {};
    std::string error;
    if (!ServerAddress::Parse(*options.sendUrl, error)) return "--send: " + error;
#ifdef _WIN32
    // WinHTTP checks the server's certificate against the system's store only.
    if (options.caFile)
        return "--ca: on Windows the server's certificate is checked against the system's store; add the "
               "authority there (certutil -addstore Root " + *options.caFile + ") and leave --ca out";
#endif
    return {};
}

std::unique_ptr<Sender> Start(const ResultsStartup::Options& options, JournalHooks& hooks,
                              std::function<void(const std::string&)> report) {
    if (!options.sendUrl || !options.resultsFolder || !options.tokenFile) return nullptr;
    std::string error;
    auto address = ServerAddress::Parse(*options.sendUrl, error);
    if (!address) return nullptr;
    Sender::Settings settings;
    settings.folder = *options.resultsFolder;
    settings.address = *address;
    settings.tokenFile = *options.tokenFile;
    settings.platform = kPlatform;
    settings.programVersion = KOLT_PROGRAM_VERSION;
    settings.report = std::move(report);
    auto transport = CreateTransport(*address, options.caFile.value_or(""));
    auto sender = std::make_unique<Sender>(std::move(settings), std::move(transport));
    hooks.synced = [raw = sender.get()](const std::vector<JournalWriter::SyncedTable>& tables) { raw->Synced(tables); };
    return sender;
}

}  // namespace kolt::upload::SendingStartup
