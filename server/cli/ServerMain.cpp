#include "ServerMain.h"

#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <thread>

#include "ClusterWatch.h"
#include "DataOwner.h"
#include "Database.h"
#include "ExaminationExport.h"
#include "HttpService.h"
#include "Migrations.h"
#include "OperatorSide.h"
#include "PasswordPrompt.h"
#include "PrivateCluster.h"
#include "ServerLog.h"
#include "WorkstationStore.h"

namespace kolt::server {

int ServerMain::Run(const std::vector<std::string>& arguments) {
    std::string fault;
    const auto line = ServerCommandLine::Parse(arguments, fault);
    if (!line) {
        std::cerr << "kolt-server: " << fault << "\n" << ServerCommandLine::Usage();
        return 2;
    }
    ServerMain main(*line);
    using Verb = ServerCommandLine::Verb;
    if (line->verb == Verb::Export && !line->data.empty()) {
        std::string fault;
        main.clusterUser_ = DataOwner::ClusterUser(line->data, fault);
        if (!fault.empty()) return main.Fail(fault);
    } else if (line->verb != Verb::Help && !line->data.empty()) {
        const std::string owner = line->verb == Verb::Init ? DataOwner::BecomeForInit(line->data, line->user)
                                                           : DataOwner::Become(line->data);
        if (!owner.empty()) return main.Fail(owner);
    }
    switch (line->verb) {
        case Verb::Init: return main.Init();
        case Verb::Run: return main.Serve();
        case Verb::Stop: return main.Stop();
        case Verb::WorkstationAdd: return main.AddWorkstation();
        case Verb::WorkstationRevoke: return main.RevokeWorkstation();
        case Verb::OperatorAdd: return main.AddOperator();
        case Verb::Export: return main.Export();
        case Verb::Help: break;
    }
    std::cout << ServerCommandLine::Usage();
    return 0;
}

int ServerMain::Fail(const std::string& message) const {
    std::cerr << "kolt-server: " << message << "\n";
    return 1;
}

PrivateCluster ServerMain::Cluster() const { return PrivateCluster(line_.data, line_.pgBin, clusterUser_); }

std::string ServerMain::ConnInfo() const {
    return line_.db.empty() ? Cluster().ConnInfo() : line_.db;
}

int ServerMain::WithStore(const std::function<void(pqxx::connection&)>& work) {
    PrivateCluster cluster = Cluster();
    const bool ours = line_.db.empty() && !cluster.IsRunning();
    if (ours)
        if (std::string fault = cluster.Start(); !fault.empty()) return Fail(fault);
    int status = 0;
    try {
        pqxx::connection connection(ConnInfo());
        work(connection);
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    if (ours)
        if (std::string fault = cluster.Stop(); !fault.empty()) status = Fail(fault);
    return status;
}

// A new cluster in DIR with the store's database; an empty string when done.
std::string ServerMain::CreateCluster() {
    PrivateCluster cluster = Cluster();
    if (std::string fault = cluster.Create(); !fault.empty()) return fault;
    if (std::string fault = cluster.Start(); !fault.empty()) return fault;
    std::string fault;
    try {
        pqxx::connection connection(cluster.ConnInfo("postgres"));
        pqxx::nontransaction(connection).exec(std::string("CREATE DATABASE ") + PrivateCluster::kDatabase);
    } catch (const std::exception& error) {
        fault = error.what();
    }
    if (std::string stopped = cluster.Stop(); fault.empty()) fault = stopped;
    return fault;
}

int ServerMain::Init() {
    if (line_.db.empty()) {
        const PrivateCluster cluster = Cluster();
        if (cluster.IsCreated() && !line_.ifMissing) return Fail(cluster.Folder() + " is already initialised");
        if (!cluster.IsCreated())
            if (std::string fault = CreateCluster(); !fault.empty()) return Fail(fault);
    }
    return WithStore([&](pqxx::connection& connection) {
        const int steps = Migrations::Apply(connection);
        operators::OperatorSide::ApplySchema(connection);
        std::cout << "kolt-server: schema at version " << Migrations::Latest() << " (" << steps << " step"
                  << (steps == 1 ? "" : "s") << " applied)\n";
    });
}

int ServerMain::Stop() {
    PrivateCluster cluster = Cluster();
    if (!cluster.IsCreated()) return Fail(cluster.Folder() + " holds no cluster");
    if (std::string fault = cluster.Stop(); !fault.empty()) return Fail(fault);
    return 0;
}

int ServerMain::AddWorkstation() {
    return WithStore([&](pqxx::connection& connection) {
        std::cout << WorkstationStore::Add(connection, line_.name) << std::endl;
    });
}

int ServerMain::RevokeWorkstation() {
    bool revoked = false;
    const int status =
        WithStore([&](pqxx::connection& connection) { revoked = WorkstationStore::Revoke(connection, line_.name); });
    if (status != 0) return status;
    if (!revoked) return Fail("no enrolled workstation named \"" + line_.name + "\"");
    return 0;
}

int ServerMain::AddOperator() {
    int added = 1;
    const int status = WithStore([&](pqxx::connection& connection) {
        added = operators::OperatorSide::AddOperator(connection, line_.name, std::cin, std::cout, std::cerr,
                                                     auth::PasswordPrompt::StdinIsTerminal());
    });
    return status != 0 ? status : added;
}

int ServerMain::Export() {
    return WithStore([&](pqxx::connection& connection) {
        const int written = ExaminationExport::Write(connection, line_.outDir);
        std::cout << "kolt-server: " << written << " examination" << (written == 1 ? "" : "s") << " written to "
                  << line_.outDir << "\n";
    });
}

int ServerMain::Serve() {
    HttpSettings settings;
    const auto listen = ListenAddress::Parse(line_.listen);
    if (!listen) return Fail("--listen needs ADDR:PORT, not " + line_.listen);
    settings.listen = *listen;
    settings.tlsCertificate = line_.tlsCertificate;
    settings.tlsKey = line_.tlsKey;
    settings.threads = line_.threads;
    if (!listen->IsLoopback() && settings.tlsCertificate.empty()) {
        std::cerr << "kolt-server: TLS is required on " << listen->host
                  << ": give --tls-cert FILE and --tls-key FILE (plain HTTP is allowed on loopback only)\n";
        return 2;
    }
    // SIGINT and SIGTERM are taken by one thread of ours, which stops the
    // server; every other thread has them blocked.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    signal(SIGPIPE, SIG_IGN);

    PrivateCluster cluster = Cluster();
    const bool privateCluster = line_.db.empty();
    if (privateCluster)
        if (std::string fault = cluster.Start(); !fault.empty()) return Fail(fault);
    int status = 0;
    try {
        Database database(ConnInfo(), line_.connections);
        database.Run([](pqxx::connection& connection) {
            Migrations::Apply(connection);
            operators::OperatorSide::ApplySchema(connection);
        });
        ServerLog log;
        std::optional<ClusterWatch> watch;
        if (privateCluster) watch.emplace(cluster, [&log](const std::string& line) { log.Line(line); });
        HttpService service(database, log, settings);
        operators::OperatorSide operatorPages(
            [&database](const std::function<void(pqxx::connection&)>& work) { database.Run(work); },
            {!settings.tlsCertificate.empty(), std::chrono::seconds(line_.sessionIdle), std::chrono::hours(12),
             std::chrono::seconds(line_.silentAfter), 50});
        operatorPages.Install(service.Router());
        if (std::string fault = service.Bind(); !fault.empty()) throw std::runtime_error(fault);
        std::cout << "kolt-server: listening on " << (settings.tlsCertificate.empty() ? "http" : "https") << "://"
                  << (listen->host.find(':') != std::string::npos ? "[" + listen->host + "]" : listen->host) << ":"
                  << service.Port() << std::endl;
        std::thread waiter([&] {
            int signal = 0;
            sigwait(&stopping, &signal);
            service.Stop();
        });
        service.Serve();
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
        watch.reset();
        log.Line("stopped");
    } catch (const std::exception& error) {
        status = Fail(error.what());
    }
    if (privateCluster)
        if (std::string fault = cluster.Stop(); !fault.empty()) status = Fail(fault);
    return status;
}

}  // namespace kolt::server
